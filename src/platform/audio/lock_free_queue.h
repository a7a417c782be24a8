#pragma once
// A fixed-size queue that threads fill and one thread empties, without a lock and without
// allocating: how the screens' calls reach the thread that renders the piano, which must never
// wait on them.
//
// Each cell carries a sequence number that says whose turn it is (a bounded queue after Dmitry
// Vyukov's): a writer claims the next free cell with one compare-and-swap on the write position
// and publishes it by its sequence number; the reader takes cells in order and hands each back
// for the next round. A full queue refuses the item (tryPush gives false): nothing waits, nothing
// grows.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {

template <typename T, std::size_t Capacity>
class LockFreeQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");
    static_assert(std::is_trivially_copyable_v<T>, "items are copied in and out of the cells");

public:
    LockFreeQueue()
    {
        for (std::size_t i = 0; i < Capacity; ++i)
            cells_[i].sequence.store(i, std::memory_order_relaxed);
    }
    LockFreeQueue(const LockFreeQueue&) = delete;
    LockFreeQueue& operator=(const LockFreeQueue&) = delete;

    static constexpr std::size_t capacity() { return Capacity; }

    // From any thread. False when the queue is full: the item is not queued.
    bool tryPush(const T& item)
    {
        std::size_t position = write_.load(std::memory_order_relaxed);
        for (;;) {
            Cell& cell = cells_[position & kMask];
            const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
            const auto lag = std::intptr_t(sequence) - std::intptr_t(position);
            if (lag == 0) {
                if (write_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                    cell.item = item;
                    cell.sequence.store(position + 1, std::memory_order_release);
                    return true;
                }
            } else if (lag < 0) {
                return false; // the reader has not taken this cell's last item yet
            } else {
                position = write_.load(std::memory_order_relaxed);
            }
        }
    }

    // From the one reading thread. False when the queue is empty.
    bool tryPop(T& item)
    {
        Cell& cell = cells_[read_ & kMask];
        const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
        if (std::intptr_t(sequence) - std::intptr_t(read_ + 1) < 0)
            return false; // not written yet
        item = cell.item;
        cell.sequence.store(read_ + Capacity, std::memory_order_release);
        ++read_;
        return true;
    }

private:
    static constexpr std::size_t kMask = Capacity - 1;

    struct Cell {
        std::atomic<std::size_t> sequence;
        T item;
    };

    std::array<Cell, Capacity> cells_;
    alignas(64) std::atomic<std::size_t> write_{0};
    alignas(64) std::size_t read_ = 0; // the reading thread's own
};

} // namespace platform

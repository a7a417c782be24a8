// The queue by which the screens' calls reach the thread that renders the piano: under two threads
// (and more writers) at full speed every item arrives once, in each writer's order; a full queue
// refuses an item without waiting, and takes one again once the reader has made room.
#include <gtest/gtest.h>

#include "platform/audio/lock_free_queue.h"

#include <thread>
#include <vector>

namespace {

using platform::LockFreeQueue;

struct Item {
    int writer = 0;
    int number = 0;
};

TEST(LockFreeQueue, EveryItemArrivesOnceInItsWritersOrder)
{
    constexpr int kItems = 200000;
    for (const int writers : {1, 3}) {
        SCOPED_TRACE(std::to_string(writers) + " writing thread(s) and a reading one");
        LockFreeQueue<Item, 64> queue; // small, so that it is often full
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w) {
            threads.emplace_back([&queue, w] {
                for (int n = 0; n < kItems;) {
                    if (queue.tryPush({w, n}))
                        ++n;
                    else
                        std::this_thread::yield();
                }
            });
        }
        std::vector<int> next(std::size_t(writers), 0);
        int received = 0;
        int outOfOrder = 0;
        while (received < writers * kItems) {
            Item item;
            if (!queue.tryPop(item)) {
                std::this_thread::yield();
                continue;
            }
            ++received;
            int& expected = next.at(std::size_t(item.writer));
            outOfOrder += item.number != expected ? 1 : 0;
            expected = item.number + 1;
        }
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(outOfOrder, 0);
        EXPECT_EQ(next, std::vector<int>(std::size_t(writers), kItems));
        Item extra;
        EXPECT_FALSE(queue.tryPop(extra)) << "an item arrived twice";
    }
}

TEST(LockFreeQueue, AFullQueueRefusesWithoutWaiting)
{
    LockFreeQueue<Item, 8> queue;
    for (int n = 0; n < int(queue.capacity()); ++n)
        ASSERT_TRUE(queue.tryPush({0, n}));
    EXPECT_FALSE(queue.tryPush({0, 99}));
    Item item;
    ASSERT_TRUE(queue.tryPop(item));
    EXPECT_EQ(item.number, 0);
    EXPECT_TRUE(queue.tryPush({0, 8}));
    EXPECT_FALSE(queue.tryPush({0, 99}));
    for (int n = 1; n <= 8; ++n) {
        ASSERT_TRUE(queue.tryPop(item));
        EXPECT_EQ(item.number, n);
    }
    EXPECT_FALSE(queue.tryPop(item));
}

} // namespace

#pragma once
// How the piano's stream on the sound server grows its buffer: it starts small, so that a key
// sounds soon, and grows only when the server reports that the stream keeps running dry (an
// underrun: the stream was not refilled in time), by half again each time, up to a limit.
//
// A busy computer stalls now and then, and a stall makes the stream run dry whatever its size
// (measured with four busy loops: as often at 20 ms as at 8 ms), so stalls now and then do not
// grow the buffer: it grows when the stream runs dry again and again, as a buffer too small for
// the computer does: kStallsToGrow underruns within kWindowMs, counting at most one every
// kSettleMs (one stall makes several underruns in a row; a stream that runs dry all the time
// counts one every kSettleMs). The first kGraceMs after the stream starts, while the program
// loads its screens, do not count.
//
// It runs on the thread that renders the piano: the underruns counted are held in a ring of
// kStallsToGrow entries, so that it allocates nothing.

#include <array>
#include <optional>

namespace platform {

class BufferGrowth {
public:
    static constexpr long long kGraceMs = 2000;
    static constexpr long long kSettleMs = 250;
    static constexpr long long kWindowMs = 2000;
    static constexpr int kStallsToGrow = 5;
    // Sizes are rounded up to whole multiples of this many frames.
    static constexpr int kGrain = 32;

    // startFrames is clamped to [kGrain, maxFrames].
    BufferGrowth(int startFrames, int maxFrames);

    // An underrun at nowMs, in milliseconds since the stream started: the new buffer size when
    // the buffer is to grow, else nothing.
    std::optional<int> onUnderrun(long long nowMs);
    // The stream starts again (it came back after a loss), and its times count from 0 again: the
    // underruns counted before are forgotten, and the first kGraceMs do not count. The size it
    // had grown to stays.
    void restart();

    int frames() const { return frames_; }
    int maxFrames() const { return max_; }
    int underruns() const { return underruns_; }
    int growths() const { return growths_; }

private:
    int frames_;
    int max_;
    int underruns_ = 0;
    int growths_ = 0;
    // The underruns counted since the last growth, within kWindowMs of the last one: the oldest
    // at first_, count_ of them.
    std::array<long long, kStallsToGrow> stalls_{};
    int first_ = 0;
    int count_ = 0;
};

} // namespace platform

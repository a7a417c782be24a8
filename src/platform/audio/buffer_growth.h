#pragma once
// How the piano's stream on the sound server grows its buffer: it starts small, so that a key
// sounds soon, and grows only when the server reports that the stream ran dry (an underrun: the
// computer was too busy to refill it in time), by half again each time, up to a limit.
//
// One stall makes several underruns in a row, before a larger buffer can take effect: underruns
// within kSettleMs of the last growth count as the same one.

#include <optional>

namespace platform {

class BufferGrowth {
public:
    static constexpr int kSettleMs = 250;
    // Sizes are rounded up to whole multiples of this many frames.
    static constexpr int kGrain = 32;

    // startFrames is clamped to [kGrain, maxFrames].
    BufferGrowth(int startFrames, int maxFrames);

    // An underrun at nowMs (any clock in milliseconds): the new buffer size when the buffer is to
    // grow, else nothing (at its limit already, or within kSettleMs of the last growth).
    std::optional<int> onUnderrun(long long nowMs);

    int frames() const { return frames_; }
    int maxFrames() const { return max_; }
    int underruns() const { return underruns_; }
    int growths() const { return growths_; }

private:
    int frames_;
    int max_;
    int underruns_ = 0;
    int growths_ = 0;
    std::optional<long long> lastGrowthMs_;
};

} // namespace platform

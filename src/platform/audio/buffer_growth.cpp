/*
 * Counts underruns in a ring of recent times, skipping repeats of one stall, the grace period and
 * a buffer at its limit, and grows the buffer by half once enough fall within the window.
 */
#include "platform/audio/buffer_growth.h"

#include <algorithm>

namespace platform {

namespace {

int roundUp(int frames, int grain)
{
    return (frames + grain - 1) / grain * grain;
}

} // namespace

BufferGrowth::BufferGrowth(int startFrames, int maxFrames)
    : frames_(std::clamp(startFrames, kGrain, std::max(kGrain, maxFrames))), max_(std::max(frames_, maxFrames))
{
}

std::optional<int> BufferGrowth::onUnderrun(long long nowMs)
{
    ++underruns_;
    const auto at = [this](int i) { return stalls_[std::size_t((first_ + i) % kStallsToGrow)]; };
    const bool sameStall = count_ > 0 && nowMs - at(count_ - 1) < kSettleMs;
    if (sameStall || nowMs < kGraceMs || frames_ >= max_)
        return std::nullopt;
    // Forgets counted times more than kWindowMs before this one, so only underruns within the
    // window add up.
    while (count_ > 0 && nowMs - at(0) > kWindowMs) {
        first_ = (first_ + 1) % kStallsToGrow;
        --count_;
    }
    stalls_[std::size_t((first_ + count_) % kStallsToGrow)] = nowMs;
    if (++count_ < kStallsToGrow)
        return std::nullopt;
    count_ = 0;
    // Grows by half, rounded up and capped: 480 gives 720, rounded to 736; 736 gives 1104, rounded
    // to 1120, then capped at a max_ of 960.
    frames_ = std::min(max_, roundUp(frames_ + frames_ / 2, kGrain));
    ++growths_;
    return frames_;
}

void BufferGrowth::restart()
{
    first_ = 0;
    count_ = 0;
}

} // namespace platform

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
    const bool sameStall = !stalls_.empty() && nowMs - stalls_.back() < kSettleMs;
    if (sameStall || nowMs < kGraceMs || frames_ >= max_)
        return std::nullopt;
    stalls_.push_back(nowMs);
    while (nowMs - stalls_.front() > kWindowMs)
        stalls_.pop_front();
    if (int(stalls_.size()) < kStallsToGrow)
        return std::nullopt;
    stalls_.clear();
    frames_ = std::min(max_, roundUp(frames_ + frames_ / 2, kGrain));
    ++growths_;
    return frames_;
}

} // namespace platform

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
    if (frames_ >= max_)
        return std::nullopt;
    if (lastGrowthMs_ && nowMs - *lastGrowthMs_ < kSettleMs)
        return std::nullopt;
    lastGrowthMs_ = nowMs;
    frames_ = std::min(max_, roundUp(frames_ + frames_ / 2, kGrain));
    ++growths_;
    return frames_;
}

} // namespace platform

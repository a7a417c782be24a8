// The rule by which the piano's stream on the sound server grows its buffer: only on underruns,
// by half again, once a stall, never past its limit.
#include <gtest/gtest.h>

#include "platform/audio/buffer_growth.h"

#include <vector>

namespace {

using platform::BufferGrowth;

TEST(BufferGrowth, GrowsOnlyOnUnderrunsOnceAStallAndNeverPastItsLimit)
{
    struct Case {
        const char* what;
        int start, max;
        std::vector<long long> underrunsAtMs;
        std::vector<int> framesAfterEach;
    };
    const Case cases[] = {
        {"no underrun: as it started", 384, 960, {}, {}},
        {"half again each time, rounded up to 32 frames", 384, 960, {0, 1000, 2000}, {576, 864, 960}},
        {"an odd size rounds up", 100, 960, {0}, {160}},
        // One stall makes several underruns before the longer buffer takes effect.
        {"underruns of one stall count once", 384, 960, {0, 10, 100, 249, 250}, {576, 576, 576, 576, 864}},
        {"at its limit it stays", 960, 960, {0, 1000}, {960, 960}},
        {"a start above the limit is the limit", 2000, 960, {0}, {960}},
        {"a start of nothing is one grain", 0, 960, {0}, {64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BufferGrowth growth(c.start, c.max);
        std::vector<int> frames;
        for (long long at : c.underrunsAtMs) {
            growth.onUnderrun(at);
            frames.push_back(growth.frames());
        }
        EXPECT_EQ(frames, c.framesAfterEach);
        EXPECT_LE(growth.frames(), growth.maxFrames());
        EXPECT_EQ(growth.underruns(), int(c.underrunsAtMs.size()));
    }
}

TEST(BufferGrowth, SaysTheNewSizeOnlyWhenItGrows)
{
    BufferGrowth growth(384, 600);
    EXPECT_EQ(growth.onUnderrun(0), 576);
    EXPECT_EQ(growth.onUnderrun(50), std::nullopt);   // the same stall
    EXPECT_EQ(growth.onUnderrun(1000), 600);          // capped
    EXPECT_EQ(growth.onUnderrun(2000), std::nullopt); // at its limit
    EXPECT_EQ(growth.growths(), 2);
}

} // namespace

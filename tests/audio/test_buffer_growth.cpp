// The rule by which the piano's stream on the sound server grows its buffer: only when it keeps
// running dry, by half again, never past its limit.
#include <gtest/gtest.h>

#include "platform/audio/buffer_growth.h"

#include <vector>

namespace {

using platform::BufferGrowth;

constexpr long long kAfterStart = BufferGrowth::kGraceMs;

TEST(BufferGrowth, GrowsOnlyWhenTheStreamKeepsRunningDryAndNeverPastItsLimit)
{
    struct Case {
        const char* what;
        int start, max;
        std::vector<long long> underrunsAtMs;  // since the stream started
        std::vector<int> framesAfterEach;
    };
    const long long t = kAfterStart;
    const Case cases[] = {
        {"no underrun: as it started", 384, 960, {}, {}},
        {"three stalls within two seconds: half again", 384, 960, {t, t + 500, t + 1000}, {384, 384, 576}},
        {"three more: half again, rounded up to 32 frames", 384, 960,
         {t, t + 500, t + 1000, t + 1300, t + 1600, t + 1900}, {384, 384, 576, 576, 576, 864}},
        // A busy computer stalls now and then, whatever the buffer.
        {"a stall now and then: never", 384, 960, {t, t + 1500, t + 3000, t + 4500, t + 6000},
         {384, 384, 384, 384, 384}},
        // One stall makes several underruns in a row.
        {"underruns of one stall count once", 384, 960, {t, t + 100, t + 200, t + 300, t + 400},
         {384, 384, 384, 384, 384}},
        {"a long run of underruns is one stall", 384, 960, {t, t + 200, t + 400, t + 600, t + 800, t + 1000},
         {384, 384, 384, 384, 384, 384}},
        // The program loads its screens meanwhile.
        {"the first two seconds do not count", 384, 960, {0, 300, 600, 900, 1200, 1500, 1800},
         {384, 384, 384, 384, 384, 384, 384}},
        {"at its limit it stays", 960, 960, {t, t + 500, t + 1000}, {960, 960, 960}},
        {"capped at the limit", 800, 960, {t, t + 500, t + 1000}, {800, 800, 960}},
        {"a start above the limit is the limit", 2000, 960, {}, {}},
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
    const long long t = kAfterStart;
    EXPECT_EQ(growth.onUnderrun(t), std::nullopt);
    EXPECT_EQ(growth.onUnderrun(t + 500), std::nullopt);
    EXPECT_EQ(growth.onUnderrun(t + 1000), 576);
    EXPECT_EQ(growth.onUnderrun(t + 1500), std::nullopt);  // stalls after a growth count afresh
    EXPECT_EQ(growth.onUnderrun(t + 2000), std::nullopt);
    EXPECT_EQ(growth.onUnderrun(t + 2500), 600);           // capped
    EXPECT_EQ(growth.growths(), 2);
    EXPECT_EQ(growth.frames(), 600);
    EXPECT_EQ(BufferGrowth(2000, 960).frames(), 960);
}

} // namespace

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
    // Every `step` ms from t, `count` underruns.
    const auto every = [t](long long step, int count) {
        std::vector<long long> at;
        for (int i = 0; i < count; ++i)
            at.push_back(t + step * i);
        return at;
    };
    const Case cases[] = {
        {"no underrun: as it started", 384, 960, {}, {}},
        {"five stalls within two seconds: half again", 384, 960, every(400, 5), {384, 384, 384, 384, 576}},
        {"five more: half again, rounded up to 32 frames", 384, 960, every(400, 10),
         {384, 384, 384, 384, 576, 576, 576, 576, 576, 864}},
        // A busy computer stalls now and then, whatever the buffer.
        {"a stall now and then: never", 384, 960, every(600, 8), std::vector<int>(8, 384)},
        // One stall makes several underruns in a row.
        {"underruns of one stall count once", 384, 960, every(40, 6), std::vector<int>(6, 384)},
        // A buffer too small runs dry all the time.
        {"running dry all the time: one underrun counts every 250 ms", 384, 960, every(50, 21),
         {384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 384, 576}},
        // The program loads its screens meanwhile.
        {"the first two seconds do not count", 384, 960, {0, 300, 600, 900, 1200, 1500, 1800},
         std::vector<int>(7, 384)},
        {"at its limit it stays", 960, 960, every(400, 5), std::vector<int>(5, 960)},
        {"capped at the limit", 800, 960, every(400, 5), {800, 800, 800, 800, 960}},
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
    long long t = kAfterStart;
    for (int i = 0; i < BufferGrowth::kStallsToGrow - 1; ++i, t += 400)
        EXPECT_EQ(growth.onUnderrun(t), std::nullopt);
    EXPECT_EQ(growth.onUnderrun(t), 576);
    // Stalls after a growth count afresh.
    for (int i = 0; i < BufferGrowth::kStallsToGrow - 1; ++i)
        EXPECT_EQ(growth.onUnderrun(t += 400), std::nullopt);
    EXPECT_EQ(growth.onUnderrun(t += 400), 600);  // capped
    EXPECT_EQ(growth.growths(), 2);
    EXPECT_EQ(growth.frames(), 600);
    EXPECT_EQ(BufferGrowth(2000, 960).frames(), 960);
}

// The stream came back after a loss and its times count from 0 again: the underruns counted
// before it are forgotten, and those after it count as they would on a fresh stream.
TEST(BufferGrowth, GrowsAgainOnceTheStreamHasComeBack)
{
    BufferGrowth growth(384, 960);
    for (long long at : {kAfterStart + 5000, kAfterStart + 5400, kAfterStart + 5800})
        EXPECT_EQ(growth.onUnderrun(at), std::nullopt);
    growth.restart();
    EXPECT_EQ(growth.onUnderrun(500), std::nullopt) << "the start's grace counts afresh";
    long long t = kAfterStart;
    for (int i = 0; i < BufferGrowth::kStallsToGrow - 1; ++i, t += 400)
        EXPECT_EQ(growth.onUnderrun(t), std::nullopt);
    EXPECT_EQ(growth.onUnderrun(t), 576) << "the stalls before the loss kept the buffer from growing";
    EXPECT_EQ(growth.growths(), 1);
}

} // namespace

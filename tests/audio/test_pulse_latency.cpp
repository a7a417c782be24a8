// What the log says the sound server gives a stream, beside what the stream asked for.
#include <gtest/gtest.h>

#include "platform/audio/pulse_latency.h"

#include <vector>

namespace {

using platform::PulseStreamLatency;

TEST(PulseLatency, TheLogSaysWhatTheServerGivesAndWhenItIsNotWhatWasAsked)
{
    struct Case {
        const char* what;
        PulseStreamLatency given;
        const char* text;
    };
    const Case cases[] = {
        {"as asked", {15.0, 4.2, 5.0},
         "the server gives 20.0 ms (15.0 ms in the stream's buffer, 5.0 ms set for the output)"},
        // A null sink on a busy computer reads its latency of the moment as seconds.
        {"a wild reading of the output", {15.0, 1331.0, 5.0},
         "the server gives 20.0 ms (15.0 ms in the stream's buffer, 5.0 ms set for the output)"},
        {"no configured latency said", {12.0, 8.0, 0.0},
         "the server gives 20.0 ms (12.0 ms in the stream's buffer, 8.0 ms in the output)"},
        {"an output that cannot go lower", {20.0, 0.0, 40.0},
         "the server gives 60.0 ms (20.0 ms in the stream's buffer, 40.0 ms set for the output), "
         "not the 20.0 ms asked for: taken as it is"},
        {"less than asked", {2.0, 0.0, 2.0},
         "the server gives 4.0 ms (2.0 ms in the stream's buffer, 2.0 ms set for the output), "
         "not the 20.0 ms asked for: taken as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::describePulseLatency(c.given, 20.0).toStdString(), c.text);
    }
}

// A figure of 0 is one the server did not fill in (PipeWire's PulseAudio service reads 0 for the
// stream's buffer and for the output, PulseAudio reads 0 for a buffer not filled yet): the line
// never makes a measurement of it.
TEST(PulseLatency, AFigureOfZeroIsNotSaidAsAMeasurement)
{
    struct Case {
        const char* what;
        PulseStreamLatency given;
        double askedMs;
        const char* text;
    };
    const Case cases[] = {
        {"nothing said",
         {0.0, 0.0, 0.0},
         21.3,
         "the server does not say what it gives (it reports 0 ms for the stream's buffer and for the output)"},
        {"the output set, the buffer not filled yet",
         {0.0, 453.2, 5.3},
         21.3,
         "the server does not say what it gives (it reports 0 ms for the stream's buffer, 5.3 ms set for the "
         "output)"},
        {"the output's reading of the moment only",
         {0.0, 8.0, 0.0},
         21.3,
         "the server does not say what it gives (it reports 0 ms for the stream's buffer, 8.0 ms in the output)"},
        {"the buffer without the output",
         {16.0, 0.0, 0.0},
         21.3,
         "the server gives 16.0 ms in the stream's buffer and does not say what its output adds"},
        // The buffer alone is already far more than was asked: the whole is too.
        {"the buffer alone far above what was asked",
         {16.0, 0.0, 0.0},
         10.0,
         "the server gives 16.0 ms in the stream's buffer and does not say what its output adds, "
         "not the 10.0 ms asked for: taken as it is"},
        // Far below, the output may make up the rest: nothing is said of it.
        {"the buffer alone far below what was asked",
         {4.0, 0.0, 0.0},
         20.0,
         "the server gives 4.0 ms in the stream's buffer and does not say what its output adds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::describePulseLatency(c.given, c.askedMs).toStdString(), c.text);
    }
}

// The readings go on until five say the stream's buffer (the fullest is taken), or five in a row
// say nothing at all; readings that say the output but not yet the buffer wait for it.
TEST(PulseLatency, ReadingsGoOnUntilTheBufferIsSaidOrNothingIs)
{
    struct Case {
        const char* what;
        std::vector<PulseStreamLatency> readings;
        int enoughAfter; // readings taken when enough() first holds; 0: never
        PulseStreamLatency taken;
    };
    const PulseStreamLatency silent{0.0, 0.0, 0.0};
    const PulseStreamLatency unfilled{0.0, 453.2, 5.3};
    const Case cases[] = {
        // PulseAudio, right after the stream starts: the output is said before the buffer.
        {"the buffer comes after the first reading",
         {unfilled,
          {16.0, 434.8, 5.3},
          {16.0, 418.7, 5.3},
          {16.0, 404.3, 5.3},
          {16.0, 393.5, 5.3},
          {16.0, 382.9, 5.3}},
         6,
         {16.0, 382.9, 5.3}},
        {"the buffer wavers: its fullest",
         {{14.0, 0.0, 5.0}, {16.0, 0.0, 5.0}, {15.0, 0.0, 5.0}, {16.5, 0.0, 5.0}, {13.0, 0.0, 5.0}},
         5,
         {16.5, 0.0, 5.0}},
        // PipeWire's PulseAudio service: no figure ever.
        {"nothing said five times in a row", {silent, silent, silent, silent, silent}, 5, silent},
        {"a silence broken by the buffer",
         {silent,
          silent,
          silent,
          silent,
          {16.0, 0.0, 0.0},
          {16.0, 0.0, 0.0},
          {16.0, 0.0, 0.0},
          {16.0, 0.0, 0.0},
          {16.0, 0.0, 0.0}},
         9,
         {16.0, 0.0, 0.0}},
        // Until the time limit, then the last reading.
        {"the output said, the buffer never",
         {unfilled, unfilled, unfilled, unfilled, unfilled, unfilled, unfilled},
         0,
         unfilled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::PulseLatencyReadings readings;
        int enoughAfter = 0;
        for (std::size_t i = 0; i < c.readings.size() && enoughAfter == 0; ++i) {
            readings.add(c.readings[i]);
            if (readings.enough())
                enoughAfter = int(i) + 1;
        }
        EXPECT_EQ(enoughAfter, c.enoughAfter);
        EXPECT_DOUBLE_EQ(readings.taken().bufferMs, c.taken.bufferMs);
        EXPECT_DOUBLE_EQ(readings.taken().sinkMs, c.taken.sinkMs);
        EXPECT_DOUBLE_EQ(readings.taken().sinkConfiguredMs, c.taken.sinkConfiguredMs);
    }
}

// Where no sound server answers (as on a build machine), the log says so instead of guessing.
TEST(PulseLatency, NoServerIsSaidAsSuch)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    const QString text = platform::describePulseStream(QStringLiteral("FluidSynth"), 20.0);
    qunsetenv("PULSE_SERVER");
    EXPECT_TRUE(text.startsWith(QStringLiteral("the server does not say what it gives: "))) << text.toStdString();
}

} // namespace

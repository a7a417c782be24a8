// The piano's own output on the sound server: a request of the server is rendered in small
// blocks, so that a note-on given while it is rendered (by the screens' thread or any other) sounds
// from the next block on, not from the next request; what the log says it asked for; and no
// server, said as such.
#include <gtest/gtest.h>

#include "platform/audio/fluid_note_synth.h"
#include "platform/audio/pulse_output.h"

#include <QElapsedTimer>

#include <cmath>
#include <thread>
#include <vector>

namespace {

using platform::FluidNoteSynth;
using platform::PulseOutput;

const QString kSoundFont = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");

// An offline synthesizer as the output's source; a note-on comes once `noteAfterBlocks` blocks of
// the request have been rendered, from the thread that renders or, as a key press does, from
// another one.
struct Source {
    FluidNoteSynth synth{FluidNoteSynth::Output::Offline};
    int blocks = 0;
    int noteAfterBlocks = -1;
    bool fromAnotherThread = false;

    static void render(void* data, float* stereo, int frames)
    {
        auto* self = static_cast<Source*>(data);
        if (self->blocks++ == self->noteAfterBlocks) {
            if (self->fromAnotherThread)
                std::thread([self] { self->synth.noteOn(0, 60, 100, 1000); }).join();
            else
                self->synth.noteOn(0, 60, 100, 1000);
        }
        self->synth.render(stereo, frames);
    }
};

// The first frame above -50 dBFS, or -1.
int firstLoudFrame(const std::vector<float>& stereo)
{
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        if (std::fabs(stereo[i]) > 0.0031623f)
            return int(i / 2);
    }
    return -1;
}

// The request rendered with a note-on given after `noteAfterBlocks` blocks (-1: before the
// first), and its first loud frame.
int firstLoudFrameOfRequest(int request, int blockFrames, int noteAfterBlocks, int* blocks,
                            bool fromAnotherThread = false)
{
    Source source;
    source.fromAnotherThread = fromAnotherThread;
    QString error;
    EXPECT_TRUE(source.synth.start(kSoundFont, &error)) << error.toStdString();
    source.synth.programChange(0, 0, 0, 0);
    if (noteAfterBlocks < 0)
        source.synth.noteOn(0, 60, 100, 1000);
    source.noteAfterBlocks = noteAfterBlocks;
    std::vector<float> out(2 * std::size_t(request), 1.0f);
    PulseOutput::renderInBlocks(&Source::render, &source, out.data(), request, blockFrames);
    *blocks = source.blocks;
    return firstLoudFrame(out);
}

TEST(PulseOutput, ANoteOnGivenWhileARequestIsRenderedSoundsFromTheNextBlock)
{
    constexpr int request = 960;
    constexpr int block = FluidNoteSynth::blockFrames;
    int blocks = 0;
    // The piano's attack: frames from a note-on at the start of a block to its first loud frame.
    const int attack = firstLoudFrameOfRequest(request, block, -1, &blocks);
    ASSERT_GE(attack, 0);
    ASSERT_LT(attack, 4 * block);
    EXPECT_EQ(blocks, request / block);

    struct Case {
        const char* what;
        int blockFrames;
        int noteAfterBlocks;
        int first;  // its first loud frame; -1: silent
        bool fromAnotherThread;
    };
    const Case cases[] = {
        {"after the fourth block of 64 frames: from frame 256", block, 4, 4 * block + attack, false},
        {"after the fourth block, from another thread: the same", block, 4, 4 * block + attack, true},
        {"after the first block", block, 1, block + attack, false},
        {"after the last block: in the next request", block, request / block, -1, false},
        // The whole request at once: a note-on given meanwhile waits for the next request.
        {"the request at once", request, 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firstLoudFrameOfRequest(request, c.blockFrames, c.noteAfterBlocks, &blocks, c.fromAnotherThread),
                  c.first);
        EXPECT_EQ(blocks, (request + c.blockFrames - 1) / c.blockFrames);
    }
}

TEST(PulseOutput, TheLogSaysWhatWasAskedOfTheServer)
{
    const platform::PulseOutputSettings asked{48000, 384, 960, 64, 64};
    EXPECT_EQ(platform::describePulseOutputAsked(asked).toStdString(),
              "pulseaudio (own stream): asked 48000 Hz, buffer 384 frames = 8.0 ms in all, requests of 64 frames, "
              "blocks of 64, growing up to 960 frames = 20.0 ms on underruns");
}

// Where no sound server answers (a build machine), the output says so at once and holds nothing.
TEST(PulseOutput, NoServerIsAFailureWithItsReason)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    PulseOutput output;
    QString error;
    QElapsedTimer clock;
    clock.start();
    const bool opened = output.open(FluidNoteSynth::pulseSettings(),
                                    [](void*, float* stereo, int frames) { std::fill(stereo, stereo + 2 * frames, 0.0f); },
                                    nullptr, &error);
    qunsetenv("PULSE_SERVER");
    EXPECT_FALSE(opened);
    EXPECT_FALSE(output.isOpen());
    EXPECT_TRUE(error.startsWith(QStringLiteral("no server"))) << error.toStdString();
    EXPECT_LT(clock.elapsed(), 2000);
}

// The start of the stream's buffer can be set from the environment, for measuring other sizes.
TEST(PulseOutput, TheEnvironmentMaySetTheBufferForMeasuring)
{
    struct Case {
        const char* value;
        int start, max;
    };
    const platform::PulseOutputSettings standard = FluidNoteSynth::pulseSettings();
    const Case cases[] = {
        {"", standard.bufferFrames, standard.maxBufferFrames},
        {"256", 256, standard.maxBufferFrames},
        {"256:256", 256, 256},
        {"2000", 2000, 2000},
        {"-5", standard.bufferFrames, standard.maxBufferFrames},
        {"many", standard.bufferFrames, standard.maxBufferFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        qputenv("TASTEVOLO_NOTE_BUFFER_FRAMES", c.value);
        const platform::PulseOutputSettings s = FluidNoteSynth::pulseSettings();
        EXPECT_EQ(s.bufferFrames, c.start);
        EXPECT_EQ(s.maxBufferFrames, c.max);
    }
    qunsetenv("TASTEVOLO_NOTE_BUFFER_FRAMES");
}

} // namespace

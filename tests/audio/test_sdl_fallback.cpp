// A machine whose only sound output is SDL (here SDL's "dummy" driver, which like many real ones
// opens one output per program): the piano falls back to SDL, the sound effects still open and
// play beside it, and Ctrl+C and SIGTERM still reach the program. An output that stops drawing
// samples (held here by taking SDL's device lock, which its callbacks need, as a sound server that
// hangs holds SDL's audio thread) plays nothing late once it draws again, and closing and opening
// it meanwhile keep the caller waiting no longer than the opening's limit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <SDL.h>

#include "platform/audio/fluid_note_synth.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/sdl_effect_player.h"

#include <csignal>

using platform::FluidNoteSynth;
using platform::SdlAudioDevice;
using platform::SdlEffectPlayer;

namespace {

const QString kSoundFont = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");

QByteArray effectBytes(const char* name)
{
    QFile file(QStringLiteral(":/res/DMSEG/%1.wav").arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits up to a second for the output to carry sound louder than `level` (0 to 1).
bool outputCarriesSound(SdlAudioDevice& device, double level)
{
    QElapsedTimer clock;
    clock.start();
    device.takePeak();
    while (clock.elapsed() < 1000) {
        QThread::msleep(20);
        if (device.takePeak() > level)
            return true;
    }
    return false;
}

// Holds SDL's output still for as long as it lives: its callbacks wait for the device's lock.
class StuckOutput {
public:
    StuckOutput()
    {
        for (SDL_AudioDeviceID id = 1; id < 64 && !id_; ++id) {
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
                id_ = id;
        }
        if (id_)
            SDL_LockAudioDevice(id_);
    }
    ~StuckOutput() { release(); }
    StuckOutput(const StuckOutput&) = delete;
    StuckOutput& operator=(const StuckOutput&) = delete;

    bool holds() const { return id_ != 0; }
    void release()
    {
        if (id_)
            SDL_UnlockAudioDevice(id_);
        id_ = 0;
    }

private:
    SDL_AudioDeviceID id_ = 0;
};

// The loudest the output carried over `ms` (0 to 1), the interface's events running meanwhile.
double loudestOver(SdlAudioDevice& device, int ms)
{
    device.takePeak();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return device.takePeak();
}

class SdlFallback : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        ASSERT_FALSE(SdlAudioDevice::isOpen()) << "an earlier test left the output open";
    }

    // Starts the piano on the device outputs; skips the test where a sound server or ALSA took it.
    void startPiano()
    {
        QString error;
        ASSERT_TRUE(piano.start(kSoundFont, &error)) << error.toStdString();
        if (piano.driverName() != QLatin1String("sdl2"))
            GTEST_SKIP() << "this machine has a sound output before SDL: " << piano.driverName().toStdString();
        piano.programChange(0, 0, 0, 0);
    }

    FluidNoteSynth piano{FluidNoteSynth::Output::Device};
    SdlEffectPlayer effects;
};

TEST_F(SdlFallback, EffectsOpenAndPlayBesideThePiano)
{
    startPiano();
    if (IsSkipped() || HasFatalFailure())
        return;
    QString error;
    ASSERT_TRUE(effects.init(&error)) << error.toStdString();
    ASSERT_TRUE(effects.play(effectBytes("AH"), &error)) << error.toStdString();
    EXPECT_TRUE(effects.isPlaying());

    // The piano still sounds through the same output while the effect plays.
    auto device = SdlAudioDevice::acquire(&error);
    ASSERT_TRUE(device);
    effects.setMasterVolumeDb(-200);  // the effect silent, so that what is heard is the piano
    piano.noteOn(0, 60, 127, 3000);
    EXPECT_TRUE(outputCarriesSound(*device, 0.02));
    piano.allNotesOff();

    // The effects letting go leaves the piano's output open, and the other way round.
    effects.close();
    EXPECT_TRUE(SdlAudioDevice::isOpen());
    device.reset();
    piano.stop();
    EXPECT_FALSE(SdlAudioDevice::isOpen());
}

TEST_F(SdlFallback, ThePianoJoinsTheEffectsOutput)
{
    QString error;
    ASSERT_TRUE(effects.init(&error)) << error.toStdString();
    startPiano();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(effects.play(effectBytes("BUZZER"), &error)) << error.toStdString();
    auto device = SdlAudioDevice::acquire(&error);
    ASSERT_TRUE(device);
    effects.setMasterVolumeDb(-200);
    piano.noteOn(0, 67, 127, 3000);
    EXPECT_TRUE(outputCarriesSound(*device, 0.02));
}

TEST_F(SdlFallback, ReportSaysWhatSdlReportsBack)
{
    startPiano();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString report = piano.settingsReport();
    EXPECT_TRUE(report.contains(QStringLiteral("sdl2 (dummy): asked 48000 Hz"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("SDL reports 48000 Hz, 2 channels, buffer 1024 frames")))
        << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("computed"))) << report.toStdString();
}

TEST_F(SdlFallback, SignalsStayWithTheProgram)
{
    // As a fresh program finds them: SDL not told anything yet, default handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction before {};
        ASSERT_EQ(sigaction(sig, nullptr, &before), 0);
        ASSERT_EQ(before.sa_handler, SIG_DFL) << sig;
    }
    startPiano();
    if (IsSkipped() || HasFatalFailure())
        return;
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction after {};
        ASSERT_EQ(sigaction(sig, nullptr, &after), 0);
        EXPECT_EQ(after.sa_handler, SIG_DFL) << "SDL took signal " << sig;
    }
}

struct StallCase {
    const char* name;
    int stuckMs;
    bool heldNote; // a note sounds when the output stops
};

void PrintTo(const StallCase& c, std::ostream* out) { *out << c.name; }

class OutputStall : public SdlFallback, public ::testing::WithParamInterface<StallCase> {};

// What was asked while the output drew nothing is not heard once it draws again; after a stall of
// kHangMs or more, neither is what sounded when it stopped. What is asked afterwards is.
TEST_P(OutputStall, NothingPlaysLateOnceTheOutputDrawsAgain)
{
    const StallCase& c = GetParam();
    startPiano();
    if (IsSkipped() || HasFatalFailure())
        return;
    QString error;
    ASSERT_TRUE(effects.init(&error)) << error.toStdString();
    effects.setMasterVolumeDb(-10);
    auto device = SdlAudioDevice::acquire(&error);
    ASSERT_TRUE(device);
    if (c.heldNote) {
        piano.noteOn(0, 48, 127, 20000);
        ASSERT_TRUE(outputCarriesSound(*device, 0.02)) << "the held note never sounded";
    }
    {
        StuckOutput stuck;
        ASSERT_TRUE(stuck.holds()) << "no SDL output plays";
        // Asked as the output stops: started, but not drawn in time.
        ASSERT_TRUE(effects.play(effectBytes("BUZZER"), &error)) << error.toStdString();
        piano.programChange(0, 0, 0, 0);
        piano.noteOn(0, 72, 127, 2000);
        QThread::msleep(c.stuckMs);
        // Asked while it draws nothing: not even started.
        ASSERT_TRUE(effects.play(effectBytes("AH"), &error)) << error.toStdString();
        EXPECT_FALSE(effects.isPlaying());
    }
    const double late = loudestOver(*device, 400);
    EXPECT_LT(late, 0.01) << "something of before the stall sounds after it";

    piano.noteOn(0, 64, 127, 1000);
    EXPECT_TRUE(outputCarriesSound(*device, 0.02)) << "no piano after the stall";
    ASSERT_TRUE(effects.play(effectBytes("BUZZER"), &error)) << error.toStdString();
    EXPECT_TRUE(effects.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Stalls, OutputStall,
                         ::testing::Values(StallCase{"ShortStall", 400, false},
                                           StallCase{"HangWithANoteHeld", SdlAudioDevice::kHangMs + 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// SDL closes an output by waiting for its audio thread, and opens one by waiting for the sound
// server: neither may keep the window waiting on an output that hangs.
TEST_F(SdlFallback, ClosingAndOpeningAStuckOutputDoNotWait)
{
    QString error;
    ASSERT_TRUE(effects.init(&error)) << error.toStdString();
    StuckOutput stuck;
    ASSERT_TRUE(stuck.holds()) << "no SDL output plays";
    QElapsedTimer clock;
    clock.start();
    effects.close();
    EXPECT_LT(clock.elapsed(), 100) << "the closing waited on the output";

    clock.restart();
    ASSERT_TRUE(effects.init(&error)) << error.toStdString();
    EXPECT_LT(clock.elapsed(), SdlAudioDevice::kOpenWaitMs + 400) << "the opening waited past its limit";
    clock.restart();
    EXPECT_TRUE(effects.play(effectBytes("AH"), &error)) << "an effect asked meanwhile is dropped, no failure";
    EXPECT_FALSE(effects.isPlaying());
    EXPECT_LT(clock.elapsed(), 100);

    // Once the output lets go, it is closed and opened again, and plays.
    stuck.release();
    QElapsedTimer open;
    open.start();
    bool plays = false;
    while (!plays && open.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
        plays = effects.play(effectBytes("AH"), &error) && effects.isPlaying();
    }
    EXPECT_TRUE(plays) << "the output did not open again";
}

} // namespace

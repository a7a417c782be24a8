// The desktop's sound server going away or hanging while the game plays, on a PulseAudio server
// of the test's own with a null sink, recorded from its monitor: the piano's stream and the sound
// effects' output each say so in one line, the calls of the game and the window go on without
// waiting, and once a server answers again on the same socket (or the stream ended alone comes
// back, or the hung server goes on) both play again by themselves, each saying so in one line,
// with nothing of before sounding late. A server gone for good leaves one line and nothing that
// grows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include "platform/audio/fluid_note_synth.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/sdl_effect_player.h"
#include "support/pulse_server.h"

#include <SDL.h>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

#include <dirent.h>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using platform::FluidNoteSynth;
using platform::SdlEffectPlayer;
using sound_servers::PulseServer;
namespace fs = std::filesystem;

const QString kSoundFont = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");

// Louder than kSound is sound (a key of the piano peaks near 2400, an effect near 6600); below
// kQuiet is silence (the null sink's is exactly 0, and the reverb's tail after the notes are cut
// peaks near 140).
constexpr int kSound = 1000;
constexpr int kQuiet = 500;

// What the program writes to standard error, from any thread, while one lives.
class MessageLog {
public:
    MessageLog()
    {
        instance_ = this;
        previous_ = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog()
    {
        QMutexLocker lock(&mutex_);
        qInstallMessageHandler(previous_);
        instance_ = nullptr;
    }
    // The lines that hold every one of `parts`.
    int count(const QStringList& parts) const
    {
        QMutexLocker lock(&mutex_);
        int n = 0;
        for (const QString& line : lines_) {
            bool all = true;
            for (const QString& part : parts)
                all = all && line.contains(part);
            n += all ? 1 : 0;
        }
        return n;
    }
    std::string text() const
    {
        QMutexLocker lock(&mutex_);
        return lines_.join(QLatin1Char('\n')).toStdString();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        QMutexLocker lock(&mutex_);
        if (instance_)
            instance_->lines_ << text;
        if (previous_)
            previous_(type, context, text);
    }

    static inline QMutex mutex_;
    static inline MessageLog* instance_ = nullptr;
    static inline QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

// Runs the interface's events (the effects' output is watched by a timer) until `done` holds or
// `ms` pass; whether it held.
bool runUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

void runFor(int ms)
{
    runUntil([] { return false; }, ms);
}

QByteArray effectBytes()
{
    QFile file(QStringLiteral(":/res/DMSEG/BUZZER.wav"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The threads and open files of this process now.
int entriesNow(const char* folder)
{
    int n = 0;
    if (DIR* dir = opendir(folder)) {
        while (dirent* e = readdir(dir))
            n += e->d_name[0] != '.' ? 1 : 0;
        closedir(dir);
    }
    return n;
}

// The threads and open files of this process between the tries to open the outputs again (a try
// under way holds a thread and a connection for a moment): the fewest of a few looks.
int entriesOf(const char* folder)
{
    int fewest = entriesNow(folder);
    for (int i = 0; i < 5; ++i) {
        QThread::msleep(20);
        fewest = std::min(fewest, entriesNow(folder));
    }
    return fewest;
}

// The piano's stream as the server lists it: its sink input's number, or -1.
int pianoSinkInput(const PulseServer& server)
{
    std::istringstream in(server.streams());
    int index = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Sink Input #", 0) == 0)
            index = std::stoi(line.substr(12));
        else if (line.find("application.name = \"Tastevolo piano\"") != std::string::npos)
            return index;
    }
    return -1;
}

// The server ends one stream, as `pacmd kill-sink-input` does (pactl 16.1 has no such command),
// through libpulse; whether it did.
bool killSinkInput(const PulseServer& server, int index)
{
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Tastevolo test");
    struct Kill {
        bool asked = false;
        int result = -1;
    } kill;
    bool ok = pa_context_connect(context, server.address().c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    QElapsedTimer clock;
    clock.start();
    while (ok && kill.result < 0 && clock.elapsed() < 5000) {
        const pa_context_state_t state = pa_context_get_state(context);
        ok = PA_CONTEXT_IS_GOOD(state);
        if (state == PA_CONTEXT_READY && !kill.asked) {
            kill.asked = true;
            const auto done = [](pa_context*, int success, void* data) {
                static_cast<Kill*>(data)->result = success;
            };
            if (pa_operation* op = pa_context_kill_sink_input(context, uint32_t(index), done, &kill))
                pa_operation_unref(op);
        }
        pa_mainloop_iterate(loop, 0, nullptr);
        QThread::msleep(1);
    }
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return kill.result == 1;
}

enum class Loss {
    ServerRestarted, // stopped, started again
    ServerGoneForGood, // stopped
    StreamKilled, // the piano's stream ended by the server
    ServerHung, // stopped where it stands (SIGSTOP), then going on (SIGCONT)
    ServerBackHung, // stopped, started again and stopped where it stands at once, then going on
};

struct LossCase {
    const char* name;
    Loss loss;
    const char* reason; // the server's reason in the piano's line (none for a hang)
};

void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }

// A server of the test's own, the piano and the effects on it, and what the program says.
class SoundServerFixture {
protected:
    void startAll()
    {
        for (const char* tool : {"pulseaudio", "parecord", "pactl"}) {
            if (!sound_servers::onPath(tool))
                GTEST_SKIP() << tool << " is not installed (Debian packages pulseaudio and pulseaudio-utils, "
                             << "tools/packages-test.txt): the sound server's loss cannot be tried here";
        }
        ASSERT_TRUE(dir_.isValid());
        server_ =
            std::make_unique<PulseServer>(fs::path(dir_.path().toStdString()) / "pulse", PulseServer::Sink::Null);
        std::string why;
        ASSERT_TRUE(server_->ready(&why)) << why;
        qputenv("PULSE_SERVER", QByteArray::fromStdString(server_->address()));
        qputenv("SDL_AUDIODRIVER", "pulseaudio");
        QString error;
        ASSERT_TRUE(piano_.start(kSoundFont, &error)) << error.toStdString();
        ASSERT_EQ(piano_.driverName().toStdString(), "pulseaudio") << piano_.settingsReport().toStdString();
        piano_.programChange(0, 0, 0, 0);
        ASSERT_TRUE(effects_.init(&error)) << error.toStdString();
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "pulseaudio");
        effects_.setMasterVolumeDb(-10);
    }

    void stopAll()
    {
        effects_.close();
        piano_.stop();
        qunsetenv("PULSE_SERVER");
        qputenv("SDL_AUDIODRIVER", "dummy");
    }

    // The loudest sample recorded from the server's monitor over `ms` after `play`.
    int loudestAfter(const std::function<void()>& play, int ms = 700)
    {
        const fs::path wav = fs::path(dir_.path().toStdString()) / ("take-" + std::to_string(++takes_) + ".wav");
        sound_servers::Recorder recorder(*server_, wav, 20);
        EXPECT_TRUE(runUntil([&] { return recorder.recording(); }, 5000)) << "nothing recorded";
        play();
        runFor(ms);
        recorder.finish();
        const sound_servers::Recording r = sound_servers::readRecording(wav);
        EXPECT_TRUE(r.read) << wav << " could not be read";
        return sound_servers::loudest(r, 0, 1e9);
    }

    int pianoNote(int key)
    {
        return loudestAfter([&] {
            piano_.programChange(0, 0, 0, 0);
            piano_.noteOn(0, key, 127, 400);
        });
    }

    int effect()
    {
        return loudestAfter([&] {
            QString error;
            EXPECT_TRUE(effects_.play(effectBytes(), &error)) << error.toStdString();
        });
    }

    // Runs the interface's events for `ms` as the program's loop does; the longest time one turn
    // of the loop took (a timer's work that waits on the sound server shows there).
    qint64 longestTurn(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        qint64 longest = 0;
        while (clock.elapsed() < ms) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            longest = std::max(longest, turn.elapsed());
            QThread::msleep(10);
        }
        return longest;
    }

    // A key as the screens play it, and an effect, while the output is lost: no call waits, no
    // effect says it failed.
    void playWhileLost()
    {
        QElapsedTimer clock;
        clock.start();
        for (int key = 60; key < 72; ++key) {
            piano_.programChange(0, 0, 0, 0);
            piano_.noteOn(0, key, 127, 1000);
            piano_.noteOff(0, key - 1);
        }
        QString error;
        EXPECT_TRUE(effects_.play(effectBytes(), &error)) << error.toStdString();
        EXPECT_LT(clock.elapsed(), 100) << "a call waited on the lost output";
    }

    // The lines said, by their start and a part of their text.
    static QStringList pianoLine(const char* part)
    {
        return {QStringLiteral("Note player: "), QString::fromLatin1(part)};
    }
    static QStringList effectsLine(const char* part)
    {
        return {QStringLiteral("Sound effects: "), QString::fromLatin1(part)};
    }
    const QStringList pianoLost = pianoLine("connects again");
    const QStringList pianoBack = pianoLine("answers again");
    const QStringList pianoHangs = pianoLine("(it hangs)");
    const QStringList pianoHangEnds = pianoLine("asks again after a hang");
    const QStringList effectsLost = effectsLine("is gone");
    const QStringList effectsBack = effectsLine("is open again");
    const QStringList effectsHang = effectsLine("has drawn no samples");
    const QStringList effectsHangEnds = effectsLine("draws samples again after a hang");

    MessageLog log_;
    QTemporaryDir dir_;
    std::unique_ptr<PulseServer> server_;
    FluidNoteSynth piano_{FluidNoteSynth::Output::Device};
    SdlEffectPlayer effects_;
    int takes_ = 0;
};

class SoundServerReturn : public SoundServerFixture, public ::testing::TestWithParam<LossCase> {
protected:
    void SetUp() override { startAll(); }
    void TearDown() override { stopAll(); }
};

class SoundServerHang : public SoundServerFixture, public ::testing::Test {
protected:
    void SetUp() override { startAll(); }
    void TearDown() override { stopAll(); }
};

TEST_P(SoundServerReturn, TheGameGoesOnAndTheSoundComesBackByItself)
{
    const LossCase& c = GetParam();
    const bool hangs = c.loss == Loss::ServerHung;
    const bool serverGoes = c.loss != Loss::StreamKilled && !hangs;
    ASSERT_GT(pianoNote(60), kSound) << "no piano before the loss";
    ASSERT_GT(effect(), kSound) << "no effect before the loss";
    // A null sink may stall while streams start: the hang lines count from here.
    const int pianoHangsBefore = log_.count(pianoHangs);
    const int effectsHangBefore = log_.count(effectsHang);

    // A note held at the loss.
    piano_.noteOn(0, 67, 127, 20000);
    runFor(200);
    if (c.loss == Loss::ServerHung) {
        server_->pause();
    } else if (serverGoes) {
        server_->terminate();
    } else {
        const int input = pianoSinkInput(*server_);
        ASSERT_GE(input, 0) << server_->streams();
        ASSERT_TRUE(killSinkInput(*server_, input)) << "the server did not end the piano's stream " << input;
    }
    if (hangs) {
        ASSERT_TRUE(runUntil(
            [&] {
                return log_.count(pianoHangs) > pianoHangsBefore && log_.count(effectsHang) > effectsHangBefore;
            },
            5000))
            << log_.text();
    } else {
        ASSERT_TRUE(runUntil(
            [&] { return log_.count(pianoLost) > 0 && (!serverGoes || log_.count(effectsLost) > 0); }, 5000))
            << log_.text();
        EXPECT_EQ(log_.count(pianoLost + QStringList{QString::fromLatin1(c.reason)}), 1) << log_.text();
    }
    if (c.loss == Loss::ServerBackHung) {
        // Back on its socket, and stopped before it answers: the tries to connect again, the
        // effects' included, then wait on it.
        server_->start();
        ASSERT_TRUE(runUntil([&] { return server_->listening(); }, 10000)) << "the server did not start";
        server_->pause();
    }
    playWhileLost();
    EXPECT_LT(longestTurn(2500), 500) << "the window waited on the sound server";

    if (c.loss == Loss::ServerGoneForGood) {
        // Tries go on at their pace; what they hold is let go each time.
        runFor(1000);
        const int threads = entriesOf("/proc/self/task");
        const int files = entriesOf("/proc/self/fd");
        for (int i = 0; i < 4; ++i) {
            runFor(750);
            playWhileLost();
        }
        EXPECT_EQ(entriesOf("/proc/self/task"), threads);
        EXPECT_EQ(entriesOf("/proc/self/fd"), files);
        EXPECT_EQ(log_.count(pianoLost), 1) << log_.text();
        EXPECT_EQ(log_.count(effectsLost), 1) << log_.text();
        EXPECT_EQ(log_.count(pianoBack) + log_.count(effectsBack), 0) << log_.text();
        return;
    }

    std::string why;
    if (c.loss == Loss::ServerRestarted) {
        server_->start();
        ASSERT_TRUE(server_->ready(&why, std::chrono::seconds(10))) << why;
    } else if (c.loss == Loss::ServerHung || c.loss == Loss::ServerBackHung) {
        server_->resume();
        ASSERT_TRUE(server_->ready(&why, std::chrono::seconds(10))) << why;
    }
    if (hangs) {
        ASSERT_TRUE(
            runUntil([&] { return log_.count(pianoHangEnds) > 0 && log_.count(effectsHangEnds) > 0; }, 5000))
            << log_.text();
    } else {
        // A try that waited on the stopped server is given up after its limit, then tried again.
        ASSERT_TRUE(
            runUntil([&] { return log_.count(pianoBack) > 0 && (!serverGoes || log_.count(effectsBack) > 0); },
                     3000 + platform::PulseOutput::kTryLimitMs))
            << log_.text();
    }
    // Neither the note held at the loss nor those asked for meanwhile sound now.
    EXPECT_LT(loudestAfter([] {}), kQuiet) << "a note or an effect of before sounds after the return";
    EXPECT_GT(pianoNote(64), kSound) << "no piano after the return";
    EXPECT_GT(effect(), kSound) << "no effect after the return";
    if (hangs) {
        EXPECT_EQ(log_.count(pianoHangs), pianoHangsBefore + 1) << log_.text();
        EXPECT_EQ(log_.count(effectsHang), effectsHangBefore + 1) << log_.text();
        EXPECT_EQ(log_.count(pianoHangEnds), log_.count(pianoHangs)) << log_.text();
        EXPECT_EQ(log_.count(effectsHangEnds), log_.count(effectsHang)) << log_.text();
        EXPECT_EQ(log_.count(pianoLost) + log_.count(effectsLost), 0) << log_.text();
        return;
    }
    EXPECT_EQ(log_.count(pianoLost), 1) << log_.text();
    EXPECT_EQ(log_.count(pianoBack), 1) << log_.text();
    EXPECT_EQ(log_.count(effectsLost), serverGoes ? 1 : 0) << log_.text();
    EXPECT_EQ(log_.count(effectsBack), serverGoes ? 1 : 0) << log_.text();
}

// A player logging out and in again while the server hangs closes the effects' output and opens it
// again: neither waits on the server (SDL's closing waits for its audio thread, which waits on the
// server), and the effects play once the server goes on.
TEST_F(SoundServerHang, ClosingAndOpeningTheEffectsDoNotWaitOnIt)
{
    ASSERT_GT(effect(), kSound) << "no effect before the hang";
    server_->pause();
    ASSERT_TRUE(runUntil([&] { return log_.count(effectsHang) > 0; }, 5000)) << log_.text();
    QElapsedTimer clock;
    clock.start();
    effects_.close();
    EXPECT_LT(clock.elapsed(), 100) << "the closing waited on the server";
    clock.restart();
    QString error;
    ASSERT_TRUE(effects_.init(&error)) << error.toStdString();
    EXPECT_LT(clock.elapsed(), platform::SdlAudioDevice::kOpenWaitMs + 400) << "the opening waited past its limit";
    effects_.setMasterVolumeDb(-10);
    EXPECT_LT(longestTurn(1500), 500) << "the window waited on the sound server";

    server_->resume();
    std::string why;
    ASSERT_TRUE(server_->ready(&why, std::chrono::seconds(10))) << why;
    ASSERT_TRUE(runUntil([&] { return log_.count(effectsLine("is open")) > 0; }, 5000)) << log_.text();
    EXPECT_GT(effect(), kSound) << "no effect once the server goes on";
}

// A game opened while the server hangs (a player logging in): the piano and the effects start
// without it within their limits, the window goes on, and both play once the server goes on.
TEST_F(SoundServerHang, OutputsOpenedMeanwhilePlayOnceItGoesOn)
{
    effects_.close();
    piano_.stop();
    server_->pause();
    QElapsedTimer clock;
    clock.start();
    QString error;
    ASSERT_TRUE(piano_.start(kSoundFont, &error)) << error.toStdString();
    EXPECT_EQ(piano_.driverName().toStdString(), "pulseaudio") << "the piano left the sound server";
    ASSERT_TRUE(effects_.init(&error)) << error.toStdString();
    EXPECT_LT(clock.elapsed(), 1500) << "the outputs waited on the server past their limits";
    effects_.setMasterVolumeDb(-10);
    EXPECT_EQ(log_.count(pianoLine("has not answered within")), 1) << log_.text();
    playWhileLost();
    EXPECT_LT(longestTurn(1500), 500) << "the window waited on the sound server";

    server_->resume();
    std::string why;
    ASSERT_TRUE(server_->ready(&why, std::chrono::seconds(10))) << why;
    ASSERT_TRUE(
        runUntil([&] { return log_.count(pianoLine("answers, ")) > 0 && log_.count(effectsLine("is open")) > 0; },
                 3000 + platform::PulseOutput::kTryLimitMs))
        << log_.text();
    EXPECT_LT(loudestAfter([] {}), kQuiet) << "a note or an effect asked meanwhile sounds late";
    EXPECT_GT(pianoNote(64), kSound) << "no piano once the server goes on";
    EXPECT_GT(effect(), kSound) << "no effect once the server goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Losses, SoundServerReturn,
    ::testing::Values(LossCase{"ServerStoppedAndStartedAgain", Loss::ServerRestarted, "Connection terminated"},
                      LossCase{"ServerStoppedForGood", Loss::ServerGoneForGood, "Connection terminated"},
                      LossCase{"StreamKilledAlone", Loss::StreamKilled, "Entity killed"},
                      LossCase{"ServerHungAndGoingOn", Loss::ServerHung, ""},
                      LossCase{"ServerBackButHung", Loss::ServerBackHung, "Connection terminated"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

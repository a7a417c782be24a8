#include "platform/audio/fluid_note_synth.h"

#include "platform/audio/lock_free_queue.h"
#include "platform/audio/pulse_output.h"
#include "platform/audio/sdl_audio_device.h"

#include <QFile>
#include <QFileInfo>

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>

namespace platform {

namespace {

constexpr int kChannels = 16;
constexpr int kKeys = 128;

// Collects FluidSynth's error messages while a start is under way, so that a failure can say what
// went wrong; the messages are still printed as usual.
class FluidErrorCapture {
public:
    FluidErrorCapture()
    {
        for (int level : kLevels)
            previous_[index(level)] = fluid_set_log_function(level, &FluidErrorCapture::log, this);
    }
    ~FluidErrorCapture()
    {
        for (int level : kLevels)
            fluid_set_log_function(level, previous_[index(level)], nullptr);
    }
    FluidErrorCapture(const FluidErrorCapture&) = delete;
    FluidErrorCapture& operator=(const FluidErrorCapture&) = delete;

    // The error messages since the last take, joined.
    QString take()
    {
        std::lock_guard lock(mutex_);
        QString text = messages_.join(QStringLiteral("; "));
        messages_.clear();
        warnings_.clear();
        return text;
    }
    // The warnings since the last take (a driver says there what it got instead of what it was
    // asked for), joined.
    QString takeWarnings()
    {
        std::lock_guard lock(mutex_);
        QString text = warnings_.join(QStringLiteral("; "));
        warnings_.clear();
        return text;
    }

private:
    static constexpr std::array<int, 3> kLevels{FLUID_PANIC, FLUID_ERR, FLUID_WARN};
    static std::size_t index(int level) { return level == FLUID_PANIC ? 0 : level == FLUID_ERR ? 1 : 2; }

    static void log(int level, const char* message, void* data)
    {
        auto* self = static_cast<FluidErrorCapture*>(data);
        {
            std::lock_guard lock(self->mutex_);
            (level == FLUID_WARN ? self->warnings_ : self->messages_) << QString::fromUtf8(message).trimmed();
        }
        if (fluid_log_function_t previous = self->previous_[index(level)])
            previous(level, message, nullptr);
    }

    std::array<fluid_log_function_t, 3> previous_{};
    std::mutex mutex_;
    QStringList messages_;
    QStringList warnings_;
};

bool validChannel(int channel) { return channel >= 0 && channel < kChannels; }
bool validData(int value) { return value >= 0 && value < 128; }

std::int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A call of the screens on its way to the thread that renders, with the time it was made.
struct SynthCommand {
    enum class Kind : std::uint8_t { NoteOn, NoteOff, AllNotesOff, ProgramChange };
    Kind kind = Kind::NoteOn;
    std::uint8_t channel = 0;
    std::uint8_t key = 0;
    std::uint8_t velocity = 0;
    std::uint8_t program = 0;
    std::uint8_t bankMsb = 0;
    std::uint8_t bankLsb = 0;
    std::int32_t durationMs = 0;
    std::int64_t askedAtNs = 0;
};

// How many calls may wait for the thread that renders: a key press makes three (a program
// change, a note-on and its note-off) and a block is rendered every 1.3 ms, so the queue fills
// only while no output draws samples (the sound server gone).
constexpr std::size_t kCommandCells = 256;

constexpr std::int64_t kNoEnd = std::numeric_limits<std::int64_t>::max();

} // namespace

struct FluidNoteSynth::Impl {
    explicit Impl(Output o) : output(o) { endsAt.fill(kNoEnd); }

    static int slot(int channel, int key) { return channel * kKeys + key; }

    // ---- On the calling thread (the screens') ----

    void send(SynthCommand command)
    {
        command.askedAtNs = steadyNs();
        if (!commands.tryPush(command))
            dropped.fetch_add(1, std::memory_order_relaxed);
    }

    // ---- On the thread that renders (the output's, or the caller of render()) ----

    // Renders `frames` frames in blocks of at most blockFrames, each begun by beginBlock();
    // write(at, n) renders n frames at frame `at` of the buffer.
    template <typename Write>
    void renderBlocks(int frames, const Write& write)
    {
        for (int at = 0; at < frames;) {
            const int n = std::min(blockFrames, frames - at);
            beginBlock();
            write(at, n);
            renderedFrames += n;
            at += n;
        }
    }

    // The notes whose time has run out end, then what the screens asked since the block before
    // is applied.
    void beginBlock()
    {
        endDueNotes();
        applyCommands(false);
    }

    // Whether a note-on made at askedAtNs comes too late to be played now: on a device, one that
    // could not start within kLateNoteMs (the output drew no samples meanwhile: the sound server
    // hung or was away). Offline, the caller's render() is the only clock.
    bool tooLate(std::int64_t askedAtNs, std::int64_t& nowNs) const
    {
        if (output != Output::Device)
            return false;
        if (nowNs == 0)
            nowNs = steadyNs();
        return nowNs - askedAtNs > std::int64_t(kLateNoteMs) * 1'000'000;
    }

    // Applies the queued calls. A note-on that comes too late is dropped, not played late; the
    // note-offs, the all-notes-off and the program changes are always applied. Once the output
    // starts again after a loss or a hang (dropNotes), every sound has just been cut: the notes
    // asked for meanwhile are dropped, and their note-offs with them (FluidSynth would take a
    // note-off of a voice cut in the same block as a release, and let it ring on).
    void applyCommands(bool dropNotes)
    {
        SynthCommand c;
        std::int64_t nowNs = 0; // read once, at the first note-on
        while (commands.tryPop(c)) {
            switch (c.kind) {
            case SynthCommand::Kind::NoteOn:
                if (dropNotes)
                    break;
                if (tooLate(c.askedAtNs, nowNs))
                    break;
                fluid_synth_noteon(synth, c.channel, c.key, c.velocity);
                scheduleEnd(slot(c.channel, c.key),
                            renderedFrames + std::int64_t(std::max(0, c.durationMs)) * outputRate / 1000);
                break;
            case SynthCommand::Kind::NoteOff:
                if (dropNotes)
                    break;
                endsAt[std::size_t(slot(c.channel, c.key))] = kNoEnd;
                fluid_synth_noteoff(synth, c.channel, c.key);
                break;
            case SynthCommand::Kind::AllNotesOff:
                endsAt.fill(kNoEnd);
                fluid_synth_all_notes_off(synth, -1);
                break;
            case SynthCommand::Kind::ProgramChange:
                fluid_synth_cc(synth, c.channel, 0, c.bankMsb);
                fluid_synth_cc(synth, c.channel, 32, c.bankLsb);
                fluid_synth_program_change(synth, c.channel, c.program);
                break;
            }
        }
    }

    // A later note-on of the key replaces the end of the one before, a note-off cancels it.
    void scheduleEnd(int key, std::int64_t frame)
    {
        endsAt[std::size_t(key)] = frame;
        if (!timed[std::size_t(key)]) {
            timed[std::size_t(key)] = true;
            timedKeys[std::size_t(timedCount++)] = std::uint16_t(key);
        }
    }

    void endDueNotes()
    {
        for (int i = 0; i < timedCount;) {
            const std::size_t key = timedKeys[std::size_t(i)];
            const std::int64_t end = endsAt[key];
            if (end != kNoEnd && end > renderedFrames) {
                ++i;
                continue;
            }
            if (end != kNoEnd)
                fluid_synth_noteoff(synth, int(key) / kKeys, int(key) % kKeys);
            endsAt[key] = kNoEnd;
            timed[key] = false;
            timedKeys[std::size_t(i)] = timedKeys[std::size_t(--timedCount)];
        }
    }

    // The output plays again after a loss or a hang: what sounded then is cut, not finished, and
    // the notes asked for meanwhile are dropped (applyCommands). FluidSynth
    // renders whole blocks of blockFrames: the rest of the block it was in at the loss, rendered
    // then, is thrown away, so that the first samples after the return are of a block that no
    // longer has those notes.
    void restartAfterLoss()
    {
        endsAt.fill(kNoEnd);
        fluid_synth_all_sounds_off(synth, -1);
        applyCommands(true);
        if (const int rest = int((blockFrames - renderedFrames % blockFrames) % blockFrames); rest > 0) {
            std::array<float, 2 * blockFrames> discarded;
            fluid_synth_write_float(synth, rest, discarded.data(), 0, 2, discarded.data(), 1, 2);
            renderedFrames += rest;
        }
    }

    // Renders the synthesizer into the piano's stream on the sound server, on its thread.
    static void renderToPulse(void* data, float* stereo, int frames)
    {
        auto* self = static_cast<Impl*>(data);
        self->renderBlocks(frames, [&](int at, int n) {
            fluid_synth_write_float(self->synth, n, stereo, 2 * at, 2, stereo, 2 * at + 1, 2);
        });
    }
    static void onPulseBack(void* data) { static_cast<Impl*>(data)->restartAfterLoss(); }

    // Renders the synthesizer into the SDL output's music stream, on SDL's audio thread.
    static void renderToSdl(void* data, Sint16* stereo, int frames)
    {
        auto* self = static_cast<Impl*>(data);
        const int restarts = SdlAudioDevice::restarts();
        if (restarts != self->sdlRestarts) {
            self->sdlRestarts = restarts;
            self->restartAfterLoss();
        }
        self->renderBlocks(frames, [&](int at, int n) {
            fluid_synth_write_s16(self->synth, n, stereo, 2 * at, 2, stereo, 2 * at + 1, 2);
        });
    }

    // Renders the synthesizer for FluidSynth's ALSA driver, on the driver's thread, into the two
    // channels it gives (cleared).
    static int renderToDriver(void* data, int len, int, float*[], int nout, float* out[])
    {
        auto* self = static_cast<Impl*>(data);
        if (nout < 2)
            return FLUID_FAILED;
        self->renderBlocks(
            len, [&](int at, int n) { fluid_synth_write_float(self->synth, n, out[0], at, 1, out[1], at, 1); });
        return FLUID_OK;
    }

    bool openDevice(FluidErrorCapture& capture, QString* failure);
    void release();

    const Output output;
    bool started = false;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    std::unique_ptr<PulseOutput> pulse;         // the sound server's stream, the program's own
    std::shared_ptr<SdlAudioDevice> sdlDevice;  // the SDL output, shared with the sound effects
    QString driverName;
    QString driverSays;  // what the driver reported back while it opened
    QString soundFontPath;

    LockFreeQueue<SynthCommand, kCommandCells> commands;
    std::atomic<int> dropped{0}; // calls that found the queue full

    // The thread that renders's own: the frames rendered since the start, and the frames at which
    // timed notes end (kNoEnd: none), by slot(channel, key), with the list of the slots that may
    // hold one.
    std::int64_t renderedFrames = 0;
    std::array<std::int64_t, kChannels * kKeys> endsAt{};
    std::array<bool, kChannels * kKeys> timed{};
    std::array<std::uint16_t, kChannels * kKeys> timedKeys{};
    int timedCount = 0;
    int sdlRestarts = 0; // SdlAudioDevice::restarts() when the piano last rendered there
};

bool FluidNoteSynth::Impl::openDevice(FluidErrorCapture& capture, QString* failure)
{
    static_assert(outputRate == SdlAudioDevice::sampleRate, "the synthesizer renders at the SDL output's rate");
    QStringList failures;
    for (const QString& name : deviceDrivers()) {
        if (name == QLatin1String("pulseaudio")) {
            // Not FluidSynth's own driver, which renders a whole buffer at a time (see
            // pulse_output.h).
            QString why;
            pulse = std::make_unique<PulseOutput>();
            if (!pulse->open(pulseSettings(), &Impl::renderToPulse, this, &why, &Impl::onPulseBack)) {
                pulse.reset();
                failures << QStringLiteral("pulseaudio: %1").arg(why);
                continue;
            }
            driverName = name;
            capture.take();
            return true;
        }
        if (name == QLatin1String("sdl2")) {
            // Not FluidSynth's own SDL driver: SDL opens one output per program, and the sound
            // effects need it too. The piano renders into the shared output's music stream.
            QString why;
            sdlDevice = SdlAudioDevice::acquire(&why);
            if (!sdlDevice) {
                failures << QStringLiteral("sdl2: %1").arg(why);
                continue;
            }
            sdlRestarts = SdlAudioDevice::restarts();
            sdlDevice->setMusicSource(&Impl::renderToSdl, this);
            // So that the report can say what buffer SDL settled on.
            if (sdlDevice->ready())
                sdlDevice->waitForFirstCallback(250);
            driverName = name;
            capture.take();
            return true;
        }
        const NoteOutputSettings asked = outputSettings(name);
        if (fluid_settings_setstr(settings, "audio.driver", name.toUtf8().constData()) == FLUID_OK
            && fluid_settings_setint(settings, "audio.period-size", asked.periodFrames) == FLUID_OK
            && fluid_settings_setint(settings, "audio.periods", asked.periods) == FLUID_OK)
            driver = new_fluid_audio_driver2(settings, &Impl::renderToDriver, this);
        if (driver) {
            driverName = name;
            // ALSA's driver warns when the device gives another period than asked.
            const QString warnings = capture.takeWarnings();
            if (!warnings.isEmpty())
                driverSays = QStringLiteral("the driver reports: %1").arg(warnings);
            capture.take();  // what the drivers tried before said no longer matters
            return true;
        }
        const QString why = capture.take();
        failures << (why.isEmpty() ? name : QStringLiteral("%1: %2").arg(name, why));
    }
    *failure = failures.join(QStringLiteral(" / "));
    return false;
}

void FluidNoteSynth::Impl::release()
{
    started = false;
    // The device first: its thread renders the synthesizer.
    if (pulse) {
        pulse->close();
        pulse.reset();
    }
    if (driver) {
        delete_fluid_audio_driver(driver);
        driver = nullptr;
    }
    if (sdlDevice) {
        sdlDevice->setMusicSource(nullptr, nullptr);
        sdlDevice.reset();
    }
    // No thread renders now: the calls still queued go with the synthesizer.
    SynthCommand stale;
    while (commands.tryPop(stale)) {}
    if (synth) {
        delete_fluid_synth(synth);
        synth = nullptr;
    }
    if (settings) {
        delete_fluid_settings(settings);
        settings = nullptr;
    }
    driverName.clear();
    driverSays.clear();
    soundFontPath.clear();
    renderedFrames = 0;
    endsAt.fill(kNoEnd);
    timed.fill(false);
    timedCount = 0;
}

QStringList FluidNoteSynth::deviceDrivers()
{
    return {QStringLiteral("pulseaudio"), QStringLiteral("alsa"), QStringLiteral("sdl2")};
}

PulseOutputSettings FluidNoteSynth::pulseSettings()
{
    PulseOutputSettings s{outputRate, pulseStartFrames, pulseMaxFrames, pulseRequestFrames, blockFrames};
    // For measuring (bench/latency): another start, from the environment.
    const QStringList asked = qEnvironmentVariable("TASTEVOLO_NOTE_BUFFER_FRAMES").split(QLatin1Char(':'));
    bool ok = false;
    const int start = asked.value(0).toInt(&ok);
    if (!ok || start <= 0)
        return s;
    s.bufferFrames = std::min(start, outputRate);
    const int most = asked.value(1).toInt(&ok);
    s.maxBufferFrames = ok && most > 0 ? std::min(most, outputRate) : s.maxBufferFrames;
    s.maxBufferFrames = std::max(s.maxBufferFrames, s.bufferFrames);
    const int request = asked.value(2).toInt(&ok);
    if (ok && request > 0)
        s.requestFrames = std::min(request, s.bufferFrames);
    return s;
}

NoteOutputSettings FluidNoteSynth::outputSettings(const QString& driver)
{
    // The sound server's stream is asked for one buffer in all (see pulse_output.h).
    if (driver == QLatin1String("pulseaudio"))
        return {outputRate, pulseSettings().bufferFrames, 1};
    if (driver == QLatin1String("sdl2"))
        return {outputRate, SdlAudioDevice::bufferFrames, 1};
    return {outputRate, 480, 2};
}

int FluidNoteSynth::deviceBufferFrames(const QString& driver, const NoteOutputSettings& s)
{
    if (driver == QLatin1String("pulseaudio"))
        return s.periodFrames;  // the stream's target length is one period
    if (driver == QLatin1String("sdl2"))
        return SdlAudioDevice::bufferFrames;
    return s.periodFrames * s.periods;
}

QString FluidNoteSynth::describeOutput(const QString& driver, const NoteOutputSettings& s)
{
    const int frames = deviceBufferFrames(driver, s);
    const QString buffer = QStringLiteral("buffer %1 frames = %2 ms")
                               .arg(frames)
                               .arg(1000.0 * frames / s.sampleRate, 0, 'f', 1);
    if (driver == QLatin1String("sdl2"))
        return QStringLiteral("sdl2: asked %1 Hz 16-bit stereo, %2 frames per callback -> %3")
            .arg(SdlAudioDevice::sampleRate)
            .arg(SdlAudioDevice::bufferFrames)
            .arg(buffer);
    if (driver == QLatin1String("pulseaudio")) {
        PulseOutputSettings pulse = pulseSettings();
        pulse.sampleRate = s.sampleRate;
        pulse.bufferFrames = s.periodFrames;
        return describePulseOutputAsked(pulse);
    }
    return QStringLiteral("%1: asked %2 Hz, period %3 frames x %4 -> %5")
        .arg(driver)
        .arg(s.sampleRate)
        .arg(s.periodFrames)
        .arg(s.periods)
        .arg(buffer);
}

FluidNoteSynth::FluidNoteSynth(Output output) : d_(std::make_unique<Impl>(output)) {}

FluidNoteSynth::~FluidNoteSynth()
{
    d_->release();
}

bool FluidNoteSynth::start(const QString& soundFontPath, QString* error)
{
    d_->release();
    FluidErrorCapture capture;
    auto fail = [&](const QString& what) {
        const QString detail = capture.take();
        d_->release();
        if (error)
            *error = detail.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, detail);
        return false;
    };

    d_->settings = new_fluid_settings();
    if (!d_->settings)
        return fail(QStringLiteral("the synthesizer settings could not be created"));
    if (fluid_settings_setnum(d_->settings, "synth.sample-rate", outputRate) != FLUID_OK
        // Only the samples of the instruments in use are held in memory (the piano, loaded with
        // the SoundFont since the melodic channels start on it), not the whole General MIDI set.
        || fluid_settings_setint(d_->settings, "synth.dynamic-sample-loading", 1) != FLUID_OK)
        return fail(QStringLiteral("the synthesizer refused the output settings"));

    // FluidSynth's own lock (synth.threadsafe-api) stays on: only the thread that renders calls
    // the synthesizer, so it never waits on it, and without it the calls were no faster.
    d_->synth = new_fluid_synth(d_->settings);
    if (!d_->synth)
        return fail(QStringLiteral("the synthesizer could not be created"));

    if (!QFileInfo(soundFontPath).isFile())
        return fail(QStringLiteral("the SoundFont file %1 does not exist").arg(soundFontPath));
    const QByteArray path = QFile::encodeName(soundFontPath);
    if (!fluid_is_soundfont(path.constData()))
        return fail(QStringLiteral("%1 is not a SoundFont 2 file").arg(soundFontPath));
    if (fluid_synth_sfload(d_->synth, path.constData(), 1) == FLUID_FAILED)
        return fail(QStringLiteral("the SoundFont %1 could not be loaded").arg(soundFontPath));

    if (d_->output == Output::Device) {
        QString failure;
        if (!d_->openDevice(capture, &failure))
            return fail(QStringLiteral("no sound output could be opened (%1)").arg(failure));
    }
    d_->soundFontPath = soundFontPath;
    d_->started = true;
    return true;
}

void FluidNoteSynth::programChange(int channel, int program, int bankMsb, int bankLsb)
{
    if (!d_->started || !validChannel(channel) || !validData(program) || !validData(bankMsb)
        || !validData(bankLsb))
        return;
    d_->send({.kind = SynthCommand::Kind::ProgramChange,
              .channel = std::uint8_t(channel),
              .program = std::uint8_t(program),
              .bankMsb = std::uint8_t(bankMsb),
              .bankLsb = std::uint8_t(bankLsb)});
}

void FluidNoteSynth::noteOn(int channel, int key, int velocity, int durationMs)
{
    if (!d_->started || !validChannel(channel) || !validData(key) || !validData(velocity))
        return;
    d_->send({.kind = SynthCommand::Kind::NoteOn,
              .channel = std::uint8_t(channel),
              .key = std::uint8_t(key),
              .velocity = std::uint8_t(velocity),
              .durationMs = durationMs});
}

void FluidNoteSynth::noteOff(int channel, int key)
{
    if (!d_->started || !validChannel(channel) || !validData(key))
        return;
    d_->send({.kind = SynthCommand::Kind::NoteOff, .channel = std::uint8_t(channel), .key = std::uint8_t(key)});
}

void FluidNoteSynth::allNotesOff()
{
    if (!d_->started)
        return;
    d_->send({.kind = SynthCommand::Kind::AllNotesOff});
}

void FluidNoteSynth::stop()
{
    d_->release();
}

QString FluidNoteSynth::settingsReport() const
{
    if (!d_->started)
        return QStringLiteral("note synthesizer not started");
    // What the synthesizer and its driver were asked for, read back from the settings, then what
    // the output gave where it says.
    double rate = 0;
    int period = 0;
    int periods = 0;
    fluid_settings_getnum(d_->settings, "synth.sample-rate", &rate);
    fluid_settings_getint(d_->settings, "audio.period-size", &period);
    fluid_settings_getint(d_->settings, "audio.periods", &periods);
    const NoteOutputSettings asked{int(rate), period, periods};
    QString output;
    if (d_->output == Output::Offline)
        output = QStringLiteral("offline (no device): %1 Hz").arg(asked.sampleRate);
    else if (d_->sdlDevice)
        output = d_->sdlDevice->describe() + QStringLiteral(", shared with the sound effects");
    else if (d_->pulse)
        output = d_->pulse->describe();
    else
        output = describeOutput(d_->driverName, asked)
            + (d_->driverSays.isEmpty() ? QStringLiteral("; the driver reports no change to it")
                                        : QStringLiteral("; %1").arg(d_->driverSays));
    return QStringLiteral("FluidSynth %1, %2, blocks of %3 frames, SoundFont %4")
        .arg(QString::fromUtf8(fluid_version_str()), output)
        .arg(blockFrames)
        .arg(d_->soundFontPath);
}

bool FluidNoteSynth::isStarted() const
{
    return d_->started;
}

QString FluidNoteSynth::driverName() const
{
    return d_->driverName;
}

int FluidNoteSynth::sampleRate() const
{
    return outputRate;
}

bool FluidNoteSynth::render(float* interleavedStereo, int frames)
{
    if (!d_->started || d_->output != Output::Offline || frames <= 0)
        return false;
    Impl& d = *d_;
    d.renderBlocks(frames, [&](int at, int n) {
        fluid_synth_write_float(d.synth, n, interleavedStereo, 2 * at, 2, interleavedStereo, 2 * at + 1, 2);
    });
    return true;
}

int FluidNoteSynth::droppedCalls() const { return d_->dropped.load(std::memory_order_relaxed); }

} // namespace platform

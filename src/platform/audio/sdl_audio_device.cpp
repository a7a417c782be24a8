#include "platform/audio/sdl_audio_device.h"

#include "platform/audio/pulse_latency.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

namespace {

std::weak_ptr<SdlAudioDevice>& current()
{
    static std::weak_ptr<SdlAudioDevice> device;
    return device;
}

long long steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr long long kNsPerMs = 1'000'000;
constexpr int kBytesPerFrame = SdlAudioDevice::channels * int(sizeof(Sint16));
constexpr const char* kAppName = "Tastevolo";
// While an opening or a closing is under way, the timer looks for its end at this pace.
constexpr int kBusyPollMs = 50;

// ---- The output's own thread ----

// Runs the calls that may wait on the sound server (SDL's audio start and stop, SDL_mixer's open
// and close), one at a time, in the order they were posted. It is never joined, and neither its
// state nor what its calls write is ever destroyed: when the program ends it may still be waiting
// on a server that hangs, and it ends with the process. The program's end waits up to kExitWaitMs
// for what was posted (the last closing) to be done.
class OutputThread {
public:
    static constexpr int kExitWaitMs = 1000;

    static OutputThread& instance()
    {
        static auto* thread = [] {
            auto* made = new OutputThread;
            std::atexit([] { instance().waitIdle(kExitWaitMs); });
            return made;
        }();
        return *thread;
    }

    void post(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            pending_.fetch_add(1, std::memory_order_relaxed);
        }
        wake_.notify_one();
    }

    // Nothing posted waits or runs; what the jobs wrote is then seen by the caller.
    bool idle() const { return pending_.load(std::memory_order_acquire) == 0; }

    // Waits up to `ms` for idle(); whether it came.
    bool waitIdle(int ms)
    {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return idle(); });
    }

private:
    OutputThread()
    {
        std::thread([this] { run(); }).detach();
    }

    [[noreturn]] void run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
            job = nullptr;
            {
                std::lock_guard lock(mutex_);
                pending_.fetch_sub(1, std::memory_order_release);
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<int> pending_{0};
};

// The mixer as the output's thread left it; read by the interface's thread only while that
// thread is idle. Never destroyed (see OutputThread).
struct Mixer {
    bool open = false;
    QByteArray driver; // the SDL driver it opened on (kept after a loss)
    SDL_AudioDeviceID id = 0;
    QString error; // why the last opening failed
};
Mixer& g_mixer = *new Mixer;

// The interface's thread's view of the output.
enum class State { Closed, Opening, Open, Lost };
State g_state = State::Closed;
bool g_afterLoss = false; // the opening under way, or the one to come, follows a loss
QElapsedTimer g_lostFor; // since the loss
QElapsedTimer g_openingFor; // since the opening was asked for
bool g_hangSaid = false;

// Filled by SDL's audio thread, read by the program's.
std::atomic<int> g_callbackBytes{0};
std::atomic<int> g_peak{0};
std::atomic<long long> g_lastMixNs{0}; // the start of the last callback (0: none yet)
std::atomic<long long> g_lastHangNs{0}; // how long the last hang lasted
std::atomic<int> g_restarts{0};

// The piano's source. A source is changed only while no callback uses it: the callback counts
// itself in g_inMusic before it reads the source, and setMusicSource() waits for that count to
// fall to 0 after taking the old source away.
std::atomic<SdlAudioDevice::MusicSource> g_musicSource{nullptr};
std::atomic<void*> g_musicData{nullptr};
std::atomic<int> g_inMusic{0};

// The effect started last, and whether the output has begun to play it: under SDL's device
// lock, which the mixer's callbacks hold.
int g_effectChannel = -1;
long long g_effectAskedNs = 0;
bool g_effectPending = false;

// The device SDL_mixer opened: the one that plays (the program opens no other).
SDL_AudioDeviceID playingDevice()
{
    for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
            return id;
    }
    return 0;
}

// The one line's beginning, by who shares the device.
QString whose()
{
    return g_musicSource.load() ? QStringLiteral("Sound effects and piano (SDL)")
                                : QStringLiteral("Sound effects");
}

QString driverName()
{
    return g_mixer.driver.isEmpty() ? QStringLiteral("SDL's choice") : QString::fromLatin1(g_mixer.driver);
}

// ---- SDL's audio thread ----

// At the start of each callback, before the effects are mixed: an output that draws again after
// a hang cuts what it was playing, an effect that starts too late is cut before it is heard, and
// the piano renders.
void mixStart(void*, Uint8* stream, int len)
{
    const long long now = steadyNs();
    const long long last = g_lastMixNs.exchange(now, std::memory_order_relaxed);
    if (last != 0 && now - last >= SdlAudioDevice::kHangMs * kNsPerMs) {
        g_lastHangNs.store(now - last, std::memory_order_relaxed);
        g_restarts.fetch_add(1);
        if (g_effectChannel >= 0)
            Mix_HaltChannel(g_effectChannel); // SDL's device lock is held, and taken again here
        g_effectPending = false;
    }
    if (g_effectPending) {
        g_effectPending = false;
        if (now - g_effectAskedNs > SdlAudioDevice::kLateEffectMs * kNsPerMs)
            Mix_HaltChannel(g_effectChannel);
    }
    // SDL_mixer has silenced the stream; the channels are mixed over it afterwards.
    g_inMusic.fetch_add(1);
    if (SdlAudioDevice::MusicSource source = g_musicSource.load())
        source(g_musicData.load(), reinterpret_cast<Sint16*>(stream), len / kBytesPerFrame);
    g_inMusic.fetch_sub(1);
}

void postMix(void*, Uint8* stream, int len)
{
    g_callbackBytes.store(len, std::memory_order_relaxed);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    int peak = g_peak.load(std::memory_order_relaxed);
    for (int i = 0, n = len / int(sizeof(Sint16)); i < n; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    g_peak.store(peak, std::memory_order_relaxed);
}

// ---- The output's thread ----

// Opens SDL's audio (on `driver`, else SDL's choice) and the mixer on it, the hooks in place.
void openMixer(const QByteArray& driver)
{
    // SDL would otherwise catch SIGINT and SIGTERM and turn them into a quit event that this
    // program never reads: Ctrl+C and a desktop's "end process" would do nothing.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The name the desktop's sound settings show for the stream, and by which the sound server is
    // asked what it gives it.
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kAppName);
    // Opened again on the driver it had: SDL would otherwise take the next one that opens.
    if (!driver.isEmpty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.constData());
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.isEmpty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        g_mixer.error = QStringLiteral("SDL audio could not start (%1)").arg(QString::fromUtf8(SDL_GetError()));
        return;
    }
    g_effectChannel = -1;
    g_effectPending = false;
    g_callbackBytes = 0;
    g_peak = 0;
    g_lastMixNs = 0;
    // No change allowed: SDL converts to the hardware's format, the program always sees this one.
    if (Mix_OpenAudioDevice(SdlAudioDevice::sampleRate, AUDIO_S16SYS, SdlAudioDevice::channels,
                            SdlAudioDevice::bufferFrames, nullptr, 0)
        != 0) {
        g_mixer.error =
            QStringLiteral("the sound output could not be opened (%1)").arg(QString::fromUtf8(SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Counted before the piano's hook goes in, so that its first samples on this opening start
    // silent, without what was asked for before.
    g_restarts.fetch_add(1);
    Mix_SetPostMix(&postMix, nullptr);
    Mix_HookMusic(&mixStart, nullptr);
    g_mixer.driver = QByteArray(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "");
    g_mixer.id = playingDevice();
    g_mixer.open = true;
    g_mixer.error.clear();
}

// Closes the mixer and SDL's audio; SDL waits there for its audio thread, which waits on the
// sound server.
void closeMixer()
{
    if (!g_mixer.open)
        return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // What the device added and removed said is of no use once it is closed.
    SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
    g_mixer.open = false;
    g_mixer.id = 0;
}

// ---- The interface's thread ----

void postOpening()
{
    g_state = State::Opening;
    g_openingFor.start();
    OutputThread::instance().post([driver = g_afterLoss ? g_mixer.driver : QByteArray()] { openMixer(driver); });
}

// An opening that has ended is taken: the output plays, or it is lost (tried again by the timer).
void settle()
{
    if (g_state != State::Opening || !OutputThread::instance().idle())
        return;
    if (!g_mixer.open) {
        if (!g_afterLoss) {
            qWarning().noquote() << QStringLiteral("%1: SDL's sound output could not open (%2); it is tried again "
                                                   "every %3 s")
                                        .arg(whose(), g_mixer.error)
                                        .arg(SdlAudioDevice::kRetryMs / 1000.0);
            g_afterLoss = true;
            g_lostFor.start();
        }
        g_state = State::Lost;
        return;
    }
    g_state = State::Open;
    g_hangSaid = false;
    if (g_afterLoss)
        qInfo().noquote() << QStringLiteral("%1: SDL's sound output (%2) is open again, %3 s after the loss")
                                 .arg(whose(), driverName())
                                 .arg(g_lostFor.elapsed() / 1000.0, 0, 'f', 1);
    else if (g_openingFor.elapsed() >= SdlAudioDevice::kOpenWaitMs)
        qInfo().noquote() << QStringLiteral("%1: SDL's sound output (%2) is open, %3 s after it was asked for")
                                 .arg(whose(), driverName())
                                 .arg(g_openingFor.elapsed() / 1000.0, 0, 'f', 1);
    g_afterLoss = false;
}

} // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::acquire(QString* error)
{
    if (auto device = current().lock())
        return device;
    // After what the last user's closing left, if it is still under way.
    g_afterLoss = false;
    g_hangSaid = false;
    postOpening();
    if (OutputThread::instance().waitIdle(kOpenWaitMs)) {
        if (!g_mixer.open) {
            g_state = State::Closed;
            if (error)
                *error = g_mixer.error;
            return nullptr;
        }
        g_state = State::Open;
    } else {
        qWarning().noquote() << QStringLiteral(
                                    "Sound effects: SDL's sound output is not open after %1 s (the sound "
                                    "server may hang); nothing plays there until it opens")
                                    .arg(kOpenWaitMs / 1000.0);
    }
    std::shared_ptr<SdlAudioDevice> device(new SdlAudioDevice);
    current() = device;
    return device;
}

SdlAudioDevice::SdlAudioDevice()
{
    // The device is watched by a timer of the interface's thread, where there is one.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    watch_ = std::make_unique<QTimer>();
    watch_->setInterval(g_state == State::Opening ? kBusyPollMs : kRetryMs);
    QObject::connect(watch_.get(), &QTimer::timeout, [this] { watch(); });
    watch_->start();
}

bool SdlAudioDevice::isOpen()
{
    return !current().expired();
}

int SdlAudioDevice::restarts() { return g_restarts.load(); }

bool SdlAudioDevice::ready() const
{
    settle();
    return g_state == State::Open && OutputThread::instance().idle();
}

void SdlAudioDevice::watch()
{
    if (!OutputThread::instance().idle()) {
        watch_->setInterval(kBusyPollMs);
        return;
    }
    watch_->setInterval(kRetryMs);
    settle();
    if (g_state == State::Lost) {
        postOpening();
        watch_->setInterval(kBusyPollMs);
        return;
    }
    if (g_state != State::Open)
        return;

    bool removed = g_mixer.id != 0 && SDL_GetAudioDeviceStatus(g_mixer.id) == SDL_AUDIO_STOPPED;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED) > 0) {
        if (event.type == SDL_AUDIODEVICEREMOVED && !event.adevice.iscapture && event.adevice.which == g_mixer.id)
            removed = true;
    }
    if (removed) {
        g_state = State::Lost;
        g_afterLoss = true;
        g_lostFor.start();
        qWarning().noquote() << QStringLiteral(
                                    "%1: SDL's sound output (%2) is gone (SDL reports the device removed, as "
                                    "when the sound server stops); nothing plays there, and it is opened again "
                                    "every %3 s")
                                    .arg(whose(), driverName())
                                    .arg(kRetryMs / 1000.0);
        OutputThread::instance().post(&closeMixer);
        watch_->setInterval(kBusyPollMs);
        return;
    }

    // A hang: the device is there, but draws nothing.
    const long long last = g_lastMixNs.load();
    const long long silentNs = last != 0 ? steadyNs() - last : 0;
    if (!g_hangSaid && silentNs >= kHangMs * kNsPerMs) {
        g_hangSaid = true;
        qWarning().noquote() << QStringLiteral(
                                    "%1: SDL's sound output (%2) has drawn no samples for %3 s (the sound server "
                                    "hangs); what is played meanwhile is dropped, not played late")
                                    .arg(whose(), driverName())
                                    .arg(double(silentNs) / 1e9, 0, 'f', 1);
    } else if (g_hangSaid && silentNs < kHangMs * kNsPerMs) {
        g_hangSaid = false;
        qInfo().noquote() << QStringLiteral("%1: SDL's sound output (%2) draws samples again after a hang of %3 s")
                                 .arg(whose(), driverName())
                                 .arg(double(g_lastHangNs.load()) / 1e9, 0, 'f', 1);
    }
}

SdlAudioDevice::~SdlAudioDevice()
{
    watch_.reset();
    setMusicSource(nullptr, nullptr);
    // Closed on the output's thread, after an opening still under way: a server that hangs keeps
    // it there, not the interface.
    if (g_state != State::Closed)
        OutputThread::instance().post(&closeMixer);
    g_state = State::Closed;
    g_afterLoss = false;
}

void SdlAudioDevice::setMusicSource(MusicSource source, void* data)
{
    g_musicSource.store(nullptr);
    // A callback that took the old source before is done with it once the count falls to 0; one
    // that starts now finds none.
    while (g_inMusic.load() != 0)
        std::this_thread::yield();
    g_musicData.store(data);
    g_musicSource.store(source);
}

bool SdlAudioDevice::playChunk(int channel, Mix_Chunk* chunk, QString* error)
{
    if (!ready())
        return true;
    const long long now = steadyNs();
    const long long last = g_lastMixNs.load();
    // The output draws no samples now: it could not start the effect in time.
    if (last != 0 && now - last > kLateEffectMs * kNsPerMs)
        return true;
    SDL_LockAudioDevice(g_mixer.id);
    const int played = Mix_PlayChannel(channel, chunk, 0);
    if (played >= 0) {
        g_effectChannel = played;
        g_effectAskedNs = now;
        g_effectPending = true;
    }
    SDL_UnlockAudioDevice(g_mixer.id);
    if (played < 0) {
        if (error)
            *error = QString::fromUtf8(SDL_GetError());
        return false;
    }
    return true;
}

void SdlAudioDevice::freeChunk(Mix_Chunk* chunk)
{
    if (!chunk)
        return;
    if (OutputThread::instance().idle())
        Mix_FreeChunk(chunk);
    else
        OutputThread::instance().post([chunk] { Mix_FreeChunk(chunk); });
}

int SdlAudioDevice::reportedSampleRate() const
{
    int rate = 0;
    Uint16 format = 0;
    int count = 0;
    return ready() && Mix_QuerySpec(&rate, &format, &count) ? rate : 0;
}

int SdlAudioDevice::reportedChannels() const
{
    int rate = 0;
    Uint16 format = 0;
    int count = 0;
    return ready() && Mix_QuerySpec(&rate, &format, &count) ? count : 0;
}

int SdlAudioDevice::reportedBufferFrames() const
{
    return g_callbackBytes.load(std::memory_order_relaxed) / kBytesPerFrame;
}

bool SdlAudioDevice::waitForFirstCallback(int timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (reportedBufferFrames() == 0) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QThread::msleep(1);
    }
    return true;
}

double SdlAudioDevice::takePeak()
{
    return g_peak.exchange(0) / 32768.0;
}

QString SdlAudioDevice::describe() const
{
    const QString asked = QStringLiteral("asked %1 Hz 16-bit stereo, buffer %2 frames = %3 ms")
                              .arg(sampleRate)
                              .arg(bufferFrames)
                              .arg(1000.0 * bufferFrames / sampleRate, 0, 'f', 1);
    if (!ready())
        return QStringLiteral("sdl2: %1; not open yet").arg(asked);
    const int rate = reportedSampleRate();
    const int frames = reportedBufferFrames();
    const QString driver = QString::fromUtf8(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    QString buffer = frames > 0 && rate > 0
        ? QStringLiteral("buffer %1 frames = %2 ms").arg(frames).arg(1000.0 * frames / rate, 0, 'f', 1)
        : QStringLiteral("buffer not reported yet");
    if (frames > 0 && frames != bufferFrames)
        buffer += QStringLiteral(", not the size asked for: taken as it is");
    QString text = QStringLiteral("sdl2 (%1): %2; SDL reports %3 Hz, %4 channels, %5")
                       .arg(driver, asked)
                       .arg(rate)
                       .arg(reportedChannels())
                       .arg(buffer);
    if (driver == QLatin1String("pulseaudio"))
        text += QStringLiteral("; ") + describePulseStream(QString::fromLatin1(kAppName), 1000.0 * bufferFrames / sampleRate);
    return text;
}

} // namespace platform

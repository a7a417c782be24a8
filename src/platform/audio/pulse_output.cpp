#include "platform/audio/pulse_output.h"

#include "platform/audio/buffer_growth.h"
#include "platform/audio/pulse_latency.h"
#include "platform/audio/realtime.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <QDebug>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// The name the server and the desktop's sound settings show for the piano's stream (the sound
// effects' stream is "Tastevolo").
constexpr const char* kClientName = "Tastevolo piano";
constexpr int kBytesPerFrame = 2 * int(sizeof(float));
// How long the server is given to answer the connection, and then to take the stream and ask for
// its first samples. One that took the connection and does not answer in that time hangs: the
// piano starts without it and plays once it answers.
constexpr auto kAnswerWait = std::chrono::milliseconds(500);
constexpr auto kStartWait = std::chrono::seconds(2);
// How long it is given then to say what it gives the stream, for the log.
constexpr auto kGivenWait = std::chrono::milliseconds(500);

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString msOf(int frames, int rate)
{
    return QString::number(1000.0 * frames / rate, 'f', 1);
}

} // namespace

QString describePulseOutputAsked(const PulseOutputSettings& s)
{
    return QStringLiteral("pulseaudio (own stream): asked %1 Hz, buffer %2 frames = %3 ms in all, requests of %4 "
                          "frames, blocks of %5, growing up to %6 frames = %7 ms on underruns")
        .arg(s.sampleRate)
        .arg(s.bufferFrames)
        .arg(msOf(s.bufferFrames, s.sampleRate))
        .arg(s.requestFrames)
        .arg(s.blockFrames)
        .arg(s.maxBufferFrames)
        .arg(msOf(s.maxBufferFrames, s.sampleRate));
}

void PulseOutput::renderInBlocks(Source source, void* data, float* out, int frames, int blockFrames)
{
    const int block = std::max(1, blockFrames);
    for (int done = 0; done < frames;) {
        const int n = std::min(block, frames - done);
        source(data, out + 2 * done, n);
        done += n;
    }
}

struct PulseOutput::Impl {
    PulseOutputSettings settings;
    Source source = nullptr;
    Back back = nullptr;
    void* data = nullptr;

    pa_threaded_mainloop* loop = nullptr;
    pa_mainloop_api* api = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_time_event* retry = nullptr; // the one timer of the tries after a loss
    pa_time_event* watch = nullptr; // every kWatchMs: does the server still ask?
    std::optional<BufferGrowth> growth;  // on the output's thread, under the loop's lock
    std::atomic<int> frames{0};
    std::atomic<int> underruns{0};
    std::atomic<bool> opened{false};
    std::atomic<bool> playing{false};
    long long startedMs = 0; // when the stream was asked for, or came back

    // Set by the first request, on the output's thread.
    std::atomic<bool> requested{false};
    pthread_t thread{};
    pid_t tid = 0;
    QString realtime;
    // What the server gave the stream when it started, for describe(): written only before
    // open() returns (an answer that comes later is not taken), so that the interface's thread
    // reads it without a lock.
    QString given;
    bool startSaid = false; // open() has stopped waiting for that answer

    // After open(), on the output's thread (or under the loop's lock): a loss and the way back.
    enum class Phase { Playing, Lost, Connecting };
    bool live = false; // open() has succeeded: a failure is a loss
    Phase phase = Phase::Playing;
    long long lostAtMs = 0;
    bool backPending = false; // `back` is called at the next request
    // The server's last request, and whether it has been said that it stopped asking.
    long long lastRequestMs = 0;
    bool hung = false;
    // The server hung when the stream was opened: it plays from its first return, and its thread
    // asks for real-time scheduling then.
    bool startedLate = false;
    // What the server was last asked to read back, and why.
    enum class ReadBack { Start, Growth, Return };
    ReadBack readBack = ReadBack::Start;
    double streamBufferMs = 0;

    static int bytes(int frames) { return frames * kBytesPerFrame; }
    double ms(int frames) const { return 1000.0 * frames / settings.sampleRate; }

    pa_buffer_attr attributes(int bufferFrames) const
    {
        pa_buffer_attr a{};
        a.maxlength = uint32_t(-1);
        a.tlength = uint32_t(bytes(bufferFrames));
        a.prebuf = uint32_t(-1);
        a.minreq = uint32_t(bytes(settings.requestFrames));
        a.fragsize = uint32_t(-1);
        return a;
    }

    QString serverError() const
    {
        return QString::fromUtf8(pa_strerror(context ? pa_context_errno(context) : PA_ERR_UNKNOWN));
    }

    // ---- Connecting: by open() on the caller's thread (the loop's lock held), and by the tries
    // after a loss on the output's thread ----

    bool connectContext()
    {
        context = pa_context_new(api, kClientName);
        if (!context)
            return false;
        pa_context_set_state_callback(context, &Impl::onContextState, this);
        return pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    }

    bool connectStream()
    {
        const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, uint32_t(settings.sampleRate), 2};
        stream = pa_stream_new(context, "Piano", &format, nullptr);
        if (!stream)
            return false;
        pa_stream_set_state_callback(stream, &Impl::onStreamState, this);
        pa_stream_set_write_callback(stream, &Impl::onWrite, this);
        pa_stream_set_underflow_callback(stream, &Impl::onUnderflow, this);
        const pa_buffer_attr attr = attributes(growth->frames());
        // The length asked for is the whole latency, the output's included (as FluidSynth's driver
        // asks it).
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
        return pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) >= 0;
    }

    void dropStream()
    {
        if (!stream)
            return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream, nullptr, nullptr);
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
            pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    void dropContext()
    {
        dropStream();
        if (!context)
            return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }

    // ---- On the output's thread ----

    static void onContextState(pa_context* c, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        pa_threaded_mainloop_signal(self->loop, 0);
        if (!self->live || c != self->context)
            return;
        const pa_context_state_t state = pa_context_get_state(c);
        if (state == PA_CONTEXT_READY && self->phase == Phase::Connecting && !self->stream) {
            if (!self->connectStream())
                self->tryAgainLater();
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            if (self->phase == Phase::Playing)
                self->lose(QStringLiteral("the connection to the sound server ended"));
            else if (self->phase == Phase::Connecting)
                self->tryAgainLater();
        }
    }

    static void onStreamState(pa_stream* s, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        pa_threaded_mainloop_signal(self->loop, 0);
        if (!self->live || s != self->stream)
            return;
        const pa_stream_state_t state = pa_stream_get_state(s);
        if (state == PA_STREAM_READY && self->phase == Phase::Connecting) {
            self->comeBack();
        } else if (!PA_STREAM_IS_GOOD(state)) {
            if (self->phase == Phase::Playing)
                self->lose(QStringLiteral("the sound server ended the piano's stream"));
            else if (self->phase == Phase::Connecting)
                self->tryAgainLater();
        }
    }

    // The stream stopped playing: said once, then a try every kRetryMs.
    void lose(const QString& what)
    {
        phase = Phase::Lost;
        playing = false;
        hung = false;
        lostAtMs = nowMs();
        qWarning().noquote()
            << QStringLiteral("Note player: %1 (%2); the piano goes on silently and connects again every %3 s")
                   .arg(what, serverError())
                   .arg(kRetryMs / 1000.0);
        tryAgainLater();
    }

    void restartTimer(pa_time_event* timer, int inMs)
    {
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when), pa_usec_t(inMs) * PA_USEC_PER_MSEC);
        api->time_restart(timer, &when);
    }

    void tryAgainLater()
    {
        phase = Phase::Lost;
        restartTimer(retry, kRetryMs);
    }

    // A try: the stream again on a connection that still answers (the stream alone was ended),
    // else a new connection, its stream once it answers. A try that hangs is given up after
    // kTryLimitMs.
    static void onRetry(pa_mainloop_api*, pa_time_event*, const timeval*, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        if (self->phase == Phase::Playing)
            return;
        self->dropStream();
        const bool answers = self->context && pa_context_get_state(self->context) == PA_CONTEXT_READY;
        if (!answers)
            self->dropContext();
        self->phase = Phase::Connecting;
        self->restartTimer(self->retry, kTryLimitMs);
        const bool started = answers ? self->connectStream() : self->connectContext();
        if (!started)
            self->tryAgainLater();
    }

    // The stream plays again: the source is told at the next request, the growth's history and
    // start grace count afresh (its times are from the new start), and the line says what the
    // server gives.
    void comeBack()
    {
        phase = Phase::Playing;
        playing = true;
        backPending = true;
        startedMs = nowMs();
        lastRequestMs = startedMs;
        growth->restart();
        api->time_restart(retry, nullptr);
        if (startedLate) {
            thread = pthread_self();
            tid = pid_t(syscall(SYS_gettid));
            makeThreadRealtime(thread, tid, kAudioThreadPriority);
        }
        askWhatTheServerGives(ReadBack::Return);
    }

    // A server that stops answering without closing the connection (a stopped process, a stuck
    // device) is no loss: the stream stays, the server just asks for nothing. After kHangMs
    // without a request one line says so; the end of it is taken at the next request (onWrite).
    static void onWatch(pa_mainloop_api*, pa_time_event*, const timeval*, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        self->restartTimer(self->watch, kWatchMs);
        const long long silentMs = nowMs() - self->lastRequestMs;
        if (!self->live || self->phase != Phase::Playing || self->hung || silentMs < kHangMs)
            return;
        self->hung = true;
        qWarning().noquote() << QStringLiteral(
                                    "Note player: the sound server has asked for nothing for %1 s (it hangs); "
                                    "the piano goes on silently, and the notes played meanwhile are dropped, "
                                    "not played late")
                                    .arg(silentMs / 1000.0, 0, 'f', 1);
    }

    // The server asks for `length` bytes: rendered now, in blocks. After a hang the source starts
    // afresh, as after a loss: what sounded when the server stopped asking is cut.
    static void onWrite(pa_stream* stream, size_t length, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        if (!self->requested.load(std::memory_order_relaxed)) {
            self->thread = pthread_self();
            self->tid = pid_t(syscall(SYS_gettid));
            self->requested = true;
            pa_threaded_mainloop_signal(self->loop, 0);
        }
        const long long now = nowMs();
        if (self->live && now - self->lastRequestMs >= kHangMs) {
            self->backPending = true;
            if (self->hung)
                qInfo().noquote() << QStringLiteral(
                                         "Note player: the sound server asks again after a hang of %1 s; the "
                                         "piano plays again, without what was played meanwhile")
                                         .arg((now - self->lastRequestMs) / 1000.0, 0, 'f', 1);
            self->hung = false;
        }
        self->lastRequestMs = now;
        if (self->backPending) {
            self->backPending = false;
            if (self->back)
                self->back(self->data);
        }
        while (length >= size_t(kBytesPerFrame)) {
            void* buffer = nullptr;
            size_t n = length;
            if (pa_stream_begin_write(stream, &buffer, &n) < 0 || !buffer)
                return;
            n -= n % kBytesPerFrame;
            if (n == 0) {
                pa_stream_cancel_write(stream);
                return;
            }
            renderInBlocks(self->source, self->data, static_cast<float*>(buffer), int(n / kBytesPerFrame),
                           self->settings.blockFrames);
            if (pa_stream_write(stream, buffer, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return;
            length -= n;
        }
    }

    // The stream ran dry: the buffer grows, if the rule says so.
    static void onUnderflow(pa_stream* stream, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        ++self->underruns;
        if (const std::optional<int> frames = self->growth->onUnderrun(nowMs() - self->startedMs)) {
            const pa_buffer_attr a = self->attributes(*frames);
            if (pa_operation* op = pa_stream_set_buffer_attr(stream, &a, &Impl::onGrown, self))
                pa_operation_unref(op);
        }
    }

    static void onGrown(pa_stream* s, int success, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        if (s == self->stream && success)
            self->askWhatTheServerGives(ReadBack::Growth);
    }

    // What the server gives the stream in all: the buffer it holds for it (read back from the
    // stream) and the latency its output is set to (asked of the server; the answer comes on
    // this thread).
    void askWhatTheServerGives(ReadBack why)
    {
        readBack = why;
        const pa_buffer_attr* a = pa_stream_get_buffer_attr(stream);
        streamBufferMs = a ? 1000.0 * double(a->tlength / kBytesPerFrame) / settings.sampleRate : 0;
        pa_operation* op = pa_context_get_sink_info_by_index(context, pa_stream_get_device_index(stream),
                                                             &Impl::onSinkInfo, this);
        if (op)
            pa_operation_unref(op);
        else
            takeGiven(0);
    }

    static void onSinkInfo(pa_context* c, const pa_sink_info* info, int eol, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        if (c != self->context)
            return;
        if (info)
            self->takeGiven(double(info->configured_latency) / PA_USEC_PER_MSEC);
        else if (eol < 0)
            self->takeGiven(0);
    }

    void takeGiven(double outputMs)
    {
        const PulseStreamLatency latency{streamBufferMs, 0, outputMs};
        frames = int(std::lround((streamBufferMs + outputMs) * settings.sampleRate / 1000.0));
        const int asked = growth->frames();
        const QString gives = describePulseLatency(latency, ms(asked));
        if (readBack == ReadBack::Start) {
            if (!startSaid)
                given = gives;
        } else if (readBack == ReadBack::Growth)
            qInfo().noquote() << QStringLiteral(
                                     "Note player: the piano's stream kept running dry (%1 underruns within "
                                     "%2 s): asked %3 frames = %4 ms in all; %5")
                                     .arg(BufferGrowth::kStallsToGrow)
                                     .arg(BufferGrowth::kWindowMs / 1000.0)
                                     .arg(asked)
                                     .arg(ms(asked), 0, 'f', 1)
                                     .arg(gives);
        else if (readBack == ReadBack::Return) {
            // After a start without the server its first answer, else a return after a loss.
            const QString answers = startedLate
                ? QStringLiteral("answers, %1 s after the piano started; the piano plays")
                : QStringLiteral("answers again, %1 s after the loss; the piano plays again");
            qInfo().noquote() << QStringLiteral(
                                     "Note player: the sound server %1: asked %2 frames = %3 ms in all, "
                                     "requests of %4 frames; %5; %6%7")
                                     .arg(answers.arg((nowMs() - lostAtMs) / 1000.0, 0, 'f', 1))
                                     .arg(asked)
                                     .arg(ms(asked), 0, 'f', 1)
                                     .arg(settings.requestFrames)
                                     .arg(gives, describeScheduling(pthread_self()),
                                          startedLate ? QString() : QStringLiteral(", the same thread as before"));
            startedLate = false;
        }
        readBack = ReadBack::Start;
    }

    // Waits (the loop's lock held) until `done` or the deadline; false at the deadline or when
    // `failed` says so first.
    template <typename Done, typename Failed>
    bool waitFor(const Done& done, const Failed& failed, std::chrono::steady_clock::time_point deadline)
    {
        while (!done()) {
            if (failed() || std::chrono::steady_clock::now() >= deadline)
                return false;
            // Woken by every state change and request; a short sleep where none comes.
            pa_threaded_mainloop_unlock(loop);
            usleep(1000);
            pa_threaded_mainloop_lock(loop);
        }
        return true;
    }

    // open() on a server that took the connection and does not answer (it hangs): the piano
    // starts without it, the try under way goes on up to its limit and the next ones follow, and
    // the piano plays from the server's first answer (comeBack). Called with the loop's lock held;
    // lets go of it.
    bool startWithoutTheServer(std::chrono::milliseconds waited)
    {
        live = true;
        opened = true;
        playing = false;
        phase = Phase::Connecting;
        startedLate = true;
        lostAtMs = startedMs;
        restartTimer(retry, kTryLimitMs - int(waited.count()));
        restartTimer(watch, kWatchMs);
        given = QStringLiteral("the server has not answered yet");
        startSaid = true;
        pa_threaded_mainloop_unlock(loop);
        realtime = QStringLiteral("real-time scheduling asked for when the server answers");
        qWarning().noquote() << QStringLiteral(
                                    "Note player: the sound server took the connection but has not answered "
                                    "within %1 s (it hangs); the piano goes on silently and plays once it "
                                    "answers, connecting again every %2 s")
                                    .arg(waited.count() / 1000.0, 0, 'f', 1)
                                    .arg(kRetryMs / 1000.0);
        return true;
    }

    void release()
    {
        if (loop) {
            pa_threaded_mainloop_lock(loop);
            live = false;
            pa_threaded_mainloop_unlock(loop);
            pa_threaded_mainloop_stop(loop);
        }
        // The loop's thread has ended: nothing runs the callbacks any more.
        if (retry) {
            api->time_free(retry);
            retry = nullptr;
        }
        if (watch) {
            api->time_free(watch);
            watch = nullptr;
        }
        dropContext();
        if (loop) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
        }
        api = nullptr;
        opened = false;
        playing = false;
        requested = false;
        growth.reset();
    }
};

PulseOutput::PulseOutput() : d_(std::make_unique<Impl>()) {}

PulseOutput::~PulseOutput()
{
    close();
}

bool PulseOutput::open(const PulseOutputSettings& settings, Source source, void* data, QString* error, Back back)
{
    close();
    Impl& d = *d_;
    d.settings = settings;
    d.source = source;
    d.back = back;
    d.data = data;
    d.growth.emplace(settings.bufferFrames, settings.maxBufferFrames);
    d.frames = d.growth->frames();
    d.settings.bufferFrames = d.growth->frames();
    d.underruns = 0;
    d.startedMs = nowMs();
    d.live = false;
    d.phase = Impl::Phase::Connecting;
    d.backPending = false;
    d.hung = false;
    d.startedLate = false;
    d.thread = {};
    d.tid = 0;
    d.given.clear();
    d.startSaid = false;
    const auto fail = [&](const QString& why) {
        if (d.loop)
            pa_threaded_mainloop_unlock(d.loop);
        d.release();
        if (error)
            *error = why;
        return false;
    };

    d.loop = pa_threaded_mainloop_new();
    if (!d.loop) {
        if (error)
            *error = QStringLiteral("no PulseAudio main loop");
        return false;
    }
    d.api = pa_threaded_mainloop_get_api(d.loop);
    pa_threaded_mainloop_lock(d.loop);
    if (pa_threaded_mainloop_start(d.loop) < 0)
        return fail(QStringLiteral("the PulseAudio thread could not start"));
    d.retry = d.api->time_new(d.api, nullptr, &Impl::onRetry, &d);
    d.watch = d.api->time_new(d.api, nullptr, &Impl::onWatch, &d);
    if (!d.retry || !d.watch)
        return fail(QStringLiteral("no PulseAudio timer"));
    if (!d.connectContext())
        return fail(QStringLiteral("no server (%1)").arg(d.serverError()));
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + kStartWait;
    const auto contextFailed = [&] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(d.context)); };
    if (!d.waitFor([&] { return pa_context_get_state(d.context) == PA_CONTEXT_READY; }, contextFailed,
                   started + kAnswerWait)) {
        if (contextFailed())
            return fail(QStringLiteral("no server (%1)").arg(d.serverError()));
        return d.startWithoutTheServer(kAnswerWait);
    }

    if (!d.connectStream())
        return fail(QStringLiteral("the server refused the stream (%1)").arg(d.serverError()));
    const auto streamFailed = [&] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(d.stream)) || contextFailed(); };
    if (!d.waitFor([&] { return pa_stream_get_state(d.stream) == PA_STREAM_READY; }, streamFailed, deadline)) {
        if (streamFailed())
            return fail(QStringLiteral("the server did not start the stream (%1)").arg(d.serverError()));
        return d.startWithoutTheServer(kStartWait);
    }
    // The thread that renders is known at the server's first request.
    const bool requested = d.waitFor([&] { return d.requested.load(); }, streamFailed, deadline);
    // From here a failure is a loss, recovered from on the output's thread, and a server that
    // stops asking is watched.
    d.live = true;
    d.phase = Impl::Phase::Playing;
    d.playing = true;
    d.opened = true;
    d.lastRequestMs = nowMs();
    d.restartTimer(d.watch, kWatchMs);
    if (streamFailed()) {
        d.lose(QStringLiteral("the sound server ended the piano's stream as it started"));
    } else {
        d.askWhatTheServerGives(Impl::ReadBack::Start);
        // Its answer comes on the output's thread.
        d.waitFor([&] { return !d.given.isEmpty(); }, [] { return false; },
                  std::min(deadline, std::chrono::steady_clock::now() + kGivenWait));
    }
    if (d.given.isEmpty())
        d.given = QStringLiteral("the server does not say what it gives");
    d.startSaid = true;
    pa_threaded_mainloop_unlock(d.loop);

    d.realtime = requested ? makeThreadRealtime(d.thread, d.tid, kAudioThreadPriority)
                           : QStringLiteral("no real-time scheduling (the server asked for no samples yet)");
    return true;
}

void PulseOutput::close()
{
    d_->release();
}

bool PulseOutput::isOpen() const { return d_->opened.load(); }

bool PulseOutput::isPlaying() const { return d_->playing.load(); }

QString PulseOutput::describe() const
{
    return QStringLiteral("%1; %2; %3").arg(describePulseOutputAsked(d_->settings), d_->given, d_->realtime);
}

int PulseOutput::bufferFrames() const
{
    return d_->frames.load();
}

int PulseOutput::underruns() const
{
    return d_->underruns.load();
}

} // namespace platform

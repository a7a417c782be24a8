#include "platform/audio/pulse_output.h"

#include "platform/audio/buffer_growth.h"
#include "platform/audio/pulse_latency.h"
#include "platform/audio/realtime.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// The name the server and the desktop's sound settings show for the piano's stream, and by
// which the server is asked what it gives it (the sound effects' stream is "Tastevolo").
constexpr const char* kClientName = "Tastevolo piano";
constexpr int kBytesPerFrame = 2 * int(sizeof(float));
// How long the server is given to take the stream and ask for its first samples.
constexpr auto kStartWait = std::chrono::seconds(2);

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
    void* data = nullptr;

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::optional<BufferGrowth> growth;  // on the output's thread, under the loop's lock
    std::atomic<int> frames{0};
    std::atomic<int> underruns{0};
    long long startedMs = 0;  // when the stream was asked for

    // Set by the first request, on the output's thread.
    std::atomic<bool> requested{false};
    pthread_t thread{};
    pid_t tid = 0;
    QString realtime;
    QString given;

    static int bytes(int frames) { return frames * kBytesPerFrame; }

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

    static void onContextState(pa_context*, void* self)
    {
        pa_threaded_mainloop_signal(static_cast<Impl*>(self)->loop, 0);
    }
    static void onStreamState(pa_stream*, void* self)
    {
        pa_threaded_mainloop_signal(static_cast<Impl*>(self)->loop, 0);
    }

    // The server asks for `length` bytes: rendered now, in blocks.
    static void onWrite(pa_stream* stream, size_t length, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        if (!self->requested.load(std::memory_order_relaxed)) {
            self->thread = pthread_self();
            self->tid = pid_t(syscall(SYS_gettid));
            self->requested = true;
            pa_threaded_mainloop_signal(self->loop, 0);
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
            if (pa_operation* op = pa_stream_set_buffer_attr(stream, &a, nullptr, nullptr))
                pa_operation_unref(op);
            self->frames = *frames;
        }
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

    void release()
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (stream) {
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
            stream = nullptr;
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
        if (loop) {
            pa_threaded_mainloop_free(loop);
            loop = nullptr;
        }
        requested = false;
        growth.reset();
    }
};

PulseOutput::PulseOutput() : d_(std::make_unique<Impl>()) {}

PulseOutput::~PulseOutput()
{
    close();
}

bool PulseOutput::open(const PulseOutputSettings& settings, Source source, void* data, QString* error)
{
    close();
    Impl& d = *d_;
    d.settings = settings;
    d.source = source;
    d.data = data;
    d.growth.emplace(settings.bufferFrames, settings.maxBufferFrames);
    d.frames = d.growth->frames();
    d.settings.bufferFrames = d.growth->frames();
    d.underruns = 0;
    d.startedMs = nowMs();
    const auto fail = [&](const QString& why) {
        if (d.loop)
            pa_threaded_mainloop_unlock(d.loop);
        d.release();
        if (error)
            *error = why;
        return false;
    };
    const auto pulseError = [&] {
        return QString::fromUtf8(pa_strerror(d.context ? pa_context_errno(d.context) : PA_ERR_UNKNOWN));
    };

    d.loop = pa_threaded_mainloop_new();
    if (!d.loop) {
        if (error)
            *error = QStringLiteral("no PulseAudio main loop");
        return false;
    }
    pa_threaded_mainloop_lock(d.loop);
    if (pa_threaded_mainloop_start(d.loop) < 0)
        return fail(QStringLiteral("the PulseAudio thread could not start"));
    d.context = pa_context_new(pa_threaded_mainloop_get_api(d.loop), kClientName);
    if (!d.context)
        return fail(QStringLiteral("no PulseAudio context"));
    pa_context_set_state_callback(d.context, &Impl::onContextState, &d);
    if (pa_context_connect(d.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return fail(QStringLiteral("no server (%1)").arg(pulseError()));
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    const auto contextFailed = [&] {
        const pa_context_state_t s = pa_context_get_state(d.context);
        return s == PA_CONTEXT_FAILED || s == PA_CONTEXT_TERMINATED;
    };
    if (!d.waitFor([&] { return pa_context_get_state(d.context) == PA_CONTEXT_READY; }, contextFailed, deadline))
        return fail(QStringLiteral("no server (%1)").arg(pulseError()));

    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, uint32_t(settings.sampleRate), 2};
    d.stream = pa_stream_new(d.context, "Piano", &format, nullptr);
    if (!d.stream)
        return fail(QStringLiteral("the server refused the stream (%1)").arg(pulseError()));
    pa_stream_set_state_callback(d.stream, &Impl::onStreamState, &d);
    pa_stream_set_write_callback(d.stream, &Impl::onWrite, &d);
    pa_stream_set_underflow_callback(d.stream, &Impl::onUnderflow, &d);
    const pa_buffer_attr attr = d.attributes(d.settings.bufferFrames);
    // The length asked for is the whole latency, the output's included (as FluidSynth's driver
    // asks it).
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(d.stream, nullptr, &attr, flags, nullptr, nullptr) < 0)
        return fail(QStringLiteral("the server refused the stream (%1)").arg(pulseError()));
    const auto streamFailed = [&] {
        const pa_stream_state_t s = pa_stream_get_state(d.stream);
        return s == PA_STREAM_FAILED || s == PA_STREAM_TERMINATED || contextFailed();
    };
    if (!d.waitFor([&] { return pa_stream_get_state(d.stream) == PA_STREAM_READY; }, streamFailed, deadline))
        return fail(QStringLiteral("the server did not start the stream (%1)").arg(pulseError()));
    // The thread that renders is known at the server's first request.
    const bool requested = d.waitFor([&] { return d.requested.load(); }, streamFailed, deadline);
    pa_threaded_mainloop_unlock(d.loop);

    d.realtime = requested ? makeThreadRealtime(d.thread, d.tid, kAudioThreadPriority)
                           : QStringLiteral("no real-time scheduling (the server asked for no samples yet)");
    d.given = describePulseStream(QString::fromLatin1(kClientName), 1000.0 * d.settings.bufferFrames / settings.sampleRate);
    return true;
}

void PulseOutput::close()
{
    d_->release();
}

bool PulseOutput::isOpen() const
{
    return d_->stream != nullptr;
}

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

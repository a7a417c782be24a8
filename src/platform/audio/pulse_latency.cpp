#include "platform/audio/pulse_latency.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>

#include <QByteArray>

#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::chrono::milliseconds kReadingStep{20};

struct Query {
    QByteArray application;
    QByteArray pid;
    bool listed = false;          // every sink input has been seen
    bool found = false;
    uint32_t sink = PA_INVALID_INDEX;
    bool sinkDone = false;
    PulseStreamLatency latency;
};

double ms(pa_usec_t usec) { return usec / 1000.0; }

void onSinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* data)
{
    auto* q = static_cast<Query*>(data);
    if (eol != 0) {
        q->listed = true;
        return;
    }
    if (!info || q->found)
        return;
    const char* name = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_NAME);
    const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    if (!name || !pid || q->application != name || q->pid != pid)
        return;
    q->found = true;
    q->sink = info->sink;
    q->latency.bufferMs = ms(info->buffer_usec);
    q->latency.sinkMs = ms(info->sink_usec);
}

void onSink(pa_context*, const pa_sink_info* info, int eol, void* data)
{
    auto* q = static_cast<Query*>(data);
    if (eol != 0) {
        q->sinkDone = true;
        return;
    }
    if (info)
        q->latency.sinkConfiguredMs = ms(info->configured_latency);
}

struct MainloopFree {
    void operator()(pa_mainloop* m) const { pa_mainloop_free(m); }
};
struct ContextUnref {
    void operator()(pa_context* c) const
    {
        pa_context_disconnect(c);
        pa_context_unref(c);
    }
};

} // namespace

std::optional<PulseStreamLatency> pulseStreamLatency(const QString& application, int timeoutMs, QString* why)
{
    const auto fail = [why](const QString& reason) -> std::optional<PulseStreamLatency> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    std::unique_ptr<pa_mainloop, MainloopFree> loop(pa_mainloop_new());
    if (!loop)
        return fail(QStringLiteral("no PulseAudio main loop"));
    std::unique_ptr<pa_context, ContextUnref> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "Tastevolo output check"));
    if (!context)
        return fail(QStringLiteral("no PulseAudio context"));
    if (pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return fail(QString::fromUtf8(pa_strerror(pa_context_errno(context.get()))));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Runs the loop until `done` or the deadline; false at the deadline or when the connection
    // fails.
    const auto runUntil = [&](const auto& done) {
        while (!done()) {
            const pa_context_state_t state = pa_context_get_state(context.get());
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
                return false;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            if (pa_mainloop_iterate(loop.get(), 0, nullptr) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    if (!runUntil([&] { return pa_context_get_state(context.get()) == PA_CONTEXT_READY; }))
        return fail(QStringLiteral("the server did not answer (%1)")
                        .arg(QString::fromUtf8(pa_strerror(pa_context_errno(context.get())))));

    // A stream's buffer fills over its first few milliseconds (it reads 0 until then) and then
    // wavers with each refill: readings are taken until they say enough, or up to the time limit.
    // Each reading asks for its output too, since the server may say it and not the buffer.
    Query q;
    q.application = application.toUtf8();
    q.pid = QByteArray::number(qint64(::getpid()));
    PulseLatencyReadings readings;
    for (bool first = true; !readings.enough(); first = false) {
        if (!first)
            std::this_thread::sleep_for(kReadingStep);
        q.listed = false;
        q.found = false;
        q.sinkDone = false;
        q.latency = {};
        if (pa_operation* op = pa_context_get_sink_input_info_list(context.get(), &onSinkInput, &q))
            pa_operation_unref(op);
        if (!runUntil([&] { return q.listed; })) {
            if (first || pa_context_get_state(context.get()) != PA_CONTEXT_READY)
                return fail(QStringLiteral("the server did not list its streams"));
            break; // the time limit: what was read so far
        }
        if (!q.found)
            return fail(QStringLiteral("the server lists no stream of this program"));
        if (pa_operation* op = pa_context_get_sink_info_by_index(context.get(), q.sink, &onSink, &q))
            pa_operation_unref(op);
        const bool sinkAnswered = runUntil([&] { return q.sinkDone; });
        readings.add(q.latency);
        if (!sinkAnswered)
            break;
    }
    return readings.taken();
}

void PulseLatencyReadings::add(const PulseStreamLatency& reading)
{
    if (reading.bufferMs > 0)
        ++withBuffer_;
    if (reading.bufferMs > 0 || reading.sinkMs > 0 || reading.sinkConfiguredMs > 0)
        silentInARow_ = 0;
    else
        ++silentInARow_;
    if (reading.bufferMs >= taken_.bufferMs)
        taken_ = reading;
}

QString describePulseStream(const QString& application, double askedMs)
{
    QString why;
    const std::optional<PulseStreamLatency> given = pulseStreamLatency(application, 500, &why);
    if (!given)
        return QStringLiteral("the server does not say what it gives: %1").arg(why);
    return describePulseLatency(*given, askedMs);
}

QString describePulseLatency(const PulseStreamLatency& given, double askedMs)
{
    // The output's latency as it was set, where the server says it: the reading of the moment
    // wanders far on some outputs (a null sink on a busy computer reads seconds).
    const bool configured = given.sinkConfiguredMs > 0;
    const double sink = configured ? given.sinkConfiguredMs : given.sinkMs;
    const QString output =
        QStringLiteral("%1 ms %2")
            .arg(sink, 0, 'f', 1)
            .arg(configured ? QStringLiteral("set for the output") : QStringLiteral("in the output"));
    // A 0 is not a measurement: the server did not fill the figure in.
    if (given.bufferMs <= 0) {
        return sink > 0 ? QStringLiteral("the server does not say what it gives (it reports 0 ms for the "
                                         "stream's buffer, %1)")
                              .arg(output)
                        : QStringLiteral("the server does not say what it gives (it reports 0 ms for the "
                                         "stream's buffer and for the output)");
    }
    // Without the output, the buffer is the least the stream waits: far above what was asked, the
    // whole is too; below it, the output may make up the rest.
    const double total = given.bufferMs + sink;
    QString text = sink > 0 ? QStringLiteral("the server gives %1 ms (%2 ms in the stream's buffer, %3)")
                                  .arg(total, 0, 'f', 1)
                                  .arg(given.bufferMs, 0, 'f', 1)
                                  .arg(output)
                            : QStringLiteral("the server gives %1 ms in the stream's buffer and does not say "
                                             "what its output adds")
                                  .arg(given.bufferMs, 0, 'f', 1);
    // The server may hold more than a client asks for (an output that cannot go lower, another
    // program's stream) or less; what it gives is taken as it is.
    if (total > 1.5 * askedMs || (sink > 0 && total < 0.5 * askedMs))
        text += QStringLiteral(", not the %1 ms asked for: taken as it is").arg(askedMs, 0, 'f', 1);
    return text;
}

} // namespace platform

/*
 * Asks that a thread be scheduled SCHED_FIFO and reports for the log what came of it, and also
 * reports the scheduling a thread has now. makeThreadRealtime first sets the policy directly and
 * turns to RealtimeKit only when the system refuses. askRealtimeKit caps RLIMIT_RTTIME and the
 * priority at what RealtimeKit reports before it asks.
 */
#include "platform/audio/realtime.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/resource.h>

namespace platform {

namespace {

// RealtimeKit on the system bus; what it answered, empty when it granted *priority (lowered to
// the most it grants).
QString askRealtimeKit(pid_t tid, int* priority)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return QStringLiteral("no system D-Bus");
    const QString service = QStringLiteral("org.freedesktop.RealtimeKit1");
    const QString path = QStringLiteral("/org/freedesktop/RealtimeKit1");
    QDBusInterface rtkit(service, path, service, bus);
    if (!rtkit.isValid())
        return QStringLiteral("not available");
    // Each call to RealtimeKit waits at most 500 ms for an answer, so a daemon that does not reply
    // holds the caller only that long.
    rtkit.setTimeout(500);
    // It grants a thread only to a process whose RLIMIT_RTTIME is at most what it allows, so that
    // a thread that never sleeps is stopped by the kernel.
    QDBusInterface properties(service, path, QStringLiteral("org.freedesktop.DBus.Properties"), bus);
    properties.setTimeout(500);
    const QDBusReply<QVariant> maxTime = properties.call(QStringLiteral("Get"), service, QStringLiteral("RTTimeUSecMax"));
    const QDBusReply<QVariant> maxPriority =
        properties.call(QStringLiteral("Get"), service, QStringLiteral("MaxRealtimePriority"));
    // When the property cannot be read, the fixed value here is used as the cap.
    const qlonglong limit = maxTime.isValid() ? maxTime.value().toLongLong() : 200000;
    rlimit rt{};
    // The limit is only ever lowered. An infinite or larger hard limit becomes `limit` for both
    // soft and hard; a smaller one is left as it is.
    if (getrlimit(RLIMIT_RTTIME, &rt) == 0 && (rt.rlim_max == RLIM_INFINITY || rt.rlim_max > rlim_t(limit))) {
        rt.rlim_cur = rt.rlim_max = rlim_t(limit);
        setrlimit(RLIMIT_RTTIME, &rt);
    }
    // Asked 5 with a reported maximum of 3 gives 3, written back so the caller reports the
    // priority actually asked for.
    if (maxPriority.isValid())
        *priority = std::min(*priority, maxPriority.value().toInt());
    const QDBusMessage reply = rtkit.call(QStringLiteral("MakeThreadRealtime"), quint64(tid), quint32(*priority));
    if (reply.type() == QDBusMessage::ErrorMessage)
        return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return {};
}

} // namespace

QString makeThreadRealtime(pthread_t thread, pid_t tid, int priority)
{
    sched_param param{};
    param.sched_priority = priority;
    // pthread_setschedparam returns its error number instead of setting errno, which is why
    // `direct` itself goes to strerror below.
    const int direct = pthread_setschedparam(thread, SCHED_FIFO, &param);
    if (direct == 0)
        return QStringLiteral("real-time scheduling SCHED_FIFO %1").arg(priority);
    int granted = priority;
    const QString rtkit = askRealtimeKit(tid, &granted);
    if (rtkit.isEmpty())
        return QStringLiteral("real-time scheduling SCHED_FIFO %1 through RealtimeKit").arg(granted);
    return QStringLiteral("no real-time scheduling (SCHED_FIFO: %1; RealtimeKit: %2)")
        .arg(QString::fromLocal8Bit(std::strerror(direct)), rtkit);
}

QString describeScheduling(pthread_t thread)
{
    int policy = SCHED_OTHER;
    sched_param param{};
    // SCHED_RR also counts as real-time here. If reading the policy fails, the thread is reported
    // as having none.
    if (pthread_getschedparam(thread, &policy, &param) == 0 && (policy == SCHED_FIFO || policy == SCHED_RR))
        return QStringLiteral("real-time scheduling %1 %2")
            .arg(policy == SCHED_FIFO ? QStringLiteral("SCHED_FIFO") : QStringLiteral("SCHED_RR"))
            .arg(param.sched_priority);
    return QStringLiteral("no real-time scheduling");
}

} // namespace platform

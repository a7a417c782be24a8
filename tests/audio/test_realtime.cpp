// Real-time scheduling of the sound output's thread: granted where the system allows it (and
// then the thread really runs SCHED_FIFO), else said why not, at once, without a D-Bus to ask.
#include <gtest/gtest.h>

#include "platform/audio/realtime.h"

#include <QElapsedTimer>

#include <atomic>
#include <sched.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(Realtime, GrantedAsAskedOrSaidWhyNot)
{
    std::atomic<pid_t> tid{0};
    std::atomic<bool> stop{false};
    std::thread thread([&] {
        tid = pid_t(syscall(SYS_gettid));
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (tid == 0)
        std::this_thread::yield();
    // No system D-Bus to ask RealtimeKit: a refusal comes at once.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
    QElapsedTimer clock;
    clock.start();
    const QString said = platform::makeThreadRealtime(thread.native_handle(), tid, platform::kAudioThreadPriority);
    qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    EXPECT_LT(clock.elapsed(), 1000);
    int policy = 0;
    sched_param param{};
    ASSERT_EQ(pthread_getschedparam(thread.native_handle(), &policy, &param), 0);
    stop = true;
    thread.join();
    if (said.startsWith(QStringLiteral("real-time scheduling SCHED_FIFO 5"))) {
        EXPECT_EQ(policy, SCHED_FIFO);
        EXPECT_EQ(param.sched_priority, platform::kAudioThreadPriority);
    } else {
        EXPECT_TRUE(said.startsWith(QStringLiteral("no real-time scheduling (SCHED_FIFO: "))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("RealtimeKit: "))) << said.toStdString();
        EXPECT_EQ(policy, SCHED_OTHER);
    }
}

} // namespace

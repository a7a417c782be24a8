#pragma once
// Real-time scheduling for the thread that feeds the sound output: a thread that runs as soon as
// it is woken, ahead of the computer's ordinary work, so that a busy computer does not leave the
// output to run dry.
//
// Asked the two ways a Linux desktop grants it: SCHED_FIFO set directly, which the system allows
// where the account's RLIMIT_RTPRIO (limits.conf, the `audio` group of jackd's packages) or its
// privileges allow that priority; else RealtimeKit, the desktop's broker of real-time
// scheduling, over the system D-Bus (it needs RLIMIT_RTTIME set, which is done here, at most
// what RealtimeKit allows). Where neither grants it, the thread keeps its scheduling.

#include <QString>

#include <pthread.h>
#include <sys/types.h>

namespace platform {

// The priority asked for: low among real-time threads (a sound server and JACK run higher),
// above every ordinary one.
inline constexpr int kAudioThreadPriority = 5;

// Asks for SCHED_FIFO at `priority` for the thread (its pthread handle and its kernel thread id,
// gettid()), from any thread of the process. What came of it, for the log: "real-time
// scheduling SCHED_FIFO 5", "real-time scheduling SCHED_FIFO 5 through RealtimeKit", or "no
// real-time scheduling (SCHED_FIFO: Operation not permitted; RealtimeKit: ...)".
QString makeThreadRealtime(pthread_t thread, pid_t tid, int priority);

// The scheduling a thread has now, for the log: "real-time scheduling SCHED_FIFO 5", or "no
// real-time scheduling".
QString describeScheduling(pthread_t thread);

} // namespace platform

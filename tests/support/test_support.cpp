/*
 * Helpers for the tests: LogCapture collects Qt warnings, FileSizeLimit lowers the file-size limit
 * for its lifetime, ScreenTest installs the test clock and test services and cleans up after, and
 * free functions pump events and unload forms.
 */
#include "support/test_support.h"

#include "platform/forms.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "support/doubles/fake_midi_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

namespace testing_support {

namespace {
// One capture at a time, held in globals because the handler must be a plain function pointer, a
// lambda with no captures.
LogCapture* g_capture = nullptr;
QtMessageHandler g_previousHandler = nullptr;
} // namespace

LogCapture::LogCapture()
{
    g_capture = this;
    g_previousHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // Warnings are captured while a capture exists; any other message goes to the handler that
        // was there before.
        if (type == QtWarningMsg && g_capture)
            g_capture->lines << text;
        else if (g_previousHandler)
            g_previousHandler(type, context, text);
    });
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(g_previousHandler);
    g_capture = nullptr;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    previousSoft_ = static_cast<long long>(limit.rlim_cur);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; if getrlimit fails, nothing changes and ok_ stays false.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    // Restored only when the constructor's setrlimit succeeded.
    if (ok_ && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = static_cast<rlim_t>(previousSoft_);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // If saving the handler failed (SIG_ERR), the default action is put back instead.
    std::signal(SIGXFSZ, previousHandler_ == SIG_ERR ? SIG_DFL : previousHandler_);
}

ScreenTest::ScreenTest()
{
    platform::TestClock::install();
    platform::Services& services = platform::services();
    services.displaySize = QSize(1024, 768);
    // Each message box is recorded, runs one pass of an event loop as a modal box would, and
    // answers OK.
    services.msgBox = [this](const QString& text, platform::MsgBoxStyle, const QString&) {
        messages << text;
        runMessageBoxLoop();
        return platform::kMsgBoxOk;
    };
    services.programEnd = [this] { ++programEnds; };
    // midi holds the fake MIDI input the tests drive.
    midi = platform::FakeMidiInput::installFactory();
}

ScreenTest::~ScreenTest()
{
    // Forms are unloaded and events pumped to delete them before the services go back to their
    // defaults.
    unloadAll();
    processEvents();
    platform::restoreDefaultServices();
}

void processEvents()
{
    for (int i = 0; i < 3; ++i) {
        // Deferred deletes are sent explicitly, since processEvents outside an event loop leaves
        // them; three rounds handle events that earlier deletions post.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void runMessageBoxLoop()
{
    QEventLoop loop;
    // A zero timer quits the loop after one pass, so events already posted get processed.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

void advance(qint64 ms) { platform::TestClock::advance(ms); }

void unloadAll()
{
    // At most 100 rounds, so a form that does not leave the list cannot loop forever; the last
    // loaded goes first.
    for (int guard = 0; guard < 100; ++guard) {
        auto forms = platform::loadedForms();
        if (forms.empty())
            break;
        platform::unload(*forms.back());
    }
}

} // namespace testing_support

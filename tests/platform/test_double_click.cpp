// A double click whose second press lands on another window than its first: the press, Qt's
// double click and the release are dropped; anywhere else the clicks go through as they come.
// The mouse events are sent to the windows as the window system's are, with their times.
#include <gtest/gtest.h>

#include "platform/forms.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>

using namespace platform;

namespace {

struct Log {
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
};

// The mouse events that reach a window, as "<name> press", "<name> double", "<name> release".
class WindowSpy : public QObject {
public:
    WindowSpy(QWindow* window, const QString& name) : QObject(window), name_(name) { window->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            Log::lines() << name_ + " press";
        else if (e->type() == QEvent::MouseButtonDblClick)
            Log::lines() << name_ + " double";
        else if (e->type() == QEvent::MouseButtonRelease)
            Log::lines() << name_ + " release";
        return false;
    }

private:
    QString name_;
};

// Two screens on one spot of the display.
class Form_first : public Form {
public:
    Form_first() : Form(QStringLiteral("first")) { setClientSize(3000, 3000); }
};
class Form_second : public Form {
public:
    Form_second() : Form(QStringLiteral("second")) { setClientSize(3000, 3000); }
};

constexpr QPointF kLocal{50, 50};
constexpr QPointF kGlobal{400, 300};

int interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }
int distance() { return QGuiApplication::styleHints()->mouseDoubleClickDistance(); }

class DoubleClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::lines().clear();
        for (Form* f : {static_cast<Form*>(&form<Form_first>()), static_cast<Form*>(&form<Form_second>())}) {
            f->Show();
            new WindowSpy(f->windowHandle(), f->formName());
        }
        // Far from the times of the tests before.
        static quint64 clock = 10'000'000;
        clock += 1'000'000;
        start = clock;
    }

    // One mouse event to the window of `w`, `offset` pixels right of and below the spot.
    static void send(QWidget& w, QEvent::Type type, quint64 time, qreal offset = 0)
    {
        const QPointF d(offset, offset);
        QMouseEvent e(type, kLocal + d, kGlobal + d, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(time);
        QCoreApplication::sendEvent(w.windowHandle(), &e);
    }
    // A click as Qt delivers it: the press, a double click after a quick press, the release.
    static void click(QWidget& w, quint64 time, bool doubleClick = false, qreal offset = 0)
    {
        send(w, QEvent::MouseButtonPress, time, offset);
        if (doubleClick)
            send(w, QEvent::MouseButtonDblClick, time, offset);
        send(w, QEvent::MouseButtonRelease, time + 40, offset);
    }

    testing_support::ScreenTest screens;
    quint64 start = 0;
};

struct SecondPress {
    const char* name;
    bool otherScreen;
    bool withinTime;
    bool withinDistance;
    bool dropped;
};

void PrintTo(const SecondPress& c, std::ostream* os) { *os << c.name; }

class SecondPressOfADoubleClick : public DoubleClickTest, public ::testing::WithParamInterface<SecondPress> {};

TEST_P(SecondPressOfADoubleClick, IsDroppedOnlyOnAnotherScreen)
{
    const SecondPress& c = GetParam();
    click(form<Form_first>(), start);
    ASSERT_EQ(Log::lines(), (QStringList{"first press", "first release"}));
    Log::lines().clear();

    Form& target = c.otherScreen ? static_cast<Form&>(form<Form_second>()) : form<Form_first>();
    const quint64 later = start + quint64(c.withinTime ? interval() - 1 : interval());
    const qreal offset = c.withinDistance ? distance() : distance() + 1;
    const bool qtDoubleClick = c.withinTime && c.withinDistance;
    click(target, later, qtDoubleClick, offset);
    const QString n = target.formName();
    QStringList delivered{n + " press"};
    if (qtDoubleClick)
        delivered << n + " double";
    delivered << n + " release";
    EXPECT_EQ(Log::lines(), c.dropped ? QStringList{} : delivered);

    // A deliberate click after the double-click time goes through, whatever was dropped.
    Log::lines().clear();
    click(form<Form_second>(), later + quint64(interval()) + 40);
    EXPECT_EQ(Log::lines(), (QStringList{"second press", "second release"}));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SecondPressOfADoubleClick,
    ::testing::Values(SecondPress{"OtherScreenQuickAndNear", true, true, true, true},
                      SecondPress{"OtherScreenQuickButFar", true, true, false, false},
                      SecondPress{"OtherScreenLateAndNear", true, false, true, false},
                      SecondPress{"OtherScreenLateAndFar", true, false, false, false},
                      SecondPress{"SameScreenQuickAndNear", false, true, true, false},
                      SecondPress{"SameScreenQuickButFar", false, true, false, false},
                      SecondPress{"SameScreenLateAndNear", false, false, true, false},
                      SecondPress{"SameScreenLateAndFar", false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A child's quick run of clicks belongs to the screen that its first press went to, each press
// quick after the one before; a dropped press whose release never comes holds back no later
// release.
TEST_F(DoubleClickTest, AQuickRunBelongsToTheScreenOfItsFirstPress)
{
    auto& first = form<Form_first>();
    auto& second = form<Form_second>();
    const quint64 step = quint64(interval()) * 2 / 3;
    click(first, start);
    click(second, start + step, true);
    click(second, start + 2 * step);
    // The last press of the run: its window goes before the release comes.
    send(second, QEvent::MouseButtonPress, start + 3 * step);
    EXPECT_EQ(Log::lines(), (QStringList{"first press", "first release"}));

    click(second, start + 4 * step + quint64(interval()));
    EXPECT_EQ(Log::lines(), (QStringList{"first press", "first release", "second press", "second release"}));
}

// An open list is a pop-up window of its own; a double click on the control that opened it
// (the press opens it, the second press lands in it) goes through as before.
TEST_F(DoubleClickTest, APopUpCountsAsTheScreenItOpenedFrom)
{
    auto& first = form<Form_first>();
    QWidget popup(&first, Qt::Popup);
    popup.setGeometry(QRect((kGlobal - kLocal).toPoint(), QSize(200, 200)));
    click(first, start);
    popup.show();
    ASSERT_NE(popup.windowHandle(), nullptr);
    ASSERT_EQ(popup.windowHandle()->transientParent(), first.windowHandle());
    new WindowSpy(popup.windowHandle(), QStringLiteral("list"));
    send(popup, QEvent::MouseButtonPress, start + 100);
    send(popup, QEvent::MouseButtonDblClick, start + 100);
    EXPECT_EQ(Log::lines(), (QStringList{"first press", "first release", "list press", "list double"}));
}

} // namespace

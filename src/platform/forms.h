#pragma once
// The forms runtime: screens as single instances reached by their class, loaded on first
// touch and unloaded explicitly, shown modeless or modal.
//
//   form<Form_pp>()            touches the screen: loads it first if needed (its Form_Load runs
//                              to its end before the caller goes on), returns the instance; a
//                              screen that unloaded itself during its load comes back unloaded
//                              (alive, inert: it shows nothing and its timers are stopped)
//   loaded<Form_pp>()          the instance if loaded, else nullptr (never loads)
//   unload<Form_pp>()          runs Form_Unload and destroys the instance; the next touch makes
//                              a fresh one in its design state
//   f.Show() / f.Show(kModal)  modeless / modal: a modal show returns when the screen is hidden
//                              or unloaded; timers and queued input go on meanwhile
//   f.Show(kModeless, &owner)  modeless, in front of owner (see below)
//
// A screen shown modal belongs to the window it is shown over: the program's window that has
// the keyboard, else the shown screen that had it last.  So does a message box.
// A screen shown modeless belongs to the owner it is given, if any.  The desktop keeps such a
// screen in front of that window, with it, and places it over it: the screen is a dialog whose
// transient parent is that window (WM_TRANSIENT_FOR on X11, xdg_toplevel.set_parent on
// Wayland, where only that lets a window come up in front of a full-screen one).  Over an owner
// that covers the whole display (full screen) it covers it too.  A screen shown with no owner is
// a window of its own, for the screens that take the place of another.
//
// An unloaded screen is destroyed only once no handler is running: not while one of its own
// handlers (or any other) is on the stack, even when a message box or a modal screen runs an
// event loop inside that handler.
//
// The program ends when no screen is loaded, hidden ones included.
//
// A double click whose second press lands on another window than its first went to is no click
// there: the first click closed, hid or opened a screen, and the second would press whatever
// lies under the pointer now (the "Quitter" under a dialog's "Valider").  Such a press is
// dropped, with the double click Qt makes of it and its release.  A run of quick presses
// belongs to the window its first press went to; a pop-up (an open list) counts as the window
// it belongs to.  Quick is the desktop's double-click time and distance from the press before,
// on the same button; a deliberate click after that time goes where it lands.  The rule holds
// for every window of the program, message boxes included, from the first screen loaded on.

#include "platform/control.h"
#include "platform/key_filter.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QEventLoop;

namespace platform {

// How Show shows a screen.
enum class ShowStyle { kModeless = 0, kModal = 1 };
using enum ShowStyle;
// A screen's window state.
enum class WindowStateCode { kWindowNormal = 0, kWindowMaximised = 2 };
using enum WindowStateCode;

class Control;
class Timer;

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name);
    ~Form() override;

    const QString& formName() const { return name_; }
    bool isLoaded() const { return loaded_; }

    // Handlers that a screen overrides.
    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    // Design.
    void setClientSize(double widthTwips, double heightTwips);
    void setBorderStyle(BorderStyleCode style);  // kBorderNone, kBorderFixedSingle or kBorderFixedDialog
    BorderStyleCode borderStyle() const { return borderStyle_; }
    void setCaption(const QString& caption);
    QString caption() const { return windowTitle(); }
    void setIcon(const QPixmap& icon);

    // Position and size of the window, in twips.
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    // Centres the screen on the display.
    void centre();

    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    quint32 backColor() const { return backColor_; }
    void setBackColor(quint32 color);

    // kWindowMaximised: full screen on the display.
    WindowStateCode windowState() const { return windowState_; }
    void setWindowState(WindowStateCode state);

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // A modal show's owner, when none is given, is the window the screen is shown over.  An
    // owner that is not shown, or that belongs to this screen, is none.  A screen already shown
    // keeps the owner it has.
    void Show(ShowStyle style = kModeless, QWidget* owner = nullptr);
    void Hide();
    bool shownModal() const { return modalLoop_ != nullptr; }

    // Events of the screen itself (key events arrive here first when keyPreview is on).
    std::function<void(int& keyCode, ShiftState shift)> onKeyDown;
    std::function<void(int& keyCode, ShiftState shift)> onKeyUp;
    std::function<void(MouseButton button, ShiftState shift, double x, double y)> onMouseDown;
    std::function<void(MouseButton button, ShiftState shift, double x, double y)> onMouseUp;
    // The pointer moving over the screen's own background (not over its widgets).
    std::function<void(MouseButton buttons, ShiftState shift, double x, double y)> onMouseMove;
    std::function<void()> onClick;
    // A close request from the desktop (window manager close button, Alt+F4, a taskbar's
    // "Close"): each screen does what its own close control does.  Unset, the screen unloads.
    std::function<void()> onDesktopClose;
    // The screen lost the keyboard: another window became the active one, or the screen was
    // hidden or unloaded while it was active.  The key-ups of the keys held then go elsewhere.
    std::function<void()> onDeactivate;
    // The load and unload of the screen as a part that it holds hears them (the screen's own
    // are Form_Load and Form_Unload): onLoad runs once Form_Load has returned, unless the load
    // unloaded the screen; onUnload runs just before Form_Unload.
    std::function<void()> onLoad;
    std::function<void()> onUnload;

    // Key input as the platform delivers it (also used by tests): previews on the screen,
    // then the focused control.  keyDown for an auto-repeating key comes again without keyUp;
    // the window system's events reach these through the screen's KeyFilter.
    void deliverKeyDown(int keyCode, ShiftState shift, Control* target = nullptr);
    void deliverKeyUp(int keyCode, ShiftState shift, Control* target = nullptr);
    // The pointer moving over the screen's background as the platform delivers it (also used
    // by tests); x and y in twips.
    void userMouseMove(MouseButton buttons = kNoMouseButton, double x = 0, double y = 0,
                       ShiftState shift = kNoShift);
    // Whether the screen has the keyboard (it is the active window).
    bool hasKeyboard() const { return isActiveWindow(); }

    // Internal: bookkeeping of the registry and the controls.
    void attachTimer(Timer* timer);
    void detachTimer(Timer* timer);
    std::function<void()> clearSlot;
    void markUnloaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void unload(Form& form);
    void reportKeyboardLoss();
    // A key-down or key-up heard from the window system, for the screen and its focused control.
    void keyHeard(bool down, int code, ShiftState shift);

    QString name_;
    bool loaded_ = true;
    BorderStyleCode borderStyle_ = kBorderSizable;
    QPixmap picture_;
    quint32 backColor_ = 0x8000000F;
    WindowStateCode windowState_ = kWindowNormal;
    bool keyPreview_ = false;
    // The loss of the keyboard was reported and the screen has not been activated or shown since.
    bool keyboardLossReported_ = false;
    double leftTwips_ = 0;
    double topTwips_ = 0;
    QEventLoop* modalLoop_ = nullptr;
    // The screen that had the keyboard when this one was shown: it takes the keyboard back when
    // this one goes while it has it, whatever closed it (its button, a key, the desktop).
    QPointer<Form> shownOver_;
    QPointer<QWindow> filteredWindow_;
    // Shown full screen over an owner that was.
    bool coversOwner_ = false;
    // The show whose activation is asked again once the window is exposed (Wayland), else 0.
    quint64 activationShow_ = 0;
    std::vector<Timer*> timers_;
    // The window system's key events, as the screen hears them (after timers_: its wait is one
    // of the screen's timers).
    KeyFilter keys_{this, [this](bool down, int code, ShiftState shift) { keyHeard(down, code, shift); }};
};

namespace detail {
void registerForm(Form* form);
void abortLoad(Form* form);

// Marks a call into the screens' code (an event handler, a Form_Load, a Form_Unload) for as long
// as it runs: the screens unloaded meanwhile are destroyed once the outermost one has returned.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};
} // namespace detail

template <class F>
F*& formSlot()
{
    static F* instance = nullptr;
    return instance;
}

template <class F>
F* loaded()
{
    return formSlot<F>();
}

template <class F>
F& form()
{
    if (F* f = formSlot<F>())
        return *f;
    F* f = new F();
    formSlot<F>() = f;
    f->clearSlot = [f] {
        if (formSlot<F>() == f)
            formSlot<F>() = nullptr;
    };
    detail::registerForm(f);
    {
        detail::HandlerScope running;
        try {
            f->Form_Load();
            if (f->isLoaded() && f->onLoad)
                f->onLoad();
        } catch (...) {
            detail::abortLoad(f);
            throw;
        }
    }
    // Loaded, or unloaded by its own load: then it lives on until the handlers have returned,
    // and the next touch makes a fresh one.
    return *f;
}

// Unloads a screen: Form_Unload runs, the screen disappears, its timers stop, and the instance
// is destroyed once the handlers on the stack have returned.
void unload(Form& form);
template <class F>
void unload()
{
    if (F* f = formSlot<F>())
        unload(*f);
}

// Screens loaded now, hidden ones included.
std::vector<Form*> loadedForms();

// The window that a dialog opened now is shown over: the program's window that has the keyboard,
// else the shown screen that had it last; null when neither is there.  `dialog` itself never is.
QWidget* windowShownOver(const QWidget* dialog);
// Makes the hidden top-level `dialog` belong to `owner` when it is next shown: a dialog whose
// transient parent is owner's window.  A null owner, one that is not shown, or one that
// belongs to the dialog (a cycle) makes it a window of its own.
void setDialogOwner(QWidget& dialog, QWidget* owner);

// When the last screen is unloaded the event loop ends with code 0 (tests replace that:
// services().programEnd, platform/services.h). Tests act on a modal screen from inside its
// show (services().modal).

} // namespace platform

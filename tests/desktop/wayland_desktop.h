#pragma once
// A Wayland desktop of our own for the desktop tests: a headless sway (a wlroots compositor) with
// one output of the size asked, and a keyboard and a pointer of the test's own on it (virtual
// ones, through the compositor's zwp_virtual_keyboard_v1 and zwlr_virtual_pointer_v1), which work
// the program as a person does. The program runs on it natively (Qt's Wayland plugin).
//
// sway refuses to run as root: a test run by root runs it as the account nobody, in a runtime
// folder made for it; the test and the program, as root, reach its socket all the same. On
// Wayland the compositor, not the program, places the windows, and a window carries no role: the
// tests know the program's windows by their order, each show being a new window.

#include "desktop/x_desktop.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// A window of the program as the compositor shows it.
struct View {
    long id = 0; // the compositor's, larger for every window shown later
    std::string title;
    int x = 0, y = 0, width = 0, height = 0; // its content, on the display
    bool focused = false; // it has the keyboard
    bool fullscreen = false;
    bool visible = false; // the compositor shows it
};

class WaylandDesktop {
public:
    // Starts sway with one output of width x height and puts the keyboard and pointer on it.
    // Null with the reason when it cannot: *skip tells whether that is a reason to skip (sway is
    // not installed, no account to run it as) or a failure (it did not start).
    static std::unique_ptr<WaylandDesktop> start(int width, int height, std::string* why, bool* skip);
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // What a program needs to run on this desktop natively (Program::startOn).
    std::vector<std::string> programDisplay() const;

    // The program's windows, oldest first.
    std::vector<View> views() const;
    // The window of that id as it is now, if still there.
    std::optional<View> view(long id) const;
    // The windows in words, for the message of a failed wait.
    std::string describeViews() const;
    // Waits until the window of that id is gone.
    void waitGone(long id, const std::string& what) const;

    // The pointer: a click of its left button at a point of the window (pixels from its
    // content's origin), deliberate as ClickPace makes it.
    void click(const View& v, int x, int y);
    void clickTwips(const View& v, double left, double top, double width, double height);
    // The keyboard. One keyboard serves the whole test, so that a key held stays held; the
    // program repeats a held key itself, at the pace the compositor gives it.
    void key(unsigned long keysym);
    // Types lower-case letters and digits, tap after tap.
    void type(const std::string& text);
    void hold(unsigned long keysym);
    void release(unsigned long keysym);
    // Locks Num Lock on, so that the keypad gives digits.
    void numLockOn();

    // What sway wrote.
    std::string log() const;

private:
    struct Client;
    WaylandDesktop() = default;
    // The reply of sway's IPC to a message of that type with no payload.
    std::string ipc(unsigned type) const;
    void sendKey(unsigned long keysym, bool down);

    int width_ = 0, height_ = 0;
    std::filesystem::path dir_;
    std::string socket_;
    Child sway_;
    std::unique_ptr<Client> client_;
    ClickPace pace_;
};

} // namespace desktop

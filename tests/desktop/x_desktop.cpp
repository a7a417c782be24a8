/*
 * Runs the program under test on a private X display and works it like a person. XDesktop starts
 * Xvfb and openbox as Child processes, finds the program's windows by their WM_WINDOW_ROLE or
 * class, and drives them with XTest pointer and key events whose timing the X server keeps. Each
 * Child forks and execs a helper whose output is appended to a log in a fresh temporary folder,
 * which its owner removes when destroyed. Program runs the built program in such a folder with a
 * chosen environment and reads back its sound log. SQLite helpers read or lock the player file,
 * and MidiInstrument drives a helper process through lines on its stdin, reading its answers from
 * its log; every wait polls through waitUntil.
 */
#include "desktop/x_desktop.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef TV_PROGRAM
#error "TV_PROGRAM names the built program"
#endif
#if !defined(TV_MIDI_INSTRUMENT) || !defined(TV_JACK_STATE)
#error "TV_MIDI_INSTRUMENT names the stand-in instrument, TV_JACK_STATE the JACK server fixture's state file"
#endif

// The process's own environment, which environmentWith copies for each child.
extern char** environ;

namespace desktop {

namespace fs = std::filesystem;

void pause(std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }

// Checks done before looking at the clock, so a condition already true returns at once and done
// runs at least once even with a zero limit. Between checks it sleeps 50 ms, so a 200 ms limit
// gives five or six checks.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        pause(50ms);
    }
}

// A timeout throws, and the message names what was awaited, so the failing test says what never
// happened.
void waitFor(const std::function<bool()>& done, const std::string& what, std::chrono::milliseconds limit)
{
    if (!waitUntil(done, limit))
        throw std::runtime_error("timed out waiting for " + what);
}

// found runs only after a timeout, so describing the state costs nothing while the wait goes well.
void waitFor(const std::function<bool()>& done, const std::string& what, const std::function<std::string()>& found,
             std::chrono::milliseconds limit)
{
    if (!waitUntil(done, limit))
        throw std::runtime_error("timed out waiting for " + what + "; found instead: " + found());
}

// A file that is absent or not yet written gives an empty string rather than an error, so the logs
// of a process that has printed nothing yet read as empty.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path freshFolder(const std::string& stem)
{
    // mkdtemp replaces the six X's in place, which is why the pattern is a mutable string and is
    // what gets returned. The folder is made with mode 0700.
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// Returns the directory that holds an executable of that name, not the full path, and an empty
// string when no entry of PATH has one. Empty entries are skipped, and an unset PATH falls back to
// /usr/bin:/bin.
std::string findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0)
            return dir;
    }
    return "";
}

void ClickPace::before(int x, int y)
{
    // A click within 10 pixels each way of the last one, sooner than kDoubleClickTime after it,
    // would make a double click with it, so the rest of that time is waited out. With a
    // double-click time of 400 ms, a click 3 pixels away 100 ms later waits 300 ms.
    if (std::abs(x - lastX_) <= 10 && std::abs(y - lastY_) <= 10) {
        const auto since = std::chrono::steady_clock::now() - last_;
        if (since < kDoubleClickTime)
            pause(std::chrono::duration_cast<std::chrono::milliseconds>(kDoubleClickTime - since));
    }
    // The point is kept whether or not there was a pause, so the next click is measured against
    // this one.
    lastX_ = x;
    lastY_ = y;
}

namespace {

// X errors about windows that went away between a lookup and a read are expected: the program
// opens and closes windows while the test looks.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Creates the atom when it is new, rather than giving None. Each call is a round trip to the
// server.
Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// A property of a window as bytes (8-bit) or longs (32-bit); empty when absent.
std::vector<unsigned char> property(Display* d, Window w, Atom prop, Atom type, int* format, unsigned long* count)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned char> bytes;
    *count = 0;
    // Reads at most 1024 units of 32 bits and leaves the property in place. *format is written
    // only when data comes back, so a caller's format stays as it was for an absent property,
    // while *count is 0.
    if (XGetWindowProperty(d, w, prop, 0, 1024, False, type, &actualType, &actualFormat, &n, &after, &data) ==
            Success &&
        data) {
        // Xlib hands 32-bit items over as C longs, so on a 64-bit system each takes sizeof(long)
        // bytes. Four frame extents at format 32 therefore give 32 bytes there, which is why
        // readers cast the data to long*. Format 8 gives one byte per item and format 16 gives
        // two.
        const std::size_t unit = actualFormat == 32 ? sizeof(long) : std::size_t(actualFormat / 8);
        bytes.assign(data, data + n * unit);
        *format = actualFormat;
        *count = n;
    }
    // Freed whether or not the call succeeded, as long as Xlib allocated something.
    if (data)
        XFree(data);
    return bytes;
}

std::string stringProperty(Display* d, Window w, Atom prop, Atom type)
{
    int format = 0;
    unsigned long n = 0;
    const std::vector<unsigned char> b = property(d, w, prop, type, &format, &n);
    // Only meaningful for 8-bit text properties; a 32-bit property would come back as the raw
    // bytes of its longs.
    return std::string(b.begin(), b.end());
}

bool viewable(Display* d, Window w)
{
    XWindowAttributes a{};
    // IsViewable needs the window and all of its ancestors mapped. A window that is gone fails
    // XGetWindowAttributes and counts as not viewable.
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// Every window under `w`, depth first.
void collect(Display* d, Window w, std::vector<Window>& out)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    // A window that vanished during the walk contributes nothing, and the walk goes on with its
    // siblings.
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return;
    // Each child comes before its own subtree, and siblings come in stacking order, bottom first,
    // so a frame comes before the client window it holds.
    for (unsigned int i = 0; i < n; ++i) {
        out.push_back(children[i]);
        collect(d, children[i], out);
    }
    if (children)
        XFree(children);
}

} // namespace

// Drops every inherited variable named in drop, and also every one that extra sets, then appends
// extra, so an extra entry replaces the inherited one instead of duplicating it. With drop
// {"DISPLAY"} and extra {"LANG=C"}, the inherited DISPLAY and LANG go, and LANG=C ends the list.
// An entry without '=' is keyed by the whole entry.
std::vector<std::string> environmentWith(const std::vector<std::string>& drop, const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        bool dropped = false;
        for (const std::string& d : drop)
            dropped = dropped || key == d;
        for (const std::string& x : extra)
            dropped = dropped || key == x.substr(0, x.find('='));
        if (!dropped)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// ---- Child ----

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& cwd,
             const fs::path& out, int keepFd, int inFd, const std::optional<Account>& as)
{
    // The argument and environment arrays are built before the fork, so the child does not
    // allocate between fork and exec, which in a process with threads (FileHolder's) can deadlock.
    // The pointers point into the caller's strings, which outlive the exec.
    std::vector<char*> a, e;
    for (const std::string& s : argv)
        a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (const std::string& s : env)
        e.push_back(const_cast<char*>(s.c_str()));
    e.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Exit code 126 tells the parent the child could not settle in, since the child has no
        // other way to report it.
        if (chdir(cwd.c_str()) != 0)
            _exit(126);
        // stdout and stderr share one log opened for appending, so a log that is reused keeps what
        // was written before. If the log cannot be opened, the child keeps the test's own streams.
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        // Without an inFd, stdin is /dev/null, so no child ever reads the test's terminal.
        dup2(inFd >= 0 ? inFd : open("/dev/null", O_RDONLY), 0);
        // Descriptors 3 to 255 are closed, except keepFd, so Xvfb keeps the write end of its
        // -displayfd pipe while no other descriptor of the test, such as an instrument's pipe,
        // stays open in the child. inFd has already been duplicated onto 0, so closing the
        // original is harmless.
        for (int f = 3; f < 256; ++f) {
            if (f != keepFd)
                close(f);
        }
        // Its own process group, so that nothing of the test's terminal reaches it; and it dies
        // with the test, should the test itself be killed (a test timeout). A change of account
        // forgets that signal: the account comes first.
        setpgid(0, 0);
        // setgroups and setgid must come before setuid, because once the user id drops the process
        // can no longer change its groups.
        if (as && (setgroups(0, nullptr) != 0 || setgid(as->gid) != 0 || setuid(as->uid) != 0))
            _exit(126);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // execvpe searches this process's PATH for a bare name, and on success never returns.
        execvpe(a[0], a.data(), e.data());
        // 127 means the exec failed; XDesktop::start reads it as the program not being installed.
        _exit(127);
    }
}

Child::~Child() { kill(); }

// The moved-from Child gets pid -1, so its destructor kills nothing.
Child::Child(Child&& other) noexcept : pid_(other.pid_), status_(other.status_) { other.pid_ = -1; }

// Assigning a new Child kills and reaps the one held before, so replacing a member such as proc_
// ends the old process.
Child& Child::operator=(Child&& other) noexcept
{
    if (this != &other) {
        kill();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

bool Child::ended()
{
    // A Child that never started or was moved from counts as ended.
    if (pid_ <= 0)
        return true;
    // The status is kept, because a pid that has been reaped cannot be waited on again.
    if (status_)
        return true;
    int st = 0;
    if (waitpid(pid_, &st, WNOHANG) == pid_)
        status_ = st;
    return status_.has_value();
}

void Child::kill()
{
    // SIGKILL followed by a blocking waitpid reaps the child, so it leaves no zombie. Afterwards
    // pid_ is -1, so ended() stays true and the kept status stays readable.
    if (pid_ > 0 && !ended()) {
        ::kill(pid_, SIGKILL);
        int st = 0;
        waitpid(pid_, &st, 0);
        status_ = st;
    }
    pid_ = -1;
}

// ---- XDesktop ----

std::unique_ptr<XDesktop> XDesktop::start(int width, int height, std::string* why)
{
    std::unique_ptr<XDesktop> desk(new XDesktop);
    desk->width_ = width;
    desk->height_ = height;
    // Holds the servers' logs; the destructor removes it.
    desk->dir_ = freshFolder("tv-xvfb");
    // Xvfb writes its display number into fds[1].
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "no pipe";
        return nullptr;
    }
    // Width, height and a depth of 24, so 1024 by 768 gives "1024x768x24".
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    try {
        // fds[1] is passed as keepFd so that it survives the child's closing of descriptors.
        desk->xvfb_ = Child({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                            environmentWith({}, {}), desk->dir_, desk->dir_ / "xvfb.log", fds[1]);
    } catch (const std::exception& e) {
        *why = e.what();
        return nullptr;
    }
    // The parent drops its own write end, so Xvfb's copy is the last one and read sees end of file
    // once Xvfb exits.
    close(fds[1]);
    // Xvfb writes its display number once it listens; end of file means it died first.
    std::string number;
    // Non-blocking, so a read with nothing to read returns at once and the wait keeps polling
    // instead of hanging.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const bool got = waitUntil([&] {
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0)
            number.append(buf, std::size_t(n));
        return number.find('\n') != std::string::npos || n == 0 || desk->xvfb_.ended();
    });
    close(fds[0]);
    if (!got || number.find('\n') == std::string::npos) {
        // 127 comes from the child's _exit after execvpe failed, which means no Xvfb on the PATH.
        const bool missing = desk->xvfb_.ended() && WIFEXITED(*desk->xvfb_.status()) &&
                             WEXITSTATUS(*desk->xvfb_.status()) == 127;
        *why = missing ? std::string("Xvfb is not installed (Debian package xvfb)")
                       : "Xvfb did not start: " + readFile(desk->dir_ / "xvfb.log");
        return nullptr;
    }
    // Everything up to the newline is the display number, so "3\n" gives ":3".
    desk->name_ = ":" + number.substr(0, number.find('\n'));
    desk->dpy_ = XOpenDisplay(desk->name_.c_str());
    if (!desk->dpy_) {
        *why = "cannot open display " + desk->name_;
        return nullptr;
    }
    // The handler applies to every display connection of the process. X errors from windows that
    // vanished no longer abort the test.
    XSetErrorHandler(ignoreXError);
    int ev = 0, err = 0, major = 0, minor = 0;
    // A missing XTEST extension is thrown rather than returned as a reason.
    if (!XTestQueryExtension(desk->dpy_, &ev, &err, &major, &minor))
        throw std::runtime_error("the X server has no XTEST extension");
    // No key repeats but those of a held key (hold()).
    XAutoRepeatOff(desk->dpy_);
    desk->sync();

    desk->wm_ = Child({"openbox", "--sm-disable"}, environmentWith({}, {"DISPLAY=" + desk->name_}), desk->dir_,
                      desk->dir_ / "openbox.log");
    // The window manager is up when it owns the check window on the root.
    Display* d = desk->dpy_;
    const Window root = DefaultRootWindow(d);
    // openbox counts as up when the root carries _NET_SUPPORTING_WM_CHECK and some client owns
    // WM_S0. If openbox has ended before the property appears, the wait throws with its log
    // instead of running to the limit.
    waitFor(
        [&] {
            int format = 0;
            unsigned long n = 0;
            const auto b = property(d, root, atom(d, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, &format, &n);
            if (n == 0) {
                if (desk->wm_.ended())
                    throw std::runtime_error("openbox did not start: " + readFile(desk->dir_ / "openbox.log"));
                return false;
            }
            return XGetSelectionOwner(d, atom(d, "WM_S0")) != None;
        },
        "openbox to take the display");
    desk->waitForWindowManagerLoop();
    return desk;
}

void XDesktop::waitForWindowManagerLoop() const
{
    // openbox owns the display before it has finished starting. The events that arrive meanwhile
    // (a program's first window asking to be mapped) it takes into a queue of its own, and its
    // event loop then waits for the next event to come over the connection before it reads that
    // queue: the window stays unmapped for as long as nothing else happens on the display. So
    // the programs start once openbox has answered a request from its event loop. The request
    // asks it the frame a window would get (_NET_REQUEST_FRAME_EXTENTS, which it answers for a
    // window it does not manage), for a window that is never mapped; it goes again at every
    // look, each one waking a loop that sleeps on a full queue.
    const Window root = DefaultRootWindow(dpy_);
    // A 1 by 1 window off the screen that is never mapped, so nothing ever shows or manages it.
    const Window probe = XCreateSimpleWindow(dpy_, root, -10, -10, 1, 1, 0, 0, 0);
    const Atom extents = atom(dpy_, "_NET_FRAME_EXTENTS");
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = atom(dpy_, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    waitFor(
        [&] {
            int format = 0;
            unsigned long n = 0;
            // openbox answers by setting _NET_FRAME_EXTENTS on the probe; once the property is
            // there, its event loop has run.
            if (!property(dpy_, probe, extents, XA_CARDINAL, &format, &n).empty())
                return true;
            // Client messages for the window manager go to the root with these masks, the way the
            // EWMH asks, so openbox, which redirects the root's substructure, receives them.
            XSendEvent(dpy_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
            sync();
            return false;
        },
        "openbox to answer from its event loop");
    XDestroyWindow(dpy_, probe);
    sync();
}

// The connection closes before the servers are killed, openbox before Xvfb, and the folder with
// the logs goes last. Errors while removing the folder are ignored.
XDesktop::~XDesktop()
{
    if (dpy_)
        XCloseDisplay(dpy_);
    wm_.kill();
    xvfb_.kill();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

// XSync returns only when the server has handled every request sent so far, so faked input has
// reached the server when a call returns. Queued events are kept.
void XDesktop::sync() const { XSync(dpy_, False); }

// Returns the first window, in depth-first order, whose role matches exactly and which is
// viewable, or 0. A window that is only unmapped is not found, so waitGone finishes when a window
// hides and not only when it is destroyed.
Window XDesktop::find(const std::string& role) const
{
    std::vector<Window> all;
    collect(dpy_, DefaultRootWindow(dpy_), all);
    const Atom roleAtom = atom(dpy_, "WM_WINDOW_ROLE");
    for (Window w : all) {
        if (stringProperty(dpy_, w, roleAtom, XA_STRING) == role && viewable(dpy_, w))
            return w;
    }
    return 0;
}

// The program's own windows, by the class hint's res_name, that are viewable, are not
// override-redirect (so no menus or pop-ups), and carry no role. Both strings of the class hint
// are freed whatever the outcome.
std::vector<Window> XDesktop::unnamedWindows() const
{
    std::vector<Window> all, found;
    collect(dpy_, DefaultRootWindow(dpy_), all);
    const Atom roleAtom = atom(dpy_, "WM_WINDOW_ROLE");
    for (Window w : all) {
        XClassHint hint{};
        if (!XGetClassHint(dpy_, w, &hint))
            continue;
        const bool ours = hint.res_name && std::strcmp(hint.res_name, "tastevolo") == 0;
        if (hint.res_name)
            XFree(hint.res_name);
        if (hint.res_class)
            XFree(hint.res_class);
        XWindowAttributes a{};
        if (ours && XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable && !a.override_redirect &&
            stringProperty(dpy_, w, roleAtom, XA_STRING).empty())
            found.push_back(w);
    }
    return found;
}

// Only the root's direct children are checked, because the window manager leaves override-redirect
// windows where they are instead of framing them. A window must be larger than 8 pixels each way,
// so tiny helper windows do not count.
bool XDesktop::popupShown() const
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    bool found = false;
    if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i) {
            XWindowAttributes a{};
            found = XGetWindowAttributes(dpy_, children[i], &a) && a.override_redirect && a.map_state == IsViewable &&
                    a.width > 8 && a.height > 8;
        }
    }
    if (children)
        XFree(children);
    return found;
}

Window XDesktop::waitShown(const std::string& role) const
{
    Window w = 0;
    // The check stores the window it found, so the window that satisfied the wait is returned
    // without a second lookup.
    waitFor([&] { return (w = find(role)) != 0; }, "window " + role + " to show",
            [&] { return describeWindows(); });
    return w;
}

void XDesktop::waitGone(const std::string& role) const
{
    waitFor([&] { return find(role) == 0; }, "window " + role + " to go", [&] { return describeWindows(); });
}

// Lists every window with a class hint except openbox's own, with role, title, owner, whether it
// is shown, how it is managed and its geometry, and ends with where the keyboard is.
std::string XDesktop::describeWindows() const
{
    std::vector<Window> all;
    collect(dpy_, DefaultRootWindow(dpy_), all);
    const Atom roleAtom = atom(dpy_, "WM_WINDOW_ROLE"), stateAtom = atom(dpy_, "WM_STATE");
    std::ostringstream out;
    out << "the windows of the display:";
    for (Window w : all) {
        XClassHint hint{};
        XWindowAttributes a{};
        if (!XGetClassHint(dpy_, w, &hint) || !XGetWindowAttributes(dpy_, w, &a))
            continue;
        const std::string name = hint.res_name ? hint.res_name : "";
        if (hint.res_name)
            XFree(hint.res_name);
        if (hint.res_class)
            XFree(hint.res_class);
        // The window manager's own windows.
        if (name.empty() || name.rfind("OPENBOX", 0) == 0)
            continue;
        const std::string role = stringProperty(dpy_, w, roleAtom, XA_STRING);
        int format = 0;
        unsigned long n = 0;
        const std::vector<unsigned char> state = property(dpy_, w, stateAtom, stateAtom, &format, &n);
        // The first long of WM_STATE is the state; an absent property gives 0, which is
        // WithdrawnState.
        const long wmState = n > 0 ? reinterpret_cast<const long*>(state.data())[0] : 0;
        const Geometry g = geometry(w);
        std::string shown = "unmapped", managed = "not managed";
        if (a.map_state == IsViewable)
            shown = "viewable";
        else if (a.map_state == IsUnviewable)
            shown = "mapped, not viewable";
        if (a.override_redirect)
            managed = "a pop-up";
        else if (wmState == NormalState)
            managed = "managed";
        else if (wmState == IconicState)
            managed = "managed, iconic";
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", w);
        out << "\n  " << id << " " << (role.empty() ? "(no role)" : role) << " \"" << title(w) << "\" of " << name
            << ": " << shown << ", " << managed << ", " << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
        if (const Window owner = transientFor(w)) {
            std::snprintf(id, sizeof id, "0x%lx", owner);
            out << ", belongs to " << id;
        }
    }
    // Names the role of the focused window, or "no screen" when neither the focus nor any of its
    // ancestors carries a role.
    const Window focus = focusedClient();
    out << "\n  the keyboard: "
        << (focus ? stringProperty(dpy_, focus, roleAtom, XA_STRING) : std::string("no screen"));
    return out.str();
}

bool XDesktop::saveScreenshot(const fs::path& file) const
{
    // Writes a binary PPM (P6) of the whole screen. Red, green and blue come from bits 16 to 23, 8
    // to 15 and 0 to 7 of each pixel, matching the 24-bit screen that start asks for, so 0x336699
    // becomes the bytes 0x33 0x66 0x99. Gives false when the image cannot be read or the file
    // cannot be written.
    XImage* image =
        XGetImage(dpy_, DefaultRootWindow(dpy_), 0, 0, unsigned(width_), unsigned(height_), AllPlanes, ZPixmap);
    if (!image)
        return false;
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << width_ << " " << height_ << "\n255\n";
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const char rgb[3] = {char((pixel >> 16) & 0xff), char((pixel >> 8) & 0xff), char(pixel & 0xff)};
            out.write(rgb, 3);
        }
    }
    XDestroyImage(image);
    return bool(out);
}

Geometry XDesktop::geometry(Window w) const
{
    Geometry g;
    Window child = 0;
    // Translating the origin to the root gives where the content is on the screen, even inside a
    // frame.
    XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &g.x, &g.y, &child);
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, w, &a);
    g.width = a.width;
    g.height = a.height;
    int format = 0;
    unsigned long n = 0;
    const auto b = property(dpy_, w, atom(dpy_, "_NET_FRAME_EXTENTS"), XA_CARDINAL, &format, &n);
    // _NET_FRAME_EXTENTS holds left, right, top and bottom, in that order. Without all four, the
    // frame fields stay as Geometry initialises them.
    if (n == 4) {
        const long* v = reinterpret_cast<const long*>(b.data());
        g.frameLeft = v[0];
        g.frameRight = v[1];
        g.frameTop = v[2];
        g.frameBottom = v[3];
    }
    return g;
}

Window XDesktop::transientFor(Window w) const
{
    Window owner = 0;
    // 0 when the window belongs to no other.
    return XGetTransientForHint(dpy_, w, &owner) ? owner : 0;
}

bool XDesktop::inFrontOf(Window w, Window under) const
{
    // The root's children, bottom first, are the window manager's frames: the one that holds
    // each window.
    const Window root = DefaultRootWindow(dpy_);
    // Climbs until the parent is the root, giving the top-level window, the frame, that holds x; 0
    // when x is gone.
    const auto frameOf = [&](Window x) {
        for (;;) {
            Window r = 0, parent = 0;
            Window* children = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(dpy_, x, &r, &parent, &children, &n))
                return Window(0);
            if (children)
                XFree(children);
            if (parent == root || parent == 0)
                return x;
            x = parent;
        }
    };
    const Window front = frameOf(w), back = frameOf(under);
    Window r = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    int frontAt = -1, backAt = -1;
    if (XQueryTree(dpy_, root, &r, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) {
            if (children[i] == front)
                frontAt = int(i);
            if (children[i] == back)
                backAt = int(i);
        }
    }
    if (children)
        XFree(children);
    // XQueryTree lists the root's children from bottom to top, so a larger index is further in
    // front: frames at 2 and 5 put the window at 5 in front. Gives false when either frame is not
    // found.
    return frontAt >= 0 && backAt >= 0 && frontAt > backAt;
}

std::string XDesktop::title(Window w) const
{
    // The UTF-8 _NET_WM_NAME comes first, and the Latin-1 WM_NAME only when that is empty.
    const std::string net = stringProperty(dpy_, w, atom(dpy_, "_NET_WM_NAME"), atom(dpy_, "UTF8_STRING"));
    return net.empty() ? stringProperty(dpy_, w, XA_WM_NAME, XA_STRING) : net;
}

// Climbs from the focus window to the first ancestor with a role; a focused window without one, or
// a focus that cannot be walked, gives 0.
Window XDesktop::focusedClient() const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    const Atom roleAtom = atom(dpy_, "WM_WINDOW_ROLE");
    // Up from the focus window to the first one that carries a role.
    for (Window w = focus; w && w != DefaultRootWindow(dpy_);) {
        if (!stringProperty(dpy_, w, roleAtom, XA_STRING).empty())
            return w;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy_, w, &root, &parent, &children, &n))
            return 0;
        if (children)
            XFree(children);
        w = parent;
    }
    return 0;
}

// True when the focus is w itself or any window inside it, since a toolkit often gives the focus
// to a child window.
bool XDesktop::hasFocus(Window w) const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    while (focus && focus != PointerRoot && focus != DefaultRootWindow(dpy_)) {
        if (focus == w)
            return true;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy_, focus, &root, &parent, &children, &n))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

void XDesktop::pointTo(Window w, int x, int y) const
{
    const Geometry g = geometry(w);
    // Screen -1 means the pointer's current screen. The point is relative to the content's origin,
    // so (5, 5) lands 5 pixels into the content whatever frame surrounds it.
    XTestFakeMotionEvent(dpy_, -1, g.x + x, g.y + y, CurrentTime);
    sync();
    // Leaves the program time to handle the motion, such as an enter or hover, before what comes
    // next.
    pause(60ms);
}

void XDesktop::click(Window w, int x, int y) const
{
    pointForClick(w, x, y);
    // The server itself holds the button down for 40 ms: a test process that sleeps longer on a
    // loaded machine would make a long press of it (a list opened by the press picks the entry
    // under the pointer at a release that comes late).
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    // The last argument is a delay after the previous event, so the server releases the button 40
    // ms after the press.
    XTestFakeButtonEvent(dpy_, 1, False, 40);
    sync();
    pace_.after();
    pause(60ms);
}

void XDesktop::doubleClick(Window w, int x, int y, std::chrono::milliseconds gap) const
{
    pointForClick(w, x, y);
    // The server times both clicks: a test process that sleeps between them cannot part them.
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, 40);
    // The second press comes gap after the first release, so a gap of 100 ms puts the presses 140
    // ms apart. ClickPace is checked once, before the first press, so the pair is not parted.
    XTestFakeButtonEvent(dpy_, 1, True, static_cast<unsigned long>(gap.count()));
    XTestFakeButtonEvent(dpy_, 1, False, 40);
    sync();
    pace_.after();
    pause(60ms);
}

void XDesktop::pointForClick(Window w, int x, int y) const
{
    // The pointer moves first and the pace is then waited out with the pointer already on the
    // point, so the wait adds no movement between the two.
    pointTo(w, x, y);
    const Geometry g = geometry(w);
    pace_.before(g.x + x, g.y + y);
}

void XDesktop::clickTwips(Window w, double left, double top, double width, double height) const
{
    // Clicks the middle of a rectangle given in twips, at 15 per pixel, truncated: left 300, top
    // 150, width 600 and height 300 give the point (40, 20).
    click(w, int((left + width / 2) / 15), int((top + height / 2) / 15));
}

void XDesktop::keyDown(unsigned long keysym) const
{
    XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, keysym), True, CurrentTime);
    sync();
}

void XDesktop::keyUp(unsigned long keysym) const
{
    XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, keysym), False, CurrentTime);
    sync();
}

void XDesktop::key(unsigned long keysym) const
{
    // Never repeated: auto-repeat is off for the tap, also in the middle of a hold, and the
    // server itself lets the key go 30 ms after the press, whatever this process sleeps.
    if (holding_)
        XAutoRepeatOff(dpy_);
    const unsigned int code = XKeysymToKeycode(dpy_, keysym);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    // The server releases the key 30 ms after the press.
    XTestFakeKeyEvent(dpy_, code, False, 30);
    sync();
    // Turns repeat back on, so a key held across this tap goes on repeating.
    if (holding_) {
        XAutoRepeatOn(dpy_);
        sync();
    }
    // The release was scheduled 30 ms after the press, so this pause keeps the next tap's press
    // from arriving before this release.
    pause(30ms);
}

void XDesktop::hold(unsigned long keysym, int delayMs, int intervalMs) const
{
    // The delay before repeating and the interval between repeats are set on the core keyboard
    // before the press, so the repeats follow them from the start.
    XkbSetAutoRepeatRate(dpy_, XkbUseCoreKbd, unsigned(delayMs), unsigned(intervalMs));
    XAutoRepeatOn(dpy_);
    // Tells key() to suspend repeat around its taps for as long as the key is held.
    holding_ = true;
    keyDown(keysym);
}

void XDesktop::release(unsigned long keysym) const
{
    keyUp(keysym);
    // Repeat goes off again, back to how start left the display.
    XAutoRepeatOff(dpy_);
    holding_ = false;
    sync();
}

void XDesktop::type(const std::string& text) const
{
    for (char c : text) {
        const char s[2] = {c, 0};
        // The character is looked up as a keysym name, so 'a' gives XK_a and '5' gives XK_5. Only
        // characters whose keysym name is the character itself map this way.
        key(XStringToKeysym(s));
    }
}

void XDesktop::numLockOn() const
{
    // Finds which modifier bit Num Lock sits on in the server's keymap and locks that bit on.
    const unsigned int mask = XkbKeysymToModifiers(dpy_, XK_Num_Lock);
    XkbLockModifiers(dpy_, XkbUseCoreKbd, mask, mask);
    sync();
}

void XDesktop::watchKeys(Window w) const
{
    // Key events go to every client that selects them on the window, the program and this one.
    keyPresses_.clear();
    // This connection's mask on w replaces any it set before. The program keeps its own selection,
    // and both receive each key event.
    XSelectInput(dpy_, w, KeyPressMask);
    sync();
}

void XDesktop::countKeyEvents() const
{
    // Drains everything queued and counts key presses by keycode; every other event is dropped.
    // The vector grows to fit the largest keycode seen.
    while (XPending(dpy_) > 0) {
        XEvent ev{};
        XNextEvent(dpy_, &ev);
        if (ev.type != KeyPress)
            continue;
        const auto code = std::size_t(ev.xkey.keycode);
        if (keyPresses_.size() <= code)
            keyPresses_.resize(code + 1);
        ++keyPresses_[code];
    }
}

int XDesktop::keyPresses(unsigned long keysym) const
{
    // The sync first brings in the events the server has already sent. Counts add up across calls
    // until the next watchKeys.
    sync();
    countKeyEvents();
    const auto code = std::size_t(XKeysymToKeycode(dpy_, keysym));
    return code < keyPresses_.size() ? keyPresses_[code] : 0;
}

void XDesktop::sendClose(Window w) const
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = atom(dpy_, "WM_PROTOCOLS");
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(atom(dpy_, "WM_DELETE_WINDOW"));
    ev.xclient.data.l[1] = CurrentTime;
    // WM_DELETE_WINDOW, as a window manager's close button sends it. With an empty event mask, the
    // event goes to the client that created the window.
    XSendEvent(dpy_, w, False, NoEventMask, &ev);
    sync();
}

std::optional<std::chrono::milliseconds> XDesktop::ping(Window w, std::chrono::milliseconds limit) const
{
    // The answer goes to the root window, for the window manager: watch it there too.
    static long serial = 0;
    // Each ping in the process gets a new id, so an answer to an earlier ping that timed out is
    // never taken for this one.
    const long id = ++serial;
    const Window root = DefaultRootWindow(dpy_);
    // Replaces this connection's mask on the root; it is set back to none before returning.
    XSelectInput(dpy_, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = atom(dpy_, "WM_PROTOCOLS");
    const Atom pingAtom = atom(dpy_, "_NET_WM_PING");
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(pingAtom);
    ev.xclient.data.l[1] = id;
    ev.xclient.data.l[2] = long(w);
    const auto start = std::chrono::steady_clock::now();
    XSendEvent(dpy_, w, False, NoEventMask, &ev);
    XFlush(dpy_);
    std::optional<std::chrono::milliseconds> answered;
    while (!answered && std::chrono::steady_clock::now() - start < limit) {
        // Every other event read while waiting is dropped, including key presses a watchKeys
        // caller would count.
        while (!answered && XPending(dpy_) > 0) {
            XEvent got{};
            XNextEvent(dpy_, &got);
            if (got.type == ClientMessage && got.xclient.message_type == protocols &&
                Atom(got.xclient.data.l[0]) == pingAtom && got.xclient.data.l[1] == id)
                answered = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        }
        if (!answered)
            pause(1ms);
    }
    XSelectInput(dpy_, root, NoEventMask);
    sync();
    return answered;
}

void XDesktop::waitInputHandled(Window w) const
{
    // Qt answers a ping as it reads the events from the X server, and hands the events it has read
    // on to its windows before it reads more: the answer to a second ping, sent once the first is
    // answered, comes after the program has handled every event that reached it before the first.
    for (int i = 0; i < 2; ++i) {
        // Each ping may wait up to kWaitLimit, and no answer throws.
        if (!ping(w, kWaitLimit))
            throw std::runtime_error("timed out waiting for the program to answer a ping");
    }
}

// Shows a magenta override-redirect window over a region of w, given in w's content coordinates,
// removes it, and measures how long the program takes to paint the centre of the region again.
// With w at (100, 50) and a region at (10, 20) of 40 by 30, the pixel at (130, 85) is watched.
std::optional<std::chrono::milliseconds> XDesktop::repaintAfterCover(Window w, int x, int y, int width, int height,
                                                                    std::chrono::milliseconds limit) const
{
    const Geometry g = geometry(w);
    const Window root = DefaultRootWindow(dpy_);
    const unsigned long magenta = 0xff00ff;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = magenta;
    const Window cover = XCreateWindow(dpy_, root, g.x + x, g.y + y, unsigned(width), unsigned(height), 0,
                                       CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(dpy_, cover);
    sync();
    // Gives the server time to map and paint the cover before its colour is checked.
    pause(100ms);
    const auto colourAt = [&] {
        XImage* image = XGetImage(dpy_, root, g.x + x + width / 2, g.y + y + height / 2, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0ul;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return pixel;
    };
    // Checking the cover actually showed means a timeout below reports a missing repaint and not a
    // cover that never appeared.
    const bool covered = colourAt() == magenta;
    XDestroyWindow(dpy_, cover);
    sync();
    if (!covered)
        throw std::runtime_error("the covering window did not show");
    const auto start = std::chrono::steady_clock::now();
    // Polls every 2 ms and gives nothing when the centre is still magenta at the limit.
    while (std::chrono::steady_clock::now() - start < limit) {
        if (colourAt() != magenta)
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        pause(2ms);
    }
    return std::nullopt;
}

std::vector<unsigned long> XDesktop::pixelRow(Window w, int x, int y, int width) const
{
    const Geometry g = geometry(w);
    std::vector<unsigned long> row;
    // One row of width pixels from the screen, starting at (x, y) of w's content, each cut to 24
    // bits. The screen is read, so a window in front of w shows in the row. An unreadable image
    // gives an empty row.
    XImage* image = XGetImage(dpy_, DefaultRootWindow(dpy_), g.x + x, g.y + y, unsigned(width), 1, AllPlanes, ZPixmap);
    if (!image)
        return row;
    for (int i = 0; i < width; ++i)
        row.push_back(XGetPixel(image, i, 0) & 0xffffff);
    XDestroyImage(image);
    return row;
}

// ---- Program ----

Program::Program() : Program(TV_PROGRAM) {}

// The program runs as tastevolo in its own folder, next to piano.sgt and copies of the run files,
// and that folder is its working directory. The folder is new, so no copy meets an existing file.
Program::Program(const fs::path& program) : dir_(freshFolder("tv-run"))
{
    fs::create_symlink(program, dir_ / "tastevolo");
    fs::create_symlink(TV_SOUNDFONT, dir_ / "piano.sgt");
    for (const fs::directory_entry& e : fs::directory_iterator(TV_RUN_FILES))
        fs::copy_file(e.path(), dir_ / e.path().filename());
}

// Kills and reaps the program before its folder goes.
Program::~Program()
{
    proc_.kill();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void Program::start(const XDesktop& desk, bool jackServer, const std::vector<std::string>& environment)
{
    // On X, only DISPLAY says where the program shows.
    startOn({"DISPLAY=" + desk.displayName()}, jackServer, environment);
}

void Program::startOn(const std::vector<std::string>& display, bool jackServer,
                      const std::vector<std::string>& environment)
{
    // On the test's own display only, with silent sound; glibc fills freed memory and checks the
    // heap, so that a use after free shows in a plain build too. Only the MIDI tests' programs
    // see a JACK server (the one that runs for those tests, or a user's): what the others do
    // does not depend on one running here.
    std::vector<std::string> extra{"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + dir_.string(),
                                   "TASTEVOLO_SOUND_LOG=" + soundLog().string(), "MALLOC_PERTURB_=165",
                                   "MALLOC_CHECK_=3"};
    // The display settings come from the caller: DISPLAY here, or the Wayland settings of
    // WaylandDesktop::programDisplay.
    extra.insert(extra.end(), display.begin(), display.end());
    if (!jackServer)
        extra.push_back("JACK_DEFAULT_SERVER=tastevolo-tests-no-server");
    // Each caller setting replaces an extra of the same name, matched with its '=' so that a
    // longer name is not caught, and then goes at the end of the list.
    for (const std::string& setting : environment) {
        const std::string name = setting.substr(0, setting.find('=') + 1);
        std::erase_if(extra, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        extra.push_back(setting);
    }
    // The inherited display, sound and JACK settings are dropped, so only extra decides where the
    // program shows and which JACK server it sees.
    proc_ = Child({(dir_ / "tastevolo").string()},
                  environmentWith({"PULSE_SERVER", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                   "WAYLAND_SOCKET", "JACK_DEFAULT_SERVER"},
                                  extra),
                  dir_, dir_ / "output.log");
}

// One entry per line of the sound log; no log gives none.
std::vector<std::string> Program::soundLogLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(readFile(soundLog()));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<Program::Note> Program::notes() const
{
    // "noteOn <channel> <key> ..." and "noteOff <channel> <key>".
    std::vector<Note> found;
    for (const std::string& line : soundLogLines()) {
        std::istringstream s(line);
        Note n;
        // A line with fewer fields leaves the rest of the Note as it was initialised. Only noteOn
        // and noteOff lines are kept.
        s >> n.kind >> n.channel >> n.key;
        if (n.kind == "noteOn" || n.kind == "noteOff")
            found.push_back(n);
    }
    return found;
}

bool Program::running() { return !proc_.ended(); }

// Throws when the program does not end in time. The exit code is returned, or -1 when a signal
// ended the program.
int Program::waitExit()
{
    waitFor([&] { return proc_.ended(); }, "the program to end");
    const int st = *proc_.status();
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::string Program::output() const { return readFile(dir_ / "output.log"); }

std::vector<PlayerRow> readPlayers(const fs::path& database, std::string* error)
{
    std::vector<PlayerRow> rows;
    std::string why;
    sqlite3* db = nullptr;
    // Opened read-only, so reading never changes the file under test. sqlite3_open_v2 can give a
    // handle even when it fails, and the message is read from that handle; only a null handle
    // means no memory.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Nom, password, duree FROM tastevolo ORDER BY id", -1, &st, nullptr) ==
            SQLITE_OK) {
            // A NULL column becomes an empty string.
            auto text = [&](int c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                rows.push_back({text(0), text(1), text(2)});
            // A step that fails part of the way through discards the rows already read, so the
            // caller gets either all the rows or none with a reason.
            if (rc != SQLITE_DONE) {
                rows.clear();
                why = sqlite3_errmsg(db);
            }
        } else {
            why = sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
    } else {
        why = db ? sqlite3_errmsg(db) : "out of memory";
    }
    sqlite3_close(db);
    // On success the error is set to empty, which is how describePlayers tells success from
    // failure.
    if (error)
        *error = why;
    return rows;
}

// Turns the player file into a sentence for a failure message, such as: holds "Ann" (a password,
// duree "10"), "Bob" (no password, duree "5").
std::string describePlayers(const fs::path& database)
{
    std::error_code ec;
    if (!fs::exists(database, ec))
        return "there is no " + database.filename().string();
    std::string error;
    const std::vector<PlayerRow> rows = readPlayers(database, &error);
    if (!error.empty())
        return database.filename().string() + " cannot be read (" + error + ")";
    if (rows.empty())
        return database.filename().string() + " holds no player";
    std::string s = database.filename().string() + " holds";
    for (const PlayerRow& r : rows) {
        // The first row is found by its address and gets a space; every later one gets a comma.
        s += &r == &rows.front() ? " " : ", ";
        s += "\"" + r.name + "\" (" + (r.password.empty() ? "no password" : "a password") + ", duree \"" + r.duration +
             "\")";
    }
    return s;
}

std::string integrityCheck(const fs::path& database)
{
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                result += (result.empty() ? "" : "; ") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
        }
        if (result.empty())
            result = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    } else {
        result = db ? sqlite3_errmsg(db) : "out of memory";
    }
    sqlite3_close(db);
    return result;
}

// Shared between the FileHolder and its thread, which keeps a reference of its own, so the state
// outlives whichever of the two ends first.
struct FileHolder::State {
    // Set once the exclusive transaction holds the file.
    std::atomic<bool> held{false};
    // Set after the connection has closed, success or not.
    std::atomic<bool> done{false};
    std::string error;
    std::thread thread;
};

FileHolder::FileHolder(const fs::path& database, std::chrono::milliseconds writing, std::chrono::milliseconds idle)
    : state_(std::make_shared<State>())
{
    // Opens the player file for writing and holds an exclusive transaction that creates a table,
    // so the program finds the file locked. It writes a 40,000-byte random blob every 100 ms for
    // writing, waits for idle, then rolls back, which leaves the file as it was.
    state_->thread = std::thread([s = state_, file = database.string(), writing, idle] {
        sqlite3* db = nullptr;
        // A small page cache: every write reaches the file or its journal at once.
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA cache_size = 5; BEGIN EXCLUSIVE; CREATE TABLE other (data BLOB)", nullptr,
                         nullptr, nullptr) != SQLITE_OK) {
            s->error = sqlite3_errmsg(db);
        } else {
            s->held = true;
            const auto start = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() - start < writing) {
                if (sqlite3_exec(db, "INSERT INTO other VALUES (randomblob(40000))", nullptr, nullptr, nullptr) !=
                    SQLITE_OK)
                    s->error = sqlite3_errmsg(db);
                pause(100ms);
            }
            pause(idle);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
        s->done = true;
    });
    // Returns only once the file is held, or the attempt has failed.
    waitFor([&] { return state_->held || state_->done; }, "the other program to hold the player file");
    if (!state_->held) {
        // The thread is joined before throwing, because destroying a std::thread that is still
        // joinable calls std::terminate.
        state_->thread.join();
        throw std::runtime_error("the other program could not hold the player file: " + state_->error);
    }
}

FileHolder::~FileHolder()
{
    // Blocks until the thread has written, waited and rolled back, which takes about writing plus
    // idle.
    if (state_->thread.joinable())
        state_->thread.join();
}

bool FileHolder::done() const { return state_->done; }

// The thread writes error before it sets the atomic done, so reading error only once done is seen
// ordered after that write.
std::string FileHolder::error() const { return state_->done ? state_->error : std::string(); }

// ---- A MIDI instrument on a JACK server ----

JackServerState jackServerState()
{
    // The program would take its devices from there, and never see the JACK server's.
    if (access("/dev/snd/seq", R_OK | W_OK) == 0)
        return {"this computer has an ALSA sequencer, which the program uses before a JACK server", true};
    // The fixture's state file has a first word and then a reason. A missing file gives no word.
    std::istringstream state(readFile(TV_JACK_STATE));
    std::string word, rest;
    state >> word;
    std::getline(state >> std::ws, rest);
    // "started" gives an empty state: the tests may run.
    if (word == "started")
        return {};
    // The file's reason is passed on, with the flag set to true.
    if (word == "running" || word == "missing")
        return {rest, true};
    // The flag is false only here.
    if (word == "failed")
        return {"the JACK server did not start: " + rest, false};
    return {"the JACK server of these tests does not run (they start it through ctest: the fixture "
            "tv_jack_server_start)",
            true};
}

MidiInstrument::MidiInstrument(const std::string& name) : dir_(freshFolder("tv-instrument"))
{
    // An instrument that ended must fail the test, not end it at the next write.
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("no pipe for the instrument");
    // The instrument reads its commands from the pipe's read end and connects to the default JACK
    // server, whatever the test's environment names.
    proc_ = Child({TV_MIDI_INSTRUMENT, name}, environmentWith({"JACK_DEFAULT_SERVER"}, {}), dir_, dir_ / "output.log",
                  -1, fds[0]);
    // Once the parent's read end is closed, the instrument holds the only one, so writes fail with
    // EPIPE after it ends.
    close(fds[0]);
    in_ = fds[1];
    // The first line is its greeting, or its last words when it ended early.
    waitFor([&] { return output().find('\n') != std::string::npos || proc_.ended(); },
            "the instrument to start", [&] { return output(); });
    std::istringstream first(output());
    std::string word;
    int count = 0;
    // The greeting must be "ready <place> <count>", with a place that is not negative.
    if (!(first >> word >> place_ >> count) || word != "ready" || place_ < 0)
        throw std::runtime_error("the instrument did not start: " + output());
}

MidiInstrument::~MidiInstrument()
{
    if (in_ >= 0) {
        const std::string quit = "quit\n";
        (void)!write(in_, quit.data(), quit.size());
        close(in_);
    }
    // Gives the instrument up to 5 s to end by itself, then kills it.
    waitUntil([&] { return proc_.ended(); }, 5s);
    proc_.kill();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void MidiInstrument::waitConnected()
{
    int connections = 0;
    const auto answered = [&] {
        // The answer to the last question, "connections <n>", from whole lines only (the file may
        // end in a line being written).
        std::string text = output();
        // Drops the tail after the last newline, so "connections 0\nconne" reads as "connections
        // 0\n".
        text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
        std::istringstream out(text);
        int answers = 0;
        for (std::string line; std::getline(out, line);) {
            // Counts every answer given so far and takes the asked_-th. asked_ persists across
            // calls, so answers to earlier questions are skipped.
            if (line.rfind("connections ", 0) == 0 && ++answers == asked_)
                connections = std::stoi(line.substr(12));
        }
        return answers >= asked_;
    };
    waitFor(
        [&] {
            const std::string ask = "connections\n";
            if (write(in_, ask.data(), ask.size()) != ssize_t(ask.size()))
                throw std::runtime_error("the instrument does not take commands any more: " + output());
            ++asked_;
            waitFor(answered, "the instrument to answer", [&] { return output(); }, 10s);
            return connections > 0;
        },
        "a program to connect to the instrument's port", [&] { return output(); });
}

// Writes one line of two-digit hex bytes, so {0x90, 0x3c, 0x64} becomes "send 90 3c 64". given_
// counts the lines sent.
void MidiInstrument::send(const std::vector<unsigned char>& bytes)
{
    std::string line = "send";
    // Room for a space, two digits and the terminating NUL.
    char hex[4];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, " %02x", b);
        line += hex;
    }
    line += "\n";
    if (write(in_, line.data(), line.size()) != ssize_t(line.size()))
        throw std::runtime_error("the instrument does not take commands any more: " + output());
    ++given_;
}

void MidiInstrument::waitSent()
{
    // The newline on each side pins the whole line: "\nsent 2\n" does not match "sent 12", and
    // "sent 1" does not match "sent 12". The greeting line ensures a "sent" line always follows a
    // newline.
    const std::string last = "\nsent " + std::to_string(given_) + "\n";
    // With nothing sent, there is nothing to wait for.
    waitFor([&] { return given_ == 0 || output().find(last) != std::string::npos; },
            "the instrument to send message " + std::to_string(given_), [&] { return output(); });
}

// The whole log is read each time, as the instrument writes it.
std::string MidiInstrument::output() const { return readFile(dir_ / "output.log"); }

} // namespace desktop

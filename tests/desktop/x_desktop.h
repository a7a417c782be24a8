#pragma once
// A desktop of our own for the desktop tests: an Xvfb server on a free display with openbox as
// window manager, the built program started in a fresh run folder on it, and a driver that works
// it from outside as a person does (pointer clicks and key presses through XTEST) and reads back
// what the window system and the files say.
//
// Everything started here is ended by its process id when its holder goes, also when a test
// fails half-way. The waits poll a condition until a generous limit, so that a loaded machine
// only makes them slower.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace desktop {

using namespace std::chrono_literals;

// Xlib's own names, without Xlib's macros in every file that uses the driver.
using Display = ::_XDisplay;
using Window = unsigned long;

// How long any wait goes on before the test gives up.
inline constexpr std::chrono::milliseconds kWaitLimit = 60s;

// Polls `done` until it holds or `limit` passes; whether it held.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit);
// As waitUntil, but a timeout throws with `what` (the test fails with that message).
void waitFor(const std::function<bool()>& done, const std::string& what, std::chrono::milliseconds limit = kWaitLimit);
// As waitFor, and the message of a timeout goes on with what `found` tells was there instead.
void waitFor(const std::function<bool()>& done, const std::string& what, const std::function<std::string()>& found,
             std::chrono::milliseconds limit = kWaitLimit);

void pause(std::chrono::milliseconds ms);

// The environment of this process without the variables named in `drop` or set in `extra`
// ("NAME=value"), plus `extra`.
std::vector<std::string> environmentWith(const std::vector<std::string>& drop, const std::vector<std::string>& extra);

// An account to run a child process as.
struct Account {
    unsigned uid = 0, gid = 0;
};

// A child process, killed (SIGKILL) and reaped when its holder goes if it still runs.
class Child {
public:
    Child() = default;
    // argv[0] is looked up on PATH. env: the whole environment. out: file for stdout and stderr.
    // keepFd: a descriptor it keeps open; inFd: its standard input (else /dev/null); as: the
    // account it runs as (else this process's).
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::filesystem::path& cwd, const std::filesystem::path& out, int keepFd = -1, int inFd = -1,
          const std::optional<Account>& as = std::nullopt);
    ~Child();
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;

    pid_t pid() const { return pid_; }
    // Whether it has ended (reaps it).
    bool ended();
    // Its wait status once ended.
    std::optional<int> status() const { return status_; }
    void kill();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Clicks as a person makes them on purpose. The desktop takes two presses of a button on one
// spot within its double-click time (Qt's default 400 ms here: the test desktops run no settings
// daemon) for a double click: a click on the spot of the click before first waits that time out.
class ClickPace {
public:
    // Longer than the desktop's double-click time.
    static constexpr std::chrono::milliseconds kDoubleClickTime = 600ms;
    // Before a click at a point of the display.
    void before(int x, int y);
    // Once the click is made.
    void after() { last_ = std::chrono::steady_clock::now(); }

private:
    int lastX_ = -100, lastY_ = -100;
    std::chrono::steady_clock::time_point last_;
};

// The directory that holds `name` among those of PATH, or "" when none does.
std::string findOnPath(const std::string& name);
// A fresh folder of its own under the temporary folder, named after `stem`.
std::filesystem::path freshFolder(const std::string& stem);

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // the client area, in root coordinates
    long frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;  // _NET_FRAME_EXTENTS
};

// The X server with its window manager and a connection to it.
class XDesktop {
public:
    // Starts Xvfb (width x height x 24) and openbox, and returns once openbox manages the windows
    // mapped from then on. Null, with the reason, when Xvfb cannot start at all; a window manager
    // that does not come up throws.
    static std::unique_ptr<XDesktop> start(int width, int height, std::string* why);
    ~XDesktop();

    const std::string& displayName() const { return name_; }
    Display* display() const { return dpy_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The viewable client window whose WM_WINDOW_ROLE is `role`, or 0.
    Window find(const std::string& role) const;
    // Every viewable client window that carries no role (a message box), with the program's class.
    std::vector<Window> unnamedWindows() const;
    // Waits until a window of that role is viewable; throws on timeout, saying what windows the
    // display has (describeWindows()).
    Window waitShown(const std::string& role) const;
    // Whether a pop-up (an open drop-down list, a menu) is on the display.
    bool popupShown() const;
    // Waits until no window of that role is viewable; throws on timeout as waitShown does.
    void waitGone(const std::string& role) const;
    // The windows of the programs on the display, one a line, for a failure message: each one's
    // id, role, title, whether it is viewable, whether the window manager manages it (WM_STATE),
    // its owner (WM_TRANSIENT_FOR) and place, the open pop-ups, and the window with the keyboard.
    std::string describeWindows() const;
    // Writes what the display shows to `file`, a binary PPM picture.
    bool saveScreenshot(const std::filesystem::path& file) const;
    bool shown(const std::string& role) const { return find(role) != 0; }

    Geometry geometry(Window w) const;
    std::string title(Window w) const;
    // The window that w is a dialog of (its WM_TRANSIENT_FOR), or 0.
    Window transientFor(Window w) const;
    // Whether the window w shows in front of the window `under` (the window manager's frames in
    // the root's stacking order).
    bool inFrontOf(Window w, Window under) const;
    // The window that has the keyboard focus (its top-level client), or 0.
    Window focusedClient() const;
    // Whether the keyboard focus is in w or a window inside it.
    bool hasFocus(Window w) const;

    // Pointer: move to a point of the window (pixels from its client origin) and click button 1.
    // A deliberate click: on the spot of the click before, it first waits out the desktop's
    // double-click time (see doubleClick()).
    void click(Window w, int x, int y) const;
    // Pointer: move to a point of the window without clicking.
    void pointTo(Window w, int x, int y) const;
    // Click at the centre of a control placed at (left, top, width, height) twips in the window.
    void clickTwips(Window w, double left, double top, double width, double height) const;
    // The keyboard. The X server's key auto-repeat is off on this desktop but while a key is
    // held: a press and its release are two requests, and a loaded test process may sleep
    // between them past any repeat delay, so a tap with auto-repeat on could arrive repeated.
    //
    // A key pressed and released (a tap): never repeated, also while a key is held.
    void key(unsigned long keysym) const;
    // Types lower-case letters and digits, tap after tap.
    void type(const std::string& text) const;
    // Holds a key down, the server's auto-repeat on at a start delay and an interval in
    // milliseconds until release() lets it go; one key at a time.
    void hold(unsigned long keysym, int delayMs, int intervalMs) const;
    void release(unsigned long keysym) const;
    // Turns Num Lock on, so that the keypad gives digits.
    void numLockOn() const;
    // From now on counts the presses of keys that the X server reports in window w (a program's
    // top-level window, the key focus in it), auto-repeats included, as the program gets them.
    void watchKeys(Window w) const;
    // The presses of that key counted so far.
    int keyPresses(unsigned long keysym) const;
    // The close request a window manager sends (the frame's close button, Alt+F4).
    void sendClose(Window w) const;
    // The window manager's ping (_NET_WM_PING): how long the program took to answer it, or
    // nothing when it did not answer within `limit`.
    std::optional<std::chrono::milliseconds> ping(Window w, std::chrono::milliseconds limit) const;
    // Waits until the program of window w has handled the clicks and keys made so far (while it
    // takes input at all: not during a wait that holds input back); throws on timeout.
    void waitInputHandled(Window w) const;
    // Covers a part of the window (pixels from its client origin) with a window of another
    // colour, takes it away and tells how long the program took to paint that part again, or
    // nothing when it did not within `limit`.
    std::optional<std::chrono::milliseconds> repaintAfterCover(Window w, int x, int y, int width, int height,
                                                               std::chrono::milliseconds limit) const;
    // The colours (0xRRGGBB) of `width` pixels of the display from a point of the window (pixels
    // from its client origin) to the right, as they show.
    std::vector<unsigned long> pixelRow(Window w, int x, int y, int width) const;

    // A double click (see ClickPace): two clicks `gap` apart at a point of the window, timed by the
    // server.
    void doubleClick(Window w, int x, int y, std::chrono::milliseconds gap = 80ms) const;

private:
    XDesktop() = default;
    // The pointer at a point of the window, once the double-click time since a click on that
    // spot has passed.
    void pointForClick(Window w, int x, int y) const;
    void sync() const;
    // Waits until openbox runs its event loop (see start()).
    void waitForWindowManagerLoop() const;
    void keyDown(unsigned long keysym) const;
    void keyUp(unsigned long keysym) const;
    void countKeyEvents() const;

    std::string name_;
    int width_ = 0, height_ = 0;
    std::filesystem::path dir_;
    Child xvfb_;
    Child wm_;
    Display* dpy_ = nullptr;
    mutable bool holding_ = false;           // a key is held, auto-repeat on
    mutable std::vector<int> keyPresses_;    // by key code, in the watched window
    mutable ClickPace pace_;
};

// The program in a fresh run folder of its own, on a desktop.
class Program {
public:
    // Lays out the run folder (the program, piano.sgt, the run files); starts nothing. The
    // program is the one built with these tests, or the one at `program` (another build).
    Program();
    explicit Program(const std::filesystem::path& program);
    ~Program();

    const std::filesystem::path& folder() const { return dir_; }
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }
    // Starts the program on the desktop. The note player and the effect player log what they
    // play to soundLog(). It sees no JACK server (it looks for one of a name that none has)
    // unless `jackServer`: then this user's default one, the MIDI tests' own. `environment`
    // ("NAME=value") sets variables over those (an empty TASTEVOLO_SOUND_LOG logs nothing; a
    // PULSE_SERVER gives it a sound server).
    void start(const XDesktop& desk, bool jackServer = false, const std::vector<std::string>& environment = {});
    // The same on the desktop that `display` names: DISPLAY, or WAYLAND_DISPLAY and the platform
    // plugin (QT_QPA_PLATFORM); it sees no other.
    void startOn(const std::vector<std::string>& display, bool jackServer = false,
                 const std::vector<std::string>& environment = {});
    std::filesystem::path soundLog() const { return dir_ / "sound.log"; }
    std::vector<std::string> soundLogLines() const;
    // The notes it sounded ("noteOn") and stopped ("noteOff"), in order, from the sound log.
    struct Note {
        std::string kind;
        std::string channel, key;
    };
    std::vector<Note> notes() const;
    // Waits for the program to end and gives its exit code; throws on timeout; -1 for a signal.
    int waitExit();
    bool running();
    // Whatever it printed.
    std::string output() const;

private:
    std::filesystem::path dir_;
    Child proc_;
};

// The rows of the players' table (Nom, password, duree ...) as column -> value, read with SQLite.
struct PlayerRow {
    std::string name, password, duration;
};
// No rows where the file cannot be read; then *error, when given, says why.
std::vector<PlayerRow> readPlayers(const std::filesystem::path& database, std::string* error = nullptr);
// What the players' table holds, in words for a failure message: every row's name, password
// (set or not) and duration, or why there is none to read.
std::string describePlayers(const std::filesystem::path& database);

// SQLite's own check of the file: "ok" for a sound file, else what it found.
std::string integrityCheck(const std::filesystem::path& database);

// Another program that holds the player file and keeps writing it (a backup or sync tool): from
// construction it holds the file's exclusive lock and writes a few pages every tenth of a
// second for `writing`, then holds it `idle` more without a change, then lets go, its writes
// undone. It runs on a thread of its own.
class FileHolder {
public:
    FileHolder(const std::filesystem::path& database, std::chrono::milliseconds writing,
               std::chrono::milliseconds idle);
    ~FileHolder();
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool done() const;
    // Why it could not hold or write the file; "" while all is well. Read once done().
    std::string error() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

std::string readFile(const std::filesystem::path& path);

// ---- A MIDI instrument on a JACK server ----
//
// The JACK server is the tests' own, started on its dummy driver by a CTest fixture
// (tv_jack_server) before the MIDI tests and stopped after them.

// Whether the MIDI tests can run here: "" when the fixture's server runs; else why not, and
// whether that is a reason to skip (no jackd installed, a server the fixture did not start, an
// ALSA sequencer that the program would use first) or a failure (the server did not start).
struct JackServerState {
    std::string why;
    bool skip = false;
};
JackServerState jackServerState();

// The stand-in instrument (tv_midi_instrument): a client of the JACK server with one MIDI
// output port, played through its standard input. Ended when its holder goes.
class MidiInstrument {
public:
    // Starts it and waits until its port is up; throws when it does not come up.
    explicit MidiInstrument(const std::string& name);
    ~MidiInstrument();
    MidiInstrument(const MidiInstrument&) = delete;
    MidiInstrument& operator=(const MidiInstrument&) = delete;

    // The row of its port in a program's device list (the server's MIDI outputs in order).
    int place() const { return place_; }
    // Waits until a program has connected its input to the instrument's port (messages sent
    // before are lost, as with any JACK port nobody listens to); throws on timeout.
    void waitConnected();
    // Sends one message at once, its bytes as given.
    void send(const std::vector<unsigned char>& bytes);
    // Waits until it has sent every message given so far.
    void waitSent();
    // What it wrote.
    std::string output() const;

private:
    std::filesystem::path dir_;
    Child proc_;
    int in_ = -1;
    int place_ = -1;
    int given_ = 0;
    int asked_ = 0;  // "connections" commands given
};

} // namespace desktop

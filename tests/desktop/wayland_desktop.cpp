/*
 * Starts a headless sway compositor in a folder of its own, reads its state over sway's i3-style
 * IPC socket and drives it through a Wayland client connection that owns a virtual keyboard and a
 * virtual pointer. `start` builds everything in order: config, sway process, wait for the output,
 * find the Wayland socket, connect, bind globals, upload a keymap. Only then may the other methods
 * be used. Window queries parse sway's tree JSON into `View`s, and each input method sends its
 * events, then waits out a roundtrip so the compositor has handled them. The destructor drops the
 * connection before it kills sway and removes the folder.
 */
#include "desktop/wayland_desktop.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// sway's IPC messages (the i3 protocol's).
constexpr unsigned kGetTree = 4;
constexpr unsigned kGetOutputs = 3;

// Reads into or writes from `data` all of `size` bytes, in as many calls as it takes; false when
// the other end went first.
bool moveAll(int fd, void* data, std::size_t size, bool reading)
{
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = reading ? read(fd, p, size) : write(fd, p, size);
        // A count of 0 (the other end closed) and -1 (an error) both return false; a short count
        // moves `p` on and asks again for the rest, e.g. 14 bytes written as 8 and then 6.
        if (n <= 0)
            return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}
bool readAll(int fd, void* data, std::size_t size) { return moveAll(fd, data, size, true); }
bool writeAll(int fd, const void* data, std::size_t size)
{
    // The const_cast does no harm because `moveAll` only reads through the pointer when `reading`
    // is false.
    return moveAll(fd, const_cast<void*>(data), size, false);
}

// Every window of the tree, depth first: the nodes that a client's surface fills.
void collectViews(const QJsonObject& node, std::vector<View>& out)
{
    // Only nodes with a "shell" key hold a client surface; outputs, workspaces and split
    // containers lack it and are only walked through.
    if (node.contains(QStringLiteral("shell"))) {
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        const QJsonObject content = node.value(QStringLiteral("window_rect")).toObject();
        View v;
        v.id = node.value(QStringLiteral("id")).toInteger();
        v.title = node.value(QStringLiteral("name")).toString().toStdString();
        // The window's screen position is the node's rect plus the content's offset inside it,
        // e.g. rect x 100 and window_rect x 2 give 102; the size is the content's alone.
        v.x = rect.value(QStringLiteral("x")).toInt() + content.value(QStringLiteral("x")).toInt();
        v.y = rect.value(QStringLiteral("y")).toInt() + content.value(QStringLiteral("y")).toInt();
        v.width = content.value(QStringLiteral("width")).toInt();
        v.height = content.value(QStringLiteral("height")).toInt();
        v.focused = node.value(QStringLiteral("focused")).toBool();
        // Any nonzero mode counts as full screen.
        v.fullscreen = node.value(QStringLiteral("fullscreen_mode")).toInt() != 0;
        v.visible = node.value(QStringLiteral("visible")).toBool();
        out.push_back(v);
    }
    // Floating children are walked as well as tiled ones, so windows sway floats are found too.
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
            collectViews(child.toObject(), out);
    }
}

// Event times only need to be consistent with one another, so steady-clock milliseconds cut to the
// protocol's 32 bits are enough.
std::uint32_t milliseconds()
{
    return std::uint32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

} // namespace

// The test's connection to the compositor, with its keyboard and pointer.
struct WaylandDesktop::Client {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    xkb_context* xkb = nullptr;
    xkb_keymap* keymap = nullptr;

    ~Client()
    {
        // Every protocol object is destroyed before the registry and the display connection it
        // lives on; the xkb objects are unreferenced last.
        if (keyboard)
            zwp_virtual_keyboard_v1_destroy(keyboard);
        if (pointer)
            zwlr_virtual_pointer_v1_destroy(pointer);
        if (keyboards)
            zwp_virtual_keyboard_manager_v1_destroy(keyboards);
        if (pointers)
            zwlr_virtual_pointer_manager_v1_destroy(pointers);
        if (seat)
            wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
        xkb_keymap_unref(keymap);
        xkb_context_unref(xkb);
    }

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
    {
        auto* c = static_cast<Client*>(data);
        // Only the first seat offered is bound; the managers are bound at version 1.
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && !c->seat)
            c->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
            c->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
        else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
            c->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    }
    // Globals that go away are ignored.
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}

    // Waits until the compositor has handled every request sent so far.
    void sync()
    {
        // The roundtrip flushes pending requests and blocks until the compositor answers a sync
        // sent after them; a negative result means the connection has failed.
        if (wl_display_roundtrip(display) < 0)
            throw std::runtime_error("the Wayland compositor closed the test's connection");
    }

    // The key code (xkb's) that gives the keysym, at the lowest level that gives it.
    xkb_keycode_t keycodeOf(unsigned long keysym) const
    {
        const xkb_keycode_t first = xkb_keymap_min_keycode(keymap), last = xkb_keymap_max_keycode(keymap);
        // Levels are the outer loop, so a keysym at level 0 of any key wins over the same keysym
        // at level 1 of a lower key code. Only layout 0 and levels 0 to 3 are searched.
        for (xkb_level_index_t level = 0; level < 4; ++level) {
            for (xkb_keycode_t k = first; k <= last; ++k) {
                const xkb_keysym_t* syms = nullptr;
                const int n = xkb_keymap_key_get_syms_by_level(keymap, k, 0, level, &syms);
                // A negative or zero count from xkb leaves an empty range, so that key is passed
                // over.
                if (std::find(syms, syms + std::max(n, 0), xkb_keysym_t(keysym)) != syms + std::max(n, 0))
                    return k;
            }
        }
        throw std::runtime_error("no key of the test's keymap gives keysym " + std::to_string(keysym));
    }
};

std::unique_ptr<WaylandDesktop> WaylandDesktop::start(int width, int height, std::string* why, bool* skip)
{
    *skip = true;
    if (findOnPath("sway").empty()) {
        *why = "sway is not installed (Debian package sway)";
        return nullptr;
    }
    std::optional<Account> as;
    // Running as root, sway is started as nobody, and its folder is handed to that account first.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            *why = "sway refuses to run as root, and there is no account nobody to run it as";
            return nullptr;
        }
        as = Account{nobody->pw_uid, nobody->pw_gid};
    }
    *skip = false;
    std::unique_ptr<WaylandDesktop> desk(new WaylandDesktop);
    desk->width_ = width;
    desk->height_ = height;
    // Its runtime folder: its own, as Wayland wants it, with its sockets and its configuration.
    desk->dir_ = freshFolder("tv-sway");
    if (as && chown(desk->dir_.c_str(), as->uid, as->gid) != 0) {
        *why = "cannot hand the folder " + desk->dir_.string() + " to the account nobody";
        return nullptr;
    }
    // E.g. 800 and 600 give "800x600" for the output mode.
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::ofstream(desk->dir_ / "config")
        << "# The desktop tests' compositor: one output, no bars, no window borders, no X server.\n"
        << "output * mode " << size << " position 0 0\n"
        << "default_border none\n"
        << "default_floating_border none\n"
        << "focus_follows_mouse no\n"
        << "# A window that asks for the keyboard gets it, as on GNOME and KDE Plasma (sway's own\n"
        << "# default marks it urgent only).\n"
        << "focus_on_window_activation smart\n"
        << "xwayland disable\n"
        << "input type:keyboard repeat_delay 500\n"
        << "input type:keyboard repeat_rate 25\n";
    const fs::path ipcSocket = desk->dir_ / "ipc.sock";
    // The folder serves as XDG_RUNTIME_DIR and HOME, so sway's Wayland socket lands in it. The IPC
    // socket is given a fixed path there, and wlroots runs headless with no input devices and the
    // pixman renderer.
    desk->sway_ = Child({"sway", "--config", (desk->dir_ / "config").string()},
                        environmentWith({"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "HOME"},
                                        {"XDG_RUNTIME_DIR=" + desk->dir_.string(), "HOME=" + desk->dir_.string(),
                                         "SWAYSOCK=" + ipcSocket.string(), "WLR_BACKENDS=headless",
                                         "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"}),
                        desk->dir_, desk->dir_ / "sway.log", -1, -1, as);
    // Up once its output answers, at the size asked, on its IPC socket.
    const bool up = waitUntil(
        [&] {
            // Returning true ends the wait early; `ended()` is checked again below to tell a crash
            // from success.
            if (desk->sway_.ended())
                return true;
            // A failed IPC call gives an empty reply, which parses to an empty array, so the wait
            // simply polls again.
            const QJsonArray outputs =
                QJsonDocument::fromJson(QByteArray::fromStdString(desk->ipc(kGetOutputs))).array();
            for (const QJsonValue& o : outputs) {
                const QJsonObject rect = o.toObject().value(QStringLiteral("rect")).toObject();
                if (rect.value(QStringLiteral("width")).toInt() == width
                    && rect.value(QStringLiteral("height")).toInt() == height)
                    return true;
            }
            return false;
        },
        20s);
    if (!up || desk->sway_.ended()) {
        *why = "sway did not start with an output of " + size + ": " + desk->log();
        return nullptr;
    }
    // Picks the socket, e.g. "wayland-1", skipping its ".lock" file; if several match, the last
    // one iterated is kept.
    for (const fs::directory_entry& e : fs::directory_iterator(desk->dir_)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("wayland-", 0) == 0 && e.path().extension() != ".lock")
            desk->socket_ = e.path().string();
    }

    auto c = std::make_unique<Client>();
    c->display = wl_display_connect(desk->socket_.c_str());
    if (!c->display) {
        *why = "cannot connect to sway's socket " + desk->socket_;
        return nullptr;
    }
    // Static because libwayland keeps the listener's address for as long as the registry lives.
    static const wl_registry_listener listener{&Client::global, &Client::globalRemove};
    c->registry = wl_display_get_registry(c->display);
    wl_registry_add_listener(c->registry, &listener, c.get());
    // After the roundtrip every global event has been delivered and the binds in `global` are
    // done, so the checks below are meaningful.
    c->sync();
    if (!c->seat || !c->keyboards || !c->pointers) {
        *why = "sway offers no seat, virtual keyboard or virtual pointer";
        return nullptr;
    }
    c->pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(c->pointers, c->seat);
    c->keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(c->keyboards, c->seat);
    // The keyboard's keymap: a US keyboard, as xkb's defaults make it.
    c->xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // The rules, model and layout with empty variant and options.
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    c->keymap = c->xkb ? xkb_keymap_new_from_names(c->xkb, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = c->keymap ? xkb_keymap_get_as_string(c->keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    if (!text) {
        *why = "libxkbcommon made no keymap";
        return nullptr;
    }
    // The +1 sends the terminating NUL too, so the compositor receives a null-terminated string of
    // `length` bytes.
    const std::size_t length = std::strlen(text) + 1;
    const int fd = memfd_create("tv-keymap", MFD_CLOEXEC);
    const bool written = fd >= 0 && writeAll(fd, text, length);
    std::free(text);
    if (!written) {
        if (fd >= 0)
            close(fd);
        *why = "cannot write the keymap for the compositor";
        return nullptr;
    }
    zwp_virtual_keyboard_v1_keymap(c->keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, std::uint32_t(length));
    // The roundtrip flushes the request carrying the fd, so closing the test's copy afterwards
    // leaves the compositor's copy intact.
    c->sync();
    close(fd);
    desk->client_ = std::move(c);
    return desk;
}

WaylandDesktop::~WaylandDesktop()
{
    // The connection is closed while sway is still running, before the process is killed and its
    // folder removed.
    client_.reset();
    sway_.kill();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::vector<std::string> WaylandDesktop::programDisplay() const
{
    // Points the program at sway's socket and makes Qt use its Wayland platform.
    return {"WAYLAND_DISPLAY=" + socket_, "QT_QPA_PLATFORM=wayland"};
}

std::string WaylandDesktop::log() const { return readFile(dir_ / "sway.log"); }

std::string WaylandDesktop::ipc(unsigned type) const
{
    const std::string path = (dir_ / "ipc.sock").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that does not fit in `sun_path` returns an empty reply, like any other failure;
    // callers treat empty as "no answer yet".
    if (path.size() >= sizeof address.sun_path)
        return "";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return "";
    std::string reply;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // "i3-ipc", the payload's length and the message's type; no payload.
        char header[14] = {'i', '3', '-', 'i', 'p', 'c'};
        const std::uint32_t fields[2] = {0, type};
        std::memcpy(header + 6, fields, sizeof fields);
        std::uint32_t answer[2] = {};
        // The reply's magic is read over `header` and discarded; `answer[0]` is the payload length
        // that sizes `reply`.
        if (writeAll(fd, header, sizeof header) && readAll(fd, header, 6) && readAll(fd, answer, sizeof answer)) {
            reply.resize(answer[0]);
            if (!readAll(fd, reply.data(), reply.size()))
                reply.clear();
        }
    }
    close(fd);
    return reply;
}

std::vector<View> WaylandDesktop::views() const
{
    std::vector<View> found;
    collectViews(QJsonDocument::fromJson(QByteArray::fromStdString(ipc(kGetTree))).object(), found);
    // Sorted by id, so the last view has the highest id, which the tests' `next` takes as the
    // newest window.
    std::sort(found.begin(), found.end(), [](const View& a, const View& b) { return a.id < b.id; });
    return found;
}

std::optional<View> WaylandDesktop::view(long id) const
{
    for (const View& v : views()) {
        if (v.id == id)
            return v;
    }
    return std::nullopt;
}

std::string WaylandDesktop::describeViews() const
{
    std::string s = "the program's windows:";
    for (const View& v : views()) {
        s += "\n  " + std::to_string(v.id) + " \"" + v.title + "\" " + std::to_string(v.width) + "x"
            + std::to_string(v.height) + " at " + std::to_string(v.x) + "," + std::to_string(v.y)
            + (v.focused ? ", has the keyboard" : "") + (v.fullscreen ? ", full screen" : "")
            + (v.visible ? "" : ", hidden");
    }
    return s;
}

void WaylandDesktop::waitGone(long id, const std::string& what) const
{
    // Polls sway's tree until no window has `id`.
    waitFor([&] { return !view(id); }, what);
}

void WaylandDesktop::click(const View& v, int x, int y)
{
    // `x` and `y` are relative to the view's content origin; the absolute motion is scaled against
    // the output size, so one unit is one pixel.
    const int atX = v.x + x, atY = v.y + y;
    zwlr_virtual_pointer_v1_motion_absolute(client_->pointer, milliseconds(), std::uint32_t(atX),
                                            std::uint32_t(atY), std::uint32_t(width_), std::uint32_t(height_));
    zwlr_virtual_pointer_v1_frame(client_->pointer);
    client_->sync();
    pause(60ms);
    pace_.before(atX, atY);
    // Pressed and let go 40 ms later by the events' times, sent together: a test process that
    // sleeps between them cannot make a long press of it.
    const std::uint32_t t = milliseconds();
    zwlr_virtual_pointer_v1_button(client_->pointer, t, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(client_->pointer);
    zwlr_virtual_pointer_v1_button(client_->pointer, t + 40, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(client_->pointer);
    client_->sync();
    pace_.after();
    pause(60ms);
}

void WaylandDesktop::clickTwips(const View& v, double left, double top, double width, double height)
{
    // 15 twips per pixel, aimed at the centre of the place: left 1500 and width 300 give (1500 +
    // 150) / 15 = 110.
    click(v, int((left + width / 2) / 15), int((top + height / 2) / 15));
}

void WaylandDesktop::sendKey(unsigned long keysym, bool down)
{
    // The protocol names a key by its Linux input code, xkb's key code less 8.
    zwp_virtual_keyboard_v1_key(client_->keyboard, milliseconds(), client_->keycodeOf(keysym) - 8,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

void WaylandDesktop::key(unsigned long keysym)
{
    // Pressed and released together: the program sees the release before it could repeat.
    sendKey(keysym, true);
    sendKey(keysym, false);
    client_->sync();
    pause(30ms);
}

void WaylandDesktop::type(const std::string& text)
{
    // Each byte is used directly as a keysym; for Latin-1 characters the keysym equals the
    // character code, e.g. 'a' gives XK_a.
    for (char c : text)
        key(static_cast<unsigned char>(c));
}

void WaylandDesktop::hold(unsigned long keysym)
{
    // Only the press is sent, so the key stays down until `release`; any repeating is the
    // program's own, following the repeat info sway sends it.
    sendKey(keysym, true);
    client_->sync();
}

void WaylandDesktop::release(unsigned long keysym)
{
    sendKey(keysym, false);
    client_->sync();
}

void WaylandDesktop::numLockOn()
{
    const xkb_mod_index_t num = xkb_keymap_mod_get_index(client_->keymap, XKB_MOD_NAME_NUM);
    // Arguments are depressed, latched, locked and group: only Num Lock's bit is locked, and every
    // other modifier is cleared.
    zwp_virtual_keyboard_v1_modifiers(client_->keyboard, 0, 0, 1u << num, 0);
    client_->sync();
}

} // namespace desktop

#include "latency/servers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

using namespace std::chrono_literals;

bool onPath(const std::string& command)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (access((dir + "/" + command).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

bool pulseModule(const std::string& module)
{
    for (const char* base : {"/usr/lib/pulse-16.1/modules", "/usr/lib/pulse/modules"}) {
        if (fs::exists(fs::path(base) / (module + ".so")))
            return true;
    }
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator("/usr/lib", ec)) {
        if (e.path().filename().string().rfind("pulse-", 0) == 0 && fs::exists(e.path() / "modules" / (module + ".so")))
            return true;
    }
    return false;
}

std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

} // namespace

std::vector<std::string> missingTools()
{
    std::vector<std::string> missing;
    const std::array<std::array<const char*, 2>, 8> tools{{{"jackd", "jackd1"},
                                                           {"pulseaudio", "pulseaudio"},
                                                           {"pactl", "pulseaudio-utils"},
                                                           {"parecord", "pulseaudio-utils"},
                                                           {"paplay", "pulseaudio-utils"},
                                                           {"fluidsynth", "fluidsynth"},
                                                           {"Xvfb", "xvfb"},
                                                           {"openbox", "openbox"}}};
    for (const auto& [command, package] : tools) {
        if (!onPath(command))
            missing.push_back(std::string(command) + " (Debian package " + package + ")");
    }
    if (onPath("pulseaudio") && !pulseModule("module-jack-sink"))
        missing.emplace_back("PulseAudio's JACK sink module-jack-sink (Debian package pulseaudio-module-jack)");
    return missing;
}

void stop(desktop::Child& child, std::chrono::milliseconds grace)
{
    if (child.pid() <= 0 || child.ended())
        return;
    ::kill(child.pid(), SIGTERM);
    if (!desktop::waitUntil([&] { return child.ended(); }, grace))
        child.kill();
}

// ---- JACK ----

JackServer::JackServer(const fs::path& folder, std::string* why) : state_(folder / "jack.state")
{
    const std::string out = run(std::string(TV_JACK_SERVER) + " start " + state_.string() + " 2>&1");
    std::ifstream in(state_);
    std::string word, rest;
    in >> word;
    std::getline(in >> std::ws, rest);
    started_ = word == "started";
    if (started_)
        pid_ = pid_t(std::atol(rest.c_str()));
    if (!started_)
        *why = rest.empty() ? out : rest;
}

JackServer::~JackServer()
{
    // Stops the server `start` started, and no other.
    if (started_)
        run(std::string(TV_JACK_SERVER) + " stop " + state_.string() + " 2>&1");
}

// ---- PulseAudio ----

PulseServer::PulseServer(const fs::path& folder, Sink sink) : folder_(folder)
{
    fs::create_directories(folder_);
    const fs::path script = folder_ / "server.pa";
    std::ofstream pa(script);
    pa << "load-module module-native-protocol-unix socket=" << (folder_ / "native").string() << " auth-anonymous=1\n";
    if (sink == Sink::Jack)
        pa << "load-module module-jack-sink sink_name=tv_bench_jack channels=2 connect=no client_name="
           << kJackSinkClient << "\n";
    else
        pa << "load-module module-null-sink sink_name=" << kNullSink << " rate=48000 channels=2 format=s16le\n";
    pa.close();
    // A server of its own: its files in its folder, no other configuration, no D-Bus, never
    // exiting on its own; its clients find it by PULSE_SERVER only.
    server_ = desktop::Child({"pulseaudio", "-n", "-F", script.string(), "--daemonize=no", "--exit-idle-time=-1",
                              "--use-pid-file=no", "--disallow-exit", "--log-target=stderr"},
                             desktop::environmentWith({"PULSE_SERVER", "DBUS_SESSION_BUS_ADDRESS"},
                                         {"HOME=" + folder_.string(), "XDG_RUNTIME_DIR=" + folder_.string(),
                                          "XDG_CONFIG_HOME=" + folder_.string()}),
                             folder_, folder_ / "server.log");
}

PulseServer::~PulseServer()
{
    stop(server_);
}

bool PulseServer::ready(std::string* why)
{
    const bool up = desktop::waitUntil(
        [&] {
            if (server_.ended())
                return false;
            return run("pactl -s " + address() + " info 2>/dev/null").find("Default Sink") != std::string::npos;
        },
        15s);
    if (!up)
        *why = "the PulseAudio server did not come up: " + desktop::readFile(folder_ / "server.log");
    return up;
}

std::vector<std::string> PulseServer::clientEnvironment() const
{
    return {"PULSE_SERVER=" + address()};
}

std::string PulseServer::streams() const
{
    return run("pactl -s " + address() + " list sink-inputs 2>/dev/null");
}

// ---- Sound files ----

namespace {

void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v)
{
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}

} // namespace

void writeSine(const fs::path& file, double seconds)
{
    constexpr int rate = 48000;
    const auto frames = std::uint32_t(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + frames * 4);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 2);
    put32(out, rate);
    put32(out, rate * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 4);
    const double amplitude = 32767 * std::pow(10.0, -12 / 20.0);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * 440.0 * i / rate)));
        put16(out, std::uint16_t(v));
        put16(out, std::uint16_t(v));
    }
}

Dropouts countDropouts(const fs::path& wav, double t0, double t1)
{
    Dropouts d;
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        return d;
    // The chunks: "fmt " says the rate, "data" holds the frames (parecord may leave its size 0
    // or too large when stopped: the rest of the file is taken).
    int rate = 0, channels = 0, bits = 0;
    size_t data = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
            std::uint16_t ch = 0, b = 0;
            std::uint32_t r = 0;
            std::memcpy(&ch, &bytes[at + 10], 2);
            std::memcpy(&r, &bytes[at + 12], 4);
            std::memcpy(&b, &bytes[at + 22], 2);
            channels = ch;
            rate = int(r);
            bits = b;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            data = at + 8;
            dataSize = std::min<size_t>(size ? size : bytes.size(), bytes.size() - data);
            break;
        }
        at += 8 + size + (size & 1);
    }
    if (!data || channels != 2 || bits != 16 || rate <= 0)
        return d;
    const size_t frames = dataSize / 4;
    std::vector<std::int16_t> s(frames * 2);
    std::memcpy(s.data(), &bytes[data], frames * 4);
    const auto zero = [&](size_t k) { return s[2 * k] == 0 && s[2 * k + 1] == 0; };
    const auto loudNear = [&](size_t from, size_t to) {
        for (size_t i = 2 * from; i < 2 * to && i < s.size(); ++i) {
            if (std::abs(int(s[i])) > 300)
                return true;
        }
        return false;
    };
    const size_t i0 = size_t(t0 * rate);
    const size_t i1 = std::min(frames, size_t(t1 * rate));
    const auto minRun = size_t(std::lround(0.002 * rate));
    const auto flank = size_t(0.02 * rate);
    for (size_t k = i0; k < i1;) {
        if (!zero(k)) {
            ++k;
            continue;
        }
        size_t j = k;
        while (j < i1 && zero(j))
            ++j;
        if (j - k >= minRun && k > 0 && loudNear(k >= flank ? k - flank : 0, k) && loudNear(j, std::min(frames, j + flank))) {
            const double ms = 1000.0 * double(j - k) / rate;
            ++d.runs;
            d.totalMs += ms;
            d.longestMs = std::max(d.longestMs, ms);
        }
        k = j;
    }
    d.read = true;
    return d;
}

} // namespace bench

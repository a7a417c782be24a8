/*
 * Runs a private PulseAudio server as a child process and records from it, for tests. The
 * constructor writes a startup script into the folder that names a Unix socket there and one sink,
 * then start() launches pulseaudio with only that script. pause, resume, terminate and the
 * destructor signal that child's own process id. pactl and parecord reach the server only through
 * its socket address. readRecording parses the WAVE file a Recorder leaves, and loudest and
 * countDropouts measure its samples over a window of seconds.
 */
#include "support/pulse_server.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace sound_servers {

using namespace std::chrono_literals;

std::string commandOutput(const std::string& command)
{
    std::string out;
    // popen runs the command through the shell; if it cannot start, the result is empty. Output is
    // read until fread returns 0, then pclose waits for the command to exit.
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

bool onPath(const std::string& command)
{
    const char* path = std::getenv("PATH");
    // With PATH unset, only these two directories are searched.
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // X_OK asks whether dir/command exists and this process may execute it; the first
        // directory that has it ends the search.
        if (access((dir + "/" + command).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

void stop(desktop::Child& child, std::chrono::milliseconds grace)
{
    // Nothing to do for a child never started (pid 0 or less) or one that has already ended.
    if (child.pid() <= 0 || child.ended())
        return;
    ::kill(child.pid(), SIGTERM);
    // SIGTERM gives the process until grace to exit on its own; only if it has not does
    // Child::kill end it.
    if (!desktop::waitUntil([&] { return child.ended(); }, grace))
        child.kill();
}

// ---- PulseServer ----

PulseServer::PulseServer(const fs::path& folder, Sink sink) : folder_(folder)
{
    // The folder holds the script, the socket, the log and, through HOME and the XDG variables set
    // in start(), the server's runtime files.
    fs::create_directories(folder_);
    std::ofstream pa(folder_ / "server.pa");
    // auth-anonymous=1 lets pactl and parecord connect without a cookie; the socket name "native"
    // is the one address() and listening() use.
    pa << "load-module module-native-protocol-unix socket=" << (folder_ / "native").string()
       << " auth-anonymous=1\n";
    // connect=no leaves the JACK ports unconnected; the null sink is fixed at 48 kHz 16-bit
    // stereo, the only format readRecording accepts.
    if (sink == Sink::Jack)
        pa << "load-module module-jack-sink sink_name=tv_bench_jack channels=2 connect=no client_name="
           << kJackSinkClient << "\n";
    else
        pa << "load-module module-null-sink sink_name=" << kNullSink << " rate=48000 channels=2 format=s16le\n";
    // Closing flushes the script before pulseaudio reads it in start().
    pa.close();
    start();
}

PulseServer::~PulseServer()
{
    // A stopped process does not act on SIGTERM until it is continued, so a paused server is
    // resumed first.
    resume();
    stop(server_);
}

void PulseServer::start()
{
    // A server of its own: its files in its folder, no other configuration, no D-Bus, never
    // exiting on its own.
    server_ =
        desktop::Child({"pulseaudio", "-n", "-F", (folder_ / "server.pa").string(), "--daemonize=no",
                        "--exit-idle-time=-1", "--use-pid-file=no", "--disallow-exit", "--log-target=stderr"},
                       desktop::environmentWith({"PULSE_SERVER", "DBUS_SESSION_BUS_ADDRESS"},
                                                {"HOME=" + folder_.string(), "XDG_RUNTIME_DIR=" + folder_.string(),
                                                 "XDG_CONFIG_HOME=" + folder_.string()}),
                       folder_, folder_ / "server.log");
}

void PulseServer::terminate()
{
    resume();
    // A longer grace than stop()'s default of 3 s, before SIGKILL.
    stop(server_, 10s);
}

void PulseServer::pause()
{
    // Signalled only while this child is still running, so a pid of an ended child is never hit.
    if (server_.pid() > 0 && !server_.ended())
        ::kill(server_.pid(), SIGSTOP);
}

void PulseServer::resume()
{
    if (server_.pid() > 0 && !server_.ended())
        ::kill(server_.pid(), SIGCONT);
}

bool PulseServer::listening() const
{
    std::error_code ec;
    // The error_code form makes a missing socket give false rather than throw.
    return fs::is_socket(folder_ / "native", ec);
}

bool PulseServer::ready(std::string* why, std::chrono::milliseconds limit)
{
    const bool up = desktop::waitUntil(
        [&] {
            // Returning false keeps waitUntil polling, so a server that has exited fails only once
            // limit runs out.
            if (server_.ended())
                return false;
            // pactl's errors are discarded, so a refused connection prints nothing; "Default Sink"
            // appears once the server answers.
            return pactl("info").find("Default Sink") != std::string::npos;
        },
        limit);
    if (!up)
        *why = "the PulseAudio server did not come up: " + desktop::readFile(folder_ / "server.log");
    return up;
}

std::vector<std::string> PulseServer::clientEnvironment() const { return {"PULSE_SERVER=" + address()}; }

std::string PulseServer::streams() const { return pactl("list sink-inputs"); }

std::string PulseServer::pactl(const std::string& arguments) const
{
    // arguments go into the shell command line as they are; stderr is dropped, so a failure yields
    // empty or partial text.
    return commandOutput("pactl -s " + address() + " " + arguments + " 2>/dev/null");
}

// ---- Recorder ----

Recorder::Recorder(const PulseServer& server, const fs::path& wav, int latencyMs) : wav_(wav)
{
    // Records the monitor source of the sink named kNullSink, in the format readRecording expects.
    std::vector<std::string> argv{
        "parecord",         "-d",           std::string(PulseServer::kNullSink) + ".monitor",
        "--rate=48000",     "--channels=2", "--format=s16le",
        "--file-format=wav"};
    // With 0 or less, no latency is asked and the server chooses its own pace.
    if (latencyMs > 0)
        argv.push_back("--latency-msec=" + std::to_string(latencyMs));
    argv.push_back(wav.string());
    // The child's environment drops any inherited PULSE_SERVER and takes this server's address;
    // its log goes beside the WAVE file.
    recorder_ = desktop::Child(argv, desktop::environmentWith({"PULSE_SERVER"}, server.clientEnvironment()),
                               wav.parent_path(), wav.string() + ".log");
}

bool Recorder::recording() const
{
    // Past the header (44 bytes) by 10 ms of frames.
    std::error_code ec;
    const auto size = fs::file_size(wav_, ec);
    // A frame is 4 bytes (two 16-bit channels), so 480 frames, 10 ms at 48 kHz, is 1920 bytes: the
    // file must exceed 1964 bytes. A missing file sets ec and gives false.
    return !ec && size > 44 + 4 * 480;
}

Recorder::~Recorder() { finish(); }

void Recorder::finish()
{
    // SIGINT first, so parecord can write the header sizes within 5 s; stop() then returns at once
    // if it ended, else terminates it.
    if (recorder_.pid() > 0 && !recorder_.ended()) {
        ::kill(recorder_.pid(), SIGINT);
        desktop::waitUntil([&] { return recorder_.ended(); }, 5s);
    }
    stop(recorder_);
}

// ---- Recordings ----

Recording readRecording(const fs::path& wav)
{
    Recording r;
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fewer than 12 bytes, or no "RIFF" tag, gives an empty Recording with read false.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        return r;
    // The chunks: "fmt " says the rate, "data" holds the frames.
    int rate = 0, channels = 0, bits = 0;
    size_t data = 0, dataSize = 0;
    // Chunks begin after the 12-byte RIFF header; each has a 4-byte tag and a 4-byte little-endian
    // size, copied with memcpy to avoid unaligned reads.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        // Within "fmt ", the body starts 8 bytes in: channels at +10, sample rate at +12, bits per
        // sample at +22.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
            std::uint16_t ch = 0, b = 0;
            std::uint32_t rt = 0;
            std::memcpy(&ch, &bytes[at + 10], 2);
            std::memcpy(&rt, &bytes[at + 12], 4);
            std::memcpy(&b, &bytes[at + 22], 2);
            channels = ch;
            rate = int(rt);
            bits = b;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            data = at + 8;
            // A size of 0, or one past the end, takes the rest of the file: data at 44 in a 10
            // 000-byte file gives 9 956 bytes.
            dataSize = std::min<size_t>(size ? size : bytes.size(), bytes.size() - data);
            break;
        }
        // Chunks are padded to an even length, so an odd size skips one more byte.
        at += 8 + size + (size & 1);
    }
    // Accepts only a "data" chunk found after a "fmt " that says 16-bit stereo with a positive
    // rate.
    if (!data || channels != 2 || bits != 16 || rate <= 0)
        return r;
    r.rate = rate;
    // Whole frames only: 9 956 bytes gives 2 489 frames, 4 978 samples, and the last 0 to 3 bytes
    // are dropped.
    r.samples.resize(dataSize / 4 * 2);
    std::memcpy(r.samples.data(), &bytes[data], r.samples.size() * 2);
    r.read = true;
    return r;
}

int loudest(const Recording& r, double t0, double t1)
{
    int peak = 0;
    // Seconds become interleaved sample indices: t0 = 0.5 at 48 000 Hz is frame 24 000, sample 48
    // 000. Negative times clamp to 0, both ends to the sample count.
    const size_t i0 = std::min(r.samples.size(), 2 * size_t(std::max(0.0, t0) * r.rate));
    const size_t i1 = std::min(r.samples.size(), 2 * size_t(std::max(0.0, t1) * r.rate));
    for (size_t i = i0; i < i1; ++i)
        peak = std::max(peak, std::abs(int(r.samples[i])));
    return peak;
}

Dropouts countDropouts(const fs::path& wav, double t0, double t1)
{
    Dropouts d;
    const Recording r = readRecording(wav);
    if (!r.read)
        return d;
    const std::vector<std::int16_t>& s = r.samples;
    const size_t frames = r.frames();
    // A frame is silent only if both channels are exactly zero.
    const auto zero = [&](size_t k) { return s[2 * k] == 0 && s[2 * k + 1] == 0; };
    const auto loudNear = [&](size_t from, size_t to) {
        // Scans frames from up to to, as interleaved indices, and stops at the end of the samples.
        for (size_t i = 2 * from; i < 2 * to && i < s.size(); ++i) {
            if (std::abs(int(s[i])) > 300)
                return true;
        }
        return false;
    };
    const size_t i0 = size_t(t0 * r.rate);
    const size_t i1 = std::min(frames, size_t(t1 * r.rate));
    // At 48 kHz, a run needs 96 frames (2 ms) and the flanks span 960 frames (20 ms).
    const auto minRun = size_t(std::lround(0.002 * r.rate));
    const auto flank = size_t(0.02 * r.rate);
    for (size_t k = i0; k < i1;) {
        if (!zero(k)) {
            ++k;
            continue;
        }
        size_t j = k;
        while (j < i1 && zero(j))
            ++j;
        // A run counts only if long enough, not at frame 0, and with sound in the 20 ms both
        // before and after, so silence before playback starts or after it ends is not a dropout. A
        // run cut at i1 is measured only up to i1.
        if (j - k >= minRun && k > 0 && loudNear(k >= flank ? k - flank : 0, k)
            && loudNear(j, std::min(frames, j + flank))) {
            // E.g. 240 frames at 48 kHz is 5 ms.
            const double ms = 1000.0 * double(j - k) / r.rate;
            ++d.runs;
            d.totalMs += ms;
            d.longestMs = std::max(d.longestMs, ms);
        }
        // Resumes after the run, whether it counted or not, so each run is seen once.
        k = j;
    }
    d.read = true;
    return d;
}

} // namespace sound_servers

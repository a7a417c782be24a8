/*
 * Finds which commands, and which PulseAudio JACK sink module, the benchmark needs but cannot
 * find. It also starts and stops the benchmark's JACK server through the TV_JACK_SERVER command
 * and writes the sine-tone file. JackServer gives that command the same state file for `start` and
 * `stop`. It reads the outcome of `start` from that file, so the destructor stops a server only
 * when this object's start succeeded.
 */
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

bool pulseModule(const std::string& module)
{
    // Looks in the fixed module folders first, then in any /usr/lib/pulse-* folder.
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

} // namespace

std::vector<std::string> missingTools()
{
    using sound_servers::onPath;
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
    // The module is checked only when pulseaudio itself was found, so a missing pulseaudio yields
    // its own line and not a second one.
    if (onPath("pulseaudio") && !pulseModule("module-jack-sink"))
        missing.emplace_back("PulseAudio's JACK sink module-jack-sink (Debian package pulseaudio-module-jack)");
    return missing;
}

// ---- JACK ----

JackServer::JackServer(const fs::path& folder, std::string* why) : state_(folder / "jack.state")
{
    // stderr is merged into the output so that it can serve as the reason when the state file
    // gives none.
    const std::string out =
        sound_servers::commandOutput(std::string(TV_JACK_SERVER) + " start " + state_.string() + " 2>&1");
    std::ifstream in(state_);
    std::string word, rest;
    in >> word;
    // The state file holds a word and then the rest of its line: "started 12345" gives a started
    // server with process id 12345.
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
        sound_servers::commandOutput(std::string(TV_JACK_SERVER) + " stop " + state_.string() + " 2>&1");
}

// ---- Sound files ----

namespace {

// Writes the low byte first, the little-endian order that WAV fields use.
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
    // Truncates: 2.5 seconds gives 120000 frames of 4 bytes each.
    const auto frames = std::uint32_t(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 header bytes plus the data, 480036 for
    // 120000 frames.
    put32(out, 36 + frames * 4);
    out.write("WAVEfmt ", 8);
    // A 16-byte PCM format chunk with 2 channels, a byte rate of 192000, blocks of 4 bytes and
    // 16-bit samples.
    put32(out, 16);
    put16(out, 1);
    put16(out, 2);
    put32(out, rate);
    put32(out, rate * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 4);
    // -12 dBFS of full scale, about 8231.
    const double amplitude = 32767 * std::pow(10.0, -12 / 20.0);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * 440.0 * i / rate)));
        // The same sample goes to left and right, interleaved, so both channels carry the tone.
        put16(out, std::uint16_t(v));
        put16(out, std::uint16_t(v));
    }
}

} // namespace bench

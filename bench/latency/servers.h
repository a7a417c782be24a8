#pragma once
// The servers and players that the latency benchmark starts, each a child process that it stops
// by its own process id (never by name): the JACK server through the desktop tests' fixture
// (tv_jack_server, which never stops a server it did not start), PulseAudio servers of its own
// on sockets in its own folder, FluidSynth's own player, paplay and parecord.

#include "desktop/x_desktop.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

// What the benchmark needs that this computer lacks, one line each (the command and its Debian
// package); empty when all is there.
std::vector<std::string> missingTools();

// The JACK server of the benchmark: started on the dummy driver, 48 kHz, period 256, as the
// desktop tests start theirs, under the name JACK_DEFAULT_SERVER gives (the benchmark's own).
class JackServer {
public:
    // Starts it; *why says why not (a server the benchmark did not start already runs: it is
    // left alone).
    JackServer(const fs::path& folder, std::string* why);
    ~JackServer();
    bool started() const { return started_; }
    // The server's process id (0 when it did not start).
    pid_t pid() const { return pid_; }

private:
    fs::path state_;
    bool started_ = false;
    pid_t pid_ = 0;
};

// A PulseAudio server of the benchmark's own, on a socket in `folder`, with one sink: a JACK
// sink (its ports a client named kJackSinkClient, connected to nothing) or a null sink
// (kNullSink, at 48 kHz, 16-bit stereo).
class PulseServer {
public:
    enum class Sink { Jack, Null };
    static constexpr const char* kJackSinkClient = "tv_bench_sink";
    static constexpr const char* kNullSink = "tv_bench_null";

    PulseServer(const fs::path& folder, Sink sink);
    ~PulseServer();
    // Whether it answers; else why not in *why.
    bool ready(std::string* why);
    // "unix:<socket>", for PULSE_SERVER.
    std::string address() const { return "unix:" + (folder_ / "native").string(); }
    // The environment a client of this server runs with.
    std::vector<std::string> clientEnvironment() const;
    // What pactl says of the playback streams (for the buffer a stream holds in the end).
    std::string streams() const;

private:
    fs::path folder_;
    desktop::Child server_;
};

// Stops a child gently (SIGTERM, then SIGKILL after `grace`) and reaps it.
void stop(desktop::Child& child, std::chrono::milliseconds grace = std::chrono::milliseconds(3000));

// Writes a 16-bit stereo sine (440 Hz, -12 dBFS) of `seconds` at 48 kHz.
void writeSine(const fs::path& file, double seconds);

// Dropouts in a 16-bit stereo recording, counted as /work/shared's zruns.py counts them: runs of
// at least 2 ms of frames that are exactly 0 on both channels, with sound (a sample above 300)
// within 20 ms before and after, between t0 and t1 seconds of the file.
struct Dropouts {
    int runs = 0;
    double totalMs = 0;
    double longestMs = 0;
    bool read = false;  // the file could be read
};
Dropouts countDropouts(const fs::path& wav, double t0, double t1);

} // namespace bench

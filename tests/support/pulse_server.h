#pragma once
// A PulseAudio server of a test's own (or the latency benchmark's), started as a child process on a
// socket in its own folder, with one sink, and stopped by its own process id (never by name); and
// parecord of its null sink's monitor into a WAVE file, with what such a recording holds.
//
// As root, pulseaudio warns that it is not meant to run as root, and runs.

#include "desktop/x_desktop.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace sound_servers {

namespace fs = std::filesystem;

// Whether the command is on PATH.
bool onPath(const std::string& command);
// What a shell command prints on its standard output.
std::string commandOutput(const std::string& command);

// Stops a child gently (SIGTERM, then SIGKILL after `grace`) and reaps it.
void stop(desktop::Child& child, std::chrono::milliseconds grace = std::chrono::milliseconds(3000));

// A PulseAudio server on a socket in `folder`, with one sink: a JACK sink (its ports a client
// named kJackSinkClient, connected to nothing) or a null sink (kNullSink, at 48 kHz, 16-bit
// stereo). Started by the constructor; its clients find it by PULSE_SERVER only.
class PulseServer {
public:
    enum class Sink { Jack, Null };
    static constexpr const char* kJackSinkClient = "tv_bench_sink";
    static constexpr const char* kNullSink = "tv_null";

    PulseServer(const fs::path& folder, Sink sink);
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Whether it answers within `limit`; else why not in *why.
    bool ready(std::string* why, std::chrono::milliseconds limit = std::chrono::seconds(15));
    // Stops it as a desktop's session does (SIGTERM), and waits until it has ended.
    void terminate();
    // Starts it again on the same socket, with the same sink.
    void start();
    // Stops its process where it stands (SIGSTOP), as a server that hangs: the connections stay
    // open and the socket takes new ones, but it answers nothing until resume() (SIGCONT).
    void pause();
    void resume();
    // Whether it listens on its socket (it may not answer yet).
    bool listening() const;
    // "unix:<socket>", for PULSE_SERVER.
    std::string address() const { return "unix:" + (folder_ / "native").string(); }
    // The environment a client of this server runs with.
    std::vector<std::string> clientEnvironment() const;
    // What pactl says of the playback streams (for the buffer a stream holds in the end).
    std::string streams() const;
    // Runs pactl on this server with these arguments; what it printed.
    std::string pactl(const std::string& arguments) const;

private:
    fs::path folder_;
    desktop::Child server_;
};

// parecord of the null sink's monitor of a server into a 16-bit stereo WAVE file at 48 kHz, from
// construction until finish() (or its end). With latencyMs, the server hands it what it records in
// pieces of that length (else at the server's pace, which may keep a second or two back: a short
// recording would then stop before what it was to hear).
class Recorder {
public:
    Recorder(const PulseServer& server, const fs::path& wav, int latencyMs = 0);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    // Whether what it records has begun to reach the file. A null sink renders up to two seconds
    // ahead at first, and its monitor hands over nothing before the end of such a block: a test
    // plays once this holds.
    bool recording() const;
    // Stops it so that the file is complete (parecord writes the header's sizes on SIGINT).
    void finish();

private:
    fs::path wav_;
    desktop::Child recorder_;
};

// The frames of a 16-bit stereo WAVE file (parecord may leave its sizes 0 or too large when
// stopped: the rest of the file is taken), interleaved; empty where the file cannot be read as
// such.
struct Recording {
    int rate = 0;
    std::vector<std::int16_t> samples; // left, right, left, right ...
    bool read = false;
    std::size_t frames() const { return samples.size() / 2; }
};
Recording readRecording(const fs::path& wav);

// The loudest sample (0 to 32768) between t0 and t1 seconds of a recording.
int loudest(const Recording& recording, double t0, double t1);

// Dropouts in a recording, counted as /work/shared's zruns.py counts them: runs of at least 2 ms
// of frames that are exactly 0 on both channels, with sound (a sample above 300) within 20 ms
// before and after, between t0 and t1 seconds of the file.
struct Dropouts {
    int runs = 0;
    double totalMs = 0;
    double longestMs = 0;
    bool read = false; // the file could be read
};
Dropouts countDropouts(const fs::path& wav, double t0, double t1);

} // namespace sound_servers

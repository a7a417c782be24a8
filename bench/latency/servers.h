#pragma once
// The servers and players that the latency benchmark starts, each a child process that it stops
// by its own process id (never by name): the JACK server through the desktop tests' fixture
// (tv_jack_server, which never stops a server it did not start), PulseAudio servers of its own
// on sockets in its own folder (those of the sound output's tests), FluidSynth's own player,
// paplay and parecord.

#include "desktop/x_desktop.h"
#include "support/pulse_server.h"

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

// Its PulseAudio servers, their recordings and what the recordings hold are the tests' own
// (tests/support/pulse_server.h).
using sound_servers::countDropouts;
using sound_servers::Dropouts;
using sound_servers::PulseServer;
using sound_servers::Recorder;
using sound_servers::stop;

// Writes a 16-bit stereo sine (440 Hz, -12 dBFS) of `seconds` at 48 kHz.
void writeSine(const fs::path& file, double seconds);

} // namespace bench

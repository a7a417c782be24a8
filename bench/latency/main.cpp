// The latency benchmark (`make bench-latency`): how long a note takes from a MIDI instrument's
// note-on to its first sound, and how often the sound drops out on a busy computer, for this
// build of the program beside another build (today's, say), FluidSynth's own player and paplay.
//
// One JACK server (jackd on its dummy driver, 48 kHz, period 256) carries both ends on its own
// clock. A measuring client (probe.h) is the instrument: the program lists its port, and the
// benchmark picks it in the device list of pp (before play) on a desktop of its own (Xvfb and
// openbox, as the desktop tests do), as a person does. The program plays to a PulseAudio server
// of the benchmark's own whose only sink is a JACK sink, whose ports the measuring client
// listens to: the latency is the count of frames from the frame the note-on was written at to
// the first sample above -50 dBFS. FluidSynth's own player (the fluidsynth command, its JACK MIDI
// input connected to the instrument) plays through the same servers.
//
// The dropouts: each player plays notes for a while (a note every 250 ms) to a second PulseAudio
// server whose only sink is a null sink, recorded with parecord from the sink's monitor, while
// busy loops of the benchmark (four threads, --busy-loops) keep as many cores busy; paplay of a
// sine is recorded the same way.
// A dropout is a run of at least 2 ms of digital silence with sound on both sides.
//
// The benchmark starts its servers and stops them, and never one that it did not start; where
// it cannot run (a tool missing, a JACK server already running) it says so and stops.
#include "desktop/session_steps.h"
#include "desktop/x_desktop.h"
#include "latency/probe.h"
#include "latency/servers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using bench::PulseServer;
namespace fs = std::filesystem;

const std::string kFluidClient = "tv_bench_fluidsynth_";

// The JACK server's process, for an interrupted run: it runs in a session of its own.
std::atomic<pid_t> g_jackServer{0};

// Ctrl+C or a kill: the JACK server, and every process of this one's group (the sound servers,
// the desktop, the players), are stopped before the benchmark ends.
void onInterrupt(int signal)
{
    std::signal(SIGTERM, SIG_IGN);
    if (const pid_t jack = g_jackServer.load())
        ::kill(jack, SIGTERM);
    ::kill(0, SIGTERM);
    _exit(128 + signal);
}

struct Player {
    enum class Kind { Program, FluidSynth, Paplay };
    Kind kind = Kind::Program;
    std::string label;
    fs::path program;                      // Program
    std::vector<std::string> environment;  // Program: more settings
    int period = 0, periods = 0;           // FluidSynth: 0 for its defaults
    int paplayMs = 20;                     // Paplay
    bool latency = true;                   // measured for latency (paplay: no)
};

struct Result {
    std::vector<double> ms;  // one latency a note heard
    int missed = 0;
    std::optional<bench::Dropouts> dropouts;
    std::string says;          // the program's line about its note output
    std::string bufferAfter;   // what the null sink's server said of the stream in the end
    std::string bufferTimed;   // what the JACK sink's server said of it after the timed notes
    std::string failure;
    std::string output;        // --verbose: what the program wrote
};

struct Options {
    fs::path program = TV_PROGRAM;
    std::vector<fs::path> others;
    int notes = 25;
    double seconds = 30;
    std::vector<std::string> programSettings;  // one run of the program each: its TASTEVOLO_NOTE_BUFFER_FRAMES
    std::vector<std::string> fluidSettings{"", "128x8", "960x2"};
    std::vector<int> paplayMs{20};
    bool dropouts = true;
    fs::path keep;
    bool verbose = false;
    int rounds = 1;
    std::vector<std::string> programEnvironment;  // --program-env NAME=VALUE, for every program run
    int busyLoops = 4;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const double at = p * double(v.size() - 1);
    const auto lo = size_t(std::floor(at));
    const auto hi = size_t(std::ceil(at));
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

// Busy loops, each on a thread of its own, while it lives.
class BusyLoops {
public:
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                volatile unsigned long n = 0;
                while (!stop_.load(std::memory_order_relaxed))
                    n = n + 1;
            });
    }
    ~BusyLoops()
    {
        stop_ = true;
        for (std::thread& t : threads_)
            t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

class Bench {
public:
    Bench(const Options& options, const fs::path& folder, bench::Probe& probe, desktop::XDesktop& desk,
          PulseServer& jackPulse, PulseServer* nullPulse)
        : o_(options), folder_(folder), probe_(probe), desk_(desk), jackPulse_(jackPulse), nullPulse_(nullPulse)
    {
    }

    Result run(const Player& p)
    {
        Result r;
        try {
            if (p.latency)
                latency(p, r);
            if (nullPulse_)
                dropouts(p, r);
        } catch (const std::exception& e) {
            r.failure = e.what();
        }
        return r;
    }

private:
    // The notes, timed: each once the input has been quiet for 300 ms (a note's tail has died
    // away), released 150 ms after it was heard.
    void measureNotes(Result& r)
    {
        const int warmUp = 2;
        const std::array<int, 5> keys{60, 62, 64, 65, 67};
        for (int i = 0; i < warmUp + o_.notes; ++i) {
            const auto key = std::uint8_t(keys[size_t(i) % keys.size()]);
            probe_.takePeak();
            if (!desktop::waitUntil([&] { return probe_.quietFrames() >= probe_.sampleRate() * 3 / 10; }, 10s))
                throw std::runtime_error("the input never fell quiet between two notes (loudest sample " +
                                         std::to_string(probe_.takePeak()) + ")");
            probe_.sendTimed(0x90, key, 100);
            const bool heard = desktop::waitUntil([&] { return probe_.heardAfter().has_value(); }, 2s);
            if (i >= warmUp) {
                if (heard)
                    r.ms.push_back(1000.0 * double(*probe_.heardAfter()) / probe_.sampleRate());
                else
                    ++r.missed;
            }
            desktop::pause(150ms);
            probe_.send(0x80, key, 64);
        }
    }

    // A note every 250 ms, each released after 230 ms, over the keys of the piano's middle.
    void playNotes(double seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
            const auto key = std::uint8_t(48 + (i * 7) % 25);
            probe_.send(0x90, key, 100);
            std::this_thread::sleep_for(230ms);
            probe_.send(0x80, key, 64);
            std::this_thread::sleep_for(20ms);
        }
    }

    // The program on the desktop, its output on `pulse`, the instrument picked in pp's list.
    std::unique_ptr<desktop::Program> openProgram(const Player& p, const PulseServer& pulse)
    {
        auto program = std::make_unique<desktop::Program>(p.program);
        std::vector<std::string> env = pulse.clientEnvironment();
        env.insert(env.end(), {"TASTEVOLO_SOUND_LOG=", "SDL_AUDIODRIVER=",
                               std::string("JACK_DEFAULT_SERVER=") + std::getenv("JACK_DEFAULT_SERVER")});
        env.insert(env.end(), o_.programEnvironment.begin(), o_.programEnvironment.end());
        env.insert(env.end(), p.environment.begin(), p.environment.end());
        program->start(desk_, true, env);
        desktop::newPlayer(desk_, *program, "anna", "", true);
        desktop::login(desk_, 0, "");
        desktop::openWithMidiDevice(desk_, desktop::kGames[0], probe_.midiPlace());
        desktop::waitFor([&] { return probe_.midiConnected(); }, "the program to connect to the instrument");
        return program;
    }

    static std::string noteLine(const desktop::Program& program)
    {
        std::istringstream out(program.output());
        for (std::string line; std::getline(out, line);) {
            if (line.rfind("Note player:", 0) == 0)
                return line;
        }
        return "(no line about the note player)\n" + program.output();
    }

    void closeProgram(desktop::Program& program)
    {
        desk_.sendClose(desk_.waitShown("Form_piano"));
        program.waitExit();
    }

    desktop::Child startFluidSynth(const Player& p, const PulseServer& pulse, int* stdinFd)
    {
        // A client name of its own each time: the server may still be taking the last one's ports
        // away.
        const std::string client = kFluidClient + std::to_string(++fluidRuns_);
        std::vector<std::string> argv{"fluidsynth", "-a", "pulseaudio", "-m", "jack", "-r", "48000",
                                      "-o", "midi.jack.id=" + client, "-o", "shell.prompt="};
        if (p.period > 0)
            argv.insert(argv.end(), {"-z", std::to_string(p.period), "-c", std::to_string(p.periods)});
        argv.push_back(TV_SOUNDFONT);
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("no pipe for fluidsynth");
        // Its shell reads the pipe, which stays open while it plays.
        desktop::Child child(argv, desktop::environmentWith({"PULSE_SERVER"}, pulse.clientEnvironment()), folder_,
                             folder_ / "fluidsynth.log", -1, fds[0]);
        close(fds[0]);
        *stdinFd = fds[1];
        std::vector<std::string> inputs;
        desktop::waitFor(
            [&] {
                inputs = probe_.ports(client + ":", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
                return !inputs.empty() || child.ended();
            },
            "fluidsynth's MIDI input on the JACK server");
        if (inputs.empty() || !probe_.connectMidiTo(inputs.front()))
            throw std::runtime_error("fluidsynth did not start: " + desktop::readFile(folder_ / "fluidsynth.log"));
        return child;
    }

    void latency(const Player& p, Result& r)
    {
        if (p.kind == Player::Kind::Program) {
            auto program = openProgram(p, jackPulse_);
            measureNotes(r);
            r.bufferTimed = jackPulse_.streams();
            r.says = noteLine(*program);
            if (o_.verbose)
                r.output = program->output();
            closeProgram(*program);
        } else {
            int in = -1;
            desktop::Child fluid = startFluidSynth(p, jackPulse_, &in);
            desktop::pause(500ms);
            measureNotes(r);
            r.bufferTimed = jackPulse_.streams();
            close(in);
            bench::stop(fluid);
        }
    }

    void dropouts(const Player& p, Result& r)
    {
        const fs::path wav = folder_ / ("capture-" + std::to_string(++captures_) + ".wav");
        std::unique_ptr<desktop::Program> program;
        desktop::Child fluid;
        int in = -1;
        if (p.kind == Player::Kind::Program)
            program = openProgram(p, *nullPulse_);
        else if (p.kind == Player::Kind::FluidSynth)
            fluid = startFluidSynth(p, *nullPulse_, &in);
        bench::Recorder recorder(*nullPulse_, wav);
        desktop::pause(1s);
        desktop::Child paplay;
        {
            BusyLoops busy(o_.busyLoops);
            if (p.kind == Player::Kind::Paplay) {
                const fs::path sine = folder_ / "sine.wav";
                if (!fs::exists(sine))
                    bench::writeSine(sine, o_.seconds + 1);
                paplay = desktop::Child({"paplay", "--latency-msec=" + std::to_string(p.paplayMs), sine.string()},
                                        desktop::environmentWith({"PULSE_SERVER"}, nullPulse_->clientEnvironment()), folder_,
                                        folder_ / "paplay.log");
                desktop::pause(std::chrono::milliseconds(int(1000 * (o_.seconds + 0.5))));
            } else {
                playNotes(o_.seconds);
            }
            r.bufferAfter = nullPulse_->streams();
        }
        desktop::pause(500ms);
        recorder.finish();
        bench::stop(paplay);
        if (program)
            closeProgram(*program);
        if (in >= 0)
            close(in);
        bench::stop(fluid);
        // The first second is the recorder's own start, the player is then settled.
        r.dropouts = bench::countDropouts(wav, 1.5, 1.0 + o_.seconds);
        if (o_.keep.empty())
            fs::remove(wav);
    }

    const Options& o_;
    fs::path folder_;
    bench::Probe& probe_;
    desktop::XDesktop& desk_;
    PulseServer& jackPulse_;
    PulseServer* nullPulse_;
    int captures_ = 0;
    int fluidRuns_ = 0;
};

// "Buffer Latency: 20000 usec" of the first stream of these applications that the server lists,
// in ms.
std::string bufferOf(const std::string& streams, const std::vector<std::string>& applications)
{
    std::istringstream in(streams);
    std::string buffer;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Buffer Latency:") != std::string::npos) {
            std::istringstream w(line.substr(line.find(':') + 1));
            double us = 0;
            w >> us;
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", us / 1000);
            buffer = text;
        }
        for (const std::string& application : applications) {
            if (line.find("application.name = \"" + application + "\"") != std::string::npos)
                return buffer;
        }
    }
    return "";
}

std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        parts.push_back(part);
    return parts;
}

// One player's line of a round, and what it said or failed at below it; false when it failed.
bool printResult(const Player& p, const Result& r)
{
    // The piano's stream: the program's own, FluidSynth's driver's (in today's build and in
    // fluidsynth), paplay's.
    const std::vector<std::string> streams = p.kind == Player::Kind::Paplay
                                                 ? std::vector<std::string>{"paplay"}
                                                 : std::vector<std::string>{"Tastevolo piano", "FluidSynth"};
    const std::string buffer = r.bufferAfter.empty() ? "" : bufferOf(r.bufferAfter, streams);
    const std::string timedBuffer = r.bufferTimed.empty() ? "" : bufferOf(r.bufferTimed, streams);
    if (p.latency && !r.ms.empty())
        std::printf("%-60s %6zu %6.1f %6.1f %6.1f %6.1f", p.label.c_str(), r.ms.size(), percentile(r.ms, 0.5),
                    percentile(r.ms, 0.9), percentile(r.ms, 0), percentile(r.ms, 1));
    else
        std::printf("%-60s %6s %6s %6s %6s %6s", p.label.c_str(), "-", "-", "-", "-", "-");
    if (r.dropouts && r.dropouts->read)
        std::printf(" %9d", r.dropouts->runs);
    else
        std::printf(" %9s", "-");
    std::printf(" %7s %7s\n", timedBuffer.empty() ? "-" : timedBuffer.c_str(), buffer.empty() ? "-" : buffer.c_str());
    if (r.missed > 0)
        std::printf("    %d notes not heard within 2 s\n", r.missed);
    if (!r.says.empty())
        std::printf("    %s\n", r.says.c_str());
    if (!r.output.empty())
        std::printf("    the program's output:\n%s\n", r.output.c_str());
    if (!r.failure.empty())
        std::printf("    failed: %s\n", r.failure.c_str());
    return r.failure.empty();
}

// The options, in columns.
// clang-format off
int usage(const char* self)
{
    std::cerr << "usage: " << self << " [option]...\n"
"  --program PROGRAM                the build measured first (this one's by default)\n"
"  --other PROGRAM                  another build, measured beside it (today's, say); repeatable\n"
"  --notes N                        notes timed a player (25)\n"
"  --seconds S                      length of each dropout run (30)\n"
"  --program-buffers F[:M],...      one run of this build each, its stream starting at F frames\n"
"                                   (growing up to M on underruns; F:F holds it at F)\n"
"  --fluidsynth-settings S,...      fluidsynth's own player: 'default' or PERIODxPERIODS frames\n"
"                                   (default,128x8,960x2; '' for none)\n"
"  --paplay-ms MS,...               paplay of a sine at these latencies, for the dropouts (20)\n"
"  --no-dropouts                    latency only\n"
"  --rounds N                       every player N times, in turn, and the rounds summed up (1)\n"
"  --busy-loops N                   threads kept busy during the dropout runs, each on a core (4)\n"
"  --program-env NAME=VALUE         for every run of a program; repeatable\n"
"  --keep DIR                       keep the recordings and the servers' logs there\n"
"  --verbose                        print what each program wrote\n";
    return 2;
}
// clang-format on

} // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        try {
            // The programs start in run folders of their own: their paths are taken from here.
            if (a == "--program")
                o.program = fs::absolute(value());
            else if (a == "--other")
                o.others.push_back(fs::absolute(value()));
            else if (a == "--notes")
                o.notes = std::stoi(value());
            else if (a == "--seconds")
                o.seconds = std::stod(value());
            else if (a == "--program-buffers")
                o.programSettings = split(value(), ',');
            else if (a == "--fluidsynth-settings")
                o.fluidSettings = split(value(), ',');
            else if (a == "--paplay-ms") {
                o.paplayMs.clear();
                for (const std::string& ms : split(value(), ','))
                    o.paplayMs.push_back(std::stoi(ms));
            } else if (a == "--no-dropouts")
                o.dropouts = false;
            else if (a == "--program-env")
                o.programEnvironment.push_back(value());
            else if (a == "--rounds")
                o.rounds = std::max(1, std::stoi(value()));
            else if (a == "--busy-loops")
                o.busyLoops = std::max(0, std::stoi(value()));
            else if (a == "--verbose")
                o.verbose = true;
            else if (a == "--keep")
                o.keep = value();
            else if (a == "--help") {
                usage(argv[0]);
                return 0;
            } else
                return usage(argv[0]);
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return usage(argv[0]);
        }
    }
    std::vector<fs::path> programs = o.others;
    programs.push_back(o.program);
    for (const fs::path& p : programs) {
        if (access(p.c_str(), X_OK) != 0) {
            std::cerr << "bench-latency: " << p << " is not a program that can be run\n";
            return 2;
        }
    }
    const std::vector<std::string> missing = bench::missingTools();
    if (!missing.empty()) {
        std::cerr << "bench-latency cannot run here, it needs:\n";
        for (const std::string& m : missing)
            std::cerr << "  " << m << "\n";
        return 2;
    }
    if (access("/dev/snd/seq", R_OK | W_OK) == 0) {
        std::cerr << "bench-latency cannot run here: the program would take its MIDI devices from this computer's "
                     "ALSA sequencer, not from the benchmark's JACK server\n";
        return 2;
    }

    // A JACK server of the benchmark's own name: every client started here (the measuring
    // client, the sound server's sink, the players) finds it and no other.
    const std::string jackName = "tv-bench-latency-" + std::to_string(getpid());
    setenv("JACK_DEFAULT_SERVER", jackName.c_str(), 1);
    const fs::path folder = o.keep.empty() ? fs::temp_directory_path() / ("tv-bench-latency-" + std::to_string(getpid()))
                                           : fs::absolute(o.keep);
    fs::create_directories(folder);
    int status = 0;
    {
        std::string why;
        std::signal(SIGINT, &onInterrupt);
        std::signal(SIGTERM, &onInterrupt);
        bench::JackServer jack(folder, &why);
        if (!jack.started()) {
            std::cerr << "bench-latency cannot run here: " << why << "\n";
            return 2;
        }
        g_jackServer = jack.pid();
        std::unique_ptr<desktop::XDesktop> desk = desktop::XDesktop::start(800, 600, &why);
        if (!desk) {
            std::cerr << "bench-latency cannot run here: no X server could start (" << why << ")\n";
            return 2;
        }
        PulseServer jackPulse(folder / "pulse-jack", PulseServer::Sink::Jack);
        std::unique_ptr<PulseServer> nullPulse;
        if (o.dropouts)
            nullPulse = std::make_unique<PulseServer>(folder / "pulse-null", PulseServer::Sink::Null);
        if (!jackPulse.ready(&why) || (nullPulse && !nullPulse->ready(&why))) {
            std::cerr << "bench-latency cannot run here: " << why << "\n";
            return 2;
        }
        bench::Probe probe("tv_bench_instrument");
        if (!probe.listenTo(PulseServer::kJackSinkClient)) {
            std::cerr << "bench-latency: the JACK sink's ports cannot be connected to the measuring client\n";
            return 1;
        }

        std::vector<Player> players;
        const auto player = [](Player::Kind kind, const std::string& label) {
            Player p;
            p.kind = kind;
            p.label = label;
            return p;
        };
        const auto program = [&](const fs::path& path, const std::string& label, const std::string& frames) {
            Player p = player(Player::Kind::Program, label + " (" + path.string() + ")");
            p.program = path;
            if (!frames.empty())
                p.environment.push_back("TASTEVOLO_NOTE_BUFFER_FRAMES=" + frames);
            return p;
        };
        if (o.programSettings.empty())
            players.push_back(program(o.program, o.program == TV_PROGRAM ? "this build" : "the build", ""));
        for (const std::string& frames : o.programSettings)
            players.push_back(program(o.program, "buffer " + frames + " frames", frames));
        for (const fs::path& other : o.others)
            players.push_back(program(other, "other build", ""));
        for (const std::string& s : o.fluidSettings) {
            Player f = player(Player::Kind::FluidSynth, "fluidsynth, its defaults");
            if (!s.empty() && s != "default") {
                const std::vector<std::string> pn = split(s, 'x');
                f.period = std::stoi(pn.at(0));
                f.periods = pn.size() > 1 ? std::stoi(pn[1]) : 2;
                f.label = "fluidsynth, " + std::to_string(f.period) + " x " + std::to_string(f.periods) + " frames";
            }
            players.push_back(f);
        }
        if (o.dropouts) {
            for (int ms : o.paplayMs) {
                Player pa = player(Player::Kind::Paplay, "paplay --latency-msec=" + std::to_string(ms) + " of a sine (no MIDI)");
                pa.paplayMs = ms;
                pa.latency = false;
                players.push_back(pa);
            }
        }

        std::printf(
            "Latency benchmark: JACK (jackd, dummy driver, %d Hz, period %d frames), PulseAudio with "
            "module-jack-sink;\n  %d notes a player (median, p90, min, max: note-on to the first sample above "
            "-50 dBFS);\n  dropouts: %.0f s of notes to a null sink with %d busy loops, runs of >= 2 ms of "
            "silence.\n  %ld cores, load average now: %s\n",
            probe.sampleRate(), probe.periodFrames(), o.notes, o.seconds, o.busyLoops,
            sysconf(_SC_NPROCESSORS_ONLN), split(desktop::readFile("/proc/loadavg"), ' ').at(0).c_str());
        std::fflush(stdout);
        Bench bench(o, folder, probe, *desk, jackPulse, nullPulse.get());
        std::printf("\n%-60s %6s %6s %6s %6s %6s %9s %7s %7s\n", "player", "notes", "median", "p90", "min", "max",
                    "dropouts", "buf.lat", "buf.dro");
        // Every player once a round, in turn: a load that comes and goes falls on each alike.
        std::vector<std::vector<double>> pooled(players.size());
        std::vector<std::vector<int>> dropouts(players.size());
        for (int round = 1; round <= o.rounds; ++round) {
            if (o.rounds > 1)
                std::printf("round %d of %d (load average %s)\n", round, o.rounds,
                            split(desktop::readFile("/proc/loadavg"), ' ').at(0).c_str());
            for (size_t i = 0; i < players.size(); ++i) {
                const Player& p = players[i];
                const Result r = bench.run(p);
                pooled[i].insert(pooled[i].end(), r.ms.begin(), r.ms.end());
                if (r.dropouts && r.dropouts->read)
                    dropouts[i].push_back(r.dropouts->runs);
                if (!printResult(p, r))
                    status = 1;
                std::fflush(stdout);
            }
        }
        if (o.rounds > 1) {
            std::printf("\nAll %d rounds: the notes pooled, the dropouts of each round and their median\n", o.rounds);
            std::printf("%-60s %6s %6s %6s  %s\n", "player", "notes", "median", "p90", "dropouts");
            for (size_t i = 0; i < players.size(); ++i) {
                std::string runs;
                for (int d : dropouts[i])
                    runs += std::to_string(d) + " ";
                std::vector<double> asDouble(dropouts[i].begin(), dropouts[i].end());
                if (!asDouble.empty()) {
                    char median[32];
                    std::snprintf(median, sizeof median, "(median %.0f)", percentile(asDouble, 0.5));
                    runs += median;
                }
                if (pooled[i].empty())
                    std::printf("%-60s %6s %6s %6s  %s\n", players[i].label.c_str(), "-", "-", "-", runs.c_str());
                else
                    std::printf("%-60s %6zu %6.1f %6.1f  %s\n", players[i].label.c_str(), pooled[i].size(),
                                percentile(pooled[i], 0.5), percentile(pooled[i], 0.9), runs.c_str());
            }
        }
        std::printf("\n(ms. dropouts: in the whole run. buf.lat, buf.dro: the piano's stream's buffer on the sound server\n"
                    " after the timed notes and at the end of the dropout run, as pactl says)\n");
    }
    if (o.keep.empty())
        fs::remove_all(folder);
    else
        std::printf("Recordings and logs kept in %s\n", folder.c_str());
    return status;
}

// The JACK server of the desktop tests' MIDI instrument, as a CTest fixture:
//
//   tv_jack_server start <state file>   starts `jackd` on its dummy driver (no sound card needed)
//                                       and waits until it runs its clock
//   tv_jack_server stop <state file>    stops the server that `start` started, and no other
//
// The state file tells the tests what they have: "started <pid>", "running <why>" (a server
// these tests did not start already runs here: it is left alone and the tests skip), "missing
// <why>" (no jackd installed: the tests skip) or "failed <why>". start fails (status 1) only
// when an installed jackd does not come up.
//
// The server runs as the default server of this user (or as the server JACK_DEFAULT_SERVER names) (clients find it with no setting; a
// server name crashed jackd1 after some client activity), in a session of its own, its output
// in "<state file>.log" (a server holding the test's output open would keep CTest waiting).
#include <jack/jack.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

void quiet(const char*) {}

// Whether a server answers and has started its clock; never starts one.
bool serverRuns()
{
    jack_status_t status{};
    jack_client_t* client = jack_client_open("tv fixture check", JackNoStartServer, &status);
    if (!client)
        return false;
    const bool running = jack_get_sample_rate(client) > 0;
    jack_client_close(client);
    return running;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeState(const std::string& path, const std::string& state)
{
    std::ofstream(path, std::ios::trunc) << state << "\n";
    std::cout << "JACK server for the MIDI tests: " << state << std::endl;
}

// The jackd on PATH, or "".
std::string findJackd()
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/jackd";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Whether the process `pid` is a jackd (so that a number the system has given to another
// process since is never signalled).
bool isJackd(pid_t pid)
{
    if (pid <= 0)
        return false;
    std::string comm = readAll("/proc/" + std::to_string(pid) + "/comm");
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == ' '))
        comm.pop_back();
    return comm == "jackd" || comm == "jackdmp";
}

// The pid of the server that `start` started, from the state file; 0 when it started none.
pid_t startedPid(const std::string& state)
{
    std::istringstream words(readAll(state));
    std::string word;
    long pid = 0;
    if (words >> word >> pid && word == "started")
        return pid_t(pid);
    return 0;
}

bool stopServer(pid_t pid)
{
    if (!isJackd(pid))
        return true;
    kill(pid, SIGTERM);
    // A loaded machine slows its stop down; then it is killed.
    for (int i = 0; i < 200; ++i) {
        if (!isJackd(pid))
            return true;
        std::this_thread::sleep_for(50ms);
    }
    kill(pid, SIGKILL);
    for (int i = 0; i < 100 && isJackd(pid); ++i)
        std::this_thread::sleep_for(50ms);
    return !isJackd(pid);
}

int start(const std::string& state)
{
    // A server an earlier run started and could not stop (that run was killed): this fixture's
    // own, stopped before a new one starts.
    if (const pid_t leftover = startedPid(state); leftover && isJackd(leftover)) {
        std::cout << "stopping the JACK server an earlier run started (pid " << leftover << ")" << std::endl;
        stopServer(leftover);
    }
    if (serverRuns()) {
        writeState(state, "running a JACK server that these tests did not start already runs here; it is left alone");
        return 0;
    }
    const std::string jackd = findJackd();
    if (jackd.empty()) {
        writeState(state, "missing jackd is not installed (Debian package jackd1)");
        return 0;
    }
    std::vector<std::string> args{jackd, "--no-realtime"};
    bool jackd2 = false;
    if (FILE* version = popen((jackd + " --version 2>&1").c_str(), "r")) {
        char buf[256] = {};
        const size_t n = fread(buf, 1, sizeof buf - 1, version);
        pclose(version);
        jackd2 = std::string(buf, n).find("jackdmp") != std::string::npos;
    }
    // jackd2 lost messages unless it runs synchronously. jackd1 drops a client that was late
    // for a cycle (or whose wake-up it missed): on a loaded test machine (a sanitizer build)
    // that would be the program or the instrument, so it drops none.
    args.push_back(jackd2 ? "-S" : "-Z");
    // A server of another name than the default one, where the environment names one (the
    // latency benchmark's, so that it never meets the tests' or another user's).
    if (const char* name = std::getenv("JACK_DEFAULT_SERVER"); name && *name) {
        args.push_back("-n");
        args.push_back(name);
    }
    // How long a client has to answer a cycle: a client that died while the server waited on
    // it (a program ended with its port open) holds every client's cycles up that long.
    for (const char* a : {"-t", "2000", "-d", "dummy", "-r", "48000", "-p", "256"})
        args.push_back(a);

    const std::string log = state + ".log";
    const pid_t pid = fork();
    if (pid < 0) {
        writeState(state, "failed fork: " + std::string(std::strerror(errno)));
        return 1;
    }
    if (pid == 0) {
        setsid();
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    writeState(state, "started " + std::to_string(pid));
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Another run's fixture may have started its server in the meantime.
            if (readAll(log).find("already active") != std::string::npos) {
                writeState(state, "running a JACK server that these tests did not start has just started here; it is "
                                  "left alone");
                return 0;
            }
            writeState(state, "failed jackd ended at once: " + readAll(log));
            return 1;
        }
        if (serverRuns())
            return 0;
        std::this_thread::sleep_for(50ms);
    }
    stopServer(pid);
    writeState(state, "failed jackd did not answer within 30 s: " + readAll(log));
    return 1;
}

int stop(const std::string& state)
{
    const pid_t pid = startedPid(state);
    if (!pid) {
        std::cout << "no JACK server of these tests to stop" << std::endl;
        return 0;
    }
    const bool stopped = stopServer(pid);
    writeState(state, stopped ? "stopped" : "failed the server (pid " + std::to_string(pid) + ") did not stop");
    return stopped ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    jack_set_error_function(&quiet);
    jack_set_info_function(&quiet);
    const std::string command = argc > 2 ? argv[1] : "";
    if (command == "start")
        return start(argv[2]);
    if (command == "stop")
        return stop(argv[2]);
    std::cerr << "usage: " << argv[0] << " start|stop <state file>\n";
    return 2;
}

// A stand-in MIDI instrument for the desktop tests: a client of the running JACK server with one
// MIDI output port (RtMidi's), played from standard input, one command a line:
//
//   send <byte> ...   sends one message, its bytes in hexadecimal ("send 90 3c 64")
//   connections       says how many ports its port is connected to
//   quit              (or the end of input) ends it
//
// Standard output answers on lines of their own: "ready <place> <count>" once the port is up
// (its place, counted from 0, among the <count> MIDI output ports in the order the server lists
// them, as a program's device list shows them), "sent <n>" after the n-th message, and
// "connections <n>". It never starts a JACK server: without one it says so and ends with
// status 2.
#include <RtMidi.h>
#include <jack/jack.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

void quiet(const char*) {}

// A client that never joins the server's graph, to ask the server about ports.
class Query {
public:
    Query()
    {
        jack_status_t status{};
        client_ = jack_client_open("tv instrument query", JackNoStartServer, &status);
    }
    ~Query()
    {
        if (client_)
            jack_client_close(client_);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Whether a server answers and has started its clock (a port opened before would crash
    // inside libjack without a server, and see no cycles before the clock).
    bool serverRuns() const
    {
        bool running = false;
        for (int i = 0; client_ && i < 500 && !running; ++i) {
            running = jack_get_sample_rate(client_) > 0;
            if (!running)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return running;
    }

    // The server's MIDI output ports, in its order (as RtMidi lists a program's devices).
    std::vector<std::string> outputs() const
    {
        std::vector<std::string> names;
        if (const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
            for (const char** p = ports; *p; ++p)
                names.emplace_back(*p);
            jack_free(ports);
        }
        return names;
    }

    // Asked of the server: a client keeps the connections of its own ports only.
    int connections(const std::string& port) const
    {
        const jack_port_t* p = jack_port_by_name(client_, port.c_str());
        if (!p)
            return -1;
        int count = 0;
        if (const char** peers = jack_port_get_all_connections(client_, p)) {
            while (peers[count])
                ++count;
            jack_free(peers);
        }
        return count;
    }

private:
    jack_client_t* client_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    jack_set_error_function(&quiet);
    jack_set_info_function(&quiet);
    const std::string name = argc > 1 ? argv[1] : "Clavier de test";
    const std::string portName = name + " MIDI 1";
    Query query;
    if (!query.serverRuns()) {
        std::cout << "no JACK server runs" << std::endl;
        return 2;
    }
    RtMidiOut out(RtMidi::UNIX_JACK, name);
    out.openVirtualPort(portName);
    // The port's full name: its client's name as the server gave it (another client may have
    // had the name asked for).
    std::string full;
    int place = -1, count = 0;
    for (int i = 0; i < 200 && full.empty(); ++i) {
        const std::vector<std::string> ports = query.outputs();
        count = int(ports.size());
        for (int p = 0; p < count && full.empty(); ++p) {
            const std::string& candidate = ports[size_t(p)];
            if (candidate.rfind(name, 0) == 0 && candidate.size() > portName.size() &&
                candidate.compare(candidate.size() - portName.size(), portName.size(), portName) == 0 &&
                candidate[candidate.size() - portName.size() - 1] == ':') {
                full = candidate;
                place = p;
            }
        }
        if (full.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (full.empty()) {
        std::cout << "the port did not show on the server" << std::endl;
        return 3;
    }
    std::cout << "ready " << place << " " << count << std::endl;

    int sent = 0;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "quit")
            break;
        if (command == "connections") {
            std::cout << "connections " << query.connections(full) << std::endl;
        } else if (command == "send") {
            std::vector<unsigned char> message;
            for (std::string b; words >> b;)
                message.push_back(static_cast<unsigned char>(std::stoul(b, nullptr, 16)));
            out.sendMessage(&message);
            std::cout << "sent " << ++sent << std::endl;
        } else if (!command.empty()) {
            std::cout << "unknown command: " << line << std::endl;
        }
    }
    // Lets the last messages leave in the server's next cycles before the port goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}

#pragma once
// The measuring client of the latency benchmark: a client of the JACK server with one MIDI
// output port (an instrument, picked in a player's device list) and two audio input ports (where
// the player's sound comes back, through the PulseAudio server's JACK sink). Both ends run on the
// server's one clock: a note-on is written at the first frame of a process cycle, and its
// latency is the count of frames from there to the first input sample above the threshold.

#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class Probe {
public:
    // Joins the server (never starts one); throws with the reason when it cannot.
    explicit Probe(const std::string& name);
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    int sampleRate() const { return rate_; }
    int periodFrames() const { return int(jack_get_buffer_size(client_)); }
    // The full name of the MIDI output port, and its place among the server's MIDI output ports
    // (as a program's device list shows them).
    std::string midiPort() const;
    int midiPlace() const;
    // Whether some port is connected to the MIDI output.
    bool midiConnected() const;

    // The server's ports of that type and direction whose full name begins with `prefix`.
    std::vector<std::string> ports(const std::string& prefix, const char* type, unsigned long flags) const;
    // Connects the MIDI output to that input port; false when the server refuses.
    bool connectMidiTo(const std::string& port);
    // Connects the first two audio output ports of `client` to the two inputs; false when it has
    // none.
    bool listenTo(const std::string& client);
    void stopListening();

    // Sends a message at the start of the next cycle.
    void send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    // Sends a note-on timed: the frame it was written at is kept, and the first loud input frame
    // after it.
    void sendTimed(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    // Frames from the timed note-on to its first loud input sample, once heard.
    std::optional<std::int64_t> heardAfter() const;
    // How long the input has been below the threshold, in frames (0 while it is loud).
    std::int64_t quietFrames() const;
    // The loudest input sample since the last call (0 to 1).
    float takePeak();

    static constexpr float kThreshold = 0.0031623f;  // -50 dBFS

private:
    static int process(jack_nframes_t frames, void* self);
    void pushMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, bool timed);

    jack_client_t* client_ = nullptr;
    jack_port_t* midiOut_ = nullptr;
    jack_port_t* in_[2] = {nullptr, nullptr};
    jack_ringbuffer_t* messages_ = nullptr;
    int rate_ = 0;

    // Written by the process thread.
    std::atomic<std::int64_t> now_{0};            // the frame after the last cycle
    std::atomic<std::int64_t> lastLoud_{-1};      // the last loud input frame
    std::atomic<std::int64_t> sentAt_{-1};        // the frame of the timed note-on
    std::atomic<std::int64_t> heardAt_{-1};       // its first loud input frame
    std::atomic<float> peak_{0};
    std::uint64_t frames_ = 0;                    // frames counted by the process thread
};

} // namespace bench

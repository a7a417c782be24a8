/*
 * Implements the measuring JACK client. The constructor opens the client and its ports and
 * activates the real-time callback. From then on, other threads queue MIDI messages into a
 * single-reader, single-writer ring buffer that `process` drains at the start of each cycle.
 * `process` writes the queued messages at the cycle's first frame and stamps a timed one with that
 * frame number. It also scans both audio inputs for the peak, the last loud frame and the first
 * loud frame after the timed note. The results come back through atomics that heardAfter,
 * quietFrames and takePeak read from other threads.
 */
#include "latency/probe.h"

#include <jack/midiport.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

struct Message {
    std::uint8_t bytes[3];
    bool timed;
};

void quiet(const char*) {}

} // namespace

Probe::Probe(const std::string& name)
{
    // Silences the library's error and info messages, so a missing server shows only as the
    // exception thrown below.
    jack_set_error_function(&quiet);
    jack_set_info_function(&quiet);
    jack_status_t status{};
    // JackNoStartServer makes the open fail, rather than launch a server, when none is running.
    client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!client_)
        throw std::runtime_error("the measuring client could not join the JACK server");
    rate_ = int(jack_get_sample_rate(client_));
    // pushMessage is the only writer and process the only reader, as the lock-free JACK ring
    // buffer requires.
    messages_ = jack_ringbuffer_create(64 * sizeof(Message));
    midiOut_ = jack_port_register(client_, "MIDI 1", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    in_[0] = jack_port_register(client_, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    in_[1] = jack_port_register(client_, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    // Each failure from here on undoes the open by hand, because a constructor that throws gets no
    // destructor call.
    if (!midiOut_ || !in_[0] || !in_[1] || jack_set_process_callback(client_, &Probe::process, this) != 0
        || jack_activate(client_) != 0) {
        jack_client_close(client_);
        jack_ringbuffer_free(messages_);
        throw std::runtime_error("the measuring client could not open its ports");
    }
}

Probe::~Probe()
{
    // Deactivating first stops the process callbacks, so the ring buffer is freed only once
    // nothing can read it.
    jack_deactivate(client_);
    jack_client_close(client_);
    jack_ringbuffer_free(messages_);
}

int Probe::process(jack_nframes_t frames, void* data)
{
    auto* self = static_cast<Probe*>(data);
    // The server's own frame count at the start of this cycle, widened.
    const std::int64_t start = std::int64_t(jack_last_frame_time(self->client_));
    void* midi = jack_port_get_buffer(self->midiOut_, frames);
    // Cleared every cycle so that events written in an earlier cycle are not sent again.
    jack_midi_clear_buffer(midi);
    Message m;
    while (jack_ringbuffer_read_space(self->messages_) >= sizeof m) {
        jack_ringbuffer_read(self->messages_, reinterpret_cast<char*>(&m), sizeof m);
        // Every queued message goes at offset 0, the cycle's first frame, whose server frame
        // number is `start`.
        jack_midi_event_write(midi, 0, m.bytes, 3);
        if (m.timed) {
            // heardAt_ is reset before sentAt_ is set, so a reader that sees the new sentAt_ does
            // not pair it with the previous note's hearing.
            self->heardAt_.store(-1);
            self->sentAt_.store(start);
        }
    }
    const auto* left = static_cast<const float*>(jack_port_get_buffer(self->in_[0], frames));
    const auto* right = static_cast<const float*>(jack_port_get_buffer(self->in_[1], frames));
    float peak = self->peak_.load(std::memory_order_relaxed);
    // Read after the queue is drained, so a note sent in this cycle can already be heard in this
    // cycle's samples.
    const std::int64_t sent = self->sentAt_.load();
    for (jack_nframes_t i = 0; i < frames; ++i) {
        // The louder channel counts: left -0.002 and right 0.004 give 0.004, which is above the
        // threshold of about 0.0032.
        const float v = std::max(std::fabs(left[i]), std::fabs(right[i]));
        peak = std::max(peak, v);
        if (v > kThreshold) {
            self->lastLoud_.store(start + i, std::memory_order_relaxed);
            // Only the first loud frame after a timed note is kept; later loud frames leave
            // heardAt_ alone until the next timed note resets it.
            if (sent >= 0 && self->heardAt_.load(std::memory_order_relaxed) < 0)
                self->heardAt_.store(start + i);
        }
    }
    self->peak_.store(peak, std::memory_order_relaxed);
    self->now_.store(start + frames);
    return 0;
}

std::string Probe::midiPort() const
{
    return jack_port_name(midiOut_);
}

int Probe::midiPlace() const
{
    const std::vector<std::string> outputs = ports("", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
    const auto it = std::find(outputs.begin(), outputs.end(), midiPort());
    // Gives -1 when the port is not listed, otherwise its zero-based index in the server's listing
    // order.
    return it == outputs.end() ? -1 : int(it - outputs.begin());
}

bool Probe::midiConnected() const
{
    return jack_port_connected(midiOut_) > 0;
}

std::vector<std::string> Probe::ports(const std::string& prefix, const char* type, unsigned long flags) const
{
    std::vector<std::string> names;
    if (const char** found = jack_get_ports(client_, nullptr, type, flags)) {
        for (const char** p = found; *p; ++p) {
            // True only when the name starts with `prefix`; an empty prefix matches every port.
            if (std::string(*p).rfind(prefix, 0) == 0)
                names.emplace_back(*p);
        }
        jack_free(found);
    }
    return names;
}

bool Probe::connectMidiTo(const std::string& port)
{
    const int result = jack_connect(client_, midiPort().c_str(), port.c_str());
    // EEXIST means the two ports were already connected, which counts as success.
    return result == 0 || result == EEXIST;
}

bool Probe::listenTo(const std::string& client)
{
    // The trailing colon keeps a client named "fluid" from matching the ports of "fluidsynth".
    const std::vector<std::string> outs = ports(client + ":", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    if (outs.size() < 2)
        return false;
    for (int i = 0; i < 2; ++i) {
        // Returns at the first refusal and leaves any connection already made in place.
        if (jack_connect(client_, outs[size_t(i)].c_str(), jack_port_name(in_[i])) != 0)
            return false;
    }
    return true;
}

void Probe::stopListening()
{
    for (jack_port_t* p : in_)
        jack_port_disconnect(client_, p);
}

void Probe::pushMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, bool timed)
{
    const Message m{{status, data1, data2}, timed};
    // Blocks until the process thread has drained enough of the queue to make room for one whole
    // message.
    while (jack_ringbuffer_write_space(messages_) < sizeof m)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    jack_ringbuffer_write(messages_, reinterpret_cast<const char*>(&m), sizeof m);
}

void Probe::send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    pushMessage(status, data1, data2, false);
}

void Probe::sendTimed(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    // Until the cycle takes this message, heardAfter sees -1 and reports nothing, so a hearing of
    // the previous note cannot be returned.
    sentAt_.store(-1);
    heardAt_.store(-1);
    pushMessage(status, data1, data2, true);
}

std::optional<std::int64_t> Probe::heardAfter() const
{
    const std::int64_t sent = sentAt_.load();
    const std::int64_t heard = heardAt_.load();
    // A frame heard before this note-on is the last note's, read while the cycle was taking the
    // new note-on.
    if (heard < 0 || sent < 0 || heard < sent || sentAt_.load() != sent)
        return std::nullopt;
    // For example, sentAt_ 48128 and heardAt_ 48405 give 277 frames, about 5.8 ms at 48 kHz.
    return heard - sent;
}

std::int64_t Probe::quietFrames() const
{
    const std::int64_t loud = lastLoud_.load();
    const std::int64_t now = now_.load();
    // With now_ 2048 and lastLoud_ 1500, frames 1501 to 2047 were quiet, which is 547 frames. With
    // no loud frame yet, every frame so far counts.
    return loud < 0 ? now : std::max<std::int64_t>(0, now - 1 - loud);
}

float Probe::takePeak()
{
    // Resets the peak to 0, so the next call covers only the samples taken since this one.
    return peak_.exchange(0);
}

} // namespace bench

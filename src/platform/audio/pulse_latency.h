#pragma once
// What the PulseAudio server (or PipeWire's PulseAudio service) says of a playback stream of
// this program: the sound output drivers ask the server for a buffer, and the server may give
// another; only the server can tell.

#include <QString>

#include <optional>

namespace platform {

// A figure of 0 is one the server does not say: a stream's buffer reads 0 until the server has
// filled it, and PipeWire's PulseAudio service reads 0 for all three.
struct PulseStreamLatency {
    double bufferMs = 0;           // held in the stream's buffer on the server, now
    double sinkMs = 0;             // the output device's latency, now
    double sinkConfiguredMs = 0; // the latency the output device was set to
};

// The readings of one stream, one after another, until they say enough. The buffer wavers with
// each refill once it is filled, so the fullest of kReadings readings that say it is taken. A
// server that says nothing at all (0 for the buffer and for the output) kReadings times in a row
// does not report latencies: waiting longer would not make it. Readings that say the output but
// not yet the buffer count for neither: the buffer is still to come.
class PulseLatencyReadings {
public:
    static constexpr int kReadings = 5;

    void add(const PulseStreamLatency& reading);
    bool enough() const { return withBuffer_ >= kReadings || silentInARow_ >= kReadings; }
    // The fullest reading; among equals (none that says the buffer) the last one.
    const PulseStreamLatency& taken() const { return taken_; }

private:
    int withBuffer_ = 0;
    int silentInARow_ = 0;
    PulseStreamLatency taken_;
};

// The latency of this process's playback stream whose client is called `application`, asked of
// the server the process reaches by default (PULSE_SERVER and the rest), read as
// PulseLatencyReadings says for up to timeoutMs; at the time limit, what was read so far.
// Nothing, with the reason in *why, when no server answers or it has no such stream.
std::optional<PulseStreamLatency> pulseStreamLatency(const QString& application, int timeoutMs, QString* why);

// What the server gives that stream beside the milliseconds asked for, for the log: "the
// server gives 20.0 ms (15.0 ms in the stream's buffer, 5.0 ms set for the output)",
// with ", not the 20.0 ms asked for: taken as it is" when it is far from them, or why the
// server does not say.
QString describePulseStream(const QString& application, double askedMs);
// The same text for a given reading. Where the server says the buffer but not the output, the
// buffer alone ("the server gives 15.0 ms in the stream's buffer and does not say what its
// output adds"); where it does not say the buffer, "the server does not say what it gives (...)"
// with what it reads.
QString describePulseLatency(const PulseStreamLatency& given, double askedMs);

} // namespace platform

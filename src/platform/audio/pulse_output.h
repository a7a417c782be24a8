#pragma once
// The piano's own output on the PulseAudio server (or PipeWire's PulseAudio service), on
// libpulse's asynchronous API: a playback stream whose thread renders, whenever the server asks
// for more, just what it asks for, in blocks of a few frames.
//
// Why not FluidSynth's own PulseAudio driver: it renders a whole buffer at a time and then
// blocks until the server has room for all of it, so a note waits for the block being rendered
// and then behind a full buffer. Here the server asks for pieces of requestFrames as the buffer
// drains, each rendered at once, and a note-on (from any thread: the synthesizer takes it between
// two blocks) is in the next piece rendered: it waits behind the buffer only.
//
// The length asked for is the whole latency, the server's output included: the server gives the
// stream's buffer about half of it plus requestFrames, and the output the rest. The stream's
// buffer is what rides out a busy computer, so requestFrames is not the smallest possible.
//
// The buffer starts at bufferFrames and grows only when the server reports an underrun
// (BufferGrowth), up to maxBufferFrames; what the server gives then is read back. The thread that
// renders asks for real-time scheduling (realtime.h) so that a busy computer does not make it
// late.
//
// A sound server that goes away once the stream plays (the desktop restarts it, it crashes) or
// that ends the stream alone is a loss, not an end: one line on standard error says so with the
// server's reason, and the output's thread connects again every kRetryMs (the interface's thread
// never waits on it, and one timer serves every try) until a server answers; then the stream
// plays again as it was (the buffer it had grown to, the request size, the growth rule, the same
// thread with its scheduling), `back` is called on that thread before its first samples, and one
// line says so. Meanwhile nothing renders. A server that never returns costs a try every kRetryMs.
//
// A server that takes the connection and answers nothing when open() asks (it hangs) is taken as
// lost from the start: open() succeeds after half a second (two, once the server answered the
// connection), one line says so, and the stream plays from the server's first answer.
//
// A server that hangs rather than dies (a stopped process, a stuck device) keeps the connection
// and the stream, and only stops asking for samples. After kHangMs without a request one line
// says so; at its next request one line says it asks again, and `back` is called before its
// samples, as after a loss, so that what sounded when it stopped is not finished late.

#include <QString>

#include <memory>

namespace platform {

struct PulseOutputSettings {
    int sampleRate = 48000;
    int bufferFrames = 0;     // the stream's length asked for at first (the server's own latency included)
    int maxBufferFrames = 0;  // the most it grows to on underruns
    int requestFrames = 0;    // the size of the server's requests for more
    int blockFrames = 0;      // rendered at a time
};

class PulseOutput {
public:
    // Fills `frames` frames of interleaved stereo floats; runs on the output's thread.
    using Source = void (*)(void* data, float* interleavedStereo, int frames);
    // The stream plays again after a loss; runs on the output's thread before its next samples.
    using Back = void (*)(void* data);

    // The pace of the tries to connect again after a loss, and how long one try may take.
    static constexpr int kRetryMs = 750;
    static constexpr int kTryLimitMs = 5000;
    // How long the server may ask for nothing before the stream counts as hung, and the pace at
    // which that is checked.
    static constexpr int kHangMs = 1000;
    static constexpr int kWatchMs = 250;

    PulseOutput();
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Connects to the server the process reaches by default (PULSE_SERVER and the rest, never
    // starting one) and starts the stream, `source` feeding it. False, with the reason in *error,
    // when there is no server or it refuses the stream; nothing is held then. A server that hangs
    // is no failure (above).
    bool open(const PulseOutputSettings& settings, Source source, void* data, QString* error, Back back = nullptr);
    // Stops the stream; once this returns the source runs no more. Harmless when not open.
    void close();
    // Opened and not closed, whether the server answers now or not.
    bool isOpen() const;
    // The stream plays now (false between a loss and the return).
    bool isPlaying() const;

    // What was asked and what the server gives, for the log, in one line: "pulseaudio (own
    // stream): asked 48000 Hz, buffer 480 frames = 10.0 ms in all, requests of 64 frames, blocks
    // of 64, growing up to 960 frames on underruns; the server gives ...; real-time scheduling ...".
    QString describe() const;
    // The stream's length in all (frames) as the server gives it, read back when it started,
    // grew or came back (the buffer it gives the stream and the latency set for its output), the
    // length asked for until the server has said; and the underruns reported so far.
    int bufferFrames() const;
    int underruns() const;

    // Fills `frames` frames from `source` in blocks of at most blockFrames frames, so that what
    // other threads tell the synthesizer meanwhile takes effect at the next block.
    static void renderInBlocks(Source source, void* data, float* interleavedStereo, int frames, int blockFrames);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The line part for the asked settings: "pulseaudio (own stream): asked 48000 Hz, buffer 480
// frames = 10.0 ms in all, requests of 64 frames, blocks of 64, growing up to 960 frames = 20.0 ms
// on underruns".
QString describePulseOutputAsked(const PulseOutputSettings& settings);

} // namespace platform

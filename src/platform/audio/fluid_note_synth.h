#pragma once
// The note synthesizer on FluidSynth.
//
// Output::Device plays through the desktop's sound output: the PulseAudio server (or PipeWire's
// PulseAudio service) through a stream of the program's own (PulseOutput, pulse_output.h), else
// ALSA's default device through FluidSynth's own driver, else the program's SDL output
// (SdlAudioDevice), shared with the sound effects, into whose music stream the synthesizer
// renders. Output::Offline opens no device: the caller pulls the samples with render(), which is
// how tests and benchmarks hear the synthesizer.
//
// The sound server's stream starts at 10 ms and grows up to 20 ms only when it keeps running dry
// (buffer_growth.h); ALSA's and SDL's outputs hold about 20 ms. Much smaller buffers crackle as
// soon as the computer is busy (a browser, a build): the output then runs dry between two
// refills, which a child hears as clicks; 2.7 ms dropped out about ten times a second even on an
// idle machine.
//
// Everything above the device is the same in both. A call (note-on, note-off, all notes off,
// program change) does not touch the synthesizer: it goes into a fixed-size lock-free queue
// (lock_free_queue.h) that the thread that renders reads at the start of each block of
// blockFrames frames (1.3 ms), so that thread never waits on the screens' thread, and a call
// takes effect at the next block rendered. That thread also ends the notes whose duration has run
// out, by the synthesizer's own clock (the frames it has rendered), in a fixed table: a note whose
// duration runs out at frame t from its note-on ends at the first block that starts at or after
// t, whether a device or render() draws the samples. Nothing on that path allocates. A call that
// finds the queue full (only while no output draws samples) is dropped.
//
// A call carries the time it was made. On a device, a note-on that could not start within
// kLateNoteMs (the output drew no samples meanwhile: a sound server that hangs, or one away) is
// dropped when the thread that renders takes it, never played late; note-offs, all notes off and
// program changes are always applied. When the sound server's stream comes back after a loss or
// a hang (pulse_output.h), or SDL's output is opened again or draws samples again after a hang,
// what sounded when it stopped is cut, and every note-on and note-off still queued is dropped:
// the piano starts silent.

#include "platform/audio/note_synth.h"
#include "platform/audio/pulse_output.h"

#include <memory>

namespace platform {

// What start() asks of a sound output: the rate, and the buffer as periods of frames. The
// PulseAudio driver asks the server for one period in all; ALSA holds every period.
struct NoteOutputSettings {
    int sampleRate = 0;
    int periodFrames = 0;
    int periods = 0;
};

class FluidNoteSynth final : public NoteSynth {
public:
    enum class Output { Device, Offline };

    static constexpr int blockFrames = 64;
    static constexpr int outputRate = 48000;
    // A note-on that a device could not start within this long after it was asked for is
    // dropped, not played late.
    static constexpr int kLateNoteMs = 150;
    // The sound server's stream: its length at first, the most it grows to on underruns, and the
    // size of the server's requests.
    static constexpr int pulseStartFrames = 480;
    static constexpr int pulseMaxFrames = 960;
    static constexpr int pulseRequestFrames = 160;

    // What the sound server's stream is asked for: the constants above, or for measuring other
    // sizes those that the environment variable TASTEVOLO_NOTE_BUFFER_FRAMES gives as
    // <start>[:<most>[:<request>]] frames (the limit at least the start, the request at most it).
    static PulseOutputSettings pulseSettings();
    // The drivers tried by start() on Output::Device, in this order.
    static QStringList deviceDrivers();
    // What start() asks of each driver ("pulseaudio", "alsa", "sdl2").
    static NoteOutputSettings outputSettings(const QString& driver);
    // Frames held between the synthesizer and the device for the given settings, computed from
    // what each driver is asked for (the server or the device may give another size: see
    // settingsReport()).
    static int deviceBufferFrames(const QString& driver, const NoteOutputSettings& settings);
    // What a driver is asked for and the buffer computed from it:
    // "alsa: asked 48000 Hz, period 480 frames x 2 -> buffer 960 frames = 20.0 ms".
    static QString describeOutput(const QString& driver, const NoteOutputSettings& settings);

    explicit FluidNoteSynth(Output output = Output::Device);
    ~FluidNoteSynth() override;
    FluidNoteSynth(const FluidNoteSynth&) = delete;
    FluidNoteSynth& operator=(const FluidNoteSynth&) = delete;

    bool start(const QString& soundFontPath, QString* error) override;
    void programChange(int channel, int program, int bankMsb, int bankLsb) override;
    void noteOn(int channel, int key, int velocity, int durationMs) override;
    void noteOff(int channel, int key) override;
    void allNotesOff() override;
    void stop() override;
    // The synthesizer, the output and what it was asked for, and, where the server or the driver
    // says it, what it gave instead.
    QString settingsReport() const override;

    bool isStarted() const;
    // The output in use ("pulseaudio", "alsa", "sdl2"); empty when offline or not started.
    QString driverName() const;
    int sampleRate() const;

    // Output::Offline only: renders the next `frames` frames of the synthesizer, interleaved
    // stereo (2 * frames floats), applying the calls queued meanwhile at the start of each block.
    // False when no frames could be rendered (not started, or a device draws the samples).
    bool render(float* interleavedStereo, int frames);
    // The calls dropped because the queue was full.
    int droppedCalls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace platform

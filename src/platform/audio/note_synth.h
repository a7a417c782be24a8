#pragma once
// The note synthesizer behind the hidden note player: the program's piano sound.
//
// Channels, programs, banks and keys are MIDI numbers counted from 0 (channel 0 is the first
// MIDI channel, program 0 the first instrument). A note sounds until its note-off or until its
// duration runs out, whichever comes first; a later note-on of the same key on the same channel
// takes that key over, so the automatic end of an earlier note never cuts a later one. Before a
// successful start() and after stop(), the note calls do nothing.
//
// Screens never create a synthesizer themselves: they call makeNoteSynth(), which gives the real
// one unless a test put another maker in place (services().noteSynth, platform/services.h: a
// recording one, or one that fails to start).

#include <QString>

#include <memory>

namespace platform {

class NoteSynth {
public:
    virtual ~NoteSynth() = default;

    // Creates the synthesizer, loads the SoundFont file once and opens the sound output.
    // On failure returns false, with the reason in *error (when error is not null), and holds
    // nothing; calling start() again starts afresh.
    virtual bool start(const QString& soundFontPath, QString* error) = 0;

    virtual void programChange(int channel, int program, int bankMsb, int bankLsb) = 0;
    // durationMs <= 0 ends the note at once.
    virtual void noteOn(int channel, int key, int velocity, int durationMs) = 0;
    virtual void noteOff(int channel, int key) = 0;
    virtual void allNotesOff() = 0;

    // Releases the synthesizer and the sound output; the notes stop. Harmless when not started.
    virtual void stop() = 0;

    // The settings in effect, as a line of text: what the output was given (sample rate, buffer)
    // and, where the output can say, what it reports back; a figure only computed is marked so.
    virtual QString settingsReport() const = 0;
};

// The real synthesizer (FluidNoteSynth on the sound output), or what services().noteSynth makes.
std::unique_ptr<NoteSynth> makeNoteSynth();

// One call to a synthesizer, as the sound log writes it (and a test's recording synthesizer
// keeps it). Fields that a kind of call does not carry stay 0.
struct NoteSynthCall {
    enum class Kind { Start, ProgramChange, NoteOn, NoteOff, AllNotesOff, Stop };
    Kind kind = Kind::Start;
    int channel = 0;
    int key = 0;
    int velocity = 0;
    int durationMs = 0;
    int program = 0;
    int bankMsb = 0;
    int bankLsb = 0;
    QString soundFontPath{};

    bool operator==(const NoteSynthCall&) const = default;
};

// "start <path>", "programChange <channel> <program> <msb> <lsb>",
// "noteOn <channel> <key> <velocity> <durationMs>", "noteOff <channel> <key>", "allNotesOff", "stop".
QString describe(const NoteSynthCall& call);

} // namespace platform

#pragma once
// The MIDI input of the computer, through RtMidi: the ALSA sequencer when it can be opened, else
// a JACK server when one is running (the program never starts one). Only those two backends of
// the library are ever asked for, each by its name. The devices are the sequencer's readable
// ports, as `aconnect -l` lists them, or the JACK server's MIDI output ports (other programs'
// and instruments').
//
// Standard error gets one line of the program's own a run, however many inputs try: the MIDI
// system in use ("MIDI input: ALSA sequencer", "MIDI input: JACK, as no MIDI sequencer could be
// opened (/dev/snd/seq: No such file or directory)"), or why MIDI input is off ("MIDI input: off,
// no MIDI sequencer could be opened (/dev/snd/seq: No such file or directory)"), and never the
// text of ALSA, JACK or RtMidi. Without a system the list is empty and every open fails. No
// RtMidi error ever leaves this class as an exception.

#include "platform/midi/midi_input.h"

#include <RtMidi.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class RtMidiInput final : public MidiInput {
public:
    RtMidiInput();
    ~RtMidiInput() override;

    QStringList deviceNames() override;
    bool open(int device, MessageCallback onMessage, QString* error) override;
    void close() override;
    bool isOpen() const override;

    // The name a player reads for RtMidi's name of an ALSA port, "<client>:<port> <c>:<p>":
    // the port's name, after its client's name when the port's name does not begin with it
    // ("Clavier USB:Clavier USB MIDI 1 24:0" is "Clavier USB MIDI 1"). Empty stays empty.
    static QString readableName(const std::string& rtMidiName);
    // The same for the full name of a JACK port, "<client>:<port>" ("Clavier:Clavier MIDI 1" is
    // "Clavier MIDI 1", "vmpk:out" is "vmpk: out"); a port that the ALSA bridge a2jmidid shows
    // ("a2j:Clavier USB [24] (capture): Clavier USB MIDI 1") reads as its ALSA port does.
    static QString readableJackName(const std::string& rtMidiName);

    // The MIDI systems, and which one serves given what the sequencer's check gave (0, or ALSA's
    // negative error number) and whether a JACK server answered.
    enum class System { Off, AlsaSequencer, Jack };
    struct Choice {
        System system = System::Off;
        QString line;     // standard error's line about MIDI input
        QString refusal;  // why the sequencer is not used; empty when it is
    };
    static Choice choose(int sequencer, bool jackAnswers);

    // (Tests play a sequencer that refuses, or a JACK server that answers or not, with
    // services().sequencerCheck and services().jackCheck, platform/services.h.)
    // The line about MIDI input is said again at the next input's first use (for tests).
    static void forgetToldFailure();

private:
    // Finds the MIDI system that serves, once; false (with the reason in lastError_) when none
    // does. The first outcome of the run is told on standard error. With the sequencer, its
    // RtMidi input is made at once and kept; with JACK, one is made for each open port (the
    // program joins the server's graph only while it listens to an instrument), and every
    // listing asks the server again: a port asked of a server that is gone would crash.
    bool connect();
    // An RtMidi input of that backend, its errors and messages coming here; null, with RtMidi's
    // reason in *why, when it cannot be made.
    std::unique_ptr<RtMidiIn> makeRtMidiIn(RtMidi::Api api, QString* why);
    // The JACK server no longer answers: a port open on it closes, and the next use looks for a
    // MIDI system again.
    void jackServerGone();
    static void receive(double timeStamp, std::vector<unsigned char>* message, void* self);
    static void reportError(RtMidiError::Type type, const std::string& text, void* self);

    // Held while a message is handed to onMessage_: close() takes it after the port is closed,
    // so that no message of a JACK process cycle still running reaches the callback after.
    std::mutex delivering_;
    MessageCallback onMessage_;
    // After the mutex: destroyed first, which stops the library's threads. With JACK, only
    // while a port is open.
    std::unique_ptr<RtMidiIn> in_;
    System system_ = System::Off;
    QString lastError_;
    bool open_ = false;
};

} // namespace platform

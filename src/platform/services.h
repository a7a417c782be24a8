#pragma once
// What the program lets a test replace, in one place.
//
// Each field is one replaceable thing; its empty (or default) value is the real one, and the
// program reads the field where it uses the thing. A test, the screenshot tool or a benchmark
// sets a field to put a replacement in place:
//
//     platform::services().msgBox = [&](const QString& text, platform::MsgBoxStyle, const QString&) {
//         ...;
//         return platform::kMsgBoxOk;
//     };
//
// and restoreDefaultServices() puts every real one back at once: the tests' fixtures call it
// when a test ends, so that no test puts a default back by hand.
//
// The test clock is the one replacement that is not a field here: installing it moves the
// timers already running onto it (TestClock::install(), platform/timer.h). restoreDefaultServices()
// takes it away too.

#include "platform/vb.h"

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class EffectPlayer;
class Form;
class MidiInput;
class NoteSynth;

constexpr qsizetype kDefaultPictureCacheLimit = 16 * 1024 * 1024;

struct Services {
    // Every draw of rnd() (platform/vb.h); empty: the program's own generator.
    std::function<double()> randomSource;
    // displaySize() (platform/vb.h); empty: the size of the screen the program starts on.
    std::optional<QSize> displaySize;
    // Shows msgBox()'s message and gives its answer (platform/vb.h); empty: a real message box.
    std::function<MsgBoxAnswer(const QString& text, MsgBoxStyle style, const QString& title)> msgBox;

    // Runs when the last screen is unloaded (platform/forms.h); empty: the event loop ends with
    // code 0.
    std::function<void()> programEnd;
    // Acts on a modal screen from inside its show, once the screen is shown; when it leaves the
    // screen hidden or unloaded, Show returns at once (platform/forms.h). Empty: the show waits
    // for the user.
    std::function<void(Form&)> modal;

    // Takes the document openDocument() is given (platform/document_opener.h), which then never fails;
    // empty: the desktop's opener.
    std::function<void(const QString& file)> openDocument;
    // Takes the command line startProgram() is given and says whether it started
    // (platform/document_opener.h); empty: the program is started.
    std::function<bool(const QString& commandLine)> startProgram;
    // How long the opener, or a program started with a failed callback, must have run for a
    // failure of it to count as the viewer's own end, not as a document or page that could not
    // be shown (platform/document_opener.h).
    int documentShownAfterMs = 10000;

    // Makes what makeNoteSynth(), makeEffectPlayer() and makeMidiInput() give
    // (platform/audio/note_synth.h, platform/audio/effect_player.h, platform/midi/midi_input.h);
    // empty: the real synthesizer (FluidSynth), effect player (SDL_mixer), MIDI input (RtMidi).
    std::function<std::unique_ptr<NoteSynth>()> noteSynth;
    std::function<std::unique_ptr<EffectPlayer>()> effectPlayer;
    std::function<std::unique_ptr<MidiInput>()> midiInput;
    // Whether the ALSA sequencer can be opened: 0, or ALSA's negative error number
    // (platform/midi/rtmidi_input.h); empty: the real check opens a client and closes it again.
    std::function<int()> sequencerCheck;
    // Whether a JACK server answers and has started its clock (platform/midi/rtmidi_input.h);
    // empty: the real check opens a client, never starting a server, and closes it again.
    std::function<bool()> jackCheck;

    // programFolder() (platform/resources.h), where the files the program writes beside itself
    // go (the score files); empty: the folder of the program file.
    std::optional<QString> programFolder;
    // The bytes of decoded pictures kept for reuse (platform/resources.h); the pictures used
    // longest ago go as soon as the cache holds more.
    qsizetype pictureCacheLimit = kDefaultPictureCacheLimit;
};

// The services in force.
Services& services();

// Puts every real service back (every field as a default Services has it) and takes the test
// clock away.
void restoreDefaultServices();

} // namespace platform

#pragma once
// The piano of the keyboard game screens (Form_pp, Form_nn): one part that each of them holds,
// with its 40 keys, the two players' cursors under the keys with their flags, and the MIDI
// input with its prompt, device list, "Ok" and hidden inbox.  A key is played with the mouse,
// with a player's cursor (KeyboardCursors) or from a MIDI instrument (MidiKeys); whatever
// plays it, a press sounds the key's note on the note player and then hands the key to the
// screen, a release stops the note.
//
// The widgets belong to the screen's window and carry the names the screens have always given
// them (the keys' from media/piano_keys.h).  They are created where the screen declares its
// piano, in this order: the keys, the cursors and flags, the MIDI widgets; the keys get their
// design state, the black keys and then the cursors lie over everything created before them.
// The screen says where the keys stand and where the hidden widgets lie (PianoLayout).  The
// piano hears the screen's load, which lists the MIDI devices, and its unload, which closes
// the device: every way out of the screen passes there.

#include "games/common/keyboard_cursors.h"
#include "games/common/midi_keys.h"
#include "media/piano_keys.h"
#include "platform/controls.h"

#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace platform {
class Form;
} // namespace platform

namespace games::common {

using PianoKeys = std::array<platform::CommandButton*, media::kKeyCount>;
using PianoLefts = std::array<double, media::kKeyCount>;

// Where a screen puts its piano, in twips: the left edges of the keys (media::kKeyLefts on the
// staff-to-keyboard screen; their tops are the piano's own, their sizes media/key_geometry.h's),
// and the places of the widgets that lie outside the visible area.
struct PianoLayout {
    PianoLefts keyLefts;
    // Label_keydown1, Label_keydown2, Label_focus, Label_focus2.
    std::array<QPointF, 4> flags;
    // Text1; Text2 to Text4 each inboxStep below the one before.
    QPointF inbox;
    double inboxStep;
};

class Piano {
public:
    // answer(k): what the screen does when key k is pressed, once its note sounds.
    Piano(platform::Form& screen, const PianoLayout& layout, std::function<void(int key)> answer);
    Piano(const Piano&) = delete;
    Piano& operator=(const Piano&) = delete;

private:
    // First: the widgets below are created on the screen.
    platform::Form& screen_;
    std::function<void(int)> answer_;

public:
    // The 40 keys, Piano_01_fa ... piano_40_lab.
#define TV_DECLARE_KEY(number, widget, note) platform::CommandButton widget{&screen_, QStringLiteral(#widget)};
    TV_PIANO_KEYS(TV_DECLARE_KEY)
#undef TV_DECLARE_KEY

    // Computer-keyboard cursors and their flags.
    platform::PictureBox Picture_bleu{&screen_, QStringLiteral("Picture_bleu")};
    platform::PictureBox Picture_rouge{&screen_, QStringLiteral("Picture_rouge")};
    platform::Label Label_keydown1{&screen_, QStringLiteral("Label_keydown1")};
    platform::Label Label_keydown2{&screen_, QStringLiteral("Label_keydown2")};
    platform::Label Label_focus{&screen_, QStringLiteral("Label_focus")};
    platform::Label Label_focus2{&screen_, QStringLiteral("Label_focus2")};
    // Who played last, "1" or "2" (the round reads it in a two-player game); the screen keeps
    // it with its state holders.
    platform::Label Label_reponse_joueur{&screen_, QStringLiteral("Label_reponse_joueur")};

    // MIDI input: the prompt over the button row, the device list, "Ok" and the hidden inbox
    // fields.
    platform::Label Label_port{&screen_, QStringLiteral("Label_port")};
    platform::ListBox List1{&screen_, QStringLiteral("List1")};
    platform::CommandButton Command_start{&screen_, QStringLiteral("Command_start")};
    platform::TextBox Text1{&screen_, QStringLiteral("Text1")};
    platform::TextBox Text2{&screen_, QStringLiteral("Text2")};
    platform::TextBox Text3{&screen_, QStringLiteral("Text3")};
    platform::TextBox Text4{&screen_, QStringLiteral("Text4")};

    // The two players' cursors under the keys and their keys on the computer keyboard.
    KeyboardCursors cursors;
    // The MIDI instrument: "Ok" opens the chosen device, Text1 takes its messages.
    MidiKeys midiKeys;

    // Key k (1 to 40) as a widget.
    platform::CommandButton& touche(int key);
    const PianoKeys& touches() const { return keys_; }

    // The press and release actions of key k, whatever plays it (mouse, computer keyboard,
    // MIDI): the press sounds the key's note and hands the key to the screen, the release
    // stops the note.
    void enfoncer_touche(int key);
    void relacher_touche(int key);

    // Gives each key the picture-store image imageOf(k) names ("Image_rien": no picture); a key
    // for which it names none keeps its picture.
    void peindre_touches(const std::function<std::optional<QString>(int key)>& imageOf);

    // The no-drop pointer on the 40 keys, in key order (the piano is played from the keyboard).
    void bloquer_souris();

private:
    // Gives the keys their design state: graphical style, white or black, top 5160, the
    // screen's left edges, the hand pointer, black keys above the white keys they overlap.
    void dessiner_touches(const PianoLefts& lefts);
    // A press on key k plays it unless the piano is played from the computer keyboard; a
    // release always releases the key that took the press.  Every mouse button plays.
    void brancher_souris();

#define TV_LIST_KEY(number, widget, note) &widget,
    PianoKeys keys_{TV_PIANO_KEYS(TV_LIST_KEY)};
#undef TV_LIST_KEY
};

} // namespace games::common

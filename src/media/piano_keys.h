#pragma once
// The 40 keys of the program's piano: the note player (Form_instrument) sounds them, the keyboard
// game screens show them (games/common/piano.h).  Key numbers, the widget names, the note names,
// the MIDI notes and the note player's buttons of each key.
//
// Key 1 is the F below the bass staff's top line, one key per semitone up to key 40; key 20 is
// middle C.  Key k sounds MIDI note 40 + k (41 to 80); note_midi_de_touche and
// touche_de_note_midi below hold that rule for the whole program.  The keys' layout (black keys,
// sizes, places) is in media/key_geometry.h.

#include "media/key_geometry.h"

#include <QString>

namespace platform {
class CommandButton;
}

// X(key number, widget on the keyboard screens, note player button stem) for the 40 keys in
// order.  Key 40's widget begins with a lower-case p.
#define TV_PIANO_KEYS(X)                                                                           \
    X(1, Piano_01_fa, F3) X(2, Piano_02_solb, F3d) X(3, Piano_03_sol, G3) X(4, Piano_04_lab, G3d) \
    X(5, Piano_05_la, A3) X(6, Piano_06_sib, A3d) X(7, Piano_07_si, B3) X(8, Piano_08_do, C4)     \
    X(9, Piano_09_reb, C4d) X(10, Piano_10_re, D4) X(11, Piano_11_mib, D4d)                       \
    X(12, Piano_12_mi, E4) X(13, Piano_13_fa, F4) X(14, Piano_14_solb, F4d)                       \
    X(15, Piano_15_sol, G4) X(16, Piano_16_lab, G4d) X(17, Piano_17_la, A4)                       \
    X(18, Piano_18_sib, A4d) X(19, Piano_19_si, B4) X(20, Piano_20_do, C5)                        \
    X(21, Piano_21_reb, C5d) X(22, Piano_22_re, D5) X(23, Piano_23_mib, D5d)                      \
    X(24, Piano_24_mi, E5) X(25, Piano_25_fa, F5) X(26, Piano_26_solb, F5d)                       \
    X(27, Piano_27_sol, G5) X(28, Piano_28_lab, G5d) X(29, Piano_29_la, A5)                       \
    X(30, Piano_30_sib, A5d) X(31, Piano_31_si, B5) X(32, Piano_32_do, C6)                        \
    X(33, Piano_33_reb, C6d) X(34, Piano_34_re, D6) X(35, Piano_35_mib, D6d)                      \
    X(36, Piano_36_mi, E6) X(37, Piano_37_fa, F6) X(38, Piano_38_solb, F6d)                       \
    X(39, Piano_39_sol, G6) X(40, piano_40_lab, G6d)

namespace media {

// The MIDI note just below key 1's.
inline constexpr int kMidiNoteBelowKey1 = 40;
// Key k's MIDI note.
constexpr int note_midi_de_touche(int key) { return kMidiNoteBelowKey1 + key; }
// The key of MIDI note n: a number from 1 to 40 for the piano's notes, outside it for the others.
constexpr int touche_de_note_midi(int note) { return note - kMidiNoteBelowKey1; }

// The French name of key k's note, flats for the black keys: "fa", "solb", ... "lab".
QString note_de_touche(int key);
// The stem of the key's note player buttons ("F3", "F3d", ... "G6d").
QString racine_boutons_note(int key);

// The note player's buttons of key k: <stem>_MD starts its note, <stem>_MU stops it.
platform::CommandButton& bouton_md_de_touche(int key);
platform::CommandButton& bouton_mu_de_touche(int key);

// Starts / stops key k's note on the note player; nothing for a number outside 1 to 40.
void demarrer_note_touche(int key);
void arreter_note_touche(int key);

} // namespace media

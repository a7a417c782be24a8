#pragma once
// The looks the game screens share: their texts, bars, MIDI widgets and state holders, and the
// game duration they read.  Each screen places its own widgets; this code dresses them alike.
// (The widgets themselves, their captions and settings buttons are game_screen.h's; the piano, its
// cursors and its MIDI input are dressed by piano.h.)

#include "platform/painted_controls.h"

#include <QString>

#include <initializer_list>

namespace platform {
class ListBox;
} // namespace platform

namespace games::common {

constexpr double kTextHeight = 255;
// The colours of the two players: their cursors, and their names or scores.
constexpr quint32 kPlayer1Colour = 0x00FF00;
constexpr quint32 kPlayer2Colour = 0x00FFFF;
// The red of the bars' tracks, the countdown digit and the level.
constexpr quint32 kRed = 0x0000FF;

// A word or number of the score and time lines: Arial bold 9.75 points, transparent.
void texte_du_jeu(platform::Label& label, double left, double top, double width,
                  platform::AlignmentCode alignment = platform::kAlignLeft);

// The score bar and the time bar on their red strips, full width from the left margin:
// the score bar at its start width, the time bar empty.
void barres_du_jeu(platform::Label& rougeScore, platform::Label& barreScore, platform::Label& rougeTemps,
                   platform::Label& barreTemps, double scoreTop, double timeTop);

// The MIDI prompt over the button row, the device list and "Ok", hidden.
void entree_midi_du_jeu(platform::Label& port, platform::ListBox& list, platform::CommandButton& start);

// State holders in a column right of the visible area: from (left, top) one under another
// every 360 twips, each with its design caption.
struct StateHolder {
    platform::Label& label;
    const char* caption;
};
void etats_du_jeu(double left, double top, std::initializer_list<StateHolder> holders);

// The game duration in force (Form_options' Text_temps).
QString duree_du_jeu();

} // namespace games::common

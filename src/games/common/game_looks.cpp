/*
 * Dresses widgets that each game screen has already placed: the score and time lines' labels, the
 * two bars on their red tracks, the hidden MIDI prompt, device list and Ok button, and a column of
 * state holders; it also reads the game duration from the options form. Every function only sets
 * position, size, font, colour, caption or visibility on the widgets it is handed, so a screen
 * calls them once while building itself, after its widgets exist. Positions and sizes are in the
 * forms' twip units.
 */
#include "games/common/game_looks.h"

#include "games/common/round.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/vb.h"
#include "players/form_options.h"

namespace games::common {

namespace {
// Colours are stored as 0x00BBGGRR, as kRed = 0x0000FF shows, so this is red FF, green FF, blue
// C0: the light yellow (255, 255, 192) of the bars in the menu pictures.
constexpr quint32 kLightYellow = 0xC0FFFF;
constexpr double kBarLeft = 120, kBarHeight = 135;
} // namespace

void texte_du_jeu(platform::Label& label, double left, double top, double width, platform::AlignmentCode alignment)
{
    label.place(left, top, width, kTextHeight);
    label.setFont(QStringLiteral("Arial"), 9.75, true);
    label.setAlignment(alignment);
    label.setBackStyle(platform::kBackTransparent);
}

void barres_du_jeu(platform::Label& rougeScore, platform::Label& barreScore, platform::Label& rougeTemps,
                   platform::Label& barreTemps, double scoreTop, double timeTop)
{
    for (platform::Label* track : {&rougeScore, &rougeTemps})
        track->setBackColor(kRed);
    for (platform::Label* bar : {&barreScore, &barreTemps})
        bar->setBackColor(kLightYellow);
    rougeScore.place(kBarLeft, scoreTop, kFullBar, kBarHeight);
    // Both bars start at the left edge of their tracks: the score bar at kStartScoreBar wide and
    // the time bar at 15, against kFullBar for a full track.
    barreScore.place(kBarLeft, scoreTop, kStartScoreBar, kBarHeight);
    rougeTemps.place(kBarLeft, timeTop, kFullBar, kBarHeight);
    barreTemps.place(kBarLeft, timeTop, 15, kBarHeight);
}

void entree_midi_du_jeu(platform::Label& port, platform::ListBox& list, platform::CommandButton& start)
{
    port.place(60, 120, 11835, 375);
    port.setBackColor(platform::colors::kWhite);
    port.setAlignment(platform::kAlignCentre);
    port.setFont(QStringLiteral("Times New Roman"), 12, true);
    // All three MIDI widgets start hidden; showing them is left to the screen.
    port.setVisible(false);
    list.place(4500, 1380, 2895, 1200);
    list.setVisible(false);
    start.place(4500, 2700, 2895, 375);
    start.setButtonStyle(platform::kButtonGraphical);
    start.setBackColor(platform::colors::kWhite);
    start.setCaption(QStringLiteral("Ok"));
    start.setVisible(false);
}

void etats_du_jeu(double left, double top, std::initializer_list<StateHolder> holders)
{
    for (const StateHolder& e : holders) {
        e.label.place(left, top, 1095, 255);
        e.label.setCaption(QString::fromUtf8(e.caption));
        // Holders are 255 high and 360 apart, leaving 105 between them: from top 0 the third sits
        // at 720.
        top += 360;
    }
}

QString duree_du_jeu()
{
    // Returns the text as it stands in Text_temps, unparsed, read afresh on each call from the
    // options form that platform::form returns.
    return platform::form<players::Form_options>().Text_temps.text();
}

} // namespace games::common

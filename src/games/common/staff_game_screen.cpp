/*
 * Builds the staff-game screen on top of the shared game screen. It restacks the staff pictures
 * and the appearance button under the countdown digit, wires that button to the bubble dialog, and
 * routes the level's note draw and the one-second pause to the common staff routines. A right
 * answer empties the staff and clears sadFaceDrawn. If the round reports the level passed, it then
 * ends the game before the level-passed step. The screen's code_ is written into the dialog's
 * Label_form both when the captions load and on each click of the button.
 */
#include "games/common/staff_game_screen.h"

#include "games/common/game_looks.h"
#include "games/common/staff_notes.h"
#include "media/form_traduction.h"
#include "players/form_bulles.h"
#include "players/module2.h"
#include "shell/looks.h"

namespace games::common {

StaffGameScreen::StaffGameScreen(const QString& formName, const QString& code) : GameScreen(formName), code_(code)
{
    // The shared widgets were created first: the staff goes back under the countdown digit and
    // the end-of-level text, and the appearance button beside the rest of the row.
    for (QWidget* lower : {Label_apparence.widget(), Picture_note2.widget(), Picture_note.widget()})
        lower->stackUnder(Label_debut.widget());
    Label_apparence.onClick = [this] { Label_apparence_Click(); };
}

void StaffGameScreen::fin_de_partie()
{
    // Re-enabled first, so the appearance can be changed while no game runs; Label_apparence_Click
    // does not check whether a game is on.
    Label_apparence.setEnabled(true);
    terminer_manche(manche());
    Picture_note.setVisible(false);
    Picture_note2.setVisible(false);
}

void StaffGameScreen::bonne_reponse_sur_portee()
{
    arreter_bruitage();
    portee_vide(Picture_note, Picture_note2);
    // Cleared after portee_vide because the staff now holds no sad face, so a later wrong answer
    // must not hide Picture_note.
    sadFaceDrawn = false;
    if (!bonne_reponse(manche()))
        return;
    // fin_de_partie runs before niveau_reussi, so the round is already closed and both note
    // pictures are hidden when the level-passed step runs.
    fin_de_partie();
    niveau_reussi(manche(), Label_niveau, Command_reussi);
}

void StaffGameScreen::tirer_note_du_niveau(int level)
{
    common::tirer_note_du_niveau(level, {&Command_niveau1, &Command_niveau2, &Command_niveau3, &Command_niveau4},
                                 [this](int l) { Command_niveau_Click(l); });
}

void StaffGameScreen::Timer2_Timer()
{
    seconde_pause_note(manche(), Picture_note, Label_niveau, [this](int level) { tirer_note_du_niveau(level); });
}

void StaffGameScreen::charger_textes_et_apparence(platform::Label* port)
{
    charger_legendes(port);
    Label_apparence.setCaption(platform::form<media::Form_traduction>().apparence_de_la_note.caption());
    for (platform::Label* button : {&Label_jouer, &Label_stop, &Label_retour, &Label_suite, &Label_temps_jeu,
                                    &Label_bruitages, &Label_apparence})
        shell::reduire_pour_tenir(*button);
    players::charger_apparence_notes();
    platform::form<players::Form_bulles>().Label_form.setCaption(code_);
}

void StaffGameScreen::Label_apparence_Click()
{
    auto& bulles = platform::form<players::Form_bulles>();
    // The dialog applies its choice to the screen that opened it.
    bulles.Label_form.setCaption(code_);
    bulles.Show(platform::kModal);
}

} // namespace games::common

#pragma once
// The game screen of the name-to-keyboard games "nn" and "nn2": a note name in the player's
// language above a 40-key piano, a clock, a score and their bars.  The game's state lives in
// the widgets (numbers as text); the level-choice screens write the level, the game number,
// the names and the input mode into it before they show it.

#include "games/common/piano.h"
#include "games/common/game_screen.h"

namespace games::name_keyboard {

class Form_nn : public common::GameScreen {
    Q_OBJECT
public:
    Form_nn();

    void Form_Load() override;

    // The black panel behind the piano, lowest of all.
    platform::Label Label1{this, QStringLiteral("Label1")};

    // Two players.
    platform::Label Label_nom1{this, QStringLiteral("Label_nom1")};
    platform::Label Label_score1{this, QStringLiteral("Label_score1")};
    platform::Label Label_nom2{this, QStringLiteral("Label_nom2")};
    platform::Label Label_score2{this, QStringLiteral("Label_score2")};

    // The 40 keys, the cursors and the MIDI input.
    common::Piano piano;

    // The question.
    platform::Label Label_nom_note{this, QStringLiteral("Label_nom_note")};

    // The game played, by its number ("1" or "2"), outside the visible area; its code: "nn",
    // "nn2", empty for another number.
    platform::Label Label_choix_jeu{this, QStringLiteral("Label_choix_jeu")};
    QString code_jeu() const;

    // The last draw of the question drawing.
    int tirage_note = 0;

    // The round's buttons ("Retour" is every game screen's).
    void Label_jouer_Click() override;
    void Label_stop_Click() override;
    void Label_suite_Click() override;

    // Places the asked name where it is read in full: over the piano's middle for one player,
    // right of the names and scores for two, in the largest size up to 72 points that fits.
    void ajuster_nom_note();

private:
    void Timer1_Timer() override;
    void Timer2_Timer() override;
    void Timer4_Timer() override;
    // Asks the next question of the level held in Label_niveau (levels 1 to 4) and shows it:
    // once the countdown is over and after the pause that follows a right answer.
    void poser_question();
    void Command_niveau_Click(int level) override;
    void Command_reussi_Click() override;
    // Key k was pressed: while a question is open, judges it.
    void touche_jouee(int key);
};

} // namespace games::name_keyboard

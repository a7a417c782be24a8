#pragma once
// The game screen of the staff-to-keyboard games "pp", "pp2" and "pp3": a note on a grand
// staff above a 40-key piano, a clock, a score and their bars.  The game's state lives in the
// widgets (numbers as text); the level-choice screens write the level, the game number, the
// names and the input mode into it before they show it.

#include "games/common/piano.h"
#include "games/common/round.h"
#include "games/common/staff_game_screen.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/timer.h"

namespace games::staff_keyboard {

class Form_pp : public common::StaffGameScreen {
    Q_OBJECT
public:
    Form_pp();

    void Form_Load() override;

    // The 40 keys, the cursors and the MIDI input.
    common::Piano piano;

    // Two players.
    platform::Label Label_nom1{this, QStringLiteral("Label_nom1")};
    platform::Label Label_nom2{this, QStringLiteral("Label_nom2")};
    platform::Label Label_score1{this, QStringLiteral("Label_score1")};
    platform::Label Label_score2{this, QStringLiteral("Label_score2")};

    // The game played, by its number ("1" to "3"), outside the visible area; its code: "pp",
    // "pp2", "pp3", empty for another number.
    platform::Label Label_choix_jeu{this, QStringLiteral("Label_choix_jeu")};
    QString code_jeu() const;

    // The pause after a wrong answer, its milliseconds held outside the visible area (the
    // clock, the pause after a right answer and the countdown are the staff screens' own).
    platform::Label Label_timer3{this, QStringLiteral("Label_timer3")};
    platform::Timer Timer3{this, QStringLiteral("Timer3"), 1000, false};

    // The last draw of a note generator.
    int tirage_note = 0;

    // The round's buttons ("Retour" is every game screen's).
    void Label_jouer_Click() override;
    void Label_stop_Click() override;
    void Label_suite_Click() override;
    // The pause after a wrong answer stops too.
    void fin_de_partie() override;

private:
    void Timer1_Timer() override;
    void Timer3_Timer();
    void Timer4_Timer() override;
    void Command_niveau_Click(int level) override;
    void Command_reussi_Click() override;
    // Ends the round before and starts the countdown of a new one.
    void lancer_compte_a_rebours();
    // Key k was pressed: while a note waits for its answer, judges it.
    void touche_jouee(int key);
};

} // namespace games::staff_keyboard

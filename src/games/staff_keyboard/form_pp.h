#pragma once
// The game screen of the staff-to-keyboard games "pp", "pp2" and "pp3": a note on a grand
// staff above a 40-key piano, a clock, a score and their bars.  The game's state lives in the
// widgets (numbers as text); the level-choice screens write the level, the game number, the
// names and the input mode into it before they show it.

#include "games/common/piano.h"
#include "games/common/round.h"
#include "games/common/staff_screen.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/timer.h"

namespace games::staff_keyboard {

class Form_pp : public common::StaffGameScreen {
    Q_OBJECT
public:
    Form_pp();

    void Form_Load() override;

    // Two players.
    platform::Label Label_nom1{this, QStringLiteral("Label_nom1")};
    platform::Label Label_nom2{this, QStringLiteral("Label_nom2")};
    platform::Label Label_score1{this, QStringLiteral("Label_score1")};
    platform::Label Label_score2{this, QStringLiteral("Label_score2")};

    // Who played last (written by the cursors), outside the visible area.
    platform::Label Label_reponse_joueur{this, QStringLiteral("Label_reponse_joueur")};

    // The 40 keys, the cursors and the MIDI input.
    common::Piano piano;

    // State holders outside the visible area.
    platform::Label Label_choix_jeu{this, QStringLiteral("Label_choix_jeu")};
    platform::Label Label_timer3{this, QStringLiteral("Label_timer3")};

    // The pause after a wrong answer (the clock, the pause after a right answer and the
    // countdown are the staff screens' own).
    platform::Timer Timer3{this, QStringLiteral("Timer3"), 1000, false};

    // The last draw of a note generator.
    int tirage_note = 0;

    // The code of the game played, by its number: "pp", "pp2", "pp3"; empty for another one.
    QString code_jeu() const;

    // Button handlers (public: the level-choice screens close a loaded game screen through
    // its "Retour" before launching it afresh).
    void Label_jouer_Click() override;
    void Label_stop_Click() override;
    void Label_suite_Click() override;
    void Label_retour_Click() override;
    // The pause after a wrong answer stops too.
    void fin_de_partie() override;
    // The round's widgets with the two-player part.
    common::RoundWidgets manche() override;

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

#pragma once
// The game screen of the name-to-keyboard games "nn" and "nn2": a note name in the player's
// language above a 40-key piano, a clock, a score and their bars.  The game's state lives in
// the widgets (numbers as text); the level-choice screens write the level, the game number,
// the names and the input mode into it before they show it.

#include "games/common/piano.h"
#include "games/common/screen.h"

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

    // The question.
    platform::Label Label_nom_note{this, QStringLiteral("Label_nom_note")};

    // Who played last (written by the cursors), outside the visible area.
    platform::Label Label_reponse_joueur{this, QStringLiteral("Label_reponse_joueur")};

    // The 40 keys, the cursors and the MIDI input.
    common::Piano piano;

    // State holders outside the visible area.
    platform::Label Label_choix_jeu{this, QStringLiteral("Label_choix_jeu")};

    // The last draw of the question drawing.
    int tirage_note = 0;

    // Button handlers (public: the level-choice screens and the menu close a loaded game
    // screen through its "Retour").
    void Label_jouer_Click() override;
    void Label_stop_Click() override;
    void Label_suite_Click() override;
    void Label_retour_Click() override;

    // Places the asked name where it is read in full: over the piano's middle for one player,
    // right of the names and scores for two, in the largest size up to 72 points that fits.
    void ajuster_nom_note();

    // The round's widgets with the two-player part.
    common::RoundWidgets manche() override;

    // The code of the game played, by its number: "nn", "nn2"; empty for another one.
    QString code_jeu() const;

private:
    void Timer1_Timer() override;
    void Timer2_Timer() override;
    void Timer4_Timer() override;
    void Command_niveau_Click(int level) override;
    void Command_reussi_Click() override;
    // Asks the next question of the level held in Label_niveau (levels 1 to 4).
    void poser_question();
    // Key k was pressed: while a question is open, judges it.
    void touche_jouee(int key);
};

} // namespace games::name_keyboard

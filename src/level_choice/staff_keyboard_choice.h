#pragma once
// The level-choice screens of the staff-to-keyboard games "pp", "pp2" and "pp3": fourteen
// levels in one row, and "Suivant" hands the choices over to the game screen they share.

#include "games/common/round.h"
#include "level_choice/players_level_choice.h"

namespace level_choice {

// What the launch of one staff-to-keyboard game writes besides the screen's own game.
struct StaffLaunch {
    int gameNumber;  // Form_pp's Label_choix_jeu: games::common::kFirstGame, kSecondGame, kThirdGame
    // "pp" plays with the note appearance bulle: it is chosen, stored in the player's
    // record, and the game screen's appearance button is locked until the game ends.
    bool forcesBubble;
};

class StaffKeyboardChoice : public PlayersLevelChoice {
    Q_OBJECT
public:
    TV_LEVEL_ENTRIES_14(TV_LEVEL_ENTRY, &Frame1)

protected:
    StaffKeyboardChoice(const QString& formName, const GameLevels& game, const StaffLaunch& staff);
    void lancer(int level) override;

private:
    void remettre_au_jeu(int level);
    StaffLaunch staff_;
};

} // namespace level_choice

/*
 * Level-choice screen of game "pp2": a StaffKeyboardChoice given Game::pp2's levels and the pair
 * kSecondGame, false.
 */
#include "level_choice/form_choix_pp2.h"

#include "level_choice/games.h"

namespace level_choice {

Form_choix_pp2::Form_choix_pp2()
    : StaffKeyboardChoice(QStringLiteral("Form_choix_pp2"), niveaux_du_jeu(Game::pp2),
                          {games::common::kSecondGame, false})
{
}

} // namespace level_choice

/*
 * Level-choice screen of game "pp3": a StaffKeyboardChoice given Game::pp3's levels and the pair
 * kThirdGame, false.
 */
#include "level_choice/form_choix_pp3.h"

#include "level_choice/games.h"

namespace level_choice {

Form_choix_pp3::Form_choix_pp3()
    : StaffKeyboardChoice(QStringLiteral("Form_choix_pp3"), niveaux_du_jeu(Game::pp3),
                          {games::common::kThirdGame, false})
{
}

} // namespace level_choice

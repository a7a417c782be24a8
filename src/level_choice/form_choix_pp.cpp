/*
 * Level-choice screen of game "pp": a StaffKeyboardChoice given Game::pp's levels and the pair
 * kFirstGame, true.
 */
#include "level_choice/form_choix_pp.h"

#include "level_choice/games.h"

namespace level_choice {

Form_choix_pp::Form_choix_pp()
    : StaffKeyboardChoice(QStringLiteral("Form_choix_pp"), niveaux_du_jeu(Game::pp), {games::common::kFirstGame, true})
{
}

} // namespace level_choice

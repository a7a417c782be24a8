/*
 * Level-choice screen of game "nn2": a NameKeyboardChoice built from the levels of Game::nn2 and
 * kSecondGame.
 */
#include "level_choice/form_choix_nn2.h"

#include "level_choice/games.h"

namespace level_choice {

Form_choix_nn2::Form_choix_nn2()
    : NameKeyboardChoice(QStringLiteral("Form_choix_nn2"), niveaux_du_jeu(Game::nn2), games::common::kSecondGame)
{
}

} // namespace level_choice

/*
 * Level-choice screen of game "nn": a NameKeyboardChoice given the levels of Game::nn and
 * kFirstGame.
 */
#include "level_choice/form_choix_nn.h"

#include "level_choice/games.h"

namespace level_choice {

Form_choix_nn::Form_choix_nn()
    : NameKeyboardChoice(QStringLiteral("Form_choix_nn"), niveaux_du_jeu(Game::nn), games::common::kFirstGame)
{
}

} // namespace level_choice

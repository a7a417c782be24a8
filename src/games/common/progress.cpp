/*
 * Maps each game code to its level ladder, the record label that holds its reached level, and a
 * way to reach Command_niveau on the loaded level-choice screen. progres_apres finds the code and
 * climbs one rung only when both the reached and the passed level equal that rung's start.
 * enregistrer_niveau_reussi reads the record label and writes back any risen level with a record
 * update. It then presses Command_niveau whether the level rose or not.
 */
#include "games/common/progress.h"

#include "level_choice/form_choix_nn.h"
#include "level_choice/form_choix_nn2.h"
#include "level_choice/form_choix_pn.h"
#include "level_choice/form_choix_pp.h"
#include "level_choice/form_choix_pp2.h"
#include "level_choice/form_choix_pp3.h"
#include "platform/forms.h"
#include "platform/vb.h"
#include "players/form_nouveau_joueur.h"

#include <utility>
#include <vector>

namespace games::common {

namespace {

using Record = players::Form_nouveau_joueur;
using Ladder = std::vector<std::pair<int, int>>;

// Passing level 4 of a fourteen-level game opens every level at once; passing level 1 of a
// name-to-keyboard game opens its four.
const Ladder kFourteenLevels{{1, 2}, {2, 3}, {3, 4}, {4, 14}};
const Ladder kFourLevels{{1, 4}};

struct GameProgress {
    const char* code;
    const Ladder* ladder;
    // field and refresh are functions, so the record screen and the level-choice screen are looked
    // up at each call, not when kGames is built.
    platform::Label& (*field)();
    platform::CommandButton* (*refresh)();  // Command_niveau of the loaded level-choice screen
};

// Gives nullptr when that level-choice screen is not loaded, so the refresh is skipped and no
// screen is loaded for it.
template <class Choice>
platform::CommandButton* commande_niveau_de()
{
    Choice* choice = platform::loaded<Choice>();
    return choice ? &choice->Command_niveau : nullptr;
}

const GameProgress kGames[] = {
    {"pp", &kFourteenLevels, [] () -> platform::Label& { return platform::form<Record>().Label_pp; },
     &commande_niveau_de<level_choice::Form_choix_pp>},
    {"pp2", &kFourteenLevels, [] () -> platform::Label& { return platform::form<Record>().Label_pp2; },
     &commande_niveau_de<level_choice::Form_choix_pp2>},
    {"pp3", &kFourteenLevels, [] () -> platform::Label& { return platform::form<Record>().Label_pp3; },
     &commande_niveau_de<level_choice::Form_choix_pp3>},
    {"pn", &kFourteenLevels, [] () -> platform::Label& { return platform::form<Record>().Label_pn; },
     &commande_niveau_de<level_choice::Form_choix_pn>},
    {"nn", &kFourLevels, [] () -> platform::Label& { return platform::form<Record>().Label_nn; },
     &commande_niveau_de<level_choice::Form_choix_nn>},
    {"nn2", &kFourLevels, [] () -> platform::Label& { return platform::form<Record>().Label_nn2; },
     &commande_niveau_de<level_choice::Form_choix_nn2>},
};

// Exact match on the code; an unknown code gives nullptr, which both public functions treat as
// nothing to do.
const GameProgress* jeu(const QString& codeJeu)
{
    for (const GameProgress& game : kGames)
        if (codeJeu == QLatin1String(game.code))
            return &game;
    return nullptr;
}

} // namespace

std::optional<int> progres_apres(const QString& codeJeu, double reached, double passed)
{
    const GameProgress* game = jeu(codeJeu);
    if (!game)
        return std::nullopt;
    // On kFourteenLevels, reached 4 and passed 4 give 14. Reached 4 and passed 3 match no rung and
    // give nothing, so replaying a lower level leaves the record as it is. Reached 14 has no rung.
    for (const auto& [from, to] : *game->ladder)
        if (reached == from && passed == from)
            return to;
    return std::nullopt;
}

void enregistrer_niveau_reussi(const QString& codeJeu, const QString& niveau)
{
    const GameProgress* game = jeu(codeJeu);
    if (!game)
        return;
    platform::Label& field = game->field();
    // The record changes, and its update is pressed, only when the ladder gives a new level.
    if (const std::optional<int> risen = progres_apres(codeJeu, platform::val(field.caption()), platform::val(niveau))) {
        field.setCaption(platform::str(*risen));
        platform::form<Record>().Command_UpdateRecord.setValue(true);
    }
    // This runs even when nothing rose, so an open level-choice screen refreshes after every
    // passed level.
    if (platform::CommandButton* refresh = game->refresh())
        refresh->setValue(true);
}

} // namespace games::common

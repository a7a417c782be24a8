/*
 * Holds one constant GameLevels table per game and maps a Game, or a game code, to that table and
 * to the game's level-choice screen. Each table gives the code, the colour, a picture prefix
 * function, the picture digit count, an accessor for the label on Form_nouveau_joueur that stores
 * the player's progress, and the progress texts that unlock levels. The prefix and progress are
 * functions, so other forms are reached only when a screen asks, not when these constants are
 * built. The string lookup walks kGames and reuses the enum lookups, so both always agree.
 */
#include "level_choice/games.h"

#include "level_choice/form_choix_nn.h"
#include "level_choice/form_choix_nn2.h"
#include "level_choice/form_choix_pn.h"
#include "level_choice/form_choix_pp.h"
#include "level_choice/form_choix_pp2.h"
#include "level_choice/form_choix_pp3.h"
#include "level_choice/players_level_choice.h"
#include "players/form_joueurs.h"
#include "players/form_nouveau_joueur.h"

namespace level_choice {

namespace {

using Record = players::Form_nouveau_joueur;

// The progress the fourteen-level games store: "2", "3", "4", then "14" after level 4.
const std::vector<std::pair<QString, int>> kFourteenLevels = {
    {QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}, {QStringLiteral("4"), 4}, {QStringLiteral("14"), 14}};

// The picture prefix of "pp2" follows the language caption of Form_joueurs: "anglais" gives "us",
// "espagnol" gives "es", and any other text, the empty caption included, gives "fr". The
// comparisons are exact, so case matters.
QString prefixe_de_langue()
{
    const QString language = platform::form<players::Form_joueurs>().Label_langue.caption();
    if (language == QLatin1String("anglais"))
        return QStringLiteral("us");
    if (language == QLatin1String("espagnol"))
        return QStringLiteral("es");
    return QStringLiteral("fr");
}

// Each progress accessor returns a reference to the label itself, so the level-choice screen reads
// that label's current caption each time it asks.
const GameLevels kPp{QStringLiteral("pp"), QStringLiteral("jaune_clair"), 14,
                     [] { return QStringLiteral("b"); }, 2,
                     []() -> platform::Label& { return platform::form<Record>().Label_pp; }, kFourteenLevels};
const GameLevels kPp2{QStringLiteral("pp2"), QStringLiteral("rouge_clair"), 14, &prefixe_de_langue, 2,
                      []() -> platform::Label& { return platform::form<Record>().Label_pp2; }, kFourteenLevels};
const GameLevels kPp3{QStringLiteral("pp3"), QStringLiteral("bleu_turquoise"), 14,
                      [] { return QStringLiteral("vide"); }, 2,
                      []() -> platform::Label& { return platform::form<Record>().Label_pp3; }, kFourteenLevels};
// For "pn" the code, colour and picture prefix are all "pn", so its level pictures are "pn01" to
// "pn14".
const GameLevels kPn{QStringLiteral("pn"), QStringLiteral("pn"), 14, [] { return QStringLiteral("pn"); }, 2,
                     []() -> platform::Label& { return platform::form<Record>().Label_pn; }, kFourteenLevels};
// "nn" stores "4" once its first level is passed; "nn2" climbs one level at a time.
const GameLevels kNn{QStringLiteral("nn"), QStringLiteral("vert_clair"), 4, [] { return QStringLiteral("nn"); }, 1,
                     []() -> platform::Label& { return platform::form<Record>().Label_nn; },
                     {{QStringLiteral("4"), 4}}};
// With these unlocks, progress "3" opens levels 2 and 3. Any text not in the list, such as "1" or
// an empty caption, leaves only level 1 open.
const GameLevels kNn2{QStringLiteral("nn2"), QStringLiteral("orange"), 4,
                      [] { return QStringLiteral("viden"); }, 1,
                      []() -> platform::Label& { return platform::form<Record>().Label_nn2; },
                      {{QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}, {QStringLiteral("4"), 4}}};

} // namespace

// Game::nn2 breaks out of the switch to the final return, so every path returns a table. A value
// outside the enum also gets kNn2.
const GameLevels& niveaux_du_jeu(Game game)
{
    switch (game) {
    case Game::pp: return kPp;
    case Game::pp2: return kPp2;
    case Game::pp3: return kPp3;
    case Game::pn: return kPn;
    case Game::nn: return kNn;
    case Game::nn2: break;
    }
    return kNn2;
}

// Each case touches the screen's form, so a screen that is not loaded is loaded first. As above,
// Game::nn2 and any other value fall through to Form_choix_nn2.
LevelChoiceScreen& ecran_choix_niveau(Game game)
{
    switch (game) {
    case Game::pp: return platform::form<Form_choix_pp>();
    case Game::pp2: return platform::form<Form_choix_pp2>();
    case Game::pp3: return platform::form<Form_choix_pp3>();
    case Game::pn: return platform::form<Form_choix_pn>();
    case Game::nn: return platform::form<Form_choix_nn>();
    case Game::nn2: break;
    }
    return platform::form<Form_choix_nn2>();
}

// Compares codeJeu exactly with each table's code, in kGames order. "nn" therefore does not match
// "nn2", and an empty or unknown code gives nullptr.
LevelChoiceScreen* ecran_choix_niveau(const QString& codeJeu)
{
    for (Game game : kGames)
        if (niveaux_du_jeu(game).code == codeJeu)
            return &ecran_choix_niveau(game);
    return nullptr;
}

} // namespace level_choice

/*
 * Runs the round logic of the name-to-keyboard screen through the one Form_nn held by
 * platform::form. It draws a question into the asked-name label, with the answer code kept as text
 * in Label_note. Right and wrong answers hide the name where needed and leave the rest to the
 * shared round routines. A scored run ends by entering the score under the game's code. Keys and
 * names are coloured from the questions tables, which give colours only for game number 1.
 */
#include "games/name_keyboard/module_nn.h"

#include "games/common/round.h"
#include "games/name_keyboard/form_nn.h"
#include "games/name_keyboard/questions.h"
#include "players/form_joueurs.h"
#include "players/form_score.h"
#include "platform/vb.h"

namespace games::name_keyboard {

using platform::str;
using platform::val;

namespace {

Form_nn& jeu() { return platform::form<Form_nn>(); }

} // namespace

void tirer_question_nn(int level)
{
    Form_nn& f = jeu();
    const QString language = platform::form<players::Form_joueurs>().Label_langue.caption();
    const int count = nombre_de_tirages(level);
    // Nothing is drawn for a level with no draws or for a language that has no names; the previous
    // question then stays unchanged.
    if (count == 0 || nom_du_code(1, language).isEmpty())
        return;
    // Truncation picks a draw from 1 to count, and min guards the top end. Example: 0.7 * 7 = 4.9
    // gives index 4, which is draw 5.
    const int draw = std::min(static_cast<int>(platform::rnd() * count), count - 1) + 1;
    const std::optional<Question> q = question(level, language, draw);
    if (!q)
        return;
    // tirage_note and both captions change only once question() has produced a question, so a
    // failed draw leaves them consistent.
    f.tirage_note = draw;
    f.Label_nom_note.setCaption(q->name);
    f.Label_note.setCaption(str(q->code));
}

void traiter_bonne_reponse_nn()
{
    Form_nn& f = jeu();
    common::arreter_bruitage();
    f.Label_nom_note.setVisible(false);
    if (common::bonne_reponse(f.manche()))
        common::niveau_reussi(f.manche(), f.Label_niveau, f.Command_reussi, kLastLevel);
}

void traiter_mauvaise_reponse_nn()
{
    Form_nn& f = jeu();
    switch (common::mauvaise_reponse(f.manche())) {
    case common::RoundEnd::None:
        break;  // the same name stays on show
    case common::RoundEnd::ScoredRunOver:
        fin_partie_notee_nn();
        break;
    case common::RoundEnd::TwoPlayerGameOver:
    // A lost two-player game and a lost level both end with the end text shown where the name was.
    case common::RoundEnd::LevelLost:
        // The end text takes the name's place.
        f.Label_nom_note.setVisible(false);
        break;
    }
}

void fin_partie_notee_nn()
{
    Form_nn& f = jeu();
    common::terminer_manche(f.manche());
    f.Label_nom_note.setVisible(false);
    // The game played, by its number: the menu may have started another game since.
    const QString code = f.code_jeu();
    // An empty code, meaning a game number other than 1 or 2, stores no score.
    if (!code.isEmpty())
        players::entrer_score(code, f.Label_nom1.caption(), f.Label_score.caption());
}

void colorer_touches_niveau_nn()
{
    Form_nn& f = jeu();
    const QString game = f.Label_choix_jeu.caption();
    const QString level = f.Label_niveau.caption();
    f.piano.peindre_touches([&](int k) { return image_de_touche(game, level, k); });
}

void colorer_nom_note()
{
    Form_nn& f = jeu();
    if (val(f.Label_choix_jeu.caption()) != common::kFirstGame)
        return;
    if (const std::optional<quint32> colour = couleur_du_nom(f.Label_nom_note.caption()))
        f.Label_nom_note.setForeColor(*colour);
}

void bloquer_souris_touches_nn()
{
    jeu().piano.bloquer_souris();
}

} // namespace games::name_keyboard

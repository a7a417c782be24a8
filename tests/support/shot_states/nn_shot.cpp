/*
 * Plays the name-to-keyboard game from the language choice, through its level-choice screen, to a
 * few seconds into a round, and returns the game form. The order matters: the language is applied
 * before the level-choice screen opens, the random source is fixed before Label_jouer starts the
 * round so the drawn name is known, and the test clock moves the round forward.
 */
#include "support/shot_states/nn_shot.h"

#include "games/name_keyboard/form_nn.h"
#include "level_choice/games.h"
#include "level_choice/name_keyboard_choice.h"
#include "media/form_traduction.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/vb.h"
#include "players/form_joueurs.h"
#include "players/form_options.h"
#include "support/replacement.h"

namespace shots {

platform::Form& prepareNnScreenshot(const char* game, bool twoPlayers)
{
    using games::name_keyboard::Form_nn;
    platform::form<players::Form_joueurs>().Label_langue.setCaption(QStringLiteral("espagnol"));
    // Command_langue applies the language named in Form_joueurs' caption, here Spanish.
    platform::form<media::Form_traduction>().Command_langue.click();

    auto& choice = dynamic_cast<level_choice::NameKeyboardChoice&>(
        *level_choice::ecran_choix_niveau(QString::fromLatin1(game)));
    choice.Show();
    for (int level = 2; level <= 4; ++level)
        choice.case_niveau(level).setEnabled(true);
    choice.Text_nom1.setText(QStringLiteral("Lucas"));
    if (twoPlayers) {
        // Option2 chooses two players, who then need a second name.
        choice.Option2.userClick();
        choice.Text_nom2.setText(QStringLiteral("Inés"));
    }
    // Level 2 asks the sharps; two players play every name at level 4.
    const int level = twoPlayers ? 4 : 2;
    choice.case_niveau(level).userClick();
    choice.Label_jouer.userClick();

    Form_nn& nn = platform::form<Form_nn>();
    // A game time of 60 seconds.
    platform::form<players::Form_options>().Text_temps.setText(QStringLiteral("60"));
    // Draw 5 of 7 at level 2, draw 12 of 21 at level 4: sol sostenido (G sharp).
    testing_support::Replacement draws(platform::services().randomSource,
                                       [level] { return level == 2 ? 0.6 : 0.55; });
    nn.Label_jouer.click();
    // 3 s into the round the answer "2" is given by pressing and releasing key 16, then 4 more
    // seconds pass.
    platform::TestClock::advance(3000);
    nn.piano.Label_reponse_joueur.setCaption(QStringLiteral("2"));
    nn.piano.enfoncer_touche(16);
    nn.piano.relacher_touche(16);
    platform::TestClock::advance(4000);
    // The draws guard ends here and puts back the random source it replaced.
    return nn;
}

} // namespace shots

/*
 * Plays the staff-to-name game from its level-choice screen to a few seconds into a round and
 * returns the game form. The language is applied first, level 10 is chosen and played, the
 * quarter-note style is set, and the random source is fixed, with the test clock moving the round
 * forward.
 */
#include "support/shot_states/pn_shot.h"

#include "games/staff_name/form_pn.h"
#include "level_choice/form_choix_pn.h"
#include "media/form_traduction.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/vb.h"
#include "players/form_bulles.h"
#include "players/form_joueurs.h"
#include "support/replacement.h"

namespace shots {

using games::staff_name::Form_pn;

platform::Form& preparePnScreenshot(const QString& language)
{
    platform::form<players::Form_joueurs>().Label_langue.setCaption(language);
    platform::form<media::Form_traduction>().Command_langue.click();

    auto& choice = platform::form<level_choice::Form_choix_pn>();
    choice.case_niveau(10).setEnabled(true);
    choice.case_niveau(10).userClick();
    choice.Label_jouer.click();
    Form_pn& pn = platform::form<Form_pn>();
    auto& bulles = platform::form<players::Form_bulles>();
    // Only noire gets a fixed single border, the mark of the chosen style; every other style loses
    // it.
    for (platform::Image* style : {&bulles.Image_ronde, &bulles.Image_blanche, &bulles.Image_noire, &bulles.Image_croche,
                                   &bulles.Image_bulle, &bulles.Image_smiley, &bulles.Image_foot, &bulles.Image_basket})
        style->setBorderStyle(style == &bulles.Image_noire ? platform::kBorderFixedSingle : platform::kBorderNone);

    // The same notes every time: the low C on the bass staff, then the D above middle C.
    testing_support::Replacement draws(platform::services().randomSource, [] { return 0.02; });
    pn.Label_jouer.click();
    platform::TestClock::advance(3000);
    // Clicks the button whose caption is the name shown, the right answer; if none matches, no
    // answer is given.
    if (platform::Label* right = pn.bouton_du_nom(pn.Label_nom.caption()))
        right->userClick();
    // Set directly, not with a new guard: the draws guard's end at return puts back the value it
    // saved, so this one goes too.
    platform::services().randomSource = [] { return 0.6; };
    platform::TestClock::advance(2000);
    // Leaves the pointer over Command_fad.
    pn.Command_fad.userMouseMove();
    return pn;
}

} // namespace shots

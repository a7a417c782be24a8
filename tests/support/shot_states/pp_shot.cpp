/*
 * Sets the staff-to-keyboard game "pp" at level 3 straight through its captions, with its
 * background, bubble style and metronome picture, then starts a round. The random source is fixed
 * before Label_jouer so the notes drawn are known, the right key is pressed, and the test clock
 * moves the round on. The form is returned shown.
 */
#include "support/shot_states/pp_shot.h"

#include "games/staff_keyboard/form_pp.h"
#include "games/staff_keyboard/module_pp.h"
#include "media/form_image.h"
#include "media/res_picture.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/vb.h"
#include "players/form_bulles.h"
#include "players/form_options.h"
#include "support/replacement.h"

namespace shots {

using namespace games::staff_keyboard;

platform::Form& preparePpScreenshot()
{
    Form_pp& pp = platform::form<Form_pp>();
    // Level and game are put in the captions directly, without the level-choice screen, with a
    // game time of 60 seconds.
    pp.Label_niveau.setCaption(QStringLiteral("3"));
    platform::form<players::Form_options>().Label_jeu.setCaption(QStringLiteral("pp"));
    platform::form<players::Form_options>().Text_temps.setText(QStringLiteral("60"));
    pp.setPicture(media::loadResourcePicture(QStringLiteral("fond"), QStringLiteral("jaune_clair")));
    auto& bulles = platform::form<players::Form_bulles>();
    // "pp" plays with bubbles.
    for (platform::Image* style : {&bulles.Image_ronde, &bulles.Image_blanche, &bulles.Image_noire, &bulles.Image_croche,
                                   &bulles.Image_bulle, &bulles.Image_smiley, &bulles.Image_foot, &bulles.Image_basket})
        style->setBorderStyle(style == &bulles.Image_bulle ? platform::kBorderFixedSingle : platform::kBorderNone);
    pp.Label_apparence.setEnabled(false);
    pp.Metronome_stop.setPicture(platform::form<media::Form_image>().Metronome_droite_jaune_clair.picture());
    pp.Show();
    pp.Label_choix_jeu.setCaption(QStringLiteral("1"));
    // The level's keys are coloured once the form is shown and the game choice is set.
    colorer_touches_niveau_pp();

    // The same notes every time: middle C on the bass staff, then the A above it.
    testing_support::Replacement draws(platform::services().randomSource, [] { return 0.5; });
    pp.Label_jouer.click();
    platform::TestClock::advance(3000);
    // The key whose number Label_note holds is pressed and released: a right answer.
    pp.piano.enfoncer_touche(pp.Label_note.caption().toInt());
    pp.piano.relacher_touche(pp.Label_note.caption().toInt());
    // The next note's draw; the guard's end at return puts back the random source it saved.
    platform::services().randomSource = [] { return 0.2; };
    platform::TestClock::advance(2000);
    return pp;
}

} // namespace shots

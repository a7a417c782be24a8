#pragma once
// The launch of a game screen from its level-choice screen, shared by the six games: every
// launch starts on a freshly loaded game screen, so that no input mode, player layout, name
// buttons, key pictures or level of an earlier launch survives.  Screen is the game screen's
// class (Form_pp, Form_pn, Form_nn); it must have a public Label_retour_Click().

#include "platform/forms.h"
#include "platform/vb.h"

#include <utility>

namespace games::common {

// Closes the game screen Screen if it is still open, through its own "Retour" (which closes
// its MIDI input first); nothing when it is not loaded.
template <class Screen>
void fermer_ecran_de_jeu()
{
    if (Screen* screen = platform::loaded<Screen>())
        screen->Label_retour_Click();
}

// Closes a still-open Screen, then runs the hand-over (which loads Screen afresh at its first
// touch and writes into it).  When the hand-over fails, the half-built screen is closed (an
// error of that close is reported on its own) and the hand-over's error goes on to the caller.
template <class Screen, class HandOverFn>
void lancer_ecran_neuf(HandOverFn&& handOverFn)
{
    fermer_ecran_de_jeu<Screen>();
    try {
        std::forward<HandOverFn>(handOverFn)();
    } catch (...) {
        platform::dispatch(&fermer_ecran_de_jeu<Screen>);
        throw;
    }
}

} // namespace games::common

/*
 * Puts the level-choice screen of a game, and the effects dialog, into fixed states and shows
 * them, for screenshots.
 */
#include "support/shot_states/dialog_shots.h"

#include "level_choice/games.h"
#include "level_choice/level_choice_screen.h"
#include "level_choice/players_level_choice.h"
#include "media/form_bruitage.h"
#include "platform/forms.h"

namespace shots {

using namespace level_choice;

platform::Form& prepareLevelChoiceScreenshot(int game)
{
    // game counts from 1; kGames.at throws for a number outside the list.
    LevelChoiceScreen& screen = ecran_choix_niveau(kGames.at(static_cast<std::size_t>(game - 1)));
    for (int level = 2; level <= 4; ++level)
        screen.case_niveau(level).setEnabled(true);
    screen.case_niveau(3).userClick();
    // Only a screen that is a PlayersLevelChoice gets a name, and only when its field is still
    // empty.
    if (auto* players = dynamic_cast<PlayersLevelChoice*>(&screen); players && players->Text_nom1.text().isEmpty())
        players->Text_nom1.setText(QStringLiteral("Léa"));
    screen.Show();
    return screen;
}

platform::Form& prepareBruitageScreenshot()
{
    media::Form_bruitage& f = platform::form<media::Form_bruitage>();
    for (int k = 1; k <= 8; ++k)
        f.Check(k).setValue(k == 1 || k == 3 || k == 4 || k == 8 ? platform::kChecked : platform::kUnchecked);
    f.Show();
    return f;
}

} // namespace shots

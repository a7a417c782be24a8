// "Suivant" on the level-choice screens of "nn" and "nn2": the hand-over to Form_nn, and the
// game screen closed with the menu.
#include "level_choice_fixture.h"

#include "games/name_keyboard/form_nn.h"
#include "level_choice/form_choix_nn.h"
#include "level_choice/form_choix_nn2.h"
#include "level_choice/name_keyboard_choice.h"
#include "media/form_bruitage.h"
#include "media/res_picture.h"
#include "players/form_options.h"
#include "shell/level_choice_links.h"

using games::name_keyboard::Form_nn;
using level_choice::Game;
using level_choice::NameKeyboardChoice;
using level_choice_tests::codeOf;
using level_choice_tests::keysWithPointer;
using level_choice_tests::metronomeKey;
using level_choice_tests::userChoose;

namespace {

// One row per name-keyboard game: number is the caption expected in Label_choix_jeu, and colour is
// both the "fond" background resource and the key passed to metronomeKey.
struct NameGame {
    Game game;
    const char* number;
    const char* colour;
};

const NameGame kNameGames[] = {
    {Game::nn, "1", "vert_clair"},
    {Game::nn2, "2", "orange"},
};

// Counts the piano keys that have a picture set; the tests use it to count the key hints a level
// gives.
int keysWithPictures(Form_nn& nn)
{
    int count = 0;
    for (platform::CommandButton* key : nn.piano.touches())
        count += key->picture().isNull() ? 0 : 1;
    return count;
}

class NameLaunch : public level_choice_tests::LevelChoiceTest, public ::testing::WithParamInterface<NameGame> {
protected:
    void SetUp() override
    {
        // duree "1" is expected to show as "30" in Text_temps, and sons4 "0" as an unchecked
        // Check4; the game's own code is stored as "4" so levels up to 4 can be chosen.
        choosePlayer(QStringLiteral("Zoé"), {{QStringLiteral("duree"), QStringLiteral("1")},
                                              {QStringLiteral("sons4"), QStringLiteral("0")},
                                              {QString::fromLatin1(codeOf(GetParam().game)), QStringLiteral("4")}});
    }
    NameKeyboardChoice& screen()
    {
        // Throws std::bad_cast if the parameter's screen is not a NameKeyboardChoice.
        return dynamic_cast<NameKeyboardChoice&>(level_choice::ecran_choix_niveau(GetParam().game));
    }
    // Clicks Label_jouer and returns the loaded Form_nn, or null when the click loaded none, which
    // the tests assert against.
    Form_nn* launch()
    {
        screen().Label_jouer.userClick();
        return platform::loaded<Form_nn>();
    }
};

// The last argument names each instance by its game code, so the test names end in nn and nn2.
INSTANTIATE_TEST_SUITE_P(LevelChoice, NameLaunch, ::testing::ValuesIn(kNameGames),
                         [](const auto& info) { return std::string(codeOf(info.param.game)); });

// Players and input devices, each launched on its own: what the game screen shows.
TEST_P(NameLaunch, PlayersAndInputs)
{
    const NameGame& g = GetParam();
    struct Row {
        const char* what;
        bool twoPlayers;
        // These numbers pick Option3, Option4 or Option5 at the userChoose call below.
        int input;  // 3 mouse, 4 keyboard, 5 MIDI
        int level;
    };
    // Each row uses a different level, 1 to 4, so Label_niveau also shows which row's choice
    // reached the game screen.
    for (const Row& r : {Row{"one player, mouse", false, 3, 1}, {"one player, keyboard", false, 4, 2},
                         {"one player, MIDI", false, 5, 3}, {"two players", true, 4, 4}}) {
        SCOPED_TRACE(r.what);
        // Unloads both the game screen and the level-choice screen, then processes events, so each
        // row starts from newly loaded forms and no option from an earlier row is still set.
        platform::unload<Form_nn>();
        if (platform::Form* earlier = level_choice::ecran_choix_niveau(QString::fromLatin1(codeOf(g.game))))
            platform::unload(*earlier);
        testing_support::processEvents();
        NameKeyboardChoice& s = screen();
        s.Show();
        if (r.twoPlayers) {
            userChoose(s.Option2);
            s.Text_nom2.setText(QStringLiteral("Hugo"));
        }
        // Maps input 3, 4 and 5 to the three option buttons; the two-player row uses keyboard, 4.
        userChoose(r.input == 3 ? s.Option3 : r.input == 4 ? s.Option4 : s.Option5);
        s.case_niveau(r.level).userClick();
        Form_nn* nn = launch();
        ASSERT_NE(nn, nullptr);
        EXPECT_TRUE(nn->isVisible());
        EXPECT_EQ(nn->Label_niveau.caption(), QString::number(r.level));
        EXPECT_EQ(nn->Label_choix_jeu.caption(), g.number);
        EXPECT_EQ(platform::form<players::Form_options>().Label_jeu.caption(), codeOf(g.game));
        EXPECT_EQ(nn->picture().cacheKey(), media::loadResourcePicture("fond", g.colour).cacheKey());
        EXPECT_EQ(nn->Metronome_stop.picture().cacheKey(), metronomeKey(g.colour));
        EXPECT_EQ(nn->Label_nom1.caption(), QStringLiteral("Zoé"));
        EXPECT_EQ(nn->Label_nom2.caption(), r.twoPlayers ? QStringLiteral("Hugo") : QString());

        EXPECT_EQ(nn->piano.Picture_bleu.visible(), r.input == 4);
        // Only the keyboard rows give the no-drop pointer, to 40 keys; the mouse and MIDI rows
        // expect 0.
        EXPECT_EQ(keysWithPointer(*nn, platform::kPointerNoDrop), r.input == 4 ? 40 : 0);
        for (platform::Control* port : std::initializer_list<platform::Control*>{&nn->piano.Label_port, &nn->piano.List1, &nn->piano.Command_start})
            EXPECT_EQ(port->visible(), r.input == 5) << port->name().toStdString();
        // The names, both scores and the red cursor go with two players; the single-score labels
        // below go with one.
        for (platform::Control* two : std::initializer_list<platform::Control*>{
                 &nn->Label_nom1, &nn->Label_nom2, &nn->Label_score1, &nn->Label_score2, &nn->piano.Picture_rouge})
            EXPECT_EQ(two->visible(), r.twoPlayers) << two->name().toStdString();
        for (platform::Label* one : {&nn->Label_barre_score, &nn->Label_rouge_score, &nn->Label_sc, &nn->Label_score})
            EXPECT_EQ(one->visible(), !r.twoPlayers) << one->name().toStdString();

        // The key hints of the level in nn, plain keys in nn2; the player's settings last.
        const int hinted[] = {0, 23, 24, 23, 40};  // level 2: fa, do and the black keys; 3: mi, si and the black keys
        EXPECT_EQ(keysWithPictures(*nn), g.game == Game::nn ? hinted[r.level] : 0);
        EXPECT_EQ(platform::form<players::Form_options>().Text_temps.text(), "30");
        EXPECT_EQ(platform::form<media::Form_bruitage>().Check4.value(), platform::kUnchecked);
        EXPECT_TRUE(s.isVisible()) << "the level-choice screen stays beneath";
    }
}

TEST_P(NameLaunch, ScoreSelectedLaunchesAScoredRunAtTheLastLevelAndALevelLaunchesAnOrdinaryGame)
{
    // Writing "avant" first makes the later check prove that the launch writes the game's code
    // rather than finding it already there.
    platform::form<players::Form_options>().Label_jeu.setCaption(QStringLiteral("avant"));
    screen().Label_score.userClick();
    Form_nn* nn = launch();
    ASSERT_NE(nn, nullptr);
    // SCORE runs the last level, 4 for both nn and nn2, with save_score visible; level 1 chosen
    // afterwards gives an ordinary game with save_score hidden.
    EXPECT_EQ(nn->Label_niveau.caption(), "4");
    EXPECT_TRUE(nn->save_score.isVisibleTo(nn)) << "a scored run";
    EXPECT_EQ(nn->Label_choix_jeu.caption(), GetParam().number);
    EXPECT_EQ(platform::form<players::Form_options>().Label_jeu.caption(), codeOf(GetParam().game));

    screen().case_niveau(1).userClick();
    nn = launch();
    ASSERT_NE(nn, nullptr);
    EXPECT_EQ(nn->Label_niveau.caption(), "1");
    EXPECT_FALSE(nn->save_score.isVisibleTo(nn));
}

// A launch onto a game screen still open gives a fresh one: no keyboard mode, two-player
// layout, key hints or end text of the earlier launch survive.
TEST_P(NameLaunch, ALaunchOntoAnOpenGameScreenStartsItAfresh)
{
    NameKeyboardChoice& s = screen();
    // The first launch is two players at level 4, with Label_aide marked and the game started
    // through its own Label_jouer. The second switches to one player, mouse and level 1, so every
    // check below would catch leftovers from the first.
    userChoose(s.Option2);
    s.Label_niveau4.userClick();
    Form_nn* first = launch();
    ASSERT_NE(first, nullptr);
    first->Label_aide.setCaption(QStringLiteral("earlier game"));
    first->Label_jouer.userClick();

    userChoose(s.Option1);
    userChoose(s.Option3);
    s.Label_niveau1.userClick();
    Form_nn* second = launch();
    ASSERT_NE(second, nullptr);
    // The relaunch unloaded the first Form_nn instead of reusing it.
    EXPECT_FALSE(first->isLoaded());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->Label_niveau.caption(), "1");
    EXPECT_EQ(second->Label_aide.caption(), QString());
    EXPECT_FALSE(second->Timer4.enabled());
    EXPECT_FALSE(second->piano.Picture_bleu.visible());
    EXPECT_FALSE(second->piano.Picture_rouge.visible());
    EXPECT_FALSE(second->Label_nom2.visible());
    EXPECT_TRUE(second->Label_score.visible());
    EXPECT_EQ(keysWithPointer(*second, platform::kPointerNoDrop), 0);
    // Level 4 gave all 40 keys a picture; at level 1, key 40 has none.
    EXPECT_TRUE(second->piano.touche(40).picture().isNull()) << "level 1 leaves the black keys plain";
}

// A desktop close does what "Retour" does: the game screen goes, its level-choice screen
// stays; the menu's closing of the games takes it too.
TEST_P(NameLaunch, DesktopCloseAndTheMenuCloseTheGameScreen)
{
    screen().Show();
    Form_nn* nn = launch();
    ASSERT_NE(nn, nullptr);
    nn->Label_jouer.userClick();
    // Closes the game screen as the desktop would, after starting it through its own Label_jouer;
    // processing events lets the close take effect before the checks read what is loaded.
    nn->close();
    testing_support::processEvents();
    EXPECT_EQ(platform::loaded<Form_nn>(), nullptr);
    // The level-choice screen is still loaded after the close.
    EXPECT_TRUE(screen().isLoaded());

    nn = launch();
    ASSERT_NE(nn, nullptr);
    // The menu's closing call must also unload a game screen just launched, and must raise no
    // message.
    shell::decharger_choix_niveau_et_jeux();
    testing_support::processEvents();
    EXPECT_EQ(platform::loaded<Form_nn>(), nullptr);
    EXPECT_TRUE(screens_.messages.isEmpty()) << screens_.messages.join('\n').toStdString();
}

} // namespace

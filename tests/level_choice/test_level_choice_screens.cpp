// The six level-choice screens: load, unlocking, level selection, players and device, "Retour".
#include "level_choice_fixture.h"

#include "level_choice/form_choix_pn.h"
#include "level_choice/form_choix_pp.h"
#include "level_choice/form_choix_pp2.h"
#include "level_choice/name_keyboard_choice.h"
#include "level_choice/players_level_choice.h"
#include "media/form_traduction.h"
#include "media/res_picture.h"
#include "platform/vb.h"

using level_choice::Game;
using level_choice::LevelChoiceScreen;
using level_choice::PlayersLevelChoice;
using level_choice_tests::codeOf;

namespace {

// The foreground colour that every level entry keeps, whether selected or not.
constexpr quint32 kRed = 0xFF;

// Pictures are compared through their cache keys, so these checks rely on the same type and name
// giving the same key each time.
qint64 pictureKey(const QString& type, const QString& name)
{
    return media::loadResourcePicture(type, name).cacheKey();
}

// The entries' raised looks, level 1 first, SCORE last ("1000...0" = level 1 selected).
std::string raised(const LevelChoiceScreen& s)
{
    // Builds one flag per entry, one for each level and then one for SCORE; with four levels and
    // level 3 raised the result is "00100".
    std::string flags;
    for (int level = 1; level <= s.nombre_de_niveaux(); ++level)
        flags += s.case_niveau(level).appearance() == platform::kAppearance3D ? '1' : '0';
    flags += s.case_score().appearance() == platform::kAppearance3D ? '1' : '0';
    return flags;
}

std::string selectedOnly(const LevelChoiceScreen& s, int entry)  // entry 0 = SCORE
{
    // Entry 0 (SCORE) takes the last position: with four levels, entry 0 gives "00001" and entry 1
    // gives "10000".
    std::string flags(s.nombre_de_niveaux() + 1, '0');
    flags[entry == 0 ? s.nombre_de_niveaux() : entry - 1] = '1';
    return flags;
}

int enabledLevels(const LevelChoiceScreen& s)
{
    // Returns the highest enabled level, not how many are enabled, so a gap below the top does not
    // lower the result.
    int highest = 0;
    for (int level = 1; level <= s.nombre_de_niveaux(); ++level)
        if (s.case_niveau(level).enabled())
            highest = level;
    return highest;
}

class EveryScreen : public level_choice_tests::LevelChoiceTest, public ::testing::WithParamInterface<Game> {
protected:
    // Every test starts with Zoé as the chosen player, so the record and the name field have a
    // known value.
    void SetUp() override { choosePlayer(QStringLiteral("Zoé")); }
    LevelChoiceScreen& screen() { return level_choice::ecran_choix_niveau(GetParam()); }
    // Writes the record label from which the game reads its progress; it takes effect at the next
    // load or refresh of the screen.
    void setProgress(const QString& text) { level_choice::niveaux_du_jeu(GetParam()).progress().setCaption(text); }
};

// Each of the six games gets its own instance, named by its code, for example
// "LevelChoice/EveryScreen.Run/pn".
INSTANTIATE_TEST_SUITE_P(LevelChoice, EveryScreen, ::testing::ValuesIn(level_choice::kGames),
                         [](const auto& info) { return std::string(codeOf(info.param)); });

TEST_P(EveryScreen, LoadsCentredWithItsBackgroundLevelOneAndTheTexts)
{
    const level_choice::GameLevels& game = level_choice::niveaux_du_jeu(GetParam());
    LevelChoiceScreen& s = screen();
    EXPECT_EQ(s.formName(), QStringLiteral("Form_choix_") + game.code);
    EXPECT_EQ(s.borderStyle(), platform::kBorderNone);
    EXPECT_EQ(s.caption(), QStringLiteral("Tastevolo")) << "the desktop's lists show the program's name";
    EXPECT_EQ(s.width(), 12000);
    EXPECT_EQ(s.height(), 9000);
    EXPECT_EQ(s.left(), (1024 * 15 - 12000) / 2);
    // Centred on a screen 768 pixels high: (11520 - 9000) / 2 = 1260.
    EXPECT_EQ(s.top(), (768 * 15 - 9000) / 2);
    EXPECT_EQ(s.picture().cacheKey(), pictureKey("fond", game.colour));
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), pictureKey("niveaux", s.nom_image(1)));

    EXPECT_EQ(raised(s), selectedOnly(s, 1));
    EXPECT_EQ(enabledLevels(s), 1);
    EXPECT_EQ(s.case_niveau(1).backColor(), platform::colors::kWhite);
    EXPECT_EQ(s.case_niveau(1).foreColor(), kRed);
    EXPECT_TRUE(s.case_score().enabled());

    const media::Form_traduction& texts = platform::form<media::Form_traduction>();
    EXPECT_EQ(s.case_score().caption(), texts.score.caption());
    EXPECT_EQ(s.Label_retour.caption(), texts.retour.caption());
    EXPECT_EQ(s.Label_jouer.caption(), texts.suivant.caption());
    // Only the screens that have player and device options get these checks; for the other screen,
    // the pn form's level label must carry the translated word.
    if (auto* p = dynamic_cast<PlayersLevelChoice*>(&s)) {
        EXPECT_EQ(p->Text_nom1.text(), QStringLiteral("Zoé"));
        EXPECT_EQ(p->Label_choix_nombre_joueurs.caption(), texts.nombre_de_joueurs.caption());
        EXPECT_EQ(p->Option4.text(), texts.utilisation_clavier.caption());
        EXPECT_EQ(p->Frame2.caption(), texts.un_joueur.caption());
        EXPECT_TRUE(p->Option1.value());
        EXPECT_TRUE(p->Option3.value());
        EXPECT_FALSE(p->Label_nom2.visible());
        EXPECT_FALSE(p->Text_nom2.visible());
    } else {
        EXPECT_EQ(platform::form<level_choice::Form_choix_pn>().Label_niveau.caption(), texts.niveau.caption());
    }
}

TEST_P(EveryScreen, IsFoundByItsGamesCode)
{
    EXPECT_EQ(level_choice::ecran_choix_niveau(QString::fromLatin1(codeOf(GetParam()))), &screen());
    // An unknown code gives no screen at all rather than a default one.
    EXPECT_EQ(level_choice::ecran_choix_niveau(QStringLiteral("pp4")), nullptr);
}

TEST_P(EveryScreen, ShowsTheLevelsTheRecordHoldsWhenItLoads)
{
    // The progress is set before screen() loads the form, so the count of enabled levels shows
    // what is read at load time.
    setProgress(QStringLiteral("4"));
    EXPECT_EQ(enabledLevels(screen()), 4);
}

struct UnlockCase {
    Game game;
    const char* progress;
    int highestEnabled;
};

class Unlocking : public level_choice_tests::LevelChoiceTest, public ::testing::WithParamInterface<UnlockCase> {};

// A click on Command_niveau refreshes the enabled levels from the progress text, which is compared
// as exact text: " 4", "04" and "4.0" unlock nothing beyond level 1.
TEST_P(Unlocking, EnablesTheLevelsOfTheProgressTextCompared)
{
    const UnlockCase& c = GetParam();
    choosePlayer(QStringLiteral("Zoé"));
    LevelChoiceScreen& s = level_choice::ecran_choix_niveau(c.game);
    level_choice::niveaux_du_jeu(c.game).progress().setCaption(QString::fromUtf8(c.progress));
    s.Command_niveau.click();
    EXPECT_EQ(enabledLevels(s), c.highestEnabled);
    for (int level = 1; level <= c.highestEnabled; ++level)
        EXPECT_TRUE(s.case_niveau(level).enabled()) << "level " << level;
}

std::vector<UnlockCase> unlockCases()
{
    std::vector<UnlockCase> cases;
    // The four games that share the 1, 2, 3, 4, 14 ladder each get every text, including a number
    // past the ladder ("5") and an empty one.
    for (Game g : {Game::pp, Game::pp2, Game::pp3, Game::pn})
        for (UnlockCase c : {UnlockCase{g, "1", 1}, {g, "2", 2}, {g, "3", 3}, {g, "4", 4}, {g, "14", 14},
                             {g, " 4", 1}, {g, "04", 1}, {g, "4.0", 1}, {g, "5", 1}, {g, "", 1}})
            cases.push_back(c);
    // nn unlocks beyond level 1 only with "4", while nn2 also accepts "2" and "3"; neither of them
    // takes "14".
    for (UnlockCase c : {UnlockCase{Game::nn, "2", 1}, {Game::nn, "3", 1}, {Game::nn, "4", 4},
                         {Game::nn, "14", 1}, {Game::nn, " 4", 1}, {Game::nn2, "2", 2}, {Game::nn2, "3", 3},
                         {Game::nn2, "4", 4}, {Game::nn2, "14", 1}, {Game::nn2, "04", 1}, {Game::nn2, "4.0", 1}})
        cases.push_back(c);
    return cases;
}

// Characters that are not letters or digits become '_' and an empty text becomes "empty"; the
// index is appended so that every name stays unique, even when two texts turn into the same
// string.
INSTANTIATE_TEST_SUITE_P(LevelChoice, Unlocking, ::testing::ValuesIn(unlockCases()), [](const auto& info) {
    std::string p = info.param.progress;
    for (char& ch : p)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return std::string(codeOf(info.param.game)) + "_progress_" + (p.empty() ? "empty" : p) + "_" +
           std::to_string(info.index);
});

// A refresh with a lower progress neither locks level 4 nor disturbs the selection of level 3 or
// its picture, and a second refresh in a row behaves the same.
TEST_P(EveryScreen, UnlockingAgainChangesNothingAndNeverLocks)
{
    LevelChoiceScreen& s = screen();
    setProgress(QStringLiteral("4"));
    s.Command_niveau.click();
    s.case_niveau(3).userClick();
    const qint64 picture = s.Image_niveau.picture().cacheKey();
    setProgress(QStringLiteral("1"));
    s.Command_niveau.click();
    s.Command_niveau.click();
    EXPECT_EQ(enabledLevels(s), 4);
    EXPECT_EQ(raised(s), selectedOnly(s, 3));
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), picture);
}

TEST_P(EveryScreen, AClickOnAnEntrySelectsItAloneAndShowsItsPicture)
{
    LevelChoiceScreen& s = screen();
    setProgress(QStringLiteral("4"));
    s.Command_niveau.click();

    // Level 3 is clicked first, so the checks below show that selecting level 4 takes the raised
    // look away from level 3.
    s.case_niveau(3).userClick();
    s.case_niveau(4).userClick();
    EXPECT_EQ(raised(s), selectedOnly(s, 4));
    // The selected entry switches to the window background, while level 1, no longer selected,
    // keeps its white background.
    EXPECT_EQ(s.case_niveau(4).backColor(), platform::colors::kWindowBackground);
    EXPECT_EQ(s.case_niveau(4).foreColor(), kRed);
    // Deselected entries only lose the raised look.
    EXPECT_EQ(s.case_niveau(3).foreColor(), kRed);
    EXPECT_EQ(s.case_niveau(1).foreColor(), kRed);
    EXPECT_EQ(s.case_niveau(1).backColor(), platform::colors::kWhite);
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), pictureKey("niveaux", s.nom_image(4)));
    EXPECT_EQ(s.niveau_choisi(), 4);

    // SCORE counts as level 0 and shows the picture of the last level.
    s.case_score().userClick();
    EXPECT_EQ(raised(s), selectedOnly(s, 0));
    EXPECT_EQ(s.niveau_choisi(), 0);
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), pictureKey("niveaux", s.nom_image(s.nombre_de_niveaux())));
}

TEST_P(EveryScreen, ClicksOnTheSelectedOrALockedEntryChangeNothing)
{
    LevelChoiceScreen& s = screen();
    // A picture that no click of the test loads: a reload would replace it.
    const QPixmap marker(3, 3);
    s.Image_niveau.setPicture(marker);
    s.case_niveau(1).userClick();
    s.case_niveau(2).userClick();
    s.case_niveau(s.nombre_de_niveaux()).userClick();
    EXPECT_EQ(raised(s), selectedOnly(s, 1));
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), marker.cacheKey());
}

class PlayersScreen : public EveryScreen {
protected:
    // The cast is valid only for the games listed below, where pn is left out.
    PlayersLevelChoice& players() { return dynamic_cast<PlayersLevelChoice&>(screen()); }
};

INSTANTIATE_TEST_SUITE_P(LevelChoice, PlayersScreen,
                         ::testing::Values(Game::pp, Game::pp2, Game::pp3, Game::nn, Game::nn2),
                         [](const auto& info) { return std::string(codeOf(info.param)); });

TEST_P(PlayersScreen, TwoPlayersForceTheKeyboardAndOnePlayerFreesTheDevicesAgain)
{
    PlayersLevelChoice& s = players();
    // The device option Option5 is chosen first, so the test shows that choosing two players then
    // forces the keyboard option Option4.
    level_choice_tests::userChoose(s.Option5);
    level_choice_tests::userChoose(s.Option2);
    EXPECT_TRUE(s.Option4.value());
    EXPECT_FALSE(s.Option3.enabled());
    EXPECT_FALSE(s.Option5.enabled());
    EXPECT_FALSE(s.Label_score.enabled());
    EXPECT_TRUE(s.Label_nom2.visible());
    EXPECT_TRUE(s.Text_nom2.visible());

    s.Text_nom2.setText(QStringLiteral("Hugo"));
    // Going back to one player enables the options again and keeps the keyboard chosen; the second
    // name is hidden, but its text stays.
    level_choice_tests::userChoose(s.Option1);
    EXPECT_TRUE(s.Option4.value());
    EXPECT_TRUE(s.Option3.enabled());
    EXPECT_TRUE(s.Option5.enabled());
    EXPECT_TRUE(s.Label_score.enabled());
    EXPECT_FALSE(s.Label_nom2.visible());
    EXPECT_FALSE(s.Text_nom2.visible());
    EXPECT_EQ(s.Text_nom2.text(), QStringLiteral("Hugo"));
}

TEST_P(PlayersScreen, TwoPlayersKeepASelectedLevelAsTheOnlySelection)
{
    PlayersLevelChoice& s = players();
    setProgress(QStringLiteral("4"));
    s.Command_niveau.click();
    s.case_niveau(3).userClick();
    const qint64 picture = s.Image_niveau.picture().cacheKey();
    // With a level selected, choosing two players changes neither the selection nor its picture.
    level_choice_tests::userChoose(s.Option2);
    EXPECT_EQ(raised(s), selectedOnly(s, 3));
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), picture);
}

TEST_P(PlayersScreen, TwoPlayersMoveTheSelectionFromScoreToLevelOne)
{
    PlayersLevelChoice& s = players();
    // SCORE is selected first; two players disable SCORE, so the selection has to move to level 1.
    s.Label_score.userClick();
    level_choice_tests::userChoose(s.Option2);
    EXPECT_EQ(raised(s), selectedOnly(s, 1));
    EXPECT_EQ(s.case_niveau(1).foreColor(), kRed);
    EXPECT_EQ(s.case_niveau(1).backColor(), platform::colors::kWindowBackground);
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), pictureKey("niveaux", s.nom_image(1)));
    EXPECT_EQ(s.niveau_choisi(), 1);

    // Choosing two players again changes no selection.
    level_choice_tests::userChoose(s.Option2);
    EXPECT_EQ(raised(s), selectedOnly(s, 1));
    // SCORE is disabled now, so this click does nothing.
    s.Label_score.userClick();
    EXPECT_EQ(raised(s), selectedOnly(s, 1));
}

TEST_P(EveryScreen, RetourUnloadsAndTheNextShowingStartsAfresh)
{
    LevelChoiceScreen* s = &screen();
    setProgress(QStringLiteral("4"));
    s->Command_niveau.click();
    s->case_niveau(3).userClick();
    if (auto* p = dynamic_cast<PlayersLevelChoice*>(s)) {
        level_choice_tests::userChoose(p->Option2);
        p->Text_nom1.setText(QStringLiteral("autre"));
    }
    // Retour unloads the screen; screen() then loads a new one, which reads the progress "1" again
    // and drops the chosen players, the options and the edited name.
    s->Label_retour.userClick();
    EXPECT_FALSE(s->isLoaded());

    setProgress(QStringLiteral("1"));
    s = &screen();
    EXPECT_EQ(raised(*s), selectedOnly(*s, 1));
    EXPECT_EQ(enabledLevels(*s), 1);
    if (auto* p = dynamic_cast<PlayersLevelChoice*>(s)) {
        EXPECT_TRUE(p->Option1.value());
        EXPECT_TRUE(p->Option3.value());
        EXPECT_EQ(p->Text_nom1.text(), QStringLiteral("Zoé"));
    }
}

TEST_P(EveryScreen, RetourAndSuivantShowThePressedLook)
{
    LevelChoiceScreen& s = screen();
    // The right mouse button also gives the pressed look.
    for (platform::Label* button : {&s.Label_retour, &s.Label_jouer}) {
        button->userMouseDown(platform::kMouseRight);
        EXPECT_EQ(button->appearance(), platform::kAppearance3D);
        EXPECT_EQ(button->backColor(), platform::colors::kWindowBackground);
        button->userMouseUp(platform::kMouseRight);
        EXPECT_EQ(button->appearance(), platform::kAppearanceFlat);
    }
}

// ------------------------------------------------------------------------ pp2 and language

class LanguageOfPp2 : public level_choice_tests::LevelChoiceTest {};

TEST_F(LanguageOfPp2, PicturesFollowTheLanguageReadAtEachLoadAndClick)
{
    // With progress 14, every level of pp2 is open, so any entry can be clicked.
    choosePlayer(QStringLiteral("Zoé"), {{QStringLiteral("pp2"), QStringLiteral("14")}});
    platform::Label& language = platform::form<players::Form_joueurs>().Label_langue;
    struct Case {
        const char* language;
        const char* atLoad;
    };
    // Each load picks the picture prefix from the player's language; a language the code does not
    // know falls back to the French pictures, and unloading makes the next form() load again.
    for (const Case& c : {Case{"anglais", "us01"}, {"espagnol", "es01"}, {"francais", "fr01"}, {"klingon", "fr01"}}) {
        language.setCaption(QString::fromLatin1(c.language));
        auto& s = platform::form<level_choice::Form_choix_pp2>();
        EXPECT_EQ(s.Image_niveau.picture().cacheKey(), pictureKey("niveaux", c.atLoad)) << c.language;
        platform::unload(s);
    }

    language.setCaption(QStringLiteral("francais"));
    auto& s = platform::form<level_choice::Form_choix_pp2>();
    // A change of language alone does not reload the picture; the next click reads the language
    // that is current at that moment.
    language.setCaption(QStringLiteral("anglais"));
    // The picture shown stays until the next click on another entry.
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), pictureKey("niveaux", "fr01"));
    s.Label_niveau7.userClick();
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), pictureKey("niveaux", "us07"));
    language.setCaption(QStringLiteral("espagnol"));
    s.Label_score.userClick();
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), pictureKey("niveaux", "es14"));
}

// ------------------------------------------------------------------------------- failures

// A level-choice screen whose pictures or player record can be made to fail.
bool gPicturesMissing = false;
// The lambdas of brokenGame read these flags each time they run, so a test can switch a failure on
// after the screen has loaded.
bool gRecordFails = false;

const level_choice::GameLevels& brokenGame()
{
    // A function-local static, built once; the failures come only from the two flags read inside
    // its lambdas.
    static const level_choice::GameLevels game{
        QStringLiteral("nn"), QStringLiteral("vert_clair"), 4,
        [] { return gPicturesMissing ? QStringLiteral("absent") : QStringLiteral("nn"); }, 1,
        []() -> platform::Label& {
            if (gRecordFails)
                throw platform::VbError(3021, QStringLiteral("No current record."));
            return platform::form<players::Form_nouveau_joueur>().Label_nn;
        },
        {{QStringLiteral("4"), 4}}};
    return game;
}

class Form_choix_broken : public level_choice::NameKeyboardChoice {
public:
    // Builds a name-and-keyboard level-choice screen on top of brokenGame, so its pictures and its
    // record can be made to fail.
    Form_choix_broken()
        : NameKeyboardChoice(QStringLiteral("Form_choix_broken"), brokenGame(), games::common::kFirstGame)
    {
    }
};

class Failures : public level_choice_tests::LevelChoiceTest {
protected:
    void SetUp() override { choosePlayer(QStringLiteral("Zoé"), {{QStringLiteral("nn"), QStringLiteral("4")}}); }
    // The flags are shared by all tests, so they are reset here to keep a failure from carrying
    // into the next test.
    void TearDown() override { gPicturesMissing = gRecordFails = false; }
};

TEST_F(Failures, AScreenWhoseLoadFailsIsNeverLeftLoaded)
{
    // Each failure is tried on its own: Show must throw, and the form must not stay loaded; the
    // last check shows that a load works again once the flag is cleared.
    for (bool* failure : {&gPicturesMissing, &gRecordFails}) {
        *failure = true;
        bool thrown = false;
        try {
            platform::form<Form_choix_broken>().Show();
        } catch (const platform::VbError&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(platform::loaded<Form_choix_broken>(), nullptr);
        *failure = false;
    }
    EXPECT_NE(&platform::form<Form_choix_broken>(), nullptr);
}

TEST_F(Failures, AFailingPictureOfAClickIsReportedAndTheSelectionStands)
{
    auto& s = platform::form<Form_choix_broken>();
    const qint64 before = s.Image_niveau.picture().cacheKey();
    gPicturesMissing = true;
    // The picture of level 3 fails: one message is shown and the selection still moves to level 3,
    // but the previous picture stays.
    s.Label_niveau3.userClick();
    ASSERT_EQ(screens_.messages.size(), 1);
    EXPECT_TRUE(screens_.messages[0].startsWith(QStringLiteral("The resource was not found.")));
    EXPECT_EQ(raised(s), selectedOnly(s, 3));
    EXPECT_EQ(s.Image_niveau.picture().cacheKey(), before);

    // Two players after SCORE: the choice is complete even though level 1's picture fails.
    s.Label_score.userClick();
    level_choice_tests::userChoose(s.Option2);
    EXPECT_EQ(raised(s), selectedOnly(s, 1));
    EXPECT_TRUE(s.Option4.value());
    EXPECT_FALSE(s.Label_score.enabled());
    EXPECT_EQ(screens_.messages.size(), 3);
}

TEST_F(Failures, AFailingRecordOnRefreshIsReported)
{
    auto& s = platform::form<Form_choix_broken>();
    gRecordFails = true;
    // A record that fails during the refresh is reported with the error's own text, and the four
    // levels enabled at load stay enabled.
    s.Command_niveau.click();
    ASSERT_EQ(screens_.messages.size(), 1);
    EXPECT_EQ(screens_.messages[0], QStringLiteral("No current record."));
    EXPECT_EQ(enabledLevels(s), 4);
}

} // namespace

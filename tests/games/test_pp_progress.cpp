// A passed level raises the player's progress in the game played and refreshes its
// level-choice screen.
#include "level_choice/form_choix_pp.h"
#include "level_choice/form_choix_pp2.h"
#include "level_choice/form_choix_pp3.h"
#include "players/form_nouveau_joueur.h"
#include "pp_fixture.h"

namespace pp_test {
namespace {

// Counts every click of the player record's store button in stores, so each test can tell whether
// a passed level wrote the record.
class PpProgress : public PpScreen {
protected:
    void SetUp() override
    {
        // The counter is wrapped around the store button only after the base set-up and
        // newPlayerRow(), so no click made while preparing the row is counted.
        PpScreen::SetUp();
        newPlayerRow();
        count(platform::form<players::Form_nouveau_joueur>().Command_UpdateRecord, stores);
    }
    static void count(platform::CommandButton& button, int& presses)
    {
        // The handler held before is kept and called after the count, so the button still does its
        // own work; presses is captured by reference, so the count lands in the caller's variable.
        auto previous = button.onClick;
        button.onClick = [&presses, previous] {
            ++presses;
            if (previous)
                previous();
        };
    }
    int stores = 0;
};

TEST_F(PpProgress, ProgressPerLevelPassed)
{
    struct Row { const char* progress; const char* level; const char* after; };
    // Progress before, level passed, progress after: progress rises only when the level passed
    // equals it, 1 to 2, 2 to 3, 3 to 4, and 4 jumps to 14; any other pair, such as progress 1 at
    // level 2 or 14 at level 13, leaves it as it was.
    const std::vector<Row> rows{
        {"1", "1", "2"}, {"2", "2", "3"}, {"3", "3", "4"}, {"4", "4", "14"},
        {"3", "2", "3"}, {"2", "1", "2"}, {"1", "2", "1"}, {"4", "3", "4"},
        {"14", "4", "14"}, {"14", "5", "14"}, {"14", "13", "14"}, {"4", "5", "4"},
    };
    auto& record = platform::form<players::Form_nouveau_joueur>();
    for (const char* game : {"1", "2", "3"}) {
        // Game 1, 2 or 3 picks its own progress label on the record and its own level-choice
        // screen, whose Command_niveau clicks are counted as refreshes.
        platform::Label& field = *std::vector<platform::Label*>{&record.Label_pp, &record.Label_pp2,
                                                                  &record.Label_pp3}[QString::fromLatin1(game).toInt() - 1];
        level_choice::LevelChoiceScreen* choice = nullptr;
        if (QLatin1String(game) == QLatin1String("1"))
            choice = &platform::form<level_choice::Form_choix_pp>();
        else if (QLatin1String(game) == QLatin1String("2"))
            choice = &platform::form<level_choice::Form_choix_pp2>();
        else
            choice = &platform::form<level_choice::Form_choix_pp3>();
        int refreshes = 0;
        count(choice->Command_niveau, refreshes);
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string("game ") + game + ", progress " + r.progress + ", level " + r.level);
            pp().Label_choix_jeu.setCaption(QString::fromLatin1(game));
            pp().Label_niveau.setCaption(QString::fromLatin1(r.level));
            field.setCaption(QString::fromLatin1(r.progress));
            stores = 0;
            refreshes = 0;
            startGame();
            // 190 plus the 10 of a right answer makes 200, so the press below passes the level.
            pp().Label_score.setCaption(QStringLiteral("190"));
            press(noteKey());
            EXPECT_EQ(field.caption(), r.after);
            // A store happens only when the progress changed, while the level-choice screen is
            // refreshed on every pass, changed or not.
            EXPECT_EQ(stores, QLatin1String(r.progress) == QLatin1String(r.after) ? 0 : 1);
            EXPECT_EQ(refreshes, 1);
            if (stores == 1) {  // what was stored is in the player's row
                // The column is pp for game 1 and pp2 or pp3 for the others.
                const QString column = QStringLiteral("pp") + (QLatin1String(game) == QLatin1String("1") ? QString() : QString::fromLatin1(game));
                EXPECT_EQ(record.Data1.valeur(column), field.caption());
            }
        }
        // The refresh unlocked every level on the game's level-choice screen.
        for (int level = 1; level <= 14; ++level)
            EXPECT_TRUE(choice->case_niveau(level).enabled()) << level;
    }
    EXPECT_EQ(screens.messages, QStringList());
}

TEST_F(PpProgress, LastLevelAndOtherGamesStoreNothing)
{
    auto& record = platform::form<players::Form_nouveau_joueur>();
    // Level 14 of game 1, game 4 and no game at all: in none of them does game 1's progress, held
    // at 1, change or get stored.
    for (const auto& [game, level] : {std::pair{"1", "14"}, {"4", "1"}, {"", "1"}}) {
        SCOPED_TRACE(std::string(game) + "/" + level);
        record.Label_pp.setCaption(QStringLiteral("1"));
        pp().Label_choix_jeu.setCaption(QString::fromLatin1(game));
        pp().Label_niveau.setCaption(QString::fromLatin1(level));
        stores = 0;
        startGame();
        pp().Label_score.setCaption(QStringLiteral("190"));
        press(noteKey());
        EXPECT_EQ(stores, 0);
        EXPECT_EQ(record.Label_pp.caption(), "1");
    }
}

// With no player chosen the record cannot be stored: the store says so, and the passed level
// still ends as passed.
TEST_F(PpScreen, AStoreThatFailsIsReportedAndTheGameGoesOn)
{
    // Runs on the bare PpScreen fixture, so newPlayerRow() is never called.
    auto& record = platform::form<players::Form_nouveau_joueur>();
    record.Label_pp.setCaption(QStringLiteral("1"));
    startGame();
    pp().Label_score.setCaption(QStringLiteral("190"));
    press(noteKey());
    // The failure gives one message and does not end the program; the progress caption still rises
    // to 2, and Suivant still leads to a next level whose clock runs after the 3-second countdown.
    EXPECT_EQ(screens.messages.size(), 1);
    EXPECT_EQ(screens.programEnds, 0);
    EXPECT_EQ(record.Label_pp.caption(), "2");
    EXPECT_TRUE(pp().Label_suite.enabled());
    pp().Label_suite.userClick();
    testing_support::advance(3000);
    EXPECT_TRUE(pp().Timer1.enabled());
}

} // namespace
} // namespace pp_test

// One round of the staff-to-keyboard game on the test clock: countdown, clock, bars, the pause
// after a right answer, level passed, level lost, two players, and the timers' hand-overs
// when the player restarts or stops in the middle.
#include "games/common/round.h"
#include "level_choice/form_choix_pp.h"
#include "media/form_image.h"
#include "media/form_traduction.h"
#include "pp_fixture.h"

#include <functional>

namespace pp_test {
namespace {

using testing_support::advance;

// Each step given to run names an action, the screen state expected after it as one line of
// fields, and the sounds it should make; runSteps checks them against the fixture's state and
// sound log.
class PpRound : public PpScreen {
protected:
    void run(const std::vector<Step>& steps) { runSteps(steps, &state, sounds); }
    std::function<void()> jouer() { return [] { pp().Label_jouer.userClick(); }; }
    // Presses are wrapped in callables so a step can carry them and run them at its own place in
    // the timeline.
    static std::function<void()> key(int k) { return [k] { press(k); }; }
    static QString aide() { return pp().Label_aide.caption(); }
    static media::Form_traduction& texts() { return platform::form<media::Form_traduction>(); }
};

// Level 1 with every draw 0: the note is always 19_si, key 19 (B4).
TEST_F(PpRound, TimelineOfARound)
{
    const QStringList right19{"B4_MD", "stop", "B4_MU"};
    // The numbers in the lines: the score bar is 58.8 twips a point, 100 points giving 5880 and 99
    // giving 5821.2; the time bar gains 196 a second, 11760 over the 60-second round; each second
    // costs a point, a right key adds 10 and a wrong one takes 10 away.
    run({
        {"Jouer", jouer(), "debut=3 temps=0 score=100 barS=5880 barT=15 T1=0 T2=0 T3=0 T4=1 pause=0 note=0(hidden)", {}},
        {"1 s", wait(1000), "debut=2 temps=0 score=100 barS=5880 barT=15 T1=0 T2=0 T3=0 T4=1 pause=0 note=0(hidden)", {}},
        {"2 s", wait(1000), "debut=1 temps=0 score=100 barS=5880 barT=15 T1=0 T2=0 T3=0 T4=1 pause=0 note=0(hidden)", {}},
        {"3 s: first note", wait(1000),
         "debut=0(hidden) temps=60 score=100 barS=5880 barT=0 T1=1 T2=0 T3=0 T4=0 pause=0 note=19", {"pp 19"}},
        {"4 s", wait(1000), "debut=0(hidden) temps=59 score=99 barS=5821.2 barT=196 T1=1 T2=0 T3=0 T4=0 pause=0 note=19", {}},
        {"5 s", wait(1000), "debut=0(hidden) temps=58 score=98 barS=5762.4 barT=392 T1=1 T2=0 T3=0 T4=0 pause=0 note=19", {}},
        {"5.5 s: right key", [] { advance(500); press(19); },
         "debut=0(hidden) temps=58 score=108 barS=6350.4 barT=392 T1=1 T2=1 T3=0 T4=0 pause=1000 note=19", right19},
        {"6 s: the clock runs through the pause", wait(500),
         "debut=0(hidden) temps=57 score=107 barS=6291.6 barT=588 T1=1 T2=1 T3=0 T4=0 pause=1000 note=19", {}},
        {"6.5 s: next note", wait(500),
         "debut=0(hidden) temps=57 score=107 barS=6291.6 barT=588 T1=1 T2=0 T3=0 T4=0 pause=0 note=19", {"pp 19"}},
        {"wrong key", key(20),
         "debut=0(hidden) temps=57 score=97 barS=5703.6 barT=588 T1=1 T2=0 T3=1 T4=0 pause=0 note=19",
         {"C5_MD", "faux", "C5_MU"}},
        {"a second wrong key is judged too", key(22),
         "debut=0(hidden) temps=57 score=87 barS=5115.6 barT=588 T1=1 T2=0 T3=1 T4=0 pause=0 note=19",
         {"D5_MD", "faux", "D5_MU"}},
        {"7.5 s: the error pause ends", wait(1000),
         "debut=0(hidden) temps=56 score=86 barS=5056.8 barT=784 T1=1 T2=0 T3=0 T4=0 pause=0 note=19", {}},
    });
    // Label_timer3 reads 0 once the error pause is over.
    EXPECT_EQ(pp().Label_timer3.caption(), "0");
}

TEST_F(PpRound, TimeBarStepFollowsTheDuration)
{
    // Each tick widens the time bar by 11760 divided by the duration: 392 for 30 seconds,
    // 11760/900 for 900, and after as many ticks as the duration the bar is full.
    for (const auto& [duration, ticks, width] :
         {std::tuple{"30", 1, 392.0}, {"30", 30, 11760.0}, {"900", 1, 11760.0 / 900}, {"60", 60, 11760.0}}) {
        SCOPED_TRACE(duration);
        setDuration(QString::fromLatin1(duration));
        startGame();
        pp().Label_score.setCaption(QStringLiteral("1000"));  // no end by points meanwhile
        advance(1000LL * ticks);
        EXPECT_NEAR(pp().Label_barre_temps.width(), width, 1e-6);
        // The clock counts down from the duration, so 60 ticks of a 60-second round leave 0.
        EXPECT_EQ(pp().Label_temps.caption(), str(platform::val(QString::fromLatin1(duration)) - ticks));
    }
}

TEST_F(PpRound, TimeBarStopsAtFullWidthWhenTheDurationShrinksMidRound)
{
    setDuration(QStringLiteral("60"));
    startGame();
    pp().Label_score.setCaption(QStringLiteral("1000"));  // no end by points meanwhile
    // Thirty ticks at 196 give 5880; from then on a tick adds 392, and 29 more would reach 17248,
    // past the full bar, so the width stops at kFullBar while the clock, started at 60, reads 1.
    advance(30 * 1000);
    EXPECT_NEAR(pp().Label_barre_temps.width(), 5880, 1e-6);
    setDuration(QStringLiteral("30"));
    advance(29 * 1000);
    EXPECT_EQ(pp().Label_temps.caption(), "1");
    EXPECT_NEAR(pp().Label_barre_temps.width(), games::common::kFullBar, 1e-6);
}

TEST_F(PpRound, ScoreBarStopsShrinkingAtFiftyNineTwips)
{
    startGame();
    // At 59 the tick leaves the bar as it is; at 60 it still takes 58.8 away, leaving 1.2.
    pp().Label_barre_score.setWidth(59);
    advance(1000);
    EXPECT_EQ(pp().Label_barre_score.width(), 59);
    pp().Label_barre_score.setWidth(60);
    advance(1000);
    EXPECT_NEAR(pp().Label_barre_score.width(), 1.2, 1e-9);
}

// A right answer at 190 or 195 points reaches 200 or more: the level is passed.
TEST_F(PpRound, PassAtTwoHundred)
{
    for (const char* before : {"190", "195"}) {
        SCOPED_TRACE(before);
        startGame();
        pp().Label_score.setCaption(QString::fromLatin1(before));
        press(noteKey());
        EXPECT_EQ(pp().Label_score.caption(), str(platform::val(QString::fromLatin1(before)) + 10));
        // A passed level fills the score bar, shows the next-level help, enables Suivant and
        // Label_apparence, stops Timer1 and Timer2 and hides both note pictures.
        EXPECT_EQ(pp().Label_barre_score.width(), games::common::kFullBar);
        EXPECT_EQ(aide(), texts().Label_aide_suivant.caption());
        EXPECT_TRUE(pp().Label_suite.enabled());
        EXPECT_TRUE(pp().Label_apparence.enabled());
        EXPECT_FALSE(pp().Timer1.enabled());
        EXPECT_FALSE(pp().Timer2.enabled());
        EXPECT_FALSE(pp().Picture_note.visible());
        EXPECT_FALSE(pp().Picture_note2.visible());
        sounds.take();
        advance(5000);  // nothing comes after a passed level
        EXPECT_EQ(sounds.take(), QStringList());
        EXPECT_EQ(pp().Label_score.caption(), str(platform::val(QString::fromLatin1(before)) + 10));
    }
}

TEST_F(PpRound, LastLevelPassedEndsTheGame)
{
    // Level 14 has no next level: the pass shows the one-player end text and Suivant stays off.
    pp().Label_niveau.setCaption(QStringLiteral("14"));
    startGame();
    pp().Label_score.setCaption(QStringLiteral("190"));
    press(noteKey());
    EXPECT_EQ(aide(), texts().Label_aide_fin_1joueur.caption());
    EXPECT_FALSE(pp().Label_suite.enabled());
    EXPECT_FALSE(pp().Timer1.enabled());
}

TEST_F(PpRound, WrongAnswerAtFivePointsLosesAtTheNextTick)
{
    startGame();
    // 294 is 5 points at 58.8 twips; the wrong key takes the score to -5 and empties the bar, but
    // the loss only comes with the next clock tick, which shows 0 and the one-player loss text.
    pp().Label_score.setCaption(QStringLiteral("5"));
    pp().Label_barre_score.setWidth(294);
    press(wrongKey());
    EXPECT_EQ(pp().Label_score.caption(), "-5");
    EXPECT_EQ(pp().Label_barre_score.width(), 0);
    EXPECT_TRUE(pp().Timer1.enabled());
    advance(1000);
    EXPECT_EQ(pp().Label_score.caption(), "0");
    EXPECT_EQ(aide(), texts().Label_aide_perdu_1joueur.caption());
    EXPECT_FALSE(pp().Timer1.enabled());
    EXPECT_FALSE(pp().Timer3.enabled());
    EXPECT_FALSE(pp().Picture_note.visible());
    EXPECT_TRUE(pp().Label_apparence.enabled());
}

TEST_F(PpRound, TimeOutLoses)
{
    startGame();
    // One second left: the next tick ends the round by time, with the score and its bar at 0 and
    // no wrong-answer sound.
    pp().Label_temps.setCaption(QStringLiteral("1"));
    sounds.take();
    advance(1000);
    EXPECT_EQ(pp().Label_temps.caption(), "0");
    EXPECT_EQ(pp().Label_score.caption(), "0");
    EXPECT_EQ(aide(), texts().Label_aide_perdu_1joueur.caption());
    EXPECT_EQ(pp().Label_barre_score.width(), 0);
    EXPECT_FALSE(pp().Timer1.enabled());
    EXPECT_FALSE(pp().Timer3.enabled());
    EXPECT_EQ(sounds.take(), QStringList());  // the end is no wrong answer: no effect
}

class PpTwoPlayers : public PpRound {
protected:
    // Two-player games show both names and scores and hide the one-player score and its bar.
    void SetUp() override
    {
        PpRound::SetUp();
        for (platform::Label* shown : {&pp().Label_nom1, &pp().Label_nom2, &pp().Label_score1, &pp().Label_score2})
            shown->setVisible(true);
        for (platform::Label* hidden : {&pp().Label_barre_score, &pp().Label_rouge_score, &pp().Label_sc, &pp().Label_score})
            hidden->setVisible(false);
    }
    static QString scores() { return pp().Label_score1.caption() + QLatin1Char('/') + pp().Label_score2.caption(); }
};

TEST_F(PpTwoPlayers, EachPlayerScoresForHimself)
{
    startGame();
    struct Answer { const char* player; bool right; const char* scores; };
    // The player in Label_reponse_joueur gets 10 for a right key and loses 10 for a wrong one;
    // player 3 changes neither score, yet a right answer still arms the pause.
    for (const Answer& a : {Answer{"1", true, "10/0"}, {"2", false, "10/-10"}, {"2", false, "10/-20"},
                            {"2", true, "10/-10"}, {"3", true, "10/-10"}, {"3", false, "10/-10"}}) {
        SCOPED_TRACE(std::string(a.player) + (a.right ? " right" : " wrong"));
        advance(1000);  // any pause is over
        pp().piano.Label_reponse_joueur.setCaption(QString::fromLatin1(a.player));
        press(a.right ? noteKey() : wrongKey());
        EXPECT_EQ(scores(), a.scores);
        EXPECT_EQ(pp().Timer2.enabled(), a.right);  // the pause is armed for a right answer
    }
    EXPECT_TRUE(pp().Timer1.enabled());
}

// The hidden one-player score runs below 0 after 100 seconds; two-player games end on time
// only, so it neither ends the game nor costs anyone points.
TEST_F(PpTwoPlayers, EndOnTimeOnly)
{
    setDuration(QStringLiteral("120"));
    startGame();
    sounds.take();
    // After 119 of 120 seconds the hidden score reads 100 - 119 = -19 and the clock still runs;
    // the last tick ends the game with the two-player end text and both scores untouched.
    advance(119000);
    EXPECT_EQ(pp().Label_temps.caption(), "1");
    EXPECT_EQ(pp().Label_score.caption(), "-19");
    EXPECT_EQ(scores(), "0/0");
    EXPECT_EQ(sounds.take(), QStringList());
    EXPECT_TRUE(pp().Timer1.enabled());
    advance(1000);
    EXPECT_EQ(aide(), texts().Label_aide_fin_2joueurs.caption());
    EXPECT_FALSE(pp().Timer1.enabled());
    EXPECT_FALSE(pp().Picture_note.visible());
    EXPECT_EQ(scores(), "0/0");
    advance(5000);
    EXPECT_EQ(sounds.take(), QStringList());
}

TEST_F(PpTwoPlayers, JouerResetsBothScores)
{
    startGame();
    pp().piano.Label_reponse_joueur.setCaption(QStringLiteral("1"));
    press(noteKey());
    // Jouer in the middle of a two-player game puts both scores back to 0 as soon as it is
    // clicked.
    pp().Label_jouer.userClick();
    EXPECT_EQ(scores(), "0/0");
}

// -------------------------------------------------------------------- restart and stop

TEST_F(PpRound, JouerDuringThePause)
{
    startGame();
    // Jouer during the pause after a right answer turns off the pause and the clock and hides the
    // note; the 110 points stand until the 3-second countdown ends, when the score goes back to
    // 100 and the clock to 60.
    run({
        {"right key", key(19), "debut=0(hidden) temps=60 score=110 barS=6468 barT=0 T1=1 T2=1 T3=0 T4=0 pause=1000 note=19",
         {"pp 19", "B4_MD", "stop", "B4_MU"}},
        {"Jouer", jouer(), "debut=3 temps=60 score=110 barS=6468 barT=0 T1=0 T2=0 T3=0 T4=1 pause=0 note=19(hidden)", {}},
        {"1 s: no note, no clock", wait(1000),
         "debut=2 temps=60 score=110 barS=6468 barT=0 T1=0 T2=0 T3=0 T4=1 pause=0 note=19(hidden)", {}},
        {"3 s: the new round", wait(2000),
         "debut=0(hidden) temps=60 score=100 barS=5880 barT=0 T1=1 T2=0 T3=0 T4=0 pause=0 note=19", {"pp 19"}},
    });
}

TEST_F(PpRound, JouerMidRound)
{
    startGame();
    advance(1000);
    sounds.take();
    // A wrong key at 1 s leaves 99 - 10 = 89 points, 89 × 58.8 = 5233.2 on the bar, and starts the
    // error pause, which Jouer turns off along with the clock.
    run({
        {"wrong key", key(20), "debut=0(hidden) temps=59 score=89 barS=5233.2 barT=196 T1=1 T2=0 T3=1 T4=0 pause=0 note=19",
         {"C5_MD", "faux", "C5_MU"}},
        {"Jouer", jouer(), "debut=3 temps=59 score=89 barS=5233.2 barT=196 T1=0 T2=0 T3=0 T4=1 pause=0 note=19(hidden)", {}},
        {"the hidden note is not judged", key(19),
         "debut=3 temps=59 score=89 barS=5233.2 barT=196 T1=0 T2=0 T3=0 T4=1 pause=0 note=19(hidden)", {"B4_MD", "B4_MU"}},
        {"2 s: the clock stands", wait(2000),
         "debut=1 temps=59 score=89 barS=5233.2 barT=196 T1=0 T2=0 T3=0 T4=1 pause=0 note=19(hidden)", {}},
        {"3 s", wait(1000), "debut=0(hidden) temps=60 score=100 barS=5880 barT=0 T1=1 T2=0 T3=0 T4=0 pause=0 note=19", {"pp 19"}},
    });
}

TEST_F(PpRound, ArreterDuringThePause)
{
    startGame();
    // Arrêter turns off every timer and leaves the rest as it was, the pause value included; no
    // note comes afterwards and keys are no longer judged.
    run({
        {"right key", key(19), "debut=0(hidden) temps=60 score=110 barS=6468 barT=0 T1=1 T2=1 T3=0 T4=0 pause=1000 note=19",
         {"pp 19", "B4_MD", "stop", "B4_MU"}},
        {"Arrêter", [] { pp().Label_stop.userClick(); },
         "debut=0(hidden) temps=60 score=110 barS=6468 barT=0 T1=0 T2=0 T3=0 T4=0 pause=1000 note=19", {}},
        {"no next note, the clock stays off", wait(5000),
         "debut=0(hidden) temps=60 score=110 barS=6468 barT=0 T1=0 T2=0 T3=0 T4=0 pause=1000 note=19", {}},
        {"a key only sounds", key(19),
         "debut=0(hidden) temps=60 score=110 barS=6468 barT=0 T1=0 T2=0 T3=0 T4=0 pause=1000 note=19", {"B4_MD", "B4_MU"}},
    });
    EXPECT_TRUE(pp().Label_apparence.enabled());
}

TEST_F(PpRound, ArreterDuringTheCountdown)
{
    // Arrêter in the countdown turns it off and hides it at 2, and no round follows.
    run({
        {"Jouer", jouer(), "debut=3 temps=0 score=100 barS=5880 barT=15 T1=0 T2=0 T3=0 T4=1 pause=0 note=0(hidden)", {}},
        {"1 s", wait(1000), "debut=2 temps=0 score=100 barS=5880 barT=15 T1=0 T2=0 T3=0 T4=1 pause=0 note=0(hidden)", {}},
        {"Arrêter", [] { pp().Label_stop.userClick(); },
         "debut=2(hidden) temps=0 score=100 barS=5880 barT=15 T1=0 T2=0 T3=0 T4=0 pause=0 note=0(hidden)", {}},
        {"no game starts", wait(5000),
         "debut=2(hidden) temps=0 score=100 barS=5880 barT=15 T1=0 T2=0 T3=0 T4=0 pause=0 note=0(hidden)", {}},
    });
}

TEST_F(PpRound, ALossDuringThePauseStaysLost)
{
    startGame();
    // Two seconds left and half a second gone: the right key starts the pause at 0.5 s, the tick
    // at 1 s costs a point, the pause ends at 1.5 s with the next note, and the tick at 2 s is the
    // loss, which sets score and bar to 0.
    pp().Label_temps.setCaption(QStringLiteral("2"));
    advance(500);
    run({
        {"right key", key(19), "debut=0(hidden) temps=2 score=110 barS=6468 barT=0 T1=1 T2=1 T3=0 T4=0 pause=1000 note=19",
         {"pp 19", "B4_MD", "stop", "B4_MU"}},
        {"1 s: one second left", wait(500),
         "debut=0(hidden) temps=1 score=109 barS=6409.2 barT=196 T1=1 T2=1 T3=0 T4=0 pause=1000 note=19", {}},
        {"the pause's end brings the next note", wait(500),
         "debut=0(hidden) temps=1 score=109 barS=6409.2 barT=196 T1=1 T2=0 T3=0 T4=0 pause=0 note=19", {"pp 19"}},
        {"2 s: lost", wait(500),
         "debut=0(hidden) temps=0 score=0 barS=0 barT=392 T1=0 T2=0 T3=0 T4=0 pause=0 note=19(hidden)", {}},
    });
    // A right answer pending when the time runs out.
    startGame();
    // One second left and a right key at 0.5 s: the tick at 1 s ends the round while the pause is
    // pending, turns the pause off and hides the note, and no next note comes.
    pp().Label_temps.setCaption(QStringLiteral("1"));
    advance(500);
    press(19);
    sounds.take();
    run({
        {"time out in the pause", wait(500),
         "debut=0(hidden) temps=0 score=0 barS=0 barT=196 T1=0 T2=0 T3=0 T4=0 pause=1000 note=19(hidden)", {}},
        {"the game stays over", wait(5000),
         "debut=0(hidden) temps=0 score=0 barS=0 barT=196 T1=0 T2=0 T3=0 T4=0 pause=1000 note=19(hidden)", {}},
    });
    EXPECT_EQ(aide(), texts().Label_aide_perdu_1joueur.caption());
}

TEST_F(PpRound, SuivantGoesOneLevelUpAndCountsDown)
{
    // Suivant raises the level by one up to 14 and clears the help text; below 14 the countdown
    // starts and the clock runs 3 s later, while at 14 neither happens.
    for (int level = 1; level <= 14; ++level) {
        SCOPED_TRACE(level);
        pp().Label_niveau.setCaption(str(level));
        startGame();
        pp().Label_score.setCaption(QStringLiteral("190"));
        press(noteKey());
        pp().Label_suite.setEnabled(true);  // also at level 14, where the screen never offers it
        pp().Label_suite.userClick();
        EXPECT_EQ(pp().Label_niveau.caption(), str(std::min(level + 1, 14)));
        EXPECT_EQ(pp().Timer4.enabled(), level < 14);
        EXPECT_EQ(pp().Label_aide.caption(), "");
        advance(3000);
        EXPECT_EQ(pp().Timer1.enabled(), level < 14);
    }
}

// However fast the clicks come during the countdown, one pass of a level gives one level up.
TEST_F(PpRound, SuivantTakesOneLevelPerPass)
{
    startGame();
    pp().Label_score.setCaption(QStringLiteral("190"));
    press(noteKey());
    ASSERT_TRUE(pp().Label_suite.enabled());
    // Four clicks 200 ms apart all fall within the 3-second countdown; the level rises once and
    // Suivant ends up off.
    for (int click = 0; click < 4; ++click) {
        pp().Label_suite.userClick();
        advance(200);
    }
    EXPECT_EQ(pp().Label_niveau.caption(), "2");
    EXPECT_FALSE(pp().Label_suite.enabled());
    advance(3000);
    EXPECT_EQ(pp().Label_niveau.caption(), "2");
    EXPECT_TRUE(pp().Timer1.enabled());
}

// The sad face belongs to the note on the staff: a style chosen in the dialog while a note
// is shown counts from the next game on.
TEST_F(PpRound, SadFaceFollowsTheNoteDrawnNotTheDialog)
{
    struct Row { const char* what; int drawnIn; int chosenMeanwhile; bool sadFace; };
    // Style 2 is drawn as a smiley, 1 as a ronde and 6 as a bulle; only a note drawn as a smiley
    // turns a wrong answer into the sad face with no error pause, and either way the wrong key
    // costs 10 points.
    for (const Row& r : {Row{"smiley drawn, smiley chosen", 2, 2, true},
                         Row{"smiley drawn, ronde chosen", 2, 1, true},
                         Row{"bulle drawn, smiley chosen", 6, 2, false},
                         Row{"bulle drawn, bulle chosen", 6, 6, false}}) {
        SCOPED_TRACE(r.what);
        chooseStyle(r.drawnIn);
        startGame();
        chooseStyle(r.chosenMeanwhile);
        press(wrongKey());
        EXPECT_EQ(pp().Picture_note.visible(), !r.sadFace);  // hidden: the sad face beneath shows
        EXPECT_EQ(pp().Timer3.enabled(), !r.sadFace);       // no sad face: the pause after an error
        EXPECT_EQ(pp().Label_score.caption(), "90");
    }
}

TEST_F(PpRound, SmileyWrongAnswerShowsTheSadFaceWithoutPause)
{
    chooseStyle(2);
    startGame();
    // A smiley round counts 2 in nb_note and loads a second picture; a wrong key hides the note to
    // show that picture, and the note shows again with the next note, 1 s after a right key.
    EXPECT_EQ(pp().nb_note.caption(), "2");
    EXPECT_FALSE(pp().Picture_note2.picture().isNull());
    press(wrongKey());
    EXPECT_FALSE(pp().Picture_note.visible());
    EXPECT_TRUE(pp().Picture_note2.visible());
    EXPECT_FALSE(pp().Timer3.enabled());
    press(noteKey());
    advance(1000);
    EXPECT_TRUE(pp().Picture_note.visible());
}

// The metronome starts on the right-swung picture and alternates every second in the game's
// colour, across games on the same screen.
TEST_F(PpRound, MetronomeSwings)
{
    auto& store = platform::form<media::Form_image>();
    // Game 2 uses the light red metronome pictures; pictures are compared by cache key, so the
    // screen must show the image store's own pixmaps.
    pp().Label_choix_jeu.setCaption(QStringLiteral("2"));
    startGame();
    advance(1000);
    EXPECT_EQ(pp().Metronome_stop.picture().cacheKey(), store.Metronome_gauche_rouge_clair.picture().cacheKey());
    advance(1000);
    EXPECT_EQ(pp().Metronome_stop.picture().cacheKey(), store.Metronome_droite_rouge_clair.picture().cacheKey());
    // A new game on the same screen restarts the swing, so its first second again shows the left
    // picture.
    startGame();
    advance(1000);
    EXPECT_EQ(pp().Metronome_stop.picture().cacheKey(), store.Metronome_gauche_rouge_clair.picture().cacheKey());
}

} // namespace
} // namespace pp_test

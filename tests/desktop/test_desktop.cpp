// The program as it runs on a desktop: started from a run folder of its own on an Xvfb display with
// a window manager, worked with real pointer clicks and key presses, and judged by what the
// window system shows, the files it writes and how the process ends.
#include "desktop/session_steps.h"
#include "desktop/x_desktop.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

namespace desktop {
namespace {

namespace fs = std::filesystem;

class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        desk_ = XDesktop::start(800, 600, &why);
        if (!desk_)
            GTEST_SKIP() << "no X server could start here, so the program cannot run on a desktop: " << why;
    }

    // A failure leaves what the one who reads it needs: the program's standard error in the log,
    // and what the display showed then (its picture and its windows) in a folder that stays.
    void TearDown() override
    {
        if (!HasFailure() || !desk_)
            return;
        const fs::path kept = freshFolder("tv-desktop-failure");
        desk().saveScreenshot(kept / "display.ppm");
        std::ofstream(kept / "windows.txt") << desk().describeWindows() << "\n";
        std::error_code ec;
        fs::copy_file(program_.file("output.log"), kept / "output.log", ec);
        std::cout << "The program's standard error:\n"
                  << program_.output()
                  << "\nThe display at the failure (display.ppm, windows.txt): " << kept.string() << "\n";
    }

    XDesktop& desk() { return *desk_; }

    void click(const std::string& role, const Place& p) { desktop::click(desk(), role, p); }
    // In a window already found (while it waits, say).
    void click(Window w, const Place& p) { desktop::click(desk(), w, p); }
    void clickAt(const std::string& role, int x, int y) { desk().click(desk().waitShown(role), x, y); }

    void startProgram() { program_.start(desk()); }

    std::vector<PlayerRow> players() const { return readPlayers(program_.file("JOUEURS.MDB")); }
    bool hasPlayer(const std::string& name) const { return desktop::hasPlayer(program_, name); }
    // What the player file holds, for the message of a failed wait or check.
    std::string playersFound() const { return describePlayers(program_.file("JOUEURS.MDB")); }
    void waitForPlayer(const std::string& name, const std::string& what)
    {
        waitFor([&] { return hasPlayer(name); }, what, [&] { return playersFound(); });
    }
    // The first player's duration as stored, or "" when there is no player to read.
    std::string firstDuration() const
    {
        const auto rows = players();
        return rows.empty() ? std::string() : rows.front().duration;
    }

    // The session's steps (session_steps.h) on this test's desktop and program.
    void newPlayer(const std::string& name, const std::string& password, bool clickNameBox)
    {
        desktop::newPlayer(desk(), program_, name, password, clickNameBox);
    }
    void pickPlayer(int index, const std::string& password) { desktop::pickPlayer(desk(), index, password); }
    void login(int index, const std::string& password) { desktop::login(desk(), index, password); }

    // The window of `role` has no frame and lies wholly on the display.
    void expectBorderlessOnDisplay(const std::string& role)
    {
        const Window w = desk().waitShown(role);
        const Geometry g = desk().geometry(w);
        EXPECT_EQ(g.frameLeft + g.frameRight + g.frameTop + g.frameBottom, 0)
            << role << " has a window frame (" << g.frameLeft << ", " << g.frameRight << ", " << g.frameTop << ", "
            << g.frameBottom << ")";
        EXPECT_GE(g.x - g.frameLeft, 0) << role;
        EXPECT_GE(g.y - g.frameTop, 0) << role;
        EXPECT_LE(g.x + g.width + g.frameRight, desk().width()) << role << " runs off the display on the right";
        EXPECT_LE(g.y + g.height + g.frameBottom, desk().height()) << role << " runs off the display at the bottom";
        EXPECT_EQ(desk().title(w), "Tastevolo") << role;
    }

    // The lines of the sound log that start with `prefix` ("noteOn", "noteOff", "effect play").
    std::vector<std::string> soundLines(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& l : program_.soundLogLines()) {
            if (l.rfind(prefix, 0) == 0)
                found.push_back(l);
        }
        return found;
    }
    // The wrong answers: a new player has every wrong-answer effect on, so each plays one.
    int effectPlays() const { return int(soundLines("effect play").size()); }
    std::string soundLogText() const
    {
        std::string log;
        for (const std::string& l : program_.soundLogLines())
            log += l + "\n";
        return log;
    }
    // The sound log, for the message of a failed wait.
    std::function<std::string()> soundsFound() const
    {
        return [this] { return "the sound log\n" + soundLogText(); };
    }

    std::unique_ptr<XDesktop> desk_;
    Program program_;
};

// Every screen of a whole session on an 800 x 600 display: two new players (one with a password),
// the login, the menu, and each game's level choice and game screen, there and back.
TEST_F(Desktop, EveryScreenIsBorderlessAndOnTheDisplayAndQuittingEndsTheProgram)
{
    startProgram();
    expectBorderlessOnDisplay("Form_joueurs");
    click("Form_joueurs", kNewPlayer);
    expectBorderlessOnDisplay("Form_nouveau_joueur");
    click("Form_nouveau_joueur", kNameBox);
    desk().type("anna");
    click("Form_nouveau_joueur", kSave);
    waitForPlayer("anna", "player anna to be written");
    newPlayer("bruno", "secret", true);
    ASSERT_EQ(players().size(), 2u) << playersFound();
    EXPECT_TRUE(players()[0].password.empty());
    EXPECT_FALSE(players()[1].password.empty());

    login(1, "secret");
    expectBorderlessOnDisplay("Form_piano");
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.code);
        clickAt("Form_piano", g.menuX, g.menuY);
        expectBorderlessOnDisplay(g.choice);
        click(g.choice, kChoiceNext);
        expectBorderlessOnDisplay(g.screen);
        click(g.screen, g.back);
        desk().waitGone(g.screen);
        desk().waitShown(g.choice);
        click(g.choice, kBottomLeft);
        desk().waitGone(g.choice);
    }
    click("Form_piano", kBottomLeft);
    EXPECT_EQ(program_.waitExit(), 0) << program_.output();
}

// Closed from the desktop, each screen does what its own close control does.
TEST_F(Desktop, ADesktopCloseDoesWhatTheScreensOwnCloseControlDoes)
{
    startProgram();
    newPlayer("anna", "", true);
    login(0, "");
    const Game& pp = kGames[0];

    clickAt("Form_piano", pp.menuX, pp.menuY);
    desk().sendClose(desk().waitShown(pp.choice));
    desk().waitGone(pp.choice);
    EXPECT_TRUE(desk().shown("Form_piano"));

    clickAt("Form_piano", pp.menuX, pp.menuY);
    click(pp.choice, kChoiceNext);
    click(pp.screen, pp.duration);
    click("Form_options", kThirtySeconds);
    desk().sendClose(desk().waitShown("Form_options"));
    desk().waitGone("Form_options");
    waitFor([&] { return firstDuration() == "1"; }, "the duration chosen to be stored", [&] { return playersFound(); });
    EXPECT_TRUE(desk().shown(pp.screen));

    click(pp.screen, pp.play);
    // The round runs: the count-in is over and the game has sounded the note to find.
    waitFor([&] { return !soundLines("noteOn").empty(); }, "the first note of the round", soundsFound());
    desk().sendClose(desk().waitShown(pp.screen));
    desk().waitGone(pp.screen);
    desk().waitShown(pp.choice);
    desk().sendClose(desk().waitShown(pp.choice));
    desk().waitGone(pp.choice);

    desk().sendClose(desk().waitShown("Form_piano"));
    EXPECT_EQ(program_.waitExit(), 0) << program_.output();
    EXPECT_EQ(firstDuration(), "1") << playersFound();
}

TEST_F(Desktop, ADesktopCloseOfThePlayerScreenEndsTheProgram)
{
    startProgram();
    newPlayer("anna", "", true);
    desk().sendClose(desk().waitShown("Form_joueurs"));
    EXPECT_EQ(program_.waitExit(), 0) << program_.output();
    EXPECT_TRUE(hasPlayer("anna")) << playersFound();
}

// The keyboard goes where the person types: the new-player dialog's name box at every opening,
// whatever box had it the time before, and the password box after the wrong password's message
// is closed with Return.
TEST_F(Desktop, TypingArrivesInTheBoxThatShouldHaveTheFocus)
{
    startProgram();
    // The first player types a password too: the next opening finds the keyboard left there.
    newPlayer("anna", "right", false);
    for (const char* name : {"bruno", "carla"}) {
        SCOPED_TRACE(name);
        newPlayer(name, "", false);
    }
    ASSERT_EQ(players().size(), 3u) << playersFound();

    pickPlayer(0, "wrong");
    click("Form_joueurs", kPlay);
    const Window message = desk().waitShown("Form_password");
    waitFor([&] { return desk().focusedClient() == message; }, "the message to take the keyboard");
    desk().key(XK_Return);
    desk().waitGone("Form_password");
    const Window players = desk().waitShown("Form_joueurs");
    waitFor([&] { return desk().focusedClient() == players; }, "the player screen to take the keyboard back");
    // The wrong password is still in the box: wiped from the keyboard, then the right one.
    for (int i = 0; i < 8; ++i)
        desk().key(XK_BackSpace);
    desk().type("right");
    click("Form_joueurs", kPlay);
    // The menu, or the message again for a password that went elsewhere.
    waitFor([&] { return desk().shown("Form_piano") || desk().shown("Form_password"); },
            "the menu or the wrong-password message");
    EXPECT_TRUE(desk().shown("Form_piano"))
        << "the password typed after the message did not arrive in the password box";
}

// The menu's "A propos" and the closing controls of the dialogs.
constexpr Place kAbout{4560, 8520, 2775, 375};
constexpr Place kAboutClose{1860, 2040, 1575, 375};
constexpr Place kMessageOk{1508, 1800, 3375, 375};

// Every screen shown over another belongs to it (WM_TRANSIENT_FOR) and comes up in front of it:
// the message screen the player screen, the about box and the level choice the menu, which
// covers the whole display, the game screen the level choice, the duration dialog the game
// screen.
TEST_F(Desktop, EveryScreenShownOverAnotherBelongsToItAndComesUpInFrontOfIt)
{
    const auto expectBelongs = [&](const std::string& role, const std::string& owner) {
        const Window w = desk().waitShown(role), under = desk().waitShown(owner);
        EXPECT_EQ(desk().transientFor(w), under) << role << " does not belong to " << owner;
        EXPECT_TRUE(desk().inFrontOf(w, under)) << role << " is behind " << owner;
    };
    startProgram();
    newPlayer("anna", "secret", true);
    pickPlayer(0, "wrong");
    click("Form_joueurs", kPlay);
    expectBelongs("Form_password", "Form_joueurs");
    desk().key(XK_Return);
    desk().waitGone("Form_password");
    for (int i = 0; i < 5; ++i)
        desk().key(XK_BackSpace);
    desk().type("secret");
    click("Form_joueurs", kPlay);
    desk().waitShown("Form_piano");
    click("Form_piano", kAbout);
    expectBelongs("Form_propos", "Form_piano");
    click("Form_propos", kAboutClose);
    desk().waitGone("Form_propos");

    const Game& pp = kGames[0];
    clickAt("Form_piano", pp.menuX, pp.menuY);
    expectBelongs(pp.choice, "Form_piano");
    click(pp.choice, kChoiceNext);
    expectBelongs(pp.screen, pp.choice);
    click(pp.screen, pp.duration);
    expectBelongs("Form_options", pp.screen);
    click("Form_options", kDurationClose);
    desk().waitGone("Form_options");
}

// ---------------------------------------------------------------------------------------------
// Double clicks on a control that closes, hides or opens a screen. A child double-clicks: the
// first click changes the screen, and the second lands on whatever control lies under the
// pointer now. That second click presses nothing; a deliberate click on the same spot a second
// later does what that control does.

// What the control under the second click does when it is clicked.
enum class Beneath { EndsTheProgram, OpensAScreen, SoundsAKey };

class DoubleClick;

struct DoubleClickCase {
    const char* name;
    void (DoubleClick::*lead)();  // to the screen of the control double-clicked
    const char* screen;           // that screen, and the point of the control, in twips
    double x, y;
    const char* then;     // the screen that the first click leaves on top
    Beneath beneath;
    const char* opened;   // the screen that the control beneath opens
};

void PrintTo(const DoubleClickCase& c, std::ostream* os) { *os << c.name; }

constexpr double centreX(const Place& p) { return p.left + p.width / 2; }
constexpr double centreY(const Place& p) { return p.top + p.height / 2; }

class DoubleClick : public Desktop, public ::testing::WithParamInterface<DoubleClickCase> {
public:
    // The new-player dialog with a name typed, no password.
    void toNewPlayerDialog()
    {
        startProgram();
        click("Form_joueurs", kNewPlayer);
        const Window dialog = desk().waitShown("Form_nouveau_joueur");
        waitFor([&] { return desk().focusedClient() == dialog; }, "the new-player dialog to take the keyboard");
        desk().type("anna");
        click(dialog, kPasswordNo);
    }
    // The player screen, anna picked.
    void toPlayerScreen()
    {
        startProgram();
        newPlayer("anna", "", true);
        pickPlayer(0, "");
    }
    // The wrong-password message over the player screen.
    void toWrongPasswordMessage()
    {
        startProgram();
        newPlayer("anna", "secret", true);
        pickPlayer(0, "wrong");
        click("Form_joueurs", kPlay);
        desk().waitShown("Form_password");
    }
    void toMenu()
    {
        startProgram();
        newPlayer("anna", "", true);
        login(0, "");
    }
    void toAbout()
    {
        toMenu();
        click("Form_piano", kAbout);
        desk().waitShown("Form_propos");
    }
    void toLevelChoice()
    {
        toMenu();
        clickAt("Form_piano", kGames[0].menuX, kGames[0].menuY);
        desk().waitShown(kGames[0].choice);
    }
    void toDurationDialog()
    {
        toLevelChoice();
        click(kGames[0].choice, kChoiceNext);
        click(kGames[0].screen, kGames[0].duration);
        desk().waitShown("Form_options");
    }
};

TEST_P(DoubleClick, TheSecondClickPressesNothingBeneath)
{
    const DoubleClickCase& c = GetParam();
    (this->*c.lead)();
    const Window first = desk().waitShown(c.screen);
    const Geometry at = desk().geometry(first);
    const int x = int(c.x / 15), y = int(c.y / 15);
    const std::size_t notesBefore = soundLines("noteOn").size();
    // A dialog goes and uncovers the screen under it, or a screen opens over this one.
    const bool uncovers = desk().shown(c.then);
    desk().doubleClick(first, x, y);

    waitFor([&] { return !program_.running() || (uncovers ? !desk().shown(c.screen) : desk().shown(c.then)); },
            std::string("the first click to take ") + (uncovers ? c.screen : c.then) + (uncovers ? " away" : " up"));
    // Time for the second click to take effect, as it did before: a second.
    pause(1s);
    ASSERT_TRUE(program_.running()) << "the second click ended the program:\n" << program_.output();
    if (c.beneath == Beneath::OpensAScreen) {
        EXPECT_FALSE(desk().shown(c.opened)) << "the second click opened " << c.opened;
    } else if (c.beneath == Beneath::SoundsAKey) {
        EXPECT_EQ(soundLines("noteOn").size(), notesBefore) << "the second click sounded a key:\n" << soundLogText();
    }
    const Window then = desk().find(c.then);
    ASSERT_NE(then, 0u) << c.then << " went";
    // The player, stored once.
    EXPECT_EQ(players().size(), 1u) << playersFound();
    EXPECT_TRUE(hasPlayer("anna")) << playersFound();

    // A deliberate click on the same spot, a second later, reaches the control beneath.
    const Geometry g = desk().geometry(then);
    desk().click(then, at.x + x - g.x, at.y + y - g.y);
    switch (c.beneath) {
    case Beneath::EndsTheProgram:
        EXPECT_EQ(program_.waitExit(), 0) << program_.output();
        break;
    case Beneath::OpensAScreen:
        desk().waitShown(c.opened);
        break;
    case Beneath::SoundsAKey:
        waitFor([&] { return soundLines("noteOn").size() > notesBefore; }, "the key beneath to sound", soundsFound());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DoubleClick,
    ::testing::Values(
        // "Valider" over the player screen's "Quitter".
        DoubleClickCase{"NewPlayerSave", &DoubleClick::toNewPlayerDialog, "Form_nouveau_joueur",
                        centreX(kPlayersQuit), centreY(kSave), "Form_joueurs", Beneath::EndsTheProgram, ""},
        // "Retour" over the menu's "Quitter".
        DoubleClickCase{"LevelChoiceBack", &DoubleClick::toLevelChoice, kGames[0].choice, centreX(kBottomLeft),
                        centreY(kBottomLeft), "Form_piano", Beneath::EndsTheProgram, ""},
        // The player screen's "Jouer" over a game's picture on the menu.
        DoubleClickCase{"Play", &DoubleClick::toPlayerScreen, "Form_joueurs", centreX(kPlay), centreY(kPlay),
                        "Form_piano", Beneath::OpensAScreen, "Form_choix_nn2"},
        // The wrong-password message's button over the player screen's "Nouveau joueur".
        DoubleClickCase{"WrongPasswordOk", &DoubleClick::toWrongPasswordMessage, "Form_password",
                        centreX(kMessageOk), centreY(kMessageOk), "Form_joueurs", Beneath::OpensAScreen,
                        "Form_nouveau_joueur"},
        // "Fermer" of the about box over a game's picture on the menu.
        DoubleClickCase{"AboutClose", &DoubleClick::toAbout, "Form_propos", centreX(kAboutClose),
                        centreY(kAboutClose), "Form_piano", Beneath::OpensAScreen, "Form_choix_nn2"},
        // "Suivant" of a level-choice screen, under which the game screen puts its keyboard.
        DoubleClickCase{"LevelChoiceNext", &DoubleClick::toLevelChoice, kGames[0].choice, centreX(kChoiceNext),
                        centreY(kChoiceNext), kGames[0].screen, Beneath::SoundsAKey, ""},
        // "Fermer" of the duration dialog over the game screen's keyboard.
        DoubleClickCase{"DurationClose", &DoubleClick::toDurationDialog, "Form_options", centreX(kDurationClose),
                        centreY(kDurationClose), kGames[0].screen, Beneath::SoundsAKey, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

// A game played from the keyboard, the X server's auto-repeat on while the play key is held: a
// held play key is one answer and one note, whatever the pace of the repeats.
struct KeyPace {
    const char* name;
    int player;  // 1: the keypad, 2: the letters
    int delayMs, intervalMs;
    bool fromCountIn;  // the key goes down during the count-in, before the first note shows
};

void PrintTo(const KeyPace& pace, std::ostream* os) { *os << pace.name; }

// "<channel> <key>" of a sound log line "noteOn <channel> <key> ..." or "noteOff <channel> <key>".
std::string channelAndKey(const std::string& line)
{
    std::istringstream s(line);
    std::string word, channel, key;
    s >> word >> channel >> key;
    return channel + " " + key;
}

class KeyboardPlay : public Desktop {
protected:
    // The staff game on the keyboard, for one player (player 1) or two (player 2 too), started.
    void startKeyboardGame(int player)
    {
        desk().numLockOn();
        startProgram();
        newPlayer("anna", "", true);
        login(0, "");
        const Game& pp = kGames[0];
        clickAt("Form_piano", pp.menuX, pp.menuY);
        if (player == 2) {
            click(pp.choice, kTwoPlayers);
            click(pp.choice, kSecondName);
            desk().type("bruno");
        } else {
            click(pp.choice, kKeyboardPlay);
        }
        click(pp.choice, kChoiceNext);
        click(pp.screen, pp.play);
    }

    // After the count-in the game sounds the first note to find: the round is on.
    void waitForTheRound()
    {
        waitFor([&] { return !soundLines("noteOn").empty(); }, "the first note of the round", soundsFound());
    }

    // The cursor four keys down from middle C: a key that no answer of the first level wants.
    void moveToWrongKey(unsigned long leftKey)
    {
        for (int i = 0; i < 4; ++i)
            desk().key(leftKey);
    }
};

class HeldKey : public KeyboardPlay, public ::testing::WithParamInterface<KeyPace> {};

TEST_P(HeldKey, IsJudgedOnceAndSoundsOnce)
{
    const KeyPace& pace = GetParam();
    const unsigned long left = pace.player == 1 ? XK_KP_2 : XK_f;
    const unsigned long play = pace.player == 1 ? XK_KP_0 : XK_c;
    startKeyboardGame(pace.player);
    if (!pace.fromCountIn)
        waitForTheRound();
    moveToWrongKey(left);
    const int judgedBefore = effectPlays();
    const std::size_t notesBefore = soundLines("noteOn").size();
    desk().watchKeys(desk().waitShown(kGames[0].screen));
    desk().hold(play, pace.delayMs, pace.intervalMs);
    waitFor([&] { return soundLines("noteOn").size() > notesBefore; }, "the held key to sound", soundsFound());
    // The key's own note, "noteOn <channel> <key> ...": the notes to find that the game sounds
    // are other keys.
    const std::string keyNote = soundLines("noteOn").at(notesBefore);
    const auto heldNotes = [&] {
        const auto notes = soundLines("noteOn");
        return std::count(notes.begin() + long(notesBefore), notes.end(), keyNote);
    };
    if (pace.fromCountIn) {
        // Held on into the round, until 2 s after its first note: a note other than the key's.
        waitFor(
            [&] {
                const auto notes = soundLines("noteOn");
                return std::count(notes.begin(), notes.end(), keyNote) < long(notes.size());
            },
            "the first note of the round", soundsFound());
        pause(2s);
    } else {
        pause(3s);
    }
    desk().release(play);
    const std::string keyOff = "noteOff " + channelAndKey(keyNote);
    waitFor(
        [&] {
            const auto offs = soundLines("noteOff");
            return std::find(offs.begin(), offs.end(), keyOff) != offs.end();
        },
        "the held key's note to stop (" + keyOff + ")", soundsFound());
    // The release has been heard, and every repeat before it; a little longer for a late note.
    pause(500ms);
    // The server repeated the key while it was held, or the test tried nothing.
    EXPECT_GT(desk().keyPresses(play), 1) << "the held key was not repeated";
    EXPECT_EQ(heldNotes(), 1) << "a held key sounded again; played:\n" << soundLogText();
    // Pressed before the first note, the key has nothing to answer; pressed during the round,
    // it is one wrong answer.
    if (pace.fromCountIn)
        EXPECT_LE(effectPlays() - judgedBefore, 1) << "a held key was judged more than once";
    else
        EXPECT_EQ(effectPlays() - judgedBefore, 1) << "a held key was not judged once";
}

INSTANTIATE_TEST_SUITE_P(Paces, HeldKey,
                         ::testing::Values(KeyPace{"Player1Fast", 1, 150, 30, false},
                                           KeyPace{"Player1XDefault", 1, 660, 40, false},
                                           KeyPace{"Player1Slow", 1, 300, 250, false},
                                           KeyPace{"Player1FromTheCountIn", 1, 150, 30, true},
                                           KeyPace{"Player2Fast", 2, 150, 30, false},
                                           KeyPace{"Player2FromTheCountIn", 2, 150, 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardPlay, ReleasingThePlayKeyAfterAMoveStopsTheNoteItStarted)
{
    startKeyboardGame(1);
    waitForTheRound();
    moveToWrongKey(XK_KP_2);
    const std::size_t notesBefore = soundLines("noteOn").size();
    desk().hold(XK_KP_0, 150, 30);
    waitFor([&] { return soundLines("noteOn").size() > notesBefore; }, "the note to start", soundsFound());
    pause(400ms);
    desk().key(XK_KP_3);
    pause(300ms);
    desk().release(XK_KP_0);
    waitFor([&] { return !soundLines("noteOff").empty(); }, "a note to stop", soundsFound());
    // "noteOn <channel> <key> ..." and "noteOff <channel> <key>": the same channel and key.
    const std::string on = soundLines("noteOn").at(notesBefore);
    const std::string off = soundLines("noteOff").front();
    EXPECT_EQ(channelAndKey(off), channelAndKey(on)) << soundLogText();
}

// Another program holds the player file and keeps writing it while a new player is saved: the
// save waits for it, and all the while the dialog answers the window manager and repaints; a
// second click on "Valider", a letter typed, "Annuler" or the desktop's close meanwhile change
// nothing. A holder that lets go is waited for; one that keeps the file without writing is given
// up on, the player is told, and "Valider" again stores the player once the file is free. The
// file is whole afterwards.
struct HeldFileRoad {
    const char* name;
    std::chrono::milliseconds writing, idle;
    bool told;
};

void PrintTo(const HeldFileRoad& road, std::ostream* os) { *os << road.name; }

class HeldPlayerFile : public Desktop, public ::testing::WithParamInterface<HeldFileRoad> {};

TEST_P(HeldPlayerFile, TheWindowAnswersWhileASaveWaits)
{
    const HeldFileRoad& road = GetParam();
    startProgram();
    click("Form_joueurs", kNewPlayer);
    const Window dialog = desk().waitShown("Form_nouveau_joueur");
    waitFor([&] { return desk().focusedClient() == dialog; }, "the new-player dialog to take the keyboard");
    desk().type("anna");
    click("Form_nouveau_joueur", kPasswordNo);
    const fs::path file = program_.file("JOUEURS.MDB");

    std::vector<long> answers;  // ms, -1 for none
    std::optional<std::chrono::milliseconds> repainted;
    bool typed = false, leaving = false;
    {
        FileHolder other(file, road.writing, road.idle);
        click("Form_nouveau_joueur", kSave);
        const auto start = std::chrono::steady_clock::now();
        bool clickedAgain = false, covered = false;
        // Until the other program lets go, and the outcome shows.
        const auto over = [&] { return other.done() && (road.told ? !desk().unnamedWindows().empty() : hasPlayer("anna")); };
        while (!over() && std::chrono::steady_clock::now() - start < 20s) {
            const auto since = std::chrono::steady_clock::now() - start;
            if (!other.done()) {
                const auto answer = desk().ping(dialog, 2s);
                answers.push_back(answer ? long(answer->count()) : -1);
            }
            if (!clickedAgain && since > 300ms) {
                clickedAgain = true;
                click(dialog, kSave);
            }
            // More of the name, "Annuler" and the desktop's close: none of it was seen by the
            // player before the outcome, and none of it takes effect.
            if (!typed && since > 400ms && !other.done()) {
                typed = true;
                click(dialog, kNameBox);
                desk().type("x");
            }
            if (!leaving && since > 500ms && !other.done()) {
                leaving = true;
                click(dialog, kCancel);
                desk().sendClose(dialog);
            }
            if (!covered && since > 600ms && !other.done()) {
                covered = true;
                repainted = desk().repaintAfterCover(dialog, 20, 20, 200, 60, 1s);
            }
            pause(50ms);
        }
        ASSERT_TRUE(over()) << "the save's outcome did not show; " << playersFound();
        EXPECT_EQ(other.error(), "");
    }
    std::string list;
    for (long a : answers)
        list += (a < 0 ? std::string("none") : std::to_string(a)) + " ";
    ASSERT_GE(answers.size(), 5u) << "the wait was not long enough to try the window: " << list;
    EXPECT_TRUE(std::all_of(answers.begin(), answers.end(), [](long a) { return a >= 0 && a < 200; }))
        << "ms to answer each ping during the wait: " << list;
    ASSERT_TRUE(repainted.has_value()) << "the covered part was not painted again within a second";
    EXPECT_LT(repainted->count(), 200) << "ms to paint the covered part again";

    ASSERT_TRUE(typed && leaving) << "the wait was over before the player acted";
    if (road.told) {
        EXPECT_TRUE(players().empty()) << playersFound();
        const std::vector<Window> boxes = desk().unnamedWindows();
        EXPECT_EQ(desk().transientFor(boxes.front()), dialog) << "the message does not belong to the dialog";
        waitFor([&] { return desk().hasFocus(boxes.front()); }, "the message to take the keyboard");
        desk().key(XK_Return);
        waitFor([&] { return desk().unnamedWindows().empty(); }, "the message to close");
        // Told that nothing was saved, the player finds the dialog as it was before the wait.
        pause(300ms);
        EXPECT_TRUE(desk().shown("Form_nouveau_joueur")) << "the cancel or close held back took effect";
        click("Form_nouveau_joueur", kSave);
        waitForPlayer("anna", "the player to be stored once the file is free");
    }
    desk().waitShown("Form_joueurs");
    // The clicks held back during the wait start no second save, nor any message.
    pause(1s);
    EXPECT_TRUE(desk().unnamedWindows().empty()) << program_.output();
    EXPECT_EQ(players().size(), 1u) << playersFound();
    EXPECT_TRUE(hasPlayer("anna")) << "the letter typed during the wait was taken: " << playersFound();
    EXPECT_EQ(integrityCheck(file), "ok");
    click("Form_joueurs", kPlayersQuit);
    EXPECT_EQ(program_.waitExit(), 0) << program_.output();
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldPlayerFile,
                         ::testing::Values(HeldFileRoad{"LetsGo", 2500ms, 0ms, false},
                                           HeldFileRoad{"KeepsItIdle", 2000ms, 1500ms, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player file cut in half: the message says so under the real message box, OK ends the program
// without a crash, and the file is left as it was.
TEST_F(Desktop, AHalfPlayerFileIsReportedAndLeftAlone)
{
    startProgram();
    newPlayer("anna", "", true);
    newPlayer("bruno", "", true);
    click("Form_joueurs", kPlayersQuit);
    ASSERT_EQ(program_.waitExit(), 0) << program_.output();

    const fs::path file = program_.file("JOUEURS.MDB");
    const std::string whole = readFile(file);
    ASSERT_GT(whole.size(), 4096u);
    const std::string half = whole.substr(0, whole.size() / 2);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << half;

    startProgram();
    std::vector<Window> boxes;
    waitFor([&] { return !(boxes = desk().unnamedWindows()).empty(); }, "the message about the player file");
    EXPECT_FALSE(desk().shown("Form_joueurs"));
    waitFor([&] { return desk().hasFocus(boxes.front()); }, "the message to take the keyboard");
    // Read as a person reads it, while its event loop runs, then OK from the keyboard.
    const Geometry box = desk().geometry(boxes.front());
    desk().pointTo(boxes.front(), box.width / 2, box.height / 2);
    pause(3s);
    desk().key(XK_Return);
    EXPECT_EQ(program_.waitExit(), 0) << program_.output();
    EXPECT_EQ(readFile(file), half) << "the player file was changed";
}

// ---- A MIDI instrument on a JACK server ----

// The game screens' score bar: a light yellow part, the score, on its strip; an answer moves
// its end by 588 twips, a second of play by 58.8.
constexpr Place kScoreStrip{120, 4440, 11760, 135};
constexpr unsigned long kScoreColour = 0xFFFFC0;
constexpr int kAnswerPixels = 588 / 15;

std::vector<unsigned char> noteOn(int note, int velocity = 100)
{
    return {0x90, static_cast<unsigned char>(note), static_cast<unsigned char>(velocity)};
}
std::vector<unsigned char> noteOff(int note) { return {0x80, static_cast<unsigned char>(note), 0x40}; }

// The instrument picked in the game screen's device list plays the real program, through the
// JACK server that the fixture started: its notes sound and stop, and answer in play.
class MidiOnJack : public Desktop, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        Desktop::SetUp();
        if (IsSkipped())
            return;
        const JackServerState server = jackServerState();
        if (!server.why.empty()) {
            if (server.skip)
                GTEST_SKIP() << "the MIDI tests on a JACK server do not run here: " << server.why;
            FAIL() << server.why;
        }
        instrument_ = std::make_unique<MidiInstrument>(std::string("Clavier ") + GetParam());
    }

    const Game& game() const
    {
        return *std::find_if(std::begin(kGames), std::end(kGames),
                             [](const Game& g) { return std::string(g.code) == GetParam(); });
    }

    // A player logged in, the game's level choice with the MIDI instrument, and the game screen
    // with the instrument's row picked in the device list and "Ok".
    Window openWithInstrument()
    {
        program_.start(desk(), true);
        newPlayer("anna", "", true);
        login(0, "");
        const Window screen = openWithMidiDevice(desk(), game(), instrument_->place());
        // "Ok" connects the program to the instrument: the notes played from now on reach it.
        instrument_->waitConnected();
        return screen;
    }

    void play(const std::vector<unsigned char>& message) { instrument_->send(message); }

    // The notes the program sounded and stopped, in order: "noteOn <key>", "noteOff <key>".
    std::vector<std::string> notes() const
    {
        std::vector<std::string> found;
        for (const Program::Note& n : program_.notes())
            found.push_back(n.kind + " " + n.key);
        return found;
    }
    void waitForNotes(std::size_t count, const std::string& what)
    {
        waitFor([&] { return notes().size() >= count; }, what, soundsFound());
    }

    // The width in pixels of the score bar's light yellow part.
    int scoreBar(Window screen) const
    {
        const std::vector<unsigned long> row =
            desk_->pixelRow(screen, int(kScoreStrip.left / 15), int((kScoreStrip.top + kScoreStrip.height / 2) / 15),
                            int(kScoreStrip.width / 15));
        return int(std::find_if(row.begin(), row.end(), [](unsigned long c) { return c != kScoreColour; }) - row.begin());
    }

    enum class Judged { Not, Right, Wrong };
    // Plays a note in the round, and what the game made of it: a right answer lengthens the
    // score bar; a wrong one shortens it and plays the wrong-answer sound.
    Judged answer(Window screen, int note)
    {
        const int bar = scoreBar(screen);
        const int wrongBefore = effectPlays();
        play(noteOn(note));
        play(noteOff(note));
        Judged judged = Judged::Not;
        waitUntil(
            [&] {
                if (effectPlays() > wrongBefore && scoreBar(screen) <= bar - kAnswerPixels / 2)
                    judged = Judged::Wrong;
                else if (effectPlays() == wrongBefore && scoreBar(screen) >= bar + kAnswerPixels / 2)
                    judged = Judged::Right;
                return judged != Judged::Not;
            },
            10s);
        return judged;
    }

    // The program's one line about MIDI input names JACK, and why not the sequencer.
    void expectMidiLineNamesJack() const
    {
        std::vector<std::string> lines;
        std::istringstream out(program_.output());
        for (std::string l; std::getline(out, l);) {
            if (l.rfind("MIDI input:", 0) == 0)
                lines.push_back(l);
        }
        ASSERT_EQ(lines.size(), 1u) << program_.output();
        EXPECT_EQ(lines.front().rfind("MIDI input: JACK, as no MIDI sequencer could be opened (/dev/snd/seq: ", 0), 0u)
            << lines.front();
    }

    // The desktop closes the menu beneath the game screen, the instrument's port open: the
    // program ends as the menu's "Quitter" ends it.
    void quitWithThePortOpen()
    {
        desk().sendClose(desk().waitShown("Form_piano"));
        EXPECT_EQ(program_.waitExit(), 0) << program_.output();
        expectMidiLineNamesJack();
    }

    std::unique_ptr<MidiInstrument> instrument_;
};

TEST_P(MidiOnJack, BeforePlayNotesSoundAndStopAndNothingElsePlays)
{
    openWithInstrument();
    // Released by a note-off, then by a note-on of velocity 0: never a second press.
    play(noteOn(60));
    waitForNotes(1, "the instrument's middle C to sound");
    play(noteOff(60));
    play(noteOn(60));
    play(noteOn(60, 0));
    // The sustain pedal down and up, another controller, a program change, pitch bend, key and
    // channel pressure, on two channels; then a note, heard once everything before it was.
    for (const std::vector<unsigned char>& m : std::vector<std::vector<unsigned char>>{
             {0xB0, 64, 127}, {0xB0, 64, 0}, {0xB0, 1, 64}, {0xC0, 5}, {0xE0, 0, 64}, {0xA0, 60, 64}, {0xD0, 64},
             {0xB3, 64, 127}})
        play(m);
    play(noteOn(62));
    play(noteOff(62));
    waitForNotes(6, "the notes after the other messages");
    pause(300ms);
    EXPECT_EQ(notes(), (std::vector<std::string>{"noteOn 60", "noteOff 60", "noteOn 60", "noteOff 60", "noteOn 62",
                                                 "noteOff 62"}))
        << soundLogText();

    // A quick run: every note sounds and stops, in order.
    std::vector<std::string> expected = notes();
    for (int note = 48; note < 68; ++note) {
        play(noteOn(note));
        play(noteOff(note));
        expected.push_back("noteOn " + std::to_string(note));
        expected.push_back("noteOff " + std::to_string(note));
    }
    waitForNotes(expected.size(), "the quick run of 20 notes");
    pause(300ms);
    EXPECT_EQ(notes(), expected) << soundLogText();
    // Nothing was judged: the round has not started.
    EXPECT_EQ(effectPlays(), 0) << soundLogText();

    play(noteOn(64));
    waitForNotes(expected.size() + 1, "a note held on");
    quitWithThePortOpen();
}

TEST_P(MidiOnJack, InPlayTheNoteAskedIsRightAndAnotherWrong)
{
    const Window screen = openWithInstrument();
    play(noteOn(72));
    play(noteOff(72));
    waitForNotes(2, "the instrument's note to sound");
    const std::size_t before = notes().size();
    const int startBar = scoreBar(screen);
    ASSERT_GT(startBar, kAnswerPixels) << "no score bar where it was looked for";
    click(screen, game().play);
    // After the count-in the clock runs: the score loses a point a second.
    waitFor([&] { return scoreBar(screen) < startBar; }, "the round to start",
            [&] { return "a score bar of " + std::to_string(scoreBar(screen)) + " pixels"; });

    // The staff game sounds the note it asks for; the name game shows a name, a white key of
    // the octave above middle C at the first level, so a black key is always wrong there.
    std::vector<int> candidates{60, 62, 64, 65, 67, 69, 71};
    int wrong = 61;
    if (std::string(GetParam()) == "pp") {
        const std::vector<std::string> now = notes();
        ASSERT_GT(now.size(), before) << "the game did not sound its note";
        const int asked = std::stoi(now.at(before).substr(now.at(before).find(' ') + 1));
        candidates = {asked};
        wrong = asked == 61 ? 63 : 61;
    }
    EXPECT_EQ(answer(screen, wrong), Judged::Wrong) << "note " << wrong << "; played:\n" << soundLogText();
    bool right = false;
    for (int note : candidates) {
        const Judged judged = answer(screen, note);
        if (judged == Judged::Right) {
            right = true;
            break;
        }
        ASSERT_EQ(judged, Judged::Wrong) << "note " << note << " was not judged; played:\n" << soundLogText();
    }
    EXPECT_TRUE(right) << "no note was judged right; played:\n" << soundLogText();
    quitWithThePortOpen();
}

INSTANTIATE_TEST_SUITE_P(Games, MidiOnJack, ::testing::Values("pp", "nn"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace desktop

// The program natively on a Wayland desktop (Qt's Wayland plugin, as on a GNOME or KDE Plasma
// session with qt6-wayland installed): a headless sway at 800 x 600, worked through a keyboard
// and a pointer of the test's own. The login, the keyboard play of both players, and the
// windows' parents as the program names them to the compositor.
#include "desktop/session_steps.h"
#include "desktop/wayland_desktop.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace desktop {
namespace {

// The program's top-level windows as its protocol log (WAYLAND_DEBUG=client) tells them, in the
// order it made them: each show of a screen makes one, each hide destroys it.
struct Toplevel {
    int object = 0; // its xdg_toplevel's id while it lives (ids are used again)
    int parent = -1; // the place in the list of the window set_parent named, -1 for none
    bool live = true; // not destroyed
};

std::vector<Toplevel> toplevels(const std::string& log)
{
    static const std::regex made(R"(-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\))");
    static const std::regex parent(R"(-> xdg_toplevel@(\d+)\.set_parent\((?:xdg_toplevel@(\d+)|nil)\))");
    static const std::regex destroyed(R"(-> xdg_toplevel@(\d+)\.destroy\(\))");
    std::vector<Toplevel> found;
    std::map<int, int> live; // object id -> place in found
    std::istringstream in(log);
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, made)) {
            live[std::stoi(m[1])] = int(found.size());
            found.push_back({std::stoi(m[1])});
        } else if (std::regex_search(line, m, parent) && live.count(std::stoi(m[1]))) {
            const auto owner = m[2].matched ? live.find(std::stoi(m[2])) : live.end();
            found[std::size_t(live[std::stoi(m[1])])].parent = owner == live.end() ? -1 : owner->second;
        } else if (std::regex_search(line, m, destroyed) && live.count(std::stoi(m[1]))) {
            found[std::size_t(live[std::stoi(m[1])])].live = false;
            live.erase(std::stoi(m[1]));
        }
    }
    return found;
}

class OnWayland : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        bool skip = false;
        desk_ = WaylandDesktop::start(800, 600, &why, &skip);
        if (!desk_ && skip)
            GTEST_SKIP() << "the program cannot be tried on a Wayland desktop here: " << why;
        ASSERT_TRUE(desk_) << why;
    }

    WaylandDesktop& desk() { return *desk_; }

    // The program, its protocol log on its standard error.
    void startProgram() { program_.startOn(desk().programDisplay(), false, {"WAYLAND_DEBUG=client"}); }

    void click(const View& v, const Place& p) { desk().clickTwips(v, p.left, p.top, p.width, p.height); }

    // The next window the program shows after `before`, once it has the keyboard, where the
    // compositor has placed it by then.
    View next(const View& before, const std::string& what)
    {
        std::optional<View> found;
        waitFor(
            [&] {
                const std::vector<View> all = desk().views();
                if (!all.empty() && all.back().id > before.id && all.back().focused)
                    found = all.back();
                return found || !program_.running();
            },
            what + " to show and take the keyboard", [&] { return desk().describeViews(); });
        if (!found)
            throw std::runtime_error("the program ended before " + what + " showed; it said:\n" + programSaid());
        // sway tells where it puts a new window before the window is there: it moves it once the
        // program has answered its configuration, or 200 ms later at the most.
        pause(300ms);
        return desk().view(found->id).value_or(*found);
    }

    // What the program wrote but its protocol log.
    std::string programSaid() const
    {
        std::istringstream out(program_.output());
        std::string said;
        for (std::string line; std::getline(out, line);) {
            if (line.rfind('[', 0) != 0)
                said += line + "\n";
        }
        return said;
    }

    // A new player with no password, picked on the player screen, and "Jouer": the menu.
    View login(const std::string& name)
    {
        const View players = next(View{}, "the player screen");
        click(players, kNewPlayer);
        const View dialog = next(players, "the new-player dialog");
        desk().type(name);
        click(dialog, kPasswordNo);
        click(dialog, kSave);
        waitFor([&] { return hasPlayer(program_, name); }, "player " + name + " to be written",
                [&] { return describePlayers(program_.file("JOUEURS.MDB")); });
        const View again = next(dialog, "the player screen again");
        // The list opens at the press, before the keys that follow it arrive.
        click(again, kPlayerList);
        desk().key(XK_Return);
        click(again, kPlay);
        const View menu = next(again, "the menu");
        EXPECT_TRUE(menu.fullscreen) << "the menu does not cover the 800 x 600 display";
        return menu;
    }

    // From the menu, the game's level-choice screen: it comes up in front of the menu, which
    // covers the whole display, and covers it in turn.
    View openLevelChoice(const View& menu, const Game& game)
    {
        desk().click(menu, game.menuX, game.menuY);
        const View choice = next(menu, std::string("the level choice of ") + game.code);
        EXPECT_TRUE(choice.visible) << "the level choice is hidden";
        EXPECT_TRUE(choice.fullscreen) << "the level choice does not cover the display as the menu did";
        return choice;
    }

    // The notes sounded, "noteOn <channel> <key>" and "noteOff <channel> <key>", in order.
    std::vector<std::string> notes() const
    {
        std::vector<std::string> found;
        for (const Program::Note& n : program_.notes())
            found.push_back(n.kind + " " + n.channel + " " + n.key);
        return found;
    }
    std::string notesFound() const
    {
        std::string all;
        for (const std::string& n : notes())
            all += n + "\n";
        return "the notes played:\n" + all;
    }

    std::unique_ptr<WaylandDesktop> desk_;
    Program program_;
};

// Each screen shown over another names it as its parent: the level choice the menu, the game
// screen the level choice, and the duration dialog, a modal screen, the game screen. So the
// level choice comes up in front of the full-screen menu and takes the keyboard, and the dialog
// stays with the game screen. The dialog works: the duration picked is stored.
TEST_F(OnWayland, ALoginAndEveryWindowNamesTheScreenItOpensOver)
{
    startProgram();
    const View menu = login("anna");
    const Game& pp = kGames[0];
    const View choice = openLevelChoice(menu, pp);
    click(choice, kChoiceNext);
    const View game = next(choice, "the game screen");
    click(game, pp.duration);
    const View dialog = next(game, "the duration dialog");

    // The windows alive now, in the order the program made them, and the parent each names:
    // the player screen stays under the menu, which takes its place.
    const char* const names[] = {"the player screen", "the menu", "the level choice", "the game screen",
                                 "the duration dialog"};
    const int parents[] = {-1, -1, 1, 2, 3};
    const std::vector<Toplevel> all = toplevels(program_.output());
    std::vector<int> live; // places in all
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].live)
            live.push_back(int(i));
    }
    ASSERT_EQ(live.size(), std::size(names)) << "the program's windows are not " << names[0] << ", " << names[1]
                                             << ", " << names[2] << ", " << names[3] << " and " << names[4];
    for (std::size_t i = 0; i < live.size(); ++i) {
        const int parent = all[std::size_t(live[i])].parent;
        const int expected = parents[i] < 0 ? -1 : live[std::size_t(parents[i])];
        EXPECT_EQ(parent, expected) << names[i] << " names "
                                    << (parent < 0 ? std::string("no parent") : "another window as its parent");
    }

    click(dialog, kThirtySeconds);
    click(dialog, kDurationClose);
    desk().waitGone(dialog.id, "the duration dialog to close");
    const auto durationStored = [&] {
        const std::vector<PlayerRow> rows = readPlayers(program_.file("JOUEURS.MDB"));
        return !rows.empty() && rows.front().duration == "1";
    };
    waitFor(durationStored, "the duration picked to be stored",
            [&] { return describePlayers(program_.file("JOUEURS.MDB")); });

    // Back to the menu, and "Quitter".
    click(*desk().view(game.id), pp.back);
    desk().waitGone(game.id, "the game screen to close");
    click(*desk().view(choice.id), kBottomLeft);
    desk().waitGone(choice.id, "the level choice to close");
    // sway keeps one full-screen window: the menu, which gave it up, takes it back.
    waitFor([&] { return desk().view(menu.id).value_or(View{}).fullscreen; },
            "the menu to cover the display again", [&] { return desk().describeViews(); });
    click(*desk().view(menu.id), kBottomLeft);
    EXPECT_EQ(program_.waitExit(), 0) << programSaid();
}

// Both players on the computer keyboard, player 1 on the keypad (Num Lock on), player 2 on the
// letters: the play key sounds the key above the player's cursor, the move keys move it one key
// at a time, and a play key held for 2 s (the program repeating it meanwhile) sounds its note
// once, which stops at the release.
class KeyboardOnWayland : public OnWayland, public ::testing::WithParamInterface<const char*> {};

struct PlayerKeys {
    const char* name;
    unsigned long left, right, play;
};

TEST_P(KeyboardOnWayland, BothPlayersPlayMoveAndHoldAKey)
{
    const Game& game = *std::find_if(std::begin(kGames), std::end(kGames),
                                     [](const Game& g) { return std::string(g.code) == GetParam(); });
    desk().numLockOn();
    startProgram();
    const View choice = openLevelChoice(login("anna"), game);
    click(choice, kTwoPlayers);
    click(choice, kSecondName);
    desk().type("bruno");
    click(choice, kChoiceNext);
    next(choice, "the game screen");
    // The program is told to repeat a held key: after 500 ms, 25 times a second.
    EXPECT_NE(program_.output().find(".repeat_info(25, 500)"), std::string::npos) << "no repeat for held keys";

    const PlayerKeys players[] = {{"player 1", XK_KP_2, XK_KP_3, XK_KP_0}, {"player 2", XK_f, XK_g, XK_c}};
    for (const PlayerKeys& p : players) {
        SCOPED_TRACE(p.name);
        // "noteOn <channel> <key>" of the play key's note, once it sounded.
        const auto play = [&] {
            const std::size_t before = notes().size();
            desk().key(p.play);
            waitFor([&] { return notes().size() >= before + 2; }, "the play key's note to sound and stop",
                    [&] { return notesFound(); });
            return notes().at(before);
        };
        const auto keyOf = [](const std::string& note) { return std::stoi(note.substr(note.rfind(' ') + 1)); };
        const std::string first = play();
        desk().key(p.left);
        desk().key(p.left);
        const std::string second = play();
        EXPECT_EQ(keyOf(second), keyOf(first) - 2) << "two keys left: " << notesFound();
        desk().key(p.right);

        const std::size_t before = notes().size();
        desk().hold(p.play);
        waitFor([&] { return notes().size() > before; }, "the held key to sound", [&] { return notesFound(); });
        const std::string held = notes().at(before);
        EXPECT_EQ(keyOf(held), keyOf(second) + 1) << "one key right: " << notesFound();
        pause(2s);
        EXPECT_EQ(notes().size(), before + 1)
            << "the held key sounded again or stopped before its release: " << notesFound();
        desk().release(p.play);
        const std::string off = "noteOff" + held.substr(held.find(' '));
        waitFor([&] { return notes().size() > before + 1; }, "the held key's note to stop",
                [&] { return notesFound(); });
        pause(300ms);
        const std::vector<std::string> all = notes();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()),
                  (std::vector<std::string>{held, off}))
            << notesFound();
    }
}

INSTANTIATE_TEST_SUITE_P(Games, KeyboardOnWayland, ::testing::Values("pp", "nn"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace desktop

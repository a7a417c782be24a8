#include "desktop/session_steps.h"

#include <X11/keysym.h>

#include <algorithm>

namespace desktop {

void click(const XDesktop& desk, Window w, const Place& p)
{
    desk.clickTwips(w, p.left, p.top, p.width, p.height);
}

void click(const XDesktop& desk, const std::string& role, const Place& p)
{
    click(desk, desk.waitShown(role), p);
}

bool hasPlayer(const Program& program, const std::string& name)
{
    const std::vector<PlayerRow> rows = readPlayers(program.file("JOUEURS.MDB"));
    return std::any_of(rows.begin(), rows.end(), [&](const PlayerRow& r) { return r.name == name; });
}

void newPlayer(const XDesktop& desk, const Program& program, const std::string& name, const std::string& password,
               bool clickNameBox)
{
    click(desk, "Form_joueurs", kNewPlayer);
    const Window dialog = desk.waitShown("Form_nouveau_joueur");
    waitFor([&] { return desk.focusedClient() == dialog; }, "the new-player dialog to take the keyboard");
    if (clickNameBox)
        click(desk, dialog, kNameBox);
    desk.type(name);
    // The dialog keeps the password option of the time before.
    if (password.empty()) {
        click(desk, "Form_nouveau_joueur", kPasswordNo);
    } else {
        click(desk, "Form_nouveau_joueur", kPasswordYes);
        click(desk, "Form_nouveau_joueur", kNewPasswordBox);
        desk.type(password);
    }
    click(desk, "Form_nouveau_joueur", kSave);
    waitFor([&] { return hasPlayer(program, name); }, "player " + name + " to be written (did the typed name arrive?)",
            [&] { return describePlayers(program.file("JOUEURS.MDB")); });
    desk.waitShown("Form_joueurs");
}

void pickPlayer(const XDesktop& desk, int index, const std::string& password)
{
    const Window players = desk.waitShown("Form_joueurs");
    // The list opens at the press of the click. Qt takes a release that it handles more than its
    // double-click time after it opened the list for the end of a press held over the list, which
    // picks the entry under the pointer and closes the list: a loaded machine may make the
    // program that late. The keys pick the same entry either way: in the open list Home and Down
    // move its cursor and Return picks that entry; in the list closed already Home and Down pick
    // entry after entry themselves, and Return does nothing.
    click(desk, players, kPlayerList);
    desk.key(XK_Home);
    for (int i = 0; i < index; ++i)
        desk.key(XK_Down);
    desk.key(XK_Return);
    desk.waitInputHandled(players);
    waitFor([&] { return !desk.popupShown(); }, "the player list to close",
            [&] { return desk.describeWindows(); });
    if (!password.empty()) {
        click(desk, "Form_joueurs", kPasswordBox);
        desk.type(password);
    }
}

void login(const XDesktop& desk, int index, const std::string& password)
{
    pickPlayer(desk, index, password);
    click(desk, "Form_joueurs", kPlay);
    desk.waitShown("Form_piano");
}

Window openWithMidiDevice(const XDesktop& desk, const Game& game, int row)
{
    desk.click(desk.waitShown("Form_piano"), game.menuX, game.menuY);
    click(desk, game.choice, kMidiPlay);
    click(desk, game.choice, kChoiceNext);
    const Window screen = desk.waitShown(game.screen);
    // The first row, then down to the device's.
    desk.click(screen, int(kDeviceList.left / 15) + 20, int(kDeviceList.top / 15) + 6);
    for (int i = 0; i < row; ++i)
        desk.key(XK_Down);
    click(desk, screen, kDeviceOk);
    return screen;
}

} // namespace desktop

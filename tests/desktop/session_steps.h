#pragma once
// The steps of a session that the desktop tests and the latency benchmark take alike, as a
// person does them: the places of the controls they click, a new player, the login, and a game
// screen opened with a MIDI instrument picked in its device list.

#include "desktop/x_desktop.h"

#include <string>

namespace desktop {

// Places of the controls, in twips from the window's client origin (left, top, width, height).
struct Place {
    double left, top, width, height;
};
// The player screen.
constexpr Place kPlayerList{120, 480, 6015, 315};
constexpr Place kPasswordBox{120, 1320, 6015, 285};
constexpr Place kPlayersQuit{120, 1800, 1455, 375};
constexpr Place kNewPlayer{1680, 1800, 2175, 375};
constexpr Place kPlay{3960, 1800, 1455, 375};
// The new-player dialog.
constexpr Place kNameBox{120, 480, 6015, 285};
constexpr Place kPasswordYes{2160, 960, 255, 255};
constexpr Place kPasswordNo{3120, 960, 255, 255};
constexpr Place kNewPasswordBox{120, 1320, 6015, 285};
constexpr Place kSave{120, 1800, 3015, 375};
constexpr Place kCancel{3240, 1800, 2895, 375};
// The menu and the bottom row shared by the menu and the level-choice screens.
constexpr Place kBottomLeft{120, 8520, 1935, 375};  // "Quitter" on the menu, "Retour" on a choice
constexpr Place kChoiceNext{9960, 8535, 1935, 375};
// The level-choice screens of the games played with one or two players.
constexpr Place kTwoPlayers{4320, 960, 495, 345};
constexpr Place kSecondName{3720, 1800, 2895, 375};
constexpr Place kKeyboardPlay{7140, 1560, 2655, 375};
// The level-choice screens' "Utilisation d'un instrument MIDI".
constexpr Place kMidiPlay{7140, 1860, 3795, 375};
// The game screen's device list and its "Ok", shown when the MIDI instrument is chosen.
constexpr Place kDeviceList{4500, 1380, 2895, 1200};
constexpr Place kDeviceOk{4500, 2700, 2895, 375};
// The duration dialog.
constexpr Place kThirtySeconds{240, 360, 255, 255};
constexpr Place kDurationClose{1800, 3480, 1935, 375};

struct Game {
    const char* code;
    int menuX, menuY;  // the game's picture on the menu, in pixels
    const char* choice;
    const char* screen;
    Place play, back, duration;  // the game screen's top row
};
constexpr Place kStaffPlay{120, 120, 1695, 375}, kStaffBack{3120, 120, 1095, 375}, kStaffDuration{5520, 120, 2055, 375};
constexpr Place kNamePlay{120, 120, 2295, 375}, kNameBack{4200, 120, 1575, 375}, kNameDuration{7560, 120, 2295, 375};
constexpr Game kGames[] = {
    {"pp", 396, 215, "Form_choix_pp", "Form_pp", kStaffPlay, kStaffBack, kStaffDuration},
    {"pp2", 148, 215, "Form_choix_pp2", "Form_pp", kStaffPlay, kStaffBack, kStaffDuration},
    {"pp3", 644, 215, "Form_choix_pp3", "Form_pp", kStaffPlay, kStaffBack, kStaffDuration},
    {"pn", 644, 399, "Form_choix_pn", "Form_pn", kStaffPlay, kStaffBack, kStaffDuration},
    {"nn", 148, 399, "Form_choix_nn", "Form_nn", kNamePlay, kNameBack, kNameDuration},
    {"nn2", 396, 399, "Form_choix_nn2", "Form_nn", kNamePlay, kNameBack, kNameDuration},
};

// A click at the centre of a control of the window w, or of the window of `role` once shown.
void click(const XDesktop& desk, Window w, const Place& p);
void click(const XDesktop& desk, const std::string& role, const Place& p);

// Whether the program's player file has a player of that name.
bool hasPlayer(const Program& program, const std::string& name);

// "Nouveau joueur", the name (typed where the focus is, or after a click in the name box), the
// password option and the password; "Valider" and back on the player screen with the row
// written to the program's player file.
void newPlayer(const XDesktop& desk, const Program& program, const std::string& name, const std::string& password,
               bool clickNameBox);
// Picks entry `index` of the player list (the keyboard in the open list) and types the password.
void pickPlayer(const XDesktop& desk, int index, const std::string& password);
// pickPlayer, then "Jouer": the menu.
void login(const XDesktop& desk, int index, const std::string& password);

// From the menu: the game's level choice with the MIDI instrument, "Suivant", and on the game
// screen row `row` of the device list (its first row clicked, then down) and "Ok". The game
// screen's window.
Window openWithMidiDevice(const XDesktop& desk, const Game& game, int row);

} // namespace desktop

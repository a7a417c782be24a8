/*
 * Moves two players' cursors under the piano keys and turns their key presses into the piano's
 * press and release actions. The constructor places both cursors and arms the flags, and attacher
 * routes the screen's key events here. A move or play key acts once per hold, guarded by the flag
 * labels. A lost keyboard re-arms every flag and releases the piano keys still held.
 */
#include "games/common/keyboard_cursors.h"

#include "games/common/game_looks.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/vb.h"

namespace games::common {

double haut_curseur(int player, int key)
{
    // A black key's cursor sits higher: player 2 gets 7110 under a black key and 8400 under a
    // white one.
    const bool black = media::est_touche_noire(key);
    if (player == 2)
        return black ? kCursorTopBlack2 : kCursorTopWhite2;
    return black ? kCursorTopBlack1 : kCursorTopWhite1;
}

KeyboardCursors::KeyboardCursors(CursorWidgets widgets, std::function<void(int)> press,
                                 std::function<void(int)> release)
    : w_(widgets), press_(std::move(press)), release_(std::move(release)),
      players_{Player{1, kPlayer1Keys, w_.Picture_bleu, w_.Label_keydown1, w_.Label_focus},
               Player{2, kPlayer2Keys, w_.Picture_rouge, w_.Label_keydown2, w_.Label_focus2}}
{
    w_.Picture_bleu.setBackColor(kPlayer1Colour);
    w_.Picture_rouge.setBackColor(kPlayer2Colour);
    for (Player& p : players_) {
        p.cursor.setWidth(kCursorSize);
        p.cursor.setHeight(kCursorSize);
        p.cursor.setBorderStyle(platform::kBorderFixedSingle);
        p.cursor.setVisible(false);
        placer(p);
        p.moveFlag.setCaption(QStringLiteral("1"));
        p.playFlag.setVisible(true);
    }
    w_.Label_focus.setCaption(QStringLiteral("focus"));
    w_.Label_focus2.setCaption(QStringLiteral("focus2"));
}

void KeyboardCursors::attacher(platform::Form& screen)
{
    // Key preview lets the screen see keys before its focused widget; the handlers capture this,
    // so these cursors must outlive the screen's events.
    screen.setKeyPreview(true);
    for (Player& p : players_)
        p.cursor.zOrder(platform::kBringToFront);
    screen.onKeyDown = [this](int& keyCode, platform::ShiftState) { touche_baissee(keyCode); };
    screen.onKeyUp = [this](int& keyCode, platform::ShiftState) { touche_levee(keyCode); };
    screen.onDeactivate = [this] { clavier_perdu(); };
}

int KeyboardCursors::touche_du_joueur(int player) const
{
    // at() throws std::out_of_range for any player other than 1 or 2.
    return players_.at(static_cast<size_t>(player - 1)).key;
}

void KeyboardCursors::placer(Player& p)
{
    // key must be 1 to 40, since it indexes position_touche from 0.
    p.cursor.setLeft(position_touche[static_cast<size_t>(p.key - 1)]);
    p.cursor.setTop(haut_curseur(p.number, p.key));
}

void KeyboardCursors::touche_baissee(int keyCode)
{
    // Mouse or MIDI play: the keys do nothing.
    if (!w_.Picture_bleu.visible())
        return;
    // Only a visible cursor acts, so in one-player play player 2's keys are ignored.
    for (Player& p : players_)
        if (p.cursor.visible())
            touche_baissee(p, keyCode);
}

void KeyboardCursors::touche_baissee(Player& p, int keyCode)
{
    if (keyCode == p.codes.left || keyCode == p.codes.right) {
        // Auto-repeated key-downs find the flag at 0 and do nothing until the key that took it
        // comes up.
        if (platform::val(p.moveFlag.caption()) != 1)
            return;
        p.moveFlag.setCaption(QStringLiteral("0"));
        p.moveTakenBy = keyCode;
        const int to = p.key + (keyCode == p.codes.right ? 1 : -1);
        // At an end the cursor stays put, but the flag is still taken: right on key 40 gives 41,
        // beyond kKeyCount, so nothing moves.
        if (to >= 1 && to <= media::kKeyCount) {
            p.key = to;
            placer(p);
        }
    } else if (keyCode == p.codes.play) {
        if (!p.playFlag.visible())
            return;
        // The flag and the key are taken before the press runs: the judge may take the
        // keyboard away (a dialog), and the lost keyboard must find them.
        w_.Label_reponse_joueur.setCaption(platform::str(p.number));
        p.playFlag.setVisible(false);
        p.pressed = p.key;
        press_(p.key);
    }
}

void KeyboardCursors::touche_levee(int keyCode)
{
    if (!w_.Picture_bleu.visible())
        return;
    // Unlike key-down, the release also reaches hidden cursors, so a flag taken before a cursor
    // was hidden is still re-armed.
    for (Player& p : players_)
        touche_levee(p, keyCode);
}

void KeyboardCursors::touche_levee(Player& p, int keyCode)
{
    // Only the key that took the flag re-arms it: hold 2, then press and release 3, and the flag
    // stays 0 until 2 comes up.
    if ((keyCode == p.codes.left || keyCode == p.codes.right) && keyCode == p.moveTakenBy) {
        p.moveTakenBy = 0;
        p.moveFlag.setCaption(QStringLiteral("1"));
    } else if (keyCode == p.codes.play) {
        p.playFlag.setVisible(true);
        relacher_touche_tenue(p);
    }
}

void KeyboardCursors::relacher_touche_tenue(Player& p)
{
    const int key = p.pressed;
    // Cleared before release_ runs, so a second call made meanwhile finds 0 and releases nothing.
    p.pressed = 0;
    if (key != 0)
        release_(key);
}

void KeyboardCursors::clavier_perdu()
{
    for (Player& p : players_) {
        p.moveTakenBy = 0;
        p.moveFlag.setCaption(QStringLiteral("1"));
        p.playFlag.setVisible(true);
        relacher_touche_tenue(p);
    }
}

} // namespace games::common

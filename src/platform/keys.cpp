#include "platform/keys.h"

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// The keypad's keysyms, from KP_Space to KP_Equal: X11's and Wayland's alike, both reading the
// keys through xkb.  Num Lock on, the digits are KP_0 to KP_9; off, KP_Insert, KP_End ...
constexpr quint32 kFirstKeypadKeysym = 0xff80;
constexpr quint32 kLastKeypadKeysym = 0xffbd;
// The keypad's keys by their xkb key codes (the Linux input codes plus 8), the scan codes that
// X11 and Wayland give: 7 8 9 - / 4 5 6 + / 1 2 3 0 . / *, Enter, /.
constexpr quint32 kKeypadScanCodes[] = {79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 63, 104, 106};

} // namespace

bool isKeypadKey(const QKeyEvent* event)
{
    // The keysym says it where the platform gives one.  Qt marks the keypad only on some
    // platforms (X11 does, Wayland does not), and only by the keysym too.
    if (const quint32 keysym = event->nativeVirtualKey(); keysym != 0)
        return keysym >= kFirstKeypadKeysym && keysym <= kLastKeypadKeysym;
    if (event->modifiers() & Qt::KeypadModifier)
        return true;
    const quint32 scan = event->nativeScanCode();
    const quint32* end = std::end(kKeypadScanCodes);
    return scan != 0 && std::find(std::begin(kKeypadScanCodes), end, scan) != end;
}

int keyCodeOf(const QKeyEvent* event)
{
    const int k = event->key();
    const bool keypad = isKeypadKey(event);
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9)
        return vk::kNumpad0 + (k - Qt::Key_0);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return vk::k0 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return vk::kA + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return vk::kF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vk::kBack;
    case Qt::Key_Tab: return vk::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::kReturn;
    case Qt::Key_Shift: return vk::kShift;
    case Qt::Key_Control: return vk::kControl;
    case Qt::Key_Alt: return vk::kMenu;
    case Qt::Key_Escape: return vk::kEscape;
    case Qt::Key_Space: return vk::kSpace;
    case Qt::Key_PageUp: return vk::kPageUp;
    case Qt::Key_PageDown: return vk::kPageDown;
    case Qt::Key_End: return vk::kEnd;
    case Qt::Key_Home: return vk::kHome;
    case Qt::Key_Left: return vk::kLeft;
    case Qt::Key_Up: return vk::kUp;
    case Qt::Key_Right: return vk::kRight;
    case Qt::Key_Down: return vk::kDown;
    case Qt::Key_Insert: return vk::kInsert;
    case Qt::Key_Delete: return vk::kDelete;
    case Qt::Key_Asterisk: return keypad ? vk::kMultiply : 0;
    case Qt::Key_Plus: return keypad ? vk::kAdd : 0;
    case Qt::Key_Minus: return keypad ? vk::kSubtract : 0;
    case Qt::Key_Period: return keypad ? vk::kDecimal : 0;
    case Qt::Key_Slash: return keypad ? vk::kDivide : 0;
    default: return 0;
    }
}

ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    ShiftState s = kNoShift;
    if (modifiers & Qt::ShiftModifier) s = s | kShiftHeld;
    if (modifiers & Qt::ControlModifier) s = s | kCtrlHeld;
    if (modifiers & Qt::AltModifier) s = s | kAltHeld;
    return s;
}

} // namespace platform

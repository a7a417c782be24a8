#pragma once
// Key codes as the screens use them: the virtual-key codes of the desktop the program was
// designed on, and the shift state that comes with a key or mouse event.

#include "platform/bit_codes.h"

#include <Qt>

class QKeyEvent;

namespace platform {

namespace vk {
constexpr int kBack = 8, kTab = 9, kReturn = 13, kShift = 16, kControl = 17, kMenu = 18,
              kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
              kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46;
constexpr int k0 = 48;  // '0'..'9' are 48..57
constexpr int kA = 65;  // 'A'..'Z' are 65..90
constexpr int kC = 67, kF = 70, kG = 71;
constexpr int kNumpad0 = 96, kNumpad1 = 97, kNumpad2 = 98, kNumpad3 = 99;  // up to 105
constexpr int kMultiply = 106, kAdd = 107, kSubtract = 109, kDecimal = 110, kDivide = 111;
constexpr int kF1 = 112;  // F1..F12 are 112..123
} // namespace vk

// The shift keys held down during a key or mouse event, added up (kShiftHeld | kCtrlHeld),
// kNoShift for none.
enum class ShiftState { kNoShift = 0, kShiftHeld = 1, kCtrlHeld = 2, kAltHeld = 4 };
using enum ShiftState;
template <>
inline constexpr bool kBitCode<ShiftState> = true;

// The key code of a key event, 0 for keys the program has no code for.  A key code stays a
// plain int: the codes are an open set (a handler sets it to 0 to take the key away).  The
// keypad's digits are vk::kNumpad0 ... under every platform, the top row's vk::k0 ...
int keyCodeOf(const QKeyEvent* event);
// Whether a key event comes from the keypad: by its keysym where the platform gives one, else
// by Qt's keypad mark, else by its scan code.  Qt 6 on Wayland marks no keypad key.
bool isKeypadKey(const QKeyEvent* event);
// The shift state of a key or mouse event's modifiers.
ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers);

} // namespace platform

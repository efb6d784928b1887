// Key codes of the editor and its controls: Qt keys turned into the 16-bit
// virtual-key codes and shift masks that the key handlers work with, and the
// character code of a typed key. One table serves every widget that forwards
// keys (canvases, list box, grid and editors).
#pragma once
#include <cstdint>

#include <Qt>

class QKeyEvent;

namespace px::ui {

// Shift mask bits.
inline constexpr int16_t kShiftMask = 1;
inline constexpr int16_t kCtrlMask = 2;
inline constexpr int16_t kAltMask = 4;

// Virtual-key codes with a name of their own in the handlers.
inline constexpr int16_t vkBack = 8;
inline constexpr int16_t vkTab = 9;
inline constexpr int16_t vkReturn = 13;
inline constexpr int16_t vkShift = 16;
inline constexpr int16_t vkControl = 17;
inline constexpr int16_t vkMenu = 18;     // Alt
inline constexpr int16_t vkEscape = 27;
inline constexpr int16_t vkSpace = 32;
inline constexpr int16_t vkPrior = 33;
inline constexpr int16_t vkNext = 34;
inline constexpr int16_t vkEnd = 35;
inline constexpr int16_t vkHome = 36;
inline constexpr int16_t vkLeft = 37;
inline constexpr int16_t vkUp = 38;
inline constexpr int16_t vkRight = 39;
inline constexpr int16_t vkDown = 40;
inline constexpr int16_t vkInsert = 45;
inline constexpr int16_t vkDelete = 46;
inline constexpr int16_t vkNumpad0 = 96;   // .. 105 numpad 9
inline constexpr int16_t vkMultiply = 106;
inline constexpr int16_t vkAdd = 107;
inline constexpr int16_t vkSubtract = 109;
inline constexpr int16_t vkDecimal = 110;
inline constexpr int16_t vkDivide = 111;
inline constexpr int16_t vkF1 = 112;       // .. 123 F12

struct KeyCode {
  int16_t code = 0;   // 0: the key has no code in the table
  int16_t shift = 0;  // kShiftMask | kCtrlMask | kAltMask
  bool operator==(const KeyCode&) const = default;
};

// The shift mask of Qt modifiers (Shift 1, Ctrl 2, Alt 4; others ignored).
int16_t ShiftMaskOf(Qt::KeyboardModifiers modifiers);

// The virtual-key code of a Qt key; Qt::KeypadModifier selects the keypad
// codes for digits and operators. 0 for keys outside the table.
int16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// Code and shift mask of a key press or release.
KeyCode KeyCodeOf(const QKeyEvent& event);

// The Qt key of a virtual-key code (the inverse of the table), with
// Qt::KeypadModifier for the keypad codes. Key 0 for codes outside the table.
QKeyCombination QtKeyOf(int16_t virtualKey);

// The character code of a key press: Ctrl with a letter gives 1 to 26, Enter
// 13, Escape 27, Backspace 8, Tab 9; a key with Alt (and not Ctrl) types
// nothing (0); otherwise the typed UTF-16 unit when the key types exactly
// one, and 0 when it types nothing (or more than one unit).
int16_t KeyAsciiOf(const QKeyEvent& event);

}  // namespace px::ui

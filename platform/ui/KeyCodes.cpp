/*
 * Turns Qt keys into the handlers' virtual-key codes and back. Digits, letters and F1 to F12
 * follow from contiguous ranges, and the rest come from two lookup tables searched in order.
 * Qt::KeypadModifier chooses the keypad codes in each direction, so a keypad digit or operator
 * keeps its code through QtKeyOf and VirtualKeyOf.
 */
#include "KeyCodes.h"

#include <QKeyEvent>

namespace px::ui {
namespace {

// One row of the mapping. Several Qt keys may share a code, and the reverse search returns the
// first row that has it.
struct Pair {
  int qt;
  int16_t vk;
};

// Keys whose code does not follow from a range below.
constexpr Pair kNamedKeys[] = {
    {Qt::Key_Backspace, vkBack}, {Qt::Key_Tab, vkTab},        {Qt::Key_Backtab, vkTab},
    {Qt::Key_Return, vkReturn},  {Qt::Key_Enter, vkReturn},   {Qt::Key_Escape, vkEscape},
    {Qt::Key_Space, vkSpace},    {Qt::Key_PageUp, vkPrior},   {Qt::Key_PageDown, vkNext},
    {Qt::Key_End, vkEnd},        {Qt::Key_Home, vkHome},      {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},          {Qt::Key_Right, vkRight},    {Qt::Key_Down, vkDown},
    {Qt::Key_Insert, vkInsert},  {Qt::Key_Delete, vkDelete},   {Qt::Key_Shift, vkShift},
    {Qt::Key_Control, vkControl}, {Qt::Key_Alt, vkMenu},
};

// Keypad operators (with Qt::KeypadModifier).
constexpr Pair kKeypadOperators[] = {
    {Qt::Key_Asterisk, vkMultiply}, {Qt::Key_Plus, vkAdd},      {Qt::Key_Minus, vkSubtract},
    {Qt::Key_Period, vkDecimal},    {Qt::Key_Comma, vkDecimal}, {Qt::Key_Slash, vkDivide},
};

}  // namespace

int16_t ShiftMaskOf(Qt::KeyboardModifiers modifiers) {
  int16_t mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= kShiftMask;
  if (modifiers & Qt::ControlModifier) mask |= kCtrlMask;
  if (modifiers & Qt::AltModifier) mask |= kAltMask;
  return mask;
}

int16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
  // Key_7 gives 103 (vkNumpad0 + 7) with the keypad modifier and 55 ('7') without.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return int16_t(keypad ? vkNumpad0 + (qtKey - Qt::Key_0) : '0' + (qtKey - Qt::Key_0));
  // Qt gives one key for a letter in either case, so shifted and plain letters share the
  // upper-case code; Shift shows in the mask.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return int16_t('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return int16_t(vkF1 + (qtKey - Qt::Key_F1));
  // Searched only with the keypad modifier, so a main-keyboard asterisk or minus has no code and
  // returns 0.
  if (keypad)
    for (const Pair& p : kKeypadOperators)
      if (p.qt == qtKey) return p.vk;
  for (const Pair& p : kNamedKeys)
    if (p.qt == qtKey) return p.vk;
  return 0;
}

KeyCode KeyCodeOf(const QKeyEvent& event) {
  return {VirtualKeyOf(event.key(), event.modifiers()), ShiftMaskOf(event.modifiers())};
}

QKeyCombination QtKeyOf(int16_t vk) {
  const auto key = [](int k) { return Qt::Key(k); };
  // Ranges are tried before the tables; they do not overlap the named codes (8 to 46), so the
  // order changes nothing for those.
  if (vk >= '0' && vk <= '9') return key(Qt::Key_0 + (vk - '0'));
  if (vk >= 'A' && vk <= 'Z') return key(Qt::Key_A + (vk - 'A'));
  if (vk >= vkNumpad0 && vk <= vkNumpad0 + 9) return Qt::KeypadModifier | key(Qt::Key_0 + (vk - vkNumpad0));
  if (vk >= vkF1 && vk <= vkF1 + 11) return key(Qt::Key_F1 + (vk - vkF1));
  // A shared code comes back as its first row: vkDecimal as Key_Period, vkTab as Key_Tab, vkReturn
  // as Key_Return.
  for (const Pair& p : kKeypadOperators)
    if (p.vk == vk) return Qt::KeypadModifier | key(p.qt);
  for (const Pair& p : kNamedKeys)
    if (p.vk == vk) return key(p.qt);
  return QKeyCombination(Qt::Key(0));
}

int16_t KeyAsciiOf(const QKeyEvent& event) {
  const int key = event.key();
  const Qt::KeyboardModifiers mods = event.modifiers();
  const bool ctrl = (mods & Qt::ControlModifier) != 0;
  // Alt alone suppresses the character, while Ctrl with Alt falls through to the rules below.
  if ((mods & Qt::AltModifier) && !ctrl) return 0;
  // Ctrl+A gives 1, Ctrl+C 3 and Ctrl+Z 26, whatever text Qt attached.
  if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) return int16_t(1 + (key - Qt::Key_A));
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vkReturn;
    case Qt::Key_Escape:
      return vkEscape;
    case Qt::Key_Backspace:
      return vkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return vkTab;
    default:
      break;
  }
  const QString text = event.text();
  // A character outside the basic plane arrives as two units and gives 0.
  if (text.size() != 1) return 0;
  return int16_t(text.at(0).unicode());
}

}  // namespace px::ui

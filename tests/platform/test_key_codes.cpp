// Qt keys to virtual-key codes and shift masks, and typed character codes.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "KeyCodes.h"

namespace test_key_codes {

using px::ui::KeyCode;

namespace {

// Builds a key-press event. The text is empty unless given, so KeyCodeOf cases depend only on key
// and modifiers.
QKeyEvent Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  return QKeyEvent(QEvent::KeyPress, key, mods, text);
}

}  // namespace

// Shift adds 1, Control 2 and Alt 4 to the mask (Ctrl+Shift+B gives 66 with mask 3). Meta adds
// nothing. The keypad modifier picks keypad codes (keypad 5 gives 101, main 5 gives 53) without
// touching the mask, and keypad Down still gives 40.
TEST(KeyCodes, QtKeysGiveTheirCodeAndShiftMask) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    KeyCode want;
  };
  const Case cases[] = {
      {Qt::Key_F1, Qt::NoModifier, {112, 0}},
      {Qt::Key_F12, Qt::NoModifier, {123, 0}},
      {Qt::Key_5, Qt::KeypadModifier, {101, 0}},
      {Qt::Key_5, Qt::NoModifier, {53, 0}},
      {Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, {66, 3}},
      {Qt::Key_Down, Qt::AltModifier, {40, 4}},
      {Qt::Key_Down, Qt::AltModifier | Qt::KeypadModifier, {40, 4}},
      {Qt::Key_Backtab, Qt::ShiftModifier, {9, 1}},
      {Qt::Key_Enter, Qt::KeypadModifier, {13, 0}},
      {Qt::Key_Return, Qt::NoModifier, {13, 0}},
      {Qt::Key_Escape, Qt::NoModifier, {27, 0}},
      {Qt::Key_Backspace, Qt::NoModifier, {8, 0}},
      {Qt::Key_PageUp, Qt::NoModifier, {33, 0}},
      {Qt::Key_Delete, Qt::KeypadModifier, {46, 0}},
      {Qt::Key_Asterisk, Qt::KeypadModifier, {106, 0}},
      {Qt::Key_Plus, Qt::KeypadModifier, {107, 0}},
      {Qt::Key_Minus, Qt::KeypadModifier, {109, 0}},
      {Qt::Key_Period, Qt::KeypadModifier, {110, 0}},
      {Qt::Key_Slash, Qt::KeypadModifier, {111, 0}},
      {Qt::Key_Minus, Qt::NoModifier, {0, 0}},  // the main keyboard's minus has no code here
      {Qt::Key_Z, Qt::MetaModifier, {90, 0}},
      {Qt::Key_CapsLock, Qt::NoModifier, {0, 0}},
  };
  for (const Case& c : cases) {
    const QKeyEvent e = Key(c.key, c.mods);
    // Key and modifiers are printed in hex so a failing case can be found in the table.
    EXPECT_EQ(px::ui::KeyCodeOf(e), c.want) << std::hex << c.key << " " << c.mods.toInt();
  }
}

// VirtualKeyOf gives 16, 17 and 18 for Shift, Control and Alt whether or not their own modifier
// flag is set.
TEST(KeyCodes, ModifierKeysHaveTheirOwnCodes) {
  // The shift mask of a modifier key's own event is Qt's business; its code is fixed.
  EXPECT_EQ(px::ui::VirtualKeyOf(Qt::Key_Shift, Qt::ShiftModifier), 16);
  EXPECT_EQ(px::ui::VirtualKeyOf(Qt::Key_Control, Qt::NoModifier), 17);
  EXPECT_EQ(px::ui::VirtualKeyOf(Qt::Key_Alt, Qt::AltModifier), 18);
  // KeyCodeOf gives the same code as VirtualKeyOf for a modifier key's own event.
  EXPECT_EQ(px::ui::KeyCodeOf(Key(Qt::Key_Control, Qt::ControlModifier)).code, 17);
}

TEST(KeyCodes, EveryCodeOfTheTableComesBackFromItsQtKey) {
  // Every code the table holds: 8, 9, 13, 16 to 18, 27, 32 to 40, 45, 46, digits 48 to 57, letters
  // 65 to 90, 96 to 107 and 109 to 123. 108 is left out on purpose.
  std::vector<int16_t> codes = {8, 9, 13, 16, 17, 18, 27};
  for (int16_t v = 32; v <= 40; ++v) codes.push_back(v);
  codes.insert(codes.end(), {45, 46});
  for (int16_t v = 48; v <= 57; ++v) codes.push_back(v);
  for (int16_t v = 65; v <= 90; ++v) codes.push_back(v);
  for (int16_t v = 96; v <= 107; ++v) codes.push_back(v);
  for (int16_t v = 109; v <= 123; ++v) codes.push_back(v);
  for (int16_t vk : codes) {
    // QtKeyOf must return key and modifiers that VirtualKeyOf maps back to the same code, so
    // keypad codes come back with the keypad modifier.
    const QKeyCombination k = px::ui::QtKeyOf(vk);
    ASSERT_NE(int(k.key()), 0) << vk;
    EXPECT_EQ(px::ui::VirtualKeyOf(k.key(), k.keyboardModifiers()), vk);
  }
  // Codes outside the table, such as 108 and 0, give key 0, meaning no Qt key.
  EXPECT_EQ(int(px::ui::QtKeyOf(108).key()), 0);
  EXPECT_EQ(int(px::ui::QtKeyOf(0).key()), 0);
}

// Control with a letter gives 1 to 26 even with no text (Ctrl+A gives 1). Return, Enter, Escape
// and Backspace give 13, 27 and 8 without text. Otherwise the code is the single UTF-16 unit
// typed, such as 98 for "b" or 0x4E2D. Alt combinations, modifier keys and text of two units give
// 0.
TEST(KeyCodes, KeyAsciiIsTheTypedUnit) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    int16_t want;
  };
  const Case cases[] = {
      {Qt::Key_A, Qt::ControlModifier, "", 1},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", 26},
      {Qt::Key_Return, Qt::NoModifier, "\r", 13},
      {Qt::Key_Enter, Qt::KeypadModifier, "", 13},
      {Qt::Key_Escape, Qt::NoModifier, "", 27},
      {Qt::Key_Backspace, Qt::NoModifier, "", 8},
      {Qt::Key_A, Qt::ShiftModifier, "A", 65},
      {Qt::Key_B, Qt::NoModifier, "b", 98},
      {Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), 0xE9},
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x4E2D)), 0x4E2D},
      {Qt::Key_X, Qt::AltModifier, "x", 0},
      {Qt::Key_Shift, Qt::ShiftModifier, "", 0},
      {Qt::Key_unknown, Qt::NoModifier, "ab", 0},
  };
  for (const Case& c : cases) {
    const QKeyEvent e = Key(c.key, c.mods, c.text);
    EXPECT_EQ(px::ui::KeyAsciiOf(e), c.want) << std::hex << c.key;
  }
}

}  // namespace test_key_codes

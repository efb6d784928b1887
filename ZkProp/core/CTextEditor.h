// The text and number editor: one single-line text box of the grid, shared by
// the editor of text properties and the editor of number properties. The mode
// is chosen at every Reset from the property's editor type.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Editors.h"
#include "Link.h"

namespace zkprop {

// The grid's text box as the editor sees it (the window layer implements it).
class TextBox {
 public:
  virtual ~TextBox() = default;
  virtual std::u16string Text() const = 0;
  // Writes the text whole (no length limit applies) and clears the changed flag.
  virtual void SetText(const std::u16string& text) = 0;
  // Whether the user changed the text since the last SetText or SetModified(false).
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;
  // The selection: start (0-based) and length; Select(0, length) selects the whole text.
  virtual int32_t SelStart() const = 0;
  virtual int32_t SelLength() const = 0;
  virtual void Select(int32_t start, int32_t length) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // The outermost window (the editor's hwnd).
  virtual CEditor::Window Handle() = 0;
  // Pixels of the row area.
  virtual void Move(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual void SetColors(px::automation::OLE_COLOR back, px::automation::OLE_COLOR fore) = 0;
  // The most characters the user can type or paste; 0: no limit.
  virtual void SetLengthLimit(int32_t limit) = 0;
  // The text I-beam pointer over the box.
  virtual void SetIBeam() = 0;
  virtual void SetLeftMargin(int32_t pixels) = 0;
  virtual void SetFont(const px::automation::StdFontRef& font) = 0;
  // The keyboard focus to the window that holds the box (the rows).
  virtual void FocusContainer() = 0;
  // The decimal separator of the user's number format.
  virtual char16_t DecimalSeparator() const { return u'.'; }
};

class CTextEditor : public CInternalEditor {
 public:
  // The number read from the start of a text: "." is the decimal point, blanks
  // anywhere are skipped, a sign and an exponent are understood, reading stops at
  // the first character that cannot continue the number; no number gives 0.
  // Empty when the number is beyond a double.
  static std::optional<double> ReadNumber(std::u16string_view text);

  // Attaches the box (kept as a weak reference); null detaches.
  void TextEdit(const std::shared_ptr<TextBox>& box) { box_ = box; }

  // CInternalEditor
  std::u16string_view EditorClass() const override { return u"CTextEditor"; }
  // Opening on request selects the whole text.
  void OpenOnRequest(bool dropDown) override;
  void SetWindowFont(const px::automation::StdFontRef& font) override;
  // The box's changed flag.
  bool IsModified() override;

  // CEditor
  int16_t ScaleMode() override { return 3; }
  Variant Value() override;
  void SetValue(const Variant& value) override;
  bool Visible() override;
  void SetVisible(bool visible) override;
  Window hwnd() override;
  // Ignored: the grid gives the box its font.
  void SetFont(const px::automation::StdFontRef&) override {}
  void Reset(const CPropertyRef& property, CEditorListener* listener) override;
  // Checks the text: NotifyCommit, or AutomationError 0x80040002 with the check's
  // message ("Invalid property value." when none), source "ZkProp".
  void Commit() override;
  void Cancel() override;
  void Move(float left, float top, float width, float height) override;
  void init(Window) override {}

  // A typed character (KeyAscii); set to 0 when it is discarded. Enter commits a
  // changed text or cancels, Escape cancels; both then focus the rows.
  void KeyPress(int16_t& keyAscii);
  // The check of the trimmed text; False leaves its message in Message().
  bool ValidateText();
  const std::u16string& Message() const { return message_; }

  // The settings the last Reset read.
  struct Settings {
    bool numberMode = false;
    bool allowFloatingPoint = false;
    bool allowNegative = false;
    bool enableMinValueCheck = false;
    bool enableMaxValueCheck = false;
    float minValue = 0;
    float maxValue = 0;
    int32_t minLength = 0;
    int32_t maxLength = 0;
  };
  const Settings& settings() const { return s_; }
  // The check of a text under settings, without a box: its message, or empty
  // optional when it passes. Decimal separator of the bounds given.
  static std::optional<std::u16string> Check(const Settings& s, std::u16string_view text, char16_t separator);

 private:
  std::shared_ptr<TextBox> Box() const { return box_.lock(); }
  std::weak_ptr<TextBox> box_;
  WeakLink<CEditorListener> listener_;
  Settings s_;
  std::u16string message_;
};

// A switch parameter: "True"/"False" in any case or a number (0 is False); any
// other text, and the empty one, is False.
bool SwitchParam(std::u16string_view text);

}  // namespace zkprop

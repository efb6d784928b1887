// The custom dialog editor: a value field showing the value's text with a
// "..." button at its right end, which asks the grid to raise
// ShowEditorDialog. The field is also the font editor's value display.
#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

#include "CustomDialogListener.h"
#include "EventTap.h"
#include "Editors.h"

class QLabel;
class QToolButton;

namespace zkprop {

// A focusable field: one line of plain text, vertically centred, "&" shown as
// is, and a "..." button at its right end as wide as the style's vertical
// scroll bar. Enter and Escape typed while the field itself has the focus go
// to OnKey (then on to the field); the button's click to OnButton.
class DialogValueField final : public QWidget, private px::ui::EventTapListener {
 public:
  explicit DialogValueField(QWidget* parent = nullptr);
  ~DialogValueField() override;
  void SetText(const std::u16string& text);
  std::u16string Text() const;
  QLabel* Label() const { return label_; }
  QToolButton* Button() const { return button_; }
  // The style's vertical scroll bar width, read at each call.
  int ButtonWidth() const;
  // Pixels: the field at (left + 2, top), width - 2 wide and height high; the
  // button at (width - 2 - w, 0) inside it, w wide, full height.
  void Place(float left, float top, float width, float height);

  std::function<void()> OnButton;
  std::function<void(int16_t key)> OnKey;  // 13 Enter, 27 Escape

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool TappedEvent(QWidget* widget, QEvent* event) override;
  // The text takes the width left of the button.
  void LayoutLabel();
  QLabel* label_;
  QToolButton* button_;
};

class CCustomDialog final : public CInternalEditor {
 public:
  CCustomDialog() = default;
  ~CCustomDialog() override;

  // --- CEditor ---
  int16_t ScaleMode() override { return 3; }
  Variant Value() override { return value_; }
  // Keeps the value (an object by reference) and shows its text; a value
  // without a text form leaves the text.
  void SetValue(const Variant& value) override;
  bool Visible() override;
  void SetVisible(bool visible) override;
  Window hwnd() override { return field_.data(); }
  // The field's font; none keeps it.
  void SetFont(const px::automation::StdFontRef& font) override;
  // Keeps the listener and empties the field; the property is not kept.
  void Reset(const CPropertyRef& property, CEditorListener* listener) override;
  void Commit() override;
  void Cancel() override;
  void Move(float left, float top, float width, float height) override;
  // Makes the field (hidden) under the parent window.
  void init(Window parent) override;

  // --- CInternalEditor ---
  std::u16string_view EditorClass() const override { return u"CCustomDialog"; }
  void OpenOnRequest(bool) override { ShowDialog(); }

  // --- its own ---
  void SetDialogListener(CCusDialogListener* listener) { dialogListener_ = listener ? listener->Link() : WeakLink<CCusDialogListener>(); }
  void ShowDialog();
  DialogValueField* Field() const { return field_.data(); }

 private:
  QPointer<DialogValueField> field_;
  WeakLink<CEditorListener> listener_;
  WeakLink<CCusDialogListener> dialogListener_;
  Variant value_;
};

}  // namespace zkprop

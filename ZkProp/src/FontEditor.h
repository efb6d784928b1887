// The grid's font editor: a value field showing the font's name with a "..."
// button that opens the font dialog; OK copies the chosen font into the
// editor's own font object and commits at once.
#pragma once
#include <QPointer>

#include <functional>

#include "CustomDialog.h"
#include "Editors.h"
#include "FontDialogHost.h"

namespace zkprop {

class CFontEditor final : public CInternalEditor {
 public:
  CFontEditor() = default;
  ~CFontEditor() override;

  // --- CEditor ---
  int16_t ScaleMode() override { return 3; }
  // The font written last (the property's own object, or none) until OK in the
  // dialog; after it the editor's own font object (made when missing).
  Variant Value() override;
  // None (Empty, Null, Missing or no object): a new default font; a font: copied
  // and its Name shown; anything else throws 0x80040002.
  void SetValue(const Variant& value) override;
  bool Visible() override;
  void SetVisible(bool visible) override;
  Window hwnd() override { return field_.data(); }
  // The field's font; none keeps it; the button keeps its own.
  void SetFont(const px::automation::StdFontRef& font) override;
  // Keeps the listener, drops the font object and empties the text.
  void Reset(const CPropertyRef& property, CEditorListener* listener) override;
  void Commit() override;
  void Cancel() override;
  // The field at left + 2, width - 2; the button at width - 2 - w (the scroll-bar width, read every time).
  void Move(float left, float top, float width, float height) override;
  // Makes the field (hidden) under the parent window.
  void init(Window parent) override;

  // --- CInternalEditor ---
  std::u16string_view EditorClass() const override { return u"CFontEditor"; }
  void OpenOnRequest(bool) override { ShowFontDialog(); }

  // --- its own ---
  // The dialog on the editor's font; OK sets the font, shows its Name and commits.
  void ShowFontDialog();
  uint32_t TextColor() const { return textColor_; }
  void SetTextColor(uint32_t c) { textColor_ = c; }
  void SetFontDialog(std::function<px::FontDialogHost*()> host) { dialog_ = std::move(host); }
  // Where an error of a dialog started by the button goes.
  void SetErrorReport(std::function<void(const std::exception&)> report) { report_ = std::move(report); }
  DialogValueField* Field() const { return field_.data(); }

 private:
  const px::automation::StdFontRef& OwnFont();

  QPointer<DialogValueField> field_;
  WeakLink<CEditorListener> listener_;
  px::automation::StdFontRef font_;
  Variant loaded_;
  bool chosen_ = false;  // OK was pressed since the last write
  uint32_t textColor_ = 0;
  std::function<px::FontDialogHost*()> dialog_;
  std::function<void(const std::exception&)> report_;
};

}  // namespace zkprop

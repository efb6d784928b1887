// The grid's colour editor: one CColorEditor on the grid's colour picker
// m_ColorEditor, registered for colour rows (type 10). The picker shows the
// row's colour; a colour chosen in its drop-down is committed at once.
#pragma once
#include <QPointer>

#include "Editors.h"
#include "ZkColorPicker.h"

namespace zkprop {

class CColorEditor final : public CInternalEditor {
 public:
  // --- CEditor ---
  int16_t ScaleMode() override;
  // The value last written while the picker still shows the colour that write
  // gave it; otherwise the picker's colour as a 32-bit integer.
  Variant Value() override;
  // Empty, Null and Missing are 0; a whole number up to 2^32 - 1 is taken as
  // its 32 bits; a value that is no colour leaves the colour as it was.
  void SetValue(const Variant& value) override;
  bool Visible() override;
  void SetVisible(bool visible) override;
  Window hwnd() override;
  void SetFont(const px::automation::StdFontRef&) override {}
  void Reset(const CPropertyRef& property, CEditorListener* listener) override;
  void Commit() override;
  void Cancel() override;
  // Twips of the row area, turned into pixels.
  void Move(float left, float top, float width, float height) override;
  void init(Window) override {}

  // --- CInternalEditor ---
  std::u16string_view EditorClass() const override { return u"CColorEditor"; }
  // The drop-down opens, whichever request it was.
  void OpenOnRequest(bool dropDown) override;
  void SetWindowFont(const px::automation::StdFontRef& font) override;

  // --- its own ---
  void ColorPicker(ZkColorPicker* picker) { picker_ = picker; }
  ZkColorPicker* Picker() const { return picker_.data(); }
  void ColorPickerSelectedColorChanged() { Commit(); }
  // "PaletteTabCaption", "SystemTabCaption" and the names "0" to "27" of the property.
  void ApplyEditorParams(const CPropertyRef& property);

 private:
  QPointer<ZkColorPicker> picker_;
  WeakLink<CEditorListener> listener_;
  Variant loaded_;
  OLE_COLOR loadedColor_ = 0;
  bool hasLoaded_ = false;
};

}  // namespace zkprop

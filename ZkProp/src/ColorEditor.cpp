/*
 * Adapts a ZkColorPicker to the editor interface. SetValue turns a variant into a colour and
 * selects it in the picker. Value gives back that variant until the selection changes. Reset
 * copies the property's colours and captions and then its editor params into the picker's model. A
 * change of the picker's selection commits through the weak listener link. The picker is held by
 * QPointer, so every method does nothing once the picker is gone.
 */
#include "ColorEditor.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "CProperty.h"
#include "Cp1252.h"
#include "automation/Units.h"

namespace zkprop {

using namespace px::automation;

namespace {

// The colour a value stands for, or none.
std::optional<OLE_COLOR> ColorOfValue(const Variant& value) {
  if (value.isEmpty() || value.isNull() || value.isMissing()) return OLE_COLOR(0);
  try {
    const double d = value.toDouble();
    // Example: 3000000000 lies above the int32 range and is rounded and taken as is, while 255
    // goes through toInt32. A value with no number form throws and gives no colour.
    if (std::isfinite(d) && d >= 2147483647.5 && d < 4294967295.5) return static_cast<OLE_COLOR>(std::nearbyint(d));
    return static_cast<OLE_COLOR>(value.toInt32());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

int16_t CColorEditor::ScaleMode() { return picker_ ? ColorPickerModel::ScaleMode() : 0; }

Variant CColorEditor::Value() {
  if (!picker_) return {};
  const OLE_COLOR shown = picker_->Model().SelectedColor();
  // Example: SetValue("255") followed by Value() returns the string "255" itself, as long as the
  // picker still shows that colour.
  if (hasLoaded_ && shown == loadedColor_) return loaded_;
  return Variant(static_cast<int32_t>(shown));
}

void CColorEditor::SetValue(const Variant& value) {
  if (!picker_) return;
  const auto color = ColorOfValue(value);
  // Recorded first: the picker's event may commit inside the colour's setter.
  loaded_ = value;
  hasLoaded_ = true;
  // For a value that is no colour, loadedColor_ is the picker's current colour, so Value keeps
  // returning that value until the user picks another colour.
  loadedColor_ = color ? *color : picker_->Model().SelectedColor();
  if (color) picker_->Model().SetSelectedColor(*color);
}

bool CColorEditor::Visible() { return picker_ && picker_->isVisible(); }

void CColorEditor::SetVisible(bool visible) {
  if (!picker_) return;
  picker_->setVisible(visible);
}

CEditor::Window CColorEditor::hwnd() { return picker_ ? static_cast<QWidget*>(picker_.data()) : nullptr; }

void CColorEditor::Reset(const CPropertyRef& property, CEditorListener* listener) {
  // A null listener leaves an empty link, so Commit and Cancel then do nothing.
  listener_ = listener ? listener->Link() : WeakLink<CEditorListener>();
  if (!picker_ || !property) return;
  ColorPickerModel& m = picker_->Model();
  m.SetBackColor(property->BackColor());
  m.SetForeColor(property->ForeColor());
  m.SetSystemTabCaption(u"System");
  m.SetPaletteTabCaption(u"Palette");
  m.SetUnicode(property->Unicode());
  m.ResetSystemColorsNames();
  ApplyEditorParams(property);
}

void CColorEditor::ApplyEditorParams(const CPropertyRef& property) {
  if (!picker_ || !property) return;
  ColorPickerModel& m = picker_->Model();
  const std::u16string palette = property->GetEditorParam(u"PaletteTabCaption");
  if (!palette.empty()) m.SetPaletteTabCaption(palette);
  const std::u16string system = property->GetEditorParam(u"SystemTabCaption");
  if (!system.empty()) m.SetSystemTabCaption(system);
  for (int32_t i = 0; i < ColorPickerModel::kNames; ++i) {
    const std::u16string name = property->GetEditorParam(px::utf8_to_utf16(std::to_string(i)));
    if (!name.empty()) m.SetSystemColorName(i, name);
  }
}

void CColorEditor::Commit() {
  if (CEditorListener* l = listener_.get()) l->NotifyCommit(this);
}

void CColorEditor::Cancel() {
  if (CEditorListener* l = listener_.get()) l->NotifyCancel(this);
}

void CColorEditor::Move(float left, float top, float width, float height) {
  if (!picker_) return;
  const int x = ToPixelsInt(left, vbTwips, Axis::Horizontal);
  const int y = ToPixelsInt(top, vbTwips, Axis::Vertical);
  const int w = ToPixelsInt(width, vbTwips, Axis::Horizontal);
  const int h = ToPixelsInt(height, vbTwips, Axis::Vertical);
  // A negative width or height leaves the picker where it was.
  if (w < 0 || h < 0) return;
  picker_->setGeometry(x, y, w, h);
}

void CColorEditor::OpenOnRequest(bool) {
  if (picker_) picker_->Model().ShowDropDown(true);
}

void CColorEditor::SetWindowFont(const StdFontRef& font) {
  if (picker_ && font) CopyStdFont(*picker_->Model().Font(), *font);
}

}  // namespace zkprop

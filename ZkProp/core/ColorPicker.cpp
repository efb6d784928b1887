/*
 * Implements ColorPickerModel, the colour picker control's state, together with free helpers for
 * hex text, the control's layout and where its drop-down goes. Setters do nothing when the value
 * is unchanged; otherwise most of them refresh the view, and each tells the site the property's
 * name. To open the drop-down, the model fetches it from the view, pushes every look field into
 * it, sizes it, places it and shows it. The drop-down's events come back through this model and go
 * on to its own listener. Saved settings go through a property bag, and each key has the same
 * default whether it is read or written.
 */
#include "ColorPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ColorUtils.h"
#include "Cp1252.h"
#include "SystemColors.h"
#include "Utils.h"
#include "VirtualKeys.h"
#include "automation/AutomationError.h"

namespace zkprop {

using px::automation::AutomationError;
using px::automation::OLE_COLOR;
using px::automation::PropertyBag;
using px::automation::StdFont;
using px::automation::StdFontRef;
using px::automation::Variant;
using px::gdi::Point;
using px::gdi::Rect;
namespace err = px::automation::err;

namespace {

// KeyDown compares the shift state to this exactly, so Down opens the drop-down only with Alt
// alone; Alt with Shift or Ctrl does not.
constexpr int16_t kAltMask = 4;

// The button face colour, translated and darkened. It is the default palette back colour in
// InitProperties, ReadProperties and WriteProperties, so all three agree on it.
OLE_COLOR DarkFace() { return ColorUtils::DarkenColor(ColorUtils::TranslateColor(0x8000000F)); }

// Stored as a signed 32-bit number, so a system colour turns negative: 0x8000000F is stored as
// -2147483633.
Variant ColorVariant(OLE_COLOR c) { return Variant(static_cast<int32_t>(c)); }

// A stored colour: a number of 32 bits (a whole number up to 2^32 - 1 is taken
// as its bits); any other kind is refused.
OLE_COLOR ColorOf(const Variant& v) {
  // Only numbers are accepted; a string or an object raises a type mismatch, which ReadProperties
  // logs before it skips the key.
  if (!v.isNumber()) px::automation::Raise(err::TypeMismatch, u"ZkProp");
  const double d = v.toDouble();
  // A whole number from 2^31 to 2^32 - 1 is cast straight to its bits, so 2147483663.0 gives
  // 0x8000000F. Anything else goes through toInt32, which returns a negative stored value to the
  // same bits.
  if (d >= 2147483648.0 && d <= 4294967295.0 && d == std::floor(d)) return static_cast<OLE_COLOR>(d);
  return static_cast<OLE_COLOR>(v.toInt32());
}

}  // namespace

// Always eight digits, most significant first, with leading zeros kept: 0xFF gives "&H000000FF&"
// and 0x8000000F gives "&H8000000F&".
std::u16string ColorToHex(OLE_COLOR color) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string s = u"&H";
  for (int shift = 28; shift >= 0; shift -= 4) s.push_back(kDigits[(color >> shift) & 0xF]);
  s.push_back(u'&');
  return s;
}

// Negative inputs are clamped to 0. Example with w=100, h=20, b=16 and textHeight=13: side 16, box
// {2,2,18,18}, text {20,4,84,17} (top is nearbyint(3.5) = 4), button {84,0,100,20}.
ColorPickerLayout LayoutColorPicker(int32_t w, int32_t h, int32_t b, int32_t textHeight) {
  w = std::max(0, w);
  h = std::max(0, h);
  b = std::max(0, b);
  ColorPickerLayout l;
  const int32_t side = std::max(0, h - 4);
  l.box = {2, 2, 2 + side, 2 + side};
  const int32_t left = l.box.right + 2;
  const int32_t top = static_cast<int32_t>(std::nearbyint((h - textHeight) / 2.0));
  l.text = {left, top, left + std::max(0, w - left - b), top + std::max(0, textHeight)};
  l.button = {std::max(0, w - b), 0, w, h};
  return l;
}

// Right edges are aligned. The drop-down goes below the control when its bottom edge stays
// strictly above screenBottom, and above it otherwise. The sum is taken in 64 bits so that it
// cannot overflow. Example: bottom 700 with h 200 gives 900, which is not below 768, so the top is
// control.top - 200.
Point PlaceDropDown(const Rect& control, int32_t screenBottom, int32_t w, int32_t h) {
  if (static_cast<int64_t>(control.bottom) + h < screenBottom) return {control.right - w, control.bottom};
  return {control.right - w, control.top - h};
}

StdFontRef ColorPickerDesignedFont() { return StdFont::Create(u"MS Serif", 8.25); }

// One default name for each system colour row, in row order. ResetSystemColorsNames copies them
// into names_, which SystemColorName then serves to the drop-down.
const std::array<const char16_t*, ColorPickerModel::kNames> ColorPickerModel::kDefaultNames = {
    u"Scroll Bars",          u"Desktop",
    u"Active Title Bar",     u"Inactive Title Bar",
    u"Menu Bar",             u"Window Background",
    u"Window Frame",         u"Menu Text",
    u"Window Text",          u"Active Title Bar Text",
    u"Active Border",        u"Inactive Border",
    u"Application Workspace", u"Highlight",
    u"Highlight Text",       u"Button Face",
    u"Button Shadow",        u"Disabled Text",
    u"Button Text",          u"Inactive Title Bar Text",
    u"Button Highlight",     u"Button Dark Shadow",
    u"Button Light Shadow",  u"ToolTip Text",
    u"ToolTip",              u"Hot Light",
    u"Gradient Active Caption", u"Gradient Inactive Caption"};

// The view must already take Refresh here, because SetSelectedColor refreshes it and notifies
// whenever the default differs from the field's starting value.
ColorPickerModel::ColorPickerModel(ColorPickerView& view) : view_(view), font_(ColorPickerDesignedFont()) {
  ResetSystemColorsNames();
  SetSelectedColor(kDefaultSelected);
}

ColorPickerModel::~ColorPickerModel() = default;

// Without a site, changes are not reported at all.
void ColorPickerModel::Notify(std::u16string_view name) {
  if (site_) site_->PropertyChanged(name);
}

// --- properties ---

int32_t ColorPickerModel::CheckedFlag(int32_t v) {
  // The range check comes first: 70000 raises Overflow, while 2 passes that check and then raises
  // 380.
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
    px::automation::Raise(err::Overflow, u"ZkProp");
  if (v != 0 && v != 1) px::automation::Raise(380, u"ZkProp");
  return v;
}

void ColorPickerModel::SetAppearance(int32_t v) {
  CheckedFlag(v);
  if (v == appearance_) return;
  appearance_ = v;
  view_.Refresh();  // the window's appearance, then the stored back colour again
  Notify(u"Appearance");
}

void ColorPickerModel::SetBorderStyle(int32_t v) {
  CheckedFlag(v);
  if (v == borderStyle_) return;
  borderStyle_ = v;
  view_.Refresh();
  Notify(u"BorderStyle");
}

void ColorPickerModel::SetActiveTab(int32_t v) {
  // There is no range check and no refresh here. The drop-down only receives the tab when
  // ConfigurePalette runs as it opens.
  if (v == activeTab_) return;
  activeTab_ = v;
  Notify(u"ActiveTab");
}

// Shared by every colour setter. The name given here is the one sent to the site.
void ColorPickerModel::SetColor(OLE_COLOR& field, OLE_COLOR v, std::u16string_view name) {
  if (v == field) return;
  field = v;
  view_.Refresh();
  Notify(name);
}

void ColorPickerModel::SetBackColor(OLE_COLOR v) { SetColor(backColor_, v, u"Backcolor"); }
void ColorPickerModel::SetForeColor(OLE_COLOR v) { SetColor(foreColor_, v, u"Forecolor"); }
void ColorPickerModel::SetHighlightColor(OLE_COLOR v) { SetColor(highlightColor_, v, u"HighlightColor"); }
void ColorPickerModel::SetHighlightForeColor(OLE_COLOR v) { SetColor(highlightForeColor_, v, u"HighlightForeColor"); }
void ColorPickerModel::SetPaletteBackColor(OLE_COLOR v) { SetColor(paletteBackColor_, v, u"PaletteColor"); }
void ColorPickerModel::SetSystemBackColor(OLE_COLOR v) { SetColor(systemBackColor_, v, u"SystemPaletteColor"); }
void ColorPickerModel::SetToolTipBackColor(OLE_COLOR v) { SetColor(toolTipBackColor_, v, u"ToolTipBackColor"); }
void ColorPickerModel::SetToolTipForeColor(OLE_COLOR v) { SetColor(toolTipForeColor_, v, u"ToolTipForeColor"); }

void ColorPickerModel::SetFont(const StdFontRef& font) {
  // A null font or the same object is ignored. font_ is never reassigned; CopyStdFont is handed
  // both objects, so the control keeps one font object throughout.
  if (!font || font == font_) return;
  px::automation::CopyStdFont(*font_, *font);
  view_.Refresh();
  Notify(u"Font");
}

void ColorPickerModel::SetPaletteTabCaption(const std::u16string& v) {
  if (v == paletteTabCaption_) return;
  paletteTabCaption_ = v;
  Notify(u"PaletteTabCaption");
}

void ColorPickerModel::SetSystemTabCaption(const std::u16string& v) {
  if (v == systemTabCaption_) return;
  systemTabCaption_ = v;
  Notify(u"SystemTabCaption");
}

void ColorPickerModel::SetUnicode(bool v) {
  if (v == unicode_) return;
  unicode_ = v;
  Notify(u"Unicode");
}

void ColorPickerModel::SetSelectedColor(OLE_COLOR v) {
  if (v == selectedColor_) return;
  selectedColor_ = v;
  view_.Refresh();  // the colour box and the value text
  // A system colour switches the stored tab to 1 and any other colour switches it to 0, so the
  // drop-down opens on the matching list.
  SetActiveTab(px::automation::IsSystemColor(v) ? 1 : 0);
  if (listener_) listener_->SelectedColorChanged();
  Notify(u"SelectedColor");
}

std::u16string ColorPickerModel::SystemColorName(int32_t index) {
  // Valid indexes run from 0 to kNames - 1; any other index raises subscript out of range.
  if (index < 0 || index >= kNames) px::automation::Raise(err::SubscriptOutOfRange, u"ZkProp");
  return names_[std::size_t(index)];
}

void ColorPickerModel::SetSystemColorName(int32_t index, const std::u16string& name) {
  if (index < 0 || index >= kNames) px::automation::Raise(err::SubscriptOutOfRange, u"ZkProp");
  names_[std::size_t(index)] = name;
}

void ColorPickerModel::ResetSystemColorsNames() {
  for (int32_t i = 0; i < kNames; ++i) names_[std::size_t(i)] = kDefaultNames[std::size_t(i)];
}

// --- the drop-down ---

ColorDropDown& ColorPickerModel::TheDropDown() {
  // Every access registers this model as the listener again, so the drop-down's events always
  // arrive here while it is in use.
  ColorDropDown& dd = view_.DropDown();
  dd.SetListener(this);
  return dd;
}

void ColorPickerModel::ShowDropDown(bool show) {
  ColorDropDown& dd = TheDropDown();
  if (!show) {
    dd.CloseForm();
    return;
  }
  // The order matters: ConfigurePalette ends with RecalculateSize, and PositionDropDown reads the
  // width and height that call produced.
  ConfigurePalette();
  PositionDropDown();
  dd.Showform(this);
}

void ColorPickerModel::ConfigurePalette() {
  ColorDropDown& dd = TheDropDown();
  // Every caption and look field is pushed first, because UpdateInfo and RecalculateSize, the last
  // two calls, lay the drop-down out from them.
  dd.SetActiveTab(activeTab_);
  view_.SetDropDownFont(*font_);
  dd.SetForeColor(foreColor_);
  dd.HighlightBackColor = highlightColor_;
  dd.HighlightForeColor = highlightForeColor_;
  dd.PaletteBackColor = paletteBackColor_;
  dd.PaletteTabCaption = paletteTabCaption_;
  // This is a plain field assignment, so no SelectedColorChanged event fires while the drop-down
  // is being configured.
  dd.SelectedColor = selectedColor_;
  dd.SystemPaletteBackColor = systemBackColor_;
  dd.SystemTabCaption = systemTabCaption_;
  dd.SetUnicode(unicode_);
  view_.SetDropDownToolTipColors(toolTipBackColor_, toolTipForeColor_);
  dd.UpdateInfo(this);
  dd.RecalculateSize();
}

void ColorPickerModel::PositionDropDown() {
  const ColorDropDown& dd = TheDropDown();
  view_.MoveDropDown(PlaceDropDown(view_.ScreenRect(), view_.ScreenBottom(), dd.Geometry().width, dd.Geometry().height));
}

OLE_COLOR ColorPickerModel::CustomColor(int32_t index) {
  // Without a drop-down the answer is white, which is the saved default, and SetCustomColor below
  // does nothing.
  if (!view_.HasDropDown()) return 0xFFFFFF;
  return view_.DropDown().GetCustomColor(index);
}

void ColorPickerModel::SetCustomColor(int32_t index, OLE_COLOR color) {
  if (!view_.HasDropDown()) return;
  view_.DropDown().SetCustomColor(index, color);
  // The site hears the indexed name, for example "CustomColor3".
  Notify(u"CustomColor" + Utils::Decimal(index));
}

void ColorPickerModel::TabChanged() {
  if (listener_) listener_->TabChanged();
}

void ColorPickerModel::SelectedColorChanged(OLE_COLOR newColor) {
  SetSelectedColor(newColor);
  if (listener_) listener_->SelectedColorChanged();
}

void ColorPickerModel::PaletteOpened() {
  if (listener_) listener_->PaletteOpened();
}

void ColorPickerModel::PaletteClosed() {
  // After Ending, closing the form neither takes focus nor reports to the listener.
  if (ending_) return;
  try {
    // A failure to take focus is swallowed, so the listener still receives PaletteClosed.
    view_.TakeFocus();
  } catch (...) {
  }
  if (listener_) listener_->PaletteClosed();
}

void ColorPickerModel::CustomColorChanged(int32_t index, OLE_COLOR) { Notify(u"CustomColor" + Utils::Decimal(index)); }

void ColorPickerModel::Ending() {
  // Both listeners are cleared before CloseForm, so closing the form at this stage reports
  // nothing.
  ending_ = true;
  listener_ = nullptr;
  if (view_.HasDropDown()) {
    ColorDropDown& dd = view_.DropDown();
    dd.SetListener(nullptr);
    dd.CloseForm();
  }
}

// --- input ---

void ColorPickerModel::MouseDown(bool onPart) {
  // A press on one of the parts leaves the drop-down closed. Otherwise the pressed look is drawn
  // first and then the drop-down opens.
  if (onPart) return;
  pressed_ = true;
  view_.Refresh();
  ShowDropDown(true);
}

void ColorPickerModel::MouseUp() {
  pressed_ = false;
  view_.Refresh();
}

bool ColorPickerModel::KeyDown(int16_t keyCode, int16_t shift) {
  // Any other key returns false so that the caller handles it.
  if (keyCode != kVkDown || shift != kAltMask) return false;
  ShowDropDown(true);
  return true;
}

// --- saved settings ---

void ColorPickerModel::InitProperties() {
  // Every value goes through its setter, so each one that differs from the current state refreshes
  // the view and is reported to the site.
  SetAppearance(0);
  SetActiveTab(0);
  SetBackColor(kWindow);
  SetBorderStyle(1);
  SetFont(ColorPickerDesignedFont());
  SetForeColor(kButtonText);
  SetHighlightColor(kHighlight);
  SetHighlightForeColor(kHighlightText);
  SetPaletteBackColor(DarkFace());
  SetPaletteTabCaption(u"Palette");
  SetSystemTabCaption(u"System");
  SetSystemBackColor(kWindow);
  SetSelectedColor(kDefaultSelected);
  SetToolTipBackColor(kInfoBackground);
  SetToolTipForeColor(0);
  SetUnicode(false);
}

void ColorPickerModel::ReadProperties(PropertyBag& bag) {
  // A stored value of the wrong kind is logged (in the grid's line form) and skipped; the other keys
  // are still read.
  const auto read = [&](std::u16string_view key, const Variant& def, auto apply) {
    try {
      apply(bag.ReadProperty(key, def));
    } catch (const AutomationError& e) {
      if (site_) site_->DebugLog(u"ERR_WRITEPROP : " + e.description() + u" : " + Utils::Decimal(e.number()));
    } catch (const std::exception& e) {
      if (site_) site_->DebugLog(u"ERR_WRITEPROP : " + px::utf8_to_utf16(e.what()) + u" : 0");
    }
  };
  // Only the kind of value is checked here; SetAppearance and SetBorderStyle then check its range
  // through CheckedFlag.
  const auto flag = [](const Variant& v) {
    if (!v.isNumber()) px::automation::Raise(err::TypeMismatch, u"ZkProp");
    return v.toInt32();
  };
  const auto text = [](const Variant& v) {
    if (!v.isString()) px::automation::Raise(err::TypeMismatch, u"ZkProp");
    return v.string();
  };
  read(u"Appearance", Variant(int32_t(0)), [&](const Variant& v) { SetAppearance(flag(v)); });
  read(u"ActiveTab", Variant(int32_t(0)), [&](const Variant& v) { SetActiveTab(flag(v)); });
  read(u"Backcolor", ColorVariant(kWindow), [&](const Variant& v) { SetBackColor(ColorOf(v)); });
  read(u"BorderStyle", Variant(int32_t(1)), [&](const Variant& v) { SetBorderStyle(flag(v)); });
  read(u"Font", Variant(ColorPickerDesignedFont()), [&](const Variant& v) {
    const auto f = v.objectAs<StdFont>();
    if (!f) px::automation::Raise(err::TypeMismatch, u"ZkProp");
    SetFont(f);
  });
  read(u"Forecolor", ColorVariant(kButtonText), [&](const Variant& v) { SetForeColor(ColorOf(v)); });
  read(u"HighlightColor", ColorVariant(kHighlight), [&](const Variant& v) { SetHighlightColor(ColorOf(v)); });
  read(u"HighlightForeColor", ColorVariant(kHighlightText),
       [&](const Variant& v) { SetHighlightForeColor(ColorOf(v)); });
  read(u"PaletteBackColor", ColorVariant(DarkFace()), [&](const Variant& v) { SetPaletteBackColor(ColorOf(v)); });
  read(u"PaletteTabCaption", Variant(std::u16string(u"Palette")),
       [&](const Variant& v) { SetPaletteTabCaption(text(v)); });
  read(u"SystemTabCaption", Variant(std::u16string(u"System")),
       [&](const Variant& v) { SetSystemTabCaption(text(v)); });
  read(u"SystemBackColor", ColorVariant(kWindow), [&](const Variant& v) { SetSystemBackColor(ColorOf(v)); });
  read(u"SelectedColor", ColorVariant(kDefaultSelected), [&](const Variant& v) { SetSelectedColor(ColorOf(v)); });
  read(u"ToolTipBackColor", ColorVariant(kInfoBackground), [&](const Variant& v) { SetToolTipBackColor(ColorOf(v)); });
  read(u"ToolTipForeColor", ColorVariant(0), [&](const Variant& v) { SetToolTipForeColor(ColorOf(v)); });
  read(u"Unicode", Variant(false), [&](const Variant& v) {
    if (!v.isNumber()) px::automation::Raise(err::TypeMismatch, u"ZkProp");
    SetUnicode(v.toBool());
  });
  // ColorOf runs for every key, so a value of the wrong kind is logged even when there is no
  // drop-down. A valid colour, however, is applied only when a drop-down exists.
  for (int32_t i = 0; i < 16; ++i) {
    read(u"CustomColor" + Utils::Decimal(i), ColorVariant(0xFFFFFF), [&](const Variant& v) {
      const OLE_COLOR c = ColorOf(v);
      if (view_.HasDropDown()) SetCustomColor(i, c);
    });
  }
  // One final repaint after every key has been applied.
  view_.Refresh();
}

void ColorPickerModel::WriteProperties(PropertyBag& bag) {
  // Each key is written with the default that ReadProperties uses for it.
  bag.WriteProperty(u"Appearance", Variant(appearance_), Variant(int32_t(0)));
  bag.WriteProperty(u"ActiveTab", Variant(activeTab_), Variant(int32_t(0)));
  bag.WriteProperty(u"Backcolor", ColorVariant(backColor_), ColorVariant(kWindow));
  bag.WriteProperty(u"BorderStyle", Variant(borderStyle_), Variant(int32_t(1)));
  // The control's own font object is never the default object, so it is always stored.
  bag.WriteProperty(u"Font", Variant(font_), Variant::Nothing());
  bag.WriteProperty(u"Forecolor", ColorVariant(foreColor_), ColorVariant(kButtonText));
  bag.WriteProperty(u"HighlightColor", ColorVariant(highlightColor_), ColorVariant(kHighlight));
  bag.WriteProperty(u"HighlightForeColor", ColorVariant(highlightForeColor_), ColorVariant(kHighlightText));
  bag.WriteProperty(u"PaletteBackColor", ColorVariant(paletteBackColor_), ColorVariant(DarkFace()));
  bag.WriteProperty(u"PaletteTabCaption", Variant(paletteTabCaption_), Variant(std::u16string(u"Palette")));
  bag.WriteProperty(u"SystemTabCaption", Variant(systemTabCaption_), Variant(std::u16string(u"System")));
  bag.WriteProperty(u"SystemBackColor", ColorVariant(systemBackColor_), ColorVariant(kWindow));
  bag.WriteProperty(u"SelectedColor", ColorVariant(selectedColor_), ColorVariant(kDefaultSelected));
  bag.WriteProperty(u"ToolTipBackColor", ColorVariant(toolTipBackColor_), ColorVariant(kInfoBackground));
  bag.WriteProperty(u"ToolTipForeColor", ColorVariant(toolTipForeColor_), ColorVariant(0));
  bag.WriteProperty(u"Unicode", Variant(unicode_), Variant(false));
  // Without a drop-down, no custom colour keys are written, so a later read falls back to white
  // for all 16.
  if (!view_.HasDropDown()) return;
  for (int32_t i = 0; i < 16; ++i)
    bag.WriteProperty(u"CustomColor" + Utils::Decimal(i), ColorVariant(CustomColor(i)), ColorVariant(0xFFFFFF));
}

}  // namespace zkprop

// The logic of the one-line colour picker control: its properties with their
// equality guards, defaults and change notifications, the selected colour and
// its value text, the 28 names of the system colours, the drop-down it owns
// (configured before every opening and placed against the control), the
// relays of the drop-down's events, the mouse and Alt+Down, the layout
// arithmetic and the saved settings. The widget (ZkProp/src/ZkColorPicker.*)
// shows it through ColorPickerView.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ColorDropDown.h"
#include "automation/ControlSite.h"
#include "automation/PropertyBag.h"
#include "automation/StdFont.h"

namespace zkprop {

// "&H" + eight upper-case hexadecimal digits + "&".
std::u16string ColorToHex(OLE_COLOR color);

// Where the parts of the control go, in pixels of its inner rectangle (inside
// its frame) of w x h: the colour box, the value text of height textHeight and
// the drop button, b the scroll-bar width. Sizes clamp at 0.
struct ColorPickerLayout {
  px::gdi::Rect box;
  px::gdi::Rect text;
  px::gdi::Rect button;
};
ColorPickerLayout LayoutColorPicker(int32_t w, int32_t h, int32_t b, int32_t textHeight);

// The top left of a drop-down of w x h pixels against the control's screen
// rectangle: below it when it ends above the screen's bottom, else above it;
// right edges aligned.
px::gdi::Point PlaceDropDown(const px::gdi::Rect& control, int32_t screenBottom, int32_t w, int32_t h);

class ColorPickerListener {
 public:
  virtual void TabChanged() {}
  virtual void SelectedColorChanged() {}
  virtual void PaletteOpened() {}
  virtual void PaletteClosed() {}

 protected:
  ~ColorPickerListener() = default;
};

// What the logic asks of its widget.
class ColorPickerView {
 public:
  // The drop-down, made at the first call; HasDropDown tells whether it exists.
  virtual ColorDropDown& DropDown() = 0;
  virtual bool HasDropDown() const = 0;
  // The drop-down's own font takes the attributes of `font`; its tooltip the colours.
  virtual void SetDropDownFont(const px::automation::StdFont& font) = 0;
  virtual void SetDropDownToolTipColors(OLE_COLOR back, OLE_COLOR fore) = 0;
  // The control's rectangle on the screen, the bottom of its screen, and the
  // drop-down moved to a screen point (on top of other windows).
  virtual px::gdi::Rect ScreenRect() = 0;
  virtual int32_t ScreenBottom() = 0;
  virtual void MoveDropDown(px::gdi::Point at) = 0;
  // The control window takes the keyboard focus (may throw; the failure is ignored).
  virtual void TakeFocus() = 0;
  // The look changed (colours, texts, frame): lay out and repaint.
  virtual void Refresh() = 0;

 protected:
  ~ColorPickerView() = default;
};

class ColorPickerModel final : public ColorDropDownOwner, private ColorDropDownListener {
 public:
  static constexpr int32_t kNames = 28;
  static const std::array<const char16_t*, kNames> kDefaultNames;
  static constexpr OLE_COLOR kDefaultSelected = 0x8000000F;

  explicit ColorPickerModel(ColorPickerView& view);
  ~ColorPickerModel();
  ColorPickerModel(const ColorPickerModel&) = delete;
  ColorPickerModel& operator=(const ColorPickerModel&) = delete;

  void SetListener(ColorPickerListener* listener) { listener_ = listener; }
  void SetSite(px::automation::ControlSite* site) { site_ = site; }

  // --- properties ---
  // Throw error 6 outside the 16-bit range and 380 for a value other than 0 and 1.
  int32_t Appearance() const { return appearance_; }
  void SetAppearance(int32_t v);
  int32_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int32_t v);
  int32_t ActiveTab() const { return activeTab_; }
  void SetActiveTab(int32_t v);
  OLE_COLOR BackColor() const { return backColor_; }
  void SetBackColor(OLE_COLOR v);
  // The value text's own font object (live).
  const px::automation::StdFontRef& Font() const { return font_; }
  // Copies the attributes; the same object changes nothing.
  void SetFont(const px::automation::StdFontRef& font);
  OLE_COLOR ForeColor() const { return foreColor_; }
  void SetForeColor(OLE_COLOR v);
  OLE_COLOR HighlightColor() const { return highlightColor_; }
  void SetHighlightColor(OLE_COLOR v);
  OLE_COLOR HighlightForeColor() const { return highlightForeColor_; }
  void SetHighlightForeColor(OLE_COLOR v);
  OLE_COLOR PaletteBackColor() const { return paletteBackColor_; }
  void SetPaletteBackColor(OLE_COLOR v);
  const std::u16string& PaletteTabCaption() const { return paletteTabCaption_; }
  void SetPaletteTabCaption(const std::u16string& v);
  const std::u16string& SystemTabCaption() const { return systemTabCaption_; }
  void SetSystemTabCaption(const std::u16string& v);
  OLE_COLOR SystemBackColor() const { return systemBackColor_; }
  void SetSystemBackColor(OLE_COLOR v);
  OLE_COLOR SelectedColor() const { return selectedColor_; }
  void SetSelectedColor(OLE_COLOR v);
  OLE_COLOR ToolTipBackColor() const { return toolTipBackColor_; }
  void SetToolTipBackColor(OLE_COLOR v);
  OLE_COLOR ToolTipForeColor() const { return toolTipForeColor_; }
  void SetToolTipForeColor(OLE_COLOR v);
  bool Unicode() const { return unicode_; }
  void SetUnicode(bool v);
  // Throw error 9 outside 0 to 27.
  std::u16string SystemColorName(int32_t index) override;
  void SetSystemColorName(int32_t index, const std::u16string& name);
  static constexpr int16_t ScaleMode() { return 1; }  // twips

  // The value text: ColorToHex of the selected colour.
  std::u16string ValueText() const { return ColorToHex(selectedColor_); }

  // --- methods ---
  void ShowDropDown(bool show);
  void ResetSystemColorsNames();
  // The drop-down's custom colours (0 to 15); white while it does not exist.
  OLE_COLOR CustomColor(int32_t index);
  void SetCustomColor(int32_t index, OLE_COLOR color);

  // --- input ---
  // A press at (x, y) of the control; `onPart` when it is on the colour box or the value text.
  void MouseDown(bool onPart);
  void MouseUp();
  bool Pressed() const { return pressed_; }
  // A key down (virtual-key code and shift mask); true when it opened the drop-down.
  bool KeyDown(int16_t keyCode, int16_t shift);

  // --- saved settings ---
  void InitProperties();
  void ReadProperties(px::automation::PropertyBag& bag);
  void WriteProperties(px::automation::PropertyBag& bag);

  // The control ends: an open drop-down is closed without events.
  void Ending();

 private:
  // --- ColorDropDownListener: the drop-down's events ---
  void TabChanged() override;
  void SelectedColorChanged(OLE_COLOR newColor) override;
  void PaletteOpened() override;
  void PaletteClosed() override;
  void CustomColorChanged(int32_t index, OLE_COLOR color) override;

  void Notify(std::u16string_view name);
  ColorDropDown& TheDropDown();
  void ConfigurePalette();
  void PositionDropDown();
  void SetColor(OLE_COLOR& field, OLE_COLOR v, std::u16string_view name);
  static int32_t CheckedFlag(int32_t v);

  ColorPickerView& view_;
  ColorPickerListener* listener_ = nullptr;
  px::automation::ControlSite* site_ = nullptr;

  int32_t appearance_ = 0;
  int32_t borderStyle_ = 1;
  int32_t activeTab_ = 0;
  OLE_COLOR backColor_ = 0;
  px::automation::StdFontRef font_;
  OLE_COLOR foreColor_ = 0;
  OLE_COLOR highlightColor_ = 0;
  OLE_COLOR highlightForeColor_ = 0;
  OLE_COLOR paletteBackColor_ = 0;
  std::u16string paletteTabCaption_;
  std::u16string systemTabCaption_;
  OLE_COLOR systemBackColor_ = 0;
  OLE_COLOR selectedColor_ = 0;
  OLE_COLOR toolTipBackColor_ = 0;
  OLE_COLOR toolTipForeColor_ = 0;
  bool unicode_ = false;
  std::array<std::u16string, kNames> names_;
  bool pressed_ = false;
  bool ending_ = false;
};

// The designed font of the control window: "MS Serif" 8.25 pt.
px::automation::StdFontRef ColorPickerDesignedFont();

}  // namespace zkprop

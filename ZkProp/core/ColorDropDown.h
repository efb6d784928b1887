// The logic of the colour picker's drop-down window: its public fields and
// state, the sizing of the window and its body, the tab strip, the palette of
// 48 fixed and 16 custom colours with its cursor and selection mark, the keys
// and mouse releases that choose a colour, and the custom colours filled from
// the colour dialog. The window (ZkProp/src/ColorDropDownWindow.*) shows it
// through ColorDropDownView and draws through ColorDropDownCanvas; all sizes
// are pixels.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ColorDialogHost.h"
#include "FileOpHost.h"
#include "automation/OleColor.h"
#include "gdi/Geometry.h"

namespace zkprop {

using px::automation::OLE_COLOR;

// One entry of the colour tables: the colour, where it is drawn in the colour
// area (unscrolled) and, for the system list, the name last drawn.
struct ColorItem {
  OLE_COLOR Color = 0;
  px::gdi::Rect Rect;
  std::u16string Name;
};

// The measurer of the drop-down's font and the system metrics it sizes by.
class ColorDropDownMetrics {
 public:
  struct Extent {
    int32_t cx = 0;
    int32_t cy = 0;
  };
  virtual ~ColorDropDownMetrics() = default;
  // The size of a one-line text (a tab caption, "Ag") in the drop-down's font.
  virtual Extent MeasureText(std::u16string_view text) = 0;
  // The width of a vertical scroll bar.
  virtual int32_t ScrollBarWidth() = 0;
};

// The control that owns the drop-down, as the drop-down reaches it.
class ColorDropDownOwner {
 public:
  // The name of system colour row `index` (0 to 27).
  virtual std::u16string SystemColorName(int32_t index) = 0;

 protected:
  ~ColorDropDownOwner() = default;
};

// The drop-down's events, in their declaration order.
class ColorDropDownListener {
 public:
  virtual void TabChanged() {}
  virtual void SelectedColorChanged(OLE_COLOR /*newColor*/) {}
  virtual void PaletteOpened() {}
  virtual void PaletteClosed() {}
  virtual void CustomColorChanged(int32_t /*index*/, OLE_COLOR /*color*/) {}

 protected:
  ~ColorDropDownListener() = default;
};

// A surface drawn by the window system's pixel rules: a line leaves out its
// end pixel, a rectangle takes the pen on its border (l, t)-(r-1, b-1).
// Colours are translated RGB values.
class ColorDropDownCanvas {
 public:
  virtual void Fill(const px::gdi::Rect& r, uint32_t color) = 0;
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  virtual void LineTo(int32_t x, int32_t y, uint32_t pen) = 0;
  virtual void Rectangle(const px::gdi::Rect& r, uint32_t pen, uint32_t brush) = 0;
  // A frame of alternate black pixels.
  virtual void FocusRect(const px::gdi::Rect& r) = 0;
  // One line of text from the top left of the rectangle, clipped to it, in the surface's font.
  virtual void Text(const px::gdi::Rect& r, std::u16string_view text, uint32_t color) = 0;

 protected:
  ~ColorDropDownCanvas() = default;
};

// Where the window's parts go: the body in the window (its 1 px border
// included), the colour area and the scroll bar inside the body's border.
struct ColorDropDownGeometry {
  int32_t width = 0;
  int32_t height = 0;
  px::gdi::Rect body;
  px::gdi::Rect area;
  px::gdi::Rect scrollBar;
  bool scrollBarVisible = false;
  int32_t scrollMax = 0;
};

// What the logic asks of its window.
class ColorDropDownView {
 public:
  // The window is loaded: the tooltip of the colour area is made when missing.
  virtual void Loaded() = 0;
  // Shown modeless, on top of other windows, and activated.
  virtual void ShowDropDown() = 0;
  virtual void HideDropDown() = 0;
  // The window and its parts take Geometry() and the scroll value.
  virtual void ApplyGeometry() = 0;
  virtual void SetScrollBarVisible(bool visible) = 0;
  // The scroll bar shows the value the logic moved it to.
  virtual void SetScrollBarValue(int32_t value) = 0;
  virtual void RepaintTabs() = 0;
  virtual void RepaintArea() = 0;
  virtual void RepaintAreaRect(const px::gdi::Rect& r) = 0;
  // Fonts and colours go to the parts; everything is repainted.
  virtual void ApplyLook() = 0;
  virtual px::WindowHandle Handle() = 0;
  // The colour area's tooltip (tool 1) takes the rectangle and the text and is activated.
  virtual void SetTooltipTool(const px::gdi::Rect& r, std::u16string_view text) = 0;
  // The tooltip window goes where its text lies over the text rectangle r of the colour area,
  // moved right by `indent` pixels.
  virtual void PlaceTooltip(const px::gdi::Rect& r, float indent) = 0;

 protected:
  ~ColorDropDownView() = default;
};

class ColorDropDown {
 public:
  static constexpr int32_t kNone = -1;
  static constexpr int32_t kPaletteCount = 48;
  static constexpr int32_t kCustomCount = 16;
  static constexpr int32_t kSystemCount = 28;
  // The system colours of the System list, row by row (0x80000019 has no row).
  static const std::array<OLE_COLOR, kSystemCount> kSystemColors;
  // The fixed palette, row by row.
  static const std::array<OLE_COLOR, kPaletteCount> kPalette;

  enum Button : int32_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

  ColorDropDown(ColorDropDownView& view, ColorDropDownMetrics& metrics);
  ColorDropDown(const ColorDropDown&) = delete;
  ColorDropDown& operator=(const ColorDropDown&) = delete;

  void SetListener(ColorDropDownListener* listener) { listener_ = listener; }
  void SetColorDialog(px::ColorDialogHost* host) { dialog_ = host; }

  // --- public fields ---
  OLE_COLOR SelectedColor = 0;
  OLE_COLOR HighlightForeColor = 0x8000000E;
  OLE_COLOR HighlightBackColor = 0x8000000D;
  OLE_COLOR SystemPaletteBackColor = 0xFFFFFF;
  OLE_COLOR PaletteBackColor = 0;
  std::u16string PaletteTabCaption = u"Palette";
  std::u16string SystemTabCaption = u"System";

  // --- members of the control ---
  int32_t ActiveTab() const { return activeTab_; }
  // Stores the tab; the scroll bar shows exactly on a tab other than 0.
  void SetActiveTab(int32_t tab);
  OLE_COLOR ForeColor() const { return foreColor_; }
  void SetForeColor(OLE_COLOR c) { foreColor_ = c; }
  OLE_COLOR BackColor() const { return backColor_; }
  void SetBackColor(OLE_COLOR c) { backColor_ = c; }
  void Showform(ColorDropDownOwner* owner);
  void CloseForm();
  void UpdateInfo(ColorDropDownOwner* owner);
  void RecalculateSize();
  // Throw AutomationError 9 for an index outside 0 to 15.
  OLE_COLOR GetCustomColor(int32_t index) const;
  void SetCustomColor(int32_t index, OLE_COLOR color);
  bool isColorDialog() const { return colorDialog_; }
  bool Unicode() const { return unicode_; }
  void SetUnicode(bool v) {
    if (v != unicode_) unicode_ = v;
  }
  ColorDropDownOwner* Owner() const { return owner_; }

  // --- input from the window ---
  // The window lost activation.
  void Deactivated();
  // A key pressed anywhere in the window (virtual-key code); true when handled.
  bool KeyDown(int16_t keyCode);
  // A mouse move and a button release in the colour area, in its pixels.
  void AreaMouseMove(int32_t x, int32_t y);
  void AreaMouseUp(int32_t button);
  // A button press on the tab strip, in its pixels.
  void TabStripMouseDown(int32_t button, int32_t x, int32_t y);
  void TabStripLostFocus();
  // The window was resized to w x h pixels (its inner size).
  void Resize(int32_t w, int32_t h);
  // The scroll bar's value changed (a step or a drag of the thumb): the list is repainted at once.
  void SetScrollValue(int32_t v);
  int32_t ScrollValue() const { return scrollValue_; }

  // --- drawing ---
  // The tab strip of w x h pixels, cleared first.
  void PaintTabs(ColorDropDownCanvas& canvas, int32_t w, int32_t h) const;
  // The colour area as it is now, cleared first. The System list takes its names from the owner.
  void PaintArea(ColorDropDownCanvas& canvas);

  // --- state, read by the window and tests ---
  const ColorDropDownGeometry& Geometry() const { return geometry_; }
  float CellSize() const { return cellSize_; }
  float TabWidth() const { return tabWidth_; }
  float TabHeight() const { return tabHeight_; }
  const px::gdi::Rect& PaletteTabRect() const { return rcPaletteTab_; }
  const px::gdi::Rect& SystemTabRect() const { return rcSystemTab_; }
  const std::array<ColorItem, kPaletteCount>& Palette() const { return palette_; }
  const std::array<ColorItem, kCustomCount>& Custom() const { return custom_; }
  const std::array<ColorItem, kSystemCount>& System() const { return system_; }
  const std::array<uint32_t, kCustomCount>& DialogCustomColors() const { return custColors_; }
  int16_t NextCustom() const { return nextCustom_; }
  int32_t Hot() const { return hot_; }
  bool HotCustom() const { return hotCustom_; }
  int32_t Sel() const { return sel_; }
  bool SelCustom() const { return selCustom_; }
  int32_t HotSys() const { return hotSys_; }
  bool HotSysFlag() const { return hotSysFlag_; }
  int32_t SelSys() const { return selSys_; }
  int32_t TipRow() const { return tipRow_; }
  // The scroll position in pixels.
  int32_t Offset() const;
  bool TabFocus() const { return tabFocus_; }
  bool Shown() const { return shown_; }
  bool Loaded() const { return loaded_; }
  // The cursor frame is on the screen.
  bool CursorShown() const { return cursorShown_; }
  // The cursor's frame: one pixel smaller at the right and bottom than the
  // cell; an empty rectangle without a cursor.
  px::gdi::Rect GetSelectionRect() const;

  // Runs the colour dialog; the chosen colour (stored in the next custom
  // slot), or -1 when it was cancelled.
  int32_t ShowCustomColorDialog();
  void MoveSelection(int16_t keyCode);
  void MoveSystemSelection(int16_t keyCode);

  // Strictly inside: a point on a border belongs to no cell.
  static bool IsInRect(int32_t x, int32_t y, const px::gdi::Rect& r) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
  }

 private:
  void EnsureLoaded();
  void MeasureTabs();
  void LayoutBody();
  void LayoutPalette(int32_t w, int32_t h);
  void LayoutSystem(int32_t w);
  void UpdateSystemSelection();
  void HotTrackSystemColor(int32_t x, int32_t y);
  // A rectangle of the list moved up by the scroll position.
  px::gdi::Rect Shown(px::gdi::Rect r) const;
  // The Part's whole repaint of the colour area: the cursor frame goes, the
  // palette finds SelectedColor again.
  void RefreshArea();
  void UpdatePaletteSelection();
  void SwitchTab(int32_t tab);
  void AddCustomColor(OLE_COLOR color);
  void HotTrackPalette(int32_t x, int32_t y);
  void RepaintCursor();
  void RepaintMark();
  bool EnterKey();
  // The cursor's cell or row (as the frame shows it), and its palette or custom cell.
  const ColorItem* HotItem() const;
  const ColorItem* HotCell() const;
  const ColorItem* SelItem() const;
  void DrawTab(ColorDropDownCanvas& canvas, const std::u16string& caption, const px::gdi::Rect& rect,
               int32_t leftInset, int32_t topInset, bool focus) const;

  ColorDropDownView& view_;
  ColorDropDownMetrics& metrics_;
  ColorDropDownListener* listener_ = nullptr;
  px::ColorDialogHost* dialog_ = nullptr;
  ColorDropDownOwner* owner_ = nullptr;

  int32_t activeTab_ = 0;
  OLE_COLOR foreColor_ = 0x80000012;  // button text
  OLE_COLOR backColor_ = 0x8000000F;  // button face
  bool unicode_ = false;

  int32_t hot_ = 0;
  bool hotCustom_ = false;
  int32_t hotSys_ = 0;
  bool hotSysFlag_ = false;
  int32_t sel_ = 0;
  bool selCustom_ = false;
  int32_t selSys_ = 0;
  bool shown_ = false;
  bool modal_ = false;  // always shown modeless here
  bool colorDialog_ = false;
  bool tabFocus_ = false;
  bool loaded_ = false;
  bool cursorShown_ = false;
  float tabWidth_ = 0;
  float tabHeight_ = 0;
  px::gdi::Rect rcPaletteTab_;
  px::gdi::Rect rcSystemTab_;
  float cellSize_ = 0;
  int32_t scrollValue_ = 0;
  ColorDropDownGeometry geometry_;

  std::array<ColorItem, kPaletteCount> palette_;
  std::array<ColorItem, kCustomCount> custom_;
  std::array<uint32_t, kCustomCount> custColors_;
  int16_t nextCustom_ = 0;
  std::array<ColorItem, kSystemCount> system_;
  int32_t tipRow_ = 0;
};

}  // namespace zkprop

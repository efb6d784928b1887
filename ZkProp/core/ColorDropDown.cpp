/*
 * Runs a color drop-down with two tabs. Tab 0 shows a grid of the fixed palette followed by custom
 * cells; any other tab shows a scrolled list of system colors, named by the owner. Showform loads
 * and lays out the window, and Resize and LayoutBody turn the window size into tab, body, area and
 * item rectangles. RefreshArea reads the marked item again from SelectedColor before a repaint.
 * Mouse and key handlers move a hot cursor and a selection mark, repaint only the frames they
 * change, and on a choice close the form and tell the listener. All drawing goes through a canvas
 * the view supplies.
 */
#include "ColorDropDown.h"

#include <algorithm>
#include <cmath>

#include "ColorUtils.h"
#include "SystemColors.h"
#include "VirtualKeys.h"
#include "automation/AutomationError.h"

namespace zkprop {

using px::gdi::Rect;
using px::automation::TranslateColor;

namespace {

// To the nearest integer, halves to even.
int32_t Round(double v) {
  // NaN and infinities give 0; otherwise, for example, 190.5 gives 190.
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::nearbyint(v));
}

// The rectangle a frame drawn along r covers, end pixels included.
Rect FrameCover(const Rect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

void DrawSelectionFrame(ColorDropDownCanvas& canvas, const Rect& r, uint32_t color) {
  // Draws a closed outline from the top-left corner over the left, bottom and right edges and
  // back.
  canvas.MoveTo(r.left, r.top);
  canvas.LineTo(r.left, r.bottom, color);
  canvas.LineTo(r.right, r.bottom, color);
  canvas.LineTo(r.right, r.top, color);
  canvas.LineTo(r.left, r.top, color);
}

void DrawColorCell(ColorDropDownCanvas& canvas, const Rect& r, OLE_COLOR color, int32_t inset, uint32_t pen) {
  // The cell shrinks by inset on every side; pen outlines it, and the translated color fills it.
  canvas.Rectangle({r.left + inset, r.top + inset, r.right - inset, r.bottom - inset}, pen, TranslateColor(color));
}

}  // namespace

// Six rows of eight, placed in this order by LayoutPalette: index d sits in row d / 8 and column d
// % 8.
const std::array<OLE_COLOR, ColorDropDown::kPaletteCount> ColorDropDown::kPalette = {
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,  //
    0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,  //
    0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,  //
    0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,  //
    0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,  //
    0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040};

// One entry per row of the System tab, in display order; LayoutBody counts 28 rows for the scroll
// range.
const std::array<OLE_COLOR, ColorDropDown::kSystemCount> ColorDropDown::kSystemColors = {
    0x80000000, 0x80000001, 0x80000002, 0x80000003, 0x80000004, 0x80000005, 0x80000006,
    0x80000007, 0x80000008, 0x80000009, 0x8000000A, 0x8000000B, 0x8000000C, 0x8000000D,
    0x8000000E, 0x8000000F, 0x80000010, 0x80000011, 0x80000012, 0x80000013, 0x80000014,
    0x80000015, 0x80000016, 0x80000017, 0x80000018, 0x8000001A, 0x8000001B, 0x8000001C};

ColorDropDown::ColorDropDown(ColorDropDownView& view, ColorDropDownMetrics& metrics)
    : view_(view), metrics_(metrics) {
  // Item colors come from the tables, while the custom cells and the dialog's custom list start as
  // 0xFFFFFF.
  for (int32_t i = 0; i < kSystemCount; ++i) system_[std::size_t(i)].Color = kSystemColors[std::size_t(i)];
  for (int32_t i = 0; i < kPaletteCount; ++i) palette_[std::size_t(i)].Color = kPalette[std::size_t(i)];
  for (auto& c : custom_) c.Color = 0xFFFFFF;
  custColors_.fill(0xFFFFFF);
  // The palette tab is painted in a darker shade of the back color.
  PaletteBackColor = ColorUtils::DarkenColor(TranslateColor(backColor_));
}

// --- members of the control ---

void ColorDropDown::SetActiveTab(int32_t tab) {
  activeTab_ = tab;
  // Tab 0 is the palette and needs no scroll bar; every other tab is the System list.
  geometry_.scrollBarVisible = tab != 0;
  view_.SetScrollBarVisible(tab != 0);
}

void ColorDropDown::EnsureLoaded() {
  // Runs once per showing. CloseForm clears loaded_, so the next Showform, UpdateInfo or
  // RecalculateSize measures the tabs again.
  if (loaded_) return;
  loaded_ = true;
  tabFocus_ = false;
  MeasureTabs();
  view_.Loaded();
}

void ColorDropDown::Showform(ColorDropDownOwner* owner) {
  // A second show, or a show without an owner, is ignored.
  if (shown_ || !owner) return;
  EnsureLoaded();
  owner_ = owner;
  // A system color opens the System tab scrolled to the top; any other color opens the palette.
  if (px::automation::IsSystemColor(SelectedColor)) {
    SetActiveTab(1);
    scrollValue_ = 0;
  } else {
    SetActiveTab(0);
  }
  // shown_ is set before the listener runs, so a CloseForm from PaletteOpened is caught by the
  // check below and the window is never shown.
  shown_ = true;
  LayoutBody();
  if (listener_) listener_->PaletteOpened();
  if (!shown_) return;  // closed by the listener
  view_.ShowDropDown();
  view_.RepaintTabs();
  RefreshArea();
}

void ColorDropDown::CloseForm() {
  // PaletteClosed is raised only for a loaded form, so closing twice notifies once.
  const bool wasLoaded = loaded_;
  shown_ = false;
  modal_ = false;
  loaded_ = false;
  cursorShown_ = false;
  view_.HideDropDown();
  if (wasLoaded && listener_) listener_->PaletteClosed();
}

void ColorDropDown::UpdateInfo(ColorDropDownOwner* owner) {
  EnsureLoaded();
  // A null owner keeps the current one.
  if (owner && owner != owner_) owner_ = owner;
  view_.ApplyLook();
  Resize(geometry_.width, geometry_.height);
}

void ColorDropDown::RecalculateSize() {
  EnsureLoaded();
  MeasureTabs();
  // Worked through with an "Ag" 15 high and both captions 60 × 15: a cell is 18, eight cells plus
  // the 10 px margin need 154, and two tabs of 84 give 168, so the width is 168. The cells then
  // grow to (168 - 10) / 8 = 19.75, and the height is Round(158 + 22.5 + 10) = 190.
  const float cell = 1.2f * static_cast<float>(metrics_.MeasureText(u"Ag").cy);
  const float needed = 8.0f * cell + 10.0f;
  const int32_t width = Round(2.0f * tabWidth_ >= needed ? 2.0f * tabWidth_ : needed);
  const float cell2 = static_cast<float>(width - 10) / 8.0f;
  const int32_t height = Round(8.0f * cell2 + tabHeight_ + 10.0f);
  Resize(width, height);
  RefreshArea();
}

OLE_COLOR ColorDropDown::GetCustomColor(int32_t index) const {
  // An index outside the custom cells raises SubscriptOutOfRange.
  if (index < 0 || index >= kCustomCount) px::automation::Raise(px::automation::err::SubscriptOutOfRange, u"ZkProp");
  return custom_[std::size_t(index)].Color;
}

void ColorDropDown::SetCustomColor(int32_t index, OLE_COLOR color) {
  if (index < 0 || index >= kCustomCount) px::automation::Raise(px::automation::err::SubscriptOutOfRange, u"ZkProp");
  custom_[std::size_t(index)].Color = color;
  EnsureLoaded();
  RefreshArea();
}

// --- sizing ---

void ColorDropDown::MeasureTabs() {
  const auto a = metrics_.MeasureText(PaletteTabCaption);
  const auto b = metrics_.MeasureText(SystemTabCaption);
  const int32_t w = std::max(a.cx, b.cx);
  const int32_t h = std::max(a.cy, b.cy);
  // Each tab is 1.4 times the wider caption and 1.5 times the taller one; the palette tab starts
  // at 0 and the System tab follows right after it.
  tabWidth_ = 1.4f * static_cast<float>(w);
  tabHeight_ = 1.5f * static_cast<float>(h);
  rcPaletteTab_ = {0, 0, Round(tabWidth_), Round(tabHeight_)};
  rcSystemTab_ = {Round(tabWidth_), 0, Round(2.0f * tabWidth_), Round(tabHeight_)};
}

void ColorDropDown::Resize(int32_t w, int32_t h) {
  geometry_.width = std::max(0, w);
  geometry_.height = std::max(0, h);
  // Eight cells across with 10 px of margin: a width of 168 gives 19.75.
  cellSize_ = static_cast<float>(geometry_.width - 10) / 8.0f;
  // The tab strip covers the window; the body stands 4 px inside it below the tabs.
  MeasureTabs();
  // With width 168, height 190 and tabs 22.5 high, the body spans 4..164 across and Round(26.5) =
  // 26 down to 26 + 160 = 186.
  const int32_t top = Round(tabHeight_ + 4.0f);
  const int32_t bodyW = std::max(0, geometry_.width - 8);
  const int32_t bodyH = std::max(0, geometry_.height - Round(tabHeight_ + 8.0f));
  geometry_.body = {4, top, 4 + bodyW, top + bodyH};
  LayoutBody();
}

void ColorDropDown::LayoutBody() {
  const Rect& b = geometry_.body;
  // Inside the body's 1 px border on each side.
  const int32_t innerW = std::max(0, b.right - b.left - 2);
  const int32_t innerH = std::max(0, b.bottom - b.top - 2);
  if (activeTab_ != 0) {
    const int32_t sb = std::max(0, metrics_.ScrollBarWidth());
    const int32_t areaW = std::max(0, innerW - sb);
    geometry_.area = {0, 0, areaW, innerH};
    geometry_.scrollBar = {areaW, 0, areaW + sb, innerH};
    geometry_.scrollBarVisible = true;
    // The rows that do not fit: 28 less the rows the area can show. With an inner height of 158
    // and cells of 19.75 that is 28 - 8 = 20; a cell size of zero gives 0.
    geometry_.scrollMax = cellSize_ > 0 ? Round(28.0 - static_cast<double>(innerH) / cellSize_) : 0;
  } else {
    geometry_.area = {0, 0, innerW, innerH};
    // On the palette tab the scroll bar has no width.
    geometry_.scrollBar = {innerW, 0, innerW, innerH};
    geometry_.scrollBarVisible = false;
  }
  if (activeTab_ == 0) LayoutPalette(geometry_.area.right, geometry_.area.bottom);
  else LayoutSystem(geometry_.area.right);
  view_.ApplyGeometry();
}

void ColorDropDown::LayoutPalette(int32_t w, int32_t h) {
  const float cell = cellSize_;
  const int32_t step = Round(cell);
  // The block, eight cells wide and high, is centered in the area. Each cell spans its exact float
  // size, while the step between cells is the rounded size.
  const int32_t x0 = Round((static_cast<float>(w) - 8.0f * cell) / 2.0f);
  int32_t y = Round((static_cast<float>(h) - 8.0f * cell) / 2.0f);
  int32_t x = x0;
  auto place = [&](ColorItem& item, int32_t index) {
    item.Rect = {x, y, Round(static_cast<float>(x) + cell), Round(static_cast<float>(y) + cell)};
    // Every eighth item starts a new row. The custom cells continue below the last palette row
    // because x and y carry over between the two loops below.
    if (index % 8 == 7) {
      y += step;
      x = x0;
    } else {
      x += step;
    }
  };
  for (int32_t i = 0; i < kPaletteCount; ++i) place(palette_[std::size_t(i)], i);
  for (int32_t i = 0; i < kCustomCount; ++i) place(custom_[std::size_t(i)], i);
}

void ColorDropDown::LayoutSystem(int32_t w) {
  int32_t y = 0;
  for (auto& row : system_) {
    // Each row starts at the rounded bottom of the row before, so rows meet without gaps.
    row.Rect = {0, y, w, Round(static_cast<float>(y) + cellSize_)};
    y = row.Rect.bottom;
  }
}

// --- the System list ---

int32_t ColorDropDown::Offset() const { return Round(std::abs(static_cast<double>(scrollValue_)) * cellSize_); }

Rect ColorDropDown::Shown(Rect r) const {
  // Moves a row from list coordinates to area coordinates by the scrolled rows: scroll 3 with
  // cells of 19.75 moves it up by Round(59.25) = 59.
  const int32_t off = Offset();
  r.top -= off;
  r.bottom -= off;
  return r;
}

void ColorDropDown::UpdateSystemSelection() {
  // The last row whose color matches wins, and a match puts the cursor on the System list; with no
  // match selSys_ stays as it was.
  for (int32_t b = 0; b < kSystemCount; ++b) {
    if (system_[std::size_t(b)].Color == SelectedColor) {
      selSys_ = b;
      hot_ = kNone;
      hotCustom_ = false;
      hotSysFlag_ = true;
    }
  }
}

void ColorDropDown::SetScrollValue(int32_t v) {
  // Equal values do nothing. Otherwise the view's scroll bar follows, and only the System tab
  // repaints.
  if (v == scrollValue_) return;
  scrollValue_ = v;
  view_.SetScrollBarValue(v);
  if (activeTab_ != 0) RefreshArea();
}

void ColorDropDown::HotTrackSystemColor(int32_t x, int32_t y) {
  hotCustom_ = false;
  hot_ = kNone;
  // The old cursor frame is repainted away before the hit test.
  if (hotSys_ != kNone && cursorShown_) RepaintCursor();
  cursorShown_ = false;
  int32_t hit = kNone;
  for (int32_t i = 0; i < kSystemCount && hit == kNone; ++i)
    if (IsInRect(x, y, Shown(system_[std::size_t(i)].Rect))) hit = i;
  // Outside every row the cursor stays hidden, but hotSys_ keeps its last row.
  if (hit == kNone) return;
  hotSys_ = hit;
  hotSysFlag_ = true;
  cursorShown_ = true;
  RepaintCursor();
  // A name wider than its room shows in the tooltip over the row.
  const Rect row = Shown(system_[std::size_t(hit)].Rect);
  const std::u16string name = owner_ ? owner_->SystemColorName(hit) : std::u16string();
  // The room for the name is the row less the swatch, which is one cell wide.
  const int32_t room = Round(static_cast<float>(row.right - row.left) - cellSize_);
  if (metrics_.MeasureText(name).cx > room) {
    // The tool is set only when the row changes, while its place is updated on every move.
    if (tipRow_ != hotSys_) {
      view_.SetTooltipTool(row, name);
      tipRow_ = hotSys_;
    }
    view_.PlaceTooltip(row, cellSize_);
  }
}

void ColorDropDown::MoveSystemSelection(int16_t keyCode) {
  hotCustom_ = false;
  hotSysFlag_ = true;
  if (hotSys_ != kNone && cursorShown_) RepaintCursor();
  // Up stops at the first row. Down starts at the first row when none is hot and stops at the
  // last.
  if (keyCode == kVkUp) {
    if (hotSys_ > 0) --hotSys_;
  } else if (keyCode == kVkDown) {
    if (hotSys_ == kNone) hotSys_ = 0;
    else if (hotSys_ < kSystemCount - 1) ++hotSys_;
  }
  if (hotSys_ == kNone) return;
  const Rect r = Shown(GetSelectionRect());
  // A cursor row that leaves the area scrolls the list by one row, kept within 0 and scrollMax.
  if (keyCode == kVkUp && r.top < 0 && scrollValue_ > 0) SetScrollValue(scrollValue_ - 1);
  if (keyCode == kVkDown && r.bottom > geometry_.area.bottom - geometry_.area.top &&
      scrollValue_ < geometry_.scrollMax)
    SetScrollValue(scrollValue_ + 1);
  cursorShown_ = true;
  RepaintCursor();
}

// --- the palette ---

void ColorDropDown::UpdatePaletteSelection() {
  bool matched = false;
  // Palette matches set both the cursor and the mark, and the last match wins.
  for (int32_t i = 0; i < kPaletteCount; ++i) {
    if (palette_[std::size_t(i)].Color == SelectedColor) {
      hot_ = i;
      sel_ = i;
      selCustom_ = false;
      hotCustom_ = false;
      matched = true;
    }
  }
  // A custom match moves the cursor to the custom cell even after a palette match, but takes the
  // mark only when the palette had no match.
  for (int32_t i = 0; i < kCustomCount; ++i) {
    if (custom_[std::size_t(i)].Color == SelectedColor) {
      hot_ = i;
      hotCustom_ = true;
      if (!matched) {
        sel_ = i;
        selCustom_ = true;
      }
    }
  }
}

void ColorDropDown::RefreshArea() {
  // The cursor is hidden. While the form is shown, the hot and selected items are read again from
  // SelectedColor for the active tab.
  cursorShown_ = false;
  if (shown_ && activeTab_ == 0) UpdatePaletteSelection();
  if (shown_ && activeTab_ != 0) UpdateSystemSelection();
  view_.RepaintArea();
}

const ColorItem* ColorDropDown::HotItem() const {
  // Custom cells come first, then the System row, then the palette cell; an index outside its
  // range gives null.
  if (hotCustom_) return hot_ >= 0 && hot_ < kCustomCount ? &custom_[std::size_t(hot_)] : nullptr;
  if (hotSysFlag_) return hotSys_ >= 0 && hotSys_ < kSystemCount ? &system_[std::size_t(hotSys_)] : nullptr;
  return hot_ >= 0 && hot_ < kPaletteCount ? &palette_[std::size_t(hot_)] : nullptr;
}

const ColorItem* ColorDropDown::HotCell() const {
  if (hotCustom_) return hot_ >= 0 && hot_ < kCustomCount ? &custom_[std::size_t(hot_)] : nullptr;
  return hot_ >= 0 && hot_ < kPaletteCount ? &palette_[std::size_t(hot_)] : nullptr;
}

const ColorItem* ColorDropDown::SelItem() const {
  if (selCustom_) return sel_ >= 0 && sel_ < kCustomCount ? &custom_[std::size_t(sel_)] : nullptr;
  return sel_ >= 0 && sel_ < kPaletteCount ? &palette_[std::size_t(sel_)] : nullptr;
}

Rect ColorDropDown::GetSelectionRect() const {
  const ColorItem* item = HotItem();
  if (!item) return {};
  Rect r = item->Rect;
  // One pixel comes off the right edge, and off the bottom for grid cells, so the LineTo outline
  // stays inside the item; System rows keep their bottom.
  r.right -= 1;
  if (hotCustom_ || !hotSysFlag_) r.bottom -= 1;
  return r;
}

void ColorDropDown::RepaintCursor() {
  Rect r = GetSelectionRect();
  // System rows are first moved by the scroll, and FrameCover adds the end pixels the outline
  // touches.
  if (!hotCustom_ && hotSysFlag_) r = Shown(r);
  if (!r.IsEmpty()) view_.RepaintAreaRect(FrameCover(r));
}

void ColorDropDown::RepaintMark() {
  if (const ColorItem* item = SelItem()) view_.RepaintAreaRect(FrameCover(item->Rect));
}

void ColorDropDown::HotTrackPalette(int32_t x, int32_t y) {
  // Hot-tracking the grid drops any System cursor.
  hotSysFlag_ = false;
  hotSys_ = kNone;
  if (hot_ != kNone && cursorShown_) RepaintCursor();
  int32_t hit = kNone;
  bool custom = false;
  // Palette cells are tested before custom ones, and the first hit wins.
  for (int32_t i = 0; i < kPaletteCount && hit == kNone; ++i)
    if (IsInRect(x, y, palette_[std::size_t(i)].Rect)) hit = i;
  for (int32_t i = 0; i < kCustomCount && hit == kNone; ++i)
    if (IsInRect(x, y, custom_[std::size_t(i)].Rect)) {
      hit = i;
      custom = true;
    }
  if (hit != kNone) {
    hot_ = hit;
    hotCustom_ = custom;
    cursorShown_ = true;
    RepaintCursor();
  } else {
    hot_ = kNone;
    cursorShown_ = false;
  }
  // The mark is repainted every time, since the old cursor frame may have covered it.
  RepaintMark();
}

void ColorDropDown::MoveSelection(int16_t keyCode) {
  // While the tab strip has the focus, the arrows move nothing here.
  if (tabFocus_) {
    RepaintMark();
    return;
  }
  hotSysFlag_ = false;
  if (hot_ == kNone) {
    // With no cursor, the move starts from the selected cell.
    hot_ = sel_;
  } else if (cursorShown_) {
    RepaintCursor();
  }
  const int32_t d = hot_;
  const int32_t limit = hotCustom_ ? kCustomCount : kPaletteCount;
  if (d < 0 || d >= limit) {  // nowhere to move from
    RepaintMark();
    return;
  }
  int32_t to = d;
  bool toCustom = hotCustom_;
  // Left and Right run one ring through palette 0..47, then custom 0..15, then back to palette 0.
  // Down from the last palette row enters the first custom row (44 → custom 4). Up from the first
  // palette row enters the second custom row one column to the left (3 → custom 10), and palette 0
  // goes to custom 15.
  if (!hotCustom_) {
    switch (keyCode) {
      case kVkDown:
        if (d < 40) to = d + 8;
        else { to = d - 40; toCustom = true; }
        break;
      case kVkUp:
        if (d == 0) { to = 15; toCustom = true; }
        else if (d <= 7) { to = d + 7; toCustom = true; }
        else to = d - 8;
        break;
      case kVkLeft:
        if (d == 0) { to = 15; toCustom = true; }
        else to = d - 1;
        break;
      case kVkRight:
        if (d == 47) { to = 0; toCustom = true; }
        else to = d + 1;
        break;
      default: break;
    }
  } else {
    // Down from the first custom row goes to the second (4 → 12); from the second it goes to the
    // first palette row one column to the right (12 → palette 5), and from 15 to palette 0. Up
    // from the first custom row goes to the last palette row (4 → 44).
    switch (keyCode) {
      case kVkDown:
        if (d < 8) to = d + 8;
        else if (d <= 14) { to = d - 7; toCustom = false; }
        else { to = 0; toCustom = false; }
        break;
      case kVkUp:
        if (d < 8) { to = d + 40; toCustom = false; }
        else to = d - 8;
        break;
      case kVkLeft:
        if (d == 0) { to = 47; toCustom = false; }
        else to = d - 1;
        break;
      case kVkRight:
        if (d == 15) { to = 0; toCustom = false; }
        else to = d + 1;
        break;
      default: break;
    }
  }
  hot_ = to;
  hotCustom_ = toCustom;
  cursorShown_ = true;
  RepaintCursor();
  RepaintMark();
}

int32_t ColorDropDown::ShowCustomColorDialog() {
  px::ColorDialogRequest request;
  request.owner = view_.Handle();
  // The dialog opens fully, on the stored custom list.
  request.color = 0;
  request.custom = custColors_;
  request.full_open = true;
  // While the dialog runs, Deactivated does not close the form; the flag is cleared on every exit,
  // a throw included.
  colorDialog_ = true;
  px::ColorDialogAnswer answer;
  try {
    if (dialog_) answer = dialog_->show(request);
    else answer.custom = custColors_;
  } catch (...) {
    colorDialog_ = false;
    throw;
  }
  // The dialog's custom list is kept whether or not a color was chosen.
  custColors_ = answer.custom;
  int32_t result = -1;
  if (answer.chosen) {
    // Only the low 24 bits are kept. The chosen color is returned, or -1 when none was chosen.
    const OLE_COLOR color = answer.color & 0xFFFFFF;
    try {
      AddCustomColor(color);
    } catch (...) {
      colorDialog_ = false;
      throw;
    }
    result = static_cast<int32_t>(color);
  }
  colorDialog_ = false;
  return result;
}

void ColorDropDown::AddCustomColor(OLE_COLOR color) {
  // Custom cells are filled in turn, wrapping from the last back to 0; the new cell becomes hot,
  // marked and the selected color.
  const int16_t slot = nextCustom_;
  custom_[std::size_t(slot)].Color = color;
  hotCustom_ = true;
  hot_ = slot;
  sel_ = slot;
  selCustom_ = true;
  SelectedColor = color;
  nextCustom_ = slot == kCustomCount - 1 ? 0 : static_cast<int16_t>(slot + 1);
  if (listener_) listener_->CustomColorChanged(slot, color);
}

// --- input ---

void ColorDropDown::Deactivated() {
  // Losing activation closes the form unless it is modal, the dialog is open, or it is already
  // hidden.
  if (!modal_ && !colorDialog_ && shown_) CloseForm();
}

void ColorDropDown::SwitchTab(int32_t tab) {
  // Unlike a click on the tab strip, this keeps the scroll position.
  SetActiveTab(tab);
  view_.RepaintTabs();
  LayoutBody();
  RefreshArea();
  if (listener_) listener_->TabChanged();
}

bool ColorDropDown::EnterKey() {
  if (activeTab_ == 0) {
    // On the palette the mark takes the cursor's index even when there is no hot cell; the result
    // is true only when a color was taken.
    sel_ = hot_;
    if (const ColorItem* item = HotCell()) {
      SelectedColor = item->Color;
      return true;
    }
    return false;
  }
  if (hotSys_ >= 0 && hotSys_ < kSystemCount) {
    selSys_ = hotSys_;
    SelectedColor = system_[std::size_t(hotSys_)].Color;
    return true;
  }
  return false;
}

bool ColorDropDown::KeyDown(int16_t keyCode) {
  switch (keyCode) {
    case kVkReturn:
      // Enter notifies only when a color was taken, and it closes the form in any case.
      if (EnterKey() && listener_) listener_->SelectedColorChanged(SelectedColor);
      CloseForm();
      return true;
    case kVkEscape:
      CloseForm();
      return true;
    case kVkUp:
    case kVkDown:
      if (activeTab_ == 0) MoveSelection(keyCode);
      else MoveSystemSelection(keyCode);
      return true;
    case kVkLeft:
      if (activeTab_ == 0) MoveSelection(keyCode);
      else if (tabFocus_) SwitchTab(0);
      return true;
    case kVkRight:
      if (activeTab_ == 0) {
        if (tabFocus_) SwitchTab(1);
        else MoveSelection(keyCode);
      }
      return true;
    default:
      // Other keys are left to the caller.
      return false;
  }
}

void ColorDropDown::AreaMouseMove(int32_t x, int32_t y) {
  if (activeTab_ == 0) HotTrackPalette(x, y);
  else HotTrackSystemColor(x, y);
}

void ColorDropDown::AreaMouseUp(int32_t button) {
  bool choice = false;
  if (activeTab_ == 0) {
    // A left release takes the hot cell, and a right release over a custom cell opens the color
    // dialog.
    if (button == kLeftButton) {
      if (const ColorItem* item = HotCell()) {
        sel_ = hot_;
        selCustom_ = hotCustom_;
        SelectedColor = item->Color;
        choice = true;
      }
    } else if (button == kRightButton && hotCustom_) {
      ShowCustomColorDialog();
      choice = true;
    }
  } else if (button == kLeftButton && hotSys_ >= 0 && hotSys_ < kSystemCount) {
    selCustom_ = false;
    selSys_ = hotSys_;
    SelectedColor = system_[std::size_t(hotSys_)].Color;
    choice = true;
  }
  // Any release closes the form, and the listener hears of a choice only after that.
  CloseForm();
  if (choice && listener_) listener_->SelectedColorChanged(SelectedColor);
}

void ColorDropDown::TabStripMouseDown(int32_t button, int32_t x, int32_t y) {
  if (button != kLeftButton) return;
  int32_t tab = kNone;
  if (IsInRect(x, y, rcPaletteTab_)) tab = 0;
  else if (IsInRect(x, y, rcSystemTab_)) tab = 1;
  // Clicks outside both tabs are ignored, as are clicks on the active tab while the strip already
  // has the focus.
  if (tab == kNone || (activeTab_ == tab && tabFocus_)) return;
  SetActiveTab(tab);
  tabFocus_ = true;
  // A click starts the list at the top and gives the tab strip the focus.
  scrollValue_ = 0;
  view_.RepaintTabs();
  LayoutBody();
  RefreshArea();
  if (listener_) listener_->TabChanged();
}

void ColorDropDown::TabStripLostFocus() {
  tabFocus_ = false;
  view_.RepaintTabs();
}

// --- drawing ---

void ColorDropDown::DrawTab(ColorDropDownCanvas& canvas, const std::u16string& caption, const Rect& rect,
                            int32_t leftInset, int32_t topInset, bool focus) const {
  // The insets shift the left and top edges so an inactive tab stands lower. The outline has cut
  // corners: highlight on the left and top, dark on the right, and a shadow line just inside it.
  const int32_t L = rect.left + leftInset, T = rect.top + topInset, R = rect.right, B = rect.bottom;
  const uint32_t hi = TranslateColor(k3DHighlight), dark = TranslateColor(k3DDarkShadow),
                 shadow = TranslateColor(kButtonShadow);
  canvas.MoveTo(L, B);
  canvas.LineTo(L, T + 2, hi);
  canvas.LineTo(L + 2, T, hi);
  canvas.LineTo(R - 2, T, hi);
  canvas.LineTo(R, T + 2, dark);
  canvas.LineTo(R, B, dark);
  canvas.MoveTo(R - 1, T + 2);
  canvas.LineTo(R - 1, B, shadow);
  const auto size = metrics_.MeasureText(caption);
  // The caption is centered in the part of the tab left after the insets.
  const int32_t x = L + Round(((R - L) - size.cx) / 2.0), y = T + Round(((B - T) - size.cy) / 2.0);
  canvas.Text({x, y, x + std::max(0, size.cx) + 1, y + std::max(0, size.cy) + 1}, caption, TranslateColor(foreColor_));
  if (focus) canvas.FocusRect({L + 5, T + 3, R - 5, B - 3});
}

void ColorDropDown::PaintTabs(ColorDropDownCanvas& canvas, int32_t w, int32_t h) const {
  canvas.Fill({0, 0, w, h}, TranslateColor(backColor_));
  // The inactive tab is drawn first, lowered by 3, and the active one last at full height. When
  // the palette tab is inactive it is also moved in by 3 from the left.
  if (activeTab_ == 0) {
    DrawTab(canvas, SystemTabCaption, rcSystemTab_, 0, 3, false);
    DrawTab(canvas, PaletteTabCaption, rcPaletteTab_, 0, 0, tabFocus_);
  } else {
    DrawTab(canvas, PaletteTabCaption, rcPaletteTab_, 3, 3, false);
    DrawTab(canvas, SystemTabCaption, rcSystemTab_, 0, 0, tabFocus_);
  }
  const int32_t tabH = Round(tabHeight_), tabW = Round(tabWidth_), tab2W = Round(2.0f * tabWidth_);
  const uint32_t hi = TranslateColor(k3DHighlight), dark = TranslateColor(k3DDarkShadow),
                 shadow = TranslateColor(kButtonShadow);
  // The highlight under the tabs leaves a gap under the active tab so it joins the body. The right
  // and bottom edges get a dark line with a shadow line inside it.
  canvas.MoveTo(0, tabH);
  canvas.LineTo(0, h, hi);
  if (activeTab_ != 0) {
    canvas.MoveTo(0, tabH);
    canvas.LineTo(tabW, tabH, hi);
    canvas.MoveTo(tab2W, tabH);
    canvas.LineTo(w - 1, tabH, hi);
  } else {
    canvas.MoveTo(tabW, tabH);
    canvas.LineTo(w - 1, tabH, hi);
  }
  canvas.MoveTo(0, h - 1);
  canvas.LineTo(w - 1, h - 1, dark);
  canvas.MoveTo(w - 1, tabH);
  canvas.LineTo(w - 1, h - 1, dark);
  canvas.MoveTo(1, h - 2);
  canvas.LineTo(w - 1, h - 2, shadow);
  canvas.MoveTo(w - 2, tabH);
  canvas.LineTo(w - 2, h - 2, shadow);
}

void ColorDropDown::PaintArea(ColorDropDownCanvas& canvas) {
  const Rect& a = geometry_.area;
  // The area is painted in its own coordinates, starting at 0,0.
  const Rect all{0, 0, a.right - a.left, a.bottom - a.top};
  if (activeTab_ != 0) {
    canvas.Fill(all, TranslateColor(SystemPaletteBackColor));
    const int32_t cell = Round(cellSize_);
    for (int32_t b = 0; b < kSystemCount; ++b) {
      ColorItem& row = system_[std::size_t(b)];
      // Names are fetched from the owner on every paint and are empty without an owner.
      row.Name = owner_ ? owner_->SystemColorName(b) : std::u16string();
      const Rect r = Shown(row.Rect);
      if (r.bottom <= 0 || r.top >= all.bottom) continue;  // off the area: nothing shows
      uint32_t fore = TranslateColor(foreColor_);
      if (b == selSys_) {
        fore = TranslateColor(HighlightForeColor);
        // The marked row is filled with the highlight back color, and its text and swatch outline
        // take the highlight fore color; the fill reaches one pixel below the row.
        canvas.Rectangle({r.left, r.top, r.right, r.bottom + 1}, fore, TranslateColor(HighlightBackColor));
      }
      // The swatch is a square one cell wide at the row's left, inset 2 px, with the name right
      // after it.
      DrawColorCell(canvas, {r.left, r.top, r.left + cell, r.bottom}, row.Color, 2, fore);
      canvas.Text({r.left + cell, r.top, r.right, r.bottom}, row.Name, fore);
    }
    // The cursor frame shows only for a System row.
    if (cursorShown_ && hotSysFlag_ && !hotCustom_) {
      const Rect c = GetSelectionRect();
      if (!c.IsEmpty()) DrawSelectionFrame(canvas, Shown(c), TranslateColor(HighlightBackColor));
    }
    return;
  }
  canvas.Fill(all, TranslateColor(PaletteBackColor));
  const uint32_t pen = TranslateColor(foreColor_);
  // Cells are inset 1 px and outlined in the fore color.
  for (const auto& item : palette_) DrawColorCell(canvas, item.Rect, item.Color, 1, pen);
  for (const auto& item : custom_) DrawColorCell(canvas, item.Rect, item.Color, 1, pen);
  if (cursorShown_) {
    const Rect r = GetSelectionRect();
    if (!r.IsEmpty()) DrawSelectionFrame(canvas, r, TranslateColor(HighlightBackColor));
  }
  // The selection mark is drawn last, over the cursor frame, in the highlight fore color.
  if (const ColorItem* item = SelItem()) DrawSelectionFrame(canvas, item->Rect, TranslateColor(HighlightForeColor));
}

}  // namespace zkprop

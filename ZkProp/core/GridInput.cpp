// Hit testing, mouse input, the wheel and the in-place tooltip.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "GridWindowNode.h"
#include "Utils.h"
#include "automation/Numbers.h"
#include "automation/Units.h"

namespace zkprop {

using namespace px::automation;
using px::gdi::Point;
using px::gdi::Rect;
using namespace gridunits;


// Walks the displayed rows and keeps the first one whose row rectangle contains the point; the
// callback answers false once a row has been hit. The result is null when no row contains the
// point.
CNodeRef PropertyGridCore::NodeFromPoint(float x, float y) const {
  CNodeRef hit;
  ForEachDisplayRow([&](const CNodeRef& row) {
    if (Utils::PtInRectF(x, y, row->GetRowRect())) hit = row;
    return !hit;
  });
  return hit;
}

// Points left of the name header's width count as column 1 (name) and the rest as column 2
// (value); with a 120-pixel header, x 119 gives 1 and x 120 gives 2.
int32_t PropertyGridCore::ColumnFromPoint(int32_t x) const {
  const Rect& r = Window(GridWindow::NameHeader).rect;
  return x < r.right - r.left ? 1 : 2;
}

// ---- the windows' mouse events ----

void PropertyGridCore::OnMouse(GridWindow window, int32_t kind, int16_t button, int16_t shift, int32_t xPx,
                               int32_t yPx) {
  AtInputBoundary([&] {
  // Pixel coordinates are turned into the window's scale mode before they reach the splitters or
  // the host's events.
  const int16_t mode = ScaleMode(window);
  const float x = static_cast<float>(FromPx(xPx, mode, Axis::Horizontal));
  const float y = static_cast<float>(FromPx(yPx, mode, Axis::Vertical));
  // Kind 0 is a press, 1 a move and 2 a release; any other kind reaches no splitter.
  auto toSplitter = [&](CSplitter& splitter) {
    if (kind == 0)
      splitter.ContainerMouseDown(button, x, y);
    else if (kind == 1)
      splitter.ContainerMouseMove(x, y);
    else if (kind == 2)
      splitter.ContainerMouseUp(x, y);
  };
  int32_t hit = zkNowhere;
  switch (window) {
    case GridWindow::Control:
      break;
    case GridWindow::Background:
      toSplitter(containerSplitter_);
      hit = zkDescriptionSplitter;
      break;
    case GridWindow::TabContainer: {
      const bool alphabetic = Utils::PtInRectF(x, y, m_rcAlphabeticTab);
      // The alphabetic tab is tested first, so a point inside both rectangles counts as that tab.
      const bool categorized = !alphabetic && Utils::PtInRectF(x, y, m_rcCategorizedTab);
      hit = alphabetic ? zkAlphabeticTab : categorized ? zkCategorizedTab : zkNowhere;
      // Only a left-button press on a tab acts, and only when it changes the view or the tabs lack
      // focus. Pressing Categorized while that view is active and the tabs are focused does
      // nothing.
      if (kind == 0 && hit != zkNowhere && button == 1) {
        const bool wantCategorized = hit == zkCategorizedTab;
        if ((settings_.ActiveView != zkAlphabetic) != wantCategorized || !m_bTabsFocused) {
          SetActiveView(wantCategorized ? zkCatagorized : zkAlphabetic);
          m_bTabsFocused = true;
          if (view_) view_->RepaintTabs();
        }
      }
      break;
    }
    case GridWindow::TreeContainer:
      // The tooltip follows only moves with no button held and only while ShowToolTip is on; it
      // gets the raw pixel coordinates.
      if (kind == 1 && button == 0 && settings_.ShowToolTip) OnTreeMouseMove(xPx, yPx);
      hit = zkPropertiesArea;
      break;
    case GridWindow::HeaderContainer:
      toSplitter(headerSplitter_);
      hit = zkHeaderSplitter;
      break;
    case GridWindow::NameHeader:
      hit = zkNameHeader;
      break;
    case GridWindow::ValueHeader:
      hit = zkValueHeader;
      break;
    case GridWindow::DescPane:
      hit = zkDescriptionPane;
      break;
    // The scroll bar and the record number box raise no mouse event, and the toolbar windows are
    // routed to RecordToolbarMouse instead of the generic event.
    case GridWindow::ScrollBar:
      return;
    case GridWindow::RSToolbar:
    case GridWindow::RSFirst:
    case GridWindow::RSPrevious:
    case GridWindow::RSNext:
    case GridWindow::RSLast:
    case GridWindow::RSTotal:
      RecordToolbarMouse(window, kind, button, shift, x, y, mode);
      return;
    case GridWindow::RSRecordNo:
      return;
  }
  RaiseMouseEvent(window, button, shift, x, y, mode, kind, hit);
  });
}

// The handlers of the windows' clicks: an error of any step leaves the grid idle and is reported.
void PropertyGridCore::OnClick(GridWindow window, int32_t x, int32_t y) {
  AtInputBoundary([&] {
    if (window == GridWindow::TreeContainer)
      OnTreeClick(x, y);
    else if (window == GridWindow::NameHeader)
      OnHeaderClick(true);
    else if (window == GridWindow::ValueHeader)
      OnHeaderClick(false);
    else if (const int b = RecordButtonIndex(window); b >= 0)
      OnRecordButtonClick(b, x, y);
  });
}

void PropertyGridCore::OnDblClick(GridWindow window, int32_t x, int32_t y) {
  AtInputBoundary([&] {
    if (window == GridWindow::TreeContainer)
      OnTreeDblClick(x, y);
    else if (window == GridWindow::Background)
      containerSplitter_.ContainerDblClick();
    else if (window == GridWindow::HeaderContainer)
      headerSplitter_.ContainerDblClick();
  });
}

void PropertyGridCore::OnTabsLostFocus() {
  m_bTabsFocused = false;
  if (view_) view_->RepaintTabs();
}

void PropertyGridCore::RaiseMouseEvent(GridWindow window, int16_t button, int16_t shift, float x, float y,
                                       int16_t scaleMode, int32_t kind, int32_t hitItem) {
  // Unknown kinds, or no host event sink, raise nothing.
  if (kind < 0 || kind > 2 || !events_) return;
  // The point is rounded to a whole pixel and shifted by the window's offset inside the control,
  // then converted back. The host therefore sees control-relative coordinates: pixel y 10 in a
  // window 30 pixels down becomes 40.
  const Point offset = OffsetInControl(window);
  const double px = static_cast<double>(Nearest(ToPx(x, scaleMode, Axis::Horizontal))) + offset.x;
  const double py = static_cast<double>(Nearest(ToPx(y, scaleMode, Axis::Vertical))) + offset.y;
  float cx = static_cast<float>(FromPx(px, scaleMode, Axis::Horizontal));
  float cy = static_cast<float>(FromPx(py, scaleMode, Axis::Vertical));
  if (kind == 0)
    events_->MouseDown(button, shift, cx, cy, hitItem);
  else if (kind == 1)
    events_->MouseMove(button, shift, cx, cy, hitItem);
  else
    events_->MouseUp(button, shift, cx, cy, hitItem);
}

// ---- clicks on the rows and headers ----

void PropertyGridCore::OnTreeClick(int32_t x, int32_t y) {
  const CNodeRef row = NodeFromPoint(static_cast<float>(x), static_cast<float>(y));
  if (!row) return;
  const Rect& name = row->GetNameRect();
  // Only a drawn box toggles: a row with children under a style that draws boxes.
  const bool boxDrawn =
      row->ChildCount() > 0 &&
      (settings_.TreeStyle == zkPlusMinusText || settings_.TreeStyle == zkTreeLinesPlusMinusText);
  // The plus/minus box's rectangle is relative to the name cell, so the click is shifted by the
  // name rectangle's corner; with name.left 16, x 20 is tested as 4.
  if (boxDrawn && Utils::PtInRectF(static_cast<float>(static_cast<double>(x) - name.left),
                                   static_cast<float>(static_cast<double>(y) - name.top), row->GetButtonRect())) {
    Guarded([&] { row->SetExpanded(!row->Expanded()); });
    return;
  }
  SelectNode(row);
}

// A double-click toggles expansion of whatever row is hit; a property row with an active editor
// then has that editor opened.
void PropertyGridCore::OnTreeDblClick(int32_t x, int32_t y) {
  const CNodeRef row = NodeFromPoint(static_cast<float>(x), static_cast<float>(y));
  if (!row) return;
  Guarded([&] { row->SetExpanded(!row->Expanded()); });
  if (!row->IsCategory() && activeEditor_) OpenEditor(false);
}

void PropertyGridCore::OnHeaderClick(bool nameHeader) {
  if (!settings_.SortOnHeaderClick) return;
  // The first click on an unsorted grid keeps the current order and only turns sorting on; later
  // clicks flip the order.
  if (settings_.Sorted) settings_.SortOrder = settings_.SortOrder == zkAscending ? zkDescending : zkAscending;
  settings_.Sorted = true;
  SortNodes(nullptr, settings_.SortOrder, nameHeader);
  SelectNode(nullptr);
  UpdateVisibleNodes();
  if (view_) view_->RepaintHeaders();
  RefreshTree();
}

// ---- wheel ----

void PropertyGridCore::OnMouseWheel(int32_t delta) {
  // Without a visible scroll bar that has a range, the wheel does nothing and any partial notch is
  // dropped.
  if (!scroll_.Visible || scroll_.Min >= scroll_.Max) {
    wheelRest_ = 0;
    return;
  }
  // Parts of a notch add up until they make a whole one.
  const int64_t rest = int64_t{wheelRest_} + delta;
  if (std::llabs(rest) < 120) {
    wheelRest_ = static_cast<int32_t>(rest);
    return;
  }
  // Whole notches are rounded half to even and negated, so a positive delta moves toward Min. A
  // delta of 300 gives 2.5, which rounds to 2, so the scroll value drops by 2 and 60 is kept. A
  // delta of 180 gives 2 notches and keeps -60. 64-bit arithmetic and the clamps keep the rest
  // within a notch and the value within the range.
  const int64_t n = -static_cast<int64_t>(RoundHalfEven(static_cast<double>(rest) / 120.0));
  wheelRest_ = static_cast<int32_t>(std::clamp<int64_t>(rest + n * 120, -119, 119));
  const int64_t value = std::clamp<int64_t>(int64_t{scroll_.Value} + n, scroll_.Min, scroll_.Max);
  SetScrollValue(static_cast<int32_t>(value));
}

// ---- the in-place tooltip ----

void PropertyGridCore::OnTreeMouseMove(int32_t x, int32_t y) {
  // Nothing changes while the pointer stays on the cell the tip was last positioned for.
  const CNodeRef row = NodeFromPoint(static_cast<float>(x), static_cast<float>(y));
  if (!row) return;
  const CPropertyRef property = row->IsCategory() ? nullptr : row->Property();
  const bool unicode = row->IsCategory() ? settings_.Unicode : property && property->Unicode();
  const int32_t column = ColumnFromPoint(x);
  if (row->Index() == m_nTipNode && column == m_nTipColumn) return;
  Rect cell = GetCellRect(*row, column);
  std::u16string text;
  try {
    // Column 1 shows the row's name; column 2 shows a property's formatted text or a category's
    // value text. A failure to produce the text leaves it empty.
    text = column == 1 ? row->Name() : property ? property->FormattedText() : row->Value().toText();
  } catch (const std::exception&) {
    text.clear();
  }
  const bool bold = row->Bold(), italic = row->Italic();
  if (tooltip_) tooltip_->SetFont(font_, bold, italic);
  const int64_t textWidth =
      metrics_ ? metrics_->TextExtent(Utils::DecodeUnicodeText(text), font_, bold, italic).x : 0;
  // A colour editor's swatch, as wide as the cell is tall, is counted into the text's width in the
  // value column.
  const int64_t extra =
      column == 2 && property && property->EditorType() == zkColorEditor ? int64_t{cell.bottom} - cell.top : 0;
  cell.left += 2;
  cell.right += 2;
  const int64_t indent = column == 1 ? row->TextIndent() : 0;
  if (!tooltip_) return;
  // When text, swatch, indent and 4 pixels of margin fit inside the cell, the tip's text is
  // emptied so nothing pops. For example, 90 + 10 + 4 = 104 is under a 110-pixel cell.
  if (textWidth + extra + indent + 4 < int64_t{cell.right} - cell.left) {
    tooltip_->SetText(u"");
    return;
  }
  tooltip_->SetToolRect(cell);
  // Row colours fall back to the grid's property colours.
  tooltip_->SetColors(ColorOrDefault(row->BackColor(), settings_.PropertyBackColor),
                      ColorOrDefault(row->ForeColor(), settings_.PropertyForeColor));
  tooltip_->SetText(text);
  tooltip_->SetUnicode(unicode);
  tooltip_->Activate(true);
}

// Returns false when no row is hit or the tip already sits on this cell. Otherwise it records the
// cell, moves it past the swatch (height minus 4) or the text indent, and places the tip window
// one pixel left of the text.
bool PropertyGridCore::PositionToolTip(int32_t x, int32_t y) {
  const CNodeRef row = NodeFromPoint(static_cast<float>(x), static_cast<float>(y));
  if (!row) return false;
  const int32_t column = ColumnFromPoint(x);
  if (row->Index() == m_nTipNode && column == m_nTipColumn) return false;
  m_nTipNode = row->Index();
  m_nTipColumn = column;
  Rect cell = GetCellRect(*row, column);
  const CPropertyRef property = row->IsCategory() ? nullptr : row->Property();
  const int32_t b =
      column == 2 && property && property->EditorType() == zkColorEditor ? cell.bottom - cell.top - 4 : 0;
  const int32_t c = column == 1 ? row->TextIndent() : 0;
  cell.left += b + c;
  cell.right += b + c;
  if (tooltip_) {
    tooltip_->SetToolWindowPos(cell.left - 1, cell.top);
    tooltip_->AdjustRect(cell);
  }
  return true;
}

void PropertyGridCore::ToolTipPopped() {
  // Clearing the remembered cell lets the next move over the same cell position the tip again.
  m_nTipNode = 0;
  m_nTipColumn = 0;
}

void PropertyGridCore::DateEditorClosedUp() {
  // Only a date editor is committed when its drop-down closes; other editors are left open.
  if (activeEditor_ && IsDateEditor(activeEditor_)) CommitActiveEditor(true);
}

}  // namespace zkprop

// The record toolbar: a strip under the rows with first, previous, next and last
// buttons, the record number box and the count label, laid out, enabled and
// driven here; the window layer paints and places what this decides.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "ColorUtils.h"
#include "Utils.h"
#include "GridWindowNode.h"
#include "PropertyGridCore.h"

namespace zkprop {

using namespace px::automation;
using namespace gridunits;
using px::gdi::Point;
using px::gdi::Rect;

namespace {

// Lays out, enables and drives the record toolbar's four move buttons, its record number box and
// its count label, and decides how their arrows are drawn; the view only paints and places
// windows. Button indexes 0 to 3 (first, previous, next, last) map through the two tables below to
// their windows and to the hit codes raised with mouse events. UpdateRecordsetInfo and
// RecordToolbarAfterMove set the enabled flags from the bound recordset's cursor type, record
// count, bof/eof and move reason. OnRecordButtonClick and OnRecordNumberChange move the recordset.
// The pressed and hot buttons are held as shared pointers into recordButtons_, and with a view
// present each change repaints both the old and the new button.
constexpr GridWindow kButtonWindows[4] = {GridWindow::RSFirst, GridWindow::RSPrevious, GridWindow::RSNext,
                                          GridWindow::RSLast};
// Hit codes passed to RaiseMouseEvent, in the same order as kButtonWindows.
constexpr int32_t kButtonHits[4] = {zkRSToolbarFirstButton, zkRSToolbarPreviousButton, zkRSToolbarNextButton,
                                    zkRSToolbarLastButton};
// Indexes into both tables and into recordButtonEnabled_ and recordButtons_.
constexpr int kFirst = 0, kPrevious = 1, kNext = 2, kLast = 3;

}  // namespace

// Finds a window's button index by linear search. The strip, the number box, the label and any
// other window give -1, which callers use to tell buttons apart.
int PropertyGridCore::RecordButtonIndex(GridWindow window) {
  for (int i = 0; i < 4; ++i)
    if (kButtonWindows[i] == window) return i;
  return -1;
}

// The index is masked to 0 to 3, so 5 gives RSPrevious.
GridWindow PropertyGridCore::RecordButtonWindow(int index) { return kButtonWindows[index & 3]; }

// The local flag is what clicks, edges and arrow colours read; it is mirrored to the view window
// when a view exists. The index must be 0 to 3.
void PropertyGridCore::SetRecordButtonEnabled(int index, bool enabled) {
  recordButtonEnabled_[static_cast<size_t>(index)] = enabled;
  if (view_) view_->SetWindowEnabled(kButtonWindows[index], enabled);
}

void PropertyGridCore::SetRecordNumberText(std::u16string text) {
  // Equal text is dropped, so loading the same position again sends nothing to the box and raises
  // no change back.
  if (text == recordNumberText_) return;
  recordNumberText_ = std::move(text);
  // The box tells its change back (OnRecordNumberChange), as every change of its text does.
  if (view_) view_->SetRecordNumberText(recordNumberText_);
}

void PropertyGridCore::SetRecordCountCaption(std::u16string caption) {
  // The caption is forwarded even when unchanged; the layout reads recordCountCaption_ to size the
  // label.
  recordCountCaption_ = std::move(caption);
  if (view_) view_->SetRecordCountCaption(recordCountCaption_);
}

void PropertyGridCore::LayoutRecordsetToolbar() {
  // Placing the strip resizes it, whose Resize lays it out again: once is enough.
  if (layingOutToolbar_) return;
  // Reset's destructor clears the flag on every way out, including when a measuring step throws.
  layingOutToolbar_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{layingOutToolbar_};
  WindowNode& strip = Node(GridWindow::RSToolbar);
  // When hidden, the strip collapses to zero height at its current top, and the stored height
  // drops to 0 so no room is kept for it.
  if (!IsRecordsetToolbarVisible()) {
    strip.SetVisible(false);
    const Rect r = strip.state.rect;
    strip.MovePixels({r.left, r.top, r.right, r.top});
    recordToolbarHeight_ = 0;
    return;
  }
  strip.SetVisible(true);
  Point ag{0, 0};
  // Measures "Ag" in the toolbar font. Without metrics the extent stays 0, which gives boxW 0 and
  // boxH 2.
  if (metrics_) Step([&] { ag = metrics_->TextExtent(u"Ag", toolbarFont_, false, false); });
  // For an extent of 15 by 13: boxW = (15/2)*8 = 56 (integer halving), boxH = 15, and each button
  // is a square of side 15.
  const int32_t boxW = Clamp32(int64_t{ag.x / 2} * 8), boxH = Clamp32(int64_t{ag.y} + 2), s = boxH;
  // Negative sizes become 0, and left, right and bottom are clamped to 32 bits, so a tiny
  // container cannot give an inverted rect.
  auto place = [&](GridWindow w, int64_t left, int32_t top, int32_t width, int32_t height, bool visible) {
    WindowNode& n = Node(w);
    n.SetVisible(visible);
    const int32_t l = Clamp32(left);
    n.MovePixels({l, top, Clamp32(int64_t{l} + std::max(0, width)), Clamp32(int64_t{top} + std::max(0, height))});
  };
  // Pieces run left to right from x 4: First, Previous, then the number box and label when shown,
  // then Next and Last. With s 15 and boxW 56, First spans 4 to 19, Previous 19 to 34, and the box
  // 34 to 90.
  int64_t x = 4;
  place(GridWindow::RSFirst, x, 0, s, boxH, true);
  x += s;
  place(GridWindow::RSPrevious, x, 0, s, boxH, true);
  x += s;
  if (m_bRecordNumberShown) {
    place(GridWindow::RSRecordNo, x, 0, boxW, boxH, true);
    x += boxW;
  } else {
    Node(GridWindow::RSRecordNo).SetVisible(false);
  }
  Point label{0, 0};
  // The label is sized from the current caption, so SetRecordCountCaption must run before this
  // layout, as UpdateRecordsetInfo does.
  if (view_) Step([&] { label = view_->RecordCountLabelSize(recordCountCaption_); });
  if (m_bRecordNumberShown) {
    // The label is centred on the box height: boxH 15 and a label height of 13 give a top of 1.
    place(GridWindow::RSTotal, x, Nearest((boxH - label.y) / 2.0), label.x, label.y, true);
    x += label.x;
  } else {
    Node(GridWindow::RSTotal).SetVisible(false);
  }
  place(GridWindow::RSNext, x, 0, s, boxH, true);
  x += s;
  place(GridWindow::RSLast, x, 0, s, boxH, true);
  const Rect& tabs = Node(GridWindow::TabContainer).state.rect;
  const int32_t stripH = Clamp32(int64_t{boxH} + 4);
  // The strip sits 4 px in from the tab container's left edge, 2 px above its bottom, and is 8 px
  // narrower. A 200 by 300 container with stripH 19 gives the rect (4, 279, 196, 298).
  place(GridWindow::RSToolbar, 4, Clamp32(int64_t{tabs.bottom - tabs.top} - stripH - 2),
        Clamp32(int64_t{tabs.right - tabs.left} - 8), stripH, true);
  // Stored in the container's Y scale rather than in pixels, for RecordsetToolbarHeight.
  recordToolbarHeight_ = Node(GridWindow::TabContainer).ScaleYFromPixels(stripH);
}

void PropertyGridCore::UpdateRecordsetInfo(const RecordsetRef& recordset) {
  // A null recordset leaves the flags, captions and layout unchanged.
  if (!recordset) return;
  m_bRecordNumberShown = true;
  if (view_) view_->SetWindowEnabled(GridWindow::RSTotal, true);
  // Forward-only cursors get First, Previous and Last disabled. This method only ever disables
  // buttons; enabling is left to RecordToolbarAfterMove and OnRecordNumberChange.
  if (recordset->cursorType() == rs::adOpenForwardOnly)
    for (const int b : {kFirst, kPrevious, kLast}) SetRecordButtonEnabled(b, false);
  const int32_t count = recordset->recordCount();
  // A negative count shows " 0", empties the box, and hides both the box and the label in the
  // layout below.
  if (count < 0) {
    SetRecordCountCaption(u" 0");
    SetRecordNumberText(u"");
    m_bRecordNumberShown = false;
  } else {
    // A count of 25 gives the caption " of 25 ", shown right after the number box.
    SetRecordCountCaption(u" of " + Utils::Decimal(count) + u" ");
    m_bRecordNumberShown = true;
  }
  // Layout runs after the caption is set so the label is measured with it, and before bof/eof so
  // only the flags change afterwards.
  LayoutRecordsetToolbar();
  if (recordset->bof())
    for (const int b : {kFirst, kPrevious}) SetRecordButtonEnabled(b, false);
  if (recordset->eof())
    for (const int b : {kNext, kLast}) SetRecordButtonEnabled(b, false);
}

void PropertyGridCore::RecordToolbarAfterMove(int32_t reason) {
  const RecordsetRef recordset = m_RecordSet;
  // The cursor, count and bof/eof rules are applied first. The switch then sets pairs of buttons
  // by how the record was reached, so its settings win.
  UpdateRecordsetInfo(recordset);
  auto both = [&](int a, int b, bool enabled) {
    SetRecordButtonEnabled(a, enabled);
    SetRecordButtonEnabled(b, enabled);
  };
  switch (reason) {
    case rs::adRsnMoveFirst:
      both(kFirst, kPrevious, false);
      both(kNext, kLast, true);
      break;
    case rs::adRsnMoveNext:
      // Moving forward re-enables First and Previous unless the cursor is forward-only; Next and
      // Last keep what eof left them.
      if (recordset->cursorType() != rs::adOpenForwardOnly) both(kFirst, kPrevious, true);
      break;
    case rs::adRsnMovePrevious:
      // Landing on bof after moving back turns First and Previous off; Next and Last come back on
      // in either case.
      if (recordset->bof()) both(kFirst, kPrevious, false);
      both(kNext, kLast, true);
      break;
    case rs::adRsnMoveLast:
      // On the last record, Next and Last are off, and First and Previous are on unless the cursor
      // is forward-only.
      if (recordset->cursorType() != rs::adOpenForwardOnly) both(kFirst, kPrevious, true);
      both(kNext, kLast, false);
      break;
    // Other reasons keep what UpdateRecordsetInfo set.
    default:
      break;
  }
  RefreshRecordsetToolbar();
}

void PropertyGridCore::RefreshRecordsetToolbar() {
  if (!view_) return;
  // Repaints the strip and the four buttons; the number box and the label are not repainted here.
  for (const GridWindow w : {GridWindow::RSToolbar, GridWindow::RSLast, GridWindow::RSNext, GridWindow::RSFirst,
                             GridWindow::RSPrevious})
    view_->RepaintWindow(w);
}

// ---- pressed and hot buttons ----

void PropertyGridCore::SetPressedRecordButton(int index) {
  // A negative index clears the pressed button. Choosing the button already pressed returns early
  // and repaints nothing.
  const std::shared_ptr<CButton> button = index >= 0 ? recordButtons_[static_cast<size_t>(index)] : nullptr;
  if (button == m_PressedButton) return;
  // The former index is taken before the pointer is replaced, so both the old and the new button
  // get repainted.
  const int former = RecordButtonIndexOf(m_PressedButton);
  m_PressedButton = button;
  if (view_) {
    if (former >= 0) view_->RepaintWindow(kButtonWindows[former]);
    if (index >= 0) view_->RepaintWindow(kButtonWindows[index]);
  }
}

void PropertyGridCore::SetHotRecordButton(int index) {
  // Same pattern as SetPressedRecordButton, for the hover state that RecordButtonEdge reads.
  const std::shared_ptr<CButton> button = index >= 0 ? recordButtons_[static_cast<size_t>(index)] : nullptr;
  if (button == m_HotButton) return;
  const int former = RecordButtonIndexOf(m_HotButton);
  m_HotButton = button;
  if (view_) {
    if (former >= 0) view_->RepaintWindow(kButtonWindows[former]);
    if (index >= 0) view_->RepaintWindow(kButtonWindows[index]);
  }
}

// Matches by shared-pointer identity. A null pointer, or one not held in recordButtons_, gives -1.
int PropertyGridCore::RecordButtonIndexOf(const std::shared_ptr<CButton>& button) const {
  if (!button) return -1;
  for (int i = 0; i < 4; ++i)
    if (recordButtons_[static_cast<size_t>(i)] == button) return i;
  return -1;
}

void PropertyGridCore::TrackMouseLeave() {
  // Only raises the flag; OnRecordToolbarLeave acts on it once and then lowers it.
  if (!m_bHoverTracking) m_bHoverTracking = true;
}

void PropertyGridCore::OnRecordToolbarLeave() {
  // A leave with no earlier kind-1 event on a button or the strip is ignored.
  if (!m_bHoverTracking) return;
  m_bHoverTracking = false;
  SetHotRecordButton(-1);
  RefreshRecordsetToolbar();
}

// ---- mouse ----

void PropertyGridCore::RecordToolbarMouse(GridWindow window, int32_t kind, int16_t button, int16_t shift, float x,
                                          float y, int16_t mode) {
  // On a button, kind 0 marks it pressed, and kind 1 makes it hot and arms leave tracking. Every
  // kind is then raised with that button's hit code.
  const int index = RecordButtonIndex(window);
  if (index >= 0) {
    if (kind == 0) SetPressedRecordButton(index);
    if (kind == 1) {
      TrackMouseLeave();
      SetHotRecordButton(index);
    }
    RaiseMouseEvent(window, button, shift, x, y, mode, kind, kButtonHits[index]);
    return;
  }
  if (window == GridWindow::RSToolbar) {
    // On the bare strip, kind 1 drops both the hot and the pressed button, so leaving a button for
    // the strip clears its highlight.
    if (kind == 1) {
      TrackMouseLeave();
      SetHotRecordButton(-1);
      SetPressedRecordButton(-1);
    }
    RaiseMouseEvent(window, button, shift, x, y, mode, kind, zkRSToolbar);
    return;
  }
  if (window == GridWindow::RSTotal) {
    // In the strip's coordinates, the strip as source.
    const Rect& r = Node(GridWindow::RSTotal).state.rect;
    const WindowNode& strip = Node(GridWindow::RSToolbar);
    // The label's pixel offset inside the strip is converted to the strip's scale and added, so
    // the event reads as a point on the strip. Windows other than buttons, strip and label raise
    // nothing.
    const float sx = static_cast<float>(x + strip.ScaleXFromPixels(r.left));
    const float sy = static_cast<float>(y + strip.ScaleYFromPixels(r.top));
    RaiseMouseEvent(GridWindow::RSToolbar, button, shift, sx, sy, mode, kind, zkRSToolbarInfo);
  }
}

void PropertyGridCore::OnRecordButtonClick(int index, int32_t xPx, int32_t yPx) {
  // Coordinates are relative to the button: a 15-pixel-wide button accepts xPx 0 through 14.
  const Rect& r = Node(kButtonWindows[index]).state.rect;
  // A release outside the button is no click: the button stays pressed.
  if (xPx < 0 || yPx < 0 || xPx >= r.right - r.left || yPx >= r.bottom - r.top) return;
  // A disabled button returns here too, so its pressed state stays until another press or a strip
  // event clears it.
  if (!recordButtonEnabled_[static_cast<size_t>(index)]) return;
  Guarded([&] {
    const RecordsetRef recordset = m_RecordSet;
    // An unbound or closed recordset makes no move. Next is skipped at eof, and any index other
    // than 0 to 2 moves last.
    if (!recordset || recordset->state() == rs::adStateClosed) return;
    switch (index) {
      case kFirst: recordset->moveFirst(); break;
      case kPrevious: recordset->movePrevious(); break;
      case kNext:
        if (!recordset->eof()) recordset->moveNext();
        break;
      default: recordset->moveLast(); break;
    }
  });
  // Reached only for a release inside an enabled button.
  SetPressedRecordButton(-1);
}

// ---- the record number box ----

void PropertyGridCore::OnRecordNumberChange(std::u16string text) {
  // The text is stored before any check, so a following SetRecordNumberText with the same text
  // sends nothing.
  recordNumberText_ = std::move(text);
  const RecordsetRef recordset = m_RecordSet;
  // Nothing bound, or an empty box: nothing to do and nothing to report.
  if (!recordset || recordNumberText_.empty()) return;
  // Digits are accumulated and the loop stops once past INT32_MAX, so the int64 cannot overflow.
  // "12x" is a type mismatch, "3000000000" is an overflow, and "0" or "00" are ignored without a
  // message.
  int64_t n = 0;
  bool number = true;
  for (const char16_t c : recordNumberText_) {
    if (c < u'0' || c > u'9') {
      number = false;
      break;
    }
    n = n * 10 + (c - u'0');
    if (n > INT32_MAX) break;
  }
  if (!number) {
    DisplayErrorBox(AutomationError(err::TypeMismatch, u"ZkProp", ErrorDescription(err::TypeMismatch)));
    return;
  }
  if (n > INT32_MAX) {
    DisplayErrorBox(AutomationError(err::Overflow, u"ZkProp", ErrorDescription(err::Overflow)));
    return;
  }
  if (n <= 0) return;
  const int32_t position = static_cast<int32_t>(n);
  bool differs = true;
  // Typing the position the recordset already has makes no move.
  Guarded([&] { differs = recordset->absolutePosition() != position; });
  if (!differs) return;
  try {
    recordset->setAbsolutePosition(position);
  } catch (const std::exception& e) {
    // Refused: reported once, the rows and buttons keep following the real position.
    ReportException(e);
    return;
  }
  // The rows are reloaded for the new position; then the buttons follow the position compared with
  // the count.
  Guarded([&] { LoadCurrentRecord(recordset); });
  Guarded([&] {
    const int32_t count = recordset->recordCount();
    // With count 10: position 10 or more disables Next and Last, 2 to 9 enables all four, and 1
    // disables First and Previous. The end test is checked first.
    if (position >= count) {
      SetRecordButtonEnabled(kNext, false);
      SetRecordButtonEnabled(kLast, false);
      SetRecordButtonEnabled(kPrevious, true);
      SetRecordButtonEnabled(kFirst, true);
    } else if (position > 1) {
      for (int b = 0; b < 4; ++b) SetRecordButtonEnabled(b, true);
    } else {
      SetRecordButtonEnabled(kNext, true);
      SetRecordButtonEnabled(kLast, true);
      SetRecordButtonEnabled(kPrevious, false);
      SetRecordButtonEnabled(kFirst, false);
    }
  });
  RefreshRecordsetToolbar();
}

// ---- drawing ----

PropertyGridCore::ArrowShape PropertyGridCore::RecordArrow(const Rect& r, bool left, bool bar) {
  // For a 16 by 16 rect at the origin, l = 4 and y0 = 4. A right arrow is (6,4), (10,8), (6,12)
  // with its tip at 10; a left arrow is (10,4), (6,8), (10,12) with its tip at 6.
  const double w = static_cast<double>(r.right) - r.left, h = static_cast<double>(r.bottom) - r.top;
  const int32_t l = Nearest(w / 4);
  ArrowShape a;
  const int32_t y0 = Nearest(r.top + (h - 2.0 * l) / 2);
  if (left) {
    const int32_t x0 = Nearest(r.right - (w - l) / 2);
    a.points = {Point{x0, y0}, Point{x0 - l, y0 + l}, Point{x0, y0 + 2 * l}};
    a.tipX = x0 - l;
  } else {
    const int32_t x0 = Nearest(r.left + (w - l) / 2);
    a.points = {Point{x0, y0}, Point{x0 + l, y0 + l}, Point{x0, y0 + 2 * l}};
    a.tipX = x0 + l;
  }
  a.bar = bar;
  a.barTop = y0;
  // The bar runs from y0 to one past the lowest point: 13 in the example above.
  a.barEnd = y0 + 2 * l + 1;
  return a;
}

// Edge style for drawing: 0 for a disabled or idle button, 1 for pressed, 2 for hot. Pressed wins
// when a button is both.
int PropertyGridCore::RecordButtonEdge(int index) const {
  if (!recordButtonEnabled_[static_cast<size_t>(index)]) return 0;
  const std::shared_ptr<CButton>& b = recordButtons_[static_cast<size_t>(index)];
  if (b && b == m_PressedButton) return 1;
  if (b && b == m_HotButton) return 2;
  return 0;
}

OLE_COLOR PropertyGridCore::RecordArrowColor(int index, OLE_COLOR back) const {
  const OLE_COLOR colour = TranslateColor(settings_.ForeColor);
  if (recordButtonEnabled_[static_cast<size_t>(index)]) return colour;
  const OLE_COLOR b = TranslateColor(back);
  // Enabled arrows use the foreground colour. Disabled ones blend foreground and background at
  // 0.75, with the one whose low 24 bits are larger passed first.
  const OLE_COLOR larger = (colour & 0xFFFFFF) >= (b & 0xFFFFFF) ? colour : b;
  const OLE_COLOR smaller = larger == colour ? b : colour;
  return ColorUtils::BlendColors(larger, smaller, 0.75f);
}

}  // namespace zkprop

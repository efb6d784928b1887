// The grid's windows, units, layout, visible rows and scrolling.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include "GridWindowNode.h"
#include "Utils.h"
#include "automation/Numbers.h"
#include "automation/Text.h"
#include "automation/Units.h"

namespace zkprop {

using namespace px::automation;
using px::gdi::Point;
using px::gdi::Rect;
using namespace gridunits;

namespace {

// This is each window's parent, indexed by the GridWindow value, so its order must follow the
// enumeration. Control is its own parent, which ends the walk in OffsetInControl.
constexpr GridWindow kParents[kGridWindowCount] = {
    GridWindow::Control,          // Control
    GridWindow::Control,          // Background
    GridWindow::Background,       // TabContainer
    GridWindow::TabContainer,     // TreeContainer
    GridWindow::TreeContainer,    // HeaderContainer
    GridWindow::HeaderContainer,  // NameHeader
    GridWindow::HeaderContainer,  // ValueHeader
    GridWindow::TreeContainer,    // ScrollBar
    GridWindow::Background,       // DescPane
    GridWindow::TabContainer,     // RSToolbar
    GridWindow::RSToolbar,        // RSFirst
    GridWindow::RSToolbar,        // RSPrevious
    GridWindow::RSToolbar,        // RSNext
    GridWindow::RSToolbar,        // RSLast
    GridWindow::RSToolbar,        // RSRecordNo
    GridWindow::RSToolbar,        // RSTotal
};

}  // namespace

// ---- window records ----

void PropertyGridCore::WindowNode::MoveUnits(double left, double top, double width, double height) {
  // Units are converted in the parent's scale mode and rounded. Width and height are clamped to
  // zero or more, and right and bottom are summed in 64 bits and clamped to the int32 range.
  const int16_t pm = ParentMode();
  const int32_t l = Nearest(ToPx(left, pm, Axis::Horizontal));
  const int32_t t = Nearest(ToPx(top, pm, Axis::Vertical));
  const int32_t w = std::max(0, Nearest(ToPx(width, pm, Axis::Horizontal)));
  const int32_t h = std::max(0, Nearest(ToPx(height, pm, Axis::Vertical)));
  MovePixels({l, t, Clamp32(int64_t{l} + w), Clamp32(int64_t{t} + h)});
}

void PropertyGridCore::WindowNode::MovePixels(const Rect& wanted) {
  Rect r = wanted;
  // An inverted rectangle collapses to zero size. The view hears of every move, but WindowResized
  // runs only when the size changes, so a pure move does not relay out the children.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  if (r == state.rect) return;
  const bool sized = r.right - r.left != state.rect.right - state.rect.left ||
                     r.bottom - r.top != state.rect.bottom - state.rect.top;
  state.rect = r;
  if (core_.view_) core_.view_->PlaceWindow(id_, r, state.visible);
  if (sized) core_.WindowResized(id_);
}

double PropertyGridCore::WindowNode::Width() const {
  // Width and Height are in the parent's units. ScaleWidth and ScaleHeight are in the window's own
  // units, and for the tree container they give only the client area inside its border.
  return FromPx(state.rect.right - state.rect.left, ParentMode(), Axis::Horizontal);
}
double PropertyGridCore::WindowNode::Height() const {
  return FromPx(state.rect.bottom - state.rect.top, ParentMode(), Axis::Vertical);
}
void PropertyGridCore::WindowNode::SetVisible(bool visible) {
  if (visible == state.visible) return;
  state.visible = visible;
  if (core_.view_) core_.view_->PlaceWindow(id_, state.rect, visible);
}
double PropertyGridCore::WindowNode::ScaleWidth() const {
  if (id_ == GridWindow::TreeContainer) return FromPx(core_.TreeWidthPixels(), Mode(), Axis::Horizontal);
  return FromPx(state.rect.right - state.rect.left, Mode(), Axis::Horizontal);
}
double PropertyGridCore::WindowNode::ScaleHeight() const {
  if (id_ == GridWindow::TreeContainer) return FromPx(core_.TreeHeightPixels(), Mode(), Axis::Vertical);
  return FromPx(state.rect.bottom - state.rect.top, Mode(), Axis::Vertical);
}
double PropertyGridCore::WindowNode::ScaleXFromPixels(double p) const { return FromPx(p, Mode(), Axis::Horizontal); }
double PropertyGridCore::WindowNode::ScaleYFromPixels(double p) const { return FromPx(p, Mode(), Axis::Vertical); }
double PropertyGridCore::WindowNode::ScaleXToPixels(double u) const { return ToPx(u, Mode(), Axis::Horizontal); }
double PropertyGridCore::WindowNode::ScaleYToPixels(double u) const { return ToPx(u, Mode(), Axis::Vertical); }
void PropertyGridCore::WindowNode::SetMousePointer(int32_t pointer) {
  if (core_.view_) core_.view_->SetMousePointer(id_, pointer);
}
void PropertyGridCore::WindowNode::SetDragLine(bool shown, int32_t orientation, int32_t pixels) {
  if (core_.view_) core_.view_->SetDragLine(id_, shown, orientation, pixels);
}
void PropertyGridCore::WindowNode::SetDragging(bool on) {
  if (core_.view_) core_.view_->SetDragging(id_, on);
}

void PropertyGridCore::SplitterHandlers::LocationChanged(CSplitter& splitter) {
  // The header splitter only resizes the columns. The other splitter changes the tree's height, so
  // the whole control is relaid out and the description repainted.
  if (&splitter == &core_.headerSplitter_) {
    core_.HeaderSplitterMoved();
  } else {
    core_.LayoutControl();
    if (core_.view_) core_.view_->RepaintDescription();
  }
}

void PropertyGridCore::SplitterHandlers::SplitterDblClick(CSplitter& splitter) {
  if (&splitter == &core_.headerSplitter_) core_.ResetColumnDivider();
}

void PropertyGridCore::MakeWindows() {
  // windows_ is indexed by the GridWindow value, which Node relies on. The splitters keep a
  // pointer to splitterHandlers_, so the handlers must outlive them.
  for (int32_t i = 0; i < kGridWindowCount; ++i)
    windows_[i] = std::make_unique<WindowNode>(*this, static_cast<GridWindow>(i), kParents[i]);
  // The record toolbar's strip starts hidden.
  windows_[static_cast<size_t>(GridWindow::RSToolbar)]->state.visible = false;
  splitterHandlers_ = std::make_unique<SplitterHandlers>(*this);
  headerSplitter_ = CSplitter(splitterHandlers_.get());
  containerSplitter_ = CSplitter(splitterHandlers_.get());
}

PropertyGridCore::WindowNode& PropertyGridCore::Node(GridWindow window) const {
  return *windows_[static_cast<size_t>(window)];
}

const PropertyGridCore::WindowState& PropertyGridCore::Window(GridWindow window) const { return Node(window).state; }
double PropertyGridCore::ScaleWidth(GridWindow window) const { return Node(window).ScaleWidth(); }
double PropertyGridCore::ScaleHeight(GridWindow window) const { return Node(window).ScaleHeight(); }

Point PropertyGridCore::OffsetInControl(GridWindow window) const {
  int64_t x = 0, y = 0;
  // Each ancestor's left and top are added up to Control, plus the tree's border once the walk
  // passes the tree container. A window at (5,5) inside a tree container at (10,20) with a border
  // of 2, whose own ancestors sit at 0, ends at (17,27).
  for (GridWindow w = window; w != GridWindow::Control; w = kParents[static_cast<size_t>(w)]) {
    x += Node(w).state.rect.left;
    y += Node(w).state.rect.top;
    if (w == GridWindow::TreeContainer) {  // its children and its client lie inside its border
      x += TreeBorder();
      y += TreeBorder();
    }
  }
  return {Clamp32(x), Clamp32(y)};
}

void PropertyGridCore::InitWindows() {
  // Without metrics, the frame thickness is 4.
  const int32_t frame = metrics_ ? metrics_->FrameThickness() : 4;
  Point size = view_ ? view_->ClientSize(GridWindow::Control) : Point{};
  // Until the window has a size the control is laid out at 320 x 240 pixels, so
  // the splitters start with their proportions.
  if (size.x <= 0 || size.y <= 0) size = {320, 240};
  // Control's rectangle is set directly because it has no parent to place it. Background goes
  // through MovePixels so that the resize cascade runs.
  Node(GridWindow::Control).state.rect = {0, 0, size.x, size.y};
  Node(GridWindow::Background).MovePixels({0, 0, size.x, size.y});
  // The description splitter first: it sizes the tab container and so the
  // header container, whose width the divider starts from.
  containerSplitter_.init(&Node(GridWindow::Background), &Node(GridWindow::TabContainer),
                          &Node(GridWindow::DescPane), 1, frame);
  const double bh = ScaleHeight(GridWindow::Background);
  // The splitter sits at 80% of Background's height, giving the description pane the bottom fifth:
  // a background 3600 twips high puts it at 2880.
  containerSplitter_.SetSplitterLocation(static_cast<float>(bh - 0.2 * bh));
  headerSplitter_.init(&Node(GridWindow::HeaderContainer), &Node(GridWindow::NameHeader),
                       &Node(GridWindow::ValueHeader), 0, frame);
  // A bar 3 pixels wide is converted into the header container's units and rounded.
  headerSplitter_.SetSplitterbarSize(
      static_cast<int16_t>(Nearest(Node(GridWindow::HeaderContainer).ScaleXFromPixels(3))));
  headerSplitter_.SetSplitterLocation(static_cast<float>(ScaleWidth(GridWindow::HeaderContainer) / 2));
}

// MovePixels calls this only on a size change, and each container re-places its own children. The
// toolbar case is skipped while layingOutToolbar_ is set.
void PropertyGridCore::WindowResized(GridWindow window) {
  switch (window) {
    case GridWindow::Background:
      containerSplitter_.ContainerResize();
      break;
    case GridWindow::TabContainer:
      LayoutTabContainer();
      break;
    case GridWindow::HeaderContainer:
      headerSplitter_.ContainerResize();
      break;
    case GridWindow::RSToolbar:
      if (!layingOutToolbar_) LayoutRecordsetToolbar();
      break;
    default:
      break;
  }
}

// ---- units ----

int16_t PropertyGridCore::ScaleMode(GridWindow window) const {
  // The tree container uses the mode chosen by ScaleModeFromUnits and the scroll bar uses pixels;
  // every other window uses twips.
  if (window == GridWindow::TreeContainer) return treeScaleMode_;
  if (window == GridWindow::ScrollBar) return vbPixels;
  return vbTwips;
}

void PropertyGridCore::ScaleModeFromUnits(std::u16string_view units) {
  const std::u16string u = UpperCase(units);
  // The match ignores case, and an unknown or empty unit name falls back to pixels.
  int16_t mode = vbPixels;
  if (u == u"TWIP") mode = vbTwips;
  else if (u == u"POINT") mode = vbPoints;
  else if (u == u"PIXEL") mode = vbPixels;
  else if (u == u"CHARACTER") mode = vbCharacters;
  else if (u == u"INCH") mode = vbInches;
  else if (u == u"MILLIMETER") mode = vbMillimeters;
  else if (u == u"CENTIMETER") mode = vbCentimeters;
  treeScaleMode_ = mode;
}

// These conversions always use twips, whatever treeScaleMode_ is.
double PropertyGridCore::PixelsToScaleX(double p) const { return FromPx(p, vbTwips, Axis::Horizontal); }
double PropertyGridCore::PixelsToScaleY(double p) const { return FromPx(p, vbTwips, Axis::Vertical); }
double PropertyGridCore::ScaleXToPixels(double u) const { return ToPx(u, vbTwips, Axis::Horizontal); }
double PropertyGridCore::ScaleYToPixels(double u) const { return ToPx(u, vbTwips, Axis::Vertical); }

// Without metrics, the scroll bar is 17 pixels wide and the tree has no border.
int32_t PropertyGridCore::ScrollBarWidth() const { return metrics_ ? metrics_->VScrollWidth() : 17; }
int32_t PropertyGridCore::TreeBorder() const {
  return metrics_ ? std::max(0, metrics_->TreeFrameThickness(appearance_)) : 0;
}
int32_t PropertyGridCore::TreeWidthPixels() const {
  const Rect& r = Window(GridWindow::TreeContainer).rect;
  return std::max(0, Clamp32(int64_t{r.right} - r.left - 2 * int64_t{TreeBorder()}));
}
int32_t PropertyGridCore::TreeHeightPixels() const {
  const Rect& r = Window(GridWindow::TreeContainer).rect;
  return std::max(0, Clamp32(int64_t{r.bottom} - r.top - 2 * int64_t{TreeBorder()}));
}

// ---- layout ----

void PropertyGridCore::OnResize() {
  // A negative client size is clamped to zero. The active editor is committed before the relayout
  // moves its row.
  Step([&] {
    const Point size = view_ ? view_->ClientSize(GridWindow::Control) : Point{};
    Node(GridWindow::Control).state.rect = {0, 0, std::max(0, size.x), std::max(0, size.y)};
    Node(GridWindow::Background).MovePixels({0, 0, std::max(0, size.x), std::max(0, size.y)});
  });
  Step([&] { CommitActiveEditor(false); });
  Step([&] { LayoutControl(); });
}

// The order matters: the tab container places the tree container, then the headers, the scroll bar
// and the rows are fitted inside it.
void PropertyGridCore::LayoutControl() {
  Step([&] { LayoutTabContainer(); });
  const int32_t w = TreeWidthPixels();
  int32_t h = TreeHeightPixels();
  Step([&] {
    // Hidden headers keep their height but move up by that height, so they lie above the tree's
    // visible area.
    Node(GridWindow::HeaderContainer)
        .MovePixels({0, HeadersShown() ? 0 : -m_nHeaderHeight, w,
                     Clamp32(int64_t{HeadersShown() ? 0 : -m_nHeaderHeight} + std::max(0, m_nHeaderHeight))});
  });
  // t is the height the headers take, and the scroll bar fills what remains below them. Row
  // positions depend on the scroll bar's visibility, so UpdateScrollBar runs before
  // UpdateVisibleNodes.
  const int32_t t = HeadersShown() ? std::max(0, m_nHeaderHeight) : 0;
  h = std::max(0, h - t);
  Step([&] { UpdateScrollBar(); });
  Step([&] {
    const int32_t sb = ScrollBarWidth();
    Node(GridWindow::ScrollBar).MovePixels({w - sb, t, w, Clamp32(int64_t{t} + h)});
  });
  Step([&] { UpdateVisibleNodes(); });
  if (view_) view_->InvalidateRect({0, 0, w, TreeHeightPixels()});
}

void PropertyGridCore::LayoutTabContainer() {
  // With tabs shown, the tree container sits below them with a margin of 4 pixels on every side,
  // rounded in the tab container's units. Without tabs, it fills the tab container less the
  // toolbar's height.
  double b = 0, mx = 0, my = 0;
  const WindowNode& tabs = Node(GridWindow::TabContainer);
  if (settings_.ShowTabs) {
    Step([&] { LayoutTabs(); });
    b = m_nTabHeight;
    mx = Nearest(tabs.ScaleXFromPixels(4));
    my = Nearest(tabs.ScaleYFromPixels(4));
  }
  if (IsRecordsetToolbarVisible()) Step([&] { LayoutRecordsetToolbar(); });
  const double toolbar = RecordsetToolbarHeight();
  const double sw = tabs.ScaleWidth(), sh = tabs.ScaleHeight();
  Node(GridWindow::TreeContainer)
      .MoveUnits(mx, b + my, std::max(0.0, sw - 2 * mx), std::max(0.0, sh - b - 2 * my - toolbar));
}

void PropertyGridCore::LayoutTabs() {
  if (!metrics_) return;
  const WindowNode& tabs = Node(GridWindow::TabContainer);
  // The width comes from the wider caption and the height from the taller one. Unicode widens the
  // width by 2.5.
  const Point a = metrics_->TextExtent(settings_.AlphabeticTabCaption, font_, font_->Bold(), font_->Italic());
  const Point c = metrics_->TextExtent(settings_.CategorizedTabCaption, font_, font_->Bold(), font_->Italic());
  double width = std::max(a.x, c.x);
  const double height = std::max(a.y, c.y);
  if (settings_.Unicode) width *= 2.5;
  double tw = Nearest(tabs.ScaleXFromPixels(width));
  double th = Nearest(tabs.ScaleYFromPixels(height));
  // Each tab is 1.4 times the text width plus 10 pixels plus 3 units, and 1.5 times the text
  // height.
  tw = Nearest(tw * 1.4 + tabs.ScaleXFromPixels(10) + 3);
  th = Nearest(th * 1.5);
  const double sw = tabs.ScaleWidth();
  // If two tabs do not fit, each gets half the container's width less one pixel.
  if (sw <= 2 * tw) tw = Nearest(sw / 2 - tabs.ScaleXFromPixels(1));
  m_nTabWidth = static_cast<int32_t>(tw);
  m_nTabHeight = static_cast<int32_t>(th);
  m_rcAlphabeticTab = {0, 0, m_nTabWidth, m_nTabHeight};
  // The categorized tab sits right after the alphabetic one, on the same top line.
  m_rcCategorizedTab = {m_nTabWidth, 0, Clamp32(int64_t{2} * m_nTabWidth), m_nTabHeight};
}

// m_nHeaderHeight is kept in pixels and reported in twips.
int32_t PropertyGridCore::HeaderHeight() const { return Nearest(PixelsToScaleY(m_nHeaderHeight)); }

void PropertyGridCore::SetHeaderHeight(int32_t height) {
  const int32_t px = Nearest(ScaleYToPixels(height));
  if (px == m_nHeaderHeight) return;
  m_nHeaderHeight = px;
  LayoutControl();
}

void PropertyGridCore::HeaderSplitterMoved() {
  // The limit is the control's width less twice the scroll bar's width, with the scroll bar
  // counted only while it is visible.
  const double s = scroll_.Visible ? Nearest(PixelsToScaleX(ScrollBarWidth())) : 0;
  const double limit = ScaleWidth(GridWindow::Control) - 2 * s;
  if (headerSplitter_.SplitterLocation() <= limit || snappingBack_) {
    Step([&] { UpdateVisibleNodes(); });
    Step([&] { PositionEditor(activeEditor_, editNode_); });
    RefreshTree();
  } else {
    // Back to the limit, once: a limit below the splitter's own minimum stays there.
    snappingBack_ = true;
    headerSplitter_.SetSplitterLocation(static_cast<float>(limit));
    snappingBack_ = false;
  }
  if (view_) view_->RepaintHeaders();
}

void PropertyGridCore::ResetColumnDivider() { SetColumnDivider(-1); }

void PropertyGridCore::SetColumnDivider(float position) {
  // A non-number or negative position uses the widest name from CalcNameColumnWidth.
  if (std::isnan(position) || position < 0) position = static_cast<float>(PixelsToScaleX(CalcNameColumnWidth()));
  const double s = scroll_.Visible ? Nearest(PixelsToScaleX(ScrollBarWidth())) : 0;
  const double sw = ScaleWidth(GridWindow::Control);
  // A position that does not fit is placed one pixel short of the control's width less twice the
  // scroll bar width.
  const double location = sw - 2 * s > position ? position : sw - PixelsToScaleX(1) - 2 * s;
  headerSplitter_.SetSplitterLocation(static_cast<float>(location));
  if (view_) view_->InvalidateRect({0, 0, TreeWidthPixels(), TreeHeightPixels()});
}

int32_t PropertyGridCore::MeasureDescription(const std::u16string& text) {
  if (!metrics_) return 0;
  const Rect& pane = Window(GridWindow::DescPane).rect;
  // The pane's width is reduced by 4 pixels, and the result is one row height plus 4 plus the
  // wrapped text height plus 4, summed in 64 bits and clamped.
  const int32_t width = std::max(0, pane.right - pane.left - 4);
  int64_t a = int64_t{m_nRowHeight} + 4;
  a += int64_t{metrics_->WrappedTextHeight(text, font_, width)} + 4;
  return Clamp32(a);
}

// ---- rows ----

CNodeRef PropertyGridCore::FirstDisplayRow() const {
  CNodeRef first = nodes_->FirstNode();
  // A hidden first node is skipped by moving to the next visible one.
  if (first && !first->IsVisible()) first = first->NextVisible();
  return first;
}

void PropertyGridCore::CalcRowHeight() {
  if (!metrics_) return;
  const int32_t h = metrics_->AgHeight(font_);
  int64_t rh = int64_t{h} + 4;
  // The row height is kept even: a font 13 high gives 17, which is odd, so 18 is used. The result
  // is never below 2.
  if (rh % 2 != 0) rh = int64_t{h} + 5;
  m_nRowHeight = std::max(2, Clamp32(rh));
}

void PropertyGridCore::MirrorScrollBar() {
  // m_bVScrollVisible follows scroll_.Visible, and the view receives every scroll field.
  m_bVScrollVisible = scroll_.Visible;
  if (view_)
    view_->SetScrollBar(scroll_.Min, scroll_.Max, scroll_.Value, scroll_.SmallChange, scroll_.LargeChange,
                        scroll_.Visible);
}

void PropertyGridCore::SetScrollValue(int32_t value) {
  // The upper bound is at least Min, so a reversed range collapses to Min. ScrollTree runs only on
  // an actual change.
  value = std::clamp(value, scroll_.Min, std::max(scroll_.Min, scroll_.Max));
  if (value == scroll_.Value) return;
  scroll_.Value = value;
  MirrorScrollBar();
  ScrollTree();
}

void PropertyGridCore::UpdateScrollBar() {
  const int32_t h = TreeHeightPixels() - (HeadersShown() ? m_nHeaderHeight : 0);
  // With no nodes or no displayed rows, the scroll bar is left as it is.
  if (nodes_->Count() == 0) return;
  int64_t n = 0;
  ForEachDisplayRow([&](const CNodeRef&) {
    ++n;
    return true;
  });
  if (n < 1) return;
  // f is the number of whole rows that fit. For example, h of 200 with rows 18 high gives f 11,
  // and 30 rows then give Max 19 and LargeChange 11.
  const int32_t f = std::max(0, h / RowHeight());
  if (f < n) {
    scroll_.SmallChange = 1;
    scroll_.LargeChange = f > 0 ? f : 1;
    scroll_.Min = 0;
    scroll_.Max = Clamp32(n - f);
    scroll_.Visible = true;
    // The clamp is decided before MirrorScrollBar, which sends the old value; SetScrollValue then
    // sends the clamped one.
    const bool clamp = scroll_.Value > scroll_.Max;
    MirrorScrollBar();
    if (clamp) SetScrollValue(scroll_.Max);
  } else {
    scroll_.Visible = false;
    MirrorScrollBar();
  }
}

Rect PropertyGridCore::GetCellRect(const CNode& row, int32_t column) const {
  const Rect& r = row.GetRowRect();
  const double location = ToPx(headerSplitter_.SplitterLocation(), ScaleMode(GridWindow::HeaderContainer),
                               Axis::Horizontal);
  // Column 1, the name, runs from the row's left edge to one pixel past the divider. The value
  // column runs from there to the tree's width, less the scroll bar's width while it is shown.
  const int32_t p = Clamp32(int64_t{Nearest(location)} + 1);
  if (column == 1) return {r.left, r.top, p, r.bottom};
  int64_t right = int64_t{Nearest(TreeWidthPixels() - location)} + p - 1;
  if (scroll_.Visible) right -= ScrollBarWidth();
  return {p, r.top, Clamp32(right), r.bottom};
}

void PropertyGridCore::UpdateVisibleNodes() {
  const int32_t rh = RowHeight();
  // The box size d is half the row height rounded and made even: a row 18 high gives 9 and then 8.
  int32_t d = Nearest(rh / 2.0);
  if (d % 2 != 0) d -= 1;
  const int32_t h = TreeHeightPixels();
  // Rows start under the headers and are shifted up by the scroll value times the row height.
  int64_t y = HeadersShown() ? m_nHeaderHeight : 0;
  int64_t w = TreeWidthPixels();
  if (scroll_.Visible) {
    y -= int64_t{scroll_.Value} * rh;
    w -= ScrollBarWidth();
  }
  const bool boxes = settings_.TreeStyle == zkPlusMinusText || settings_.TreeStyle == zkTreeLinesPlusMinusText;
  const double indentation = std::isfinite(m_fIndentation) ? m_fIndentation : 0.0;
  ForEachDisplayRow([&](const CNodeRef& row) {
    row->SetRowRect({0, Clamp32(y), Clamp32(w), Clamp32(y + rh)});
    y += rh;
    row->SetNameRect(GetCellRect(*row, 1));
    row->SetValueRect(GetCellRect(*row, 2));
    // Rows whose top lies below the tree's bottom get their row and cell rectangles but no indent,
    // button or picture geometry.
    if (row->GetRowRect().top > h) return true;
    // Level-1 rows get no indentation.
    const double level = row->Level() - 1;
    int32_t x;
    if (boxes) {
      const int32_t left = Nearest(indentation * level + 2);
      // The box is centred vertically: with rh 18 and d 8, its top is 5 and it spans 9 pixels
      // because of the +1.
      const int32_t top = Nearest((rh - d) / 2.0);
      const Rect box{left, top, Clamp32(int64_t{left} + d + 1), Clamp32(int64_t{top} + d + 1)};
      row->SetButtonRect(box);
      x = Clamp32(int64_t{box.right} + 2);
      // The tree line runs through the box's centre. Without boxes, it runs half a box width to
      // the right of the previous level's indent.
      row->SetTreeLinePosition(Nearest((static_cast<double>(box.left) + box.right) / 2));
    } else {
      x = Nearest(indentation * level);
      row->SetTreeLinePosition(Nearest(x + d / 2.0 - indentation));
    }
    const PictureRef picture = row->Picture();
    if (picture && picture->Type() != Picture::None) {
      // The picture's size is converted from HIMETRIC. A picture shorter than the row is centred
      // vertically, and the text starts 2 pixels after it.
      const int32_t pw = HimetricToPixels(picture->Width());
      const int32_t ph = HimetricToPixels(picture->Height());
      Rect pr{x, 0, Clamp32(int64_t{x} + pw), rh};
      if (ph < rh) {
        pr.top = (rh - ph) / 2;
        pr.bottom = pr.top + ph;
      }
      row->SetPictureRect(pr);
      x = Clamp32(int64_t{x} + pw + 2);
    }
    row->SetTextIndent(x);
    return true;
  });
}

int32_t PropertyGridCore::CalcNameColumnWidth() {
  if (!metrics_) return 0;
  int64_t widest = 0;
  ForEachDisplayRow([&](const CNodeRef& row) {
    // Each width is the name's text width plus the indent set by the last UpdateVisibleNodes plus
    // 5. Rows using the colour editor add one row height.
    int64_t width = int64_t{metrics_->TextExtent(row->Name(), font_, row->Bold(), row->Italic()).x} +
                    row->TextIndent() + 5;
    if (!row->IsCategory() && row->EditorType() == zkColorEditor) width += RowHeight();
    widest = std::max(widest, width);
    return true;
  });
  return Clamp32(widest);
}

// Returns true when no scrolling was needed, including for a null row, and false after it
// scrolled.
bool PropertyGridCore::EnsureVisible(const CNodeRef& row) {
  if (!row) return true;
  const int32_t topLimit = HeadersShown() ? m_nHeaderHeight : 0;
  const int32_t bottomLimit = TreeHeightPixels();
  const Rect& r = row->GetRowRect();
  double rh = static_cast<double>(r.bottom) - r.top;
  if (rh <= 0) rh = RowHeight();
  int64_t value;
  if (r.top < topLimit) {
    // A row above the top scrolls up by the rows it is hidden by, at least one. A row below the
    // bottom scrolls down by the hidden rows plus one: with rh 18, a bottom at 230 and a limit of
    // 200, 30/18 rounds to 2, giving 3.
    int64_t k = Nearest((static_cast<double>(topLimit) - r.top) / rh);
    if (k == 0) k = 1;
    value = int64_t{scroll_.Value} - k;
  } else if (r.bottom > bottomLimit) {
    value = int64_t{scroll_.Value} + Nearest((static_cast<double>(r.bottom) - bottomLimit) / rh) + 1;
  } else {
    return true;
  }
  value = std::min<int64_t>(value, scroll_.Max);
  value = std::max<int64_t>(value, scroll_.Min);
  SetScrollValue(Clamp32(value));
  return false;
}

void PropertyGridCore::ScrollTree() {
  const int32_t v = scroll_.Value;
  if (v == m_nTopRow) return;
  UpdateVisibleNodes();
  // dy is the old top minus the new one times the row height: moving from row 2 to row 5 with rows
  // 18 high gives -54.
  const int32_t dy = Clamp32((int64_t{m_nTopRow} - v) * RowHeight());
  m_nTopRow = v;
  // The view shifts the existing pixels only when there is no background picture; otherwise the
  // whole tree is repainted.
  if (!picture_ || picture_->Type() == Picture::None) {
    if (view_) view_->ScrollTree(dy);
  } else {
    RefreshTree();
  }
  if (activeEditor_) {
    // The edit is committed and the editor moved to its row's new place. The headers are raised
    // back above it.
    CommitActiveEditor(true);
    PositionEditor(activeEditor_, editNode_);
    if (view_) view_->RaiseHeaders();
  }
  if (tooltip_) tooltip_->SetText(u"");
}

void PropertyGridCore::PositionEditor(const CEditorRef& editor, const CNodeRef& row) {
  if (!editor || !row) return;
  try {
    const int16_t m = editor->ScaleMode();
    const Rect& v = row->GetValueRect();
    // The value cell is converted into the editor's own scale mode. The top is inset by one pixel
    // when no grid lines are drawn, and the bottom is always inset by one.
    const bool gridNone = settings_.Grid < zkGridSolid || settings_.Grid > zkVertDotted;
    const double left = Nearest(FromPx(v.left, m, Axis::Horizontal));
    const double top = Nearest(FromPx(gridNone ? static_cast<double>(v.top) + 1 : v.top, m, Axis::Vertical));
    const double right = Nearest(FromPx(v.right, m, Axis::Horizontal));
    const double bottom = Nearest(FromPx(static_cast<double>(v.bottom) - 1, m, Axis::Vertical));
    editor->Move(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                 static_cast<float>(bottom - top));
  } catch (const std::exception&) {
    // An editor that cannot move stays where it is.
  }
}

std::vector<PropertyGridCore::PaintRow> PropertyGridCore::RowsToPaint(const Rect& update) const {
  std::vector<PaintRow> out;
  CNodeRef last;
  ForEachDisplayRow([&](const CNodeRef& row) {
    last = row;
    const Rect& r = row->GetRowRect();
    // Only rows that strictly overlap the update rectangle are kept.
    if (r.left < update.right && update.left < r.right && r.top < update.bottom && update.top < r.bottom)
      out.push_back({row, false});
    return true;
  });
  // lastRow is set only when the final displayed row is among those painted.
  if (!out.empty() && out.back().row == last) out.back().lastRow = true;
  return out;
}

}  // namespace zkprop

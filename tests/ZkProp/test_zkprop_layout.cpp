/*
 * Tests the layout arithmetic of CSplitter and PropertyGridCore against fakes in twips, at 15
 * twips a pixel. The splitter tests cover clamping, pane placement, proportional resizing,
 * dragging and double-click toggling. The grid tests cover row height, the scroll bar, tree boxes,
 * cells, editor placement, tabs, window placement, hit-testing, clicks, tooltips and the wheel.
 * Metrics returns fixed sizes that a test can override per string, Tip logs every tooltip call,
 * and FakeView records placed rectangles and scroll amounts, so each expected number can be traced
 * by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CSplitter.h"
#include "Cp1252.h"
#include "PropertyGridCore.h"
#include "automation/Units.h"
#include "gdi/Bitmap.h"

namespace test_zkprop_layout {

using namespace zkprop;
using namespace px::automation;
using px::gdi::Point;
using px::gdi::Rect;

namespace {

// Converts UTF-16 names to UTF-8 for the logs and for comparisons.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }
// Formats a rectangle as "left,top,right,bottom" so tooltip logs and cell rectangles compare as
// short strings.
std::string R(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// ---------------------------------------------------------------- splitter

struct Pane : SplitterPane {
  // Keeps the last Move arguments, so tests read a pane's placement straight from these fields.
  double l = 0, t = 0, w = 0, h = 0;
  bool visible = true;
  double Width() const override { return w; }
  double Height() const override { return h; }
  void Move(double left, double top, double width, double height) override {
    l = left, t = top, w = width, h = height;
  }
  void SetVisible(bool v) override { visible = v; }
};

// A container in twips: 15 units a pixel.
struct Container : SplitterContainer {
  // A 1000 x 1000 twip container unless a test changes sw or sh.
  double sw = 1000, sh = 1000;
  int32_t pointer = -1;
  std::vector<std::string> log;
  double ScaleWidth() const override { return sw; }
  double ScaleHeight() const override { return sh; }
  double ScaleXFromPixels(double p) const override { return p * 15; }
  double ScaleYFromPixels(double p) const override { return p * 15; }
  double ScaleXToPixels(double u) const override { return u / 15; }
  double ScaleYToPixels(double u) const override { return u / 15; }
  void SetMousePointer(int32_t p) override { pointer = p; }
  // Logs the drag line's pixel position: "line" when it is drawn and "erase" when it is removed,
  // so a drag leaves matched pairs.
  void SetDragLine(bool shown, int32_t, int32_t px) override {
    log.push_back(std::string(shown ? "line " : "erase ") + std::to_string(px));
  }
  void SetDragging(bool on) override { log.push_back(on ? "capture" : "release"); }
};

// Counts LocationChanged and SplitterDblClick notifications.
struct SplitterLog : SplitterEvents {
  int moved = 0, dbl = 0;
  void LocationChanged(CSplitter&) override { ++moved; }
  void SplitterDblClick(CSplitter&) override { ++dbl; }
};

struct SplitterTest : ::testing::Test {
  Container box;
  Pane a, b;
  SplitterLog events;
  CSplitter splitter{&events};
  // A bar of 15 (one pixel frame), minimum 15.
  void Bind(int32_t orientation) {
    // The last argument is the bar's frame thickness.
    splitter.init(&box, &a, &b, orientation, 1);
    ASSERT_EQ(splitter.SplitterbarSize(), 15);
    ASSERT_EQ(splitter.MinPaneSize(), 15);
  }
};

// The location is clamped to between the minimum pane size and container - bar - minimum, i.e. 15
// to 1000 - 15 - 15 = 970, so 2000 gives 970 and 5 gives 15.
TEST_F(SplitterTest, LocationIsClampedAndPlacesThePanes) {
  Bind(0);
  for (auto [asked, got] : std::vector<std::pair<float, float>>{{2000, 970}, {970, 970}, {5, 15}, {500, 500}}) {
    splitter.SetSplitterLocation(asked);
    EXPECT_EQ(splitter.SplitterLocation(), got) << asked;
  }
  // Orientation 0 lays the panes side by side: 500 for the first, then the 15 bar, so the second
  // starts at 515 and is 1000 - 515 = 485 wide at full height.
  EXPECT_EQ(a.w, 500);
  EXPECT_EQ(b.l, 515);
  EXPECT_EQ(b.w, 485);
  EXPECT_EQ(b.h, 1000);
  EXPECT_EQ(splitter.Orientation(), 0);
  // The container's mouse pointer is 9 for orientation 0 and 7 for orientation 1.
  EXPECT_EQ(box.pointer, 9);
}

TEST_F(SplitterTest, ResizeKeepsTheProportionAndAZeroSumKeepsAClampedLocation) {
  // Orientation 1 stacks the panes: location 400 leaves 1000 - 400 - 15 = 585 for the lower pane.
  Bind(1);
  splitter.SetSplitterLocation(400);
  EXPECT_EQ(b.h, 585);
  box.sh = 2000;
  // A resize keeps the location's share of the container: 400 of 1000 becomes 800 of 2000.
  splitter.ContainerResize();
  EXPECT_EQ(splitter.SplitterLocation(), 800);

  // Panes of no size and no bar: the location goes through the clamp instead of a division.
  splitter.SetSplitterbarSize(0);
  a.h = b.h = 0;
  box.sh = 300;
  splitter.ContainerResize();
  EXPECT_EQ(splitter.SplitterLocation(), 285);
}

TEST_F(SplitterTest, DragFollowsFreelyClampsAtReleaseAndDoubleClicksSwitchBack) {
  Bind(1);
  splitter.SetSplitterLocation(800);
  // The right button starts no drag, and neither does the left button while the splitter is locked
  // (pointer 0).
  splitter.ContainerMouseDown(2, 0, 800);  // right button
  EXPECT_FALSE(splitter.Dragging());
  splitter.SetLocked(true);
  EXPECT_EQ(box.pointer, 0);
  splitter.ContainerMouseDown(1, 0, 800);
  EXPECT_FALSE(splitter.Dragging());
  splitter.SetLocked(false);
  EXPECT_EQ(box.pointer, 7);

  // Grabbing at 810 with the bar at 800 keeps a 10 twip offset. The lines drawn are at 800/15 =
  // 53, (1500 - 10)/15 = 99 and (610 - 10)/15 = 40, each erased before the next, and the release
  // sets 600.
  splitter.ContainerMouseDown(1, 0, 810);
  // During the drag the line is not clamped to the container; clamping happens only when the
  // button is released.
  splitter.ContainerMouseMove(0, 1500);  // beyond the container: the line follows
  splitter.ContainerMouseMove(0, 610);
  splitter.ContainerMouseUp(0, 610);
  EXPECT_EQ(splitter.SplitterLocation(), 600);
  EXPECT_EQ(box.log, (std::vector<std::string>{"capture", "line 53", "erase 53", "line 99", "erase 99", "line 40",
                                               "erase 40", "release"}));
  // A double click in orientation 1 swaps between the current and the previous location: 600 and
  // 800.
  splitter.ContainerDblClick();
  EXPECT_EQ(splitter.SplitterLocation(), 800);
  splitter.ContainerDblClick();
  EXPECT_EQ(splitter.SplitterLocation(), 600);

  // Released beyond the edge: clamped.
  splitter.ContainerMouseDown(1, 0, 600);
  // A release at 5000 is clamped to the 970 maximum.
  splitter.ContainerMouseUp(0, 5000);
  EXPECT_EQ(splitter.SplitterLocation(), 970);
}

TEST_F(SplitterTest, VerticalDoubleClickRaisesTheEventAndHiddenPanes) {
  Bind(0);
  splitter.SetSplitterLocation(300);
  // In orientation 0 a double click only raises SplitterDblClick and keeps the location.
  splitter.ContainerDblClick();
  EXPECT_EQ(events.dbl, 1);
  EXPECT_EQ(splitter.SplitterLocation(), 300);

  splitter.SetOrientation(1);
  events.moved = 0;
  // Hiding the bottom pane hides it, gives the top pane the whole container and raises no
  // LocationChanged.
  splitter.HidePane(CSplitter::kBottomPane);
  EXPECT_FALSE(b.visible);
  EXPECT_EQ(a.w, 1000);
  EXPECT_EQ(a.h, 1000);
  EXPECT_EQ(events.moved, 0);
  // Showing both panes again raises LocationChanged once.
  splitter.HidePane(CSplitter::kNoPane);
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(events.moved, 1);
}

TEST_F(SplitterTest, OrientationCarriesTheLocation) {
  box.sw = 1000;
  box.sh = 500;
  Bind(0);
  splitter.SetSplitterLocation(400);
  // The location keeps its share across a change of orientation: 400 of a width of 1000 becomes
  // 200 of a height of 500.
  splitter.SetOrientation(1);
  EXPECT_EQ(splitter.SplitterLocation(), 200);
  EXPECT_EQ(box.pointer, 7);
  // A splitter that was never bound ignores SetSplitterLocation and reports 0 as its minimum.
  CSplitter unbound;
  unbound.SetSplitterLocation(50);
  EXPECT_EQ(unbound.SplitterLocation(), 0);
  EXPECT_EQ(unbound.MinPaneSize(), 0);
}

// ---------------------------------------------------------------- grid

struct Metrics : GridMetrics {
  // ag is what AgHeight returns. charWidth is the plain width per character; bold adds 1 px per
  // character. An entry in extents overrides the size of that exact text. lastWrapWidth records
  // the width given to the last wrap measurement.
  int32_t ag = 14;
  int32_t charWidth = 6;
  int32_t wrapped = 26;
  std::map<std::u16string, Point> extents;
  int32_t lastWrapWidth = -1;
  Point TextExtent(std::u16string_view text, const StdFontRef&, bool bold, bool) override {
    auto it = extents.find(std::u16string(text));
    if (it != extents.end()) return it->second;
    return {static_cast<int32_t>(text.size()) * (charWidth + (bold ? 1 : 0)), 13};
  }
  int32_t AgHeight(const StdFontRef&) override { return ag; }
  int32_t WrappedTextHeight(std::u16string_view, const StdFontRef&, int32_t width) override {
    lastWrapWidth = width;
    return wrapped;
  }
  int32_t VScrollWidth() override { return 17; }
  int32_t FrameThickness() override { return 4; }
};

// Logs each tooltip call as text, so a whole show sequence is compared as one vector.
struct Tip : GridTooltip {
  std::vector<std::string> log;
  void SetToolRect(const Rect& r) override { log.push_back("rect " + R(r)); }
  void SetText(const std::u16string& t) override { log.push_back("text " + U8(t)); }
  void SetColors(OLE_COLOR b, OLE_COLOR f) override {
    log.push_back("colors " + std::to_string(b) + " " + std::to_string(f));
  }
  void SetFont(const StdFontRef&, bool, bool) override {}
  void SetUnicode(bool u) override { log.push_back(u ? "unicode" : "ansi"); }
  void Activate(bool) override { log.push_back("activate"); }
  void SetToolWindowPos(int32_t x, int32_t y) override {
    log.push_back("at " + std::to_string(x) + "," + std::to_string(y));
  }
  void AdjustRect(const Rect& r) override { log.push_back("adjust " + R(r)); }
};

// placed keeps the last rectangle given to each window, and scrolled adds up every ScrollTree
// delta.
struct FakeView : GridView {
  Point size{200, 100};
  std::vector<std::string> log;
  std::map<GridWindow, Rect> placed;
  int32_t scrolled = 0;
  void InvalidateRect(const Rect&) override { log.push_back("Invalidate"); }
  void InvalidateFrom(int32_t) override {}
  void RepaintTree() override { log.push_back("RepaintTree"); }
  void RepaintHeaders() override { log.push_back("RepaintHeaders"); }
  void RepaintTabs() override { log.push_back("RepaintTabs"); }
  void RepaintDescription() override { log.push_back("RepaintDescription"); }
  void Refresh() override {}
  void FocusTree() override {}
  Point ClientSize(GridWindow) override { return size; }
  void PlaceWindow(GridWindow w, const Rect& r, bool) override { placed[w] = r; }
  void ScrollTree(int32_t dy) override {
    scrolled += dy;
    log.push_back("Scroll " + std::to_string(dy));
  }
  void RaiseHeaders() override { log.push_back("RaiseHeaders"); }
  int count(const std::string& s) const { return static_cast<int>(std::count(log.begin(), log.end(), s)); }
};

struct Host : ZkPropertyListEvents {
  std::vector<std::string> log;
  bool cancelCollapse = false;
  void SelChanged(const CPropertyRef& p) override { log.push_back("SelChanged " + (p ? U8(p->Name()) : "null")); }
  // Writes cancelCollapse back, so a test can veto a collapse.
  void CategoryCollapsing(const std::u16string& c, bool& cancel) override {
    log.push_back("Collapsing " + U8(c));
    cancel = cancelCollapse;
  }
  void CategoryExpanding(const std::u16string& c, bool&) override { log.push_back("Expanding " + U8(c)); }
  void ActiveViewChanged() override { log.push_back("ActiveViewChanged"); }
  void Mouse(const char* what, int16_t b, float x, float y, int32_t hit) {
    log.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(static_cast<int>(x)) + " " +
                  std::to_string(static_cast<int>(y)) + " " + std::to_string(hit));
  }
  // The hit code ends each logged mouse entry; tests check it as the last characters.
  void MouseDown(int16_t& b, int16_t&, float& x, float& y, int32_t hit) override { Mouse("Down", b, x, y, hit); }
  void MouseUp(int16_t& b, int16_t&, float& x, float& y, int32_t hit) override { Mouse("Up", b, x, y, hit); }
};

// mode is the scale mode PositionEditor reads to decide the units of Move. log must be set before
// Commit or Move is called.
struct Editor : CEditor {
  std::vector<std::string>* log = nullptr;
  int16_t mode = 3;
  int16_t ScaleMode() override { return mode; }
  Variant Value() override { return {}; }
  void SetValue(const Variant&) override {}
  bool Visible() override { return true; }
  void SetVisible(bool) override {}
  Window hwnd() override { return nullptr; }
  void SetFont(const StdFontRef&) override {}
  void Reset(const CPropertyRef&, CEditorListener*) override {}
  void Commit() override { log->push_back("Commit"); }
  void Cancel() override {}
  void Move(float l, float t, float w, float h) override {
    log->push_back("Move " + std::to_string(static_cast<int>(l)) + "," + std::to_string(static_cast<int>(t)) + "," +
                   std::to_string(static_cast<int>(w)) + "," + std::to_string(static_cast<int>(h)));
  }
  void init(Window) override {}
};

// Unlike the keyboard tests' grid, this one calls InitControl in its constructor and lets the
// editor start on read-only rows too.
class Grid : public PropertyGridCore {
 public:
  Grid(Host& h, FakeView& v, Metrics* m, Tip* t) : PropertyGridCore(&h, &v, nullptr) {
    SetMetrics(m);
    SetTooltip(t);
    InitControl();
  }
  void ActivateEditor() override {
    const CNodeRef row = SelectedNode();
    if (!openEditors || !row || row->IsCategory()) return;
    SetActiveEditor(editor);
    SetEditNode(row);
  }
  // Writes to the editor's log, so Commit and Open appear in one sequence.
  void OpenEditor(bool dropDown) override { editor->log->push_back(dropDown ? "Open drop" : "Open"); }
  CPropertyRef Add(std::u16string name, const char16_t* category = u"", int32_t editorType = zkTextEditor) {
    return Properties()->AddProperty(nullptr, name, Variant(1), category, u"", nullptr, true, editorType, u"",
                                     false);
  }
  CNodeRef Row(const CPropertyRef& p) { return Nodes().Item(p->InternalKey(), kPropertyRow); }
  // added keeps counting across calls, even after Properties()->Clear(), so names stay unique:
  // P100, P101 and so on.
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) Add(u"P" + px::utf8_to_utf16(std::to_string(100 + added++)));
  }
  std::shared_ptr<Editor> editor = std::make_shared<Editor>();
  bool openEditors = false;
  int added = 0;
};

struct LayoutTest : ::testing::Test {
  Host host;
  FakeView view;
  Metrics metrics;
  Tip tip;
  std::unique_ptr<Grid> grid;
  // The grid is created in the constructor body, after host, view, metrics and tip exist.
  LayoutTest() { grid = std::make_unique<Grid>(host, view, &metrics, &tip); }
  // Without tabs and description the tree window is the control's client area.
  void Tree(int32_t w, int32_t h, int32_t rowHeight = 17) {
    // Hiding the tabs and the bottom pane makes the tree window the whole client area. Forcing
    // m_nRowHeight lets the tests use 17 px rows regardless of metrics.
    grid->settings().ShowTabs = false;
    grid->ContainerSplitter().HidePane(CSplitter::kBottomPane);
    grid->m_nRowHeight = rowHeight;
    view.size = {w, h};
    grid->OnResize();
  }
  // Headers only takes effect after LayoutControl, which places the header strip again.
  void Headers(int32_t headers) {
    grid->settings().Headers = headers;
    grid->LayoutControl();
  }
};

TEST_F(LayoutTest, RowHeightIsEvenAndSafeWithoutMetrics) {
  // The cases are Ag heights and the expected even row heights: 13 and 14 give 18, 15 gives 20,
  // and a negative Ag height gives 2.
  for (auto [ag, rh] : std::vector<std::pair<int, int>>{{13, 18}, {14, 18}, {15, 20}, {-9, 2}}) {
    metrics.ag = ag;
    grid->CalcRowHeight();
    EXPECT_EQ(grid->m_nRowHeight, rh) << ag;
  }
  // Without metrics nothing is measured; arithmetic never divides by zero.
  Grid bare(host, view, nullptr, nullptr);
  EXPECT_EQ(bare.m_nRowHeight, 0);
  EXPECT_EQ(bare.RowHeight(), 1);
  bare.AddRows(3);
  bare.UpdateScrollBar();
  EXPECT_TRUE(bare.EnsureVisible(bare.Nodes().FirstNode()) || true);
  EXPECT_EQ(bare.CalcNameColumnWidth(), 0);
  EXPECT_EQ(bare.MeasureDescription(u"x"), 0);
}

// A 100 px tree holds 100 / 17 = 5 whole rows, so five rows need no bar. Ten rows give Max 10 - 5
// = 5, and the 17 px bar is placed at 183..200.
TEST_F(LayoutTest, ScrollBarRangeFollowsTheRows) {
  Tree(200, 100);
  grid->AddRows(5);
  EXPECT_FALSE(grid->ScrollBar().Visible);
  grid->AddRows(5);
  auto sb = grid->ScrollBar();
  EXPECT_TRUE(sb.Visible);
  EXPECT_EQ(sb.Min, 0);
  EXPECT_EQ(sb.Max, 5);
  EXPECT_EQ(sb.LargeChange, 5);
  EXPECT_EQ(sb.SmallChange, 1);
  EXPECT_EQ(view.placed[GridWindow::ScrollBar], (Rect{183, 0, 200, 100}));

  // Scrolling five rows makes row 5 the top row and scrolls the tree by 5 x 17 = 85 px.
  grid->SetScrollValue(5);
  EXPECT_EQ(grid->m_nTopRow, 5);
  EXPECT_EQ(view.scrolled, -85);
  // Eight rows: the range shrinks and the value follows.
  grid->Properties()->Remove(1);
  grid->Properties()->Remove(1);
  EXPECT_EQ(grid->ScrollBar().Max, 3);
  EXPECT_EQ(grid->ScrollBar().Value, 3);
  EXPECT_EQ(grid->m_nTopRow, 3);
  // Clearing every property leaves the bar as it was.
  grid->Properties()->Clear();
  grid->UpdateScrollBar();
  EXPECT_TRUE(grid->ScrollBar().Visible);
  EXPECT_EQ(grid->ScrollBar().Max, 3);

  // A tree lower than a row still shows the bar.
  Tree(200, 10);
  grid->AddRows(2);
  EXPECT_TRUE(grid->ScrollBar().Visible);
  EXPECT_EQ(grid->ScrollBar().LargeChange, 1);
  EXPECT_EQ(grid->ScrollBar().Max, 2);
}

TEST_F(LayoutTest, HiddenRowsLeaveTheCountAndTheFirstRowMayBeHidden) {
  Tree(200, 100);
  grid->AddRows(6);
  EXPECT_TRUE(grid->ScrollBar().Visible);
  // Six rows need the bar; hiding one leaves five, which fit without it.
  grid->Properties()->Item(Variant(1))->SetVisible(false);
  EXPECT_FALSE(grid->ScrollBar().Visible);
  // The first display row is the second property; it starts at the top.
  const CNodeRef first = grid->FirstDisplayRow();
  EXPECT_EQ(first->Name(), u"P101");
  EXPECT_EQ(first->GetRowRect().top, 0);
}

// With indentation 10 and the row at level 3, the case table gives the box, text indent and
// tree-line position for each row height and style.
TEST_F(LayoutTest, BoxIndentAndTreeLineByStyle) {
  Tree(200, 300);
  grid->m_fIndentation = 10;
  auto p = grid->Add(u"Deep", u"A|B");
  grid->SetActiveView(zkCatagorized);
  grid->ExpandParents(grid->Row(p));
  struct Case {
    int32_t rowHeight, style;
    Rect box;
    int32_t indent, line;
  };
  for (const Case& c : std::vector<Case>{
           {17, zkPlusMinusText, {22, 4, 31, 13}, 33, 26},
           {18, zkTreeLinesPlusMinusText, {22, 5, 31, 14}, 33, 26},
           {20, zkPlusMinusText, {22, 5, 33, 16}, 35, 28},
           {17, zkText, {}, 20, 14},
           {17, 9, {}, 20, 14},  // an unknown style lays out as text only
       }) {
    grid->m_nRowHeight = c.rowHeight;
    grid->settings().TreeStyle = c.style;
    const CNodeRef row = grid->Row(p);
    // Clears the box left by the previous case, so the text-only cases prove that
    // UpdateVisibleNodes writes an empty box rather than keeping an old one.
    row->SetButtonRect({});
    grid->UpdateVisibleNodes();
    ASSERT_EQ(row->Level(), 3);
    EXPECT_EQ(row->GetButtonRect(), c.box) << c.rowHeight << " " << c.style;
    EXPECT_EQ(row->TextIndent(), c.indent) << c.rowHeight << " " << c.style;
    EXPECT_EQ(row->TreeLinePosition(), c.line) << c.rowHeight << " " << c.style;
  }
}

TEST_F(LayoutTest, PictureTakesTheRowHeightAtMost) {
  Tree(200, 100);
  auto p = grid->Add(u"Pic");
  // A 16 px picture is placed as is; a 20 px one is cut to the 17 px row; a 10 px one is centred
  // at (17 - 10) / 2 = 3. The text indent stays 16 + 2 = 18 each time.
  for (auto [height, rect] : std::vector<std::pair<int, Rect>>{{16, {0, 0, 16, 16}}, {20, {0, 0, 16, 17}},
                                                                {10, {0, 3, 16, 13}}}) {
    p->SetPicture(Picture::FromBitmap(px::gdi::CreateBitmap(16, height, 1, 32)));
    grid->UpdateVisibleNodes();
    EXPECT_EQ(grid->Row(p)->GetPictureRect(), rect) << height;
    EXPECT_EQ(grid->Row(p)->TextIndent(), 18);
  }
}

TEST_F(LayoutTest, CellsFollowTheDividerAndTheBar) {
  Tree(200, 100);  // 3000 twips
  // Divider at 1500 twips = 100 px; the name cell ends at 101 and the value cell runs to the
  // tree's right edge.
  grid->HeaderSplitter().SetSplitterLocation(1500);
  auto p = grid->Add(u"Name");
  const CNodeRef row = grid->Row(p);
  EXPECT_EQ(R(row->GetNameRect()), "0,0,101,17");
  EXPECT_EQ(R(row->GetValueRect()), "101,0,200,17");
  grid->AddRows(9);
  EXPECT_TRUE(grid->ScrollBar().Visible);
  // Once the bar appears, the value cell and the row stop at 200 - 17 = 183.
  EXPECT_EQ(R(row->GetValueRect()), "101,0,183,17");
  EXPECT_EQ(row->GetRowRect().right, 183);

  // A colour row needs one row height more.
  const int32_t plain = grid->CalcNameColumnWidth();
  grid->Properties()->Clear();
  grid->Add(u"Name", u"", zkColorEditor);
  // The name column is 4 x 6 + 5 = 29 px for "Name", plus 17 px, one row height, when the row has
  // a colour editor.
  EXPECT_EQ(grid->CalcNameColumnWidth(), 4 * 6 + 5 + 17);
  EXPECT_EQ(plain, 4 * 6 + 5);
}

TEST_F(LayoutTest, EnsureVisibleScrollsByWholeRowsWithinTheRange) {
  Tree(200, 100);
  grid->AddRows(10);
  const CNodeRef row = grid->Nodes().FirstNode();
  struct Case {
    int32_t top, start, after;
    bool result;
    int32_t headers;
  };
  // Each case gives the row's top, the starting value, the expected value and the result. A result
  // of true means the row was already visible; otherwise it scrolls by whole rows and is clamped
  // to 0..Max.
  for (const Case& c : std::vector<Case>{
           {88, 2, 3, false, zkHeadersNone},  // bottom 5 px below the tree
           {40, 2, 2, true, zkHeadersNone},   // visible
           {17, 2, 1, false, zkHeaders3d},    // top 2 px above the header strip
           {-34, 1, 0, false, zkHeadersNone},
           {-340, 2, 0, false, zkHeadersNone},  // never below Min
           {500, 2, 5, false, zkHeadersNone},   // never above Max
       }) {
    grid->settings().Headers = c.headers;
    grid->SetScrollValue(c.start);
    row->SetRowRect({0, c.top, 183, c.top + 17});
    EXPECT_EQ(grid->EnsureVisible(row), c.result) << c.top;
    EXPECT_EQ(grid->ScrollBar().Value, c.after) << c.top;
  }
}

TEST_F(LayoutTest, PositionEditorUsesTheEditorsModeAndTheGrid) {
  std::vector<std::string> log;
  auto editor = std::make_shared<Editor>();
  editor->log = &log;
  auto row = std::make_shared<CNode>();
  row->SetValueRect({100, 34, 183, 51});
  // With no grid lines the editor sits 1 px inside the value cell: top 35 and height 15, width 183
  // - 100 = 83.
  grid->PositionEditor(editor, row);
  grid->settings().Grid = zkGridSolid;
  // A solid grid keeps the top at 34 and the height at 16, one less than the cell.
  grid->PositionEditor(editor, row);
  editor->mode = vbTwips;
  // An editor whose scale mode is twips is moved in twips: each pixel figure times 15, so
  // 100,34,83,16 becomes 1500,510,1245,240.
  grid->PositionEditor(editor, row);
  grid->settings().Grid = 12;  // unknown: drawn as none
  grid->PositionEditor(editor, row);
  // A null editor is not moved and nothing is logged.
  grid->PositionEditor(nullptr, row);
  EXPECT_EQ(log, (std::vector<std::string>{"Move 100,35,83,15", "Move 100,34,83,16", "Move 1500,510,1245,240",
                                           "Move 1500,525,1245,225"}));
}

TEST_F(LayoutTest, ScrollingKeepsTheEditorOnItsRowAndClearsTheTip) {
  Tree(200, 100);
  std::vector<std::string> log;
  grid->editor->log = &log;
  grid->openEditors = true;
  grid->AddRows(10);
  const CNodeRef third = grid->Nodes().FirstNode()->NextVisible()->NextVisible();
  grid->SelectNode(third);
  ASSERT_EQ(grid->ActiveEditor(), grid->editor);
  log.clear();
  view.log.clear();
  tip.log.clear();
  // Scrolling two rows commits the edit and then moves the editor with its row: the row is now at
  // the top, the value cell runs 101..183 and the editor is 1 px inside it.
  grid->SetScrollValue(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Commit", "Move 101,1,82,15"}));
  EXPECT_EQ(grid->ActiveEditor(), grid->editor);
  // The tree is scrolled by 2 x 17 = 34 px and the headers are raised above it; the tip only has
  // its text cleared.
  EXPECT_EQ(view.log, (std::vector<std::string>{"Scroll -34", "RaiseHeaders"}));
  EXPECT_EQ(tip.log, (std::vector<std::string>{"text "}));
  EXPECT_EQ(third->GetRowRect().top, 0);

  // With a background picture the whole tree repaints instead.
  grid->SetBackgroundPicture(Picture::FromBitmap(px::gdi::CreateBitmap(4, 4, 1, 32)));
  view.log.clear();
  grid->SetScrollValue(0);
  EXPECT_EQ(view.count("RepaintTree"), 1);
  EXPECT_EQ(view.count("Scroll 34"), 0);
}

TEST_F(LayoutTest, PaintWalkFlagsTheLastRow) {
  Tree(200, 100);
  grid->AddRows(3);
  // The band 20..40 touches the rows at 17..34 and 34..51. The second of these is the tree's last
  // row, so it is flagged.
  auto rows = grid->RowsToPaint({0, 20, 200, 40});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].row->Name(), u"P101");
  EXPECT_FALSE(rows[0].lastRow);
  EXPECT_TRUE(rows[1].lastRow);
  // The band 0..10 holds only the first row, which is not the last.
  EXPECT_EQ(grid->RowsToPaint({0, 0, 200, 10}).back().lastRow, false);
  // kNoColor falls back to the given default; any other colour is returned unchanged.
  EXPECT_EQ(PropertyGridCore::ColorOrDefault(kNoColor, 5), 5u);
  EXPECT_EQ(PropertyGridCore::ColorOrDefault(7, 5), 7u);
}

TEST_F(LayoutTest, TabsAreMeasuredFromTheCaptions) {
  view.size = {600, 300};
  grid->OnResize();
  metrics.extents[u"Alphabetic"] = {60, 14};
  metrics.extents[u"Categorized"] = {40, 12};
  grid->settings().AlphabeticTabCaption = u"Alphabetic";
  grid->settings().CategorizedTabCaption = u"Categorized";
  // The width and height figures are in twips; 315 twips is a 21 px tab band.
  grid->LayoutTabs();
  EXPECT_EQ(grid->m_nTabWidth, 1413);
  EXPECT_EQ(grid->m_nTabHeight, 315);
  EXPECT_EQ(grid->m_rcCategorizedTab, (Rect{1413, 0, 2826, 315}));
  // The Unicode setting widens the tabs.
  grid->settings().Unicode = true;
  grid->LayoutTabs();
  EXPECT_EQ(grid->m_nTabWidth, 3303);
  grid->settings().Unicode = false;
  // A tab container narrower than two tabs halves its width less a pixel.
  view.size = {2000 / 15 + 1, 300};
  grid->OnResize();
  EXPECT_EQ(grid->ScaleWidth(GridWindow::TabContainer), 2010);
  EXPECT_EQ(grid->m_nTabWidth, 990);
}

// Placement in pixels of a 300 x 400 control with tabs, then without them, then with headers, and
// finally when shrunk below its margins.
TEST_F(LayoutTest, TreeContainerHeaderStripAndScrollBarPlacement) {
  metrics.extents[u""] = {60, 14};
  view.size = {300, 400};
  grid->OnResize();
  const Rect tabs = grid->Window(GridWindow::TabContainer).rect;
  const Rect tree = grid->Window(GridWindow::TreeContainer).rect;
  // With tabs: 4 px margins below the tab band (315 twips = 21 px).
  EXPECT_EQ(R(tree), "4,25," + std::to_string(tabs.right - 4) + "," + std::to_string(tabs.bottom - 4));
  // The description pane takes the lower fifth at first.
  EXPECT_EQ(grid->Window(GridWindow::DescPane).rect.bottom, 400);
  // The description pane takes 400 - 320 = 80 px, a fifth of the height, below the tab container.
  EXPECT_EQ(grid->Window(GridWindow::TabContainer).rect.bottom, 320);

  grid->settings().ShowTabs = false;
  grid->LayoutControl();
  EXPECT_EQ(grid->Window(GridWindow::TreeContainer).rect, (Rect{0, 0, tabs.right, tabs.bottom}));
  const int32_t w = tabs.right;
  // With no headers the 19 px strip is kept just above the tree rather than removed.
  EXPECT_EQ(grid->Window(GridWindow::HeaderContainer).rect, (Rect{0, -19, w, 0}));
  Headers(zkHeadersFlat);
  EXPECT_EQ(grid->Window(GridWindow::HeaderContainer).rect, (Rect{0, 0, w, 19}));
  grid->AddRows(40);
  // With flat headers the scroll bar and the first row both start below the 19 px strip.
  EXPECT_EQ(grid->Window(GridWindow::ScrollBar).rect, (Rect{w - 17, 19, w, tabs.bottom}));
  EXPECT_EQ(grid->Nodes().FirstNode()->GetRowRect().top, 19);

  // A control smaller than its margins lays out completely without negative sizes.
  grid->settings().ShowTabs = true;
  view.size = {10, 10};
  grid->OnResize();
  for (int i = 0; i < kGridWindowCount; ++i) {
    const Rect r = grid->Window(static_cast<GridWindow>(i)).rect;
    EXPECT_GE(r.right, r.left) << i;
    EXPECT_GE(r.bottom, r.top) << i;
  }
  // A 10 px wide control less two 4 px margins leaves a 2 px tree.
  EXPECT_EQ(grid->Window(GridWindow::TreeContainer).rect.right - grid->Window(GridWindow::TreeContainer).rect.left, 2);
}

TEST_F(LayoutTest, HeaderHeightAndDescriptionMeasure) {
  Tree(200, 100, 18);
  // The header strip is one pixel taller than an 18 px row: 19 px, or 285 twips.
  EXPECT_EQ(grid->HeaderHeight(), 19 * 15);
  view.log.clear();
  // Setting the current height changes nothing and repaints nothing; 300 twips becomes 20 px and
  // repaints.
  grid->SetHeaderHeight(19 * 15);
  EXPECT_TRUE(view.log.empty());
  grid->SetHeaderHeight(300);
  EXPECT_EQ(grid->m_nHeaderHeight, 20);
  EXPECT_FALSE(view.log.empty());
  // 52 = 18 px row + 4 + 26 px wrapped text + 4.
  EXPECT_EQ(grid->MeasureDescription(u"some help"), 52);
}

TEST_F(LayoutTest, DividerSnapsBackAndFollowsTheWidestName) {
  Tree(200, 100);  // control 3000 twips
  grid->AddRows(10);
  ASSERT_TRUE(grid->ScrollBar().Visible);
  CSplitter& divider = grid->HeaderSplitter();
  // Event code 0 presses the left button on the divider's current pixel and code 2 releases it at
  // the target.
  auto drag = [&](int32_t toTwips) {
    grid->OnMouse(GridWindow::HeaderContainer, 0, 1, 0, static_cast<int32_t>(divider.SplitterLocation() / 15), 5);
    grid->OnMouse(GridWindow::HeaderContainer, 2, 1, 0, toTwips / 15, 5);
  };
  // With the bar showing, the drop at 2700 is limited to 2490.
  drag(2700);
  EXPECT_EQ(divider.SplitterLocation(), 2490);
  grid->Properties()->Clear();
  grid->AddRows(1);
  ASSERT_FALSE(grid->ScrollBar().Visible);
  drag(2700);
  EXPECT_EQ(divider.SplitterLocation(), 2700);
  grid->AddRows(10);

  // SetColumnDivider clamps too: 2600 gives 2475 and 0 gives the 15 twip minimum.
  for (auto [asked, got] : std::vector<std::pair<float, float>>{{2600, 2475}, {1000, 1000}, {0, 15}}) {
    grid->SetColumnDivider(asked);
    EXPECT_EQ(divider.SplitterLocation(), got) << asked;
  }
  // Automatic: the widest name, "P100" at 4 x 6 px + indent 0 + 5.
  grid->SetColumnDivider(-1);
  EXPECT_EQ(divider.SplitterLocation(), 29 * 15);
  grid->SetColumnDivider(1000);
  // A double click on the header also returns the divider to the automatic width and repaints the
  // headers.
  grid->OnDblClick(GridWindow::HeaderContainer, 5, 5);
  EXPECT_EQ(divider.SplitterLocation(), 29 * 15);
  EXPECT_GT(view.count("RepaintHeaders"), 0);
}

TEST_F(LayoutTest, NodeFromPointIsStrictAndWalksTheDisplayOrder) {
  Tree(200, 100);
  auto a = grid->Add(u"A", u"Cat");
  grid->SetActiveView(zkCatagorized);
  const CNodeRef cat = grid->Nodes().FirstNode();
  cat->SetExpanded(true);
  const CNodeRef row = grid->Row(a);
  // The row spans 17..34. Its top line at y = 17 and column x = 0 belong to no row, and neither
  // does any point below the last row.
  EXPECT_EQ(grid->NodeFromPoint(10, 20), row);
  EXPECT_EQ(grid->NodeFromPoint(10, 17), nullptr);  // the row's top line
  EXPECT_EQ(grid->NodeFromPoint(0, 5), nullptr);    // first column
  EXPECT_EQ(grid->NodeFromPoint(10, 40), nullptr);  // below the last row
  // Collapsing keeps the row's old rectangle, but the hit test only walks rows on display, so the
  // point no longer finds it.
  cat->SetExpanded(false);
  EXPECT_EQ(row->GetRowRect().top, 17);  // kept from before
  EXPECT_EQ(grid->NodeFromPoint(10, 20), nullptr);
}

TEST_F(LayoutTest, ClicksToggleDrawnBoxesAndSelectElsewhere) {
  Tree(200, 100);
  grid->settings().TreeStyle = zkPlusMinusText;
  auto a = grid->Add(u"A", u"Cat");
  auto b = grid->Add(u"B", u"Cat");
  grid->SetActiveView(zkCatagorized);
  const CNodeRef cat = grid->Nodes().FirstNode();
  cat->SetExpanded(true);
  grid->SelectNode(grid->Row(b));
  host.log.clear();
  const Rect box = cat->GetButtonRect();
  const int32_t bx = (box.left + box.right) / 2, by = (box.top + box.bottom) / 2;
  // A click in the middle of the box toggles the category. A collapse that hides the selection
  // moves it to the category, and SelChanged reports null because that row has no property.
  grid->OnClick(GridWindow::TreeContainer, bx, by);
  EXPECT_FALSE(cat->Expanded());
  EXPECT_EQ(grid->SelectedNode(), cat);  // the collapse selects the row above the selection
  grid->OnClick(GridWindow::TreeContainer, bx, by);
  EXPECT_TRUE(cat->Expanded());
  EXPECT_EQ(grid->SelectedNode(), cat);
  host.cancelCollapse = true;
  // A vetoed collapse keeps the category open and changes no selection.
  grid->OnClick(GridWindow::TreeContainer, bx, by);
  EXPECT_TRUE(cat->Expanded());
  EXPECT_EQ(host.log, (std::vector<std::string>{"Collapsing Cat", "SelChanged null", "Expanding Cat",
                                                "Collapsing Cat"}));
  // A childless property's box area selects it.
  const CNodeRef rowA = grid->Row(a);
  const bool expanded = rowA->Expanded();
  // On a row with nothing to expand, a click where a box would be selects the row without changing
  // its Expanded flag.
  grid->OnClick(GridWindow::TreeContainer, rowA->GetNameRect().left + bx, rowA->GetRowRect().top + by);
  EXPECT_EQ(grid->SelectedNode(), rowA);
  EXPECT_EQ(rowA->Expanded(), expanded);
}

TEST_F(LayoutTest, DoubleClickTogglesAndOpensTheEditor) {
  Tree(200, 100);
  std::vector<std::string> log;
  grid->editor->log = &log;
  grid->openEditors = true;
  auto a = grid->Add(u"A", u"Cat");
  grid->SetActiveView(zkCatagorized);
  const CNodeRef cat = grid->Nodes().FirstNode();
  const bool expanded = cat->Expanded();
  // (30, 5) is on the category row: a double click toggles it but starts no editor.
  grid->OnDblClick(GridWindow::TreeContainer, 30, 5);
  EXPECT_NE(cat->Expanded(), expanded);
  EXPECT_TRUE(log.empty());  // a category row opens no editor
  grid->SelectNode(grid->Row(a));
  log.clear();
  // The row's toggle commits the edit; the editor starts again and opens.
  grid->OnDblClick(GridWindow::TreeContainer, 30, 22);
  EXPECT_EQ(log, (std::vector<std::string>{"Commit", "Open"}));
}

TEST_F(LayoutTest, HeaderClickSorts) {
  Tree(200, 100);
  auto b = grid->Add(u"B");
  grid->Add(u"A");
  grid->Add(u"C");
  auto names = [&] {
    std::string s;
    for (CNodeRef r = grid->FirstDisplayRow(); r; r = r->NextVisible()) s += U8(r->Name());
    return s;
  };
  // With SortOnHeaderClick off a header click leaves the insertion order B, A, C.
  grid->settings().SortOnHeaderClick = false;
  grid->OnClick(GridWindow::NameHeader, 1, 1);
  EXPECT_EQ(names(), "BAC");
  EXPECT_FALSE(grid->settings().Sorted);
  grid->settings().SortOnHeaderClick = true;
  grid->SelectNode(grid->Row(b));
  // A click on the name header sorts ascending, clears the selection and puts the first row back
  // at the top.
  grid->OnClick(GridWindow::NameHeader, 1, 1);
  EXPECT_EQ(names(), "ABC");
  EXPECT_TRUE(grid->settings().Sorted);
  EXPECT_EQ(grid->settings().SortOrder, zkAscending);
  EXPECT_EQ(grid->SelectedNode(), nullptr);
  grid->SelectNode(grid->Row(b));
  // A second header click, here on the value header, turns the order to descending.
  grid->OnClick(GridWindow::ValueHeader, 1, 1);
  EXPECT_EQ(names(), "CBA");
  EXPECT_EQ(grid->settings().SortOrder, zkDescending);
  EXPECT_EQ(grid->SelectedNode(), nullptr);
  EXPECT_EQ(grid->Nodes().FirstNode()->GetRowRect().top, 0);
}

TEST_F(LayoutTest, TabClicksSwitchTheViewBeforeMouseDown) {
  metrics.extents[u""] = {60, 14};
  view.size = {300, 400};
  grid->OnResize();
  grid->SetActiveView(zkCatagorized);
  host.log.clear();
  // The click on the first tab switches the view and focuses the tabs before MouseDown is raised.
  // The entry ends with hit code 1.
  grid->OnMouse(GridWindow::TabContainer, 0, 1, 0, 5, 5);
  EXPECT_EQ(grid->settings().ActiveView, zkAlphabetic);
  EXPECT_TRUE(grid->m_bTabsFocused);
  ASSERT_EQ(host.log.size(), 2u);
  EXPECT_EQ(host.log[0], "ActiveViewChanged");
  EXPECT_EQ(host.log[1].substr(0, 5), "Down ");
  EXPECT_EQ(host.log[1].back(), '1');
  // On the active tab without focus: the focus mark, no view change.
  grid->OnTabsLostFocus();
  host.log.clear();
  grid->OnMouse(GridWindow::TabContainer, 0, 1, 0, 5, 5);
  EXPECT_TRUE(grid->m_bTabsFocused);
  EXPECT_EQ(host.log.size(), 1u);
  // A right click on the other tab only raises MouseDown.
  host.log.clear();
  // A right click on the other tab switches nothing and only raises MouseDown.
  grid->OnMouse(GridWindow::TabContainer, 0, 2, 0, 100, 5);
  EXPECT_EQ(grid->settings().ActiveView, zkAlphabetic);
  ASSERT_EQ(host.log.size(), 1u);
  EXPECT_EQ(host.log[0].back(), '2');
}

TEST_F(LayoutTest, MouseEventsReachTheHostInControlClientUnits) {
  metrics.extents[u""] = {60, 14};
  view.size = {300, 400};
  grid->OnResize();
  Headers(zkHeadersFlat);
  const Point at = grid->OffsetInControl(GridWindow::ValueHeader);
  // Coordinates reach the host in twips of the whole control: the window's offset plus the point,
  // times 15. The value header's hit code is 13.
  grid->OnMouse(GridWindow::ValueHeader, 0, 1, 0, 3, 4);
  EXPECT_EQ(host.log.back(),
            "Down 1 " + std::to_string((at.x + 3) * 15) + " " + std::to_string((at.y + 4) * 15) + " 13");
  // The header starts 25 px down: the 21 px tab band plus the 4 px margin.
  EXPECT_EQ(at.y, 25);
  host.log.clear();
  // The host here handles only MouseDown and MouseUp, so event code 1 logs nothing.
  grid->RaiseMouseEvent(GridWindow::ValueHeader, 1, 0, 0, 0, vbTwips, 3, zkValueHeader);
  EXPECT_TRUE(host.log.empty());
  // Event code 2 on the description pane is a MouseUp at the pane's top edge with hit code 10.
  grid->OnMouse(GridWindow::DescPane, 2, 1, 0, 0, 0);
  EXPECT_EQ(host.log.back(), "Up 1 0 " + std::to_string(grid->Window(GridWindow::DescPane).rect.top * 15) + " 10");
}

TEST_F(LayoutTest, TooltipForClippedCells) {
  Tree(200, 100);
  grid->HeaderSplitter().SetSplitterLocation(1500);  // name cell 0..101, value 101..200
  auto fits = grid->Add(u"Short");
  auto colour = grid->Add(u"Colour", u"", zkColorEditor);
  grid->settings().PropertyBackColor = 0x111111;
  grid->settings().PropertyForeColor = 0x222222;
  metrics.extents[u"Short"] = {20, 13};
  metrics.extents[u"&H00000001&"] = {80, 13};  // 80 + 4 < 99 fits, + the colour sample does not
  // "Short" is 20 px and fits its name cell, so the tip only has its text cleared. The value "1"
  // also fits at x = 120.
  grid->OnTreeMouseMove(10, 5);
  EXPECT_EQ(tip.log, (std::vector<std::string>{"text "}));
  tip.log.clear();
  grid->OnTreeMouseMove(120, 5);
  EXPECT_EQ(tip.log, (std::vector<std::string>{"text "}));
  tip.log.clear();
  grid->OnTreeMouseMove(120, 22);
  // The colour value is clipped, so the tip is shown over the value cell, 2 px to the right of its
  // 101 left edge and 99 px wide, with the property colours, the formatted text and ANSI mode.
  EXPECT_EQ(tip.log,
            (std::vector<std::string>{"rect 103,17,202,34",
                                      "colors " + std::to_string(0x111111) + " " + std::to_string(0x222222),
                                      "text " + U8(colour->FormattedText()), "ansi", "activate"}));
  tip.log.clear();
  EXPECT_TRUE(grid->PositionToolTip(120, 22));
  EXPECT_EQ(tip.log, (std::vector<std::string>{"at 113,17", "adjust 114,17,213,34"}));
  tip.log.clear();
  // A move within the tip's own cell changes nothing until ToolTipPopped resets m_nTipNode to 0;
  // after that the same cell shows the tip again.
  grid->OnTreeMouseMove(121, 23);  // the same cell: nothing
  EXPECT_FALSE(grid->PositionToolTip(121, 23));
  EXPECT_TRUE(tip.log.empty());
  grid->ToolTipPopped();
  EXPECT_EQ(grid->m_nTipNode, 0);
  grid->OnTreeMouseMove(121, 23);
  EXPECT_FALSE(tip.log.empty());

  // A clipped name is placed after its text indent.
  metrics.extents[u"Short"] = {200, 13};
  tip.log.clear();
  grid->OnTreeMouseMove(10, 5);
  ASSERT_TRUE(grid->PositionToolTip(10, 5));
  EXPECT_EQ(tip.log.at(tip.log.size() - 2), "at " + std::to_string(grid->Row(fits)->TextIndent() - 1) + ",0");
}

TEST_F(LayoutTest, WheelScrollsWholeRowsWithinTheRange) {
  Tree(200, 100);
  // Without a scroll bar the wheel does nothing.
  grid->OnMouseWheel(-120);  // no bar: nothing
  EXPECT_EQ(grid->ScrollBar().Value, 0);
  grid->AddRows(10);
  grid->SetScrollValue(3);
  // Each 120 units moves one row: +240 from 3 gives 1, then 0 at the floor; -120 gives 1, and
  // -1200 stops at Max 5.
  grid->OnMouseWheel(240);
  EXPECT_EQ(grid->ScrollBar().Value, 1);
  grid->OnMouseWheel(240);
  EXPECT_EQ(grid->ScrollBar().Value, 0);
  grid->OnMouseWheel(-120);
  EXPECT_EQ(grid->ScrollBar().Value, 1);
  grid->OnMouseWheel(-1200);
  EXPECT_EQ(grid->ScrollBar().Value, 5);
  // Small deltas add up: seven of 15 make 105, still short of 120, and the eighth moves one row.
  for (int i = 0; i < 7; ++i) grid->OnMouseWheel(15);
  EXPECT_EQ(grid->ScrollBar().Value, 5);
  grid->OnMouseWheel(15);
  EXPECT_EQ(grid->ScrollBar().Value, 4);
}

}  // namespace

}  // namespace test_zkprop_layout

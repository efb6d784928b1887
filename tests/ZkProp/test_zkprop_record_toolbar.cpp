// The record toolbar on the core: its layout from injected text metrics, the
// enabled state of its buttons, the record number box, the pressed and hot
// buttons and the mouse events it raises, with a recording view and a
// scripted recordset.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "PropertyGridCore.h"
#include "ScriptedRecordset.h"

namespace test_zkprop_record_toolbar {

using namespace zkprop;
using namespace px::automation;
using zkprop::testing::ScriptedRecordset;
using px::gdi::Point;
using px::gdi::Rect;

namespace {

// Converts UTF-16 to UTF-8 so that expectations compare against plain string literals and gtest
// prints failures readably.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }
using Log = std::vector<std::string>;

// A recording view: it keeps the last placement and enabled state per window, the box text and the
// caption, and logs only FocusTree and RepaintWindow, so a test can tell whether a step repainted
// anything. The remaining repaint calls do nothing.
struct View : GridView {
  Log log;
  // Holds the last rectangle and visibility passed to PlaceWindow for each window; a later call
  // for the same window overwrites the earlier one.
  std::map<GridWindow, std::pair<Rect, bool>> placed;
  std::map<GridWindow, bool> enabled;
  std::u16string boxText, caption = u" of ";
  PropertyGridCore* core = nullptr;
  void InvalidateRect(const Rect&) override {}
  void InvalidateFrom(int32_t) override {}
  void RepaintTree() override {}
  void RepaintHeaders() override {}
  void RepaintTabs() override {}
  void RepaintDescription() override {}
  void Refresh() override {}
  void FocusTree() override { log.push_back("FocusTree"); }
  // Only the control reports a client size (300 by 400); every other window reports 0,0.
  Point ClientSize(GridWindow w) override { return w == GridWindow::Control ? Point{300, 400} : Point{}; }
  void PlaceWindow(GridWindow w, const Rect& r, bool visible) override { placed[w] = {r, visible}; }
  void SetWindowEnabled(GridWindow w, bool e) override { enabled[w] = e; }
  void RepaintWindow(GridWindow w) override { log.push_back("repaint " + std::to_string(static_cast<int>(w))); }
  // The box tells its change back, as the widget's does.
  void SetRecordNumberText(const std::u16string& text) override {
    boxText = text;
    // core stays null until the fixture's constructor sets it. Once set, writing the box text
    // re-enters OnRecordNumberChange, as a real edit's change notification would, so text set by
    // the core takes the same path as typed text.
    if (core) core->OnRecordNumberChange(text);
  }
  void SetRecordCountCaption(const std::u16string& c) override { caption = c; }
  // Each character is 7 pixels wide, so " of 25 " (7 characters) gives the 49-pixel label used in
  // the first test.
  Point RecordCountLabelSize(const std::u16string& c) override { return {static_cast<int32_t>(c.size()) * 7, 13}; }
};

struct Metrics : GridMetrics {
  // "Ag" measures 15 by 13 for a font of size 10 or less and 30 by 26 above that, so a font change
  // would show in any layout built from it. Any other text is 7 pixels per character and 13 high.
  Point TextExtent(std::u16string_view text, const StdFontRef& font, bool, bool) override {
    if (text == u"Ag") return {font->Size() > 10 ? 30 : 15, font->Size() > 10 ? 26 : 13};
    return {static_cast<int32_t>(text.size()) * 7, 13};
  }
  int32_t AgHeight(const StdFontRef&) override { return 13; }
  int32_t WrappedTextHeight(std::u16string_view, const StdFontRef&, int32_t) override { return 13; }
  int32_t VScrollWidth() override { return 17; }
  int32_t FrameThickness() override { return 4; }
};

// Logs each mouse event as "kind hit x,y", with the coordinates truncated to integers, and logs
// each error message the core reports.
struct Host : ZkPropertyListEvents {
  Log log;
  void Mouse(const char* kind, int32_t hit, float x, float y) {
    log.push_back(std::string(kind) + " " + std::to_string(hit) + " " + std::to_string(static_cast<int>(x)) + "," +
                  std::to_string(static_cast<int>(y)));
  }
  void MouseDown(int16_t&, int16_t&, float& x, float& y, int32_t hit) override { Mouse("Down", hit, x, y); }
  void MouseMove(int16_t&, int16_t&, float& x, float& y, int32_t hit) override { Mouse("Move", hit, x, y); }
  void MouseUp(int16_t&, int16_t&, float& x, float& y, int32_t hit) override { Mouse("Up", hit, x, y); }
  void DisplayError(const std::u16string& m, int32_t, bool&) override { log.push_back("DisplayError " + U8(m)); }
};

constexpr GridWindow kButtons[4] = {GridWindow::RSFirst, GridWindow::RSPrevious, GridWindow::RSNext,
                                    GridWindow::RSLast};

// The fixture sets the metrics before InitControl and OnResize, so the first layout is already
// computed from the injected sizes.
struct ToolbarTest : ::testing::Test {
  Log rsLog;
  View view;
  Metrics metrics;
  Host host;
  px::ScriptedMessageBox box;
  // grid is declared after host, view and box, so all three are constructed before the grid
  // receives their addresses.
  PropertyGridCore grid{&host, &view, &box};
  ToolbarTest() {
    view.core = &grid;
    grid.SetMetrics(&metrics);
    grid.InitControl();
    grid.OnResize();
  }
  // Builds n rows with a single integer column "n" holding 1 to n, so a record's value is its
  // zero-based position plus one. Every recordset logs to the shared rsLog.
  std::shared_ptr<ScriptedRecordset> Records(int n) {
    std::vector<std::vector<Variant>> records;
    for (int i = 1; i <= n; ++i) records.push_back({Variant(int32_t{i})});
    return std::make_shared<ScriptedRecordset>(
        rsLog, std::vector<ScriptedRecordset::Column>{{u"n", rs::adInteger, 0x24, 4}}, std::move(records));
  }
  // Enabled state of first, previous, next, last as "1101".
  std::string Enabled() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += grid.RecordButtonEnabled(i) ? '1' : '0';
    return s;
  }
  Rect At(GridWindow w) { return grid.Window(w).rect; }
  bool Shown(GridWindow w) { return grid.Window(w).visible; }
  // Reads the grid's current value of property "n", which is the record the grid shows.
  std::string N() { return U8(grid.Properties()->Item(Variant(u"n"))->Value().toText()); }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (const auto& b : box.shown) out.push_back(U8(b.prompt));
    return out;
  }
};

TEST_F(ToolbarTest, TheStripIsLaidOutFromTheHeightOfAg) {
  grid.LetShowTabs(true);
  grid.LoadRecordset(Records(25));
  ASSERT_TRUE(Shown(GridWindow::RSToolbar));
  EXPECT_EQ(U8(grid.RecordCountCaption()), " of 25 ");
  // The label width is 7 characters of 7 pixels each.
  const int label = 7 * 7;
  // Each button is 15 square from x = 4. The box spans 34 to 90, the label 90 to 139 and is inset
  // by one pixel above and below, and next starts where the label ends.
  const std::pair<GridWindow, Rect> expected[] = {
      {GridWindow::RSFirst, {4, 0, 19, 15}},       {GridWindow::RSPrevious, {19, 0, 34, 15}},
      {GridWindow::RSRecordNo, {34, 0, 90, 15}},   {GridWindow::RSTotal, {90, 1, 90 + label, 14}},
      {GridWindow::RSNext, {139, 0, 154, 15}},     {GridWindow::RSLast, {154, 0, 169, 15}}};
  for (const auto& [w, r] : expected) {
    EXPECT_EQ(At(w), r) << static_cast<int>(w);
    EXPECT_TRUE(Shown(w)) << static_cast<int>(w);
  }
  const Rect tabs = At(GridWindow::TabContainer);
  const int innerW = tabs.right - tabs.left, innerH = tabs.bottom - tabs.top;
  // The strip is 4 pixels in from each side, ends 2 pixels above the inner bottom and is 19 high.
  EXPECT_EQ(At(GridWindow::RSToolbar), (Rect{4, innerH - 21, innerW - 4, innerH - 2}));
  // The rows end 2 pixels above the strip.
  EXPECT_EQ(At(GridWindow::TreeContainer).bottom, innerH - 23);
  // The widget got the same.
  EXPECT_EQ(view.placed[GridWindow::RSToolbar].first, At(GridWindow::RSToolbar));

  // A count of -1: neither box nor label; the buttons close up.
  auto unknown = Records(3);
  unknown->countUnknown = true;
  grid.LoadRecordset(unknown);
  EXPECT_FALSE(Shown(GridWindow::RSRecordNo));
  EXPECT_FALSE(Shown(GridWindow::RSTotal));
  // With the box and label hidden, next takes the box's left edge of 34, and last follows at 34 +
  // 15 = 49.
  EXPECT_EQ(At(GridWindow::RSNext).left, 34);
  EXPECT_EQ(At(GridWindow::RSLast).left, 49);
  EXPECT_EQ(U8(grid.RecordCountCaption()), " 0");
  EXPECT_EQ(U8(grid.RecordNumberText()), "");

  // The grid's font leaves the strip alone.
  auto big = StdFont::Create(u"Arial", 14);
  // Size 14 would make "Ag" 30 by 26 in Metrics, yet the strip keeps its height of 19.
  grid.SetFont(big);
  EXPECT_EQ(At(GridWindow::RSToolbar).bottom - At(GridWindow::RSToolbar).top, 19);
}

TEST_F(ToolbarTest, TheSettingAndTheBindingShowTheStrip) {
  EXPECT_FALSE(Shown(GridWindow::RSToolbar));
  // zkShow shows the strip with no recordset bound, and all four buttons are enabled.
  grid.LetRecordsetToolbar(zkShow);
  EXPECT_TRUE(Shown(GridWindow::RSToolbar));
  EXPECT_EQ(Enabled(), "1111");
  EXPECT_EQ(U8(grid.RecordCountCaption()), " of ");
  EXPECT_EQ(U8(grid.RecordNumberText()), "");
  // Unbound, clicks and digits do nothing at all.
  grid.OnClick(GridWindow::RSNext, 5, 5);
  grid.OnRecordNumberChange(u"3");
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(Enabled(), "1111");

  // zkAutomatic hides the strip until a recordset is bound. Even an empty recordset shows it, but
  // with every button disabled.
  grid.LetRecordsetToolbar(zkAutomatic);
  EXPECT_FALSE(Shown(GridWindow::RSToolbar));
  auto empty = Records(0);
  grid.LoadRecordset(empty);
  EXPECT_TRUE(Shown(GridWindow::RSToolbar));
  EXPECT_EQ(Enabled(), "0000");
  // Modes 2 and 5 hide the strip, and the rows reach 4 pixels above the tab container's inner
  // bottom, with no room kept for the strip.
  for (const int32_t mode : {2, 5}) {
    grid.LetRecordsetToolbar(mode);
    EXPECT_FALSE(Shown(GridWindow::RSToolbar)) << mode;
    const Rect tabs = At(GridWindow::TabContainer);
    EXPECT_EQ(At(GridWindow::TreeContainer).bottom, tabs.bottom - tabs.top - 4) << mode;
  }
}

TEST_F(ToolbarTest, TheButtonsFollowTheMoves) {
  auto r = Records(25);
  grid.LoadRecordset(r);
  EXPECT_EQ(U8(grid.RecordNumberText()), "1");
  EXPECT_EQ(Enabled(), "1111");
  // Moving the first recordset before the next is bound does not carry over: the box reads 1 from
  // the new recordset.
  r->setAbsolutePosition(7);
  auto other = Records(25);
  grid.LoadRecordset(other);
  EXPECT_EQ(U8(grid.RecordNumberText()), "1");

  grid.OnClick(GridWindow::RSLast, 5, 5);
  EXPECT_EQ(Enabled(), "1100");
  EXPECT_EQ(U8(grid.RecordNumberText()), "25");
  grid.OnClick(GridWindow::RSFirst, 5, 5);
  EXPECT_EQ(Enabled(), "0011");
  // Previous is disabled at the first record, so the position stays 0.
  grid.OnClick(GridWindow::RSPrevious, 5, 5);  // disabled: no click
  EXPECT_EQ(other->position, 0);
  // Typing "2" moves to position 1. Two previous clicks then end at BOF (-1), and the grid still
  // shows the value 1.
  grid.OnRecordNumberChange(u"2");
  grid.OnClick(GridWindow::RSPrevious, 5, 5);
  grid.OnClick(GridWindow::RSPrevious, 5, 5);
  EXPECT_EQ(other->position, -1);
  EXPECT_EQ(Enabled(), "0011");
  EXPECT_EQ(N(), "1");
  // A release outside the button is no click.
  grid.OnClick(GridWindow::RSNext, 30, 5);
  EXPECT_EQ(other->position, -1);

  auto forward = Records(3);
  // With a forward-only cursor, only next is enabled, and it stays enabled after moving.
  forward->cursor = rs::adOpenForwardOnly;
  grid.LoadRecordset(forward);
  EXPECT_EQ(Enabled(), "0010");
  grid.OnClick(GridWindow::RSNext, 5, 5);
  EXPECT_EQ(Enabled(), "0010");

}

TEST_F(ToolbarTest, ARecordsetThatCannotMoveBackLosesFirstAndPreviousAtItsChange) {
  auto noBack = Records(3);
  // With supported reduced to adUpdate, all four buttons are still enabled at binding. The
  // requery's change is what disables first and previous.
  noBack->supported = rs::adUpdate;
  grid.LoadRecordset(noBack);
  EXPECT_EQ(Enabled(), "1111");
  noBack->requery();
  EXPECT_EQ(Enabled(), "0011");
  // Buttons disabled before stay disabled at the next binding (the rules only disable).
  grid.LoadRecordset(Records(3));
  EXPECT_EQ(Enabled(), "0011");
}

TEST_F(ToolbarTest, TypedNumbersMoveAndSetTheButtons) {
  auto r = Records(25);
  grid.LoadRecordset(r);
  // Each case pairs the typed text with the expected zero-based position and button state. "07" is
  // read as 7.
  struct Case {
    const char16_t* typed;
    int64_t position;
    const char* enabled;
  };
  for (const Case c : {Case{u"7", 6, "1111"}, Case{u"1", 0, "0011"}, Case{u"25", 24, "1100"}, Case{u"07", 6, "1111"}}) {
    grid.OnRecordNumberChange(c.typed);
    EXPECT_EQ(r->position, c.position) << U8(c.typed);
    EXPECT_EQ(Enabled(), c.enabled) << U8(c.typed);
    EXPECT_EQ(N(), std::to_string(c.position + 1)) << U8(c.typed);
  }
  EXPECT_TRUE(box.shown.empty());

  // "3" then "30" at 25 records: the refusal is reported once, the record and buttons stay.
  grid.OnRecordNumberChange(u"");
  grid.OnRecordNumberChange(u"3");
  const std::string before = Enabled();
  // "30" exceeds 25 records and is refused: one message, and the position stays at 2 from "3".
  grid.OnRecordNumberChange(u"30");
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(r->position, 2);
  EXPECT_EQ(Enabled(), before);
  EXPECT_EQ(N(), "3");
  const std::string prompt = Prompts()[0];
  EXPECT_EQ(prompt.substr(prompt.size() - 13), " : 2147221509");

  // Not a number, or beyond 32 bits: one report, no move.
  for (const char16_t* text : {u"1x", u"99999999999"}) {
    box.shown.clear();
    grid.OnRecordNumberChange(text);
    EXPECT_EQ(box.shown.size(), 1u) << U8(text);
    EXPECT_EQ(r->position, 2);
  }

  // One record at BOF: "1" moves to it; first and previous enabled, next and last not.
  auto one = Records(1);
  grid.LoadRecordset(one);
  grid.OnClick(GridWindow::RSPrevious, 5, 5);
  ASSERT_EQ(one->position, -1);
  grid.OnRecordNumberChange(u"1");
  EXPECT_EQ(one->position, 0);
  EXPECT_EQ(Enabled(), "1100");
}

TEST_F(ToolbarTest, ButtonsTakeThePressedAndHotStateAndRaiseTheirHitItems) {
  grid.LetRecordsetToolbar(zkShow);
  // The at lambda builds an expected host log line from a window's offset in the control plus the
  // local point, scaled by 15.
  const Point next = grid.OffsetInControl(GridWindow::RSNext);
  const Point label = grid.OffsetInControl(GridWindow::RSTotal);
  const Point strip = grid.OffsetInControl(GridWindow::RSToolbar);
  auto at = [](const char* kind, int hit, Point p, int dx, int dy) {
    return std::string(kind) + " " + std::to_string(hit) + " " + std::to_string(15 * (p.x + dx)) + "," +
           std::to_string(15 * (p.y + dy));
  };
  // Judging by the host log, a second argument of 1 raises a Move, 0 a Down and 2 an Up.
  // RecordButtonEdge(2) is next's edge: 2 after hovering, 1 while pressed, 0 when flat.
  grid.OnMouse(GridWindow::RSNext, 1, 0, 0, 5, 5);
  EXPECT_EQ(grid.RecordButtonEdge(2), 2);
  EXPECT_TRUE(grid.m_bHoverTracking);
  grid.OnMouse(GridWindow::RSNext, 0, 1, 0, 5, 5);
  EXPECT_EQ(grid.RecordButtonEdge(2), 1);
  view.log.clear();
  // A second press on an already pressed button still reaches the host but repaints nothing.
  grid.OnMouse(GridWindow::RSNext, 0, 1, 0, 5, 5);  // already pressed: nothing repainted
  EXPECT_TRUE(view.log.empty());
  grid.OnMouse(GridWindow::RSNext, 2, 1, 0, 5, 5);
  grid.OnClick(GridWindow::RSNext, 5, 5);
  EXPECT_EQ(grid.RecordButtonEdge(2), 2);
  // A press on the label raises hit 5 and a move on the strip hit 4. A press in the record number
  // box raises nothing for the host, yet it clears next's hot edge to 0.
  grid.OnMouse(GridWindow::RSTotal, 0, 1, 0, 3, 4);
  grid.OnMouse(GridWindow::RSToolbar, 1, 0, 0, 1, 1);
  grid.OnMouse(GridWindow::RSRecordNo, 0, 1, 0, 1, 1);
  EXPECT_EQ(grid.RecordButtonEdge(2), 0);
  EXPECT_EQ(host.log, (Log{at("Move", 8, next, 5, 5), at("Down", 8, next, 5, 5), at("Down", 8, next, 5, 5),
                           at("Up", 8, next, 5, 5), at("Down", 5, label, 3, 4), at("Move", 4, strip, 1, 1)}));
  // A leave clears the hot button once.
  grid.OnMouse(GridWindow::RSLast, 1, 0, 0, 5, 5);
  grid.OnRecordToolbarLeave();
  EXPECT_EQ(grid.RecordButtonEdge(3), 0);
  EXPECT_FALSE(grid.m_bHoverTracking);

  // Arrows: a 15 x 15 button.
  const auto left = PropertyGridCore::RecordArrow({0, 0, 15, 15}, true, true);
  EXPECT_EQ(left.points[0], (Point{10, 4}));
  EXPECT_EQ(left.points[1], (Point{6, 8}));
  EXPECT_EQ(left.points[2], (Point{10, 12}));
  EXPECT_EQ(left.tipX, 6);
  EXPECT_EQ(left.barTop, 4);
  EXPECT_EQ(left.barEnd, 13);
  const auto right = PropertyGridCore::RecordArrow({0, 0, 15, 15}, false, false);
  EXPECT_EQ(right.points[0], (Point{6, 4}));
  EXPECT_EQ(right.points[1], (Point{10, 8}));
  EXPECT_EQ(right.points[2], (Point{6, 12}));
  // A disabled button's arrow: 0.75 of the larger colour, 0.25 of the smaller.
  EXPECT_EQ(grid.RecordArrowColor(0, 0xF0F0F0), 0x000000u);
  grid.LoadRecordset(Records(0));
  EXPECT_EQ(grid.RecordArrowColor(0, 0xF0F0F0), 0xB4B4B4u);
  EXPECT_EQ(grid.RecordButtonEdge(0), 0);
}

}  // namespace

}  // namespace test_zkprop_record_toolbar

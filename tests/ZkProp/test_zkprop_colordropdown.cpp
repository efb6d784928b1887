// The colour drop-down's logic without a window: sizing, opening and closing,
// choices by key and mouse, the palette cursor's moves, the custom colours
// filled from a scripted colour dialog, and the tab strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ColorDropDown.h"
#include "automation/AutomationError.h"

namespace zkprop::test_zkprop_colordropdown {
namespace {

using px::gdi::Rect;

// Windows virtual-key codes for Enter, Esc and the four arrows.
constexpr int16_t kEnter = 13, kEsc = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// Texts not in the map measure 0 wide and 10 high, so any name the test did not list fits its row.
struct FakeMetrics final : ColorDropDownMetrics {
  std::map<std::u16string, Extent> texts{{u"Ag", {15, 10}}, {u"Palette", {30, 10}}, {u"System", {35, 10}}};
  int32_t scrollBar = 17;
  Extent MeasureText(std::u16string_view text) override {
    const auto it = texts.find(std::u16string(text));
    return it == texts.end() ? Extent{0, 10} : it->second;
  }
  int32_t ScrollBarWidth() override { return scrollBar; }
};

// Counts each call and stores what it is given; Handle returns 77, the owner the colour dialog
// later receives.
struct FakeView final : ColorDropDownView {
  int loaded = 0, shows = 0, hides = 0, areaRepaints = 0, tabRepaints = 0;
  bool visible = false;
  std::vector<Rect> rects;
  void Loaded() override { ++loaded; }
  void ShowDropDown() override {
    ++shows;
    visible = true;
  }
  void HideDropDown() override {
    ++hides;
    visible = false;
  }
  void ApplyGeometry() override {}
  void SetScrollBarVisible(bool) override {}
  void RepaintTabs() override { ++tabRepaints; }
  void RepaintArea() override { ++areaRepaints; }
  // Partial repaints in order; tests read them to see which cells or rows were redrawn.
  void RepaintAreaRect(const Rect& r) override { rects.push_back(r); }
  void ApplyLook() override {}
  px::WindowHandle Handle() override { return 77; }
  void SetScrollBarValue(int32_t v) override { scrollBarValue = v; }
  void SetTooltipTool(const Rect& r, std::u16string_view text) override {
    tooltipTools.push_back({r, std::u16string(text)});
  }
  void PlaceTooltip(const Rect& r, float) override { tooltipPlaces.push_back(r); }
  int32_t scrollBarValue = -1;
  std::vector<std::pair<Rect, std::u16string>> tooltipTools;
  std::vector<Rect> tooltipPlaces;
};

// Records the texts drawn and the fills of rectangles.
struct FakeCanvas final : ColorDropDownCanvas {
  std::vector<std::pair<Rect, std::u16string>> texts;
  std::vector<std::pair<Rect, uint32_t>> rectangles;  // with their brush
  void Fill(const Rect&, uint32_t) override {}
  void MoveTo(int32_t, int32_t) override {}
  void LineTo(int32_t, int32_t, uint32_t) override {}
  void Rectangle(const Rect& r, uint32_t, uint32_t brush) override { rectangles.push_back({r, brush}); }
  void FocusRect(const Rect&) override {}
  void Text(const Rect& r, std::u16string_view text, uint32_t) override { texts.push_back({r, std::u16string(text)}); }
};

// Names come from the map, else "Name " plus a letter counted from A: index 0 gives "Name A", 5
// gives "Name F".
struct Owner final : ColorDropDownOwner {
  std::map<int32_t, std::u16string> names;
  std::u16string SystemColorName(int32_t index) override {
    const auto it = names.find(index);
    return it != names.end() ? it->second : u"Name " + std::u16string(1, char16_t(u'A' + index));
  }
};

struct Events final : ColorDropDownListener {
  std::vector<std::string> log;
  void TabChanged() override { log.push_back("TabChanged"); }
  void SelectedColorChanged(OLE_COLOR c) override { log.push_back("SelectedColorChanged " + std::to_string(c)); }
  void PaletteOpened() override { log.push_back("PaletteOpened"); }
  void PaletteClosed() override { log.push_back("PaletteClosed"); }
  void CustomColorChanged(int32_t i, OLE_COLOR c) override {
    log.push_back("CustomColorChanged " + std::to_string(i) + " " + std::to_string(c));
  }
};

// A drop-down set up and sized the way its control does it before opening.
struct DropDown {
  FakeMetrics metrics;
  FakeView view;
  Owner owner;
  Events events;
  px::ScriptedColorDialog dialog;
  // Declared last, so the view and metrics it is given by reference are built before it.
  ColorDropDown dd{view, metrics};

  DropDown() {
    dd.SetListener(&events);
    dd.SetColorDialog(&dialog);
  }
  // The same sequence as the control: colour, UpdateInfo, size, then Showform; the log is cleared
  // so tests see only what their own actions raise.
  void Open(OLE_COLOR selected) {
    dd.SelectedColor = selected;
    dd.UpdateInfo(&owner);
    dd.RecalculateSize();
    dd.Showform(&owner);
    events.log.clear();
  }
  // The centre of a cell of the colour area.
  static std::pair<int32_t, int32_t> Centre(const ColorItem& item) {
    // Integer centre: the cell {24, 0, 36, 12} gives (30, 6).
    return {(item.Rect.left + item.Rect.right) / 2, (item.Rect.top + item.Rect.bottom) / 2};
  }
  void HoverPalette(int32_t i) {
    const auto [x, y] = Centre(dd.Palette()[std::size_t(i)]);
    dd.AreaMouseMove(x, y);
  }
  // The cursor row becomes none: a move over the Palette tab, then back to the System tab.
  void ClearSystemCursor() {
    // x 10 hits the Palette tab (0 to 49), (30, 6) a palette cell, and x 60 the System tab (49 to
    // 98).
    dd.TabStripMouseDown(ColorDropDown::kLeftButton, 10, 7);
    dd.AreaMouseMove(30, 6);
    dd.TabStripMouseDown(ColorDropDown::kLeftButton, 60, 7);
    events.log.clear();
  }
  void HoverCustom(int32_t i) {
    const auto [x, y] = Centre(dd.Custom()[std::size_t(i)]);
    dd.AreaMouseMove(x, y);
  }
};

TEST(ColorDropDownSizing, WindowBodyAndCellsFromTheCaptionsAndTextHeight) {
  DropDown d;
  d.Open(0xFF);
  // The window is two tabs wide: 98 px for tabs, 106 for the window, 4 px on each side of the
  // body.
  EXPECT_FLOAT_EQ(d.dd.TabWidth(), 49.0f);
  EXPECT_FLOAT_EQ(d.dd.TabHeight(), 15.0f);
  EXPECT_EQ(d.dd.PaletteTabRect(), (Rect{0, 0, 49, 15}));
  EXPECT_EQ(d.dd.SystemTabRect(), (Rect{49, 0, 98, 15}));
  const auto& g = d.dd.Geometry();
  EXPECT_EQ(g.width, 106);
  EXPECT_EQ(g.height, 121);
  EXPECT_FLOAT_EQ(d.dd.CellSize(), 12.0f);
  // The body has a 1 px border: the colour area starts at (5, 20) of the window.
  EXPECT_EQ(g.body, (Rect{4, 19, 102, 117}));
  // The area is 8 cells of 12; palette index i sits at column i % 8 and row i / 8, so 47 is at
  // (84, 60), and the 16 custom cells take the last two rows from y 72.
  EXPECT_EQ(g.area, (Rect{0, 0, 96, 96}));
  EXPECT_FALSE(g.scrollBarVisible);
  EXPECT_EQ(d.dd.Palette()[0].Rect, (Rect{0, 0, 12, 12}));
  EXPECT_EQ(d.dd.Palette()[47].Rect, (Rect{84, 60, 96, 72}));
  EXPECT_EQ(d.dd.Custom()[0].Rect, (Rect{0, 72, 12, 84}));
  EXPECT_EQ(d.dd.Custom()[15].Rect, (Rect{84, 84, 96, 96}));
}

TEST(ColorDropDownSizing, WideCaptionsMakeTheWindowTwoTabsWide) {
  DropDown d;
  d.metrics.texts[u"Palette"] = {40, 10};
  d.metrics.texts[u"System"] = {40, 10};
  d.Open(0xFF);
  EXPECT_EQ(d.dd.Geometry().width, 112);
  EXPECT_EQ(d.dd.Geometry().height, 127);
  // The area grows by the same 6 px as the window: 102 / 8 gives 12.75 per cell.
  EXPECT_FLOAT_EQ(d.dd.CellSize(), 12.75f);
  EXPECT_EQ(d.dd.SystemTabRect(), (Rect{56, 0, 112, 15}));
}

TEST(ColorDropDownSizing, SystemTabShowsTheScrollBarBesideANarrowerArea) {
  DropDown d;
  d.Open(0x8000000F);
  const auto& g = d.dd.Geometry();
  EXPECT_TRUE(g.scrollBarVisible);
  // 28 system rows with 8 visible (96 / 12) give a scroll maximum of 20, and the 17 px bar leaves
  // 79 px of area.
  EXPECT_EQ(g.scrollMax, 20);
  EXPECT_EQ(g.area, (Rect{0, 0, 79, 96}));
  EXPECT_EQ(g.scrollBar, (Rect{79, 0, 96, 96}));
}

TEST(ColorDropDownOpening, ShowformOpensOnceOnTheTabOfTheColour) {
  DropDown d;
  d.dd.SelectedColor = 0x8000000F;
  d.dd.SetScrollValue(5);
  d.dd.RecalculateSize();
  d.dd.Showform(&d.owner);
  // A second Showform while open raises no second PaletteOpened and shows nothing again; the
  // scroll value is reset to 0.
  d.dd.Showform(&d.owner);
  EXPECT_EQ(d.events.log, std::vector<std::string>{"PaletteOpened"});
  EXPECT_EQ(d.view.shows, 1);
  EXPECT_EQ(d.dd.ActiveTab(), 1);
  EXPECT_EQ(d.dd.ScrollValue(), 0);
  EXPECT_EQ(d.dd.Owner(), &d.owner);
  d.dd.CloseForm();

  d.dd.SelectedColor = 0xFF;
  // Reopening after CloseForm needs no new sizing; a plain colour opens on the Palette tab.
  d.dd.Showform(&d.owner);
  EXPECT_EQ(d.dd.ActiveTab(), 0);
  EXPECT_EQ(d.view.shows, 2);

  // Without a control nothing opens.
  DropDown e;
  // Without an owner Showform opens nothing and raises nothing.
  e.dd.Showform(nullptr);
  EXPECT_FALSE(e.dd.Shown());
  EXPECT_TRUE(e.events.log.empty());
}

TEST(ColorDropDownOpening, DeactivationClosesExceptWhileTheColourDialogIsOpen) {
  DropDown d;
  d.Open(0xFF);
  d.dd.Deactivated();
  EXPECT_FALSE(d.dd.Shown());
  EXPECT_FALSE(d.view.visible);
  EXPECT_EQ(d.events.log, std::vector<std::string>{"PaletteClosed"});
  d.dd.Deactivated();  // already closed: nothing more
  EXPECT_EQ(d.events.log.size(), 1u);

  d.Open(0xFF);
  // while_open runs while the dialog is up: a deactivation there must leave the drop-down shown.
  d.dialog.while_open = [&](const px::ColorDialogRequest&) {
    EXPECT_TRUE(d.dd.isColorDialog());
    d.dd.Deactivated();
    EXPECT_TRUE(d.dd.Shown());
  };
  d.dialog.choose(0x123456);
  // Hovering custom cell 4 still fills slot 0: the slot comes from NextCustom, not the cell under
  // the pointer. 1193046 is 0x123456.
  d.HoverCustom(4);
  d.dd.AreaMouseUp(ColorDropDown::kRightButton);
  EXPECT_FALSE(d.dd.isColorDialog());
  EXPECT_EQ(d.events.log, (std::vector<std::string>{"CustomColorChanged 0 1193046", "PaletteClosed",
                                                    "SelectedColorChanged 1193046"}));
}

TEST(ColorDropDownChoosing, EventOrderOfEachWayToClose) {
  struct Case {
    const char* name;
    std::function<void(DropDown&)> act;
    std::vector<std::string> log;
  };
  // Enter raises the colour change before the close, a mouse release the close before the change;
  // 12640511 is palette cell 2 and custom cell 3 is still white.
  const std::vector<Case> cases = {
      {"Enter on a cursor cell",
       [](DropDown& d) {
         d.HoverPalette(2);
         d.dd.KeyDown(kEnter);
       },
       {"SelectedColorChanged 12640511", "PaletteClosed"}},
      {"left release on a cell",
       [](DropDown& d) {
         d.HoverPalette(2);
         d.dd.AreaMouseUp(ColorDropDown::kLeftButton);
       },
       {"PaletteClosed", "SelectedColorChanged 12640511"}},
      {"left release on a custom cell",
       [](DropDown& d) {
         d.HoverCustom(3);
         d.dd.AreaMouseUp(ColorDropDown::kLeftButton);
       },
       {"PaletteClosed", "SelectedColorChanged 16777215"}},
      {"Esc", [](DropDown& d) { d.dd.KeyDown(kEsc); }, {"PaletteClosed"}},
      {"right release on a palette cell",
       [](DropDown& d) {
         d.HoverPalette(2);
         d.dd.AreaMouseUp(ColorDropDown::kRightButton);
       },
       {"PaletteClosed"}},
      {"release between the cells",
       [](DropDown& d) {
         d.HoverPalette(2);
         // (24, 5) is on the line between cells 1 and 2, so the cursor is cleared and the release
         // chooses nothing.
         d.dd.AreaMouseMove(24, 5);
         d.dd.AreaMouseUp(ColorDropDown::kLeftButton);
       },
       {"PaletteClosed"}},
      {"Enter without a cursor cell",
       [](DropDown& d) {
         d.dd.AreaMouseMove(24, 5);
         d.dd.KeyDown(kEnter);
       },
       {"PaletteClosed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DropDown d;
    d.Open(0xFF);
    c.act(d);
    EXPECT_EQ(d.events.log, c.log);
    EXPECT_FALSE(d.dd.Shown());
    EXPECT_TRUE(d.dialog.shown.empty());
  }
}

TEST(ColorDropDownChoosing, RightReleaseAfterACustomCellOpensTheDialogAndCountsAsAChoice) {
  DropDown d;
  d.Open(0xFF);
  d.HoverCustom(6);
  // The cursor is gone but the custom side is remembered, so the right release still opens the
  // colour dialog.
  d.dd.AreaMouseMove(0, 0);  // off the cells: the cursor is none, still on the custom side
  EXPECT_EQ(d.dd.Hot(), ColorDropDown::kNone);
  d.dialog.cancel();
  d.dd.AreaMouseUp(ColorDropDown::kRightButton);
  ASSERT_EQ(d.dialog.shown.size(), 1u);
  // A cancelled dialog still reports a choice, of the unchanged 255, and fills no custom cell.
  EXPECT_EQ(d.events.log, (std::vector<std::string>{"PaletteClosed", "SelectedColorChanged 255"}));
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(d.dd.GetCustomColor(i), 0xFFFFFFu);
  EXPECT_EQ(d.dd.NextCustom(), 0);
}

TEST(ColorDropDownMoveSelection, TheGridWalksRowsAndColumnsCyclically) {
  struct Case {
    bool fromCustom;
    int32_t from;
    int16_t key;
    bool toCustom;
    int32_t to;
  };
  // Left and right step through all 64 cells, palette then custom, wrapping from 0 to custom 15
  // and back. Up from the top row goes to the previous column of the bottom row (palette 3 to
  // custom 10), down from the bottom row to the next column of the top row (custom 12 to palette
  // 5).
  const Case cases[] = {
      {false, 3, kUp, true, 10},    {false, 0, kUp, true, 15},    {false, 0, kLeft, true, 15},
      {false, 41, kDown, true, 1},  {false, 47, kRight, true, 0}, {true, 12, kDown, false, 5},
      {true, 15, kDown, false, 0},  {true, 7, kDown, true, 15},   {true, 3, kUp, false, 43},
      {true, 8, kUp, true, 0},      {true, 0, kLeft, false, 47},  {false, 9, kDown, false, 17},
      {false, 9, kRight, false, 10}, {true, 5, kRight, true, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.fromCustom ? "custom " : "palette ") << c.from << " key " << c.key);
    DropDown d;
    d.Open(0xFF);
    if (c.fromCustom) d.HoverCustom(c.from);
    else d.HoverPalette(c.from);
    d.dd.KeyDown(c.key);
    EXPECT_EQ(d.dd.HotCustom(), c.toCustom);
    EXPECT_EQ(d.dd.Hot(), c.to);
    EXPECT_TRUE(d.dd.CursorShown());
    EXPECT_TRUE(d.dd.Shown());
  }
}

TEST(ColorDropDownMoveSelection, ArrowsMoveNothingWhileTheTabStripHasTheFocus) {
  DropDown d;
  d.Open(0xFF);
  d.HoverPalette(9);
  d.dd.TabStripMouseDown(ColorDropDown::kLeftButton, 10, 7);  // the active tab: the strip takes the focus
  ASSERT_TRUE(d.dd.TabFocus());
  d.view.rects.clear();
  for (int16_t key : {kUp, kDown, kLeft}) d.dd.KeyDown(key);
  // 0xFF is palette cell 17 (column 1, row 2), where the repaint put the cursor back.
  EXPECT_EQ(d.dd.Hot(), 17);  // the tab click repainted the area: the cursor is back on SelectedColor
  EXPECT_FALSE(d.dd.HotCustom());
  EXPECT_FALSE(d.dd.CursorShown());
  // Only the mark is redrawn, once per key.
  const Rect mark{12, 24, 25, 37};
  EXPECT_EQ(d.view.rects, (std::vector<Rect>{mark, mark, mark}));
}

TEST(ColorDropDownMoveSelection, ANewDropDownOnWhiteMarksPaletteZeroAndStartsOnCustomFifteen) {
  for (int16_t key : {kRight, kDown}) {
    DropDown d;
    d.Open(0xFFFFFF);
    // White is marked on palette 0, but the cursor starts hidden on custom 15, so Right or Down
    // wrap to palette 0.
    EXPECT_EQ(d.dd.Sel(), 0);
    EXPECT_FALSE(d.dd.SelCustom());
    EXPECT_EQ(d.dd.Hot(), 15);
    EXPECT_TRUE(d.dd.HotCustom());
    EXPECT_FALSE(d.dd.CursorShown());
    d.dd.KeyDown(key);
    EXPECT_EQ(d.dd.Hot(), 0);
    EXPECT_FALSE(d.dd.HotCustom());
  }
}

TEST(ColorDropDownMoveSelection, AColourFoundNowhereKeepsTheMarkAndAMoveStartsThere) {
  DropDown d;
  d.Open(0x123456);
  // A colour found in no cell keeps the mark and cursor on palette 0; after the cursor is cleared,
  // Down starts from the mark and goes to 8.
  EXPECT_EQ(d.dd.Sel(), 0);
  EXPECT_EQ(d.dd.Hot(), 0);
  d.dd.AreaMouseMove(12, 5);  // on a line: no cursor
  d.dd.KeyDown(kDown);        // starts from the mark
  EXPECT_EQ(d.dd.Hot(), 8);
}

TEST(ColorDropDownHitTest, ThePointOnTheLineBetweenCellsHitsNothing) {
  DropDown d;
  d.Open(0xFF);
  d.HoverPalette(0);
  ASSERT_EQ(d.dd.Hot(), 0);
  // x or y = 12 is the line after cell 0, and x = 0 the line before it: none of these hits a cell.
  for (auto [x, y] : {std::pair{12, 5}, std::pair{5, 12}, std::pair{0, 5}, std::pair{12, 12}}) {
    d.HoverPalette(0);
    d.dd.AreaMouseMove(x, y);
    EXPECT_EQ(d.dd.Hot(), ColorDropDown::kNone) << x << "," << y;
    EXPECT_FALSE(d.dd.CursorShown());
  }
  d.dd.AreaMouseMove(13, 1);
  EXPECT_EQ(d.dd.Hot(), 1);
  // Cell 1 is {12, 0, 24, 12}; its selection frame is one pixel smaller on the right and bottom.
  EXPECT_EQ(d.dd.GetSelectionRect(), (Rect{12, 0, 23, 11}));
}

TEST(ColorDropDownCustomColors, SeventeenDialogColoursFillTheSlotsInTurn) {
  DropDown d;
  std::vector<std::string> expected;
  for (int32_t n = 0; n < 17; ++n) {
    d.Open(0xFF);
    // Colours 0x010101 to 0x111111; the 17th wraps to slot 0, leaving NextCustom at 1.
    const OLE_COLOR c = 0x010101u * static_cast<OLE_COLOR>(n + 1);
    d.dialog.choose(c);
    d.HoverCustom(0);
    d.dd.AreaMouseUp(ColorDropDown::kRightButton);
    ASSERT_GE(d.events.log.size(), 1u);
    EXPECT_EQ(d.events.log.front(), "CustomColorChanged " + std::to_string(n % 16) + " " + std::to_string(c));
    EXPECT_EQ(d.events.log.back(), "SelectedColorChanged " + std::to_string(c));
    EXPECT_EQ(d.dd.SelectedColor, c);
    EXPECT_EQ(d.dd.Sel(), n % 16);
    EXPECT_TRUE(d.dd.SelCustom());
  }
  EXPECT_EQ(d.dd.GetCustomColor(0), 0x111111u);
  EXPECT_EQ(d.dd.GetCustomColor(1), 0x020202u);
  EXPECT_EQ(d.dd.NextCustom(), 1);
  for (const auto& r : d.dialog.shown) {
    // Each dialog is asked with colour 0, fully open, and owned by the view's handle 77.
    EXPECT_EQ(r.color, 0u);
    EXPECT_TRUE(r.full_open);
    EXPECT_EQ(r.owner, 77u);
  }
}

TEST(ColorDropDownCustomColors, TheDialogsBoxesBelongToEachDropDownAndSurviveCloses) {
  DropDown a, b;
  a.Open(0xFF);
  std::array<uint32_t, 16> boxes;
  boxes.fill(0xFFFFFF);
  boxes[2] = 0x00AA00;
  // The dialog's answer is cancelled but carries its 16 custom boxes, which the drop-down keeps
  // apart from its cells.
  a.dialog.answers.push_back({false, 0, boxes});
  a.HoverCustom(1);
  a.dd.AreaMouseUp(ColorDropDown::kRightButton);
  EXPECT_EQ(a.dd.DialogCustomColors()[2], 0x00AA00u);
  // The cells are not the boxes.
  EXPECT_EQ(a.dd.GetCustomColor(2), 0xFFFFFFu);

  a.Open(0xFF);
  a.dialog.choose(0x0000AA);
  a.HoverCustom(1);
  a.dd.AreaMouseUp(ColorDropDown::kRightButton);
  ASSERT_EQ(a.dialog.shown.size(), 2u);
  // a's second dialog starts from the boxes of its first; b starts from its own white boxes.
  EXPECT_EQ(a.dialog.shown[1].custom[2], 0x00AA00u);

  b.Open(0xFF);
  b.HoverCustom(1);
  b.dd.AreaMouseUp(ColorDropDown::kRightButton);
  ASSERT_EQ(b.dialog.shown.size(), 1u);
  EXPECT_EQ(b.dialog.shown[0].custom[2], 0xFFFFFFu);

  // A new opening shows the same cells and fills the next slot.
  a.Open(0x0000AA);
  // Slot 0 now holds 0x0000AA, so opening on that colour marks custom cell 0.
  EXPECT_EQ(a.dd.GetCustomColor(0), 0x0000AAu);
  EXPECT_EQ(a.dd.NextCustom(), 1);
  EXPECT_EQ(a.dd.Sel(), 0);
  EXPECT_TRUE(a.dd.SelCustom());
}

TEST(ColorDropDownCustomColors, SetAndGetCheckTheIndexAndRaiseNoEvent) {
  DropDown d;
  // Setting a cell directly does not move NextCustom and raises no event.
  d.dd.SetCustomColor(15, 0x00FF00);
  EXPECT_EQ(d.dd.GetCustomColor(15), 0x00FF00u);
  EXPECT_EQ(d.dd.NextCustom(), 0);
  EXPECT_TRUE(d.events.log.empty());
  for (int32_t bad : {16, -1}) {
    try {
      d.dd.SetCustomColor(bad, 1);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const px::automation::AutomationError& e) {
      // An index outside 0 to 15 throws error 9 for both set and get, and the stored cell is left
      // as it was.
      EXPECT_EQ(e.number(), 9);
    }
    try {
      (void)d.dd.GetCustomColor(bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const px::automation::AutomationError& e) {
      EXPECT_EQ(e.number(), 9);
    }
  }
  EXPECT_EQ(d.dd.GetCustomColor(15), 0x00FF00u);
}

TEST(ColorDropDownTabs, ClickingTheActiveTabFocusesTheStripOnce) {
  DropDown d;
  d.Open(0xFF);
  // Clicking the active Palette tab gives the strip focus and raises a single TabChanged.
  d.dd.TabStripMouseDown(ColorDropDown::kLeftButton, 10, 7);
  EXPECT_TRUE(d.dd.TabFocus());
  EXPECT_EQ(d.events.log, std::vector<std::string>{"TabChanged"});
  d.dd.TabStripMouseDown(ColorDropDown::kLeftButton, 10, 7);
  d.dd.TabStripMouseDown(ColorDropDown::kRightButton, 60, 7);
  // x 49 is the tab border, which hits no tab; neither it, the repeated click nor the right button
  // raises anything.
  d.dd.TabStripMouseDown(ColorDropDown::kLeftButton, 49, 7);  // on the border between the tabs
  EXPECT_EQ(d.events.log.size(), 1u);
  EXPECT_EQ(d.dd.ActiveTab(), 0);
  d.dd.TabStripMouseDown(ColorDropDown::kLeftButton, 60, 7);
  EXPECT_EQ(d.dd.ActiveTab(), 1);
  EXPECT_EQ(d.events.log.size(), 2u);
  d.dd.TabStripLostFocus();
  EXPECT_FALSE(d.dd.TabFocus());
}

TEST(ColorDropDownTabs, ArrowsSwitchTabsOnlyWhileTheStripHasTheFocus) {
  DropDown d;
  d.Open(0x8000000F);
  d.dd.SetScrollValue(3);
  // Without the strip's focus Left and Right move the cursor, not the tab.
  d.dd.KeyDown(kLeft);
  d.dd.KeyDown(kRight);
  EXPECT_EQ(d.dd.ActiveTab(), 1);
  EXPECT_TRUE(d.events.log.empty());

  // The click is on the already active System tab, so only the focus moves to the strip.
  d.dd.TabStripMouseDown(ColorDropDown::kLeftButton, 60, 7);  // the active System tab takes the focus
  d.dd.SetScrollValue(3);
  d.events.log.clear();
  d.dd.KeyDown(kLeft);
  EXPECT_EQ(d.dd.ActiveTab(), 0);
  EXPECT_FALSE(d.dd.Geometry().scrollBarVisible);
  d.dd.KeyDown(kRight);
  EXPECT_EQ(d.dd.ActiveTab(), 1);
  EXPECT_EQ(d.events.log, (std::vector<std::string>{"TabChanged", "TabChanged"}));
  // A keyboard switch keeps the scroll value and the strip's focus.
  EXPECT_EQ(d.dd.ScrollValue(), 3);
  EXPECT_TRUE(d.dd.TabFocus());
  EXPECT_TRUE(d.dd.Shown());
}

TEST(ColorDropDownSystem, RowsFollowTheSystemColoursWithoutTheMissingOne) {
  DropDown d;
  d.Open(0x8000000F);
  ASSERT_EQ(d.dd.System().size(), 28u);
  // Rows run from 0x80000000 to 0x8000001C without 0x80000019, so row 25 holds 0x8000001A.
  EXPECT_EQ(d.dd.System()[0].Color, 0x80000000u);
  EXPECT_EQ(d.dd.System()[24].Color, 0x80000018u);
  EXPECT_EQ(d.dd.System()[25].Color, 0x8000001Au);
  EXPECT_EQ(d.dd.System()[27].Color, 0x8000001Cu);
  // Every row is a cell high and as wide as the area, whatever the area's height.
  EXPECT_EQ(d.dd.System()[0].Rect, (Rect{0, 0, 79, 12}));
  // Each row is 12 high at its full list position: row 27 starts at 27 * 12 = 324.
  EXPECT_EQ(d.dd.System()[27].Rect, (Rect{0, 324, 79, 336}));
  // The colour's row is highlighted; the cursor is on no palette cell.
  EXPECT_EQ(d.dd.SelSys(), 15);
  EXPECT_TRUE(d.dd.HotSysFlag());
  EXPECT_EQ(d.dd.Hot(), ColorDropDown::kNone);

  // Another colour keeps the row highlighted last: row 0 in a new drop-down.
  DropDown e;
  e.Open(0xFF);
  e.dd.TabStripMouseDown(ColorDropDown::kLeftButton, 60, 7);
  EXPECT_EQ(e.dd.ActiveTab(), 1);
  // A new drop-down switching to System highlights row 0; d, reopened on a plain colour, keeps row
  // 15.
  EXPECT_EQ(e.dd.SelSys(), 0);
  d.dd.CloseForm();
  d.dd.SelectedColor = 0xFF;
  d.dd.Showform(&d.owner);
  d.dd.TabStripMouseDown(ColorDropDown::kLeftButton, 60, 7);
  EXPECT_EQ(d.dd.SelSys(), 15);
}

TEST(ColorDropDownSystem, PaintTakesTheOwnersNamesEveryTime) {
  DropDown d;
  d.Open(0x80000005);
  FakeCanvas c;
  d.dd.PaintArea(c);
  // 96 / 12 = 8 rows fit; each name starts at x 12, after the swatch.
  ASSERT_EQ(c.texts.size(), 8u);  // the rows that show
  EXPECT_EQ(c.texts[0], (std::pair{Rect{12, 0, 79, 12}, std::u16string(u"Name A")}));
  // The highlight bar of row 5 reaches a pixel lower; its swatch is inset by 2.
  const auto bar = std::find_if(c.rectangles.begin(), c.rectangles.end(),
                                [](const auto& r) { return r.first == Rect{0, 60, 79, 73}; });
  ASSERT_NE(bar, c.rectangles.end());
  // The brush is in OLE byte order, the same colour read as 0x0078D7 from the widget's pixels.
  EXPECT_EQ(bar->second, 0xD77800u);
  EXPECT_EQ((bar + 1)->first, (Rect{2, 62, 10, 70}));
  // Names are asked of the owner at every paint and copied into the row.
  d.owner.names[3] = u"Renamed";
  FakeCanvas c2;
  d.dd.PaintArea(c2);
  EXPECT_EQ(c2.texts[3].second, u"Renamed");
  EXPECT_EQ(d.dd.System()[3].Name, u"Renamed");
  // Scrolled by 5 rows, the first row shown is row 5.
  d.dd.SetScrollValue(5);
  // 5 rows of 12 px give an offset of 60; row 5 is then drawn at the top.
  EXPECT_EQ(d.dd.Offset(), 60);
  FakeCanvas c3;
  d.dd.PaintArea(c3);
  EXPECT_EQ(c3.texts.front().second, u"Name F");
  EXPECT_EQ(c3.texts.front().first.top, 0);
}

TEST(ColorDropDownSystem, UpAndDownMoveTheCursorRowAndScrollOneRowAtTheEdges) {
  struct Case {
    const char* name;
    int32_t scroll;
    int32_t from;  // kNone: after a move over the palette
    int16_t key;
    int32_t to;
    int32_t scrollAfter;
    Rect frame;  // where the cursor frame shows
  };
  // At scroll 20, rows 20 to 27 show, so row 27 is at 84 to 96. Down on the last visible row or Up
  // on the first scrolls by one row; at the ends nothing moves.
  const Case cases[] = {
      {"down on the last row", 20, 27, kDown, 27, 20, {0, 84, 78, 96}},
      {"up on the first row", 0, 0, kUp, 0, 0, {0, 0, 78, 12}},
      {"down from none", 0, ColorDropDown::kNone, kDown, 0, 0, {0, 0, 78, 12}},
      {"down from the last visible row", 0, 7, kDown, 8, 1, {0, 84, 78, 96}},
      {"up from the first visible row", 1, 1, kUp, 0, 0, {0, 0, 78, 12}},
      {"down within the visible rows", 5, 6, kDown, 7, 5, {0, 24, 78, 36}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DropDown d;
    d.Open(0x8000000F);
    if (c.from == ColorDropDown::kNone) d.ClearSystemCursor();
    d.dd.SetScrollValue(c.scroll);
    if (c.from != ColorDropDown::kNone) {
      // A mouse move over the row puts the cursor there.
      const Rect r = d.dd.System()[std::size_t(c.from)].Rect;
      // The row's list position is turned into area coordinates by subtracting the scroll offset.
      d.dd.AreaMouseMove(5, (r.top + r.bottom) / 2 - d.dd.Offset());
      ASSERT_EQ(d.dd.HotSys(), c.from);
    }
    d.view.rects.clear();
    d.dd.KeyDown(c.key);
    EXPECT_EQ(d.dd.HotSys(), c.to);
    EXPECT_EQ(d.dd.ScrollValue(), c.scrollAfter);
    EXPECT_TRUE(d.dd.CursorShown());
    ASSERT_FALSE(d.view.rects.empty());
    // The repainted rect is the cursor frame grown by 1 px right and down.
    EXPECT_EQ(d.view.rects.back(), (Rect{c.frame.left, c.frame.top, c.frame.right + 1, c.frame.bottom + 1}));
    if (c.scrollAfter != c.scroll) {
      EXPECT_EQ(d.view.scrollBarValue, c.scrollAfter);
    }
  }
  DropDown d;
  d.Open(0x8000000F);
  d.ClearSystemCursor();
  // Up from no cursor row stays at none, while Down from none goes to row 0.
  d.dd.KeyDown(kUp);
  EXPECT_EQ(d.dd.HotSys(), ColorDropDown::kNone);
  EXPECT_FALSE(d.dd.CursorShown());
}

TEST(ColorDropDownSystem, ALongNameShowsInTheTooltipOverItsRow) {
  DropDown d;
  d.owner.names[3] = u"Long name";
  d.owner.names[4] = u"Longer name";
  // The text part is 79 - 12 = 67 px: 68 is too wide for the row, 67 fits.
  d.metrics.texts[u"Long name"] = {68, 10};  // room: 79 - 12 = 67
  d.metrics.texts[u"Longer name"] = {90, 10};
  d.metrics.texts[u"Name C"] = {67, 10};
  d.Open(0x8000000F);
  d.dd.AreaMouseMove(20, 40);  // row 3
  ASSERT_EQ(d.view.tooltipTools.size(), 1u);
  EXPECT_EQ(d.view.tooltipTools[0], (std::pair{Rect{0, 36, 79, 48}, std::u16string(u"Long name")}));
  EXPECT_EQ(d.dd.TipRow(), 3);
  EXPECT_EQ(d.view.tooltipPlaces, std::vector<Rect>{(Rect{0, 36, 79, 48})});
  // Within the same row only the tip is placed again; a row whose name fits adds nothing and keeps
  // TipRow at 3.
  d.dd.AreaMouseMove(50, 42);  // the same row: only the window moves
  EXPECT_EQ(d.view.tooltipTools.size(), 1u);
  EXPECT_EQ(d.view.tooltipPlaces.size(), 2u);
  d.dd.AreaMouseMove(20, 30);  // row 2: its name fits
  EXPECT_EQ(d.view.tooltipTools.size(), 1u);
  EXPECT_EQ(d.view.tooltipPlaces.size(), 2u);
  EXPECT_EQ(d.dd.TipRow(), 3);
  d.dd.AreaMouseMove(20, 54);  // row 4
  ASSERT_EQ(d.view.tooltipTools.size(), 2u);
  EXPECT_EQ(d.view.tooltipTools[1].second, u"Longer name");
}

TEST(ColorDropDownSystem, EnterAndTheLeftButtonChooseTheCursorRow) {
  DropDown d;
  d.Open(0x8000000F);
  // y 40 is in row 3 (36 to 48); Enter reports 0x80000003 before the close.
  d.dd.AreaMouseMove(20, 40);
  d.dd.KeyDown(kEnter);
  EXPECT_EQ(d.events.log, (std::vector<std::string>{"SelectedColorChanged " + std::to_string(0x80000003u),
                                                    "PaletteClosed"}));
  EXPECT_EQ(d.dd.SelSys(), 3);
  d.Open(0x80000003);
  d.dd.AreaMouseMove(20, 5);
  // A left release reports the close first, then row 0's colour.
  d.dd.AreaMouseUp(ColorDropDown::kLeftButton);
  EXPECT_EQ(d.events.log, (std::vector<std::string>{"PaletteClosed", "SelectedColorChanged " + std::to_string(0x80000000u)}));
  // Without a cursor row nothing is chosen.
  d.Open(0x80000003);
  d.ClearSystemCursor();
  d.dd.KeyDown(kEnter);
  EXPECT_EQ(d.events.log, std::vector<std::string>{"PaletteClosed"});
}

TEST(ColorDropDownState, StartValuesAndUnicode) {
  DropDown d;
  EXPECT_EQ(d.dd.PaletteBackColor, 0xC0C0C0u);  // button face darkened
  EXPECT_EQ(d.dd.HighlightForeColor, 0x8000000Eu);
  EXPECT_EQ(d.dd.HighlightBackColor, 0x8000000Du);
  EXPECT_EQ(d.dd.SystemPaletteBackColor, 0xFFFFFFu);
  EXPECT_EQ(d.dd.SelectedColor, 0u);
  EXPECT_EQ(d.dd.PaletteTabCaption, u"Palette");
  EXPECT_EQ(d.dd.SystemTabCaption, u"System");
  // Palette cell 42 holds 0x404080 from the start; Unicode is off until SetUnicode.
  EXPECT_EQ(d.dd.Palette()[42].Color, 0x404080u);
  EXPECT_FALSE(d.dd.Unicode());
  d.dd.SetUnicode(true);
  EXPECT_TRUE(d.dd.Unicode());
}

}  // namespace
}  // namespace zkprop::test_zkprop_colordropdown

/*
 * Tests the keyboard handling, the Let/Get members and the saved settings of PropertyGridCore
 * through recording fakes. Metrics supplies fixed text sizes. FakeView and Host append each
 * repaint, focus and event call to string logs, and Editor records the values it is given. The
 * Grid subclass wires these fakes into the core and logs ActivateEditor and OpenEditor. The
 * fixture builds each grid through Make, which clears the logs, so every expected log holds only
 * the calls a test caused, in the order the core made them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "HelpOpener.h"
#include "PropertyGridCore.h"
#include "automation/PropertyBag.h"
#include "gdi/Bitmap.h"

namespace test_zkprop_interface {

using namespace zkprop;
using namespace px::automation;
using px::gdi::Point;

namespace {

// Converts UTF-16 names and values to UTF-8 so they can be joined into the std::string entries the
// logs compare.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

// Measures text at a fixed 6 px per character and 13 px high, so widths and heights asserted below
// can be worked out by hand.
struct Metrics : GridMetrics {
  int32_t ag = 14;
  Point TextExtent(std::u16string_view t, const StdFontRef&, bool, bool) override {
    // Bold and italic are ignored here, so "LongerName" is always 10 x 6 = 60 px wide.
    return {static_cast<int32_t>(t.size()) * 6, 13};
  }
  // The row text grows with the font: "Ag" is the size in points rounded up.
  int32_t AgHeight(const StdFontRef& font) override { return static_cast<int32_t>(std::ceil(font->Size())) + 5; }
  // Always 26 px whatever the width, which is why the automatic description pane height comes out
  // as row height + 4 + 26 + 4.
  int32_t WrappedTextHeight(std::u16string_view, const StdFontRef&, int32_t) override { return 26; }
  int32_t VScrollWidth() override { return 17; }
  int32_t FrameThickness() override { return 4; }
};

// Every window reports the same client size, so a test shrinks or grows the tree just by setting
// size before OnResize.
struct FakeView : GridView {
  Point size{200, 200};
  std::vector<std::string> log;
  void InvalidateRect(const px::gdi::Rect&) override {}
  void InvalidateFrom(int32_t) override {}
  void RepaintTree() override { log.push_back("RepaintTree"); }
  void RepaintHeaders() override { log.push_back("RepaintHeaders"); }
  void RepaintTabs() override { log.push_back("RepaintTabs"); }
  void RepaintDescription() override {}
  void Refresh() override { log.push_back("Refresh"); }
  void FocusTree() override {}
  Point ClientSize(GridWindow) override { return size; }
  void SetEnabled(bool e) override { log.push_back(e ? "Enabled" : "Disabled"); }
  void FocusEditor(const CEditorRef&) override { log.push_back("FocusEditor"); }
  // Records each key the grid replays into the editor, so typing '7' shows up as "Key 55".
  void ReplayKey(int16_t k) override { log.push_back("Key " + std::to_string(k)); }
};

// Records grid events in call order. processDefault is the value HelpRequested hands back, so a
// test can turn off the grid's own help handling.
struct Host : ZkPropertyListEvents {
  std::vector<std::string> log;
  bool processDefault = true;
  void SelChanged(const CPropertyRef& p) override { log.push_back("SelChanged " + (p ? U8(p->Name()) : "null")); }
  void ActiveViewChanged() override { log.push_back("ActiveViewChanged"); }
  // The incoming flag is logged before it is overwritten, so the log shows what the grid offered
  // rather than what the host decided.
  void HelpRequested(const CPropertyRef& p, bool& pd) override {
    log.push_back("HelpRequested " + U8(p->Name()) + (pd ? " True" : " False"));
    pd = processDefault;
  }
  void CategoryCollapsing(const std::u16string& c, bool&) override { log.push_back("Collapsing " + U8(c)); }
  void CategoryExpanding(const std::u16string& c, bool&) override { log.push_back("Expanding " + U8(c)); }
  void CategoryCompare(const std::u16string&, const std::u16string&, bool, bool&) override {
    log.push_back("CategoryCompare");
  }
  void PropertyCompare(const CPropertyRef&, const CPropertyRef&, bool, bool&) override {
    log.push_back("PropertyCompare");
  }
};

// Holds its value in a field that starts as "old". log must point somewhere before SetValue runs;
// the Grid constructor points it at the host log so editor writes interleave with host events.
struct Editor : CEditor {
  std::vector<std::string>* log;
  Variant value = Variant(u"old");
  int16_t ScaleMode() override { return 3; }
  Variant Value() override { return value; }
  void SetValue(const Variant& v) override {
    value = v;
    log->push_back("SetValue " + U8(v.toText()));
  }
  bool Visible() override { return true; }
  void SetVisible(bool) override {}
  Window hwnd() override { return nullptr; }
  void SetFont(const StdFontRef&) override {}
  void Reset(const CPropertyRef&, CEditorListener*) override {}
  void Commit() override {}
  void Cancel() override {}
  void Move(float, float, float, float) override {}
  void init(Window) override {}
};

// Passes the fake host and view to the core, then installs the metrics, control site and help
// opener, which may be null as in the alien-grid test.
class Grid : public PropertyGridCore {
 public:
  Grid(Host& h, FakeView& v, Metrics* m, ControlSite* site, px::HelpOpener* help)
      : PropertyGridCore(&h, &v, nullptr), host(h) {
    SetMetrics(m);
    SetSite(site);
    SetHelpOpener(help);
    // Sharing the host log lets a single expected vector cover both host events and editor writes
    // in their true order.
    editor->log = &host.log;
  }
  // Logs every call, even ones that end up doing nothing. This lets tests tell "asked to start the
  // editor" apart from "an editor became active".
  void ActivateEditor() override {
    host.log.push_back("ActivateEditor");
    const CNodeRef row = SelectedNode();
    // Only a selected, non-category, writable row gets the editor, and only when the test has set
    // openEditors.
    if (!openEditors || !row || row->IsCategory() || row->Property()->ReadOnly()) return;
    SetActiveEditor(editor);
    SetEditNode(row);
  }
  void OpenEditor(bool dropDown) override { host.log.push_back(dropDown ? "OpenEditor True" : "OpenEditor False"); }
  bool IsTextEditor(const CEditorRef& e) const override { return e == editor; }
  // Every row added here has the value 1, a text editor and no help. A category such as "A|B" is
  // split on the separator into nested category rows.
  CPropertyRef Add(std::u16string name, std::u16string_view category = u"", bool readOnly = false) {
    return Properties()->AddProperty(nullptr, name, Variant(1), category, u"", nullptr, true, zkTextEditor, u"",
                                     readOnly);
  }
  // Looks the property's row up in Nodes() by the property's internal key and the property-row
  // kind.
  CNodeRef Row(const CPropertyRef& p) { return Nodes().Item(p->InternalKey(), kPropertyRow); }
  std::string Selected() { return SelectedNode() ? U8(SelectedNode()->Name()) : "none"; }
  // shift is a bit mask: the tests pass 3 for Ctrl+Shift and 4 for Alt.
  void Key(int16_t code, int16_t shift = 0) { OnTreeKeyDown(code, shift); }

  Host& host;
  std::shared_ptr<Editor> editor = std::make_shared<Editor>();
  bool openEditors = false;
};

// The members are built in the order they are declared, so grid, made by Make(), only starts once
// host, view, metrics, site and help exist.
struct InterfaceTest : ::testing::Test {
  Host host;
  FakeView view;
  Metrics metrics;
  RecordingControlSite site;
  px::RecordingHelpOpener help;
  std::unique_ptr<Grid> grid = Make();
  // InitProperties and then OnResize give a laid-out grid with default settings. The logs and the
  // site record are then cleared so no set-up call leaks into a test's expectations.
  std::unique_ptr<Grid> Make() {
    auto g = std::make_unique<Grid>(host, view, &metrics, &site, &help);
    g->InitProperties();
    g->OnResize();
    host.log.clear();
    site.Clear();
    return g;
  }
  // A tree of 5 rows, 18 px each, without headers.
  void Fit(int rows) {
    // Hides the tabs, the description and the headers so the tree fills the client area. The
    // height is rows x 18 px plus 2, so Fit(5) gives 92 px and a LargeChange of 5.
    grid->LetShowTabs(false);
    grid->LetShowDescription(false);
    grid->LetHeaders(zkHeadersNone);
    view.size = {200, rows * 18 + 2};
    grid->OnResize();
  }
};

// ---------------------------------------------------------------- keys

TEST_F(InterfaceTest, FirstKeyOnlySelectsTheFirstRow) {
  // With nothing selected, the first key only selects the first row and starts its editor. F1
  // opens no help even though A has a help file.
  auto a = grid->Add(u"A");
  grid->Add(u"B");
  a->SetHelpFile(u"x.chm");
  grid->Key(112);  // F1
  EXPECT_EQ(grid->Selected(), "A");
  EXPECT_TRUE(help.opened.empty());
  EXPECT_EQ(host.log, (std::vector<std::string>{"SelChanged A", "ActivateEditor"}));
}

// Twelve rows, P10 to P21, with five on screen.
TEST_F(InterfaceTest, PageKeysMoveOneScreenLessOneRow) {
  Fit(5);
  for (int i = 0; i < 12; ++i) grid->Add(u"P" + px::utf8_to_utf16(std::to_string(10 + i)));
  ASSERT_EQ(grid->ScrollBar().LargeChange, 5);
  grid->Key(36);  // Home (the first key selects)
  grid->Key(36);
  // PageDown moves LargeChange - 1 = 4 rows: P10 becomes P14.
  grid->Key(34);
  EXPECT_EQ(grid->Selected(), "P14");
  grid->Key(33);
  EXPECT_EQ(grid->Selected(), "P10");
  // End goes to the last row and scrolls the bar to Max, and a further PageDown stays put.
  grid->Key(35);
  EXPECT_EQ(grid->Selected(), "P21");
  EXPECT_EQ(grid->ScrollBar().Value, grid->ScrollBar().Max);
  grid->Key(34);
  EXPECT_EQ(grid->Selected(), "P21");
  // LargeChange 1: one row.
  Fit(1);
  ASSERT_EQ(grid->ScrollBar().LargeChange, 1);
  // With LargeChange 1, one screen less one row would be zero, so PageUp still moves a single row:
  // P21 becomes P20.
  grid->Key(33);
  EXPECT_EQ(grid->Selected(), "P20");
  // Bar hidden: nothing.
  Fit(20);
  ASSERT_FALSE(grid->ScrollBar().Visible);
  grid->Key(33);
  EXPECT_EQ(grid->Selected(), "P20");
}

// Left collapses an expanded category and keeps it selected. Right expands a collapsed one, and on
// an expanded one moves to its first child.
TEST_F(InterfaceTest, LeftAndRightCloseOpenAndMove) {
  grid->LetActiveView(zkCatagorized);
  auto a = grid->Add(u"A", u"Cat");
  grid->Add(u"B", u"Cat");
  auto other = grid->Add(u"Z", u"Other");
  const CNodeRef cat = grid->CategorizedNodes().Item(u"Cat", kCategoryRow);
  cat->SetExpanded(true);
  grid->CategorizedNodes().Item(u"Other", kCategoryRow)->SetExpanded(false);
  grid->SelectNode(cat);
  grid->Key(37);
  EXPECT_FALSE(cat->Expanded());
  EXPECT_EQ(grid->Selected(), "Cat");
  grid->SelectNode(grid->CategorizedNodes().Item(u"Other", kCategoryRow));
  // Left on the collapsed category Other moves the selection to Cat, the row above it.
  grid->Key(37);
  EXPECT_EQ(grid->Selected(), "Cat");
  grid->Key(39);
  EXPECT_TRUE(cat->Expanded());
  grid->Key(39);
  EXPECT_EQ(grid->Selected(), "A");
  // A collapsed childless property: Expanded set, no move; the next Right moves.
  grid->Row(a)->SetExpanded(false);
  grid->Key(39);
  EXPECT_TRUE(grid->Row(a)->Expanded());
  EXPECT_EQ(grid->Selected(), "A");
  grid->Key(39);
  EXPECT_EQ(grid->Selected(), "B");
  // Keypad plus on an expanded category and minus on a childless row: nothing.
  grid->SelectNode(cat);
  host.log.clear();
  // Every expected entry comes from selecting Z inside the collapsed Other category. Neither key
  // press adds anything.
  grid->Key(107);
  grid->SelectNode(grid->Row(other));
  grid->Key(109);
  EXPECT_EQ(host.log,
            (std::vector<std::string>{"Expanding Other", "ActivateEditor", "SelChanged Z", "ActivateEditor"}));
  grid->SelectNode(cat);
  grid->Key(109);
  EXPECT_FALSE(cat->Expanded());
  grid->Key(107);
  EXPECT_TRUE(cat->Expanded());
}

// F1 on a property row always raises HelpRequested with True and consumes the key by setting it to
// 0. A help file only opens when the host keeps the default and the file ends in .chm or .hlp in
// any case.
TEST_F(InterfaceTest, F1OpensHelpFilesByTheirEnding) {
  auto p = grid->Add(u"p");
  grid->LetActiveView(zkCatagorized);
  grid->SetSelectedProperty(p);
  struct Case {
    std::u16string file;
    bool processDefault;
    std::string opened;
  };
  for (const Case& c : std::vector<Case>{{u"x.chm", true, "x.chm"},
                                         {u"x.HLP", true, "x.HLP"},
                                         {std::u16string(u" y.chm\0z ", 9), true, "y.chm"},
                                         {u"x.chm", false, ""},
                                         {u"", true, ""},
                                         {u"x.txt", true, ""}}) {
    p->SetHelpFile(c.file);
    host.processDefault = c.processDefault;
    host.log.clear();
    help.opened.clear();
    int16_t key = 112, shift = 0;
    grid->OnTreeKeyDown(key, shift);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(host.log, (std::vector<std::string>{"HelpRequested p True"}));
    EXPECT_EQ(help.opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
  }
  // On a category row: nothing at all.
  grid->SelectNode(grid->CategorizedNodes().FirstNode());
  host.log.clear();
  int16_t key = 112, shift = 0;
  grid->OnTreeKeyDown(key, shift);
  EXPECT_EQ(key, 112);
  EXPECT_TRUE(host.log.empty());
}

// Ctrl+Shift plus a letter selects the next row whose name starts with that letter, ignoring case
// ("Bee" matches 'B'). From the last row the search wraps to the top.
TEST_F(InterfaceTest, CtrlShiftLetterFindsTheNextNameWrappingToTheTop) {
  for (const char16_t* n : {u"apple", u"banana", u"Bee", u"cherry", u"date"}) grid->Add(n);
  grid->SelectNode(grid->Nodes().FirstNode());
  grid->Key('B', 3);
  EXPECT_EQ(grid->Selected(), "banana");
  grid->Key('B', 3);
  EXPECT_EQ(grid->Selected(), "Bee");
  grid->Key(35);  // date
  grid->Key('B', 3);
  EXPECT_EQ(grid->Selected(), "banana");
  // A non-letter key, or a letter that no name starts with, leaves the selection where it was.
  grid->Key(189, 3);  // "-"
  EXPECT_EQ(grid->Selected(), "banana");
  grid->Key('Q', 3);
  EXPECT_EQ(grid->Selected(), "banana");
}

TEST_F(InterfaceTest, TypingAndEditorKeys) {
  grid->openEditors = true;
  auto text = grid->Add(u"Text");
  auto fixed = grid->Add(u"Fixed", u"", true);
  grid->Add(u"Zlast");
  grid->SetSelectedProperty(text);
  host.log.clear();
  view.log.clear();
  // A printable key on an editable row empties the editor (logged as "SetValue " with empty text),
  // focuses it and replays the key code 55 into it.
  grid->Key('7');
  EXPECT_EQ(view.log, (std::vector<std::string>{"FocusEditor", "Key 55"}));
  EXPECT_EQ(host.log, (std::vector<std::string>{"SetValue "}));
  // F4 and Alt+Down on an editable row: the editor is started when none is active, then opened.
  host.log.clear();
  grid->Key(115);
  EXPECT_EQ(host.log, (std::vector<std::string>{"OpenEditor True"}));
  grid->SetSelectedProperty(fixed);
  host.log.clear();
  // On a read-only row F4 does nothing at all, not even an ActivateEditor call.
  grid->Key(115);
  EXPECT_TRUE(host.log.empty());
  // On the read-only row Alt+Down moves the selection like Down.
  grid->Key(40, 4);
  EXPECT_EQ(grid->Selected(), "Zlast");  // the order they were added in
  grid->openEditors = false;
  grid->SetSelectedProperty(text);
  host.log.clear();
  // With openEditors off no editor becomes active, so Alt+Down stops after the ActivateEditor
  // attempt and OpenEditor is never called.
  grid->Key(40, 4);
  EXPECT_EQ(host.log, (std::vector<std::string>{"ActivateEditor"}));
  grid->Key(9);  // below 32: nothing
  EXPECT_EQ(grid->Selected(), "Text");
}

// Tab-strip keys are ignored until m_bTabsFocused is set. Left and Right stop at the ends rather
// than wrapping.
TEST_F(InterfaceTest, TabStripKeysNeedTheFocus) {
  grid->LetActiveView(zkCatagorized);
  grid->OnTabKeyDown(37, 0);
  EXPECT_EQ(grid->ActiveView(), zkCatagorized);
  grid->m_bTabsFocused = true;
  grid->OnTabKeyDown(37, 0);
  EXPECT_EQ(grid->ActiveView(), zkAlphabetic);
  grid->OnTabKeyDown(37, 0);
  EXPECT_EQ(grid->ActiveView(), zkAlphabetic);
  grid->OnTabKeyDown(39, 0);
  EXPECT_EQ(grid->ActiveView(), zkCatagorized);
}

// ---------------------------------------------------------------- members

TEST_F(InterfaceTest, RefusedValuesRaiseAndChangeNothing) {
  // Runs f and expects it to throw an AutomationError with exactly this number, source and
  // description; returning normally counts as a failure.
  auto expectError = [](auto&& f, int32_t number, const char16_t* source, const char16_t* description) {
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), number);
      EXPECT_EQ(e.source(), source);
      EXPECT_EQ(e.description(), description);
    }
  };
  expectError([&] { grid->LetAlphabeticTabCaption(u"  "); }, static_cast<int32_t>(0x80040002), u"ZkProp",
              u"Invalid property value.");
  expectError([&] { grid->LetCategorizedTabCaption(u""); }, static_cast<int32_t>(0x80040002), u"ZkProp",
              u"Invalid property value.");
  expectError([&] { grid->LetCategorySeparator(u"  "); }, static_cast<int32_t>(0x80040002), u"ZkProp",
              u"CategorySeparator : Invalid property value.");
  // Indentation errors put the member name in the source, whereas CategorySeparator puts it in the
  // description.
  expectError([&] { grid->LetIndentation(-1); }, static_cast<int32_t>(0x80040002), u"Indentation : ",
              u"Invalid property value.");
  expectError([&] { grid->LetIndentation(std::nanf("")); }, static_cast<int32_t>(0x80040002), u"Indentation : ",
              u"Invalid property value.");
  // Every refused value leaves the previous value in place and sends no change notice to the site.
  EXPECT_EQ(grid->AlphabeticTabCaption(), u"Alphabetic");
  EXPECT_EQ(grid->CategorySeparator(), u"|");
  EXPECT_EQ(grid->Indentation(), 150);
  EXPECT_TRUE(site.Changed().empty());

  Host otherHost;
  FakeView otherView;
  // A second grid whose property has the same internal key as one here. The lookup must not accept
  // it just because the key matches.
  Grid other(otherHost, otherView, &metrics, nullptr, nullptr);
  other.InitControl();
  auto alien = other.Add(u"Same");
  grid->Add(u"Same");  // the same internal key here
  expectError([&] { grid->SetSelectedProperty(alien); }, static_cast<int32_t>(0x8004000D), u"ZkProp",
              u"Alien property object.");
  alien->SetVisible(false);
  // A hidden foreign property is refused with a different error.
  expectError([&] { grid->SetSelectedProperty(alien); }, static_cast<int32_t>(0x8004000F), u"ZkProp",
              u"Invalid action for this property.");
  EXPECT_EQ(grid->SelectedNode(), nullptr);
  // Clearing an already empty selection raises no SelChanged.
  grid->SetSelectedProperty(nullptr);
  EXPECT_TRUE(host.log.empty());
}

// Switching views carries a selected property row over by its internal key only when that row is
// shown in the new view. Otherwise the selection is cleared.
TEST_F(InterfaceTest, ActiveViewCarriesOrClearsTheSelection) {
  auto p = grid->Add(u"p", u"Cat");
  grid->SetSelectedProperty(p);
  grid->CategorizedNodes().Item(u"Cat", kCategoryRow)->SetExpanded(false);
  // Categorized with the category collapsed: the selection is cleared.
  grid->LetActiveView(zkCatagorized);
  EXPECT_EQ(grid->SelectedNode(), nullptr);
  grid->LetActiveView(zkAlphabetic);
  EXPECT_EQ(grid->SelectedNode(), nullptr);
  host.log.clear();
  // Setting the view that is already active raises nothing.
  grid->LetActiveView(zkAlphabetic);
  EXPECT_TRUE(host.log.empty());
  // Expanded: the property row of the other view is selected by key.
  grid->SetSelectedProperty(p);
  grid->CategorizedNodes().Item(u"Cat", kCategoryRow)->SetExpanded(true);
  grid->LetActiveView(zkCatagorized);
  EXPECT_EQ(grid->SelectedNode(), grid->CategorizedNodes().Item(p->InternalKey(), kPropertyRow));
  EXPECT_EQ(site.Changed().back(), u"ActiveView");
  // A category row has no counterpart in the alphabetic view, so switching clears the selection.
  grid->SelectNode(grid->CategorizedNodes().Item(u"Cat", kCategoryRow));
  grid->LetActiveView(zkAlphabetic);
  EXPECT_EQ(grid->SelectedNode(), nullptr);
}

// With CustomSort, sorting asks the host through PropertyCompare, so the compare count shows
// whether a sort ran.
TEST_F(InterfaceTest, SortedSortsEveryTimeSortOrderOnlyRepaints) {
  grid->LetCustomSort(true);
  grid->Add(u"b");
  grid->Add(u"a");
  host.log.clear();
  grid->LetSorted(true);
  const auto once = std::count(host.log.begin(), host.log.end(), "PropertyCompare");
  EXPECT_GT(once, 0);
  // Setting Sorted to true again sorts again even though the value did not change.
  grid->LetSorted(true);
  EXPECT_GT(std::count(host.log.begin(), host.log.end(), "PropertyCompare"), once);
  host.log.clear();
  view.log.clear();
  // SortOrder only repaints the headers: no compare runs and the rows keep their ascending order.
  grid->LetSortOrder(zkDescending);
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(view.log, (std::vector<std::string>{"RepaintHeaders"}));
  EXPECT_EQ(U8(grid->Nodes().FirstNode()->Name()), "a");  // still ascending
}

TEST_F(InterfaceTest, CategorySeparatorAndExpandCategory) {
  // "A|B" gives category A with child B. B's key joins the path with a NUL, hence the
  // three-character key below.
  auto p = grid->Add(u"p", u"A|B");
  grid->LetActiveView(zkCatagorized);
  const CNodeRef a = grid->CategorizedNodes().Item(u"A", kCategoryRow);
  const CNodeRef b = grid->CategorizedNodes().Item(std::u16string(u"A\0B", 3), kCategoryRow);
  a->SetExpanded(false);
  b->SetExpanded(false);
  // A new separator rewrites the category text to "A/B" and keeps the same row under B.
  grid->LetCategorySeparator(u"/");
  EXPECT_EQ(p->Category(), u"A/B");
  EXPECT_EQ(grid->CategorizedNodes().Item(p->InternalKey(), kPropertyRow)->Parent(), b);
  // Path parts are trimmed and matched without regard to case, and each level on the path is
  // expanded.
  grid->ExpandCategory(u" a / b ", true);
  EXPECT_TRUE(a->Expanded());
  EXPECT_TRUE(b->Expanded());
  host.log.clear();
  // Collapsing a path collapses only its last level.
  grid->ExpandCategory(u"A/B", false);
  EXPECT_TRUE(a->Expanded());
  EXPECT_FALSE(b->Expanded());
  a->SetExpanded(false);
  // When a later part is missing, the levels found before it are still expanded.
  grid->ExpandCategory(u"A/Missing", true);
  EXPECT_TRUE(a->Expanded());
  EXPECT_FALSE(b->Expanded());
  host.log.clear();
  // A blank path raises no event.
  grid->ExpandCategory(u"  ", true);
  EXPECT_TRUE(host.log.empty());
}

TEST_F(InterfaceTest, SmallLetsAndTheVersion) {
  // An empty picture is ignored, so BackgroundPicture stays null until a real bitmap is set.
  grid->SetPicture(std::make_shared<Picture>());
  EXPECT_EQ(grid->BackgroundPicture(), nullptr);
  const auto pic = Picture::FromBitmap(px::gdi::CreateBitmap(2, 2, 1, 32));
  grid->SetPicture(pic);
  EXPECT_EQ(grid->BackgroundPicture(), pic);
  // InspectionDepth is raised to at least 1.
  grid->LetInspectionDepth(-5);
  EXPECT_EQ(grid->InspectionDepth(), 1);
  grid->LetActiveView(zkCatagorized);
  grid->Add(u"p", u"Cat");
  grid->LetCategoryBackColor(0x123456u);
  EXPECT_EQ(grid->CategorizedNodes().Item(u"Cat", kCategoryRow)->BackColor(), 0x123456u);
  grid->LetCategoryBackColor(0x8000000Fu);  // button face: the rows follow the default
  EXPECT_EQ(grid->CategorizedNodes().Item(u"Cat", kCategoryRow)->BackColor(), kNoColor);
  // VersionText pads the minor number to two digits and the revision to four: 2, 1, 64 gives
  // "2.01.0064".
  EXPECT_EQ(PropertyGridCore::VersionText(2, 1, 64), u"2.01.0064");
  EXPECT_EQ(PropertyGridCore::VersionText(2, 12, 1234), u"2.12.1234");
  EXPECT_EQ(grid->Version(), u"1.13.0000");
  // Enumerations keep any value.
  grid->LetTreeStyle(9);
  EXPECT_EQ(grid->TreeStyle(), 9);
  site.Clear();
  // Enabled notifies the site and forwards the state to the view.
  grid->LetEnabled(false);
  EXPECT_EQ(site.Changed(), (std::vector<std::u16string>{u"Enabled"}));
  EXPECT_EQ(view.log.back(), "Disabled");
}

// SetFont copies the new font's attributes into the grid's own font object instead of replacing
// it, then measures the rows again.
TEST_F(InterfaceTest, FontCopiesAttributesAndMeasuresTheRows) {
  const StdFontRef mine = grid->Font();
  const int32_t before = grid->m_nRowHeight;
  auto big = StdFont::Create();
  big->SetName(u"Other");
  big->SetSize(20);
  grid->SetFont(big);
  EXPECT_EQ(grid->Font(), mine);
  EXPECT_EQ(mine->Name(), u"Other");
  EXPECT_GT(grid->m_nRowHeight, before);
  // A change of the grid's own font object re-applies it too.
  const int32_t twenty = grid->m_nRowHeight;
  // The grid reacts to changes on its own font object. With AgHeight = ceil(size) + 5, size 30
  // gives a taller row than size 20.
  mine->SetSize(30);
  EXPECT_GT(grid->m_nRowHeight, twenty);
}

TEST_F(InterfaceTest, DividerAndDescriptionPaneSizes) {
  grid->Add(u"LongerName");
  // An automatic divider is the widest name plus its text indent plus 5 px, in twips: (10 x 6 +
  // indent + 5) x 15.
  const int32_t widest = (10 * 6 + grid->Nodes().FirstNode()->TextIndent() + 5) * 15;
  grid->LetColumnDividerPosition(-1);
  EXPECT_EQ(grid->ColumnDividerPosition(), widest);
  // After 1000 and then NaN, the divider is back at the automatic width.
  grid->LetColumnDividerPosition(1000);
  grid->LetColumnDividerPosition(std::nanf(""));
  EXPECT_EQ(grid->ColumnDividerPosition(), widest);
  auto p = grid->Add(u"p");
  p->SetHelp(u"Some help");
  grid->SetSelectedProperty(p);
  // A height of 0 asks for the automatic height: row height + 4 + 26 px wrapped help + 4, times 15
  // twips.
  grid->LetDescriptionPaneHeight(0);
  EXPECT_EQ(grid->DescriptionPaneHeight(), (grid->m_nRowHeight + 4 + 26 + 4) * 15);
  grid->LetDescriptionPaneHeight(900);
  EXPECT_EQ(grid->DescriptionPaneHeight(), 900);
}

TEST_F(InterfaceTest, AccessKeysOfTheCaptions) {
  // The access key is the letter after '&' in each caption, so both captions give "A".
  grid->LetAlphabeticTabCaption(u"&Alphabetic");
  grid->LetCategorizedTabCaption(u"C&ategorized");
  EXPECT_EQ(grid->AccessKeys(), u"AA");
  grid->LetActiveView(zkCatagorized);
  host.log.clear();
  // The key matches without regard to case. Because both captions share it, the number of view
  // changes depends on which view is active when it comes.
  grid->OnAccessKeyPress('a');
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "ActiveViewChanged"), 2);
  grid->LetActiveView(zkAlphabetic);
  host.log.clear();
  grid->OnAccessKeyPress('A');
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "ActiveViewChanged"), 1);
  grid->LetShowTabs(false);
  host.log.clear();
  // With the tabs hidden, access keys do nothing.
  grid->OnAccessKeyPress('A');
  EXPECT_TRUE(host.log.empty());
}

// ---------------------------------------------------------------- saved settings

TEST_F(InterfaceTest, DefaultsWriteOnlyTheFontInTableOrder) {
  // Recording makes the bag list every WriteProperty call, including calls for values equal to
  // their default, which it does not store.
  MemoryPropertyBag bag;
  bag.SetRecording(true);
  grid->WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 1u);
  EXPECT_TRUE(bag.Contains(u"Font"));
  // All 39 settings are offered in a fixed table order, from ActiveView to Unicode with Font at
  // index 13, but only Font differs from its default.
  ASSERT_EQ(bag.Calls().size(), 39u);
  EXPECT_EQ(bag.Calls().front().key, u"ActiveView");
  EXPECT_EQ(bag.Calls()[13].key, u"Font");
  EXPECT_EQ(bag.Calls().back().key, u"Unicode");
  grid->LetIndentation(300);
  bag.Clear();
  grid->WriteProperties(bag);
  // Indentation is written as a float once it differs from 150, and dropped again when it returns
  // to 150.
  EXPECT_EQ(bag.ReadProperty(u"Indentation", Variant()), Variant(300.0f));
  grid->LetIndentation(150);
  bag.Clear();
  grid->WriteProperties(bag);
  EXPECT_FALSE(bag.Contains(u"Indentation"));
}

// Each key is read and applied on its own. A refused key is reported to the site and the remaining
// keys are still read.
TEST_F(InterfaceTest, ReadingAppliesEachKeyAndRefusesBadOnesOneByOne) {
  MemoryPropertyBag bag;
  bag.WriteProperty(u"AlphabeticTabCaption", Variant(u""), Variant(u"x"));
  bag.WriteProperty(u"CategorySeparator", Variant(u""), Variant(u"x"));
  bag.WriteProperty(u"Indentation", Variant(-5.0f), Variant());
  bag.WriteProperty(u"CategorizedTabCaption", Variant(u"  Foo  "), Variant());
  bag.WriteProperty(u"DefaultCategory", Variant(u""), Variant(u"x"));
  bag.WriteProperty(u"BackColor", Variant(u"red"), Variant());  // text for a colour
  bag.WriteProperty(u"Grid", Variant(StdFont::Create()), Variant());  // an object for a number
  bag.WriteProperty(u"ActiveView", Variant(1), Variant());
  bag.WriteProperty(u"Sorted", Variant(true), Variant());
  bag.WriteProperty(u"SortOrder", Variant(1), Variant());
  Host h;
  FakeView v;
  RecordingControlSite s;
  s.SetAmbientFont(StdFont::Create());
  Grid loaded(h, v, &metrics, &s, nullptr);
  loaded.LetEnabled(false);
  loaded.ReadProperties(bag);
  const auto& log = s.Log();
  ASSERT_GE(log.size(), 5u);
  // The site log entry has the form "ERR_WRITEPROP : description : number", where the number is
  // the signed decimal form of the invalid-value error raised above.
  EXPECT_EQ(log[0], u"ERR_WRITEPROP : Invalid property value. : -2147221502");
  EXPECT_EQ(loaded.AlphabeticTabCaption(), u"");
  EXPECT_EQ(loaded.CategorySeparator(), u"|");
  // A negative stored Indentation loads as 0 rather than being refused.
  EXPECT_EQ(loaded.Indentation(), 0);
  // Stored captions are trimmed on load.
  EXPECT_EQ(loaded.CategorizedTabCaption(), u"Foo");
  EXPECT_EQ(loaded.DefaultCategory(), u"");
  // Refused: the values after creation stay.
  EXPECT_EQ(loaded.BackColor(), 0u);
  EXPECT_EQ(loaded.PropertyGridCore::Grid(), zkGridNone);
  EXPECT_EQ(loaded.TreeStyle(), zkPlusMinusText);  // read with its default
  EXPECT_EQ(loaded.ActiveView(), zkCatagorized);
  // Loading ActiveView 1 switches to the categorized view and raises ActiveViewChanged once.
  EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "ActiveViewChanged"), 1);
  EXPECT_FALSE(loaded.Enabled());  // ReadProperties leaves Enabled alone
  // Sorted before SortOrder: nothing to sort at load, later rows descending.
  EXPECT_TRUE(loaded.Sorted());
  EXPECT_EQ(loaded.SortOrder(), zkDescending);
  loaded.Add(u"a");
  loaded.Add(u"b");
  // An empty default category: the rows stand at the top of the categorized view.
  EXPECT_EQ(U8(loaded.Nodes().FirstNode()->Name()), "b");
  MemoryPropertyBag out;
  loaded.WriteProperties(out);
  EXPECT_EQ(out.ReadProperty(u"CategorizedTabCaption", Variant()), Variant(u"Foo"));
}

// InitProperties re-enables the control, takes the host's scale units and copies the ambient font
// into a font object of the grid's own.
TEST_F(InterfaceTest, InitPropertiesTakesTheHostsUnitsAndEnables) {
  struct PixelSite : RecordingControlSite {
    // Reporting "pixel" units makes InitProperties set scale mode 3 on the tree container.
    std::u16string AmbientScaleUnits() const override { return u"pixel"; }
  };
  Host h;
  FakeView v;
  PixelSite s;
  auto ambient = StdFont::Create();
  ambient->SetName(u"Ambient");
  s.SetAmbientFont(ambient);
  Grid fresh(h, v, &metrics, &s, nullptr);
  fresh.LetEnabled(false);
  fresh.InitProperties();
  EXPECT_TRUE(fresh.Enabled());
  EXPECT_EQ(fresh.ScaleMode(GridWindow::TreeContainer), 3);
  // Loading stored settings leaves the units alone.
  Grid loaded(h, v, &metrics, &s, nullptr);
  MemoryPropertyBag bag;
  loaded.ReadProperties(bag);
  // ReadProperties does not consult the host's units, so this grid keeps scale mode 1.
  EXPECT_EQ(loaded.ScaleMode(GridWindow::TreeContainer), 1);
  EXPECT_EQ(fresh.Font()->Name(), u"Ambient");
  EXPECT_NE(fresh.Font(), ambient);
  EXPECT_EQ(fresh.Headers(), zkHeaders3d);
  EXPECT_EQ(fresh.TreeStyle(), zkPlusMinusText);
  EXPECT_EQ(fresh.Indentation(), 150);
}

}  // namespace

}  // namespace test_zkprop_interface

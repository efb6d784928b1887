/*
 * Exercises the grid core through test doubles: a host that records raised events as strings, a
 * fake view that logs its calls, and a scripted message box. The tests check that settings start
 * at their defaults and that category paths become shared rows in the categorized tree, with one
 * top-level row per property in the alphabetic tree. They also cover deletion order, sorting and
 * custom sorting, value-change events, error display on failed commits, expansion, selection and
 * teardown. Most tests compare the host log exactly, so the order in which events are raised is
 * part of what they assert.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "GridFakes.h"
#include "PropertyGridCore.h"

namespace test_zkprop_grid {

using namespace zkprop;
using namespace px::automation;

namespace {

using namespace zkprop::testing;

// host, view and box are declared before grid, so they are destroyed after it. unique_ptr lets the
// last test destroy the grid while the host and a property still exist.
struct GridTest : ::testing::Test {
  Host host;
  FakeView view;
  px::ScriptedMessageBox box;
  std::unique_ptr<Grid> grid = std::make_unique<Grid>(host, view, box);
  void Categorized() { grid->SetActiveView(zkCatagorized); }
};

TEST_F(GridTest, NewCoreHoldsTheValuesAfterCreation) {
  Grid fresh(host, view, box);
  const GridSettings& s = fresh.settings();
  EXPECT_EQ(s.CategorySeparator, u"|");
  EXPECT_EQ(s.DefaultCategory, u"Misc");
  EXPECT_EQ(s.InspectionDepth, 1);
  EXPECT_FALSE(s.ReadOnly);
  EXPECT_TRUE(s.ShowDescription && s.ShowTabs && s.ShowToolTip && s.SortOnHeaderClick);
  EXPECT_EQ(s.RecordsetToolbar, zkAutomatic);
  EXPECT_FALSE(s.Unicode || s.Sorted || s.CustomSort || s.LockRefresh || s.CategoryBold);
  EXPECT_EQ(s.PropertyBackColor, 0u);
  EXPECT_EQ(s.SortOrder, zkAscending);
  EXPECT_EQ(s.NameCaption, u"");
  // In the default view, Nodes() is the alphabetic tree itself.
  EXPECT_EQ(&fresh.Nodes(), &fresh.AlphabeticNodes());
  EXPECT_EQ(fresh.m_nHeaderHeight, 19);
  EXPECT_EQ(fresh.m_nRowHeight, 0);
  EXPECT_EQ(fresh.SelectedNode(), nullptr);
  EXPECT_EQ(fresh.FocusColumn(), 0);
  for (const auto& b : fresh.RecordButtons()) {
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->Enabled());
  }
  ASSERT_TRUE(fresh.Font());
  EXPECT_NE(fresh.Font(), fresh.WorkFont());
}

TEST_F(GridTest, CategoryPathsBuildSharedRows) {
  auto& s = grid->settings();
  s.CategoryBold = true;
  s.CategoryForeColor = 0x112233;
  s.CategoryBackColor = 0x445566;
  s.CategoryAppearance = 1;
  // "Layout|Size" splits on "|" into a Layout row holding a Size row. Both properties share
  // Layout, so Layout has two children and there is a single root.
  auto size = grid->Add(u"W", u"Layout|Size");
  auto colour = grid->Add(u"C", u"Layout|Colour");
  auto layout = grid->Category(u"Layout");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->ChildCount(), 2);
  EXPECT_EQ(grid->CategorizedNodes().RootCount(), 1);
  EXPECT_TRUE(layout->Bold());
  EXPECT_EQ(layout->ForeColor(), 0x112233u);
  EXPECT_EQ(layout->BackColor(), 0x445566u);
  EXPECT_EQ(layout->Appearance(), 1);
  // Category lookups join the path segments with a NUL character: "Layout" plus NUL plus "Size"
  // gives 6 + 1 + 4 = 11 characters.
  auto sizeRow = grid->Category(std::u16string(u"Layout\0Size", 11));
  ASSERT_TRUE(sizeRow);
  EXPECT_EQ(sizeRow->Name(), u"Size");
  EXPECT_EQ(grid->CategorizedNodes().Item(size->InternalKey(), kPropertyRow)->Parent(), sizeRow);

  // Paths differing in case and blanks join the same rows, which keep their names.
  auto other = grid->Add(u"Other", u"layout | size");
  EXPECT_EQ(grid->CategorizedNodes().Item(other->InternalKey(), kPropertyRow)->Parent(), sizeRow);
  EXPECT_EQ(layout->Name(), u"Layout");

  // Empty paths and paths of separators land in the default category.
  auto empty = grid->Add(u"Name", u"");
  auto bars = grid->Add(u"Name", u"||");
  EXPECT_EQ(empty->Category(), u"Misc");
  EXPECT_EQ(bars->Category(), u"Misc");
  // The internal key is the category text, "_" and the name: "" gives "_Name" and "||" gives
  // "||_Name". Both properties are still different keys under Misc.
  EXPECT_EQ(empty->InternalKey(), u"_Name");
  EXPECT_EQ(bars->InternalKey(), u"||_Name");
  EXPECT_EQ(grid->Category(u"Misc")->ChildCount(), 2);
  // Blanks are text: no default, but no category row either.
  auto blanks = grid->Add(u"Blank", u"  ");
  EXPECT_EQ(blanks->Category(), u"  ");
  EXPECT_EQ(grid->CategorizedNodes().Item(blanks->InternalKey(), kPropertyRow)->Parent(), nullptr);
  // Empty segments are dropped.
  grid->Add(u"X", u"A||B");
  EXPECT_EQ(grid->Category(u"A")->FirstChild()->Name(), u"B");
  // Alphabetic rows stand at the top level, one per property.
  EXPECT_EQ(grid->AlphabeticNodes().RootCount(), 7);
  (void)colour;

  // Without a default category such properties stay at the top level.
  Grid g2(host, view, box);
  // With no default category, only the property row exists, so Count is 1.
  g2.settings().DefaultCategory = u"";
  auto top = g2.Add(u"T", u"");
  EXPECT_EQ(g2.CategorizedNodes().Item(top->InternalKey(), kPropertyRow)->Parent(), nullptr);
  EXPECT_EQ(g2.CategorizedNodes().Count(), 1);
  // Another separator, matched without case.
  Grid g3(host, view, box);
  // With "x" as the separator, "AxB" and "AXB" both split into A and B. The tree then holds A, B
  // and two property rows, which makes four nodes.
  g3.settings().CategorySeparator = u"x";
  auto p1 = g3.Add(u"P1", u"AxB");
  auto p2 = g3.Add(u"P2", u"AXB");
  EXPECT_EQ(g3.CategorizedNodes().Item(p1->InternalKey(), kPropertyRow)->Parent(),
            g3.CategorizedNodes().Item(p2->InternalKey(), kPropertyRow)->Parent());
  EXPECT_EQ(g3.CategorizedNodes().Count(), 4);
}

TEST_F(GridTest, DeletingRemovesEmptyCategoriesAndChildrenFirst) {
  auto p = grid->Add(u"P", u"A|B");
  grid->Add(u"Q", u"A");
  host.log.clear();
  grid->Properties()->Remove(p->InternalKey());
  // Removing P empties the B row under A, so that row is removed as well.
  EXPECT_EQ(grid->Category(std::u16string(u"A\0B", 3)), nullptr);
  ASSERT_TRUE(grid->Category(u"A"));  // still holds Q
  // Q's key is "A" + "_" + "Q".
  grid->Properties()->Remove(u"A_Q");
  EXPECT_EQ(grid->Category(u"A"), nullptr);
  EXPECT_EQ(grid->CategorizedNodes().Count(), 0);
  EXPECT_EQ(grid->AlphabeticNodes().Count(), 0);

  auto parent = grid->Add(u"Font", u"Look");
  // AddProperty with a parent nests the child rows under the parent's row in both trees.
  auto c1 = grid->Properties()->AddProperty(parent, u"Bold", true, u"", u"", nullptr, true, zkBooleanEditor, u"", false);
  auto c2 = grid->Properties()->AddProperty(parent, u"Size", 8, u"", u"", nullptr, true, zkNumberEditor, u"", false);
  EXPECT_EQ(grid->CategorizedNodes().Item(c1->InternalKey(), kPropertyRow)->Parent()->Name(), u"Font");
  EXPECT_EQ(grid->AlphabeticNodes().Item(c2->InternalKey(), kPropertyRow)->Parent()->Name(), u"Font");
  host.log.clear();
  grid->Properties()->Remove(parent->InternalKey());
  // Children are deleted before their parent, in the order they were added.
  EXPECT_EQ(host.log, (std::vector<std::string>{"Deleted Bold", "Deleted Size", "Deleted Font"}));
  EXPECT_EQ(grid->Properties()->Count(), 0);
  EXPECT_EQ(grid->CategorizedNodes().Count(), 0);
  EXPECT_EQ(grid->AlphabeticNodes().Count(), 0);
}

TEST_F(GridTest, SortingByKindAndName) {
  auto& s = grid->settings();
  s.Sorted = true;
  // (Names that differ only in case need categories of their own.)
  grid->Add(u"b", u"X");
  grid->Add(u"B", u"Y");
  grid->Add(u"a", u"Z");
  // The ascending result puts uppercase "B" ahead of both lowercase names. Descending reverses all
  // three.
  EXPECT_EQ(grid->Level(), (std::vector<std::string>{"B", "a", "b"}));
  grid->SortNodes(nullptr, zkDescending, false);
  EXPECT_EQ(grid->Level(), (std::vector<std::string>{"b", "a", "B"}));
  // Categorized: category rows before property rows ascending, after them descending.
  Categorized();
  grid->Add(u"z", u"Cat|Sub");
  grid->Add(u"y", u"Cat");
  auto cat = grid->Category(u"Cat");
  grid->SortNodes(nullptr, zkAscending, false);
  EXPECT_EQ(grid->Level(cat), (std::vector<std::string>{"Sub", "y"}));
  grid->SortNodes(nullptr, zkDescending, false);
  EXPECT_EQ(grid->Level(cat), (std::vector<std::string>{"y", "Sub"}));
  // Only the active view was sorted: the alphabetic list kept its last order.
  EXPECT_EQ(grid->Level(), (std::vector<std::string>{"Z", "Y", "X", "Cat"}));
  grid->SetActiveView(zkAlphabetic);
  // The alphabetic rows keep the descending order from the first sort, with z and y added after it
  // in the order they were added.
  EXPECT_EQ(grid->Level(), (std::vector<std::string>{"b", "a", "B", "z", "y"}));
}

TEST_F(GridTest, CustomSortAsksTheHost) {
  auto& s = grid->settings();
  s.Sorted = true;
  s.CustomSort = true;
  // A handler that never swaps leaves the order in which the rows were added.
  host.onPropertyCompare = [](auto&, auto&, bool, bool& swap) { swap = false; };
  for (auto n : {u"c", u"a", u"b"}) grid->Add(n);
  EXPECT_EQ(grid->Level(), (std::vector<std::string>{"c", "a", "b"}));
  // The default decision is preset; bNameButtonClicked is passed on.
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "PropertyCompare c a clicked swap"), host.log.end());
  // A host that always swaps cannot hang the sort.
  host.onPropertyCompare = [](auto&, auto&, bool, bool& swap) { swap = true; };
  grid->SortNodes(nullptr, zkAscending, false);
  EXPECT_EQ(grid->Level().size(), 3u);
  // Rows of different kinds never reach the host.
  Grid g(host, view, box);
  g.settings().CustomSort = true;
  g.SetActiveView(zkCatagorized);
  g.Add(u"p", u"Cat");
  g.Add(u"q", u"Cat|Sub");
  host.log.clear();
  g.SortNodes(nullptr, zkAscending, true);
  for (const auto& line : host.log) EXPECT_EQ(line.find("Compare"), std::string::npos) << line;
  EXPECT_EQ(g.Level(g.Category(u"Cat")), (std::vector<std::string>{"Sub", "p"}));
}

TEST_F(GridTest, ValueChangedOncePerRealChange) {
  auto p = grid->Add(u"N", u"", 1);
  host.log.clear();
  // Setting the value the property already holds raises nothing.
  p->SetValue(1);
  EXPECT_TRUE(host.log.empty());
  p->SetValue(2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"ValueChanged N"}));
  // A handler that writes a new value back re-enters once and ends.
  host.log.clear();
  // Tracing SetValue(3): it raises an event and the handler writes 10, which raises a second
  // event. The handler writes 10 again, which equals the stored value and raises nothing, so the
  // chain ends after two events.
  host.onValueChanged = [&](const CPropertyRef& q) { q->SetValue(q->Value().toInt32() < 10 ? 10 : 10); };
  p->SetValue(3);
  EXPECT_EQ(host.log, (std::vector<std::string>{"ValueChanged N", "ValueChanged N"}));
  EXPECT_EQ(p->Value(), Variant(10));
  host.onValueChanged = nullptr;
  // The selected property with an open editor reloads it.
  grid->SelectNode(grid->Row(p));
  host.log.clear();
  p->SetValue(11);
  EXPECT_EQ(host.log, (std::vector<std::string>{"Load N", "ValueChanged N"}));
}

TEST_F(GridTest, FailingCommitGoesThroughTheErrorDisplay) {
  auto p = grid->Add(u"N");
  grid->SelectNode(grid->Row(p));
  ASSERT_EQ(grid->ActiveEditor(), grid->editor);
  // failWith makes the fake editor's commit fail with this error number.
  grid->editor->failWith = err::InvalidPropertyValue;
  host.log.clear();
  view.log.clear();
  grid->CommitActiveEditor(true);
  // The failure is displayed before the editor is hidden, and nothing propagates out of
  // CommitActiveEditor.
  EXPECT_EQ(host.log, (std::vector<std::string>{"Commit", "DisplayError Entered value is less than 0 -2147221502",
                                                "Editor hidden"}));
  ASSERT_EQ(box.shown.size(), 1u);
  // The prompt joins the source, the description and a trailing code with " : ". The box uses
  // style 0 and the source as its title.
  EXPECT_EQ(box.shown[0].prompt, u"ZkProp : Entered value is less than 0 : 2");
  EXPECT_EQ(box.shown[0].style, 0);
  EXPECT_EQ(box.shown[0].title, u"ZkProp");
  EXPECT_EQ(grid->ActiveEditor(), nullptr);
  EXPECT_EQ(view.count("FocusTree"), 2);  // the error display, then the close
  // 0x80040005 ends in " : 5"; a handler that clears bShowMsgBox shows no box.
  grid->SelectNode(nullptr);
  // The failed commit closed the editor, so the row is deselected and selected again to reopen it.
  grid->SelectNode(grid->Row(p));
  grid->editor->failWith = err::PropertyKeyPresent;
  grid->CommitActiveEditor(false);
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_TRUE(box.shown[1].prompt.ends_with(u" : 5"));
  // The handler clears bShowMsgBox, so this third failure adds no box and the count stays at two.
  host.onDisplayError = [](bool& show) { show = false; };
  grid->SelectNode(nullptr);
  grid->SelectNode(grid->Row(p));
  grid->CommitActiveEditor(false);
  EXPECT_EQ(box.shown.size(), 2u);
}

TEST_F(GridTest, ExpansionAndSelection) {
  Categorized();
  auto w = grid->Add(u"W", u"Layout|Size");
  auto elsewhere = grid->Add(u"E", u"Other");
  auto sizeRow = grid->Category(std::u16string(u"Layout\0Size", 11));
  grid->SelectNode(grid->Row(w));
  host.log.clear();
  sizeRow->SetExpanded(false);
  EXPECT_EQ(host.log.front(), "Collapsing Size");  // the row's own name
  // Collapsing the category that holds the selected property moves the selection to the category
  // row and raises SelChanged with no property.
  EXPECT_EQ(grid->SelectedNode(), sizeRow);
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "SelChanged null"), host.log.end());
  // A property selected elsewhere stays selected.
  sizeRow->SetExpanded(true);
  grid->SelectNode(grid->Row(elsewhere));
  sizeRow->SetExpanded(false);
  EXPECT_EQ(grid->SelectedNode(), grid->Row(elsewhere));
  // A cancelled collapse keeps the row expanded and lays nothing out.
  sizeRow->SetExpanded(true);
  // The host cancels the collapse, so Expanded stays true and no relayout is counted.
  host.cancelCollapse = true;
  const int before = grid->relayouts;
  sizeRow->SetExpanded(false);
  EXPECT_TRUE(sizeRow->Expanded());
  EXPECT_EQ(grid->relayouts, before);
  host.cancelCollapse = false;
  // A commit that fails while the category collapses: shown, editor closed, nothing thrown.
  grid->SelectNode(grid->Row(w));
  ASSERT_TRUE(grid->ActiveEditor());
  grid->editor->failWith = err::InvalidPropertyValue;
  box.shown.clear();
  view.log.clear();
  // The commit fails during the collapse: the error is shown once, the editor is hidden, the
  // collapse goes ahead and the view is invalidated once from the top.
  EXPECT_NO_THROW(sizeRow->SetExpanded(false));
  EXPECT_FALSE(sizeRow->Expanded());
  EXPECT_EQ(box.shown.size(), 1u);
  EXPECT_FALSE(grid->editor->visible);
  EXPECT_EQ(grid->SelectedNode(), sizeRow);
  EXPECT_EQ(view.count("InvalidateFrom 0"), 1);
}

TEST_F(GridTest, VisibilityAndNames) {
  Categorized();
  auto p = grid->Add(u"P", u"C");
  grid->SelectNode(grid->Row(p));
  ASSERT_TRUE(grid->ActiveEditor());
  host.log.clear();
  // Hiding the selected property commits and closes its editor before the selection is cleared.
  // The category then has no visible row after it.
  p->SetVisible(false);
  EXPECT_EQ(host.log, (std::vector<std::string>{"Commit", "Editor hidden", "SelChanged null"}));
  EXPECT_EQ(grid->SelectedNode(), nullptr);
  EXPECT_EQ(grid->ActiveEditor(), nullptr);
  EXPECT_EQ(grid->Category(u"C")->NextVisible(), nullptr);
  // Renaming updates the property's row in both trees.
  p->SetName(u"Renamed");
  EXPECT_EQ(grid->CategorizedNodes().Item(p->InternalKey(), kPropertyRow)->Name(), u"Renamed");
  EXPECT_EQ(grid->AlphabeticNodes().Item(p->InternalKey(), kPropertyRow)->Name(), u"Renamed");
}

TEST_F(GridTest, SelectNodeRaisesSelChangedOnlyBetweenProperties) {
  Categorized();
  auto p = grid->Add(u"P", u"A");
  grid->Add(u"Q", u"B");
  auto a = grid->Category(u"A");
  auto b = grid->Category(u"B");
  // Moving between category rows raises no SelChanged. Leaving a property for a category raises
  // SelChanged with no property.
  grid->SelectNode(a);
  host.log.clear();
  grid->SelectNode(b);
  EXPECT_EQ(std::count_if(host.log.begin(), host.log.end(), [](auto& l) { return l.starts_with("SelChanged"); }), 0);
  grid->SelectNode(grid->Row(p));
  grid->SelectNode(a);
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "SelChanged null"), host.log.end());
  // Selecting the selected row only activates an editor when none is active.
  grid->SelectNode(grid->Row(p));
  host.log.clear();
  grid->SelectNode(grid->Row(p));
  EXPECT_TRUE(host.log.empty());
  // With openEditors off, the commit leaves no active editor. Selecting the already selected row
  // then only activates an editor.
  grid->openEditors = false;
  grid->CommitActiveEditor(false);
  host.log.clear();
  grid->SelectNode(grid->Row(p));
  EXPECT_EQ(host.log, (std::vector<std::string>{"ActivateEditor"}));
  // The old editor is hidden after SelChanged when it is no longer the active one.
  grid->openEditors = true;
  grid->SelectNode(nullptr);
  grid->SelectNode(grid->Row(p));
  auto second = std::make_shared<Editor>();
  host.onSelChanged = [&](const CPropertyRef&) { host.log.push_back(grid->editor->visible ? "old shown" : "old hidden"); };
  host.log.clear();
  grid->SelectNode(a);
  // SelChanged runs after the old editor has been hidden. The remaining "Editor hidden" and
  // "ActivateEditor" entries come from the category row's own editor handling.
  EXPECT_EQ(host.log, (std::vector<std::string>{"Commit", "Editor hidden", "EnsureVisible A", "SelChanged null",
                                                "old hidden", "Editor hidden", "ActivateEditor"}));
  (void)second;
}

TEST_F(GridTest, SelectingBelowACancelledCollapseNeitherScrollsNorInvalidates) {
  Categorized();
  auto p = grid->Add(u"P", u"A");
  auto a = grid->Category(u"A");
  a->SetExpanded(false);
  host.cancelExpand = true;
  host.log.clear();
  view.log.clear();
  // A and its rows stay collapsed because the host cancelled the expansion. The property is still
  // selected, but it is neither scrolled into view nor invalidated.
  grid->SelectNode(grid->Row(p));
  EXPECT_EQ(grid->SelectedNode(), grid->Row(p));
  EXPECT_FALSE(a->Expanded());
  EXPECT_EQ(std::find(host.log.begin(), host.log.end(), "EnsureVisible P"), host.log.end());
  EXPECT_EQ(view.count("Invalidate 0"), 0);
  host.cancelExpand = false;
  grid->SelectNode(nullptr);
  grid->SelectNode(grid->Row(p));  // now expanded first
  EXPECT_TRUE(a->Expanded());
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "EnsureVisible P"), host.log.end());
}

TEST_F(GridTest, DeletingTheSelectedRowClearsTheSelectionWithoutSelChanged) {
  Categorized();
  // The fourth argument makes the row read-only, so selecting it opens no editor.
  auto ro = grid->Add(u"RO", u"A", 1, true);
  grid->SelectNode(grid->Row(ro));
  EXPECT_EQ(grid->EditNode(), nullptr);  // read-only: no editor
  host.log.clear();
  grid->Properties()->Remove(ro->InternalKey());
  EXPECT_EQ(grid->SelectedNode(), nullptr);
  // Deleting the selected row raises only Deleted; the selection is cleared without SelChanged.
  EXPECT_EQ(host.log, (std::vector<std::string>{"Deleted RO"}));
  // The last property under the selected category row.
  auto last = grid->Add(u"L", u"B");
  // The selected category loses its last property and is removed, so the selection becomes empty.
  grid->SelectNode(grid->Category(u"B"));
  grid->Properties()->Remove(last->InternalKey());
  EXPECT_EQ(grid->SelectedNode(), nullptr);
  EXPECT_EQ(grid->SelectedProperty(), nullptr);
  // An edited property, then a category row that keeps other properties: it stays selected.
  auto first = grid->Add(u"F", u"C");
  grid->Add(u"G", u"C");
  grid->SelectNode(grid->Row(first));
  grid->SelectNode(grid->Category(u"C"));
  grid->Properties()->Remove(first->InternalKey());
  EXPECT_EQ(grid->SelectedNode(), grid->Category(u"C"));
}

// Changing the focus column refreshes the view exactly once.
TEST_F(GridTest, FocusColumnRefreshesTheView) {
  view.log.clear();
  grid->SetFocusColumn(1);
  EXPECT_EQ(grid->FocusColumn(), 1);
  EXPECT_EQ(view.log, (std::vector<std::string>{"Refresh"}));
}

TEST_F(GridTest, HandlersThatRefillTheGridAndATeardownWhileAHostHoldsAProperty) {
  auto p = grid->Add(u"P");
  auto q = grid->Add(u"Q");
  host.onSelChanged = [&](const CPropertyRef&) {
    // The handler removes itself first, so it runs only once even though it clears and refills the
    // grid.
    host.onSelChanged = nullptr;
    grid->Properties()->Clear();
    grid->Add(u"R");
    grid->Add(u"S");
  };
  grid->SelectNode(grid->Row(p));
  // P and Q are gone and R and S replace them, so the row selected when the handler started no
  // longer exists.
  EXPECT_EQ(grid->Properties()->Count(), 2);
  EXPECT_EQ(grid->SelectedNode(), nullptr);
  grid->SelectNode(grid->Nodes().FirstNode());
  EXPECT_EQ(NameOf(grid->SelectedProperty()), "R");

  // held keeps the property alive after its grid is gone.
  auto held = grid->Properties()->Item(u"_S");
  grid->settings().PropertyBackColor = 0x123456;
  // While the grid exists, the property's back color follows the grid setting.
  EXPECT_EQ(held->BackColor(), 0x123456u);
  host.log.clear();
  // Once the grid is destroyed, the property reports back color 0, and setters on it raise nothing
  // in the host log.
  grid.reset();
  EXPECT_EQ(held->BackColor(), 0u);
  held->SetBold(true);
  held->SetValue(42);
  EXPECT_TRUE(host.log.empty());
  (void)q;
}

}  // namespace

}  // namespace test_zkprop_grid

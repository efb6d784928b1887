// The grid's in-place editing on the core: the editor collection and registry,
// editor parameters, the editors' fonts and the editing session, with scripted
// editors that record every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "PropertyGridCore.h"

namespace test_zkprop_editing {

using namespace zkprop;
using namespace px::automation;
using px::gdi::Point;
using px::gdi::Rect;

namespace {

// Converts UTF-16 text to UTF-8 for log entries and failure output.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }
// Logs a property by name, or "null" when there is none.
std::string NameOf(const CPropertyRef& p) { return p ? U8(p->Name()) : "null"; }
// Writes a rectangle as left,top,right,bottom so one string comparison checks all four sides.
std::string R(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

using Log = std::vector<std::string>;
// Counts the log entries equal to one text.
int Count(const Log& log, const std::string& what) { return static_cast<int>(std::count(log.begin(), log.end(), what)); }

// An editor that records every call under its name: a host's (Base CEditor) or
// a built-in one (below).
template <class Base>
class Scripted : public Base {
 public:
  using Window = CEditor::Window;
  // The log is held by reference and must outlive the editor.
  Scripted(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  Variant value;
  bool visible = true;
  // Both flags make the call fail only after it is recorded, so the log shows a failing call.
  bool throwOnReset = false, throwOnInit = false;
  // A nonzero number makes Commit throw with it instead of notifying the listener.
  int32_t commitError = 0;
  Window window = nullptr;
  // Set by the last Reset; Commit and Cancel notify it, the way an editor ends an edit.
  CEditorListener* listener = nullptr;
  StdFontRef font;

  int16_t ScaleMode() override { return 3; }
  Variant Value() override { return value; }
  void SetValue(const Variant& v) override {
    value = v;
    Rec("Value " + U8(v.toText()));
  }
  bool Visible() override { return visible; }
  void SetVisible(bool v) override {
    visible = v;
    Rec(v ? "Visible True" : "Visible False");
  }
  Window hwnd() override { return window; }
  void SetFont(const StdFontRef& f) override {
    font = f;
    // Logs the font's name and, if set, its bold flag; it reads f, so each caller here passes a
    // font.
    Rec("hFont " + U8(f->Name()) + (f->Bold() ? " bold" : ""));
  }
  // Keeps the listener and logs the row before any failure, so a failed Reset still appears in the
  // log.
  void Reset(const CPropertyRef& p, CEditorListener* l) override {
    listener = l;
    Rec("Reset " + NameOf(p));
    if (throwOnReset) throw AutomationError(5, u"Host", u"Reset failed");
  }
  void Commit() override {
    Rec("Commit");
    if (commitError) throw AutomationError(commitError, u"ZkProp", u"Invalid property value.");
    if (listener) listener->NotifyCommit(this);
  }
  void Cancel() override {
    Rec("Cancel");
    if (listener) listener->NotifyCancel(this);
  }
  void Move(float l, float t, float w, float h) override {
    // Logs the rectangle with each side cut to an integer.
    Rec("Move " + std::to_string(int(l)) + "," + std::to_string(int(t)) + "," + std::to_string(int(w)) + "," +
        std::to_string(int(h)));
  }
  // Logs "init tree" when given a window, so tests can see that registration passes the row area's
  // handle.
  void init(Window parent) override {
    Rec(parent ? "init tree" : "init null");
    if (throwOnInit) throw AutomationError(5, u"Host", u"no windows");
  }

 protected:
  // Each entry is prefixed with the editor's name, which tells the editors apart in one log.
  void Rec(const std::string& s) { log_.push_back(name_ + ": " + s); }

 private:
  Log& log_;
  std::string name_;
};
using HostEditor = Scripted<CEditor>;

// Adds a class name, logs OpenOnRequest and SetWindowFont, and lets tests say whether the text was
// modified.
class BuiltIn : public Scripted<CInternalEditor> {
 public:
  BuiltIn(Log& log, std::string name, std::u16string cls) : Scripted(log, std::move(name)), cls_(std::move(cls)) {}
  // Starts modified, so commits store by default.
  bool modified = true;
  std::u16string_view EditorClass() const override { return cls_; }
  void OpenOnRequest(bool dropDown) override { Rec(dropDown ? "Open drop" : "Open"); }
  void SetWindowFont(const StdFontRef& f) override { Rec("WindowFont " + U8(f->Name()) + (f->Bold() ? " bold" : "")); }
  bool IsModified() override { return modified; }

 private:
  std::u16string cls_;
};

// Makes a scripted built-in editor per type and records the order of the requests.
struct Factory : EditorFactory {
  Log& log;
  std::vector<int32_t> asked;
  std::map<int32_t, std::shared_ptr<BuiltIn>> made;
  explicit Factory(Log& l) : log(l) {}
  // Records each type asked for and builds an editor named "I" plus the type with the class from
  // the table; at() throws for a type missing from it.
  CEditorRef CreateInternalEditor(int32_t type) override {
    asked.push_back(type);
    static const std::map<int32_t, std::u16string> classes = {
        {2, u"CTextEditor"}, {3, u"CTextEditor"},  {6, u"CDateEditor"},      {9, u"CListEditor"},
        {5, u"CFontEditor"}, {10, u"CColorEditor"}, {0, u"CCustomDialog"}, {8, u"CDirectoryEditor"},
        {11, u"CPictureEditor"}};
    auto e = std::make_shared<BuiltIn>(log, "I" + std::to_string(type), classes.at(type));
    // Keeps the last editor made per type so tests can reach it by type.
    made[type] = e;
    return e;
  }
};

int treeWindow = 0;  // the row area's handle

// Logs only focus calls and the adopting of a non-null editor window, and reports a fixed 300 by
// 200 client size.
struct View : GridView {
  Log& log;
  explicit View(Log& l) : log(l) {}
  void InvalidateRect(const Rect&) override {}
  void InvalidateFrom(int32_t) override {}
  void RepaintTree() override {}
  void RepaintHeaders() override {}
  void RepaintTabs() override {}
  void RepaintDescription() override {}
  void Refresh() override {}
  void FocusTree() override { log.push_back("FocusTree"); }
  Point ClientSize(GridWindow) override { return {300, 200}; }
  void* TreeWindowHandle() override { return &treeWindow; }
  void AdoptEditorWindow(void* w) override {
    // A null window is not logged, so a custom editor without a window shows no "Adopt".
    if (w) log.push_back("Adopt");
  }
  void FocusEditor(const CEditorRef&) override { log.push_back("FocusEditor"); }
};

// Text is 7 pixels per character; the heights of "Qp" and AgHeight come from qp and ag, which
// tests raise to drive the header and row heights.
struct Metrics : GridMetrics {
  int32_t qp = 13;
  int32_t ag = 13;
  Point TextExtent(std::u16string_view text, const StdFontRef&, bool, bool) override {
    return {static_cast<int32_t>(text.size()) * 7, text == u"Qp" ? qp : 13};
  }
  int32_t AgHeight(const StdFontRef&) override { return ag; }
  int32_t WrappedTextHeight(std::u16string_view, const StdFontRef&, int32_t) override { return 13; }
  int32_t VScrollWidth() override { return 17; }
  int32_t FrameThickness() override { return 4; }
};

struct Tip : GridTooltip {
  // Starts at 1,1,5,5 so a test can see the grid set it.
  Rect rect{1, 1, 5, 5};
  void SetToolRect(const Rect& r) override { rect = r; }
  void SetText(const std::u16string&) override {}
  void SetColors(OLE_COLOR, OLE_COLOR) override {}
  void SetFont(const StdFontRef&, bool, bool) override {}
  void SetUnicode(bool) override {}
  void Activate(bool) override {}
  void SetToolWindowPos(int32_t, int32_t) override {}
  void AdjustRect(const Rect&) override {}
};

struct Host : ZkPropertyListEvents {
  Log& log;
  explicit Host(Log& l) : log(l) {}
  bool refuse = false, hideBox = false;
  std::function<void(const CPropertyRef&)> onValueChanged;
  // Logs the value and whether cancel came in set, then answers with refuse.
  void ValidateValue(const CPropertyRef& p, const Variant& v, bool& cancel) override {
    log.push_back("ValidateValue " + NameOf(p) + " " + U8(v.toText()) + (cancel ? " cancel" : ""));
    cancel = refuse;
  }
  void PropertyValueChanged(const CPropertyRef& p) override {
    log.push_back("PropertyValueChanged " + NameOf(p));
    if (onValueChanged) onValueChanged(p);
  }
  // Logs the message, the number less GridError(0) and the show flag; hideBox then clears the
  // flag.
  void DisplayError(const std::u16string& m, int32_t n, bool& show) override {
    log.push_back("DisplayError " + U8(m) + " " + std::to_string(n - GridError(0)) + (show ? " True" : " False"));
    if (hideBox) show = false;
  }
};

struct EditingTest : ::testing::Test {
  Log log, startLog;
  View view{log};
  Host host{log};
  Metrics metrics;
  Tip tip;
  Factory factory{log};
  px::ScriptedMessageBox box;
  // The scripted box keeps each message the grid shows.
  PropertyGridCore grid{&host, &view, &box};
  // A host editor that logs as "C"; it is registered by tests that need it.
  std::shared_ptr<HostEditor> custom = std::make_shared<HostEditor>(log, "C");

  EditingTest() {
    // Metrics, tooltip and factory are set before InitControl, which asks the factory for the
    // built-in editors.
    grid.SetMetrics(&metrics);
    grid.SetTooltip(&tip);
    grid.SetEditorFactory(&factory);
    grid.InitControl();
    grid.settings().ShowTabs = false;
    grid.OnResize();
    // startLog keeps what construction logged, and log starts empty.
    startLog.swap(log);
  }
  CPropertyRef Add(const char16_t* name, int32_t type, Variant value, const char16_t* key = u"") {
    // Adds a top-level property with an editor type, a value and an editor key.
    return grid.Properties()->AddProperty(nullptr, name, value, u"", u"", nullptr, true, type, key, false);
  }
  // Finds the property's row node by its internal key.
  CNodeRef Row(const CPropertyRef& p) { return grid.Nodes().Item(p->InternalKey(), kPropertyRow); }
  // The click's point in the middle of a row's value cell.
  void Click(const CPropertyRef& p) {
    const Rect v = Row(p)->GetValueRect();
    // Clicks the centre of the value cell, found by halving the sums of its sides.
    grid.OnClick(GridWindow::TreeContainer, (v.left + v.right) / 2, (v.top + v.bottom) / 2);
  }
  // A custom-editor row "A" holding "one" with `custom` registered as "K", selected.
  CPropertyRef ActiveCustom() {
    // Registers only once per grid, so a second call in one test avoids the duplicate-key error.
    if (!grid.Editors().count(u"CUSTOM_K")) EXPECT_TRUE(grid.RegisterEditor(u"K", custom));
    CPropertyRef p = Add(u"A", zkCustomEditor, Variant(u"one"), u"K");
    // Row B gives tests another row to move to.
    Add(u"B", zkCustomEditor, Variant(u"two"), u"K");
    grid.SelectNode(Row(p));
    EXPECT_EQ(grid.ActiveEditor(), custom);
    // Cleared so tests see only what happens after selection.
    log.clear();
    return p;
  }
  std::vector<std::u16string> Prompts() const {
    std::vector<std::u16string> out;
    for (const auto& b : box.shown) out.push_back(b.prompt);
    return out;
  }
};

TEST_F(EditingTest, TheGridStartsWithItsBuiltInEditorsInOrderEachInitialisedAndHidden) {
  // The order in which the grid asks the factory for its built-in types.
  EXPECT_EQ(factory.asked, (std::vector<int32_t>{2, 6, 3, 9, 5, 10, 0, 8, 11}));
  auto& editors = grid.Editors();
  for (int type : {0, 2, 3, 4, 5, 6, 8, 9, 10, 11})
    EXPECT_TRUE(editors.count(u"INTERNAL_" + px::utf8_to_utf16(std::to_string(type)))) << type;
  EXPECT_FALSE(editors.count(u"INTERNAL_1"));
  EXPECT_FALSE(editors.count(u"INTERNAL_7"));
  // Keys INTERNAL_4 and INTERNAL_9 hold one shared editor, while 2 and 3 each have their own; 1
  // and 7 have none.
  EXPECT_EQ(editors.at(u"INTERNAL_4"), editors.at(u"INTERNAL_9"));
  EXPECT_NE(editors.at(u"INTERNAL_2"), editors.at(u"INTERNAL_3"));
  for (const auto& [type, e] : factory.made) {
    const std::string n = "I" + std::to_string(type) + ": ";
    // Each made editor was given the tree window exactly once and is left hidden.
    EXPECT_EQ(Count(startLog, n + "init tree"), 1) << type;
    EXPECT_FALSE(e->visible) << type;
  }
  // Each is hidden before the next one is made.
  const auto hidden2 = std::find(startLog.begin(), startLog.end(), "I2: Visible False");
  const auto init6 = std::find(startLog.begin(), startLog.end(), "I6: init tree");
  // The type-2 editor is hidden before the type-6 one is set up.
  EXPECT_LT(hidden2, init6);

  // Without a factory every type gets the do-nothing editor.
  PropertyGridCore bare(nullptr, nullptr, nullptr);
  // With no factory, every type gets the default editor: scale mode 0, an Empty value, hidden.
  bare.InitControl();
  const CEditorRef e = bare.Editors().at(u"INTERNAL_2");
  ASSERT_TRUE(std::dynamic_pointer_cast<CEditorDefault>(e));
  EXPECT_EQ(e->ScaleMode(), 0);
  EXPECT_TRUE(e->Value().isEmpty());
  EXPECT_FALSE(e->Visible());
}

TEST_F(EditingTest, RegisterEditorChecksItsKeyAndKeepsTheFirstEditor) {
  try {
    // An empty key is refused with InvalidKey from the "RegisterEditor : " source.
    grid.RegisterEditor(u"", custom);
    ADD_FAILURE();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), err::InvalidKey);
    EXPECT_EQ(e.source(), u"RegisterEditor : ");
    EXPECT_EQ(e.description(), u"Invalid key specified.");
  }
  const size_t before = grid.Editors().size();
  // A null editor returns false and adds nothing.
  EXPECT_FALSE(grid.RegisterEditor(u"k", nullptr));
  EXPECT_EQ(grid.Editors().size(), before);

  log.clear();
  EXPECT_TRUE(grid.RegisterEditor(u"k", custom));
  // Registration gives the editor the tree window and then hides it.
  EXPECT_EQ(log, (Log{"C: init tree", "C: Visible False"}));
  auto second = std::make_shared<HostEditor>(log, "C2");
  try {
    // A second editor under the same key throws EditorKeyPresent, and the first stays.
    grid.RegisterEditor(u"k", second);
    ADD_FAILURE();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), err::EditorKeyPresent);
    EXPECT_EQ(e.source(), u"RegisterEditor : ");
    EXPECT_EQ(e.description(), u"Editor with this key is already present.");
  }
  // The registry finds keys without case: "k" registered is found as CUSTOM_k here and as CUSTOM_K
  // elsewhere.
  EXPECT_EQ(grid.Editors().at(u"CUSTOM_k"), custom);

  // An editor whose init fails is registered all the same.
  auto failing = std::make_shared<HostEditor>(log, "F");
  // A failing init is not an error for registration.
  failing->throwOnInit = true;
  EXPECT_TRUE(grid.RegisterEditor(u"f", failing));
  EXPECT_EQ(grid.Editors().at(u"CUSTOM_F"), failing);

  // A row's key finds its editor without case.
  CPropertyRef p = Add(u"A", zkCustomEditor, Variant(u"x"), u"K");
  // The row's key "K" finds the editor registered as "k".
  grid.SelectNode(Row(p));
  EXPECT_EQ(grid.ActiveEditor(), custom);
}

TEST_F(EditingTest, GridParametersAreKeptPerTypeUnderTheirTrimmedNameWithoutCase) {
  // The name is trimmed and stored under its upper-case form joined with the type.
  grid.SetEditorParam(4, u" True ", u"S\u00ed");
  EXPECT_EQ(grid.GetEditorParam(4, u"TRUE"), u"S\u00ed");
  EXPECT_EQ(grid.GetEditorParam(4, u"true"), u"S\u00ed");
  // Parameters are kept per type, so type 9 has none.
  EXPECT_EQ(grid.GetEditorParam(9, u"True"), u"");
  EXPECT_EQ(grid.EditorParams().count(u"EDPARAM_TRUE_4"), 1u);
  for (auto call : std::vector<std::function<void()>>{[&] { grid.SetEditorParam(4, u"   ", u"x"); },
                                                       [&] { grid.GetEditorParam(4, u""); },
                                                       [&] { grid.RemoveEditorParam(4, u" "); }}) {
    // A blank name is refused with InvalidKey by set, get and remove alike.
    try {
      call();
      ADD_FAILURE();
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), err::InvalidKey);
      EXPECT_EQ(e.source(), u"ZkProp");
    }
  }
  // A property's own empty parameter falls back to the grid's for its type.
  grid.SetEditorParam(zkNumberEditor, u"MaxValue", u"10");
  // A property's empty parameter falls back to the grid's value for the number type; its own
  // non-empty value wins.
  CPropertyRef n = Add(u"N", zkNumberEditor, Variant(int32_t{1}));
  n->SetEditorParam(u"MaxValue", u"");
  EXPECT_EQ(n->GetEditorParam(u"maxvalue"), u"10");
  n->SetEditorParam(u"MaxValue", u"5");
  EXPECT_EQ(n->GetEditorParam(u"MaxValue"), u"5");

  // Removing an unknown name is silent.
  grid.RemoveEditorParam(4, u"missing");
  grid.RemoveEditorParam(4, u"true");
  EXPECT_EQ(grid.GetEditorParam(4, u"True"), u"");
}

TEST_F(EditingTest, UnRegisterEditorCommitsAndClosesTheActiveEditorFirst) {
  ActiveCustom();
  // Even an unknown key first commits, validates and hides the active editor, and throws nothing.
  grid.UnRegisterEditor(u"unknown");
  EXPECT_EQ(log, (Log{"C: Commit", "ValidateValue A one", "C: Visible False"}));
  EXPECT_FALSE(grid.ActiveEditor());
  // The unknown key leaves K registered.
  EXPECT_TRUE(grid.Editors().count(u"CUSTOM_K"));
  grid.UnRegisterEditor(u"k");
  EXPECT_FALSE(grid.Editors().count(u"CUSTOM_K"));
}

TEST_F(EditingTest, FontUpdateMeasuresTheHeaderAndGivesTheActiveEditorTheRowsFont) {
  // The header height follows the measured "Qp" height: 19 at 13, 22 at 16.
  EXPECT_EQ(grid.m_nHeaderHeight, 19);
  CPropertyRef p = ActiveCustom();
  p->SetBold(true);
  metrics.qp = 16;
  metrics.ag = 17;
  log.clear();
  StdFontRef f = StdFont::Create(u"Arial", 10);
  grid.SetFont(f);
  EXPECT_EQ(grid.m_nHeaderHeight, 22);
  EXPECT_EQ(grid.m_nRowHeight, 22);  // 17 + 4, up to even
  // The active editor gets the bold font of its bold row, followed at once by a Move.
  const auto font = std::find(log.begin(), log.end(), "C: hFont Arial bold");
  ASSERT_NE(font, log.end());
  ASSERT_NE(font + 1, log.end());
  EXPECT_EQ(font[1].rfind("C: Move ", 0), 0u);
  // The bold font is a separate object; the grid's own font is not changed.
  EXPECT_FALSE(grid.Font()->Bold());  // the grid's own font stays as it was
  EXPECT_NE(custom->font, grid.Font());
}

TEST_F(EditingTest, SelectingACustomRowActivatesItsEditorInOrder) {
  ASSERT_TRUE(grid.RegisterEditor(u"K", custom));
  int window = 0;
  // A non-null window lets the view adopt it, which is the first step logged.
  custom->window = &window;
  CPropertyRef p = Add(u"A", zkCustomEditor, Variant(u"one"), u"K");
  log.clear();
  grid.SelectNode(Row(p));
  const Rect v = Row(p)->GetValueRect();
  // Without grid lines the editor sits one pixel below the cell's top and is two pixels shorter
  // than the cell.
  const std::string move = "C: Move " + std::to_string(v.left) + "," + std::to_string(v.top + 1) + "," +
                           std::to_string(v.right - v.left) + "," + std::to_string(v.bottom - 1 - v.top - 1);
  // Activation order: adopt the window, font, Reset, value, show, then move.
  EXPECT_EQ(log, (Log{"Adopt", "C: hFont Sans Serif", "C: Reset A", "C: Value one", "C: Visible True", move}));
  EXPECT_EQ(custom->listener, &grid.EditListener());
  EXPECT_EQ(grid.FocusColumn(), 2);
  // Starting an edit sets the tooltip's rectangle to all -1.
  EXPECT_EQ(R(tip.rect), "-1,-1,-1,-1");
  EXPECT_EQ(grid.EditNode(), Row(p));

  // With grid lines the editor starts at the cell's top.
  grid.SelectNode(nullptr);
  grid.settings().Grid = 1;
  log.clear();
  grid.SelectNode(Row(p));
  // With grid lines only the bottom pixel is left out.
  EXPECT_EQ(log.back(), "C: Move " + std::to_string(v.left) + "," + std::to_string(v.top) + "," +
                            std::to_string(v.right - v.left) + "," + std::to_string(v.bottom - 1 - v.top));
}

TEST_F(EditingTest, BuiltInEditorsTakeTheFontIntoTheirWindowsOrThroughHFont) {
  struct Case {
    int32_t type;
    Variant value;
    std::string font;
  };
  for (const Case& c : std::vector<Case>{{zkTextEditor, Variant(u"t"), "I2: WindowFont Sans Serif bold"},
                                         {zkNumberEditor, Variant(int32_t{4}), "I3: WindowFont Sans Serif bold"},
                                         {zkDirectoryEditor, Variant(u"/"), "I8: WindowFont Sans Serif bold"},
                                         {zkFileEditor, Variant(u"/f"), "I8: hFont Sans Serif bold"},
                                         {zkListEditor, Variant(u"a"), "I9: WindowFont Sans Serif bold"},
                                         {zkBooleanEditor, Variant(true), "I9: hFont Sans Serif bold"},
                                         {zkColorEditor, Variant(int32_t{255}), "I10: WindowFont Sans Serif bold"},
                                         {zkDateEditor, Variant(DateValue{2}), "I6: hFont Sans Serif bold"},
                                         {zkCustomDialog, Variant(u"d"), "I0: hFont Sans Serif bold"}}) {
    // Text, number, directory, list and colour rows pass the font into the window; file, boolean,
    // date and custom-dialog rows use hFont. The file and directory rows share I8, as list and
    // boolean share I9.
    grid.Properties()->Clear();
    CPropertyRef p = Add(u"P", c.type, c.value);
    p->SetBold(true);
    log.clear();
    grid.SelectNode(Row(p));
    EXPECT_TRUE(std::find(log.begin(), log.end(), c.font) != log.end()) << c.font;
    EXPECT_TRUE(grid.ActiveEditor()) << c.type;
  }
  // The type checks go by the editor's class, so a host editor is no text editor.
  EXPECT_TRUE(grid.IsTextEditor(grid.Editors().at(u"INTERNAL_3")));
  EXPECT_TRUE(grid.IsColorEditor(grid.Editors().at(u"INTERNAL_10")));
  EXPECT_TRUE(grid.IsDateEditor(grid.Editors().at(u"INTERNAL_6")));
  EXPECT_FALSE(grid.IsTextEditor(custom));
}

TEST_F(EditingTest, CommitValidatesStoresReloadsAndStaysActive) {
  CPropertyRef p = ActiveCustom();
  custom->value = Variant(u"two");
  custom->Commit();
  // A changed value is validated, stored, loaded back into the editor and announced, and the
  // editor stays open.
  EXPECT_EQ(log, (Log{"C: Commit", "ValidateValue A two", "C: Value two", "PropertyValueChanged A"}));
  EXPECT_EQ(p->Value().toText(), u"two");
  EXPECT_EQ(grid.ActiveEditor(), custom);
  EXPECT_TRUE(custom->visible);

  // An equal value: validated, nothing changes.
  log.clear();
  // An equal value is validated only: not stored, reloaded or announced.
  custom->Commit();
  EXPECT_EQ(log, (Log{"C: Commit", "ValidateValue A two"}));

  // The host refuses: nothing stored, the editor keeps the refused value.
  host.refuse = true;
  // When the host refuses, nothing is stored and the editor keeps the refused text.
  custom->value = Variant(u"bad");
  log.clear();
  custom->Commit();
  EXPECT_EQ(log, (Log{"C: Commit", "ValidateValue A bad"}));
  EXPECT_EQ(p->Value().toText(), u"two");
  EXPECT_EQ(custom->value.toText(), u"bad");
  EXPECT_EQ(grid.ActiveEditor(), custom);

  // A cancel shows the stored value again.
  log.clear();
  // A cancel loads the stored value back into the editor.
  custom->Cancel();
  EXPECT_EQ(log, (Log{"C: Cancel", "C: Value two"}));
  EXPECT_EQ(grid.ActiveEditor(), custom);

  // Moving to another row commits into the old one, validated again.
  custom->value = Variant(u"bad");
  // Leaving the row commits the pending value once more, and it is refused again.
  log.clear();
  Click(grid.Properties()->Item(Variant(int32_t{2})));
  EXPECT_EQ(Count(log, "ValidateValue A bad"), 1);
  EXPECT_EQ(p->Value().toText(), u"two");
}

TEST_F(EditingTest, TextAndNumberRowsStoreOnlyAModifiedTextAndFontsGetACopy) {
  CPropertyRef t = Add(u"T", zkTextEditor, Variant(u"a"));
  grid.SelectNode(Row(t));
  auto text = factory.made.at(2);
  text->value = Variant(u"b");
  // An unmodified text is not stored even though it differs.
  text->modified = false;
  text->Commit();
  EXPECT_EQ(t->Value().toText(), u"a");
  text->modified = true;
  text->Commit();
  EXPECT_EQ(t->Value().toText(), u"b");

  StdFontRef original = StdFont::Create(u"Arial", 9);
  CPropertyRef f = Add(u"F", zkFontEditor, Variant(original));
  grid.SelectNode(Row(f));
  auto fonts = factory.made.at(5);
  StdFontRef shown = StdFont::Create(u"Courier", 12);
  fonts->value = Variant(shown);
  fonts->Commit();
  // The stored font is a copy of the one the editor showed, with the same name.
  const StdFontRef stored = f->Value().objectAs<StdFont>();
  ASSERT_TRUE(stored);
  EXPECT_NE(stored, shown);
  EXPECT_EQ(stored->Name(), u"Courier");

  // The very font object the property holds, or no font, stores nothing.
  fonts->value = Variant(stored);
  // Committing the very object the property holds, or Nothing, leaves the stored font as it was.
  fonts->Commit();
  EXPECT_EQ(f->Value().objectAs<StdFont>(), stored);
  fonts->value = Variant::Nothing();
  fonts->Commit();
  EXPECT_EQ(f->Value().objectAs<StdFont>(), stored);
}

TEST_F(EditingTest, AnUnregisteredKeyIsReportedAndLeavesNoEditor) {
  CPropertyRef p = Add(u"A", zkCustomEditor, Variant(u"one"), u"Nobody");
  grid.SelectNode(Row(p));
  // The missing editor is reported through DisplayError, then the tree takes the focus.
  EXPECT_EQ(log, (Log{"DisplayError Editor is not registered. 12 True", "FocusTree"}));
  // The box prompt is source, message and number, each joined by " : ".
  EXPECT_EQ(Prompts(), (std::vector<std::u16string>{u"ZkProp : Editor is not registered. : 12"}));
  EXPECT_EQ(box.shown[0].title, u"ZkProp");
  EXPECT_EQ(box.shown[0].style, 0);
  // The row is still the edit row, with no active editor.
  EXPECT_EQ(grid.EditNode(), Row(p));
  EXPECT_FALSE(grid.ActiveEditor());

  // A host that clears bShowMsgBox gets no box.
  grid.SelectNode(nullptr);
  // With show cleared by the host, no second box appears.
  host.hideBox = true;
  grid.SelectNode(Row(p));
  EXPECT_EQ(box.shown.size(), 1u);
}

TEST_F(EditingTest, AValueTheEditorCannotShowIsReportedAndTheEditorStaysHidden) {
  CPropertyRef n = Add(u"N", zkNumberEditor, Variant(int32_t{1}));
  // Text in a number row cannot be shown by the number editor.
  n->SetValue(Variant(u"abc"));
  log.clear();
  grid.SelectNode(Row(n));
  EXPECT_EQ(Prompts(), (std::vector<std::u16string>{u"ZkProp : Invalid value for specified editor. : 10"}));
  // The editor is placed but never shown, and it does not become active.
  EXPECT_EQ(log.back().rfind("I3: Move ", 0), 0u);
  EXPECT_EQ(Count(log, "I3: Visible True"), 0);
  EXPECT_FALSE(factory.made.at(3)->visible);
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_EQ(grid.EditNode(), Row(n));
}

TEST_F(EditingTest, OpeningOnRequestFocusesAndRunsTheClassAction) {
  // With no active editor, nothing happens.
  grid.OpenEditor(true);
  EXPECT_TRUE(log.empty());
  ActiveCustom();
  // A host editor only gets the focus, with no class action.
  grid.OpenEditor(true);
  EXPECT_EQ(log, (Log{"FocusEditor"}));

  CPropertyRef t = Add(u"T", zkTextEditor, Variant(u"a"));
  grid.SelectNode(Row(t));
  log.clear();
  int16_t key = 115, shift = 0;  // F4
  // F4 on the tree focuses the text editor and opens it with a drop-down.
  grid.OnTreeKeyDown(key, shift);
  EXPECT_EQ(log, (Log{"FocusEditor", "I2: Open drop"}));
}

TEST_F(EditingTest, StartPropertyEditChecksThePropertyThenSelectsAndOpens) {
  auto expectError = [&](const CPropertyRef& p, int32_t number, const char16_t* description) {
    try {
      grid.StartPropertyEdit(p);
      ADD_FAILURE();
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), number);
      EXPECT_EQ(e.source(), u"ZkProp");
      EXPECT_EQ(e.description(), description);
    }
  };
  // A null property, a read-only or hidden property, and a read-only grid are each refused before
  // any row is selected.
  expectError(nullptr, err::InvalidPropertyObject, u"Invalid property object specified.");
  CPropertyRef p = Add(u"T", zkTextEditor, Variant(u"a"));
  p->SetReadOnly(true);
  expectError(p, err::InvalidAction, u"Invalid action for this property.");
  p->SetReadOnly(false);
  p->SetVisible(false);
  expectError(p, err::InvalidAction, u"Invalid action for this property.");
  p->SetVisible(true);
  grid.LetReadOnly(true);
  expectError(p, err::InvalidAction, u"Invalid action for this property.");
  grid.LetReadOnly(false);
  EXPECT_FALSE(grid.SelectedNode());

  log.clear();
  // A property that passes is selected, its editor activated and opened with a drop-down.
  grid.StartPropertyEdit(p);
  EXPECT_EQ(grid.SelectedProperty(), p);
  EXPECT_EQ(grid.ActiveEditor(), factory.made.at(2));
  EXPECT_EQ(log.back(), "I2: Open drop");

  // An error on the way leaves the grid idle and reaches the caller.
  grid.SelectNode(nullptr);
  // A Reset that throws reaches the caller, and the editor ends hidden and inactive.
  factory.made.at(2)->throwOnReset = true;
  EXPECT_THROW(grid.StartPropertyEdit(p), AutomationError);
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_FALSE(factory.made.at(2)->visible);
}

TEST_F(EditingTest, RowsThatDisappearCloseTheEditorWithoutACommit) {
  ActiveCustom();
  // Clearing the rows hides the editor without committing.
  grid.Properties()->Clear();
  EXPECT_EQ(log, (Log{"C: Visible False"}));
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_FALSE(grid.EditNode());

  CPropertyRef p = ActiveCustom();
  // Removing row 1 (A) closes the editor, again without a commit.
  grid.Properties()->Remove(Variant(int32_t{1}));
  EXPECT_EQ(Count(log, "C: Commit"), 0);
  EXPECT_FALSE(grid.ActiveEditor());

  // A commit the editor refuses closes the session with one report.
  grid.Properties()->Clear();
  ActiveCustom();
  custom->commitError = err::InvalidPropertyValue;
  // The refused commit ends the session with a single message.
  grid.CommitActiveEditor(false);
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_FALSE(custom->visible);
  EXPECT_EQ(Prompts(), (std::vector<std::u16string>{u"ZkProp : Invalid property value. : 2"}));
}

TEST_F(EditingTest, SoundEndingsOfFailuresStaleEditorsAndRebuiltRows) {
  // A Reset that fails during a click: reported, the grid idle, nothing thrown to the click.
  CPropertyRef a = ActiveCustom();
  // The click swallows the Reset error: it is reported, and the editor is hidden and inactive.
  CPropertyRef b = grid.Properties()->Item(Variant(int32_t{2}));
  grid.SelectNode(nullptr);
  custom->throwOnReset = true;
  EXPECT_NO_THROW(Click(b));
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_FALSE(custom->visible);
  // The prompt number is 5 less GridError(0).
  EXPECT_EQ(Prompts(), (std::vector<std::u16string>{u"Host : Reset failed : " +
                                                     px::utf8_to_utf16(std::to_string(5 - GridError(0)))}));
  custom->throwOnReset = false;

  // A type outside the enumeration: no editor, the row is the edit row.
  CPropertyRef odd = Add(u"Odd", 12, Variant(u"x"));
  // A type outside the known ones gets no editor and no report, yet its row becomes the edit row.
  log.clear();
  grid.SelectNode(Row(odd));
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_EQ(grid.EditNode(), Row(odd));
  EXPECT_EQ(box.shown.size(), 1u);  // nothing reported

  // A commit from an editor that is no longer the active one stores nothing.
  grid.SelectNode(Row(a));
  ASSERT_EQ(grid.ActiveEditor(), custom);
  // A built-in editor that is not the active one, given the grid's listener by hand.
  auto stale = factory.made.at(2);
  stale->listener = &grid.EditListener();
  stale->value = Variant(u"stale");
  log.clear();
  stale->Commit();
  // Only its own Commit is logged: no validation and no store.
  EXPECT_EQ(log, (Log{"I2: Commit"}));
  EXPECT_EQ(a->Value().toText(), u"one");

  // A host that rebuilds the rows while the value is stored.
  host.onValueChanged = [&](const CPropertyRef&) {
    // Runs once, clearing itself before rebuilding the rows inside the change event.
    host.onValueChanged = nullptr;
    grid.Properties()->Clear();
    Add(u"New", zkTextEditor, Variant(u"n"));
  };
  custom->value = Variant(u"changed");
  custom->Commit();
  // The value reached a before the rows were rebuilt, and the editor closed with them.
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_EQ(grid.Properties()->Count(), 1);
  EXPECT_EQ(a->Value().toText(), u"changed");
}

// ---- the picture road ----

// Answers from a table of paths with a new picture each time (a bitmap, or an
// empty picture for "empty.pcx"); records every path asked for.
struct ScriptedLoader : px::automation::PictureLoader {
  std::vector<std::u16string> asked;
  PictureRef Load(std::u16string_view path) override {
    asked.emplace_back(path);
    // A new bitmap on each call, so loading one path twice gives two different pictures.
    if (path == u"pic.png") return Picture::FromBitmap(px::gdi::CreateBitmap(16, 16, 1, 32));
    if (path == u"empty.pcx") return std::make_shared<Picture>();
    // Any other path loads nothing.
    return nullptr;
  }
};

struct PictureRoadTest : EditingTest {
  ScriptedLoader loader;
  PictureRoadTest() {
    // The loader is set after the base fixture has built the grid.
    grid.SetPictureLoader(&loader);
  }
  const PictureRef picture = Picture::FromBitmap(px::gdi::CreateBitmap(16, 16, 1, 32));
  // The built-in editor the factory made for the picture type.
  std::shared_ptr<BuiltIn> Editor() { return factory.made.at(zkPictureEditor); }
  // Counts the change events for row P.
  int Changes() const { return Count(log, "PropertyValueChanged P"); }
  // Commits the text through the editor's listener.
  void CommitText(const std::u16string& text) {
    Editor()->value = Variant(text);
    Editor()->Commit();
  }
};

TEST_F(PictureRoadTest, SelectingShowsThePromptForNoPictureOnceMadeNothing) {
  CPropertyRef p = Add(u"P", zkPictureEditor, Variant());
  CPropertyRef q = Add(u"Q", zkTextEditor, Variant(u"q"));
  grid.SelectNode(Row(p));
  EXPECT_EQ(grid.ActiveEditor(), Editor());
  // An Empty row shows the default no-picture prompt.
  EXPECT_EQ(Editor()->value.toText(), u"(none)");
  // Selecting the row turns Empty into an object Nothing, which counts as one change.
  EXPECT_TRUE(p->Value().isObject());
  EXPECT_FALSE(p->Value().object());
  EXPECT_EQ(Changes(), 1);
  // Back on the row: already Nothing, no change.
  Click(q);
  log.clear();
  grid.SelectNode(Row(p));
  // Once the row holds Nothing, selecting it again changes nothing.
  EXPECT_EQ(Changes(), 0);

  // The prompts as the row's parameters name them.
  struct Case {
    Variant value;
    const char16_t* param;
    const char16_t* prompt;
    const char16_t* shown;
  };
  auto none = std::make_shared<Picture>();
  const Case cases[] = {
      {Variant::Nothing(), u"", u"", u"(none)"},
      {Variant::Nothing(), u"EmptyPrompt", u"nada", u"nada"},
      {Variant(picture), u"", u"", u"(Picture)"},
      {Variant(picture), u"PicturePrompt", u"imagen", u"imagen"},
      {Variant(none), u"", u"", u"(none)"},
      {Variant(none), u"NoPicturePrompt", u"ninguna", u"ninguna"},
  };
  // Each case adds a new row R, sets one prompt, checks the shown text, moves back to P and
  // removes R.
  for (const Case& c : cases) {
    CPropertyRef r = Add(u"R", zkPictureEditor, c.value);
    if (*c.param) r->SetEditorParam(c.param, c.prompt);
    grid.SelectNode(Row(r));
    EXPECT_EQ(Editor()->value.toText(), c.shown) << U8(c.shown);
    grid.SelectNode(Row(p));
    grid.Properties()->Remove(Variant(r->InternalKey()));
  }
}

TEST_F(PictureRoadTest, CommitsStoreByTheTextInTheOrderOfTheRules) {
  const PictureRef start = picture;
  ASSERT_TRUE(start);
  CPropertyRef p = Add(u"P", zkPictureEditor, Variant(start));
  grid.SelectNode(Row(p));
  EXPECT_EQ(Editor()->value.toText(), u"(Picture)");

  // The prompt of a picture and a number store nothing and load nothing.
  for (const char16_t* text : {u"(Picture)", u"12", u" 3.5 "}) {
    log.clear();
    CommitText(text);
    // The prompt and number texts are validated but neither stored nor passed to the loader.
    EXPECT_EQ(Count(log, "ValidateValue P " + U8(text)), 1);
    EXPECT_EQ(Changes(), 0) << U8(text);
    EXPECT_EQ(p->Value().object(), start);
  }
  EXPECT_TRUE(loader.asked.empty());

  // A file that loads: a new picture at every commit, each a change; then shown as a picture.
  log.clear();
  // A loadable file stores a bitmap as one change, and the editor then shows the picture prompt.
  CommitText(u"pic.png");
  EXPECT_EQ(Changes(), 1);
  const auto first = p->Value().objectAs<Picture>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Type(), Picture::Bitmap);
  EXPECT_EQ(Editor()->value.toText(), u"(Picture)");
  // The same path again loads a new picture and is again a change.
  CommitText(u"pic.png");
  EXPECT_EQ(Changes(), 2);
  EXPECT_NE(p->Value().objectAs<Picture>(), first);

  // Texts that are no loadable picture store Nothing.
  for (const char16_t* text : {u"", u"missing.png", u"empty.pcx", u"(none)"}) {
    // SetValueRef puts the start picture back, so each text below must change it to Nothing.
    p->SetValueRef(Variant(start));
    log.clear();
    CommitText(text);
    EXPECT_TRUE(p->Value().isObject()) << U8(text);
    EXPECT_FALSE(p->Value().object()) << U8(text);
    EXPECT_EQ(Changes(), 1) << U8(text);
    EXPECT_EQ(Editor()->value.toText(), u"(none)");
  }

  // The texts compare exactly, with the row's own prompts.
  p->SetEditorParam(u"NoPicturePrompt", u"ninguna");
  // The row's own prompts replace the defaults, and texts are compared with case.
  p->SetEditorParam(u"PicturePrompt", u"imagen");
  p->SetValueRef(Variant(start));
  loader.asked.clear();
  // The row's own picture prompt stores nothing.
  CommitText(u"imagen");
  EXPECT_EQ(p->Value().object(), start);
  CommitText(u"(Picture)");  // no longer the prompt: a file name
  EXPECT_FALSE(p->Value().object());
  p->SetValueRef(Variant(start));
  // "Ninguna" differs in case from the prompt, so it is tried as a file, fails and stores Nothing.
  CommitText(u"Ninguna");
  EXPECT_EQ(loader.asked, (std::vector<std::u16string>{u"(Picture)", u"Ninguna"}));
  p->SetValueRef(Variant(start));
  // The exact prompt stores Nothing without asking the loader.
  CommitText(u"ninguna");
  EXPECT_FALSE(p->Value().object());
  EXPECT_EQ(loader.asked.size(), 2u);

  // Without a loader every file fails: Nothing.
  grid.SetPictureLoader(nullptr);
  // With no loader, even a loadable path gives Nothing.
  p->SetValueRef(Variant(start));
  CommitText(u"pic.png");
  EXPECT_FALSE(p->Value().object());
}

}  // namespace

}  // namespace test_zkprop_editing

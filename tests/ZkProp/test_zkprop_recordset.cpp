// The grid's recordset binding on the core, with a scripted recordset: binding,
// the field table, loading records, the write-back and the moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "PropertyGridCore.h"
#include "ScriptedRecordset.h"

namespace test_zkprop_recordset {

using namespace zkprop;
using namespace px::automation;
using zkprop::testing::RecordsetSpy;
using zkprop::testing::ScriptedRecordset;
using px::gdi::Point;
using px::gdi::Rect;

namespace {

// Turns the core's UTF-16 names and texts into UTF-8 so they can be written to, and compared with,
// the std::string log.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }
using Log = std::vector<std::string>;
// Counts only entries that equal what in full, so an entry such as "update" is never matched by a
// longer or shorter one.
int Count(const Log& log, const std::string& what) { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
bool Has(const Log& log, const std::string& what) { return Count(log, what) > 0; }
// Position of the first entry, log.size() when absent.
size_t At(const Log& log, const std::string& what) {
  // An absent entry gives log.size(), so an EXPECT_LT whose first entry is missing fails: its
  // index is never below that of a present entry.
  return static_cast<size_t>(std::find(log.begin(), log.end(), what) - log.begin());
}

// A built-in editor that records its calls; commitError makes Commit refuse the value.
class Editor : public CInternalEditor {
 public:
  // The log is held by reference, so the editor must not outlive the fixture's log; name starts
  // each entry, e.g. "I2 Commit".
  Editor(Log& log, std::string name, std::u16string cls) : log_(log), name_(std::move(name)), cls_(std::move(cls)) {}
  Variant value;
  bool visible = false;
  // When nonzero, Commit throws with this number after logging and before notifying the listener.
  int32_t commitError = 0;
  CEditorListener* listener = nullptr;
  std::u16string_view EditorClass() const override { return cls_; }
  void OpenOnRequest(bool) override {}
  void SetWindowFont(const StdFontRef&) override {}
  // Reports a change on every call, whatever value holds.
  bool IsModified() override { return true; }
  int16_t ScaleMode() override { return 3; }
  Variant Value() override { return value; }
  void SetValue(const Variant& v) override { value = v; }
  bool Visible() override { return visible; }
  void SetVisible(bool v) override { visible = v; }
  Window hwnd() override { return nullptr; }
  void SetFont(const StdFontRef&) override {}
  // Keeps the listener the grid passes at reset; Commit notifies only that listener, so an editor
  // that was never reset tells no one.
  void Reset(const CPropertyRef&, CEditorListener* l) override { listener = l; }
  // The log entry is written before the throw, so a refused commit is still logged as "<name>
  // Commit" and never reaches NotifyCommit.
  void Commit() override {
    log_.push_back(name_ + " Commit");
    if (commitError) throw AutomationError(commitError, u"ZkProp", u"Invalid property value.");
    if (listener) listener->NotifyCommit(this);
  }
  void Cancel() override {}
  void Move(float, float, float, float) override {}
  void init(Window) override {}

 private:
  Log& log_;
  std::string name_;
  std::u16string cls_;
};

struct Factory : EditorFactory {
  Log& log;
  std::map<int32_t, std::shared_ptr<Editor>> made;
  explicit Factory(Log& l) : log(l) {}
  // A type missing from the map makes classes.at throw std::out_of_range; each new editor is
  // stored in made under its type and replaces any earlier one of that type.
  CEditorRef CreateInternalEditor(int32_t type) override {
    static const std::map<int32_t, std::u16string> classes = {
        {2, u"CTextEditor"}, {3, u"CTextEditor"},   {6, u"CDateEditor"},   {9, u"CListEditor"},   {5, u"CFontEditor"},
        {10, u"CColorEditor"}, {0, u"CCustomDialog"}, {8, u"CDirectoryEditor"}, {11, u"CPictureEditor"}};
    // The name is "I" plus the type, e.g. type 2 gives "I2", which the move test expects as "I2
    // Commit".
    auto e = std::make_shared<Editor>(log, "I" + std::to_string(type), classes.at(type));
    made[type] = e;
    return e;
  }
};

struct View : GridView {
  int tree = 0;
  void InvalidateRect(const Rect&) override {}
  void InvalidateFrom(int32_t) override {}
  void RepaintTree() override {}
  void RepaintHeaders() override {}
  void RepaintTabs() override {}
  void RepaintDescription() override {}
  void Refresh() override {}
  void FocusTree() override {}
  Point ClientSize(GridWindow) override { return {300, 200}; }
  // Returns the address of a member, so the handle is non-null and stays the same for the
  // fixture's life.
  void* TreeWindowHandle() override { return &tree; }
};

struct Metrics : GridMetrics {
  Point TextExtent(std::u16string_view text, const StdFontRef&, bool, bool) override {
    // Every character is 7 pixels wide and every text 13 high, e.g. "ann" gives {21, 13}, so the
    // layout comes out the same on every run.
    return {static_cast<int32_t>(text.size()) * 7, 13};
  }
  int32_t AgHeight(const StdFontRef&) override { return 13; }
  int32_t WrappedTextHeight(std::u16string_view, const StdFontRef&, int32_t) override { return 13; }
  int32_t VScrollWidth() override { return 17; }
  int32_t FrameThickness() override { return 4; }
};

struct Host : ZkPropertyListEvents {
  Log& log;
  explicit Host(Log& l) : log(l) {}
  std::function<void(const CPropertyRef&)> onValueChanged;
  // Only logs; the bool is left alone, so every value passes validation.
  void ValidateValue(const CPropertyRef& p, const Variant& v, bool&) override {
    log.push_back("ValidateValue " + U8(p->Name()) + " " + U8(v.toText()));
  }
  void PropertyValueChanged(const CPropertyRef& p) override {
    log.push_back("PropertyValueChanged " + U8(p->Name()));
    // The hook runs after the log entry, so a test that moves the recordset from inside a load
    // still finds this entry first.
    if (onValueChanged) onValueChanged(p);
  }
  // For a scripted error "boom" with number 7 this logs "DisplayError boom 7", the entry the error
  // tests count.
  void DisplayError(const std::u16string& m, int32_t n, bool&) override {
    log.push_back("DisplayError " + U8(m) + " " + std::to_string(n));
  }
};

using Column = ScriptedRecordset::Column;

// Members are built in declaration order, so log, view, host and box exist before grid takes their
// addresses, and the spy is built after grid.
struct RecordsetTest : ::testing::Test {
  Log log;
  View view;
  Host host{log};
  Metrics metrics;
  Factory factory{log};
  px::ScriptedMessageBox box;
  PropertyGridCore grid{&host, &view, &box};
  RecordsetSpy spy{log};

  // Metrics and the editor factory are set before InitControl, and OnResize then lays the grid out
  // in View's 300 by 200 client size.
  RecordsetTest() {
    grid.SetMetrics(&metrics);
    grid.SetEditorFactory(&factory);
    grid.InitControl();
    grid.OnResize();
  }
  // Three records of a name (text), a count (integer) and a flag (Boolean).
  std::shared_ptr<ScriptedRecordset> People() {
    // Each column gives name, type, attributes and size; attributes 0x24 is the value the
    // field-table test shows to be writable.
    auto r = std::make_shared<ScriptedRecordset>(
        log,
        std::vector<Column>{{u"name", rs::adVarChar, 0x24, 20}, {u"count", rs::adInteger, 0x24, 4},
                            {u"flag", rs::adBoolean, 0x24, 2}},
        std::vector<std::vector<Variant>>{{Variant(u"ann"), Variant(int32_t{1}), Variant(true)},
                                          {Variant(u"bob"), Variant(int32_t{2}), Variant(false)},
                                          {Variant(u"cy"), Variant(int32_t{3}), Variant(true)}});
    // The spy is added here, so every recordset from People reports to it.
    r->addListener(&spy);
    return r;
  }
  // Item can give a null ref for an unknown key; Shown turns that into "none".
  CPropertyRef P(const char16_t* key) { return grid.Properties()->Item(Variant(key)); }
  std::string Shown(const char16_t* key) {
    const CPropertyRef p = P(key);
    return p ? U8(p->Value().toText()) : "none";
  }
  // A property's row is looked up by its internal key together with kPropertyRow.
  CNodeRef Row(const CPropertyRef& p) { return grid.Nodes().Item(p->InternalKey(), kPropertyRow); }
  // Selects a row; its editor (the built-in one of its type) is active.
  std::shared_ptr<Editor> Edit(const char16_t* key, const Variant& typed) {
    grid.SelectNode(Row(P(key)));
    auto e = std::dynamic_pointer_cast<Editor>(grid.ActiveEditor());
    // A failed cast means the grid opened no Editor from Factory; the test fails and a null
    // pointer is returned.
    EXPECT_TRUE(e);
    // Sets the editor's value directly, standing in for typed text without going through SetValue.
    if (e) e->value = typed;
    return e;
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (const auto& b : box.shown) out.push_back(U8(b.prompt));
    return out;
  }
};

// Binding refuses anything that is not a recordset, and binding the same recordset a second time
// leaves the rows, the open editor and the auto-update setting as they were.
TEST_F(RecordsetTest, OnlyARecordsetBindsAndBindingItAgainChangesNothing) {
  grid.Properties()->Add(u"kept", Variant(u"x"));
  // A null object and a font object are both refused with the same error, and the host's one row
  // and the empty binding stay as they were after each attempt.
  for (const ObjectRef& wrong : {ObjectRef(), ObjectRef(StdFont::Create())}) {
    try {
      grid.LoadRecordset(wrong);
      ADD_FAILURE();
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), static_cast<int32_t>(0x8004000E));
      EXPECT_EQ(e.source(), u"ZkProp");
      EXPECT_EQ(e.description(), u"Invalid RecordSet object.");
    }
    // The host's "kept" row survives the refused load, so the count stays at 1.
    EXPECT_EQ(grid.Properties()->Count(), 1);
    EXPECT_FALSE(grid.Recordset());
    EXPECT_FALSE(grid.HasRecordset());
  }

  auto r = People();
  // A successful bind replaces every row: "kept" is gone, and the three fields give three rows
  // holding the first record.
  EXPECT_TRUE(grid.LoadRecordset(r));
  EXPECT_EQ(grid.Recordset(), r);
  ASSERT_EQ(grid.Properties()->Count(), 3);
  EXPECT_EQ(Shown(u"name"), "ann");
  EXPECT_EQ(Shown(u"count"), "1");
  EXPECT_EQ(P(u"name")->Key(), u"name");

  // An open edit survives binding the same recordset again.
  auto editor = Edit(u"name", Variant(u"typed"));
  const CPropertyRef name = P(u"name");
  // The second argument is the auto-update setting; passing false here to the already-bound
  // recordset leaves AutoUpdateSource true.
  EXPECT_TRUE(grid.LoadRecordset(r, false));
  EXPECT_EQ(grid.ActiveEditor(), editor);
  EXPECT_EQ(P(u"name"), name);
  EXPECT_TRUE(name->AutoUpdateSource());
  EXPECT_EQ(editor->value, Variant(u"typed"));
}

TEST_F(RecordsetTest, FieldTypesChooseTheEditorItsParametersAndReadOnly) {
  struct Case {
    int32_t type;
    int32_t size;
    int32_t attributes;
    int32_t editor;
    const char* floating;
    const char* negative;
    const char* maxLength;
    bool readOnly;
  };
  // Only the last case differs from a writable text field, by attributes 0x20 instead of 0x24, and
  // that alone makes it read-only; an empty string means the parameter is unset, and the text
  // field's MaxLength comes from its size of 50.
  const Case cases[] = {
      {rs::adDouble, 8, 0x24, zkNumberEditor, "True", "", "", false},
      {rs::adCurrency, 8, 0x24, zkNumberEditor, "", "True", "", false},
      {rs::adInteger, 4, 0x24, zkNumberEditor, "", "True", "", false},
      {rs::adUnsignedInt, 4, 0x24, zkNumberEditor, "", "", "", false},
      {rs::adDBTimeStamp, 16, 0x24, zkDateEditor, "", "", "", false},
      {rs::adBoolean, 2, 0x24, zkBooleanEditor, "", "", "", false},
      {rs::adVarChar, 50, 0x24, zkTextEditor, "", "", "50", false},
      {rs::adWChar, 10, 0x24, zkCustomDialog, "", "", "", true},
      {rs::adLongVarBinary, 0, 0x24, zkCustomDialog, "", "", "", true},
      {rs::adVarChar, 50, 0x20, zkTextEditor, "", "", "50", true},
  };
  for (const Case& c : cases) {
    // Each case binds a fresh one-field recordset with a single Null record; the new binding
    // replaces the previous case's row, so P(u"f") finds this case's field.
    auto r = std::make_shared<ScriptedRecordset>(log, std::vector<Column>{{u"f", c.type, c.attributes, c.size}},
                                                 std::vector<std::vector<Variant>>{{Variant::Null()}});
    ASSERT_TRUE(grid.LoadRecordset(r));
    const CPropertyRef p = P(u"f");
    ASSERT_TRUE(p) << c.type;
    EXPECT_EQ(p->EditorType(), c.editor) << c.type;
    EXPECT_EQ(U8(p->GetEditorParam(u"AllowFloatingPoint")), c.floating) << c.type;
    EXPECT_EQ(U8(p->GetEditorParam(u"AllowNegative")), c.negative) << c.type;
    EXPECT_EQ(U8(p->GetEditorParam(u"MaxLength")), c.maxLength) << c.type;
    EXPECT_EQ(p->ReadOnly(), c.readOnly) << c.type;
  }

  // A closed recordset empties the grid, adds no rows and stays bound.
  auto closed = People();
  closed->openState = rs::adStateClosed;
  EXPECT_TRUE(grid.LoadRecordset(closed));
  EXPECT_EQ(grid.Properties()->Count(), 0);
  EXPECT_EQ(grid.Recordset(), closed);
}

TEST_F(RecordsetTest, AFieldThatCannotBeAddedEndsTheLoadingWithTheRowsBeforeIt) {
  for (const bool lockBefore : {false, true}) {
    // The lock is set before the load so that the failed load can be checked to restore it, for
    // both off and on.
    grid.LetLockRefresh(lockBefore);
    // The second column is named "12", which cannot be a key, so only "a" is added and "b" is
    // never reached.
    auto numeric = std::make_shared<ScriptedRecordset>(
        log, std::vector<Column>{{u"a"}, {u"12"}, {u"b"}},
        std::vector<std::vector<Variant>>{{Variant(u"1"), Variant(u"2"), Variant(u"3")}});
    try {
      grid.LoadRecordset(numeric);
      ADD_FAILURE();
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), err::InvalidKey);
      EXPECT_EQ(e.source(), u"CProperties.Add");
      EXPECT_EQ(e.description(), u"Invalid key specified.");
    }
    EXPECT_EQ(grid.Properties()->Count(), 1);
    EXPECT_TRUE(P(u"a"));
    EXPECT_EQ(grid.LockRefresh(), lockBefore);
    EXPECT_EQ(grid.Recordset(), numeric);

    // Its moves never put the field "12" into the first row.
    numeric->moveNext();
    EXPECT_EQ(Shown(u"a"), "1");
  }
  // "a" and "A" collide, so keys are compared without regard to case and the second add fails with
  // PropertyKeyPresent.
  auto twice = std::make_shared<ScriptedRecordset>(log, std::vector<Column>{{u"a"}, {u"A"}},
                                                   std::vector<std::vector<Variant>>{{Variant(u"1"), Variant(u"2")}});
  try {
    grid.LoadRecordset(twice);
    ADD_FAILURE();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), err::PropertyKeyPresent);
  }
}

TEST_F(RecordsetTest, MovingCommitsTheEditIntoTheRecordLeftThenLoadsTheNext) {
  auto r = People();
  grid.LoadRecordset(r);
  Edit(u"name", Variant(u"zed"));
  log.clear();
  r->moveNext();
  // First the move is announced, then the open editor commits, the host validates, the value is
  // assigned and the record updated, and only then is the host told of the change.
  const Log expected = {"willMove 13",   "I2 Commit",       "ValidateValue name zed", "assign name=zed",
                        "update",        "PropertyValueChanged name"};
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(Log(log.begin(), log.begin() + static_cast<long>(expected.size())), expected);
  // The update lands in the record being left (index 0) before moveNext runs, and moveComplete
  // comes after both.
  EXPECT_LT(At(log, "update"), At(log, "moveNext"));
  EXPECT_LT(At(log, "moveNext"), At(log, "moveComplete 13"));
  EXPECT_EQ(r->records[0][0], Variant(u"zed"));
  EXPECT_EQ(Shown(u"name"), "bob");
  EXPECT_EQ(Shown(u"count"), "2");
  // After the move no editor is open and no box was shown.
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(RecordsetTest, TheWriteBackFollowsTheLockTypeAndWhatTheRecordsetSupports) {
  struct Case {
    const char* what;
    int32_t lock;
    int32_t supported;
    bool autoUpdate;
    int64_t position;  // -1 BOF, 3 EOF
    bool assigned;
    bool updated;
  };
  // Only the optimistic lock both assigns and updates; pessimistic and batch assign but do not
  // update, while missing update support, BOF, EOF (3, one past the three records) and auto-update
  // off assign nothing; every case still shows the new value and notifies the host once.
  const Case cases[] = {
      {"optimistic", rs::adLockOptimistic, rs::adUpdate, true, 0, true, true},
      {"pessimistic", rs::adLockPessimistic, rs::adUpdate, true, 0, true, false},
      {"batch", rs::adLockBatchOptimistic, rs::adUpdateBatch, true, 0, true, false},
      {"no update support", rs::adLockOptimistic, rs::adMovePrevious, true, 0, false, false},
      {"at BOF", rs::adLockOptimistic, rs::adUpdate, true, -1, false, false},
      {"at EOF", rs::adLockOptimistic, rs::adUpdate, true, 3, false, false},
      {"no auto update", rs::adLockOptimistic, rs::adUpdate, false, 0, false, false},
  };
  for (const Case& c : cases) {
    auto r = People();
    r->lock = c.lock;
    r->supported = c.supported;
    grid.LoadRecordset(r, c.autoUpdate);
    // The position is set after binding, so the rows already hold record 0 when the write-back
    // sees BOF or EOF.
    r->position = c.position;
    log.clear();
    P(u"name")->SetValue(Variant(u"new"));
    EXPECT_EQ(Has(log, "assign name=new"), c.assigned) << c.what;
    EXPECT_EQ(Count(log, "update"), c.updated ? 1 : 0) << c.what;
    EXPECT_EQ(Count(log, "PropertyValueChanged name"), 1) << c.what;
    EXPECT_TRUE(box.shown.empty()) << c.what;
    EXPECT_EQ(Shown(u"name"), "new") << c.what;
  }
}

TEST_F(RecordsetTest, LoadingARecordWritesNothingBackAndTellsTheHostOfEachChangedRow) {
  auto r = People();
  // Record 1's flag is made True like record 0's, so the move changes only name and count, and the
  // flag row reports no change.
  r->records[1][2] = Variant(true);  // the flag stays True
  grid.LoadRecordset(r);
  log.clear();
  r->moveNext();
  // No entry begins with "assign", so loading a record writes nothing back.
  EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& s) { return s.rfind("assign", 0) == 0; }));
  EXPECT_EQ(Count(log, "update"), 0);
  EXPECT_EQ(Count(log, "PropertyValueChanged name"), 1);
  EXPECT_EQ(Count(log, "PropertyValueChanged count"), 1);
  EXPECT_EQ(Count(log, "PropertyValueChanged flag"), 0);
  EXPECT_TRUE(P(u"name")->AutoUpdateSource());

  // A failing value read is skipped: the rows keep their values.
  r->failures.emplace("value", AutomationError(7, u"Scripted", u"gone"));
  r->moveNext();
  EXPECT_EQ(Shown(u"name"), "bob");
  r->failures.clear();
  r->moveFirst();
  EXPECT_EQ(Shown(u"name"), "ann");

  // A Null field empties its row (a plain assignment would keep the old value).
  r->records[2][1] = Variant::Null();
  log.clear();
  r->moveLast();
  EXPECT_TRUE(P(u"count")->Value().isNull());
  EXPECT_EQ(Count(log, "PropertyValueChanged count"), 1);
}

TEST_F(RecordsetTest, AFailingStepOfTheWriteBackStopsItWithOneReport) {
  struct Case {
    const char* failing;
    bool assigned;
  };
  // Each case names the step of the write-back that fails; the assign entry is logged only when
  // the assign itself or the update after it is the failing step.
  for (const Case c : {Case{"supports", false}, Case{"state", false}, Case{"field", false}, Case{"assign", true},
                       Case{"update", true}}) {
    auto r = People();
    grid.LoadRecordset(r);
    r->failures.emplace(c.failing, AutomationError(7, u"Scripted", u"boom"));
    log.clear();
    box.shown.clear();
    P(u"name")->SetValue(Variant(u"new"));
    EXPECT_EQ(Has(log, "assign name=new"), c.assigned) << c.failing;
    // A failing update still logs its entry, so the zero-update check is skipped for that case.
    if (std::string(c.failing) != "update") EXPECT_EQ(Count(log, "update"), 0) << c.failing;
    EXPECT_EQ(box.shown.size(), 1u) << c.failing;
    // Each case shows one box and logs one DisplayError, and the host is still told of the change
    // once.
    EXPECT_EQ(Count(log, "DisplayError boom 7"), 1) << c.failing;
    EXPECT_EQ(Count(log, "PropertyValueChanged name"), 1) << c.failing;
  }
}

TEST_F(RecordsetTest, AnEditorThatRefusesItsValueAtAMoveIsReportedAndTheMoveGoesOn) {
  auto r = People();
  grid.LoadRecordset(r);
  auto editor = Edit(u"count", Variant(u"x"));
  // The refusal is set after the editor opens, so only the commit made by the move throws.
  editor->commitError = err::InvalidPropertyValue;
  log.clear();
  r->moveNext();
  // One box is shown and the editor is hidden, the move still happens, and record 0 keeps its
  // count of 1 while the row shows record 1's 2.
  EXPECT_EQ(box.shown.size(), 1u);
  EXPECT_FALSE(editor->visible);
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_TRUE(Has(log, "moveNext"));
  EXPECT_FALSE(Has(log, "assign count=x"));
  EXPECT_EQ(Shown(u"count"), "2");
  EXPECT_EQ(r->records[0][1], Variant(int32_t{1}));
}

TEST_F(RecordsetTest, ANullValueIsJudgedByItsFieldWhileBound) {
  // The two fields differ only in their attributes; the one with rs::adFldUpdatable alone treats
  // Null as invalid.
  auto r = std::make_shared<ScriptedRecordset>(
      log, std::vector<Column>{{u"must", rs::adVarChar, rs::adFldUpdatable, 10}, {u"may", rs::adVarChar, 0x24, 10}},
      std::vector<std::vector<Variant>>{{Variant::Null(), Variant::Null()}});
  grid.LoadRecordset(r);
  grid.SelectNode(Row(P(u"must")));
  // Selecting the invalid Null row opens no editor and shows exactly one box.
  EXPECT_FALSE(grid.ActiveEditor());
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"ZkProp : Invalid value for specified editor. : 10"}));

  box.shown.clear();
  grid.SelectNode(Row(P(u"may")));
  EXPECT_TRUE(grid.ActiveEditor());
  EXPECT_TRUE(box.shown.empty());

  // A host's own Null row has no field: invalid, and nothing escapes.
  const CPropertyRef extra = grid.Properties()->Add(u"extra", Variant::Null());
  // A host-added Null row has no field behind it, so it is judged invalid; neither the check nor
  // the selection throws, and no second box is added.
  EXPECT_NO_THROW(EXPECT_FALSE(grid.IsPropertyValueValid(extra)));
  EXPECT_NO_THROW(grid.SelectNode(Row(extra)));
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"ZkProp : Invalid value for specified editor. : 10"}));

  // Unbound, every Null is valid again.
  grid.UnbindRecordset();
  EXPECT_TRUE(grid.IsPropertyValueValid(P(u"must")));
}

TEST_F(RecordsetTest, TheRecordToolbarShowsForItsSettingAndTheBinding) {
  auto r = People();
  for (const bool bound : {false, true}) {
    if (bound) grid.LoadRecordset(r);
    // 5 lies outside the other modes and is still stored as given; the toolbar shows only for mode
    // 1, or for mode 0 while bound.
    for (const int32_t mode : {0, 1, 2, 5}) {
      grid.LetRecordsetToolbar(mode);
      EXPECT_EQ(grid.RecordsetToolbar(), mode);
      EXPECT_EQ(grid.IsRecordsetToolbarVisible(), mode == 1 || (mode == 0 && bound)) << mode << " " << bound;
    }
  }
}

TEST_F(RecordsetTest, CtrlArrowsMoveTheRecordAndDropEveryErrorOfTheMove) {
  auto r = People();
  grid.LoadRecordset(r);
  EXPECT_TRUE(grid.HasRecordset());
  grid.SelectNode(Row(P(u"count")));
  int16_t key = 0x27, shift = 2;  // Ctrl+Right
  grid.OnTreeKeyDown(key, shift);
  EXPECT_EQ(Shown(u"name"), "bob");
  key = 0x25;  // Ctrl+Left, twice: the first record, then BOF
  grid.OnTreeKeyDown(key, shift);
  key = 0x25;
  grid.OnTreeKeyDown(key, shift);
  // From record 1, two Ctrl+Left moves reach record 0 and then BOF (-1), and at BOF the rows keep
  // record 0's values.
  EXPECT_EQ(r->position, -1);
  EXPECT_EQ(Shown(u"name"), "ann");
  key = 0x25;  // beyond BOF: refused, and quietly
  grid.OnTreeKeyDown(key, shift);
  r->failures.emplace("moveNext", AutomationError(7, u"Scripted", u"boom"));
  key = 0x27;
  grid.OnTreeKeyDown(key, shift);
  // Neither the refused move past BOF nor the failing moveNext shows a box or logs a DisplayError.
  EXPECT_TRUE(box.shown.empty());
  EXPECT_FALSE(Has(log, "DisplayError boom 7"));
}

TEST_F(RecordsetTest, AHostThatMovesOnFromInsideTheLoadLeavesTheRowsAtTheRecordReachedLast) {
  auto r = People();
  grid.LoadRecordset(r);
  bool moved = false;
  // The hook moves once, while record 1 is still being loaded; the outer load must not then write
  // record 1's values over record 2's.
  host.onValueChanged = [&](const CPropertyRef&) {
    if (!moved && r->position == 1) {
      moved = true;
      r->moveNext();
    }
  };
  r->moveNext();
  EXPECT_TRUE(moved);
  EXPECT_EQ(r->position, 2);
  EXPECT_EQ(Shown(u"name"), "cy");
  EXPECT_EQ(Shown(u"count"), "3");
  EXPECT_EQ(Shown(u"flag"), "True");
}

TEST_F(RecordsetTest, AnEndedBindingListensNoMore) {
  auto r = People();
  grid.LoadRecordset(r);
  auto other = People();
  grid.LoadRecordset(other);
  // Once other is bound, r's moves no longer change the rows.
  r->moveNext();
  EXPECT_EQ(Shown(u"name"), "ann");
  grid.UnbindRecordset();
  EXPECT_FALSE(grid.Recordset());
  // After unbinding, other's moves change nothing either.
  other->moveNext();
  EXPECT_EQ(Shown(u"name"), "ann");
  // A recordset that outlives its grid is not told of the grid.
  {
    // A grid without a host, view or box can still bind; after it is destroyed, moving r must not
    // reach it.
    PropertyGridCore short_lived(nullptr, nullptr, nullptr);
    short_lived.InitControl();
    short_lived.LoadRecordset(r);
  }
  EXPECT_NO_THROW(r->moveNext());
}

}  // namespace

}  // namespace test_zkprop_recordset

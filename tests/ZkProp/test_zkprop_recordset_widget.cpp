// The recordset binding in the real grid control (offscreen): typing into a row
// of an SQLite table under each lock type, a refused save, and Ctrl+Left and
// Ctrl+Right on the rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "ScriptedRecordset.h"
#include "SqliteRecordset.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace test_zkprop_recordset_widget {

namespace {

using namespace zkprop;
using namespace px::automation;
namespace fs = std::filesystem;
using Log = std::vector<std::string>;

// Turns the core's UTF-16 names and texts into UTF-8 for the log and for comparisons.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

struct Host : ZkPropertyListEvents {
  Log log;
  std::function<void()> onValueChanged;
  // The log is owned by the host here, and the hook takes no argument.
  void PropertyValueChanged(const CPropertyRef& p) override {
    log.push_back("PropertyValueChanged " + U8(p->Name()));
    if (onValueChanged) onValueChanged();
  }
};

using Site = zkprop::testing::Site;

// A database of the example table; a file of its own per test.
fs::path MakeDb(const std::string& name) {
  // Any file left from an earlier run is removed first, so every test starts from the same three
  // rows.
  const fs::path path = fs::path(PX_TEST_OUTPUT_DIR) / (name + ".db");
  fs::remove(path);
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // name is NOT NULL UNIQUE, which the taken-name test relies on; bob's row is NULL in every other
  // column, so its note shows as empty text.
  EXPECT_EQ(sqlite3_exec(db,
                         "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL UNIQUE, price REAL, "
                         "born DATE, note TEXT, data BLOB);"
                         "INSERT INTO t VALUES (1, 'ann', 1.5, '2024-05-31', 'first', x'0102');"
                         "INSERT INTO t VALUES (2, 'bob', NULL, NULL, NULL, NULL);"
                         "INSERT INTO t VALUES (3, 'cy', 3, NULL, NULL, NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  return path;
}

struct RecordsetWidgetTest : ::testing::Test {
  QWidget top;
  Site site;
  Host host;
  px::ScriptedMessageBox box;
  ZkPropertyList* grid = nullptr;
  QLineEdit* edit = nullptr;
  RecordsetWidgetTest() {
    top.resize(400, 400);
    grid = new ZkPropertyList(&top, &site);
    grid->SetEvents(&host);
    grid->SetScrollBarExtent(17);
    grid->SetMessageBox(&box);
    grid->setGeometry(0, 0, 300, 300);
    top.show();
    top.activateWindow();
    // Waits until the window is active, so that focus and key clicks reach the widgets.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
    // The text editor is found by its object name; a null result is caught by Type's assertion.
    edit = grid->findChild<QLineEdit*>(QStringLiteral("m_TextEditor"));
  }
  PropertyGridCore& core() { return grid->core(); }
  CPropertyRef P(const char16_t* key) { return core().Properties()->Item(Variant(key)); }
  std::string Shown(const char16_t* key) { return U8(P(key)->Value().toText()); }
  void Select(const char16_t* key) {
    grid->TreeWindow()->setFocus();
    const CNodeRef row = core().Nodes().Item(P(key)->InternalKey(), kPropertyRow);
    const px::gdi::Rect v = row->GetValueRect();
    // Clicks 5 pixels into the value rectangle, halfway down it; e.g. top 20 and bottom 36 give y
    // 28.
    QTest::mouseClick(grid->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(v.left + 5, (v.top + v.bottom) / 2));
  }
  // Types into the selected text row's box, without Enter.
  void Type(const QString& text) {
    ASSERT_TRUE(edit && edit->isVisible());
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
    // Everything in the box is selected, so the typed text replaces the old value.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // The stored name of a record, read through a connection of its own.
  static std::string Stored(const fs::path& path, int32_t position) {
    // A separate read-only connection reads what is in the file, not the grid's pending edit;
    // positions here start at 1 for the first record.
    auto r = SqliteRecordset::Open(path.string(), u"t", rs::adOpenStatic, rs::adLockReadOnly);
    r->setAbsolutePosition(position);
    return U8(r->field(u"name")->value().toText());
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (const auto& b : box.shown) out.push_back(U8(b.prompt));
    return out;
  }
};

TEST_F(RecordsetWidgetTest, ATypedNameReachesTheFileWhenItsLockSaysSo) {
  struct Case {
    const char* what;
    int32_t lock;
    bool atEnter;
    bool atMove;
  };
  // The optimistic lock writes at Enter, the pessimistic lock at the move, and the batch lock only
  // at updateBatch; after updateBatch, all three have written "ada".
  for (const Case c : {Case{"optimistic", rs::adLockOptimistic, true, true},
                       Case{"pessimistic", rs::adLockPessimistic, false, true},
                       Case{"batch", rs::adLockBatchOptimistic, false, false}}) {
    const fs::path path = MakeDb(std::string("typed_") + c.what);
    auto r = SqliteRecordset::Open(path.string(), u"t", rs::adOpenStatic, c.lock);
    ASSERT_TRUE(core().LoadRecordset(r));
    Select(u"name");
    Type(QStringLiteral("ada"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Shown(u"name"), "ada") << c.what;
    EXPECT_EQ(Stored(path, 1), c.atEnter ? "ada" : "ann") << c.what;
    r->moveNext();
    EXPECT_EQ(Shown(u"name"), "bob") << c.what;
    EXPECT_EQ(Stored(path, 1), c.atMove ? "ada" : "ann") << c.what;
    r->updateBatch();
    EXPECT_EQ(Stored(path, 1), "ada") << c.what;
    EXPECT_TRUE(box.shown.empty()) << c.what;
  }

  // The read-only lock: every row read-only, nothing ever written.
  const fs::path path = MakeDb("typed_readonly");
  auto r = SqliteRecordset::Open(path.string(), u"t", rs::adOpenStatic, rs::adLockReadOnly);
  core().LoadRecordset(r);
  // Under the read-only lock every row is read-only, and neither SetValue nor the move writes
  // anything or shows a box.
  for (const CPropertyRef& p : *core().Properties()) EXPECT_TRUE(p->ReadOnly()) << U8(p->Name());
  P(u"name")->SetValue(Variant(u"ada"));
  r->moveNext();
  EXPECT_EQ(Stored(path, 1), "ann");
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(RecordsetWidgetTest, ATakenNameIsReportedOnceAndHoldsTheRecordUntilCancelled) {
  const fs::path path = MakeDb("taken");
  auto r = SqliteRecordset::Open(path.string(), u"t");
  core().LoadRecordset(r);
  Select(u"name");
  Type(QStringLiteral("cy"));
  QTest::keyClick(edit, Qt::Key_Return);
  // "cy" is already used by record 3, so Enter breaks the UNIQUE constraint and one box shows
  // SQLite's message.
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"SQLite : UNIQUE constraint failed: t.name : 3603"}));
  EXPECT_EQ(Stored(path, 1), "ann");
  try {
    // The edit is still pending, so moveNext fails with the same error and the position stays at 1
    // until cancelUpdate; this second failure adds no box.
    r->moveNext();
    ADD_FAILURE();
  } catch (const AutomationError& e) {
    EXPECT_EQ(U8(e.description()), "UNIQUE constraint failed: t.name");
  }
  EXPECT_EQ(r->absolutePosition(), 1);
  r->cancelUpdate();
  r->moveNext();
  EXPECT_EQ(Shown(u"name"), "bob");
  EXPECT_EQ(Prompts().size(), 1u);
}

TEST_F(RecordsetWidgetTest, CtrlArrowsOnTheRowsMoveTheRecordAndCommitTheEdit) {
  const fs::path path = MakeDb("arrows");
  auto r = SqliteRecordset::Open(path.string(), u"t");
  core().LoadRecordset(r);
  Select(u"note");
  Type(QStringLiteral("edited"));
  // Focus goes back to the tree without Enter, so Ctrl+Right must commit the typed note into
  // record 1 before moving.
  grid->TreeWindow()->setFocus();
  QTest::keyClick(grid->TreeWindow(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(r->absolutePosition(), 2);
  EXPECT_EQ(Shown(u"name"), "bob");
  // bob's NULL note loads as empty text.
  EXPECT_EQ(Shown(u"note"), "");
  auto check = SqliteRecordset::Open(path.string(), u"t", rs::adOpenStatic, rs::adLockReadOnly);
  EXPECT_EQ(U8(check->field(u"note")->value().toText()), "edited");

  // Back to the first record, then once more: BOF, the rows keep their values, no box.
  QTest::keyClick(grid->TreeWindow(), Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(grid->TreeWindow(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_TRUE(r->bof());
  EXPECT_EQ(Shown(u"name"), "ann");
  QTest::keyClick(grid->TreeWindow(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(RecordsetWidgetTest, AFailingMoveOnTheKeysShowsNoBox) {
  Log log;
  auto r = std::make_shared<zkprop::testing::ScriptedRecordset>(
      log, std::vector<zkprop::testing::ScriptedRecordset::Column>{{u"a"}},
      std::vector<std::vector<Variant>>{{Variant(u"1")}, {Variant(u"2")}});
  core().LoadRecordset(r);
  // With moveNext failing, Ctrl+Right leaves the row at "1" and shows no box.
  r->failures.emplace("moveNext", AutomationError(7, u"Scripted", u"boom"));
  Select(u"a");
  grid->TreeWindow()->setFocus();
  QTest::keyClick(grid->TreeWindow(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Shown(u"a"), "1");
  EXPECT_TRUE(box.shown.empty());
}

TEST_F(RecordsetWidgetTest, AHostMovingOnInsideTheLoadEndsAtTheLastRecordReached) {
  const fs::path path = MakeDb("nested");
  auto r = SqliteRecordset::Open(path.string(), u"t");
  core().LoadRecordset(r);
  Select(u"price");
  host.onValueChanged = [&] {
    // When the load of record 2 reports its change, the host moves on to record 3; the rows must
    // end on cy with price 3.
    if (r->absolutePosition() == 2) r->moveNext();
  };
  QTest::keyClick(grid->TreeWindow(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(r->absolutePosition(), 3);
  EXPECT_EQ(Shown(u"name"), "cy");
  EXPECT_EQ(Shown(u"price"), "3");
  EXPECT_TRUE(box.shown.empty());
}

}  // namespace

}  // namespace test_zkprop_recordset_widget

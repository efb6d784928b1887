// The SQLite recordset on databases the tests create, read back through a second
// connection, and bound to a core grid.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "PropertyGridCore.h"
#include "SqliteRecordset.h"

namespace test_zkprop_sqlite {

using namespace zkprop;
using namespace px::automation;
namespace fs = std::filesystem;

namespace {

// Tests the SQLite recordset against database files that each test builds itself, and checks what
// reaches the file through a second sqlite3 connection that Db keeps open on the same path. Db
// deletes any earlier file and journal before opening, so every run starts empty, and People fills
// the shared example table. ExpectError runs a call and checks the thrown AutomationError's
// number, its "SQLite" source and, if one is given, its description. The tests cover column
// typing, value conversion both ways, cursor movement, when each lock type saves, read-only
// sources, open failures and limits, and end with a PropertyGridCore bound to the recordset whose
// edits reach the file.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

// A database file made by the test, with a second connection of its own.
struct Db {
  // Lives under PX_TEST_OUTPUT_DIR and is named after the test, so tests running one after another
  // never share a file.
  fs::path path;
  sqlite3* db = nullptr;
  explicit Db(const std::string& name) {
    path = fs::path(PX_TEST_OUTPUT_DIR) / (name + ".db");
    // Removing a leftover file and its journal matters because CREATE TABLE in the tests would
    // fail on a table kept from an earlier run.
    fs::remove(path);
    fs::remove(fs::path(path.string() + "-journal"));
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  }
  ~Db() { sqlite3_close(db); }
  // ASSERT_EQ here returns only from Exec, not from the calling test, and the failure text carries
  // SQLite's own error message when there is one.
  void Exec(const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  }
  // The first column of the first row as text ("NULL" for none).
  std::string Scalar(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
    // Stays "none" when the query yields no row, while a row whose first column is SQL NULL gives
    // "NULL". The tests compare against "NULL" to mean a column that was never written.
    std::string out = "none";
    if (sqlite3_step(s) == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(s, 0);
      out = t ? reinterpret_cast<const char*>(t) : "NULL";
    }
    sqlite3_finalize(s);
    return out;
  }
};

// The table of the examples, three people.
void People(Db& d) {
  // The ids 1, 2 and 5 leave a gap, so a rowid is not a position. bob has NULL price, note and
  // data and a born value ('soon') that is no date. The NOT NULL UNIQUE name drives the constraint
  // tests, and VARCHAR(20) gives the grid's MaxLength of 20.
  d.Exec(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL UNIQUE, price REAL, born DATE, note TEXT, "
      "data BLOB);"
      "INSERT INTO t VALUES (1, 'ann', 1.5, '2024-05-31', 'first', x'0102');"
      "INSERT INTO t VALUES (2, 'bob', NULL, 'soon', NULL, NULL);"
      "INSERT INTO t VALUES (5, 'cy', 3, NULL, 'third', NULL);");
}

// If f returns normally, ADD_FAILURE records a failure but the test goes on. An exception of any
// other type is not caught here and leaves the test.
void ExpectError(const std::function<void()>& f, int32_t number, const std::string& description = "") {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), number) << U8(e.description());
    EXPECT_EQ(U8(e.source()), "SQLite");
    if (!description.empty()) EXPECT_EQ(U8(e.description()), description);
  }
}

// The declared types are written in mixed case, with doubled blanks, as SQLite's fallback names,
// and one column has no type at all. The check is that type mapping does not depend on exact
// spelling.
TEST(SqliteRecordset, FieldsCarryTheTypesSizesAndAttributesOfTheirColumns) {
  Db d("types");
  d.Exec(
      "CREATE TABLE k (a SMALLINT, b int, c MediumInt, d TINYINT, e BIGINT, f INT8, g REAL, h DOUBLE, "
      "i double  precision, j FLOAT, k NUMERIC(10,2), l DECIMAL, m BOOLEAN, n BOOL, o DATE, p TIME, q DATETIME, "
      "r TIMESTAMP, s CHAR(3), t VARCHAR(20), u NCHAR, v NVARCHAR(7), w CHARACTER(9), x TEXT, y CLOB, z BLOB, "
      "aa UNSIGNED BIG INT, ab VARYING CHARACTER(255), ac FLOATING POINT, ad STRING, ae, af MONEY NOT NULL)");
  auto r = SqliteRecordset::Open(d.path.string(), u"k");
  // The pairs are type number and defined size, in column order. The size comes only from a single
  // parenthesised length: CHAR(3) gives 3, VARCHAR(20) gives 20 and CHARACTER(9) gives 9, but
  // NCHAR, NUMERIC(10,2) and VARYING CHARACTER(255) give 0. The odd names follow SQLite's affinity
  // rules: FLOATING POINT contains INT and types like int, STRING and MONEY type like NUMERIC, and
  // the untyped ae types like BLOB.
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {2, 0},   {3, 0},   {3, 0},   {16, 0},  {20, 0},  {20, 0},  {5, 0},   {5, 0},   {5, 0},   {5, 0},   {131, 0},
      {131, 0}, {11, 0},  {11, 0},  {133, 0}, {134, 0}, {135, 0}, {135, 0}, {202, 3}, {202, 20}, {202, 0}, {202, 7},
      {202, 9}, {202, 0}, {202, 0}, {205, 0}, {3, 0},   {202, 0}, {3, 0},   {131, 0}, {205, 0}, {131, 0}};
  const auto fields = r->fields();
  ASSERT_EQ(fields.size(), expected.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i]->type(), expected[i].first) << U8(fields[i]->name());
    EXPECT_EQ(fields[i]->definedSize(), expected[i].second) << U8(fields[i]->name());
  }
  // af is NOT NULL, so it lacks the nullable flag that a, with no constraint, carries alongside
  // updatable.
  EXPECT_EQ(fields.back()->attributes(), rs::adFldUpdatable);
  EXPECT_EQ(fields.front()->attributes(), rs::adFldUpdatable | rs::adFldIsNullable);
  // Field lookup ignores case: "AF" finds the column declared af, and the same field object comes
  // back.
  EXPECT_EQ(r->field(u"AF"), fields.back());
  ExpectError([&] { r->field(u"missing"); }, err::InvalidArgument);
}

TEST(SqliteRecordset, ValuesComeBackAsTheirKinds) {
  Db d("values");
  d.Exec(
      "CREATE TABLE v (i INTEGER, big INTEGER, r REAL, b BOOLEAN, d DATE, ts DATETIME, s TEXT, bad TEXT, bl BLOB);"
      "INSERT INTO v VALUES (-7, 3000000000, 0.25, 1, '2024-05-31', '2024-05-31 10:20:30', 'x', "
      "CAST(x'41ff42' AS TEXT), x'00ff');"
      "INSERT INTO v VALUES (NULL, 2, NULL, 5, '31/05/2024', 'no', '', x'', x'');");
  auto r = SqliteRecordset::Open(d.path.string(), u"v");
  auto v = [&](const char16_t* n) { return r->field(n)->value(); };
  EXPECT_EQ(v(u"i"), Variant(int32_t{-7}));
  // A stored 3000000000 does not fit int32 and comes back as a double, while the next row's 2
  // comes back as int32. The kind is chosen per value, not per column.
  EXPECT_EQ(v(u"big"), Variant(3000000000.0));
  EXPECT_EQ(v(u"r"), Variant(0.25));
  EXPECT_EQ(v(u"b"), Variant(true));
  EXPECT_EQ(v(u"d"), Variant(MakeDate(2024, 5, 31)));
  EXPECT_EQ(v(u"ts"), Variant(MakeDate(2024, 5, 31, 10, 20, 30)));
  EXPECT_EQ(v(u"s"), Variant(u"x"));
  // The 0xff byte is not valid UTF-8, so it reads as U+FFFD between the A and B around it.
  EXPECT_EQ(v(u"bad"), Variant(u"A\uFFFDB"));
  EXPECT_EQ(v(u"bl"), Variant(Bytes{0, 0xff}));
  r->moveNext();
  EXPECT_TRUE(v(u"i").isNull());
  EXPECT_EQ(v(u"big"), Variant(int32_t{2}));
  // In a BOOLEAN column only the stored 1 became true above; a 5 stays an integer.
  EXPECT_EQ(v(u"b"), Variant(int32_t{5}));
  // Text that does not parse as an ISO date or timestamp stays text, even in DATE and DATETIME
  // columns.
  EXPECT_EQ(v(u"d"), Variant(u"31/05/2024"));
  EXPECT_EQ(v(u"ts"), Variant(u"no"));

  // Each kind is written back as itself; a date only for a DATE column; an object never.
  r->moveFirst();
  r->field(u"b")->setValue(Variant(false));
  // In a DATE column the time part is dropped on write ("2020-01-02"). A DATETIME column gets the
  // full form even for a midnight date ("2020-01-02 00:00:00").
  r->field(u"d")->setValue(Variant(MakeDate(2020, 1, 2, 3, 4, 5)));
  r->field(u"ts")->setValue(Variant(MakeDate(2020, 1, 2)));
  r->field(u"i")->setValue(Variant(int16_t{9}));
  r->field(u"s")->setValue(Variant::Null());
  r->field(u"bl")->setValue(Variant(Bytes{1, 2, 3}));
  // An object variant is refused with InvalidArgument, and the column r is left at 0.25, as the
  // last check shows.
  ExpectError([&] { r->field(u"r")->setValue(Variant(StdFont::Create())); }, err::InvalidArgument);
  r->update();
  EXPECT_EQ(d.Scalar("SELECT b FROM v WHERE rowid = 1"), "0");
  EXPECT_EQ(d.Scalar("SELECT d FROM v WHERE rowid = 1"), "2020-01-02");
  EXPECT_EQ(d.Scalar("SELECT ts FROM v WHERE rowid = 1"), "2020-01-02 00:00:00");
  EXPECT_EQ(d.Scalar("SELECT typeof(i) || i FROM v WHERE rowid = 1"), "integer9");
  EXPECT_EQ(d.Scalar("SELECT s FROM v WHERE rowid = 1"), "NULL");
  EXPECT_EQ(d.Scalar("SELECT hex(bl) FROM v WHERE rowid = 1"), "010203");
  EXPECT_EQ(d.Scalar("SELECT r FROM v WHERE rowid = 1"), "0.25");
}

TEST(SqliteRecordset, AStaticCursorCountsPositionsAndMoves) {
  Db d("moves");
  People(d);
  auto r = SqliteRecordset::Open(d.path.string(), u"t");
  // State 1 means open; after close it becomes 0.
  EXPECT_EQ(r->state(), 1);
  EXPECT_EQ(r->recordCount(), 3);
  // Positions count from 1, so the first of the three rows is 1.
  EXPECT_EQ(r->absolutePosition(), 1);
  EXPECT_TRUE(r->supports(rs::adMovePrevious | rs::adUpdate));
  EXPECT_FALSE(r->supports(rs::adUpdateBatch));
  r->moveLast();
  EXPECT_EQ(U8(r->field(u"name")->value().toText()), "cy");
  r->moveNext();
  EXPECT_TRUE(r->eof());
  EXPECT_EQ(r->absolutePosition(), rs::adPosEOF);
  // At EOF neither a field read nor another moveNext is allowed.
  ExpectError([&] { r->field(u"name")->value(); }, err::InvalidArgument);
  ExpectError([&] { r->moveNext(); }, err::InvalidArgument);
  r->setAbsolutePosition(2);
  EXPECT_EQ(U8(r->field(u"name")->value().toText()), "bob");
  // 0 and -1 are below the first row and 4 is past the count of 3, so all three are refused.
  for (const int32_t wrong : {0, 4, -1}) ExpectError([&] { r->setAbsolutePosition(wrong); }, err::InvalidArgument);
  r->moveFirst();
  r->movePrevious();
  EXPECT_TRUE(r->bof());
  EXPECT_EQ(r->absolutePosition(), rs::adPosBOF);
  ExpectError([&] { r->movePrevious(); }, err::InvalidArgument);

  // A row deleted since the open reads as deleted; requery forgets it.
  d.Exec("DELETE FROM t WHERE id = 2");
  r->setAbsolutePosition(2);
  ExpectError([&] { r->field(u"name")->value(); }, err::InvalidArgument);
  r->requery();
  EXPECT_EQ(r->recordCount(), 2);

  // Closed: no fields, no moves.
  r->close();
  // A closed recordset reports BOF and EOF together, an unknown count of -1 and no fields.
  EXPECT_EQ(r->state(), 0);
  EXPECT_TRUE(r->bof() && r->eof());
  EXPECT_EQ(r->recordCount(), -1);
  EXPECT_TRUE(r->fields().empty());
  ExpectError([&] { r->moveFirst(); }, err::InvalidArgument);
}

TEST(SqliteRecordset, AForwardOnlyCursorOnlyGoesForward) {
  Db d("forward");
  People(d);
  // A forward-only cursor knows no count or position (-1 for both) and refuses moves back, to the
  // last row and to a position. moveNext still reaches bob.
  auto r = SqliteRecordset::Open(d.path.string(), u"t", rs::adOpenForwardOnly);
  EXPECT_EQ(r->cursorType(), 0);
  EXPECT_EQ(r->recordCount(), -1);
  EXPECT_EQ(r->absolutePosition(), -1);
  EXPECT_FALSE(r->supports(rs::adMovePrevious));
  r->moveNext();
  EXPECT_EQ(U8(r->field(u"name")->value().toText()), "bob");
  ExpectError([&] { r->movePrevious(); }, err::InvalidArgument);
  ExpectError([&] { r->moveLast(); }, err::InvalidArgument);
  ExpectError([&] { r->setAbsolutePosition(1); }, err::InvalidArgument);
}

TEST(SqliteRecordset, EachLockTypeSavesWhenItShould) {
  // atUpdate and atMove say whether an edit reaches the file at update() and at moving off the
  // edited row. Only the batch lock holds both until updateBatch.
  struct Case {
    int32_t lock;
    bool atUpdate;
    bool atMove;
  };
  for (const Case c : {Case{rs::adLockOptimistic, true, true}, Case{rs::adLockPessimistic, true, true},
                       Case{rs::adLockBatchOptimistic, false, false}}) {
    Db d("lock" + std::to_string(c.lock));
    People(d);
    auto r = SqliteRecordset::Open(d.path.string(), u"t", rs::adOpenStatic, c.lock);
    r->field(u"note")->setValue(Variant(u"a"));
    // The edit is visible in the recordset at once, while the file still reads "first" until a
    // save.
    EXPECT_EQ(U8(r->field(u"note")->value().toText()), "a");
    EXPECT_EQ(d.Scalar("SELECT note FROM t WHERE id = 1"), "first");
    r->update();
    EXPECT_EQ(d.Scalar("SELECT note FROM t WHERE id = 1"), c.atUpdate ? "a" : "first") << c.lock;
    r->moveNext();
    r->field(u"note")->setValue(Variant(u"b"));
    r->moveNext();
    // bob's note was NULL in People, so "NULL" means the move did not save.
    EXPECT_EQ(d.Scalar("SELECT note FROM t WHERE id = 2"), c.atMove ? "b" : "NULL") << c.lock;
    // For the immediate locks nothing is pending any more, and the file already holds both notes.
    // For the batch lock this call writes both.
    r->updateBatch();
    EXPECT_EQ(d.Scalar("SELECT note FROM t WHERE id = 1"), "a") << c.lock;
    EXPECT_EQ(d.Scalar("SELECT note FROM t WHERE id = 2"), "b") << c.lock;
  }
  // Batch: cancelBatch drops everything; a failing batch leaves the file and the changes.
  Db d("batch");
  People(d);
  auto r = SqliteRecordset::Open(d.path.string(), u"t", rs::adOpenStatic, rs::adLockBatchOptimistic);
  r->field(u"note")->setValue(Variant(u"x"));
  // cancelBatch discards the pending edit, so the following updateBatch writes nothing and row 1
  // keeps "first".
  r->cancelBatch();
  r->updateBatch();
  EXPECT_EQ(d.Scalar("SELECT note FROM t WHERE id = 1"), "first");
  r->field(u"note")->setValue(Variant(u"x"));
  r->moveNext();
  r->field(u"name")->setValue(Variant(u"ann"));
  // Renaming bob to "ann" breaks UNIQUE, and the whole batch fails: row 1's pending "x" is not in
  // the file either. The edits stay pending, so after bob is renamed to "bea" one updateBatch
  // writes both rows.
  ExpectError([&] { r->updateBatch(); }, static_cast<int32_t>(0x80040E13), "UNIQUE constraint failed: t.name");
  EXPECT_EQ(d.Scalar("SELECT note FROM t WHERE id = 1"), "first");
  r->field(u"name")->setValue(Variant(u"bea"));
  r->updateBatch();
  EXPECT_EQ(d.Scalar("SELECT note || name FROM t WHERE id = 1"), "xann");
  EXPECT_EQ(d.Scalar("SELECT name FROM t WHERE id = 2"), "bea");
}

TEST(SqliteRecordset, AFailedSaveKeepsTheFileThePositionAndTheChange) {
  Db d("unique");
  People(d);
  auto r = SqliteRecordset::Open(d.path.string(), u"t", rs::adOpenStatic, rs::adLockPessimistic);
  r->field(u"name")->setValue(Variant(u"bob"));
  // Under the pessimistic lock, leaving an edited row saves it. When SQLite refuses, the move
  // throws and the cursor stays on row 1 with the edit kept, so a second move fails the same way.
  ExpectError([&] { r->moveNext(); }, static_cast<int32_t>(0x80040E13), "UNIQUE constraint failed: t.name");
  EXPECT_EQ(r->absolutePosition(), 1);
  ExpectError([&] { r->moveNext(); }, static_cast<int32_t>(0x80040E13));
  EXPECT_EQ(d.Scalar("SELECT name FROM t WHERE id = 1"), "ann");
  // requery is refused while an unsaved edit is pending; cancelUpdate restores "ann" and frees the
  // cursor to move.
  ExpectError([&] { r->requery(); }, err::InvalidArgument);
  r->cancelUpdate();
  EXPECT_EQ(U8(r->field(u"name")->value().toText()), "ann");
  r->moveNext();
  EXPECT_EQ(r->absolutePosition(), 2);
  // NOT NULL is SQLite's refusal too.
  r->field(u"name")->setValue(Variant::Null());
  // Writing Null to the NOT NULL name reaches SQLite, whose refusal and message come back through
  // update().
  ExpectError([&] { r->update(); }, static_cast<int32_t>(0x80040E13), "NOT NULL constraint failed: t.name");
}

TEST(SqliteRecordset, ReadOnlySourcesRefuseEveryAssignment) {
  Db d("readonly");
  People(d);
  d.Exec(
      "CREATE VIEW cheap AS SELECT name, price * 2 AS double_price FROM t WHERE price < 3;"
      "CREATE TABLE nr (k TEXT PRIMARY KEY, v INT) WITHOUT ROWID; INSERT INTO nr VALUES ('a', 1), ('b', 2);");
  struct Case {
    const char16_t* source;
    int32_t lock;
    int32_t count;
  };
  // A table opened read-only, a view and a WITHOUT ROWID table are each not updatable. The view
  // keeps only ann, because bob's NULL price and cy's 3 fail price < 3, so its count is 1.
  for (const Case c : {Case{u"t", rs::adLockReadOnly, 3}, Case{u"cheap", rs::adLockOptimistic, 1},
                       Case{u"nr", rs::adLockOptimistic, 2}}) {
    auto r = SqliteRecordset::Open(d.path.string(), c.source, rs::adOpenStatic, c.lock);
    EXPECT_EQ(r->recordCount(), c.count);
    EXPECT_FALSE(r->supports(rs::adUpdate));
    EXPECT_FALSE(r->supports(rs::adUpdateBatch));
    for (const FieldRef& f : r->fields()) {
      EXPECT_EQ(f->attributes() & rs::adFldUpdatable, 0);
      ExpectError([&] { f->setValue(Variant(u"z")); }, err::InvalidArgument);
    }
    // Moving still works on every read-only source.
    r->moveLast();
    r->movePrevious();
  }
  auto nr = SqliteRecordset::Open(d.path.string(), u"nr");
  nr->moveNext();
  EXPECT_EQ(nr->field(u"v")->value(), Variant(int32_t{2}));
  // The rowid alias is never written.
  auto t = SqliteRecordset::Open(d.path.string(), u"t");
  EXPECT_EQ(t->field(u"id")->attributes() & rs::adFldUpdatable, 0);
  EXPECT_NE(t->field(u"note")->attributes() & rs::adFldUpdatable, 0);
}

TEST(SqliteRecordset, OpeningFailsForMissingFilesAndSourcesWithSQLitesError) {
  const fs::path missing = fs::path(PX_TEST_OUTPUT_DIR) / "missing.db";
  fs::remove(missing);
  // A missing file fails to open and is not created as a side effect.
  ExpectError([&] { SqliteRecordset::Open(missing.string(), u"t"); }, static_cast<int32_t>(0x80040E0E));
  EXPECT_FALSE(fs::exists(missing));
  Db d("sources");
  People(d);
  ExpectError([&] { SqliteRecordset::Open(d.path.string(), u"nope"); }, static_cast<int32_t>(0x80040E01),
              "no such table: nope");
  // A name is an identifier, never SQL.
  ExpectError([&] { SqliteRecordset::Open(d.path.string(), u"t; DROP TABLE t"); }, static_cast<int32_t>(0x80040E01));
  EXPECT_EQ(d.Scalar("SELECT count(*) FROM t"), "3");
  // The table name contains a double quote, doubled in the SQL. Opening it by its raw name works,
  // so the recordset escapes the quote itself.
  d.Exec("CREATE TABLE \"we\"\"ird\" (a)");
  EXPECT_NO_THROW(SqliteRecordset::Open(d.path.string(), u"we\"ird"));
  auto db = SqliteDatabase::Open(d.path.string());
  EXPECT_EQ(db->SourceNames(), (std::vector<std::u16string>{u"t", u"we\"ird"}));
  // Not a database at all.
  const std::vector<uint8_t> junk(4096, 'j');
  // 4096 bytes of 'j' are no SQLite file, and opening them from memory and listing sources fails
  // with its own number.
  ExpectError([&] { SqliteDatabase::OpenMemory(junk)->SourceNames(); }, static_cast<int32_t>(0x80040E1A));
}

TEST(SqliteRecordset, AValueBeyondTheLengthLimitFailsAloneAndHeavyWorkIsInterrupted) {
  Db d("limits");
  // The 17 MiB zero blob in b is beyond the length the recordset reads, while a on the same row
  // stays readable.
  d.Exec("CREATE TABLE big (a TEXT, b BLOB); INSERT INTO big VALUES ('small', zeroblob(17 * 1024 * 1024));");
  auto r = SqliteRecordset::Open(d.path.string(), u"big");
  EXPECT_EQ(r->field(u"a")->value(), Variant(u"small"));
  ExpectError([&] { r->field(u"b")->value(); }, static_cast<int32_t>(0x80040E12));

  // No row ever passes x < 0, so the recursive count runs without end, and opening the view must
  // be cut short with SQLite's "interrupted" message.
  d.Exec(
      "CREATE VIEW slow AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
      "SELECT x FROM c WHERE x < 0");
  auto db = SqliteDatabase::Open(d.path.string(), false, 1'000'000);
  ExpectError([&] { SqliteRecordset::Open(db, u"slow"); }, static_cast<int32_t>(0x80040E09), "interrupted");
}

// The grid over SQLite: the rows of the example table, edits written back, the
// failure of a taken name.
TEST(SqliteRecordset, TheGridShowsTheTableAndWritesItsEditsBack) {
  Db d("grid");
  People(d);
  px::ScriptedMessageBox box;
  // The scripted box records prompts, so a save error in the grid shows up there instead of being
  // thrown.
  PropertyGridCore grid(nullptr, nullptr, &box);
  grid.InitControl();
  auto r = SqliteRecordset::Open(d.path.string(), u"t");
  ASSERT_TRUE(grid.LoadRecordset(r));
  struct Row {
    const char16_t* name;
    int32_t editor;
    bool readOnly;
    const char* param;
    const char* value;
  };
  // For each column: editor number, read-only flag, one editor parameter and the displayed value.
  // id is read-only as the rowid alias, data (BLOB) gets editor 0 and is read-only with no value
  // compared, and TEXT note has MaxLength 0.
  for (const Row& row : {Row{u"id", 3, true, "", "1"}, Row{u"name", 2, false, "MaxLength=20", "ann"},
                         Row{u"price", 3, false, "AllowFloatingPoint=True", "1.5"},
                         Row{u"born", 6, false, "", "2024-05-31"}, Row{u"note", 2, false, "MaxLength=0", "first"},
                         Row{u"data", 0, true, "", ""}}) {
    const CPropertyRef p = grid.Properties()->Item(Variant(row.name));
    ASSERT_TRUE(p) << U8(row.name);
    EXPECT_EQ(p->EditorType(), row.editor) << U8(row.name);
    EXPECT_EQ(p->ReadOnly(), row.readOnly) << U8(row.name);
    if (std::string(row.param).size()) {
      const std::string param(row.param);
      const auto eq = param.find('=');
      EXPECT_EQ(U8(p->GetEditorParam(px::utf8_to_utf16(param.substr(0, eq)))), param.substr(eq + 1)) << U8(row.name);
    }
    if (row.editor != 0) EXPECT_EQ(U8(p->Value().toText()), row.value) << U8(row.name);
  }
  // The grid shows born as a real date value, not as the stored text.
  EXPECT_EQ(grid.Properties()->Item(Variant(u"born"))->Value().type(), VarType::Date);
  const CPropertyRef name = grid.Properties()->Item(Variant(u"name"));
  // Null is refused for the NOT NULL name but allowed for note.
  EXPECT_FALSE(grid.IsNullValueValid(name));
  EXPECT_TRUE(grid.IsNullValueValid(grid.Properties()->Item(Variant(u"note"))));

  // With the default lock a grid edit reaches the file at once.
  name->SetValue(Variant(u"ada"));
  EXPECT_EQ(d.Scalar("SELECT name FROM t WHERE id = 1"), "ada");
  // "cy" breaks UNIQUE. The grid does not throw: it shows "source : description : number" in the
  // box and leaves "ada" in the file. The refused edit stays pending on the recordset, so moveNext
  // fails until cancelUpdate, and after the move the grid shows bob's row.
  name->SetValue(Variant(u"cy"));
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(U8(box.shown[0].prompt), "SQLite : UNIQUE constraint failed: t.name : 3603");
  EXPECT_EQ(d.Scalar("SELECT name FROM t WHERE id = 1"), "ada");
  ExpectError([&] { r->moveNext(); }, static_cast<int32_t>(0x80040E13));
  EXPECT_EQ(r->absolutePosition(), 1);
  r->cancelUpdate();
  r->moveNext();
  EXPECT_EQ(U8(name->Value().toText()), "bob");
}

}  // namespace

}  // namespace test_zkprop_sqlite

/*
 * Implements an ADO-style recordset over one SQLite table or view, plus the shared connection it
 * runs on. SqliteDatabase opens a file or an in-memory copy, configures the connection and turns
 * SQLite failures into AutomationErrors. SqliteRecordset::Load reads the column metadata, then
 * takes one of two paths: it caches every row at once (views, and tables with no usable rowid), or
 * it keeps only the sorted rowids and fetches the current row by key through rowStatement_. Field
 * edits wait in pending_, keyed by rowid, until WriteRecord stores them on update, on a move, or
 * in one transaction in updateBatch. StartStatement resets the work budget before a statement or a
 * group of statements.
 */
#include "SqliteRecordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "Cp1252.h"
#include "automation/Text.h"

namespace zkprop {

using namespace px::automation;

namespace {

// Error numbers raised by Fail are this base plus SQLite's primary result code.
constexpr int32_t kSqliteErrorBase = static_cast<int32_t>(0x80040E00u);

// Every refusal in this file, whether a bad argument, a wrong state or a vanished record, raises
// this same InvalidArgument error.
[[noreturn]] void RefuseArgument() { Raise(err::InvalidArgument, u"SQLite"); }

// Finalizes its statement when it leaves.
class Statement {
 public:
  Statement(SqliteDatabase& db, const std::string& sql) : db_(db) {
    const int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db.Fail(rc);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  // True for a row, false when done; a failure throws.
  bool Step() {
    // The result can be SQLITE_INTERRUPT when the progress handler stops a statement that ran past
    // its work limit; like any other failure, it throws through Fail.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.Fail(rc);
  }

 private:
  SqliteDatabase& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Doubles every embedded double quote, so a"b becomes "a""b" and cannot end the identifier early.
std::string Quote(std::string_view name) {
  std::string q = "\"";
  for (const char c : name) {
    q += c;
    if (c == '"') q += '"';
  }
  q += '"';
  return q;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Drops leading and trailing whitespace and turns each inner run into one space, so "DOUBLE
// PRECISION " becomes "DOUBLE PRECISION".
std::string Collapse(std::string_view s) {
  std::string out;
  bool blank = false;
  for (const char c : s) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// The field type and defined size of a declared column type.
void MapDeclaredType(const char* declared, int32_t& type, int32_t& size) {
  size = 0;
  const std::string full = Upper(declared ? declared : "");
  std::string name = full;
  int64_t n = 0;
  // Reads the first number after "(", skipping spaces. "VARCHAR ( 40 )" gives n = 40 and the name
  // "VARCHAR". For "NUMERIC(10,2)" the 10 is read, but only the sized character types below use
  // it.
  if (const size_t paren = name.find('('); paren != std::string::npos) {
    size_t i = paren + 1;
    while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i]))) ++i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && n <= INT32_MAX)
      n = n * 10 + (name[i++] - '0');
    name.erase(paren);
  }
  name = Collapse(name);
  struct Entry {
    const char* name;
    int32_t type;
  };
  static constexpr Entry kTypes[] = {
      {"SMALLINT", rs::adSmallInt}, {"INT", rs::adInteger},      {"INTEGER", rs::adInteger},
      {"MEDIUMINT", rs::adInteger}, {"TINYINT", rs::adTinyInt},  {"BIGINT", rs::adBigInt},
      {"INT8", rs::adBigInt},       {"REAL", rs::adDouble},      {"DOUBLE", rs::adDouble},
      {"DOUBLE PRECISION", rs::adDouble}, {"FLOAT", rs::adDouble}, {"NUMERIC", rs::adNumeric},
      {"DECIMAL", rs::adNumeric},   {"BOOLEAN", rs::adBoolean},  {"BOOL", rs::adBoolean},
      {"DATE", rs::adDBDate},       {"TIME", rs::adDBTime},      {"DATETIME", rs::adDBTimeStamp},
      {"TIMESTAMP", rs::adDBTimeStamp}, {"TEXT", rs::adVarWChar}, {"CLOB", rs::adVarWChar},
      {"BLOB", rs::adLongVarBinary}};
  // Exact names win first, so "INT" maps to adInteger and "BLOB" to adLongVarBinary without
  // reaching the affinity rule.
  for (const Entry& e : kTypes)
    if (name == e.name) {
      type = e.type;
      return;
    }
  for (const char* sized : {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "CHARACTER"})
    if (name == sized) {
      type = rs::adVarWChar;
      size = static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
      return;
    }
  // SQLite's affinity rule.
  auto has = [&](const char* part) { return full.find(part) != std::string::npos; };
  // This test runs on the full uppercased text, parentheses included, and its order matters:
  // "FLOATING POINT" contains INT and so maps to adInteger, not adDouble. An empty or missing
  // declared type maps to adLongVarBinary.
  if (has("INT"))
    type = rs::adInteger;
  else if (has("CHAR") || has("CLOB") || has("TEXT"))
    type = rs::adVarWChar;
  else if (has("BLOB") || Collapse(full).empty())
    type = rs::adLongVarBinary;
  else if (has("REAL") || has("FLOA") || has("DOUB"))
    type = rs::adDouble;
  else
    type = rs::adNumeric;
}

// The conversion follows the value's storage class in this row, not the declared type, which only
// decides the boolean and date conversions.
Variant ReadValue(sqlite3_stmt* stmt, int i, int32_t type) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL: return Variant::Null();
    case SQLITE_INTEGER: {
      const int64_t v = sqlite3_column_int64(stmt, i);
      // For a BOOLEAN column only 0 and 1 become booleans; a stored 7 falls through and comes back
      // as an integer.
      if (type == rs::adBoolean && (v == 0 || v == 1)) return Variant(v == 1);
      // Integers outside the int32 range, such as 5000000000, come back as doubles.
      if (v >= INT32_MIN && v <= INT32_MAX) return Variant(static_cast<int32_t>(v));
      return Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      const int n = sqlite3_column_bytes(stmt, i);
      // A null pointer (out of memory, say) decodes to an empty string instead of crashing.
      Variant text(px::utf8_to_utf16(std::string_view(p ? p : "", p ? static_cast<size_t>(n) : 0)));
      // Only DATE and TIMESTAMP columns turn parseable text into a Date; TIME columns and
      // unparseable text stay strings.
      if ((type == rs::adDBDate || type == rs::adDBTimeStamp) && IsDate(text)) return Variant(text.toDate());
      return text;
    }
    // SQLITE_BLOB. A zero-length blob can have a null pointer, which becomes an empty Bytes.
    default: {
      const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, i));
      const int n = sqlite3_column_bytes(stmt, i);
      return Variant(p ? Bytes(p, p + n) : Bytes());
    }
  }
}

// SQLite copies bound texts and blobs (SQLITE_TRANSIENT).
int BindValue(sqlite3_stmt* stmt, int i, const Variant& v, int32_t type) {
  // The return value is SQLite's bind result, and callers pass it to Fail. Object variants have no
  // SQL form and are refused.
  switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Missing: return sqlite3_bind_null(stmt, i);
    case VarType::Boolean: return sqlite3_bind_int(stmt, i, v.boolean() ? 1 : 0);
    case VarType::Int16: return sqlite3_bind_int(stmt, i, v.int16());
    case VarType::Int32: return sqlite3_bind_int(stmt, i, v.int32());
    case VarType::Single: return sqlite3_bind_double(stmt, i, v.single());
    case VarType::Double: return sqlite3_bind_double(stmt, i, v.dbl());
    case VarType::Date: {
      std::string text = px::utf16_to_utf8(v.toText());
      // A DATE column keeps only the first 10 characters of the date text. Other columns get "
      // 00:00:00" appended when the text is exactly 10 characters long, so the stored form always
      // carries a time.
      if (type == rs::adDBDate)
        text.resize(std::min<size_t>(text.size(), 10));
      else if (text.size() == 10)
        text += " 00:00:00";
      return sqlite3_bind_text64(stmt, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case VarType::String: {
      const std::string text = px::utf16_to_utf8(v.string());
      return sqlite3_bind_text64(stmt, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case VarType::Bytes:
      return sqlite3_bind_blob64(stmt, i, v.bytes().data(), v.bytes().size(), SQLITE_TRANSIENT);
    case VarType::Object: break;
  }
  RefuseArgument();
}

// A field of a recordset: a column of its current record.
class SqliteField : public Field {
 public:
  // The field keeps a copy of its Column taken at Load and only a weak reference to the recordset.
  // Its value and setValue go back through the recordset, so pending edits and the current record
  // are honoured.
  SqliteField(std::weak_ptr<SqliteRecordset> owner, size_t index, SqliteRecordset::Column column)
      : owner_(std::move(owner)), index_(index), column_(std::move(column)) {}
  std::u16string name() const override { return column_.name; }
  Variant value() const override { return Owner()->value(index_); }
  void setValue(const Variant& value) override { Owner()->setValue(index_, value); }
  int32_t type() const override { return column_.type; }
  int32_t attributes() const override { return column_.attributes; }
  int32_t definedSize() const override { return column_.definedSize; }

 private:
  // A field that outlives its recordset refuses every value read or write.
  std::shared_ptr<SqliteRecordset> Owner() const {
    auto owner = owner_.lock();
    if (!owner) RefuseArgument();
    return owner;
  }
  std::weak_ptr<SqliteRecordset> owner_;
  size_t index_;
  SqliteRecordset::Column column_;
};

}  // namespace

// ---------------- the connection ----------------

SqliteDatabase::SqliteDatabase(sqlite3* db, int64_t workLimit) : db_(db), workLimit_(workLimit) {}

// This also runs when the open failed, releasing the handle SQLite may still have allocated; a
// null handle is a no-op.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

// The extended code is masked to its primary code: SQLITE_CONSTRAINT_NOTNULL (1299) gives base +
// 19. With no handle, the generic text for rc is used.
void SqliteDatabase::Fail(int rc) const {
  const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  throw AutomationError(kSqliteErrorBase + (rc & 0xff), u"SQLite", px::utf8_to_utf16(message ? message : ""));
}

// The handler is registered for every 1000 virtual machine instructions, so each call adds 1000. A
// nonzero return interrupts the statement. With the default limit of 200,000,000, that happens on
// the 200,001st call after the last StartStatement.
int SqliteDatabase::Progress(void* self) {
  auto* db = static_cast<SqliteDatabase*>(self);
  db->steps_ += 1000;
  return db->steps_ > db->workLimit_ ? 1 : 0;
}

// Runs only after the database opened, and after deserializing for memory images, so the limits
// apply to the content actually read. Return codes are not checked.
void SqliteDatabase::Configure() {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int*>(nullptr));
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, static_cast<int*>(nullptr));
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueLength);
  sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_progress_handler(db_, 1000, &SqliteDatabase::Progress, this);
  sqlite3_exec(db_, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path, bool readOnly, int64_t workLimit) {
  // c_str() would cut the path at an embedded NUL and open a different file, so such paths are
  // refused.
  if (path.find('\0') != std::string::npos) RefuseArgument();
  sqlite3* db = nullptr;
  // SQLITE_OPEN_CREATE is absent, so a missing file fails instead of being created.
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // The wrapper is built before rc is checked, so that Fail can read the handle's message and the
  // destructor closes the handle on failure.
  std::shared_ptr<SqliteDatabase> database(new SqliteDatabase(db, workLimit));
  if (rc != SQLITE_OK) database->Fail(rc);
  database->Configure();
  return database;
}

std::shared_ptr<SqliteDatabase> SqliteDatabase::OpenMemory(const std::vector<uint8_t>& image, int64_t workLimit) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
  std::shared_ptr<SqliteDatabase> database(new SqliteDatabase(db, workLimit));
  if (rc != SQLITE_OK) database->Fail(rc);
  // At least one byte is allocated, because sqlite3_malloc64(0) returns null and an empty image
  // would otherwise look like an out-of-memory failure. The image is copied, so the caller's
  // vector is never changed.
  const size_t size = std::max<size_t>(image.size(), 1);
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(size));
  if (!copy) database->Fail(SQLITE_NOMEM);
  if (!image.empty()) std::memcpy(copy, image.data(), image.size());
  // FREEONCLOSE hands the copy to SQLite, which frees it on close; RESIZEABLE lets writes grow it.
  const int d = sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(image.size()),
                                    static_cast<sqlite3_int64>(size),
                                    SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  if (d != SQLITE_OK) database->Fail(d);
  database->Configure();
  return database;
}

std::vector<std::u16string> SqliteDatabase::SourceNames() {
  StartStatement();
  // The "_" is escaped because LIKE treats it as a wildcard; only names starting with the literal
  // "sqlite_" are left out.
  Statement s(*this,
              "SELECT name FROM sqlite_schema WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' "
              "ESCAPE '\\' ORDER BY rowid");
  std::vector<std::u16string> names;
  while (s.Step()) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    names.push_back(px::utf8_to_utf16(std::string_view(p ? p : "", p ? sqlite3_column_bytes(s.get(), 0) : 0)));
  }
  return names;
}

// ---------------- the recordset ----------------

std::shared_ptr<SqliteRecordset> SqliteRecordset::Open(const SqliteDatabaseRef& database, std::u16string_view source,
                                                       int32_t cursorType, int32_t lockType) {
  // The lock type must lie in the ADO range; any cursor type other than forward-only is treated as
  // static.
  if (!database || lockType < rs::adLockReadOnly || lockType > rs::adLockBatchOptimistic) RefuseArgument();
  std::shared_ptr<SqliteRecordset> r(new SqliteRecordset());
  r->cursorType_ = cursorType == rs::adOpenForwardOnly ? rs::adOpenForwardOnly : rs::adOpenStatic;
  r->lockType_ = lockType;
  r->Load(database, source);
  return r;
}

std::shared_ptr<SqliteRecordset> SqliteRecordset::Open(const std::string& path, std::u16string_view source,
                                                       int32_t cursorType, int32_t lockType) {
  // The new connection is owned only by this recordset and closes when the recordset releases it.
  return Open(SqliteDatabase::Open(path, lockType == rs::adLockReadOnly), source, cursorType, lockType);
}

SqliteRecordset::~SqliteRecordset() { Finalize(); }

// Nulls the pointer so that close followed by the destructor finalizes only once.
void SqliteRecordset::Finalize() {
  sqlite3_finalize(rowStatement_);
  rowStatement_ = nullptr;
}

void SqliteRecordset::Load(const SqliteDatabaseRef& database, std::u16string_view source) {
  // An embedded NUL would cut the name in the UTF-8 SQL built below.
  if (source.find(u'\0') != std::u16string_view::npos) RefuseArgument();
  db_ = database;
  sourceName_ = std::u16string(source);
  quotedSource_ = Quote(px::utf16_to_utf8(source));
  SqliteDatabase& db = *db_;

  // The columns, as SELECT * gives them.
  db.StartStatement();
  Statement all(db, "SELECT * FROM " + quotedSource_);
  const int n = sqlite3_column_count(all.get());
  columns_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Column& c = columns_[static_cast<size_t>(i)];
    const char* name = sqlite3_column_name(all.get(), i);
    c.name = px::utf8_to_utf16(name ? name : "");
    c.quoted = Quote(name ? name : "");
    MapDeclaredType(sqlite3_column_decltype(all.get(), i), c.type, c.definedSize);
    c.attributes = rs::adFldIsNullable;
  }

  // A view, or a table without rowid (or whose rowid names are all taken), is read once.
  bool view = false;
  {
    // The lookup uses NOCASE because SQLite matches object names case-insensitively, as the source
    // name may be written.
    Statement kind(db, "SELECT type FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    const std::string name = px::utf16_to_utf8(source);
    sqlite3_bind_text64(kind.get(), 1, name.data(), name.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (kind.Step()) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(kind.get(), 0));
      view = t && std::strcmp(t, "view") == 0;
    }
  }
  if (!view) {
    // Only the first candidate that no user column shadows is tried. For example, a table with a
    // "rowid" column is probed with "_rowid_". If all three are taken, or the probe fails (for a
    // WITHOUT ROWID table, say), rowidName_ stays empty and the source is read once.
    for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
      const std::u16string wide = px::utf8_to_utf16(candidate);
      if (std::any_of(columns_.begin(), columns_.end(), [&](const Column& c) { return EqualsNoCase(c.name, wide); }))
        continue;
      const std::string sql = std::string("SELECT ") + candidate + " FROM " + quotedSource_ + " LIMIT 0";
      sqlite3_stmt* probe = nullptr;
      const int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &probe, nullptr);
      sqlite3_finalize(probe);
      if (rc == SQLITE_OK) rowidName_ = candidate;
      break;
    }
  }

  // NOT NULL, the rowid alias and generated columns (tables and views alike).
  {
    // The pk column holds a position within the primary key, so counting rows with pk > 0 counts
    // key columns. The hidden flag is nonzero for generated columns.
    Statement info(db, "SELECT name, \"notnull\", pk, hidden, upper(trim(type)) FROM pragma_table_xinfo(?1)");
    const std::string name = px::utf16_to_utf8(source);
    sqlite3_bind_text64(info.get(), 1, name.data(), name.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    int keys = 0;
    std::u16string keyName;
    bool keyInteger = false;
    std::vector<std::u16string> generated;
    while (info.Step()) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
      const std::u16string col = px::utf8_to_utf16(p ? p : "");
      const bool notNull = sqlite3_column_int(info.get(), 1) != 0;
      if (sqlite3_column_int(info.get(), 2) > 0) {
        ++keys;
        keyName = col;
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 4));
        keyInteger = t && std::strcmp(t, "INTEGER") == 0;
      }
      if (sqlite3_column_int(info.get(), 3) != 0) generated.push_back(col);
      for (Column& c : columns_)
        if (EqualsNoCase(c.name, col) && notNull) c.attributes &= ~rs::adFldIsNullable;
    }
    const bool writableSource = !rowidName_.empty() && lockType_ != rs::adLockReadOnly;
    for (Column& c : columns_) {
      // A single INTEGER primary key is an alias of the rowid. It is never marked updatable, so a
      // recordset key cannot be changed under it.
      const bool alias = keys == 1 && keyInteger && EqualsNoCase(c.name, keyName);
      const bool isGenerated = std::any_of(generated.begin(), generated.end(),
                                           [&](const std::u16string& g) { return EqualsNoCase(g, c.name); });
      if (writableSource && !alias && !isGenerated) c.attributes |= rs::adFldUpdatable;
    }
  }

  // Set before the rows are read because OnRecord, and with it ReadCurrent, needs open_.
  open_ = true;
  if (rowidName_.empty()) {
    while (all.Step()) {
      std::vector<Cell> row(columns_.size());
      for (size_t i = 0; i < columns_.size(); ++i)
        row[i].value = ReadValue(all.get(), static_cast<int>(i), columns_[i].type);
      rows_.push_back(std::move(row));
    }
  } else {
    // Prepared once and reused for every record read. A prepare failure throws with the recordset
    // only partly loaded.
    const std::string sql = "SELECT * FROM " + quotedSource_ + " WHERE " + rowidName_ + " = ?1";
    const int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &rowStatement_, nullptr);
    if (rc != SQLITE_OK) db.Fail(rc);
    ReadKeys();
  }

  // shared_from_this works because the only constructor is private and Open always creates the
  // recordset in a shared_ptr.
  const auto self = std::static_pointer_cast<SqliteRecordset>(shared_from_this());
  for (size_t i = 0; i < columns_.size(); ++i) fields_.push_back(std::make_shared<SqliteField>(self, i, columns_[i]));
  position_ = Count() != 0 ? 0 : -1;
  ReadCurrent();
}

void SqliteRecordset::ReadKeys() {
  db_->StartStatement();
  // A snapshot of the keys in ascending rowid order. Rows inserted later appear only after
  // requery, and rows deleted later read as deleted_.
  Statement s(*db_, "SELECT " + rowidName_ + " FROM " + quotedSource_ + " ORDER BY " + rowidName_);
  std::vector<int64_t> keys;
  while (s.Step()) keys.push_back(sqlite3_column_int64(s.get(), 0));
  keys_ = std::move(keys);
}

size_t SqliteRecordset::Count() const { return rowidName_.empty() ? rows_.size() : keys_.size(); }

// Precondition: OnRecord() and a rowid source; the index is not checked here.
int64_t SqliteRecordset::CurrentKey() const { return keys_[static_cast<size_t>(position_)]; }

bool SqliteRecordset::OnRecord() const {
  const size_t count = rowidName_.empty() ? rows_.size() : keys_.size();
  return open_ && position_ >= 0 && static_cast<size_t>(position_) < count;
}

void SqliteRecordset::ReadCurrent() {
  current_.clear();
  deleted_ = false;
  if (!OnRecord()) return;
  if (rowidName_.empty()) {
    current_ = rows_[static_cast<size_t>(position_)];
    return;
  }
  current_.resize(columns_.size());
  const int64_t key = CurrentKey();
  // The statement is reset before binding and again after each outcome, so it is never left active
  // between reads.
  sqlite3_reset(rowStatement_);
  sqlite3_bind_int64(rowStatement_, 1, key);
  db_->StartStatement();
  const int rc = sqlite3_step(rowStatement_);
  if (rc == SQLITE_ROW) {
    for (size_t i = 0; i < columns_.size(); ++i)
      current_[i].value = ReadValue(rowStatement_, static_cast<int>(i), columns_[i].type);
    sqlite3_reset(rowStatement_);
    return;
  }
  sqlite3_reset(rowStatement_);
  // SQLITE_DONE means the key was read but its row has since been deleted; the record stays in
  // place as deleted.
  if (rc == SQLITE_DONE) {
    deleted_ = true;
    return;
  }
  // The row as a whole failed (a value beyond the length limit, say): each column on its own.
  for (size_t i = 0; i < columns_.size(); ++i) {
    // Each column gets its own statement and its own work budget. A column that fails keeps its
    // error in its Cell, which value() throws again, while the other columns still read.
    try {
      db_->StartStatement();
      Statement one(*db_, "SELECT " + columns_[i].quoted + " FROM " + quotedSource_ + " WHERE " + rowidName_ + " = ?1");
      sqlite3_bind_int64(one.get(), 1, key);
      if (one.Step())
        current_[i].value = ReadValue(one.get(), 0, columns_[i].type);
      else
        deleted_ = true;
    } catch (const AutomationError& e) {
      current_[i].error = e;
    }
  }
}

void SqliteRecordset::RequireOpen() const {
  if (!open_) RefuseArgument();
}

void SqliteRecordset::Refuse() const { RefuseArgument(); }

int32_t SqliteRecordset::state() const { return open_ ? rs::adStateOpen : rs::adStateClosed; }

bool SqliteRecordset::bof() const {
  // Only a position of -1 is before the first record, and that happens only when the source is
  // empty.
  return !open_ || (rowidName_.empty() ? rows_.empty() : keys_.empty()) || position_ < 0;
}

bool SqliteRecordset::eof() const {
  if (!open_) return true;
  const size_t count = rowidName_.empty() ? rows_.size() : keys_.size();
  return count == 0 || position_ >= static_cast<int64_t>(count);
}

int32_t SqliteRecordset::absolutePosition() const {
  if (!open_ || cursorType_ == rs::adOpenForwardOnly) return rs::adPosUnknown;
  if (bof()) return rs::adPosBOF;
  if (eof()) return rs::adPosEOF;
  // ADO positions are one-based: index 2 reports 3. The result is capped so a huge count cannot
  // overflow int32.
  return static_cast<int32_t>(std::min<int64_t>(position_ + 1, INT32_MAX));
}

int32_t SqliteRecordset::recordCount() const {
  if (!open_ || cursorType_ == rs::adOpenForwardOnly) return -1;
  const size_t count = rowidName_.empty() ? rows_.size() : keys_.size();
  return static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
}

bool SqliteRecordset::writable() const { return open_ && !rowidName_.empty() && lockType_ != rs::adLockReadOnly; }

bool SqliteRecordset::supports(int32_t mask) const {
  int32_t supported = 0;
  if (open_ && cursorType_ == rs::adOpenStatic) supported |= rs::adMovePrevious;
  if (writable() && (lockType_ == rs::adLockPessimistic || lockType_ == rs::adLockOptimistic))
    supported |= rs::adUpdate;
  if (writable() && lockType_ == rs::adLockBatchOptimistic) supported |= rs::adUpdateBatch;
  // True only when every bit of mask is supported; a mask of 0 is always supported.
  return (mask & ~supported) == 0;
}

std::vector<FieldRef> SqliteRecordset::fields() const { return open_ ? fields_ : std::vector<FieldRef>(); }

FieldRef SqliteRecordset::field(std::u16string_view name) const {
  RequireOpen();
  for (size_t i = 0; i < columns_.size(); ++i)
    if (EqualsNoCase(columns_[i].name, name)) return fields_[i];
  Refuse();
}

Variant SqliteRecordset::value(size_t column) const {
  RequireOpen();
  if (!OnRecord() || deleted_ || column >= current_.size()) Refuse();
  // A pending edit of this record wins over the value read from the database, so the caller sees
  // its own unsaved change.
  if (!rowidName_.empty())
    if (const auto p = pending_.find(CurrentKey()); p != pending_.end())
      if (const auto c = p->second.find(column); c != p->second.end()) return c->second;
  const Cell& cell = current_[column];
  if (cell.error) throw *cell.error;
  return cell.value;
}

void SqliteRecordset::setValue(size_t column, const Variant& value) {
  RequireOpen();
  if (!OnRecord() || deleted_ || column >= columns_.size()) Refuse();
  // Columns that are not updatable are refused here: read-only locks, rowid aliases and generated
  // columns.
  if (!(columns_[column].attributes & rs::adFldUpdatable) || value.isObject()) Refuse();
  // Edits are keyed by rowid rather than position, so in batch mode they survive moves to other
  // records.
  pending_[CurrentKey()][column] = value;
}

void SqliteRecordset::WriteRecord(int64_t key, const std::map<size_t, Variant>& changes) {
  if (changes.empty()) return;
  // Placeholders follow the map's ascending column order, the same order used to bind them.
  // Changes {2: x, 0: y} give SET "c0" = ?, "c2" = ? WHERE rowid = ?, bound y, x, then the key at
  // index 3.
  std::string sql = "UPDATE " + quotedSource_ + " SET ";
  bool first = true;
  for (const auto& [column, value] : changes) {
    if (!first) sql += ", ";
    first = false;
    sql += columns_[column].quoted + " = ?";
  }
  sql += " WHERE " + rowidName_ + " = ?";
  db_->StartStatement();
  Statement s(*db_, sql);
  int i = 1;
  for (const auto& [column, value] : changes) {
    const int rc = BindValue(s.get(), i++, value, columns_[column].type);
    if (rc != SQLITE_OK) db_->Fail(rc);
  }
  sqlite3_bind_int64(s.get(), i, key);
  // Step returns false for a finished UPDATE; a failure throws, and the caller then leaves the
  // changes pending.
  s.Step();
  // The record is gone: its changes have nowhere to go.
  if (sqlite3_changes(db_->handle()) == 0) Refuse();
}

void SqliteRecordset::update() {
  RequireOpen();
  // The batch lock saves only through updateBatch. Read-once sources never have pending edits.
  if (lockType_ == rs::adLockBatchOptimistic || !OnRecord() || rowidName_.empty()) return;
  const int64_t key = CurrentKey();
  const auto p = pending_.find(key);
  if (p == pending_.end()) return;
  WriteRecord(key, p->second);
  pending_.erase(key);
  // The row is read again so the current record shows what SQLite actually stored.
  ReadCurrent();
}

void SqliteRecordset::cancelUpdate() {
  // With no RequireOpen check, calling this on a closed recordset is a harmless no-op.
  if (OnRecord() && !rowidName_.empty()) pending_.erase(CurrentKey());
}

void SqliteRecordset::updateBatch() {
  RequireOpen();
  if (pending_.empty()) return;
  sqlite3* db = db_->handle();
  db_->StartStatement();
  // IMMEDIATE takes the write lock before any UPDATE, so the batch cannot fail halfway for lack of
  // one.
  if (const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) db_->Fail(rc);
  try {
    for (const auto& [key, changes] : pending_) WriteRecord(key, changes);
    db_->StartStatement();
    if (const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) db_->Fail(rc);
  } catch (...) {
    // Some errors already end the transaction by themselves, so ROLLBACK runs only while one is
    // still open. No record is then written, and pending_ is kept for a retry or cancelBatch.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  pending_.clear();
  ReadCurrent();
}

void SqliteRecordset::cancelBatch() { pending_.clear(); }

void SqliteRecordset::FlushBeforeMove() {
  // Batch and read-only locks keep their pending changes across moves.
  if (lockType_ != rs::adLockOptimistic && lockType_ != rs::adLockPessimistic) return;
  if (!OnRecord() || rowidName_.empty()) return;
  const int64_t key = CurrentKey();
  const auto p = pending_.find(key);
  if (p == pending_.end()) return;
  WriteRecord(key, p->second);
  pending_.erase(key);
}

void SqliteRecordset::GoTo(int64_t position) {
  // If the flush throws, the position and current record stay unchanged.
  FlushBeforeMove();
  position_ = position;
  ReadCurrent();
}

void SqliteRecordset::doSetAbsolutePosition(int32_t position) {
  RequireOpen();
  // Converts the one-based ADO position to an index: position 3 goes to index 2.
  if (cursorType_ == rs::adOpenForwardOnly || position < 1 || position > recordCount()) Refuse();
  GoTo(position - 1);
}

void SqliteRecordset::doMoveFirst() {
  RequireOpen();
  // Allowed even for forward-only cursors; an empty source goes to -1.
  GoTo(Count() != 0 ? 0 : -1);
}

void SqliteRecordset::doMovePrevious() {
  RequireOpen();
  if (cursorType_ == rs::adOpenForwardOnly || bof()) Refuse();
  GoTo(position_ - 1);
}

void SqliteRecordset::doMoveNext() {
  RequireOpen();
  // Moving next from the last record reaches position == count, which is EOF.
  if (eof()) Refuse();
  GoTo(position_ + 1);
}

void SqliteRecordset::doMoveLast() {
  RequireOpen();
  if (cursorType_ == rs::adOpenForwardOnly) Refuse();
  // An empty source gives -1, the same as BOF.
  GoTo(static_cast<int64_t>(Count()) - 1);
}

void SqliteRecordset::requery() {
  RequireOpen();
  // Pending changes are never dropped unasked: save or cancel them first.
  if (!pending_.empty()) Refuse();
  if (rowidName_.empty()) {
    db_->StartStatement();
    Statement all(*db_, "SELECT * FROM " + quotedSource_);
    std::vector<std::vector<Cell>> rows;
    while (all.Step()) {
      std::vector<Cell> row(columns_.size());
      // Columns stay as found at open; if the source now has fewer, the missing cells stay empty.
      for (size_t i = 0; i < columns_.size() && i < static_cast<size_t>(sqlite3_column_count(all.get())); ++i)
        row[i].value = ReadValue(all.get(), static_cast<int>(i), columns_[i].type);
      rows.push_back(std::move(row));
    }
    rows_ = std::move(rows);
  } else {
    ReadKeys();
  }
  // The position always returns to the first record.
  position_ = Count() != 0 ? 0 : -1;
  ReadCurrent();
  raiseChangeComplete(rs::adRsnRequery);
}

void SqliteRecordset::close() {
  if (!open_) return;
  open_ = false;
  pending_.clear();
  Finalize();
  keys_.clear();
  rows_.clear();
  current_.clear();
  position_ = -1;
  // Drops this recordset's share of the connection, which closes once no other holder remains.
  // fields_ is kept, but every field now refuses through RequireOpen.
  db_.reset();
  raiseChangeComplete(rs::adRsnClose);
}

}  // namespace zkprop

// A recordset over one table or view of an SQLite database, read and written
// through SQLite's C library. The database is untrusted: defensive mode, no
// trusted schema, no extensions, a bound on the work of every statement and on
// the length of every value.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Recordset.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zkprop {

// One connection to a database, shared by the recordsets opened on it.
class SqliteDatabase : public std::enable_shared_from_this<SqliteDatabase> {
 public:
  // The progress handler's bound: a statement is interrupted after about this
  // many virtual machine steps.
  static constexpr int64_t kDefaultWorkLimit = 200'000'000;
  // The longest text or blob read or written.
  static constexpr int kMaxValueLength = 16 * 1024 * 1024;

  // An existing database file (none is created); UTF-8 path. readOnly opens it read-only.
  static std::shared_ptr<SqliteDatabase> Open(const std::string& path, bool readOnly = false,
                                              int64_t workLimit = kDefaultWorkLimit);
  // A copy of a database image held in memory.
  static std::shared_ptr<SqliteDatabase> OpenMemory(const std::vector<uint8_t>& image,
                                                    int64_t workLimit = kDefaultWorkLimit);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // The names of the database's tables and views (its own sqlite_ tables left out).
  std::vector<std::u16string> SourceNames();

  sqlite3* handle() const { return db_; }
  // Starts the work count of one statement.
  void StartStatement() { steps_ = 0; }
  // An AutomationError of SQLite's last failure on this connection.
  [[noreturn]] void Fail(int rc) const;

 private:
  SqliteDatabase(sqlite3* db, int64_t workLimit);
  void Configure();
  static int Progress(void* self);
  sqlite3* db_;
  int64_t workLimit_;
  int64_t steps_ = 0;
};
using SqliteDatabaseRef = std::shared_ptr<SqliteDatabase>;

class SqliteRecordset : public Recordset {
 public:
  // Opens a table or view by name on a database (static and optimistic by default).
  static std::shared_ptr<SqliteRecordset> Open(const SqliteDatabaseRef& database, std::u16string_view source,
                                               int32_t cursorType = rs::adOpenStatic,
                                               int32_t lockType = rs::adLockOptimistic);
  // The same on a database file of its own (read-only for the read-only lock).
  static std::shared_ptr<SqliteRecordset> Open(const std::string& path, std::u16string_view source,
                                               int32_t cursorType = rs::adOpenStatic,
                                               int32_t lockType = rs::adLockOptimistic);
  ~SqliteRecordset() override;

  int32_t state() const override;
  bool bof() const override;
  bool eof() const override;
  int32_t absolutePosition() const override;
  int32_t recordCount() const override;
  int32_t cursorType() const override { return cursorType_; }
  int32_t lockType() const override { return lockType_; }
  bool supports(int32_t mask) const override;
  std::vector<FieldRef> fields() const override;
  FieldRef field(std::u16string_view name) const override;
  void update() override;
  void requery() override;
  void close() override;

  // Drops the pending changes of the current record.
  void cancelUpdate();
  // Writes the pending changes of every record in one transaction (batch lock).
  void updateBatch();
  // Drops every pending change.
  void cancelBatch();
  // Whether the source can be written at all (a table with rowids, a lock that writes).
  bool writable() const;

  // For the fields.
  struct Column {
    std::u16string name;
    std::string quoted;  // the name as an SQL identifier
    int32_t type = rs::adLongVarBinary;
    int32_t definedSize = 0;
    int32_t attributes = 0;
  };
  const Column& column(size_t index) const { return columns_.at(index); }
  px::automation::Variant value(size_t column) const;
  void setValue(size_t column, const px::automation::Variant& value);

 protected:
  void doSetAbsolutePosition(int32_t position) override;
  void doMoveFirst() override;
  void doMovePrevious() override;
  void doMoveNext() override;
  void doMoveLast() override;

 private:
  SqliteRecordset() = default;
  struct Cell {
    px::automation::Variant value;
    std::optional<px::automation::AutomationError> error;
  };
  void Load(const SqliteDatabaseRef& database, std::u16string_view source);
  void ReadKeys();
  void ReadCurrent();
  void RequireOpen() const;
  [[noreturn]] void Refuse() const;
  bool OnRecord() const;
  size_t Count() const;
  int64_t CurrentKey() const;
  // Writes the pending changes of a record by its key (they stay pending on failure).
  void WriteRecord(int64_t key, const std::map<size_t, px::automation::Variant>& changes);
  // Optimistic and pessimistic: a move off a record with pending changes writes them first.
  void FlushBeforeMove();
  void GoTo(int64_t position);
  void Finalize();

  SqliteDatabaseRef db_;
  std::u16string sourceName_;
  std::string quotedSource_;
  std::string rowidName_;  // empty: the source is read once at open
  int32_t cursorType_ = rs::adOpenStatic;
  int32_t lockType_ = rs::adLockOptimistic;
  bool open_ = false;
  std::vector<Column> columns_;
  std::vector<FieldRef> fields_;
  // Rowid sources: the keys in rowid order. Read-once sources: every row.
  std::vector<int64_t> keys_;
  std::vector<std::vector<Cell>> rows_;
  // -1 before the first record, the count after the last.
  int64_t position_ = -1;
  std::vector<Cell> current_;
  bool deleted_ = false;
  std::map<int64_t, std::map<size_t, px::automation::Variant>> pending_;
  sqlite3_stmt* rowStatement_ = nullptr;
};

}  // namespace zkprop

// The SQLite recordset bound to a grid: opening and binding a table of 100,000
// rows and 50 columns, and moving through 10,000 of its records (each move reads
// the record and loads the rows).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PropertyGridCore.h"
#include "SqliteRecordset.h"

using namespace zkprop;
namespace fs = std::filesystem;

namespace {

constexpr int kRows = 100'000;
constexpr int kColumns = 50;

// The table, made once per run in the temporary folder.
const std::string& Database() {
  // The static local runs this lambda once per process, on the first call. The process id in the
  // name keeps concurrent runs on separate files; any old file is removed first.
  static const std::string path = [] {
    const fs::path p = fs::temp_directory_path() / ("bench_zkprop_sqlite_" + std::to_string(::getpid()) + ".db");
    fs::remove(p);
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    std::string create = "CREATE TABLE t (id INTEGER PRIMARY KEY";
    std::string insert = "INSERT INTO t VALUES (NULL";
    // Columns 1..49 cycle text, integer, real: c = 1 gives s1 VARCHAR(40), c = 2 gives i2 INTEGER,
    // c = 3 gives r3 REAL; with id that makes 50.
    for (int c = 1; c < kColumns; ++c) {
      const std::string n = std::to_string(c);
      create += c % 3 == 0 ? ", r" + n + " REAL" : c % 3 == 1 ? ", s" + n + " VARCHAR(40)" : ", i" + n + " INTEGER";
      // One bound parameter fills every column: row 7 gets 'text 7', 7 and 3.5, and the NULL id
      // takes the next row id.
      insert += c % 3 == 0 ? ", ?1 * 0.5" : c % 3 == 1 ? ", 'text ' || ?1" : ", ?1";
    }
    sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
    // BEGIN and COMMIT put all 100,000 inserts in one transaction; one prepared statement is
    // reused through reset.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &s, nullptr);
    for (int r = 0; r < kRows; ++r) {
      sqlite3_bind_int(s, 1, r);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The exit handler rebuilds the same path from getpid, since the lambda captures nothing.
    std::atexit([] { fs::remove(fs::temp_directory_path() / ("bench_zkprop_sqlite_" + std::to_string(::getpid()) + ".db")); });
    return p.string();
  }();
  return path;
}

void BM_OpenAndBind(benchmark::State& state) {
  const std::string& path = Database();
  for (auto _ : state) {
    PropertyGridCore grid(nullptr, nullptr, nullptr);
    grid.InitControl();
    // Open and bind both fall inside the timed loop, together with building the grid.
    grid.LoadRecordset(SqliteRecordset::Open(path, u"t"));
    benchmark::DoNotOptimize(grid.Properties()->Count());
  }
}
BENCHMARK(BM_OpenAndBind)->Unit(benchmark::kMillisecond);

void BM_MoveThroughRecords(benchmark::State& state) {
  const std::string& path = Database();
  PropertyGridCore grid(nullptr, nullptr, nullptr);
  grid.InitControl();
  // The recordset is opened and bound once, outside timing; each iteration is moveFirst plus 9,999
  // moveNext calls, 10,000 positions in all.
  auto r = SqliteRecordset::Open(path, u"t");
  grid.LoadRecordset(r);
  constexpr int kMoves = 10'000;
  for (auto _ : state) {
    r->moveFirst();
    for (int i = 1; i < kMoves; ++i) r->moveNext();
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
  state.SetLabel("items: moves");
}
BENCHMARK(BM_MoveThroughRecords)->Unit(benchmark::kMillisecond);

// The recordset alone, without a grid.
void BM_MoveRecordsetOnly(benchmark::State& state) {
  auto r = SqliteRecordset::Open(Database(), u"t");
  constexpr int kMoves = 10'000;
  for (auto _ : state) {
    r->moveFirst();
    for (int i = 1; i < kMoves; ++i) r->moveNext();
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_MoveRecordsetOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// Unlike the Qt benchmarks, no application object is created here.
BENCHMARK_MAIN();

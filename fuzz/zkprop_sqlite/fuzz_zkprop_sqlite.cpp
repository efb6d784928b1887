// Opens arbitrary bytes as an SQLite database held in memory (with the switches
// of a file), binds every table and view to a grid, moves from the first record
// to the last and writes one field back through the grid. Every failure must be
// an AutomationError.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PropertyGridCore.h"
#include "SqliteRecordset.h"

using namespace zkprop;
using namespace px::automation;

namespace {

// Enough for every seed; small so that a heavy statement ends quickly.
constexpr int64_t kWorkLimit = 2'000'000;
constexpr int kMaxMoves = 200;

template <class F>
void Try(F&& f) {
  try {
    f();
  } catch (const AutomationError&) {
  }
}

void Bind(const SqliteDatabaseRef& db, const std::u16string& source, int32_t cursor, int32_t lock) {
  std::shared_ptr<SqliteRecordset> r;
  Try([&] { r = SqliteRecordset::Open(db, source, cursor, lock); });
  if (!r) return;
  PropertyGridCore grid(nullptr, nullptr, nullptr);
  grid.InitControl();
  Try([&] { grid.LoadRecordset(r); });
  Try([&] { r->moveFirst(); });
  for (int i = 0; i < kMaxMoves && !r->eof(); ++i) Try([&] { r->moveNext(); });
  Try([&] { r->moveLast(); });
  Try([&] { r->movePrevious(); });
  Try([&] { r->setAbsolutePosition(1); });
  for (const CPropertyRef& p : *grid.Properties()) {
    if (p->ReadOnly()) continue;
    Try([&] { p->SetValue(Variant(u"fz")); });
    break;
  }
  Try([&] { r->updateBatch(); });
  Try([&] { r->requery(); });
  r->cancelBatch();
  r->close();
  if (r->state() != 0 || !r->bof() || !r->eof()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> image(data, data + size);
  SqliteDatabaseRef db;
  Try([&] { db = SqliteDatabase::OpenMemory(image, kWorkLimit); });
  if (!db) return 0;
  std::vector<std::u16string> names;
  Try([&] { names = db->SourceNames(); });
  for (size_t i = 0; i < names.size() && i < 16; ++i) {
    Bind(db, names[i], rs::adOpenStatic, static_cast<int32_t>(1 + i % 4));
    if (i == 0) Bind(db, names[i], rs::adOpenForwardOnly, rs::adLockOptimistic);
  }
  return 0;
}

// The grid's object model with many properties: adding, keyed lookups (which
// must not grow with the count) and walking the rows in display order.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CNodes.h"
#include "CProperties.h"
#include "automation/Text.h"

using namespace zkprop;
using px::automation::Widen;

namespace {

// GridOwner whose notification callbacks are all empty, so the benchmarks time only collection and
// node work; it owns the CProperties it returns from Properties().
class Owner : public GridOwner {
 public:
  // props is tied to this owner before any Add; CutLinks runs in the destructor body, before the
  // props member itself is destroyed.
  Owner() { props.init(OwnerLink()); }
  ~Owner() override { CutLinks(); }
  void PropertyChanged(const CPropertyRef&) override {}
  void PropertyChangedEx(const CPropertyRef&, const std::u16string&) override {}
  void NodePropertyChanged(const CNodeRef&, const std::u16string&) override {}
  void NodeStateChanging(const CNodeRef&, bool&) override {}
  void PropertyAddedEx(const CPropertyRef&, const CPropertyRef&) override {}
  void PropertyDeleted(const CPropertyRef&) override {}
  void PropertiesCleared() override {}
  OLE_COLOR PropertyBackColor() const override { return 0; }
  OLE_COLOR PropertyForeColor() const override { return 0; }
  std::u16string GetEditorParam(int32_t, std::u16string_view) override { return u""; }
  CProperties* Properties() override { return &props; }
  CProperties props;
};

// Distinct name per index: 0 gives "Prop0", 42 gives "Prop42".
std::u16string Name(int i) { return Widen("Prop" + std::to_string(i)); }

// A fresh Owner each iteration means every run of adds starts from an empty collection, and the
// owner's construction and destruction are timed too; items per iteration is n, so the rate reads
// as adds per second.
void BM_AddProperties(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Owner owner;
    // Each property gets value i, category "Cat" and its own user key "K<i>", so no two keys
    // collide.
    for (int i = 0; i < n; ++i) owner.props.Add(Name(i), i, u"Cat", Widen("K" + std::to_string(i)));
    benchmark::DoNotOptimize(owner.props.Count());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddProperties)->Arg(1000)->Arg(10000);

// Keys are read back from the added properties rather than rebuilt, so the timed loop asks for
// exactly what the collection stored; all building happens before timing starts.
void BM_LookupByUserAndInternalKey(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Owner owner;
  std::vector<std::u16string> userKeys, internalKeys;
  for (int i = 0; i < n; ++i) {
    auto p = owner.props.Add(Name(i), i, u"Cat", Widen("K" + std::to_string(i)));
    userKeys.push_back(p->Key());
    internalKeys.push_back(p->InternalKey());
  }
  for (auto _ : state)
    for (int i = 0; i < n; ++i) {
      benchmark::DoNotOptimize(owner.props.Item(userKeys[static_cast<size_t>(i)]));
      benchmark::DoNotOptimize(owner.props.ItemByInternalKey(internalKeys[static_cast<size_t>(i)]));
    }
  // Each iteration makes 2n lookups, e.g. 20,000 for n = 10,000, so the items rate is the
  // per-lookup rate.
  state.SetItemsProcessed(state.iterations() * n * 2);  // time per lookup stays flat as n grows
}
BENCHMARK(BM_LookupByUserAndInternalKey)->Arg(1000)->Arg(10000);

void BM_WalkRowsInDisplayOrder(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Owner owner;
  CNodes nodes;
  nodes.init(owner.OwnerLink(), 1);
  // 100 categories with n / 100 rows each.
  CNodeRef category;
  for (int i = 0; i < n; ++i) {
    // A category opens at i = 0, 100, 200, ..., so n = 1,000 gives 10 categories, each holding the
    // 100 rows that follow it.
    if (i % 100 == 0) {
      std::u16string key = Widen("C" + std::to_string(i));
      // Categories go in at top level (no parent, relation 0) with the same string as key and
      // text; rows then attach as children of the latest category.
      category = nodes.Add(nullptr, 0, key, key, u"", kCategoryRow);
    }
    std::u16string key = Name(i);
    nodes.Add(category, zkRelChild, key, key, {}, kPropertyRow);
  }
  for (auto _ : state) {
    int count = 0;
    // Follows NextVisible from FirstNode until it yields nothing; the count is passed to
    // DoNotOptimize so the walk is not optimised away.
    for (auto row = nodes.FirstNode(); row; row = row->NextVisible()) ++count;
    benchmark::DoNotOptimize(count);
  }
  // One item per property row plus one per category row: n = 1,000 gives 1,010.
  state.SetItemsProcessed(state.iterations() * (n + n / 100));
}
BENCHMARK(BM_WalkRowsInDisplayOrder)->Arg(1000)->Arg(10000);

}  // namespace

// ---- the grid core: building, sorting and removing rows ----
#include "PropertyGridCore.h"

namespace {

// Path "Group<i % 10>|Sub<i % 50>", e.g. i = 37 gives "Group7|Sub37"; since i % 10 equals (i % 50)
// % 10, only 50 distinct paths occur.
std::u16string Category(int i) { return Widen("Group" + std::to_string(i % 10) + "|Sub" + std::to_string(i % 50)); }

// 1,000 properties in 50 two-level categories, added under LockRefresh; then
// deleted one by one (or cleared).
void GridAdd(benchmark::State& state, bool sorted, bool deleteOneByOne) {
  // The grid is built and initialised inside the timed loop; LockRefresh, Sorted and the
  // categorised view are all set before the first Add.
  for (auto _ : state) {
    PropertyGridCore grid(nullptr, nullptr, nullptr);
    grid.InitControl();
    grid.settings().LockRefresh = true;
    grid.settings().Sorted = sorted;
    grid.SetActiveView(zkCatagorized);
    // Adds use the categorised view set just above.
    for (int i = 0; i < 1000; ++i) grid.Properties()->Add(Name(i), i, Category(i));
    if (deleteOneByOne)
      while (grid.Properties()->Count() > 0) grid.Properties()->Remove(1);
    else
      grid.Properties()->Clear();
    benchmark::DoNotOptimize(grid.CategorizedNodes().Count());
  }
}
// The four variants cover unsorted or sorted, crossed with one-by-one delete or a single Clear.
void BM_GridAddUnsortedThenDelete(benchmark::State& s) { GridAdd(s, false, true); }
void BM_GridAddSortedThenDelete(benchmark::State& s) { GridAdd(s, true, true); }
void BM_GridAddUnsortedThenClear(benchmark::State& s) { GridAdd(s, false, false); }
void BM_GridAddSortedThenClear(benchmark::State& s) { GridAdd(s, true, false); }
BENCHMARK(BM_GridAddUnsortedThenDelete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridAddSortedThenDelete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridAddUnsortedThenClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridAddSortedThenClear)->Unit(benchmark::kMillisecond);

// 1,000 properties on one level, added in reverse name order with Sorted on.
void BM_GridAddReverseSorted(benchmark::State& state) {
  for (auto _ : state) {
    PropertyGridCore grid(nullptr, nullptr, nullptr);
    grid.InitControl();
    grid.settings().LockRefresh = true;
    grid.settings().Sorted = true;
    // Names run from "P1999" down to "P1000", so with Sorted on every add lands before all earlier
    // ones; the fixed four-digit suffix keeps string order equal to numeric order.
    for (int i = 999; i >= 0; --i) grid.Properties()->Add(Widen("P" + std::to_string(1000 + i)), i);
    benchmark::DoNotOptimize(grid.AlphabeticNodes().Count());
  }
}
BENCHMARK(BM_GridAddReverseSorted)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- the grid core: layout, hit testing and scrolling over 5,000 rows ----
namespace {

// A tree window 400 x 600 pixels with 18-pixel rows and 5,000 properties.
struct Metrics5000 : GridMetrics {
  // Text is 6 pixels per character by 13 high: "Prop42" measures 36 x 13.
  px::gdi::Point TextExtent(std::u16string_view t, const px::automation::StdFontRef&, bool, bool) override {
    return {static_cast<int32_t>(t.size()) * 6, 13};
  }
  int32_t AgHeight(const px::automation::StdFontRef&) override { return 14; }
  int32_t WrappedTextHeight(std::u16string_view, const px::automation::StdFontRef&, int32_t) override { return 13; }
  int32_t VScrollWidth() override { return 17; }
  int32_t FrameThickness() override { return 4; }
};
struct SizedView : GridView {
  void InvalidateRect(const px::gdi::Rect&) override {}
  void InvalidateFrom(int32_t) override {}
  void RepaintTree() override {}
  void RepaintHeaders() override {}
  void RepaintTabs() override {}
  void RepaintDescription() override {}
  void Refresh() override {}
  void FocusTree() override {}
  // Every window reports the same 400 x 600 client size.
  px::gdi::Point ClientSize(GridWindow) override { return {400, 600}; }
};

struct BigGrid {
  // metrics and view are declared before grid, so both exist when grid's initialiser takes the
  // address of view.
  Metrics5000 metrics;
  SizedView view;
  PropertyGridCore grid{nullptr, &view, nullptr};
  BigGrid() {
    grid.SetMetrics(&metrics);
    grid.InitControl();
    grid.settings().ShowTabs = false;
    grid.ContainerSplitter().HidePane(CSplitter::kBottomPane);
    // The 5,000 adds run with refresh locked; it is unlocked before the single OnResize call.
    grid.settings().LockRefresh = true;
    for (int i = 0; i < 5000; ++i) grid.Properties()->Add(Name(i), i);
    grid.settings().LockRefresh = false;
    grid.OnResize();
  }
};

// Times UpdateVisibleNodes alone, repeated on a grid that does not change between calls.
void BM_UpdateVisibleNodes5000(benchmark::State& state) {
  BigGrid g;
  for (auto _ : state) g.grid.UpdateVisibleNodes();
}
BENCHMARK(BM_UpdateVisibleNodes5000)->Unit(benchmark::kMicrosecond);

void BM_NodeFromPointLastVisibleRow5000(benchmark::State& state) {
  BigGrid g;
  // Scrolled to the maximum so the window shows the end of the list; y = 590 lies 10 pixels above
  // the bottom of the 600-pixel client area.
  g.grid.SetScrollValue(g.grid.ScrollBar().Max);
  for (auto _ : state) benchmark::DoNotOptimize(g.grid.NodeFromPoint(50, 590));
}
BENCHMARK(BM_NodeFromPointLastVisibleRow5000)->Unit(benchmark::kMicrosecond);

// One notch at a time from the first row to the last.
void BM_WheelTopToBottom5000(benchmark::State& state) {
  BigGrid g;
  for (auto _ : state) {
    // Back to the top each iteration; every notch is a -120 wheel delta, and the number of notches
    // per iteration depends on how far one notch scrolls.
    g.grid.SetScrollValue(0);
    while (g.grid.ScrollBar().Value < g.grid.ScrollBar().Max) g.grid.OnMouseWheel(-120);
  }
}
BENCHMARK(BM_WheelTopToBottom5000)->Unit(benchmark::kMillisecond);

}  // namespace

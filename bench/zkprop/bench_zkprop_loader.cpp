// The object loader on the grid core: one object of many members at depth 1,
// a tree of objects loaded three levels deep, and an endless tree loaded until
// the grid's row limit. Each iteration is one
// clearing load, the rows of the previous one removed first.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "PropertyGridCore.h"
#include "automation/Text.h"
#include "automation/TypeInfo.h"

using namespace zkprop;
using namespace px::automation;

namespace {

// An object of `count` 32-bit members, each with a get and a let.
struct Wide : ReflectedObject {
  std::vector<int32_t> values;
  explicit Wide(int count) : values(static_cast<size_t>(count)) {
    for (int i = 0; i < count; ++i)
      AddProperty(Widen("Member" + std::to_string(i)), 3, [this, i] { return Variant(values[size_t(i)]); },
                  [this, i](const Variant& v) { values[size_t(i)] = v.toInt32(); });
  }
};

// A node whose `fanout` members are nodes of the next level, and one value.
struct Tree : ReflectedObject {
  std::vector<std::shared_ptr<Tree>> children;
  Tree(int fanout, int levels) {
    AddProperty(u"Value", 3, [] { return Variant(int32_t{1}); }, [](const Variant&) {});
    if (levels <= 1) return;
    for (int i = 0; i < fanout; ++i) {
      children.push_back(std::make_shared<Tree>(fanout, levels - 1));
      AddProperty(Widen("Child" + std::to_string(i)), 9, [this, i] { return Variant(children[size_t(i)]); });
    }
  }
};

// A node whose two object members are new nodes on every read: loaded without a
// depth limit, it fills the grid to its row limit with rows some 60 levels deep.
struct Branch : ReflectedObject {
  Branch() {
    AddProperty(u"Name", 8, [] { return Variant(u"n"); });
    AddProperty(u"Left", 9, [] { return Variant(ObjectRef(std::make_shared<Branch>())); });
    AddProperty(u"Right", 9, [] { return Variant(ObjectRef(std::make_shared<Branch>())); });
  }
};

void Load(benchmark::State& state, const ObjectRef& object, int32_t depth) {
  PropertyGridCore grid(nullptr, nullptr, nullptr);
  grid.InitControl();
  grid.LetInspectionDepth(depth);
  for (auto _ : state) {
    grid.LoadObjectProperties(object);
    benchmark::DoNotOptimize(grid.Properties()->Count());
  }
  state.counters["rows"] = grid.Properties()->Count();
}

void BM_LoadWideObject(benchmark::State& state) { Load(state, std::make_shared<Wide>(1000), 1); }
BENCHMARK(BM_LoadWideObject)->Unit(benchmark::kMillisecond);

void BM_LoadTree20x20x20(benchmark::State& state) { Load(state, std::make_shared<Tree>(20, 4), 3); }
BENCHMARK(BM_LoadTree20x20x20)->Unit(benchmark::kMillisecond);

void BM_LoadToRowLimit(benchmark::State& state) { Load(state, std::make_shared<Branch>(), 1000000); }
BENCHMARK(BM_LoadToRowLimit)->Unit(benchmark::kMillisecond);

}  // namespace

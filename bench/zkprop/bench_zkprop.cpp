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

class Owner : public GridOwner {
 public:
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

std::u16string Name(int i) { return Widen("Prop" + std::to_string(i)); }

void BM_AddProperties(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Owner owner;
    for (int i = 0; i < n; ++i) owner.props.Add(Name(i), i, u"Cat", Widen("K" + std::to_string(i)));
    benchmark::DoNotOptimize(owner.props.Count());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddProperties)->Arg(1000)->Arg(10000);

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
    if (i % 100 == 0) {
      std::u16string key = Widen("C" + std::to_string(i));
      category = nodes.Add(nullptr, 0, key, key, u"", kCategoryRow);
    }
    std::u16string key = Name(i);
    nodes.Add(category, zkRelChild, key, key, {}, kPropertyRow);
  }
  for (auto _ : state) {
    int count = 0;
    for (auto row = nodes.FirstNode(); row; row = row->NextVisible()) ++count;
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * (n + n / 100));
}
BENCHMARK(BM_WalkRowsInDisplayOrder)->Arg(1000)->Arg(10000);

}  // namespace

// Filling a list box with data items, and reading the data of its last item:
// the read is keyed by the item's text, so its cost must not grow with the
// number of items.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "zklist/ZkListBox.h"

namespace {

using px::automation::Variant;

std::u16string Text(int i) {
  const std::string s = "Item " + std::to_string(i);
  return std::u16string(s.begin(), s.end());
}

// n AddItemEx calls on an empty list; time per call.
void BM_AddItemEx(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  zk::ZkListBox box;
  for (auto _ : state) {
    state.PauseTiming();
    box.Clear();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) box.AddItemEx(Text(i), Variant(int32_t(i)));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddItemEx)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ItemData of the last item of a list of n items; time per call.
void BM_ItemDataOfLast(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  zk::ZkListBox box;
  for (int i = 0; i < n; ++i) box.AddItemEx(Text(i), Variant(int32_t(i)));
  for (auto _ : state) benchmark::DoNotOptimize(box.ItemData(n - 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemDataOfLast)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The list editor on a list property of 10,000 items: filling the list
// (Reset) and selecting the item of a value (Value write), time per call.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <string>

#include "Cp1252.h"
#include "ListEditor.h"

namespace {

using namespace zkprop;
using px::automation::Variant;

struct Lista {
  QWidget padre;
  zk::ZkListBox* lista = new zk::ZkListBox(&padre);
  CListEditor editor;
  CPropertyRef propiedad = std::make_shared<CProperty>();
  Lista() {
    editor.ListEdit(lista);
    propiedad->SetEditorType(zkListEditor);
    for (int32_t i = 0; i < 10000; ++i) propiedad->ListItems().Add(px::utf8_to_utf16(std::to_string(i)), Variant(i));
  }
};

void BM_Reset_10000(benchmark::State& s) {
  Lista l;
  for (auto _ : s) l.editor.Reset(l.propiedad, nullptr);
}
BENCHMARK(BM_Reset_10000)->Unit(benchmark::kMillisecond);

void BM_Valor_10000(benchmark::State& s) {
  Lista l;
  l.editor.Reset(l.propiedad, nullptr);
  // The last item's value, then a value no item holds (an extra first item each time).
  const Variant valor = s.range(0) ? Variant(int32_t{9999}) : Variant(u"none");
  for (auto _ : s) {
    if (!s.range(0)) {
      s.PauseTiming();
      l.editor.Reset(l.propiedad, nullptr);
      s.ResumeTiming();
    }
    l.editor.SetValue(valor);
  }
}
BENCHMARK(BM_Valor_10000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The widget canvas's select tool on a page of 500 widgets: one pointer
// move of a move drag (the outlines of every selected widget erased and
// drawn again), and the release of a rubber band over all of them, without
// and with Ctrl (a Ctrl band redraws the page once).
#include <benchmark/benchmark.h>

#include "Banco_Widgetedit.h"

using namespace pic;
using namespace pic::prueba;

namespace {

constexpr int kWidgets = 500;

void llena(Banco_Widgetedit& b) {
  for (int k = 0; k < kWidgets; ++k)
    b.Agrega(W_CAJA_BOTONES, 10 + (k % 25) * 24, 10 + (k / 25) * 20, 20, 16, static_cast<int16_t>(k + 1));
}

void BM_MoveDragStep(benchmark::State& s) {
  Banco_Widgetedit b;
  llena(b);
  for (int32_t i = 1; i <= kWidgets; ++i) b.Selecciona({i});
  b.lado.Dibuja_WGD(0);
  b.arrastra(15, 15, {{20, 20}});
  float x = 20;
  for (auto _ : s) {
    x = x == 20 ? 30 : 20;
    b.mueve(x, 25, 1);
  }
  s.SetItemsProcessed(s.iterations() * kWidgets);
}
BENCHMARK(BM_MoveDragStep);

void BM_BandRelease(benchmark::State& s) {
  const int16_t shift = static_cast<int16_t>(s.range(0));
  Banco_Widgetedit b;
  llena(b);
  b.lado.Dibuja_WGD(0);
  for (auto _ : s) {
    s.PauseTiming();
    for (int32_t i = 1; i <= kWidgets; ++i) b.W(i).Seleccionado = 0;
    b.app.widgets.Seleccion_Widgets.clear();
    b.arrastra(2, 2, {{620, 420}}, shift);
    s.ResumeTiming();
    b.suelta(620, 420, shift);
  }
  s.SetItemsProcessed(s.iterations() * kWidgets);
}
BENCHMARK(BM_BandRelease)->Arg(0)->Arg(2)->ArgNames({"shift"});

}  // namespace

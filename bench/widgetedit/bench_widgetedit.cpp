// The widget canvas's select tool on a page of the most widgets a page may
// hold (501): one pointer move of a move drag (the outlines of every selected
// widget erased and drawn again), of a band and of a resize, the release of a
// band over all of them, without and with Ctrl (a Ctrl band redraws the page
// once), and the Ctrl+arrow nudge of the whole selection.
//
// Every benchmark but the plain redraw reports `per_redraw`: its time per step
// over the time of a redraw of the same page with nothing selected, measured
// in the same run (the median of a few redraws taken when the benchmark sets
// up), so that the figure holds on any machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "Banco_Widgetedit.h"
#include "Por_Redibujo.h"

using namespace pic;
using namespace pic::prueba;
using pic::banco::mediana_cpu;
using pic::banco::Por_Redibujo;

namespace {

constexpr int kWidgets = 501;
constexpr int16_t kCtrl = 2;

void llena(Banco_Widgetedit& b) {
  for (int k = 0; k < kWidgets; ++k)
    b.Agrega(W_CAJA_BOTONES, 10 + (k % 25) * 24, 10 + (k / 25) * 20, 20, 16, static_cast<int16_t>(k + 1));
}

void selecciona_todos(Banco_Widgetedit& b) {
  for (int32_t i = 1; i <= kWidgets; ++i) b.Selecciona({i});
}

// The test fixture's stand-ins of the window record every call for the
// tests to read; a benchmark's thousands of steps would grow those records
// all run long (a window keeps only its last text), so each step starts from
// empty ones.
void olvida(Banco_Widgetedit& b) {
  b.lado.panel1.clear();
  b.lado.guardado.clear();
  b.lado.emergentes.clear();
  b.controles.deshacer.clear();
  b.controles.rehacer.clear();
}

// The median time of a redraw of the full page, nothing selected.
double redibujo_plano() {
  Banco_Widgetedit b;
  llena(b);
  b.lado.Dibuja_WGD(0);
  return mediana_cpu([&] { b.lado.Dibuja_WGD(0); });
}

void BM_WidgetPageRedraw(benchmark::State& s) {
  Banco_Widgetedit b;
  llena(b);
  for (auto _ : s) b.lado.Dibuja_WGD(0);
}
BENCHMARK(BM_WidgetPageRedraw);

// The same redraw with every widget selected: the page, then each widget's
// handles, menus and panel text. The Ctrl band's release and the nudge end in
// this redraw, so it is the least they can cost.
void BM_WidgetPageRedrawAllSelected(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Widgetedit b;
  llena(b);
  selecciona_todos(b);
  for (auto _ : s) {
    b.lado.Dibuja_WGD(0);
    olvida(b);
  }
  pr.fija(s);
}
BENCHMARK(BM_WidgetPageRedrawAllSelected);

void BM_MoveDragStep(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Widgetedit b;
  llena(b);
  selecciona_todos(b);
  b.lado.Dibuja_WGD(0);
  b.arrastra(15, 15, {{20, 20}});
  float x = 20;
  for (auto _ : s) {
    x = x == 20 ? 30 : 20;
    b.mueve(x, 25, 1);
    olvida(b);
  }
  s.SetItemsProcessed(s.iterations() * kWidgets);
  pr.fija(s);
}
BENCHMARK(BM_MoveDragStep);

// A band drag's pointer move over the full page: the band erased and drawn.
void BM_BandStep(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Widgetedit b;
  llena(b);
  b.lado.Dibuja_WGD(0);
  b.arrastra(2, 2, {{300, 200}});
  float x = 620;
  for (auto _ : s) {
    x = x == 620 ? 610 : 620;
    b.mueve(x, 430, 1);
    olvida(b);
  }
  pr.fija(s);
}
BENCHMARK(BM_BandStep);

void BM_BandRelease(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  const int16_t shift = static_cast<int16_t>(s.range(0));
  Banco_Widgetedit b;
  llena(b);
  b.lado.Dibuja_WGD(0);
  for (auto _ : s) {
    s.PauseTiming();
    for (int32_t i = 1; i <= kWidgets; ++i) b.W(i).Seleccionado = 0;
    b.app.widgets.Seleccion_Widgets.clear();
    olvida(b);
    b.arrastra(2, 2, {{620, 430}}, shift);
    s.ResumeTiming();
    b.suelta(620, 430, shift);
  }
  s.SetItemsProcessed(s.iterations() * kWidgets);
  pr.fija(s);
}
BENCHMARK(BM_BandRelease)->Arg(0)->Arg(kCtrl)->ArgNames({"shift"});

// A resize drag's pointer move: one selected widget's box from its anchor.
void BM_ResizeStep(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Widgetedit b;
  llena(b);
  b.Selecciona({263});
  b.lado.Dibuja_WGD(0);
  // Widget 263 (row 10, column 12): its bottom-right corner at (317, 225).
  b.arrastra(317, 225, {{320, 228}});
  if (!b.app.edicion.Estirando_Entidad) s.SkipWithError("not resizing");
  float x = 320;
  for (auto _ : s) {
    x = x == 320 ? 330 : 320;
    b.mueve(x, 230, 1);
    olvida(b);
  }
  pr.fija(s);
}
BENCHMARK(BM_ResizeStep);

// Ctrl+Right and Ctrl+Left in turn with every widget selected: the move, the
// redraw with the handles, the grid refill and the undo snapshot.
void BM_Nudge(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Widgetedit b;
  llena(b);
  selecciona_todos(b);
  b.lado.Dibuja_WGD(0);
  int16_t tecla = 39;
  for (auto _ : s) {
    b.lienzo.KeyDown(tecla, kCtrl);
    olvida(b);
    tecla = tecla == 39 ? 37 : 39;
  }
  pr.fija(s);
}
BENCHMARK(BM_Nudge);

}  // namespace

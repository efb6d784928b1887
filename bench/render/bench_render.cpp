// Time per redraw of a full page: 800 records of mixed types with texts, at
// each zoom level, on the 641 x 336 page canvas.
#include <benchmark/benchmark.h>

#include "../../tests/render/Pagina_Mixta.h"
#include "render/Dibujo.h"
#include "render/Fuente_CNC.h"
#include "render/Vista.h"

namespace {

using namespace pic;

void BM_Dibuja_Pantalla(benchmark::State& state) {
  prueba::Banco b;
#ifdef PX_FONTSPX15_DIR
  Fuente_CNC fuente({PX_FONTSPX15_DIR});
  b.vista.Fuente = &fuente;
#endif
  prueba::Llena_Pagina_Mixta(b);
  for (int64_t n = 1; n < state.range(0); n *= 2) Cambia_Zoom(b.ctx, true);
  for (auto _ : state) Dibuja_Pantalla(b.ctx, b.pan, false);
  state.SetLabel("zoom " + std::to_string(b.vista.Nivel_Zoom));
}
BENCHMARK(BM_Dibuja_Pantalla)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

// The page canvas editing: selection on a page of 800 records (arcs,
// 256-point filled polygons and texts, none under the pointer), moving 800
// selected records, drawing by clicks and stretching.
//
// Every benchmark but the plain redraw reports `per_redraw`: its time per step
// over the time of a plain redraw of the 800-record page, measured in the same
// run (the median of a few redraws taken when the benchmark sets up), so that
// the figure holds on any machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "Banco_Lienzo.h"
#include "Por_Redibujo.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"

using namespace pic;
using namespace pic::prueba;
using pic::banco::mediana_cpu;
using pic::banco::Por_Redibujo;

namespace {

void llena(Banco_Lienzo& b) {
  for (int k = 0; k < 800; ++k) {
    const int16_t x = static_cast<int16_t>(20 + (k * 37) % 560);
    const int16_t y = static_cast<int16_t>(20 + (k * 53) % 260);
    switch (k % 3) {
      case 0: {
        Entidad a = registro(3, {{static_cast<int16_t>(x + 30), y}, {x, static_cast<int16_t>(y + 30)}});
        a.Lista_Puntos[0] = {30, 1};
        a.Lista_Puntos[1] = {x, y};
        a.Lista_Puntos[3] = {x + 30, y};
        a.Lista_Puntos[4] = {x, y - 30};
        b.agrega(a);
        break;
      }
      case 1: {
        std::vector<std::pair<int32_t, int32_t>> t;
        for (int j = 0; j < 256; ++j) {
          const double ang = j * 2 * M_PI / 255;
          t.emplace_back(x + static_cast<int32_t>(std::lround(15 * std::cos(ang))),
                         y + static_cast<int32_t>(std::lround(15 * std::sin(ang))));
        }
        b.agrega(contorno(8, t));
        break;
      }
      default:
        b.agrega(registro(11, {{x, y}, {static_cast<int16_t>(x + 32), static_cast<int16_t>(y + 16)}}));
        break;
    }
  }
}

// The test fixture's stand-ins of the window record every call for the
// tests to read; a benchmark's thousands of steps would grow those records
// all run long (a window keeps only its last text), so each step starts from
// empty ones.
void olvida(Banco_Lienzo& b) {
  b.principal.marcas.clear();
  b.principal.herramientas.clear();
  b.principal.clases.clear();
  b.lado.panel1.clear();
  b.lado.widgets.clear();
}

// The median time of a plain redraw of the 800-record page, nothing selected.
double redibujo_plano() {
  Banco_Lienzo b;
  llena(b);
  Dibuja_Pantalla(b.ctx, b.pan, false);
  return mediana_cpu([&] { Dibuja_Pantalla(b.ctx, b.pan, false); });
}

void BM_PlainRedraw(benchmark::State& s) {
  Banco_Lienzo b;
  llena(b);
  for (auto _ : s) Dibuja_Pantalla(b.ctx, b.pan, false);
}
BENCHMARK(BM_PlainRedraw)->Unit(benchmark::kMillisecond);

void BM_PickMisses(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Lienzo b;
  llena(b);
  for (auto _ : s) {
    b.ctl.Selecciona_Entidad(1, 0, 639, 334, b.pan, 0);
    olvida(b);
  }
  pr.fija(s);
}
BENCHMARK(BM_PickMisses);

void BM_BandOverAll(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  const int16_t shift = static_cast<int16_t>(s.range(0));
  Banco_Lienzo b;
  llena(b);
  for (auto _ : s) {
    b.arrastra(0, 0, 640, 335, 1, shift);
    olvida(b);
  }
  pr.fija(s);
}
BENCHMARK(BM_BandOverAll)->Arg(0)->Arg(kControl)->Unit(benchmark::kMillisecond);

void BM_RedrawAllSelected(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Lienzo b;
  llena(b);
  b.arrastra(0, 0, 640, 335);
  for (auto _ : s) {
    Dibuja_Pantalla(b.ctx, b.pan, false);
    olvida(b);
  }
  pr.fija(s);
}
BENCHMARK(BM_RedrawAllSelected)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// 800 selected: 256-point polylines, ellipses, arcs and filled cylinders.
void llena_movibles(Banco_Lienzo& b) {
  for (int k = 0; k < 800; ++k) {
    const int16_t x = static_cast<int16_t>(40 + (k * 37) % 520);
    const int16_t y = static_cast<int16_t>(40 + (k * 53) % 240);
    switch (k % 4) {
      case 0: {
        std::vector<std::pair<int32_t, int32_t>> t;
        for (int j = 0; j < 256; ++j) t.emplace_back(x + j % 30, y + (j % 2) * 10);
        b.agrega(contorno(2, t));
        break;
      }
      case 1:
        b.agrega(registro(12, {{static_cast<int16_t>(x + 20), y},
                               {x, static_cast<int16_t>(y + 10)},
                               {static_cast<int16_t>(x - 20), y},
                               {x, static_cast<int16_t>(y - 10)}}));
        break;
      case 2: {
        Entidad a = registro(3, {{static_cast<int16_t>(x + 30), y}, {x, static_cast<int16_t>(y + 30)}});
        a.Lista_Puntos[0] = {30, 1};
        a.Lista_Puntos[1] = {x, y};
        a.Lista_Puntos[3] = {x + 30, y};
        a.Lista_Puntos[4] = {x, y - 30};
        b.agrega(a);
        break;
      }
      default: {
        Entidad tapa = contorno(15, {{x, y}, {x + 20, y}, {x + 20, y + 10}, {x, y + 10}, {x, y}});
        tapa.Tamano = 1;
        Entidad cuerpo = contorno(15, {{x, y + 10}, {x + 20, y + 10}, {x + 20, y + 30}, {x, y + 30}, {x, y + 10}});
        cuerpo.Tamano = 2;
        b.agrega(tapa);
        b.agrega(cuerpo);
        break;
      }
    }
  }
  for (int32_t i = 1; i <= b.modelo.Lista_Entidades.count(); ++i) {
    b.modelo.Lista_Entidades[i].Seleccionada = -1;
    b.modelo.Seleccion_Entidades.add(i);
  }
}

void BM_MoveStep(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Lienzo b;
  llena_movibles(b);
  int16_t d = 0;
  for (auto _ : s) {
    d = static_cast<int16_t>((d + 1) % 20);
    b.ctl.Mueve_Entidades_Seleccionadas(d, d, b.pan);
    olvida(b);
  }
  pr.fija(s);
}
BENCHMARK(BM_MoveStep)->Unit(benchmark::kMillisecond);

void BM_MoveEnd(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Lienzo b;
  llena_movibles(b);
  int16_t d = 1;
  for (auto _ : s) {
    b.edicion.Desplazamiento_Actual = {d, 0};
    d = static_cast<int16_t>(-d);
    b.ctl.Termina_Movimiento();
    olvida(b);
  }
  pr.fija(s);
}
BENCHMARK(BM_MoveEnd)->Unit(benchmark::kMillisecond);

// Ctrl+Right and Ctrl+Left in turn with 800 selected entities.
void BM_Nudge(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Banco_Lienzo b;
  llena_movibles(b);
  int16_t tecla = 39;
  for (auto _ : s) {
    b.ctl.KeyDown(tecla, kControl);
    olvida(b);
    tecla = tecla == 39 ? 37 : 39;
  }
  pr.fija(s);
}
BENCHMARK(BM_Nudge)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A new page with the drawing tools at hand.
struct Hoja : Banco_Lienzo {
  Hoja() {
    Nueva_Pantalla(ctx, pan);
    Dibuja_Pantalla(ctx, pan, false);
  }
};

// Vertex k of a figure that zigzags across the page.
std::pair<float, float> vertice(int k) {
  return {20.0f + 2 * (k % 250), 40.0f + 30 * (k % 2) + 60 * (k / 250)};
}

// A pointer move with a pending polyline of 255 vertices (one click short of
// a full table) right after a redraw (a scroll): the vertices are drawn
// again, then the rubber band.
void BM_PolylineMoveAfterRedraw(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Hoja b;
  b.ctl.OptDibujo_Click(2);
  for (int k = 0; k < 255; ++k) b.clic(vertice(k).first, vertice(k).second);
  if (!b.edicion.Dibujo_Pendiente[0] || b.ctl.estado().Contador_Vertices != 254) s.SkipWithError("not pending");
  float y = 200;
  for (auto _ : s) {
    b.edicion.Previa_Borrada = true;
    y = y == 200 ? 210 : 200;
    b.mueve(300, y);
  }
  pr.fija(s);
}
BENCHMARK(BM_PolylineMoveAfterRedraw)->Unit(benchmark::kMillisecond);

// A preview step of a 500-member symbol: erase, move the copy, draw.
void BM_SymbolPreviewStep(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Hoja b;
  b.lado.al_simbolo = [&b] {
    for (int k = 0; k < 500; ++k) {
      const int16_t x = static_cast<int16_t>(k % 50), y = static_cast<int16_t>(k / 50);
      Entidad e = registro(k % 2 ? 1 : 5, {{x, y}, {static_cast<int16_t>(x + 20), static_cast<int16_t>(y + 8)}}, 7);
      e.Numero_Simbolo = 7;
      e.Fin_Grupo = k == 499 ? -1 : 0;
      b.modelo.Lista_Simbolo.add(e);
      b.modelo.Copia_Simbolo.add(e);
    }
    return true;
  };
  b.ctl.OptDibujo_Click(4);
  float x = 100;
  for (auto _ : s) {
    x = x == 100 ? 140 : 100;
    b.mueve(x, 120);
  }
  pr.fija(s);
}
BENCHMARK(BM_SymbolPreviewStep)->Unit(benchmark::kMillisecond);

// The commit of a 256-vertex filled polygon on a page of 800 records: the
// click that closes it into the last slot, selects it and records undo.
void BM_FilledPolygonCommit(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Hoja b;
  llena(b);
  const int32_t n = b.modelo.Lista_Entidades.count();
  for (auto _ : s) {
    s.PauseTiming();
    b.modelo.Lista_Entidades.resize(n);
    b.ctl.OptDibujo_Click(8);
    for (int k = 0; k < 254; ++k) b.clic(vertice(k).first, vertice(k).second);
    s.ResumeTiming();
    b.clic(vertice(254).first, vertice(254).second);
    benchmark::DoNotOptimize(b.modelo.Lista_Entidades.count());
  }
  pr.fija(s);
}
BENCHMARK(BM_FilledPolygonCommit)->Unit(benchmark::kMillisecond)->Iterations(20);

// Stretch steps: a vertex of a 256-vertex filled polygon, and a cylinder's
// perspective handle.
void BM_StretchStep(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Hoja b;
  Entidad e;
  if (s.range(0) == 8) {
    std::vector<std::pair<int32_t, int32_t>> t;
    for (int j = 0; j < 256; ++j) {
      const double ang = j * 2 * M_PI / 255;
      t.emplace_back(300 + static_cast<int32_t>(std::lround(100 * std::cos(ang))),
                     160 + static_cast<int32_t>(std::lround(100 * std::sin(ang))));
    }
    e = contorno(8, t);
    b.ctl.estado().Punto_Estirado = 10;
  } else {
    e = registro(14);
    int16_t p = -1;
    Dibuja_Cilindro(e, 100, 100, 300, 180, p, false, true, nullptr, b.vista);
    Marco_Desde_Cilindro(e, b.edicion);
    b.ctl.estado().Punto_Estirado = 3;
  }
  b.agrega(e);
  b.modelo.Lista_Entidades[1].Seleccionada = -1;
  b.modelo.Seleccion_Entidades.add(1);
  b.ctl.estado().Entidad_Estirada = b.modelo.Lista_Entidades[1];
  b.edicion.Estirando_Entidad = true;
  b.edicion.Conserva_Angulo = true;
  int16_t d = 0;
  for (auto _ : s) {
    d = static_cast<int16_t>((d + 1) % 20);
    b.ctl.Estira_Entidad_Seleccionada(static_cast<int16_t>(320 + d), static_cast<int16_t>(150 + d), b.pan, false);
  }
  pr.fija(s);
}
BENCHMARK(BM_StretchStep)->Arg(8)->Arg(14)->Unit(benchmark::kMillisecond);

}  // namespace

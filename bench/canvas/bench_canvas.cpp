// Selection on a page of 800 records: arcs, 256-point filled polygons and
// texts, none under the pointer.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Banco_Lienzo.h"
#include "render/Dibujo.h"

using namespace pic;
using namespace pic::prueba;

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

void BM_PickMisses(benchmark::State& s) {
  Banco_Lienzo b;
  llena(b);
  for (auto _ : s) b.ctl.Selecciona_Entidad(1, 0, 639, 334, b.pan, 0);
}
BENCHMARK(BM_PickMisses);

void BM_BandOverAll(benchmark::State& s) {
  const int16_t shift = static_cast<int16_t>(s.range(0));
  Banco_Lienzo b;
  llena(b);
  for (auto _ : s) b.arrastra(0, 0, 640, 335, 1, shift);
}
BENCHMARK(BM_BandOverAll)->Arg(0)->Arg(kControl)->Unit(benchmark::kMillisecond);

void BM_RedrawAllSelected(benchmark::State& s) {
  Banco_Lienzo b;
  llena(b);
  b.arrastra(0, 0, 640, 335);
  for (auto _ : s) Dibuja_Pantalla(b.ctx, b.pan, false);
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
  Banco_Lienzo b;
  llena_movibles(b);
  int16_t d = 0;
  for (auto _ : s) {
    d = static_cast<int16_t>((d + 1) % 20);
    b.ctl.Mueve_Entidades_Seleccionadas(d, d, b.pan);
  }
}
BENCHMARK(BM_MoveStep)->Unit(benchmark::kMillisecond);

void BM_MoveEnd(benchmark::State& s) {
  Banco_Lienzo b;
  llena_movibles(b);
  int16_t d = 1;
  for (auto _ : s) {
    b.edicion.Desplazamiento_Actual = {d, 0};
    d = static_cast<int16_t>(-d);
    b.ctl.Termina_Movimiento();
  }
}
BENCHMARK(BM_MoveEnd)->Unit(benchmark::kMillisecond);

}  // namespace

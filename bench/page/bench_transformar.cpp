// Rotating and mirroring 800 selected records: 256-point polylines,
// ellipses, cylinders, filled cylinders, arcs and 50 inserted symbols.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Servicios_Prueba.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Transformar.h"
#include "render/Contornos.h"

using namespace pic;
using namespace pic::prueba;

namespace {

// Marks record i as selected in both places the model keeps: Seleccionada = -1 on the record and
// its index in Seleccion_Entidades.
void selecciona(Modelo_Pagina& m, int32_t i) {
  m.Lista_Entidades[i].Seleccionada = -1;
  m.Seleccion_Entidades.add(i);
}

void agrega(Banco& b, const Entidad& e) {
  const int32_t antes = b.modelo.Lista_Entidades.count();
  b.edicion.Entidad_Dibujo = e;
  Agrega_Entidad(b.modelo, b.edicion, nullptr);
  // Agrega_Entidad may add more than one record. Every index past the count taken before the call
  // is selected, counting from antes + 1 because indices start at 1.
  for (int32_t i = antes + 1; i <= b.modelo.Lista_Entidades.count(); ++i) selecciona(b.modelo, i);
}

void llena(Banco& b) {
  Estado_Edicion ed;
  // The loop runs until the list holds 800 records, not for a fixed number of k. An inserted
  // symbol adds three records for one k.
  for (int k = 0; b.modelo.Lista_Entidades.count() < 800; ++k) {
    const int16_t x = static_cast<int16_t>(40 + (k * 37) % 520);
    const int16_t y = static_cast<int16_t>(40 + (k * 53) % 240);
    Entidad e;
    e.Grupo = 300;
    switch (k % 6) {
      case 0:
        e.Tipo = 2;
        for (int j = 0; j < 256; ++j) {
          // Dividing by 255 puts j = 0 at angle 0 and j = 255 at angle 2 pi. The 256 points
          // therefore close a circle of radius 15 around (x, y).
          const double a = j * 2 * M_PI / 255;
          e.Lista_Puntos[j] = {x + static_cast<int32_t>(std::lround(15 * std::cos(a))),
                               y + static_cast<int32_t>(std::lround(15 * std::sin(a)))};
        }
        e.Ultimo_Punto = 255;
        break;
      case 1:
        e.Tipo = 12;
        Contorno_Elipse(e, x, y, x + 40, y + 20, 1, 1);
        Marco_Desde_Elipse(e, ed);
        break;
      case 2:
      case 3: {
        // Case 2 makes type 14 and case 3 makes type 15. Both come from the same cylinder outline.
        e.Tipo = static_cast<int16_t>(k % 6 == 2 ? 14 : 15);
        int16_t d = -1;
        Contorno_Cilindro(e, x, y, x + 60, y + 20, d, 1, 1);
        Marco_Desde_Cilindro(e, ed);
        break;
      }
      case 4:
        e.Tipo = 3;
        e.Puntos[1] = {x, static_cast<int16_t>(y + 20)};
        Reconstruye_Arco(b.ctx, e, x + 20, y, x - 20, y, x, y + 20);
        break;
      default:
        // Symbols are added at k = 5, 17, 29, ... up to 593. That gives (593 - 5) / 12 + 1 = 50
        // symbols. Other k with k % 6 == 5 become plain lines.
        if (k % 12 == 5 && k < 600) {
          // An inserted symbol of three members.
          for (int j = 0; j < 3; ++j) {
            Entidad s;
            s.Tipo = 1;
            s.Grupo = 9;
            s.Puntos[0] = {x, static_cast<int16_t>(y + j)};
            s.Puntos[1] = {static_cast<int16_t>(x + 20), static_cast<int16_t>(y + j)};
            s.Insercion_X = x, s.Insercion_Y = y;
            // Only the third member has Fin_Grupo = -1, which ends the three-member group.
            s.Fin_Grupo = j == 2 ? -1 : 0;
            // Members go straight into the list and are selected by the index that add returns.
            // The continue then skips the agrega below.
            selecciona(b.modelo, b.modelo.Lista_Entidades.add(s));
          }
          continue;
        }
        e.Tipo = 1;
        e.Puntos[0] = {x, y};
        e.Puntos[1] = {static_cast<int16_t>(x + 30), static_cast<int16_t>(y + 10)};
        break;
    }
    agrega(b, e);
  }
}

// Arg 0: a turn by 30 degrees; 1: a mirror left to right. Each run starts
// from the same page.
void BM_Transforma(benchmark::State& s) {
  Banco b;
  llena(b);
  // A copy of the filled, fully selected page, used to restore it.
  const Modelo_Pagina original = b.modelo;
  for (auto _ : s) {
    s.PauseTiming();
    // The untimed restore means each turn or mirror acts on the original page, not on the result
    // of the iteration before.
    b.modelo = original;
    s.ResumeTiming();
    const bool hecho = s.range(0) == 0 ? Gira_Seleccion(b.ctx, 6, 30, 2) : Voltea_Seleccion(b.ctx, -1);
    if (!hecho) s.SkipWithError("refused");
  }
}
BENCHMARK(BM_Transforma)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

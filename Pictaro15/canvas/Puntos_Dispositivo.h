// The point table of a record as device pixels of a canvas (inside the
// canvas editing only).
#pragma once
#include <cmath>
#include <vector>

#include "gdi/Canvas.h"
#include "page/Puntos_Ayuda.h"
#include "px15/Registros.h"
#include "render/Numeros.h"

namespace pic {

// Table points 0..L as device pixels, displaced by (dx, dy) canvas units:
// each page point made a whole canvas point, then the scroll origin taken off.
inline std::vector<px::gdi::Point> Puntos_Dispositivo(const Registro_Entidad& e, int32_t dx, int32_t dy, double fx,
                                                      double fy, const px::gdi::Canvas& c) {
  const int32_t L = ultimo_valido(e);
  std::vector<px::gdi::Point> p;
  p.reserve(static_cast<size_t>(L) + 1);
  // At zoom 1 with a whole scroll origin every step is whole and exact: the same values in integers.
  const double sl = c.ScaleLeft(), st = c.ScaleTop();
  if (fx == 1 && fy == 1 && sl == std::trunc(sl) && st == std::trunc(st) && std::fabs(sl) < 0x1p40 &&
      std::fabs(st) < 0x1p40) {
    const int64_t ox = int64_t{dx} - static_cast<int64_t>(sl), oy = int64_t{dy} - static_cast<int64_t>(st);
    for (int32_t k = 0; k <= L; ++k) {
      const auto& t = e.Lista_Puntos[k];
      p.push_back({sat32(int64_t{t.X} + ox), sat32(int64_t{t.Y} + oy)});
    }
    return p;
  }
  for (int32_t k = 0; k <= L; ++k) {
    const auto& t = e.Lista_Puntos[k];
    p.push_back({r32(redondea_par(t.X / fx + dx) - c.ScaleLeft()), r32(redondea_par(t.Y / fy + dy) - c.ScaleTop())});
  }
  return p;
}

}  // namespace pic

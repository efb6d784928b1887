/*
 * Fits a circle through three canvas points and keeps it in the view's arc state E: the radius in
 * E[0], the centre in E[1] and E[2], the start and end angles in E[3] and E[4], the first two
 * points in E[5] to E[8], and two flags in E[9] and E[10]. Dibuja_arco fills E and then either
 * strokes a preview or commits the arc through Traza_Arco. Previo keeps the last stroked preview,
 * so the next call strokes it again first; committing clears it. Guarda_Arco_En_Entidad copies the
 * result, scaled, into a record.
 */
#include "render/Arco.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "render/Contexto.h"
#include "render/Numeros.h"
#include "render/Primitivas.h"

namespace pic {
namespace {

// Sums and differences of coordinates, formed without overflow.
std::optional<double> suma16(int64_t v) { return static_cast<double>(v); }

// Strokes an arc of a state (radius, centre x, centre y, start, end) with the
// canvas's own arc drawing in its current mode and pen.
void circulo_estado(Lienzo& lienzo, const float* e, uint32_t color) {
  // A zeroed state draws nothing, which is what Previo holds after Borra_Arco_Previo or a commit.
  if (e[0] <= 0) return;
  Arco_Lienzo(lienzo, e[1], e[2], e[0], color, e[3], e[4]);
}

}  // namespace

// True when the two bisector slopes are equal, or differ by less than 0.008 while m1 is above 1.
// Example: (0,0), (10,10) and (20,20) give m1 = 10 / -10 = -1 and m2 = -20 / 20 = -1, so the
// result is true.
bool Arco_Sin_Circulo(int32_t x0, int32_t y0, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  // The slopes of the two perpendicular bisectors (none when horizontal
  // points make one vertical). When only one bisector is vertical the two
  // always meet, whatever the slope of the other, so the slopes are compared
  // only when both exist or neither does.
  const bool hay_m1 = y0 != Y1, hay_m2 = Y2 != y0;
  if (hay_m1 != hay_m2) return false;
  const float m1 = hay_m1 ? static_cast<float>(static_cast<double>(int64_t{X1} - x0) / static_cast<double>(int64_t{y0} - Y1)) : 0.0f;
  const float m2 = hay_m2 ? static_cast<float>(static_cast<double>(int64_t{x0} - X2) / static_cast<double>(int64_t{Y2} - y0)) : 0.0f;
  return (m1 > 1 && std::fabs(m1 - m2) < 0.008f) || m1 == m2;
}

void Borra_Arco_Previo(Contexto_Dibujo& ctx, Lienzo& lienzo) {
  circulo_estado(lienzo, ctx.vista.Arco.Previo.data(), ctx.edicion.Entidad_Dibujo.Color);
  ctx.vista.Arco.Previo = {};
}

// The angle is measured counter-clockwise with y growing downwards and lies in 0 to 2π: (1,-1)
// gives π/4, (-1,-1) gives atan(-1) + π = 3π/4, (-1,1) gives 5π/4, and (1,1) gives atan(-1) + 2π =
// 7π/4.
bool Angulo_Polar(float dx, float dy, double& angulo) {
  if (dx == 0) return false;
  const double dos_pi = 2 * std::numbers::pi;
  double a = std::atan(static_cast<double>(-dy) / static_cast<double>(dx));
  if (dx * dy > 0) {
    a += dx > 0 ? dos_pi : std::numbers::pi;
  } else if (dx <= 0) {
    a += std::numbers::pi;
  }
  if (a > dos_pi) a -= dos_pi;
  if (a < 0) a += dos_pi;
  angulo = a;
  return true;
}

// E[9] is 22 when the sweep exceeds π and 23 otherwise. Example: start 3π/4, end π/4, Sentido_Giro
// -1: the smaller angle is below π and the turn is not 1, so E[10] = 2 and the sweep is 2π - π/2 =
// 3π/2, which gives 22.
void Sentido_Arco(Estado_Arco_T& arco, float inicio, float fin) {
  const float pi = static_cast<float>(std::numbers::pi);
  const float dos_pi = 2 * pi;
  const float lo = std::min(inicio, fin);
  const float hi = std::max(inicio, fin);
  float barrido;
  if (lo < pi) {
    if (arco.Sentido_Giro == 1) {
      arco.E[10] = 1;
      barrido = hi - lo;
    } else {
      arco.E[10] = 2;
      barrido = dos_pi - (hi - lo);
    }
  } else {
    if (arco.Sentido_Giro == -1) {
      arco.E[10] = 1;
      barrido = dos_pi - (hi - lo);
    } else {
      arco.E[10] = 2;
      barrido = hi - lo;
    }
  }
  arco.E[9] = barrido > pi ? 22 : 23;
}

// Returns false when the points give no circle. Calc takes the radius from RdCalc and skips the
// centre search. Calc or Actualiza only recompute the flags. Without Definitivo a preview is
// stroked, and Definitivo alone commits the arc in Tipolinea and Colorl.
bool Dibuja_arco(Contexto_Dibujo& ctx, Lienzo* fondo, int32_t x0, int32_t y0, int32_t X1, int32_t Y1, int32_t X2,
                 int32_t Y2, const Opciones_Arco& op) {
  Estado_Arco_T& arco = ctx.vista.Arco;
  auto& E = arco.E;
  const double pi = std::numbers::pi;
  float cx = 0, cy = 0;
  if (!op.Calc) {
    const auto s1x = suma16(int64_t{x0} + X1), s1y = suma16(int64_t{y0} + Y1);
    if (!s1x || !s1y) return false;
    const double m1x = *s1x / 2.0, m1y = *s1y / 2.0;
    bool hay_m1 = false, hay_m2 = false;
    float m1 = 0, m2 = 0;
    if (y0 == Y1) {
      cx = static_cast<float>(m1x);
    } else {
      const auto n = suma16(int64_t{X1} - x0), d = suma16(int64_t{y0} - Y1);
      if (!n || !d) return false;
      m1 = static_cast<float>(*n / *d);
      hay_m1 = true;
    }
    const auto s2x = suma16(int64_t{x0} + X2), s2y = suma16(int64_t{y0} + Y2);
    if (!s2x || !s2y) return false;
    const double m2x = *s2x / 2.0, m2y = *s2y / 2.0;
    if (Y2 == y0) {
      cx = static_cast<float>(m2x);
    } else {
      const auto n = suma16(int64_t{x0} - X2), d = suma16(int64_t{Y2} - y0);
      if (!n || !d) return false;
      m2 = static_cast<float>(*n / *d);
      hay_m2 = true;
    }
    if (op.Definitivo && Arco_Sin_Circulo(x0, y0, X1, Y1, X2, Y2)) {
      arco.Arco_Invalido = -1;
      return false;
    }
    // Two points that coincide, or three on one line, define no circle.
    const int64_t ux = int64_t{X1} - x0, uy = int64_t{Y1} - y0, vx = int64_t{X2} - x0, vy = int64_t{Y2} - y0;
    if (ux * vy - uy * vx == 0) return false;
    if (hay_m1 && hay_m2) {
      if (m1 == m2) return false;  // parallel bisectors: no centre
      // Solves m1(x - m1x) + m1y = m2(x - m2x) + m2y for x.
      cx = static_cast<float>((m2y - m2 * m2x - m1y + m1 * m1x) / (m1 - m2));
      cy = static_cast<float>((cx - m1x) * m1 + m1y);
    } else if (hay_m1) {
      cy = static_cast<float>(m1 * (cx - m1x) + m1y);
    } else if (hay_m2) {
      cy = static_cast<float>(m2 * (cx - m2x) + m2y);
    } else {
      cx = static_cast<float>(m2x);
    }
  }
  auto angulo = [&](int32_t x, int32_t y) {
    double a = 0;
    if (!Angulo_Polar(static_cast<float>(x) - cx, static_cast<float>(y) - cy, a))
      a = static_cast<float>(y) > cy ? 3 * pi / 2 : pi / 2;
    return a;
  };
  const double a0 = angulo(x0, y0), a1 = angulo(X1, Y1), a2 = angulo(X2, Y2);
  if (op.Calc) {
    E[0] = op.RdCalc;
  } else {
    auto dist = [&](int32_t x, int32_t y) {
      const double dx = x - static_cast<double>(cx), dy = y - static_cast<double>(cy);
      return std::sqrt(dx * dx + dy * dy);
    };
    // In that example each distance is √50 ≈ 7.07, so E[0] is 7.
    E[0] = static_cast<float>(redondea_par((dist(x0, y0) + dist(X1, Y1) + dist(X2, Y2)) / 3));
  }
  E[1] = static_cast<float>(redondea_par(cx));
  E[2] = static_cast<float>(redondea_par(cy));
  double inicio, fin;
  // The third angle chooses which arc is drawn. If it lies strictly between a0 and a1, the arc
  // runs from the smaller angle to the larger with Sentido_Giro 1; otherwise it runs from the
  // larger past 2π to the smaller with -1. In the example a0 = 3π/4, a1 = π/4 and a2 = 5π/4, so
  // the arc starts at 3π/4, ends at π/4, with -1.
  if (a1 > a0) {
    if (a0 < a2 && a2 < a1) {
      inicio = a0, fin = a1, arco.Sentido_Giro = 1;
    } else {
      inicio = a1, fin = a0, arco.Sentido_Giro = -1;
    }
  } else {
    if (a1 < a2 && a2 < a0) {
      inicio = a1, fin = a0, arco.Sentido_Giro = 1;
    } else {
      inicio = a0, fin = a1, arco.Sentido_Giro = -1;
    }
  }
  E[3] = static_cast<float>(inicio);
  E[4] = static_cast<float>(fin);
  E[5] = static_cast<float>(x0), E[6] = static_cast<float>(y0), E[7] = static_cast<float>(X1),
  E[8] = static_cast<float>(Y1);
  const float dos_pi = static_cast<float>(2 * pi);
  if (E[3] > dos_pi) E[3] -= dos_pi;
  if (E[4] > dos_pi) E[4] -= dos_pi;
  Lienzo* lienzo = fondo ? fondo : ctx.PicPAN;
  // Strokes the old preview before Previo takes the new state.
  if (!op.Calc && !op.Actualiza && lienzo)
    circulo_estado(*lienzo, arco.Previo.data(), ctx.edicion.Entidad_Dibujo.Color);
  for (int i = 0; i < 5; ++i) arco.Previo[static_cast<size_t>(i)] = E[static_cast<size_t>(i)];
  if (!op.Definitivo && !op.Calc && !op.Actualiza) {
    Traza_Arco(ctx, false, ctx.edicion.Entidad_Dibujo.Tipo_Linea, ctx.edicion.Entidad_Dibujo.Color, fondo);
    return true;
  }
  if (op.Calc || op.Actualiza) {
    Sentido_Arco(arco, E[3], E[4]);
  } else {
    Traza_Arco(ctx, true, op.Tipolinea, op.Colorl, fondo);
  }
  // When the first two points share a vertical or horizontal line, E[9] comes from the side the
  // third point is on; for example x0 = X1 = 0 with X2 = -3 gives 23.
  if (x0 == X1) {
    E[9] = X2 < x0 ? 23 : 22;
  } else if (y0 == Y1) {
    E[9] = Y2 < y0 ? 23 : 22;
  }
  return true;
}

// Committing sets the flags through Sentido_Arco even when there is no canvas. It maps line types
// 1 to 3 to a draw style, 5 to width 2 and 4 to a dotted line. It then clears Previo, so the next
// preview has nothing old to stroke again.
void Traza_Arco(Contexto_Dibujo& ctx, bool definitivo, int16_t tipo_linea, uint32_t color, Lienzo* lienzo) {
  Estado_Arco_T& arco = ctx.vista.Arco;
  if (!lienzo) lienzo = ctx.PicPAN;
  if (!definitivo) {
    if (lienzo) circulo_estado(*lienzo, arco.E.data(), ctx.edicion.Entidad_Dibujo.Color);
    return;
  }
  Sentido_Arco(arco, arco.E[3], arco.E[4]);
  if (!lienzo) return;
  Lienzo& l = *lienzo;
  l.c.SetDrawWidth(1);
  l.c.SetDrawMode(13);
  switch (tipo_linea) {
    case 1:
    case 2:
    case 3:
      l.c.SetDrawStyle(tipo_linea);
      break;
    case 5:
      l.c.SetDrawWidth(2);
      break;
    default:
      break;
  }
  if (tipo_linea == 4) {
    // Centre and radius in 32 bits, like every canvas coordinate.
    Dibuja_Linea_Puntos(ctx, 3, r32(arco.E[1]), r32(arco.E[2]), arco.E[3], arco.E[4], lienzo, r32(arco.E[0]), color,
                        0);
  } else {
    circulo_estado(l, arco.E.data(), color);
  }
  arco.Previo = {};
  l.c.SetDrawMode(Modo_XOR(ctx));
  l.c.SetDrawStyle(0);
  l.c.SetDrawWidth(1);
  l.c.SetFillStyle(1);
}

// The radius is scaled by fx only. Point 2 holds the angles as whole numbers, so Angulo and
// Angulo_Final keep the unrounded ones.
void Guarda_Arco_En_Entidad(const Estado_Arco_T& arco, double fx, double fy, Registro_Entidad& e) {
  const auto& E = arco.E;
  e.Lista_Puntos[0] = {r16(E[0] * fx), r16(E[10])};
  e.Lista_Puntos[1] = {r16(E[1] * fx), r16(E[2] * fy)};
  e.Lista_Puntos[2] = {r32(E[3]), r32(E[4])};
  e.Lista_Puntos[3] = {r16(E[5] * fx), r16(E[6] * fy)};
  e.Lista_Puntos[4] = {r16(E[7] * fx), r16(E[8] * fy)};
  e.Lista_Puntos[5] = {arco.Sentido_Giro, r32(E[9])};
  e.Angulo = E[3];
  e.Angulo_Final = E[4];
}

}  // namespace pic

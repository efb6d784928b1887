/*
 * Builds the point lists of ellipse and cylinder outlines for a record. The box diagonal is turned
 * into the shape's own frame by the record's angle, and the outline is traced there. It is then
 * turned back to page orientation, offset by the scaled first corner and rounded into
 * Lista_Puntos. Each product of Aplica_Matriz is clamped to ±5000, and a coordinate that does not
 * fit 16 bits sets the caller's overflow flag.
 */
#include "render/Contornos.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/Numeros.h"

namespace pic {
namespace {

float limita(float v) { return std::clamp(v, -5000.0f, 5000.0f); }

// Shape frame <-> page orientation for the angle of the record.
Matriz2 a_forma(float ang) {
  const float c = static_cast<float>(std::cos(static_cast<double>(ang)));
  const float s = static_cast<float>(std::sin(static_cast<double>(ang)));
  return {{{c, s}, {-s, c}}};
}
Matriz2 a_pagina(float ang) {
  const float c = static_cast<float>(std::cos(static_cast<double>(ang)));
  const float s = static_cast<float>(std::sin(static_cast<double>(ang)));
  return {{{c, -s}, {s, c}}};
}

// Rounded into the 16-bit range, stored in a 32-bit field; a value cut to
// that range is reported through `desborde`.
int32_t coordenada(float v, bool* desborde) {
  if (desborde && !cabe16(v)) *desborde = true;
  return r16(v);
}

}  // namespace

void Aplica_Matriz(const Matriz2& m, PuntoF* puntos, int n) {
  for (int i = 0; i < n; ++i) {
    const float x = puntos[i].x;
    const float y = puntos[i].y;
    puntos[i].x = limita(m[0][0] * x + m[0][1] * y);
    puntos[i].y = limita(m[1][0] * x + m[1][1] * y);
  }
}

bool Contorno_Elipse(Registro_Entidad& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float kx, float ky,
                     bool* desborde) {
  std::array<PuntoF, 101> p;
  if (!Forma_Elipse(static_cast<float>(static_cast<double>(x2) - x1) * kx,
                    static_cast<float>(static_cast<double>(y2) - y1) * ky, r.Angulo, p))
    return false;
  Coloca_Elipse(p, x1, y1, kx, ky, r.Lista_Puntos, desborde);
  r.Ultimo_Punto = 100;
  return true;
}

// Returns false when either side in the shape frame is zero. The longer side gives the radius and
// the shorter one is scaled by their ratio. 100 steps of π/50 make a full turn, and point 100
// closes it. Example: 40 by 20 at angle 0 gives radius 20 and sy 0.5, with point 0 at (40,10) and
// point 25 at (20,20).
bool Forma_Elipse(float ancho, float alto, float angulo, std::array<PuntoF, 101>& p) {
  PuntoF d{ancho, alto};
  Aplica_Matriz(a_forma(angulo), &d, 1);
  const float w = d.x;
  const float h = d.y;
  float radio, sx, sy;
  if (std::fabs(w) > std::fabs(h)) {
    if (h == 0) return false;
    radio = static_cast<float>(redondea_par(std::fabs(w) / 2));
    sx = 1;
    sy = std::fabs(h) / std::fabs(w);
  } else {
    if (w == 0) return false;
    radio = static_cast<float>(redondea_par(std::fabs(h) / 2));
    sx = std::fabs(w) / std::fabs(h);
    sy = 1;
  }
  const float paso = static_cast<float>(std::numbers::pi / 50);
  float t = 0;
  for (int k = 0; k < 100; ++k) {
    p[k].x = w / 2 + radio * sx * static_cast<float>(std::cos(static_cast<double>(t)));
    p[k].y = h / 2 + radio * sy * static_cast<float>(std::sin(static_cast<double>(t)));
    t = t + paso;
  }
  p[100] = p[0];
  Aplica_Matriz(a_pagina(angulo), p.data(), 101);
  return true;
}

void Coloca_Elipse(const std::array<PuntoF, 101>& p, int32_t x1, int32_t y1, float kx, float ky, Punto_Lista* tabla,
                   bool* desborde) {
  const float ox = static_cast<float>(x1) * kx;
  const float oy = static_cast<float>(y1) * ky;
  // Snaps a value within 0.1 of a half to that exact half before rounding; for example 12.43
  // becomes 12.5.
  auto ajusta = [](float c) {
    const float f = std::floor(c);
    return std::fabs(f + 0.5f - c) < 0.1f ? f + 0.5f : c;
  };
  for (int k = 0; k <= 100; ++k) {
    tabla[k].X = coordenada(ox + ajusta(p[k].x), desborde);
    tabla[k].Y = coordenada(oy + ajusta(p[k].y), desborde);
  }
}

// A depth of -1 is replaced by a quarter of the width and written back, so a width of 80 gives 20.
// A depth above the height makes the end faces circles (f = 1). Otherwise they are ellipses whose
// width ratio is depth / height: depth 20 on height 60 gives f = 1/3 with radius 30.
bool Contorno_Cilindro(Registro_Entidad& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& profundidad,
                       float kx, float ky, bool* desborde) {
  PuntoF d{static_cast<float>(static_cast<double>(x2) - x1) * kx,
           static_cast<float>(static_cast<double>(y2) - y1) * ky};
  Aplica_Matriz(a_forma(r.Angulo), &d, 1);
  const float w = d.x;
  const float h = d.y;
  if (profundidad == -1) profundidad = r16(std::fabs(w / 4));
  const float alto = static_cast<float>(redondea_par(std::fabs(h)));
  float f;
  if (profundidad > alto) {
    if (alto == 0) return false;
    f = 1;
  } else {
    // A depth of 0, or a negative one no caller should pass, has no end faces.
    if (profundidad <= 0) return false;
    f = static_cast<float>(profundidad) / alto;
  }
  const float radio = static_cast<float>(redondea_par(alto / 2));
  const float paso = static_cast<float>(std::numbers::pi / 50);
  const float medio_pi = static_cast<float>(std::numbers::pi / 2);
  std::array<PuntoF, 152> p;
  float t = medio_pi;
  for (int k = 0; k < 100; ++k) {
    p[k].x = w + radio * f * static_cast<float>(std::cos(static_cast<double>(t)));
    p[k].y = h / 2 + radio * static_cast<float>(std::sin(static_cast<double>(t)));
    t = t + paso;
  }
  // Points 0 to 100 are the closed far face at x = w, and 101 is a near corner. Points 102 to 149
  // are half of the near face, stepping in the direction set by the sign of w. Point 150 is the
  // other near corner, and 151 repeats the far face's point 50 to close the second side edge.
  p[100] = p[0];
  p[101] = h > 0 ? PuntoF{0, h} : PuntoF{0, 0};
  const float s = w >= 0 ? 1.0f : -1.0f;
  t = medio_pi;
  for (int k = 1; k <= 48; ++k) {
    t = t + s * paso;
    p[101 + k].x = radio * f * static_cast<float>(std::cos(static_cast<double>(t)));
    p[101 + k].y = h / 2 + radio * static_cast<float>(std::sin(static_cast<double>(t)));
  }
  p[150] = h > 0 ? PuntoF{0, 0} : PuntoF{0, h};
  p[151] = p[50];
  Aplica_Matriz(a_pagina(r.Angulo), p.data(), 152);
  const float ox = static_cast<float>(x1) * kx;
  const float oy = static_cast<float>(y1) * ky;
  for (int k = 0; k <= 151; ++k) {
    r.Lista_Puntos[k].X = coordenada(ox + p[k].x, desborde);
    r.Lista_Puntos[k].Y = coordenada(oy + p[k].y, desborde);
  }
  r.Ultimo_Punto = 151;
  return true;
}

}  // namespace pic

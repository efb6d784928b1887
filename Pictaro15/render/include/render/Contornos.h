// Outlines of rotated ellipses (101 points) and cylinders (152 points), kept
// in the record's point table. Corner A is the origin of the shape's own
// frame, turned by the record's Angulo; (w, h) is the diagonal A->B in that
// frame.
//
// Ellipse, Ultimo_Punto 100: points 0..99 around the ellipse from the end of
// the positive x semi-axis (0), positive y (25), negative x (50), negative y
// (75); point 100 = point 0.
// Cylinder, Ultimo_Punto 151: 0..99 the far end face from (w, h/2 + R)
// onwards, 100 = 0, 101 the near corner on the side of point 0, 102..149 the
// visible half of the near end, 150 the other near corner, 151 = point 50.
#pragma once
#include <array>
#include <cstdint>

#include "px15/Registros.h"

namespace pic {

struct Lienzo;
struct Estado_Vista;

// A single-precision point of the shape arithmetic.
struct PuntoF {
  float x = 0;
  float y = 0;
};

// 2 x 2 single-precision matrix, m[row][column].
using Matriz2 = std::array<std::array<float, 2>, 2>;

// Replaces every point by M * point, each coordinate clamped to -5000..5000.
void Aplica_Matriz(const Matriz2& m, PuntoF* puntos, int n);

// Computes the outline into the record. kx, ky convert the corner units to
// page units (1 for page units). Returns false for a degenerate shape, which
// leaves the record unchanged. Outline points are kept within the 16-bit
// range; `desborde`, when given, is set when one had to be cut to it.
bool Contorno_Elipse(Registro_Entidad& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float kx, float ky,
                     bool* desborde = nullptr);
// Contorno_Elipse in two parts. The shape: the outline's 101 points (the last
// the first again) about the first corner, for the corners' extent in page
// units and the record's angle; false when degenerate. A shape depends on
// nothing else, so one computed for an extent and angle serves again.
bool Forma_Elipse(float ancho, float alto, float angulo, std::array<PuntoF, 101>& p);
// The shape placed at corner (x1, y1) into table points 0..100.
void Coloca_Elipse(const std::array<PuntoF, 101>& p, int32_t x1, int32_t y1, float kx, float ky, Punto_Lista* tabla,
                   bool* desborde = nullptr);
// `profundidad` -1 asks for the default depth |w/4|, written back. A depth of
// 0 or below (after the default), or a zero extent, is degenerate.
bool Contorno_Cilindro(Registro_Entidad& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& profundidad,
                       float kx, float ky, bool* desborde = nullptr);

// The editor's calls. With `solo_guardar` the corners are page units and
// nothing is drawn; otherwise they are canvas units of `lienzo` (converted
// with the zoom) and the new outline is drawn with the canvas's current pen,
// colours and mode (`relleno`: filled polygon; `caja`: also the axis-aligned
// box of the two corners). Each answers whether it stored an outline (a flat
// frame stores and draws nothing).
bool Dibuja_Elipse(Registro_Entidad& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool relleno, bool caja,
                   bool solo_guardar, Lienzo* lienzo, const Estado_Vista& vista);
bool Dibuja_Cilindro(Registro_Entidad& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t& profundidad,
                     bool relleno, bool solo_guardar, Lienzo* lienzo, const Estado_Vista& vista);

}  // namespace pic

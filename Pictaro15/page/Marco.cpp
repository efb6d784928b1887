/*
 * Derives an entity's frame and rotation from its defining points P0 to P3. Calcula_Marco takes
 * P0–P2 and P1–P3 as the two axes, turns them into unit directions u and v, and writes four
 * corners and the centre into marco[1..5]. Dimensiones_Marco reports the two axis lengths. The
 * Marco_Desde_* routines first copy chosen outline points into the defining points, saturated to
 * 16 bits, and then set Angulo from the axis direction, so the frames read later follow the
 * outline.
 */
#include "page/Marco.h"

#include <cmath>

#include "render/Numeros.h"

namespace pic {
namespace {

constexpr double kPi = 3.14159265358979323846;

Punto32 redondeado(float x, float y) { return {r32(x), r32(y)}; }

int16_t a16(int32_t v) { return satura<int16_t>(v); }

// Angle of a unit direction (c, s): arccos c with the sign of s, 0 below 0.01.
float angulo_de(float c, float s) {
  // Callers make sure c is not ±1, because there raiz is 0 and -c / raiz divides by zero. The two
  // terms give arccos c: c = 0 gives π/2, or -π/2 when s is negative.
  const double raiz = std::sqrt(static_cast<double>(1.0f - c * c));
  float a = static_cast<float>(std::atan(-c / raiz) + 2 * std::atan(1.0));
  if (s < 0) a = -a;
  if (std::fabs(a) < 0.01f) a = 0;
  return a;
}

}  // namespace

void Calcula_Marco(const Registro_Entidad& r, Marco& marco, int16_t largo1, int16_t largo2, Estado_Edicion& edicion) {
  const Punto_Entidad* P = r.Puntos;
  float ux = static_cast<float>(P[0].X - P[2].X);
  float uy = static_cast<float>(P[0].Y - P[2].Y);
  // A zero first axis leaves v and lb at zero, so every corner and the centre fall on P3.
  float la = static_cast<float>(std::sqrt(static_cast<double>(ux) * ux + static_cast<double>(uy) * uy));
  float vx = 0, vy = 0, lb = 0;
  if (la != 0) {
    vx = static_cast<float>(P[1].X - P[3].X);
    vy = static_cast<float>(P[1].Y - P[3].Y);
    lb = static_cast<float>(std::sqrt(static_cast<double>(vx) * vx + static_cast<double>(vy) * vy));
    ux /= la;
    uy /= la;
    if (lb != 0) {
      vx /= lb;
      vy /= lb;
    }
  }
  const float p3x = P[3].X, p3y = P[3].Y;
  // P3 ends the second axis, so the side through it runs along u and the opposite side lies lb
  // along v. With P0 (10,0), P2 (-10,0), P1 (0,5) and P3 (0,-5), the corners are (10,-5),
  // (-10,-5), (-10,5) and (10,5), and marco[5] is (0,0).
  marco[1] = redondeado(p3x + (la / 2) * ux, p3y + (la / 2) * uy);
  marco[2] = redondeado(p3x - (la / 2) * ux, p3y - (la / 2) * uy);
  marco[3] = redondeado(static_cast<float>(marco[2].X) + lb * vx, static_cast<float>(marco[2].Y) + lb * vy);
  marco[4] = redondeado(static_cast<float>(marco[1].X) + lb * vx, static_cast<float>(marco[1].Y) + lb * vy);
  marco[5] = redondeado(p3x + (lb / 2) * vx, p3y + (lb / 2) * vy);
  // With zero lengths the frame is the measured one, and edicion is left untouched.
  if (largo1 == 0 && largo2 == 0) return;
  // Only the magnitude of a given length is used, so -30 and 30 give the same side.
  if (largo1 != 0) la = static_cast<float>(std::abs(static_cast<int32_t>(largo1)));
  if (largo2 != 0) lb = static_cast<float>(std::abs(static_cast<int32_t>(largo2)));
  // A stored stretch centre counts only when both of its coordinates are non-zero. Otherwise it is
  // cleared and the measured centre is used.
  if (edicion.Estirando_Entidad && edicion.Centro_Marco.X != 0 && edicion.Centro_Marco.Y != 0) {
    marco[5] = edicion.Centro_Marco;
  } else {
    edicion.Centro_Marco = {0, 0};
  }
  const float cx = static_cast<float>(marco[5].X), cy = static_cast<float>(marco[5].Y);
  // Two opposite corners are placed about the centre, and the other two are taken from them along
  // u. This keeps the measured corner order: 1 and 4 on the +u side, 2 and 3 on the −u side.
  marco[2] = redondeado(cx - (la / 2) * ux - (lb / 2) * vx, cy - (la / 2) * uy - (lb / 2) * vy);
  marco[4] = redondeado(cx + (la / 2) * ux + (lb / 2) * vx, cy + (la / 2) * uy + (lb / 2) * vy);
  marco[1] = redondeado(static_cast<float>(marco[2].X) + la * ux, static_cast<float>(marco[2].Y) + la * uy);
  marco[3] = redondeado(static_cast<float>(marco[4].X) - la * ux, static_cast<float>(marco[4].Y) - la * uy);
}

void Dimensiones_Marco(float& largo1, float& largo2, const Registro_Entidad& r, bool pedido) {
  if (!pedido) return;
  const Punto_Entidad* P = r.Puntos;
  const double ux = P[0].X - P[2].X, uy = P[0].Y - P[2].Y;
  const float la = static_cast<float>(std::sqrt(ux * ux + uy * uy));
  if (la == 0) return;
  const double vx = P[1].X - P[3].X, vy = P[1].Y - P[3].Y;
  const float lb = static_cast<float>(std::sqrt(vx * vx + vy * vy));
  if (lb == 0) return;
  largo1 = la;
  largo2 = lb;
}

void Marco_Desde_Elipse(Registro_Entidad& r, const Estado_Edicion& edicion) {
  const int idx[4] = {0, 25, 50, 75};
  for (int k = 0; k < 4; ++k) {
    r.Puntos[k].X = a16(r.Lista_Puntos[idx[k]].X);
    r.Puntos[k].Y = a16(r.Lista_Puntos[idx[k]].Y);
  }
  const float ux = static_cast<float>(r.Puntos[0].X - r.Puntos[2].X);
  const float uy = static_cast<float>(r.Puntos[0].Y - r.Puntos[2].Y);
  const float lu = static_cast<float>(std::sqrt(static_cast<double>(ux) * ux + static_cast<double>(uy) * uy));
  // Angulo is left as it was when an axis has no length, when the first axis is exactly level (c*c
  // rounds to 1, where angulo_de would divide by zero), or when the edit keeps the angle.
  if (lu == 0) return;
  const float c = ux / lu, s = uy / lu;
  const double vx = r.Puntos[1].X - r.Puntos[3].X, vy = r.Puntos[1].Y - r.Puntos[3].Y;
  if (std::sqrt(vx * vx + vy * vy) == 0) return;
  if (std::sqrt(static_cast<double>(1.0f - c * c)) == 0 || edicion.Conserva_Angulo) return;
  r.Angulo = angulo_de(c, s);
}

namespace {

// Steps 2 to 4 of the cylinder routines on P0, P1 already set.
void angulo_cilindro(Registro_Entidad& r, const Estado_Edicion& edicion, bool relleno) {
  const float ux = static_cast<float>(r.Puntos[1].X - r.Puntos[0].X);
  const float uy = static_cast<float>(r.Puntos[1].Y - r.Puntos[0].Y);
  const float lu = static_cast<float>(std::sqrt(static_cast<double>(ux) * ux + static_cast<double>(uy) * uy));
  if (lu == 0) return;
  const float c = ux / lu, s = uy / lu;
  if (std::sqrt(static_cast<double>(1.0f - c * c)) != 0 && !edicion.Conserva_Angulo) {
    r.Angulo = angulo_de(c, s);
  } else if (relleno || !edicion.Conserva_Angulo) {
    if (c == 1.0f) {
      r.Angulo = 0;
    } else if (c == -1.0f) {
      r.Angulo = static_cast<float>(-kPi);
    }
  }
}

}  // namespace

void Marco_Desde_Cilindro(Registro_Entidad& r, const Estado_Edicion& edicion) {
  const int idx[4] = {150, 151, 0, 75};
  for (int k = 0; k < 4; ++k) {
    r.Puntos[k].X = a16(r.Lista_Puntos[idx[k]].X);
    r.Puntos[k].Y = a16(r.Lista_Puntos[idx[k]].Y);
  }
  angulo_cilindro(r, edicion, false);
}

void Marco_Desde_Cilindro_Relleno(Registro_Entidad& r, const Estado_Edicion& edicion) {
  r.Puntos[0].X = a16(r.Lista_Puntos[50].X);
  r.Puntos[0].Y = a16(r.Lista_Puntos[50].Y);
  r.Puntos[1].X = a16(r.Lista_Puntos[51].X);
  r.Puntos[1].Y = a16(r.Lista_Puntos[51].Y);
  angulo_cilindro(r, edicion, true);
}

}  // namespace pic

// Arcs: three points in the records, a circle and a clip box on the stream.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "px15/Figura.h"
#include "px15/Resultados.h"

namespace px15 {

namespace {

constexpr double Pi = 3.141592;

double pendiente(Punto a, Punto b) {
  double dx = static_cast<double>(b.x) - a.x;
  if (std::fabs(dx) < 0.001) return DBL_MAX;
  return (static_cast<double>(b.y) - a.y) / dx;
}

bool en_sector(int32_t a, int32_t b, int32_t c) {
  if (b < a) b += 360;
  return (a < c && c < b) || (a < c + 360 && c + 360 < b);
}

void invierte_arco(Fig_Arco& d) {
  std::swap(d.primero, d.ultimo);
  std::swap(d.inicio, d.final_);
}

void ordena_angulos(Fig_Arco& d) {
  if (d.final_ < d.inicio) d.final_ += 360;
}

// Crossings of the circle with the line x = v (vertical) or y = v.
int cortes(Punto centro, int32_t r, int32_t v, bool vertical, int64_t out[2]) {
  int64_t b = std::llabs(static_cast<int64_t>(vertical ? centro.x : centro.y) - v);
  int64_t c = vertical ? centro.y : centro.x;
  if (b > r) return 0;
  if (b == r) {
    out[0] = c;
    return 1;
  }
  int64_t d = Redondea(std::sqrt(static_cast<double>(r) * r - static_cast<double>(b) * b));
  out[0] = c - d;
  out[1] = c + d;
  return 2;
}

bool dentro(int64_t v, int32_t a, int32_t b) { return a <= v && v <= b; }

}  // namespace

int32_t Angulo_Medio(int32_t a, int32_t b) {
  int32_t m = (b >= a ? a + b : a + b + 360) / 2;
  return m >= 360 ? m - 360 : m;
}

Punto Punto_Circunferencia(Punto centro, int32_t r, int32_t angulo) {
  double rad = angulo * Pi / 180.0;
  return {Redondea(centro.x + static_cast<double>(Redondea(r * std::cos(rad)))),
          Redondea(centro.y - static_cast<double>(Redondea(r * std::sin(rad))))};
}

int Inicia_Arco(Fig_Arco& d, Punto primero, Punto medio, Punto ultimo) {
  d.primero = primero;
  d.medio = medio;
  d.ultimo = ultimo;
  return Geometria_Arco(d);
}

int Geometria_Arco(Fig_Arco& d) {
  const Punto p1 = d.primero, p2 = d.medio, p3 = d.ultimo;
  // An arc whose ends coincide has no circle through three distinct points.
  if (p1 == p3) {
    d.radio = -1;
    return 0;
  }
  double s1 = pendiente(p1, p3), s2 = pendiente(p1, p2);
  double t = std::fabs(s1) / 50.0;
  if (s1 - t <= s2 && s2 <= s1 + t) {
    d.radio = -1;
    return 0;
  }
  int64_t mx = p1.x + (static_cast<int64_t>(p3.x) - p1.x) / 2;
  int64_t my = p1.y + (static_cast<int64_t>(p3.y) - p1.y) / 2;
  if (p2.x >= mx - 1 && p2.x <= mx + 1 && p2.y >= my - 1 && p2.y <= my + 1) {
    d.radio = -1;
    return 0;
  }
  auto sq = [](double v) { return v * v; };
  double A = static_cast<double>(p1.x) - p3.x, B = static_cast<double>(p1.y) - p3.y;
  double C = (sq(p3.x) + sq(p3.y) - sq(p1.x) - sq(p1.y)) / 2;
  double D = static_cast<double>(p3.x) - p2.x, E = static_cast<double>(p3.y) - p2.y;
  double F = (sq(p2.x) + sq(p2.y) - sq(p3.x) - sq(p3.y)) / 2;
  double N = A * E - D * B;
  if (N == 0) {
    d.radio = -1;
    return 0;
  }
  d.centro = {Redondea((B * F - E * C) / N), Redondea((C * D - F * A) / N)};
  d.radio = Distancia_Puntos(p1, d.centro);
  d.inicio = Angulo_Punto(d.centro, p1);
  d.final_ = Angulo_Punto(d.centro, p3);
  int32_t m = Angulo_Punto(d.centro, p2);
  int resultado = 0;
  if (!en_sector(d.inicio, d.final_, m)) {
    invierte_arco(d);
    resultado = -1;
  }
  ordena_angulos(d);
  return resultado;
}

int Caja_Escrita_Arco(const Fig_Arco& d, Caja& caja, bool& grande) {
  int32_t barrido = d.final_ - d.inicio;
  if (barrido < 0) barrido += 360;
  grande = barrido >= 180;
  int32_t lo = std::min(d.inicio, d.final_), hi = std::max(d.inicio, d.final_);
  if (grande) {
    int32_t nlo = hi, nhi = lo + 360;
    lo = nlo;
    hi = nhi;
  }
  if (lo > 360) {
    lo -= 360;
    hi -= 360;
  }
  int64_t izq = 32700, arr = 32700, der = -32700, aba = -32700;
  auto contiene = [&](int32_t v) { return lo <= v && v <= hi; };
  if (contiene(90) || contiene(450)) arr = -static_cast<int64_t>(d.radio);
  if (contiene(180) || contiene(540)) izq = -static_cast<int64_t>(d.radio);
  if (contiene(270) || contiene(630)) aba = d.radio;
  if (contiene(360)) der = d.radio;
  for (Punto p : {d.primero, d.ultimo}) {
    int64_t x = static_cast<int64_t>(p.x) - d.centro.x, y = static_cast<int64_t>(p.y) - d.centro.y;
    izq = std::min(izq, x);
    der = std::max(der, x);
    arr = std::min(arr, y);
    aba = std::max(aba, y);
  }
  for (int64_t v : {izq, arr, der, aba, static_cast<int64_t>(d.radio)})
    if (!Cabe16(v)) return Res_Valor_Fuera_De_Rango;
  caja = {static_cast<int32_t>(izq), static_cast<int32_t>(arr), static_cast<int32_t>(der), static_cast<int32_t>(aba)};
  return 0;
}

bool Arco_Se_Relee(const Fig_Arco& d) {
  if (d.radio < 0) return true;  // written as a line
  Caja caja;
  bool grande = false;
  if (Caja_Escrita_Arco(d, caja, grande) != 0) return true;  // refused, not lost
  Fig_Arco leido;
  return Arco_De_Caja(leido, grande ? 34 : 35, d.centro, d.radio, caja) == 1 && leido.primero != leido.ultimo;
}

std::vector<Punto> Puntos_Arco(const Fig_Arco& d) {
  // The circle through the three points, in double precision (the arc as the
  // editor draws it, not the codec's rounded circle).
  const double x1 = d.primero.x, y1 = d.primero.y, x2 = d.medio.x, y2 = d.medio.y, x3 = d.ultimo.x,
               y3 = d.ultimo.y;
  const double det = 2 * ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1));
  std::vector<Punto> r{d.primero};
  auto agrega = [&r](Punto p) {
    if (!(p == r.back())) r.push_back(p);
  };
  if (det != 0) {
    const double a1 = x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1, a2 = x3 * x3 - x1 * x1 + y3 * y3 - y1 * y1;
    const double cx = (a1 * (y3 - y1) - a2 * (y2 - y1)) / det, cy = (a2 * (x2 - x1) - a1 * (x3 - x1)) / det;
    const double radio = std::hypot(x1 - cx, y1 - cy);
    const double dos_pi = 2 * std::acos(-1.0);
    auto angulo = [&](double x, double y) { return std::atan2(y - cy, x - cx); };
    auto hasta = [&](double a, double b) {  // from a to b turning the positive way, in [0, 2 pi)
      double v = std::fmod(b - a, dos_pi);
      return v < 0 ? v + dos_pi : v;
    };
    const double a0 = angulo(x1, y1);
    double barrido = hasta(a0, angulo(x3, y3));
    // The arc runs through the middle point: the other way round when the
    // middle point is not met turning the positive way.
    if (hasta(a0, angulo(x2, y2)) > barrido) barrido -= dos_pi;
    // Steps of about one unit along the arc, at most 254 of them.
    const int pasos = static_cast<int>(std::clamp(std::ceil(std::fabs(barrido) * radio), 2.0, 254.0));
    if (std::isfinite(barrido) && std::isfinite(radio)) {
      for (int k = 1; k < pasos; ++k) {
        const double a = a0 + barrido * k / pasos;
        agrega({Redondea(cx + radio * std::cos(a)), Redondea(cy + radio * std::sin(a))});
      }
    }
  } else {
    agrega(d.medio);
  }
  agrega(d.ultimo);
  return r;
}

int Escribe_Arco(const Fig_Arco& d, Punto& pluma, Flujo_Pantalla& s) {
  // The pen never leaves the 16-bit plane: a point or centre beyond it would
  // be written, but could not be read back.
  auto en_plano = [](Punto p) { return Cabe16(p.x) && Cabe16(p.y); };
  if (!en_plano(d.primero) || !en_plano(d.ultimo)) return Res_Valor_Fuera_De_Rango;
  if (d.radio < 0) return Escribe_Linea(Fig_Linea{d.primero, d.ultimo}, pluma, s);
  // Read back, the three points are found on the circle: all of it must lie
  // in the plane.
  const int64_t cx = d.centro.x, cy = d.centro.y, r = d.radio;
  if (!Cabe16(cx - r) || !Cabe16(cx + r) || !Cabe16(cy - r) || !Cabe16(cy + r)) return Res_Valor_Fuera_De_Rango;

  Caja caja;
  bool grande = false;
  if (int res = Caja_Escrita_Arco(d, caja, grande)) return res;
  // An arc whose circle and box would read back as nothing (see
  // Arco_Se_Relee) is written as the open polyline of its points instead,
  // which reads back as drawn.
  if (!Arco_Se_Relee(d)) {
    Fig_Polilinea p;
    p.puntos = Puntos_Arco(d);
    return Escribe_Polilinea(p, false, pluma, s);
  }
  Escribe_Desplazamiento(d.centro, pluma, s);
  s.Escribe_Byte(grande ? 34 : 35);
  for (int32_t v : {caja.x0, caja.y0, caja.x1, caja.y1, d.radio}) s.Escribe_Palabra(v);
  pluma = d.centro;
  return 0;
}

int Arco_De_Caja(Fig_Arco& d, int op, Punto c, int32_t r, const Caja& relativa) {
  if (r == 0) return 0;
  const Caja caja{c.x + relativa.x0, c.y + relativa.y0, c.x + relativa.x1, c.y + relativa.y1};

  Punto cruces[8];
  int n = 0;
  int64_t v[2];
  for (int32_t x : {caja.x0, caja.x1}) {
    int k = cortes(c, r, x, true, v);
    for (int i = 0; i < k; ++i)
      if (dentro(v[i], caja.y0, caja.y1)) cruces[n++] = {x, static_cast<int32_t>(v[i])};
  }
  for (int32_t y : {caja.y0, caja.y1}) {
    int k = cortes(c, r, y, false, v);
    for (int i = 0; i < k; ++i)
      if (dentro(v[i], caja.x0, caja.x1)) cruces[n++] = {static_cast<int32_t>(v[i]), y};
  }
  if (n < 2) return 0;

  int32_t ang[8];
  for (int i = 0; i < n; ++i) ang[i] = Angulo_Punto(c, cruces[i]);
  for (bool cambio = true; cambio;) {
    cambio = false;
    for (int i = 0; i + 1 < n; ++i)
      if (ang[i] > ang[i + 1]) {
        std::swap(ang[i], ang[i + 1]);
        std::swap(cruces[i], cruces[i + 1]);
        cambio = true;
      }
  }
  // The part outside the box lies between two neighbouring crossings (the
  // last and the first, going round, included) and is the gap whose middle
  // point is outside. Near a corner of the box the crossings of two edges
  // may be the same point or a unit apart, and the rounded middle point of
  // that tiny gap can fall just outside too: of the gaps whose middle point
  // is outside, the widest is taken.
  int k = -1;
  int32_t m = 0, ancho_k = -1;
  Punto q;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const int32_t mi = Angulo_Medio(ang[i], ang[j]);
    const Punto qi = Punto_Circunferencia(c, r, mi);
    const int32_t ancho = j > i ? ang[j] - ang[i] : ang[j] + 360 - ang[i];
    if (Punto_En_Caja(caja, qi) == 0 && ancho > ancho_k) {
      k = i;
      m = mi;
      q = qi;
      ancho_k = ancho;
    }
  }
  if (k < 0) {
    k = n - 1;
    m = Angulo_Medio(ang[n - 1], ang[0]);
    q = Punto_Circunferencia(c, r, m);
  }
  d.centro = c;
  d.primero = cruces[k];
  d.inicio = ang[k];
  d.ultimo = cruces[(k + 1) % n];
  d.final_ = ang[(k + 1) % n];
  if (op == 35) {
    std::swap(d.primero, d.ultimo);
    std::swap(d.inicio, d.final_);
    m += 180;
    q = Punto_Circunferencia(c, r, m);
  }
  d.medio = q;
  d.radio = r;
  ordena_angulos(d);
  return 1;
}

int Lee_Arco(Fig_Arco& d, Punto& pluma, Flujo_Pantalla& s) {
  int op = s.Lee_Byte();
  int32_t w[5];
  for (int32_t& v : w) v = s.Lee_Palabra();
  if (s.Corrupto()) return 0;
  return Arco_De_Caja(d, op, pluma, w[4], Caja{w[0], w[1], w[2], w[3]});
}

}  // namespace px15

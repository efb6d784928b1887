#include "canvas/Pruebas_Entidad.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <new>

#include "gdi/Region.h"
#include "page/Marco.h"
#include "page/Puntos_Ayuda.h"
#include "render/Lienzo.h"
#include "render/Numeros.h"

namespace pic {

namespace g = px::gdi;

namespace {

struct PuntoD {
  double x, y;
};

PuntoD lienzo_de(double px_, double py, const Vista_Prueba& v) { return {px_ / v.fx, py / v.fy}; }
PuntoD punto(const Punto_Entidad& p, const Vista_Prueba& v) { return lienzo_de(p.X, p.Y, v); }
PuntoD tabla(const Registro_Entidad& r, int k, const Vista_Prueba& v) {
  return lienzo_de(r.Lista_Puntos[k].X, r.Lista_Puntos[k].Y, v);
}

bool segmento(PuntoD a, PuntoD b, double x, double y, float t) { return Prueba_Segmento(a.x, a.y, b.x, b.y, x, y, t); }

// The four corners of a rectangle record, K0 .. K3, in page units.
void esquinas(const Registro_Entidad& r, Punto_Entidad k[4]) {
  const auto& p0 = r.Puntos[0];
  const auto& p1 = r.Puntos[1];
  k[0] = {p0.X, p0.Y};
  k[1] = {p1.X, p0.Y};
  k[2] = {p1.X, p1.Y};
  k[3] = {p0.X, p1.Y};
}

bool en_rectangulo(PuntoD a, PuntoD b, double x, double y) {
  const g::Region rg = g::CreateRectRgn(r32(a.x), r32(a.y), r32(b.x), r32(b.y));
  return g::PtInRegion(rg, r32(x), r32(y));
}

// True when pixel (qx, qy) lies more than `margen` pixels outside the box
// whose corners are (ax, ay) and (bx, by), in either order.
bool lejos(int32_t qx, int32_t qy, int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t margen) {
  return int64_t{qx} < int64_t{std::min(ax, bx)} - margen || int64_t{qx} > int64_t{std::max(ax, bx)} + margen ||
         int64_t{qy} < int64_t{std::min(ay, by)} - margen || int64_t{qy} > int64_t{std::max(ay, by)} + margen;
}

bool escala_normal(const Vista_Prueba& v) {
  return v.fx > 0 && v.fy > 0 && std::isfinite(v.fx) && std::isfinite(v.fy);
}

bool en_poligono(const Registro_Entidad& r, double x, double y, const Vista_Prueba& v) {
  const int32_t L = ultimo_valido(r);
  // The region lies within the box of its converted points (a conversion that
  // keeps the order of the values): a point well outside it is a miss without
  // building the region.
  if (L > 0 && escala_normal(v)) {
    const Caja_Tabla c = Caja_De_Tabla(r, L);
    if (lejos(r32(x), r32(y), r32(c.x0 / v.fx), r32(c.y0 / v.fy), r32(c.x1 / v.fx), r32(c.y1 / v.fy), 2))
      return false;
  }
  std::vector<g::Point> p;
  p.reserve(static_cast<size_t>(L));
  for (int k = 0; k < L; ++k) {
    const PuntoD c = tabla(r, k, v);
    p.push_back({r32(c.x), r32(c.y)});
  }
  return g::PtInPolygon(p.data(), static_cast<int>(p.size()), g::ALTERNATE, r32(x), r32(y));
}

bool en_contorno(const Registro_Entidad& r, double x, double y, float t, const Vista_Prueba& v) {
  const int32_t L = ultimo_valido(r);
  // Every point the tests accept lies within sqrt(t (2 d + t)) / 2 of a
  // segment (d its length, at most the box's diagonal) or within t of a point:
  // a pointer further outside the box of the points is a miss.
  if (escala_normal(v) && t >= 0) {
    const Caja_Tabla c = Caja_De_Tabla(r, L + 1);
    const double ax = c.x0 / v.fx, ay = c.y0 / v.fy, bx = c.x1 / v.fx, by = c.y1 / v.fy;
    const double d = std::hypot(bx - ax, by - ay);
    const double margen = std::sqrt(t * (2 * d + t)) / 2 + t + 2;
    if (x < ax - margen || x > bx + margen || y < ay - margen || y > by + margen) return false;
  }
  for (int32_t i = 0; i <= L; ++i) {
    // A step whose next point is (0, 0) (always so after the last point) is
    // a point test; the table has no entry after 255.
    const bool punto_final = i == L || (r.Lista_Puntos[i + 1].X == 0 && r.Lista_Puntos[i + 1].Y == 0);
    const PuntoD a = tabla(r, i, v);
    if (punto_final) {
      if (static_cast<float>(std::hypot(x - a.x, y - a.y)) < t) return true;
    } else if (segmento(a, tabla(r, i + 1, v), x, y, t)) {
      return true;
    }
  }
  return false;
}

bool en_arco(const Registro_Entidad& r, double x, double y, const Vista_Prueba& v) {
  const int32_t radio = r.Lista_Puntos[0].X;
  const double cx = r.Lista_Puntos[1].X, cy = r.Lista_Puntos[1].Y;
  const int32_t m = Margen_Arco(radio);
  auto disco = [&](double rr) {
    return g::CreateEllipticRgn(r32((cx - rr) / v.fx - v.izquierda), r32((cy - rr) / v.fy - v.arriba),
                                r32((cx + rr) / v.fx - v.izquierda), r32((cy + rr) / v.fy - v.arriba));
  };
  const int32_t qx = r32(x - v.izquierda), qy = r32(y - v.arriba);
  {
    // Outside the outer disc's box the pointer is off the band.
    const double rr = static_cast<double>(radio) + m;
    if (lejos(qx, qy, r32((cx - rr) / v.fx - v.izquierda), r32((cy - rr) / v.fy - v.arriba),
              r32((cx + rr) / v.fx - v.izquierda), r32((cy + rr) / v.fy - v.arriba), 2))
      return false;
  }
  const g::Region exterior = disco(static_cast<double>(radio) + m);
  const g::Region interior = disco(static_cast<double>(radio) - m);
  g::Region banda;
  g::CombineRgn(banda, exterior, interior, g::RGN_DIFF);
  // The region is part of the band whichever side the arc runs, so a pointer
  // off the band is a miss without building the wedge (a region thousands of
  // pixels across).
  if (!g::PtInRegion(banda, qx, qy)) return false;
  const PuntoD c = lienzo_de(cx, cy, v);
  auto unitario = [&](int k) {
    const PuntoD p = tabla(r, k, v);
    PuntoD u{p.x - c.x, p.y - c.y};
    const double n = std::hypot(u.x, u.y);
    if (n != 0) u = {u.x / n, u.y / n};
    return u;
  };
  const PuntoD u1 = unitario(3), u2 = unitario(4);
  const double ox = c.x - v.izquierda, oy = c.y - v.arriba;
  const g::Point tri[3] = {{r32(ox), r32(oy)},
                           {r32(ox + 50000 * u1.x), r32(oy + 50000 * u1.y)},
                           {r32(ox + 50000 * u2.x), r32(oy + 50000 * u2.y)}};
  // The wedge reaches 50000 pixels out: its two points are tested on their rows
  // alone, never built as a region.
  // Sector: band AND wedge. When P1 lies outside it the arc runs round the
  // other side: band minus wedge.
  const PuntoD p1 = punto(r.Puntos[1], v);
  const int32_t p1x = r32(p1.x - v.izquierda), p1y = r32(p1.y - v.arriba);
  const bool en_sector = g::PtInRegion(banda, p1x, p1y) && g::PtInPolygon(tri, 3, g::ALTERNATE, p1x, p1y);
  const bool en_cuna = g::PtInPolygon(tri, 3, g::ALTERNATE, qx, qy);
  return en_sector ? en_cuna : !en_cuna;
}

Asa asa(PuntoD p, int16_t indice = 0, uint32_t color = kColorAsa) { return {r32(p.x), r32(p.y), color, indice}; }

// Centre and radius of a circle record, each rounded on its own.
void circulo(const Registro_Entidad& r, const Vista_Prueba& v, int32_t& cx, int32_t& cy, int32_t& radio) {
  const PuntoD c = punto(r.Puntos[0], v), b = punto(r.Puntos[1], v);
  cx = r32(c.x);
  cy = r32(c.y);
  radio = r32(std::hypot(b.x - c.x, b.y - c.y));
}

}  // namespace

Caja_Tabla Caja_De_Tabla(const Registro_Entidad& r, int32_t n) {
  n = std::clamp<int32_t>(n, 0, PX15_PUNTOS_LISTA);
  const Punto_Lista* t = r.Lista_Puntos;
  // Four points at a time in four lanes, which the compiler turns into
  // vector minima and maxima.
  int32_t ax[4], ay[4], bx[4], by[4];
  for (int i = 0; i < 4; ++i) {
    ax[i] = ay[i] = INT32_MAX;
    bx[i] = by[i] = INT32_MIN;
  }
  int32_t k = 0;
  for (; k + 4 <= n; k += 4)
    for (int i = 0; i < 4; ++i) {
      ax[i] = std::min(ax[i], t[k + i].X);
      bx[i] = std::max(bx[i], t[k + i].X);
      ay[i] = std::min(ay[i], t[k + i].Y);
      by[i] = std::max(by[i], t[k + i].Y);
    }
  Caja_Tabla c{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int i = 0; i < 4; ++i) {
    c.x0 = std::min(c.x0, ax[i]);
    c.y0 = std::min(c.y0, ay[i]);
    c.x1 = std::max(c.x1, bx[i]);
    c.y1 = std::max(c.y1, by[i]);
  }
  for (; k < n; ++k) {
    c.x0 = std::min(c.x0, t[k].X);
    c.x1 = std::max(c.x1, t[k].X);
    c.y0 = std::min(c.y0, t[k].Y);
    c.y1 = std::max(c.y1, t[k].Y);
  }
  return c;
}

Vista_Prueba Vista_De(const Estado_Vista& vista, const Lienzo& lienzo) {
  return {vista.Factor_Zoom.X, vista.Factor_Zoom.Y, vista.Nivel_Zoom, lienzo.c.ScaleLeft(), lienzo.c.ScaleTop()};
}

float Tolerancia(int16_t nivel) { return 5.0f / (static_cast<float>(nivel) + 5.0f); }

int32_t Medio_Lado(int16_t nivel) { return nivel == 1 || nivel == 2 || nivel == 4 ? 3 : 0; }

bool Prueba_Segmento(double ax, double ay, double bx, double by, double qx, double qy, float t) {
  const double d1 = std::hypot(qx - ax, qy - ay);
  const double d2 = std::hypot(qx - bx, qy - by);
  const double largo = std::hypot(bx - ax, by - ay);
  const float suma = static_cast<float>(d1 + d2);
  return std::fabs(static_cast<float>(suma - largo)) < t;
}

int32_t Margen_Arco(int32_t r) {
  if (r > 10000) return 10000;
  if (r > 5000) return 2000;
  if (r > 4000) return 1000;
  if (r > 2000) return 200;
  if (r > 1000) return 40;
  return 5;
}

bool Prueba_Cuerpo(const Registro_Entidad& r, double x, double y, const Vista_Prueba& v) {
  const float t = Tolerancia(v.nivel);
  switch (r.Tipo) {
    case 1:
      return segmento(punto(r.Puntos[0], v), punto(r.Puntos[1], v), x, y, t);
    case 2:
    case 7:
    case 12:
    case 14:
      return en_contorno(r, x, y, t, v);
    case 3:
      return en_arco(r, x, y, v);
    case 5: {
      Punto_Entidad k[4];
      esquinas(r, k);
      for (int i = 0; i < 4; ++i) {
        const PuntoD a = punto(k[i], v), b = punto(k[(i + 1) % 4], v);
        if (segmento({redondea_par(a.x), redondea_par(a.y)}, {redondea_par(b.x), redondea_par(b.y)}, x, y, t))
          return true;
      }
      return false;
    }
    case 6:
    case 11:
      return en_rectangulo(punto(r.Puntos[0], v), punto(r.Puntos[1], v), x, y);
    case 8:
    case 13:
    case 15:
      return en_poligono(r, x, y, v);
    case 9:
    case 10: {
      const PuntoD c = punto(r.Puntos[0], v), b = punto(r.Puntos[1], v);
      const double d = std::hypot(x - c.x, y - c.y);
      const double radio = std::hypot(b.x - c.x, b.y - c.y);
      return r.Tipo == 9 ? std::fabs(d - radio) < t + 1.0 : d < radio;
    }
    default:
      return false;
  }
}

std::vector<Asa> Puntos_Asa(const Registro_Entidad& r, const Registro_Entidad* primera, const Vista_Prueba& v) {
  std::vector<Asa> a;
  Puntos_Asa(r, primera, v, a);
  return a;
}

void Puntos_Asa(const Registro_Entidad& r, const Registro_Entidad* primera, const Vista_Prueba& v,
                std::vector<Asa>& a) {
  a.clear();
  const int32_t L = ultimo_valido(r);
  auto p = [&](int i) { return punto(r.Puntos[i], v); };
  switch (r.Tipo) {
    case 1:
    case 11:
      a = {asa(p(0)), asa(p(1))};
      break;
    case 2:
    case 7:
    case 8:
      a.resize(static_cast<size_t>(L) + 1);
      if (v.fx == 1 && v.fy == 1) {
        // A unit is a canvas unit: the whole coordinates stand as they are.
        for (int k = 0; k <= L; ++k) a[static_cast<size_t>(k)] = {r.Lista_Puntos[k].X, r.Lista_Puntos[k].Y, kColorAsa, 0};
      } else {
        for (int k = 0; k <= L; ++k) a[static_cast<size_t>(k)] = asa(tabla(r, k, v));
      }
      break;
    case 3:
      a = {asa(tabla(r, 1, v)), asa(tabla(r, 3, v)), asa(tabla(r, 4, v)), asa(p(1))};
      break;
    case 5:
    case 6: {
      Punto_Entidad k[4];
      esquinas(r, k);
      for (const auto& e : k) a.push_back(asa(punto(e, v)));
      break;
    }
    case 9:
    case 10: {
      int32_t cx, cy, radio;
      circulo(r, v, cx, cy, radio);
      a = {{cx + radio, cy, kColorAsa, 0}, {cx, cy + radio, kColorAsa, 1}, {cx - radio, cy, kColorAsa, 2},
           {cx, cy - radio, kColorAsa, 3}, {cx, cy, kColorAsa, 0}};
      break;
    }
    case 12:
    case 13: {
      for (int i = 0; i < 4; ++i) a.push_back(asa(p(i)));
      Marco marco{};
      Estado_Edicion neutro;
      Calcula_Marco(r, marco, 0, 0, neutro);
      a.push_back(asa(lienzo_de(marco[5].X, marco[5].Y, v)));
      break;
    }
    case 14:
    case 15: {
      for (int i = 0; i < 4; ++i) a.push_back(asa(p(i), 0, i == 3 ? kColorAsaVerde : kColorAsa));
      const Registro_Entidad& base = r.Tipo == 15 && primera ? *primera : r;
      a.push_back(asa(tabla(base, r.Tipo == 14 ? 101 : 1, v)));
      break;
    }
    default:
      break;
  }
}

std::vector<Asa> Asas_Estirado(const Registro_Entidad& r, const Registro_Entidad* primera, const Vista_Prueba& v) {
  std::vector<Asa> a;
  if (r.Tipo == 11) return a;
  const int32_t L = ultimo_valido(r);
  switch (r.Tipo) {
    case 2:
    case 7:
    case 8:
      for (int k = 0; k <= L; ++k) {
        const bool cierre = r.Tipo != 2 && (k == 0 || k == L);
        a.push_back(asa(tabla(r, k, v), static_cast<int16_t>(cierre ? -1 : k)));
      }
      return a;
    case 3:
      return {asa(tabla(r, 3, v), 0), asa(tabla(r, 4, v), 1), asa(punto(r.Puntos[1], v), 2)};
    default:
      break;
  }
  a = Puntos_Asa(r, primera, v);
  // Circles, ellipses: the centre (the last point) cannot be grabbed.
  if (r.Tipo == 9 || r.Tipo == 10 || r.Tipo == 12 || r.Tipo == 13) a.pop_back();
  for (size_t k = 0; k < a.size(); ++k) a[k].indice = static_cast<int16_t>(k);
  return a;
}

bool En_Asa(int32_t hx, int32_t hy, int32_t h, double x, double y) {
  const g::Region rg = g::CreateRectRgn(hx - h, hy - h, hx + h, hy + h);
  return g::PtInRegion(rg, r32(x), r32(y));
}

void Dibuja_Asa(Lienzo& lienzo, const Asa& a, int32_t h) {
  auto& c = lienzo.c;
  const uint32_t relleno = c.FillColor();
  if (a.color != kColorAsa) c.SetFillColor(a.color);
  c.Line(a.x - h, a.y - h, a.x + h, a.y + h, std::nullopt, g::LineForm::Box);
  if (a.color != kColorAsa) c.SetFillColor(relleno);
}

}  // namespace pic

namespace pic {

namespace {

// Room for the centres of up to N boxes on the stack, left unset (each is
// written before it is read), or on the heap for more.
template <size_t N>
class Centros {
 public:
  explicit Centros(size_t n) {
    if (n > N) muchos_.resize(n);
  }
  g::Point* data() { return muchos_.empty() ? std::launder(reinterpret_cast<g::Point*>(pocos_)) : muchos_.data(); }

 private:
  alignas(g::Point) std::byte pocos_[N * sizeof(g::Point)];
  std::vector<g::Point> muchos_;
};

}  // namespace

void Dibuja_Asas(Lienzo& lienzo, const std::vector<Asa>& asas, int32_t h) {
  const size_t n = asas.size();
  if (n < 3 || lienzo.c.DrawMode() != g::R2_COPYPEN) {
    for (const Asa& a : asas) Dibuja_Asa(lienzo, a, h);
    return;
  }
  // From the last box back: a box that a later one of the same point and
  // colour repeats is left out (in copy mode the later one sets every pixel of
  // it to the same value).
  constexpr size_t kTabla = 1024;  // open addressing, at least twice the boxes
  std::array<bool, kTabla / 2> repetida;
  std::fill_n(repetida.begin(), std::min(n, kTabla / 2), false);
  if (n <= kTabla / 2) {
    size_t huecos = 16;
    while (huecos < 2 * n) huecos *= 2;
    std::array<int16_t, kTabla> tabla;
    std::fill_n(tabla.begin(), huecos, int16_t{-1});
    for (size_t i = n; i-- > 0;) {
      const Asa& a = asas[i];
      uint64_t k = static_cast<uint32_t>(a.x) * 0x9E3779B1ull ^ static_cast<uint32_t>(a.y) * 0x85EBCA77ull ^ a.color;
      k ^= k >> 17;
      size_t j = static_cast<size_t>(k) & (huecos - 1);
      while (tabla[j] >= 0) {
        const Asa& b = asas[static_cast<size_t>(tabla[j])];
        if (b.x == a.x && b.y == a.y && b.color == a.color) {
          repetida[i] = true;
          break;
        }
        j = (j + 1) & (huecos - 1);
      }
      if (!repetida[i]) tabla[j] = static_cast<int16_t>(i);
    }
  }
  // Each colour's run of the boxes left at once: in copy mode the drawing
  // writes each pixel once, with the colour of the last box covering it.
  auto& c = lienzo.c;
  Centros<32> espacio(n);
  g::Point* centros = espacio.data();
  size_t i = 0;
  while (i < n) {
    const uint32_t color = asas[i].color;
    size_t m = 0;
    for (; i < n && asas[i].color == color; ++i)
      if (i >= kTabla / 2 || !repetida[i]) centros[m++] = {asas[i].x, asas[i].y};
    if (m == 0) continue;
    const uint32_t relleno = c.FillColor();
    if (color != kColorAsa) c.SetFillColor(color);
    c.Squares(centros, m, h);
    if (color != kColorAsa) c.SetFillColor(relleno);
  }
}


void Dibuja_Asas(Lienzo& lienzo, const Registro_Entidad& r, const Registro_Entidad* primera, const Vista_Prueba& v,
                 int32_t h) {
  const size_t n = static_cast<size_t>(ultimo_valido(r)) + 1;
  const bool de_tabla = r.Tipo == 2 || r.Tipo == 7 || r.Tipo == 8;
  if (!de_tabla || n < 3 || lienzo.c.DrawMode() != g::R2_COPYPEN) {
    Dibuja_Asas(lienzo, Puntos_Asa(r, primera, v), h);
    return;
  }
  // A table's handles are its points, all of one colour: the boxes go as
  // Dibuja_Asas sends them, without a repeat of a later box.
  Centros<PX15_PUNTOS_LISTA> espacio(n);
  g::Point* const centros = espacio.data();
  if (v.fx == 1 && v.fy == 1) {
    for (size_t k = 0; k < n; ++k) centros[k] = {r.Lista_Puntos[k].X, r.Lista_Puntos[k].Y};
  } else {
    for (size_t k = 0; k < n; ++k) {
      const Asa a = asa(tabla(r, static_cast<int>(k), v));
      centros[k] = {a.x, a.y};
    }
  }
  int32_t mx0 = INT32_MAX, my0 = INT32_MAX, mx1 = INT32_MIN, my1 = INT32_MIN;
  if (v.fx == 1 && v.fy == 1) {
    // The centres are the table's points: their box in vector lanes.
    const Caja_Tabla c = Caja_De_Tabla(r, static_cast<int32_t>(n));
    mx0 = c.x0;
    my0 = c.y0;
    mx1 = c.x1;
    my1 = c.y1;
  } else {
    for (size_t k = 0; k < n; ++k) {
      mx0 = std::min(mx0, centros[k].x);
      mx1 = std::max(mx1, centros[k].x);
      my0 = std::min(my0, centros[k].y);
      my1 = std::max(my1, centros[k].y);
    }
  }
  const int64_t x0 = mx0, y0 = my0, x1 = mx1, y1 = my1;
  // The points taken, a bit per point of their bounds, from the last back.
  constexpr int64_t kBits = 1 << 16;
  const int64_t ancho = x1 - x0 + 1, alto = y1 - y0 + 1;
  if (ancho > kBits || alto > kBits || ancho * alto > kBits) {
    Dibuja_Asas(lienzo, Puntos_Asa(r, primera, v), h);
    return;
  }
  std::array<uint64_t, kBits / 64> vistos;
  std::fill_n(vistos.begin(), static_cast<size_t>((ancho * alto + 63) / 64), 0);
  std::array<bool, PX15_PUNTOS_LISTA> repetido;
  for (size_t k = n; k-- > 0;) {
    const int64_t b = (centros[k].y - y0) * ancho + (centros[k].x - x0);
    uint64_t& w = vistos[static_cast<size_t>(b / 64)];
    const uint64_t m = uint64_t{1} << (b % 64);
    repetido[k] = (w & m) != 0;
    w |= m;
  }
  size_t quedan = 0;
  for (size_t k = 0; k < n; ++k)
    if (!repetido[k]) centros[quedan++] = centros[k];
  lienzo.c.Squares(centros, quedan, h);
}

}  // namespace pic

// The entity kinds the import converts into page entities: LINE, CIRCLE,
// TEXT, ARC, ELLIPSE and LWPOLYLINE, the arc through a bulge, the three-point
// arc record and the screen test.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "Dxf_Interno.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "render/Arco.h"
#include "render/Contexto.h"
#include "render/Contornos.h"
#include "render/Numeros.h"
#include "render/Primitivas.h"
#include "render/Texto_CNC.h"

namespace pic {
namespace dxf {

namespace {

const double kPi = 4.0 * std::atan(1.0);

[[noreturn]] void Desborda() { throw Fin_Importacion{Resultado_DXF::Error_Lectura}; }

// A value for a 16-bit point, rounded halves to even; one that does not fit
// ends the import.
int16_t P16(double v) {
  if (!std::isfinite(v) || !cabe16(v)) Desborda();
  return r16(v);
}

int32_t P32(double v) {
  const double r = redondea_par(v);
  if (!std::isfinite(v) || r < -2147483648.0 || r > 2147483647.0) Desborda();
  return static_cast<int32_t>(r);
}

struct PuntoD {
  double x = 0, y = 0;
};

PuntoD Absoluto(const Importador& im, double x, double y) {
  return {std::fabs(im.Desplaza_X(x)), std::fabs(im.Desplaza_Y(y))};
}

bool Mismo_Redondeado(const PuntoD& a, const PuntoD& b) {
  return redondea_par(a.x) == redondea_par(b.x) && redondea_par(a.y) == redondea_par(b.y);
}

// The entity's common attributes, then the numbers of its groups `codigos`
// (rounded unless marked exact) into `v`; false when one is missing.
template <size_t N>
bool Lee_Grupos(Importador& im, const std::array<std::pair<int, int16_t>, N>& codigos,
                std::array<double, N>& v) {
  im.Lee_Atributos_DXF();
  for (size_t k = 0; k < N; ++k)
    if (!im.Valor(codigos[k].first, v[k], codigos[k].second)) return false;
  return true;
}

Entidad& Trabajo(Importador& im) { return im.ctx().edicion.Entidad_Dibujo; }

void Linea_Entre(Entidad& e, const PuntoD& a, const PuntoD& b) {
  e.Tipo = px15::Tipo_Entidad::Linea;
  e.Puntos[0] = {P16(a.x), P16(a.y)};
  e.Puntos[1] = {P16(b.x), P16(b.y)};
}

}  // namespace

// ---------------------------------------------------------------- screen test

bool Es_Linea_Marco(const Registro_Entidad& r) {
  if (r.Tipo == 2 || r.Tipo == 3) return false;
  static constexpr int16_t kMarco[4][4] = {
      {0, 0, 639, 0}, {639, 0, 639, 334}, {639, 334, 0, 334}, {0, 334, 0, 0}};
  for (const auto& m : kMarco)
    if (r.Puntos[0].X == m[0] && r.Puntos[0].Y == m[1] && r.Puntos[1].X == m[2] && r.Puntos[1].Y == m[3])
      return true;
  return false;
}

bool Entidad_Dentro_Pantalla(const Registro_Entidad& r) {
  if (Es_Linea_Marco(r)) return false;
  const auto& P = r.Puntos;
  if (r.Tipo == 1 && P[0].X == 0 && P[0].Y == 0 && P[1].X == 0 && P[1].Y == 0) return false;
  auto en_pagina = [](const Punto_Entidad& p) { return p.X >= 0 && p.X <= 639 && p.Y >= 0 && p.Y <= 335; };
  switch (r.Tipo) {
    case 1: case 5: case 6: case 11:
      return en_pagina(P[0]) && en_pagina(P[1]);
    case 2: case 7: case 8: {
      const int32_t u = std::min<int32_t>(r.Ultimo_Punto, PX15_PUNTOS_LISTA - 1);
      for (int32_t k = 0; k <= u; ++k) {
        const auto& q = r.Lista_Puntos[k];
        if (q.X > 0 && q.X < 639 && q.Y > 0 && q.Y < 335) return true;
      }
      return false;
    }
    default:
      return true;
  }
}

void Importador::Guarda(Cuenta_Entidad_DXF& cuenta) {
  Entidad& e = ctx_.edicion.Entidad_Dibujo;
  if (Es_Linea_Marco(e)) {
    ++cuenta.Marco;
    return;
  }
  if (!Entidad_Dentro_Pantalla(e)) {
    ++cuenta.Fuera;
    return;
  }
  e.Grupo = px15::Grupo_Propio;
  Agrega_Entidad(ctx_.modelo, ctx_.edicion, nullptr, 0);
  estado_.Origenes.push_back(origen_);
  ++cuenta.Guardadas;
}

// ------------------------------------------------------------------- arcs

Bulge_DXF Arco_Desde_Bulge(double x1, double y1, double x2, double y2, double b) {
  Bulge_DXF r;
  const double beta = -b;
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  const double h = 2 * std::atan(beta);
  double cx = 0, cy = 0;
  if (y1 != y2) {
    const double s0 = -(x1 - x2) / (y1 - y2);
    const double t = std::tan(h);
    if (std::fabs(s0 * t - 1) > 0.001) {
      if (s0 * t == -1) {
        // The construction line through S is vertical.
        cx = x1;
        cy = (x1 - mx) * s0 + my;
      } else {
        const double s1 = (s0 - t) / (s0 * t + 1);
        if (std::fabs(s0 - s1) < 0.001) {
          r.Estado = Bulge_DXF::Sin_Centro;
          return r;
        }
        cx = (s0 * mx + (y1 - my) - x1 * s1) / (s0 - s1);
        cy = (cx - mx) * s0 + my;
      }
    } else {
      if (std::fabs(s0) < 0.001) {
        r.Estado = Bulge_DXF::Sin_Centro;
        return r;
      }
      cx = mx;
      cy = my;
    }
  } else {
    const double s1 = std::tan(kPi / 2 - h);
    cx = mx;
    cy = (mx - x1) * s1 + y1;
  }
  const double radio = std::sqrt((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy));
  double phi;
  if (std::fabs(x1 - cx) < 0.001) {
    phi = y1 > cy ? 3 * kPi / 2 : kPi / 2;
  } else {
    const double a = std::atan((y1 - cy) / (x1 - cx));
    if (x1 > cx && y1 < cy) phi = -a;
    else if (x1 > cx) phi = 2 * kPi - a;
    else phi = kPi - a;
  }
  const double psi = phi - std::atan(beta);
  r.Cx = cx;
  r.Cy = cy;
  r.Radio = radio;
  r.Tx = cx + radio * std::cos(psi);
  r.Ty = cy - radio * std::sin(psi);
  if (!std::isfinite(r.Tx) || !std::isfinite(r.Ty)) {
    r.Estado = Bulge_DXF::Sin_Centro;
    return r;
  }
  const PuntoD t{r.Tx, r.Ty};
  if (Mismo_Redondeado(t, {x1, y1}) || Mismo_Redondeado(t, {x2, y2})) r.Estado = Bulge_DXF::Degenerado;
  return r;
}

namespace {

// The three-point arc record: the circle through the points computed by the
// canvas's arc routine (nothing drawn), kept as the arc tool keeps it. Three
// points on one line make no arc: the record becomes the line from the first
// to the second point.
void Arco_Tres_Puntos(Importador& im, Entidad& e, const PuntoD& a, const PuntoD& b, const PuntoD& t) {
  Contexto_Dibujo& ctx = im.ctx();
  const Punto_Entidad pa{P16(a.x), P16(a.y)}, pb{P16(b.x), P16(b.y)}, pt{P16(t.x), P16(t.y)};
  Estado_Arco_T& arco = ctx.vista.Arco;
  arco.E.fill(0);
  arco.E[0] = -1;  // stays negative when the points define no circle
  Opciones_Arco op;
  op.Actualiza = true;
  Dibuja_arco(ctx, nullptr, A_Lienzo_X(ctx, pa.X), A_Lienzo_Y(ctx, pa.Y), A_Lienzo_X(ctx, pb.X),
              A_Lienzo_Y(ctx, pb.Y), A_Lienzo_X(ctx, pt.X), A_Lienzo_Y(ctx, pt.Y), op);
  const auto& E = arco.E;
  if (!(E[0] > 0)) {
    Linea_Entre(e, a, b);
    return;
  }
  const double fx = ctx.vista.Factor_Zoom.X, fy = ctx.vista.Factor_Zoom.Y;
  // What the record keeps in 16 bits must fit there.
  for (double v : {E[0] * fx, E[1] * fx, E[2] * fy, E[5] * fx, E[6] * fy, E[7] * fx, E[8] * fy}) P16(v);
  P32(E[3]);
  P32(E[4]);
  Guarda_Arco_En_Entidad(arco, fx, fy, e);
  e.Tipo = px15::Tipo_Entidad::Arco;
  e.Puntos[0] = pa;
  e.Puntos[1] = pt;
  e.Puntos[2] = pb;
}

}  // namespace

// -------------------------------------------------------------- converters

void Convierte_Linea(Importador& im, Cuenta_Entidad_DXF& c) {
  std::array<double, 4> v;
  if (!Lee_Grupos<4>(im, {{{10, 0}, {20, 0}, {11, 0}, {21, 0}}}, v)) return im.Incompleta(c);
  Entidad& e = Trabajo(im);
  Linea_Entre(e, {im.Desplaza_X(v[0]), im.Desplaza_Y(v[1])}, {im.Desplaza_X(v[2]), im.Desplaza_Y(v[3])});
  im.Guarda(c);
}

void Convierte_Circulo(Importador& im, Cuenta_Entidad_DXF& c) {
  std::array<double, 3> v;
  if (!Lee_Grupos<3>(im, {{{10, 0}, {20, 0}, {40, 0}}}, v)) return im.Incompleta(c);
  const double r = v[2];
  const PuntoD p = Absoluto(im, v[0], v[1]);
  Entidad& e = Trabajo(im);
  e.Tipo = px15::Tipo_Entidad::Circulo;
  e.Puntos[0] = {P16(p.x), P16(p.y)};
  e.Puntos[1] = {P16(p.x + r), P16(p.y)};
  im.Guarda(c);
}

int16_t Tamano_Texto_DXF(std::string_view altura) {
  const std::string_view dos = altura.substr(0, 2);
  if (dos.find('9') != std::string_view::npos) return 0;
  if (dos == "27") return 1;
  if (dos == "44") return 2;
  return 0;
}

std::u16string Texto_CNC_DXF(const Tablas_Caracteres& tablas, std::u16string_view texto, Informe_DXF& informe) {
  const std::u16string convertido = Convierte_Caracteres(tablas, Codigos_Texto(texto), true);
  std::u16string r;
  r.reserve(convertido.size());
  for (size_t i = 0; i < convertido.size(); ++i) {
    const char16_t ch = convertido[i];
    if (ch == 0 || ch > 0xFF) {
      // A pair of surrogates is one character.
      if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < convertido.size() && convertido[i + 1] >= 0xDC00 &&
          convertido[i + 1] <= 0xDFFF)
        ++i;
      r.push_back(u'?');
      ++informe.Caracteres_Sin_Codigo;
    } else {
      r.push_back(ch);
    }
  }
  if (r.size() > 64) {
    r.resize(64);
    ++informe.Textos_Cortados;
  }
  return r;
}

void Convierte_Texto(Importador& im, Cuenta_Entidad_DXF& c) {
  std::array<double, 2> v;
  if (!Lee_Grupos<2>(im, {{{10, 0}, {20, 0}}}, v)) return im.Incompleta(c);
  const Grupo_DXF* altura = im.Grupo(40);
  const Grupo_DXF* valor = im.Grupo(1);
  if (!altura || !valor) return im.Incompleta(c);
  const PuntoD p = Absoluto(im, v[0], v[1]);
  const int16_t tamano = Tamano_Texto_DXF(altura->Item());
  // The value read as an item: leading blanks skipped, trailing ones kept.
  const std::u16string texto = Texto_CNC_DXF(im.tablas(), im.Texto(Recorta_Inicio(valor->valor)), im.informe());
  Entidad& e = Trabajo(im);
  e.Tipo = px15::Tipo_Entidad::Texto;
  e.Tamano = tamano;
  e.pon_texto(texto);
  e.Puntos[0] = {P16(p.x), P16(p.y)};
  Estado_Vista& vista = im.ctx().vista;
  vista.Extension_Texto = {};
  Mide_Texto(vista, texto, tamano);
  e.Puntos[1] = {P16(e.Puntos[0].X + vista.Extension_Texto.Ancho * static_cast<double>(vista.Factor_Zoom.X)),
                 P16(e.Puntos[0].Y + vista.Extension_Texto.Alto * static_cast<double>(vista.Factor_Zoom.Y))};
  im.Guarda(c);
}

void Convierte_Arco(Importador& im, Cuenta_Entidad_DXF& c) {
  std::array<double, 5> v;
  if (!Lee_Grupos<5>(im, {{{10, 0}, {20, 0}, {40, 1}, {50, 1}, {51, 1}}}, v))
    return im.Incompleta(c);
  const double r = v[2];
  const PuntoD C = Absoluto(im, v[0], v[1]);
  double s = v[3] * kPi / 180;
  double e_ = v[4] * kPi / 180;
  if (std::fabs(s - 2 * kPi) < 0.0001) s = 0;
  if (std::fabs(e_ - 2 * kPi) < 0.0001) e_ = 0;
  const double d = std::fabs(e_ - s);
  const double m = (s > e_ && d > kPi) ? s + (2 * kPi - s + e_) / 2 : s + d / 2;
  const PuntoD A{C.x + r * std::cos(s), C.y - r * std::sin(s)};
  const PuntoD B{C.x + r * std::cos(e_), C.y - r * std::sin(e_)};
  const PuntoD T{C.x + r * std::cos(m), C.y - r * std::sin(m)};
  Entidad& e = Trabajo(im);
  if (Mismo_Redondeado(T, A) || Mismo_Redondeado(T, B)) Linea_Entre(e, A, B);
  else Arco_Tres_Puntos(im, e, A, B, T);
  im.Guarda(c);
}

void Convierte_Elipse(Importador& im, Cuenta_Entidad_DXF& c) {
  std::array<double, 5> v;
  if (!Lee_Grupos<5>(im, {{{10, 0}, {20, 0}, {11, 0}, {21, 0}, {40, 1}}}, v))
    return im.Incompleta(c);
  const PuntoD C{im.Desplaza_X(v[0]), im.Desplaza_Y(v[1])};
  const double dx = v[2], dy = v[3], k = v[4];
  Entidad& e = Trabajo(im);
  e.Tipo = px15::Tipo_Entidad::Elipse;
  e.Puntos[0] = {P16(C.x + dx), P16(C.y - dy)};
  e.Puntos[2] = {P16(C.x - dx), P16(C.y + dy)};
  const double ux0 = e.Puntos[2].X - static_cast<double>(e.Puntos[0].X);
  const double uy0 = e.Puntos[2].Y - static_cast<double>(e.Puntos[0].Y);
  const double largo = std::sqrt(ux0 * ux0 + uy0 * uy0);
  if (largo == 0) {
    ++im.informe().Elipses_Sin_Tamano;
    return;
  }
  const double menor = k * largo;
  const double ux = ux0 / largo, uy = uy0 / largo;
  e.Puntos[3] = {P16(C.x + menor / 2 * uy), P16(C.y - menor / 2 * ux)};
  e.Puntos[1] = {P16(C.x - menor / 2 * uy), P16(C.y + menor / 2 * ux)};
  double angulo = 0;
  if (ux != 1 && ux != -1) {
    angulo = std::acos(ux);
    if (uy < 0) angulo = -angulo;
    if (std::fabs(angulo) < 0.01) angulo = 0;
  }
  e.Angulo = static_cast<float>(angulo);
  Marco marco{};
  Calcula_Marco(e, marco, 0, 0, im.ctx().edicion);
  e.Ultimo_Punto = -1;  // Dibuja_Elipse leaves it so when no outline can be made
  Dibuja_Elipse(e, P16(marco[1].X), P16(marco[1].Y), P16(marco[3].X), P16(marco[3].Y), false, false, true, nullptr,
                im.ctx().vista);
  if (e.Ultimo_Punto != 100) {
    e.Ultimo_Punto = 0;
    ++im.informe().Elipses_Sin_Tamano;
    return;
  }
  // The start and end parameters (41, 42) of an elliptical arc are not kept:
  // the whole ellipse is stored, and the report lists it as changed.
  double t0 = 0, t1 = 2 * kPi;
  im.Valor(41, t0, 1);
  im.Valor(42, t1, 1);
  double barrido = std::fmod(t1 - t0, 2 * kPi);
  if (barrido < 0) barrido += 2 * kPi;
  const bool parcial = std::isfinite(barrido) && barrido > 1e-6 && barrido < 2 * kPi - 1e-6;
  const int32_t antes = c.Guardadas;
  im.Guarda(c);
  if (parcial && c.Guardadas > antes) ++im.informe().Arcos_Elipticos;
}

namespace {

struct Vertice {
  PuntoD p;
  double bulge = 0;
};

}  // namespace

void Convierte_Polilinea(Importador& im, Cuenta_Entidad_DXF& c) {
  im.Lee_Atributos_DXF();
  double cuenta = 0, marcas = 0;
  if (!im.Valor(90, cuenta)) return im.Incompleta(c);
  // Group 70 holds flags: bit 1 closes the polyline (128, the line-type
  // pattern bit, changes nothing here). No group 70: open.
  im.Valor(70, marcas);
  const bool cerrada = std::fmod(std::fabs(marcas), 2) == 1;
  if (cuenta < 1) return;
  size_t n = 255;
  if (cuenta > 255) {
    int32_t& omitidos = im.informe().Vertices_Omitidos;
    omitidos = static_cast<int32_t>(std::min(omitidos + (cuenta - 255), 2147483647.0));
  }
  else n = static_cast<size_t>(cuenta);

  // The vertices in the order of their groups: each 10 starts one, its 20
  // gives its y and a 42 its bulge; widths (40, 41), identifiers
  // (91) and every other group are passed over. A vertex without its y drops
  // the entity.
  std::vector<Vertice> v;
  v.reserve(n);
  double x = 0;
  bool con_y = true;
  for (const Grupo_DXF& g : im.grupos()) {
    if (g.numero == 10) {
      if (!con_y) return im.Incompleta(c);
      if (v.size() == n) break;
      x = im.Numero_De(g.Item());
      v.push_back({});
      con_y = false;
    } else if (g.numero == 20 && !con_y) {
      v.back().p = Absoluto(im, x, im.Numero_De(g.Item()));
      con_y = true;
    } else if (g.numero == 42 && !v.empty()) {
      v.back().bulge = im.Numero_De(g.Item(), 1);
    }
  }
  if (v.empty() || !con_y) return im.Incompleta(c);

  const Entidad base(Trabajo(im));
  Entidad& e = Trabajo(im);
  bool abierta = false;
  auto nueva = [&]() { e = base; };
  auto abre = [&](const PuntoD& p) {
    nueva();
    e.Tipo = px15::Tipo_Entidad::Polilinea;
    e.Ultimo_Punto = 0;
    e.Lista_Puntos[0] = {P32(p.x), P32(p.y)};
    abierta = true;
  };
  auto cierra = [&]() {
    if (!abierta) return;
    abierta = false;
    // A run of at most three points that ends on its first (A, A A, A B A:
    // one vertex, a closed polyline of two vertices, points that all round
    // onto one pixel) is what the page codec takes for a closed polyline of
    // fewer than three points, which it writes as nothing: it is stored as
    // the line from its first point to its second.
    const int16_t u = e.Ultimo_Punto;
    const Punto_Lista a = e.Lista_Puntos[0], b = e.Lista_Puntos[u >= 1 ? 1 : 0];
    if (u <= 2 && a.X == e.Lista_Puntos[u].X && a.Y == e.Lista_Puntos[u].Y) {
      // A point beyond 16 bits is far off the page: the line would be dropped.
      if (!cabe16(a.X) || !cabe16(a.Y) || !cabe16(b.X) || !cabe16(b.Y)) {
        ++c.Fuera;
        return;
      }
      nueva();
      Linea_Entre(e, {static_cast<double>(a.X), static_cast<double>(a.Y)},
                  {static_cast<double>(b.X), static_cast<double>(b.Y)});
    }
    im.Guarda(c);
  };
  const size_t segmentos = cerrada ? v.size() : v.size() - 1;
  if (v[0].bulge == 0) abre(v[0].p);
  for (size_t k = 0; k < segmentos; ++k) {
    const Vertice& s = v[k];
    const PuntoD& fin = v[(k + 1) % v.size()].p;
    std::optional<Bulge_DXF> arco;
    if (s.bulge != 0) {
      arco = Arco_Desde_Bulge(s.p.x, s.p.y, fin.x, fin.y, s.bulge);
      // No centre: the segment is practically straight and joins the polyline.
      if (arco->Estado == Bulge_DXF::Sin_Centro) arco.reset();
    }
    if (!arco) {
      if (!abierta) abre(s.p);
      e.Ultimo_Punto = static_cast<int16_t>(e.Ultimo_Punto + 1);
      e.Lista_Puntos[e.Ultimo_Punto] = {P32(fin.x), P32(fin.y)};
      continue;
    }
    cierra();
    nueva();
    if (arco->Estado == Bulge_DXF::Degenerado) Linea_Entre(e, s.p, fin);
    else Arco_Tres_Puntos(im, e, s.p, fin, {arco->Tx, arco->Ty});
    im.Guarda(c);
  }
  cierra();
}

}  // namespace dxf
}  // namespace pic

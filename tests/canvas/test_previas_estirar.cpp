// The canvas picture, pixel for pixel, at every step of the select tool's
// drags and after their release: a stretch of the shapes whose preview is
// computed (arcs) or rebuilt from a frame (circles, ellipses, cylinders), and
// a move of a selection of every type.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Banco_Lienzo.h"
#include "../../Pictaro15/canvas/Puntos_Dispositivo.h"
#include "canvas/Pruebas_Entidad.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "render/Arco.h"
#include "render/Contexto.h"
#include "render/Contornos.h"
#include "render/Numeros.h"
#include "render/Vista.h"

namespace test_previas_estirar {

using namespace pic;
using namespace pic::prueba;

namespace {

using Encima = std::function<void(Contexto_Dibujo&, Lienzo&)>;

// The arc tool's record through three clicks on a fresh page at zoom 1.
Entidad arco(float x0, float y0, float x1, float y1, float x2, float y2) {
  Pagina_Con b;
  b.ctl.OptDibujo_Click(3);
  b.clic(x0, y0);
  b.clic(x1, y1);
  b.clic(x2, y2);
  EXPECT_EQ(b.modelo.Lista_Entidades.count(), 1);
  Entidad e = b.modelo.Lista_Entidades[1];
  e.Seleccionada = 0;  // the page it goes to has no selection
  return e;
}

// An ellipse (12, 13) or cylinder (14) drawn with its tool between two page
// points; a filled cylinder as its two records, cap then body.
std::vector<Entidad> forma(int16_t tipo, int16_t x0, int16_t y0, int16_t x1, int16_t y1, float angulo = 0) {
  Entidad e = registro(tipo);
  e.Angulo = angulo;
  Estado_Vista v;
  Estado_Edicion ed;
  if (tipo <= 13) {
    Dibuja_Elipse(e, x0, y0, x1, y1, false, false, true, nullptr, v);
    Marco_Desde_Elipse(e, ed);
    e.Angulo = angulo;
    return {e};
  }
  int16_t p = -1;
  Dibuja_Cilindro(e, x0, y0, x1, y1, p, false, true, nullptr, v);
  Marco_Desde_Cilindro(e, ed);
  if (tipo == 14) return {e};
  Entidad tapa, cuerpo;
  Divide_Cilindro(e, tapa, cuerpo);
  Marco_Desde_Cilindro_Relleno(tapa, ed);
  return {tapa, cuerpo};
}

double largo(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }
template <typename P>
double largo(const P& a, const P& b) {
  return largo(a.X, a.Y, b.X, b.Y);
}
// The width of a cylinder's end ellipses along its axis.
double perspectiva(const Registro_Entidad& r) { return largo(r.Lista_Puntos[25], r.Lista_Puntos[75]); }

struct Caso {
  std::string que;
  std::vector<Entidad> registros;
  int32_t agarrado;  // the record whose handle is grabbed
  int16_t asa;
  int niveles;               // zoom steps in
  int32_t barra_h, barra_v;  // scroll buttons' values, when zoomed
  std::vector<std::pair<float, float>> pasos;  // pointer offsets from the handle, canvas units
};

struct Hoja : Pagina_Con {
  using Pagina_Con::Pagina_Con;
  std::pair<float, float> asa(int32_t i, int16_t indice) {
    const auto& l = modelo.Lista_Entidades;
    const Registro_Entidad* primera = l[i].Tipo == 15 && l[i].Tamano == 2 ? &l[i - 1] : &l[i];
    for (const Asa& a : Asas_Estirado(l[i], primera, Vista_De(vista, pan)))
      if (a.indice == indice) return {static_cast<float>(a.x), static_cast<float>(a.y)};
    ADD_FAILURE() << "no handle " << indice;
    return {0, 0};
  }
};

// The same picture, or the first differing pixels.
testing::AssertionResult igual(const std::vector<uint32_t>& r, const std::vector<uint32_t>& e, int32_t ancho) {
  if (r == e) return testing::AssertionSuccess();
  auto f = testing::AssertionFailure();
  int n = 0;
  for (size_t i = 0; i < r.size() && i < e.size() && n < 12; ++i)
    if (r[i] != e[i]) {
      ++n;
      f << "pixel " << i % static_cast<size_t>(ancho) << "," << i / static_cast<size_t>(ancho) << " " << std::hex
        << r[i] << " want " << e[i] << std::dec << "; ";
    }
  return f;
}

// An arc preview through three whole canvas points, as the arc tool draws it
// (nothing when they define no circle).
Encima arco_previo(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return [=](Contexto_Dibujo& ctx, Lienzo& l) {
    ctx.vista.Arco.Previo = {};
    Dibuja_arco(ctx, &l, x0, y0, x1, y1, x2, y2);
    ctx.vista.Arco.Previo = {};
  };
}

}  // namespace

namespace {

// Grabs the handle, checks the copy and the picture at the arming step and
// after every drag step, then the page after the release.
void estira(const Caso& k) {
  Hoja b;
  for (const Entidad& e : k.registros) b.agrega(e);
  for (int z = 0; z < k.niveles; ++z) Cambia_Zoom(b.ctx, true);
  Dibuja_Pantalla(b.ctx, b.pan, false);
  if (k.niveles > 0) {
    b.ctl.Desplaza_Lienzo(0, k.barra_h);
    b.ctl.Desplaza_Lienzo(1, k.barra_v);
    ASSERT_GT(b.canvas.ScaleLeft(), 0);
    ASSERT_GT(b.canvas.ScaleTop(), 0);
  }
  const int32_t ancho = b.canvas.Width();
  ASSERT_TRUE(igual(b.raster(), b.referencia(), ancho));
  const double fx = b.vista.Factor_Zoom.X, fy = b.vista.Factor_Zoom.Y;
  const Entidad original = b.modelo.Lista_Entidades[k.agarrado];
  const int16_t tipo = original.Tipo;
  b.ctl.Retira_Seleccion();
  b.ctl.Selecciona_Entidad(kBotonIzquierdo, 0, 0, 0, b.pan, k.agarrado);
  const auto h = b.asa(k.agarrado, k.asa);
  b.empieza(h.first, h.second);
  ASSERT_TRUE(b.edicion.Estirando_Entidad);
  ASSERT_EQ(b.ctl.estado().Punto_Estirado, k.asa);
  const auto& T0 = original.Lista_Puntos;
  const auto& P0 = original.Puntos;
  const double centro_x = (P0[0].X + P0[2].X) / 2.0, centro_y = (P0[0].Y + P0[2].Y) / 2.0;

  // The copy and the picture with the pointer at the canvas point the step
  // takes (the pointer as the canvas tracks it).
  auto comprueba = [&] {
    const double x = b.edicion.Posicion_Cursor[0].X, y = b.edicion.Posicion_Cursor[0].Y;
    const Entidad& copia = b.ctl.estado().Entidad_Estirada;
    const int16_t px_ = r16(x * fx), py_ = r16(y * fy);
    Encima esperado;
    switch (tipo) {
      case 3: {
        // The ends are T[3] and T[4], P1 a point on the arc; the handle's
        // point takes the pointer's page point.
        Punto_Entidad e0{static_cast<int16_t>(T0[3].X), static_cast<int16_t>(T0[3].Y)};
        Punto_Entidad e1{static_cast<int16_t>(T0[4].X), static_cast<int16_t>(T0[4].Y)};
        Punto_Entidad m = P0[1];
        (k.asa == 0 ? e0 : k.asa == 1 ? e1 : m) = {px_, py_};
        EXPECT_EQ(copia.Lista_Puntos[3].X, e0.X);
        EXPECT_EQ(copia.Lista_Puntos[3].Y, e0.Y);
        EXPECT_EQ(copia.Lista_Puntos[4].X, e1.X);
        EXPECT_EQ(copia.Lista_Puntos[4].Y, e1.Y);
        EXPECT_EQ(copia.Puntos[0].X, e0.X);
        EXPECT_EQ(copia.Puntos[2].Y, e1.Y);
        EXPECT_EQ(copia.Puntos[1].X, m.X);
        EXPECT_EQ(copia.Puntos[1].Y, m.Y);
        auto previo = [&](Punto_Entidad p, Punto_Entidad q, Punto_Entidad s) {
          return arco_previo(r32(p.X / fx), r32(p.Y / fy), r32(q.X / fx), r32(q.Y / fy), r32(s.X / fx),
                             r32(s.Y / fy));
        };
        const Encima antes = previo({static_cast<int16_t>(T0[3].X), static_cast<int16_t>(T0[3].Y)},
                                    {static_cast<int16_t>(T0[4].X), static_cast<int16_t>(T0[4].Y)}, P0[1]);
        const Encima ahora = previo(e0, e1, m);
        esperado = [=](Contexto_Dibujo& ctx, Lienzo& l) {
          l.c.SetDrawMode(Modo_XOR(ctx));
          l.c.SetFillStyle(1);
          antes(ctx, l);
          ahora(ctx, l);
        };
        break;
      }
      case 9:
      case 10: {
        // The centre stays; the radius is the pointer's distance from it
        // in canvas units, the radius point to its right through fx.
        const double a_ = r16(P0[0].X / fx - x), b_ = r16(P0[0].Y / fy - y);
        const double r = redondea_par(std::hypot(a_, b_));
        EXPECT_EQ(copia.Puntos[0].X, P0[0].X);
        EXPECT_EQ(copia.Puntos[1].X, r16(P0[0].X + fx * r));
        EXPECT_EQ(copia.Puntos[1].Y, P0[0].Y);
        const double cx = r32(P0[0].X / fx), cy = r32(P0[0].Y / fy);
        esperado = [=](Contexto_Dibujo& ctx, Lienzo& l) {
          l.c.SetDrawMode(Modo_XOR(ctx));
          l.c.SetFillStyle(tipo == 10 ? 0 : 1);
          if (r > 0) l.c.Circle(cx, cy, r);
          l.c.SetFillStyle(1);
        };
        break;
      }
      default: {
        if (tipo == 12 || tipo == 13) {
          // The angle, the centre and the other axis stay; the dragged axis
          // reaches the pointer's projection on it, on both sides.
          EXPECT_FLOAT_EQ(copia.Angulo, original.Angulo);
          const auto& T = copia.Lista_Puntos;
          EXPECT_NEAR((T[0].X + T[50].X) / 2.0, centro_x, 1.5);
          EXPECT_NEAR((T[0].Y + T[50].Y) / 2.0, centro_y, 1.5);
          // The half-length is the pointer's offset from the centre across
          // the axis's own coordinate (x for P0-P2, y for P1-P3) over cos a.
          const bool p0p2 = k.asa == 0 || k.asa == 2;
          const int q = p0p2 ? 25 : 0, p = 25 - q;
          EXPECT_NEAR(largo(T[q], T[q + 50]), largo(T0[q], T0[q + 50]), 2.5);
          const double d = (p0p2 ? x * fx - centro_x : y * fy - centro_y) / std::cos(original.Angulo);
          EXPECT_NEAR(largo(T[p], T[p + 50]), std::fabs(2 * d), 2.5);
        } else {
          // Corners 0 and 2 take the pointer; every handle but 3 keeps
          // the perspective.
          if (k.asa == 0 || k.asa == 2) {
            EXPECT_EQ(copia.Puntos[k.asa].X, px_);
            EXPECT_EQ(copia.Puntos[k.asa].Y, py_);
          }
          if (k.asa != 3) {
            EXPECT_NEAR(perspectiva(copia), perspectiva(k.registros.back()), 1.5 * fx + 1);
          }
          EXPECT_EQ(copia.Ultimo_Punto, 151);
        }
        // The copy's outline, as a polyline for the filled ones too.
        const Entidad c = copia;
        esperado = [=](Contexto_Dibujo& ctx, Lienzo& l) {
          l.c.SetDrawMode(Modo_XOR(ctx));
          l.c.SetFillStyle(1);
          const auto p = Puntos_Dispositivo(c, 0, 0, fx, fy, l.c);
          l.c.hDC().Polyline(p.data(), static_cast<int>(p.size()));
        };
        break;
      }
    }
    EXPECT_TRUE(igual(b.raster(), b.referencia(esperado), ancho));
  };
  comprueba();
  float x = h.first, y = h.second;
  for (const auto& p : k.pasos) {
    x = h.first + p.first;
    y = h.second + p.second;
    SCOPED_TRACE(testing::Message() << "to " << x << "," << y);
    b.mueve(x, y, kBotonIzquierdo);
    comprueba();
    EXPECT_NE(b.raster(), b.referencia());  // the preview is on the canvas
  }
  const Entidad copia = b.ctl.estado().Entidad_Estirada;
  b.suelta(x, y);
  EXPECT_FALSE(b.edicion.Estirando_Entidad);
  EXPECT_EQ(b.lado.deshacer, 1);
  EXPECT_TRUE(igual(b.raster(), b.referencia(), ancho));
  const auto& l = b.modelo.Lista_Entidades;
  ASSERT_EQ(l.count(), static_cast<int32_t>(k.registros.size()));
  if (tipo == 3) {
    // The ends are the page points of their whole canvas points.
    const auto& T = l[1].Lista_Puntos;
    EXPECT_EQ(T[3].X, r32(fx * r32(copia.Lista_Puntos[3].X / fx)));
    EXPECT_EQ(T[3].Y, r32(fy * r32(copia.Lista_Puntos[3].Y / fy)));
    EXPECT_EQ(T[4].X, r32(fx * r32(copia.Lista_Puntos[4].X / fx)));
    EXPECT_EQ(T[4].Y, r32(fy * r32(copia.Lista_Puntos[4].Y / fy)));
  } else if (tipo != 15) {
    // The last preview's shape is the page's.
    for (int q = 0; q <= copia.Ultimo_Punto; ++q) {
      EXPECT_EQ(l[1].Lista_Puntos[q].X, copia.Lista_Puntos[q].X) << q;
      EXPECT_EQ(l[1].Lista_Puntos[q].Y, copia.Lista_Puntos[q].Y) << q;
    }
  } else {
    EXPECT_EQ(l[1].Tamano, 1);
    EXPECT_EQ(l[2].Tamano, 2);
  }
}

}  // namespace

// During the drag an arc shows its original and the copy's outlines in XOR;
// circles, ellipses and cylinders only the copy's, over their own unchanged
// drawing. After the release: the stretched page and one undo snapshot.
TEST(PreviasEstirar, ArcsCirclesEllipsesAndCylindersShowTheirXorPreviewsExactly) {
  const Entidad a = arco(160, 100, 100, 100, 130, 70);
  const std::vector<Caso> casos = {
      {"arc, end 0", {a}, 1, 0, 0, 0, 0, {{-20, -10}, {-40, 15}, {-5, 30}}},
      {"arc, end 1, zoom 2 scrolled", {a}, 1, 1, 1, 37, 21, {{12, -9}, {30, 4}}},
      // Through (100, 100) and (160, 100) the middle point on y 100 is on the
      // chord: no arc for that step, and none to take off at the next.
      {"arc, middle point across the chord", {a}, 1, 2, 0, 0, 0, {{0, 20}, {0, 30}, {10, 55}}},
      {"arc, middle point, zoom 4 scrolled", {a}, 1, 2, 2, 25, 13, {{-6, -7}, {9, 11}}},
      {"circle, zoom 2 scrolled", {registro(9, {{150, 100}, {180, 100}})}, 1, 1, 1, 37, 21, {{12, 9}, {-40, 3}}},
      {"filled circle", {registro(10, {{200, 200}, {240, 200}})}, 1, 0, 0, 0, 0, {{-10, 10}, {25, -30}}},
      {"ellipse, axis P0-P2", forma(12, 200, 150, 300, 210), 1, 0, 0, 0, 0, {{15, 0}, {-20, 5}, {30, -8}}},
      {"filled ellipse turned, axis P1-P3, zoom 2 scrolled", forma(13, 100, 60, 159, 161, 0.5f), 1, 1, 1, 37, 21,
       {{4, 12}, {-3, -9}}},
      // Through the centre and out again: the short axis on the way turns
      // neither the frame nor the other axis.
      {"ellipse turned past a right angle, axis P0-P2", forma(12, 200, 150, 300, 210, 2.5f), 1, 2, 0, 0, 0,
       {{-16, 11}, {10, -7}}},
      {"cylinder, corner 0", forma(14, 100, 100, 200, 140), 1, 0, 0, 0, 0, {{-15, -10}, {20, 8}}},
      {"cylinder, corner 2, zoom 2 scrolled", forma(14, 100, 100, 200, 140), 1, 2, 1, 37, 21, {{10, 6}, {-8, 14}}},
      {"cylinder, side 1", forma(14, 100, 100, 200, 140), 1, 1, 0, 0, 0, {{15, 6}, {-20, -4}}},
      {"cylinder, perspective", forma(14, 100, 100, 200, 140), 1, 3, 0, 0, 0, {{8, 3}, {-10, 0}, {-20, 2}}},
      {"cylinder, far end 4", forma(14, 100, 100, 200, 140), 1, 4, 0, 0, 0, {{-12, 5}, {10, -6}}},
      {"filled cylinder by its body, zoom 4 scrolled", forma(15, 30, 30, 80, 50), 2, 2, 2, 25, 13,
       {{-10, 6}, {14, -5}}},
      {"filled cylinder by its cap, perspective", forma(15, 100, 100, 200, 140), 1, 3, 0, 0, 0, {{6, 2}, {-9, 1}}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.que);
    estira(k);
  }
}

namespace {

struct Movido {
  std::string que;
  int niveles;               // zoom steps in
  int32_t barra_h, barra_v;  // scroll buttons' values, when zoomed
  std::vector<std::pair<int, int>> pasos;  // pointer offsets from the start, canvas units
};

// The outline of a selected record at (dx, dy) canvas units, as a move step
// draws it; `otra`: a filled cylinder's other record.
void contorno_movido(const Entidad& e, const Entidad* otra, int32_t dx, int32_t dy, Contexto_Dibujo& ctx,
                     Lienzo& l) {
  auto& c = l.c;
  const double fx = ctx.vista.Factor_Zoom.X, fy = ctx.vista.Factor_Zoom.Y;
  const auto& P = e.Puntos;
  const auto& T = e.Lista_Puntos;
  auto X = [&](double v) { return r32(v / fx) + dx; };
  auto Y = [&](double v) { return r32(v / fy) + dy; };
  auto lista = [&](const Entidad& r, bool cerrada) {
    const auto p = Puntos_Dispositivo(r, dx, dy, fx, fy, c);
    if (cerrada)
      c.hDC().Polygon(p.data(), static_cast<int>(p.size()));
    else
      c.hDC().Polyline(p.data(), static_cast<int>(p.size()));
  };
  switch (e.Tipo) {
    case 1:  // fractional ends
      c.Line(P[0].X / fx + dx, P[0].Y / fy + dy, P[1].X / fx + dx, P[1].Y / fy + dy);
      break;
    case 5:
    case 6:
    case 11:
      c.Line(X(P[0].X), Y(P[0].Y), X(P[1].X), Y(P[1].Y), std::nullopt,
             e.Tipo == 6 ? px::gdi::LineForm::FilledBox : px::gdi::LineForm::Box);
      break;
    case 9:
    case 10: {
      const double a = redondea_par(P[0].X / fx - P[1].X / fx), b = redondea_par(P[0].Y / fy - P[1].Y / fy);
      if (e.Tipo == 10) c.SetFillStyle(0);
      c.Circle(X(P[0].X), Y(P[0].Y), redondea_par(std::hypot(a, b)));
      c.SetFillStyle(1);
      break;
    }
    case 3:
      arco_previo(X(T[3].X), Y(T[3].Y), X(T[4].X), Y(T[4].Y), X(P[1].X), Y(P[1].Y))(ctx, l);
      break;
    case 12:
    case 13: {
      // Rebuilt from the frame's opposite corners on a copy.
      Entidad copia = e;
      Marco m{};
      Calcula_Marco(copia, m, 0, 0, ctx.edicion);
      Dibuja_Elipse(copia, r16(X(m[2].X)), r16(Y(m[2].Y)), r16(X(m[4].X)), r16(Y(m[4].Y)), false, false, false, &l,
                    ctx.vista);
      break;
    }
    case 2:
    case 7:
    case 14:
      lista(e, false);
      break;
    case 8:
      lista(e, true);
      break;
    case 15:
      lista(e, false);
      if (otra) lista(*otra, true);
      break;
    default:
      ADD_FAILURE() << "no outline for type " << e.Tipo;
  }
}

// A page with every type the move outlines, the line first, a filled
// cylinder's two records and a symbol of a line, a text and a circle.
std::vector<Entidad> pagina_de_todo() {
  std::vector<Entidad> r = {
      registro(1, {{40, 30}, {120, 30}}),
      registro(5, {{140, 20}, {190, 50}}),
      registro(6, {{210, 20}, {250, 50}}),
      registro(9, {{290, 40}, {310, 40}}),
      registro(10, {{60, 90}, {80, 90}}),
      arco(120, 100, 160, 100, 140, 80),
      forma(12, 180, 70, 240, 110)[0],
      forma(13, 250, 70, 279, 120, 0.5f)[0],
      contorno(2, {{30, 130}, {60, 150}, {90, 130}}),
      contorno(7, {{100, 60}, {130, 60}, {115, 80}, {100, 60}}),
      contorno(8, {{20, 50}, {35, 70}, {20, 75}, {20, 50}}),
      forma(14, 200, 130, 250, 150)[0],
  };
  for (const Entidad& e : forma(15, 260, 130, 310, 150)) r.push_back(e);
  Entidad linea = registro(1, {{100, 140}, {150, 140}}, 7);
  Entidad texto = registro(11, {{100, 150}, {150, 165}}, 7);
  Entidad circulo = registro(9, {{170, 160}, {178, 160}}, 7);
  circulo.Fin_Grupo = 1;
  for (const Entidad& e : {linea, texto, circulo}) r.push_back(e);
  return r;
}

}  // namespace

// Every step of a move shows the page with every selected outline at the
// start and at the pointer in XOR (nothing while the pointer is at the
// start); the release shows the moved page.
TEST(PreviasMover, EveryStepShowsTheOutlinesAtTheStartAndAtThePointer) {
  const std::vector<Movido> casos = {
      {"zoom 1", 0, 0, 0, {{20, 10}, {35, -15}, {0, 0}, {-12, 25}, {30, 20}}},
      {"zoom 2 scrolled", 1, 37, 21, {{3, 2}, {-30, 41}, {0, 0}, {17, -5}}},
      {"zoom 4 scrolled", 2, 25, 13, {{9, -4}, {-21, 30}}},
  };
  for (const Movido& k : casos) {
    SCOPED_TRACE(k.que);
    Hoja b;
    const std::vector<Entidad> registros = pagina_de_todo();
    for (const Entidad& e : registros) b.agrega(e);
    for (int z = 0; z < k.niveles; ++z) Cambia_Zoom(b.ctx, true);
    Dibuja_Pantalla(b.ctx, b.pan, false);
    if (k.niveles > 0) {
      b.ctl.Desplaza_Lienzo(0, k.barra_h);
      b.ctl.Desplaza_Lienzo(1, k.barra_v);
    }
    const double fx = b.vista.Factor_Zoom.X, fy = b.vista.Factor_Zoom.Y;
    const int32_t ancho = b.canvas.Width();
    // The line by a click on it, every other record (the pair and the
    // symbol by their first record) with Ctrl.
    const float x0 = static_cast<float>(r32(80 / fx)), y0 = static_cast<float>(r32(30 / fy));
    b.clic(x0, y0);
    const int32_t n = static_cast<int32_t>(registros.size());
    for (int32_t i = 2; i <= n; ++i) {
      const Entidad& e = registros[static_cast<size_t>(i - 1)];
      const bool cuerpo = e.Tipo == 15 && e.Tamano == 2;
      const bool miembro = e.Grupo < 300 && registros[static_cast<size_t>(i - 2)].Grupo < 300;
      if (!cuerpo && !miembro) b.ctl.Selecciona_Entidad(0, kControl, 0, 0, b.pan, i);
    }
    ASSERT_EQ(b.seleccion().size(), static_cast<size_t>(n));
    EXPECT_TRUE(igual(b.raster(), b.referencia(), ancho)) << "after the selection";
    const int propiedades = static_cast<int>(b.lado.propiedades.size());
    b.principal.guardado = 0;

    b.empieza(x0, y0);
    ASSERT_TRUE(b.edicion.Moviendo_Seleccion);
    EXPECT_TRUE(igual(b.raster(), b.referencia(), ancho));  // the first step changes nothing
    const Punto16 inicio = b.edicion.Inicio_Arrastre;
    // Every selected outline at the start and at d, the pair as one entry.
    auto contornos = [&](Punto16 d) -> Encima {
      return [&, d](Contexto_Dibujo& ctx, Lienzo& l) {
        l.c.SetDrawMode(Modo_XOR(ctx));
        l.c.SetFillStyle(1);
        for (const Punto16 q : {Punto16{0, 0}, d})
          for (int32_t i = 1; i <= n; ++i) {
            const Entidad& e = b.modelo.Lista_Entidades[i];
            const Entidad* otra = e.Tipo == 15 ? &b.modelo.Lista_Entidades[i + 1] : nullptr;
            contorno_movido(e, otra, q.X, q.Y, ctx, l);
            if (otra) ++i;
          }
      };
    };
    Punto16 d{0, 0};
    for (const auto& p : k.pasos) {
      SCOPED_TRACE(testing::Message() << "by " << p.first << "," << p.second);
      b.mueve(x0 + static_cast<float>(p.first), y0 + static_cast<float>(p.second), kBotonIzquierdo);
      const Punto16 cursor = b.edicion.Posicion_Cursor[0];
      d = {static_cast<int16_t>(cursor.X - inicio.X), static_cast<int16_t>(cursor.Y - inicio.Y)};
      EXPECT_EQ(b.edicion.Desplazamiento_Actual, d);
      EXPECT_TRUE(igual(b.raster(), b.referencia(contornos(d)), ancho));
      if (!(d == Punto16{0, 0})) {
        EXPECT_NE(b.raster(), b.referencia());
      }
      // The records wait for the release.
      EXPECT_EQ(b.modelo.Lista_Entidades[7].Lista_Puntos[0].X, registros[6].Lista_Puntos[0].X);
      EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 40);
    }
    EXPECT_EQ(b.principal.guardado, -1);
    b.suelta(x0 + static_cast<float>(k.pasos.back().first), y0 + static_cast<float>(k.pasos.back().second));
    EXPECT_FALSE(b.edicion.Moviendo_Seleccion);
    EXPECT_TRUE(igual(b.raster(), b.referencia(), ancho));
    EXPECT_EQ(b.lado.deshacer, 1);
    ASSERT_EQ(static_cast<int>(b.lado.propiedades.size()), propiedades + 1);
    EXPECT_EQ(b.lado.propiedades.back(), 0);
    // Every record moved by d in page units; the arc keeps its angles.
    const double mx = d.X * fx, my = d.Y * fy;
    for (int32_t i = 1; i <= n; ++i) {
      SCOPED_TRACE(i);
      const Entidad& antes = registros[static_cast<size_t>(i - 1)];
      const Entidad& e = b.modelo.Lista_Entidades[i];
      const int q = e.Tipo == 3 ? 3 : 0;  // an arc's first end
      if (e.Tipo == 2 || e.Tipo == 3 || e.Tipo == 7 || e.Tipo == 8) {
        EXPECT_EQ(e.Lista_Puntos[q].X, r32(antes.Lista_Puntos[q].X + mx));
        EXPECT_EQ(e.Lista_Puntos[q].Y, r32(antes.Lista_Puntos[q].Y + my));
      } else if (e.Tipo >= 12) {
        // Rebuilt from the moved frame.
        EXPECT_NEAR(e.Puntos[0].X, antes.Puntos[0].X + mx, 1.5);
        EXPECT_NEAR(e.Puntos[0].Y, antes.Puntos[0].Y + my, 1.5);
      } else {
        EXPECT_EQ(e.Puntos[0].X, r16(antes.Puntos[0].X + mx));
        EXPECT_EQ(e.Puntos[0].Y, r16(antes.Puntos[0].Y + my));
      }
      if (e.Tipo == 3) {
        EXPECT_EQ(e.Angulo, antes.Angulo);
        EXPECT_EQ(e.Angulo_Final, antes.Angulo_Final);
      }
    }
  }
}

}  // namespace test_previas_estirar

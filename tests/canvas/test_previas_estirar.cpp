// The canvas picture, pixel for pixel, at every step of a stretch drag of the
// shapes whose preview is computed (arcs) or rebuilt from a frame (circles,
// ellipses, cylinders), and after the release.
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

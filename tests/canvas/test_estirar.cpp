// Stretching the selected entity by a handle.
#include <gtest/gtest.h>

#include <cmath>

#include "Banco_Lienzo.h"
#include "canvas/Pruebas_Entidad.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Vista.h"

namespace test_estirar {

using namespace pic;
using namespace pic::prueba;

namespace {

struct Hoja : Pagina_Con {
  using Pagina_Con::Pagina_Con;
  // Selects record i alone (with its filled-cylinder partner).
  void elige(int32_t i) {
    ctl.Retira_Seleccion();
    ctl.Selecciona_Entidad(kBotonIzquierdo, 0, 0, 0, pan, i);
  }
  // The canvas point of handle `indice` of record i.
  std::pair<float, float> asa(int32_t i, int16_t indice) {
    const auto& l = modelo.Lista_Entidades;
    const Registro_Entidad* primera = i > 1 ? &l[i - 1] : &l[i];
    if (l[i].Tipo == 15 && l[i].Tamano == 1) primera = &l[i];
    for (const Asa& a : Asas_Estirado(l[i], primera, Vista_De(vista, pan)))
      if (a.indice == indice) return {static_cast<float>(a.x), static_cast<float>(a.y)};
    ADD_FAILURE() << "no handle " << indice;
    return {0, 0};
  }
  using Pagina_Con::empieza;
  // The press on a handle and the move that arms the stretch and makes its first step.
  void empieza(std::pair<float, float> p) { empieza(p.first, p.second); }
  void arrastra_a(float x, float y) { mueve(x, y, kBotonIzquierdo); }
  // Grabs handle `indice` of record i, drags to (x, y) and lets go.
  void estira(int32_t i, int16_t indice, float x, float y) {
    elige(i);
    empieza(asa(i, indice));
    EXPECT_TRUE(edicion.Estirando_Entidad);
    arrastra_a(x, y);
    suelta(x, y);
  }
};

Entidad linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) { return registro(1, {{x0, y0}, {x1, y1}}); }

// An ellipse or cylinder drawn with its tool between two page points.
Entidad forma(int16_t tipo, int16_t x0, int16_t y0, int16_t x1, int16_t y1, float angulo = 0) {
  Entidad e = registro(tipo);
  e.Angulo = angulo;
  Estado_Vista v;
  Estado_Edicion ed;
  if (tipo <= 13) {
    Dibuja_Elipse(e, x0, y0, x1, y1, false, false, true, nullptr, v);
    Marco_Desde_Elipse(e, ed);
  } else {
    int16_t p = -1;
    Dibuja_Cilindro(e, x0, y0, x1, y1, p, false, true, nullptr, v);
    Marco_Desde_Cilindro(e, ed);
  }
  e.Angulo = angulo;
  return e;
}

double largo(const Punto_Entidad& a, const Punto_Entidad& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

}  // namespace

TEST(Estirar, LineHandleFollowsThePointerAndTheReleaseWritesBack) {
  Hoja b{linea(100, 100, 200, 100)};
  b.elige(1);
  b.principal.guardado = 0;
  b.empieza(b.asa(1, 1));
  ASSERT_TRUE(b.edicion.Estirando_Entidad);
  EXPECT_EQ(b.raster(), b.referencia());  // the first step at the handle changes nothing
  b.arrastra_a(250, 150);
  EXPECT_NE(b.raster(), b.referencia());
  EXPECT_TRUE(b.edicion.Conserva_Angulo);
  EXPECT_EQ(b.principal.guardado, -1);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].X, 200);  // the page waits for the release
  b.arrastra_a(200, 100);
  EXPECT_EQ(b.raster(), b.referencia());  // back on the handle: no trace
  b.arrastra_a(250, 150);
  b.suelta(250, 150);
  const auto& P = b.modelo.Lista_Entidades[1].Puntos;
  EXPECT_EQ(P[1].X, 250);
  EXPECT_EQ(P[1].Y, 150);
  EXPECT_EQ(P[0].X, 100);
  EXPECT_FALSE(b.edicion.Estirando_Entidad);
  EXPECT_FALSE(b.edicion.Conserva_Angulo);
  EXPECT_FALSE(b.edicion.Arrastre_Clasificado);
  EXPECT_EQ(b.lado.deshacer, 1);
  EXPECT_EQ(b.seleccion(), (std::vector<int32_t>{1}));
  EXPECT_EQ(b.raster(), b.referencia());

  // Released after the arming move alone: that step is committed.
  Hoja c{linea(100, 100, 200, 100)};
  c.elige(1);
  c.principal.guardado = 0;
  c.empieza(c.asa(1, 0));
  c.suelta(100, 100);
  EXPECT_EQ(c.lado.deshacer, 1);
  EXPECT_EQ(c.principal.guardado, -1);
  EXPECT_EQ(c.modelo.Lista_Entidades[1].Puntos[0].X, 100);
}

TEST(Estirar, VertexHandles) {
  using V = std::vector<std::pair<int32_t, int32_t>>;
  auto tabla = [](const Registro_Entidad& r) {
    V v;
    for (int32_t k = 0; k <= r.Ultimo_Punto; ++k) v.emplace_back(r.Lista_Puntos[k].X, r.Lista_Puntos[k].Y);
    return v;
  };
  for (const int16_t tipo : {7, 8}) {
    for (const int16_t zoom : {1, 2, 4}) {
      SCOPED_TRACE(tipo * 10 + zoom);
      Hoja b{contorno(tipo, {{100, 50}, {130, 50}, {130, 70}, {100, 50}})};
      for (int16_t z = 1; z < zoom; z *= 2) Cambia_Zoom(b.ctx, true);
      Dibuja_Pantalla(b.ctx, b.pan, false);
      b.elige(1);
      const auto p = b.asa(1, -1);
      b.empieza(p);
      b.arrastra_a(p.first - 10, p.second - 6);
      EXPECT_NE(b.raster(), b.referencia());
      b.suelta(p.first - 10, p.second - 6);
      const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
      const double fx = b.vista.Factor_Zoom.X, fy = b.vista.Factor_Zoom.Y;
      const int32_t x = r32((p.first - 10) * fx), y = r32((p.second - 6) * fy);
      EXPECT_EQ(tabla(r), (V{{x, y}, {130, 50}, {130, 70}, {x, y}}));
      EXPECT_EQ(b.raster(), b.referencia());
    }
  }
  // An open polyline whose last point lies on its first: only T[0] moves.
  Hoja b{contorno(2, {{200, 200}, {260, 200}, {260, 240}, {200, 200}})};
  b.elige(1);
  b.empieza({200, 200});
  b.arrastra_a(190, 190);
  b.suelta(190, 190);
  EXPECT_EQ(tabla(b.modelo.Lista_Entidades[1]), (V{{190, 190}, {260, 200}, {260, 240}, {200, 200}}));
}

TEST(Estirar, BoxesAndCircles) {
  {
    Hoja b{registro(5, {{100, 100}, {200, 150}})};
    b.estira(1, 1, 50, 80);  // handle 1 (P1.x, P0.y) past the opposite corner
    const auto& P = b.modelo.Lista_Entidades[1].Puntos;
    EXPECT_EQ(P[1].X, 50);
    EXPECT_EQ(P[0].Y, 80);
    EXPECT_GT(P[0].X, P[1].X);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {
    // Onto the centre: radius 0.
    Hoja b{registro(10, {{200, 200}, {240, 200}})};
    b.elige(1);
    b.empieza(b.asa(1, 0));
    b.arrastra_a(230, 210);
    EXPECT_NE(b.raster(), b.referencia());
    b.arrastra_a(200, 200);
    b.suelta(200, 200);
    const auto& P = b.modelo.Lista_Entidades[1].Puntos;
    EXPECT_EQ(P[1].X, 200);
    EXPECT_EQ(P[1].Y, 200);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {
    // At zoom 2 a canvas radius of 100 is 50 page units, through the horizontal factor.
    Hoja b{registro(9, {{100, 100}, {140, 100}})};
    Cambia_Zoom(b.ctx, true);
    Dibuja_Pantalla(b.ctx, b.pan, false);
    b.elige(1);
    b.empieza(b.asa(1, 0));
    b.arrastra_a(200, 301);  // 100 canvas units below the centre, after the pointer's normalisation
    b.suelta(200, 301);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].X, 150);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].Y, 100);
  }
}

TEST(Estirar, EllipseKeepsItsAngleItsOtherAxisAndItsCentre) {
  for (const float angulo : {0.0f, 0.5f, 2.5f}) {
    SCOPED_TRACE(angulo);
    Hoja b{forma(12, 200, 150, 300, 210, angulo)};
    const Registro_Entidad antes = b.modelo.Lista_Entidades[1];
    const double centro_x = (antes.Puntos[0].X + antes.Puntos[2].X) / 2.0;
    const double centro_y = (antes.Puntos[0].Y + antes.Puntos[2].Y) / 2.0;
    b.elige(1);
    const auto p = b.asa(1, 0);
    b.empieza(p);
    // Out along the P0-P2 axis by 20 units.
    const float dx = 20 * std::cos(angulo), dy = -20 * std::sin(angulo);
    b.arrastra_a(p.first + dx, p.second + dy);
    b.suelta(p.first + dx, p.second + dy);
    const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
    EXPECT_FLOAT_EQ(r.Angulo, angulo);
    EXPECT_NEAR(largo(r.Puntos[1], r.Puntos[3]), largo(antes.Puntos[1], antes.Puntos[3]), 2.0);
    EXPECT_NEAR(largo(r.Puntos[0], r.Puntos[2]), largo(antes.Puntos[0], antes.Puntos[2]) + 40, 3.0);
    EXPECT_NEAR((r.Puntos[0].X + r.Puntos[2].X) / 2.0, centro_x, 1.5);
    EXPECT_NEAR((r.Puntos[0].Y + r.Puntos[2].Y) / 2.0, centro_y, 1.5);
    EXPECT_EQ(b.raster(), b.referencia());
  }
}

TEST(Estirar, CylinderPerspective) {
  auto v = [](const Registro_Entidad& r) {
    const auto& T = r.Lista_Puntos;
    return redondea_par(std::hypot(T[25].X - T[75].X, T[25].Y - T[75].Y));
  };
  const Entidad c = forma(14, 100, 100, 200, 140);
  ASSERT_EQ(v(c), 24);
  // Handle 3 sits on P3 (212, 120), the outer vertex; the inner one is T[25] (188, 120).
  struct Caso {
    float x;
    double esperado;
  } casos[] = {{220, 24 + 16}, {206, 24 - 12}, {196, 2}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.x);
    Hoja b{c};
    b.estira(1, 3, k.x, 125);
    EXPECT_EQ(v(b.modelo.Lista_Entidades[1]), k.esperado);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  for (const int16_t h : {0, 2}) {
    SCOPED_TRACE(h);
    Hoja b{c};
    const auto p = b.asa(1, h);
    b.estira(1, h, p.first + 10, p.second + 5);
    EXPECT_EQ(v(b.modelo.Lista_Entidades[1]), 24);
  }
}

TEST(Estirar, FilledCylinderEndsAsCapThenBody) {
  Entidad lleno = forma(14, 100, 100, 200, 140);
  lleno.Tipo = 15;
  Entidad tapa, cuerpo;
  Divide_Cilindro(lleno, tapa, cuerpo);
  Estado_Edicion ed;
  Marco_Desde_Cilindro_Relleno(tapa, ed);
  for (const int16_t grabado : {1, 2}) {
    SCOPED_TRACE(grabado);
    Hoja b{tapa, cuerpo};
    b.elige(grabado);
    ASSERT_EQ(b.seleccion(), (std::vector<int32_t>{1, 2}));
    const auto p = b.asa(grabado, 2);
    b.empieza(p);
    ASSERT_TRUE(b.edicion.Estirando_Entidad);
    b.arrastra_a(p.first + 20, p.second + 10);
    b.suelta(p.first + 20, p.second + 10);
    const auto& l = b.modelo.Lista_Entidades;
    ASSERT_EQ(l.count(), 2);
    EXPECT_EQ(l[1].Tamano, 1);
    EXPECT_EQ(l[2].Tamano, 2);
    EXPECT_EQ(l[1].Tipo, 15);
    EXPECT_EQ(l[2].Tipo, 15);
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_EQ(b.raster(), b.referencia());
  }
}

TEST(Estirar, ArcAndDegenerateCases) {
  {
    // An arc stretched until its three points lie on one line keeps its record.
    Hoja b;
    b.ctl.OptDibujo_Click(3);
    b.clic(110, 100);
    b.clic(90, 100);
    b.clic(100, 110);
    b.ctl.OptDibujo_Click(0);
    const Registro_Entidad antes = b.modelo.Lista_Entidades[1];
    const int deshacer = b.lado.deshacer;
    b.estira(1, 2, 100, 100);
    EXPECT_EQ(std::memcmp(&b.modelo.Lista_Entidades[1].Lista_Puntos, &antes.Lista_Puntos, sizeof antes.Lista_Puntos),
              0);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].Y, antes.Puntos[1].Y);
    EXPECT_EQ(b.lado.deshacer, deshacer);
    EXPECT_EQ(b.raster(), b.referencia());
    // Stretched to a real arc it is written back.
    b.estira(1, 2, 100, 120);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].Y, 120);
    EXPECT_EQ(b.lado.deshacer, deshacer + 1);
  }
  for (const bool estira : {true, false}) {
    for (const bool esc : {false, true}) {
      // A stretch (or move) whose selection was emptied during the drag, by
      // Esc or directly: the rest of the drag and the release write nothing,
      // select nothing and only refresh the menus.
      SCOPED_TRACE(testing::Message() << (estira ? "stretch" : "move") << (esc ? ", Esc" : ""));
      Hoja b{linea(100, 100, 200, 100), linea(100, 150, 300, 150)};
      b.elige(1);
      b.empieza(estira ? b.asa(1, 1) : std::pair<float, float>{150, 100});
      ASSERT_TRUE(estira ? b.edicion.Estirando_Entidad : b.edicion.Moviendo_Seleccion);
      b.arrastra_a(250, 130);
      if (esc) {
        ASSERT_EQ(b.ctx.Lienzo_Activo, &b.pan);
        b.ctl.KeyDown(27, 0);
      } else {
        b.ctl.Retira_Seleccion();
      }
      ASSERT_TRUE(b.seleccion().empty());
      const int menus = b.principal.menus, propiedades = static_cast<int>(b.lado.propiedades.size());
      b.arrastra_a(250, 150);  // onto the other line
      b.suelta(250, 150);
      EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].X, 200);
      EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 100);
      EXPECT_TRUE(b.seleccion().empty());
      EXPECT_EQ(b.lado.deshacer, 0);
      EXPECT_FALSE(b.edicion.Estirando_Entidad);
      EXPECT_FALSE(b.edicion.Moviendo_Seleccion);
      EXPECT_FALSE(b.edicion.Banda_Activa);
      EXPECT_EQ(b.raster(), b.referencia());  // no preview left, no band
      EXPECT_EQ(static_cast<int>(b.lado.propiedades.size()), propiedades);
      EXPECT_GT(b.principal.menus, menus);
      // The next click selects again.
      b.clic(250, 150);
      EXPECT_EQ(b.seleccion(), (std::vector<int32_t>{2}));
    }
  }
  for (const bool estira : {true, false}) {
    // Ctrl+arrow while the pointer drags: the drag alone decides, one snapshot.
    SCOPED_TRACE(estira ? "stretch" : "move");
    Hoja b{linea(100, 100, 200, 100)};
    b.elige(1);
    b.empieza(estira ? b.asa(1, 1) : std::pair<float, float>{150, 100});
    b.arrastra_a(250, 130);
    ASSERT_EQ(b.ctx.Lienzo_Activo, &b.pan);
    b.ctl.KeyDown(39, kControl);
    b.arrastra_a(180, 120);
    b.suelta(180, 120);
    const auto& P = b.modelo.Lista_Entidades[1].Puntos;
    EXPECT_EQ(P[0].X, estira ? 100 : 130);
    EXPECT_EQ(P[0].Y, estira ? 100 : 120);
    EXPECT_EQ(P[1].X, estira ? 180 : 230);
    EXPECT_EQ(P[1].Y, estira ? 120 : 120);
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {
    // An ellipse stretch ended by Esc leaves nothing of its kept frame to
    // the next stretch, of another ellipse.
    const Entidad a = forma(12, 200, 150, 300, 210), e = forma(12, 100, 60, 159, 161, 0.5f);
    Hoja b{a, e}, limpia{a, e};
    b.elige(1);
    const auto p = b.asa(1, 0);
    b.empieza(p);
    b.arrastra_a(p.first + 20, p.second);
    b.ctl.KeyDown(27, 0);
    b.suelta(p.first + 20, p.second);
    EXPECT_FALSE(b.edicion.Conserva_Angulo);
    const auto q = b.asa(2, 1);
    b.estira(2, 1, q.first + 5, q.second + 12);
    limpia.estira(2, 1, q.first + 5, q.second + 12);
    EXPECT_EQ(std::memcmp(&b.modelo.Lista_Entidades[2], &limpia.modelo.Lista_Entidades[2], sizeof(Registro_Entidad)),
              0);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, a.Puntos[0].X);
  }
  {
    // A cylinder without an axis direction, and DistPtoRecta on its base
    // point or square to the axis: nothing moves.
    Hoja b;
    Entidad e = forma(14, 100, 100, 200, 140);
    Marco S{};
    S[3] = {200, 100};
    S[4] = {100, 100};
    S[5] = {200, 140};
    int16_t x = -1, y = -1;
    bool neg = false;
    const Entidad antes = e;
    b.ctl.DistPtoRecta(e, 200, 100, 1, x, y, neg, S, true);  // on the base point S3
    EXPECT_EQ(std::memcmp(&e, &antes, sizeof e), 0);
    b.ctl.DistPtoRecta(e, 200, 160, 1, x, y, neg, S, true);  // square to the axis
    EXPECT_EQ(std::memcmp(&e, &antes, sizeof e), 0);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    b.ctl.DistPtoRecta(e, 230, 110, 1, x, y, neg, S, true);  // along: P2 slides, P0 moves across
    EXPECT_EQ(x, 230);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(e.Puntos[2].X, 230);
    EXPECT_EQ(e.Puntos[2].Y, 140);
    EXPECT_EQ(e.Puntos[0].X, 100);
    EXPECT_EQ(e.Puntos[0].Y, 110);
    S[3] = S[4];
    const Entidad quieto = e;
    b.ctl.DistPtoRecta(e, 230, 110, 1, x, y, neg, S, true);
    EXPECT_EQ(std::memcmp(&e, &quieto, sizeof e), 0);

    Entidad plano = forma(14, 100, 100, 200, 140);
    plano.Puntos[1] = plano.Puntos[0];
    Hoja c{plano};
    c.estira(1, 1, 150, 150);
    c.estira(1, 3, 150, 150);
    EXPECT_EQ(c.modelo.Lista_Entidades.count(), 1);
  }
}

}  // namespace test_estirar

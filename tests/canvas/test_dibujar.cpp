// Drawing by clicks: rubber bands, the Shift constraint, the clicks and the
// commit.
#include <gtest/gtest.h>

#include <cstring>

#include "Banco_Lienzo.h"
#include "page/Operaciones.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"

namespace test_dibujar {

using namespace pic;
using namespace pic::prueba;

namespace {

struct Hoja : Banco_Lienzo {
  Hoja() {
    Nueva_Pantalla(ctx, pan);
    Dibuja_Pantalla(ctx, pan, false);
  }
  // Every point-table entry is (0, 0).
  static bool tabla_vacia(const Registro_Entidad& r) {
    for (const auto& t : r.Lista_Puntos)
      if (t.X != 0 || t.Y != 0) return false;
    return true;
  }
};

}  // namespace

TEST(Dibujar, DirectionConstraint) {
  struct Caso {
    Punto16 inicio;
    float x, y, ex, ey;
  } casos[] = {
      {{0, 0}, 100, 17, 100, 0},   {{0, 0}, 100, 41, 100, 0},     {{0, 0}, 100, 42, 77, 77},
      {{0, 0}, 100, 84, 92, 92},   {{0, 0}, -50, 60, -55, 55},    {{0, 0}, 10, -60, 0, -60},
      {{0, 0}, 30, -29, 30, -30},  {{100, 100}, 200, 140, 200, 100}, {{100, 100}, 100, 100, 100, 100},
      {{10, 10}, 60, 40, 51, 51},
  };
  for (const Caso& c : casos) {
    float x = c.x, y = c.y;
    Restringe_Direccion(c.inicio, x, y);
    EXPECT_EQ(x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(y, c.ey) << c.x << "," << c.y;
  }
}

TEST(Dibujar, TwoClicksCommitOneSelectedEntity) {
  struct Caso {
    int16_t herramienta;
    float x0, y0, x1, y1;
  } casos[] = {{1, 10, 10, 60, 40}, {5, 10, 10, 60, 40}, {6, 10, 10, 60, 40}, {9, 100, 100, 130, 140},
               {10, 100, 100, 130, 140}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.herramienta);
    Hoja b;
    b.ctl.OptDibujo_Click(c.herramienta);
    // A previous drawing's points must not travel into this one.
    b.edicion.Entidad_Dibujo.Lista_Puntos[7] = {3, 4};
    b.clic(c.x0, c.y0);
    EXPECT_TRUE(b.edicion.Dibujo_Pendiente[0]);
    b.mueve((c.x0 + c.x1) / 2, c.y1);
    EXPECT_NE(b.raster(), b.referencia());  // the rubber band is shown
    b.clic(c.x1, c.y1);
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
    EXPECT_EQ(r.Tipo, c.herramienta);
    const Punto16 p0{r16(c.x0), r16(c.y0)}, p1{r16(c.x1), r16(c.y1)};
    auto punto = [&](int k) { return Punto16{r.Puntos[k].X, r.Puntos[k].Y}; };
    EXPECT_EQ(punto(0), p0);
    EXPECT_EQ(punto(1), p1);
    EXPECT_EQ(punto(2), p0);
    EXPECT_EQ(punto(3), p1);
    EXPECT_TRUE(Hoja::tabla_vacia(r));
    EXPECT_EQ(b.seleccion(), (std::vector<int32_t>{1}));
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, c.herramienta);
    // The page with the new entity and its handles, no rubber band left.
    EXPECT_EQ(b.raster(), b.referencia());
  }
}

TEST(Dibujar, DropsLeaveThePageAsItWas) {
  // A second click on the first point, and the right button after any
  // number of moves, with and without Shift, append nothing and leave no trace.
  for (const int16_t h : {1, 5, 6, 9, 10}) {
    SCOPED_TRACE(h);
    {
      Hoja b;
      b.ctl.OptDibujo_Click(h);
      b.clic(50, 50);
      b.mueve(80, 70);
      b.clic(50, 50);
      EXPECT_EQ(b.modelo.Lista_Entidades.count(), 0);
      EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
      EXPECT_EQ(b.lado.deshacer, 0);
      EXPECT_EQ(b.raster(), b.referencia());
    }
    {
      Hoja b;
      b.ctl.OptDibujo_Click(h);
      b.clic(50, 50);
      b.mueve(80, 70);
      b.mueve(90, 75, 0, kMayusculas);
      b.mueve(95, 60, 0, kMayusculas);
      b.mueve(70, 90);
      b.ctl.MouseDown(kBotonDerecho, 0, 70, 90);
      b.ctl.MouseUp(kBotonDerecho, 0, 70, 90);
      EXPECT_EQ(b.modelo.Lista_Entidades.count(), 0);
      EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
      EXPECT_TRUE(b.lado.menus_pan.empty());  // no canvas popup while drawing
      EXPECT_EQ(b.raster(), b.referencia());
    }
  }
}

TEST(Dibujar, ShiftClickEndsAtTheConstrainedPoint) {
  Hoja b;
  b.ctl.OptDibujo_Click(1);
  b.clic(10, 10);
  b.clic(60, 40, kBotonIzquierdo, kMayusculas);
  ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
  const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
  EXPECT_EQ(r.Puntos[1].X, 51);
  EXPECT_EQ(r.Puntos[1].Y, 51);
  EXPECT_EQ(r.Puntos[3].X, 51);
  EXPECT_EQ(r.Puntos[3].Y, 51);
  EXPECT_EQ(b.raster(), b.referencia());

  // Shift let go before the click: the free end.
  Hoja c;
  c.ctl.OptDibujo_Click(1);
  c.clic(10, 10);
  c.mueve(60, 40, 0, kMayusculas);
  c.clic(60, 40);
  ASSERT_EQ(c.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(c.modelo.Lista_Entidades[1].Puntos[1].X, 60);
  EXPECT_EQ(c.modelo.Lista_Entidades[1].Puntos[1].Y, 40);
  EXPECT_EQ(c.raster(), c.referencia());
}

TEST(Dibujar, ToolChoiceDuringALineDropsIt) {
  Hoja b;
  b.ctl.OptDibujo_Click(1);
  b.clic(10, 10);
  b.mueve(40, 30);
  b.ctl.OptDibujo_Click(5);
  EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
  EXPECT_EQ(b.modelo.Lista_Entidades.count(), 0);
  b.clic(100, 100);
  b.clic(150, 120);
  ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Tipo, 5);
  EXPECT_EQ(b.raster(), b.referencia());
}

TEST(Dibujar, ToolChoiceEndsAPolylineAsTheRightButtonAtTheCross) {
  // With the cross on the canvas: the popup at the cross, then the commit.
  Hoja b;
  b.lado.respuesta_poli = Respuesta_Poli::Terminar;
  b.ctl.OptDibujo_Click(2);
  b.clic(10, 10);
  b.clic(50, 10);
  b.clic(50, 40);
  b.mueve(80, 70);
  b.ctl.OptDibujo_Click(5);
  EXPECT_EQ(b.lado.menus_poli, (std::vector<std::pair<float, float>>{{80, 70}}));
  ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Tipo, 2);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Ultimo_Punto, 2);
  EXPECT_EQ(b.seleccion(), (std::vector<int32_t>{1}));
  EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
  EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 5);
  EXPECT_EQ(b.raster(), b.referencia());
}

namespace {

// Clicks at the points with a figure tool, then the right button at the last one.
void figura(Hoja& b, int16_t herramienta, const std::vector<std::pair<float, float>>& puntos) {
  b.ctl.OptDibujo_Click(herramienta);
  for (const auto& p : puntos) b.clic(p.first, p.second);
  const auto& u = puntos.back();
  b.ctl.MouseDown(kBotonDerecho, 0, u.first, u.second);
  b.ctl.MouseUp(kBotonDerecho, 0, u.first, u.second);
}

std::vector<std::pair<int32_t, int32_t>> vertices(const Registro_Entidad& r) {
  std::vector<std::pair<int32_t, int32_t>> v;
  for (int32_t k = 0; k <= r.Ultimo_Punto; ++k) v.emplace_back(r.Lista_Puntos[k].X, r.Lista_Puntos[k].Y);
  return v;
}

}  // namespace

TEST(Dibujar, PolylinesAndPolygons) {
  using V = std::vector<std::pair<int32_t, int32_t>>;
  const V abierta{{10, 10}, {50, 10}, {50, 40}}, cerrada{{10, 10}, {50, 10}, {50, 40}, {10, 10}};
  struct Caso {
    int16_t herramienta;
    Respuesta_Poli respuesta;
    std::vector<std::pair<float, float>> clics;
    V esperado;
  } casos[] = {
      {2, Respuesta_Poli::Terminar, {{10, 10}, {50, 10}, {50, 40}}, abierta},
      {2, Respuesta_Poli::Ninguna, {{10, 10}, {50, 10}, {50, 40}}, abierta},
      {2, Respuesta_Poli::Cerrar, {{10, 10}, {50, 10}, {50, 40}}, cerrada},
      {7, Respuesta_Poli::Ninguna, {{10, 10}, {50, 10}, {50, 40}}, cerrada},
      {8, Respuesta_Poli::Ninguna, {{10, 10}, {50, 10}, {50, 40}}, cerrada},
      {7, Respuesta_Poli::Ninguna, {{10, 10}, {50, 10}}, {{10, 10}, {50, 10}, {10, 10}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.herramienta * 10 + static_cast<int>(c.respuesta));
    Hoja b;
    b.lado.respuesta_poli = c.respuesta;
    figura(b, c.herramienta, c.clics);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
    EXPECT_EQ(r.Tipo, c.herramienta);
    EXPECT_EQ(vertices(r), c.esperado);
    EXPECT_EQ(b.seleccion(), (std::vector<int32_t>{1}));
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
    EXPECT_EQ(b.ctl.estado().Contador_Vertices, 0);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  // Only the first point: nothing.
  Hoja b;
  figura(b, 7, {{10, 10}});
  EXPECT_EQ(b.modelo.Lista_Entidades.count(), 0);
  EXPECT_EQ(b.raster(), b.referencia());
}

TEST(Dibujar, PointTableNeverOverruns) {
  auto puntos = [](int n) {
    std::vector<std::pair<float, float>> p;
    for (int k = 0; k < n; ++k) p.emplace_back(10.0f + 3 * (k % 100), 10.0f + 4 * (k / 100) + (k % 2));
    return p;
  };
  {
    // The polyline's click that fills the table ends it: the popup, then it
    // is committed open even when closing was asked for.
    Hoja b;
    b.lado.respuesta_poli = Respuesta_Poli::Cerrar;
    b.ctl.OptDibujo_Click(2);
    for (const auto& p : puntos(260)) b.clic(p.first, p.second);
    ASSERT_GE(b.modelo.Lista_Entidades.count(), 1);
    const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
    EXPECT_EQ(r.Ultimo_Punto, 255);
    EXPECT_EQ(r.Lista_Puntos[255].X, 10 + 3 * 55);
  }
  {
    // The polygon closes into the last slot.
    Hoja b;
    b.ctl.OptDibujo_Click(8);
    for (const auto& p : puntos(255)) b.clic(p.first, p.second);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
    EXPECT_EQ(r.Ultimo_Punto, 255);
    EXPECT_EQ(r.Lista_Puntos[255].X, r.Lista_Puntos[0].X);
    EXPECT_EQ(r.Lista_Puntos[255].Y, r.Lista_Puntos[0].Y);
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
  }
  {
    // A full table takes no vertex more.
    Hoja b;
    b.ctl.estado().Contador_Vertices = 255;
    EXPECT_FALSE(b.ctl.Puntos_polilinea(1, 1, 1, 1, 1, false));
    EXPECT_EQ(b.ctl.estado().Contador_Vertices, 255);
  }
  {
    // A short figure after a long one carries none of its points.
    Hoja b;
    b.lado.respuesta_poli = Respuesta_Poli::Terminar;
    figura(b, 2, puntos(10));
    figura(b, 2, {{300, 300}, {340, 300}, {340, 330}});
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 2);
    const Registro_Entidad& r = b.modelo.Lista_Entidades[2];
    EXPECT_EQ(r.Ultimo_Punto, 2);
    for (int k = 3; k < 256; ++k) EXPECT_EQ(r.Lista_Puntos[k].X | r.Lista_Puntos[k].Y, 0) << k;
  }
}

TEST(Dibujar, CommandsEndTheDrawingAsTheRightButton) {
  {
    // The widget canvas's drawing ends through its own release, at its own
    // last pointer position; nothing pending there, no release.
    Hoja b;
    b.ctl.Cancela_Dibujo_Pendiente();
    EXPECT_TRUE(b.lado.sueltas_dwg.empty());
    b.edicion.Dibujo_Pendiente[1] = true;
    b.edicion.Posicion_Cursor[1] = {30, 40};
    b.ctl.Cancela_Dibujo_Pendiente();
    ASSERT_EQ(b.lado.sueltas_dwg.size(), 1u);
    EXPECT_EQ(b.lado.sueltas_dwg[0], (std::array<float, 4>{2, 0, 30, 40}));
  }
  {
    // A line: dropped, no trace.
    Hoja b;
    b.ctl.OptDibujo_Click(1);
    b.clic(10, 10);
    b.mueve(70, 50);
    b.ctl.Cancela_Dibujo_Pendiente();
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
    EXPECT_EQ(b.modelo.Lista_Entidades.count(), 0);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {
    // A polygon with vertices: closed and committed.
    Hoja b;
    b.ctl.OptDibujo_Click(7);
    b.clic(10, 10);
    b.clic(50, 10);
    b.clic(50, 40);
    b.ctl.Cancela_Dibujo_Pendiente();
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Ultimo_Punto, 3);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {
    // A polyline whose last vertex was a Shift click (the cross is off the
    // canvas): a tool choice drops it without the popup (that would commit it), and the next
    // polyline starts empty.
    Hoja b;
    b.lado.respuesta_poli = Respuesta_Poli::Terminar;
    b.ctl.OptDibujo_Click(2);
    b.clic(10, 10);
    b.clic(50, 12);
    b.mueve(90, 40, 0, kMayusculas);
    b.clic(90, 40, kBotonIzquierdo, kMayusculas);
    EXPECT_TRUE(b.vista.Cruz_Borrada);
    b.ctl.OptDibujo_Click(2);
    EXPECT_TRUE(b.lado.menus_poli.empty());
    EXPECT_EQ(b.modelo.Lista_Entidades.count(), 0);
    EXPECT_EQ(b.ctl.estado().Contador_Vertices, 0);
    EXPECT_EQ(b.raster(), b.referencia());
    figura(b, 2, {{100, 100}, {140, 100}});
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    EXPECT_EQ(vertices(b.modelo.Lista_Entidades[1]),
              (std::vector<std::pair<int32_t, int32_t>>{{100, 100}, {140, 100}}));
  }
}

}  // namespace test_dibujar

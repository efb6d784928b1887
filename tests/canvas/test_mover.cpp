// Moving the selection by a drag.
#include <gtest/gtest.h>

#include "Banco_Lienzo.h"
#include "page/Operaciones.h"
#include "render/Dibujo.h"
#include "render/Vista.h"

namespace test_mover {

using namespace pic;
using namespace pic::prueba;

namespace {

using Hoja = Pagina_Con;

Entidad linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) { return registro(1, {{x0, y0}, {x1, y1}}); }

}  // namespace

TEST(Mover, OutlinesFollowThePointerAndTheReleaseMoves) {
  Hoja b{linea(100, 100, 200, 100), registro(5, {{50, 150}, {120, 200}}), registro(10, {{300, 200}, {330, 200}})};
  b.clic(150, 100);
  b.ctl.Selecciona_Entidad(0, kControl, 60, 150, b.pan, 0);  // Ctrl: the rectangle too
  b.ctl.Selecciona_Entidad(0, kControl, 300, 200, b.pan, 0);  // and the filled circle
  ASSERT_EQ(b.seleccion(), (std::vector<int32_t>{1, 2, 3}));
  b.empieza(150, 100);
  EXPECT_TRUE(b.edicion.Moviendo_Seleccion);
  EXPECT_EQ(b.edicion.Desplazamiento_Actual, (Punto16{0, 0}));
  EXPECT_EQ(b.raster(), b.referencia());  // the first step changes nothing
  b.mueve(170, 110, kBotonIzquierdo);
  EXPECT_EQ(b.edicion.Desplazamiento_Actual, (Punto16{20, 10}));
  EXPECT_NE(b.raster(), b.referencia());
  EXPECT_EQ(b.principal.guardado, -1);
  b.mueve(150, 100, kBotonIzquierdo);  // back at the start
  EXPECT_EQ(b.raster(), b.referencia());
  b.mueve(180, 120, kBotonIzquierdo);
  b.suelta(180, 120);
  EXPECT_FALSE(b.edicion.Moviendo_Seleccion);
  EXPECT_FALSE(b.edicion.Arrastre_Clasificado);
  EXPECT_TRUE(b.edicion.Omite_Flechas_Cursor);
  const auto& l = b.modelo.Lista_Entidades;
  EXPECT_EQ(l[1].Puntos[0].X, 130);
  EXPECT_EQ(l[1].Puntos[1].Y, 120);
  EXPECT_EQ(l[2].Puntos[0].X, 80);
  EXPECT_EQ(l[3].Puntos[0].Y, 220);
  EXPECT_EQ(b.lado.deshacer, 1);
  EXPECT_EQ(b.raster(), b.referencia());  // the moved page, its handles, no outlines
}

TEST(Mover, CrossArrowsDuringAMove) {
  Hoja b{linea(100, 100, 200, 100)};
  b.clic(150, 100);
  b.empieza(150, 100);
  EXPECT_TRUE(b.edicion.Omite_Flechas_Cursor);
  b.mueve(160, 100, kBotonIzquierdo);  // the first erase leaves the heads out
  EXPECT_FALSE(b.edicion.Omite_Flechas_Cursor);
  b.mueve(150, 100, kBotonIzquierdo);
  EXPECT_EQ(b.raster(), b.referencia());  // the cross with its heads, as the flags draw it
  b.suelta(150, 100);
  EXPECT_TRUE(b.edicion.Omite_Flechas_Cursor);
}

TEST(Mover, ReleaseAtTheStartStillEndsTheMove) {
  Hoja b{linea(100, 100, 200, 100)};
  b.clic(150, 100);
  b.principal.guardado = 0;
  b.lado.propiedades.clear();
  b.empieza(150, 100);
  b.suelta(150, 100);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 100);
  EXPECT_EQ(b.lado.propiedades, std::vector<int16_t>{0});  // the grid rebuilt
  EXPECT_EQ(b.lado.deshacer, 1);
  EXPECT_EQ(b.principal.guardado, -1);
  EXPECT_EQ(b.raster(), b.referencia());
}

TEST(Mover, ZoomedDragConvertsToPageUnits) {
  Hoja b{linea(100, 100, 140, 101)};
  Cambia_Zoom(b.ctx, true);
  Dibuja_Pantalla(b.ctx, b.pan, false);
  b.clic(210, 199);
  ASSERT_EQ(b.seleccion(), (std::vector<int32_t>{1}));
  b.empieza(210, 199);
  b.mueve(212, 202, kBotonIzquierdo);
  EXPECT_EQ(b.edicion.Desplazamiento_Actual, (Punto16{2, 3}));
  b.suelta(212, 202);
  const auto& p = b.modelo.Lista_Entidades[1].Puntos;
  EXPECT_EQ(p[0].X, 101);
  EXPECT_EQ(p[0].Y, 102);
  EXPECT_EQ(p[1].X, 141);
  EXPECT_EQ(p[1].Y, 102);
}

TEST(Mover, OutlinesOfOutlineTypes) {
  // A filled cylinder is one loop entry (one refresh for both records); a
  // symbol's members each by their type; an ellipse's record keeps its
  // outline until the release; an arc keeps its angles.
  Hoja b;
  Entidad tapa = contorno(15, {{100, 100}, {140, 100}, {140, 120}, {100, 120}, {100, 100}});
  tapa.Tamano = 1;
  Entidad cuerpo = contorno(15, {{100, 120}, {140, 120}, {140, 140}, {100, 140}, {100, 120}});
  cuerpo.Tamano = 2;
  b.agrega(tapa);
  b.agrega(cuerpo);
  Entidad elipse = registro(12, {{260, 100}, {230, 80}, {200, 100}, {230, 120}});
  b.agrega(elipse);
  Dibuja_Pantalla(b.ctx, b.pan, false);
  b.clic(120, 110);
  b.ctl.Selecciona_Entidad(0, kControl, 0, 0, b.pan, 3);
  ASSERT_EQ(b.seleccion(), (std::vector<int32_t>{1, 2, 3}));
  b.empieza(120, 110);
  const int refrescos = b.lado.refrescos;
  b.mueve(130, 115, kBotonIzquierdo);
  EXPECT_EQ(b.lado.refrescos, refrescos + 2);  // the pair once, the move's own refresh
  EXPECT_EQ(b.modelo.Lista_Entidades[3].Lista_Puntos[0].X, 0);  // the record's outline untouched
  b.mueve(120, 110, kBotonIzquierdo);
  EXPECT_EQ(b.raster(), b.referencia());
}

TEST(Mover, RefusedMoveChangesNothing) {
  Hoja b{linea(100, 100, 32760, 100)};
  b.clic(150, 100);
  b.empieza(150, 100);
  b.mueve(170, 100, kBotonIzquierdo);
  b.suelta(170, 100);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 100);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].X, 32760);
  EXPECT_EQ(b.lado.deshacer, 1);
  EXPECT_EQ(b.raster(), b.referencia());
}
TEST(Mover, ARedrawDuringTheDragKeepsItAMove) {
  Hoja b{linea(100, 100, 200, 100)};
  b.clic(150, 100);
  b.empieza(150, 100);
  Dibuja_Pantalla(b.ctx, b.pan, false);
  EXPECT_TRUE(b.edicion.Moviendo_Seleccion);
  EXPECT_FALSE(b.edicion.Estirando_Entidad);
  EXPECT_EQ(b.seleccion(), (std::vector<int32_t>{1}));
}

}  // namespace test_mover

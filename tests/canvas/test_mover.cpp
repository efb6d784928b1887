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

namespace {

// Every outline kind, some reaching past the canvas's edges (641 x 336), all
// selected: polylines and polygons, lines, boxes, circles, ellipses, arcs and
// filled cylinders (a pair, and a lone second record).
void llena_contornos(Banco_Lienzo& b) {
  const std::pair<int16_t, int16_t> sitios[] = {{60, 60}, {-15, 120}, {620, 30}, {300, 325}, {200, -8}, {630, 330}};
  for (const auto& [x, y] : sitios) {
    std::vector<std::pair<int32_t, int32_t>> t;
    for (int j = 0; j < 40; ++j) t.emplace_back(x + j % 30, y + (j % 2) * 12 + j / 10);
    b.agrega(contorno(2, t));
    b.agrega(contorno(8, {{x, y}, {x + 25, y + 3}, {x + 12, y + 22}}));
    b.agrega(registro(1, {{x, y}, {static_cast<int16_t>(x + 37), static_cast<int16_t>(y + 14)}}));
    b.agrega(registro(5, {{x, y}, {static_cast<int16_t>(x + 21), static_cast<int16_t>(y + 9)}}));
    b.agrega(registro(10, {{x, y}, {static_cast<int16_t>(x + 9), y}}));
    b.agrega(registro(12, {{static_cast<int16_t>(x + 20), y},
                           {x, static_cast<int16_t>(y + 10)},
                           {static_cast<int16_t>(x - 20), y},
                           {x, static_cast<int16_t>(y - 10)}}));
    Entidad a = registro(3, {{static_cast<int16_t>(x + 30), y}, {x, static_cast<int16_t>(y + 30)}});
    a.Lista_Puntos[0] = {30, 1};
    a.Lista_Puntos[1] = {x, y};
    a.Lista_Puntos[3] = {x + 30, y};
    a.Lista_Puntos[4] = {x, y - 30};
    b.agrega(a);
    Entidad tapa = contorno(15, {{x, y}, {x + 20, y}, {x + 20, y + 10}, {x, y + 10}, {x, y}});
    tapa.Tamano = 1;
    Entidad cuerpo = contorno(15, {{x, y + 10}, {x + 20, y + 10}, {x + 20, y + 30}, {x, y + 30}, {x, y + 10}});
    cuerpo.Tamano = 2;
    b.agrega(tapa);
    b.agrega(cuerpo);
  }
  b.agrega(contorno(15, {{5, 5}, {25, 5}, {25, 25}, {5, 25}, {5, 5}}));  // no partner before it
  for (int32_t i = 1; i <= b.modelo.Lista_Entidades.count(); ++i) {
    b.modelo.Lista_Entidades[i].Seleccionada = -1;
    b.modelo.Seleccion_Entidades.add(i);
  }
  Dibuja_Pantalla(b.ctx, b.pan, false);
}

// A drag step as the pointer's move makes it: in the XOR mode, no fill.
void paso(Banco_Lienzo& b, int16_t x, int16_t y, int modo = 0) {
  auto& c = b.pan.c;
  const int antes = c.DrawMode(), relleno = c.FillStyle();
  c.SetDrawMode(modo ? modo : Modo_XOR(b.ctx));
  c.SetFillStyle(1);
  b.ctl.Mueve_Entidades_Seleccionadas(x, y, b.pan);
  c.SetDrawMode(antes);
  c.SetFillStyle(relleno);
}

}  // namespace

// A step takes the last step's outlines off by doing their recorded pixel
// operations again: the same pixels and state as drawing them once more, through
// zoom, scroll, a redraw, another draw mode and a changed record between steps.
// Steps of one pixel each way draw the ellipses as the outlines of two steps
// before moved (their halves of a pixel round to even).
TEST(Mover, StepsTakeTheOutlinesOffAsDrawingThemAgain) {
  Pagina_Con nueva, vieja;  // vieja draws the outlines to take off again
  vieja.ctl.Repite_Contornos(false);
  enum Entre { Nada, Zoom, Atras, BarraH, BarraV, Redibujo, Copia, Xor, Cambio, Color };
  enum Repetidos { Ninguno, Algunos, Todos };  // of the 49 outlines (a cylinder's pair is one)
  struct Caso {
    int16_t x, y;
    Entre entre;
    Repetidos repetidos;  // outlines the new road takes off from the record
  };
  const Caso casos[] = {
      {0, 0, Nada, Ninguno},     {3, 2, Nada, Todos},       {7, -5, Nada, Todos},      {-30, 12, Nada, Todos},
      {-29, 13, Nada, Todos},    {-28, 14, Nada, Todos},    {-27, 15, Nada, Todos},
      {-30, 12, Nada, Todos},    {4, 4, Zoom, Ninguno},     {9, 1, Nada, Todos},       {9, 6, BarraH, Ninguno},
      {2, 6, Nada, Todos},       {2, 8, BarraV, Ninguno},   {-6, 8, Nada, Todos},      {-6, 9, Atras, Ninguno},
      {5, 5, Nada, Todos},       {5, 7, Redibujo, Todos},   {8, 7, Copia, Ninguno},    {9, 7, Nada, Todos},
      {10, 7, Xor, Ninguno},     {12, 7, Cambio, Algunos},  {13, -3, Nada, Todos},     {14, -3, Color, Ninguno},
      {15, -2, Nada, Todos},     {700, 400, Nada, Todos},   {701, 400, Nada, Todos},   {0, 0, Nada, Todos},
  };
  for (Pagina_Con* b : {&nueva, &vieja}) llena_contornos(*b);
  int modo = 0, movidos = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y) + " after " + std::to_string(k.entre));
    for (Pagina_Con* b : {&nueva, &vieja}) {
      switch (k.entre) {
        case Zoom:
          Cambia_Zoom(b->ctx, true);
          Dibuja_Pantalla(b->ctx, b->pan, false);
          break;
        case Atras:
          Cambia_Zoom(b->ctx, false);
          Dibuja_Pantalla(b->ctx, b->pan, false);
          break;
        case BarraH: b->ctl.Desplaza_Lienzo(0, b->edicion.Posicion_Barras[0] + 7); break;
        case BarraV: b->ctl.Desplaza_Lienzo(1, b->edicion.Posicion_Barras[1] + 5); break;
        case Redibujo: Dibuja_Pantalla(b->ctx, b->pan, false); break;
        case Copia: modo = 13; break;  // the outlines drawn and taken off in copy mode
        case Xor: modo = 0; break;
        case Cambio: b->modelo.Lista_Entidades[1].Lista_Puntos[3].X += 4; break;
        case Color: b->edicion.Entidad_Dibujo.Color = kPaleta[9]; break;
        case Nada: break;
      }
      paso(*b, k.x, k.y, modo);
    }
    const int32_t r = nueva.ctl.Contornos_Repetidos();
    EXPECT_EQ(k.repetidos, r == 0 ? Ninguno : r == 49 ? Todos : Algunos) << r;
    movidos += nueva.ctl.Contornos_Movidos();
    EXPECT_EQ(vieja.ctl.Contornos_Repetidos(), 0);
    ASSERT_EQ(nueva.raster(), vieja.raster());
    EXPECT_EQ(nueva.vista.Arco.E, vieja.vista.Arco.E);
    EXPECT_EQ(nueva.vista.Arco.Sentido_Giro, vieja.vista.Arco.Sentido_Giro);
    EXPECT_EQ(nueva.canvas.CurrentX(), vieja.canvas.CurrentX());
    EXPECT_EQ(nueva.canvas.CurrentY(), vieja.canvas.CurrentY());
    EXPECT_EQ(nueva.canvas.FillStyle(), vieja.canvas.FillStyle());
    EXPECT_EQ(nueva.canvas.hDC().GetCurrentPosition().x, vieja.canvas.hDC().GetCurrentPosition().x);
    EXPECT_EQ(nueva.canvas.hDC().GetCurrentPosition().y, vieja.canvas.hDC().GetCurrentPosition().y);
  }
  EXPECT_GT(movidos, 40);  // point tables drawn as the last step's outlines moved
  EXPECT_EQ(vieja.ctl.Contornos_Movidos(), 0);
  // A whole drag by the pointer and its release.
  for (Pagina_Con* b : {&nueva, &vieja}) {
    b->ctl.Termina_Movimiento();
    b->arrastra(79, 74, 121, 95, 6);
  }
  EXPECT_EQ(nueva.raster(), vieja.raster());
  EXPECT_EQ(nueva.modelo.Lista_Entidades[1].Lista_Puntos[0].X, vieja.modelo.Lista_Entidades[1].Lista_Puntos[0].X);
}

}  // namespace test_mover

#include "Puntos_Dispositivo.h"

namespace test_mover {

// The device points of a record, at zoom 1 with a whole scroll origin taken in
// integers: the same values as the conversion through page units, rounding and
// the scroll origin, also where they saturate.
TEST(Mover, DevicePointsAtZoomOneAreTheConvertedOnes) {
  using namespace pic;
  Entidad e = prueba::contorno(2, {{0, 0}, {7, -3}, {-32768, 32767}, {2147483000, -2147483000}, {15, 9}});
  e.Lista_Puntos[3] = {2147483647, -2147483647 - 1};
  e.Ultimo_Punto = 4;
  px::gdi::Canvas c(64, 48);
  for (const double escala : {0.0, 3.0, -7.0, 2.5, 1e12})
    for (const double f : {1.0, 0.5})
      for (const int32_t d : {0, 5, -3, 40000}) {
        c.SetScaleLeft(escala);
        c.SetScaleTop(-escala);
        const auto p = Puntos_Dispositivo(e, d, -d, f, f, c);
        ASSERT_EQ(p.size(), 5u);
        for (int k = 0; k < 5; ++k) {
          const auto& t = e.Lista_Puntos[k];
          EXPECT_EQ(p[k].x, r32(redondea_par(t.X / f + d) - c.ScaleLeft())) << escala << " " << f << " " << d << " " << k;
          EXPECT_EQ(p[k].y, r32(redondea_par(t.Y / f - d) - c.ScaleTop())) << escala << " " << f << " " << d << " " << k;
        }
      }
}

}  // namespace test_mover

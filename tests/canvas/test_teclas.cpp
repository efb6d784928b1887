// The canvas keys, the Ctrl+arrow nudge and the scroll buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Banco_Lienzo.h"
#include "page/Operaciones.h"
#include "render/Dibujo.h"
#include "render/Vista.h"
#include "widgets/Pagina_Widgets.h"

namespace test_teclas {

using namespace pic;
using namespace pic::prueba;

namespace {

constexpr int16_t kF1 = 112, kF2 = 113, kEsc = 27, kSupr = 46, kIzq = 37, kArr = 38, kDer = 39, kAba = 40;

Entidad linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) { return registro(1, {{x0, y0}, {x1, y1}}); }

struct Hoja : Banco_Lienzo {
  explicit Hoja(std::initializer_list<Entidad> registros = {}) {
    Nueva_Pantalla(ctx, pan);
    for (const Entidad& e : registros) agrega(e);
    Dibuja_Pantalla(ctx, pan, false);
    principal.menus = 0;
  }
  void selecciona_todo() {
    for (int32_t i = 1; i <= modelo.Lista_Entidades.count(); ++i) ctl.Selecciona_Entidad(0, kControl, 0, 0, pan, i);
  }
};

// The widget canvas active, with two widgets of which the second is selected.
struct Hoja_Widgets : Hoja {
  px::gdi::Canvas lienzo_dwg{641, 336};
  Lienzo dwg{lienzo_dwg, Clase_Lienzo::PicDWG};
  Pagina_Widgets widgets;
  Hoja_Widgets() {
    ctx.Lienzo_Activo = &dwg;
    ctl.Pon_Widgets(&widgets);
    for (int k = 0; k < 2; ++k) {
      Registro_Widget w{};
      w.X = 40 + 60 * k;
      w.Y = 30;
      w.Seleccionado = static_cast<int16_t>(k == 1);
      widgets.Lista_Widgets.add(w);
    }
    widgets.Seleccion_Widgets.add(2);
  }
};

}  // namespace

TEST(Teclas, KeyTableOnThePageCanvas) {
  {
    Hoja b{linea(100, 100, 200, 100)};
    b.ctl.KeyDown(kF1, 0);
    EXPECT_EQ(b.lado.ayudas, (std::vector<int16_t>{0}));
    EXPECT_EQ(b.principal.menus, 1);
    b.ctl.KeyDown(kF2, 0);
    b.ctl.KeyDown(kIzq, kMayusculas);  // no Ctrl: menus only
    EXPECT_EQ(b.principal.menus, 2);
    b.lado.paleta_visible = true;
    b.selecciona_todo();
    b.principal.menus = 0;
    b.ctl.KeyDown(kEsc, 0);
    b.ctl.KeyDown(kSupr, 0);
    b.ctl.KeyDown(kDer, kControl);
    EXPECT_EQ(b.lado.paleta, (std::vector<bool>{false}));
    EXPECT_EQ(b.principal.menus, 0);
    EXPECT_EQ(b.seleccion(), (std::vector<int32_t>{1}));
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 100);
    EXPECT_EQ(b.lado.deshacer, 0);
    b.lado.paleta_visible = false;
    b.ctl.KeyDown(kSupr, 0);
    EXPECT_EQ(b.modelo.Lista_Entidades.count(), 0);
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_GE(b.principal.menus, 1);
    b.principal.menus = 0;
    b.ctl.KeyDown(kSupr, 0);  // nothing selected: nothing, no menus
    EXPECT_EQ(b.principal.menus, 0);
  }
  // Esc clears the selection and refills the grid, on an empty page it leaves the grid alone.
  for (bool vacia : {false, true}) {
    SCOPED_TRACE(vacia);
    Hoja b;
    if (!vacia) b.agrega(linea(100, 100, 200, 100));
    b.selecciona_todo();
    b.lado.propiedades.clear();
    b.principal.menus = 0;
    b.ctl.KeyDown(kEsc, kControl | kMayusculas);
    EXPECT_TRUE(b.seleccion().empty());
    EXPECT_TRUE(b.marcadas().empty());
    EXPECT_EQ(b.lado.propiedades.size(), vacia ? 0u : 1u);
    EXPECT_EQ(b.principal.herramientas.back(), 0);
    EXPECT_EQ(b.principal.menus, vacia ? 1 : 2);  // the clearing refreshes them too
    EXPECT_EQ(b.raster(), b.referencia());
  }
}

TEST(Teclas, EscEndsOrDropsADrawing) {
  // A polyline with two vertices and the cross on the canvas: Esc ends it as
  // the right button does (the polyline popup, then the commit).
  {
    Hoja b;
    b.ctl.OptDibujo_Click(2);
    b.clic(10, 10);
    b.clic(60, 40);
    b.mueve(80, 20);
    ASSERT_TRUE(b.edicion.Dibujo_Pendiente[0]);
    ASSERT_FALSE(b.vista.Cruz_Borrada);
    b.ctl.KeyDown(kEsc, 0);
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Tipo, 2);
    EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 0);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  // A line whose first point is given: with the cross on the canvas the
  // right release drops it, with the cross off it is dropped without the
  // release; either way no trace is left.
  for (bool sin_cruz : {false, true}) {
    SCOPED_TRACE(sin_cruz);
    Hoja b{linea(300, 200, 400, 250)};
    b.ctl.OptDibujo_Click(1);
    b.clic(10, 10);
    b.mueve(60, 40);
    if (sin_cruz) {
      b.vista.Cruz_Borrada = true;
      Dibuja_Cursor(b.ctx, b.edicion.Posicion_Cursor[0].X, b.edicion.Posicion_Cursor[0].Y, b.pan);
    }
    b.ctl.KeyDown(kEsc, 0);
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
    EXPECT_EQ(b.modelo.Lista_Entidades.count(), 1);
    EXPECT_EQ(b.raster(), b.referencia());
  }
}

TEST(Teclas, WidgetCanvasRowsReachTheWidgetSide) {
  Hoja_Widgets b;
  b.edicion.Dibujo_Pendiente[1] = true;
  b.edicion.Posicion_Cursor[1] = {33, 44};
  b.vista.Cruz_Borrada = false;
  b.ctl.KeyDown(kEsc, 0);
  EXPECT_EQ(b.lado.widgets, (std::vector<std::string>{"OptWidget(0)", "MouseUp(2,0,33,44)", "Dibuja_WGD(0)",
                                                      "Gestiona_Propiedades_WGT"}));
  EXPECT_TRUE(b.widgets.Seleccion_Widgets.empty());

  Hoja_Widgets c;
  c.ctl.KeyDown(kDer, kControl);  // first selected widget at (100, 30): canvas (100, 30) at zoom 1
  c.ctl.KeyDown(kSupr, 0);
  EXPECT_EQ(c.lado.widgets, (std::vector<std::string>{"Mueve_Widgets(101,30)", "Dibuja_WGD(0)",
                                                      "Gestiona_Propiedades_WGT", "Borra_Widgets_Seleccionados"}));
  EXPECT_EQ(c.lado.deshacer, 1);
  EXPECT_EQ(c.principal.menus, 2);
}

TEST(Teclas, NudgeMovesAtLeastOnePageUnit) {
  struct Caso {
    int niveles;  // zoom steps in: 0 (zoom 1), 1 (zoom 2), 2 (zoom 4)
    int16_t tecla, shift;
    int16_t dx, dy;
  };
  const std::vector<Caso> casos = {
      {0, kDer, kControl, 1, 0},  {1, kDer, kControl, 1, 0},  {2, kDer, kControl, 1, 0},
      {1, kAba, kControl, 0, 1},  {0, kArr, kControl, 0, -1}, {0, kDer, kControl | kMayusculas, 1, 0},
      {2, kIzq, kControl | kAlt, -1, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "niveles " << c.niveles << " tecla " << c.tecla);
    Hoja b{linea(100, 100, 140, 120), linea(10, 200, 30, 200)};
    for (int k = 0; k < c.niveles; ++k) Cambia_Zoom(b.ctx, true);
    Dibuja_Pantalla(b.ctx, b.pan, false);
    b.ctl.Selecciona_Entidad(0, 0, 0, 0, b.pan, 1);
    b.principal.guardado = 0;
    b.ctl.KeyDown(c.tecla, c.shift);
    const auto& p = b.modelo.Lista_Entidades[1].Puntos;
    EXPECT_EQ(p[0].X, 100 + c.dx);
    EXPECT_EQ(p[0].Y, 100 + c.dy);
    EXPECT_EQ(p[1].X, 140 + c.dx);
    EXPECT_EQ(p[1].Y, 120 + c.dy);
    EXPECT_EQ(b.modelo.Lista_Entidades[2].Puntos[0].X, 10);
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_EQ(b.principal.guardado, -1);
    EXPECT_FALSE(b.edicion.Moviendo_Seleccion);
    EXPECT_EQ(b.canvas.DrawMode(), 13);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  // A point at the edge of the records: the nudge changes nothing.
  Hoja b{linea(32700, 100, 32767, 100)};
  b.ctl.Selecciona_Entidad(0, 0, 0, 0, b.pan, 1);
  b.ctl.KeyDown(kDer, kControl);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].X, 32767);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 32700);
}

// The nudge leaves what the move step with its outlines followed by the move's
// end leaves: pixels, records, fill style, current point, refreshes, the arc state.
TEST(Teclas, NudgeAsTheDrawnMoveStepAndItsEnd) {
  auto llena = [](Hoja& b) {
    b.agrega(linea(100, 100, 140, 120));
    b.agrega(contorno(2, {{20, 20}, {60, 40}, {80, 20}}));
    b.agrega(registro(10, {{200, 150}, {220, 150}}));
    Entidad a = registro(3, {{330, 100}, {300, 130}});
    a.Lista_Puntos[0] = {30, 1};
    a.Lista_Puntos[1] = {300, 100};
    a.Lista_Puntos[3] = {330, 100};
    a.Lista_Puntos[4] = {300, 70};
    b.agrega(a);
    b.agrega(registro(12, {{420, 200}, {400, 210}, {380, 200}, {400, 190}}));
    b.agrega(registro(9, {{500, 60}, {510, 60}}));
    Dibuja_Pantalla(b.ctx, b.pan, false);
    b.selecciona_todo();
  };
  Hoja a, b;
  llena(a);
  llena(b);
  a.ctl.KeyDown(kDer, kControl);
  b.edicion.Inicio_Arrastre = {0, 0};
  const int modo = b.canvas.DrawMode();
  b.canvas.SetDrawMode(Modo_XOR(b.ctx));
  b.ctl.Mueve_Entidades_Seleccionadas(1, 0, b.pan);
  b.canvas.SetDrawMode(modo);
  b.ctl.Aplica_Movimiento();
  EXPECT_EQ(a.modelo.Lista_Entidades[1].Puntos[0].X, 101);
  EXPECT_EQ(a.raster(), b.raster());
  EXPECT_EQ(a.raster(), a.referencia());
  for (int32_t i = 1; i <= a.modelo.Lista_Entidades.count(); ++i) {
    EXPECT_EQ(a.modelo.Lista_Entidades[i].Puntos[0].X, b.modelo.Lista_Entidades[i].Puntos[0].X);
    EXPECT_EQ(a.modelo.Lista_Entidades[i].Lista_Puntos[1].X, b.modelo.Lista_Entidades[i].Lista_Puntos[1].X);
  }
  EXPECT_EQ(a.canvas.FillStyle(), b.canvas.FillStyle());
  EXPECT_EQ(a.canvas.DrawMode(), b.canvas.DrawMode());
  EXPECT_EQ(a.canvas.CurrentX(), b.canvas.CurrentX());
  EXPECT_EQ(a.canvas.CurrentY(), b.canvas.CurrentY());
  EXPECT_EQ(a.lado.refrescos, b.lado.refrescos);
  EXPECT_EQ(a.vista.Arco.E, b.vista.Arco.E);
  EXPECT_EQ(a.edicion.Desplazamiento_Actual.X, b.edicion.Desplazamiento_Actual.X);
}

// The nudge draws only the arc outlines that decide the view's arc state: with
// the last selected arc defining no circle (its points on one line) the one
// before it decides, with none defining one the state stays, with no arc an
// arc preview's erase state stays; the pixels, state, fill style and refreshes
// are those of the move step with every outline followed by the move's end.
TEST(Teclas, NudgeArcStateAsTheDrawnMoveStep) {
  auto arco = [](int16_t x, int16_t y, bool recto) {
    Entidad a = registro(3, {{static_cast<int16_t>(x + 30), y}, {x, static_cast<int16_t>(y + 30)}});
    a.Lista_Puntos[0] = {30, 1};
    a.Lista_Puntos[1] = {x, y};
    a.Lista_Puntos[3] = {x + 30, y};
    a.Lista_Puntos[4] = recto ? Punto_Lista{x + 60, y} : Punto_Lista{x, y - 30};
    if (recto) a.Puntos[1] = {static_cast<int16_t>(x + 90), y};
    return a;
  };
  struct Caso {
    const char* nombre;
    std::vector<bool> rectos;  // one arc per entry: true for one whose points lie on a line
  };
  for (const Caso& k : {Caso{"all define arcs", {false, false, false}}, Caso{"the last does not", {false, false, true}},
                        Caso{"none does", {true, true}}, Caso{"no arcs", {}}}) {
    SCOPED_TRACE(k.nombre);
    auto llena = [&](Hoja& b) {
      b.agrega(contorno(2, {{20, 20}, {60, 40}, {80, 20}}));
      b.agrega(registro(10, {{200, 150}, {220, 150}}));
      int16_t x = 300;
      for (const bool recto : k.rectos) {
        b.agrega(arco(x, 100, recto));
        x = static_cast<int16_t>(x + 100);
      }
      b.agrega(contorno(8, {{400, 250}, {440, 250}, {420, 290}, {400, 250}}));
      Dibuja_Pantalla(b.ctx, b.pan, false);
      b.selecciona_todo();
      b.vista.Arco.Previo = {12, 50, 50, 0.5f, 2};  // as an arc preview leaves it
      b.vista.Arco.E[1] = 77;
    };
    Hoja a, b;
    llena(a);
    llena(b);
    a.ctl.KeyDown(kDer, kControl);
    b.edicion.Inicio_Arrastre = {0, 0};
    const int modo = b.canvas.DrawMode();
    b.canvas.SetDrawMode(Modo_XOR(b.ctx));
    b.ctl.Mueve_Entidades_Seleccionadas(1, 0, b.pan);
    b.canvas.SetDrawMode(modo);
    b.ctl.Aplica_Movimiento();
    EXPECT_EQ(a.raster(), b.raster());
    EXPECT_EQ(a.vista.Arco.E, b.vista.Arco.E);
    EXPECT_EQ(a.vista.Arco.Previo, b.vista.Arco.Previo);
    EXPECT_EQ(a.vista.Arco.Sentido_Giro, b.vista.Arco.Sentido_Giro);
    EXPECT_EQ(a.vista.Arco.Arco_Invalido, b.vista.Arco.Arco_Invalido);
    EXPECT_EQ(a.canvas.FillStyle(), b.canvas.FillStyle());
    EXPECT_EQ(a.lado.refrescos, b.lado.refrescos);
    EXPECT_EQ(a.ctl.estado().Desplazamiento_Dibujado.X, b.ctl.estado().Desplazamiento_Dibujado.X);
    for (int32_t i = 1; i <= a.modelo.Lista_Entidades.count(); ++i)
      EXPECT_EQ(std::memcmp(&a.modelo.Lista_Entidades[i], &b.modelo.Lista_Entidades[i], sizeof(Registro_Entidad)), 0)
          << i;
  }
}

TEST(Teclas, ScrollButtonsPanTheZoomedView) {
  struct Caso {
    int niveles;
    int16_t barra;
    int32_t desde, hasta;
    double izquierda, arriba;
  };
  const std::vector<Caso> casos = {
      {0, 0, 0, 1, 0, 0},  {1, 0, 0, 1, 1, 0},  {2, 0, 0, 1, 3, 0},
      {1, 0, 5, 3, -2, 0}, {1, 1, 0, 1, 0, 1},  {2, 1, 5, 3, 0, -6},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "niveles " << c.niveles << " barra " << c.barra << " " << c.desde << "->"
                                    << c.hasta);
    Hoja b{linea(100, 100, 200, 100)};
    for (int k = 0; k < c.niveles; ++k) Cambia_Zoom(b.ctx, true);
    b.ctl.Desplaza_Lienzo(c.barra, c.desde);
    const double x0 = b.canvas.ScaleLeft(), y0 = b.canvas.ScaleTop();
    b.ctl.Desplaza_Lienzo(c.barra, c.hasta);
    EXPECT_EQ(b.canvas.ScaleLeft() - x0, c.izquierda);
    EXPECT_EQ(b.canvas.ScaleTop() - y0, c.arriba);
    if (c.niveles > 0) {
      EXPECT_EQ(b.edicion.Posicion_Barras[c.barra], c.hasta);
      EXPECT_EQ(b.raster(), b.referencia());
    }
  }
  // A drawing in progress: its previews are gone and the canvas stays in XOR mode.
  Hoja b;
  Cambia_Zoom(b.ctx, true);
  b.ctl.OptDibujo_Click(1);
  b.clic(10, 10);
  b.mueve(60, 40);
  b.edicion.Previa_Borrada = false;
  b.ctl.Desplaza_Lienzo(0, 4);
  EXPECT_TRUE(b.edicion.Previa_Borrada);
  EXPECT_EQ(b.canvas.DrawMode(), Modo_XOR(b.ctx));
  EXPECT_EQ(b.canvas.ScaleLeft(), 4);
}

}  // namespace test_teclas

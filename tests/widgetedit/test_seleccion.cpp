// The select tool on the widget canvas: clicks and Ctrl-clicks, the hit area,
// moving the selection by a drag, resizing by a handle, the rubber band, the
// keyboard nudge through the page canvas's key handler, drags that lose their
// selection, undo snapshots and values at the 32-bit limits.
#include <gtest/gtest.h>

#include <limits>

#include "Banco_Widgetedit.h"
#include "render/Numeros.h"
#include "widgetedit/Seleccion_Widgets.h"

namespace pic::test_seleccion {
namespace {

using prueba::Banco_Widgetedit;

// The shift mask for Ctrl. It is passed as the fourth argument of clic, arrastra and suelta, and
// as the second argument of KeyDown.
constexpr int16_t kCtrl = 2;

// The XOR outlines of widgets shifted by (dx, dy) pixels, as a drag draws them.
std::function<void(px::gdi::Canvas&)> Contornos(Banco_Widgetedit& b, std::vector<int32_t> is, double dx, double dy) {
  return [&b, is, dx, dy](px::gdi::Canvas& c) {
    const Factor f = b.app.vista.Factor_Zoom;
    c.SetDrawMode(px::gdi::R2_XORPEN);
    c.SetFillStyle(px::gdi::vbFSTransparent);
    c.SetDrawStyle(px::gdi::vbSolid);
    for (int32_t i : is) {
      const Registro_Widget& r = b.W(i);
      // Each box spans from the widget's first pixel to its last one, (X + SX - 1) / factor,
      // shifted by the drag offset.
      c.Line(r.X / f.X + dx, r.Y / f.Y + dy, (r.X + r.SX - 1.0) / f.X + dx, (r.Y + r.SY - 1.0) / f.Y + dy, std::nullopt,
             px::gdi::LineForm::Box);
    }
  };
}

// Labels placed for widget 1: one per page redraw.
int Redibujos(Banco_Widgetedit& b) { return b.lado.redibujos; }

// A plain click selects the topmost widget under the pointer, a Ctrl-click toggles one widget into
// or out of the selection, and a click on empty canvas clears the selection. None of these takes
// an undo snapshot or adds to lado.guardado.
TEST(SeleccionWidget, ClicsCtrlYClicFuera) {
  Banco_Widgetedit b;
  b.Agrega(W_CAJA_BOTONES, 100, 100, 80, 60, 1);
  b.Agrega(W_CAJA_BOTONES, 150, 130, 80, 60, 2);
  b.Agrega(W_CAJA_BOTONES, 400, 300, 40, 40, 3);
  b.lado.Dibuja_WGD(0);
  // Widget 1 covers 100..179 by 100..159 and widget 2 covers 150..229 by 130..189. Both contain
  // (160, 140), and the one added later wins.
  b.clic(160, 140);  // in the overlap: the later one
  EXPECT_EQ(b.Seleccion(), (std::vector<int32_t>{2}));
  EXPECT_EQ(b.lado.panel1.back(), u"1 objeto seleccionado");
  // The widget just added by a Ctrl-click becomes Widget_Referencia.
  b.clic(110, 110, 1, kCtrl);
  EXPECT_EQ(b.Seleccion(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(b.lado.panel1.back(), u"2 objetos seleccionados");
  EXPECT_EQ(b.app.widgets.Widget_Referencia, 1);
  // The point (200, 180) lies past widget 1's right and bottom edges, so only widget 2 is hit and
  // toggled off.
  b.clic(200, 180, 1, kCtrl);  // widget 2 alone there: unselected, the page redrawn without its handles
  EXPECT_EQ(b.Seleccion(), (std::vector<int32_t>{1}));
  EXPECT_EQ(b.W(2).Seleccionado, 0);
  EXPECT_EQ(b.Raster(), b.Referencia());
  b.clic(600, 20);  // beside every widget
  EXPECT_TRUE(b.Seleccion().empty());
  EXPECT_EQ(b.lado.panel1.back(), u"");
  EXPECT_EQ(b.Raster(), b.Referencia());
  // A click selecting widget 3 and a Ctrl-click on widget 1: 1 is the reference.
  b.clic(410, 310);
  b.clic(110, 110, 1, kCtrl);
  EXPECT_EQ(b.Seleccion(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(b.app.widgets.Widget_Referencia, 1);
  EXPECT_EQ(b.lado.deshacer, 0);
  EXPECT_TRUE(b.lado.guardado.empty());
}

// A widget is hit within a margin around its pixels. At zoom 1, x 7 and x 61 hit while x 6 and x
// 62 miss. At zoom 3 the hit area is the widget itself.
TEST(SeleccionWidget, AreaDeToqueConMediaAsa) {
  struct Caso {
    int16_t nivel;
    float x;
    bool toca;
  };
  // X 10, SX 50: pixels 10 to 59, h 3 at zoom 1; at zoom 3 no margin.
  for (const Caso& c : {Caso{1, 7, true}, Caso{1, 61, true}, Caso{1, 6, false}, Caso{1, 62, false}}) {
    Banco_Widgetedit b;
    b.app.vista.Nivel_Zoom = c.nivel;
    b.Agrega(W_CAJA_BOTONES, 10, 100, 50, 20, 1);
    b.lado.Dibuja_WGD(0);
    b.clic(c.x, 110);
    EXPECT_EQ(b.Seleccion().size(), c.toca ? 1u : 0u) << c.x;
  }
  Banco_Widgetedit b;
  b.app.vista.Nivel_Zoom = 3;
  b.Agrega(W_CAJA_BOTONES, 10, 100, 50, 20, 1);
  // There is no redraw here, since the hit test works on the records alone. x 9, one pixel left of
  // X, misses.
  b.clic(9, 110);
  EXPECT_TRUE(b.Seleccion().empty());
  b.clic(10, 110);
  EXPECT_EQ(b.Seleccion().size(), 1u);
}

// A drag moves the selected widgets by the last displacement drawn, converted into page units. An
// unselected child stays where it was.
TEST(MoverWidgets, ArrastreAZoomDosConElUltimoDesplazamientoDibujado) {
  Banco_Widgetedit b(true);
  b.app.vista.Nivel_Zoom = 2;
  // A factor just under 0.5, so a pixel offset converts to page units by multiplying: 10 pixels
  // give 4.99, stored as 5.
  b.app.vista.Factor_Zoom = {320.0f / 641, 216.0f / 433};
  const int32_t ventana = b.Agrega(W_VENTANA, 100, 20, 50, 40, 5);
  const int32_t hijo = b.Agrega(W_VALOR, 110, 30, 20, 10, 6);
  // The value is a child of the window through the window's ID 5, but the child itself is not
  // selected.
  b.W(hijo).Padre = 5;
  const int32_t otro = b.Agrega(W_ESTATICO, 20, 150, 30, 10, 0);
  b.Selecciona({ventana, otro});
  b.lado.Dibuja_WGD(0);
  b.app.Guarda_Deshacer(true, true);
  // The document is marked saved so the test can see that the drag marks it changed.
  b.app.Documento_Guardado(true);
  b.Olvida();
  const Registro_Widget antes_v = b.W(ventana), antes_o = b.W(otro), antes_h = b.W(hijo);
  // A press with no move already starts the move, hides the handles and draws the outlines at
  // offset zero.
  b.arrastra(200, 60, {});
  EXPECT_TRUE(b.app.edicion.Moviendo_Seleccion);
  EXPECT_EQ(b.W(ventana).Seleccionado, 0);  // no handles while the drag runs
  EXPECT_EQ(b.Raster(), b.Referencia(Contornos(b, {ventana, otro}, 0, 0)));
  b.mueve(210, 60, 1);
  EXPECT_EQ(b.Raster(), b.Referencia(Contornos(b, {ventana, otro}, 10, 0)));
  EXPECT_FALSE(b.app.Documento_Guardado());
  // The release is 15 pixels right of the press, yet X grows by only 5. That is the last drawn
  // offset of 10 pixels times about 0.4992, not the release point.
  b.suelta(215, 60);
  EXPECT_EQ(b.W(ventana).X, antes_v.X + 5);
  EXPECT_EQ(b.W(otro).X, antes_o.X + 5);
  EXPECT_EQ(b.W(ventana).Y, antes_v.Y);
  // The child keeps its X even though its parent window moved.
  EXPECT_EQ(b.W(hijo).X, antes_h.X);
  EXPECT_NE(b.W(ventana).Seleccionado, 0);
  EXPECT_NE(b.W(otro).Seleccionado, 0);
  EXPECT_FALSE(b.app.edicion.Moviendo_Seleccion);
  EXPECT_FALSE(b.app.edicion.Arrastre_Clasificado);
  EXPECT_EQ(b.lado.deshacer, 1);
  EXPECT_EQ(b.Raster(), b.Referencia());
}

// With two widgets selected, a press on a corner handle moves both widgets instead of resizing
// one. At zoom 1, 20 and 10 pixels add 20 to X and 10 to Y of each.
TEST(MoverWidgets, ConDosSeleccionadosUnaAsaMueve) {
  Banco_Widgetedit b;
  b.Agrega(W_CAJA_BOTONES, 100, 100, 50, 30, 1);
  b.Agrega(W_CAJA_BOTONES, 300, 100, 50, 30, 2);
  b.Selecciona({1, 2});
  b.lado.Dibuja_WGD(0);
  b.arrastra(100, 100, {{120, 110}});
  EXPECT_TRUE(b.app.edicion.Moviendo_Seleccion);
  EXPECT_FALSE(b.app.edicion.Estirando_Entidad);
  b.suelta(120, 110);
  EXPECT_EQ(b.W(1).X, 120);
  EXPECT_EQ(b.W(1).SX, 50);
  EXPECT_EQ(b.W(2).X, 320);
  EXPECT_EQ(b.W(2).Y, 110);
}

// Dragging a corner handle resizes the widget against the opposite corner, which stays fixed.
// Dragging past that corner flips the widget's edges.
TEST(EstirarWidget, PorSusAsas) {
  struct Caso {
    int esquina;  // 0 top-left, 2 bottom-right
    float hasta_x;
    int32_t x, sx;
  };
  // Top-left to 120 gives X 120 and SX 149 - 120 + 1 = 30. Top-left to 170, past the right edge
  // 149, gives X 149 and SX 170 - 149 + 1 = 22. Bottom-right to 120 gives X 100 and SX 120 - 100 +
  // 1 = 21.
  for (const Caso& c : {Caso{0, 120, 120, 30}, Caso{0, 170, 149, 22}, Caso{2, 120, 100, 21}}) {
    SCOPED_TRACE(std::to_string(c.esquina) + " to " + std::to_string(c.hasta_x));
    Banco_Widgetedit b;
    b.Agrega(W_CAJA_BOTONES, 100, 50, 50, 40, 1);
    b.Selecciona({1});
    b.lado.Dibuja_WGD(0);
    b.Olvida();
    // The handle corners of X 100, SX 50, Y 50, SY 40 are (100, 50) and (149, 89). The press lands
    // one pixel off the corner and is still on the handle.
    const float x0 = c.esquina == 0 ? 100 : 149, y0 = c.esquina == 0 ? 50 : 89;
    b.arrastra(x0 + 1, y0 - 1, {{(x0 + c.hasta_x) / 2, y0}, {c.hasta_x, y0}});
    EXPECT_TRUE(b.app.edicion.Estirando_Entidad);
    // The anchor of the outline is the corner opposite the dragged one.
    const Punto16 ancla = c.esquina == 0 ? Punto16{149, 89} : Punto16{100, 50};
    EXPECT_EQ(b.Raster(), b.Referencia([&](px::gdi::Canvas& cv) {
      cv.SetDrawMode(px::gdi::R2_XORPEN);
      cv.SetFillStyle(px::gdi::vbFSTransparent);
      cv.SetDrawStyle(px::gdi::vbSolid);
      cv.Line(ancla.X, ancla.Y, c.hasta_x, y0, std::nullopt, px::gdi::LineForm::Box);
    }));
    // The release returns to the corner's y, so Y and SY stay as they were.
    b.suelta(c.hasta_x, y0);
    EXPECT_EQ(b.W(1).X, c.x);
    EXPECT_EQ(b.W(1).SX, c.sx);
    EXPECT_EQ(b.W(1).Y, 50);
    EXPECT_EQ(b.W(1).SY, 40);
    EXPECT_NE(b.W(1).Seleccionado, 0);
    EXPECT_FALSE(b.app.edicion.Estirando_Entidad);
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_EQ(b.Raster(), b.Referencia());
  }
}

// A widget's handles drawn at once come out as its four corner boxes drawn one
// by one in white: on a page of overlapping widgets at each zoom with handles,
// from any drawing state, the same pixels and the same state after.
TEST(AsasWidget, LasCuatroCajasDeUnaVezComoUnaAUna) {
  for (const int16_t nivel : {1, 2, 4}) {
    SCOPED_TRACE(nivel);
    Banco_Widgetedit a, b;
    for (Banco_Widgetedit* x : {&a, &b}) {
      x->Zoom(nivel);
      for (int k = 0; k < 60; ++k)
        x->Agrega(W_CAJA_BOTONES, 5 + (k * 37) % 300, 5 + (k * 53) % 200, 10 + k % 40, 6 + k % 25,
                  static_cast<int16_t>(k + 1));
      x->lado.Dibuja_WGD(0);
      px::gdi::Canvas& c = x->app.Raster_DWG();
      c.SetDrawMode(px::gdi::R2_XORPEN);
      c.SetForeColor(0x123456);
      c.SetFillStyle(px::gdi::vbFSTransparent);
    }
    const Contexto_Widgets w = b.app.Contexto_WGD();
    const Factor f = a.app.vista.Factor_Zoom;
    const double h = Medio_Asa(nivel);
    px::gdi::Canvas& ca = a.app.Raster_DWG();
    px::gdi::Canvas& cb = b.app.Raster_DWG();
    for (int32_t i = 1; i <= a.app.widgets.Lista_Widgets.count(); ++i) {
      const Registro_Widget& r = a.W(i);
      const double x1 = redondea_par(r.X / static_cast<double>(f.X)), y1 = redondea_par(r.Y / static_cast<double>(f.Y));
      const double x2 = redondea_par((static_cast<double>(r.X) + r.SX - 1) / f.X);
      const double y2 = redondea_par((static_cast<double>(r.Y) + r.SY - 1) / f.Y);
      // Saves the settings that the per-box drawing changes and puts them back afterwards, so each
      // widget starts from the XOR state set on the canvas.
      const int modo = ca.DrawMode(), estilo = ca.DrawStyle(), ancho = ca.DrawWidth(), relleno = ca.FillStyle();
      const px::gdi::COLORREF color = ca.FillColor();
      ca.SetDrawMode(px::gdi::R2_COPYPEN);
      ca.SetDrawStyle(px::gdi::vbSolid);
      ca.SetDrawWidth(1);
      ca.SetFillStyle(px::gdi::vbFSSolid);
      ca.SetFillColor(0x8000000D);
      // The corners go in the order top-left, bottom-left, bottom-right, top-right. Each is a box
      // extending h on either side, drawn with an explicit white line colour.
      for (const auto& e : {std::pair{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}})
        ca.Line(e.first - h, e.second - h, e.first + h, e.second + h, px::gdi::RGB(255, 255, 255),
                px::gdi::LineForm::Box);
      ca.SetDrawMode(modo);
      ca.SetDrawStyle(estilo);
      ca.SetDrawWidth(ancho);
      ca.SetFillStyle(relleno);
      ca.SetFillColor(color);
      Dibuja_Asas_Widget(w, b.W(i), cb);
    }
    EXPECT_EQ(a.Raster(), b.Raster());
    EXPECT_EQ(ca.ForeColor(), cb.ForeColor());
    EXPECT_EQ(ca.DrawMode(), cb.DrawMode());
    EXPECT_EQ(ca.FillStyle(), cb.FillStyle());
    EXPECT_EQ(ca.FillColor(), cb.FillColor());
    EXPECT_EQ(ca.CurrentX(), cb.CurrentX());
    EXPECT_EQ(ca.CurrentY(), cb.CurrentY());
  }
}

// A band selects only widgets that lie wholly inside it. Without Ctrl it replaces the selection;
// with Ctrl it adds to the selection with a single redraw.
TEST(BandaWidgets, SeleccionaLoQueQuedaDentro) {
  auto banco = [](Banco_Widgetedit& b) {
    b.Agrega(W_CAJA_BOTONES, 50, 50, 40, 20, 1);
    b.Agrega(W_CAJA_BOTONES, 120, 50, 40, 20, 2);
    // This widget spans 200..239, which passes the first band's right edge of 220 but lies inside
    // the second band's 300.
    b.Agrega(W_CAJA_BOTONES, 200, 50, 40, 20, 3);  // only partly inside
    b.Agrega(W_CAJA_BOTONES, 400, 300, 40, 20, 4);
    b.Selecciona({4});
    b.lado.Dibuja_WGD(0);
    b.Olvida();
  };
  {
    SCOPED_TRACE("without Ctrl");
    Banco_Widgetedit b;
    banco(b);
    // From (40, 40) to (220, 80), widgets 1 and 2 are inside and widget 3 is not. The earlier
    // selection of widget 4 is dropped.
    b.arrastra(40, 40, {{100, 70}, {220, 80}});
    EXPECT_TRUE(b.app.edicion.Banda_Activa);
    b.suelta(220, 80);
    EXPECT_EQ(b.Seleccion(), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(b.app.edicion.Banda_Activa);
    EXPECT_EQ(b.lado.deshacer, 0);
    EXPECT_GE(b.lado.rellenos, 1);
    EXPECT_EQ(b.Raster(), b.Referencia());
  }
  {
    SCOPED_TRACE("with Ctrl, three widgets, one redraw");
    Banco_Widgetedit b;
    banco(b);
    // A Ctrl band to (300, 80) now covers widget 3 as well and keeps widget 4.
    b.arrastra(40, 40, {{300, 80}}, kCtrl);
    const int redibujos = Redibujos(b);
    b.suelta(300, 80, kCtrl);
    EXPECT_EQ(b.Seleccion(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Redibujos(b) - redibujos, 1);
    EXPECT_EQ(b.lado.panel1.back(), u"4 objetos seleccionados");
    EXPECT_EQ(b.Raster(), b.Referencia());
  }
  {
    SCOPED_TRACE("a diagonal of one pixel is a click");
    Banco_Widgetedit b;
    banco(b);
    // A one-pixel drag that starts on widget 1 acts as a click on it.
    b.arrastra(60, 60, {{61, 60}});
    b.suelta(61, 60);
    EXPECT_EQ(b.Seleccion(), (std::vector<int32_t>{1}));
    EXPECT_EQ(b.Raster(), b.Referencia());
  }
}

// Ctrl with the arrow keys 37, 39 and 40 (left, right, down) moves the selection one page unit per
// press at any zoom. Each press takes one undo snapshot, so four presses give four snapshots.
TEST(EmpujarWidgets, UnaUnidadDePaginaPorTeclaATodoZoom) {
  for (const int16_t nivel : {4, 2, 1}) {
    SCOPED_TRACE(nivel);
    Banco_Widgetedit b;
    b.Zoom(nivel);
    b.Agrega(W_CAJA_BOTONES, 100, 100, 50, 30, 1);
    b.Agrega(W_CAJA_BOTONES, 300, 100, 50, 30, 2);
    b.Selecciona({1, 2});
    b.lado.Dibuja_WGD(0);
    b.Olvida();
    b.lienzo.KeyDown(37, kCtrl);
    EXPECT_EQ(b.W(1).X, 99);
    EXPECT_EQ(b.W(2).X, 299);
    b.lienzo.KeyDown(39, kCtrl);
    b.lienzo.KeyDown(39, kCtrl);
    EXPECT_EQ(b.W(1).X, 101);
    b.lienzo.KeyDown(40, kCtrl);
    EXPECT_EQ(b.W(1).Y, 101);
    EXPECT_EQ(b.lado.deshacer, 4);
    EXPECT_FALSE(b.app.Documento_Guardado());
  }
}

// Ctrl-Right is ignored while a move or resize drag runs. The drag's own 20 pixels then apply at
// release, to X for a move and to SX for a resize, with a single snapshot.
TEST(EmpujarWidgets, DuranteUnArrastreNoHaceNada) {
  for (const bool estira : {false, true}) {
    SCOPED_TRACE(estira ? "resize" : "move");
    Banco_Widgetedit b;
    b.Agrega(W_CAJA_BOTONES, 100, 100, 50, 30, 1);
    b.Selecciona({1});
    b.lado.Dibuja_WGD(0);
    // (149, 129) is the bottom-right corner of X 100, SX 50, Y 100, SY 30, so pressing there
    // starts a resize. (120, 110) lies inside the widget and starts a move.
    const float x0 = estira ? 149 : 120, y0 = estira ? 129 : 110;
    b.arrastra(x0, y0, {{x0 + 10, y0}});
    ASSERT_EQ(estira, b.app.edicion.Estirando_Entidad);
    b.lienzo.KeyDown(39, kCtrl);
    EXPECT_EQ(b.W(1).X, 100);
    b.mueve(x0 + 20, y0, 1);
    b.suelta(x0 + 20, y0);
    EXPECT_EQ(b.W(1).X, 100 + (estira ? 0 : 20));
    EXPECT_EQ(b.W(1).SX, 50 + (estira ? 20 : 0));
    EXPECT_EQ(b.lado.deshacer, 1);
  }
}

// Escape (key 27) in the middle of a drag empties the selection. The later moves and the release
// then change nothing, take no snapshot, clear both drag flags and leave no outline.
TEST(ArrastreWidgets, EscapeDuranteUnEstiramientoNoDejaRastro) {
  for (const bool estira : {true, false}) {
    SCOPED_TRACE(estira ? "resize" : "move");
    Banco_Widgetedit b;
    b.Agrega(W_CAJA_BOTONES, 100, 100, 50, 30, 1);
    b.Selecciona({1});
    b.lado.Dibuja_WGD(0);
    b.Olvida();
    const Registro_Widget antes = b.W(1);
    const float x0 = estira ? 149 : 120, y0 = estira ? 129 : 110;
    b.arrastra(x0, y0, {{x0 + 10, y0 + 5}});
    b.lienzo.KeyDown(27, 0);
    EXPECT_TRUE(b.Seleccion().empty());
    b.mueve(x0 + 20, y0 + 8, 1);
    b.mueve(x0 + 30, y0 + 9, 1);
    b.suelta(x0 + 30, y0 + 9);
    EXPECT_EQ(b.W(1).X, antes.X);
    EXPECT_EQ(b.W(1).SX, antes.SX);
    EXPECT_EQ(b.W(1).Y, antes.Y);
    EXPECT_EQ(b.lado.deshacer, 0);
    EXPECT_FALSE(b.app.edicion.Moviendo_Seleccion || b.app.edicion.Estirando_Entidad);
    EXPECT_EQ(b.Raster(), b.Referencia());
  }
}

// Moving a widget past INT32_MAX saturates at the limit, and a pointer far off the canvas counts
// as at most 32767 pixels.
TEST(MoverWidgets, EnLosLimitesDe32Bits) {
  Banco_Widgetedit b;
  const int32_t lejos = b.Agrega(W_CAJA_BOTONES, 2147483600, 10, 50, 30, 1);
  const int32_t cerca = b.Agrega(W_CAJA_BOTONES, 100, 100, 50, 30, 2);
  b.Selecciona({lejos, cerca});
  b.lado.Dibuja_WGD(0);
  // A 100-pixel drag: 2147483600 + 100 would pass 2147483647, so the far widget stops at the
  // maximum while the near one goes from 100 to 200.
  b.arrastra(120, 110, {{170, 110}, {220, 110}});
  b.suelta(220, 110);
  EXPECT_EQ(b.W(lejos).X, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(b.W(cerca).X, 200);
  // A pointer far off the canvas: at most 32767 pixels.
  b.arrastra(200, 110, {{40000, 110}});
  // The pointer at 40000 counts as 32767, so the displacement is 32767 - 200 = 32567 and X becomes
  // 200 + 32567 = 32767.
  EXPECT_EQ(b.app.edicion.Desplazamiento_Actual.X, 32767 - 200);
  b.suelta(40000, 110);
  EXPECT_EQ(b.W(cerca).X, 200 + 32767 - 200);
}

}  // namespace
}  // namespace pic::test_seleccion

// The window plugged into the application: the drawing reaches the canvases,
// the zoom the scroll bars, the page model the caption, the core's states the
// menus and buttons, and the window's clicks the command table.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Enlace_Principal.h"
#include "page/Operaciones.h"
#include "render/Vista.h"

namespace pic::test_enlace {
namespace {

// Members initialise in declaration order, so `app` comes from `banco` before `w` is built over
// its page and drawing rasters, and `enlace` ties the two together only after both exist.
// `comandos` records each command name the registered handlers receive, in the order they ran.
struct Enlace : ::testing::Test {
  prueba::Banco banco;
  Aplicacion& app = banco.Crea();
  Principal w{app.Raster_PAN(), app.Raster_DWG()};
  Enlace_Principal enlace{app, w};
  std::vector<std::string> comandos;

  // Each of the four names gets a handler that appends that name. A test can then tell from
  // `comandos` which table entries a click reached and in what order. `n` is captured by value and
  // points at a string literal, so it outlives the loop.
  void SetUp() override {
    for (const char* n : {"mnuRejilla", "mnuForzCoor", "mnuAbrir", "mnuZoomMas"})
      app.Comandos.Registra(n, [this, n] { comandos.emplace_back(n); });
  }
};

TEST_F(Enlace, TheWindowShowsThePageCanvasRaster) {
  // One pixel written straight into the page raster must show up in the widget's grab after
  // `refresh`, at the same coordinates.
  app.Raster_PAN().PSet(10, 20, 0x00FF00);
  w.PicPAN()->refresh();
  EXPECT_EQ(w.PicPAN()->grab().toImage().pixelColor(10, 20), QColor(0, 255, 0));
}

// The expected positions are the maxima halved and rounded down (641 / 2 → 320, 336 / 2 → 168).
// Zooming out again must hide both bars.
TEST_F(Enlace, ZoomShowsAndHidesTheScrollBars) {
  app.Activa_Lienzo(Clase_Lienzo::PicPAN);
  pic::Cambia_Zoom(app.ctx(), true);
  EXPECT_TRUE(w.BarraH()->isVisibleTo(&w));
  EXPECT_TRUE(w.BarraV()->isVisibleTo(&w));
  EXPECT_EQ(w.BarraH()->maximum(), 641);
  EXPECT_EQ(w.BarraV()->maximum(), 336);
  EXPECT_EQ(w.BarraH()->value(), 320);
  EXPECT_EQ(w.BarraV()->value(), 168);
  pic::Cambia_Zoom(app.ctx(), false);
  EXPECT_FALSE(w.BarraH()->isVisibleTo(&w));
  EXPECT_FALSE(w.BarraV()->isVisibleTo(&w));
}

// `Ruta_Documento` "PAN" picks the untitled-page caption. Setting `Base_Idioma` to 0 and calling
// `Traduce_Menus` rebuilds the same caption in Spanish without a new page.
TEST_F(Enlace, ANewPageTitlesTheWindow) {
  app.Titulo_Aplicacion = u"PICTARO 15";
  app.Ruta_Documento = u"PAN";
  app.Activa_Lienzo(Clase_Lienzo::PicPAN);
  pic::Nueva_Pantalla(app.ctx(), app.PicPAN);
  EXPECT_EQ(w.windowTitle(), "PICTARO 15 -- Unnamed Page");
  app.Base_Idioma = 0;
  enlace.Traduce_Menus();
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("PICTARO 15 -- Página sin nombre"));
}

TEST_F(Enlace, CoreStatesReachItemsAndButtons) {
  // Undo and redo as the undo stacks set them.
  app.Activa_Lienzo(Clase_Lienzo::PicPAN);
  // The entity is added between the two `Guarda_Deshacer` calls. After the second call undo must
  // be enabled and redo not; one `Deshacer_cambio` swaps the two.
  app.Guarda_Deshacer(true, false);
  Entidad e;
  e.Tipo = 1;
  e.Grupo = 300;
  app.modelo.Lista_Entidades.add(e);
  app.Guarda_Deshacer(false, false);
  EXPECT_TRUE(w.Item("mnuDeshacer")->isEnabled());
  EXPECT_TRUE(w.Boton("Deshacer")->isEnabled());
  EXPECT_FALSE(w.Boton("Rehacer")->isEnabled());
  app.Deshacer_cambio();
  EXPECT_TRUE(w.Item("mnuRehacer")->isEnabled());
  EXPECT_TRUE(w.Boton("Rehacer")->isEnabled());
  EXPECT_FALSE(w.Boton("Deshacer")->isEnabled());

  // The menu state of the page canvas, with the selection.
  app.modelo.Lista_Entidades.add(e);
  // Selection indices are 1-based, so 1 is the first entity in the list.
  app.modelo.Seleccion_Entidades.add(1);
  app.Controles().Actualiza_Menus(app.PicPAN);
  EXPECT_TRUE(w.Item("mnuEPCortar")->isEnabled());
  EXPECT_TRUE(w.Boton("Borrar")->isEnabled());
  EXPECT_TRUE(w.Boton("AyDibujo")->isEnabled());
  // The widget-ID button belongs to the drawing canvas and zoom-out to levels above x1, so both
  // stay off here.
  EXPECT_FALSE(w.Boton("IDWidget")->isEnabled());
  EXPECT_FALSE(w.Boton("ZoomMenos")->isEnabled());
  EXPECT_EQ(w.lblZoom()->text(), "x1");
  // The main window's own refresh is that of the page canvas.
  app.modelo.Seleccion_Entidades.clear();
  // With the selection cleared, the window's plain refresh must switch Borrar off, as the page
  // canvas's own state would.
  app.servicios().ventana->Actualiza_Menus();
  EXPECT_FALSE(w.Boton("Borrar")->isEnabled());
  // The canvas editing refreshes them for the canvas it names.
  app.servicios().ventana->Actualiza_Menus_Lienzo(app.PicDWG);
  EXPECT_TRUE(w.Boton("IDWidget")->isEnabled());
  EXPECT_FALSE(w.Boton("AyDibujo")->isEnabled());

  app.Controles().Habilita_Menu("mnuCalculadora", false);
  EXPECT_FALSE(w.Item("mnuCalculadora")->isEnabled());
  app.Controles().Etiquetas_ID(2);
  EXPECT_EQ(w.Numero_Label_ID(), 2);
}

TEST_F(Enlace, ZoomLevelsLeaveZoomOutAsLevelTwoSetItAtLevelFour) {
  // Level 2 runs first on purpose. At level 4 the zoom-out items are left untouched, so the
  // enabled state they show afterwards is the one level 2 set.
  for (int16_t nivel : {2, 4}) {
    app.vista.Nivel_Zoom = nivel;
    app.Controles().Actualiza_Menus(app.PicDWG);
  }
  EXPECT_FALSE(w.Item("mnuZoomMas")->isEnabled());
  EXPECT_FALSE(w.Boton("ZoomMas")->isEnabled());
  EXPECT_FALSE(w.Item("mnuEPZoomMas")->isEnabled());
  EXPECT_TRUE(w.Item("MnuZoomMenos")->isEnabled());
  EXPECT_TRUE(w.Boton("ZoomMenos")->isEnabled());
  EXPECT_EQ(w.lblZoom()->text(), "x4");
  // Dropping back to x1 re-enables zoom-in and disables the popup twin of zoom-out.
  app.vista.Nivel_Zoom = 1;
  app.Controles().Actualiza_Menus(app.PicDWG);
  EXPECT_TRUE(w.Boton("ZoomMas")->isEnabled());
  EXPECT_FALSE(w.Item("mnuEPZoomMenos")->isEnabled());
  EXPECT_EQ(w.lblZoom()->text(), "x1");
}

TEST_F(Enlace, StatusBarServesTheDrawing) {
  Barra_Estado& estado = *app.servicios().estado;
  EXPECT_FALSE(estado.Rejilla_Visible());
  // Panel 2 drives the grid flag and panel 3 forced coordinates. Each starts false and turns true
  // only when its panel is enabled.
  w.Habilita_Panel(2, true);
  EXPECT_TRUE(estado.Rejilla_Visible());
  EXPECT_FALSE(estado.Coordenadas_Forzadas());
  w.Habilita_Panel(3, true);
  EXPECT_TRUE(estado.Coordenadas_Forzadas());
  // Panel 4 shows the coordinate text unchanged.
  estado.Texto_Coordenadas(u"F 02 C 10");
  EXPECT_EQ(w.Panel(4)->text(), "F 02 C 10");
}

TEST_F(Enlace, ClicksRunTheCommandTable) {
  // The window must be shown and exposed so the status-bar panels have real geometry to click.
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const auto pulsa = [this](int panel) {
    QTest::mouseClick(w.statusBar(), Qt::LeftButton, {}, w.Panel(panel)->geometry().center());
  };
  pulsa(3);  // forced coordinates need the grid item checked
  EXPECT_TRUE(comandos.empty());
  // Clicking panel 2 runs mnuRejilla. Once `Marca` checks that item, the second click on panel 3
  // runs mnuForzCoor.
  pulsa(2);
  w.Marca("mnuRejilla", true);
  pulsa(3);
  w.Item("mnuAbrir")->trigger();
  // The button is enabled first, because triggering a disabled QAction emits nothing.
  w.Boton("ZoomMas")->setEnabled(true);
  w.Boton("ZoomMas")->trigger();
  // Only these four runs are recorded, in click order; the first panel-3 click added nothing.
  EXPECT_EQ(comandos, (std::vector<std::string>{"mnuRejilla", "mnuForzCoor", "mnuAbrir", "mnuZoomMas"}));
}

}  // namespace
}  // namespace pic::test_enlace

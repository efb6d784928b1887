// The page canvas editing in the real main window, offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Enlace_Principal.h"
#include "Principal.h"
#include "canvas/Herramientas.h"
#include "page/Operaciones.h"
#include "render/Dibujo.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {
namespace {

// Each test gets a fresh application from the bench, a real main window over its two rasters, and
// the link and canvas-editing layers between them. The members are built in declaration order, so
// each one may use the members declared above it: `w` needs `app`, and `enlace` and `edicion` need
// both.
struct LienzoQt : ::testing::Test {
  prueba::Banco banco;
  Aplicacion& app = banco.Crea();
  Principal w{app.Raster_PAN(), app.Raster_DWG()};
  Enlace_Principal enlace{app, w};
  Edicion_Lienzo_Qt edicion{app, w};

  // The page canvas is made active and given a new page before the window is shown. The exposure
  // wait is an ASSERT, so a window that never appears stops the test here. Focus on PicPAN is the
  // starting point that ClicksAndFocus checks the canvas returns to.
  void SetUp() override {
    app.Activa_Lienzo(Clase_Lienzo::PicPAN);
    Nueva_Pantalla(app.ctx(), app.PicPAN);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.PicPAN()->setFocus();
  }

  // A move over a widget with the buttons held.
  static void mueve(QWidget* destino, QPoint p, Qt::MouseButtons botones) {
    // Built by hand and delivered with sendEvent rather than through QTest::mouseMove, because
    // only this way can the held buttons be set on a move. The global position comes from the
    // widget's own mapping.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(destino->mapToGlobal(p)), Qt::NoButton, botones,
                  Qt::NoModifier);
    QApplication::sendEvent(destino, &e);
  }

  // A line from (100, 100) to (200, 100) on the page, drawn.
  void Agrega_Linea() {
    // Type 1 in group 300 is the plain line used across these tests. Its points (100, 100)-(200,
    // 100) are what the clicks at (150, 100) in later tests land on.
    Entidad linea;
    linea.Tipo = 1;
    linea.Grupo = 300;
    linea.Puntos[0] = {100, 100};
    linea.Puntos[1] = {200, 100};
    app.modelo.Lista_Entidades.add(linea);
    // Redrawn so the canvas shows the line before any input reaches it.
    Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
  }

  // Runs `accion`, which opens a modal popup; `al_abrirse` gets the popup
  // once it is open and must close it. True when a popup opened.
  static bool con_emergente(const std::function<void()>& accion, const std::function<void(QMenu*)>& al_abrirse) {
    // A modal popup runs its own event loop inside `accion`, so a 10 ms timer ticking inside that
    // loop is how the popup is reached. `visto` stops `al_abrirse` from running twice. If no popup
    // opens, `accion` simply returns and the result is false.
    bool visto = false;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!m || visto) return;
      visto = true;
      al_abrirse(m);
    });
    vigia.start();
    accion();
    vigia.stop();
    return visto;
  }

  // Holds the left button on tool button i; `al_abrirse` runs on the popup
  // once it is open (nullptr when none opened within `espera` ms).
  void pulsacion_larga(int i, const std::function<void(QMenu*)>& al_abrirse, int espera) {
    // The press is followed by a move with the left button held, one pixel off the press point.
    // The loop then polls for up to `espera` ms.
    QToolButton* b = edicion.OptDibujo(i);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    mueve(b, QPoint(6, 6), Qt::LeftButton);
    bool visto = false;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget()); m && !visto) {
        visto = true;
        // The timer stops before the callback, because the callback may block in the popup and the
        // timer must not re-enter it.
        vigia.stop();
        al_abrirse(m);
      }
    });
    vigia.start();
    QElapsedTimer t;
    t.start();
    while (!visto && t.elapsed() < espera) QTest::qWait(10);
    vigia.stop();
    // With no popup, the callback gets nullptr and the button is released here, so no press is
    // left held for the next step.
    if (!visto) {
      al_abrirse(nullptr);
      QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(6, 6));
    }
  }
};

// Every tool button sits in Frame1 with its indexed name and a tooltip. Button 0 is 23 pixels wide
// and the rest 25. A button with a partner shares that partner's position, so only one of each
// pair is visible; sorting the visible ones by top gives the column order, where 6, 8, 10 and 13
// are hidden.
TEST_F(LienzoQt, TheToolColumn) {
  // The page grid reaches this canvas's controller (closing a polyline).
  EXPECT_EQ(app.Edicion_Lienzo().Controlador_PAN(), &edicion.Controlador());
  std::vector<std::pair<int, int>> vistos;  // (top, index) of the shown buttons
  for (int i = 0; i < kHerramientas; ++i) {
    QToolButton* b = edicion.OptDibujo(i);
    EXPECT_EQ(b->parentWidget(), w.Frame1());
    EXPECT_EQ(b->objectName(), QStringLiteral("OptDibujo(%1)").arg(i));
    EXPECT_EQ(b->size(), QSize(i == 0 ? 23 : 25, 25));
    EXPECT_FALSE(b->toolTip().isEmpty());
    if (b->isVisibleTo(&w)) vistos.emplace_back(b->y(), i);
    const int16_t par = Tabla_Herramientas()[static_cast<size_t>(i)].Pareja;
    if (par >= 0) {
      EXPECT_EQ(b->pos(), edicion.OptDibujo(par)->pos());
    }
  }
  // Pairs sort by top first and then by index.
  std::sort(vistos.begin(), vistos.end());
  std::vector<int> orden;
  for (const auto& v : vistos) orden.push_back(v.second);
  EXPECT_EQ(orden, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 9, 12, 14, 11}));
  EXPECT_TRUE(edicion.OptDibujo(0)->isChecked());
  // The grab is saved to the test output folder as a picture of the column.
  w.grab().save(QStringLiteral(PX_TEST_OUTPUT_DIR "/principal_herramientas.png"));
}

// A long press on button 7 opens a menu of its two variants, with mnuH1 as the bold default.
// Choosing mnuH2 sets drawing type 8, and button 8 then takes 7's place in the column, checked.
TEST_F(LienzoQt, LongPressOnThePolygonButtonOffersItsVariants) {
  QStringList textos;
  bool negrita = false;
  pulsacion_larga(7, [&](QMenu* m) {
    ASSERT_NE(m, nullptr);
    for (QAction* a : m->actions())
      if (a->isVisible() && !a->isSeparator()) textos << a->text();
    negrita = m->defaultAction() == w.Item("mnuH1");
    m->setActiveAction(w.Item("mnuH2"));
    QTest::keyClick(m, Qt::Key_Return);
  }, 3000);
  EXPECT_EQ(textos, (QStringList{QStringLiteral("Polygon"), QStringLiteral("Filled polygon")}));
  EXPECT_TRUE(negrita);
  EXPECT_EQ(app.edicion.Entidad_Dibujo.Tipo, 8);
  EXPECT_TRUE(edicion.OptDibujo(8)->isVisibleTo(&w));
  EXPECT_TRUE(edicion.OptDibujo(8)->isChecked());
  EXPECT_FALSE(edicion.OptDibujo(7)->isVisibleTo(&w));
}

// Buttons with no variants open nothing within 500 ms. The callback then gets nullptr, which
// clears `abierto`.
TEST_F(LienzoQt, NoPopupForUnpairedButtons) {
  for (int i : {0, 1, 2, 3, 4, 11}) {
    bool abierto = true;
    pulsacion_larga(i, [&](QMenu* m) {
      abierto = m != nullptr;
      if (m) m->close();
    }, 500);
    EXPECT_FALSE(abierto) << i;
  }
}

// A tool click sets drawing type 6 but gives focus back to the canvas. A click on a position box
// also leaves the canvas focused, and the focus context becomes 2.
TEST_F(LienzoQt, ClicksAndFocus) {
  QTest::mouseClick(edicion.OptDibujo(6), Qt::LeftButton);
  EXPECT_EQ(app.edicion.Entidad_Dibujo.Tipo, 6);
  EXPECT_EQ(QApplication::focusWidget(), w.PicPAN());
  QTest::mouseClick(w.LbPos(0), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), w.PicPAN());
  EXPECT_EQ(app.Contexto_Foco, 2);
}

TEST_F(LienzoQt, MovingOverTheCanvasUpdatesTheBoxes) {
  QTest::mouseMove(w.PicPAN(), QPoint(5, 7));
  mueve(w.PicPAN(), QPoint(5, 7), Qt::NoButton);
  // The boxes pad each coordinate to three digits: (5, 7) reads "X 005" and "Y 007".
  EXPECT_EQ(w.LbPos(0)->text(), QStringLiteral("X 005"));
  EXPECT_EQ(w.LbPos(1)->text(), QStringLiteral("Y 007"));
}

// The pointer is blank over both canvases and nowhere else. Registrations are not counted: after
// two registrations, a single removal already shows the pointer again.
TEST_F(LienzoQt, TheSystemPointerIsHiddenOverTheCanvasesOnly) {
  EXPECT_EQ(w.PicPAN()->cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(w.PicDWG()->cursor().shape(), Qt::BlankCursor);
  EXPECT_NE(w.LbPos(0)->cursor().shape(), Qt::BlankCursor);
  EXPECT_NE(w.cursor().shape(), Qt::BlankCursor);
  Retira_Flash(w.PicPAN());
  EXPECT_NE(w.PicPAN()->cursor().shape(), Qt::BlankCursor);
  Registra_Flash(w.PicPAN());
  Registra_Flash(w.PicPAN());
  Retira_Flash(w.PicPAN());
  EXPECT_NE(w.PicPAN()->cursor().shape(), Qt::BlankCursor);
}

// The click selects the line. The drag's first move at the press point fixes the start, so the
// offset to (180, 120) is (30, 20): Puntos[0].X goes from 100 to 130 and Puntos[1].Y from 100 to
// 120.
TEST_F(LienzoQt, DraggingASelectedLineMovesIt) {
  Agrega_Linea();
  QWidget* pan = w.PicPAN();
  QTest::mouseMove(pan, QPoint(150, 100));
  QTest::mouseClick(pan, Qt::LeftButton, {}, QPoint(150, 100));
  ASSERT_EQ(app.modelo.Seleccion_Entidades.count(), 1);
  QTest::mousePress(pan, Qt::LeftButton, {}, QPoint(150, 100));
  mueve(pan, QPoint(150, 100), Qt::LeftButton);
  mueve(pan, QPoint(165, 110), Qt::LeftButton);
  mueve(pan, QPoint(180, 120), Qt::LeftButton);
  QTest::mouseRelease(pan, Qt::LeftButton, {}, QPoint(180, 120));
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Puntos[0].X, 130);
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Puntos[1].Y, 120);
}

// Two clicks with the line tool commit one type-1 record whose end is the second click.
TEST_F(LienzoQt, DrawingALineAndAClosedPolyline) {
  QWidget* pan = w.PicPAN();
  QTest::mouseClick(edicion.OptDibujo(1), Qt::LeftButton);
  for (const QPoint p : {QPoint(10, 10), QPoint(60, 40)}) {
    mueve(pan, p, Qt::NoButton);
    QTest::mouseClick(pan, Qt::LeftButton, {}, p);
  }
  ASSERT_EQ(app.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Tipo, 1);
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Puntos[1].X, 60);

  // Three polyline clicks and the right button: the popup at the pointer,
  // its close item commits the closed polyline.
  QTest::mouseClick(edicion.OptDibujo(2), Qt::LeftButton);
  // The closing command adds the first point again after the three clicked ones. The last index is
  // therefore 3, holding (100, 100).
  for (const QPoint p : {QPoint(100, 100), QPoint(150, 100), QPoint(150, 140)}) {
    mueve(pan, p, Qt::NoButton);
    QTest::mouseClick(pan, Qt::LeftButton, {}, p);
  }
  QPoint donde;
  EXPECT_TRUE(con_emergente([&] { QTest::mouseClick(pan, Qt::RightButton, {}, QPoint(150, 140)); },
                            [&](QMenu* m) {
                              EXPECT_EQ(m, w.Menu("mnuPoli"));
                              donde = m->pos();
                              m->setActiveAction(w.Item("mnuPoliCerrarPol"));
                              QTest::keyClick(m, Qt::Key_Return);
                            }));
  // The popup opens at the global position of the right click.
  EXPECT_EQ(donde, pan->mapToGlobal(QPoint(150, 140)));
  ASSERT_EQ(app.modelo.Lista_Entidades.count(), 2);
  const Registro_Entidad& r = app.modelo.Lista_Entidades[2];
  EXPECT_EQ(r.Tipo, 2);
  EXPECT_EQ(r.Ultimo_Punto, 3);
  EXPECT_EQ(r.Lista_Puntos[3].X, 100);
  EXPECT_EQ(r.Lista_Puntos[3].Y, 100);
  w.grab().save(QStringLiteral(PX_TEST_OUTPUT_DIR "/principal_dibujo.png"));
}

// The commands of the canvas popup, the toolbar and the status panels, as
// the window runs them.
TEST_F(LienzoQt, TheCanvasPopupOpensAtThePointAndRunsItsItem) {
  // Menu enablement is refreshed for the page canvas before the popup is used.
  enlace.Actualiza_Menus_Lienzo(app.PicPAN);
  QWidget* pan = w.PicPAN();
  QPoint donde;
  mueve(pan, QPoint(120, 80), Qt::NoButton);
  const bool visto = con_emergente([&] { QTest::mousePress(pan, Qt::RightButton, {}, QPoint(120, 80)); },
                                   [&](QMenu* m) {
                                     EXPECT_EQ(m, w.Menu("mnuEmergentePAN"));
                                     donde = m->pos();
                                     m->setActiveAction(w.Item("mnuEPZoomMas"));
                                     QTest::keyClick(m, Qt::Key_Return);
                                   });
  // The popup is closed inside the press, so the release is sent afterwards.
  QTest::mouseRelease(pan, Qt::RightButton, {}, QPoint(120, 80));
  ASSERT_TRUE(visto);
  EXPECT_EQ(donde, pan->mapToGlobal(QPoint(120, 80)));
  // The command has run when the press returns.
  EXPECT_EQ(app.vista.Nivel_Zoom, 2);
  EXPECT_EQ(w.lblZoom()->text(), QStringLiteral("x2"));
  EXPECT_TRUE(w.Item("MnuZoomMenos")->isEnabled());
}

// Each zoom-in doubles the level, 1 to 2 to 4. At 4 every zoom-in item and button is disabled, and
// two zoom-outs bring the label back to "x1".
TEST_F(LienzoQt, ToolbarZoomAndDeleteKeys) {
  enlace.Actualiza_Menus_Lienzo(app.PicPAN);
  w.Boton("ZoomMas")->trigger();
  EXPECT_EQ(app.vista.Nivel_Zoom, 2);
  EXPECT_EQ(w.lblZoom()->text(), QStringLiteral("x2"));
  EXPECT_TRUE(w.Boton("ZoomMas")->isEnabled());
  w.Boton("ZoomMas")->trigger();
  EXPECT_EQ(app.vista.Nivel_Zoom, 4);
  EXPECT_EQ(w.lblZoom()->text(), QStringLiteral("x4"));
  for (const char* z : {"mnuZoomMas", "mnuEPZoomMas"}) EXPECT_FALSE(w.Item(z)->isEnabled()) << z;
  EXPECT_FALSE(w.Boton("ZoomMas")->isEnabled());
  w.Boton("ZoomMenos")->trigger();
  EXPECT_EQ(app.vista.Nivel_Zoom, 2);
  w.Boton("ZoomMenos")->trigger();
  EXPECT_EQ(w.lblZoom()->text(), QStringLiteral("x1"));

  // "Borrar" deletes the selected line as one undoable edit.
  Agrega_Linea();
  // The snapshot is stored before the selection and the delete, so mnuDeshacer brings back the
  // one-line page.
  app.Guarda_Deshacer(true, true);  // the page as opened
  mueve(w.PicPAN(), QPoint(150, 100), Qt::NoButton);
  QTest::mouseClick(w.PicPAN(), Qt::LeftButton, {}, QPoint(150, 100));
  ASSERT_EQ(app.modelo.Seleccion_Entidades.count(), 1);
  ASSERT_TRUE(w.Boton("Borrar")->isEnabled());
  w.Boton("Borrar")->trigger();
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 0);
  EXPECT_FALSE(w.Boton("Borrar")->isEnabled());
  app.Comandos.Ejecuta("mnuDeshacer");
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 1);
}

// Forced coordinates are disabled until the grid is on. Turning the grid off unchecks and disables
// them again and disables panels 2 and 3.
TEST_F(LienzoQt, GridForcedCoordinatesAndSmartSelectionThroughTheWindow) {
  enlace.Actualiza_Menus_Lienzo(app.PicPAN);
  EXPECT_FALSE(w.Item("mnuForzCoor")->isEnabled());
  w.Al_Panel("Rejilla");
  EXPECT_TRUE(w.Marcado("mnuRejilla"));
  EXPECT_TRUE(w.Panel(2)->isEnabled());
  EXPECT_TRUE(enlace.Rejilla_Visible());
  EXPECT_TRUE(w.Item("mnuForzCoor")->isEnabled());
  w.Al_Panel("forzcor");
  w.grab().save(QStringLiteral(PX_TEST_OUTPUT_DIR "/principal_rejilla.png"));
  EXPECT_TRUE(w.Marcado("mnuForzCoor"));
  EXPECT_TRUE(enlace.Coordenadas_Forzadas());
  // Forced coordinates snap the boxes to the grid (16).
  mueve(w.PicPAN(), QPoint(17, 1), Qt::NoButton);
  // With grid 16, x 17 reads 032 and y 1 reads 016, so the snap is not to the nearest multiple.
  EXPECT_EQ(w.LbPos(0)->text(), QStringLiteral("X 032"));
  EXPECT_EQ(w.LbPos(1)->text(), QStringLiteral("Y 016"));
  w.Item("mnuRejilla")->trigger();
  EXPECT_FALSE(w.Marcado("mnuRejilla"));
  EXPECT_FALSE(w.Marcado("mnuForzCoor"));
  EXPECT_FALSE(w.Panel(2)->isEnabled());
  EXPECT_FALSE(w.Panel(3)->isEnabled());
  EXPECT_FALSE(w.Item("mnuForzCoor")->isEnabled());
  // A click on "forzcor" does nothing while the grid is off.
  w.Al_Panel("forzcor");
  EXPECT_FALSE(enlace.Coordenadas_Forzadas());

  // The drawing-aid button turns on smart selection, both in its menu item and in the application.
  ASSERT_TRUE(w.Boton("AyDibujo")->isEnabled());
  w.Boton("AyDibujo")->trigger();
  EXPECT_TRUE(w.Boton("AyDibujo")->isChecked());
  EXPECT_TRUE(w.Marcado("mnuInteliSel"));
  EXPECT_TRUE(app.Seleccion_Inteligente);
}

TEST_F(LienzoQt, IdentifierLabelsFollowTheToolbarButton) {
  app.Activa_Lienzo(Clase_Lienzo::PicDWG);
  Prepara_Lienzo_WGD(app.widgets, app.Base_Idioma, "WGD");
  // Two widgets are added from the template: a title with ID 0 and a value with ID 4.
  for (auto [tipo, id] : {std::pair{W_TITULO, 0}, std::pair{W_VALOR, 4}}) {
    Registro_Widget& t = app.widgets.Plantilla_Widget;
    t.Tipo = tipo;
    t.ID = static_cast<int16_t>(id);
    Anade_Widget(app.widgets);
  }
  // With three labels prepared, turning identifiers on shows label 2 alone, and turning them off
  // hides it again.
  w.Etiquetas_ID(3);
  enlace.Actualiza_Menus_Lienzo(app.PicDWG);
  w.Boton("IDWidget")->trigger();
  EXPECT_TRUE(w.Boton("IDWidget")->isChecked());
  EXPECT_TRUE(w.Marcado("mnuIDWidget"));
  EXPECT_FALSE(w.Label_ID(1)->isVisibleTo(w.PicDWG()));
  EXPECT_TRUE(w.Label_ID(2)->isVisibleTo(w.PicDWG()));
  EXPECT_FALSE(w.Label_ID(3)->isVisibleTo(w.PicDWG()));
  w.Boton("IDWidget")->trigger();
  EXPECT_FALSE(w.Label_ID(2)->isVisibleTo(w.PicDWG()));
}

}  // namespace
}  // namespace pic

namespace pic {
namespace {

// Each zoom command moves the raster's origin. It is (320, 168) at level 2 and (960, 504), three
// times that, at level 4; zooming back out returns it to (320, 168) and then to (0, 0).
TEST_F(LienzoQt, ZoomCentresTheViewThroughTheScrollButtons) {
  Entidad marco;
  marco.Tipo = 5;
  marco.Grupo = 300;
  marco.Puntos[0] = {300, 150};
  marco.Puntos[1] = {340, 186};
  app.modelo.Lista_Entidades.add(marco);
  const std::vector<std::pair<const char*, QPointF>> pasos = {
      {"mnuZoomMas", {320, 168}}, {"mnuZoomMas", {960, 504}}, {"MnuZoomMenos", {320, 168}}, {"MnuZoomMenos", {0, 0}}};
  for (const auto& [orden, origen] : pasos) {
    app.Comandos.Ejecuta(orden);
    EXPECT_EQ(QPointF(app.Raster_PAN().ScaleLeft(), app.Raster_PAN().ScaleTop()), origen) << orden;
    // The picture at level 4 is saved for inspection.
    if (origen == QPointF(960, 504)) w.grab().save(QStringLiteral(PX_TEST_OUTPUT_DIR "/principal_zoom4.png"));
  }
}

// The canvas keys act on the selection whichever control has focus, and each key press moves the
// line by exactly one unit. Ctrl+Right from the line edit gives X 101, and Ctrl+Shift+Right on the
// scroll bar still moves one unit, to 102.
TEST_F(LienzoQt, KeysActWhicheverControlHasTheFocus) {
  Entidad linea;
  linea.Tipo = 1;
  linea.Grupo = 300;
  linea.Puntos[0] = {100, 100};
  linea.Puntos[1] = {200, 100};
  app.modelo.Lista_Entidades.add(linea);
  Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
  QTest::mouseMove(w.PicPAN(), QPoint(150, 100));
  QTest::mouseClick(w.PicPAN(), Qt::LeftButton, {}, QPoint(150, 100));
  ASSERT_EQ(app.modelo.Seleccion_Entidades.count(), 1);

  // A line edit of the main window keeps its keys; the canvas keys act as well, once.
  auto* caja = new QLineEdit(QStringLiteral("abc"), w.centralWidget());
  caja->show();
  caja->setFocus();
  caja->setCursorPosition(0);
  QTest::keyClick(caja, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Puntos[0].X, 101);
  QTest::keyClick(w.BarraH(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Puntos[0].X, 102);
  QTest::keyClick(w.PicPAN(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Puntos[0].Y, 101);
  caja->setCursorPosition(0);
  QTest::keyClick(caja, Qt::Key_Delete);
  EXPECT_EQ(caja->text(), QStringLiteral("bc"));
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 0);
  delete caja;
}

}  // namespace
}  // namespace pic

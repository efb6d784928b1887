// The widget canvas editing in the real main window, offscreen, with the
// canvas editing and the widget editing made as the program's entry makes
// them: the widget tools, placing a widget with the pointer, saving it, undo,
// the canvas popup and a menu ending a pending placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <vector>

#include "../mainwindow/Banco_Documentos.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Edicion_Widgets_Qt.h"
#include "SysString.h"
#include "documents/Guardado.h"
#include "render/Vista.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {
namespace {

namespace fs = std::filesystem;

// Fixture over the document test base. SetUp builds the canvas editing and then the widget editing
// on the same app and main window. TearDown destroys them in the reverse order.
struct WidgetsQt : ::testing::Test, prueba::Prueba_Doc {
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;
  std::unique_ptr<Edicion_Widgets_Qt> edicion_widgets;

  WidgetsQt() : prueba::Prueba_Doc({}, false, false) {}
  void SetUp() override {
    edicion = std::make_unique<Edicion_Lienzo_Qt>(app(), p->ventana());
    edicion_widgets = std::make_unique<Edicion_Widgets_Qt>(app(), p->ventana());
    p->ventana().resize(1000, 700);
    p->ventana().show();
    p->ventana().activateWindow();
    // The window has to be active before the key click below. If it does not become active, the
    // ASSERT stops SetUp, and each test of the suite fails there.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p->ventana()));
    QTest::keyClick(&p->ventana(), Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(app().Modo_Widgets());
  }
  void TearDown() override {
    edicion_widgets.reset();
    edicion.reset();
  }

  px::ui::CanvasWidget* dwg() { return p->ventana().PicDWG(); }
  // Sends a synthetic move straight to the target with sendEvent, so it is handled before the call
  // returns. `botones` gives the buttons held during a drag, and the local point is mapped to
  // global as a real event carries both.
  static void mueve(QWidget* destino, QPoint p, Qt::MouseButtons botones = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(destino->mapToGlobal(p)), Qt::NoButton, botones,
                  Qt::NoModifier);
    QApplication::sendEvent(destino, &e);
  }
  // Moves to the point before the press and release, so the canvas has seen the pointer there
  // first, as with a real mouse.
  void clic(QPoint p, Qt::MouseButton boton = Qt::LeftButton) {
    mueve(dwg(), p);
    QTest::mousePress(dwg(), boton, {}, p);
    QTest::mouseRelease(dwg(), boton, {}, p);
  }
  // Reads every pixel of the app's raster, row by row. Two captures compare equal only when all
  // pixels match.
  std::vector<uint32_t> raster() {
    px::gdi::Canvas& c = app().Raster_DWG();
    std::vector<uint32_t> r;
    for (int32_t y = 0; y < c.Height(); ++y)
      for (int32_t x = 0; x < c.Width(); ++x) r.push_back(c.hDC().GetPixel(x, y));
    return r;
  }
  // The raster without the cross.
  std::vector<uint32_t> raster_sin_cruz() {
    // If the cross is already off the canvas, the plain raster has no cross in it.
    if (app().vista.Cruz_Borrada) return raster();
    const Punto16 c = app().edicion.Posicion_Cursor[1];
    Dibuja_Cursor(app().ctx(), c.X, c.Y, app().PicDWG);
    std::vector<uint32_t> r = raster();
    Dibuja_Cursor(app().ctx(), c.X, c.Y, app().PicDWG);
    return r;
  }
};

// Tool option 3 gives the value template. The first click at (100,50) starts a pending placement,
// and the second at (40,80) ends it. The frame takes the smaller corner: X 40, Y 50. The size
// counts both ends: SX 100-40+1 = 61, SY 80-50+1 = 31.
TEST_F(WidgetsQt, ElValorColocadoConElPunteroSeGuardaYSeDeshace) {
  QTest::mouseClick(p->ventana().OptWidget(3), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(app().widgets.Plantilla_Widget.Tipo, W_VALOR);
  // Choosing a tool hands the keyboard focus to the canvas.
  EXPECT_EQ(QApplication::focusWidget(), dwg());
  clic({100, 50});
  EXPECT_TRUE(app().edicion.Dibujo_Pendiente[1]);
  EXPECT_EQ(p->ventana().LbPos(0)->text(), QStringLiteral("X 100"));
  clic({40, 80});
  Pagina_Widgets& w = app().widgets;
  ASSERT_EQ(w.Lista_Widgets.count(), 1);
  const Registro_Widget& r = w.Lista_Widgets[1];
  EXPECT_EQ(r.X, 40);
  EXPECT_EQ(r.Y, 50);
  EXPECT_EQ(r.SX, 61);
  EXPECT_EQ(r.SY, 31);
  EXPECT_EQ(r.Tipo, W_VALOR);
  EXPECT_EQ(r.ID, 1);
  // The new widget is left selected.
  EXPECT_EQ(w.Seleccion_Widgets.count(), 1);
  // Drawn on the raster: the widget's background inside its frame, the page's outside.
  EXPECT_EQ(app().Raster_DWG().hDC().GetPixel(70, 65), static_cast<uint32_t>(r.BColor) & 0xFFFFFFu);
  EXPECT_EQ(app().Raster_DWG().hDC().GetPixel(300, 300),
            static_cast<uint32_t>(w.Registro_Pagina_WGD.BColor) & 0xFFFFFFu);
  // Its label, shown as the labels' menu says.
  ASSERT_GE(p->ventana().Numero_Label_ID(), 1);
  QLabel* etiqueta = p->ventana().Label_ID(1);
  EXPECT_EQ(etiqueta->text(), QStringLiteral(" W = 1 "));
  EXPECT_EQ(etiqueta->isVisibleTo(&p->ventana()), p->ventana().Marcado("mnuIDWidget"));
  EXPECT_EQ(etiqueta->pos(), QPoint(40, 50));
  dwg()->grab().save(QStringLiteral(PX_TEST_OUTPUT_DIR "/widgetedit_valor.png"));

  // Saved: the bytes the codec gives for the value widget of the template.
  apertura.respuestas.push_back(Respuesta_Dialogo{prueba::U(docs() / "1"), 1});
  app().Comandos.Ejecuta("mnuGuardar");
  const fs::path archivo = docs() / "001.WGD";
  ASSERT_TRUE(fs::exists(archivo));
  // The expected page is the live page emptied, then given one record. That record starts from the
  // template defaults for a value widget, with the fields placement sets written over them.
  Pagina_Widgets esperada = w;
  esperada.Vacia_Lista();
  Registro_Widget e{};
  e.Tipo = W_VALOR;
  esperada.Plantilla_Widget.Tipo = W_VALOR;
  Valores_Defecto_Widget(esperada, e);
  e.Align = 1;
  e.BColorAct = esperada.Colores_Paleta[4];
  e.FColorAct = esperada.Colores_Paleta[15];
  e.Marco = 7;
  e.MarcoAct = 1;
  e.X = 40, e.Y = 50, e.SX = 61, e.SY = 31;
  e.Padre = w.Lista_Widgets[1].Padre;  // the page's number, given by the save
  esperada.Lista_Widgets.add(e);
  int32_t n = 0;
  Registro_Widget pagina{};
  int16_t modelo = 0;
  Registro_Widget leidos[2]{};
  // The saved file is decoded only to learn its model number, so the expected page is encoded with
  // the same one. The texts of both slots and of the page record are released before they go out
  // of scope.
  ASSERT_EQ(Decodifica_WGD(archivo.c_str(), "WGD", leidos, &n, &pagina, &modelo), WGD15_LEIDO);
  for (auto* x : {&leidos[0], &leidos[1], &pagina}) Libera_Textos(*x);
  fs::create_directories(tmp.ruta / "esperada");
  const fs::path otro = tmp.ruta / "esperada" / "001.WGD";
  // The expected page is encoded in a separate folder, so the two files can be compared byte for
  // byte.
  ASSERT_EQ(Codifica_Widgets_Documento(esperada, otro.string(), "WGD", modelo), 1);
  EXPECT_EQ(prueba::Lee(archivo), prueba::Lee(otro));

  // Undo: the page without it.
  app().Comandos.Ejecuta("mnuDeshacer");
  QApplication::processEvents();
  EXPECT_EQ(w.Lista_Widgets.count(), 0);
  EXPECT_EQ(w.Seleccion_Widgets.count(), 0);
}

// With no placement pending, a right press opens the canvas popup at the pointer. The checks run
// from a 10 ms timer while the press is handled, so they can still close the popup if it runs its
// own loop. `visto` makes them run once and shows that a popup appeared.
TEST_F(WidgetsQt, BotonDerechoSinColocacionAbreElMenuDelLienzo) {
  bool visto = false;
  QTimer vigia;
  vigia.setInterval(10);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m || visto) return;
    visto = true;
    EXPECT_EQ(m, p->ventana().Menu("mnuEmergentePAN"));
    EXPECT_EQ(m->pos(), dwg()->mapToGlobal(QPoint(120, 80)));
    m->close();
  });
  vigia.start();
  mueve(dwg(), {120, 80});
  QTest::mousePress(dwg(), Qt::RightButton, {}, QPoint(120, 80));
  vigia.stop();
  QTest::mouseRelease(dwg(), Qt::RightButton, {}, QPoint(120, 80));
  EXPECT_TRUE(visto);
}

// Tool option 2, one click and two moves leave a pending outline on the raster. Opening and
// closing the first menu-bar menu must end the placement, add nothing and restore the raster
// captured before the click.
TEST_F(WidgetsQt, UnMenuAbiertoTerminaLaColocacionSinRastro) {
  QTest::mouseClick(p->ventana().OptWidget(2), Qt::LeftButton);
  QApplication::processEvents();
  const std::vector<uint32_t> antes = raster_sin_cruz();
  clic({100, 50});
  mueve(dwg(), {180, 120});
  mueve(dwg(), {160, 100});
  ASSERT_TRUE(app().edicion.Dibujo_Pendiente[1]);
  EXPECT_NE(raster_sin_cruz(), antes);  // the outline
  QMenu* archivo = p->ventana().menuBar()->actions().first()->menu();
  ASSERT_TRUE(archivo);
  archivo->popup(p->ventana().mapToGlobal(QPoint(10, 10)));
  archivo->close();
  QApplication::processEvents();
  EXPECT_FALSE(app().edicion.Dibujo_Pendiente[1]);
  EXPECT_EQ(app().widgets.Lista_Widgets.count(), 0);
  EXPECT_EQ(raster_sin_cruz(), antes);
}

// The widget placed as in the first test sits at 40,50 and is 61 wide. Tool 0 clears the template,
// and a click inside the frame selects it.
TEST_F(WidgetsQt, ArrastrarYEmpujarMuevenElWidgetYSuEtiqueta) {
  QTest::mouseClick(p->ventana().OptWidget(3), Qt::LeftButton);
  clic({100, 50});
  clic({40, 80});
  ASSERT_EQ(app().widgets.Lista_Widgets.count(), 1);
  QTest::mouseClick(p->ventana().OptWidget(0), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(app().widgets.Plantilla_Widget.Tipo, 0);
  clic({60, 60});  // selects it
  ASSERT_EQ(app().widgets.Seleccion_Widgets.count(), 1);
  // A drag from inside it, 30 pixels right and 20 down.
  mueve(dwg(), {60, 60});
  QTest::mousePress(dwg(), Qt::LeftButton, {}, QPoint(60, 60));
  // The first move goes to the press point with the button held, then the pointer moves in two
  // steps, as a real drag would send. The total move is (30,20), so X goes 40 to 70 and Y goes 50
  // to 70.
  mueve(dwg(), {60, 60}, Qt::LeftButton);
  mueve(dwg(), {75, 70}, Qt::LeftButton);
  mueve(dwg(), {90, 80}, Qt::LeftButton);
  QTest::mouseRelease(dwg(), Qt::LeftButton, {}, QPoint(90, 80));
  QApplication::processEvents();
  const Registro_Widget& r = app().widgets.Lista_Widgets[1];
  EXPECT_EQ(r.X, 70);
  EXPECT_EQ(r.Y, 70);
  EXPECT_EQ(r.SX, 61);
  EXPECT_NE(r.Seleccionado, 0);
  EXPECT_EQ(p->ventana().Label_ID(1)->pos(), QPoint(70, 70));
  // (100,85) lies inside the moved frame, 70..130 by 70..100.
  EXPECT_EQ(app().Raster_DWG().hDC().GetPixel(100, 85), static_cast<uint32_t>(r.BColor) & 0xFFFFFFu);
  dwg()->grab().save(QStringLiteral(PX_TEST_OUTPUT_DIR "/widgetedit_movido.png"));

  // Ctrl+Right with the focus in the widget grid: one page unit right.
  QWidget* rejilla = p->ventana().Control_VPropWGD()->TreeWindow();
  ASSERT_TRUE(rejilla);
  rejilla->setFocus();
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(app().widgets.Lista_Widgets[1].X, 71);
  EXPECT_EQ(p->ventana().Label_ID(1)->pos(), QPoint(71, 70));

  // The nudged position reaches the saved file: one record, at 71,70.
  apertura.respuestas.push_back(Respuesta_Dialogo{prueba::U(docs() / "1"), 1});
  app().Comandos.Ejecuta("mnuGuardar");
  const fs::path archivo = docs() / "001.WGD";
  ASSERT_TRUE(fs::exists(archivo));
  Registro_Widget leidos[2]{};
  Registro_Widget pagina{};
  int32_t n = 0;
  int16_t modelo = 0;
  ASSERT_EQ(Decodifica_WGD(archivo.c_str(), "WGD", leidos, &n, &pagina, &modelo), WGD15_LEIDO);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(leidos[0].X, 71);
  EXPECT_EQ(leidos[0].Y, 70);
  for (auto* x : {&leidos[0], &leidos[1], &pagina}) Libera_Textos(*x);
}

// Focusing the widget grid ends a pending placement by the canvas's right
// release: the outline goes, nothing is added; with the cross off the canvas
// nothing is called and the placement stays.
TEST_F(WidgetsQt, ElFocoEnLaRejillaTerminaLaColocacion) {
  QWidget* rejilla = p->ventana().Control_VPropWGD()->TreeWindow();
  QTest::mouseClick(p->ventana().OptWidget(3), Qt::LeftButton);
  QApplication::processEvents();
  const std::vector<uint32_t> antes = raster_sin_cruz();
  clic({100, 50});
  mueve(dwg(), {170, 110});
  ASSERT_TRUE(app().edicion.Dibujo_Pendiente[1]);
  ASSERT_NE(raster_sin_cruz(), antes);
  rejilla->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(rejilla->hasFocus());
  // The app records the grid's focus context.
  EXPECT_EQ(app().Contexto_Foco, 3);
  EXPECT_FALSE(app().edicion.Dibujo_Pendiente[1]);
  EXPECT_EQ(app().widgets.Lista_Widgets.count(), 0);
  // Ending the placement keeps the value tool chosen.
  EXPECT_EQ(app().widgets.Plantilla_Widget.Tipo, W_VALOR);
  EXPECT_EQ(raster_sin_cruz(), antes);

  // Pending again, the cross taken off the canvas: the focus ends nothing.
  dwg()->setFocus();
  QApplication::processEvents();
  clic({100, 50});
  mueve(dwg(), {170, 110});
  ASSERT_TRUE(app().edicion.Dibujo_Pendiente[1]);
  // Takes the cross off by drawing it at its position and marks it as off. raster() then holds the
  // outline alone, and raster_sin_cruz skips its toggling.
  const Punto16 c = app().edicion.Posicion_Cursor[1];
  Dibuja_Cursor(app().ctx(), c.X, c.Y, app().PicDWG);
  app().vista.Cruz_Borrada = true;
  const std::vector<uint32_t> con_contorno = raster();
  rejilla->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(app().Contexto_Foco, 3);
  EXPECT_TRUE(app().edicion.Dibujo_Pendiente[1]);
  EXPECT_EQ(raster(), con_contorno);
  // A tool choice then drops it without a trace.
  QTest::mouseClick(p->ventana().OptWidget(0), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(app().edicion.Dibujo_Pendiente[1]);
  EXPECT_EQ(raster_sin_cruz(), antes);
}

}  // namespace
}  // namespace pic

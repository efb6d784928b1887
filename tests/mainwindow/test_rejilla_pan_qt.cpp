// The page grid edits a shape in the real main window (offscreen): a circle
// picked on the page canvas, its radius typed into the grid's text box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Programa_Principal.h"
#include "render/Dibujo.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {
namespace {

namespace fs = std::filesystem;

int Pasos_Deshacer(const Aplicacion& app) {
  int n = 0;
  for (const auto& s : app.Pilas_PAN().Deshacer) n += s.Tope ? 0 : 1;
  return n;
}

TEST(Rejilla_PAN_Qt, ElRadioTecleadoEnLaRejillaCambiaElCirculo) {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  fs::create_directories(tmp.ruta / "prog");
  Entorno e;
  e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta / "prog";
  e.Archivo_Ajustes = tmp.ruta / "config.ini";
  auto p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
  auto edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
  p->Load();
  Aplicacion& app = p->app();
  Principal& w = p->ventana();
  zkprop::ZkPropertyList* rejilla = w.Control_VProp();
  ASSERT_NE(rejilla, nullptr);
  rejilla->SetMessageBox(&caja);  // a refusal must not wait on a modal box
  ASSERT_TRUE(app.Comandos.Ejecuta("mnuPagina"));
  w.resize(1000, 700);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  Entidad c;
  c.Tipo = 9;
  c.Grupo = 300;
  c.Color = 0x00FFFF;
  c.Puntos[0] = {100, 100};
  c.Puntos[1] = {105, 100};
  c.pon_texto(u"");
  app.modelo.Lista_Entidades.add(c);
  Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
  app.Guarda_Deshacer(false, false);
  QApplication::processEvents();
  const QRgb fondo = w.PicPAN()->grab().toImage().pixel(130, 100);

  // Picked on the canvas (a page unit is a pixel at zoom 1): the grid shows the circle's rows.
  QTest::mouseClick(w.PicPAN(), Qt::LeftButton, {}, QPoint(105, 100));
  QApplication::processEvents();
  ASSERT_EQ(app.modelo.Seleccion_Entidades.count(), 1);
  zkprop::PropertyGridCore& core = rejilla->core();
  const zkprop::CPropertyRef radio = core.Properties()->Item(zkprop::Variant(u"37a"));
  ASSERT_TRUE(radio);
  EXPECT_EQ(radio->FormattedText(), u"5");
  const int pasos = Pasos_Deshacer(app);

  // Its value cell clicked opens the text box; 30 typed and Enter.
  const zkprop::CNodeRef fila = core.Nodes().Item(radio->InternalKey(), zkprop::kPropertyRow);
  ASSERT_TRUE(fila);
  core.EnsureVisible(fila);
  rejilla->TreeWindow()->setFocus();
  const px::gdi::Rect v = fila->GetValueRect();
  QTest::mouseClick(rejilla->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(v.left + 5, (v.top + v.bottom) / 2));
  auto* texto = rejilla->findChild<QLineEdit*>(QStringLiteral("m_TextEditor"));
  ASSERT_NE(texto, nullptr);
  ASSERT_TRUE(texto->isVisible());
  texto->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return texto->hasFocus(); }, 1000));
  texto->selectAll();
  QTest::keyClicks(texto, QStringLiteral("30"));
  QTest::keyClick(texto, Qt::Key_Return);
  QApplication::processEvents();

  const Entidad& r = app.modelo.Lista_Entidades[1];
  EXPECT_EQ(r.Puntos[0].X, 100);
  EXPECT_EQ(r.Puntos[0].Y, 100);
  EXPECT_EQ(r.Puntos[1].X, 130);
  EXPECT_EQ(r.Puntos[1].Y, 100);
  EXPECT_TRUE(caja.shown.empty());
  EXPECT_EQ(Pasos_Deshacer(app), pasos + 1);
  EXPECT_FALSE(app.Documento_Guardado());
  // The canvas shows the larger circle.
  EXPECT_NE(w.PicPAN()->grab().toImage().pixel(130, 100), fondo);
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    w.grab().save(QString::fromUtf8(dir) + QStringLiteral("/rejilla_pan_radio.png"));

  // One undo gives the old radius back.
  ASSERT_TRUE(w.Item("mnuDeshacer")->isEnabled());
  w.Item("mnuDeshacer")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Puntos[1].X, 105);

  edicion.reset();
  p.reset();
}

}  // namespace
}  // namespace pic

// The page grid edits entities in the real main window (offscreen): a circle
// picked on the page canvas, its radius typed into the grid's text box; a
// symbol replaced through the symbol-number row's picker.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <memory>
#include <vector>

#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Programa_Principal.h"
#include "px15/Px15.h"
#include "render/Dibujo.h"
#include "zkprop/ZkPropertyList.h"

namespace pic::test_rejilla_pan_qt {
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

// A scripted symbol picker that, like a modal dialog, takes the focus.
struct Selector_Foco : Servicios_Selector_Simbolo {
  std::deque<std::u16string> respuestas;
  QWidget* roba = nullptr;
  std::vector<std::u16string> nombres;
  std::u16string frmDialogo(bool, bool, const fs::path&, std::u16string_view nombre) override {
    nombres.emplace_back(nombre);
    if (roba) roba->setFocus();
    if (respuestas.empty()) return {};
    auto r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
};

TEST(Rejilla_PAN_Qt, ElBotonDelNumeroDeSimboloReemplazaElSimbolo) {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  Selector_Foco selector;
  fs::create_directories(tmp.ruta / "prog");
  Entorno e;
  e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta / "prog";
  e.Archivo_Ajustes = tmp.ruta / "config.ini";
  auto p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
  auto edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
  p->Load();
  Aplicacion& app = p->app();
  Principal& w = p->ventana();
  app.Pon_Selector_Simbolo(&selector);
  zkprop::ZkPropertyList* rejilla = w.Control_VProp();
  ASSERT_NE(rejilla, nullptr);
  rejilla->SetMessageBox(&caja);
  ASSERT_TRUE(app.Comandos.Ejecuta("mnuPagina"));
  w.resize(1000, 700);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  // 012.SIM of the working folder: two lines.
  app.Ruta_Trabajo = tmp.ruta / "simbolos";
  fs::create_directories(app.Ruta_Trabajo);
  {
    Registro_Entidad r[2] = {};
    for (Registro_Entidad& x : r) {
      x.Tipo = 1;
      x.Grupo = 300;
      x.Color = 0xFFFFFF;
    }
    r[0].Puntos[1] = {20, 0};
    r[1].Puntos[1] = {0, 20};
    Registro_Pagina_PAN pag{};
    pag.Numero = 12;
    int16_t cuenta = 2, modelo = 0;
    const std::string ruta = (app.Ruta_Trabajo / "012.SIM").string();
    ASSERT_EQ(Codifica_Pantalla(ruta.c_str(), "SIM", r, &cuenta, &pag, 0, &modelo), 1);
  }

  // A symbol 5 of one line at insertion point (100, 100), beside an entity of the page.
  Entidad s;
  s.Tipo = 1;
  s.Grupo = 5;
  s.Numero_Simbolo = 5;
  s.Fin_Grupo = -1;
  s.Color = 0x00FFFF;
  s.Insercion_X = 100;
  s.Insercion_Y = 100;
  s.Puntos[0] = {100, 100};
  s.Puntos[1] = {140, 100};
  s.pon_texto(u"");
  app.modelo.Lista_Entidades.add(s);
  Entidad otra = s;
  otra.Grupo = 300;
  otra.Numero_Simbolo = 0;
  otra.Fin_Grupo = 0;
  otra.Puntos[0] = {300, 200};
  otra.Puntos[1] = {340, 200};
  otra.pon_texto(u"");
  app.modelo.Lista_Entidades.add(otra);
  Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
  app.Guarda_Deshacer(false, false);
  QApplication::processEvents();

  // Picked on the canvas: the grid shows the symbol's rows.
  QTest::mouseClick(w.PicPAN(), Qt::LeftButton, {}, QPoint(120, 100));
  QApplication::processEvents();
  ASSERT_EQ(app.modelo.Seleccion_Entidades.count(), 1);
  zkprop::PropertyGridCore& core = rejilla->core();
  const zkprop::CPropertyRef numero = core.Properties()->Item(zkprop::Variant(u"43a"));
  ASSERT_TRUE(numero);
  EXPECT_EQ(numero->FormattedText(), u"5");
  const int pasos = Pasos_Deshacer(app);

  // Its value cell clicked shows the field with "..."; the button clicked opens the picker.
  const zkprop::CNodeRef fila = core.Nodes().Item(numero->InternalKey(), zkprop::kPropertyRow);
  ASSERT_TRUE(fila);
  core.EnsureVisible(fila);
  rejilla->TreeWindow()->setFocus();
  const px::gdi::Rect v = fila->GetValueRect();
  QTest::mouseClick(rejilla->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(v.left + 5, (v.top + v.bottom) / 2));
  QToolButton* boton = nullptr;
  for (QToolButton* b : rejilla->findChildren<QToolButton*>())
    if (b->text() == QStringLiteral("...") && b->isVisible()) boton = b;
  ASSERT_NE(boton, nullptr);

  // Cancelled: nothing changes, and the focus is back where it was.
  selector.roba = w.PicPAN();
  boton->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return boton->hasFocus(); }, 1000));
  boton->click();
  QApplication::processEvents();
  ASSERT_EQ(selector.nombres.size(), 1u);
  EXPECT_EQ(selector.nombres[0], u"5");
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 2);
  EXPECT_EQ(Pasos_Deshacer(app), pasos);
  EXPECT_EQ(QApplication::focusWidget(), boton);

  // 12 picked: the symbol is replaced at its insertion point, once.
  selector.respuestas = {u"12"};
  QTest::mouseClick(boton, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(selector.nombres.size(), 2u);
  EXPECT_TRUE(caja.shown.empty());
  ASSERT_EQ(app.modelo.Lista_Entidades.count(), 3);
  for (int32_t i = 1; i <= 2; ++i) {
    const Entidad& r = app.modelo.Lista_Entidades[i];
    EXPECT_EQ(r.Numero_Simbolo, 12) << i;
    EXPECT_EQ(r.Insercion_X, 100) << i;
    EXPECT_EQ(r.Insercion_Y, 100) << i;
    EXPECT_EQ(r.Seleccionada, -1) << i;
  }
  EXPECT_EQ(app.modelo.Lista_Entidades[3].Puntos[0].X, 300);
  EXPECT_EQ(numero->FormattedText(), u"12");
  EXPECT_EQ(QApplication::focusWidget(), boton);
  EXPECT_EQ(Pasos_Deshacer(app), pasos + 1);
  EXPECT_FALSE(app.Documento_Guardado());
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    w.grab().save(QString::fromUtf8(dir) + QStringLiteral("/rejilla_pan_simbolo.png"));

  app.Pon_Selector_Simbolo(nullptr);
  edicion.reset();
  p.reset();
}

}  // namespace
}  // namespace pic::test_rejilla_pan_qt

namespace pic::test_rejilla_pan_qt {
namespace {

// Neither grid of the main window is bound to a recordset: the record strip
// stays hidden and the rows reach down to the tab container's bottom.
TEST(Rejilla_PAN_Qt, LasDosRejillasNoMuestranLaTiraDeRegistros) {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  fs::create_directories(tmp.ruta / "prog");
  Entorno e;
  e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta / "prog";
  e.Archivo_Ajustes = tmp.ruta / "config.ini";
  auto p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
  p->Load();
  Principal& w = p->ventana();
  w.resize(1000, 700);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // A new page shows the page grid, a new widget page the widget grid.
  int vistas = 0;
  for (const char* menu : {"mnuPagina", "mnuWGD"}) {
    ASSERT_TRUE(p->app().Comandos.Ejecuta(menu)) << menu;
    QApplication::processEvents();
    for (zkprop::ZkPropertyList* rejilla : {w.Control_VProp(), w.Control_VPropWGD()}) {
      ASSERT_NE(rejilla, nullptr);
      if (!rejilla->isVisible()) continue;
      ++vistas;
      SCOPED_TRACE(std::string(menu) + " " + (rejilla == w.Control_VProp() ? "VProp" : "VPropWGD"));
      zkprop::PropertyGridCore& core = rejilla->core();
      EXPECT_FALSE(core.Recordset());
      QWidget* tira = rejilla->Window(zkprop::GridWindow::RSToolbar);
      ASSERT_NE(tira, nullptr);
      EXPECT_FALSE(tira->isVisible());
      QWidget* pestanas = rejilla->Window(zkprop::GridWindow::TabContainer);
      QWidget* filas = rejilla->Window(zkprop::GridWindow::TreeContainer);
      ASSERT_TRUE(pestanas && filas);
      ASSERT_GT(pestanas->height(), 0);
      const int margen = core.settings().ShowTabs ? 4 : 0;
      EXPECT_EQ(filas->geometry().bottom() + 1, pestanas->height() - margen);
    }
  }
  EXPECT_EQ(vistas, 2);
}

}  // namespace
}  // namespace pic::test_rejilla_pan_qt

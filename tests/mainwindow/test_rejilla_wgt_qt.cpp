// The widget grid in the real main window (offscreen): the page rows after the
// widget mode is chosen with its key, a selected widget's rows and caption,
// Escape on the widget canvas back to the page rows, and Undo refilling the
// grid with the page as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Programa_Principal.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {
namespace {

namespace fs = std::filesystem;

struct Regional_Espanol : Configuracion_Regional {
  int32_t Pagina_Codigos() const override { return 1252; }
};

struct Rejilla_WGT_Qt : ::testing::Test {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  Regional_Espanol regional;
  std::unique_ptr<Programa_Principal> p;
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;

  void SetUp() override {
    const fs::path prog = tmp.ruta / "prog";
    fs::create_directories(prog);
    fs::create_directories(tmp.ruta / "run");
    prueba::Escribe(tmp.ruta / "config" / "Pictaro15.ini", "[Pictaro15]\nLang=esp\n");
    Entorno e;
    e.Carpeta_Programa = prog;
    e.Carpeta_Datos = prog;
    e.Carpeta_Instalada = tmp.ruta / "share";
    e.Archivo_Ajustes = tmp.ruta / "config" / "Pictaro15.ini";
    e.Carpeta_Ejecucion = tmp.ruta / "run";
    p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
    edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
    p->app().Pon_Regional(&regional);
    p->Load();
    ASSERT_EQ(p->app().Base_Idioma, 0);
    p->ventana().resize(1000, 700);
    p->ventana().show();
    p->ventana().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p->ventana()));
  }
  void TearDown() override {
    edicion.reset();
    p.reset();
  }

  Aplicacion& app() { return p->app(); }
  zkprop::ZkPropertyList& rejilla() { return *p->ventana().Control_VPropWGD(); }
  std::vector<std::string> Claves() {
    std::vector<std::string> c;
    for (const auto& f : *rejilla().core().Properties()) c.push_back(px::utf16_to_utf8(f->Key()));
    return c;
  }
  std::string Leyenda() { return p->ventana().LbPropiedades()->text().toStdString(); }
  void Graba(const QString& nombre) {
    if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
      p->ventana().grab().save(QString::fromUtf8(dir) + QStringLiteral("/") + nombre);
  }
  // A value widget on the page, selected alone.
  void Selecciona_Valor() {
    Registro_Widget v{};
    v.Tipo = W_VALOR;
    v.X = 40;
    v.Y = 30;
    v.SX = 80;
    v.SY = 20;
    v.Font = 1;
    v.Formato = 2;
    v.ID = 1;
    v.Seleccionado = -1;
    Pagina_Widgets& w = app().widgets;
    w.Seleccion_Widgets.clear();
    w.Seleccion_Widgets.add(w.Lista_Widgets.add(v));
  }
};

TEST_F(Rejilla_WGT_Qt, FilasDeLaPaginaDelWidgetYEscape) {
  QTest::keyClick(&p->ventana(), Qt::Key_W, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_TRUE(app().Modo_Widgets());
  EXPECT_EQ(Claves(), (std::vector<std::string>{"BColor", "Idioma", "Marco", "Transp"}));
  EXPECT_EQ(Leyenda(), "PANTALLA");
  EXPECT_FALSE(rejilla().core().LockRefresh());
  EXPECT_TRUE(rejilla().TreeWindow()->isVisible());
  Graba(QStringLiteral("rejilla_wgt_pagina.png"));

  Selecciona_Valor();
  app().Edicion_Widgets().Gestiona_Propiedades_WGT();
  QApplication::processEvents();
  EXPECT_EQ(Leyenda(), "VALOR");
  const std::vector<std::string> claves = Claves();
  EXPECT_EQ(claves.size(), 19u);
  EXPECT_EQ(claves.front(), "Align");
  EXPECT_EQ(rejilla().core().Properties()->Item(zkprop::Variant(u"FormatoEntero"))->GetEditorParam(u"MaxValue"),
            u"6");
  Graba(QStringLiteral("rejilla_wgt_valor.png"));

  // Escape on the widget canvas clears the selection and shows the page rows again.
  p->ventana().PicDWG()->setFocus();
  QTest::keyClick(p->ventana().PicDWG(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(app().widgets.Seleccion_Widgets.count(), 0);
  EXPECT_EQ(Claves(), (std::vector<std::string>{"BColor", "Idioma", "Marco", "Transp"}));
  EXPECT_EQ(Leyenda(), "PANTALLA");
}

TEST_F(Rejilla_WGT_Qt, DeshacerRellenaConLaPaginaComoEra) {
  ASSERT_TRUE(app().Comandos.Ejecuta("mnuWGD"));
  QApplication::processEvents();
  app().widgets.Registro_Pagina_WGD.Transp = 0;
  app().Guarda_Deshacer(false, false);
  // An edit of the page recorded as its own step.
  app().widgets.Registro_Pagina_WGD.Transp = -1;
  app().Guarda_Deshacer(false, false);
  app().Edicion_Widgets().Gestiona_Propiedades_WGT();
  EXPECT_EQ(rejilla().core().Properties()->Item(zkprop::Variant(u"Transp"))->Value(), zkprop::Variant(true));

  QTest::keyClick(&p->ventana(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(app().widgets.Registro_Pagina_WGD.Transp, 0);
  EXPECT_EQ(Claves(), (std::vector<std::string>{"BColor", "Idioma", "Marco", "Transp"}));
  EXPECT_EQ(rejilla().core().Properties()->Item(zkprop::Variant(u"Transp"))->Value(), zkprop::Variant(false));
  EXPECT_EQ(Leyenda(), "PANTALLA");
}

}  // namespace
}  // namespace pic

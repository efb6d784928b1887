// The palette popup in the real main window (offscreen): its cells, the
// highlight square, cell clicks writing colour rows, the hide handlers, and
// the page grid's colour swatches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "Banco_Principal.h"
#include "Edicion_Lienzo_Qt.h"
#include "Paleta_Zerbo.h"
#include "Programa_Principal.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {
namespace {

namespace fs = std::filesystem;

// The program over temporary folders, loaded and shown.
struct Banco_Paleta {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  std::unique_ptr<Programa_Principal> p;
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;

  Banco_Paleta() {
    fs::create_directories(tmp.ruta / "prog");
    Entorno e;
    e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta / "prog";
    e.Archivo_Ajustes = tmp.ruta / "config.ini";
    p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
    edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
    p->Load();
    w().resize(1000, 700);
    w().show();
    w().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w()));
  }
  ~Banco_Paleta() {
    edicion.reset();
    p.reset();
  }
  Principal& w() { return p->ventana(); }
  Paleta_Zerbo& paleta() { return *p->ventana().PaletaZerbo(); }
};

TEST(Paleta_Qt, CeldasSelectorYClic) {
  Banco_Paleta b;
  Paleta_Zerbo& pal = b.paleta();
  EXPECT_EQ(pal.parentWidget(), &b.w());
  EXPECT_FALSE(pal.isVisible());
  EXPECT_EQ(pal.height(), 151);
  EXPECT_EQ(pal.ColPal(9)->geometry(), QRect(24, 22, 17, 17));
  EXPECT_EQ(pal.ColPal(31)->geometry(), QRect(64, 130, 17, 17));
  EXPECT_EQ(pal.ColPal(7)->palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(pal.ColPal(8)->palette().color(QPalette::Window), QColor(128, 128, 128));
  EXPECT_EQ(pal.Shape1()->palette().color(QPalette::Window), QColor(105, 105, 105));

  // Opened against the page grid's right edge, above its siblings.
  QWidget* rejilla = b.w().Lugar_VProp();
  pal.Abre(0, rejilla);
  ASSERT_TRUE(pal.isVisible());
  EXPECT_EQ(pal.pos(), rejilla->mapTo(&b.w(), QPoint(rejilla->width(), 0)));
  EXPECT_EQ(b.w().children().last(), &pal);
  EXPECT_EQ(pal.Selector()->pos(), QPoint(3, 3));

  // The pointer over cell 9 frames it.
  QTest::mouseMove(pal.ColPal(9), QPoint(8, 8));
  QApplication::processEvents();
  EXPECT_EQ(pal.Selector()->geometry(), QRect(23, 21, 20, 20));
  EXPECT_EQ(pal.Celda_Marcada(), 9);

  // A click reports the cell, hides the popup, then tells the observers.
  std::vector<std::string> orden;
  pal.Al_Click_Celda = [&](int32_t i) {
    orden.push_back("escribe " + std::to_string(i) + (pal.isVisible() ? " visible" : " oculta"));
  };
  pal.Suscribe_Eleccion([&](int32_t i) { orden.push_back("observa " + std::to_string(i)); });
  QTest::mouseClick(pal.ColPal(9), Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_FALSE(pal.isVisible());
  EXPECT_EQ(orden, (std::vector<std::string>{"escribe 9 visible", "observa 9"}));
}

}  // namespace
}  // namespace pic

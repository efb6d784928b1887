// The packing's resolve dialog in the real main window offscreen: opened by
// its entry over lists the test fills, placed over the active canvas, driven
// by QTest clicks with a scripted symbol picker, box and help; and the
// reading of symbols for its check through the program's own documents.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "Banco_Documentos.h"
#include "CanvasWidget.h"
#include "Dialogo_Reemplazar_Qt.h"
#include "documents/Dialogos_Textos.h"

namespace pic::test_reemplazar_qt {
namespace {

namespace fs = std::filesystem;
using prueba::U;

struct Selector_Guion : Servicios_Selector_Simbolo {
  using Servicios_Selector_Simbolo::frmDialogo;
  std::vector<std::u16string> simbolos;
  fs::path carpeta_final;
  std::vector<Peticion_Simbolo> peticiones;
  Respuesta_Simbolo frmDialogo(const Peticion_Simbolo& p) override {
    peticiones.push_back(p);
    if (simbolos.empty()) return {{}, p.Ruta_Actual};
    auto s = simbolos.front();
    simbolos.erase(simbolos.begin());
    return {s, carpeta_final};
  }
};

struct Ayuda_Registro : Servicios_Ayuda {
  std::vector<int32_t> temas;
  void Ayuda_Tema(int32_t t) override { temas.push_back(t); }
};

void Foto(QWidget& w, const char* nombre) {
  const QByteArray dir = qgetenv("PX_GRAB_DIR");
  if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + nombre + ".png");
}

TEST(ReemplazarEMP, EnLaVentanaPrincipal) {
  prueba::Prueba_Doc t;
  Principal& v = t.p->ventana();
  v.move(40, 30);
  v.show();
  QApplication::processEvents();
  Selector_Guion selector;
  Ayuda_Registro ayuda;
  t.app().Pon_Selector_Simbolo(&selector);
  t.app().Pon_Ayuda(&ayuda);
  const fs::path pag = t.docs() / "pag";
  const fs::path otra = t.docs() / "otra";
  prueba::Escribe_Pagina(otra / "012.SIM", 2, 0, "SIM");
  t.app().Ruta_Trabajo = pag;

  for (const Clase_Lienzo c : {Clase_Lienzo::PicPAN, Clase_Lienzo::PicDWG}) {
    SCOPED_TRACE(static_cast<int>(c));
    t.app().Activa_Lienzo(c);
    QWidget* lienzo = c == Clase_Lienzo::PicPAN ? static_cast<QWidget*>(v.PicPAN()) : static_cast<QWidget*>(v.PicDWG());
    Listas_Empaquetado listas;
    listas.Archivos_Encontrados.add(u"001.PAN", U(pag / "001.pan"));
    listas.Archivos_No_Encontrados.add(u"012.SIM", U(pag / "012.SIM"));
    t.caja.answers = {px::kResultNo, px::kResultYes};
    t.caja.shown.clear();
    ayuda.temas.clear();
    selector.simbolos = {u"12"};
    bool visto = false;
    QTimer::singleShot(0, &v, [&] {
      auto* d = dynamic_cast<Dialogo_ReemplazarEMP*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      visto = true;
      EXPECT_TRUE(d->isModal());
      EXPECT_EQ(d->parentWidget(), &v);
      EXPECT_EQ(d->size(), QSize(548, 326));
      const QPoint o = lienzo->mapToGlobal(QPoint(0, 0));
      const auto p = Posicion_Sobre_Lienzo(c, {o.x(), o.y(), lienzo->width(), lienzo->height()}, 548, 326);
      ASSERT_TRUE(p);
      EXPECT_EQ(d->pos(), QPoint(p->first, p->second));
      EXPECT_EQ(d->windowTitle(), "PACKING -- Solve files not found");
      EXPECT_EQ(d->Boton[2]->text(), "Replace");
      EXPECT_EQ(d->Boton[3]->text(), "Clean");
      EXPECT_EQ(d->Lista->headerItem()->text(2), "Replace by");
      ASSERT_EQ(d->Lista->topLevelItemCount(), 1);
      EXPECT_EQ(d->Lista->topLevelItem(0)->text(0), "012.SIM");
      EXPECT_EQ(d->Lista->topLevelItem(0)->text(1), "Symbol");
      EXPECT_TRUE(d->Lista->topLevelItem(0)->isSelected());
      // Escape and a close request do nothing; F1 asks for topic 702.
      QTest::keyClick(d->Lista, Qt::Key_Escape);
      d->close();
      EXPECT_TRUE(d->isVisible());
      QTest::keyClick(d->Lista, Qt::Key_F1);
      EXPECT_EQ(ayuda.temas, std::vector<int32_t>{702});
      // Continuar with the row unreplaced: No keeps the dialog.
      QTest::mouseClick(d->Boton[0], Qt::LeftButton);
      EXPECT_TRUE(d->isVisible());
      // A click on the row and Reemplazar: the picker over the working folder.
      const QRect fila = d->Lista->visualItemRect(d->Lista->topLevelItem(0));
      QTest::mouseClick(d->Lista->viewport(), Qt::LeftButton, {}, fila.center());
      // The picker opens on the working folder with both folder flags and
      // answers 12 from another folder: accepted, column 3 that file.
      selector.simbolos = {u"12"};
      selector.carpeta_final = otra;
      selector.peticiones.clear();
      QTest::mouseClick(d->Boton[2], Qt::LeftButton);
      ASSERT_EQ(selector.peticiones.size(), 1u);
      const auto& q = selector.peticiones[0];
      EXPECT_EQ(q.Ruta_Actual, pag);
      EXPECT_TRUE(q.Permite_Seleccion_Ruta);
      EXPECT_TRUE(q.Nombre_Debe_Existir);
      EXPECT_EQ(q.Is_PICTARO, c == Clase_Lienzo::PicPAN);
      EXPECT_EQ(d->Lista->topLevelItem(0)->text(2).toStdU16String(), U(otra / "012.SIM"));
      Foto(*d, "reemplazar_emp");
      // Cancelar empties the found list and closes.
      QTest::mouseClick(d->Boton[1], Qt::LeftButton);
      EXPECT_FALSE(d->isVisible());
    });
    t.app().Dialogos_Texto().frmReemplazarEMP(listas);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(listas.Archivos_Encontrados.empty());
    EXPECT_EQ(listas.Reemplazos_Archivos.size(), 2u);
  }
  t.app().Pon_Selector_Simbolo(nullptr);
  t.app().Pon_Ayuda(nullptr);
}

TEST(ReemplazarEMP, LecturaSinEfectos) {
  prueba::Prueba_Doc t;
  Aplicacion& a = t.app();
  const fs::path otra = t.docs() / "otra";
  // 32 colours while the editor works with 16.
  prueba::Escribe_Pagina(otra / "005.SIM", 3, 1, "SIM");
  const int16_t modo = a.Modo_Colores;
  const auto paleta = a.Colores_Paleta;
  const auto anidados = Lee_Simbolos_Anidados(a, U(otra / "005.SIM"));
  ASSERT_TRUE(anidados);
  EXPECT_TRUE(anidados->empty());
  EXPECT_EQ(a.Modo_Colores, modo);
  EXPECT_EQ(a.Colores_Paleta, paleta);
  // A symbol file holding another number (009 renamed 007) asks nothing.
  prueba::Escribe_Pagina(otra / "009.SIM", 2, 0, "SIM");
  fs::rename(otra / "009.SIM", otra / "007.SIM");
  EXPECT_TRUE(Lee_Simbolos_Anidados(a, U(otra / "007.SIM")));
  // Not a symbol: nothing, and the error is cleared.
  prueba::Escribe(otra / "008.SIM", "not a symbol");
  EXPECT_FALSE(Lee_Simbolos_Anidados(a, U(otra / "008.SIM")));
  EXPECT_FALSE(a.Error_Carga);
  EXPECT_TRUE(t.caja.shown.empty());
}

}  // namespace
}  // namespace pic::test_reemplazar_qt

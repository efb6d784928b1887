// Cut, copy and paste and the symbol tool in the real main window
// (offscreen): entities picked on the page canvas, the keys, the toolbar,
// the system clipboard and the transfer file, undo.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <deque>
#include <memory>

#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Programa_Principal.h"
#include "clipboard/Intercambio_Portapapeles.h"
#include "px15/Px15.h"
#include "render/Dibujo.h"

namespace pic::test_cortar_pegar_qt {
namespace {

namespace fs = std::filesystem;

// Drives the real main window offscreen through copy, paste, cut, undo and the symbol tool, and
// checks the entity list, the selection, the copy buffer, the transfer file and the tool buttons
// after each step. Ventana_Real builds the program, the canvas editing layer and a scripted symbol
// dialog in SetUp. It then runs the page command and shows and activates the window so that the
// Ctrl shortcuts reach it. Tecla and Clic send input and then drain the event queue before
// anything is checked. Selector answers each symbol dialog with the next queued text, and with an
// empty text once the queue is exhausted.
struct Selector : Servicios_Selector_Simbolo {
  std::deque<std::u16string> respuestas;
  std::u16string frmDialogo(bool, bool, const fs::path&, std::u16string_view) override {
    if (respuestas.empty()) return {};
    auto r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
};

struct Ventana_Real : ::testing::Test {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  std::unique_ptr<Programa_Principal> p;
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;
  Selector selector;

  void SetUp() override {
    fs::create_directories(tmp.ruta / "prog");
    Entorno e;
    e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta / "prog";
    e.Archivo_Ajustes = tmp.ruta / "config.ini";
    // Program and data folders are one temporary folder, so the transfer file checked by the copy
    // test lands in tmp/prog.
    p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
    edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
    p->Load();
    app().Pon_Selector_Simbolo(&selector);
    // Switches to the page canvas that the tests click on; the test stops here if the command does
    // not run.
    ASSERT_TRUE(app().Comandos.Ejecuta("mnuPagina"));
    p->ventana().show();
    p->ventana().activateWindow();
    // Key clicks are sent to the window, so the fixture waits until it is the active window before
    // any shortcut is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p->ventana()));
  }
  void TearDown() override {
    // The selector is a member of this fixture, so the application stops pointing at it before the
    // fixture goes.
    app().Pon_Selector_Simbolo(nullptr);
    // edicion was built on p's application and window, so it is released before p.
    edicion.reset();
    p.reset();
  }
  Aplicacion& app() { return p->app(); }
  px::List1<Entidad>& lista() { return app().modelo.Lista_Entidades; }
  // Sends Ctrl plus k to the window, then processes pending events so the command's effects are in
  // place for the next check.
  void Tecla(Qt::Key k) {
    QTest::keyClick(&p->ventana(), k, Qt::ControlModifier);
    QApplication::processEvents();
  }
  // Left-clicks the page canvas at a point given in the canvas's own coordinates.
  void Clic(QPoint punto) {
    QTest::mouseClick(p->ventana().PicPAN(), Qt::LeftButton, {}, punto);
    QApplication::processEvents();
  }
};

// A plain line entity of type 1 in group 300, with an empty text, from (x0, y0) to (x1, y1).
Entidad Linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  Entidad e;
  e.Tipo = 1;
  e.Grupo = 300;
  e.Color = 0x00FFFF;
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  e.pon_texto(u"");
  return e;
}

// The record as it would be one paste step on, compared byte for byte.
bool Igual_Movida(const Registro_Entidad& pegada, const Registro_Entidad& original) {
  Registro_Entidad a = pegada, b = original;
  // Shifts every point of the original by one paste step of 6 units: (100,100)-(200,100) becomes
  // (106,106)-(206,106).
  for (auto& q : b.Puntos) q.X = static_cast<int16_t>(q.X + 6), q.Y = static_cast<int16_t>(q.Y + 6);
  // Points 2 and 3 are left out of the comparison on both sides.
  b.Puntos[2] = a.Puntos[2] = {};
  b.Puntos[3] = a.Puntos[3] = {};
  // The copy has its own text handle, and only the new entity is selected, so both fields are
  // zeroed before memcmp.
  a.Texto = b.Texto = 0;
  a.Seleccionada = b.Seleccionada = 0;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(Ventana_Real, CopiarPegarCortarConTeclasYBarra) {
  lista().add(Linea(100, 100, 200, 100));
  lista().add(Linea(100, 200, 200, 250));
  // Draws the page and saves an undo state before any edit.
  Dibuja_Pantalla(app().ctx(), app().PicPAN, false);
  app().Guarda_Deshacer(false, false);
  // The first line picked on the canvas (a page unit is a pixel at zoom 1).
  Clic(QPoint(150, 100));
  ASSERT_EQ(app().modelo.Seleccion_Entidades.count(), 1);
  ASSERT_EQ(app().modelo.Seleccion_Entidades[1], 1);
  EXPECT_FALSE(p->ventana().Item("mnuPegar")->isEnabled());

  Tecla(Qt::Key_C);
  // Ctrl+C fills the copy buffer, enables Paste and writes the transfer file: two records for one
  // copied entity.
  EXPECT_EQ(app().Portapapeles_Entidades.count(), 1);
  EXPECT_TRUE(p->ventana().Item("mnuPegar")->isEnabled());
  const fs::path archivo = tmp.ruta / "prog" / kArchivoTransferenciaPAN;
  EXPECT_EQ(prueba::Lee(archivo).size(), 2 * kRegistroTransferenciaPAN);

  Tecla(Qt::Key_V);
  // Ctrl+V appends entity 3 one step away from entity 1, moves the selection from the original to
  // the copy, marks the document unsaved and leaves the select tool chosen.
  ASSERT_EQ(lista().count(), 3);
  EXPECT_TRUE(Igual_Movida(lista()[3], lista()[1]));
  EXPECT_EQ(lista()[1].Seleccionada, 0);
  ASSERT_EQ(app().modelo.Seleccion_Entidades.count(), 1);
  EXPECT_EQ(app().modelo.Seleccion_Entidades[1], 3);
  EXPECT_FALSE(app().Documento_Guardado());
  EXPECT_TRUE(edicion->OptDibujo(0)->isChecked());

  // The toolbar's Paste: the next step.
  p->ventana().Boton("Pegar")->trigger();
  QApplication::processEvents();
  // The second paste lands two steps away: 100 + 2 * 6 = 112 for both the first point's X and the
  // second point's Y.
  ASSERT_EQ(lista().count(), 4);
  EXPECT_EQ(lista()[4].Puntos[0].X, 112);
  EXPECT_EQ(lista()[4].Puntos[1].Y, 112);

  // Cut the pasted line, then one Undo restores it.
  Tecla(Qt::Key_X);
  // Ctrl+X removes the selected entity 4; the buffer then holds it one step further on, 112 + 6 =
  // 118, ready for the next paste.
  ASSERT_EQ(lista().count(), 3);
  EXPECT_EQ(app().Portapapeles_Entidades[1].Puntos[0].X, 118);
  // The cut made Undo available; one Undo brings entity 4 back at X = 112.
  ASSERT_TRUE(p->ventana().Item("mnuDeshacer")->isEnabled());
  p->ventana().Item("mnuDeshacer")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(lista().count(), 4);
  EXPECT_EQ(lista()[4].Puntos[0].X, 112);
}

TEST_F(Ventana_Real, HerramientaDeSimbolo) {
  // Cancelled: the select tool is chosen again.
  edicion->OptDibujo(4)->click();
  QApplication::processEvents();
  // With no queued answer the dialog returns an empty text, which counts as no symbol inserted and
  // leaves no drawing pending.
  EXPECT_TRUE(app().Simbolo_No_Insertado);
  EXPECT_TRUE(edicion->OptDibujo(0)->isChecked());
  EXPECT_FALSE(app().edicion.Dibujo_Pendiente[0]);

  // Symbol 1 of the working folder: read, the symbol tool stays armed.
  std::vector<Registro_Entidad> r(2, Registro_Entidad{});
  // Slot 0 is unused: the encoder is given r.data() + 1, so r[1] is the one record, a line to (40,
  // 20).
  r[1].Tipo = 1;
  r[1].Grupo = 300;
  r[1].Puntos[1] = {40, 20};
  Registro_Pagina_PAN pag{};
  int16_t cuenta = 1, modelo = 0;
  const std::string ruta = (app().Ruta_Trabajo / "001.SIM").string();
  // Writes that record as the symbol file 001.SIM in the working folder; the call must report 1.
  ASSERT_EQ(Codifica_Pantalla(ruta.c_str(), "SIM", r.data() + 1, &cuenta, &pag, 0, &modelo), 1);
  // The queued answer 1 makes the next dialog pick that symbol, which loads one entity into
  // Lista_Simbolo and leaves a drawing pending.
  selector.respuestas = {u"1"};
  edicion->OptDibujo(4)->click();
  QApplication::processEvents();
  EXPECT_FALSE(app().Simbolo_No_Insertado);
  EXPECT_EQ(app().modelo.Lista_Simbolo.count(), 1);
  EXPECT_TRUE(app().edicion.Dibujo_Pendiente[0]);
}

}  // namespace
}  // namespace pic::test_cortar_pegar_qt

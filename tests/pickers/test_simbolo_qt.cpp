// The symbol number picker offscreen over symbol files written by the page
// codec: the listing and its frame, typing, keys, clicks, the wheel, the
// accept rules with message 1, cancelling, the marked 32-colour symbols, the
// folder button, the captions, and the picker's service in the real window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "Banco_Documentos.h"
#include "Cp1252.h"
#include "Dialogo_Simbolo.h"
#include "Leyendas_Dialogos.h"
#include "MessageBoxHost.h"
#include "Selectores_Qt.h"

namespace pic::test_simbolo_qt {
namespace {

namespace fs = std::filesystem;

// Tests open the real Dialogo_Simbolo offscreen over symbol pages written into the document
// folder, and check through widgets, geometry, message boxes and the folder chooser what the model
// tests check. Abre sets the model's folder and three options, calls Carga before show, and waits
// until the window is active so that focus, key and click events reach it. Refusals are observed
// through caja, which records the message boxes shown. Folder choices go through apertura, which
// replays queued answers and records each chooser it opens. The last test reaches the dialog
// through the main window's Selector_Simbolo service, from a timer that runs inside its modal
// loop.
struct Banco_Simbolo_Qt : prueba::Prueba_Doc {
  fs::path carpeta;
  Banco_Simbolo_Qt() : carpeta(docs()) {
    // The working folder and the colour mode are set on the application before any dialog is
    // built.
    app().Ruta_Trabajo = carpeta;
    app().Modo_Colores = 0;
  }
  void Simbolo(const std::string& nombre, int16_t modelo = 0) {
    // Writes a page file through the page codec; a modelo of 1 gives a symbol that the picker
    // marks as 32-colour.
    prueba::Escribe_Pagina(carpeta / nombre, 2, modelo, "SIM");
  }
  void Simbolos(int n) {
    for (int i = 0; i < n; ++i) {
      char b[16];
      std::snprintf(b, sizeof b, "%03d.SIM", i);
      Simbolo(b);
    }
  }
  // Options must be set on the model before Carga lists the folder; the defaults open a static
  // picker with no folder button and no need for the name to exist.
  std::unique_ptr<Dialogo_Simbolo> Abre(bool estatico = true, bool ruta = false, bool existe = false) {
    auto d = std::make_unique<Dialogo_Simbolo>(app(), apertura);
    d->Modelo().Ruta_Actual = carpeta;
    d->Modelo().Is_STATIC = estatico;
    d->Modelo().Permite_Seleccion_Ruta = ruta;
    d->Modelo().Nombre_Debe_Existir = existe;
    d->Carga();
    d->show();
    d->activateWindow();
    // The focus and key checks need the window active; if it is not, the failure is reported but
    // the dialog is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    return d;
  }
};

QString Q(const char16_t* t) { return QString::fromStdU16String(t); }

TEST(Dialogo_Simbolo, ListingFrameAndLayout) {
  Banco_Simbolo_Qt b;
  b.Simbolo("007.sim");
  b.Simbolo("007.SIM");
  // The non-symbol names are plain text files and must not be listed, and the two spellings of 007
  // give one entry.
  for (const char* n : {"12.sim", "1234.SIM", "abc.SIM"}) std::ofstream(b.carpeta / n) << "x";
  auto d = b.Abre();
  EXPECT_EQ(d->Modelo().Lista().size(), 1u);
  EXPECT_EQ(d->Label1(0).text(), QStringLiteral("007.sim"));
  EXPECT_TRUE(d->Picture1(0).isVisible());
  EXPECT_FALSE(d->Picture1(1).isVisible());
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("007"));
  EXPECT_TRUE(d->Marco().isVisible());
  // The frame sits 4 pixels around the first preview slot.
  EXPECT_EQ(d->Marco().geometry(), QRect(8, 8, 152, 83));
  EXPECT_EQ(d->size(), QSize(542, 349));
  EXPECT_EQ(d->Secuencia().geometry(), QRect(20, 42, 502, 228));
  // The bar's geometry is in the preview area's coordinates, and with one entry it stays disabled.
  EXPECT_EQ(d->Barra().geometry(), QRect(480, 0, 18, 224));
  EXPECT_FALSE(d->Barra().isEnabled());
  EXPECT_FALSE(d->CmdbRuta().isVisible());
  // Without the folder button the path box is 446 pixels wide; with the button it is 418.
  EXPECT_EQ(d->Ruta().width(), 446);
  EXPECT_EQ(d->Ruta().text().toStdString(), b.carpeta.string());
  EXPECT_TRUE(d->Boton(0).isEnabled());
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Select symbol to insert"));
  EXPECT_EQ(d->Tipo().count(), 1);
  EXPECT_EQ(d->Tipo().currentText(), QStringLiteral("Symbols ZERBO 3710/15 (*.sim)"));
  // The preview was drawn from the file (the symbol's lines on the page colour).
  const QImage g = d->Picture1(0).grab().toImage();
  bool dibujado = false;
  for (int y = 0; y < g.height() && !dibujado; ++y)
    for (int x = 0; x < g.width(); ++x)
      if (g.pixelColor(x, y) != QColor(240, 240, 240)) dibujado = true;
  EXPECT_TRUE(dibujado);
  // Saves a screenshot into the test output folder for inspection.
  d->grab().save(QString::fromStdString((fs::path(PX_TEST_OUTPUT_DIR) / "dialogo_simbolo.png").string()));
}

TEST(Dialogo_Simbolo, ScrollBarPreviewsAndWheel) {
  Banco_Simbolo_Qt b;
  b.Simbolos(10);
  auto d = b.Abre();
  EXPECT_TRUE(d->Barra().isEnabled());
  // Ten symbols make four rows of three with two in view, so the maximum is 2 and a page step is 2
  // rows.
  EXPECT_EQ(d->Barra().maximum(), 2);
  EXPECT_EQ(d->Barra().pageStep(), 2);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(d->Picture1(k).isVisible()) << k;
  EXPECT_EQ(d->Label1(5).text(), QStringLiteral("005.sim"));
  auto rueda = [&](int delta) {
    // An angleDelta y of 120 is one notch up, and -120 is one notch down.
    QWheelEvent w(QPointF(50, 50), d->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&d->Secuencia(), &w);
  };
  rueda(120);
  EXPECT_EQ(d->Barra().value(), 0);
  rueda(-120);
  EXPECT_EQ(d->Barra().value(), 1);
  // One row down shows entries 3 to 8, so the frame around entry 0 is hidden.
  EXPECT_EQ(d->Label1(0).text(), QStringLiteral("003.sim"));
  EXPECT_FALSE(d->Marco().isVisible());
  rueda(-120);
  rueda(-120);
  EXPECT_EQ(d->Barra().value(), 2);
  // At row 2 only entries 6 to 9 remain, so slots 4 and 5 and their captions are hidden.
  EXPECT_TRUE(d->Picture1(3).isVisible());
  EXPECT_FALSE(d->Picture1(4).isVisible());
  EXPECT_FALSE(d->Label1(4).isVisible());
  d->Barra().setValue(0);  // the scroll bar itself
  EXPECT_EQ(d->Label1(0).text(), QStringLiteral("000.sim"));
  EXPECT_TRUE(d->Marco().isVisible());
  EXPECT_TRUE(d->Rueda_Activa());
  // Cancel closes the dialog before the fixture is destroyed.
  d->Boton(1).click();
}

TEST(Dialogo_Simbolo, TypingKeysAndClicks) {
  Banco_Simbolo_Qt b;
  b.Simbolos(8);
  auto d = b.Abre();
  d->Nombre().setFocus();
  d->Nombre().selectAll();
  // Typing 7 selects entry 7 and scrolls to row 1 so that its row 2 is the bottom row, which puts
  // the frame on slot 7 - 3 = 4.
  QTest::keyClicks(&d->Nombre(), "7");
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("7"));
  EXPECT_EQ(d->Modelo().Seleccion(), 7);
  EXPECT_EQ(d->Marco().pos(), d->Picture1(4).pos() - QPoint(4, 4));
  // The box drops letters.
  QTest::keyClicks(&d->Nombre(), "a");
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("7"));
  QTest::keyClicks(&d->Nombre(), "9");  // 079: not listed
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("79"));
  EXPECT_EQ(d->Modelo().Seleccion(), -1);
  EXPECT_FALSE(d->Marco().isVisible());
  EXPECT_TRUE(d->Boton(0).isEnabled());
  QTest::keyClicks(&d->Nombre(), "12");  // at most three typed
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("791"));
  // Pasted text keeps its digits only.
  d->Nombre().clear();
  QApplication::clipboard()->setText(QStringLiteral("a1"));
  // A paste is filtered to its digits, and 1 selects entry 1.
  QTest::keySequence(&d->Nombre(), QKeySequence::Paste);
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("1"));
  EXPECT_EQ(d->Modelo().Seleccion(), 1);

  // Keys of the preview area.
  d->Secuencia().setFocus();
  // End goes to entry 7, and Up moves one row of three, to 4.
  QTest::keyClick(&d->Secuencia(), Qt::Key_End);
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("007"));
  QTest::keyClick(&d->Secuencia(), Qt::Key_Up);
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("004"));
  QTest::keyClick(&d->Secuencia(), Qt::Key_Home);
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("000"));
  // Page Down from 0 moves six entries, to 6, and scrolls so that its row is in view, giving bar
  // value 1.
  QTest::keyClick(&d->Secuencia(), Qt::Key_PageDown);
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("006"));
  EXPECT_EQ(d->Barra().value(), 1);

  // A click on the preview captioned 007.sim, then accept: "007".
  QTest::mouseClick(&d->Picture1(4), Qt::LeftButton);
  EXPECT_EQ(d->Label1(4).text(), QStringLiteral("007.sim"));
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("007"));
  EXPECT_TRUE(d->Secuencia().hasFocus());
  d->Boton(0).click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(d->Modelo().Simbolo_seleccionado, u"007");
}

TEST(Dialogo_Simbolo, AcceptRulesAndCancel) {
  struct Caso {
    const char* caja;
    bool estatico, INT;
    const char16_t* resultado;  // nullptr: refused with message 1
  };
  // 0 is accepted only in the static mode and 256 only in INT mode; an accepted answer keeps the
  // typed text, so 7 stays 7.
  const Caso casos[] = {
      {"0", true, false, u"0"}, {"0", false, false, nullptr}, {"256", true, false, nullptr},
      {"256", true, true, u"256"}, {"7", true, false, u"7"},
  };
  for (const Caso& c : casos) {
    Banco_Simbolo_Qt b;
    b.Simbolos(2);
    // INT mode is switched on the application before the dialog opens.
    b.app().Modo_INT(c.INT);
    auto d = b.Abre(c.estatico);
    // Messages from opening are cleared, so only the one from accepting is counted.
    b.caja.shown.clear();
    d->Nombre().setFocus();
    d->Nombre().selectAll();
    QTest::keyClicks(&d->Nombre(), c.caja);
    // Return accepts the same way as the Ok button.
    QTest::keyClick(&d->Nombre(), Qt::Key_Return);
    if (c.resultado) {
      EXPECT_EQ(d->result(), QDialog::Accepted) << c.caja;
      EXPECT_EQ(d->Modelo().Simbolo_seleccionado, c.resultado) << c.caja;
      EXPECT_TRUE(b.caja.shown.empty());
    } else {
      // A refusal leaves the dialog open and the chosen symbol empty, and cancel then closes it.
      EXPECT_TRUE(d->isVisible()) << c.caja;
      ASSERT_EQ(b.caja.shown.size(), 1u) << c.caja;
      EXPECT_EQ(b.caja.shown[0].prompt, u"Invalid symbol number.");
      EXPECT_EQ(b.caja.shown[0].title, u"Insert symbol");
      EXPECT_EQ(b.caja.shown[0].style & 0x30, 0x30);  // warning icon
      EXPECT_EQ(d->Modelo().Simbolo_seleccionado, u"");
      d->Boton(1).click();
    }
  }
  // Spanish.
  Banco_Simbolo_Qt b;
  // Language base 0 gives the Spanish message, title and caption.
  b.app().Base_Idioma = 0;
  auto d = b.Abre(false);
  b.caja.shown.clear();
  d->Nombre().setText(QStringLiteral("0"));
  d->Boton(0).click();
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].prompt, u"Número de símbolo no válido.");
  EXPECT_EQ(b.caja.shown[0].title, u"Insertar Símbolo");
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Seleccionar símbolo a insertar"));
  // Escape, the cancel button and the close box give "".
  for (int modo = 0; modo < 3; ++modo) {
    // Modes 0, 1 and 2 are Escape, the Cancel button and the close box; each rejects with an empty
    // result.
    Banco_Simbolo_Qt c;
    c.Simbolos(2);
    auto e = c.Abre();
    if (modo == 0) QTest::keyClick(e.get(), Qt::Key_Escape);
    if (modo == 1) e->Boton(1).click();
    if (modo == 2) e->close();
    EXPECT_EQ(e->result(), QDialog::Rejected) << modo;
    EXPECT_EQ(e->Modelo().Simbolo_seleccionado, u"") << modo;
  }
}

TEST(Dialogo_Simbolo, ThirtyTwoColourSymbolsAndUnreadableFiles) {
  Banco_Simbolo_Qt b;
  b.Simbolo("001.sim", 1);  // 32 colours
  b.Simbolo("002.sim");
  { std::ofstream(b.carpeta / "003.sim") << "not a symbol"; }
  // The listing order is 001, 002, 003, so the marked 001 is selected on opening.
  auto d = b.Abre();
  EXPECT_FALSE(d->Boton(0).isEnabled());  // the first symbol is marked
  d->Nombre().setText(QStringLiteral("2"));
  EXPECT_TRUE(d->Boton(0).isEnabled());
  d->Nombre().setText(QStringLiteral("1"));
  EXPECT_FALSE(d->Boton(0).isEnabled());
  // 003 holds text that is not a symbol: its preview stays the page colour at a point inside the
  // slot, and it can still be accepted.
  d->Nombre().setText(QStringLiteral("3"));  // unreadable: an empty preview that can be accepted
  EXPECT_TRUE(d->Boton(0).isEnabled());
  EXPECT_EQ(d->Picture1(2).grab().toImage().pixelColor(72, 37), QColor(240, 240, 240));
  d->Boton(0).click();
  // The result is the box text 3, not the padded 003.
  EXPECT_EQ(d->Modelo().Simbolo_seleccionado, u"3");
}

TEST(Dialogo_Simbolo, EmptyFolderFolderButtonAndUnloading) {
  {
    Banco_Simbolo_Qt b;
    // With Nombre_Debe_Existir set in an empty folder, the name is blank and Ok is disabled.
    auto d = b.Abre(true, false, true);
    EXPECT_EQ(d->Nombre().text(), QString());
    EXPECT_FALSE(d->Boton(0).isEnabled());
    d->Boton(1).click();
  }
  {
    Banco_Simbolo_Qt b;
    // Without that option the empty folder can still be accepted.
    auto d = b.Abre(true, false, false);
    EXPECT_TRUE(d->Boton(0).isEnabled());
    d->Boton(1).click();
  }
  Banco_Simbolo_Qt b;
  b.Simbolo("004.sim");
  // A second folder beside the document folder, holding 042.SIM.
  const fs::path otra = b.tmp.ruta / "otra";
  prueba::Escribe_Pagina(otra / "042.SIM", 2, 0, "SIM");
  // With folder choice allowed the folder button shows and the path box shrinks by 28 pixels; with
  // these options the number box is disabled.
  auto d = b.Abre(true, true, true);
  EXPECT_TRUE(d->CmdbRuta().isVisible());
  EXPECT_EQ(d->Ruta().width(), 418);
  EXPECT_EQ(d->CmdbRuta().toolTip(), QStringLiteral("Change path"));
  EXPECT_FALSE(d->Nombre().isEnabled());
  // A cancelled choice changes nothing.
  b.apertura.respuestas.push_back(std::nullopt);
  d->CmdbRuta().click();
  ASSERT_EQ(b.apertura.dialogos.size(), 1u);
  EXPECT_EQ(b.apertura.dialogos[0].config.titulo, u"Select path");
  EXPECT_EQ(b.apertura.dialogos[0].carpeta, b.carpeta);
  EXPECT_EQ(d->Label1(0).text(), QStringLiteral("004.sim"));
  // A chosen folder is listed and shown.
  b.apertura.respuestas.push_back(Respuesta_Dialogo{px::utf8_to_utf16(otra.string()), 1});
  d->CmdbRuta().click();
  EXPECT_EQ(d->Label1(0).text(), QStringLiteral("042.sim"));
  EXPECT_EQ(d->Ruta().text().toStdString(), otra.string());
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("042"));
  // Muestra runs the dialog modally, so the click is queued to run once its event loop starts.
  QTimer::singleShot(0, [&] { d->Boton(0).click(); });
  d->Muestra();
  EXPECT_EQ(d->Modelo().Simbolo_seleccionado, u"042");
  // After closing, the options are cleared but the chosen folder stays in Ruta_Actual, and the
  // wheel is released.
  EXPECT_EQ(d->Modelo().Ruta_Actual, otra);
  EXPECT_FALSE(d->Modelo().Is_STATIC || d->Modelo().Permite_Seleccion_Ruta || d->Modelo().Nombre_Debe_Existir);
  EXPECT_FALSE(d->Rueda_Activa());

  // A path naming a file: nothing listed, no message, no wheel.
  Banco_Simbolo_Qt c;
  { std::ofstream(c.carpeta / "f.txt") << "x"; }
  // carpeta now names a file, and Abre hands it to the model as the folder.
  c.carpeta = c.carpeta / "f.txt";
  c.caja.shown.clear();
  auto e = c.Abre();
  EXPECT_TRUE(e->Modelo().Lista().empty());
  EXPECT_FALSE(e->Rueda_Activa());
  EXPECT_TRUE(c.caja.shown.empty());
}

TEST(Dialogo_Simbolo, CaptionsInThreeLanguages) {
  struct Caso {
    int16_t base;
    const char16_t *titulo, *aceptar;
  };
  for (const Caso& c : {Caso{0, u"Seleccionar símbolo a insertar", u"Aceptar"},
                        Caso{10000, u"Select symbol to insert", u"Ok"}}) {
    // Code page 936 gives character set 134 in both languages.
    const Leyendas_Dialogo l = Traduce_frmDialogo(c.base, 936);
    EXPECT_EQ(l.Leyenda("frmDialogo"), c.titulo);
    EXPECT_EQ(l.Leyenda("Boton(0)"), c.aceptar);
    EXPECT_EQ(l.Juego, 134);
  }
  // Base 20000 gives every caption a text that differs from the English one.
  const Leyendas_Dialogo zh = Traduce_frmDialogo(20000, 0);
  for (const char* n : {"frmDialogo", "Label2", "Label3", "Tipo", "Label4", "Boton(0)", "Boton(1)"}) {
    EXPECT_FALSE(zh.Leyenda(n).empty()) << n;
    EXPECT_NE(zh.Leyenda(n), Traduce_frmDialogo(10000, 0).Leyenda(n)) << n;
  }
}

// The picker's service in the real main window: the symbol tool and the
// page grid's "..." of the symbol number.
TEST(Selectores_Qt, SymbolToolOpensThePicker) {
  Banco_Simbolo_Qt b;
  b.Simbolos(6);
  bool visto = false;
  // singleShot runs inside the modal loop that frmDialogo starts, so the open dialog is found as
  // the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<Dialogo_Simbolo*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    visto = true;
    EXPECT_EQ(d->Modelo().Ruta_Actual, b.carpeta);
    // Clicking slot 5 selects 005, and Return accepts it, so frmDialogo returns the padded name.
    QTest::mouseClick(&d->Picture1(5), Qt::LeftButton);
    QTest::keyClick(d, Qt::Key_Return);
  });
  const std::u16string r = b.app().Selector_Simbolo().frmDialogo(true, true, b.carpeta, {});
  EXPECT_TRUE(visto);
  EXPECT_EQ(r, u"005");

  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<Dialogo_Simbolo*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Nombre().text(), QStringLiteral("3"));
    EXPECT_EQ(d->Modelo().Seleccion(), 3);
    d->Boton(1).click();
  });
  // The last argument puts 3 in the number box, which selects entry 3; cancelling makes frmDialogo
  // return an empty string.
  EXPECT_EQ(b.app().Selector_Simbolo().frmDialogo(true, true, b.carpeta, u"3"), u"");
}

}  // namespace
}  // namespace pic::test_simbolo_qt

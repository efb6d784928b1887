// The text number picker offscreen over a text file written by the test:
// rows and mark, scrolling by keys and wheel, typing, accept rules with
// message 6, cancelling, captions and the path label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <fstream>

#include "Banco_Principal.h"
#include "Cp1252.h"
#include "Dialogo_MsgFile.h"
#include "MessageBoxHost.h"

namespace pic::test_msgfile_qt {
namespace {

namespace fs = std::filesystem;

// Writes the given contents to docs/MsgFile.txt in the temporary folder and points the
// application's msgfile at it. The stored file date is cleared and the page language is set to 1,
// the column that Usuario(1, ...) writes.
struct Banco_MsgFile : prueba::Banco {
  Aplicacion& app;
  px::ScriptedMessageBox caja;
  explicit Banco_MsgFile(const std::string& contenido) : app(Crea()) {
    // Messages go to the scripted box, so tests read caja.shown instead of waiting on a real box.
    app.Pon_Caja_Mensajes(&caja);
    const fs::path f = tmp.ruta / "docs" / "MsgFile.txt";
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << contenido;
    app.msgfile.Ruta_MsgFile = f;
    app.msgfile.Fecha_MsgFile.reset();
    app.msgfile.Carpeta_Programa = programa();
    app.modelo.Idioma_Pagina = 1;
  }
  // Detaches the box before the member caja is destroyed, because app outlives this bench.
  ~Banco_MsgFile() { app.Pon_Caja_Mensajes(nullptr); }
};

// Builds a text file from a header line with the language, one ";n$text" line per text and a
// closing ";;", all ending in CRLF. For example, Usuario(1, {{7, "Alarma"}}) gives
// ";[CO999995],1\r\n;7$Alarma\r\n;;\r\n".
std::string Usuario(int idioma, std::initializer_list<std::pair<int, const char*>> textos) {
  std::string s = ";[CO999995]," + std::to_string(idioma) + "\r\n";
  for (const auto& [n, t] : textos) s += ";" + std::to_string(n) + "$" + t + "\r\n";
  return s + ";;\r\n";
}

// Returns "<hidden>" for a hidden row, so a hidden row never compares equal to an empty visible
// one.
std::u16string Caja(Dialogo_MsgFile& d, int i) { return d.Fila(i).isVisible() ? d.Fila(i).Text() : u"<hidden>"; }

void Muestra(Dialogo_MsgFile& d) {
  d.show();
  d.activateWindow();
  // Key clicks go to the focused widget, so the window must be active first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

TEST(Dialogo_MsgFile, RowsMarkAndDigits) {
  // The file lists 7 before 3, yet the rows come out ordered 1, 2, 3, 7, each with a three-digit
  // number. The empty text of 3 still gets a row.
  Banco_MsgFile b(Usuario(1, {{1, "Marcha"}, {2, "Paro"}, {7, "Alarma"}, {3, ""}}));
  Dialogo_MsgFile d(b.app);
  d.TIPO_TXT = 1;
  d.Carga();
  Muestra(d);
  EXPECT_EQ(Caja(d, 0), u"001 - Marcha");
  EXPECT_EQ(Caja(d, 2), u"003 - ");
  EXPECT_EQ(Caja(d, 3), u"007 - Alarma");
  EXPECT_EQ(Caja(d, 4), u"<hidden>");
  EXPECT_EQ(d.Nombre().text(), QStringLiteral("001"));
  EXPECT_TRUE(d.Marca().isVisible());
  // The mark sits 4 pixels above its row and rows are 24 pixels apart. Four rows fit without
  // scrolling, so the bar stays disabled.
  EXPECT_EQ(d.Marca().y(), d.Fila(0).y() - 4);
  EXPECT_EQ(d.Fila(1).y() - d.Fila(0).y(), 24);
  EXPECT_EQ(d.size(), QSize(542, 349));
  EXPECT_FALSE(d.Barra().isEnabled());
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Select text to insert"));
  EXPECT_EQ(d.Tipo().count(), 1);
  EXPECT_EQ(d.Tipo().currentText(), QStringLiteral("Normal texts (CO999995)"));
  EXPECT_EQ(d.Ruta().text().toStdString(), b.app.msgfile.Ruta_MsgFile.string());

  // Typing: 7 marks its row, the box keeps "7"; 8 has no row; letters do nothing.
  d.Nombre().setFocus();
  d.Nombre().clear();
  QTest::keyClick(&d.Nombre(), Qt::Key_7);
  // Typing a number that has a row marks that row (index 3 for 7) and moves the mark to it.
  EXPECT_EQ(d.Modelo().Marcada(), 3);
  EXPECT_EQ(d.Nombre().text(), QStringLiteral("7"));
  EXPECT_EQ(d.Marca().y(), d.Fila(3).y() - 4);
  QTest::keyClick(&d.Nombre(), Qt::Key_Backspace);
  QTest::keyClick(&d.Nombre(), Qt::Key_8);
  EXPECT_FALSE(d.Marca().isVisible());
  QTest::keyClick(&d.Nombre(), Qt::Key_A);
  EXPECT_EQ(d.Nombre().text(), QStringLiteral("8"));
  QTest::keyClicks(&d.Nombre(), "0000");
  // The box holds three characters at most, so "8" followed by "0000" keeps only "800".
  EXPECT_EQ(d.Nombre().text(), QStringLiteral("800"));  // three digits at most
  d.reject();

  // Four digits with Is_PICTARO; the widget page's language column gives no rows.
  Dialogo_MsgFile p(b.app);
  p.TIPO_TXT = 1;
  p.Is_PICTARO = true;
  p.Carga();
  // With Is_PICTARO set, both the numbers in the rows and the preset name use four digits.
  EXPECT_EQ(p.Fila(2).Text(), u"0003 - ");
  EXPECT_EQ(p.Nombre().text(), QStringLiteral("0001"));
  // On the widget canvas the language comes from widgets.Idioma_Pagina. A value of 0 matches no
  // column of this file, so no rows are listed and no mark is shown.
  b.app.Activa_Lienzo(Clase_Lienzo::PicDWG);
  b.app.widgets.Idioma_Pagina = 0;
  Dialogo_MsgFile w(b.app);
  w.TIPO_TXT = 1;
  w.Carga();
  EXPECT_EQ(w.Modelo().Cuenta(), 0);
  EXPECT_FALSE(w.Marca().isVisible());
}

TEST(Dialogo_MsgFile, ScrollingByKeysAndWheel) {
  std::initializer_list<std::pair<int, const char*>> doce = {{1, "a"}, {2, "b"},  {3, "c"},  {4, "d"},
                                                              {5, "e"}, {6, "f"},  {7, "g"},  {8, "h"},
                                                              {9, "i"}, {10, "j"}, {11, "k"}, {12, "l"}};
  Banco_MsgFile b(Usuario(1, doce));
  Dialogo_MsgFile d(b.app);
  d.TIPO_TXT = 1;
  d.Carga();
  Muestra(d);
  EXPECT_TRUE(d.Barra().isEnabled());
  // Twelve rows with nine visible give a bar maximum of 12 - 9 = 3.
  EXPECT_EQ(d.Barra().maximum(), 3);
  d.Fila(0).SetFocus();
  QApplication::processEvents();
  // A page down from row 0 marks index 9 ("010") and scrolls one row, so that row lands in visible
  // row 8 and takes the focus.
  QTest::keyClick(d.Fila(0).Editor(), Qt::Key_PageDown);
  EXPECT_EQ(d.Modelo().Marcada(), 9);
  EXPECT_EQ(Caja(d, 0), u"002 - b");
  EXPECT_EQ(Caja(d, 8), u"010 - j");
  EXPECT_EQ(d.Nombre().text(), QStringLiteral("010"));
  EXPECT_TRUE(d.Fila(8).Editor()->hasFocus());
  // Down held: one row per auto-repeat.
  QTest::keyPress(d.Fila(8).Editor(), Qt::Key_Down);
  for (int i = 0; i < 2; ++i) {
    QWidget* f = QApplication::focusWidget();
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(f, &e);
  }
  EXPECT_EQ(d.Modelo().Marcada(), 11);
  EXPECT_EQ(d.Barra().value(), 3);

  // The wheel: one row per notch.
  const QPointF c(10, 10);
  // A positive delta of 120 is one notch up: the bar goes from 3 to 2 and the top row becomes
  // "003".
  QWheelEvent arriba(c, d.mapToGlobal(c), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
  QApplication::sendEvent(&d.Secuencia(), &arriba);
  EXPECT_EQ(d.Barra().value(), 2);
  EXPECT_EQ(Caja(d, 0), u"003 - c");
  d.reject();
}

TEST(Dialogo_MsgFile, AcceptRulesAndCancel) {
  Banco_MsgFile b(Usuario(1, {{1, "x"}}));
  struct Caso {
    int16_t tipo;
    bool modo_int;
    const char* nombre;
    bool aceptado;
  };
  // Traced outcomes: type 1 refuses 0, type 0 refuses 256 and accepts 0, and type 2 accepts 0.
  // Outside INT mode type 1 accepts 255. In INT mode type 1 accepts 600 and 0, while type 0
  // refuses 300.
  const Caso casos[] = {{1, false, "0", false}, {0, false, "256", false}, {0, false, "0", true},
                        {2, false, "0", true},  {1, false, "255", true},  {1, true, "600", true},
                        {0, true, "300", false}, {1, true, "0", true}};
  for (const Caso& c : casos) {
    b.app.Modo_INT(c.modo_int);
    b.caja.shown.clear();
    Dialogo_MsgFile d(b.app);
    d.TIPO_TXT = c.tipo;
    d.Carga();
    d.Pon_Nombre(px::utf8_to_utf16(c.nombre));
    d.open();
    d.Boton(0).click();
    // An accepted name is returned as typed. A refused one leaves the result empty and shows
    // exactly one message.
    EXPECT_EQ(d.Texto_seleccionado, c.aceptado ? px::utf8_to_utf16(c.nombre) : u"") << c.tipo << " " << c.nombre;
    EXPECT_EQ(b.caja.shown.size(), c.aceptado ? 0u : 1u);
    if (!c.aceptado) {
      EXPECT_EQ(b.caja.shown[0].prompt, u"Invalid text number.");
      EXPECT_EQ(b.caja.shown[0].title, u"Insert text");
      EXPECT_TRUE(d.isVisible());  // stays open
    }
    d.reject();
  }
  b.app.Modo_INT(false);
  // With Base_Idioma 0 the same refusal is shown in Spanish. Base_Idioma is set back to 10000
  // afterwards.
  b.app.Base_Idioma = 0;
  b.caja.shown.clear();
  Dialogo_MsgFile e(b.app);
  e.TIPO_TXT = 1;
  e.Carga();
  e.Pon_Nombre(u"0");
  e.Boton(0).click();
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].prompt, u"Número de texto no válido.");
  EXPECT_EQ(b.caja.shown[0].title, u"Insertar Texto");
  b.app.Base_Idioma = 10000;

  // A preset number without a row: nothing marked, returned as it is.
  Dialogo_MsgFile p(b.app);
  p.TIPO_TXT = 1;
  p.Is_PICTARO = true;
  p.Carga();
  // "0042" has no row in this file, so nothing is marked.
  p.Pon_Nombre(u"0042");
  EXPECT_EQ(p.Modelo().Marcada(), -1);
  // Muestra runs the dialog modally, so the accept click is queued to run inside its event loop.
  QTimer::singleShot(0, [&] { p.Boton(0).click(); });
  p.Muestra();
  EXPECT_EQ(p.Texto_seleccionado, u"0042");
  EXPECT_FALSE(p.Is_PICTARO);  // unloading resets it

  // Each of the three ways of closing (the button at index 1, Escape and close()) leaves the
  // result empty.
  for (int modo = 0; modo < 3; ++modo) {
    Dialogo_MsgFile c(b.app);
    c.TIPO_TXT = 1;
    c.Carga();
    QTimer::singleShot(0, [&] {
      if (modo == 0) c.Boton(1).click();
      if (modo == 1) QTest::keyClick(&c, Qt::Key_Escape);
      if (modo == 2) c.close();
    });
    c.Muestra();
    EXPECT_EQ(c.Texto_seleccionado, u"") << modo;
  }
}

TEST(Dialogo_MsgFile, EmptyOrMissingTextFile) {
  // A file holding only a line break lists no rows, so all nine visible rows are hidden.
  Banco_MsgFile b("\r\n");
  Dialogo_MsgFile d(b.app);
  d.TIPO_TXT = 1;
  d.Carga();
  Muestra(d);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(d.Fila(i).isVisible());
  EXPECT_FALSE(d.Marca().isVisible());
  EXPECT_EQ(d.Nombre().text(), QString());
  d.Nombre().setFocus();
  // Type 1 accepts 12 even though no row has that number.
  QTest::keyClicks(&d.Nombre(), "12");
  d.Boton(0).click();
  EXPECT_EQ(d.Texto_seleccionado, u"12");

  // A text file that does not exist: the label names the one the rows were read from.
  Banco_MsgFile m("");
  m.app.msgfile.Ruta_MsgFile = m.tmp.ruta / "nada" / "MsgFile.txt";
  Dialogo_MsgFile n(m.app);
  n.TIPO_TXT = 0;
  n.Carga();
  // The path label shows MsgFile.txt in the program folder, not the missing path that was set.
  EXPECT_EQ(n.Ruta().text().toStdString(), (m.programa() / "MsgFile.txt").string());
  EXPECT_EQ(n.Tipo().currentText(), QStringLiteral("Help texts (CO999994)"));
}

}  // namespace
}  // namespace pic::test_msgfile_qt

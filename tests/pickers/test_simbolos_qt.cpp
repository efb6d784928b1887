// The value list editor offscreen: slots and previews over the page folder,
// the buttons, the keys of the slots' frame, Insertar through scripted
// pickers, typing, leaving a box, the checks of Aceptar with their messages,
// Cancelar, the captions and the slot layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "Banco_Documentos.h"
#include "Cp1252.h"
#include "Dialogo_Simbolos.h"
#include "MessageBoxHost.h"
#include "gdi/Color.h"

namespace pic::test_simbolos_qt {
namespace {

namespace fs = std::filesystem;

// The pickers Insertar opens, answering from a script and recording each call.
struct Guion : Servicios_Selector_Simbolo {
  // Answers are handed out front first, one for each picker call. An empty answer stands for a
  // cancelled picker, and the dialog then changes nothing, as the first Insertar click in
  // EmptyImageListKeysAndInsert shows.
  std::vector<std::u16string> respuestas;
  // Each call is kept as its picker name plus its arguments in text form, so tests can compare a
  // whole call as one string.
  std::vector<std::string> llamadas;
  // Pops the front answer. Once the script is used up it returns an empty string, so extra picker
  // calls behave as cancelled.
  std::u16string Siguiente() {
    if (respuestas.empty()) return {};
    std::u16string r = respuestas.front();
    respuestas.erase(respuestas.begin());
    return r;
  }
  std::u16string frmDialogo(bool Is_STATIC, bool Is_PICTARO, const fs::path& Ruta_Actual,
                            std::u16string_view Nombre) override {
    // std::to_string on a bool gives "0" or "1", so the two flags come out as two digits run
    // together, e.g. "01". The name sits between brackets, so an empty name shows as "[]".
    llamadas.push_back("frmDialogo " + std::to_string(Is_STATIC) + std::to_string(Is_PICTARO) + " " +
                       Ruta_Actual.string() + " [" + px::utf16_to_utf8(Nombre) + "]");
    return Siguiente();
  }
  std::u16string frmMsgFile(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) override {
    // The type number and the flag are also run together: "frmMsgFile 10 []" in
    // InsertingAndRemovingTexts means TIPO_TXT 1, Is_PICTARO false and an empty name.
    llamadas.push_back("frmMsgFile " + std::to_string(TIPO_TXT) + std::to_string(Is_PICTARO) + " [" +
                       px::utf16_to_utf8(Nombre) + "]");
    return Siguiente();
  }
  std::u16string frmDialogoPNG(bool Is_STATIC, const fs::path& Ruta_Actual, std::u16string_view,
                               const std::optional<std::u16string>& Nombre) override {
    // The third argument is not recorded, and a present Nombre adds only " name". The insert test
    // expects "frmDialogoPNG 0 " plus the page folder, meaning not static and no name.
    llamadas.push_back("frmDialogoPNG " + std::to_string(Is_STATIC) + " " + Ruta_Actual.string() +
                       (Nombre ? " name" : ""));
    return Siguiente();
  }
};

// A fresh bench for each dialog: its page folder becomes the working folder and holds a message
// file with two texts. Each Abre replaces d, so opening again destroys the previous dialog.
struct Banco_Lista : prueba::Prueba_Doc {
  Guion guion;
  std::unique_ptr<Dialogo_Simbolos> d;

  Banco_Lista() {
    // The image picker is opened on this working folder, as the frmDialogoPNG call recorded in
    // EmptyImageListKeysAndInsert shows.
    app().Ruta_Trabajo = docs();
    // With 10000 the tests expect English captions; LeavingAnEmptiedBox sets 0 and expects the
    // Spanish message.
    app().Base_Idioma = 10000;
    const fs::path msg = docs() / "MsgFile.txt";
    // The text previews read from this file. TypingIntoATextList shows text 2 as "Paro", and a
    // number with no line here, such as 5 or 300, previews empty.
    std::ofstream(msg, std::ios::binary) << ";[CO999995],1\r\n;1$Marcha\r\n;2$Paro\r\n;;\r\n";
    app().msgfile.Ruta_MsgFile = msg;
    app().msgfile.Fecha_MsgFile.reset();
    app().widgets.Idioma_Pagina = 1;
  }
  Aplicacion& app() { return p->app(); }

  // Tipo_Grafico is set before Carga reads the value: type 1 lists take numbers and type 2 lists
  // take file names. Traduce_frmSimbolos(modo) sets the captions and Tag, which the tests read
  // back as "2" or "1".
  Dialogo_Simbolos& Abre(int16_t tipo, int16_t modo, std::u16string_view valor) {
    d = std::make_unique<Dialogo_Simbolos>(app(), guion);
    d->Tipo_Grafico = tipo;
    d->Carga(valor);
    d->Traduce_frmSimbolos(modo);
    d->Mostrar_objetos();
    d->show();
    d->activateWindow();
    // The window must be active before the key clicks that tests send to the dialog and its slots.
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // Messages raised while opening are dropped, so each test counts only the messages of its own
    // actions.
    caja.shown.clear();
    return *d;
  }
  // The prompt of the latest message box as UTF-8, or "" when none has been shown.
  std::string Mensaje() const { return caja.shown.empty() ? "" : px::utf16_to_utf8(caja.shown.back().prompt); }
};

// Both T overloads turn Qt and UTF-16 strings into UTF-8 std::string, so expectations can be plain
// literals.
std::string T(const QString& s) { return s.toStdString(); }
std::string T(std::u16string_view s) { return px::utf16_to_utf8(s); }

// The visible slots as "label=box".
std::string Ranuras(Dialogo_Simbolos& d) {
  std::string s;
  // There are three slots; hidden ones are skipped, so an empty list gives "" and one entry gives
  // "&1=1". The "&" in a label lets Alt and the slot's digit reach its box.
  for (int i = 0; i < 3; ++i) {
    if (!d.Label1(i).isVisible()) continue;
    if (!s.empty()) s += ' ';
    s += T(d.Label1(i).text()) + "=" + T(d.Text1(i).text());
  }
  return s;
}

using px::gdi::COLORREF;
using px::gdi::RGB;
// The colour of an empty preview's face; any other pixel counts as drawn.
constexpr COLORREF kCara = RGB(240, 240, 240);

// Samples every second pixel in each direction and stops at the first one that is not the face
// colour. A blank or missing image returns false.
bool Dibujada(Dialogo_Simbolos& d, int i) {
  const Ranura& r = d.Picture1(i).ranura();
  for (int y = 0; y < r.Alto(); y += 2)
    for (int x = 0; x < r.Ancho(); x += 2)
      if (r.lienzo.hDC().GetPixel(x, y) != kCara) return true;
  return false;
}

TEST(Dialogo_Simbolos, DefaultSymbolListOpensWithOneSlot) {
  Banco_Lista b;
  prueba::Escribe_Pagina(b.docs() / "001.SIM", 2, 0, "SIM");
  // Of the ten fields only the leading 1 counts, so Cantidad shows 1 and only slot 1 is shown.
  Dialogo_Simbolos& d = b.Abre(1, 2, u"1;0;0;0;0;0;0;0;0;0");
  EXPECT_EQ(d.size(), QSize(494, 253));
  EXPECT_EQ(d.Tag, u"2");
  EXPECT_EQ(Ranuras(d), "&1=1");
  EXPECT_TRUE(d.Picture1(0).isVisible());
  EXPECT_FALSE(d.Text2(0).isVisible());
  EXPECT_TRUE(Dibujada(d, 0));
  EXPECT_EQ(T(d.Cantidad().text()), "1");
  EXPECT_EQ(T(d.Valor().text()), "1;0;0;0;0;0;0;0;0;0");
  EXPECT_TRUE(d.Boton(2).isEnabled());
  EXPECT_FALSE(d.Boton(3).isEnabled());
  EXPECT_FALSE(d.Mover(0).isEnabled());
  EXPECT_FALSE(d.Mover(1).isEnabled());
  EXPECT_FALSE(d.Label5().isEnabled());
  EXPECT_TRUE(d.Shape1().isVisible());
  EXPECT_EQ(d.Shape1().geometry(), QRect(0, 19, 152, 83));
  EXPECT_FALSE(d.HScroll1().isEnabled());
  EXPECT_EQ(T(d.windowTitle()), "Sequence of Symbols in Text number property");
  EXPECT_EQ(T(d.Label2(1).text()), "Symbol No: ");
  EXPECT_TRUE(d.Boton(0).isDefault());
  // The grab goes to the bench's temporary folder on every run, and also to PX_GRAB_DIR when that
  // variable is set.
  d.grab().save(QString::fromStdString((b.tmp.ruta / "simbolos.png").string()));
  if (const char* dir = std::getenv("PX_GRAB_DIR")) d.grab().save(QString(dir) + "/frmSimbolos.png");
  // Alt and the slot's digit reach its box.
  QTest::keyClick(&d, Qt::Key_1, Qt::AltModifier);
  EXPECT_TRUE(d.Text1(0).hasFocus());
}

TEST(Dialogo_Simbolos, EmptyImageListKeysAndInsert) {
  Banco_Lista b;
  // Ten empty names: a count of 0, no slots and no previews.
  Dialogo_Simbolos& d = b.Abre(2, 3, u";;;;;;;;;");
  EXPECT_EQ(T(d.Cantidad().text()), "0");
  EXPECT_EQ(Ranuras(d), "");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.Picture1(i).isVisible());
  d.Secuencia().setFocus();
  // On an empty list every navigation key leaves Actual at -1, the no-entry value.
  for (Qt::Key k : {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
    QTest::keyClick(&d.Secuencia(), k);
  EXPECT_EQ(d.Modelo().Actual(), -1);
  // The first answer is empty, so that click changes nothing. The second inserts LOGO.PNG, so two
  // calls are recorded and the second is checked.
  b.guion.respuestas = {u""};
  d.Boton(2).click();  // cancelled: nothing changes
  EXPECT_EQ(T(d.Cantidad().text()), "0");
  b.guion.respuestas = {u"LOGO.PNG"};
  d.Boton(2).click();
  ASSERT_EQ(b.guion.llamadas.size(), 2u);
  EXPECT_EQ(b.guion.llamadas[1], "frmDialogoPNG 0 " + b.docs().string());
  EXPECT_EQ(Ranuras(d), "&1=LOGO.PNG");
  EXPECT_EQ(d.Modelo().Actual(), 0);
  // The new name fills the first of the ten fields and becomes entry 0.
  EXPECT_EQ(T(d.Valor().text()), "LOGO.PNG;;;;;;;;;");
  EXPECT_TRUE(d.Boton(3).isEnabled());
  // The captions and layout of an image list.
  EXPECT_EQ(T(d.windowTitle()), "Sequence of images in Image name property");
  EXPECT_EQ(d.Label2(0).width(), 43);
  EXPECT_EQ(d.Text1(0).geometry(), QRect(73, 0, 79, 19));
  EXPECT_EQ(d.Text1(2).x(), 375);
  // Boton(1) closes without returning the changed list, so Valor_NTexto stays empty.
  d.Boton(1).click();
  EXPECT_EQ(d.Valor_NTexto, u"");
}

// Pixels of colour `c` in slot i's preview.
int Pixeles_De(Dialogo_Simbolos& d, int i, COLORREF c) {
  const Ranura& r = d.Picture1(i).ranura();
  int n = 0;
  for (int y = 0; y < r.Alto(); ++y)
    for (int x = 0; x < r.Ancho(); ++x) n += r.lienzo.hDC().GetPixel(x, y) == c;
  return n;
}

TEST(Dialogo_Simbolos, ImageEntriesFindTheirFileWhateverTheLetterCase) {
  Banco_Lista b;
  // These equal the QColor fills below and are compared with GetPixel on the preview's canvas.
  const COLORREF verde = RGB(0, 160, 0), azul = RGB(0, 0, 200);
  auto escribe = [&](const char* nombre, QColor color) {
    QImage i(40, 20, QImage::Format_RGB32);
    i.fill(color);
    ASSERT_TRUE(i.save(QString::fromStdString((b.docs() / nombre).string()), "PNG")) << nombre;
  };
  escribe("logo.png", QColor(0, 160, 0));
  escribe("Fondo.PNG", QColor(0, 0, 200));
  // The names differ in case from the files: LOGO.PNG for logo.png, fondo.png for Fondo.PNG.
  // falta.png has no file at all.
  Dialogo_Simbolos& d = b.Abre(2, 3, u"LOGO.PNG;fondo.png;falta.png;;;;;;;");
  ASSERT_EQ(Ranuras(d), "&1=LOGO.PNG &2=fondo.png &3=falta.png");
  // 40 x 20 in a slot of 144 x 75: drawn 144 x 72 (some edge pixels blend with the face).
  EXPECT_GT(Pixeles_De(d, 0, verde), 140 * 70);
  EXPECT_GT(Pixeles_De(d, 1, azul), 140 * 70);
  EXPECT_FALSE(Dibujada(d, 2));  // no file by that name in any case
  // The names stay as typed.
  EXPECT_EQ(T(d.Valor().text()), "LOGO.PNG;fondo.png;falta.png;;;;;;;");
  if (const char* dir = std::getenv("PX_GRAB_DIR")) d.grab().save(QString(dir) + "/frmSimbolos_imagenes.png");

  // A name the image picker brings back in another case than the file's.
  Banco_Lista c;
  QImage i(40, 20, QImage::Format_RGB32);
  i.fill(QColor(0, 160, 0));
  ASSERT_TRUE(i.save(QString::fromStdString((c.docs() / "logo.png").string()), "PNG"));
  Dialogo_Simbolos& e = c.Abre(2, 3, u";;;;;;;;;");
  // The picker answers "logo.PNG" while the file on disk is logo.png.
  c.guion.respuestas = {u"logo.PNG"};
  e.Boton(2).click();
  ASSERT_EQ(Ranuras(e), "&1=logo.PNG");
  EXPECT_GT(Pixeles_De(e, 0, verde), 140 * 70);
}

TEST(Dialogo_Simbolos, InsertingAndRemovingTexts) {
  Banco_Lista b;
  // Mode 1 gives Tag "1" and "Text No: " labels. The label is wider (89 against 43 for images) and
  // the box narrower (33 against 79), since it holds a number of up to three digits.
  Dialogo_Simbolos& d = b.Abre(1, 1, u"5;7;9;0;0;0;0;0;0;0");
  EXPECT_EQ(d.Tag, u"1");
  EXPECT_EQ(T(d.Label2(0).text()), "Text No: ");
  EXPECT_EQ(d.Label2(0).width(), 89);
  EXPECT_EQ(d.Text1(1).geometry(), QRect(271, 0, 33, 19));
  EXPECT_FALSE(d.Picture1(0).isVisible());
  // Text 5 has no line in the message file, so its preview is shown but empty.
  EXPECT_TRUE(d.Text2(0).isVisible());  // text 5 has no text: shown empty
  EXPECT_EQ(d.Text2(0).Text(), u"");
  // The text preview taking the focus makes its entry current.
  d.Text2(1).SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(d.Modelo().Actual(), 1);
  EXPECT_TRUE(d.Secuencia().hasFocus());
  // The answer "004" is inserted after current entry 1 as 4, giving 5;7;4;9. The count becomes 4
  // and the new entry, index 2, becomes current.
  b.guion.respuestas = {u"004"};
  d.Boton(2).click();
  EXPECT_EQ(b.guion.llamadas.at(0), "frmMsgFile 10 []");
  EXPECT_EQ(T(d.Valor().text()), "5;7;4;9;0;0;0;0;0;0");
  EXPECT_EQ(T(d.Cantidad().text()), "4");
  EXPECT_EQ(d.Modelo().Actual(), 2);
  // The Shape1 frame sits 4 pixels left of the current entry's preview.
  EXPECT_EQ(d.Shape1().x(), d.Picture1(2).x() - 4);
  EXPECT_TRUE(d.HScroll1().isEnabled());
  // Four entries in three slots give a scroll range of 0 to 1.
  EXPECT_EQ(d.HScroll1().maximum(), 1);
  EXPECT_TRUE(d.Label5().isEnabled());
  // Scrolling by the bar, then removing down to three.
  d.HScroll1().setValue(1);
  EXPECT_EQ(Ranuras(d), "&2=7 &3=4 &4=9");
  EXPECT_EQ(d.Shape1().x(), d.Picture1(1).x() - 4);
  // Boton(3) removes the current entry, the 4, leaving 5;7;9. Three entries fit, so the bar is
  // disabled and goes back to 0.
  d.Boton(3).click();
  EXPECT_FALSE(d.HScroll1().isEnabled());
  EXPECT_EQ(d.HScroll1().value(), 0);
  EXPECT_EQ(Ranuras(d), "&1=5 &2=7 &3=9");
  // Reordering.
  d.Mover(0).click();
  EXPECT_EQ(T(d.Valor().text()), "5;9;7;0;0;0;0;0;0;0");
  EXPECT_EQ(d.Modelo().Actual(), 1);
}

TEST(Dialogo_Simbolos, PageKeysMoveTheFrameAndTheSlots) {
  Banco_Lista b;
  // End selects the last of ten entries. The bar goes to 10 - 3 = 7, so the slots show entries 8
  // to 10 with the frame on the third slot.
  Dialogo_Simbolos& d = b.Abre(1, 2, u"1;2;3;4;5;6;7;8;9;10");
  d.Secuencia().setFocus();
  QTest::keyClick(&d.Secuencia(), Qt::Key_End);
  EXPECT_EQ(d.Modelo().Actual(), 9);
  EXPECT_EQ(Ranuras(d), "&8=8 &9=9 &10=10");
  EXPECT_EQ(d.HScroll1().value(), 7);
  EXPECT_EQ(d.Shape1().x(), d.Picture1(2).x() - 4);
  // From entry 8 (index 8), PageDown ends on index 9, the last entry.
  QTest::keyClick(&d.Secuencia(), Qt::Key_Left);
  QTest::keyClick(&d.Secuencia(), Qt::Key_PageDown);
  EXPECT_EQ(d.Modelo().Actual(), 9);
  QTest::keyClick(&d.Secuencia(), Qt::Key_Home);
  EXPECT_EQ(Ranuras(d), "&1=1 &2=2 &3=3");
  QTest::keyClick(&d.Secuencia(), Qt::Key_Right);
  // From index 1, PageUp ends on index 0, with the frame back on the first slot at x 0.
  QTest::keyClick(&d.Secuencia(), Qt::Key_PageUp);
  EXPECT_EQ(d.Modelo().Actual(), 0);
  EXPECT_EQ(d.Shape1().x(), 0);
  // Ten entries fill all ten fields, so Insertar is disabled.
  EXPECT_FALSE(d.Boton(2).isEnabled());  // ten entries
}

TEST(Dialogo_Simbolos, ChecksOfAceptarKeepTheDialogOpen) {
  struct Caso {
    int16_t tipo, modo;
    const char16_t* valor;
    // The message number that Aceptar is expected to raise; it is passed to
    // Muestra_Mensaje_Dialogo to build the expected text.
    int16_t codigo;
    const char* texto;  // the start of the message, or nothing
  };
  // A zero between numbers gives 4, a leading zero gives 3, 300 or 1000 anywhere gives 2, and a
  // 13-character image name gives 13.
  const Caso casos[] = {
      {1, 2, u"5;0;7;0;0;0;0;0;0;0", 4,
       "Null values have been detected inserted between the\r\nidentifiers of the symbols loaded in the list."},
      {1, 2, u"0;5;0;0;0;0;0;0;0;0", 3, nullptr},
      {1, 2, u"300;0;0;0;0;0;0;0;0;0", 2, nullptr},
      {1, 2, u"5;0;300;0;0;0;0;0;0;0", 2, nullptr},
      {1, 2, u"1000;0;0;0;0;0;0;0;0;0", 2, nullptr},
      {2, 3, u"ABCDEFGHIJKLM.PNG;;;;;;;;;", 13,
       "None of the images in the list can have a file name bigger than 12 characters."},
  };
  for (const Caso& c : casos) {
    Banco_Lista b;
    Dialogo_Simbolos& d = b.Abre(c.tipo, c.modo, c.valor);
    d.Boton(0).click();
    // Each rejected list raises exactly one message, keeps the dialog open and returns nothing.
    ASSERT_EQ(b.caja.shown.size(), 1u) << T(c.valor);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Valor_NTexto, u"");
    if (c.texto) EXPECT_EQ(b.Mensaje(), c.texto);
    // A separate bench raises the message straight from its number and the dialog's Tag, so both
    // texts are built the same way.
    Banco_Lista r;
    Dialogo_Simbolos& e = r.Abre(c.tipo, c.modo, c.valor);
    Muestra_Mensaje_Dialogo(r.app().Mensajes(), c.codigo, e.Tag);
    EXPECT_EQ(b.Mensaje(), r.Mensaje()) << T(c.valor);
  }
  Banco_Lista b;
  Dialogo_Simbolos& d = b.Abre(1, 2, u"1000;0;0;0;0;0;0;0;0;0");
  // Loading keeps 1000 whole even though typing is limited to three digits.
  EXPECT_EQ(T(d.Text1(0).text()), "1000");  // whole, though typing stops at three digits
  Banco_Lista c;
  Dialogo_Simbolos& e = c.Abre(2, 3, u"ABCDEFGHIJKL.PNG;;;;;;;;;");
  e.Boton(0).click();
  // A 12-character name passes every check: no message, the list is returned as loaded, and the
  // dialog closes.
  EXPECT_TRUE(c.caja.shown.empty());
  EXPECT_EQ(e.Valor_NTexto, u"ABCDEFGHIJKL.PNG;;;;;;;;;");
  EXPECT_FALSE(e.isVisible());
}

TEST(Dialogo_Simbolos, ShortAndUnreadableStoredLists) {
  struct Caso {
    const char16_t* valor;
    const char* resultado;
  };
  // A short list is padded with zeros to ten fields. The unreadable fields "x", "1e3" and "70000"
  // load as 0, and " 12,5 " loads as its leading number, 12.
  const Caso casos[] = {{u"1;2", "1;2;0;0;0;0;0;0;0;0"},
                        {u"x;3", "0;3;0;0;0;0;0;0;0;0"},
                        {u"1e3;3", "0;3;0;0;0;0;0;0;0;0"},
                        {u"70000;3", "0;3;0;0;0;0;0;0;0;0"},
                        {u" 12,5 ;3", "12;3;0;0;0;0;0;0;0;0"}};
  for (const Caso& c : casos) {
    Banco_Lista b;
    Dialogo_Simbolos& d = b.Abre(1, 2, c.valor);
    EXPECT_EQ(T(d.Valor().text()), c.resultado);
  }
  Banco_Lista b;
  Dialogo_Simbolos& d = b.Abre(1, 2, u"1;2");
  // Accepting returns the padded ten-field form, not the stored short one.
  d.Boton(0).click();
  EXPECT_EQ(d.Valor_NTexto, u"1;2;0;0;0;0;0;0;0;0");
}

TEST(Dialogo_Simbolos, TypingIntoATextList) {
  Banco_Lista b;
  Dialogo_Simbolos& d = b.Abre(1, 1, u"5;7;0;0;0;0;0;0;0;0");
  QLineEdit& c = d.Text1(1);
  c.setFocus();
  c.selectAll();
  // The box keeps "1.5" as typed, but the value takes 2 and the preview shows text 2.
  QTest::keyClicks(&c, QStringLiteral("1.5"));
  EXPECT_EQ(T(c.text()), "1.5");
  EXPECT_EQ(d.Text2(1).Text(), u"Paro");
  EXPECT_TRUE(d.Text2(1).isVisible());
  EXPECT_EQ(T(d.Valor().text()), "5;2;0;0;0;0;0;0;0;0");
  c.selectAll();
  // 300 has no line in the message file, so its preview stays visible but empty.
  QTest::keyClicks(&c, QStringLiteral("300"));
  EXPECT_TRUE(d.Text2(1).isVisible());
  EXPECT_EQ(d.Text2(1).Text(), u"");
  // A fourth digit is refused, so the box stays at 300.
  QTest::keyClicks(&c, QStringLiteral("4"));  // three digits at most
  EXPECT_EQ(T(c.text()), "300");
  // Aceptar with 300 in the list raises one message and the dialog stays open.
  d.Boton(0).click();
  EXPECT_EQ(b.caja.shown.size(), 1u);
  c.setFocus();
  c.selectAll();
  QTest::keyClick(&c, Qt::Key_Backspace);
  // Each of "-:{" is refused while "@_" is accepted, as the next check shows.
  QTest::keyClicks(&c, QStringLiteral("-:{"));
  EXPECT_EQ(T(c.text()), "");
  QTest::keyClicks(&c, QStringLiteral("@_"));
  EXPECT_EQ(T(c.text()), "@_");
  c.selectAll();
  // Replacing the box with 2 makes the list valid, so the later Aceptar raises no message.
  QTest::keyClicks(&c, QStringLiteral("2"));
  b.caja.shown.clear();
  d.Boton(0).click();
  EXPECT_TRUE(b.caja.shown.empty());
  EXPECT_EQ(d.Valor_NTexto, u"5;2;0;0;0;0;0;0;0;0");
}

TEST(Dialogo_Simbolos, LeavingAnEmptiedBox) {
  Banco_Lista b;
  // Base 0, so the expected message is the Spanish one.
  b.app().Base_Idioma = 0;
  Dialogo_Simbolos& d = b.Abre(1, 2, u"5;7;0;0;0;0;0;0;0;0");
  QLineEdit& c = d.Text1(0);
  // Real mouse clicks move the focus, so leaving the emptied box runs its check.
  QTest::mouseClick(&c, Qt::LeftButton);
  c.selectAll();
  QTest::keyClick(&c, Qt::Key_Backspace);
  QTest::mouseClick(&d.Text1(1), Qt::LeftButton);
  // The message and the return of focus can come after later events, so both are waited for, up to
  // 1000 ms each.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !b.caja.shown.empty(); }, 1000));
  EXPECT_EQ(b.Mensaje(), "El identificador del s\u00edmbolo no puede ser un valor nulo.");
  EXPECT_TRUE(QTest::qWaitFor([&] { return c.hasFocus(); }, 1000));
  // Cancelar from the emptied box: no message, the dialog closes with nothing.
  b.caja.shown.clear();
  // Cancelar works even with an invalid box, and returns nothing.
  QTest::mouseClick(&d.Boton(1), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(b.caja.shown.empty());
  EXPECT_EQ(d.Valor_NTexto, u"");
}

TEST(Dialogo_Simbolos, ReopenedAfterCancelStartsFromTheRow) {
  Banco_Lista b;
  // End selects the fifth entry; inserting 8 makes six entries; Escape then closes without
  // returning them.
  Dialogo_Simbolos& d = b.Abre(1, 2, u"1;2;3;4;5;0;0;0;0;0");
  d.Secuencia().setFocus();
  QTest::keyClick(&d.Secuencia(), Qt::Key_End);
  b.guion.respuestas = {u"8"};
  d.Boton(2).click();
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.Valor_NTexto, u"");
  // Reopening with the same stored row shows nothing of the cancelled edits: the first three
  // entries, the bar at 0 but enabled for five entries, and the frame on slot 1.
  Dialogo_Simbolos& e = b.Abre(1, 2, u"1;2;3;4;5;0;0;0;0;0");
  EXPECT_EQ(Ranuras(e), "&1=1 &2=2 &3=3");
  EXPECT_EQ(e.HScroll1().value(), 0);
  EXPECT_TRUE(e.HScroll1().isEnabled());
  EXPECT_EQ(e.Shape1().x(), 0);
  EXPECT_EQ(e.Valor_NTexto, u"");
  // Two entries fit in the three slots, so the bar is disabled.
  Dialogo_Simbolos& f = b.Abre(1, 2, u"1;2;0;0;0;0;0;0;0;0");
  EXPECT_FALSE(f.HScroll1().isEnabled());
}

}  // namespace
}  // namespace pic::test_simbolos_qt

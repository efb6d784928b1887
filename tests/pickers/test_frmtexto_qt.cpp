// The text entry dialog offscreen: cells, typing and insertion, the count,
// accepting and cancelling, the key preview, and the grid's text editor over
// scripted controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Banco_Principal.h"
#include "Cp1252.h"
#include "Dialogo_FrmTexto.h"
#include "gdi/Color.h"
#include "mainwindow/Interfaces.h"
#include "pickers/Editor_Unitext.h"

namespace pic::test_frmtexto_qt {
namespace {

// Types characters QTest's key table does not know (Unicode text events).
void Escribe(QWidget* w, const QString& texto) {
  // Each character goes out as a press and a release with Key_unknown and the character as event
  // text, so the editor treats it as typed text.
  for (QChar c : texto) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &e);
    QKeyEvent r(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &r);
  }
}


// Records each help topic requested, in order.
struct Ayuda_Registro : Servicios_Ayuda {
  std::vector<int32_t> temas;
  void Ayuda_Tema(int32_t t) override { temas.push_back(t); }
};

// Bench for the text entry dialog. The help hook is installed on construction and cleared in the
// destructor, so the app never keeps a pointer to the destroyed member. Character tables are built
// so the cells have content. Rows written by the dialog are collected in filas.
struct Banco_Texto : prueba::Banco {
  Aplicacion& app;
  Estado_FrmTexto estado;
  Ayuda_Registro ayuda;
  std::vector<std::u16string> filas;
  Banco_Texto() : app(Crea()) {
    app.Pon_Ayuda(&ayuda);
    app.Tablas_Caracteres = Crea_Tablas_Caracteres();
  }
  ~Banco_Texto() { app.Pon_Ayuda(nullptr); }
  std::unique_ptr<Dialogo_FrmTexto> Dialogo() {
    auto d = std::make_unique<Dialogo_FrmTexto>(app, estado,
                                                [this](std::u16string_view t) { filas.emplace_back(t); });
    d->Carga();
    d->show();
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->Texto().SetFocus();
    QApplication::processEvents();
    return d;
  }
  // Palette entries are stored as 0x00BBGGRR, with red in the low byte, so 0x0000FF reads as pure
  // red.
  QColor Paleta(int i) const {
    const uint32_t c = app.Colores_Paleta[static_cast<size_t>(i)];
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }
};

QWidget* Editor(Dialogo_FrmTexto& d) { return d.Texto().Editor(); }

// The cells step 28 px across and 22 px down (27×21 plus a 1 px gap). Cell 12 starts the second
// row, so rows hold 12 cells. The selected cell is blue with palette 15 text; the others have a
// palette 15 background and palette 0 text.
TEST(Dialogo_FrmTexto, CellsLayoutAndSelection) {
  Banco_Texto b;
  auto d = b.Dialogo();
  ASSERT_EQ(d->Celdas(), 81);
  EXPECT_EQ(d->Celda(0).text(), QStringLiteral("Ç"));
  EXPECT_EQ(d->Celda(0).geometry(), QRect(2, 2, 27, 21));
  EXPECT_EQ(d->Celda(12).pos(), QPoint(2, 24));
  EXPECT_EQ(d->Celda(13).pos(), QPoint(30, 24));
  EXPECT_EQ(d->Celda(80).text(), QStringLiteral("²"));
  EXPECT_EQ(d->Celda(0).palette().color(QPalette::Window), QColor(0, 120, 215));
  EXPECT_EQ(d->Celda(0).palette().color(QPalette::WindowText), b.Paleta(15));
  EXPECT_EQ(d->Celda(5).palette().color(QPalette::Window), b.Paleta(15));
  EXPECT_EQ(d->Celda(5).palette().color(QPalette::WindowText), b.Paleta(0));
  EXPECT_EQ(d->size(), QSize(408, 342));
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Text entity"));
  // The count frame: both labels' widths and 11 pixels, centred.
  QFont negrita = d->Etiqueta(2).font();
  const int w2 = QFontMetrics(d->Etiqueta(1).font()).horizontalAdvance(d->Etiqueta(1).text());
  const int w3 = QFontMetrics(negrita).horizontalAdvance(QStringLiteral("64"));
  EXPECT_EQ(d->Marco_Cuenta().width(), w2 + w3 + 11);
  EXPECT_LE(std::abs(d->Marco_Cuenta().x() * 2 + d->Marco_Cuenta().width() - d->width()), 1);
}

// At 64 characters a further key is ignored, the caret stays at 64 and the count shows "00" left.
TEST(Dialogo_FrmTexto, TypingInsertionAndCount) {
  Banco_Texto b;
  auto d = b.Dialogo();
  d->Texto().SetText(std::u16string(64, u'a'));
  d->Texto().SetSel(64, 64);
  QTest::keyClick(Editor(*d), Qt::Key_B);
  EXPECT_EQ(d->Texto().Text(), std::u16string(64, u'a'));
  int32_t a = 0, z = 0;
  d->Texto().GetSel(a, z);
  EXPECT_EQ(z, 64);
  EXPECT_EQ(d->Etiqueta(2).text(), QStringLiteral("00"));

  // A full text: a cell inserted in the middle stays, the last character goes.
  d->Texto().SetSel(10, 10);
  QTest::mouseClick(&d->Celda(1), Qt::LeftButton);
  std::u16string t = d->Texto().Text();
  ASSERT_EQ(t.size(), 64u);
  EXPECT_EQ(t[10], d->Celda(1).text()[0].unicode());
  d->Texto().GetSel(a, z);
  EXPECT_EQ(z, 11);

  // A selection stays: the character goes after it.
  d->Texto().SetText(u"abcdef");
  d->Texto().SetSel(0, 3);
  QTest::mouseClick(&d->Celda(0), Qt::LeftButton);
  EXPECT_EQ(d->Texto().Text(), u"abcÇdef");

  // A CJK character disappears at once with the caret where it was; ñ and ∞ stay.
  d->Texto().SetText(u"xy");
  d->Texto().SetSel(1, 1);
  Escribe(Editor(*d), QStringLiteral("中"));
  EXPECT_EQ(d->Texto().Text(), u"xy");
  d->Texto().GetSel(a, z);
  EXPECT_EQ(z, 1);
  Escribe(Editor(*d), QStringLiteral("ñ∞"));
  EXPECT_EQ(d->Texto().Text(), u"xñ∞y");

  struct Caso {
    size_t n;
    const char* texto;
    int paleta;
  };
  // The count shows characters left, typed up to n. Example: 44 typed gives 64 − 44 = "20" in
  // palette 6, 43 gives "21" in palette 2, and 54 gives "10" in palette 12.
  for (const Caso& c : {Caso{44, "20", 6}, Caso{43, "21", 2}, Caso{54, "10", 12}}) {
    d->Texto().SetText(std::u16string(c.n - 1, u'k'));
    d->Texto().SetSel(static_cast<int32_t>(c.n - 1), static_cast<int32_t>(c.n - 1));
    QTest::keyClick(Editor(*d), Qt::Key_K);
    EXPECT_EQ(d->Etiqueta(2).text(), QString::fromLatin1(c.texto)) << c.n;
    EXPECT_EQ(d->Etiqueta(2).palette().color(QPalette::WindowText), b.Paleta(c.paleta)) << c.n;
  }
}

TEST(Dialogo_FrmTexto, AcceptCancelAndKeys) {
  Banco_Texto b;
  {
    auto d = b.Dialogo();
    // Return accepts and hides the dialog. The ñ cell's character is stored in CadTexto as code
    // unit 164.
    QTest::keyClicks(Editor(*d), QStringLiteral("ab"));
    int ene = -1;
    for (int i = 0; i < d->Celdas(); ++i)
      if (d->Celda(i).text() == QStringLiteral("ñ")) ene = i;
    ASSERT_GE(ene, 0);
    QTest::mouseClick(&d->Celda(ene), Qt::LeftButton);
    QTest::keyClick(Editor(*d), Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(b.estado.CadTexto, (std::u16string{u'a', u'b', char16_t{164}}));
    EXPECT_FALSE(b.estado.Cancel);
    EXPECT_TRUE(b.filas.empty());  // DeProp false: no row written
  }
  {
    // An existing CadTexto preloads the editor, and "previo" leaves 58. Accepting an empty text
    // counts as a cancel and keeps the previous CadTexto.
    b.estado.CadTexto = u"previo";
    auto d = b.Dialogo();
    EXPECT_EQ(d->Texto().Text(), u"previo");
    EXPECT_EQ(d->Etiqueta(2).text(), QStringLiteral("58"));
    d->Texto().SetText(u"");
    d->Boton(0).click();
    EXPECT_TRUE(b.estado.Cancel);
    EXPECT_EQ(b.estado.CadTexto, u"previo");
  }
  {
    auto d = b.Dialogo();
    EXPECT_FALSE(b.estado.Cancel);  // reset at every load
    QTest::keyClick(Editor(*d), Qt::Key_Escape);
    EXPECT_TRUE(b.estado.Cancel);
    EXPECT_FALSE(d->isVisible());
  }
  {
    b.estado.CadTexto = u"Hola";
    // With DeProp, F1 requests help topic 610, and accepting writes the text as a row through the
    // callback, with ñ as typed. DeProp is reset so the bench's state is left as found.
    b.estado.DeProp = true;
    auto d = b.Dialogo();
    EXPECT_EQ(d->Etiqueta(2).text(), QStringLiteral("60"));
    EXPECT_EQ(d->Etiqueta(2).palette().color(QPalette::WindowText), b.Paleta(2));
    QTest::keyClick(Editor(*d), Qt::Key_F1);
    EXPECT_EQ(b.ayuda.temas, std::vector<int32_t>{610});
    d->Texto().SetSel(4, 4);
    Escribe(Editor(*d), QStringLiteral("ñ"));
    d->Boton(0).click();
    EXPECT_EQ(b.filas, std::vector<std::u16string>{u"Holañ"});
    b.estado.DeProp = false;
  }
}

// The grid's text editor over recorded controls.
struct Controles_Registro : Controles_Editor_Unitext {
  // A non-zero marco makes Ventana_Marco return its address as the frame window; zero makes it
  // return null.
  int marco = 1;
  bool visible = false;
  float x = 0, y = 0, ancho = 0, alto = 0, boton = -1;
  std::u16string texto;
  zkprop::OLE_COLOR fondo = 0, letra = 0;
  bool negrita = false, cursiva = false;
  zkprop::CEditor::Window Ventana_Marco() override { return marco ? &marco : nullptr; }
  bool Marco_Visible() override { return visible; }
  void Muestra_Marco(bool v) override { visible = v; }
  void Coloca_Marco(float a, float b, float c, float d) override { x = a, y = b, ancho = c, alto = d; }
  void Pon_Ancho_Marco(float a) override { ancho = a; }
  float Ancho_Marco() override { return ancho; }
  float Ancho_Boton() override { return 240; }
  void Coloca_Boton(float a) override { boton = a; }
  std::u16string Texto() override { return texto; }
  void Pon_Texto(const std::u16string& t) override { texto = t; }
  void Pon_Aspecto(zkprop::OLE_COLOR f, zkprop::OLE_COLOR t, bool n, bool c) override {
    fondo = f, letra = t, negrita = n, cursiva = c;
  }
};

TEST(Editor_Unitext, GridProtocol) {
  Controles_Registro c;
  Estado_FrmTexto estado;
  bool deprop_dentro = false;
  // The callback records DeProp while the button's click runs. Afterwards DeProp is false again
  // and CadTexto holds the editor's value.
  Editor_Unitext e(c, estado, [&] { deprop_dentro = estado.DeProp; });
  EXPECT_EQ(e.ScaleMode(), 1);
  e.SetValue(zkprop::Variant(std::u16string(u"<b>x</b>")));
  EXPECT_EQ(c.texto, u"<b>x</b>");
  EXPECT_EQ(e.Value().toText(), u"<b>x</b>");
  for (float px : {100.0f, 300.0f}) {
    // The button lands 255 twips (17 px) short of the right edge: 1500 twips wide gives 1245,
    // which is 83 px.
    e.Move(0, 0, px * 15, 255);
    EXPECT_EQ(std::nearbyint(c.boton / 15), px - 17) << px;  // 83 and 283
  }
  e.Commit();  // no listener: nothing
  e.Cancel();
  e.Boton_Click();
  EXPECT_TRUE(deprop_dentro);
  EXPECT_FALSE(estado.DeProp);
  EXPECT_EQ(estado.CadTexto, u"<b>x</b>");
  // Without a frame window, Move leaves the button where it was and hwnd is null.
  c.marco = 0;
  c.boton = -1;
  e.Move(10, 10, 1500, 255);
  EXPECT_EQ(c.boton, -1);
  EXPECT_EQ(e.hwnd(), nullptr);
}

}  // namespace
}  // namespace pic::test_frmtexto_qt

// The pickers' window services offscreen: wheel stepping, the folder dialog,
// image previews through the Qt image source and symbol previews read by the
// real document reading.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <fstream>

#include "Banco_Documentos.h"
#include "Dialogo_Archivo_Qt.h"
#include "QtImageSource.h"
#include "Ranura_Qt.h"
#include "Rueda_Raton.h"
#include "gdi/Color.h"
#include "pickers/Vista_Previa.h"

namespace pic::test_pickers_qt {
namespace {

namespace fs = std::filesystem;
using px::gdi::COLORREF;
using px::gdi::RGB;

// The colour of a cleared slot. The Ventana_Ranura test shows it as 240, 240, 240.
constexpr COLORREF kCara = RGB(240, 240, 240);

// Reads from the slot's own drawing surface, not from a window.
COLORREF Pixel(const Ranura& r, int x, int y) { return r.lienzo.hDC().GetPixel(x, y); }

// A picker stand-in: a scroll bar and a combo box, stepping by the wheel.
struct Dialogo_Rueda : QDialog, Desplaza_Rueda {
  QScrollBar* barra;
  QComboBox* lista;
  // One entry per ScrollRueda call: true for up, false for down.
  std::vector<bool> pasos;
  Dialogo_Rueda() {
    auto* l = new QVBoxLayout(this);
    barra = new QScrollBar(Qt::Vertical, this);
    barra->setRange(0, 10);
    barra->setValue(5);
    lista = new QComboBox(this);
    for (int i = 0; i < 5; ++i) lista->addItem(QString::number(i));
    lista->setCurrentIndex(2);
    l->addWidget(barra);
    l->addWidget(lista);
    resize(200, 200);
  }
  void ScrollRueda(bool Arriba) override { pasos.push_back(Arriba); }
};

// Sends a synthetic wheel event at the widget's centre. An angle delta of 120 is one notch.
void Rueda(QWidget* w, QPoint delta, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButtons botones = Qt::NoButton) {
  const QPointF p(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent e(p, w->mapToGlobal(p), QPoint(), delta, botones, mods, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

TEST(Rueda_Raton, OneNotchStepsThePickerAndNothingElseScrolls) {
  Dialogo_Rueda d;
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  Rueda_Raton rueda;
  rueda.Activa_Rueda_Raton(&d);
  // While the filter is active, one notch on the bar, on the combo box or on the dialog itself
  // reaches ScrollRueda instead of the widget. A positive delta steps up.
  Rueda(d.barra, {0, 120});
  Rueda(d.lista, {0, -120});
  Rueda(&d, {0, 120});
  EXPECT_EQ(d.pasos, (std::vector<bool>{true, false, true}));
  struct Caso {
    QPoint delta;
    Qt::KeyboardModifiers mods;
    Qt::MouseButtons botones;
  };
  // Ctrl, Shift, a held button, a half notch, a horizontal notch and a double notch are all
  // ignored. None of them steps the picker, and the widgets keep their values too.
  const Caso nada[] = {{{0, 120}, Qt::ControlModifier, Qt::NoButton},
                       {{0, -120}, Qt::ShiftModifier, Qt::NoButton},
                       {{0, 120}, Qt::NoModifier, Qt::LeftButton},
                       {{0, 60}, Qt::NoModifier, Qt::NoButton},
                       {{120, 0}, Qt::NoModifier, Qt::NoButton},
                       {{0, 240}, Qt::NoModifier, Qt::NoButton}};
  for (const Caso& c : nada) {
    Rueda(d.barra, c.delta, c.mods, c.botones);
    Rueda(d.lista, c.delta, c.mods, c.botones);
  }
  EXPECT_EQ(d.pasos.size(), 3u);
  EXPECT_EQ(d.barra->value(), 5);
  EXPECT_EQ(d.lista->currentIndex(), 2);

  // Wheel events outside the served window are left alone.
  QScrollBar fuera(Qt::Vertical);
  fuera.setRange(0, 10);
  fuera.setValue(5);
  // A window outside the one the filter serves still scrolls normally.
  Rueda(&fuera, {0, -120});
  EXPECT_NE(fuera.value(), 5);

  rueda.Desactiva_Rueda_Raton();
  Rueda(d.barra, {0, -120});
  EXPECT_NE(d.barra->value(), 5);  // scrolls on its own again
  EXPECT_EQ(d.pasos.size(), 3u);
  rueda.Desactiva_Rueda_Raton();  // a second removal changes nothing
  EXPECT_FALSE(rueda.Activa());
}

TEST(Rueda_Raton, AnActiveWindowWithoutStepsIsIgnored) {
  QDialog otra;
  auto* barra = new QScrollBar(Qt::Vertical, &otra);
  barra->setRange(0, 10);
  barra->setValue(5);
  otra.show();
  otra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
  Rueda_Raton rueda;
  // The dialog implements no stepping, so the wheel on its bar is swallowed and the value stays 5.
  rueda.Activa_Rueda_Raton(&otra);
  Rueda(barra, {0, 120});
  EXPECT_EQ(barra->value(), 5);
  // A filter that was never activated removes nothing.
  Rueda_Raton nunca;
  // The bar still does not scroll afterwards, because the filter of rueda is still active.
  nunca.Desactiva_Rueda_Raton();
  Rueda(barra, {0, 120});
  EXPECT_EQ(barra->value(), 5);
}

TEST(Elige_Carpeta, TheQtDialogOpensOnTheFolderInFolderMode) {
  prueba::Carpeta_Temporal tmp;
  QWidget dueno;
  Peticion_Dialogo p;
  p.config.titulo = u"Select path";
  p.carpeta = tmp.ruta;
  p.modo = Modo_Dialogo::Carpeta;
  p.propietario = &dueno;
  // Folder mode opens on the given folder with the Directory file mode, the given title and the
  // owner as parent.
  const auto d = Servicios_Apertura_Qt::Construye(p, nullptr);
  EXPECT_EQ(d->directory().absolutePath(), QString::fromStdString(tmp.ruta.string()));
  EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Select path"));
  EXPECT_EQ(d->parentWidget(), &dueno);
}

// Image files written by the test.
struct Imagenes {
  prueba::Carpeta_Temporal tmp;
  px::ui::QtImageSource fuente;
  // Fills the image with opaque red. With mitad_transparente set, the right part from w / 2 onward
  // is cleared. The Source composition mode replaces those pixels instead of blending them.
  fs::path Escribe(const std::string& nombre, int w, int h, const char* formato = "PNG", bool mitad_transparente = false) {
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(QColor(255, 0, 0));
    if (mitad_transparente) {
      QPainter p(&i);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.fillRect(w / 2, 0, w - w / 2, h, Qt::transparent);
    }
    const fs::path f = tmp.ruta / nombre;
    EXPECT_TRUE(i.save(QString::fromStdString(f.string()), formato)) << nombre;
    return f;
  }
};

// The rectangle of red pixels in the slot, or nothing.
std::optional<QRect> Rojo(const Ranura& r) {
  // Builds the bounding rectangle of the reddish pixels (low byte above 200, next byte below 60)
  // and gives nothing if there are none.
  QRect q;
  for (int y = 0; y < r.Alto(); ++y)
    for (int x = 0; x < r.Ancho(); ++x) {
      const COLORREF c = Pixel(r, x, y);
      if ((c & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60) q |= QRect(x, y, 1, 1);
    }
  if (q.isEmpty()) return std::nullopt;
  return q;
}

TEST(Pinta_PNG, FitsTheImageAndMarksWhatBreaksTheRules) {
  Imagenes im;
  Ranura r;
  ASSERT_TRUE(Pinta_PNG(im.fuente, im.Escribe("ancha.png", 200, 100), r));
  // The slot is 144 x 75. A 2:1 image is scaled to 144 x 72 and centred, which leaves 3 spare
  // rows: rows 0 and 1 above and row 74 below show the face colour.
  EXPECT_EQ(Rojo(r), QRect(QPoint(0, 2), QPoint(143, 73)));
  for (int x = 0; x < 144; ++x) {
    EXPECT_EQ(Pixel(r, x, 0), kCara);
    EXPECT_EQ(Pixel(r, x, 1), kCara);
    EXPECT_EQ(Pixel(r, x, 74), kCara);
  }
  EXPECT_EQ(r.Tag, u"");
  ASSERT_TRUE(Pinta_PNG(im.fuente, im.Escribe("cuadrada.png", 100, 100), r));
  // A square image becomes 75 x 75 in the slot, centred across 144 columns, so it spans x 34 to
  // 108.
  EXPECT_EQ(Rojo(r), QRect(QPoint(34, 0), QPoint(108, 74)));
  ASSERT_TRUE(Pinta_PNG(im.fuente, im.Escribe("media.png", 100, 100, "PNG", true), r));
  // x = 100 falls in the transparent right half of the scaled image, and x = 40 falls in the
  // opaque left half.
  EXPECT_EQ(Pixel(r, 100, 37), kCara);  // transparent: the button face shows through
  EXPECT_EQ(Pixel(r, 40, 37), RGB(255, 0, 0));

  struct Caso {
    std::string nombre;
    int w, h;
    const char* formato;
    std::u16string tag;
  };
  // Traced limits: 640 x 432 passes and 641 wide gives Inv1. The whole file name may have 16
  // characters: 12 letters plus ".png" passes, and 17 characters gives Inv2. A ';' in the name
  // gives Inv3.
  const Caso casos[] = {
      {"limite.png", 640, 432, "PNG", u""},
      {"ancho.png", 641, 432, "PNG", u"Inv1"},
      {"abcdefghijkl.png", 10, 10, "PNG", u""},
      {"abcdefghijklm.png", 10, 10, "PNG", u"Inv2"},
      {"abcdefghijkl.jpeg", 10, 10, "JPEG", u"Inv2"},  // the name checked keeps its dot
      {"a;b.png", 10, 10, "PNG", u"Inv3"},
      {"foto.jpg", 30, 20, "JPEG", u""},
  };
  Ranura marca;
  // Draws the warning marker alone on a face-coloured slot. Only its non-face pixels are compared
  // with each marked preview below.
  Dibuja_Marca_Aviso(marca.lienzo.hDC(), 0, 0);
  for (const Caso& c : casos) {
    Ranura s;
    s.Tag = u"";
    EXPECT_TRUE(Pinta_PNG(im.fuente, im.Escribe(c.nombre, c.w, c.h, c.formato), s)) << c.nombre;
    EXPECT_EQ(s.Tag, c.tag) << c.nombre;
    if (!c.tag.empty()) {
      // The marker's pixels at (0, 0).
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if (Pixel(marca, x, y) != kCara) ASSERT_EQ(Pixel(s, x, y), Pixel(marca, x, y)) << c.nombre;
    }
    EXPECT_TRUE(Rojo(s).has_value()) << c.nombre;  // still drawn
  }
}

// A two-colour palette PNG (1 bit per pixel) drawn in one colour only: the
// preview shows that colour alone, whether the picture shrinks into the slot,
// fits it or grows into it (no dither of the palette's other colour).
TEST(Pinta_PNG, OneBitPaletteImagesKeepTheirColour) {
  Imagenes im;
  struct Caso {
    int w, h;
    QRect dibujo;  // where the slot of 144 x 75 shows the picture
  };
  // 800 x 600 is also too large for a widget: its warning sign covers the
  // slot's top left 16 x 16 pixels, which are not looked at.
  const Caso casos[] = {{800, 600, QRect(22, 0, 100, 75)},
                        {400, 300, QRect(22, 0, 100, 75)},
                        {100, 75, QRect(22, 0, 100, 75)},
                        {60, 25, QRect(0, 8, 144, 60)}};
  for (const Caso& c : casos) {
    QImage i(c.w, c.h, QImage::Format_Mono);
    i.setColorTable({qRgb(0, 0, 255), qRgb(255, 255, 255)});
    i.fill(0);
    const std::string nombre = "azul" + std::to_string(c.w) + ".png";
    const fs::path f = im.tmp.ruta / nombre;
    ASSERT_TRUE(i.save(QString::fromStdString(f.string()), "PNG"));
    {
      QImageReader leido(QString::fromStdString(f.string()));
      // Rereads the saved file to confirm it really is stored as a 1-bit image, so the case tests
      // a palette of two colours.
      ASSERT_EQ(leido.imageFormat(), QImage::Format_Mono) << nombre;  // really stored as 1 bit
    }
    Ranura r;
    ASSERT_TRUE(Pinta_PNG(im.fuente, f, r)) << nombre;
    const bool marca = c.w > 640;
    EXPECT_EQ(r.Tag, marca ? u"Inv1" : u"") << nombre;
    for (int y = 0; y < r.Alto(); ++y)
      for (int x = 0; x < r.Ancho(); ++x) {
        if (marca && x < 16 && y < 16) continue;
        // Every other pixel must be exactly blue inside the drawn area or exactly the face colour
        // outside it, which rules out dithered or blended pixels.
        ASSERT_EQ(Pixel(r, x, y), c.dibujo.contains(x, y) ? RGB(0, 0, 255) : kCara) << nombre << " " << x << "," << y;
      }
  }
}

// The CRC-32 used by PNG chunks: reflected polynomial 0xEDB88320, starting from all ones and
// inverted at the end. The mask 0u - (c & 1u) is all ones only when the low bit is set, so the
// polynomial is XORed in just then.
uint32_t Crc32(std::string_view b) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char x : b) {
    c ^= x;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

TEST(Pinta_PNG, UnreadableFilesLeaveTheSlotCleared) {
  Imagenes im;
  const fs::path texto = im.tmp.ruta / "x.png";
  { std::ofstream(texto) << "not an image"; }
  const fs::path entera = im.Escribe("cortada.png", 50, 50);
  std::string bytes;
  {
    std::ifstream f(entera, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), {});
  }
  const fs::path cortada = im.tmp.ruta / "cort.png";
  { std::ofstream(cortada, std::ios::binary) << bytes.substr(0, 40); }
  for (const fs::path& f : {im.tmp.ruta / "falta.png", texto, cortada}) {
    Ranura r;
    // A pixel set beforehand checks that a failed read clears the slot instead of leaving what was
    // there.
    r.lienzo.hDC().SetPixel(5, 5, RGB(1, 1, 1));
    EXPECT_FALSE(Pinta_PNG(im.fuente, f, r)) << f;
    EXPECT_EQ(r.Tag, u"") << f;
    EXPECT_EQ(Pixel(r, 5, 5), kCara) << f;
    EXPECT_EQ(Pixel(r, 72, 37), kCara) << f;
  }
  // A header announcing 100000 x 100000 pixels: marked, never decoded.
  std::string enorme = bytes.substr(0, 33);
  auto be32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) enorme[at + static_cast<size_t>(k)] = static_cast<char>(v >> (24 - 8 * k));
  };
  be32(16, 100000);
  be32(20, 100000);
  // The CRC covers the chunk type and data, 17 bytes from offset 12, and is stored at offset 29. A
  // correct CRC makes sure the size is what gets refused.
  be32(29, Crc32(std::string_view(enorme).substr(12, 17)));  // the header chunk's CRC
  const fs::path grande = im.tmp.ruta / "grande.png";
  { std::ofstream(grande, std::ios::binary) << enorme << bytes.substr(33); }
  Ranura r;
  EXPECT_FALSE(Pinta_PNG(im.fuente, grande, r));
  // The size check reports Inv1 and fails without decoding the data.
  EXPECT_EQ(r.Tag, u"Inv1");
}

TEST(Vista_Simbolo, SymbolFilesReadWithoutEffects) {
  prueba::Prueba_Doc t;
  Aplicacion& app = t.app();
  app.Ruta_Trabajo = t.docs();
  // These settings are recorded so the test can check afterwards that the preview left them
  // unchanged.
  app.Modo_Colores = 0;
  app.Modo_Colores_Archivo = 0;
  app.Renombrado_Carga = false;
  // A number above 255, which the reading of a document would question.
  fs::rename(prueba::Escribe_Pagina(t.docs() / "030.SIM", 2, 0, "SIM"), t.docs() / "300.SIM");
  prueba::Escribe_Pagina(t.docs() / "031.sim", 2, 1, "SIM");  // 32 colours
  Entorno_Vista_Previa e = Entorno_Vista_Previa_De(app);
  t.caja.shown.clear();

  Ranura r;
  // Number 300 finds the renamed 300.SIM, and the preview draws it with no message and no tag.
  Muestra_Simbolo(e, 300, r, "");
  EXPECT_TRUE(t.caja.shown.empty());
  EXPECT_EQ(r.Tag, u"");
  EXPECT_NE(Pixel(r, 72, 37), kCara);  // drawn
  EXPECT_EQ(app.Modo_Colores, 0);
  EXPECT_EQ(app.Modo_Colores_Archivo, 0);
  EXPECT_FALSE(app.Renombrado_Carga);

  Ranura s;
  // 031.sim is found for number 31 despite its lowercase extension. It gets the tag "Inv", but the
  // app's incompatibility and load-error flags stay clear.
  Muestra_Simbolo(e, 31, s, t.docs());
  EXPECT_EQ(s.Tag, u"Inv");
  EXPECT_FALSE(app.Simbolo_Color_Incompatible);
  EXPECT_FALSE(app.Error_Carga);
  EXPECT_EQ(app.Modo_Colores, 0);
  EXPECT_TRUE(t.caja.shown.empty());

  Ranura f;
  // A missing file leaves the slot in the face colour, shows no message and sets no flag.
  Muestra_Simbolo(e, 12, f, "");  // no such file
  EXPECT_EQ(Pixel(f, 72, 37), kCara);
  EXPECT_FALSE(app.Error_Carga);
  EXPECT_FALSE(app.Simbolo_Color_Incompatible);
  EXPECT_TRUE(t.caja.shown.empty());
}

TEST(Ventana_Ranura, ShowsTheSlotAtItsSize) {
  Ranura r;
  r.lienzo.hDC().SetPixel(10, 10, RGB(255, 0, 0));
  Ventana_Ranura v(r);
  // The window takes the slot's size, 144 x 75, and its grab shows the slot's pixels unchanged.
  EXPECT_EQ(v.size(), QSize(144, 75));
  const QImage g = v.grab().toImage();
  EXPECT_EQ(g.pixelColor(10, 10), QColor(255, 0, 0));
  EXPECT_EQ(g.pixelColor(20, 20), QColor(240, 240, 240));
}

}  // namespace
}  // namespace pic::test_pickers_qt

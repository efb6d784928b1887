// Image files through the Qt image source: PNG and JPEG files the test
// writes, their size from the header, pixels decoded only for images that
// pass the check, and files that are not images.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "Banco_Dibujo.h"
#include "QtImageSource.h"

using namespace pic;
using namespace pic::prueba;

namespace {

// The bench adds a Qt image source and a second context wired to it in place of the in-memory one.
struct Banco_Qt : Banco_Widgets {
  px::ui::QtImageSource qt;
  // wq is declared after qt, so qt is already constructed when wq takes it, since members are
  // initialised in declaration order.
  Contexto_Widgets wq{ctx,           pagina, msgfile, tablas, carpeta, Error_Carga,
                      ContextoMensajes{caja, 0, {}}, lector, qt};
  void Guarda(const QImage& img, const std::string& nombre, const char* formato) {
    // The file is written into the page folder at quality 100.
    ASSERT_TRUE(img.save(QString::fromStdString((carpeta / nombre).string()), formato, 100));
  }
};

}  // namespace

TEST(ImagenQt, SizeFromTheHeaderPixelsOnRequest) {
  Banco_Qt b;
  QImage img(5, 3, QImage::Format_ARGB32);
  img.fill(QColor(10, 20, 30));
  img.setPixelColor(4, 2, QColor(255, 0, 0, 128));
  b.Guarda(img, "a.png", "PNG");
  b.Guarda(img, "b.jpg", "JPEG");
  b.Escribe("c.png", "no es una imagen");
  // A file holding only the eight-byte PNG signature must also be refused.
  b.Escribe("d.png", std::string("\x89PNG\r\n\x1a\n", 8));
  for (const char* n : {"a.png", "b.jpg"}) {
    auto abierta = b.qt.Open(b.carpeta / n);
    ASSERT_TRUE(abierta) << n;
    EXPECT_EQ(abierta->Width(), 5);
    EXPECT_EQ(abierta->Height(), 3);
    std::vector<uint32_t> px;
    ASSERT_TRUE(abierta->Pixels(px));
    ASSERT_EQ(px.size(), 15u);
    if (std::string(n) == "a.png") {
      // The fill colour (10, 20, 30) reads back opaque as 0xFF0A141E.
      EXPECT_EQ(px[0], 0xFF0A141Eu);
      // Pixel (4, 2) sits at 2 * 5 + 4 = 14 and keeps its alpha of 0x80; exact values are checked
      // only for the PNG, since JPEG is lossy.
      EXPECT_EQ(px[14], 0x80FF0000u);
    }
  }
  EXPECT_FALSE(b.qt.Open(b.carpeta / "c.png"));
  EXPECT_FALSE(b.qt.Open(b.carpeta / "d.png"));
  EXPECT_FALSE(b.qt.Open(b.carpeta / "falta.png"));
}

TEST(ImagenQt, DrawsPngAndJpegOfThePageFolder) {
  for (const char* formato : {"PNG", "JPEG"}) {
    for (float f : {1.0f, 0.5f}) {
      Banco_Qt b;
      b.Zoom(f);
      b.canvas.SetBackColor(b.pal(2));
      b.canvas.Cls();
      QImage img(40, 40, QImage::Format_RGB32);
      img.fill(QColor(255, 255, 255));
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) img.setPixelColor(x, y, QColor(0, 0, 0));
      // The name carries a ';' and must still be drawn.
      const std::string nombre = std::string("img;1.") + (formato[0] == 'P' ? "png" : "jpg");
      b.Guarda(img, nombre, formato);
      Dibuja_Imagen_Widget(b.wq, 30, 30, b.canvas, {100, 100}, px::utf8_to_utf16(nombre));
      b.Guarda_Png(std::string("imagen_") + formato + (f == 1.0f ? "_1" : "_05"));
      const int k = f == 1.0f ? 1 : 2;
      auto oscuro = [&](int x, int y) { return px::gdi::GetRValue(b.pixel(x, y)) < 60; };
      auto claro = [&](int x, int y) { return px::gdi::GetRValue(b.pixel(x, y)) > 200; };
      EXPECT_TRUE(oscuro(100, 100)) << formato << f;
      // The 10 by 10 black corner covers 10 * k canvas pixels, so dark and light are tested two
      // pixels either side of its edge.
      EXPECT_TRUE(oscuro(100 + 10 * k - 2, 100 + 10 * k - 2)) << formato << f;
      EXPECT_TRUE(claro(100 + 10 * k + 2, 100 + 10 * k + 2)) << formato << f;
      EXPECT_TRUE(claro(129, 129)) << formato << f;
      // The 30-pixel box ends at 129, so column 130 keeps the background.
      EXPECT_EQ(b.pixel(130, 110), b.pal(2));  // nothing beyond the inner rectangle
      EXPECT_EQ(b.pixel(99, 110), b.pal(2));
      EXPECT_TRUE(b.caja.shown.empty());
    }
  }
}

TEST(ImagenQt, OversizedImageShowsTheMessageOnEveryDrawing) {
  Banco_Qt b;
  b.canvas.SetBackColor(b.pal(2));
  b.canvas.Cls();
  QImage img(700, 300, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 0));
  b.Guarda(img, "grande.png", "PNG");
  Dibuja_Imagen_Widget(b.wq, 50, 50, b.canvas, {0, 0}, u"grande.png");
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].title, u"Error de formato archivo imagen");
  // With no drawing memory, each draw shows the message again, including under an upper-case name.
  Dibuja_Imagen_Widget(b.wq, 50, 50, b.canvas, {0, 0}, u"GRANDE.PNG");  // found whatever its case
  EXPECT_EQ(b.caja.shown.size(), 2u);
  EXPECT_EQ(b.pixel(10, 10), b.pal(2));
}

// The encoding step of a save: the bytes reach the codecs from copies, an empty
// page gets its marker record, refusals leave the old file and name a reason,
// and widget frame types come back after the write.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gdi/Png.h"
#include "documents/Guardado.h"
#include "documents/Imagen_Lienzo.h"
#include "px15/Px15.h"

namespace test_guardado {

namespace {

using namespace pic;
namespace fs = std::filesystem;

// Reads the whole file as raw bytes into a string, so the tests can compare files byte for byte,
// including any zero bytes.
std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own empty folder under the test output directory; removing it first means a
// file left by an earlier run cannot make an existence check pass.
fs::path Carpeta(const char* nombre) {
  const fs::path d = fs::path(PX_TEST_OUTPUT_DIR) / nombre;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// Builds the plainest record the cases add: a white line in the own group between two points, with
// every other field left at its default.
Entidad Linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  Entidad e;
  e.Tipo = px15::Tipo_Entidad::Linea;
  e.Color = 0xFFFFFF;
  e.Grupo = px15::Grupo_Propio;
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  return e;
}

// What the page codec writes for the records as given, for comparison (the
// file name's page number is part of the bytes, so the same name is used).
std::string Directo(const fs::path& ruta, px::List1<Entidad> registros, const Pagina& pagina, int16_t modelo) {
  // The codec takes the record count as a 16-bit value through a pointer and the page header
  // through a non-const pointer, so a local copy of the header is passed and the caller's one is
  // never touched.
  int16_t n = static_cast<int16_t>(registros.count());
  Pagina p = pagina;
  // A result of 1 is the success value expected from the codec and from the save entry throughout
  // these tests.
  EXPECT_EQ(Codifica_Pantalla(ruta.c_str(), "PAN", registros.first(), &n, &p, 0, &modelo), 1);
  return Lee(ruta);
}

TEST(Guardado, PageBytesEqualTheCodecsAndTheLiveListStaysAsItWas) {
  const fs::path d = Carpeta("guardado_pagina");
  Modelo_Pagina m;
  m.Lista_Entidades.add(Linea(100, 100, 200, 100));
  // The list is copied before the save so that, afterwards, the bytes and the live records can
  // both be checked against what was there before.
  const px::List1<Entidad> antes = m.Lista_Entidades;
  ASSERT_EQ(Codifica_Pagina_Documento(m, (d / "007.PAN").string(), "PAN", 1), 1);
  // The reference is written into a separate folder under the same name, 007.PAN, because the page
  // number in the name enters the bytes.
  EXPECT_EQ(Lee(d / "007.PAN"), Directo(Carpeta("guardado_ref") / "007.PAN", antes, m.Registro_Pagina_PAN, 1));
  ASSERT_EQ(m.Lista_Entidades.count(), 1);
  // A memcmp over the whole record fails on any field the save may have changed while encoding,
  // not only on the points.
  EXPECT_EQ(std::memcmp(&m.Lista_Entidades[1], &antes[1], sizeof(Registro_Entidad)), 0);

  // An empty page: one marker record goes out, the live list stays empty.
  Modelo_Pagina vacia;
  ASSERT_EQ(Codifica_Pagina_Documento(vacia, (d / "008.PAN").string(), "PAN", 0), 1);
  EXPECT_TRUE(vacia.Lista_Entidades.empty());
  px::List1<Entidad> marca;
  Entidad e;
  e.Grupo = px15::Grupo_Pagina_Vacia;
  marca.add(e);
  // The expected bytes come from the codec given a single record whose group is the empty-page
  // marker and whose other fields are defaults.
  EXPECT_EQ(Lee(d / "008.PAN"), Directo(Carpeta("guardado_ref0") / "008.PAN", marca, vacia.Registro_Pagina_PAN, 0));
  // Only page and symbol kinds are written.
  EXPECT_EQ(Codifica_Pagina_Documento(m, (d / "009.DXF").string(), "DXF", 1), 1);
  // A kind other than a page or symbol still returns 1, so only the absence of the file on disk
  // shows that nothing was written.
  EXPECT_FALSE(fs::exists(d / "009.DXF"));
}

TEST(Guardado, RefusalsLeaveTheOldFileAndNameTheirReason) {
  const fs::path d = Carpeta("guardado_rechazo");
  Modelo_Pagina m;
  m.Lista_Entidades.add(Linea(10, 10, 20, 20));
  const std::string ruta = (d / "012.PAN").string();
  ASSERT_EQ(Codifica_Pagina_Documento(m, ruta, "PAN", 1), 1);
  const std::string viejo = Lee(ruta);
  // A target inside a folder that does not exist returns 31; the reason table checked below has no
  // text for 31.
  EXPECT_EQ(Codifica_Pagina_Documento(m, (d / "no such folder" / "012.PAN").string(), "PAN", 1), 31);

  // A text record of 200 characters is more than the page format holds: the save returns 37 and
  // the first good file stays exactly as it was.
  Entidad t = Linea(30, 30, 30, 30);
  t.Tipo = px15::Tipo_Entidad::Texto;
  t.pon_texto(std::u16string(200, u'A'));
  m.Lista_Entidades.add(t);
  const int32_t r = Codifica_Pagina_Documento(m, ruta, "PAN", 1);
  EXPECT_EQ(r, 37);
  EXPECT_EQ(Lee(ruta), viejo);
  EXPECT_FALSE(Razon_No_Guardado(r, false).empty());

  // Every code from 32 to 37 carries a reason text.
  for (int32_t c = 32; c <= 37; ++c) EXPECT_FALSE(Razon_No_Guardado(c, false).empty()) << c;
  EXPECT_EQ(Razon_No_Guardado(32, true), u"A widget value does not fit its field in this page format.");
  // The success values 1 and 2, and the codes 30, 31 and 38, have no reason; with the second
  // argument true, 32 gets a widget wording and 33 gets none.
  for (int32_t c : {1, 2, 30, 31, 38}) EXPECT_TRUE(Razon_No_Guardado(c, false).empty()) << c;
  EXPECT_TRUE(Razon_No_Guardado(33, true).empty());
}

TEST(Guardado, WidgetFrameTypesComeBackAfterTheWrite) {
  const fs::path d = Carpeta("guardado_widgets");
  Pagina_Widgets p;
  // Starting from the page's widget template gives a record with the page's defaults; only the
  // frame type is changed, to 12.
  Registro_Widget w = p.Plantilla_Widget;
  w.Marco = 12;
  p.Lista_Widgets.add(w);
  // One writable target and one inside a missing folder, so the frame type must come back after a
  // good write and after a failed one alike.
  for (const char* destino : {"012.WGD", "no such folder/012.WGD"}) {
    SCOPED_TRACE(destino);
    const int32_t r = Codifica_Widgets_Documento(p, (d / destino).string(), "WGD", 1);
    // Any of 1, 2 or 31 is accepted, since only the frame type afterwards is under test here.
    EXPECT_TRUE(r == 1 || r == 2 || r == 31) << r;
    EXPECT_EQ(p.Lista_Widgets[1].Marco, 12);
  }
  // Only the writable target ends up on disk.
  EXPECT_TRUE(fs::exists(d / "012.WGD"));
}

TEST(ImagenLienzo, TheCanvasGoesToTheClipboardReplacingEverything) {
  auto board = std::make_shared<px::MemoryClipboard::Board>();
  px::MemoryClipboard clip(board);
  // The board starts with two entries from elsewhere, a text and the private page format, so the
  // test can see whether the copy replaces them.
  board->replace({{"text/plain", "del usuario"}, {"application/x-px15-cb-pan-format", "3"}});
  board->deliver();
  px::gdi::Canvas raster(5, 3);
  Lienzo lienzo{raster, Clase_Lienzo::PicPAN};
  // SetPixel(1, 2) sets the pixel at index 2 * 5 + 1 = 11 of the 5-wide canvas; the clipboard
  // image reads it back there as 0xFF0000, so the two use opposite byte orders for the same
  // colour.
  raster.Image().SetPixel(1, 2, 0x0000FF);  // red
  // Another program holds the clipboard: left as it was.
  board->held_elsewhere = true;
  // The copy returns 0 whether the board is held elsewhere or the copy succeeds, so the board's
  // content is what tells the two apart.
  EXPECT_EQ(Copia_Lienzo_Portapapeles(clip, lienzo), 0);
  EXPECT_EQ(board->content.size(), 2u);
  board->held_elsewhere = false;
  EXPECT_EQ(Copia_Lienzo_Portapapeles(clip, lienzo), 0);
  // After the copy only one entry is left: both the user's text and the private format are gone.
  ASSERT_EQ(board->content.size(), 1u);
  EXPECT_EQ(board->deliver(), 1);
  const auto im = clip.image();
  ASSERT_TRUE(im);
  EXPECT_EQ(im->width, 5);
  EXPECT_EQ(im->height, 3);
  EXPECT_EQ(im->pixels[2 * 5 + 1], 0xFF0000u);
  EXPECT_EQ(im->pixels[0], 0xFFFFFFu);
  // The copied image equals Imagen_Lienzo of the same canvas, so the clipboard path and the direct
  // conversion give the same picture.
  EXPECT_EQ(*im, Imagen_Lienzo(lienzo));
}

TEST(ImagenLienzo, TheThumbnailClipboardWritesOnlyAPngFile) {
  const fs::path d = Carpeta("imagen_miniatura");
  Portapapeles_Miniatura clip(d / "m.png");
  EXPECT_TRUE(clip.lock());
  // Mime data is refused even while locked, and after unlock no format is listed.
  EXPECT_FALSE(clip.set_mime_data("application/x-px15-cb-pan-format", "3"));
  clip.unlock();
  EXPECT_TRUE(clip.mimes().empty());
  // A 2 by 2 image given one pixel instead of four is refused and leaves no file.
  EXPECT_FALSE(clip.set_image({2, 2, {1}}));
  EXPECT_FALSE(fs::exists(d / "m.png"));
  // A 2 by 1 image with two pixels is written as a PNG; reading it back, the low 24 bits of the
  // first pixel hold the colour as given.
  ASSERT_TRUE(clip.set_image({2, 1, {0x102030, 0xFFFFFF}}));
  px::gdi::HBITMAP b;
  ASSERT_EQ(px::gdi::ReadPng(d / "m.png", b), px::gdi::PngResult::Ok);
  EXPECT_EQ(b->Width(), 2);
  EXPECT_EQ(b->Bits32()[0] & 0xFFFFFFu, 0x102030u);
  // This clipboard only writes: asking it for an image gives nothing back.
  EXPECT_FALSE(clip.image());
  // A target in a missing folder and an empty path are both refused.
  EXPECT_FALSE(Portapapeles_Miniatura(d / "no such folder" / "m.png").set_image({1, 1, {0}}));
  EXPECT_FALSE(Portapapeles_Miniatura(fs::path()).set_image({1, 1, {0}}));
  // The folder holds only m.png afterwards, so no temporary or partial file is left by the refused
  // writes.
  EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator()), 1);
}

}  // namespace

}  // namespace test_guardado

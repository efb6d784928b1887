// Widget content: CNC texts through the font entry, symbols of the page
// folder, and images through the image source.
#include <gtest/gtest.h>

#include "Banco_Dibujo.h"

namespace test_contenido {

using namespace pic;
using namespace pic::prueba;

namespace {

// Pinta_Texto_CNC on the inner rectangle (100, 50)-(199, 69).
Llamada_Fuente Texto(Banco_Widgets& b, int32_t alin, std::u16string t, int32_t tam = 1, int16_t margen = 0,
                     Punto32* p1_out = nullptr) {
  // The inner rectangle spans 100 columns (100..199) and 20 rows (50..69), so every alignment
  // below is worked out against a width of 100 and a height of 20.
  Punto32 P1{100, 50}, P2{199, 69};
  // P1 is passed by reference and comes back holding the text's top, which is why the caller can
  // read it through p1_out.
  Pinta_Texto_CNC(b.w, alin, b.pal(11), tam, std::move(t), P1, P2, b.canvas, margen);
  if (p1_out) *p1_out = P1;
  // Each bench starts with an empty record of font calls, so one Pinta_Texto_CNC call must leave
  // exactly one entry.
  EXPECT_EQ(Llamadas_Fuente().size(), 1u);
  // If the expectation above fails, an empty record is returned instead of reading back() from an
  // empty vector, so the test can go on reporting.
  return Llamadas_Fuente().empty() ? Llamada_Fuente{} : Llamadas_Fuente().back();
}

}  // namespace

TEST(TextoWidget, PositionSizeAndArguments) {
  Banco_Widgets b;
  b.canvas.SetBackColor(b.pal(3));
  Punto32 P1;
  // Alignment 2 centres the text: five characters eight pixels wide make 40, and (100 - 40) / 2 =
  // 30 puts it at x 130.
  const Llamada_Fuente c = Texto(b, 2, u"ABCDE", 1, 0, &P1);
  EXPECT_EQ(c.texto, u"ABCDE");
  EXPECT_EQ(c.x, 130);
  EXPECT_EQ(c.y, 52);  // round((69 - 50 - 16 + 1) / 2 + 50)
  // Only the top is written back; X keeps the rectangle's left edge of 100.
  EXPECT_EQ(P1, (Punto32{100, 52}));
  EXPECT_EQ(c.tamano, 1);
  EXPECT_EQ(c.frente, 11);
  EXPECT_EQ(c.fondo_texto, -1);
  // The back colour is the one set on the canvas at the start of the test, palette 3.
  EXPECT_EQ(c.fondo, 3);
  // The bitmap is five cells of 8 by 16 at size 1.
  EXPECT_EQ(c.ancho_bm, 40);
  EXPECT_EQ(c.alto_bm, 16);
  EXPECT_EQ(c.modo, 1);
  EXPECT_EQ(c.ancho, 40);
  EXPECT_EQ(c.alto, 16);
  EXPECT_EQ(c.juego, 0);
  // Left with a margin of 3 units, 32-colour font set.
  Banco_Widgets d;
  // Colour mode 1 selects font set 1, checked at the end of this test.
  d.ajustes.modo_colores = 1;
  const Llamada_Fuente l = Texto(d, 0, u"AB", 2, 3);
  // Alignment 0 puts the text at the left edge plus the margin: 100 + 3.
  EXPECT_EQ(l.x, 103);
  // Size 2 doubles the cell to 16 by 32, so two characters make a bitmap 32 wide and 32 high.
  EXPECT_EQ(l.ancho_bm, 32);
  EXPECT_EQ(l.alto_bm, 32);
  EXPECT_EQ(l.juego, 1);
}

TEST(TextoWidget, RightAlignedAtTwoPixelsPerUnitEndsFivePixelsIn) {
  Banco_Widgets b;
  // A zoom of 0.5 gives two canvas pixels per page unit.
  b.Zoom(0.5f);
  const Llamada_Fuente c = Texto(b, 1, u"HELLO", 1, 2);
  // The drawn size doubles the 40 by 16 bitmap.
  EXPECT_EQ(c.ancho, 80);
  EXPECT_EQ(c.alto, 32);
  // With margin 2, right alignment ends the last painted column at 194, five pixels inside column
  // 199.
  EXPECT_EQ(c.x + c.ancho - 1, 199 - 5);
  // The bitmap stays in font units; only the drawn width follows the zoom.
  EXPECT_EQ(c.ancho_bm, 40);
}

TEST(TextoWidget, WideCharactersUseTheirOwnCells) {
  Banco_Widgets b;
  // The middle character is a wide one, and size 3 is asked for.
  const Llamada_Fuente c = Texto(b, 2, u"a\u4E2Db", 3);
  EXPECT_EQ(c.texto, u"a\u4E2Db");
  EXPECT_EQ(c.alto_bm, 16);                      // 16 high whatever the size asked
  EXPECT_EQ(c.ancho_bm, 3 * 11);                 // the average cell, 32 / 3 rounded
  EXPECT_EQ(c.x, 134);                           // centred on the real width 8 + 16 + 8
  EXPECT_EQ(c.y, 52);
}

TEST(TextoWidget, EdgesOfTheCall) {
  {  // empty: no call, P1 kept
    Banco_Widgets b;
    Punto32 P1{100, 50};
    // An empty text leaves the font record empty and P1 unchanged.
    Pinta_Texto_CNC(b.w, 2, b.pal(11), 1, u"", P1, {199, 69}, b.canvas, 0);
    EXPECT_TRUE(Llamadas_Fuente().empty());
    EXPECT_EQ(P1, (Punto32{100, 50}));
  }
  {  // a size read from a file is held to 3
    Banco_Widgets b;
    // A size of 255 is held to 3, so two cells of 16 by 48 make a bitmap 48 by 48.
    const Llamada_Fuente c = Texto(b, 0, u"AB", 255);
    EXPECT_EQ(c.tamano, 3);
    EXPECT_EQ(c.ancho_bm, 48);
    EXPECT_EQ(c.alto_bm, 48);
  }
  {  // the scroll origin
    Banco_Widgets b;
    // With the scale origin at (100, 50), the font receives coordinates relative to it: 130 - 100
    // = 30 and 52 - 50 = 2.
    b.canvas.SetScaleLeft(100);
    b.canvas.SetScaleTop(50);
    const Llamada_Fuente c = Texto(b, 2, u"ABCDE");
    EXPECT_EQ(c.x, 30);
    EXPECT_EQ(c.y, 2);
  }
  {  // no font library: no call, no failure, the top still handed back
    Banco_Widgets b;
    // A font entry built from a null paint function records no call at all.
    Fuente_CNC sin(static_cast<PintarString3715_Fn>(nullptr));
    b.vista.Fuente = &sin;
    Punto32 P1{100, 50};
    Pinta_Texto_CNC(b.w, 2, b.pal(11), 1, u"ABC", P1, {199, 69}, b.canvas, 0);
    EXPECT_TRUE(Llamadas_Fuente().empty());
    // Even with no call made, the centred top 52 is still written back into P1.
    EXPECT_EQ(P1.Y, 52);
  }
}

#ifdef PX_FONTSPX15_DIR
TEST(TextoWidget, RealFontLibraryPaintsInsideTheCell) {
  Banco_Widgets b;
  // This test only runs when the build gives the folder of the real font files.
  Fuente_CNC real(std::vector<std::string>{PX_FONTSPX15_DIR});
  b.vista.Fuente = &real;
  b.canvas.SetBackColor(b.pal(0));
  b.canvas.Cls();
  Punto32 P1{100, 50};
  Pinta_Texto_CNC(b.w, 2, b.pal(15), 1, u"HH", P1, {199, 69}, b.canvas, 0);
  int blancos = 0, fuera = 0;
  for (int y = 40; y < 80; ++y)
    for (int x = 90; x < 210; ++x) {
      // Two cells of 8 centred in 100 start at 100 + (100 - 16) / 2 = 142 and end before 158; the
      // rows run from 52 for 16 rows.
      const bool dentro = x >= 142 && x < 158 && y >= 52 && y < 68;
      if (b.pixel(x, y) == b.pal(15)) (dentro ? blancos : fuera)++;
    }
  EXPECT_GT(blancos, 10);
  // Any white pixel outside the two cells fails the test, so the paint must stay inside the cell
  // it was given.
  EXPECT_EQ(fuera, 0);
  b.Guarda_Png("texto_real");
}
#endif

TEST(SimboloWidget, LoadsTheNumberedFileOfTheFolder) {
  Banco_Widgets b;
  // Symbol number 5 is looked up as the three-digit name 005.SIM in the page folder.
  b.Escribe("005.SIM", "x\r\n");
  // An empty folder argument means the bench's own folder, as the path checked below shows.
  Carga_Simbolo_Widget(b.w, 5, u"", 0);
  ASSERT_EQ(b.lector.leidos.size(), 1u);
  EXPECT_EQ(b.lector.leidos[0].first, px::utf8_to_utf16((b.carpeta / "005.SIM").string()));
  // The last argument 0 gives 10 here, and 1 gives 11 two lines below.
  EXPECT_EQ(b.lector.leidos[0].second, 10);
  Carga_Simbolo_Widget(b.w, 5, u"", 1);
  EXPECT_EQ(b.lector.leidos[1].second, 11);
  // A folder given with its trailing separator gets no second one.
  Carga_Simbolo_Widget(b.w, 5, px::utf8_to_utf16(b.carpeta.string() + "/"), 0);
  EXPECT_EQ(b.lector.leidos[2].first, b.lector.leidos[0].first);
  EXPECT_FALSE(b.Error_Carga);
}

TEST(SimboloWidget, FindsTheFileWhateverItsCase) {
  Banco_Widgets b;
  b.Escribe("005.sim", "x");
  Carga_Simbolo_Widget(b.w, 5, u"", 0);
  ASSERT_EQ(b.lector.leidos.size(), 1u);
  EXPECT_EQ(b.lector.leidos[0].first, px::utf8_to_utf16((b.carpeta / "005.sim").string()));
}

TEST(SimboloWidget, FailuresSetTheFlagAndNeverClearIt) {
  struct Caso {
    const char* nombre;
    std::function<void(Banco_Widgets&)> prepara;
    int32_t numero;
  };
  // Each case must fail: a file holding only blanks and empty lines, no file, a folder with the
  // file's name, and numbers outside three digits even though 000.SIM exists.
  const Caso casos[] = {
      {"blank", [](Banco_Widgets& b) { b.Escribe("005.SIM", "  \r\n\r\n \r\n\r\n"); }, 5},
      {"missing", [](Banco_Widgets&) {}, 5},
      {"folder", [](Banco_Widgets& b) { std::filesystem::create_directory(b.carpeta / "005.SIM"); }, 5},
      {"number 1000", [](Banco_Widgets& b) { b.Escribe("000.SIM", "x"); }, 1000},
      {"number -1", [](Banco_Widgets& b) { b.Escribe("000.SIM", "x"); }, -1},
  };
  for (const Caso& c : casos) {
    Banco_Widgets b;
    c.prepara(b);
    Carga_Simbolo_Widget(b.w, c.numero, u"", 0);
    EXPECT_TRUE(b.Error_Carga) << c.nombre;
    // A failed load reads nothing.
    EXPECT_TRUE(b.lector.leidos.empty()) << c.nombre;
  }
  Banco_Widgets b;
  b.Escribe("007.SIM", "x");
  // The flag is set beforehand to show that a successful load does not clear it.
  b.Error_Carga = true;
  Carga_Simbolo_Widget(b.w, 7, u"", 0);
  EXPECT_EQ(b.lector.leidos.size(), 1u);
  EXPECT_TRUE(b.Error_Carga);
}

TEST(SimboloWidget, DrawnSymbolIsCutToTheInnerRectangle) {
  Banco_Widgets b;
  b.canvas.SetBackColor(b.pal(2));
  b.canvas.Cls();
  b.canvas.SetDrawStyle(px::gdi::vbInsideSolid);
  // A widget at (40, 40)-(79, 69) with frame 7: inner (41, 41)-(78, 68).
  Limites_Widget l{{40, 40}, {79, 69}, {40, 40}, {79, 69}};
  Dibuja_Marco_Widget(b.w, b.pal(14), 7, false, l, b.canvas);
  // A filled rectangle from the symbol's origin far past the inner rectangle.
  Entidad e;
  // Type 6 with both colours set is the filled rectangle named above.
  e.Tipo = 6;
  e.Grupo = 300;
  e.Color = b.pal(12);
  e.Color_Relleno = b.pal(12);
  // Points count from the symbol's origin, the inner top-left (41, 41), so the fill starts at (46,
  // 46).
  e.Puntos[0] = {5, 5};
  e.Puntos[1] = {200, 200};
  b.modelo.Lista_Simbolo.add(e);
  // The auxiliary canvas is the size of the inner rectangle: 78 - 41 + 1 = 38 wide and 68 - 41 + 1
  // = 28 high.
  px::gdi::Canvas aux(l.P2.X - l.P1.X + 1, l.P2.Y - l.P1.Y + 1);
  Dibuja_Simbolo_Widget(b.w, aux, b.canvas, l.P1);
  b.Guarda_Png("simbolo_cortado");
  EXPECT_EQ(b.pixel(41, 41), b.pal(14));   // before the symbol's first point
  EXPECT_EQ(b.pixel(46, 46), b.pal(12));
  EXPECT_EQ(b.pixel(78, 68), b.pal(12));   // the inner corner
  EXPECT_EQ(b.pixel(79, 68), b.pal(15));   // the frame is untouched
  EXPECT_EQ(b.pixel(78, 69), b.pal(15));
  EXPECT_EQ(b.pixel(80, 60), b.pal(2));    // and what lies around
  EXPECT_EQ(b.pixel(60, 70), b.pal(2));
}

// The cases fix which check comes first: size before name, since 700 wide with a 13-character name
// gives 1, and name length before ';', since a 13-character name with ';' gives 2.
TEST(ImagenWidget, CheckOrder) {
  struct Caso {
    int32_t w, h;
    const char16_t* nombre;
    int32_t esperado;
  } casos[] = {
      {640, 432, u"logo", 0},          {641, 432, u"logo", 1},           {640, 433, u"logo", 1},
      {10, 10, u"abcdefghijkl", 0},    {10, 10, u"abcdefghijklm", 2},    {10, 10, u"abcdefghij;lm", 2},
      {10, 10, u"a;b", 3},             {700, 10, u"abcdefghijklm", 1},
  };
  // 0 means accepted; 641 wide or 433 high gives 1, a 13-character name gives 2, and "a;b" gives
  // 3.
  for (const Caso& c : casos) EXPECT_EQ(Comprueba_Imagen(c.w, c.h, c.nombre), c.esperado) << c.w << " " << c.h;
}

namespace {

// An opaque picture whose pixel (x, y) has red x, green y and blue 7.
Imagenes_Memoria::Imagen Cuadricula(int w, int h) {
  // Pixels are stored row by row as ARGB words, alpha 0xFF.
  Imagenes_Memoria::Imagen img{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.argb.push_back(0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 7u);
  return img;
}

}  // namespace

TEST(ImagenWidget, DrawsOneImagePixelPerPageUnitFromTheTopLeft) {
  for (float f : {1.0f, 0.5f}) {
    Banco_Widgets b;
    b.Zoom(f);
    b.canvas.SetBackColor(b.pal(2));
    b.canvas.Cls();
    b.imagenes.archivos["foto.png"] = Cuadricula(30, 30);
    // An empty file puts the name in the page folder, while the pixels come from the in-memory
    // image source.
    b.Escribe("foto.png", "");
    // Inner rectangle of 20 x 10 canvas pixels at (50, 60).
    Dibuja_Imagen_Widget(b.w, 20, 10, b.canvas, {50, 60}, u"foto.png");
    // k is the number of canvas pixels per page unit.
    const int k = f == 1.0f ? 1 : 2;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(b.pixel(50 + x, 60 + y), px::gdi::RGB(x / k, y / k, 7)) << x << "," << y << " f " << f;
    // The 30 by 30 image is cut to the 20 by 10 inner rectangle.
    EXPECT_EQ(b.pixel(70, 60), b.pal(2));
    EXPECT_EQ(b.pixel(50, 70), b.pal(2));
    EXPECT_TRUE(b.caja.shown.empty());
  }
}

TEST(ImagenWidget, SmallerImageLeavesTheRestAndBlendsByAlpha) {
  Banco_Widgets b;
  b.canvas.SetBackColor(px::gdi::RGB(255, 255, 255));
  b.canvas.Cls();
  // The first pixel is red with alpha 0x80 and the second is opaque blue.
  b.imagenes.archivos["a;b.png"] = Imagenes_Memoria::Imagen{2, 1, {0x80FF0000u, 0xFF0000FFu}};
  b.Escribe("a;b.png", "");
  Dibuja_Imagen_Widget(b.w, 10, 10, b.canvas, {5, 5}, u"a;b.png");
  const px::gdi::COLORREF p = b.pixel(5, 5);
  EXPECT_EQ(px::gdi::GetRValue(p), 255);
  // Half-transparent red over white keeps red at 255, while green and blue fall to about 255 * (1
  // - 128 / 255) = 127.
  EXPECT_NEAR(px::gdi::GetGValue(p), 127, 1);
  EXPECT_NEAR(px::gdi::GetBValue(p), 127, 1);
  EXPECT_EQ(b.pixel(6, 5), px::gdi::RGB(0, 0, 255));
  // The 2 by 1 image leaves the rest of the 10 by 10 box as it was.
  EXPECT_EQ(b.pixel(7, 5), px::gdi::RGB(255, 255, 255));
  EXPECT_EQ(b.pixel(5, 6), px::gdi::RGB(255, 255, 255));
}

TEST(ImagenWidget, RefusedImagesShowTheirMessageAndDrawNothing) {
  struct Caso {
    const char* archivo;
    int32_t w, h;
    const char16_t* prompt;
    const char16_t* titulo;
  } casos[] = {
      {"grande.png", 700, 300, u"Las dimensiones del archivo de imagen superan los límites (alto x ancho).",
       u"Error de formato archivo imagen"},
      {"abcdefghijklm.png", 10, 10, u"Nombre de archivo de imágen no válido.", u"Insertar imagen"},
  };
  for (const Caso& c : casos) {
    Banco_Widgets b;
    b.canvas.SetBackColor(b.pal(2));
    b.canvas.Cls();
    b.imagenes.archivos[c.archivo] = Cuadricula(c.w, c.h);
    b.Escribe(c.archivo, "");
    const std::u16string nombre = px::utf8_to_utf16(c.archivo);
    Dibuja_Imagen_Widget(b.w, 20, 20, b.canvas, {0, 0}, nombre);
    // With no drawing memory in the context, the second draw shows the message again, hence two
    // boxes.
    Dibuja_Imagen_Widget(b.w, 20, 20, b.canvas, {0, 0}, nombre);
    ASSERT_EQ(b.caja.shown.size(), 2u) << c.archivo;
    EXPECT_EQ(b.caja.shown[0].prompt, c.prompt);
    EXPECT_EQ(b.caja.shown[0].title, c.titulo);
    EXPECT_EQ(b.caja.shown[0].style, 48);
    // A refused image is never decoded.
    EXPECT_EQ(b.imagenes.decodificados, 0);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(b.pixel(x, y), b.pal(2));
  }
}

TEST(ImagenWidget, NamesThatAreNeverOpened) {
  Banco_Widgets b;
  b.imagenes.archivos["x.png"] = Cuadricula(4, 4);
  std::filesystem::create_directories(b.carpeta / "sub");
  b.Escribe("sub/x.png", "");
  // Empty, parent-relative, subfolder names with either separator, "a.p" and a missing file are
  // each dropped before anything is opened, with no message.
  for (const char16_t* n : {u"", u"../x.png", u"sub/x.png", u"sub\\x.png", u"a.p", u"falta.png"})
    Dibuja_Imagen_Widget(b.w, 20, 20, b.canvas, {0, 0}, n);
  EXPECT_EQ(b.imagenes.abiertos.size(), 0u);
  EXPECT_TRUE(b.caja.shown.empty());
}

TEST(ImagenWidget, RefusedImageReportedOncePerImageAndDocument) {
  // The application's drawing keeps what it reported: a redraw (or a zoom
  // step) does not bring the box back for the same image of the same document.
  Banco_Widgets b;
  // The memory keeps which images were reported for which document across draws.
  Memoria_Dibujo_Widgets memoria;
  std::u16string documento = u"/p/001.wgd";
  // A context is built on each call, so changing documento later changes what following calls see.
  auto contexto = [&] {
    Contexto_Widgets w = b.w;
    w.mensajes.Ruta_Documento = documento;
    w.memoria = &memoria;
    return w;
  };
  b.imagenes.archivos["grande.png"] = Cuadricula(700, 300);
  b.imagenes.archivos["otra.png"] = Cuadricula(10, 500);
  b.imagenes.archivos["abcdefghijklm.png"] = Cuadricula(10, 10);
  for (const char* n : {"grande.png", "otra.png", "abcdefghijklm.png"}) b.Escribe(n, "");
  for (int vez = 0; vez < 3; ++vez) {
    Dibuja_Imagen_Widget(contexto(), 20, 20, b.canvas, {0, 0}, u"grande.png");
    // A name differing only in case counts as the same file, so six draws give one box.
    Dibuja_Imagen_Widget(contexto(), 20, 20, b.canvas, {0, 0}, u"GRANDE.PNG");  // the same file
  }
  EXPECT_EQ(b.caja.shown.size(), 1u);
  Dibuja_Imagen_Widget(contexto(), 20, 20, b.canvas, {0, 0}, u"otra.png");
  Dibuja_Imagen_Widget(contexto(), 20, 20, b.canvas, {0, 0}, u"otra.png");
  Dibuja_Imagen_Widget(contexto(), 20, 20, b.canvas, {0, 0}, u"abcdefghijklm.png");
  Dibuja_Imagen_Widget(contexto(), 20, 20, b.canvas, {0, 0}, u"abcdefghijklm.png");
  // otra.png is 500 high, over 432, and the long name fails its check, so each adds one box
  // despite being drawn twice.
  ASSERT_EQ(b.caja.shown.size(), 3u);
  EXPECT_EQ(b.caja.shown[2].title, u"Insertar imagen");
  // Another document reports again.
  documento = u"/p/002.wgd";
  Dibuja_Imagen_Widget(contexto(), 20, 20, b.canvas, {0, 0}, u"grande.png");
  // A new document path reports grande.png again.
  EXPECT_EQ(b.caja.shown.size(), 4u);
  EXPECT_EQ(b.imagenes.decodificados, 0);
}

TEST(ContenidoWidget, LinksOutOfThePageFolderAreNotFollowed) {
  // Files a page names are found in its folder only: a link whose target lies
  // outside is no file (neither opened nor read); one inside is.
  Banco_Widgets b;
  // The outside folder sits next to the page folder, not inside it.
  const std::filesystem::path fuera = b.carpeta.string() + "_fuera";
  std::filesystem::create_directories(fuera);
  std::ofstream(fuera / "005.SIM") << "x";
  std::ofstream(fuera / "f.png") << "x";
  b.Escribe("dentro.png", "");
  b.imagenes.archivos["f.png"] = Cuadricula(2, 2);
  b.imagenes.archivos["vinculo.png"] = Cuadricula(2, 2);
  b.imagenes.archivos["bien.png"] = Cuadricula(2, 2);
  std::filesystem::create_symlink(fuera / "005.SIM", b.carpeta / "005.SIM");
  // An upper-case link name, found through the case-insensitive lookup, points outside the folder.
  std::filesystem::create_symlink(fuera / "f.png", b.carpeta / "VINCULO.PNG");
  // A relative link that stays inside the folder is followed.
  std::filesystem::create_symlink("dentro.png", b.carpeta / "bien.png");
  Carga_Simbolo_Widget(b.w, 5, u"", 0);
  EXPECT_TRUE(b.Error_Carga);
  EXPECT_TRUE(b.lector.leidos.empty());
  Dibuja_Imagen_Widget(b.w, 2, 2, b.canvas, {0, 0}, u"vinculo.png");
  Dibuja_Imagen_Widget(b.w, 2, 2, b.canvas, {0, 0}, u"bien.png");
  // Only the inside link reaches the image source, under the name the page gave.
  EXPECT_EQ(b.imagenes.abiertos, std::vector<std::string>{"bien.png"});
  // The outside folder is removed here; the page folder is not removed in this test.
  std::filesystem::remove_all(fuera);
}

}  // namespace test_contenido

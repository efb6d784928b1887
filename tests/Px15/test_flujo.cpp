// The page byte stream: nibble text, line breaks, reading back, C source and
// putting a written file in place.
#include <sys/stat.h>

#include <functional>

#include "Ayuda.h"
#include "px15/Flujo.h"

namespace test_flujo {

using namespace px15;
using namespace px15_test;

namespace {

std::string escrito(const std::function<void(Flujo_Pantalla&)>& f) {
  Flujo_Pantalla s;
  s.Abre_Flujo("/nonexistent/x.pan", true);
  f(s);
  return s.Contenido();
}

TEST(Flujo, BytesAndWordsAsNibbleText) {
  EXPECT_EQ(escrito([](auto& s) { s.Escribe_Byte(0x64); s.Escribe_Byte(0xF0); }), "64?0");
  EXPECT_EQ(escrito([](auto& s) { s.Escribe_Palabra(639); }), "027?");
  EXPECT_EQ(escrito([](auto& s) { s.Escribe_Palabra(-1); }), "????");
}

TEST(Flujo, LinesOf200CharactersAndABytesAcrossTheBreak) {
  // 99 bytes then a 1-byte title so that the next byte straddles the break.
  std::string t = escrito([](auto& s) {
    s.Escribe_Cadena("%,");
    s.Escribe_Byte(0x11);
    for (int i = 0; i < 99; ++i) s.Escribe_Byte(0x22);
    s.Escribe_Byte(0x33);
  });
  ASSERT_EQ(t.size(), 4u + 200 + 2 + 2);
  EXPECT_EQ(t.substr(4 + 198, 8), "22\r\n33");

  std::string odd = escrito([](auto& s) {
    s.Escribe_Cadena("");
    s.Escribe_Byte(0x0A);  // one byte of 2 characters, then a word: 4 + 198 ...
    for (int i = 0; i < 98; ++i) s.Escribe_Byte(0);
    s.Escribe_Palabra(0);  // characters 199..202: two before, two after the break
    s.Escribe_Byte(0x5A);
  });
  // The word's four characters lie two before and two after the break.
  EXPECT_EQ(odd.substr(odd.size() - 10), "0000\r\n005:");

  // Reading crosses the breaks; un-reading a byte split over a break goes
  // back over both of its characters.
  Flujo_Pantalla r;
  r.Abre_Memoria("X" + std::string(198, '0') + "1\r\n2" + "34");
  EXPECT_EQ(r.Salta_Saltos(), 'X');
  for (int i = 0; i < 99; ++i) r.Lee_Byte();
  EXPECT_EQ(r.Lee_Byte(), 0x12);
  r.Retrocede_Flujo(2);
  EXPECT_EQ(r.Lee_Byte(), 0x12);
  EXPECT_EQ(r.Lee_Byte(), 0x34);
}

TEST(Flujo, ReadsAndTheEndOfTheFile) {
  Flujo_Pantalla r;
  r.Abre_Memoria("027?????64");
  EXPECT_EQ(r.Lee_Palabra(), 639);
  EXPECT_EQ(r.Lee_Palabra(), -1);
  EXPECT_EQ(r.Lee_Byte(), 0x64);
  EXPECT_EQ(r.Lee_Byte(), -1);
  EXPECT_FALSE(r.Corrupto());
  // Stepping back after reading the end does not move: the end is met again.
  r.Retrocede_Flujo(2);
  EXPECT_EQ(r.Lee_Byte(), -1);

  struct Caso {
    const char* texto;
    bool palabra;
  } casos[] = {{"6", false}, {"01\r\n2", true}, {"", true}};
  for (const auto& c : casos) {
    Flujo_Pantalla s;
    s.Abre_Memoria(c.texto);
    if (c.palabra)
      s.Lee_Palabra();
    else
      EXPECT_EQ(s.Lee_Byte(), -1);
    EXPECT_TRUE(s.Corrupto()) << c.texto;
  }
}

TEST(Flujo, RewritingAtAMarkReplacesExactlyOneByte) {
  // The marked byte lies on both sides of a line break.
  std::string t = escrito([](auto& s) {
    s.Escribe_Cadena("");
    s.Escribe_Byte(1);
    for (int i = 0; i < 98; ++i) s.Escribe_Byte(0);
    s.Escribe_Cadena("");  // back to column 0
    for (int i = 0; i < 99; ++i) s.Escribe_Byte(0);
    s.Columna = 199;
    auto m = s.Marca_Flujo();
    s.Escribe_Byte(0);  // "0" ends the line, "0" starts the next
    s.Escribe_Byte(0x77);
    s.Cortar_Lineas = false;
    auto fin = s.Marca_Flujo();
    s.Vuelve_A_Marca(m);
    s.Escribe_Byte(0xAB);
    s.Vuelve_A_Marca(fin);
    s.Cortar_Lineas = true;
    s.Escribe_Byte(0x11);
  });
  EXPECT_NE(t.find(":\r\n;7711"), std::string::npos) << t.substr(t.size() - 12);
}

TEST(Flujo, CSourceBlocks) {
  Flujo_Pantalla s;
  s.Abre_Flujo("/nonexistent/x.c", true, true);
  s.Escribe_Texto_C("const int 1[] = {");
  for (int b : {0x64, 0x0C, 0x32}) s.Escribe_Byte(b);
  s.Vacia_Bloque_C();
  EXPECT_EQ(s.Contenido(), "const int 1[] = {\r\n\t0x640c3200, ");

  Flujo_Pantalla t;
  t.Abre_Flujo("/nonexistent/x.c", true, true);
  for (int i = 0; i < 17; ++i) t.Escribe_Byte(i);
  t.Escribe_Texto_C("");  // full blocks are out, the 17th byte is in hand
  EXPECT_EQ(t.Contenido(), "\r\n\t0x00010203, 0x04050607, 0x08090a0b, 0x0c0d0e0f, ");
  // A mark inside the written-out region still rewrites in place.
  auto m = t.Marca_Flujo();
  t.Escribe_Byte(0x20);
  t.Vuelve_A_Marca(m);
  t.Escribe_Byte(0x99);
  t.Vacia_Bloque_C();
  EXPECT_EQ(t.Contenido().substr(t.Contenido().size() - 15), "\r\n\t0x10990000, ");
}

TEST(Flujo, ClosingReplacesTheTargetOnlyWhenComplete) {
  Carpeta c;
  std::string destino = c / "005.pan";
  Escribe(destino, "viejo");
  {
    Flujo_Pantalla s;
    ASSERT_EQ(s.Abre_Flujo(destino, true), 0);
    s.Escribe_Byte(0x41);
    EXPECT_EQ(Lee(destino), "viejo");  // nothing on disk before closing
    EXPECT_EQ(s.Cierra_Flujo(), 0);
  }
  EXPECT_EQ(Lee(destino), "41");

  // A read-only target keeps its contents; a missing folder fails; neither
  // leaves a temporary file behind.
  ::chmod(destino.c_str(), 0444);
  Flujo_Pantalla s;
  s.Abre_Flujo(destino, true);
  s.Escribe_Byte(0x42);
  EXPECT_LT(s.Cierra_Flujo(), 0);
  EXPECT_EQ(Lee(destino), "41");
  s.Abre_Flujo(c / "no/such/005.pan", true);
  s.Escribe_Byte(0x42);
  EXPECT_LT(s.Cierra_Flujo(), 0);
  int ficheros = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(c.dir)) ++ficheros;
  EXPECT_EQ(ficheros, 1);
}

TEST(Flujo, WordsOf32BitsAndByteTextsCountAndBreakLines) {
  Flujo_Pantalla s;
  s.Abre_Flujo("/nonexistent/x.wgd", true);
  s.Escribe_Byte(110);
  s.Escribe_Palabra(0);
  EXPECT_EQ(s.Contenido(), "6>0000");
  EXPECT_EQ(s.Caracteres, 6);
  s.Escribe_Doble_Palabra(0x89ABCDEFu);
  EXPECT_EQ(s.Contenido(), "6>000089:;<=>?");
  EXPECT_EQ(s.Caracteres, 14);
  // A 16-byte text: 32 counted characters, then a line end that is not.
  s.Escribe_Cadena_Hex("AB" + std::string(14, ' '));
  std::string blancos;
  for (int i = 0; i < 14; ++i) blancos += "20";
  EXPECT_EQ(s.Contenido().substr(14), "4142" + blancos + "\r\n");
  EXPECT_EQ(s.Caracteres, 46);
  EXPECT_EQ(s.Columna, 0);
  // 100 bytes fill a line exactly; the text's line end still follows, so a
  // text ending a full line leaves an empty line.
  for (int i = 0; i < 99; ++i) s.Escribe_Byte(0);
  s.Escribe_Cadena_Hex(std::string(1, '\x7F'));
  EXPECT_EQ(s.Contenido().substr(s.Contenido().size() - 8), "007?\r\n\r\n");
  EXPECT_EQ(s.Caracteres, 246);
  // Line wrap off: characters are neither counted nor broken.
  s.Cortar_Lineas = false;
  const std::string antes = s.Contenido();
  s.Escribe_Doble_Palabra(0x12345678u);
  s.Escribe_Palabra(0x1234);
  EXPECT_EQ(s.Contenido(), antes + "123456781234");
  EXPECT_EQ(s.Caracteres, 246);
  EXPECT_EQ(s.Columna, 0);

  // A 32-bit word across a line break.
  std::string t = escrito([](auto& f) {
    for (int i = 0; i < 98; ++i) f.Escribe_Byte(0);
    f.Escribe_Doble_Palabra(0x01020304u);
  });
  EXPECT_EQ(t.substr(192), "00000102\r\n0304");
}

TEST(Flujo, ReadingWordsOf32BitsAndByteTexts) {
  Flujo_Pantalla r;
  r.Abre_Memoria("0000\r\n0100" "????????" "41420\n000" "2020202020202020" "2020202020202020"
                 "41" "20" "00" "42" "7");
  EXPECT_EQ(r.Lee_Doble_Palabra(), 256u);
  EXPECT_EQ(r.Lee_Doble_Palabra(), 0xFFFFFFFFu);
  EXPECT_EQ(r.Lee_Cadena_Hex(4), "AB");     // trailing blanks and NULs go
  EXPECT_EQ(r.Lee_Cadena_Hex(16), "");      // 16 blanks
  EXPECT_EQ(r.Lee_Cadena_Hex(4), "A");      // cut at the NUL, then trimmed
  EXPECT_FALSE(r.Corrupto());
  // The file ends inside the text: what was read is kept, the stream is corrupt.
  EXPECT_EQ(r.Lee_Cadena_Hex(16), "");
  EXPECT_TRUE(r.Corrupto());

  // The end of the file inside a 32-bit word, or before the n-th byte of a
  // text even at a byte boundary, marks the stream corrupt.
  struct Caso {
    const char* texto;
    bool doble;
    const char* leido;
  } casos[] = {{"0000000", true, ""}, {"", true, ""}, {"4142", false, "AB"}, {"414", false, "A"}};
  for (const auto& c : casos) {
    Flujo_Pantalla s;
    s.Abre_Memoria(c.texto);
    if (c.doble)
      EXPECT_EQ(s.Lee_Doble_Palabra(), 0u) << c.texto;
    else
      EXPECT_EQ(s.Lee_Cadena_Hex(3), c.leido) << c.texto;
    EXPECT_TRUE(s.Corrupto()) << c.texto;
    EXPECT_EQ(s.Lee_Byte(), -1) << c.texto;
  }
}

TEST(Flujo, ReadingAgainFromAMark) {
  Flujo_Pantalla r;
  r.Abre_Memoria("01\r\n0203");
  EXPECT_EQ(r.Lee_Byte(), 1);
  const Marca_Flujo_Pos m = r.Marca_Flujo();
  EXPECT_EQ(r.Lee_Palabra(), 0x0203);
  EXPECT_EQ(r.Lee_Palabra(), 0);  // cut: corrupt
  EXPECT_TRUE(r.Corrupto());
  r.Vuelve_A_Marca(m);
  EXPECT_FALSE(r.Corrupto());
  EXPECT_EQ(r.Lee_Palabra(), 0x0203);
  // A mark taken on a corrupt stream brings the corrupt mark back with it.
  r.Marca_Corrupto();
  const Marca_Flujo_Pos n = r.Marca_Flujo();
  r.Vuelve_A_Marca(n);
  EXPECT_TRUE(r.Corrupto());
}

TEST(Flujo, PathParts) {
  EXPECT_EQ(Carpeta_Archivo("/a/b/007.pan"), "/a/b/");
  EXPECT_EQ(Carpeta_Archivo("c:\\x\\007.pan"), "c:\\x\\");
  EXPECT_EQ(Carpeta_Archivo("007.pan"), "");
  EXPECT_EQ(Nombre_Archivo("/a/b.c/page12.c"), "page12.c");
  EXPECT_EQ(Sin_Extension("page12.c"), "page12");
  EXPECT_EQ(Sin_Extension("abc"), "abc");
}

}  // namespace

}  // namespace test_flujo

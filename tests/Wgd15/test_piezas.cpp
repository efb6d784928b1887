// The codec's pieces: widget objects, LED-bar geometry, number formats.
#include <gtest/gtest.h>

#include "Mapeo.h"
#include "Objeto_Widget.h"

namespace test_piezas {

using namespace wgd;

// Widget_Defecto fills an object for a kind and parent, and its bool picks one of two sets of
// defaults. With false, a value gets FL_TABSTOP, parent 7 and the DEF format; with true, no flags,
// parent 0 and FMT(3,4).
TEST(ObjetoWidget, DefaultsDependOnThePageKind) {
  Objeto_Widget o;
  Widget_Defecto(o, T_VALOR, 7, false);
  EXPECT_EQ(o.flags, FL_TABSTOP);
  EXPECT_EQ(o.padre, 7);
  EXPECT_EQ(o.formato_def, "DEF_FMT_COTA_PADBLANKS(5,4)");
  Widget_Defecto(o, T_VALOR, 7, true);
  EXPECT_EQ(o.flags, 0);
  EXPECT_EQ(o.padre, 0);
  EXPECT_EQ(o.formato_def, "FMT(3,4)");
  Widget_Defecto(o, T_TITULO, 7, true);
  EXPECT_EQ(o.num_texto, 999);
  EXPECT_EQ(o.offset_x, 0);
  Widget_Defecto(o, T_TITULO, 7, false);
  EXPECT_EQ(o.num_texto, 1);
  EXPECT_EQ(o.offset_y, 2);
  o.caja = {10, 10, 59, 29};
  o.marco = 3;
  // Box 10,10 to 59,29 with frame 3: inclusive size 50 by 20 shrinks by 4 each way, giving 46 by
  // 16 at 12,12.
  const Rect r = Rectangulo_Interior(o);
  EXPECT_EQ(r.x, 12);
  EXPECT_EQ(r.y, 12);
  EXPECT_EQ(r.w, 46);
  EXPECT_EQ(r.h, 16);
}

TEST(ObjetoWidget, LedBarGeometry) {
  Objeto_Widget o;
  Widget_Defecto(o, T_BARRA, 0, false);
  o.caja = {0, 0, 99, 19};
  Calcula_Barra_Leds(o);
  EXPECT_EQ(o.zonas, 3);
  // A box 0..99 by 0..19 gives scale 97/1000 and three zones with limits 49, 73 and 97.
  EXPECT_DOUBLE_EQ(o.escala, 97.0 / 1000.0);
  EXPECT_EQ(o.limites[0], 49);
  EXPECT_EQ(o.limites[1], 73);
  EXPECT_EQ(o.limites[2], 97);

  // Positions 10, 10, 5, 0 leave one zone. The second position becomes 110 and the third
  // undefined, so the first and last limits coincide.
  o.posiciones = {10, 10, 5, 0};
  Calcula_Barra_Leds(o);
  EXPECT_EQ(o.zonas, 1);
  EXPECT_EQ(o.posiciones[1], 110);
  EXPECT_EQ(o.posiciones[2], POSICION_INDEFINIDA);
  EXPECT_EQ(o.limites[0], o.limites[2]);

  o.posiciones = {0, 500, 750, 1000};
  o.tipo_barra = 13;
  Calcula_Barra_Leds(o);
  EXPECT_EQ(o.paso_nivel, 9);
  EXPECT_EQ(o.inicio, 4);
  EXPECT_EQ(o.limites[2], 89 + 4);  // length 98 - 8, scale 89 / 1000

  o.tipo_barra = 22;
  o.flags_barra = LB_3D;
  o.caja = {0, 0, 101, 19};  // inner length 100, cut to 96
  Calcula_Barra_Leds(o);
  EXPECT_DOUBLE_EQ(o.escala, 95.0 / 1000.0);
  // Each LED entry checked here equals the matching zone limit shifted right by 4.
  EXPECT_EQ(o.leds[2], o.limites[2] >> 4);

  // Degenerate and extreme bars: no division by zero, no overflow.
  o.caja = {0, 0, -5, -5};
  o.posiciones = {2147483600, 0, 0, 0};
  o.margen = 300;
  Calcula_Barra_Leds(o);
  EXPECT_EQ(o.posiciones[1], 2147483647);
  // Only that these extreme boxes finish is checked.
  o.caja = {-2147483647, 0, 2147483647, 0};
  o.marco = 99;
  Calcula_Barra_Leds(o);
}

TEST(ObjetoWidget, TheDocument) {
  // Help goes to the first widget with that identifier that takes help.
  Documento_WGD d(false);
  Objeto_Widget e, v;
  Widget_Defecto(e, T_ESTATICO, 7, false);
  Widget_Defecto(v, T_VALOR, 7, false);
  e.id = v.id = 4;
  EXPECT_EQ(d.Anade_Objeto_Widget(e, false), 1);
  EXPECT_EQ(d.Anade_Objeto_Widget(v, false), 2);
  d.Asigna_Ayuda_Widget(4, 9);
  EXPECT_EQ(d.Lista_Objetos[0].objeto.ayuda, 0);
  EXPECT_EQ(d.Lista_Objetos[1].objeto.ayuda, 9);
  // Emptied: no page number, serial numbers start again.
  d.numero_pagina = 7;
  d.Vacia();
  EXPECT_EQ(d.numero_pagina, -1);
  // After Vacia the page number is -1 and serial numbers start again at 1.
  EXPECT_EQ(d.Anade_Objeto_Widget(e, false), 1);
}

TEST(Formatos, WordsWrittenFromFormatTexts) {
  const std::pair<const char*, uint32_t> casos[] = {
      {"DEF_FMT_COTA_PADBLANKS(5,4)", 0x4560},  {"DEF_FMT_INT_NOPAD(3)", 0x0380},
      {"DEF_FMT_BIN_PADZEROS(20)", 0x00025002}, {"DEF_FMT_ASC(7)", 0x0182},
      {"DEF_FMT_COTA_NOPAD(3,0)", 0x43A0},      {"DEF_FMT_UINT_NOPAD(8)", 0x0182},
      {"DEF_FMT_COTA_MIN(5,2)", 0x25B0},        {"DEF_FMT_BIN_NOPAD(7)", 0x00020782},
      {"DEF_FMT_COTAU_NOPAD(", 0x44A2},         {"FMT(3,4)", 0x0182},
  };
  // Palabra_Formato maps each format text to its word; even the unfinished COTAU_NOPAD( text gives
  // one.
  for (const auto& [texto, palabra] : casos) EXPECT_EQ(Palabra_Formato(texto), palabra) << texto;
}

TEST(Formatos, WordsReadBack) {
  struct Caso {
    uint32_t palabra;
    int32_t formato, entero, decimales;
    const char* texto;
  };
  const Caso casos[] = {
      {1u << 18, 18, 32, 0, "DEF_FMT_BIN_PADZEROS(32)"},
      {(1u << 18) | 0x1300, 18, 3, 0, "DEF_FMT_BIN_PADZEROS(3)"},
      {(1u << 18) | 0x1000, 18, 16, 0, "DEF_FMT_BIN_PADZEROS(16)"},
      {0x45A0, 7, 5, 4, "DEF_FMT_COTA_NOPAD(5,4)"},
      {0x25B0, 10, 5, 2, "DEF_FMT_COTA_MIN(5,2)"},
      {0x34B2, 14, 4, 3, "DEF_FMT_COTAU_MIN(4,3)"},
      {0x10000 | 0x0440, 20, 4, 0, "DEF_FMT_HEX_PADBLANKS(4)"},
      {0x2000, 24, 0, 0, "DEF_FMT_FLOT_PADZEROS()"},
      {0x0342, 5, 3, 0, "DEF_FMT_UINT_PADBLANKS(3)"},
  };
  // Decodifica_Formato splits a word into kind, integer and decimal digits, and Texto_Formato
  // prints it. A binary word with no width reads as 32.
  for (const Caso& c : casos) {
    const Formato_Numero f = Decodifica_Formato(c.palabra);
    EXPECT_EQ(f.formato, c.formato) << c.texto;
    EXPECT_EQ(f.entero, c.entero) << c.texto;
    EXPECT_EQ(f.decimales, c.decimales) << c.texto;
    EXPECT_EQ(Texto_Formato(c.palabra), c.texto);
  }
}

TEST(Formatos, DefTextsIntoRecordFields) {
  struct Caso {
    const char* texto;
    int32_t formato;
    int16_t entero, decimales;
  };
  const Caso casos[] = {
      {"DEF_FMT_COTA_PADBLANKS(5)", 8, 5, 77},  // no second argument: decimals stay
      {"DEF_FMT_COTA_NOPAD(5,0)", 1, 5, 0},     {"DEF_FMT_HEX_NOPAD(4)", 0, 77, 1},
      {"DEF_FMT_INT_PADZEROS(9)", 3, 1, 77},    {"DEF_FMT_COTAU_MIN(2,3)", 14, 2, 3},
      {"DEF_FMT_ROT_PADBLANKS(3,0)", 2, 3, 0},  {"nonsense", 0, 77, 1},
      {"DEF_FMT_COTA_MIN", 10, 77, 77},
  };
  // Lee_Formato_DEF sets only what the text supplies: an argument it does not find leaves the
  // caller's 77 in place. Text it does not know gives format 0 and decimals 1.
  for (const Caso& c : casos) {
    int32_t f = -5;
    int16_t e = 77, d = 77;
    Lee_Formato_DEF(c.texto, f, e, d);
    EXPECT_EQ(f, c.formato) << c.texto;
    EXPECT_EQ(e, c.entero) << c.texto;
    EXPECT_EQ(d, c.decimales) << c.texto;
  }
  EXPECT_EQ(Texto_Formato_Valor(8, 5, 4), "DEF_FMT_COTA_PADBLANKS(5,4)");
  EXPECT_EQ(Texto_Formato_Valor(1, 3, 0), "DEF_FMT_INT_NOPAD(3)");
  // A kind with no name gives only the bracketed digits.
  EXPECT_EQ(Texto_Formato_Valor(99, 3, 0), "(3)");
}

TEST(Nombres, PageNumbersAndLeadingNumbers) {
  const std::pair<const char*, int32_t> casos[] = {
      {"/a/abc.wgd", 0}, {"/a/256.wgd", 256}, {"-1.wgd", -1}, {"/a/b.c/007.def", 7}, {"/a/12", 12},
      {"C:\\p\\ 015.WGD", 15}, {"99999999999999.wgd", 2147483647}, {"/a/12.x.wgd", 12},
  };
  for (const auto& [ruta, n] : casos) EXPECT_EQ(Numero_Pagina(ruta), n) << ruta;
  EXPECT_EQ(Numero_Inicial(std::string_view("  +42abc")), 42);
  EXPECT_EQ(Numero_Inicial(std::u16string_view(u"x")), 0);
  // Colour 23 goes to a VB value that maps back to 0, and 40 passes through Color_VB unchanged.
  EXPECT_EQ(Color_CNC(Color_VB(23)), 0);
  EXPECT_EQ(Color_VB(7), 0xC0C0C0);
  EXPECT_EQ(Color_CNC(0x808080), 8);
  EXPECT_EQ(Color_VB(40), 40);
}

}  // namespace test_piezas

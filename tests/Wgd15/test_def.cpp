// DEF text: exact lines and reading them back.
#include <gtest/gtest.h>

#include "Codec.h"
#include "Viaje.h"
#include "wgd15/Wgd15.h"

namespace test_def {

using namespace prueba;

namespace {

// The default palette; expected lines name colours by index into it, and index 7 is written as
// GRIS_CL.
const auto pal = pic::Paleta_Defecto();

// Writes the records as DEF text using the same leading arguments, true and 7, that Lee reads
// with, and an empty page record. The result code goes to r. The hay flag is dropped, so callers
// judge the outcome only by r.
std::string Codifica(const Registros& rs, int32_t& r) {
  Registro_Widget p{};
  std::string out;
  bool hay = false;
  r = wgd::Codifica_Datos(true, 7, rs.r.data(), rs.cuenta(), p, 0, out, hay);
  return out;
}

// Reads texto into leidos, which must already hold room for every record, because the reader
// writes straight into its array; callers give 501. The count goes to n and the result code is
// returned. Without a modelo pointer a local stands in, and the page record read is dropped.
int32_t Lee(const std::string& texto, Registros& leidos, int32_t& n, int16_t* modelo = nullptr) {
  int16_t m = 0;
  Registro_Widget pag{};
  return wgd::Decodifica_Datos(texto, true, 7, leidos.r.data(), &n, &pag, modelo ? modelo : &m);
}

}  // namespace

// A window holding one static: checks the exact text, define line included, then reads it back and
// compares each record with what a DEF round trip should leave.
TEST(DefTexto, WindowWithAStatic) {
  Registros rs;
  rs.r.push_back(Widget(8, true, 1, 0, 0, 640, 432));
  rs[0].BColor = pal[7];  // library index 8: GRIS_CL
  rs.r.push_back(Widget(2, true, 5, 10, 10, 80, 20));
  // In the expected line, Tabstop -1 shows as WGFL_TABSTOP, Marco 3 as WGFR_RELIEVE and Align 2 as
  // WGTX_CENTER. Padre 1 puts the static inside window 1, at 0,0, so 10,10 stays 10,10.
  rs[1].BColor = pal[7], rs[1].Marco = 3, rs[1].Tabstop = -1, rs[1].Align = 2, rs[1].Padre = 1;
  pic::Asigna_Texto(rs[1].Texto, u"Static");
  // Text Static with number 12 gives the line defining Static as CUSTOMTXT(12), and the static
  // line then names its text as Static.
  pic::Asigna_Texto(rs[1].NTexto, u"12");
  int32_t r = 0;
  const std::string t = Codifica(rs, r);
  EXPECT_EQ(r, WGD15_ESCRITO);
  // Defines come first, then the window, its child, its help table (only the leading 0, since no
  // widget has help) and the line ending window 1.
  EXPECT_EQ(t,
            "#define\t\tStatic\t\tCUSTOMTXT(12)\n"
            "WG_WINDOW(wgen,1,0,0,0,640,432,GRIS_CL,WGFR_NADA);\n"
            "WG_STATIC(5,WGFL_TABSTOP,10,10,80,20,GRIS_CL,WGFR_RELIEVE,1,NEGRO,WGST_TEXT,WGTX_CENTER,Static);\n"
            "WG_HLPTBL2(0);\n"
            "WG_ENDWINDOW(1);\n");
  Registros leidos(501);
  int32_t n = 0;
  ASSERT_EQ(Lee(t, leidos, n), WGD15_LEIDO);
  ASSERT_EQ(n, 2);
  Compara(Tras_Viaje(rs[0], Forma::DEF), leidos[0], "window");
  Compara(Tras_Viaje(rs[1], Forma::DEF), leidos[1], "static");
}

// One widget of each kind, each with a few fields changed. Its line must appear verbatim, and
// reading it back must give what a DEF round trip predicts.
TEST(DefTexto, OneLineOfEachKind) {
  struct Caso {
    int tipo;
    void (*ajusta)(Registro_Widget&);
    const char* linea;
  };
  const std::vector<Caso> casos = {
      {1, [](Registro_Widget& r) { pic::Asigna_Texto(r.Texto, u"Title"); r.OffsetX = 1; r.ColorSombra = pal[7]; },
       "WG_TITLE(0,0,1,2,30,40,GRIS_CL,WGFR_NADA,1,GRIS_CL,NEGRO,1,0,Title);"},
      {2, [](Registro_Widget& r) { r.Grafico = 2; pic::Asigna_Texto(r.NImagen, u"A.PNG"); },
       "WG_STATIC(0,0,1,2,30,40,GRIS_CL,WGFR_NADA,1,NEGRO,WGST_BMP,WGTX_LEFT,A.PNG);"},
      {3, [](Registro_Widget& r) { r.Formato = 8; r.FormatoEntero = 5; r.FormatoDecimal = 4; r.Estado = 1; },
       "WG_VALUE2(9,WGFL_HELP,1,2,30,40,GRIS_CL,WGFR_NADA,1,NEGRO,WGTX_LEFT,DEF_FMT_COTA_PADBLANKS(5,4),WGFR_NADA,GRIS_OS,NEGRO,1);"},
      {4, [](Registro_Widget& r) { pic::Asigna_Texto(r.Texto, u"Off"); pic::Asigna_Texto(r.TxtOn, u"On"); r.Estado = -1; },
       "WG_BUTTON(9,0,1,2,30,40,GRIS_CL,WGFR_NADA,On,Off,WGBT_ON,WGBT_TEXT,NEGRO,NEGRO);"},
      {4, [](Registro_Widget& r) { r.Grafico = 2; pic::Asigna_Texto(r.NImagen, u"B0.PNG"); pic::Asigna_Texto(r.NImagenOn, u"B1.PNG"); },
       "WG_BUTTON(9,0,1,2,30,40,GRIS_CL,WGFR_NADA,B1.PNG,B0.PNG,WGBT_OFF,WGBT_BMP,NEGRO,NEGRO);"},
      {5, [](Registro_Widget& r) { r.MarcoAct = 3; r.FColorAct = pal[12]; },
       "WG_RADIOBT(9,WGFL_HELP,1,2,30,40,GRIS_CL,WGFR_NADA,WGFR_RELIEVE,ROJO_CL);"},
      {6, [](Registro_Widget& r) { pic::Asigna_Texto(r.Texto, u"Ms"); r.Estado = 999; r.Helptxt = 3; },
       "WG_MSTATIC2(9,WGFL_HELP,1,2,30,40,GRIS_CL,WGFR_NADA,1,NEGRO,WGST_TEXT,WGTX_LEFT,Ms,WGVL_UNDEFINED,WGFR_NADA,GRIS_OS,NEGRO);"},
      {7, [](Registro_Widget& r) { r.Tipo_Barra = 21; r.Efecto_3D = -1; r.Color_Match = -1; r.Pos[3] = 0; r.Pos[4] = 0; r.Margen = 7; },
       "WG_LEDBAR(9,0,1,2,30,40,GRIS_CL,WGFR_NADA,WGLB_L2R,WGLB_LED2,WGLB_MG_BOTH,7,0,500,WGVL_UNDEFINED,WGVL_UNDEFINED,VERDE,AMARILLO,ROJO_CL,MAGENTA,WGLB_MATCH|WGLB_3D);"},
      {8, [](Registro_Widget& r) { r.Notify = -1; r.Transp = -1; r.Disabled = -1; },
       "WG_WINDOW(wgen,9,WGFL_NOTIFY|WGFL_TRANSP|WGFL_DISABLED,1,2,30,40,GRIS_CL,WGFR_NADA);"},
      {9, [](Registro_Widget& r) { r.Align = 2; r.FColor = pal[20]; },
       "WG_TEXT(9,0,1,2,30,40,GRIS_CL,WGFR_NADA,1,20,WGTX_CENTER);"},
      {10, [](Registro_Widget& r) { r.Marco = 14; }, "WG_TXTEDIT(9,0,1,2,30,40,GRIS_CL,WGFR_SIMPLEG);"},
      {11, [](Registro_Widget& r) { r.ColorSombra = pal[4]; r.FColor = pal[15]; },
       "WG_LIST(9,WGFL_HELP,1,2,30,40,GRIS_CL,WGFR_NADA,BLANCO,ROJO,NEGRO);"},
  };
  for (const Caso& c : casos) {
    Registros rs;
    // Titles and statics (kinds 1 and 2) get identifier 0 and every other kind 9, which is the
    // first number of each expected line.
    rs.r.push_back(Widget(c.tipo, true, c.tipo == 1 || c.tipo == 2 ? 0 : 9, 1, 2, 30, 40));
    rs[0].BColor = pal[7];
    c.ajusta(rs[0]);
    int32_t r = 0;
    const std::string t = Codifica(rs, r);
    // A help number outside every window's help table is reported as left out.
    ASSERT_EQ(r, rs[0].Helptxt != 0 ? WGD15_ESCRITO_CON_OMISIONES : WGD15_ESCRITO) << c.linea;
    // Searching for the line plus its newline makes a match end exactly where the expected line
    // ends.
    EXPECT_NE(t.find(std::string(c.linea) + "\n"), std::string::npos) << t;
    Registros leidos(501);
    int32_t n = 0;
    ASSERT_EQ(Lee(t, leidos, n), WGD15_LEIDO) << c.linea;
    ASSERT_EQ(n, 1);
    Registro_Widget esperado = rs[0];
    esperado.Helptxt = 0;  // help numbers travel only in a window's help table
    Compara(Tras_Viaje(esperado, Forma::DEF), leidos[0], c.linea);
  }
}

// A window holds a button box with a button, and a value with a tag and help number 77; a static
// sits outside every window. Checks container-relative positions, the tag define and the help
// table.
TEST(DefTexto, ContainersDefinesAndHelp) {
  Registros rs;
  rs.r.push_back(Widget(8, true, 1, 20, 10, 600, 400));
  rs.r.push_back(Widget(5, true, 2, 100, 50, 80, 80));
  rs[1].Padre = 1;
  rs.r.push_back(Widget(4, true, 3, 110, 60, 20, 10));
  rs[2].Padre = 2;
  pic::Asigna_Texto(rs[2].Texto, u"Uno");
  pic::Asigna_Texto(rs[2].TxtOn, u"UnoOn");
  pic::Asigna_Texto(rs[2].NTexto, u"40");
  pic::Asigna_Texto(rs[2].NTextoOn, u"41");
  rs.r.push_back(Widget(3, true, 5, 30, 30, 40, 10));
  rs[3].Padre = 1, rs[3].Helptxt = 77;
  // The tag gives the value a name: a define maps VALOR_X to identifier 5, and the value line uses
  // the name instead of the number.
  pic::Asigna_Texto(rs[3].Tag, u"VALOR_X");
  // Identifier 0 and no Padre keep this static outside the window, and it is written with absolute
  // coordinates.
  rs.r.push_back(Widget(2, true, 0, 5, 5, 10, 10));  // outside any window
  pic::Asigna_Texto(rs[4].Texto, u"Suelto");
  int32_t r = 0;
  const std::string t = Codifica(rs, r);
  EXPECT_NE(t.find("#define\t\tVALOR_X\t\t5\n"), std::string::npos);
  // The box at 100,50 inside the window at 20,10 is written at 80,40.
  EXPECT_NE(t.find("WG_RADIOBT(2,WGFL_HELP,80,40,80,80,"), std::string::npos);
  // The button is written relative to its box: 110-100 and 60-50 give 10,10.
  EXPECT_NE(t.find("WG_BUTTON(3,0,10,10,20,10,"), std::string::npos);
  // The box is closed before the value, which is written relative to the window: 30-20 and 30-10
  // give 10,20.
  EXPECT_NE(t.find("WG_ENDRADIOBT(2);\nWG_VALUE2(VALOR_X,WGFL_HELP,10,20,"), std::string::npos);
  // The window's table holds the pair identifier 5, help 77 after the leading 0, just before the
  // window ends.
  EXPECT_NE(t.find("WG_HLPTBL2(0,5,77);\nWG_ENDWINDOW(1);\n"), std::string::npos);
  EXPECT_NE(t.find("WG_STATIC(0,0,5,5,"), std::string::npos);
  Registros leidos(501);
  int32_t n = 0;
  ASSERT_EQ(Lee(t, leidos, n), WGD15_LEIDO);
  ASSERT_EQ(n, 5);
  // Records may come back in another order, so each one read is paired with the original that has
  // the same identifier and kind.
  for (int i = 0; i < 5; ++i) {
    const Registro_Widget& d = leidos[i];
    int k = 0;
    while (rs[k].ID != d.ID || rs[k].Tipo != d.Tipo) ++k;
    Compara(Tras_Viaje(rs[k], Forma::DEF), d, "widget " + std::to_string(k));
  }
}

// Unusual input, each case with its result code and record count. A blank line or unknown word in
// mid-file stops reading with WGD15_LECTURA_PARCIAL, keeping what came before. Trailing blanks,
// CRLF ends, a cut line, huge numbers, long tokens and bad help pairs still give a full read.
TEST(DefTexto, ReadingOddFiles) {
  struct Caso {
    const char* nombre;
    std::string texto;
    int32_t resultado, cuenta;
  };
  const std::string estatico = "WG_STATIC(5,0,1,1,10,10,NEGRO,WGFR_NADA,1,NEGRO,WGST_TEXT,WGTX_LEFT,T);\n";
  const std::vector<Caso> casos = {
      {"empty file", "", WGD15_LEIDO, 0},
      {"trailing blank lines", estatico + "\r\n\n  \n", WGD15_LEIDO, 1},
      {"empty line in the middle", estatico + "\n" + estatico, WGD15_LECTURA_PARCIAL, 1},
      {"unknown word", estatico + "WG_NOPE(1);\n" + estatico, WGD15_LECTURA_PARCIAL, 1},
      {"windows line ends", "#define\t\tT\t\tCUSTOMTXT(3)\r\n" + estatico.substr(0, estatico.size() - 1) + "\r\n",
       WGD15_LEIDO, 1},
      {"value line followed by another", "WG_VALUE2(1,0,0,0,9,9,NEGRO,WGFR_NADA,1,NEGRO,WGTX_LEFT,DEF_FMT_INT_NOPAD(3),"
                                         "WGFR_NADA,NEGRO,NEGRO,0);\n" + estatico, WGD15_LEIDO, 2},
      {"cut line", "WG_LEDBAR(1,0,0", WGD15_LEIDO, 1},
      {"huge numbers", "WG_STATIC(99999999999,0,99999999999,-99999999999,99999999999,5,999,77,9,NEGRO,"
                       "WGST_TEXT,WGTX_LEFT,T);\n", WGD15_LEIDO, 1},
      {"long tokens", "WG_STATIC(" + std::string(5000, 'N') + ",0,1,1,10,10,NEGRO,WGFR_NADA,1,NEGRO,WGST_TEXT,WGTX_LEFT," +
                          std::string(5000, 'T') + ");\n#define " + std::string(900, 'D') + " " + std::string(900, '1') + "\n",
       WGD15_LEIDO, 1},
      {"help table with bad pairs", estatico + "WG_HLPTBL2(0,5,300,5,3);\n", WGD15_LEIDO, 1},
  };
  for (const Caso& c : casos) {
    Registros leidos(501);
    // n starts at -1, so the empty file must set it to 0 itself.
    int32_t n = -1;
    EXPECT_EQ(Lee(c.texto, leidos, n), c.resultado) << c.nombre;
    EXPECT_EQ(n, c.cuenta) << c.nombre;
  }
}

TEST(DefTexto, NumbersBeyondTheRecordFieldsAreHeldAtTheirEnds) {
  // Identifiers wider than 16 bits used to wrap (65541 became 5, the static's
  // own number; 99999999999 became -1), and a box spanning the whole 32-bit
  // range came back with width 0.
  const std::string texto =
      "WG_RADIOBT(99999999999,0,1,1,10,10,NEGRO,WGFR_NADA,WGFR_NADA,NEGRO);\n"
      "WG_BUTTON(1,0,1,1,5,5,NEGRO,WGFR_2OFF,On,Off,WGBT_ON,WGBT_TEXT,NEGRO,NEGRO);\n"
      "WG_ENDRADIOBT(99999999999);\n"
      "WG_STATIC(5,0,1,1,10,10,NEGRO,WGFR_NADA,1,NEGRO,WGST_TEXT,WGTX_LEFT,T);\n"
      "WG_LEDBAR(65541,0,1,1,10,10,NEGRO,WGFR_NADA,0,0,0,100,-1,-1,NEGRO,NEGRO,NEGRO,NEGRO,1,0);\n"
      "WG_STATIC(6,0,-99999999999,0,99999999999,5,NEGRO,WGFR_NADA,1,NEGRO,WGST_TEXT,WGTX_LEFT,T);\n";
  Registros leidos(501);
  int32_t n = 0;
  // The result code is not checked here, only the records.
  Lee(texto, leidos, n);
  // Six widget lines give five records: the help is not involved, but the ENDRADIOBT line adds
  // none and the five widget lines each add one.
  ASSERT_EQ(n, 5);
  struct Caso {
    int tipo;
    int16_t id, padre;
  };
  // Expected kind, identifier and parent. 99999999999 and 65541 are held at 32767; the button's
  // parent, the box numbered 99999999999, is also 32767.
  const Caso casos[] = {{5, 32767, 0}, {4, 1, 32767}, {2, 5, 0}, {7, 32767, 0}, {2, 6, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(leidos[i].Tipo, casos[i].tipo) << i;
    EXPECT_EQ(leidos[i].ID, casos[i].id) << i;
    EXPECT_EQ(leidos[i].Padre, casos[i].padre) << i;
  }
  // The last static's X of -99999999999 is held at INT32_MIN and its width of 99999999999 at
  // INT32_MAX, so the width does not come back as 0.
  EXPECT_EQ(leidos[4].X, INT32_MIN);
  EXPECT_EQ(leidos[4].SX, INT32_MAX);
}

// Help tables give help numbers to identifiers. Reading a table stops at the first pair it
// refuses, so in the second table 300 halts it: pair 5,8 is never applied and identifier 5 keeps
// 3.
TEST(DefTexto, HelpTableLines) {
  const std::string valor = "WG_VALUE2(%,0,0,0,9,9,NEGRO,WGFR_NADA,1,NEGRO,WGTX_LEFT,DEF_FMT_INT_NOPAD(3),WGFR_NADA,NEGRO,NEGRO,0);\n";
  // Builds a value line with the given identifier in place of the % mark.
  auto v = [&](int id) {
    std::string s = valor;
    s.replace(s.find('%'), 1, std::to_string(id));
    return s;
  };
  // The value with identifier 11 after the tables shows that reading goes on past them.
  const std::string texto = v(5) + v(7) + v(9) + "WG_HLPTBL2(0,5,3,7,4);\nWG_HLPTBL2(0,9,300,5,8);\n" + v(11);
  Registros leidos(501);
  int32_t n = 0;
  ASSERT_EQ(Lee(texto, leidos, n), WGD15_LEIDO);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(leidos[0].Helptxt, 3);
  EXPECT_EQ(leidos[1].Helptxt, 4);
  EXPECT_EQ(leidos[2].Helptxt, 0);  // 300 is no help number: the table stops there
  EXPECT_EQ(leidos[3].ID, 11);
}

// Rules the writer enforces: duplicate text names, help table room, image name length, help pair
// ranges, container order, frame names, identifiers and text tokens.
TEST(DefTexto, WritingRules) {
  // Two statics with one text: two defines, both read back with the first number.
  Registros rs;
  for (int i = 0; i < 2; ++i) {
    rs.r.push_back(Widget(2, true, 0, 0, 0, 5, 5));
    pic::Asigna_Texto(rs[i].Texto, u"Static");
    // Same text name, different numbers. Both defines are written, but the reader takes the name
    // Static to mean its first definition, so the second static comes back with 12.
    pic::Asigna_Texto(rs[i].NTexto, i ? u"13" : u"12");
  }
  int32_t r = 0;
  std::string t = Codifica(rs, r);
  EXPECT_NE(t.find("#define\t\tStatic\t\tCUSTOMTXT(12)\n"), std::string::npos);
  EXPECT_NE(t.find("#define\t\tStatic\t\tCUSTOMTXT(13)\n"), std::string::npos);
  Registros leidos(501);
  int32_t n = 0;
  ASSERT_EQ(Lee(t, leidos, n), WGD15_LEIDO);
  EXPECT_EQ(Txt(leidos[1].NTexto), u"12");

  // 30 widgets with help numbers in a window: 26 pairs.
  Registros muchos;
  muchos.r.push_back(Widget(8, true, 1, 0, 0, 640, 432));
  for (int i = 0; i < 30; ++i) {
    muchos.r.push_back(Widget(3, true, static_cast<int16_t>(i + 2), 0, 0, 5, 5));
    muchos.r.back().Padre = 1, muchos.r.back().Helptxt = 9;
  }
  t = Codifica(muchos, r);
  const size_t h = t.find("WG_HLPTBL2(");
  const std::string linea = t.substr(h, t.find('\n', h) - h);
  // 52 commas mean 53 fields: the leading 0 plus 26 pairs of two (1 + 26*2). So only 26 of the 30
  // help numbers fit.
  EXPECT_EQ(std::count(linea.begin(), linea.end(), ','), 52);
  EXPECT_EQ(r, WGD15_ESCRITO_CON_OMISIONES);  // four help numbers are not in the file

  // A window's table repeats the pairs of the windows before it, so the help
  // numbers it has no room for, and those of widgets outside every window,
  // are reported as left out.
  struct Ayudas {
    int primera, segunda, fuera;
    int32_t resultado;
  };
  // The second window's table repeats the first window's pairs. 20 + 6 = 26 fits the 26 pairs of
  // room, while 20 + 7 = 27 does not. A widget outside every window has no table to go in.
  for (const Ayudas& c : {Ayudas{20, 6, 0, WGD15_ESCRITO}, Ayudas{20, 7, 0, WGD15_ESCRITO_CON_OMISIONES},
                          Ayudas{1, 1, 1, WGD15_ESCRITO_CON_OMISIONES}}) {
    Registros ventanas;
    int16_t id = 10;
    for (int v = 1; v <= 2; ++v) {
      ventanas.r.push_back(Widget(8, true, static_cast<int16_t>(v), 0, 0, 640, 432));
      for (int i = 0; i < (v == 1 ? c.primera : c.segunda); ++i) {
        ventanas.r.push_back(Widget(3, true, id++, 0, 0, 5, 5));
        ventanas.r.back().Padre = static_cast<int16_t>(v), ventanas.r.back().Helptxt = 9;
      }
    }
    for (int i = 0; i < c.fuera; ++i) {
      ventanas.r.push_back(Widget(3, true, id++, 0, 0, 5, 5));
      ventanas.r.back().Helptxt = 9;
    }
    t = Codifica(ventanas, r);
    EXPECT_EQ(r, c.resultado) << c.primera << "+" << c.segunda << "+" << c.fuera;
    ASSERT_EQ(Lee(t, leidos, n), WGD15_LEIDO);
    int con_ayuda = 0;
    // Counts values read back with help 9; all of them arrive only when the writer reported
    // nothing left out.
    for (int i = 0; i < n; ++i) con_ayuda += leidos[i].Tipo == 3 && leidos[i].Helptxt == 9;
    EXPECT_EQ(con_ayuda == c.primera + c.segunda + c.fuera, c.resultado == WGD15_ESCRITO) << t;
  }

  // Image names longer than the field the reader keeps them in are refused,
  // never cut: 16 characters for a button, 19 for a static.
  struct Imagen {
    int tipo;
    const char16_t* nombre;
    int32_t resultado;
  };
  // Button names of 16 characters (12 + 4) are written and 17 refused; static names of 19 (15 + 4)
  // are written and 20 refused.
  for (const Imagen& c : {Imagen{4, u"ABCDEFGHIJKL.PNG", WGD15_ESCRITO}, Imagen{4, u"ABCDEFGHIJKLM.PNG", WGD15_VALOR_NO_CABE},
                          Imagen{2, u"ABCDEFGHIJKLMNO.PNG", WGD15_ESCRITO},
                          Imagen{2, u"ABCDEFGHIJKLMNOP.PNG", WGD15_VALOR_NO_CABE}}) {
    Registros uno;
    uno.r.push_back(Widget(c.tipo, true, 1, 0, 0, 5, 5));
    uno[0].Grafico = 2;
    pic::Asigna_Texto(uno[0].NImagen, c.nombre);
    t = Codifica(uno, r);
    EXPECT_EQ(r, c.resultado) << px::utf16_to_utf8(c.nombre);
    if (r != WGD15_ESCRITO) continue;
    ASSERT_EQ(Lee(t, leidos, n), WGD15_LEIDO);
    EXPECT_EQ(Txt(leidos[0].NImagen), c.nombre);
  }

  // Help pairs the reader would stop at are refused: identifier 0, numbers above 255.
  for (const auto& [id, ayuda] : {std::pair<int16_t, int16_t>{0, 9}, {5, 300}}) {
    Registros ayudas;
    ayudas.r.push_back(Widget(8, true, 1, 0, 0, 640, 432));
    ayudas.r.push_back(Widget(3, true, id, 0, 0, 5, 5));
    ayudas[1].Padre = 1, ayudas[1].Helptxt = ayuda;
    Codifica(ayudas, r);
    EXPECT_EQ(r, WGD15_VALOR_NO_CABE) << id << " " << ayuda;
  }

  // A button listed before its button box is written inside the box.
  Registros grupo;
  // The button comes before its box in the array, yet the box line must come first.
  grupo.r.push_back(Widget(4, true, 1, 110, 60, 10, 10));
  grupo[0].Padre = 2;
  grupo.r.push_back(Widget(5, true, 2, 100, 50, 50, 50));
  t = Codifica(grupo, r);
  EXPECT_NE(t.find("WG_RADIOBT(2,"), std::string::npos);
  EXPECT_LT(t.find("WG_RADIOBT(2,"), t.find("WG_BUTTON(1,0,10,10,"));
  ASSERT_EQ(Lee(t, leidos, n), WGD15_LEIDO);
  ASSERT_EQ(n, 2);
  // Read back, the box is record 0, and the button is record 1 with its absolute X of 110
  // restored.
  EXPECT_EQ(leidos[1].Tipo, 4);
  EXPECT_EQ(leidos[1].Padre, 2);
  EXPECT_EQ(leidos[1].X, 110);

  // Frame 12 carries the name of frame 5 and reads back as 5.
  Registros marco;
  marco.r.push_back(Widget(10, true, 3, 0, 0, 5, 5));
  marco[0].Marco = 12;
  t = Codifica(marco, r);
  EXPECT_NE(t.find(",WGFR_2OFF);\n"), std::string::npos) << t;
  ASSERT_EQ(Lee(t, leidos, n), WGD15_LEIDO);
  EXPECT_EQ(leidos[0].Marco, 5);

  // Identifiers the reader would take for another number are refused.
  for (void (*cambia)(Registro_Widget&) : {+[](Registro_Widget& w) { pic::Asigna_Texto(w.Tag, u"1ST"); },
                                           +[](Registro_Widget& w) { w.ID = -2; }}) {
    Registros uno;
    uno.r.push_back(Widget(3, true, 7, 0, 0, 5, 5));
    cambia(uno[0]);
    Codifica(uno, r);
    EXPECT_EQ(r, WGD15_VALOR_NO_CABE);
  }

  // Tokens that would break their line, and texts that cannot name a text
  // constant (an empty one), are refused.
  for (const char16_t* malo : {u"a,b", u"a)b", u"a b", u"x\ny", u""}) {
    Registros uno;
    uno.r.push_back(Widget(1, true, 0, 0, 0, 5, 5));
    pic::Asigna_Texto(uno[0].Texto, malo);
    Codifica(uno, r);
    EXPECT_EQ(r, WGD15_VALOR_NO_CABE);
  }
}

// An empty text reads no page, and the model argument keeps its earlier 1.
TEST(DefTexto, ReadingLeavesTheModelArgumentAlone) {
  Registros leidos(501);
  int32_t n = 0;
  int16_t modelo = 1;
  ASSERT_EQ(Lee("", leidos, n, &modelo), WGD15_LEIDO);
  EXPECT_EQ(modelo, 1);
}

// A widget's position is written relative to its window or button box, and
// the reader holds each number at the 32-bit limits: a relative position
// beyond them is refused (nothing written) instead of coming back elsewhere.
// Whatever a save writes reopens with every widget where it was.
TEST(DefTexto, PositionsBeyond32BitsOfTheirContainerAreRefused) {
  constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  struct Caso {
    int32_t vx, vy;  // window
    int32_t cx, cy;  // button box in the window (none when cx == 0)
    int32_t x, y;    // the widget: a static in the window, or a button in the box
    int32_t resultado;
  } casos[] = {
      {kMin, 0, 0, 0, 1000, 10, WGD15_VALOR_NO_CABE},
      {kMax, 0, 0, 0, -1000, 10, WGD15_VALOR_NO_CABE},
      {0, kMin, 0, 0, 10, 1000, WGD15_VALOR_NO_CABE},
      {0, kMax, 0, 0, 10, -1000, WGD15_VALOR_NO_CABE},
      {0, 0, kMin, 50, 1000, 60, WGD15_VALOR_NO_CABE},  // the button, from its box
      {kMin, kMin, 0, 0, kMin + 1000, kMin + 5, WGD15_ESCRITO},
      {kMax, kMax, 0, 0, kMax - 1000, kMax - 5, WGD15_ESCRITO},
      {0, 0, kMin, 50, kMin + 10, 60, WGD15_ESCRITO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.vx << "," << c.vy << " / " << c.cx << " / " << c.x << "," << c.y);
    Registros rs;
    rs.r.push_back(Widget(8, true, 1, c.vx, c.vy, 640, 432));
    if (c.cx != 0) {
      rs.r.push_back(Widget(5, true, 2, c.cx, c.cy, 80, 80));
      rs[1].Padre = 1;
      rs.r.push_back(Widget(4, true, 3, c.x, c.y, 20, 10));
      rs[2].Padre = 2;
    } else {
      rs.r.push_back(Widget(2, true, 5, c.x, c.y, 80, 20));
      rs[1].Padre = 1;
    }
    Registro_Widget pag{};
    std::string out;
    bool hay = false;
    ASSERT_EQ(wgd::Codifica_Datos(true, 7, rs.r.data(), rs.cuenta(), pag, 0, out, hay), c.resultado);
    // hay must be set exactly when the page was written; refused pages leave it false.
    EXPECT_EQ(hay, c.resultado == WGD15_ESCRITO);
    if (!hay) continue;
    Registros leidos(501);
    int32_t n = 0;
    ASSERT_EQ(Lee(out, leidos, n), WGD15_LEIDO);
    ASSERT_EQ(n, rs.cuenta());
    // Positions read back are absolute again and must equal the originals.
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(leidos[i].X, rs[i].X) << i;
      EXPECT_EQ(leidos[i].Y, rs[i].Y) << i;
    }
  }
}

}  // namespace test_def

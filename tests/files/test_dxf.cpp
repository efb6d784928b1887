// The DXF import: numbers, colours and line types, the header and layer
// table, the common attributes, the results, the entity loop and the report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Dxf_Interno.h"
#include "Dxf_Prueba.h"
#include "Mensajes.h"
#include "Servicios_Prueba.h"
#include "files/Dxf.h"
#include "page/Operaciones.h"
#include "SysString.h"
#include "px15/Registros.h"
#include "render/Tablas_Caracteres.h"

namespace test_dxf {

using namespace pic;
using pic::prueba::Dxf;
using pic::prueba::Importa;

namespace {

// The base that selects the language of report and message texts: with EN the tests get English
// text, with ES Spanish.
constexpr int16_t EN = 10000, ES = 0;


// Rewrites every LF as `fin`, so the builder's LF-only drawing can also be tried with CRLF or
// lone-CR line ends.
std::string Con_Finales(std::string s, std::string_view fin) {
  std::string r;
  for (char c : s) {
    if (c == '\n') r += fin;
    else r += c;
  }
  return r;
}

}  // namespace

TEST(DxfNumeros, RoundingCommaSignAndTextsWithoutANumber) {
  struct Caso {
    const char* texto;
    int16_t exacto;
    double valor;
  };
  const Caso casos[] = {
      {"0", 0, 0},        {"12,5", 0, 13},   {"12.5", 0, 13},    {"-12.5", 0, -13},   {"12.49", 0, 12},
      {"+7", 0, 7},       {"abc", 0, 0},     {"inf", 0, 0},      {"nan", 0, 0},       {"-inf", 0, 0},
      {"12.5", 1, 12.5},  {"1e-05", 1, 0.00001}, {"12,5", 1, 12.5}, {"1,5,5", 1, 1.5}, {".5", 1, 0.5},
      {"7abc", 0, 7},     {"1.000000000000000E 20", 1, 1}, {"1e-999", 1, 0}, {"", 0, 0}, {"+-3", 0, 0},
      {"2.5", 0, 3},      {"-0.5", 0, -1},   {"1E3", 1, 1000},
  };
  for (const auto& c : casos) {
    // The flag starts true, so each case also shows that a good text clears it. "1e-999" gives 0
    // without setting it.
    bool desborda = true;
    EXPECT_EQ(Lee_Numero_DXF(c.texto, c.exacto, &desborda), c.valor) << c.texto;
    EXPECT_FALSE(desborda) << c.texto;
  }
  // A value beyond a double sets the flag with either exacto.
  bool desborda = false;
  Lee_Numero_DXF("1e999", 0, &desborda);
  EXPECT_TRUE(desborda);
  Lee_Numero_DXF("-1e999", 1, &desborda);
  EXPECT_TRUE(desborda);
}

// Colour numbers 1 to 9 each take their own palette entry. Everything else takes entry 15: 0, 256,
// 10, negative numbers, empty text, and "01" with its leading zero. Line types match only the
// exact upper-case names; anything else is 0.
TEST(DxfNumeros, ColoursAndLineTypes) {
  const auto& p = prueba::kPaleta;
  const std::pair<const char*, int> colores[] = {{"1", 12}, {"2", 14}, {"3", 10}, {"4", 11}, {"5", 9},
                                                 {"6", 13}, {"7", 15}, {"8", 7},  {"9", 8},  {"0", 15},
                                                 {"256", 15}, {"10", 15}, {"-1", 15}, {"", 15}, {"01", 15}};
  for (const auto& [t, i] : colores) EXPECT_EQ(Color_DXF(t, p), p[static_cast<size_t>(i)]) << t;
  EXPECT_EQ(Color_DXF("8", p), 0x808080u);
  EXPECT_EQ(Color_DXF("9", p), 0xC0C0C0u);
  const std::pair<const char*, int16_t> tipos[] = {{"DISCA15", 1}, {"DISCB15", 2}, {"RP15", 3},   {"PUNTO15", 4},
                                                   {"disca15", 0}, {"BYLAYER", 0}, {"CONTINUOUS", 0}, {"", 0}};
  for (const auto& [t, v] : tipos) EXPECT_EQ(Tipo_Linea_DXF(t), v) << t;
}

// Page coordinates are x - X0 and Y0 - y. With origin (0, 335), y 325 lands at 10, so the line
// runs from (10, 10) to (110, 10). Layer colour 1 gives 0x0000FF and DISCB15 gives type 2. The
// first layer sits at index 1 of Capas_DXF.
TEST(DxfImporta, MinimalDrawingWithEveryLineEnd) {
  Dxf d;
  d.cabecera("0", "335").capas({{"CAPA1", "1", "DISCB15"}}).entidades().linea("CAPA1", "10", "325", "110", "325").fin();
  for (const char* fin : {"\n", "\r\n", "\r"}) {
    Importa im(Con_Finales(d.s, fin));
    EXPECT_EQ(im.resultado, 0) << fin;
    EXPECT_EQ(im.estado.X0, 0);
    EXPECT_EQ(im.estado.Y0, 335);
    EXPECT_EQ(im.estado.Version, "AC1015");
    ASSERT_EQ(im.estado.N_Capas, 1);
    EXPECT_EQ(im.estado.Capas_DXF[1].Nombre, u"CAPA1");
    EXPECT_EQ(im.estado.Capas_DXF[1].Color, 0x0000FF);
    EXPECT_EQ(im.estado.Capas_DXF[1].Tipo_Linea, 2);
    EXPECT_EQ(im.leidas("LINE"), 1);
    ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1);
    const Entidad& l = im.banco.modelo.Lista_Entidades[1];
    EXPECT_EQ(l.Tipo, 1);
    EXPECT_EQ(l.Color, 0x0000FFu);
    EXPECT_EQ(l.Tipo_Linea, 2);
    EXPECT_EQ(l.Grupo, 300);
    EXPECT_EQ(l.Puntos[0].X, 10);
    EXPECT_EQ(l.Puntos[0].Y, 10);
    EXPECT_EQ(l.Puntos[1].X, 110);
    EXPECT_EQ(l.Puntos[1].Y, 10);
  }
}

TEST(DxfImporta, GroupCodesAreReadAsNumbers) {
  // Every kind, attributes from the entity and from its layer, in R2000 and R12.
  Dxf d = prueba::Dibujo_Base();
  d.linea("CAPA1", "10", "325", "110", "325", {{62, "3"}, {370, "25"}});
  d.circulo("CAPA1", "50", "300", "10");
  d.texto("0", "20", "300", "27", "A,B");
  d.arco("0", "100", "235", "50", "0", "90", {{6, "RP15"}});
  d.elipse("0", "200", "235", "50", "0", "0.5");
  d.polilinea("0", "4", "1", {{"300", "235"}, {"400", "235", {{42, "0.5"}}}, {"400", "135"}, {"300", "135"}});
  d.fin();
  Dxf r12;
  r12.cabecera("0", "335", "AC1009").capas_r12({{"CAPA1", "1", "DISCB15"}}).entidades();
  r12.g(0, "LINE").g(8, "CAPA1").g(10, "10").g(20, "325").g(30, "0").g(11, "110").g(21, "325").g(31, "0");
  r12.g(0, "ARC").g(8, "CAPA1").g(62, "5").g(10, "100").g(20, "235").g(30, "0").g(40, "50").g(50, "0").g(51, "90");
  r12.fin();
  // The code lines (every other line) rewritten: without the padding, with
  // blanks and tabs after it, with leading zeros.
  auto codigos = [](const std::string& dxf, auto cambia) {
    std::string r;
    size_t n = 0;
    for (size_t p = 0; p < dxf.size();) {
      const size_t f = dxf.find('\n', p);
      const std::string linea = dxf.substr(p, f - p);
      r += n++ % 2 == 0 ? cambia(std::string(dxf::Recorta(linea))) : linea;
      r += '\n';
      p = f + 1;
    }
    return r;
  };
  for (const std::string& dibujo : {d.s, r12.s}) {
    Importa relleno(dibujo);
    ASSERT_EQ(relleno.resultado, 0);
    const auto& L = relleno.banco.modelo.Lista_Entidades;
    ASSERT_GE(L.count(), 2);
    const std::string formas[] = {
        codigos(dibujo, [](const std::string& c) { return c; }),
        codigos(dibujo, [](const std::string& c) { return c + " \t "; }),
        codigos(dibujo, [](const std::string& c) { return "\t00" + c; }),
        Con_Finales(codigos(dibujo, [](const std::string& c) { return c; }), "\r\n"),
    };
    for (const std::string& forma : formas) {
      SCOPED_TRACE(forma.substr(0, 40));
      Importa im(forma);
      ASSERT_EQ(im.resultado, 0);
      EXPECT_EQ(im.estado.X0, relleno.estado.X0);
      EXPECT_EQ(im.estado.Y0, relleno.estado.Y0);
      EXPECT_EQ(im.estado.Version, relleno.estado.Version);
      EXPECT_EQ(im.estado.N_Capas, relleno.estado.N_Capas);
      const auto& M = im.banco.modelo.Lista_Entidades;
      ASSERT_EQ(M.count(), L.count());
      // Every byte of every record, the text handle aside, and the text.
      for (int32_t i = 1; i <= L.count(); ++i) {
        const auto* a = reinterpret_cast<const unsigned char*>(static_cast<const Registro_Entidad*>(&M[i]));
        const auto* b = reinterpret_cast<const unsigned char*>(static_cast<const Registro_Entidad*>(&L[i]));
        const size_t t = offsetof(Registro_Entidad, Texto), tras = t + sizeof(uint32_t);
        EXPECT_EQ(std::memcmp(a, b, t), 0) << i;
        EXPECT_EQ(std::memcmp(a + tras, b + tras, sizeof(Registro_Entidad) - tras), 0) << i;
        EXPECT_EQ(px::sysstr_text(M[i].Texto), px::sysstr_text(L[i].Texto)) << i;
      }
    }
  }
  // A code line that is no whole number is no code: "1O" (a letter O) does
  // not give the line its x.
  std::string mala = prueba::Dibujo_Base().linea("0", "10", "325", "110", "325").fin().s;
  // Only the LINE's x1 code is spoiled: the header's origin code is followed by "0", not "10". The
  // line then lacks x1, so it is dropped and counted once as incomplete.
  mala.replace(mala.find(" 10\n10\n"), 4, " 1O\n");
  Importa im(mala);
  EXPECT_EQ(im.resultado, 0);
  EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 0);
  EXPECT_EQ(im.informe.Total_Incompletas(), 1);
  EXPECT_EQ(dxf::Numero_Codigo(" 10 "), 10);
  EXPECT_EQ(dxf::Numero_Codigo("\t0"), 0);
  EXPECT_EQ(dxf::Numero_Codigo("-3"), -3);
  // Rejected: empty or blank text, a letter, a fraction, a plus sign, a blank between the digits,
  // and a number too long for a code.
  for (const char* no : {"", " ", "1O", "10.0", "+10", "1 0", "99999999999"})
    EXPECT_EQ(dxf::Numero_Codigo(no), dxf::Sin_Codigo) << no;
}

TEST(DxfImporta, CommonAttributesAndTheLayerFallback) {
  using G = std::vector<std::pair<int, std::string>>;
  struct Caso {
    const char* capa;
    G grupos;  // between the layer and the subclass marker
    int color;
    int16_t tipo;
  };
  // `color` is a palette index. CAPA1's first row gives 12 and type 2; "Walls" gives 11 and type
  // 4. A layer missing from the table gives 15 and 0.
  const Caso casos[] = {
      {"CAPA1", {{62, "3"}}, 10, 2},                // colour given, line type from the layer
      {"CAPA1", {}, 12, 2},                         // both from the layer
      {"CAPA1", {{62, "8"}}, 7, 2},
      {"CAPA1", {{62, "9"}}, 8, 2},
      {"CAPA1", {{62, "256"}}, 15, 2},              // by layer: white, no fallback for the colour
      {"CAPA1", {{6, "BYLAYER"}}, 12, 0},           // by-layer line type: solid
      {"CAPA1", {{6, "RP15"}, {62, "5"}}, 9, 3},
      {"CAPA1", {{370, "25"}}, 12, 2},              // other groups are passed over: the layer's values
      {"CAPA1", {{62, "2"}, {370, "25"}}, 14, 2},
      {"CAPA1", {{5, "2B"}, {48, "2.0"}, {370, "25"}, {6, "PUNTO15"}}, 12, 4},
      {"WALLS", {}, 15, 0},                         // names compare with their case
      {"Walls", {}, 11, 4},
      {"NONE", {}, 15, 0},
  };
  for (const auto& c : casos) {
    Dxf d;
    d.cabecera("0", "335")
        // A second layer of the same name is never the one used.
        .capas({{"CAPA1", "1", "DISCB15"}, {"Walls", "4", "PUNTO15"}, {"CAPA1", "5", "RP15"}})
        .entidades()
        .linea(c.capa, "10", "325", "110", "325", c.grupos)
        .fin();
    Importa im(d.s);
    EXPECT_EQ(im.resultado, 0);
    EXPECT_EQ(im.trabajo().Color, im.paleta(c.color)) << c.capa << " " << c.grupos.size();
    EXPECT_EQ(im.trabajo().Tipo_Linea, c.tipo) << c.capa << " " << c.grupos.size();
  }
}

TEST(DxfImporta, R12DrawingsReadEveryEntityFromItsOwnGroups) {
  // R12 as CAD programs write it: handles, no subclass markers, layer rows
  // without markers, a layer switched off (negative colour).
  Dxf d;
  // Only the R12 group order is used here: there are no subclass markers, and the second LINE has
  // no z groups at all.
  d.cabecera("0", "335", "AC1009").capas_r12({{"ROJA", "-1", "DISCB15"}, {"VERDE", "3", "CONTINUOUS"}}).entidades();
  d.g(0, "LINE").g(5, "20").g(8, "ROJA").g(10, "10").g(20, "325").g(30, "0").g(11, "110").g(21, "325").g(31, "0");
  d.g(0, "LINE").g(5, "21").g(8, "VERDE").g(62, "5").g(10, "20").g(20, "300").g(11, "40").g(21, "280");
  d.g(0, "ARC").g(5, "22").g(8, "VERDE").g(10, "100").g(20, "235").g(30, "0").g(40, "50").g(50, "0").g(51, "90");
  d.g(0, "CIRCLE").g(5, "23").g(8, "ROJA").g(6, "RP15").g(10, "50").g(20, "300").g(30, "0").g(40, "10");
  d.g(0, "TEXT").g(5, "24").g(8, "VERDE").g(10, "20").g(20, "300").g(30, "0").g(40, "27").g(1, "  A,B  ");
  d.g(0, "LINE").g(5, "25").g(8, "ROJA").g(10, "1").g(20, "1").g(30, "0").g(11, "2");  // no y2: dropped
  d.g(0, "LINE").g(5, "26").g(8, "0").g(10, "30").g(20, "330").g(30, "0").g(11, "31").g(21, "331");
  Importa im(d.fin().s);
  ASSERT_EQ(im.resultado, 0);
  ASSERT_EQ(im.estado.N_Capas, 2);
  EXPECT_EQ(im.estado.Capas_DXF[1].Color, im.paleta(12));  // switched off, still red
  EXPECT_EQ(im.estado.Capas_DXF[1].Tipo_Linea, 2);
  EXPECT_EQ(im.estado.Capas_DXF[2].Color, im.paleta(10));

  const auto& L = im.banco.modelo.Lista_Entidades;
  ASSERT_EQ(L.count(), 6);
  struct Esperado {
    int16_t tipo;
    int color;
    int16_t linea;
    std::pair<int, int> p0;
  };
  // The arc's centre (100, 235) and radius 50 put its point at angle 0 at (150, 235), which lands
  // at page (150, 100). The circle starts at its centre (50, 35) and its second point is 10 to the
  // right. Layer "0" is not in the table, so the last line gets 15 and type 0.
  const Esperado esperados[] = {
      {1, 12, 2, {10, 10}}, {1, 9, 0, {20, 35}},   {3, 10, 0, {150, 100}},
      {9, 12, 3, {50, 35}}, {11, 10, 0, {20, 35}}, {1, 15, 0, {30, 5}},
  };
  for (int32_t i = 1; i <= 6; ++i) {
    const Esperado& x = esperados[i - 1];
    const Entidad& e = L[i];
    EXPECT_EQ(e.Tipo, x.tipo) << i;
    EXPECT_EQ(e.Color, im.paleta(x.color)) << i;
    EXPECT_EQ(e.Tipo_Linea, x.linea) << i;
    EXPECT_EQ(std::make_pair(int(e.Puntos[0].X), int(e.Puntos[0].Y)), x.p0) << i;
  }
  EXPECT_EQ(std::make_pair(int(L[1].Puntos[1].X), int(L[1].Puntos[1].Y)), std::make_pair(110, 10));
  EXPECT_EQ(std::make_pair(int(L[2].Puntos[1].X), int(L[2].Puntos[1].Y)), std::make_pair(40, 55));
  EXPECT_EQ(std::make_pair(int(L[4].Puntos[1].X), int(L[4].Puntos[1].Y)), std::make_pair(60, 35));
  // The value as an item: leading blanks skipped, trailing ones kept.
  EXPECT_EQ(px::sysstr_text(L[5].Texto), u"A,B  ");
  EXPECT_EQ(std::make_pair(int(L[6].Puntos[1].X), int(L[6].Puntos[1].Y)), std::make_pair(31, 4));

  // All four LINEs are counted as read, including the one dropped for lacking its y2.
  EXPECT_EQ(im.leidas("LINE"), 4);
  EXPECT_EQ(im.informe.Total_Incompletas(), 1);
  EXPECT_EQ(Texto_Informe_DXF(im.informe, EN),
            u"Not everything in the drawing was imported:\r\nEntities missing the groups of their geometry: 1");
  // Each record knows the bytes of its entity: from its name to the next "  0".
  ASSERT_EQ(im.estado.Origenes.size(), 6u);
  const std::string& s = d.s;
  EXPECT_EQ(s.substr(im.estado.Origenes[0].Inicio, 5), "LINE\n");
  EXPECT_EQ(s.substr(im.estado.Origenes[0].Fin, 9), "  0\nLINE\n");
  EXPECT_EQ(s.substr(im.estado.Origenes[2].Inicio, 4), "ARC\n");
}

TEST(DxfImporta, AnEntityMissingAGeometryGroupIsDroppedAndNeverReadsTheNextOne) {
  using G = std::vector<std::pair<int, std::string>>;
  struct Caso {
    const char* nombre;
    G grupos;  // after the layer
  };
  // Each case leaves out one group its kind needs. The cases are a LINE without y2, a CIRCLE
  // without radius, an ARC without end angle, a TEXT without its value and an ELLIPSE without
  // ratio. The LWPOLYLINE cases are one without its count, one whose last vertex lacks y, and one
  // whose first vertex lacks y. The LINE that follows must still come through whole.
  const Caso casos[] = {
      {"LINE", {{10, "1"}, {20, "1"}, {11, "5"}}},
      {"CIRCLE", {{10, "50"}, {20, "300"}}},
      {"ARC", {{10, "100"}, {20, "235"}, {40, "50"}, {50, "0"}}},
      {"TEXT", {{10, "20"}, {20, "300"}, {40, "9"}}},
      {"ELLIPSE", {{10, "200"}, {20, "235"}, {11, "50"}, {21, "0"}}},
      {"LWPOLYLINE", {{70, "0"}, {10, "300"}, {20, "235"}, {10, "400"}, {20, "235"}}},
      {"LWPOLYLINE", {{90, "2"}, {70, "0"}, {10, "300"}, {20, "235"}, {10, "400"}}},
      {"LWPOLYLINE", {{90, "2"}, {70, "0"}, {10, "300"}, {10, "400"}, {20, "235"}}},
  };
  for (const auto& c : casos) {
    Dxf d = prueba::Dibujo_Base();
    d.entidad(c.nombre, "0");
    for (const auto& [k, v] : c.grupos) d.g(k, v);
    d.linea("CAPA1", "10", "325", "110", "325");
    Importa im(d.fin().s);
    EXPECT_EQ(im.resultado, 0) << c.nombre;
    ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1) << c.nombre;
    const Entidad& l = im.banco.modelo.Lista_Entidades[1];
    EXPECT_EQ(l.Tipo, 1) << c.nombre;
    EXPECT_EQ(l.Puntos[0].X, 10) << c.nombre;
    EXPECT_EQ(l.Puntos[1].X, 110) << c.nombre;
    for (const auto& cuenta : im.informe.Entidades)
      EXPECT_EQ(cuenta.Incompletas, cuenta.Nombre == c.nombre ? 1 : 0) << c.nombre << " " << cuenta.Nombre;
  }
  // Data that ends right after an entity's groups: the entity is stored and
  // the missing end is a read error.
  Dxf d = prueba::Dibujo_Base();
  d.linea("CAPA1", "10", "325", "110", "325");
  Importa im(d.s);
  EXPECT_EQ(im.resultado, 3);
  EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 1);
}

// Empty data gives 1. A missing part gives 2 and names its cause. Data that stops or breaks
// partway gives 3 with no cause. Binary data holds no readable $UCSORG, so it counts as a drawing
// without origin.
TEST(DxfImporta, Results) {
  EXPECT_EQ(Importa("").resultado, 1);

  Dxf sin_origen;
  sin_origen.g(0, "SECTION").g(2, "HEADER").g(0, "ENDSEC").capas({{"0", "7", "CONTINUOUS"}}).entidades();
  sin_origen.linea("0", "10", "325", "110", "325").fin();
  Dxf sin_capas;
  sin_capas.cabecera("0", "335").entidades().linea("0", "10", "325", "110", "325").fin();
  Dxf sin_entidades;
  sin_entidades.cabecera("0", "335").capas({{"0", "7", "CONTINUOUS"}}).g(0, "EOF");
  Dxf sin_eof = prueba::Dibujo_Base();
  sin_eof.linea("0", "10", "325", "110", "325").g(0, "ENDSEC");
  Dxf binario;
  binario.s = std::string("Binary DXF\r\n\x1a\0", 14) + "\x00\x01";
  // A LAYER table that never ends is no LAYER table either.
  Dxf capas_sin_fin;
  capas_sin_fin.cabecera("0", "335").g(0, "SECTION").g(2, "TABLES").g(0, "TABLE").g(2, "LAYER");
  capas_sin_fin.g(0, "LAYER").g(2, "0").g(62, "7");
  struct Caso {
    const char* nombre;
    std::string dxf;
    int16_t resultado;
    Causa_DXF causa;
  };
  const Caso casos[] = {
      {"no $UCSORG", sin_origen.s, 2, Causa_DXF::Sin_Origen},
      {"no LAYER table", sin_capas.s, 2, Causa_DXF::Sin_Capas},
      {"LAYER table without its end", capas_sin_fin.s, 2, Causa_DXF::Sin_Capas},
      {"no ENTITIES", sin_entidades.s, 2, Causa_DXF::Sin_Entidades},
      {"no EOF", sin_eof.s, 3, Causa_DXF::Ninguna},
      {"binary", binario.s, 2, Causa_DXF::Sin_Origen},
      {"cut after the origin's code", "  9\n$UCSORG\n 10\n", 3, Causa_DXF::Ninguna},
      {"origin beyond a double", "  9\n$UCSORG\n 10\n1e999\n 20\n0\n", 3, Causa_DXF::Ninguna},
  };
  for (const auto& c : casos) {
    Importa im(c.dxf);
    EXPECT_EQ(im.resultado, c.resultado) << c.nombre;
    EXPECT_EQ(im.estado.Causa, c.causa) << c.nombre;
    // A result of 2 stores nothing. Message 47 adds the reason as a second line after its usual
    // text.
    if (c.resultado == 2) {
      EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 0) << c.nombre;
      // Message 47 with the reason on its second line, in each language.
      for (int16_t base : {EN, ES}) {
        const std::u16string razon = Texto_Causa_DXF(c.causa, base);
        EXPECT_FALSE(razon.empty()) << c.nombre;
        const std::u16string m = Compone_Mensaje(47, razon, u"", u"", base).prompt;
        EXPECT_EQ(m, Compone_Mensaje(47, u"", u"", u"", base).prompt + u"\r\n" + razon) << c.nombre;
      }
    }
  }
  // The reason for a drawing without origin names the command that opens the template.
  EXPECT_EQ(Texto_Causa_DXF(Causa_DXF::Sin_Origen, ES),
            u"El dibujo no tiene origen de página ($UCSORG): empiece el dibujo desde la plantilla DXF "
            u"(Herramientas > Abrir plantilla DXF).");
  // A new import forgets the last one's reason.
  {
    // The failed import left Sin_Origen behind; the second run on the same state must clear it.
    Importa im(sin_origen.s);
    im.corre(prueba::Dibujo_Base().linea("0", "10", "325", "110", "325").fin().s);
    EXPECT_EQ(im.resultado, 0);
    EXPECT_EQ(im.estado.Causa, Causa_DXF::Ninguna);
  }
  // Entities read before a read error stay on the page.
  {
    Importa im(sin_eof.s);
    EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 1);
  }
}

// ATTRIB and SEQEND after the INSERT, and the VERTEXes and SEQEND after the POLYLINE, are not
// listed as kinds of their own. The DICTIONARY group in OBJECTS reading "LINE" does not raise the
// LINE count either.
TEST(DxfImporta, KindsPassedOverAreCountedOnceTheFirstIncluded) {
  Dxf d = prueba::Dibujo_Base();
  d.entidad("INSERT", "0").g(100, "AcDbBlockReference").g(2, "B").g(10, "1").g(20, "1").g(30, "0");
  d.entidad("ATTRIB", "0").g(100, "AcDbText").g(1, "LINE");
  d.g(0, "SEQEND");
  d.entidad("POINT", "0").g(100, "AcDbPoint").g(10, "1").g(20, "1").g(30, "0");
  d.entidad("SPLINE", "0").g(100, "AcDbSpline").g(10, "1").g(20, "1").g(30, "0");
  d.entidad("HATCH", "0").g(100, "AcDbHatch").g(2, "SOLID");
  d.entidad("POLYLINE", "0").g(100, "AcDb2dPolyline").g(66, "1");
  d.entidad("VERTEX", "0").g(100, "AcDbVertex").g(10, "1").g(20, "1");
  d.entidad("VERTEX", "0").g(100, "AcDbVertex").g(10, "2").g(20, "2");
  d.g(0, "SEQEND");
  // An MTEXT on the layer TEXT whose text reads LINE, then a real LINE.
  d.entidad("MTEXT", "TEXT").g(100, "AcDbMText").g(10, "1").g(20, "1").g(30, "0").g(1, "LINE");
  d.linea("CAPA1", "10", "325", "110", "325");
  d.g(0, "ENDSEC").g(0, "SECTION").g(2, "OBJECTS").g(0, "DICTIONARY").g(3, "LINE").g(0, "ENDSEC").g(0, "EOF");
  Importa im(d.s);
  EXPECT_EQ(im.resultado, 0);
  std::vector<std::pair<std::string, int32_t>> vistos;
  for (const auto& c : im.informe.Entidades) vistos.emplace_back(c.Nombre, c.Leidas);
  const std::vector<std::pair<std::string, int32_t>> esperados = {
      {"INSERT", 1}, {"POINT", 1}, {"SPLINE", 1}, {"HATCH", 1}, {"POLYLINE", 1}, {"MTEXT", 1}, {"LINE", 1}};
  EXPECT_EQ(vistos, esperados);
  // Exactly the one LINE, on its own layer: not swallowed by the MTEXT.
  ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(im.banco.modelo.Lista_Entidades[1].Tipo, 1);
  // Palette entry 12 is CAPA1's colour, so the LINE kept its own layer.
  EXPECT_EQ(im.banco.modelo.Lista_Entidades[1].Color, im.paleta(12));
}

// AC1032 reads names and texts as UTF-8. AC1015 reads them as Windows-1252 and also decodes the
// "\U+00F1" escape. The layer name is matched after decoding, so the text takes that layer's
// colour 3, which is entry 10.
TEST(DxfImporta, TextsAndNamesFollowTheFileVersion) {
  // "Año" as the two versions write it: UTF-8 from 2007 on, Windows-1252 before.
  for (const auto& [version, nombre] : {std::pair<const char*, std::string>{"AC1032", "A\xC3\xB1o"},
                                       std::pair<const char*, std::string>{"AC1015", "A\xF1o"},
                                       std::pair<const char*, std::string>{"AC1015", "A\\U+00F1o"}}) {
    Dxf d;
    d.cabecera("0", "335", version).capas({{nombre, "3", "RP15"}}).entidades();
    d.entidad("TEXT", nombre).g(100, "AcDbText").g(10, "1").g(20, "300").g(30, "0").g(40, "9").g(1, nombre).fin();
    Importa im(d.s);
    ASSERT_EQ(im.estado.N_Capas, 1);
    EXPECT_EQ(im.estado.Capas_DXF[1].Nombre, u"A\u00F1o") << version;
    ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1) << version;
    const Entidad& t = im.banco.modelo.Lista_Entidades[1];
    EXPECT_EQ(t.Color, im.paleta(10)) << version;
    EXPECT_EQ(px::sysstr_text(t.Texto), Convierte_Caracteres(Crea_Tablas_Caracteres(), u"A\u00F1o", true)) << version;
  }
}

// The empty second import gives 1, and both the layer count and the report are empty again.
TEST(DxfImporta, StateAndReportStartAfreshOnEveryImport) {
  Importa im;
  Dxf d = prueba::Dibujo_Base();
  d.entidad("POINT", "0").g(100, "AcDbPoint").fin();
  im.corre(d.s);
  EXPECT_EQ(im.estado.N_Capas, 2);
  EXPECT_EQ(im.informe.Entidades.size(), 1u);
  im.corre("");
  EXPECT_EQ(im.resultado, 1);
  EXPECT_EQ(im.estado.N_Capas, 0);
  EXPECT_TRUE(im.informe.Entidades.empty());
}

TEST(DxfImporta, FromAPath) {
  const std::filesystem::path dir = std::filesystem::path(PX_TEST_OUTPUT_DIR) / "dxf_rutas";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Dxf d = prueba::Dibujo_Base();
  d.linea("CAPA1", "10", "325", "110", "325").fin();
  // A name ending in DXF without the dot is read as a drawing too.
  for (const char* nombre : {"a.dxf", "planoDXF"}) {
    std::ofstream(dir / nombre, std::ios::binary) << d.s;
    Importa im;
    EXPECT_EQ(Importa_DXF(im.banco.ctx, dir / nombre, im.informe, &im.estado), 0) << nombre;
    EXPECT_EQ(im.estado.N_Capas, 2);
  }
  std::ofstream(dir / "vacio.dxf", std::ios::binary);
  ASSERT_EQ(mkfifo((dir / "fifo.dxf").c_str(), 0600), 0);
  // The empty file gives 1, like empty data. A FIFO, a missing path and a directory each give 3.
  const std::pair<const char*, int16_t> casos[] = {{"vacio.dxf", 1}, {"fifo.dxf", 3}, {"no_existe.dxf", 3}, {".", 3}};
  for (const auto& [nombre, r] : casos) {
    Importa im;
    EXPECT_EQ(Importa_DXF(im.banco.ctx, dir / nombre, im.informe, &im.estado), r) << nombre;
  }
}

TEST(DxfInforme, TextListsKindsInTheOrderMetThenTheCounts) {
  Informe_DXF i;
  EXPECT_EQ(Texto_Informe_DXF(i, EN), u"");
  // Cuenta gives the entry for a kind and adds it the first time, so its fields can be set across
  // separate calls. LINE, whose every read entity was stored, is not listed, and the frame count
  // Marco never appears.
  i.Cuenta("LINE", true).Leidas = 3;
  i.Cuenta("LINE", true).Guardadas = 3;
  i.Cuenta("LINE", true).Marco = 4;  // the template's frame is not mentioned
  EXPECT_EQ(Texto_Informe_DXF(i, EN), u"");
  i.Cuenta("INSERT", false).Leidas = 2;
  i.Cuenta("SPLINE", false).Leidas = 1;
  i.Cuenta("LINE", true).Fuera = 1;
  i.Cuenta("MTEXT", false).Leidas = 1;
  i.Textos_Cortados = 2;
  i.Excede_Registros = true;
  EXPECT_EQ(Texto_Informe_DXF(i, EN),
            u"Not everything in the drawing was imported:\r\n"
            u"INSERT: 2 (block contents are not imported)\r\nSPLINE: 1\r\nMTEXT: 1\r\n"
            u"Entities outside the screen: 1\r\nTexts cut to 64 characters: 2\r\n"
            u"The page holds more than 800 entities: after saving it, only the first 800 are read back when it "
            u"is opened again.");
  const std::u16string es = Texto_Informe_DXF(i, ES);
  EXPECT_EQ(es.substr(0, es.find(u"\r\n")), u"No todo el dibujo se ha importado:");
  // The message shows the text as it stands.
  EXPECT_EQ(Compone_Mensaje(72, Texto_Informe_DXF(i, EN), u"", u"", EN).prompt, Texto_Informe_DXF(i, EN));
}

TEST(DxfInforme, ImportOfADrawingWithKindsPassedOver) {
  Dxf d = prueba::Dibujo_Base();
  // The template's frame and a line off the page.
  d.linea("0", "0", "335", "639", "335").linea("0", "639", "335", "639", "1");
  d.linea("0", "639", "1", "0", "1").linea("0", "0", "1", "0", "335");
  d.linea("0", "100", "235", "700", "235");
  for (int k = 0; k < 2; ++k) d.entidad("INSERT", "0").g(100, "AcDbBlockReference").g(2, "B");
  d.entidad("SPLINE", "0").g(100, "AcDbSpline");
  d.entidad("MTEXT", "0").g(100, "AcDbMText").g(1, "x");
  d.fin();
  Importa im(d.s);
  EXPECT_EQ(im.resultado, 0);
  EXPECT_EQ(Texto_Informe_DXF(im.informe, EN),
            u"Not everything in the drawing was imported:\r\n"
            u"INSERT: 2 (block contents are not imported)\r\nSPLINE: 1\r\nMTEXT: 1\r\nEntities outside the screen: 1");
  // Nothing is stored: the frame is not kept, the long line is counted as outside the screen, and
  // the other kinds are passed over.
  EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 0);

  // A drawing whose every entity is stored has nothing to report.
  Dxf entera = prueba::Dibujo_Base();
  entera.linea("0", "10", "325", "110", "325").circulo("0", "50", "300", "10").fin();
  Importa todo(entera.s);
  // Both entities are stored and nothing is passed over, so the report is empty.
  EXPECT_EQ(todo.banco.modelo.Lista_Entidades.count(), 2);
  EXPECT_EQ(Texto_Informe_DXF(todo.informe, EN), u"");
}

}  // namespace test_dxf

// DXF entities to page entities: the six converters, the arc through a bulge,
// polylines, texts and the screen test.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Dxf_Interno.h"
#include "Dxf_Prueba.h"
#include "SysString.h"
#include "page/Puntos_Ayuda.h"

namespace test_dxf_entidades {

using namespace pic;
using pic::prueba::Dxf;
using pic::prueba::Importa;

namespace {

// Language value passed to Texto_Informe_DXF; with it the report texts below come out in English.
constexpr int16_t EN = 10000;

using Puntos = std::vector<std::pair<int32_t, int32_t>>;

// Copies points 0 through Ultimo_Punto inclusive, so Ultimo_Punto is the last index, not a count:
// a closed square with Ultimo_Punto 4 gives five pairs.
Puntos Tabla(const Registro_Entidad& e) {
  Puntos p;
  for (int32_t k = 0; k <= e.Ultimo_Punto; ++k) p.emplace_back(e.Lista_Puntos[k].X, e.Lista_Puntos[k].Y);
  return p;
}

// Reads the fixed slot Puntos[i] as an int pair, so it compares directly with std::make_pair
// literals.
std::pair<int, int> P(const Registro_Entidad& e, int i) { return {e.Puntos[i].X, e.Puntos[i].Y}; }

// A drawing at origin (0, 335) holding one polyline, imported.
Importa Polilinea(std::string_view cuenta, std::string_view marcas, const std::vector<Dxf::Vertice>& v,
                  bool con_linea_despues = false) {
  Dxf d = prueba::Dibujo_Base();
  d.polilinea("0", cuenta, marcas, v);
  // The extra line at drawing y 325 lands at page (10, 10)-(110, 10). It shows whether reading
  // carries on correctly after the polyline.
  if (con_linea_despues) d.linea("CAPA1", "10", "325", "110", "325");
  return Importa(d.fin().s);
}

}  // namespace

TEST(DxfEntidades, DrawingOfEveryKind) {
  // The base origin (0, 335) maps a drawing point (x, y) to page (|x|, |335 - y|). The line at y
  // 325 becomes page y 10, and the circle at x -50 becomes page x 50.
  Dxf d = prueba::Dibujo_Base();
  d.linea("CAPA1", "10", "325", "110", "325");
  d.linea("0", "100", "235", "700", "235");
  d.circulo("0", "-50", "235", "20", {{62, "3"}});
  d.texto("0", "20", "300", "27", "A,B");
  d.arco("CAPA1", "100", "235", "50", "0", "90", {{62, "5"}});
  d.elipse("0", "200", "235", "50", "0", "0.5");
  d.polilinea("0", "4", "1", {{"300", "235"}, {"400", "235"}, {"400", "135"}, {"300", "135"}});
  d.entidad("POINT", "0").g(100, "AcDbPoint").g(10, "5").g(20, "5").g(30, "0");
  Importa im(d.fin().s);
  ASSERT_EQ(im.resultado, 0);
  const auto& L = im.banco.modelo.Lista_Entidades;
  // Eight entities are written but six are stored. The second line reaches x 700, past the page's
  // last column 639, and POINT is not converted. Both show up in the report checked at the end.
  ASSERT_EQ(L.count(), 6);
  // Each stored entity carries group 300.
  for (const auto& e : L) EXPECT_EQ(e.Grupo, 300);

  // Lista_Entidades is indexed from 1. The line has no colour group of its own, so it takes layer
  // CAPA1's colour and line type 2.
  const Entidad& linea = L[1];
  EXPECT_EQ(linea.Tipo, 1);
  EXPECT_EQ(linea.Color, 0x0000FFu);
  EXPECT_EQ(linea.Tipo_Linea, 2);
  EXPECT_EQ(P(linea, 0), std::make_pair(10, 10));
  EXPECT_EQ(P(linea, 1), std::make_pair(110, 10));

  const Entidad& circulo = L[2];
  EXPECT_EQ(circulo.Tipo, 9);
  // Group 62 value 3 gives the circle its own colour. Its P1 is the centre moved right by the
  // radius: 50 + 20 = 70.
  EXPECT_EQ(circulo.Color, im.paleta(10));
  EXPECT_EQ(circulo.Tipo_Linea, 0);
  EXPECT_EQ(P(circulo, 0), std::make_pair(50, 100));
  EXPECT_EQ(P(circulo, 1), std::make_pair(70, 100));

  const Entidad& texto = L[3];
  EXPECT_EQ(texto.Tipo, 11);
  EXPECT_EQ(texto.Color, im.paleta(15));
  EXPECT_EQ(px::sysstr_text(texto.Texto), u"A,B");
  EXPECT_EQ(texto.Tamano, 1);
  // Drawing (20, 300) gives page (20, 35), and height 27 gives size 1. P1, the far corner, sits 48
  // right and 32 down from P0.
  EXPECT_EQ(P(texto, 0), std::make_pair(20, 35));
  EXPECT_EQ(P(texto, 1), std::make_pair(68, 67));

  const Entidad& arco = L[4];
  // Centre (100, 100), radius 50, from 0 to 90 degrees. With page y growing downwards the start is
  // (150, 100) and the end (100, 50). The 45-degree midpoint (100 + 35.36, 100 - 35.36) rounds to
  // P1 (135, 65). Lista_Puntos 3 and 4 also keep the two ends.
  EXPECT_EQ(arco.Tipo, 3);
  EXPECT_EQ(arco.Color, im.paleta(9));
  EXPECT_EQ(arco.Tipo_Linea, 2);
  EXPECT_EQ(arco.Lista_Puntos[3].X, 150);
  EXPECT_EQ(arco.Lista_Puntos[3].Y, 100);
  EXPECT_EQ(arco.Lista_Puntos[4].X, 100);
  EXPECT_EQ(arco.Lista_Puntos[4].Y, 50);
  EXPECT_EQ(P(arco, 1), std::make_pair(135, 65));
  EXPECT_EQ(P(arco, 0), std::make_pair(150, 100));
  EXPECT_EQ(P(arco, 2), std::make_pair(100, 50));

  const Entidad& elipse = L[5];
  EXPECT_EQ(elipse.Tipo, 12);
  EXPECT_EQ(elipse.Color, im.paleta(15));
  // P0 and P2 are the centre plus and minus the major axis (50, 0). P1 and P3 lie 25 above and
  // below it, the minor half-axis 50 × 0.5.
  EXPECT_EQ(P(elipse, 0), std::make_pair(250, 100));
  EXPECT_EQ(P(elipse, 1), std::make_pair(200, 75));
  EXPECT_EQ(P(elipse, 2), std::make_pair(150, 100));
  EXPECT_EQ(P(elipse, 3), std::make_pair(200, 125));
  EXPECT_EQ(elipse.Angulo, 0.0f);
  // The outline has 101 points, a quarter turn every 25 points. Point 100 repeats point 0 to close
  // it.
  ASSERT_EQ(elipse.Ultimo_Punto, 100);
  const Puntos contorno = Tabla(elipse);
  EXPECT_EQ(contorno[0], std::make_pair(250, 100));
  EXPECT_EQ(contorno[25], std::make_pair(200, 125));
  EXPECT_EQ(contorno[50], std::make_pair(150, 100));
  EXPECT_EQ(contorno[75], std::make_pair(200, 75));
  EXPECT_EQ(contorno[100], contorno[0]);

  const Entidad& poli = L[6];
  EXPECT_EQ(poli.Tipo, 2);
  // Closed flag 1 adds the closing point, so four vertices store five points. Drawing y 235 and
  // 135 become page y 100 and 200.
  EXPECT_EQ(Tabla(poli), (Puntos{{300, 100}, {400, 100}, {400, 200}, {300, 200}, {300, 100}}));

  // The drawing-aid points are the runs of the stored records.
  std::vector<Punto_Ayuda> ayudas;
  // The model's aid points must be exactly the concatenation, in list order, of each stored
  // entity's own run. Puntos_Ayuda is also indexed from 1.
  for (const auto& e : L) {
    const auto run = Puntos_De_Entidad(e, im.banco.edicion);
    ayudas.insert(ayudas.end(), run.begin(), run.end());
  }
  ASSERT_EQ(static_cast<size_t>(im.banco.modelo.Puntos_Ayuda.count()), ayudas.size());
  for (size_t i = 0; i < ayudas.size(); ++i)
    EXPECT_EQ(im.banco.modelo.Puntos_Ayuda[static_cast<int32_t>(i + 1)], ayudas[i]);

  // The off-page line is counted as outside the screen, and the POINT as a kind passed over.
  EXPECT_EQ(Texto_Informe_DXF(im.informe, EN),
            u"Not everything in the drawing was imported:\r\nPOINT: 1\r\nEntities outside the screen: 1");
}

TEST(DxfEntidades, Texts) {
  // These cases pin the height-to-size mapping: 27 and 270 both give 1, 44.0 gives 2, and 2.5, 4
  // and 19 give 0.
  EXPECT_EQ(dxf::Tamano_Texto_DXF("2.5"), 0);
  EXPECT_EQ(dxf::Tamano_Texto_DXF("27"), 1);
  EXPECT_EQ(dxf::Tamano_Texto_DXF("44.0"), 2);
  EXPECT_EQ(dxf::Tamano_Texto_DXF("19"), 0);
  EXPECT_EQ(dxf::Tamano_Texto_DXF("270"), 1);
  EXPECT_EQ(dxf::Tamano_Texto_DXF("4"), 0);

  // A 70-character value is cut to 64 characters and counted once in Textos_Cortados.
  const std::string setenta(70, 'x');
  struct Caso {
    std::string valor, version;
    std::u16string guardado;
    int32_t cortados, sin_codigo;
  };
  const auto tablas = Crea_Tablas_Caracteres();
  // The character tables turn the two accented characters into the codes the asserts pin. Both
  // accent cases below must store this same string.
  const std::u16string ano_cnc = Convierte_Caracteres(tablas, u"A\u00F1o 45\u00B0", true);
  ASSERT_EQ(ano_cnc[1], char16_t{164});
  ASSERT_EQ(ano_cnc[6], char16_t{248});
  // The AC1015 case writes the accent as one byte and the AC1032 case as UTF-8, and both store
  // ano_cnc. %%d becomes the degree sign, %%u and %%o vanish, %%% gives %, and %%p gives the
  // plus-minus sign. A character with no code becomes ? and is counted.
  const Caso casos[] = {
      {"A,5", "AC1015", u"A,5", 0, 0},
      {"\"A\",B,C", "AC1015", u"\"A\",B,C", 0, 0},
      {setenta, "AC1015", std::u16string(64, u'x'), 1, 0},
      {"A\xF1o 45%%d", "AC1015", ano_cnc, 0, 0},
      {"A\xC3\xB1o 45%%d", "AC1032", ano_cnc, 0, 0},
      {"\xE4\xB8\xAD", "AC1032", u"?", 0, 1},
      {"%%uA%%o%%%%%p", "AC1015", u"A%" + Convierte_Caracteres(tablas, u"\u00B1", true), 0, 0},
  };
  for (const auto& c : casos) {
    // Each value goes into its own drawing of the given version, so the report counts belong to
    // that one text.
    Dxf d = prueba::Dibujo_Base(c.version);
    d.texto("0", "20", "300", "9", c.valor);
    Importa im(d.fin().s);
    ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1) << c.valor;
    EXPECT_EQ(px::sysstr_text(im.banco.modelo.Lista_Entidades[1].Texto), c.guardado) << c.valor;
    EXPECT_EQ(im.informe.Textos_Cortados, c.cortados) << c.valor;
    EXPECT_EQ(im.informe.Caracteres_Sin_Codigo, c.sin_codigo) << c.valor;
  }
}

TEST(DxfEntidades, ArcsAboutPage100x100) {
  struct Caso {
    const char *a0, *a1;
    int tipo;
    std::pair<int, int> tercero;
  };
  // Centre (100, 235) in the drawing is page (100, 100).
  const Caso casos[] = {
      {"350", "10", 3, {150, 100}},
      {"10", "350", 3, {50, 100}},
      {"0", "360", 1, {150, 100}},
  };
  // 350 to 10 runs through 0 degrees, so its middle is (150, 100). 10 to 350 runs the long way
  // through 180 degrees to (50, 100). 0 to 360 ends where it starts and becomes a line from (150,
  // 100) to itself.
  for (const auto& c : casos) {
    Dxf d = prueba::Dibujo_Base();
    d.arco("0", "100", "235", "50", c.a0, c.a1);
    Importa im(d.fin().s);
    ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1) << c.a0;
    const Entidad& e = im.banco.modelo.Lista_Entidades[1];
    EXPECT_EQ(e.Tipo, c.tipo) << c.a0;
    // The third point of an arc is P1; a degenerate arc is a line from the first point to the second.
    EXPECT_EQ(P(e, c.tipo == 3 ? 1 : 0), c.tercero) << c.a0;
    if (c.tipo == 1) {
      EXPECT_EQ(P(e, 1), c.tercero);
    }
  }
}

TEST(DxfEntidades, EllipticalArcsAreStoredWholeAndListedAsChanged) {
  struct Caso {
    const char *t0, *t1;  // groups 41 and 42; nullptr: not written
    bool arco;
  };
  // Spans of a full turn count as whole ellipses: 0 to 2π, 2π written to six decimals, shifted by
  // 1, or left out, and so does an equal start and end. 0.5 to 2.5, 5 to 1, and a start with no
  // end count as arcs.
  const Caso casos[] = {
      {"0", "6.283185307179586", false}, {"0", "6.283185", false}, {"1", "7.283185307179586", false},
      {nullptr, nullptr, false},         {"0.5", "2.5", true},     {"5", "1", true},
      {"3.14159", nullptr, true},        {"0", "0", false},
  };
  int arcos = 0;
  Dxf d = prueba::Dibujo_Base();
  // d collects all eight ellipses for the combined import after the loop.
  for (const Caso& c : casos) {
    d.entidad("ELLIPSE", "0").g(100, "AcDbEllipse").g(10, "200").g(20, "235").g(30, "0");
    d.g(11, "50").g(21, "0").g(31, "0").g(40, "0.5");
    if (c.t0) d.g(41, c.t0);
    if (c.t1) d.g(42, c.t1);
    arcos += c.arco;
    Dxf una = prueba::Dibujo_Base();
    // rfind finds the ellipse just appended, so each case is also imported alone in a fresh base
    // drawing.
    una.s += d.s.substr(d.s.rfind("  0\nELLIPSE"));
    Importa im(una.fin().s);
    ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1);
    EXPECT_EQ(im.banco.modelo.Lista_Entidades[1].Tipo, 12);
    EXPECT_EQ(im.informe.Arcos_Elipticos, c.arco ? 1 : 0) << (c.t0 ? c.t0 : "-") << " " << (c.t1 ? c.t1 : "-");
  }
  // The whole ellipse of every one; the report counts the arcs among them.
  Importa im(d.fin().s);
  const auto& L = im.banco.modelo.Lista_Entidades;
  ASSERT_EQ(L.count(), 8);
  // Each record has the first one's outline, so the arc parameters change nothing that is stored.
  for (int32_t i = 2; i <= 8; ++i) EXPECT_EQ(Tabla(L[i]), Tabla(L[1])) << i;
  // Three of the eight cases are arcs, matching the report line below.
  EXPECT_EQ(im.informe.Arcos_Elipticos, arcos);
  EXPECT_EQ(Texto_Informe_DXF(im.informe, EN),
            u"Not everything in the drawing was imported:\r\nElliptical arcs imported as full ellipses: 3");
  // An elliptical arc that makes no ellipse counts only as an ellipse without size.
  Dxf cero = prueba::Dibujo_Base();
  cero.entidad("ELLIPSE", "0").g(100, "AcDbEllipse").g(10, "200").g(20, "235").g(30, "0");
  // A zero major axis makes no ellipse. It is counted under Elipses_Sin_Tamano even though its
  // parameters, 0.5 to 1, form an arc.
  cero.g(11, "0").g(21, "0").g(31, "0").g(40, "0.5").g(41, "0.5").g(42, "1").fin();
  Importa sin(cero.s);
  EXPECT_EQ(sin.informe.Elipses_Sin_Tamano, 1);
  EXPECT_EQ(sin.informe.Arcos_Elipticos, 0);
}

TEST(DxfEntidades, ArcThroughABulge) {
  struct Caso {
    double x1, y1, x2, y2, b;
    double cx, cy, r;
    std::pair<int, int> p1;
  };
  // For the first case: chord 10, bulge 0.5, radius 10 × (1 + 0.25) / (4 × 0.5) = 6.25. The centre
  // is 6.25 - 2.5 = 3.75 below the chord midpoint (5, 300). Bulge 1 gives a half circle centred on
  // the midpoint, and bulge -1 puts the arc on the other side.
  const Caso casos[] = {
      {0, 300, 10, 300, 0.5, 5, 296.25, 6.25, {2, 302}},
      {0, 300, 10, 300, 1, 5, 300, 5, {1, 304}},
      {0, 300, 10, 300, -1, 5, 300, 5, {1, 296}},
      {100, 100, 100, 200, 1, 100, 150, 50, {65, 115}},
  };
  for (const auto& c : casos) {
    const auto a = dxf::Arco_Desde_Bulge(c.x1, c.y1, c.x2, c.y2, c.b);
    ASSERT_EQ(a.Estado, dxf::Bulge_DXF::Arco) << c.b;
    EXPECT_NEAR(a.Cx, c.cx, 1e-6);
    EXPECT_NEAR(a.Cy, c.cy, 1e-6);
    EXPECT_NEAR(a.Radio, c.r, 1e-6);
    // In each case T lies a quarter of the included angle 4·atan(b) round from the start. For
    // bulge 1 that is 45 degrees, so (5 - 3.54, 300 + 3.54) rounds to (1, 304).
    EXPECT_EQ(std::make_pair(static_cast<int>(std::lround(a.Tx)), static_cast<int>(std::lround(a.Ty))), c.p1);
  }
  // For bulge 0.5 the included angle is about 106.3 degrees. T, about 26.6 degrees round from the
  // start, is (2.205, 301.840) before rounding.
  const auto a = dxf::Arco_Desde_Bulge(0, 300, 10, 300, 0.5);
  EXPECT_NEAR(a.Tx, 2.205, 0.001);
  EXPECT_NEAR(a.Ty, 301.840, 0.001);
  // A bulge so small the segment is straight finds no centre.
  EXPECT_NE(dxf::Arco_Desde_Bulge(0, 0, 100, 37, 1e-9).Estado, dxf::Bulge_DXF::Arco);
}

TEST(DxfEntidades, Polylines) {
  const std::vector<Dxf::Vertice> cuadro = {{"300", "235"}, {"400", "235"}, {"400", "135"}, {"300", "135"}};
  // Copies the square and puts bulge 0.5 in group 42 on vertex i, curving the segment from that
  // vertex to the next.
  auto con_bulge = [&](size_t i) {
    auto v = cuadro;
    v[i].extra = {{42, "0.5"}};
    return v;
  };
  {
    // Vertex 3 bulged: polyline 1-3, arc 3-4, polyline 4-1.
    Importa im = Polilinea("4", "1", con_bulge(2));
    const auto& L = im.banco.modelo.Lista_Entidades;
    ASSERT_EQ(L.count(), 3);
    EXPECT_EQ(L[1].Tipo, 2);
    // The bulge splits the run: the polyline stops at the arc's start and a new run begins at its
    // end.
    EXPECT_EQ(Tabla(L[1]), (Puntos{{300, 100}, {400, 100}, {400, 200}}));
    EXPECT_EQ(L[2].Tipo, 3);
    EXPECT_EQ(P(L[2], 0), std::make_pair(400, 200));
    EXPECT_EQ(P(L[2], 2), std::make_pair(300, 200));
    EXPECT_EQ(L[3].Tipo, 2);
    EXPECT_EQ(Tabla(L[3]), (Puntos{{300, 200}, {300, 100}}));
  }
  {
    // Vertex 4 bulged on a closed polyline: the closing segment is the arc.
    Importa im = Polilinea("4", "1", con_bulge(3));
    const auto& L = im.banco.modelo.Lista_Entidades;
    ASSERT_EQ(L.count(), 2);
    // The run keeps all four vertices with no closing point, because the closing segment went to
    // the arc.
    EXPECT_EQ(Tabla(L[1]), (Puntos{{300, 100}, {400, 100}, {400, 200}, {300, 200}}));
    EXPECT_EQ(L[2].Tipo, 3);
    EXPECT_EQ(P(L[2], 0), std::make_pair(300, 200));
    EXPECT_EQ(P(L[2], 2), std::make_pair(300, 100));
  }
  {
    // Widths before the bulge and a vertex identifier move no vertex.
    auto v = cuadro;
    // Groups 91, 40 and 41 on every vertex must be read past, not taken as coordinates.
    for (auto& x : v) x.extra = {{91, "7"}, {40, "2.5"}, {41, "3"}};
    Importa im = Polilinea("4", "0", v);
    ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1);
    EXPECT_EQ(Tabla(im.banco.modelo.Lista_Entidades[1]), (Puntos{{300, 100}, {400, 100}, {400, 200}, {300, 200}}));
  }
  {
    // Group 70 holds flags: bit 1 closes, the line-type pattern bit 128 changes nothing.
    const std::pair<const char*, int16_t> marcas[] = {{"1", 4}, {"129", 4}, {"128", 3}, {"0", 3}, {"", 3}};
    // Ultimo_Punto 4 means closed, with its closing point; 3 means open. An empty flag value reads
    // as open.
    for (const auto& [m, ultimo] : marcas) {
      Importa im = Polilinea("4", m, cuadro);
      ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1) << m;
      EXPECT_EQ(im.banco.modelo.Lista_Entidades[1].Ultimo_Punto, ultimo) << m;
    }
  }
  {
    // A count promising more vertices than there are keeps those read; the next entity is stored.
    Importa im = Polilinea("5", "0", {cuadro[0], cuadro[1], cuadro[2]}, true);
    ASSERT_EQ(im.resultado, 0);
    const auto& L = im.banco.modelo.Lista_Entidades;
    ASSERT_EQ(L.count(), 2);
    // The three vertices read are stored open, and the LINE after them is the second record at
    // page (10, 10).
    EXPECT_EQ(Tabla(L[1]), (Puntos{{300, 100}, {400, 100}, {400, 200}}));
    EXPECT_EQ(L[2].Tipo, 1);
    EXPECT_EQ(P(L[2], 0), std::make_pair(10, 10));
  }
  {
    // Runs the page format would save as nothing (their last point is their
    // first, with fewer than three others) are lines from the first point to
    // the second; the screen test of lines applies.
    struct Caso {
      const char* nombre;
      const char* marcas;
      std::vector<Dxf::Vertice> v;
      std::pair<int, int> a, b;  // the line; a line not stored when a == b == (-1, -1)
    };
    const Caso casos[] = {
        {"closed, two vertices", "1", {{"100", "235"}, {"140", "215"}}, {100, 100}, {140, 120}},
        {"open, back to the start", "0", {{"100", "235"}, {"140", "215"}, {"100", "235"}}, {100, 100}, {140, 120}},
        {"one pixel, open", "0", {{"200.2", "135.1"}, {"200.4", "134.8"}, {"199.9", "135.3"}}, {200, 200}, {200, 200}},
        {"one pixel, closed", "1", {{"210.2", "135.1"}, {"210.4", "134.8"}}, {210, 200}, {210, 200}},
        {"one vertex", "0", {{"220", "135"}}, {220, 200}, {220, 200}},
        {"one vertex, closed", "1", {{"220", "135"}}, {220, 200}, {220, 200}},
        {"closed, two vertices, one off the page", "1", {{"100", "235"}, {"700", "215"}}, {-1, -1}, {-1, -1}},
    };
    // For "one pixel, open": x 200.2, 200.4 and 199.9 round to 200, and y 135.1, 134.8 and 135.3
    // round to 135, which is page 200. The last point equals the first with one other between, so
    // the run becomes the line (200, 200)-(200, 200).
    for (const Caso& c : casos) {
      // The written count matches the vertices given, unlike the short-count case above.
      Importa im = Polilinea(std::to_string(c.v.size()), c.marcas, c.v);
      const auto& L = im.banco.modelo.Lista_Entidades;
      // Negative coordinates mark the off-page case. Its line from (100, 100) to (700, 120) fails
      // the screen test and is reported as outside.
      if (c.a.first < 0) {
        EXPECT_EQ(L.count(), 0) << c.nombre;
        EXPECT_EQ(im.informe.Total_Fuera(), 1) << c.nombre;
        continue;
      }
      ASSERT_EQ(L.count(), 1) << c.nombre;
      EXPECT_EQ(L[1].Tipo, 1) << c.nombre;
      EXPECT_EQ(P(L[1], 0), c.a) << c.nombre;
      EXPECT_EQ(P(L[1], 1), c.b) << c.nombre;
      EXPECT_EQ(L[1].Color, im.paleta(15)) << c.nombre;  // the polyline's layer "0"
      // The aid points hold just the stored line's run.
      EXPECT_EQ(im.banco.modelo.Puntos_Ayuda.count(), static_cast<int32_t>(Puntos_De_Entidad(L[1], im.banco.edicion).size()));
    }
    // Three other points, or a last point that is not the first, keep the polyline.
    Importa im = Polilinea("3", "1", {{"100", "235"}, {"140", "215"}, {"140", "235"}});
    ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1);
    // Closed with three vertices, the polyline stays type 2 with its closing point: four points.
    EXPECT_EQ(Tabla(im.banco.modelo.Lista_Entidades[1]), (Puntos{{100, 100}, {140, 120}, {140, 100}, {100, 100}}));
    Importa dos = Polilinea("2", "0", {{"100", "235"}, {"140", "215"}});
    ASSERT_EQ(dos.banco.modelo.Lista_Entidades.count(), 1);
    EXPECT_EQ(dos.banco.modelo.Lista_Entidades[1].Tipo, 2);
  }
  {
    // At most 255 vertices; the rest are reported.
    std::vector<Dxf::Vertice> v;
    // x runs from 10 to 309 and y alternates between 235 and 234, so no two neighbouring vertices
    // coincide.
    for (int k = 0; k < 300; ++k) v.push_back({std::to_string(10 + k), std::to_string(235 - (k % 2))});
    Importa im = Polilinea("300", "1", v, true);
    const auto& L = im.banco.modelo.Lista_Entidades;
    ASSERT_EQ(L.count(), 2);
    // Index 254 holds the 255th vertex, x 10 + 254 = 264, and index 255 holds the closing point
    // back at x 10. The other 300 - 255 = 45 vertices are counted as omitted.
    EXPECT_EQ(L[1].Ultimo_Punto, 255);  // 255 vertices and the closing point
    EXPECT_EQ(L[1].Lista_Puntos[254].X, 264);
    EXPECT_EQ(L[1].Lista_Puntos[255].X, 10);
    EXPECT_EQ(im.informe.Vertices_Omitidos, 45);
    // The line after the long polyline is still read and stored.
    EXPECT_EQ(L[2].Tipo, 1);
  }
}

TEST(DxfEntidades, ScreenTest) {
  // Builds a bare type-1 line directly, without any import.
  auto linea = [](int x0, int y0, int x1, int y1) {
    Entidad e;
    e.Tipo = 1;
    e.Puntos[0] = {static_cast<int16_t>(x0), static_cast<int16_t>(y0)};
    e.Puntos[1] = {static_cast<int16_t>(x1), static_cast<int16_t>(y1)};
    return e;
  };
  // The top edge drawn from (0, 0) to (639, 0) is taken as a frame line and rejected. The same
  // edge drawn from (639, 0) back to (0, 0) passes.
  EXPECT_FALSE(dxf::Entidad_Dentro_Pantalla(linea(0, 0, 639, 0)));
  EXPECT_TRUE(dxf::Es_Linea_Marco(linea(0, 0, 639, 0)));
  EXPECT_TRUE(dxf::Entidad_Dentro_Pantalla(linea(639, 0, 0, 0)));
  // A zero-length line at the corner fails.
  EXPECT_FALSE(dxf::Entidad_Dentro_Pantalla(linea(0, 0, 0, 0)));
  // The page runs from 0 to 639 across and from 0 to 335 down, both ends inside; 640 or -1 is
  // outside.
  EXPECT_TRUE(dxf::Entidad_Dentro_Pantalla(linea(100, 100, 639, 335)));
  EXPECT_FALSE(dxf::Entidad_Dentro_Pantalla(linea(100, 100, 640, 100)));
  EXPECT_FALSE(dxf::Entidad_Dentro_Pantalla(linea(100, -1, 100, 100)));
  Entidad marco;
  marco.Tipo = 2;
  const int16_t esquinas[5][2] = {{0, 0}, {639, 0}, {639, 335}, {0, 335}, {0, 0}};
  for (int k = 0; k < 5; ++k) marco.Lista_Puntos[k] = {esquinas[k][0], esquinas[k][1]};
  marco.Ultimo_Punto = 4;
  // The closed polyline on the four page corners is rejected. Moving one corner in to (638, 334)
  // lets it pass.
  EXPECT_FALSE(dxf::Entidad_Dentro_Pantalla(marco));
  marco.Lista_Puntos[2] = {638, 334};
  EXPECT_TRUE(dxf::Entidad_Dentro_Pantalla(marco));
  Entidad circulo = linea(700, 500, 720, 500);
  circulo.Tipo = 9;
  // This circle passes even though both of its points lie beyond the page.
  EXPECT_TRUE(dxf::Entidad_Dentro_Pantalla(circulo));

  // Through the import: the template's frame is left out and not reported;
  // ellipses without size store nothing and are reported.
  Dxf d = prueba::Dibujo_Base();
  // These four lines are the frame: drawing y 335 and 1 become page y 0 and 334.
  d.linea("0", "0", "335", "639", "335").linea("0", "639", "335", "639", "1");
  d.linea("0", "639", "1", "0", "1").linea("0", "0", "1", "0", "335");
  // The circle at drawing (700, -165) becomes page (700, 500), like the circle that passed above.
  d.circulo("0", "700", "-165", "5");
  // A zero major axis and a zero ratio each give an ellipse without size.
  d.elipse("0", "200", "235", "0", "0", "0.5");
  d.elipse("0", "200", "235", "50", "0", "0");
  Importa im(d.fin().s);
  EXPECT_EQ(im.resultado, 0);
  ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(im.banco.modelo.Lista_Entidades[1].Tipo, 9);
  EXPECT_EQ(im.informe.Elipses_Sin_Tamano, 2);
  EXPECT_EQ(Texto_Informe_DXF(im.informe, EN),
            u"Not everything in the drawing was imported:\r\nEllipses without size: 2");
}

TEST(DxfEntidades, ValuesThatDoNotFitEndTheImportKeepingWhatCameBefore) {
  // 40000 and 1e300 lie beyond the int16_t range of page points, and 1e999 does not fit even a
  // double.
  const std::string lejos[] = {"40000", "1e300", "1e999"};
  for (const auto& x : lejos) {
    Dxf d = prueba::Dibujo_Base();
    d.linea("0", "10", "325", "110", "325").linea("0", x, "325", "110", "325").linea("0", "1", "1", "2", "2");
    Importa im(d.fin().s);
    // Result 3 ends the import. The first line stays, and the third line, after the bad one, is
    // never stored.
    EXPECT_EQ(im.resultado, 3) << x;
    EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 1) << x;
  }
  // A comma decimal reads as a number; the rest of the entity stays in step.
  Dxf d = prueba::Dibujo_Base();
  // "12,5" reads as 12.5 and rounds up to 13. "324,5" rounds to 325 before the origin is taken
  // off, so page y is 335 - 325 = 10.
  d.linea("0", "12,5", "325", "110", "324,5");
  Importa im(d.fin().s);
  ASSERT_EQ(im.banco.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(P(im.banco.modelo.Lista_Entidades[1], 0), std::make_pair(13, 10));
  EXPECT_EQ(P(im.banco.modelo.Lista_Entidades[1], 1), std::make_pair(110, 10));
}

TEST(DxfEntidades, MoreThan800EntitiesAreReported) {
  Dxf d = prueba::Dibujo_Base();
  // 801 copies of one line, all inside the page.
  for (int k = 0; k < 801; ++k) d.linea("0", "10", "325", "110", "325");
  Importa im(d.fin().s);
  // All 801 are stored; passing 800 only sets Excede_Registros and adds the report line.
  EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 801);
  EXPECT_TRUE(im.informe.Excede_Registros);
  EXPECT_NE(Texto_Informe_DXF(im.informe, EN).find(u"more than 800"), std::u16string::npos);
}

TEST(DxfEntidades, TheTemplateImportsAsAnEmptyPage) {
  // The template is read whole, in binary, so its line ends reach the reader unchanged.
  std::ifstream f(PX_PLANTILLA_DXF, std::ios::binary);
  ASSERT_TRUE(f);
  const std::string dxf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  Importa im(dxf);
  EXPECT_EQ(im.resultado, 0);
  EXPECT_EQ(im.estado.X0, 0);
  EXPECT_EQ(im.estado.Y0, 335);
  EXPECT_EQ(im.banco.modelo.Lista_Entidades.count(), 0);
  // Its four LINEs are read and all counted as frame lines, so nothing is stored and the report
  // text is empty.
  EXPECT_EQ(im.leidas("LINE"), 4);
  EXPECT_EQ(im.informe.Cuenta("LINE", true).Marco, 4);
  EXPECT_EQ(Texto_Informe_DXF(im.informe, EN), u"");
}

}  // namespace test_dxf_entidades

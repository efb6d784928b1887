// Rotating, scaling and mirroring the selection; the rounding and matrix
// helpers they share with the outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "../render/Servicios_Prueba.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "page/Transformar.h"
#include "render/Arco.h"
#include "render/Contornos.h"
#include "render/Numeros.h"

// Points of the records compare and print by their coordinates.
inline bool operator==(const Punto_Entidad& a, const Punto_Entidad& b) { return a.X == b.X && a.Y == b.Y; }
// Equality looks only at X and Y, so EXPECT_EQ can compare a whole point against a braced pair of
// coordinates.
inline bool operator==(const Punto_Lista& a, const Punto_Lista& b) { return a.X == b.X && a.Y == b.Y; }
// gtest calls these PrintTo overloads when a comparison fails, so a failure message shows a point
// as "(x, y)".
inline void PrintTo(const Punto_Entidad& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const Punto_Lista& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace pic::test_transformar {
namespace {

using prueba::Banco;

// Group 300 puts the record among the page's own records, which ayudas_en_paso expects to carry a
// drawing-aid run; the symbol members built below use group 7 and are left out of that check.
Entidad dos_puntos(int16_t tipo, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = 300;
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  return e;
}
Entidad linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) { return dos_puntos(1, x0, y0, x1, y1); }

// Ultimo_Punto is the index of the last point, not a count: three points give 2. The vector must
// not be empty and must fit in Lista_Puntos.
Entidad polilinea(std::vector<Punto_Lista> v, int16_t tipo = 2) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = 300;
  for (size_t k = 0; k < v.size(); ++k) e.Lista_Puntos[k] = v[k];
  e.Ultimo_Punto = static_cast<int16_t>(v.size() - 1);
  return e;
}

// The outline comes from Contorno_Cilindro, and EXPECT_TRUE flags a failed build without stopping
// the test. The frame fields are then derived from that outline, using a scratch Estado_Edicion
// that is thrown away. A depth of 1 gives the thin cylinder used below.
Entidad cilindro(int16_t tipo, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t prof = -1) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = 300;
  EXPECT_TRUE(Contorno_Cilindro(e, x1, y1, x2, y2, prof, 1, 1));
  Estado_Edicion ed;
  Marco_Desde_Cilindro(e, ed);
  return e;
}

// Built like cilindro: the outline comes first, then the frame fields are derived from it.
Entidad elipse(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Entidad e;
  e.Tipo = 12;
  e.Grupo = 300;
  EXPECT_TRUE(Contorno_Elipse(e, x1, y1, x2, y2, 1, 1));
  Estado_Edicion ed;
  Marco_Desde_Elipse(e, ed);
  return e;
}

// An arc through three page points, with the fields the arc tool commits.
Entidad arco(Banco& b, int16_t ax, int16_t ay, int16_t bx, int16_t by, int16_t cx, int16_t cy) {
  Entidad e;
  e.Tipo = 3;
  e.Grupo = 300;
  e.Puntos[1] = {cx, cy};
  // Puntos[1] is set to the third point before the rebuild. A later test finds that a rebuilt arc
  // also has Puntos[0] equal to Lista_Puntos[3].
  EXPECT_EQ(Reconstruye_Arco(b.ctx, e, ax, ay, bx, by, cx, cy), kTransformada);
  return e;
}

// Appends the entity with its drawing-aid run (two records for a filled
// cylinder) and selects what was appended.
void agrega(Banco& b, const Entidad& e, bool selecciona = true) {
  // Every index after the old count is selected, so both records of a filled cylinder are
  // selected. Because selecciona is part of the loop condition, the loop ends at once when it is
  // false.
  const int32_t antes = b.modelo.Lista_Entidades.count();
  b.edicion.Entidad_Dibujo = e;
  Agrega_Entidad(b.modelo, b.edicion, nullptr);
  for (int32_t i = antes + 1; i <= b.modelo.Lista_Entidades.count() && selecciona; ++i) {
    b.modelo.Lista_Entidades[i].Seleccionada = -1;
    b.modelo.Seleccion_Entidades.add(i);
  }
}

// A three-member inserted symbol at (x, y): a line, a box and a circle.
void agrega_simbolo(Banco& b, int16_t x, int16_t y, bool selecciona = true) {
  // The members go straight into Lista_Entidades, not through Agrega_Entidad. They share group 7
  // and the insertion point, and only the last member has Fin_Grupo -1.
  const std::vector<Entidad> miembros = {linea(x, y, x + 10, y), dos_puntos(5, x, y, x + 20, y + 10),
                                         dos_puntos(9, x + 5, y + 5, x + 8, y + 5)};
  for (size_t k = 0; k < miembros.size(); ++k) {
    Entidad e = miembros[k];
    e.Grupo = 7;
    e.Insercion_X = x, e.Insercion_Y = y;
    e.Fin_Grupo = k + 1 == miembros.size() ? -1 : 0;
    e.Seleccionada = selecciona ? -1 : 0;
    const int32_t i = b.modelo.Lista_Entidades.add(e);
    if (selecciona) b.modelo.Seleccion_Entidades.add(i);
  }
}

// Sorting by X, then by Y, lets two point sets be compared without regard to the order in which
// their runs are stored.
std::vector<Punto_Ayuda> ordenados(std::vector<Punto_Ayuda> v) {
  std::sort(v.begin(), v.end(), [](const Punto_Ayuda& a, const Punto_Ayuda& b) {
    return a.X != b.X ? a.X < b.X : a.Y < b.Y;
  });
  return v;
}

// Puntos_Ayuda holds exactly the runs of the page's own records.
void ayudas_en_paso(Banco& b) {
  // Only records of group 300 or more add a run. When Par_Cilindro reports a pair at i, the
  // partner at i + 1 is skipped, so a filled cylinder adds a single run.
  std::vector<Punto_Ayuda> esperado;
  const auto& l = b.modelo.Lista_Entidades;
  for (int32_t i = 1; i <= l.count(); ++i) {
    if (l[i].Grupo >= 300) {
      const auto run = Puntos_De_Entidad(l[i], b.edicion);
      esperado.insert(esperado.end(), run.begin(), run.end());
    }
    if (Par_Cilindro(l, i)) ++i;
  }
  EXPECT_EQ(ordenados(esperado), ordenados({b.modelo.Puntos_Ayuda.begin(), b.modelo.Puntos_Ayuda.end()}));
}

// Records are indexed from 1; k chooses Puntos[k] here and Lista_Puntos[k] in T.
const Punto_Entidad& P(const Banco& b, int32_t i, int k) { return b.modelo.Lista_Entidades[i].Puntos[k]; }
const Punto_Lista& T(const Banco& b, int32_t i, int k) { return b.modelo.Lista_Entidades[i].Lista_Puntos[k]; }

// Records are compared byte by byte over sizeof(Registro_Entidad), and a change in count fails at
// once. Record i is checked against snapshot element i - 1.
bool mismos_registros(const Banco& b, const std::vector<Entidad>& antes) {
  const auto& l = b.modelo.Lista_Entidades;
  if (static_cast<size_t>(l.count()) != antes.size()) return false;
  for (int32_t i = 1; i <= l.count(); ++i)
    if (std::memcmp(&l[i], &antes[static_cast<size_t>(i - 1)], sizeof(Registro_Entidad)) != 0) return false;
  return true;
}

// Snapshot element k holds record k + 1.
std::vector<Entidad> copia(const Banco& b) {
  return {b.modelo.Lista_Entidades.begin(), b.modelo.Lista_Entidades.end()};
}

TEST(Redondea, HalvesAwayFromZeroAndTheMatrixLimit) {
  const std::vector<std::pair<float, int16_t>> casos = {{2.5f, 3},  {-2.5f, -3}, {2.49f, 2},
                                                        {-2.49f, -2}, {0.5f, 1},  {-0.5f, -1}};
  for (const auto& [v, r] : casos) EXPECT_EQ(Redondea(v), r) << v;
  // Each coordinate of a product stops at ±5000. For example (4, -6) times 1000 gives (4000,
  // -5000), and 2000 times 1000 gives 5000.
  Matriz2 mil{{{1000, 0}, {0, 1000}}};
  PuntoF p[2] = {{4, -6}, {2000, 0}};
  Aplica_Matriz(mil, p, 2);
  EXPECT_EQ(p[0].x, 4000);
  EXPECT_EQ(p[0].y, -5000);
  EXPECT_EQ(p[1].x, 5000);
  EXPECT_EQ(p[1].y, 0);
}

// Each case gives the mode, the Scale setting and the expected end points. Mode 1 with scale 2
// doubles the line about its centre: 100..110 becomes 95..115. Mode 5 maps an offset (dx, dy) from
// the centre to (dy, -dx): (100,100) about (110,100) goes to (110,110). Mode 4 turns the other
// way, and mode 3 swaps the ends. With scale 1000, the offsets of 0..4000 from x 2000 stop at
// ±5000, which gives -3000..7000. A scale of 0, NaN or -4 behaves as 1, and 1e9 behaves as 1000.
TEST(Gira, LinesByModeScaleAndTheExtentCentre) {
  struct Caso {
    int16_t modo;
    float escala;
    Entidad antes;
    int16_t x0, y0, x1, y1;
  };
  const std::vector<Caso> casos = {
      {1, 2, linea(100, 100, 110, 100), 95, 100, 115, 100},
      {5, 2, linea(100, 100, 120, 100), 110, 110, 110, 90},
      {4, 2, linea(100, 100, 120, 100), 110, 90, 110, 110},
      {3, 2, linea(100, 100, 120, 100), 120, 100, 100, 100},
      {1, 1000, linea(0, 0, 4000, 0), -3000, 0, 7000, 0},
      // A selection wholly beyond 1000 turns about its own centre.
      {5, 2, linea(1200, 0, 1300, 0), 1250, 50, 1250, -50},
      {5, 2, linea(-1300, -1200, -1300, -1100), -1350, -1150, -1250, -1150},
      // A bad Scale setting is used within 1 to 1000.
      {1, 0, linea(100, 100, 110, 100), 100, 100, 110, 100},
      {1, std::numeric_limits<float>::quiet_NaN(), linea(100, 100, 110, 100), 100, 100, 110, 100},
      {1, 1e9f, linea(0, 0, 4000, 0), -3000, 0, 7000, 0},
      {2, -4, linea(100, 100, 110, 100), 100, 100, 110, 100},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "modo " << c.modo << " escala " << c.escala << " x " << c.antes.Puntos[0].X);
    Banco b;
    agrega(b, c.antes);
    // The second argument, 0, is the angle, which these modes leave unused.
    EXPECT_TRUE(Gira_Seleccion(b.ctx, c.modo, 0, c.escala));
    EXPECT_EQ(P(b, 1, 0), (Punto_Entidad{c.x0, c.y0}));
    EXPECT_EQ(P(b, 1, 1), (Punto_Entidad{c.x1, c.y1}));
    ayudas_en_paso(b);
  }
}

TEST(Gira, ContractingByOneKeepsEveryShapeAndCirclesWidenTheExtent) {
  Banco b;
  agrega(b, linea(10, 20, 30, 40));
  agrega(b, dos_puntos(6, -50, 5, 70, 90));
  agrega(b, dos_puntos(9, 100, 100, 110, 100));
  agrega(b, polilinea({{0, 0}, {40, 3}, {7, 80}}));
  agrega(b, polilinea({{5, 5}, {45, 3}, {9, 60}, {5, 5}}, 8));
  const auto antes = copia(b);
  // Contracting by 1 rewrites no byte of any of the five records.
  EXPECT_TRUE(Gira_Seleccion(b.ctx, 2, 0, 1));
  EXPECT_TRUE(mismos_registros(b, antes));

  Banco c;
  agrega(c, dos_puntos(9, 100, 100, 110, 100));
  agrega(c, linea(0, 0, 50, 0));
  float cx = -1, cy = -1;
  Extension_Seleccion(c.modelo, cx, cy);
  EXPECT_EQ(cx, 55);
  EXPECT_EQ(cy, 55);
  Banco vacio;
  // With nothing selected, the centre is (0, 0).
  Extension_Seleccion(vacio.modelo, cx, cy);
  EXPECT_EQ(cx, 0);
  EXPECT_EQ(cy, 0);
}

// In mode 6, a rectangle changes at -90 and 270 degrees but stays byte for byte the same at 45
// degrees, while the line moves at every angle.
TEST(Gira, RectanglesTurnOnlyByQuarterTurns) {
  for (float angulo : {45.0f, -90.0f, 270.0f}) {
    SCOPED_TRACE(angulo);
    Banco b;
    agrega(b, dos_puntos(5, 0, 0, 20, 10));
    agrega(b, linea(0, 0, 40, 0));
    const auto antes = copia(b);
    EXPECT_TRUE(Gira_Seleccion(b.ctx, 6, angulo, 2));
    const bool cuarto = angulo != 45.0f;
    EXPECT_EQ(std::memcmp(&antes[0], &b.modelo.Lista_Entidades[1], sizeof(Registro_Entidad)) == 0, !cuarto);
    EXPECT_NE(P(b, 2, 0), antes[1].Puntos[0]);
    ayudas_en_paso(b);
  }
  Banco b;
  agrega(b, linea(0, 0, 40, 0));
  const auto antes = copia(b);
  // An infinite angle returns false, leaves the records as they were and never sets guardado.
  EXPECT_FALSE(Gira_Seleccion(b.ctx, 6, std::numeric_limits<float>::infinity(), 2));
  EXPECT_TRUE(mismos_registros(b, antes));
  EXPECT_EQ(b.ventana.guardado, 0);
}

TEST(Gira, TextsAndSymbolMembersStayButMembersMoveTheCentre) {
  Banco b;
  agrega(b, dos_puntos(11, 0, 0, 80, 16));
  agrega_simbolo(b, 0, 0);
  auto antes = copia(b);
  // A half turn leaves the text and the symbol members untouched. When nothing changes, the call
  // still returns true but guardado stays 0.
  EXPECT_TRUE(Gira_Seleccion(b.ctx, 3, 0, 2));
  EXPECT_TRUE(mismos_registros(b, antes));
  EXPECT_EQ(b.ventana.guardado, 0);

  // The symbol spans x 0..20, the line 100..110: the centre is x 55.
  Banco c;
  agrega_simbolo(c, 0, 0);
  agrega(c, linea(100, 0, 110, 0));
  antes = copia(c);
  // The extent is x 0..110 and y 0..10, so the centre is (55, 5). A half turn maps (100,0) to
  // (55-45, 5+5) = (10,10).
  EXPECT_TRUE(Gira_Seleccion(c.ctx, 3, 0, 2));
  EXPECT_EQ(P(c, 4, 0), (Punto_Entidad{10, 10}));
  EXPECT_EQ(P(c, 4, 1), (Punto_Entidad{0, 10}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::memcmp(&antes[static_cast<size_t>(i)], &c.modelo.Lista_Entidades[i + 1], sizeof(Registro_Entidad)),
              0);
  EXPECT_EQ(c.ventana.guardado, -1);
  ayudas_en_paso(c);
}

TEST(Gira, CylindersEllipsesAndArcs) {
  Banco b;
  agrega(b, cilindro(15, 0, 0, 200, 40));
  Entidad fino = cilindro(14, 300, 0, 400, 41, 1);
  // The thin cylinder's points 25 and 75 lie within 1.5 of each other; the test expects this
  // cylinder to stay unchanged.
  ASSERT_LT(std::hypot(fino.Lista_Puntos[25].X - fino.Lista_Puntos[75].X,
                       fino.Lista_Puntos[25].Y - fino.Lista_Puntos[75].Y), 1.5);
  agrega(b, fino);
  agrega(b, elipse(0, 100, 100, 150));
  agrega(b, arco(b, 110, 100, 90, 100, 100, 110));
  const auto antes = copia(b);
  ASSERT_EQ(b.modelo.Seleccion_Entidades.count(), 5);
  float cx = 0, cy = 0;
  Extension_Seleccion(b.modelo, cx, cy);
  // The extent runs from y 0 (the cylinder) to y 150 (the ellipse), so cy is 75.
  ASSERT_EQ(cy, 75);
  EXPECT_TRUE(Gira_Seleccion(b.ctx, 5, 0, 2));
  const auto& l = b.modelo.Lista_Entidades;
  // The filled cylinder is turned once: both parts come from one rebuilt
  // outline, the body still the cap's partner.
  ASSERT_TRUE(Par_Cilindro(l, 1));
  // The cap keeps index 52 as its last point and the body keeps 100. The cap's points 0 and 254
  // coincide with the body's points 100 and 25.
  EXPECT_EQ(l[1].Ultimo_Punto, 52);
  EXPECT_EQ(l[2].Ultimo_Punto, 100);
  EXPECT_EQ(T(b, 1, 0), T(b, 2, 100));
  EXPECT_EQ(T(b, 1, 254), T(b, 2, 25));
  // Every body point lands where a quarter turn about the centre of the
  // extent (the body's far face does not count) puts it.
  const Registro_Entidad& cuerpo = antes[1];
  for (int k = 0; k <= 100; ++k) {
    const Punto_Lista& p = cuerpo.Lista_Puntos[k];
    EXPECT_NEAR(T(b, 2, k).X, cx + (p.Y - cy), 1) << k;
    EXPECT_NEAR(T(b, 2, k).Y, cy - (p.X - cx), 1) << k;
  }
  // After the quarter turn, the cap's Angulo is ±π/2.
  EXPECT_NEAR(std::fabs(l[1].Angulo), std::atan(1.0) * 2, 0.01);
  // The thin cylinder stays as it was.
  EXPECT_EQ(std::memcmp(&antes[2], &l[3], sizeof(Registro_Entidad)), 0);
  // The ellipse turns: its 100 x 50 box becomes 50 x 100.
  int32_t ex0 = 99999, ex1 = -99999;
  for (int k = 0; k <= 100; ++k) ex0 = std::min(ex0, T(b, 4, k).X), ex1 = std::max(ex1, T(b, 4, k).X);
  EXPECT_NEAR(ex1 - ex0, 50, 1);
  // The arc's three points turn and its fields are rebuilt from them.
  const Entidad& a = l[5];
  // Rebuilding an arc from the turned points 3 and 4 and Puntos[1] must give the same first six
  // outline points as the turned arc.
  Entidad esperado = arco(b, a.Lista_Puntos[3].X, a.Lista_Puntos[3].Y, a.Lista_Puntos[4].X, a.Lista_Puntos[4].Y,
                          a.Puntos[1].X, a.Puntos[1].Y);
  EXPECT_EQ(std::memcmp(esperado.Lista_Puntos, a.Lista_Puntos, 6 * sizeof(Punto_Lista)), 0);
  EXPECT_EQ(a.Puntos[0], (Punto_Entidad{static_cast<int16_t>(a.Lista_Puntos[3].X),
                                        static_cast<int16_t>(a.Lista_Puntos[3].Y)}));
  EXPECT_NE(a.Lista_Puntos[3], antes[4].Lista_Puntos[3]);
  ayudas_en_paso(b);

  // An arc contracted onto one spot stays as it was.
  Banco c;
  agrega(c, arco(c, 110, 100, 90, 100, 100, 110));
  const auto solo = copia(c);
  // A contraction by 1000 returns true but changes no byte of the arc.
  EXPECT_TRUE(Gira_Seleccion(c.ctx, 2, 0, 1000));
  EXPECT_TRUE(mismos_registros(c, solo));
}

TEST(Gira, ALoneCylinderPartStaysAndTheNextPositionIsNotSkipped) {
  for (int voltea = 0; voltea < 2; ++voltea) {
    SCOPED_TRACE(voltea);
    Banco b;
    agrega(b, cilindro(15, 0, 0, 200, 40), false);
    agrega(b, linea(300, 0, 310, 0));
    b.modelo.Lista_Entidades[1].Seleccionada = -1;
    // Only the cap record is selected; its body, record 2, is not. Under either a half turn or a
    // mirror, both cylinder records stay as they were, and the line at record 3 still moves.
    b.modelo.Seleccion_Entidades.insert(1, 1);  // the cap without its body
    const auto antes = copia(b);
    EXPECT_TRUE(voltea ? Voltea_Seleccion(b.ctx, -1) : Gira_Seleccion(b.ctx, 3, 0, 2));
    EXPECT_EQ(std::memcmp(&antes[0], &b.modelo.Lista_Entidades[1], sizeof(Registro_Entidad)), 0);
    EXPECT_EQ(std::memcmp(&antes[1], &b.modelo.Lista_Entidades[2], sizeof(Registro_Entidad)), 0);
    EXPECT_NE(P(b, 3, 0), antes[2].Puntos[0]);
    ayudas_en_paso(b);
  }
}

TEST(Gira, AResultOutsideTheRecordsChangesNothing) {
  struct Caso {
    std::vector<Entidad> entidades;
    bool voltea;
    int16_t modo;
  };
  // Each case would push a coordinate out of the int16 records. For example, mirroring about x
  // 32000 sends 100 to 63900, and mirroring in y about 32000 sends y 0 to 64000. The call returns
  // false, leaves the records and drawing-aid points as they were, and never sets guardado.
  const std::vector<Caso> casos = {
      {{linea(32000, 0, 32700, 0)}, false, 1},
      {{linea(100, 0, 200, 0), linea(30000, 0, 32000, 0)}, true, -1},
      {{linea(-32000, 0, -32700, 0), elipse(-32000, 0, -31900, 50)}, false, 1},
      {{polilinea({{0, 0}, {30000, 10}}), cilindro(15, 0, 100, 200, 140)}, true, -1},
      {{linea(0, 30000, 10, 32000), dos_puntos(11, 0, 0, 80, 16)}, true, 0},
  };
  for (size_t k = 0; k < casos.size(); ++k) {
    SCOPED_TRACE(k);
    Banco b;
    for (const Entidad& e : casos[k].entidades) agrega(b, e);
    const auto antes = copia(b);
    const std::vector<Punto_Ayuda> ayudas(b.modelo.Puntos_Ayuda.begin(), b.modelo.Puntos_Ayuda.end());
    EXPECT_FALSE(casos[k].voltea ? Voltea_Seleccion(b.ctx, casos[k].modo) : Gira_Seleccion(b.ctx, casos[k].modo, 0, 1000));
    EXPECT_TRUE(mismos_registros(b, antes));
    EXPECT_EQ(ayudas, std::vector<Punto_Ayuda>(b.modelo.Puntos_Ayuda.begin(), b.modelo.Puntos_Ayuda.end()));
    EXPECT_EQ(b.ventana.guardado, 0);
  }
}

// Entities on one spot share equal drawing-aid points, so the search for one
// run may take another's: a run that no longer stands together is still
// replaced point by point.
TEST(Gira, EntitiesOnOneSpotKeepTheDrawingAidPoints) {
  Banco b;
  agrega(b, linea(50, 50, 50, 50), false);
  agrega(b, dos_puntos(5, 50, 50, 50, 50), false);
  agrega(b, polilinea({{0, 0}, {9, 9}}), false);
  agrega(b, dos_puntos(9, 50, 50, 50, 50), false);
  agrega(b, linea(250, 50, 250, 50), false);
  // The selection order (4, 2, 5) differs from the record order. Contracting by 2 about the extent
  // centre (150, 50) moves (50,50) to (100,50).
  for (int32_t i : {4, 2, 5}) {
    b.modelo.Lista_Entidades[i].Seleccionada = -1;
    b.modelo.Seleccion_Entidades.add(i);
  }
  EXPECT_TRUE(Gira_Seleccion(b.ctx, 2, 0, 2));
  EXPECT_EQ(P(b, 2, 0), (Punto_Entidad{100, 50}));
  EXPECT_EQ(P(b, 4, 0), (Punto_Entidad{100, 50}));
  ayudas_en_paso(b);
}

TEST(Voltea, AboutTheGreatestCoordinate) {
  struct Caso {
    Entidad antes;
    int16_t direccion;
    int16_t x0, y0, x1, y1;
  };
  // Direction -1 mirrors x about the greatest x of the selection: 100..200 becomes 300..200.
  // Direction 0 mirrors y about the greatest y: y 10 becomes 50 when the greatest y is 30. The
  // mirrored text box 180..260 keeps its first point at the top left. For the two-point shapes of
  // types 9 and 6, only the second point sets the axis, so -20000 goes to -10000 about -15000.
  const std::vector<Caso> casos = {
      {linea(100, 50, 200, 80), -1, 300, 50, 200, 80},
      {linea(300, 50, 200, 80), -1, 300, 50, 400, 80},
      {linea(10, 10, 20, 30), 0, 10, 50, 20, 30},
      // A text box keeps its first point on the top left.
      {dos_puntos(11, 100, 10, 180, 26), -1, 180, 10, 260, 26},
      {dos_puntos(11, 100, 10, 180, 26), 0, 100, 26, 180, 42},
      // Only the rim point sets the axis: a rim straight above the centre.
      {dos_puntos(9, 100, 100, 100, 90), -1, 100, 100, 100, 90},
      {dos_puntos(6, -20000, 5, -15000, 9), -1, -10000, 5, -15000, 9},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "tipo " << c.antes.Tipo << " x " << c.antes.Puntos[0].X);
    Banco b;
    agrega(b, c.antes);
    EXPECT_TRUE(Voltea_Seleccion(b.ctx, c.direccion));
    EXPECT_EQ(P(b, 1, 0), (Punto_Entidad{c.x0, c.y0}));
    EXPECT_EQ(P(b, 1, 1), (Punto_Entidad{c.x1, c.y1}));
    EXPECT_EQ(b.ventana.guardado, -1);
    ayudas_en_paso(b);
  }
}

TEST(Voltea, InsertedSymbolsMoveWithoutMirroring) {
  Banco b;
  agrega_simbolo(b, 100, 50);
  auto antes = copia(b);
  // A symbol that is the whole selection comes through a mirror byte for byte unchanged.
  EXPECT_TRUE(Voltea_Seleccion(b.ctx, -1));
  EXPECT_TRUE(mismos_registros(b, antes));

  Banco c;
  agrega_simbolo(c, 100, 50);
  agrega(c, linea(150, 0, 200, 0));
  agrega(c, linea(500, 500, 510, 500), false);
  antes = copia(c);
  // With the line, the greatest x is 200. The insertion point 100 mirrors to 300, and every member
  // shifts by the same 200 without being mirrored. The unselected line at 500 stays, and
  // Lista_Simbolo holds three entries.
  EXPECT_TRUE(Voltea_Seleccion(c.ctx, -1));
  for (int32_t i = 1; i <= 3; ++i) {
    const Entidad& e = c.modelo.Lista_Entidades[i];
    const Entidad& a = antes[static_cast<size_t>(i - 1)];
    EXPECT_EQ(e.Insercion_X, 300);
    EXPECT_EQ(e.Insercion_Y, 50);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(e.Puntos[k].X, a.Puntos[k].X + 200);
      EXPECT_EQ(e.Puntos[k].Y, a.Puntos[k].Y);
    }
  }
  EXPECT_EQ(P(c, 4, 0), (Punto_Entidad{250, 0}));
  EXPECT_EQ(P(c, 4, 1), (Punto_Entidad{200, 0}));
  EXPECT_EQ(std::memcmp(&antes[4], &c.modelo.Lista_Entidades[5], sizeof(Registro_Entidad)), 0);
  EXPECT_EQ(c.modelo.Lista_Simbolo.count(), 3);
  ayudas_en_paso(c);
}

TEST(Voltea, ArcsTurnTheOtherWayAndCylindersOnce) {
  Banco b;
  agrega(b, arco(b, 110, 100, 90, 100, 100, 110));
  // The arc is mirrored about x 110. Its points 3 and 4 become (110,100) and (130,100), Puntos[1]
  // goes from (100,110) to (120,110), Angulo becomes π and Angulo_Final becomes 0.
  EXPECT_TRUE(Voltea_Seleccion(b.ctx, -1));
  const std::vector<std::pair<int, Punto_Lista>> tabla = {
      {0, {10, 2}}, {1, {120, 100}}, {2, {3, 0}}, {3, {110, 100}}, {4, {130, 100}}, {5, {-1, 22}}};
  for (const auto& [k, p] : tabla) EXPECT_EQ(T(b, 1, k), p) << k;
  EXPECT_EQ(P(b, 1, 1), (Punto_Entidad{120, 110}));
  EXPECT_FLOAT_EQ(b.modelo.Lista_Entidades[1].Angulo, static_cast<float>(std::atan(1.0) * 4));
  EXPECT_FLOAT_EQ(b.modelo.Lista_Entidades[1].Angulo_Final, 0);
  ayudas_en_paso(b);

  Banco c;
  agrega(c, cilindro(15, 0, 0, 200, 40));
  agrega(c, elipse(0, 100, 100, 150));
  agrega(c, cilindro(14, 0, 200, 200, 240));
  const auto antes = copia(c);
  EXPECT_TRUE(Voltea_Seleccion(c.ctx, -1));
  const auto& l = c.modelo.Lista_Entidades;
  ASSERT_TRUE(Par_Cilindro(l, 1));
  EXPECT_EQ(T(c, 1, 0), T(c, 2, 100));
  // Every outline lands mirrored about the greatest x, the far face of the
  // filled cylinder's body.
  int32_t eje = -99999;
  for (const Entidad& a : antes)
    for (int k = 0; k <= a.Ultimo_Punto; ++k) eje = std::max(eje, a.Lista_Puntos[k].X);
  // The axis is 220, the greatest outline x of any selected record, which comes from the body of
  // the filled cylinder.
  ASSERT_EQ(eje, 220);
  for (int32_t i : {2, 3, 4}) {
    int32_t x0 = 99999, x1 = -99999;
    for (int k = 0; k <= l[i].Ultimo_Punto; ++k) x0 = std::min(x0, T(c, i, k).X), x1 = std::max(x1, T(c, i, k).X);
    int32_t a0 = 99999, a1 = -99999;
    const Entidad& a = antes[static_cast<size_t>(i - 1)];
    for (int k = 0; k <= a.Ultimo_Punto; ++k)
      a0 = std::min(a0, a.Lista_Puntos[k].X), a1 = std::max(a1, a.Lista_Puntos[k].X);
    SCOPED_TRACE(i);
    // A record whose x range was a0..a1 must now span 2·axis − a1 to 2·axis − a0, within 1.
    EXPECT_NEAR(x0, 2 * eje - a1, 1);
    EXPECT_NEAR(x1, 2 * eje - a0, 1);
  }
  ayudas_en_paso(c);
}

}  // namespace
}  // namespace pic::test_transformar

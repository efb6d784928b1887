/*
 * Drives shape edits through Banco_Eventos's property grid and checks the records and aid points
 * they leave. Each case builds records with the local helpers and loads them with Prepara. It then
 * calls Edita with a row key and a text or boolean value. Results are read back through R for
 * records, Muestra for shown text, Cuenta for undo steps and Mensaje for refusals. Records are
 * numbered from 1 in the order given to Prepara. Refused edits are checked to leave records
 * unchanged and to add no undo step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Banco_Eventos.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "render/Contornos.h"

namespace test_formas_pan {

using namespace pic;
using namespace pic::prueba;
using zkprop::Variant;

namespace {

// Writes the pairs into Lista_Puntos from index 0 and sets Ultimo_Punto to the last index written,
// so four pairs give 3.
Entidad Poligono(int16_t tipo, std::initializer_list<std::pair<int32_t, int32_t>> v) {
  Entidad e = Registro(tipo);
  int k = 0;
  for (auto [x, y] : v) e.Lista_Puntos[k++] = {x, y};
  e.Ultimo_Punto = static_cast<int16_t>(k - 1);
  return e;
}

// A type 9 record with Puntos[0] at (cx, cy) and Puntos[1] at (px, py); the circle tests edit the
// first as the centre, so (100,100,105,100) has radius 5 along X.
Entidad Circulo(int16_t cx, int16_t cy, int16_t px, int16_t py) {
  Entidad e = Registro(9);
  e.Puntos[0] = {cx, cy};
  e.Puntos[1] = {px, py};
  return e;
}

// A type 3 record holding only the three points the arc edits read: a and b in list slots 3 and 4,
// and c in Puntos[1].
Entidad Arco(Punto_Lista a, Punto_Lista b, Punto_Entidad c) {
  Entidad e = Registro(3);
  e.Lista_Puntos[3] = a;
  e.Lista_Puntos[4] = b;
  e.Puntos[1] = c;
  return e;
}

// Builds the outline over the box (x1,y1)-(x2,y2), then the frame from it with a fresh editing
// state; a failed outline fails the test but the record is still returned.
Entidad Elipse(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Entidad e = Registro(12);
  EXPECT_TRUE(Contorno_Elipse(e, x1, y1, x2, y2, 1, 1));
  Estado_Edicion ed;
  Marco_Desde_Elipse(e, ed);
  return e;
}

// Same as Elipse for type 14, with d handed to Contorno_Cilindro as -1.
Entidad Cilindro(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Entidad e = Registro(14);
  int16_t d = -1;
  EXPECT_TRUE(Contorno_Cilindro(e, x1, y1, x2, y2, d, 1, 1));
  Estado_Edicion ed;
  Marco_Desde_Cilindro(e, ed);
  return e;
}

// Computed in double from the two points' X and Y differences.
double Distancia(Punto_Lista a, Punto_Lista b) { return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y); }

// Adds the records with their aid points, as a loaded page has them.
void Prepara(Banco_Eventos& b, std::initializer_list<Entidad> es) {
  for (const Entidad& e : es) {
    // Aid points are taken from the record as the bank stores it at index i, so they match what
    // later edits compare against.
    const int32_t i = b.Anade(e);
    Agrega_Tramo(b.modelo.Puntos_Ayuda, Puntos_De_Entidad(b.modelo.Lista_Entidades[i], b.edicion));
  }
  // A single refill after every record is added, so the grid is built over all of them.
  b.Rellena();
}

// A reference into the bank's list, so reading it after an edit sees the edited record.
const Entidad& R(Banco_Eventos& b, int32_t i) { return b.modelo.Lista_Entidades[i]; }

}  // namespace

TEST(Formas_PAN, Vertices) {
  // Polygon A, B, C, A: its first and last vertex stay one.
  for (const char16_t* k : {u"1", u"4"}) {
    Banco_Eventos b;
    Prepara(b, {Poligono(7, {{0, 0}, {40, 0}, {20, 30}, {0, 0}})});
    // Row 13a takes a 1-based vertex number: 1 selects Lista_Puntos[0] and 4 selects
    // Lista_Puntos[3].
    b.Edita("13a", Variant(k));
    b.Edita("14a", Variant(u"50"));
    EXPECT_EQ(R(b, 1).Lista_Puntos[0].X, 50);
    EXPECT_EQ(R(b, 1).Lista_Puntos[3].X, 50);
    EXPECT_EQ(b.Cuenta("undo"), 1);
    // Busca_Tramo finds a run of aid points equal to the edited record's current points, so the
    // aid table was rewritten along with the vertex.
    EXPECT_EQ(Busca_Tramo(b.modelo.Puntos_Ayuda, Puntos_De_Entidad(R(b, 1), b.edicion)), 1);
  }
  {
    Banco_Eventos b;
    Prepara(b, {Poligono(7, {{0, 0}, {40, 0}, {20, 30}, {0, 0}})});
    // A middle vertex moves alone: vertex 2 is Lista_Puntos[1], and both ends keep X 0.
    b.Edita("13a", Variant(u"2"));
    b.Edita("14a", Variant(u"50"));
    EXPECT_EQ(R(b, 1).Lista_Puntos[1].X, 50);
    EXPECT_EQ(R(b, 1).Lista_Puntos[0].X, 0);
    EXPECT_EQ(R(b, 1).Lista_Puntos[3].X, 0);
  }
  {
    // A closed polyline opens: only its first vertex moves.
    Banco_Eventos b;
    Prepara(b, {Polilinea(4, true)});
    b.Edita("14a", Variant(u"50"));
    EXPECT_EQ(R(b, 1).Lista_Puntos[0].X, 50);
    EXPECT_EQ(R(b, 1).Lista_Puntos[3].X, 0);
  }
  {
    // Vertex 5 exists on the second polyline only; nothing is written past the first's end.
    Banco_Eventos b;
    // With vertex 5 chosen, only the five-point polyline has an index 4; the three-point one keeps
    // Ultimo_Punto 2 and a zero slot 4.
    Prepara(b, {Polilinea(3), Polilinea(5)});
    b.Edita("13a", Variant(u"5"));
    b.Edita("14a", Variant(u"50"));
    EXPECT_EQ(R(b, 2).Lista_Puntos[4].X, 50);
    EXPECT_EQ(R(b, 1).Lista_Puntos[4].X, 0);
    EXPECT_EQ(R(b, 1).Lista_Puntos[4].Y, 0);
    EXPECT_EQ(R(b, 1).Ultimo_Punto, 2);
  }
}

TEST(Formas_PAN, ElSelectorDeVerticeNoCambiaDatos) {
  Banco_Eventos b;
  Prepara(b, {Poligono(2, {{0, 0}, {10, 20}, {5, 5}}), Poligono(2, {{1, 1}, {10, 30}})});
  b.Edita("13a", Variant(u"2"));
  // Vertex 2 has X 10 in both polygons, so 14a shows the shared value; its Y is 20 in one and 30
  // in the other, so 15a is empty.
  EXPECT_EQ(b.Muestra("14a"), "10");
  EXPECT_EQ(b.Muestra("15a"), "");
  EXPECT_TRUE(b.registro.empty());  // no unsaved mark, no undo snapshot
  EXPECT_FALSE(b.estado.Ignorar_Cambio_Propiedad);
  // A vertex no entity has (also one far out of any range) shows nothing.
  for (const char16_t* k : {u"9", u"0", u"-3", u"99999999999999999999"}) {
    b.Edita("13a", Variant(k));
    EXPECT_EQ(b.Muestra("14a"), "") << U8(k);
    EXPECT_EQ(b.Muestra("15a"), "") << U8(k);
  }
  EXPECT_TRUE(b.registro.empty());
  // An empty vertex coordinate ends the run at once.
  b.Edita("15a", Variant(u""));
  EXPECT_TRUE(b.registro.empty());
  EXPECT_EQ(R(b, 1).Lista_Puntos[1].Y, 20);
}

TEST(Formas_PAN, Cerrada) {
  Banco_Eventos b;
  Prepara(b, {Polilinea(4)});
  // A drawing in progress is set in the editing state so the test can check that closing resets
  // its Ultimo_Punto to 0 while slot 9 keeps its point.
  b.edicion.Entidad_Dibujo.Lista_Puntos[9] = {7, 8};
  b.edicion.Entidad_Dibujo.Ultimo_Punto = 7;
  const int32_t ayudas = b.modelo.Puntos_Ayuda.count();
  // Closing the four-vertex polyline copies vertex 1 into index 4, adds two aid points, clears the
  // vertex counter and takes one undo step.
  b.Edita("16a", Variant(true));
  EXPECT_EQ(R(b, 1).Ultimo_Punto, 4);
  EXPECT_EQ(R(b, 1).Lista_Puntos[4].X, R(b, 1).Lista_Puntos[0].X);
  EXPECT_EQ(R(b, 1).Lista_Puntos[4].Y, R(b, 1).Lista_Puntos[0].Y);
  EXPECT_EQ(b.modelo.Puntos_Ayuda.count(), ayudas + 2);
  EXPECT_EQ(b.controlador.estado().Contador_Vertices, 0);
  EXPECT_EQ(b.edicion.Entidad_Dibujo.Lista_Puntos[9].Y, 8);  // given back
  EXPECT_EQ(b.edicion.Entidad_Dibujo.Ultimo_Punto, 0);
  EXPECT_EQ(b.Cuenta("undo"), 1);
  // The grid was refilled from the closed record: its chooser offers the new fifth vertex.
  const auto elegir = b.Fila("13a");
  ASSERT_TRUE(elegir);
  std::vector<std::string> vertices;
  for (int32_t i = 1; i <= elegir->ListItems().Count(); ++i)
    vertices.push_back(U8(elegir->ListItems().Item(i)->Text()));
  EXPECT_EQ(vertices, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(b.Muestra("16a"), "S\xC3\xAD");

  // Reopening drops the copy: Ultimo_Punto goes back to 3, slot 4 is zeroed and the aid-point
  // count returns to its earlier value.
  b.Edita("16a", Variant(false));
  EXPECT_EQ(R(b, 1).Ultimo_Punto, 3);
  EXPECT_EQ(R(b, 1).Lista_Puntos[4].X, 0);
  EXPECT_EQ(R(b, 1).Lista_Puntos[4].Y, 0);
  EXPECT_EQ(b.modelo.Puntos_Ayuda.count(), ayudas);

  // A full table stays open and unchanged.
  Banco_Eventos c;
  // With 256 vertices Ultimo_Punto is already 255, leaving no slot for a closing copy, so the last
  // vertex keeps its X.
  Entidad llena = Polilinea(256);
  Prepara(c, {llena});
  c.Edita("16a", Variant(true));
  EXPECT_EQ(R(c, 1).Ultimo_Punto, 255);
  EXPECT_EQ(R(c, 1).Lista_Puntos[255].X, 2550);
}

TEST(Formas_PAN, LineasYRectangulos) {
  Banco_Eventos b;
  Prepara(b, {Linea(0, 0, 10, 10)});
  // On this record 9a writes Puntos[1].X; the aid table then holds 3 points and the record's run
  // is found again.
  b.Edita("9a", Variant(u"50"));
  EXPECT_EQ(R(b, 1).Puntos[1].X, 50);
  EXPECT_EQ(Busca_Tramo(b.modelo.Puntos_Ayuda, Puntos_De_Entidad(R(b, 1), b.edicion)), 1);
  EXPECT_EQ(b.modelo.Puntos_Ayuda.count(), 3);

  Banco_Eventos c;
  Entidad r = Registro(5);
  r.Puntos[0] = {0, 0};
  r.Puntos[1] = {20, 20};
  Prepara(c, {r});
  // On a type 5 record the X of Puntos[1] is row 29a.
  c.Edita("29a", Variant(u"80"));
  EXPECT_EQ(R(c, 1).Puntos[1].X, 80);
}

TEST(Formas_PAN, Arcos) {
  Banco_Eventos b;
  Prepara(b, {Arco({20, 10}, {0, 10}, {10, 20})});
  // Row 20a sets the X of the arc's first point (list slot 3) from 20 to 10; the arc is then
  // rebuilt, which also changes slots 0 and 1 and both angles.
  b.Edita("20a", Variant(u"10"));
  const Entidad& a = R(b, 1);
  EXPECT_EQ(a.Lista_Puntos[1].X, 5);
  EXPECT_EQ(a.Lista_Puntos[1].Y, 15);
  EXPECT_EQ(a.Lista_Puntos[3].X, 10);
  EXPECT_EQ(a.Lista_Puntos[3].Y, 10);
  EXPECT_EQ(a.Lista_Puntos[0].X, 7);
  Estado_Vista v;
  Estado_Edicion ed;
  // A separate context with a fresh view and editing state rebuilds the expected arc from the same
  // three points, so every slot from 0 to 5 and both angles must match the edit.
  Contexto_Dibujo otro{b.modelo, v, ed, b.servicios, nullptr, nullptr};
  Entidad esperado = Arco({10, 10}, {0, 10}, {10, 20});
  ASSERT_TRUE(Reconstruye_Arco(otro, esperado));
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(a.Lista_Puntos[k].X, esperado.Lista_Puntos[k].X) << k;
    EXPECT_EQ(a.Lista_Puntos[k].Y, esperado.Lista_Puntos[k].Y) << k;
  }
  EXPECT_EQ(a.Angulo, esperado.Angulo);
  EXPECT_EQ(a.Angulo_Final, esperado.Angulo_Final);
  EXPECT_EQ(b.vista.Arco.Previo, (std::array<float, 5>{}));

  // On one line with the other two points: refused, nothing changes.
  Banco_Eventos c;
  Prepara(c, {Arco({20, 10}, {0, 10}, {10, 20})});
  const Entidad antes = R(c, 1);
  // Y 30 puts the first point at (20,30), which lies on one line with (0,10) and (10,20), all on y
  // = x + 10.
  c.Edita("21a", Variant(u"30"));
  EXPECT_EQ(c.Mensaje(), "La propiedad Punto1 Y no se puede aplicar a las entidades seleccionadas.");
  EXPECT_EQ(std::memcmp(&antes, &R(c, 1), sizeof(Registro_Entidad)), 0);
  EXPECT_EQ(c.Muestra("21a"), "10");
  EXPECT_EQ(c.Cuenta("undo"), 0);

  // At zoom 2 the first point comes back within one page unit.
  Banco_Eventos z;
  // At zoom 2 on both axes the check allows the first point's X to land one unit from 101.
  z.vista.Factor_Zoom = {2, 2};
  Prepara(z, {Arco({200, 100}, {0, 100}, {100, 200})});
  z.Edita("20a", Variant(u"101"));
  EXPECT_LE(std::abs(R(z, 1).Lista_Puntos[3].X - 101), 1);
}

TEST(Formas_PAN, Circulos) {
  struct Caso {
    Entidad e;
    const char* clave;
    const char16_t* valor;
    Punto_Entidad p0, p1;
  };
  // 35a moves the centre X by 100 and the point with it; 36a on a circle whose point lies above
  // the centre puts that point 5 along X at the new Y; 37a sets the radius to 30 along X.
  const Caso casos[] = {
      {Circulo(100, 100, 105, 100), "35a", u"200", {200, 100}, {205, 100}},
      {Circulo(100, 100, 100, 105), "36a", u"40", {100, 40}, {105, 40}},
      {Circulo(100, 100, 105, 100), "37a", u"30", {100, 100}, {130, 100}},
      // The radius 60000 is formed in 32 bits.
      {Circulo(-30000, 0, 30000, 0), "36a", u"10", {-30000, 10}, {30000, 10}},
  };
  for (const Caso& c : casos) {
    Banco_Eventos b;
    Prepara(b, {c.e});
    b.Edita(c.clave, Variant(c.valor));
    EXPECT_EQ(R(b, 1).Puntos[0].X, c.p0.X) << c.clave;
    EXPECT_EQ(R(b, 1).Puntos[0].Y, c.p0.Y) << c.clave;
    EXPECT_EQ(R(b, 1).Puntos[1].X, c.p1.X) << c.clave;
    EXPECT_EQ(R(b, 1).Puntos[1].Y, c.p1.Y) << c.clave;
    EXPECT_EQ(b.Cuenta("undo"), 1);
  }
  // Its point of the circle would leave the range: refused for both circles.
  Banco_Eventos b;
  Prepara(b, {Circulo(100, 100, 105, 100), Circulo(0, 0, 1, 0)});
  // Circle 1 would need its point at 32765 + 5 = 32770, past the int16 limit 32767; circle 2 would
  // fit at 32766, yet neither changes and no undo step is taken.
  b.Edita("35a", Variant(u"32765"));
  EXPECT_EQ(b.Mensaje(), "La propiedad X centro no se puede aplicar a las entidades seleccionadas.");
  EXPECT_EQ(R(b, 1).Puntos[0].X, 100);
  EXPECT_EQ(R(b, 2).Puntos[0].X, 0);
  EXPECT_EQ(b.Cuenta("undo"), 0);
}

TEST(Formas_PAN, Elipses) {
  Banco_Eventos b;
  Prepara(b, {Elipse(0, 0, 100, 40)});
  const Entidad antes = R(b, 1);
  // 55a sets the distance between Puntos[0] and Puntos[2] to 80, while the other pair's distance,
  // the angle and frame point 5 stay within one unit.
  b.Edita("55a", Variant(u"80"));
  const Entidad& e = R(b, 1);
  const auto P = [](const Entidad& r, int k) { return Punto_Lista{r.Puntos[k].X, r.Puntos[k].Y}; };
  EXPECT_NEAR(Distancia(P(e, 0), P(e, 2)), 80, 1);
  EXPECT_NEAR(Distancia(P(e, 1), P(e, 3)), Distancia(P(antes, 1), P(antes, 3)), 1);
  EXPECT_EQ(e.Angulo, antes.Angulo);
  Marco m0{}, m1{};
  Calcula_Marco(antes, m0, 0, 0, b.edicion);
  Calcula_Marco(e, m1, 0, 0, b.edicion);
  EXPECT_NEAR(m1[5].X, m0[5].X, 1);
  EXPECT_NEAR(m1[5].Y, m0[5].Y, 1);

  // A frame with no outline: every point moves by the shift.
  Banco_Eventos c;
  Entidad plana = Registro(12);
  // Every list point and fixed point is at (50,50), so the outline has no extent.
  for (int k = 0; k <= 100; ++k) plana.Lista_Puntos[k] = {50, 50};
  plana.Ultimo_Punto = 100;
  for (auto& q : plana.Puntos) q = {50, 50};
  Prepara(c, {plana});
  Marco m{};
  Calcula_Marco(plana, m, 0, 0, c.edicion);
  // 35a is given frame point 5's X plus 10, a shift of 10, so every X goes from 50 to 60.
  c.Edita("35a", Variant(px::automation::Widen(std::to_string(m[5].X + 10))));
  for (int k = 0; k <= 100; ++k) EXPECT_EQ(R(c, 1).Lista_Puntos[k].X, 60) << k;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(R(c, 1).Puntos[k].X, 60) << k;
}

TEST(Formas_PAN, Cilindros) {
  Banco_Eventos b;
  Prepara(b, {Cilindro(0, 0, 40, 100)});
  // 59a sets the distance between list points 25 and 75 to about 12.
  b.Edita("59a", Variant(u"12"));
  EXPECT_NEAR(Distancia(R(b, 1).Lista_Puntos[25], R(b, 1).Lista_Puntos[75]), 12, 1);

  Banco_Eventos c;
  Prepara(c, {Cilindro(0, 0, 40, 100)});
  c.Edita("27a", Variant(u"10"));
  EXPECT_EQ(R(c, 1).Puntos[0].X, 10);

  // A filled cylinder: the caps record rebuilds both, the body is passed over.
  Banco_Eventos f;
  Entidad entero = Cilindro(0, 0, 40, 100), tapas, cuerpo;
  entero.Tipo = 15;
  // Prepara then loads the caps as record 1 and the body as record 2.
  Divide_Cilindro(entero, tapas, cuerpo);
  Prepara(f, {tapas, cuerpo});
  const int32_t ayudas = f.modelo.Puntos_Ayuda.count();
  const int16_t x1 = static_cast<int16_t>(tapas.Puntos[0].X + 6);
  // Moving the caps' first point by 6 rebuilds both records: caps to Tamano 1 and Ultimo_Punto 52,
  // body to Tamano 2 and 100 with new list points and the same Puntos[0].X, in one undo step.
  f.Edita("27a", Variant(px::automation::Widen(std::to_string(x1))));
  EXPECT_EQ(R(f, 1).Puntos[0].X, x1);
  EXPECT_EQ(R(f, 1).Tamano, 1);
  EXPECT_EQ(R(f, 1).Ultimo_Punto, 52);
  EXPECT_EQ(R(f, 2).Tamano, 2);
  EXPECT_EQ(R(f, 2).Ultimo_Punto, 100);
  EXPECT_NE(std::memcmp(&cuerpo.Lista_Puntos, &R(f, 2).Lista_Puntos, sizeof cuerpo.Lista_Puntos), 0);
  EXPECT_EQ(R(f, 2).Puntos[0].X, x1);
  EXPECT_EQ(f.modelo.Puntos_Ayuda.count(), ayudas);
  EXPECT_EQ(Busca_Tramo(f.modelo.Puntos_Ayuda, Puntos_De_Entidad(R(f, 1), f.edicion)), 1);
  EXPECT_EQ(f.Cuenta("undo"), 1);

  // A lone second-kind record stays as it was.
  Banco_Eventos d;
  Entidad sola = Cilindro(0, 0, 40, 100);
  sola.Tipo = 15;
  sola.Tamano = 1;
  sola.Seleccionada = -1;
  Prepara(d, {sola});
  d.Edita("27a", Variant(u"40"));
  // A type 15 record with Tamano 1 and no partner is left byte for byte as built.
  EXPECT_EQ(std::memcmp(&sola, &R(d, 1), sizeof(Registro_Entidad)), 0);
}

}  // namespace test_formas_pan

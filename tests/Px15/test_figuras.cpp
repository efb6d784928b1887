// The typed entities on the stream: pen moves, opcodes of every type, the
// dispatcher, and the arc geometry.
#include <cmath>
#include <cstdlib>

#include "Ayuda.h"
#include "px15/Figura.h"
#include "px15/Resultados.h"

namespace test_figuras {

using namespace px15;
using namespace px15_test;

namespace {

// Writes the figure with the pen starting at `pluma`; the bytes written.
std::vector<uint8_t> escribe(Figura f, bool relleno = false, Punto pluma = {0, 0}, int* res = nullptr,
                             Punto* pluma_final = nullptr) {
  Flujo_Pantalla s;
  s.Abre_Flujo("/nonexistent/x.pan", true);
  int r = Escribe_Figura(f, relleno, pluma, s);
  if (res) *res = r;
  if (pluma_final) *pluma_final = pluma;
  std::vector<uint8_t> out;
  const std::string& t = s.Contenido();
  std::string limpio;
  for (char c : t)
    if (c != '\r' && c != '\n') limpio.push_back(c);
  for (size_t i = 0; i + 1 < limpio.size(); i += 2)
    out.push_back(static_cast<uint8_t>(((limpio[i] - 0x30) << 4) | (limpio[i + 1] - 0x30)));
  return out;
}

Flujo_Pantalla lector(const Bytes& b) {
  Flujo_Pantalla s;
  s.Abre_Memoria(Nibbles(b.v));
  return s;
}

Figura lee(const Bytes& b, bool* relleno = nullptr, Punto pluma = {0, 0}, int* res = nullptr) {
  Flujo_Pantalla s = lector(b);
  Figura f;
  bool r = false;
  int x = Lee_Codigo_Entidad(f, r, pluma, s);
  if (res) *res = x;
  if (relleno) *relleno = r;
  return f;
}

TEST(Figuras, PenMoves) {
  struct {
    Punto destino;
    std::vector<uint8_t> bytes;
  } casos[] = {
      {{300, -20}, {31, 127, 0, 31, 127, 0, 31, 46, 0xEC}},
      {{-127, 127}, {31, 0x81, 127}},
      {{128, 0}, {31, 127, 0, 31, 1, 0}},
      {{0, 0}, {}},
  };
  for (const auto& c : casos) {
    Flujo_Pantalla s;
    s.Abre_Flujo("/x", true);
    Escribe_Desplazamiento(c.destino, {0, 0}, s);
    Bytes esperado;
    for (uint8_t x : c.bytes) esperado.b(x);
    EXPECT_EQ(s.Contenido(), Nibbles(esperado.v)) << c.destino.x;
  }
  // Moves before an entity add up; 30 sets the pen; 0x80 is -128.
  auto f = lee(Bytes().bs({31, 5, 0xFD, 15}).ws({100, 200}).bs({33, 1, 1}));
  EXPECT_EQ(std::get<Fig_Linea>(f).inicio, (Punto{105, 197}));
  f = lee(Bytes().bs({31, 9, 9, 30}).ws({7, 8}).bs({31, 0x80, 0x80, 33, 0, 0}));
  EXPECT_EQ(std::get<Fig_Linea>(f).inicio, (Punto{-121, -120}));
}

TEST(Figuras, LinesRectanglesCircles) {
  struct {
    Figura f;
    bool relleno;
    std::vector<uint8_t> bytes;
  } casos[] = {
      {Fig_Linea{{10, 10}, {137, -117}}, false, {31, 10, 10, 33, 0x7F, 0x81}},
      {Fig_Linea{{0, 0}, {128, 0}}, false, {32, 0, 128, 0, 0}},
      {Fig_Linea{{0, 0}, {0, -128}}, false, {32, 0, 0, 0xFF, 0x80}},
      {Fig_Linea{{0, 0}, {0, 0}}, false, {33, 0, 0}},
      {Fig_Rectangulo{{0, 0}, {-80, -40}}, true, {49, 0xB0, 0xD8}},
      {Fig_Rectangulo{{0, 0}, {5, 6}}, false, {38, 5, 6}},
      {Fig_Rectangulo{{0, 0}, {500, 6}}, true, {39, 1, 0xF4, 0, 6}},
      {Fig_Rectangulo{{0, 0}, {500, 6}}, false, {37, 1, 0xF4, 0, 6}},
      {Fig_Circulo{{0, 0}, 25}, false, {36, 0, 25}},
      {Fig_Circulo{{0, 0}, 25}, true, {48, 0, 25}},
  };
  for (auto& c : casos) EXPECT_EQ(escribe(c.f, c.relleno), c.bytes) << c.f.index();

  // Read back: corners stay as written, the fill flag follows the opcode,
  // and the circle leaves the pen at its centre.
  bool relleno = false;
  auto r = std::get<Fig_Rectangulo>(lee(Bytes().bs({49, 0xB0, 0xD8}), &relleno, {100, 50}));
  EXPECT_TRUE(relleno);
  EXPECT_EQ(r.p1, (Punto{100, 50}));
  EXPECT_EQ(r.p2, (Punto{20, 10}));
  Caja caja;
  Caja_Figura(Figura(r), caja);
  EXPECT_EQ(caja, (Caja{100, 50, 20, 10}));
  lee(Bytes().bs({36, 0, 1}), &relleno);
  EXPECT_FALSE(relleno);
  Punto fin;
  escribe(Fig_Circulo{{40, 40}, 5}, false, {0, 0}, nullptr, &fin);
  EXPECT_EQ(fin, (Punto{40, 40}));

  // Deltas and radii beyond a word are refused, not wrapped.
  int res = 0;
  escribe(Fig_Linea{{-20000, 0}, {20000, 0}}, false, {0, 0}, &res);
  EXPECT_EQ(res, Res_Valor_Fuera_De_Rango);
  escribe(Fig_Circulo{{0, 0}, 40000}, false, {0, 0}, &res);
  EXPECT_EQ(res, Res_Valor_Fuera_De_Rango);
}

TEST(Figuras, Polylines) {
  EXPECT_EQ(escribe(Fig_Polilinea{0, {{0, 0}, {300, 0}}}), (std::vector<uint8_t>{46, 4, 75, 0, 75, 0, 75, 0, 75, 0}));
  // -255 splits at -128 (halving rounds down) and then at -64.
  EXPECT_EQ(escribe(Fig_Polilinea{0, {{0, 0}, {-255, 0}}}),
            (std::vector<uint8_t>{46, 3, 0xC0, 0, 0xC0, 0, 0x81, 0}));
  EXPECT_EQ(Pasos_Segmento({0, 0}, {127, -127}), 1);
  EXPECT_EQ(Pasos_Segmento({0, 0}, {-128, 0}), 2);
  Punto fin;
  EXPECT_EQ(escribe(Fig_Polilinea{1, {{0, 0}, {10, 0}, {0, 10}}}, true, {0, 0}, nullptr, &fin),
            (std::vector<uint8_t>{47, 2, 10, 0, 0xF6, 10}));
  EXPECT_EQ(fin, (Punto{0, 0}));
  // Too few points: nothing at all.
  EXPECT_TRUE(escribe(Fig_Polilinea{1, {{0, 0}, {10, 0}}}).empty());

  auto p = std::get<Fig_Polilinea>(lee(Bytes().bs({46, 4, 75, 0, 75, 0, 75, 0, 75, 0})));
  EXPECT_EQ(p.puntos, (std::vector<Punto>{{0, 0}, {75, 0}, {150, 0}, {225, 0}, {300, 0}}));
  p = std::get<Fig_Polilinea>(lee(Bytes().bs({45, 0})));
  EXPECT_EQ(p.puntos.size(), 1u);
  EXPECT_EQ(p.cerrada, 1);
}

TEST(Figuras, LongPolylinesAreNeverCutOrMiscounted) {
  // 256 vertices whose 255 segments each need two steps: 510 steps.
  Fig_Polilinea abierta;
  for (int i = 0; i < 256; ++i) abierta.puntos.push_back({i * 200 - 25000, (i % 2) * 10});
  auto b = escribe(abierta);
  // Open: continued in further polylines from the last point reached.
  Flujo_Pantalla s;
  Bytes todo;
  for (uint8_t x : b) todo.b(x);
  todo.b(0);
  s.Abre_Memoria(Nibbles(todo.v));
  Punto pluma{0, 0};
  std::vector<Punto> leidos;
  Figura f;
  bool r;
  while (Lee_Codigo_Entidad(f, r, pluma, s) == 1) {
    auto& pl = std::get<Fig_Polilinea>(f);
    EXPECT_LE(pl.puntos.size(), 256u);
    leidos.insert(leidos.end(), pl.puntos.begin() + (leidos.empty() ? 0 : 1), pl.puntos.end());
  }
  ASSERT_EQ(leidos.size(), 511u);
  EXPECT_EQ(leidos.front(), abierta.puntos.front());
  EXPECT_EQ(leidos.back(), abierta.puntos.back());
  for (size_t i = 0; i < abierta.puntos.size(); ++i) EXPECT_EQ(leidos[2 * i], abierta.puntos[i]);

  // Closed: refused with nothing written.
  abierta.cerrada = 1;
  int res = 0;
  EXPECT_TRUE(escribe(abierta, false, {0, 0}, &res).empty());
  EXPECT_EQ(res, Res_Poligono_Largo);
}

TEST(Figuras, TextsAndReferences) {
  Fig_Texto t{"AB", 1, {0, 0}};
  EXPECT_EQ(escribe(t), (std::vector<uint8_t>{81, 0x41, 0x42, 0}));
  EXPECT_EQ(escribe(Fig_Texto{"", 0, {0, 0}}), (std::vector<uint8_t>{71, 0}));
  auto l = std::get<Fig_Texto>(lee(Bytes().bs({81, 0x41, 0x42, 0}), nullptr, {10, 20}));
  EXPECT_EQ(l.texto, "AB");
  EXPECT_EQ(l.tamano, 1);
  Caja c;
  Caja_Figura(Figura(l), c);
  EXPECT_EQ(c, (Caja{10, 20, 42, 52}));

  struct {
    Fig_Referencia r;
    std::vector<uint8_t> bytes;
  } refs[] = {
      {{5, 0, 0, {}}, {73, 0x1B, 0x05}},
      {{5, 1, 1, {}}, {84, 0x31, 0x05}},
      {{5631, 7, 0, {}}, {85, 0x30, 0xFF}},
      {{20223, 2, 1, {}}, {85, 0x7F, 0xFF}},
  };
  for (auto& x : refs) {
    EXPECT_EQ(escribe(x.r), x.bytes) << x.r.numero;
    Bytes b;
    for (uint8_t v : x.bytes) b.b(v);
    auto back = std::get<Fig_Referencia>(lee(b));
    EXPECT_EQ(back.numero, x.r.numero);
    EXPECT_EQ(back.flags, x.r.flags);
    EXPECT_EQ(back.tamano, std::min(x.r.tamano, 2));
  }
  Caja_Figura(Figura(Fig_Referencia{12, 0, 1, {0, 0}}), c);
  EXPECT_EQ(c, (Caja{0, 0, 64, 16}));
  Caja_Figura(Figura(Fig_Referencia{7, 2, 0, {0, 0}}), c);
  EXPECT_EQ(c, (Caja{0, 0, 72, 48}));

  // What would read back as another text or kind is refused.
  int res = 0;
  for (Fig_Referencia r : {Fig_Referencia{5632, 0, 0, {}}, Fig_Referencia{20224, 0, 1, {}}, Fig_Referencia{-1, 0, 0, {}}}) {
    escribe(r, false, {0, 0}, &res);
    EXPECT_EQ(res, Res_Referencia_Invalida) << r.numero;
  }
  escribe(Fig_Texto{std::string(200, 'x'), 0, {}}, false, {0, 0}, &res);
  EXPECT_EQ(res, Res_Texto_Invalido);

  // Reading keeps 199 bytes and consumes the rest; the end of the file inside
  // a text is corrupt.
  Bytes largo;
  largo.b(71).s(std::string(300, 'y')).b(0).bs({33, 1, 1});
  Flujo_Pantalla s = lector(largo);
  Figura f;
  bool r;
  Punto pl{0, 0};
  ASSERT_EQ(Lee_Codigo_Entidad(f, r, pl, s), 1);
  EXPECT_EQ(std::get<Fig_Texto>(f).texto, std::string(199, 'y'));
  ASSERT_EQ(Lee_Codigo_Entidad(f, r, pl, s), 1);
  EXPECT_EQ(Tipo_Figura(f), Fila::Linea);
  Flujo_Pantalla corto = lector(Bytes().b(71).s("abc"));
  EXPECT_EQ(Lee_Codigo_Entidad(f, r, pl, corto), 0);
  EXPECT_TRUE(corto.Corrupto());
}

TEST(Figuras, ArcGeometry) {
  struct {
    Punto p1, p2, p3;
    int resultado;
    Fig_Arco esperado;  // inicio, final, centro, radio, primero, -, ultimo
  } casos[] = {
      {{150, 100}, {130, 60}, {100, 50}, 0, {0, 90, {100, 100}, 50, {150, 100}, {}, {100, 50}}},
      {{150, 100}, {70, 140}, {100, 50}, -1, {90, 360, {100, 100}, 50, {100, 50}, {}, {150, 100}}},
      {{150, 100}, {100, 150}, {50, 100}, -1, {180, 360, {100, 100}, 50, {50, 100}, {}, {150, 100}}},
  };
  for (auto& c : casos) {
    Fig_Arco a;
    EXPECT_EQ(Inicia_Arco(a, c.p1, c.p2, c.p3), c.resultado);
    EXPECT_EQ(a.inicio, c.esperado.inicio);
    EXPECT_EQ(a.final_, c.esperado.final_);
    EXPECT_EQ(a.centro, c.esperado.centro);
    EXPECT_EQ(a.radio, c.esperado.radio);
    EXPECT_EQ(a.primero, c.esperado.primero);
    EXPECT_EQ(a.ultimo, c.esperado.ultimo);
  }
  // Degenerate: collinear, sharing x, near the midpoint, ends coinciding.
  struct {
    Punto p1, p2, p3;
    bool degenerado;
  } deg[] = {
      {{10, 10}, {20, 20}, {30, 30}, true}, {{0, 0}, {0, 10}, {0, 20}, true},  {{0, 0}, {5, 10}, {0, 20}, false},
      {{0, 0}, {51, 1}, {100, 0}, true},    {{0, 0}, {40, 30}, {0, 0}, true},
  };
  for (auto& d : deg) {
    Fig_Arco a;
    Inicia_Arco(a, d.p1, d.p2, d.p3);
    EXPECT_EQ(a.radio < 0, d.degenerado) << d.p2.x << "," << d.p2.y;
  }
  EXPECT_EQ(Angulo_Punto({0, 0}, {1, -1}), 45);
  EXPECT_EQ(Angulo_Punto({0, 0}, {-1, 0}), 180);
  EXPECT_EQ(Angulo_Punto({0, 0}, {0, 5}), 270);
  EXPECT_EQ(Angulo_Punto({3, 3}, {3, 3}), 0);
}

TEST(Figuras, ArcOpcodes) {
  struct {
    Punto p1, p2, p3;
    std::vector<uint8_t> bytes;
    Punto medio_leido;
  } casos[] = {
      {{150, 100}, {130, 60}, {100, 50}, {31, 100, 100, 35, 0, 0, 0xFF, 0xCE, 0, 50, 0, 0, 0, 50}, {135, 65}},
      {{150, 100}, {70, 140}, {100, 50}, {31, 100, 100, 34, 0, 0, 0xFF, 0xCE, 0, 50, 0, 0, 0, 50}, {65, 135}},
      {{150, 100}, {100, 150}, {50, 100}, {31, 100, 100, 34, 0xFF, 0xCE, 0xFF, 0xCE, 0, 50, 0, 0, 0, 50}, {100, 150}},
      // An end point in a corner of the box, off the rounded circle: two
      // edges meet it, and the rounded middle of that zero gap lies just
      // outside the box too; the arc's own gap is the wide one.
      {{463, 210},
       {450, 81},
       {536, 223},
       {31, 127, 127, 31, 127, 0, 31, 127, 0, 31, 127, 0, 31, 5, 13, 34, 0xFF, 0xCE, 0, 70, 0, 23, 0, 86, 0, 86},
       {529, 56}},
  };
  for (auto& c : casos) {
    Fig_Arco a;
    Inicia_Arco(a, c.p1, c.p2, c.p3);
    auto b = escribe(a);
    EXPECT_EQ(b, c.bytes);
    Bytes leer;
    for (uint8_t x : b) leer.b(x);
    auto l = std::get<Fig_Arco>(lee(leer));
    EXPECT_EQ(l.primero, a.primero);
    EXPECT_EQ(l.ultimo, a.ultimo);
    EXPECT_EQ(l.medio, c.medio_leido);
    EXPECT_EQ(l.inicio, a.inicio);
    EXPECT_EQ(l.final_, a.final_);
  }
  Fig_Arco recta;
  Inicia_Arco(recta, {10, 10}, {20, 20}, {30, 30});
  EXPECT_EQ(escribe(recta), (std::vector<uint8_t>{31, 10, 10, 33, 20, 20}));
  // Radius 0 drops the arc and reading goes on with the next entity.
  auto f = lee(Bytes().b(35).ws({0, 0, 0, 0, 0}).bs({33, 2, 2}));
  EXPECT_EQ(Tipo_Figura(f), Fila::Linea);
}

// An arc whose circle and clip box would read back as nothing (fewer than two
// crossings of the rounded circle on the box, or the two ends of the gap one
// point, which the decoder drops) is written as the open polyline of its
// points; every other arc keeps its arc opcode and bytes.
TEST(Figuras, ArcsWhoseBoxReadsBackAsNothingAreWrittenAsTheirPoints) {
  struct {
    Punto p1, p2, p3;
    int radio;
  } casos[] = {
      // 300 degrees: the ends share their x, the box of the gap is a segment
      // the rounded circle touches at one point.
      {{104, 98}, {96, 100}, {104, 102}, 4},
      // Radius 1.
      {{101, 100}, {99, 99}, {101, 101}, 1},
      // Nearly whole: the ends a diagonal unit apart, a box the circle meets
      // in one corner.
      {{144, 91}, {56, 109}, {145, 92}, 54},
  };
  for (auto& c : casos) {
    Fig_Arco a;
    Inicia_Arco(a, c.p1, c.p2, c.p3);
    ASSERT_EQ(a.radio, c.radio);
    EXPECT_FALSE(Arco_Se_Relee(a));
    Caja caja;
    bool grande = false;
    ASSERT_EQ(Caja_Escrita_Arco(a, caja, grande), 0);
    EXPECT_TRUE(grande);
    Fig_Arco l;
    const int leido = Arco_De_Caja(l, 34, a.centro, a.radio, caja);
    EXPECT_TRUE(leido == 0 || l.primero == l.ultimo);

    Punto pluma{0, 0};
    const auto b = escribe(a, false, {0, 0}, nullptr, &pluma);
    Bytes leer;
    for (uint8_t x : b) leer.b(x);
    const Figura f = lee(leer);
    ASSERT_EQ(Tipo_Figura(f), Fila::Polilinea);
    const auto& p = std::get<Fig_Polilinea>(f);
    EXPECT_EQ(p.cerrada, 0);
    EXPECT_EQ(p.puntos, Puntos_Arco(a));
    EXPECT_EQ(p.puntos.front(), a.primero);
    EXPECT_EQ(p.puntos.back(), a.ultimo);
    EXPECT_EQ(pluma, a.ultimo);
    // Each point a unit or so from the last, on the circle through the three.
    for (size_t k = 1; k < p.puntos.size(); ++k) {
      EXPECT_LE(std::abs(p.puntos[k].x - p.puntos[k - 1].x), 2);
      EXPECT_LE(std::abs(p.puntos[k].y - p.puntos[k - 1].y), 2);
    }
  }

  // Arcs as the DXF import makes them (three points of a circle about a
  // centre between whole units, rounded), radius 0.5 to 8, on a grid of
  // starts and sweeps: each reads back as one entity, the arc where its box
  // reads back, else the polyline from its first point to its last.
  int arcos = 0, polilineas = 0;
  const double pi = std::acos(-1.0);
  for (double rho = 0.5; rho <= 8; rho += 0.25)
    for (double fx : {0.0, 0.25, 0.5})
      for (int inicio = 0; inicio < 360; inicio += 15)
        for (int barrido = 5; barrido < 360; barrido += 9) {
          auto en = [&](double grados) {
            const double t = grados * pi / 180;
            return Punto{static_cast<int32_t>(std::nearbyint(100 + fx + rho * std::cos(t))),
                         static_cast<int32_t>(std::nearbyint(100 + fx / 2 - rho * std::sin(t)))};
          };
          const Punto A = en(inicio), T = en(inicio + barrido / 2.0), B = en(inicio + barrido);
          if (T == A || T == B) continue;
          Fig_Arco a;
          Inicia_Arco(a, A, T, B);
          if (a.radio < 0) continue;
          const auto bytes = escribe(a);
          Bytes leer;
          for (uint8_t x : bytes) leer.b(x);
          const Figura f = lee(leer);
          if (Arco_Se_Relee(a)) {
            ASSERT_EQ(Tipo_Figura(f), Fila::Arco);
            EXPECT_NE(std::get<Fig_Arco>(f).primero, std::get<Fig_Arco>(f).ultimo);
            ++arcos;
          } else {
            ASSERT_EQ(Tipo_Figura(f), Fila::Polilinea) << rho << " " << inicio << " " << barrido;
            EXPECT_EQ(std::get<Fig_Polilinea>(f).puntos.front(), a.primero);
            EXPECT_EQ(std::get<Fig_Polilinea>(f).puntos.back(), a.ultimo);
            ++polilineas;
          }
        }
  EXPECT_GT(arcos, 10000);
  EXPECT_GT(polilineas, 100);
}

TEST(Figuras, SymbolInstancesAndTheDispatcher) {
  EXPECT_EQ(escribe(Fig_Llamada{7, {100, 40}, nullptr, ""}), (std::vector<uint8_t>{31, 100, 40, 103, 7}));
  EXPECT_EQ(escribe(Fig_Llamada{512, {0, 0}, nullptr, ""}), (std::vector<uint8_t>{105, 12}));
  EXPECT_EQ(std::get<Fig_Llamada>(lee(Bytes().bs({105, 0}))).numero, 500);
  int res = 0;
  for (int n : {256, 499, 756, -1}) {
    escribe(Fig_Llamada{n, {}, nullptr, ""}, false, {0, 0}, &res);
    EXPECT_EQ(res, Res_Simbolo_Sin_Forma) << n;
  }
  Caja c;
  Caja_Figura(Figura(Fig_Llamada{7, {10, 10}, nullptr, ""}), c);
  EXPECT_EQ(c, (Caja{10, 10, 72, 25}));

  // 0 and 106 are left unread; other values end the dispatch.
  for (int op : {0, 106}) {
    Flujo_Pantalla s = lector(Bytes().b(op));
    Figura f;
    bool r;
    Punto p;
    EXPECT_EQ(Lee_Codigo_Entidad(f, r, p, s), -1);
    EXPECT_EQ(s.Lee_Byte(), op);
  }
  EXPECT_EQ(lee(Bytes().b(2)).index(), 0u);
  // A pen pushed beyond 16 bits is a corrupt stream.
  Flujo_Pantalla s = lector(Bytes().b(15).ws({30000, 0}).b(15).ws({30000, 0}).bs({33, 0, 0}));
  Figura f;
  bool r;
  Punto p{0, 0};
  EXPECT_EQ(Lee_Codigo_Entidad(f, r, p, s), 0);
  EXPECT_TRUE(s.Corrupto());
}

}  // namespace

}  // namespace test_figuras

// Hit tests of each entity type and the selection handles.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "Banco_Lienzo.h"
#include "canvas/Pruebas_Entidad.h"

namespace test_pruebas {

using namespace pic;
using namespace pic::prueba;

namespace {

Vista_Prueba zoom(int16_t nivel) {
  Vista_Prueba v;
  v.nivel = nivel;
  return v;
}

}  // namespace

TEST(Pruebas, ToleranceAndHandleSize) {
  EXPECT_FLOAT_EQ(Tolerancia(1), 0.8333333f);
  EXPECT_FLOAT_EQ(Tolerancia(2), 0.7142857f);
  EXPECT_FLOAT_EQ(Tolerancia(4), 0.5555556f);
  EXPECT_EQ(Medio_Lado(1), 3);
  EXPECT_EQ(Medio_Lado(2), 3);
  EXPECT_EQ(Medio_Lado(4), 3);
  EXPECT_EQ(Medio_Lado(3), 0);
}

TEST(Pruebas, SegmentsAndCircles) {
  struct Caso {
    Entidad e;
    int16_t nivel;
    double x, y;
    bool toca;
  };
  const Entidad larga = registro(1, {{0, 0}, {100, 0}});
  const Entidad corta = registro(1, {{0, 0}, {10, 0}});
  const Entidad circulo = registro(9, {{100, 100}, {150, 100}});
  const Entidad lleno = registro(10, {{100, 100}, {150, 100}});
  const Caso casos[] = {
      {larga, 1, 50, 1, true},     {larga, 1, 50, 6, true},     {larga, 1, 50, 7, false},
      {larga, 2, 50, 6, false},    {corta, 1, 5, 2, true},      {corta, 1, 5, 3, false},
      {circulo, 1, 151, 100, true}, {circulo, 1, 149, 100, true}, {circulo, 1, 152, 100, false},
      {circulo, 1, 148, 100, false}, {lleno, 1, 149, 100, true}, {lleno, 1, 150, 100, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << "type " << k.e.Tipo << " zoom " << k.nivel << " at " << k.x << "," << k.y);
    EXPECT_EQ(Prueba_Cuerpo(k.e, k.x, k.y, zoom(k.nivel)), k.toca);
  }
}

TEST(Pruebas, ArcBand) {
  const std::pair<int32_t, int32_t> margenes[] = {{1000, 5},   {1001, 40},   {1500, 40},    {2001, 200},
                                                  {4500, 1000}, {5001, 2000}, {10001, 10000}};
  for (const auto& [r, m] : margenes) EXPECT_EQ(Margen_Arco(r), m) << r;

  // Centre (200, 200), radius 100, from the right end through the left to the
  // top: three quarters, longer than a half circle.
  Entidad arco = registro(3, {{300, 200}, {100, 200}, {200, 100}});
  arco.Lista_Puntos[0] = {100, 1};
  arco.Lista_Puntos[1] = {200, 200};
  arco.Lista_Puntos[3] = {300, 200};
  arco.Lista_Puntos[4] = {200, 100};
  const Vista_Prueba v = zoom(1);
  EXPECT_TRUE(Prueba_Cuerpo(arco, 100, 200, v));
  EXPECT_TRUE(Prueba_Cuerpo(arco, 200, 303, v));
  EXPECT_FALSE(Prueba_Cuerpo(arco, 200, 307, v));   // beyond the margin
  EXPECT_FALSE(Prueba_Cuerpo(arco, 271, 129, v));   // inside the narrower wedge
  EXPECT_FALSE(Prueba_Cuerpo(arco, 200, 200, v));   // the centre
  // The short arc through the same ends: only the narrow wedge.
  arco.Puntos[1] = {271, 129};
  EXPECT_TRUE(Prueba_Cuerpo(arco, 271, 129, v));
  EXPECT_FALSE(Prueba_Cuerpo(arco, 100, 200, v));
  // Scrolled, the same point of the canvas gives the same answer.
  Vista_Prueba desplazada = v;
  desplazada.izquierda = 150;
  desplazada.arriba = 40;
  EXPECT_TRUE(Prueba_Cuerpo(arco, 271, 129, desplazada));
  EXPECT_FALSE(Prueba_Cuerpo(arco, 100, 200, desplazada));
}

TEST(Pruebas, OutlinesPolygonsAndTexts) {
  const Vista_Prueba v = zoom(1);
  // A vertex at the origin turns the step leading to it into a point test.
  const Entidad poli = contorno(2, {{100, 100}, {200, 100}, {0, 0}, {100, 0}});
  EXPECT_TRUE(Prueba_Cuerpo(poli, 150, 100, v));
  EXPECT_FALSE(Prueba_Cuerpo(poli, 150, 100 * 0.5, v));  // along the step to (0, 0)
  EXPECT_TRUE(Prueba_Cuerpo(poli, 200.5f, 100, v));      // that step's first point
  EXPECT_TRUE(Prueba_Cuerpo(poli, 50, 0, v));
  EXPECT_TRUE(Prueba_Cuerpo(poli, 100.8, 0, v));         // the last point within t
  EXPECT_FALSE(Prueba_Cuerpo(poli, 101, 0.5, v));

  // A pentagram: its centre is covered twice and so is not inside.
  std::vector<std::pair<int32_t, int32_t>> estrella;
  for (int k : {0, 2, 4, 1, 3, 0}) {
    const double a = -M_PI / 2 + k * 2 * M_PI / 5;
    estrella.emplace_back(static_cast<int32_t>(std::lround(200 + 100 * std::cos(a))),
                          static_cast<int32_t>(std::lround(200 + 100 * std::sin(a))));
  }
  const Entidad relleno = contorno(8, estrella);
  EXPECT_FALSE(Prueba_Cuerpo(relleno, 200, 200, v));
  EXPECT_TRUE(Prueba_Cuerpo(relleno, 200, 120, v));  // the top tip
  EXPECT_FALSE(Prueba_Cuerpo(relleno, 120, 120, v));

  // A text is hit anywhere in its box, right and bottom edges excluded.
  const Entidad texto = registro(11, {{10, 10}, {74, 26}});
  EXPECT_TRUE(Prueba_Cuerpo(texto, 40, 18, v));
  EXPECT_TRUE(Prueba_Cuerpo(texto, 73, 25, v));
  EXPECT_FALSE(Prueba_Cuerpo(texto, 74, 18, v));

  // Full point tables: every step stays inside the table.
  std::vector<std::pair<int32_t, int32_t>> muchos;
  for (int k = 0; k < 256; ++k) muchos.emplace_back(10 + k, 10 + (k % 2) * 5);
  for (int16_t tipo : {2, 7, 8, 12, 13, 14, 15}) {
    Entidad e = contorno(tipo, muchos);
    EXPECT_EQ(e.Ultimo_Punto, 255);
    EXPECT_FALSE(Prueba_Cuerpo(e, 600, 300, v)) << tipo;
    if (tipo == 2) {
      EXPECT_TRUE(Prueba_Cuerpo(e, 265.5f, 15, v));  // the point test at T[255]
    }
    for (const Asa& a : Asas_Estirado(e, &e, v)) EXPECT_GE(a.indice, -1);
  }
}

TEST(Pruebas, HandlePointsAndIndexes) {
  const Vista_Prueba v = zoom(1);
  auto indices = [&](const Entidad& e) {
    std::vector<std::tuple<int32_t, int32_t, int16_t>> r;
    for (const Asa& a : Asas_Estirado(e, &e, v)) r.emplace_back(a.x, a.y, a.indice);
    return r;
  };
  using T = std::vector<std::tuple<int32_t, int32_t, int16_t>>;
  EXPECT_EQ(indices(registro(1, {{1, 2}, {3, 4}})), (T{{1, 2, 0}, {3, 4, 1}}));
  EXPECT_EQ(indices(registro(5, {{10, 20}, {30, 40}})), (T{{10, 20, 0}, {30, 20, 1}, {30, 40, 2}, {10, 40, 3}}));
  EXPECT_EQ(indices(registro(9, {{100, 100}, {103, 104}})),
            (T{{105, 100, 0}, {100, 105, 1}, {95, 100, 2}, {100, 95, 3}}));
  EXPECT_TRUE(indices(registro(11, {{1, 2}, {3, 4}})).empty());
  EXPECT_EQ(indices(contorno(2, {{0, 5}, {9, 5}, {0, 5}})), (T{{0, 5, 0}, {9, 5, 1}, {0, 5, 2}}));
  EXPECT_EQ(indices(contorno(7, {{0, 5}, {9, 5}, {9, 9}, {0, 5}})),
            (T{{0, 5, -1}, {9, 5, 1}, {9, 9, 2}, {0, 5, -1}}));
  Entidad arco = registro(3, {{0, 0}, {7, 8}});
  arco.Lista_Puntos[1] = {50, 50};
  arco.Lista_Puntos[3] = {1, 2};
  arco.Lista_Puntos[4] = {3, 4};
  EXPECT_EQ(indices(arco), (T{{1, 2, 0}, {3, 4, 1}, {7, 8, 2}}));
  EXPECT_EQ(Puntos_Asa(arco, &arco, v).size(), 4u);  // the centre is drawn, not grabbed
  Entidad elipse = registro(12, {{20, 10}, {10, 15}, {0, 10}, {10, 5}});
  EXPECT_EQ(indices(elipse), (T{{20, 10, 0}, {10, 15, 1}, {0, 10, 2}, {10, 5, 3}}));
  const auto asas_elipse = Puntos_Asa(elipse, &elipse, v);
  ASSERT_EQ(asas_elipse.size(), 5u);
  EXPECT_EQ(std::make_pair(asas_elipse[4].x, asas_elipse[4].y), std::make_pair(10, 10));
  Entidad cilindro = registro(14, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  cilindro.Lista_Puntos[101] = {4, 4};
  EXPECT_EQ(indices(cilindro), (T{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}));
  EXPECT_EQ(Puntos_Asa(cilindro, &cilindro, v)[3].color, kColorAsaVerde);
  // At zoom 2 the handles follow the factor.
  Vista_Prueba v2 = zoom(2);
  v2.fx = 0.5;
  v2.fy = 0.5;
  EXPECT_EQ(Puntos_Asa(registro(1, {{10, 20}, {30, 40}}), nullptr, v2)[1].x, 60);
}

TEST(Pruebas, GrabZone) {
  EXPECT_TRUE(En_Asa(20, 20, 3, 17, 17));
  EXPECT_TRUE(En_Asa(20, 20, 3, 22, 22));
  EXPECT_TRUE(En_Asa(20, 20, 3, 22.4, 17));
  EXPECT_FALSE(En_Asa(20, 20, 3, 23, 20));
  EXPECT_FALSE(En_Asa(20, 20, 3, 20, 23));
  EXPECT_FALSE(En_Asa(20, 20, 0, 20, 20));
}

TEST(Pruebas, DrawnHandle) {
  Banco b;
  b.canvas.SetDrawMode(13);
  b.canvas.SetFillStyle(0);
  b.canvas.SetForeColor(0xFFFFFF);
  b.canvas.SetFillColor(kColorAsa);
  Dibuja_Asa(b.pan, {20, 20, kColorAsa, 0}, 3);
  Dibuja_Asa(b.pan, {50, 20, kColorAsaVerde, 0}, 3);
  const uint32_t azul = 0xD77800;  // RGB(0, 120, 215)
  for (auto [x, y] : {std::pair{17, 17}, {23, 23}, {17, 23}, {23, 20}}) EXPECT_EQ(b.pixel(x, y), 0xFFFFFFu);
  EXPECT_EQ(b.pixel(20, 20), azul);
  EXPECT_EQ(b.pixel(22, 22), azul);
  EXPECT_EQ(b.pixel(50, 20), 0x008000u);
  EXPECT_EQ(b.pixel(24, 20), b.pixel(0, 0));  // nothing outside the 7 x 7 box
  EXPECT_EQ(b.canvas.FillColor(), azul);
}

// The handles of one entity drawn at once leave the pixels, colours and current
// point that drawing them one by one leaves, repeats and both colours included.
TEST(Pruebas, HandlesDrawnAtOnce) {
  std::vector<Asa> asas;
  for (int k = 0; k < 300; ++k) {
    const int32_t x = 20 + static_cast<int32_t>(std::lround(12 * std::cos(k * 0.05)));
    const int32_t y = 20 + static_cast<int32_t>(std::lround(12 * std::sin(k * 0.05)));
    asas.push_back({x, y, k % 7 == 3 ? kColorAsaVerde : kColorAsa, 0});
  }
  asas.push_back(asas[5]);
  for (const int modo : {13, 7}) {
    for (const size_t n : {size_t{2}, size_t{40}, asas.size()}) {
      Banco a, b;
      for (Banco* c : {&a, &b}) {
        c->canvas.SetDrawMode(modo);
        c->canvas.SetFillStyle(0);
        c->canvas.SetForeColor(0xFFFFFF);
        c->canvas.SetFillColor(kColorAsa);
      }
      const std::vector<Asa> parte(asas.begin(), asas.begin() + static_cast<std::ptrdiff_t>(n));
      for (const Asa& asa : parte) Dibuja_Asa(a.pan, asa, 3);
      Dibuja_Asas(b.pan, parte, 3);
      for (int32_t y = 0; y < 45; ++y)
        for (int32_t x = 0; x < 45; ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << modo << " " << n << " at " << x << "," << y;
      EXPECT_EQ(a.canvas.CurrentX(), b.canvas.CurrentX());
      EXPECT_EQ(a.canvas.CurrentY(), b.canvas.CurrentY());
      EXPECT_EQ(a.canvas.FillColor(), b.canvas.FillColor());
    }
  }
}

// A record's handles drawn at once, from its handle points or from the record,
// leave the pixels of one-by-one drawing on the whole canvas: tables whose
// boxes overlap and repeat, cut by the canvas edges, spread too wide for the
// record's own road, of two points, a cylinder with its green handle, at zoom
// 1 with and without a scroll origin (the integer road), zoom 2 and zoom 3
// (boxes of one pixel).
TEST(Pruebas, RecordHandlesAtOnceAtEdgesScrollAndZoom) {
  std::vector<Registro_Entidad> registros;
  for (const auto& [cx, cy, radio] : {std::tuple{2, 3, 10}, std::tuple{636, 330, 14}, std::tuple{300, 150, 40}}) {
    std::vector<std::pair<int32_t, int32_t>> t;
    for (int j = 0; j < 256; ++j)
      t.emplace_back(cx + static_cast<int32_t>(std::lround(radio * std::cos(j * 2 * M_PI / 255))),
                     cy + static_cast<int32_t>(std::lround(radio * std::sin(j * 2 * M_PI / 255))));
    registros.push_back(contorno(8, t));
  }
  {
    std::vector<std::pair<int32_t, int32_t>> t;
    for (int j = 0; j < 256; ++j) t.emplace_back(600 + j % 30, 320 + (j % 2) * 10);  // 30 points, repeated
    registros.push_back(contorno(2, t));
  }
  registros.push_back(contorno(7, {{5, 5}, {600, 300}, {5, 300}, {5, 5}}));  // bounds of 180,000 points
  registros.push_back(contorno(14, {{100, 100}, {140, 100}, {140, 120}, {100, 120}, {100, 100}}));
  registros.push_back(contorno(2, {{50, 50}, {52, 50}}));  // two handles: one by one
  struct Caso {
    int16_t nivel;
    double f, izquierda, arriba;
  };
  for (const Caso k : {Caso{1, 1, 0, 0}, Caso{1, 1, -6, 9}, Caso{2, 0.5, 17, 4}, Caso{3, 1.0 / 3, 0, 0}})
    for (const Registro_Entidad& r : registros) {
      const Vista_Prueba v{k.f, k.f, k.nivel, k.izquierda, k.arriba};
      const std::vector<Asa> asas = Puntos_Asa(r, &r, v);
      const int32_t h = Medio_Lado(k.nivel);
      Banco a, b, d;
      for (Banco* c : {&a, &b, &d}) {
        c->canvas.SetScaleLeft(k.izquierda);
        c->canvas.SetScaleTop(k.arriba);
        c->canvas.SetDrawMode(13);
        c->canvas.SetFillStyle(0);
        c->canvas.SetForeColor(0xFFFFFF);
        c->canvas.SetFillColor(kColorAsa);
      }
      for (const Asa& asa : asas) Dibuja_Asa(a.pan, asa, h);
      Dibuja_Asas(b.pan, asas, h);
      Dibuja_Asas(d.pan, r, &r, v, h);  // from the record
      for (int32_t y = 0; y < b.canvas.Height(); ++y)
        for (int32_t x = 0; x < b.canvas.Width(); ++x) {
          ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << k.nivel << " " << r.Tipo << " at " << x << "," << y;
          ASSERT_EQ(a.pixel(x, y), d.pixel(x, y)) << k.nivel << " " << r.Tipo << " at " << x << "," << y;
        }
      for (const Banco* c : {&b, &d}) {
        EXPECT_EQ(a.canvas.CurrentX(), c->canvas.CurrentX());
        EXPECT_EQ(a.canvas.CurrentY(), c->canvas.CurrentY());
        EXPECT_EQ(a.canvas.FillColor(), c->canvas.FillColor());
      }
    }
}

// A pointer far from every record misses, near one it hits as before: the quick
// rejection by the records' boxes never turns a hit into a miss.
TEST(Pruebas, FarPointerMissesNearOneHits) {
  std::vector<std::pair<int32_t, int32_t>> t;
  for (int j = 0; j < 256; ++j)
    t.emplace_back(200 + static_cast<int32_t>(std::lround(40 * std::cos(j * 2 * M_PI / 255))),
                   120 + static_cast<int32_t>(std::lround(40 * std::sin(j * 2 * M_PI / 255))));
  const Registro_Entidad poligono = contorno(8, t);
  const Registro_Entidad linea = contorno(2, {{10, 10}, {600, 300}});
  for (const int16_t nivel : {1, 2}) {
    Vista_Prueba v = zoom(nivel);
    v.fx = v.fy = nivel == 1 ? 1.0 : 0.5;
    const double f = v.fx;
    EXPECT_TRUE(Prueba_Cuerpo(poligono, 200 / f, 120 / f, v));
    EXPECT_TRUE(Prueba_Cuerpo(poligono, 239 / f, 120 / f, v));
    EXPECT_FALSE(Prueba_Cuerpo(poligono, 243 / f, 120 / f, v));
    EXPECT_FALSE(Prueba_Cuerpo(poligono, 600 / f, 20 / f, v));
    EXPECT_TRUE(Prueba_Cuerpo(linea, 305 / f, 155 / f, v));
    EXPECT_FALSE(Prueba_Cuerpo(linea, 305 / f, 100 / f, v));
    EXPECT_FALSE(Prueba_Cuerpo(linea, 640 / f, 320 / f, v));
  }
}

}  // namespace test_pruebas

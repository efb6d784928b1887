// The select tool's band against the unit-by-unit selection it stands for:
// clearing the page and selecting each enclosed unit by number, every point of
// a record tested on its own. Same selection and order, marks, picture, panel
// text and drawing state, on pages whose records lie partly inside the band,
// at zoom levels 1 and 2, with and without Ctrl.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "Banco_Lienzo.h"
#include "canvas/Pruebas_Entidad.h"
#include "page/Puntos_Ayuda.h"
#include "render/Numeros.h"
#include "render/Vista.h"

namespace test_banda {

using namespace pic;
using namespace pic::prueba;

namespace {

using Lista = std::vector<int32_t>;

struct Hoja : Banco_Lienzo {
  Hoja(const std::vector<Entidad>& registros, int niveles) {
    Nueva_Pantalla(ctx, pan);
    for (const Entidad& e : registros) agrega(e);
    for (int z = 0; z < niveles; ++z) Cambia_Zoom(ctx, true);
    Dibuja_Pantalla(ctx, pan, false);
  }
  std::u16string panel() const { return lado.panel1.empty() ? u"(none)" : lado.panel1.back(); }
};

// Whether every test point of the record lies in the band's pixels
// [bl, br) x [bt, bb), each point converted and tested on its own.
bool encerrada(const Registro_Entidad& r, int32_t bl, int32_t bt, int32_t br, int32_t bb, double fx, double fy) {
  auto dentro = [&](double x, double y) {
    const int32_t qx = r32(x / fx), qy = r32(y / fy);
    return qx >= bl && qx < br && qy >= bt && qy < bb;
  };
  const auto& p = r.Puntos;
  const auto& t = r.Lista_Puntos;
  switch (r.Tipo) {
    case 2:
    case 7:
    case 8:
      for (int32_t j = 0; j <= ultimo_valido(r); ++j)
        if (!dentro(t[j].X, t[j].Y)) return false;
      return true;
    case 3:
      return dentro(t[3].X, t[3].Y) && dentro(t[4].X, t[4].Y);
    case 12:
    case 13:
      for (int j = 0; j < 4; ++j)
        if (!dentro(p[j].X, p[j].Y)) return false;
      return true;
    case 14:
    case 15:
      return dentro(p[0].X, p[0].Y) && dentro(p[2].X, p[2].Y);
    case 4:
      return false;
    default:
      return dentro(p[0].X, p[0].Y) && dentro(p[1].X, p[1].Y);
  }
}

// The record each enclosed unit is selected by, in the band's order: an own
// record, a filled cylinder by its first record, a symbol's run by its first
// enclosed member.
Lista unidades(const Banco_Lienzo& b) {
  const auto& lista = b.modelo.Lista_Entidades;
  const Punto16 a = b.ctl.estado().Inicio_Tramo_Lienzo, c = b.ctl.estado().Esquina_Banda;
  const int32_t bl = std::min(a.X, c.X), br = std::max(a.X, c.X), bt = std::min(a.Y, c.Y), bb = std::max(a.Y, c.Y);
  const double fx = b.vista.Factor_Zoom.X, fy = b.vista.Factor_Zoom.Y;
  auto enc = [&](const Registro_Entidad& r) { return encerrada(r, bl, bt, br, bb, fx, fy); };
  const int32_t n = lista.count();
  Lista u;
  for (int32_t j = 1; j <= n; ++j) {
    const Registro_Entidad& r = lista[j];
    if (r.Grupo < 300) {
      int32_t elegido = 0, q = j;
      for (;; ++q) {
        if (elegido == 0 && enc(lista[q])) elegido = q;
        if (lista[q].Fin_Grupo != 0 || q == n || lista[q + 1].Grupo >= 300) break;
      }
      if (elegido != 0) u.push_back(elegido);
      j = q;
      continue;
    }
    if (enc(r)) u.push_back(j);
    if (r.Tipo == 15 && r.Tamano != 2 && Par_Cilindro(lista, j)) ++j;
  }
  return u;
}

Entidad linea(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int16_t grupo = 300) {
  return registro(1, {{static_cast<int16_t>(x0), static_cast<int16_t>(y0)},
                      {static_cast<int16_t>(x1), static_cast<int16_t>(y1)}},
                  grupo);
}

// A page around the band from canvas (40, 30) to (400, 250) at the zoom of
// factors fx, fy: point-table records whose extreme point steps across each
// edge of the band one page unit at a time (the table's unused entries far
// outside), and every other kind of unit, some partly inside.
std::vector<Entidad> pagina(double fx, double fy) {
  auto px_ = [&](double c) { return static_cast<int32_t>(std::lround(c * fx)); };
  auto py = [&](double c) { return static_cast<int32_t>(std::lround(c * fy)); };
  const int32_t cx = px_(200), cy = py(140);
  std::vector<Entidad> v;
  // A symbol of three lines, the middle one inside; another wholly outside.
  for (int k = 0; k < 3; ++k) {
    Entidad e = k == 1 ? linea(cx - 10, cy + 3, cx + 10, cy + 3, 7)
                       : linea(px_(20), py(10 + k), px_(500), py(10 + k), 7);
    e.Fin_Grupo = k == 2 ? 1 : 0;
    v.push_back(e);
  }
  for (int k = 0; k < 2; ++k) {
    Entidad e = linea(px_(600), py(300 + 5 * k), px_(620), py(300 + 5 * k), 9);
    e.Fin_Grupo = k == 1 ? 1 : 0;
    v.push_back(e);
  }
  // A filled cylinder inside.
  {
    const int32_t x = px_(60), y = py(60);
    Entidad tapa = contorno(15, {{x, y}, {x + 20, y}, {x + 20, y + 10}, {x, y + 10}, {x, y}});
    tapa.Puntos[0] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    tapa.Puntos[2] = {static_cast<int16_t>(x + 20), static_cast<int16_t>(y + 20)};
    tapa.Tamano = 1;
    Entidad cuerpo = contorno(15, {{x, y + 10}, {x + 20, y + 10}, {x + 20, y + 20}, {x, y + 20}, {x, y + 10}});
    cuerpo.Puntos[0] = tapa.Puntos[0];
    cuerpo.Puntos[2] = tapa.Puntos[2];
    cuerpo.Tamano = 2;
    v.push_back(tapa);
    v.push_back(cuerpo);
  }
  // Point tables: one extreme point per record across each edge.
  const int16_t tipos[3] = {8, 2, 7};
  int k = 0;
  for (int borde = 0; borde < 4; ++borde) {
    for (int d = -2; d <= 2; ++d, ++k) {
      std::vector<std::pair<int32_t, int32_t>> t = {
          {cx, cy}, {cx + 9, cy + 2}, {cx + 4, cy + 8}, {cx - 6, cy + 5}, {cx - 3, cy - 4}};
      std::pair<int32_t, int32_t> e{cx + 2 * k, cy - k};
      switch (borde) {
        case 0: e.first = px_(40) + d; break;
        case 1: e.second = py(30) + d; break;
        case 2: e.first = px_(400) + d; break;
        default: e.second = py(250) + d; break;
      }
      t.insert(t.begin() + 1 + k % 4, e);
      Entidad r = contorno(tipos[k % 3], t);
      for (size_t j = t.size(); j < PX15_PUNTOS_LISTA; ++j) r.Lista_Puntos[j] = {-5000, -5000};
      v.push_back(r);
    }
  }
  // Tables of one point, of all 256 and with the last index out of range.
  for (const int16_t ultimo : {0, 255, 300, -3}) {
    std::vector<std::pair<int32_t, int32_t>> t;
    for (int j = 0; j < 256; ++j) t.emplace_back(cx + j % 23, cy + (j * 7) % 31);
    Entidad r = contorno(8, t);
    r.Ultimo_Punto = ultimo;
    v.push_back(r);
  }
  {  // An arc inside and one whose end leaves the band.
    for (const int32_t ancho : {30, 240}) {
      const int32_t x = px_(120), y = py(120);
      Entidad a = linea(x + 30, y, x, y + 30);
      a.Tipo = 3;
      a.Lista_Puntos[0] = {30, 1};
      a.Lista_Puntos[1] = {x, y};
      a.Lista_Puntos[3] = {x + 30, y};
      a.Lista_Puntos[4] = {x + ancho, y - 30};
      v.push_back(a);
    }
  }
  // A text inside and one running out; an ellipse; lines across the edges.
  v.push_back(registro(11, {{static_cast<int16_t>(px_(300)), static_cast<int16_t>(py(200))},
                            {static_cast<int16_t>(px_(330)), static_cast<int16_t>(py(215))}}));
  v.push_back(registro(11, {{static_cast<int16_t>(px_(380)), static_cast<int16_t>(py(200))},
                            {static_cast<int16_t>(px_(410)), static_cast<int16_t>(py(215))}}));
  v.push_back(registro(12, {{static_cast<int16_t>(cx + 20), static_cast<int16_t>(cy)},
                            {static_cast<int16_t>(cx), static_cast<int16_t>(cy + 10)},
                            {static_cast<int16_t>(cx - 20), static_cast<int16_t>(cy)},
                            {static_cast<int16_t>(cx), static_cast<int16_t>(cy - 10)}}));
  v.push_back(linea(px_(399), py(100), px_(401), py(100)));
  v.push_back(linea(px_(100), py(249), px_(100), py(251)));
  v.push_back(linea(cx - 40, cy + 20, cx + 40, cy + 20));
  return v;
}

struct Caso {
  int niveles;
  int16_t shift;
  bool al_reves;  // the band dragged from its far corner
  Lista antes;    // selected by number before the band
};

}  // namespace

TEST(Banda, SelectsAsTheUnitsOneByOne) {
  const Caso casos[] = {
      {0, 0, false, {}},
      {0, 0, true, {1, 4, 8, 39}},
      {1, 0, false, {8, 9}},
      {1, 0, true, {}},
      {0, kControl, false, {1, 6, 8, 9, 10, 39}},
      {1, kControl, true, {6, 12}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << "zoom " << (1 << k.niveles) << " shift " << k.shift << " reversed "
                                    << k.al_reves);
    double fx = 1, fy = 1;
    {
      Hoja z({}, k.niveles);
      fx = z.vista.Factor_Zoom.X;
      fy = z.vista.Factor_Zoom.Y;
    }
    const std::vector<Entidad> registros = pagina(fx, fy);
    Hoja b(registros, k.niveles), r(registros, k.niveles);
    for (Hoja* h : {&b, &r})
      for (const int32_t i : k.antes) h->ctl.Selecciona_Entidad(0, 0, 0, 0, h->pan, i, false);
    ASSERT_EQ(b.raster(), r.raster());

    const float x0 = k.al_reves ? 400 : 40, y0 = k.al_reves ? 250 : 30;
    const float x1 = k.al_reves ? 40 : 400, y1 = k.al_reves ? 30 : 250;
    const size_t textos = b.lado.panel1.size();
    b.arrastra(x0, y0, x1, y1, 3, k.shift);
    const Lista u = unidades(b);
    // Both outcomes at the edges are reached.
    size_t tablas = 0;
    for (const int32_t i : u) tablas += i >= 8 && i <= 27;
    ASSERT_GT(tablas, 4u);
    ASSERT_LT(tablas, 16u);

    // The old road: the page cleared (a redraw) unless Ctrl, then each unit
    // selected by number, with the pointer where the band ended. With Ctrl
    // each own unit redraws the page, and the last unit here is one.
    r.mueve(x1, y1);
    const bool ctrl = (k.shift & kControl) != 0;
    if (!ctrl) r.ctl.Retira_Seleccion();
    for (const int32_t i : u) r.ctl.Selecciona_Entidad(0, k.shift, 0, 0, r.pan, i, false);
    ASSERT_EQ(u.back(), 39);

    EXPECT_EQ(b.seleccion(), r.seleccion());
    EXPECT_EQ(b.marcadas(), r.marcadas());
    EXPECT_EQ(b.panel(), r.panel());
    EXPECT_EQ(b.raster(), r.raster());
    // A Ctrl band ends with its redraw: the canvas is left as a redraw leaves it.
    if (ctrl) Dibuja_Pantalla(r.ctx, r.pan, false);
    EXPECT_EQ(b.raster(), r.raster());
    EXPECT_EQ(b.canvas.DrawMode(), r.canvas.DrawMode());
    EXPECT_EQ(b.canvas.FillStyle(), r.canvas.FillStyle());
    EXPECT_EQ(b.canvas.ForeColor(), r.canvas.ForeColor());
    EXPECT_EQ(b.canvas.FillColor(), r.canvas.FillColor());
    EXPECT_EQ(b.canvas.DrawStyle(), r.canvas.DrawStyle());
    // Without Ctrl: the clearing's text (with a selection to clear) and one more.
    if (!ctrl) {
      EXPECT_LE(b.lado.panel1.size() - textos, 2u);
    }
  }
}

// A plain band gives panel 1 the text the last own unit's selection gave it:
// a symbol marked after it is not counted, a band of symbols alone leaves the
// cleared text, a filled cylinder counts once.
TEST(Banda, PanelTextOfTheLastOwnUnit) {
  auto simbolo = [](int32_t y) {
    std::vector<Entidad> s;
    for (int k = 0; k < 2; ++k) {
      Entidad e = linea(100 + 30 * k, y, 120 + 30 * k, y, 5);
      e.Fin_Grupo = k == 1 ? 1 : 0;
      s.push_back(e);
    }
    return s;
  };
  struct Texto_Caso {
    std::vector<std::vector<Entidad>> partes;
    Lista seleccion;
    std::u16string texto;
  };
  const Texto_Caso casos[] = {
      {{{linea(100, 50, 200, 50)}, simbolo(100)}, {1, 2, 3}, u"1 entity selected"},
      {{simbolo(100), {linea(100, 50, 200, 50)}}, {1, 2, 3}, u"3 entities selected"},
      {{simbolo(100), simbolo(150)}, {1, 2, 3, 4}, u""},
      {{{linea(100, 50, 200, 50), linea(100, 60, 200, 60)}, simbolo(100), {linea(100, 70, 200, 70)}},
       {1, 2, 3, 4, 5},
       u"5 entities selected"},
  };
  for (const Texto_Caso& k : casos) {
    std::vector<Entidad> registros;
    for (const auto& p : k.partes) registros.insert(registros.end(), p.begin(), p.end());
    Hoja b(registros, 0);
    b.ctl.Selecciona_Entidad(0, 0, 0, 0, b.pan, 1, false);
    b.arrastra(10, 10, 300, 200);
    EXPECT_EQ(b.seleccion(), k.seleccion);
    EXPECT_EQ(b.panel(), k.texto);
  }
  {  // A filled cylinder and a line.
    Hoja b({linea(100, 50, 200, 50)}, 0);
    Entidad tapa = contorno(15, {{20, 80}, {60, 80}, {60, 100}, {20, 100}, {20, 80}});
    tapa.Puntos[0] = {20, 80};
    tapa.Puntos[2] = {60, 120};
    tapa.Tamano = 1;
    Entidad cuerpo = contorno(15, {{20, 100}, {60, 100}, {60, 120}, {20, 120}, {20, 100}});
    cuerpo.Puntos[0] = tapa.Puntos[0];
    cuerpo.Puntos[2] = tapa.Puntos[2];
    cuerpo.Tamano = 2;
    b.agrega(tapa);
    b.agrega(cuerpo);
    b.arrastra(10, 10, 300, 200);
    EXPECT_EQ(b.seleccion(), (Lista{1, 2, 3}));
    EXPECT_EQ(b.panel(), u"2 entities selected");
  }
}

// Once the band is on the canvas it goes on over the selection, its handles
// and other records alike; the next drag on the selection moves it from its
// own press, and one on the sole selected record's handle stretches.
TEST(Banda, StepsOverTheSelectionStayABand) {
  Hoja b({linea(100, 50, 300, 50), linea(100, 120, 300, 120)}, 0);
  b.clic(200, 50);
  ASSERT_EQ(b.seleccion(), (Lista{1}));
  b.empieza(50, 200);
  for (const auto& [x, y] : std::vector<std::pair<float, float>>{{200, 50}, {300, 50}, {200, 120}, {320, 30}}) {
    b.mueve(x, y, kBotonIzquierdo);
    EXPECT_TRUE(b.edicion.Banda_Activa);
    EXPECT_FALSE(b.edicion.Moviendo_Seleccion);
    EXPECT_FALSE(b.edicion.Estirando_Entidad);
  }
  b.suelta(320, 30);
  EXPECT_EQ(b.seleccion(), (Lista{1, 2}));
  EXPECT_EQ(b.raster(), b.referencia());
  // A move from the body.
  b.empieza(150, 50);
  EXPECT_TRUE(b.edicion.Moviendo_Seleccion);
  b.mueve(160, 57, kBotonIzquierdo);
  b.suelta(160, 57);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].X, 110);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[0].Y, 57);
  EXPECT_EQ(b.modelo.Lista_Entidades[2].Puntos[0].Y, 127);
  // A stretch from the far handle of the line alone.
  b.clic(200, 57);
  ASSERT_EQ(b.seleccion(), (Lista{1}));
  b.empieza(310, 57);
  EXPECT_TRUE(b.edicion.Estirando_Entidad);
  EXPECT_EQ(b.ctl.estado().Punto_Estirado, 1);
  b.mueve(330, 80, kBotonIzquierdo);
  b.suelta(330, 80);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].X, 330);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].Y, 80);
}

// A press classifies by the selected records under the pointer: a record
// above them that is not selected changes nothing.
TEST(Banda, PressFindsTheSelectedUnderAnother) {
  Hoja b({linea(100, 50, 300, 50), linea(100, 50, 300, 50), linea(100, 120, 300, 120)}, 0);
  b.ctl.Selecciona_Entidad(0, 0, 0, 0, b.pan, 1, false);
  b.ctl.Selecciona_Entidad(0, 0, 0, 0, b.pan, 3, false);
  b.empieza(200, 50);  // record 2, not selected, lies on record 1
  EXPECT_TRUE(b.edicion.Moviendo_Seleccion);
  b.suelta(200, 50);
  b.ctl.Retira_Seleccion();
  b.ctl.Selecciona_Entidad(0, 0, 0, 0, b.pan, 3, false);
  b.empieza(200, 50);  // on records 1 and 2, neither selected: a band
  b.mueve(220, 70, kBotonIzquierdo);
  EXPECT_FALSE(b.edicion.Moviendo_Seleccion);
  EXPECT_TRUE(b.edicion.Banda_Activa);
}

TEST(Banda, BoxOfThePointTable) {
  std::mt19937 azar(7);
  std::uniform_int_distribution<int32_t> valor(-70000, 70000);
  Entidad r;
  for (auto& p : r.Lista_Puntos) p = {valor(azar), valor(azar)};
  r.Lista_Puntos[9] = {INT32_MIN, INT32_MAX};
  for (const int32_t n : {-1, 0, 1, 3, 4, 5, 7, 8, 9, 10, 13, 255, 256, 300}) {
    SCOPED_TRACE(n);
    Caja_Tabla e{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t k = 0; k < std::min(n, 256); ++k) {
      e.x0 = std::min(e.x0, r.Lista_Puntos[k].X);
      e.y0 = std::min(e.y0, r.Lista_Puntos[k].Y);
      e.x1 = std::max(e.x1, r.Lista_Puntos[k].X);
      e.y1 = std::max(e.y1, r.Lista_Puntos[k].Y);
    }
    const Caja_Tabla c = Caja_De_Tabla(r, n);
    EXPECT_EQ(std::tie(c.x0, c.y0, c.x1, c.y1), std::tie(e.x0, e.y0, e.x1, e.y1));
  }
}

}  // namespace test_banda

// The page model: drawing-aid runs, append, refresh, delete, moves, the
// symbol being inserted, frames, new page and shape recognition.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../render/Servicios_Prueba.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "render/Contornos.h"
#include "render/Numeros.h"
#include "sysstr.h"

namespace pic::test_page {
namespace {

using prueba::Banco;
using P = Punto_Ayuda;

Entidad linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  Entidad e;
  e.Tipo = 1;
  e.Grupo = 300;
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  return e;
}

Entidad polilinea(std::vector<Punto_Lista> v, int16_t tipo = 2) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = 300;
  for (size_t k = 0; k < v.size(); ++k) e.Lista_Puntos[k] = v[k];
  e.Ultimo_Punto = static_cast<int16_t>(v.size() - 1);
  return e;
}

Entidad cilindro(int16_t tipo, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = 300;
  int16_t d = -1;
  EXPECT_TRUE(Contorno_Cilindro(e, x1, y1, x2, y2, d, 1, 1));
  Estado_Edicion ed;
  Marco_Desde_Cilindro(e, ed);
  return e;
}

Entidad elipse(int16_t tipo, int16_t x1, int16_t y1, int16_t x2, int16_t y2, float angulo = 0) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = 300;
  e.Angulo = angulo;
  EXPECT_TRUE(Contorno_Elipse(e, x1, y1, x2, y2, 1, 1));
  Estado_Edicion ed;
  Marco_Desde_Elipse(e, ed);
  return e;
}

std::vector<P> puntos(const Modelo_Pagina& m) { return {m.Puntos_Ayuda.begin(), m.Puntos_Ayuda.end()}; }

void agrega(Banco& b, const Entidad& e) {
  b.edicion.Entidad_Dibujo = e;
  Agrega_Entidad(b.modelo, b.edicion, &b.ventana);
}

TEST(PuntosAyuda, RunsPerTypeRoundHalvesToEven) {
  Estado_Edicion ed;
  EXPECT_EQ(Puntos_De_Entidad(linea(0, 0, 5, 0), ed), (std::vector<P>{{0, 0}, {5, 0}, {2, 0}}));
  EXPECT_EQ(Puntos_De_Entidad(linea(-3, 0, 0, 0), ed), (std::vector<P>{{-3, 0}, {0, 0}, {-2, 0}}));
  EXPECT_EQ(Puntos_De_Entidad(polilinea({{0, 0}, {4, 0}, {4, 3}}), ed),
            (std::vector<P>{{0, 0}, {4, 0}, {4, 3}, {2, 0}, {4, 2}}));
  EXPECT_TRUE(Puntos_De_Entidad(polilinea({{7, 7}}), ed).empty());
  Entidad c = linea(100, 100, 103, 104);
  c.Tipo = 9;
  EXPECT_EQ(Puntos_De_Entidad(c, ed), (std::vector<P>{{100, 100}, {105, 100}, {100, 95}, {95, 100}, {100, 105}}));
  Entidad r = linea(0, 0, 5, 3);
  r.Tipo = 6;
  EXPECT_EQ(Puntos_De_Entidad(r, ed),
            (std::vector<P>{{0, 0}, {5, 0}, {5, 3}, {0, 3}, {2, 0}, {5, 2}, {2, 3}, {0, 2}}));
  Entidad t = linea(1, 1, 9, 9);
  t.Tipo = 11;
  EXPECT_TRUE(Puntos_De_Entidad(t, ed).empty());
  const Entidad el = elipse(12, 0, 0, 100, 50);
  EXPECT_EQ(Puntos_De_Entidad(el, ed), (std::vector<P>{{100, 25}, {50, 50}, {0, 25}, {50, 0}, {50, 25}}));
}

TEST(Agrega, FilledCylinderIsTwoRecordsWithTheUnfilledRun) {
  Banco b;
  const Entidad lleno = cilindro(15, 0, 0, 200, 40);
  agrega(b, lleno);
  ASSERT_EQ(b.modelo.Lista_Entidades.count(), 2);
  const Entidad& p1 = b.modelo.Lista_Entidades[1];
  const Entidad& p2 = b.modelo.Lista_Entidades[2];
  EXPECT_EQ(p1.Tamano, 1);
  EXPECT_EQ(p2.Tamano, 2);
  EXPECT_EQ(p1.Ultimo_Punto, 52);
  EXPECT_EQ(p2.Ultimo_Punto, 100);
  EXPECT_EQ(p1.Lista_Puntos[0].X, lleno.Lista_Puntos[100].X);
  EXPECT_EQ(p1.Lista_Puntos[255].Y, lleno.Lista_Puntos[101].Y);
  Estado_Edicion ed;
  Entidad vacio = lleno;
  vacio.Tipo = 14;
  EXPECT_EQ(puntos(b.modelo), Puntos_De_Entidad(vacio, ed));
  EXPECT_EQ(b.ventana.guardado, -1);
  EXPECT_EQ(b.ventana.menus, 1);

  // Re-splitting the first part in place gives what splitting a copy gives.
  Entidad completo = lleno, a, c;
  Divide_Cilindro(completo, a, c);
  Entidad en_sitio = lleno;
  Divide_Cilindro(en_sitio, en_sitio, b.modelo.Lista_Entidades[2]);
  EXPECT_EQ(0, std::memcmp(en_sitio.Lista_Puntos, a.Lista_Puntos, sizeof a.Lista_Puntos));
}

TEST(Agrega, SymbolToolAddsMembersWithoutRunsAndDialogKeepsDocumentSaved) {
  Banco b;
  for (int i = 0; i < 4; ++i) b.modelo.Lista_Simbolo.add(linea(0, 0, 10, static_cast<int16_t>(i)));
  b.ventana.activa = false;
  Entidad herramienta;
  herramienta.Tipo = 4;
  agrega(b, herramienta);
  EXPECT_EQ(b.modelo.Lista_Entidades.count(), 4);
  EXPECT_EQ(b.modelo.Puntos_Ayuda.count(), 0);
  EXPECT_EQ(b.ventana.guardado, 0);
  // The symbol flag appends the symbol being inserted whatever the tool.
  b.edicion.Entidad_Dibujo = linea(0, 0, 50, 50);
  Agrega_Entidad(b.modelo, b.edicion, &b.ventana, 1);
  EXPECT_EQ(b.modelo.Lista_Entidades.count(), 8);
  EXPECT_EQ(b.modelo.Lista_Entidades[8].Puntos[1].Y, 3);
  EXPECT_EQ(b.modelo.Puntos_Ayuda.count(), 0);
}

TEST(Actualiza, VertexAddedAndRemovedMovesLaterRuns) {
  Banco b;
  agrega(b, polilinea({{0, 0}, {4, 0}}));
  agrega(b, linea(10, 10, 20, 10));
  const auto antes = puntos(b.modelo);
  const Entidad viejo = b.modelo.Lista_Entidades[1];
  const Entidad nuevo = polilinea({{0, 0}, {4, 0}, {4, 4}});
  Actualiza_Puntos_Entidad(b.modelo, nuevo, viejo, 1, b.edicion);
  EXPECT_EQ(puntos(b.modelo),
            (std::vector<P>{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {4, 2}, {10, 10}, {20, 10}, {15, 10}}));
  Actualiza_Puntos_Entidad(b.modelo, viejo, nuevo, 2, b.edicion);
  EXPECT_EQ(puntos(b.modelo), antes);
  // A mismatching `cambio` still replaces exactly the old run.
  Actualiza_Puntos_Entidad(b.modelo, nuevo, viejo, 0, b.edicion);
  EXPECT_EQ(b.modelo.Puntos_Ayuda.count(), 8);
  // Texts, symbol members and runs not found leave the list alone.
  const auto ahora = puntos(b.modelo);
  Entidad t = linea(0, 0, 1, 1);
  t.Tipo = 11;
  Actualiza_Puntos_Entidad(b.modelo, t, t, 0, b.edicion);
  Entidad miembro = linea(0, 0, 9, 9);
  miembro.Grupo = 5;
  Actualiza_Puntos_Entidad(b.modelo, miembro, linea(10, 10, 20, 10), 0, b.edicion);
  Actualiza_Puntos_Entidad(b.modelo, linea(0, 0, 9, 9), linea(1, 2, 3, 4), 0, b.edicion);
  EXPECT_EQ(puntos(b.modelo), ahora);
}

TEST(Borra, RemovesMarkedRecordsAndTheirRuns) {
  Banco b;
  agrega(b, linea(10, 10, 20, 10));
  agrega(b, linea(0, 0, 0, 30));
  Entidad texto = linea(5, 5, 50, 20);
  texto.Tipo = 11;
  texto.pon_texto(u"abc");
  agrega(b, texto);
  agrega(b, cilindro(15, 100, 100, 300, 140));
  b.modelo.Lista_Entidades[1].Seleccionada = -1;
  b.modelo.Lista_Entidades[3].Seleccionada = -1;
  Borra_Entidades(b.modelo, 2, b.edicion);
  ASSERT_EQ(b.modelo.Lista_Entidades.count(), 3);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].Y, 30);
  EXPECT_EQ(b.modelo.Lista_Entidades[2].Tamano, 1);
  EXPECT_EQ(b.modelo.Lista_Entidades[3].Tamano, 2);
  ASSERT_EQ(b.modelo.Puntos_Ayuda.count(), 3 + 9);
  EXPECT_EQ(b.modelo.Puntos_Ayuda[1], (P{0, 0}));

  // The pair goes as a whole, decided by its first part; a wrong count does not matter.
  b.modelo.Lista_Entidades[2].Seleccionada = -1;
  Borra_Entidades(b.modelo, 7, b.edicion);
  EXPECT_EQ(b.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(puntos(b.modelo), (std::vector<P>{{0, 0}, {0, 30}, {0, 15}}));

  // Two identical lines: the first run goes, one run of the shared points stays.
  Banco c;
  agrega(c, linea(1, 1, 3, 1));
  agrega(c, linea(1, 1, 3, 1));
  c.modelo.Lista_Entidades[2].Seleccionada = -1;
  Borra_Entidades(c.modelo, 1, c.edicion);
  EXPECT_EQ(puntos(c.modelo), (std::vector<P>{{1, 1}, {3, 1}, {2, 1}}));
  // A member of an inserted symbol keeps the run the pass after loading gave it.
  Banco e;
  Entidad m = linea(5, 5, 25, 5);
  m.Grupo = 9;
  e.modelo.Lista_Entidades.add(m);
  Prepara_Entidades_Cargadas(e.ctx, &e.pan);
  e.modelo.Lista_Entidades[1].Seleccionada = -1;
  Borra_Entidades(e.modelo, 1, e.edicion);
  EXPECT_EQ(e.modelo.Lista_Entidades.count(), 0);
  EXPECT_EQ(puntos(e.modelo), (std::vector<P>{{5, 5}, {25, 5}, {15, 5}}));
  // A lone first part at the end of the list is one record.
  Banco d;
  d.modelo.Lista_Entidades.add(cilindro(15, 0, 0, 100, 20));
  d.modelo.Lista_Entidades[1].Seleccionada = -1;
  Borra_Entidades(d.modelo, 2, d.edicion);
  EXPECT_EQ(d.modelo.Lista_Entidades.count(), 0);
}

TEST(DesplazaSeleccion, MovesRecordsAndRunsInPlaceHalvesToEven) {
  Banco b;
  agrega(b, linea(0, 0, 0, 30));
  agrega(b, linea(10, 10, 20, 10));
  b.modelo.Seleccion_Entidades.add(2);
  ASSERT_TRUE(Desplaza_Seleccion(b.modelo, 5, -3, 1, 1, b.edicion));
  EXPECT_EQ(b.modelo.Lista_Entidades[2].Puntos[0].X, 15);
  EXPECT_EQ(b.modelo.Lista_Entidades[2].Puntos[1].Y, 7);
  EXPECT_EQ(puntos(b.modelo), (std::vector<P>{{0, 0}, {0, 30}, {0, 15}, {15, 7}, {25, 7}, {20, 7}}));

  // Two own lines with the same run, both moved: both runs move.
  Banco g;
  agrega(g, linea(1, 1, 3, 1));
  agrega(g, linea(1, 1, 3, 1));
  g.modelo.Seleccion_Entidades.add(1);
  g.modelo.Seleccion_Entidades.add(2);
  ASSERT_TRUE(Desplaza_Seleccion(g.modelo, 2, 2, 1, 1, g.edicion));
  EXPECT_EQ(puntos(g.modelo), (std::vector<P>{{3, 3}, {5, 3}, {4, 3}, {3, 3}, {5, 3}, {4, 3}}));

  Banco h;
  agrega(h, linea(10, 0, 11, 0));
  h.modelo.Seleccion_Entidades.add(1);
  ASSERT_TRUE(Desplaza_Seleccion(h.modelo, 1, 0, 0.5f, 1, h.edicion));
  EXPECT_EQ(h.modelo.Lista_Entidades[1].Puntos[0].X, 10);
  EXPECT_EQ(h.modelo.Lista_Entidades[1].Puntos[1].X, 12);
}

// A whole offset (zoom 1, or a factor that makes it whole) and a fractional
// one move a table's points as rounding each moved coordinate does, and refuse
// the same moves; a page without drawing-aid points keeps none, with them (a
// record added the usual way) its run follows.
TEST(DesplazaSeleccion, WholeAndFractionalOffsetsRoundAlike) {
  struct Caso {
    int16_t dx, dy;
    float fx, fy;
  };
  for (const Caso c : {Caso{5, -3, 1, 1}, Caso{3, 2, 2, 0.5f}, Caso{1, 3, 0.5f, 0.3f}, Caso{-7, 7, 1.5f, 1},
                       Caso{8, 0, 1, 1}, Caso{-9, 0, 0.5f, 1}, Caso{3, 0, 2.5f, 1}})
    for (const bool ayuda : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.dx << " " << c.dy << " " << c.fx << " " << c.fy << " " << ayuda);
      Banco b;
      const Entidad p = polilinea({{0, 0}, {-3, 7}, {32760, -32760}, {11, 13}, {-32764, 32765}});
      if (ayuda)
        agrega(b, p);
      else
        b.modelo.Lista_Entidades.add(p);
      b.modelo.Seleccion_Entidades.add(1);
      const double ddx = static_cast<double>(static_cast<float>(c.dx)) * c.fx;
      const double ddy = static_cast<double>(static_cast<float>(c.dy)) * c.fy;
      bool cabe = true;
      std::vector<Punto_Lista> esperado;
      for (int k = 0; k <= p.Ultimo_Punto; ++k) {
        const double x = redondea_par(p.Lista_Puntos[k].X + ddx), y = redondea_par(p.Lista_Puntos[k].Y + ddy);
        if (x < -32768 || x > 32767 || y < -32768 || y > 32767) cabe = false;
        esperado.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
      }
      const std::vector<P> antes = puntos(b.modelo);
      EXPECT_EQ(Desplaza_Seleccion(b.modelo, c.dx, c.dy, c.fx, c.fy, b.edicion), cabe);
      const Entidad& e = b.modelo.Lista_Entidades[1];
      for (int k = 0; k <= p.Ultimo_Punto; ++k) {
        EXPECT_EQ(e.Lista_Puntos[k].X, cabe ? esperado[static_cast<size_t>(k)].X : p.Lista_Puntos[k].X) << k;
        EXPECT_EQ(e.Lista_Puntos[k].Y, cabe ? esperado[static_cast<size_t>(k)].Y : p.Lista_Puntos[k].Y) << k;
      }
      if (!ayuda)
        EXPECT_EQ(b.modelo.Puntos_Ayuda.count(), 0);
      else
        EXPECT_EQ(puntos(b.modelo), cabe ? Puntos_De_Entidad(e, b.edicion) : antes);
    }
}

TEST(DesplazaSeleccion, FilledCylinderAndMembersAndRefusal) {
  Banco b;
  agrega(b, cilindro(15, 100, 100, 300, 140));
  Entidad miembro = linea(0, 0, 10, 0);
  miembro.Grupo = 7;
  miembro.Insercion_X = 3;
  b.modelo.Lista_Entidades.add(miembro);
  for (int32_t i = 1; i <= 3; ++i) b.modelo.Seleccion_Entidades.add(i);
  const auto antes = b.modelo.Puntos_Ayuda.count();
  ASSERT_TRUE(Desplaza_Seleccion(b.modelo, 10, 0, 1, 1, b.edicion));
  Entidad esperado = cilindro(15, 110, 100, 310, 140);
  Entidad p1, p2;
  Divide_Cilindro(esperado, p1, p2);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Lista_Puntos[255].X, p1.Lista_Puntos[255].X);
  EXPECT_EQ(b.modelo.Lista_Entidades[2].Lista_Puntos[0].X, p2.Lista_Puntos[0].X);
  EXPECT_EQ(b.modelo.Puntos_Ayuda.count(), antes);
  EXPECT_EQ(b.modelo.Puntos_Ayuda[1].X, p1.Puntos[0].X);
  EXPECT_EQ(b.modelo.Lista_Entidades[3].Insercion_X, 13);

  // A move that would leave the 16-bit range changes nothing at all.
  const Entidad guardado = b.modelo.Lista_Entidades[3];
  const auto runs = puntos(b.modelo);
  b.modelo.Lista_Entidades[3].Puntos[1].X = 32760;
  EXPECT_FALSE(Desplaza_Seleccion(b.modelo, 10, 0, 1, 1, b.edicion));
  EXPECT_EQ(b.modelo.Lista_Entidades[3].Puntos[0].X, guardado.Puntos[0].X);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Lista_Puntos[0].X, p1.Lista_Puntos[0].X);
  EXPECT_EQ(puntos(b.modelo), runs);
}

// Records that only shift are moved in place once the whole move is known to
// fit: a refusal by a later record (a table point, a member's insertion point)
// leaves the earlier ones untouched, and a record the selection names twice
// moves once.
TEST(DesplazaSeleccion, InPlaceMovesRefuseWholeAndMoveOnce) {
  struct Caso {
    const char* nombre;
    int16_t dx;
    bool cabe;
  };
  for (const Caso& c : {Caso{"fits", 10, true}, Caso{"polyline point out", 40, false}}) {
    SCOPED_TRACE(c.nombre);
    Banco b;
    agrega(b, linea(0, 0, 10, 10));
    Entidad poli = linea(0, 0, 0, 0);
    poli.Tipo = 2;
    poli.Lista_Puntos[0] = {5, 5};
    poli.Lista_Puntos[1] = {32740, 6};
    poli.Ultimo_Punto = 1;
    b.modelo.Lista_Entidades.add(poli);
    b.modelo.Lista_Entidades.add(elipse(12, 100, 100, 140, 120));
    for (int32_t i = 1; i <= 3; ++i) b.modelo.Seleccion_Entidades.add(i);
    std::vector<Entidad> antes(b.modelo.Lista_Entidades.begin(), b.modelo.Lista_Entidades.end());
    const auto ayuda = puntos(b.modelo);
    EXPECT_EQ(Desplaza_Seleccion(b.modelo, c.dx, 0, 1, 1, b.edicion), c.cabe);
    if (!c.cabe) {
      for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(std::memcmp(&b.modelo.Lista_Entidades[i], &antes[static_cast<size_t>(i - 1)],
                              sizeof(Registro_Entidad)), 0) << i;
      EXPECT_EQ(puntos(b.modelo), ayuda);
      continue;
    }
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Puntos[1].X, 20);
    EXPECT_EQ(b.modelo.Lista_Entidades[2].Lista_Puntos[1].X, 32750);
    EXPECT_EQ(b.modelo.Lista_Entidades[3].Puntos[0].X, antes[2].Puntos[0].X + 10);
  }

  // A member whose insertion point would leave the range refuses the move.
  Banco m;
  agrega(m, linea(0, 0, 10, 10));
  Entidad miembro = linea(0, 0, 10, 0);
  miembro.Grupo = 7;
  miembro.Insercion_X = 32760;
  m.modelo.Lista_Entidades.add(miembro);
  for (int32_t i = 1; i <= 2; ++i) m.modelo.Seleccion_Entidades.add(i);
  EXPECT_FALSE(Desplaza_Seleccion(m.modelo, 10, 0, 1, 1, m.edicion));
  EXPECT_EQ(m.modelo.Lista_Entidades[1].Puntos[0].X, 0);
  EXPECT_EQ(m.modelo.Lista_Entidades[2].Puntos[0].X, 0);

  // Named twice: moved once, its run of helper points too.
  Banco d;
  agrega(d, linea(10, 10, 20, 10));
  d.modelo.Seleccion_Entidades.add(1);
  d.modelo.Seleccion_Entidades.add(1);
  ASSERT_TRUE(Desplaza_Seleccion(d.modelo, 5, 0, 1, 1, d.edicion));
  EXPECT_EQ(d.modelo.Lista_Entidades[1].Puntos[0].X, 15);
  EXPECT_EQ(puntos(d.modelo), (std::vector<P>{{15, 10}, {25, 10}, {20, 10}}));
}

// Shapes whose outline cannot be built again from their moved frame: a
// cylinder 4 units long has depth 1, and its far face's points 25 and 75 both
// round onto one spot, so its depth reads back as 0; an ellipse 1 unit across
// has a frame of no width. Moving them still moves every point of their
// records by the displacement.
TEST(DesplazaSeleccion, ShapeWhoseOutlineCannotBeRebuiltMovesItsPoints) {
  for (const Entidad& forma : {cilindro(14, 0, 0, 4, 40), cilindro(15, 0, 0, 4, 40), elipse(12, 0, 0, 1, 1)}) {
    SCOPED_TRACE(forma.Tipo);
    Banco b;
    agrega(b, forma);
    const int32_t n = b.modelo.Lista_Entidades.count();
    std::vector<Entidad> antes;
    for (int32_t i = 1; i <= n; ++i) {
      antes.push_back(b.modelo.Lista_Entidades[i]);
      b.modelo.Seleccion_Entidades.add(i);
    }
    ASSERT_TRUE(Desplaza_Seleccion(b.modelo, 10, 5, 1, 1, b.edicion));

    Banco s;  // the same records as the symbol being inserted, moved by its offset
    for (const Entidad& e : antes) {
      s.modelo.Lista_Simbolo.add(e);
      s.modelo.Copia_Simbolo.add(e);
    }
    ASSERT_TRUE(Desplaza_Simbolo(s.modelo, 10, 5, false, s.edicion));

    for (const auto* l : {&b.modelo.Lista_Entidades, &s.modelo.Lista_Simbolo})
      for (int32_t i = 1; i <= n; ++i) {
        const Entidad& a = antes[static_cast<size_t>(i - 1)];
        const Entidad& v = (*l)[i];
        EXPECT_EQ(v.Ultimo_Punto, a.Ultimo_Punto) << i;
        for (int k = 0; k <= a.Ultimo_Punto; ++k) {
          EXPECT_EQ(v.Lista_Puntos[k].X, a.Lista_Puntos[k].X + 10) << i << " " << k;
          EXPECT_EQ(v.Lista_Puntos[k].Y, a.Lista_Puntos[k].Y + 5) << i << " " << k;
        }
        for (int k = 0; k < 4; ++k) {
          EXPECT_EQ(v.Puntos[k].X, a.Puntos[k].X + 10) << i << " " << k;
          EXPECT_EQ(v.Puntos[k].Y, a.Puntos[k].Y + 5) << i << " " << k;
        }
      }
    // The drawing-aid run followed the moved records.
    std::vector<P> run = Puntos_De_Entidad(b.modelo.Lista_Entidades[1], b.edicion);
    EXPECT_EQ(puntos(b.modelo), run);
  }
}

// Ellipses and cylinders are moved on a scratch copy to learn whether the
// whole move fits, then again in place; a selection naming a record twice
// still moves every record on copies. Both roads leave the same records, the
// same drawing-aid points and the same stretch centre: whole and fractional
// offsets, rotated ellipses, a filled cylinder with and without its second
// part selected, shapes whose outline cannot be rebuilt, a symbol's members,
// and refusals by the last record (an ellipse) and by a table point too.
TEST(DesplazaSeleccion, InPlaceRebuildsMatchMovesOnCopies) {
  struct Caso {
    int16_t dx, dy;
    float fx, fy;
    bool cabe;
  };
  auto llena = [](Banco& b, bool ayuda) {
    auto pon = [&](const Entidad& e) {
      if (ayuda) {
        agrega(b, e);
      } else {
        b.edicion.Entidad_Dibujo = e;
        Agrega_Entidad(b.modelo, b.edicion, &b.ventana);
        b.modelo.Puntos_Ayuda.clear();
      }
    };
    pon(linea(0, 0, 10, 10));
    pon(elipse(12, 100, 100, 140, 120));
    pon(elipse(13, 200, 50, 260, 90, 0.7f));
    pon(cilindro(14, 10, 300, 60, 380));
    pon(cilindro(15, 100, 100, 300, 140));  // two records
    pon(cilindro(15, 400, 100, 460, 180));  // two records, only the first selected
    pon(cilindro(14, 0, 0, 4, 40));
    pon(elipse(12, 0, 0, 1, 1));
    pon(polilinea({{5, 5}, {32700, 6}, {7, 8}}));
    Entidad miembro = elipse(13, 500, 500, 530, 540, 0.3f);
    miembro.Grupo = 7;
    miembro.Insercion_X = 3;
    miembro.Insercion_Y = -4;
    b.modelo.Lista_Entidades.add(miembro);
    Entidad tapa = cilindro(14, 600, 600, 650, 690);
    tapa.Grupo = 7;
    tapa.Fin_Grupo = 1;
    b.modelo.Lista_Entidades.add(tapa);
    // Its defining points leave the range first (x up to 32744).
    pon(elipse(12, 32600, 1000, 32740, 1100, 0.5f));
  };
  for (const Caso c : {Caso{5, -3, 1, 1, true}, Caso{3, 2, 0.5f, 1.5f, true}, Caso{1, 3, 0.5f, 0.3f, true},
                       Caso{-7, 7, 1.5f, 1, true}, Caso{80, 0, 1, 1, false}, Caso{30, 0, 1, 1, false}, Caso{45, 1, 0.5f, 1, true},
                       Caso{-9, 0, 0.5f, 1, true}})
    for (const bool ayuda : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.dx << " " << c.dy << " " << c.fx << " " << c.fy << " " << ayuda);
      Banco a, d;
      llena(a, ayuda);
      llena(d, ayuda);
      const int32_t n = a.modelo.Lista_Entidades.count();
      for (int32_t i = 1; i <= n; ++i) {
        if (i == 9) continue;  // the second part of the cylinder selected alone
        a.modelo.Seleccion_Entidades.add(i);
        d.modelo.Seleccion_Entidades.add(i);
      }
      d.modelo.Seleccion_Entidades.add(1);  // named twice: every record on copies
      a.edicion.Centro_Marco = d.edicion.Centro_Marco = {40, 50};
      a.edicion.Estirando_Entidad = d.edicion.Estirando_Entidad = true;
      std::vector<Entidad> antes(a.modelo.Lista_Entidades.begin(), a.modelo.Lista_Entidades.end());
      const std::vector<P> ayuda_antes = puntos(a.modelo);
      const bool ra = Desplaza_Seleccion(a.modelo, c.dx, c.dy, c.fx, c.fy, a.edicion);
      const bool rd = Desplaza_Seleccion(d.modelo, c.dx, c.dy, c.fx, c.fy, d.edicion);
      EXPECT_EQ(ra, c.cabe);
      EXPECT_EQ(rd, c.cabe);
      for (int32_t i = 1; i <= n; ++i) {
        EXPECT_EQ(std::memcmp(&a.modelo.Lista_Entidades[i], &d.modelo.Lista_Entidades[i], sizeof(Registro_Entidad)),
                  0)
            << i;
        if (!c.cabe)
          EXPECT_EQ(std::memcmp(&a.modelo.Lista_Entidades[i], &antes[static_cast<size_t>(i - 1)],
                                sizeof(Registro_Entidad)),
                    0)
              << i;
      }
      // The records really moved.
      if (c.cabe)
        EXPECT_NE(std::memcmp(&a.modelo.Lista_Entidades[2], &antes[1], sizeof(Registro_Entidad)), 0);
      EXPECT_EQ(puntos(a.modelo), puntos(d.modelo));
      if (!c.cabe) EXPECT_EQ(puntos(a.modelo), ayuda_antes);
      EXPECT_EQ(ayuda, !puntos(a.modelo).empty());
      // The stretch centre is left as it was.
      for (const Banco* x : {&a, &d}) {
        EXPECT_EQ(x->edicion.Centro_Marco.X, 40);
        EXPECT_EQ(x->edicion.Centro_Marco.Y, 50);
      }
    }
}

// Every point of a record moved by whole offsets (added in integers) and by
// fractional ones as rounding each moved coordinate does: the table up to its
// last point, a filled cylinder's two outline points at the end, the defining
// points, saturation and the refusal at the 16-bit bounds.
TEST(MueveTodo, WholeAndFractionalOffsetsRoundAlike) {
  for (const double d : {0.0, 5.0, -3.0, 2.5, -0.5, 1.5, 40000.0, -70000.0, 3e9, -3e9, 2147483647.0, 0.3})
    for (const bool tapa : {false, true}) {
      SCOPED_TRACE(::testing::Message() << d << " " << tapa);
      Entidad e = polilinea({{0, 0}, {-3, 7}, {32760, -32760}, {11, 13}, {-32764, 32765}, {2147483000, -5}});
      e.Tipo = tapa ? 15 : 2;
      e.Tamano = 1;
      e.Lista_Puntos[254] = {31, -32768};
      e.Lista_Puntos[255] = {32767, 9};
      e.Puntos[0] = {-32768, 32767};
      e.Puntos[3] = {100, -7};
      const Entidad antes = e;
      const double dy = -d / 2;
      bool cabe = true;
      auto m = [&](int32_t c, double x) {
        const double r = redondea_par(static_cast<double>(c) + x);
        if (r < -32768 || r > 32767) cabe = false;
        return satura<int32_t>(r);
      };
      Entidad esperado = antes;
      for (int k = 0; k <= ultimo_valido(antes); ++k)
        esperado.Lista_Puntos[k] = {m(antes.Lista_Puntos[k].X, d), m(antes.Lista_Puntos[k].Y, dy)};
      if (tapa)
        for (int k : {254, 255})
          esperado.Lista_Puntos[k] = {m(antes.Lista_Puntos[k].X, d), m(antes.Lista_Puntos[k].Y, dy)};
      for (auto& p : esperado.Puntos)
        p = {satura<int16_t>(m(p.X, d)), satura<int16_t>(m(p.Y, dy))};
      EXPECT_EQ(Mueve_Todo(e, d, dy), cabe);
      EXPECT_EQ(std::memcmp(&e, &esperado, sizeof(Registro_Entidad)), 0);
    }
}

// The arc through (110, 100), (100, 110), (90, 100) as the pass after loading
// leaves it: radius 10 with sense code 2, centre (100, 100), angles pi and 0,
// end points, turning sense -1 and sweep class 22.
Entidad arco_cargado() {
  Entidad a;
  a.Tipo = 3;
  a.Grupo = 300;
  a.Puntos[0] = {110, 100};
  a.Puntos[1] = {100, 110};
  a.Puntos[2] = {90, 100};
  a.Lista_Puntos[0] = {10, 2};
  a.Lista_Puntos[1] = {100, 100};
  a.Lista_Puntos[2] = {3, 0};
  a.Lista_Puntos[3] = {110, 100};
  a.Lista_Puntos[4] = {90, 100};
  a.Lista_Puntos[5] = {-1, 22};
  a.Angulo = 3.14159265f;
  a.Angulo_Final = 0;
  return a;
}

TEST(DesplazaSeleccion, ArcTextAndLoneVertex) {
  Banco b;
  agrega(b, arco_cargado());
  Entidad t = linea(200, 200, 240, 216);
  t.Tipo = 11;
  agrega(b, t);
  agrega(b, polilinea({{7, 7}}));
  for (int32_t i = 1; i <= 3; ++i) b.modelo.Seleccion_Entidades.add(i);
  ASSERT_TRUE(Desplaza_Seleccion(b.modelo, 4, -2, 1, 1, b.edicion));
  const Entidad& a = b.modelo.Lista_Entidades[1];
  const Entidad antes = arco_cargado();
  // Centre, end points and the three defining points move; radius, angles and sense stay.
  for (int k : {1, 3, 4}) {
    EXPECT_EQ(a.Lista_Puntos[k].X, antes.Lista_Puntos[k].X + 4) << k;
    EXPECT_EQ(a.Lista_Puntos[k].Y, antes.Lista_Puntos[k].Y - 2) << k;
  }
  for (int k : {0, 2, 5}) {
    EXPECT_EQ(a.Lista_Puntos[k].X, antes.Lista_Puntos[k].X) << k;
    EXPECT_EQ(a.Lista_Puntos[k].Y, antes.Lista_Puntos[k].Y) << k;
  }
  EXPECT_EQ(a.Puntos[1].X, 104);
  EXPECT_EQ(a.Puntos[2].Y, 98);
  EXPECT_EQ(a.Angulo, antes.Angulo);
  EXPECT_EQ(b.modelo.Lista_Entidades[2].Puntos[1].X, 244);
  EXPECT_EQ(b.modelo.Lista_Entidades[3].Lista_Puntos[0].Y, 5);
  EXPECT_EQ(puntos(b.modelo), (std::vector<P>{{104, 98}, {114, 98}, {94, 98}}));
}

TEST(Carga, PassAfterLoadingArcsTextsAndRuns) {
  Banco b;
  auto& l = b.modelo.Lista_Entidades;
  l.add(linea(0, 0, 10, 0));
  Entidad r = linea(20, 20, 40, 30);
  r.Tipo = 5;
  l.add(r);
  Entidad t = linea(100, 100, 0, 0);
  t.Tipo = 11;
  t.Tamano = 1;
  t.pon_texto(u"ABCD");
  l.add(t);
  l.add(polilinea({{7, 7}}));
  Entidad a;
  a.Tipo = 3;
  a.Grupo = 300;
  a.Puntos[0] = {110, 100};
  a.Puntos[1] = {100, 110};
  a.Puntos[2] = {90, 100};
  l.add(a);
  Entidad lleno = cilindro(15, 300, 50, 500, 100), p1, p2;
  Divide_Cilindro(lleno, p1, p2);
  l.add(p1);
  l.add(p2);
  Prepara_Entidades_Cargadas(b.ctx, &b.pan);
  // 3 + 8, nothing for the text and the lone vertex, 3 for the arc, 9 for the pair.
  EXPECT_EQ(b.modelo.Puntos_Ayuda.count(), 3 + 8 + 3 + 9);
  EXPECT_EQ(l[3].Puntos[1].X, 100 + 4 * 16);
  EXPECT_EQ(l[3].Puntos[1].Y, 100 + 32);
  const Entidad esperado = arco_cargado();
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(l[5].Lista_Puntos[k].X, esperado.Lista_Puntos[k].X) << k;
    EXPECT_EQ(l[5].Lista_Puntos[k].Y, esperado.Lista_Puntos[k].Y) << k;
  }
  EXPECT_FLOAT_EQ(l[5].Angulo, esperado.Angulo);
  EXPECT_EQ(l[5].Angulo_Final, 0);
}

TEST(Carga, AnArcOnOneLineKeepsItsEndPointsAndNoRadius) {
  Banco b;
  auto& l = b.modelo.Lista_Entidades;
  l.add(arco_cargado());
  Entidad recta = arco_cargado();
  recta.Puntos[0] = {0, 50};
  recta.Puntos[1] = {20, 50};
  recta.Puntos[2] = {40, 50};
  for (auto& q : recta.Lista_Puntos) q = {0, 0};
  l.add(recta);
  Prepara_Entidades_Cargadas(b.ctx, &b.pan);
  // Not the state of the arc computed before it.
  EXPECT_EQ(l[2].Lista_Puntos[0].X, 0);
  EXPECT_EQ(l[2].Lista_Puntos[1].X, 0);
  EXPECT_EQ(l[2].Lista_Puntos[3].X, 0);
  EXPECT_EQ(l[2].Lista_Puntos[3].Y, 50);
  EXPECT_EQ(l[2].Lista_Puntos[4].X, 40);
  EXPECT_EQ(l[2].Lista_Puntos[4].Y, 50);
  EXPECT_EQ(l[1].Lista_Puntos[0].X, 10);
}

TEST(Simbolo, PlaceAndOffsetModes) {
  Banco b;
  Entidad l = linea(100, 50, 140, 50);
  l.Grupo = 4;
  l.Insercion_X = 100;
  l.Insercion_Y = 50;
  b.modelo.Lista_Entidades.add(linea(0, 0, 1, 1));
  b.modelo.Lista_Entidades.add(l);
  Entidad lleno = cilindro(15, 0, 0, 100, 20);
  Entidad a, c;
  Divide_Cilindro(lleno, a, c);
  b.modelo.Lista_Entidades.add(a);
  b.modelo.Lista_Entidades.add(c);
  for (int32_t i : {2, 3, 4}) Agrega_Entidad_Simbolo(b.modelo, i);
  Agrega_Entidad_Simbolo(b.modelo, 99);  // outside the list: nothing
  ASSERT_EQ(b.modelo.Lista_Simbolo.count(), 3);
  ASSERT_EQ(b.modelo.Copia_Simbolo.count(), 3);

  ASSERT_TRUE(Desplaza_Simbolo(b.modelo, 200, 80, true, b.edicion));
  EXPECT_EQ(b.modelo.Lista_Simbolo[1].Puntos[0].X, 200);
  EXPECT_EQ(b.modelo.Lista_Simbolo[1].Puntos[1].X, 240);
  EXPECT_EQ(b.modelo.Lista_Simbolo[1].Insercion_X, 100);
  ASSERT_TRUE(Desplaza_Simbolo(b.modelo, 200, 80, true, b.edicion));
  EXPECT_EQ(b.modelo.Lista_Simbolo[1].Puntos[0].X, 300);
  EXPECT_EQ(b.modelo.Lista_Simbolo[1].Puntos[0].Y, 110);

  ASSERT_TRUE(Desplaza_Simbolo(b.modelo, 10, 5, false, b.edicion));
  ASSERT_TRUE(Desplaza_Simbolo(b.modelo, 20, 5, false, b.edicion));
  Banco u;
  u.modelo.Lista_Simbolo = b.modelo.Copia_Simbolo;
  u.modelo.Copia_Simbolo = b.modelo.Copia_Simbolo;
  ASSERT_TRUE(Desplaza_Simbolo(u.modelo, 20, 5, false, u.edicion));
  for (int32_t i = 1; i <= 3; ++i)
    EXPECT_EQ(0, std::memcmp(&b.modelo.Lista_Simbolo[i], &u.modelo.Lista_Simbolo[i], offsetof(Registro_Entidad, Texto)));
  EXPECT_EQ(b.modelo.Lista_Simbolo[1].Puntos[0].X, 120);
  Entidad movido = cilindro(15, 20, 5, 120, 25), m1, m2;
  Divide_Cilindro(movido, m1, m2);
  EXPECT_EQ(b.modelo.Lista_Simbolo[2].Lista_Puntos[255].X, m1.Lista_Puntos[255].X);
  EXPECT_EQ(b.modelo.Lista_Simbolo[2].Lista_Puntos[254].Y, m1.Lista_Puntos[254].Y);

  // Out of range: refused, nothing moves.
  const auto x = b.modelo.Lista_Simbolo[1].Puntos[0].X;
  EXPECT_FALSE(Desplaza_Simbolo(b.modelo, 32767, 0, true, b.edicion));
  EXPECT_EQ(b.modelo.Lista_Simbolo[1].Puntos[0].X, x);
}

TEST(Simbolo, MembersMoveByType) {
  Banco b;
  auto& l = b.modelo.Lista_Simbolo;
  Entidad p = polilinea({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  p.Lista_Puntos[200] = {1000, 1000};
  l.add(p);
  l.add(arco_cargado());
  Entidad t = linea(200, 200, 240, 216);
  t.Tipo = 11;
  l.add(t);
  for (int16_t tipo : {4, 16}) {
    Entidad otro = linea(1, 2, 3, 4);
    otro.Tipo = tipo;
    otro.Lista_Puntos[0] = {5, 6};
    l.add(otro);
  }
  b.modelo.Copia_Simbolo = l;
  ASSERT_TRUE(Desplaza_Simbolo(b.modelo, 10, 5, false, b.edicion));
  // Every entry of a point list moves, not only the vertices.
  EXPECT_EQ(l[1].Lista_Puntos[3].Y, 15);
  EXPECT_EQ(l[1].Lista_Puntos[4].X, 10);
  EXPECT_EQ(l[1].Lista_Puntos[200].Y, 1005);
  // An arc moves its three points; its table and angles wait for the next drawing.
  EXPECT_EQ(l[2].Puntos[2].X, 100);
  EXPECT_EQ(l[2].Lista_Puntos[1].X, 100);
  EXPECT_EQ(l[2].Lista_Puntos[3].X, 110);
  EXPECT_EQ(l[3].Puntos[0].X, 210);
  EXPECT_EQ(l[3].Puntos[1].Y, 221);
  for (int32_t i : {4, 5}) {
    EXPECT_EQ(l[i].Puntos[0].X, 1) << i;
    EXPECT_EQ(l[i].Lista_Puntos[0].X, 5) << i;
  }
}

TEST(Marco, FrameFromDefiningPointsWithForcedLengths) {
  const Entidad e = elipse(12, 0, 0, 100, 50);
  EXPECT_EQ(e.Puntos[0].X, 100);
  EXPECT_EQ(e.Puntos[3].Y, 0);
  Estado_Edicion ed;
  Marco m{};
  Calcula_Marco(e, m, 0, 0, ed);
  EXPECT_EQ(m[1], (Punto32{100, 0}));
  EXPECT_EQ(m[2], (Punto32{0, 0}));
  EXPECT_EQ(m[3], (Punto32{0, 50}));
  EXPECT_EQ(m[4], (Punto32{100, 50}));
  EXPECT_EQ(m[5], (Punto32{50, 25}));
  ed.Centro_Marco = {7, 7};
  Calcula_Marco(e, m, 60, 0, ed);
  EXPECT_EQ(m[2], (Punto32{20, 0}));
  EXPECT_EQ(m[4], (Punto32{80, 50}));
  EXPECT_EQ(m[1], (Punto32{80, 0}));
  EXPECT_EQ(m[3], (Punto32{20, 50}));
  EXPECT_EQ(ed.Centro_Marco, (Punto32{0, 0}));
  ed.Estirando_Entidad = true;
  ed.Centro_Marco = {60, 30};
  Calcula_Marco(e, m, 60, 0, ed);
  EXPECT_EQ(m[5], (Punto32{60, 30}));
  EXPECT_EQ(m[2], (Punto32{30, 5}));

  float l1 = -1, l2 = -1;
  Dimensiones_Marco(l1, l2, e, false);
  EXPECT_EQ(l1, -1);
  Dimensiones_Marco(l1, l2, e, true);
  EXPECT_EQ(l1, 100);
  EXPECT_EQ(l2, 50);

  // Angles: tiny rotation reads 0; a cylinder pointing left reads -pi.
  Entidad g = elipse(12, 0, 0, 400, 50, 0.004f);
  ASSERT_NE(g.Lista_Puntos[0].Y, g.Lista_Puntos[50].Y);
  g.Angulo = 1;
  Marco_Desde_Elipse(g, Estado_Edicion{});
  EXPECT_EQ(g.Angulo, 0);
  Entidad izq = cilindro(14, 200, 40, 0, 0);
  EXPECT_FLOAT_EQ(izq.Angulo, -3.14159265f);
}

TEST(NuevaPantalla, DefaultsLanguageZoomAndKeepsSymbolCopy) {
  for (auto [base, idioma] : {std::pair{0, 1}, {10000, 0}, {20000, 9}}) {
    Banco b;
    b.ajustes.base = static_cast<int16_t>(base);
    b.modelo.Copia_Simbolo.add(linea(1, 2, 3, 4));
    b.modelo.Registro_Pagina_PAN.Numero = 42;
    b.modelo.Lista_Entidades.add(linea(1, 2, 3, 4));
    b.vista.Nivel_Zoom = 4;
    Nueva_Pantalla(b.ctx, b.pan);
    EXPECT_EQ(b.modelo.Idioma_Pagina, idioma);
    EXPECT_EQ(b.vista.Nivel_Zoom, 1);
    EXPECT_FLOAT_EQ(b.vista.Factor_Zoom.X, 1.0f);
    EXPECT_EQ(b.modelo.Lista_Entidades.count(), 0);
    EXPECT_EQ(b.modelo.Copia_Simbolo.count(), 1);
    EXPECT_EQ(b.modelo.Registro_Pagina_PAN.Numero, 42);
    EXPECT_EQ(b.modelo.Registro_Pagina_PAN.Color, prueba::kPaleta[15]);
    EXPECT_EQ(b.modelo.Registro_Pagina_PAN.Color_Fondo, prueba::kPaleta[1]);
    EXPECT_EQ(b.ventana.clases, std::vector<std::u16string>{u"PAN"});
    EXPECT_EQ(b.ventana.herramientas, std::vector<int16_t>{0});
    EXPECT_EQ(b.ventana.guardado, 1);
    EXPECT_EQ(b.pixel(300, 300), prueba::kPaleta[1]);
  }
  Entidad e = linea(5, 6, 7, 8);
  e.Tipo = 7;
  e.Angulo = 2;
  Registro_Pagina_PAN p{};
  p.Tipo_Linea = 5;
  Inicia_Entidad(e, p);
  EXPECT_EQ(e.Tipo_Linea, 0);
  EXPECT_EQ(e.Angulo, 0);
  EXPECT_EQ(e.Puntos[1].X, 7);
  e.Tipo = 1;
  Inicia_Entidad(e, p);
  EXPECT_EQ(e.Tipo_Linea, 5);
}

TEST(Reconoce, EllipsesAndCylindersComeBackAfterTheTypeMapping) {
  Estado_Edicion ed;
  px::List1<Entidad> l;
  l.add(elipse(13, 10, 10, 210, 90, 0.3f));
  const Entidad original = l[1];
  Entidad lleno = cilindro(15, 300, 50, 500, 100), p1, p2;
  Divide_Cilindro(lleno, p1, p2);
  l.add(p1);
  l.add(p2);
  l.add(cilindro(14, 50, 200, 250, 240));
  Convierte_Tipos_Guardar(l.data(), l.count());
  EXPECT_EQ(l[1].Tipo, 8);
  EXPECT_EQ(l[2].Tipo, 8);
  EXPECT_EQ(l[4].Tipo, 2);
  Reconoce_Formas(l.data(), l.count(), ed);
  EXPECT_EQ(l[1].Tipo, 13);
  EXPECT_NEAR(l[1].Angulo, original.Angulo, 1e-6);
  EXPECT_EQ(l[2].Tipo, 15);
  EXPECT_EQ(l[3].Tipo, 15);
  EXPECT_EQ(l[2].Tamano, 1);
  EXPECT_EQ(l[4].Tipo, 14);
  EXPECT_EQ(l[4].Ultimo_Punto, 151);

  // 3.2 units off at one point: stays a polygon.
  Entidad off = elipse(7, 0, 0, 100, 50);
  off.Tipo = 7;
  off.Lista_Puntos[40].X += 3;
  off.Lista_Puntos[40].Y += 1;
  Entidad copia = off;
  EXPECT_FALSE(Reconoce_Forma(copia, 1, 1, nullptr, ed));
  // An open polyline of 101 points that follows an ellipse within 3 units
  // keeps its type and every point it was saved with.
  Entidad abierta = elipse(2, 0, 0, 100, 50);
  abierta.Lista_Puntos[40].X += 2;
  Entidad leida = abierta;
  EXPECT_FALSE(Reconoce_Forma(leida, 1, 1, nullptr, ed));
  EXPECT_EQ(0, std::memcmp(&leida, &abierta, sizeof(Registro_Entidad)));
  // A first part that is the last record stays a filled polygon.
  px::List1<Entidad> solo;
  solo.add(p1);
  solo[1].Tipo = 8;
  Reconoce_Formas(solo.data(), 1, ed);
  EXPECT_EQ(solo[1].Tipo, 8);

  // A pair as decoded (nothing past the written points) whose second part has
  // its points 25 and 75 on one spot: no depth, so no cylinder outline can be
  // built. Both records stay the polygons they were read as.
  px::List1<Entidad> plano;
  plano.add(p1);
  plano.add(p2);
  for (int k = p1.Ultimo_Punto + 1; k < 256; ++k) plano[1].Lista_Puntos[k] = {};
  for (int k = p2.Ultimo_Punto + 1; k < 256; ++k) plano[2].Lista_Puntos[k] = {};
  plano[1].Tipo = plano[2].Tipo = 8;
  plano[2].Lista_Puntos[75] = plano[2].Lista_Puntos[25];
  const Entidad a1 = plano[1], a2 = plano[2];
  Reconoce_Formas(plano.data(), 2, ed);
  EXPECT_EQ(0, std::memcmp(&plano[1], &a1, sizeof(Registro_Entidad)));
  EXPECT_EQ(0, std::memcmp(&plano[2], &a2, sizeof(Registro_Entidad)));
}

TEST(Reconoce, CylinderWithSplitLongSidesFindsItsCorner) {
  Estado_Edicion ed;
  Entidad c = cilindro(14, 0, 0, 300, 40);
  // As written to a file: the long sides (150 -> 151 and 100 -> 101) split in halves of 75.
  Entidad f = c;
  f.Tipo = 2;
  int16_t n = 0;
  auto pon = [&](Punto_Lista p) { f.Lista_Puntos[n++] = p; };
  for (int k = 0; k <= 100; ++k) pon(c.Lista_Puntos[k]);
  auto mitad = [](Punto_Lista a, Punto_Lista b) { return Punto_Lista{(a.X + b.X) / 2, (a.Y + b.Y) / 2}; };
  for (int s = 0; s < 3; ++s) pon(mitad(c.Lista_Puntos[100], c.Lista_Puntos[101]));  // extra vertices
  for (int k = 101; k <= 150; ++k) pon(c.Lista_Puntos[k]);
  const Punto_Lista a = c.Lista_Puntos[150], b = c.Lista_Puntos[151];
  for (int s = 1; s <= 3; ++s) pon({a.X + (b.X - a.X) * s / 4, a.Y + (b.Y - a.Y) * s / 4});
  pon(b);
  f.Ultimo_Punto = static_cast<int16_t>(n - 1);
  ASSERT_TRUE(Reconoce_Forma(f, 1, 1, nullptr, ed));
  EXPECT_EQ(f.Tipo, 14);
  EXPECT_EQ(f.Ultimo_Punto, 151);
  EXPECT_EQ(f.Lista_Puntos[150].X, a.X);
  EXPECT_EQ(f.Lista_Puntos[151].X, b.X);

  // A far face of long steps (a circle of radius 1100, steps of 69) with one
  // step of 63 at points 23 and 24, each moved 3 units (within the ellipse
  // tolerance), after long sides: the backward walk stops at point 24, too low
  // for a near corner. Refused, without reading before the point table.
  Entidad g = elipse(2, 0, 0, 2200, 2200);
  g.Lista_Puntos[23].X -= 3;
  g.Lista_Puntos[24].X += 3;
  for (int k = 101; k <= 160; ++k) g.Lista_Puntos[k] = {g.Lista_Puntos[100].X + 100 * (k - 100), g.Lista_Puntos[100].Y};
  g.Ultimo_Punto = 160;
  const Entidad antes = g;
  EXPECT_FALSE(Reconoce_Forma(g, 1, 1, nullptr, ed));
  EXPECT_EQ(0, std::memcmp(&g, &antes, sizeof(Registro_Entidad)));
}

// A filled-cylinder first part that is not followed by its second part is one
// record: the record after it is never deleted, skipped, moved or rewritten as
// its partner.
TEST(ParCilindro, LoneFirstPartLeavesTheNextRecordAlone) {
  Entidad sola = cilindro(15, 0, 0, 100, 20);
  Entidad p1, p2;
  Divide_Cilindro(sola, p1, p2);

  Banco b;  // delete
  b.modelo.Lista_Entidades.add(p1);
  b.modelo.Lista_Entidades.add(linea(1, 2, 3, 4));
  b.modelo.Lista_Entidades[1].Seleccionada = -1;
  Borra_Entidades(b.modelo, 1, b.edicion);
  ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(b.modelo.Lista_Entidades[1].Tipo, 1);

  Banco c;  // pass after loading: the text after it is measured and gets its run
  c.modelo.Lista_Entidades.add(p1);
  c.modelo.Lista_Entidades.add(linea(10, 10, 30, 10));
  Prepara_Entidades_Cargadas(c.ctx, &c.pan);
  EXPECT_EQ(c.modelo.Puntos_Ayuda.count(), 9 + 3);

  Banco d;  // the symbol being inserted
  d.modelo.Lista_Simbolo.add(p1);
  d.modelo.Lista_Simbolo.add(linea(10, 10, 30, 10));
  ASSERT_TRUE(Desplaza_Simbolo(d.modelo, 5, 0, true, d.edicion));
  EXPECT_EQ(d.modelo.Lista_Simbolo[2].Tipo, 1);
  EXPECT_EQ(d.modelo.Lista_Simbolo[2].Puntos[0].X, 15);

  Banco e;  // moving: two pairs with only their first parts selected
  agrega(e, cilindro(15, 0, 0, 100, 20));
  agrega(e, cilindro(15, 0, 100, 100, 120));
  const Entidad tercera = e.modelo.Lista_Entidades[3], cuarta = e.modelo.Lista_Entidades[4];
  e.modelo.Seleccion_Entidades.add(1);
  e.modelo.Seleccion_Entidades.add(3);
  ASSERT_TRUE(Desplaza_Seleccion(e.modelo, 5, 0, 1, 1, e.edicion));
  EXPECT_EQ(e.modelo.Lista_Entidades[3].Tamano, 1);
  EXPECT_EQ(e.modelo.Lista_Entidades[3].Ultimo_Punto, tercera.Ultimo_Punto);
  EXPECT_EQ(e.modelo.Lista_Entidades[3].Lista_Puntos[0].X, tercera.Lista_Puntos[0].X + 5);
  EXPECT_EQ(e.modelo.Lista_Entidades[4].Lista_Puntos[0].X, cuarta.Lista_Puntos[0].X);
}

}  // namespace
}  // namespace pic::test_page

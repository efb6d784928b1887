// Round trip: random record lists of every stored type, in both variants.
// A list is first put in the form decoding gives (one encode and decode, as
// opening a page does); from then on encoding, decoding and encoding again
// must give the same bytes, and the first pass must keep every entity.
#include <cmath>
#include <random>

#include "Ayuda.h"
#include "px15/Documento.h"

namespace test_ida_vuelta {

using namespace px15;
using namespace px15_test;

namespace {

// What the editor's pass after loading sets for arcs: the end points in the
// point table, where the encoder takes them from.
void Pasada_De_Carga(Registros& r) {
  for (int i = 0; i < r.cuenta; ++i)
    if (r[i].Tipo == 3) {
      r[i].Lista_Puntos[3] = {r[i].Puntos[0].X, r[i].Puntos[0].Y};
      r[i].Lista_Puntos[4] = {r[i].Puntos[2].X, r[i].Puntos[2].Y};
    }
}

struct Generador {
  std::mt19937 rng;
  int colores;
  explicit Generador(unsigned semilla, int modelo) : rng(semilla), colores(modelo == 0 ? 16 : 32) {}
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  uint32_t color() { return Color_VB(entre(0, colores - 1)); }

  Registro_Entidad entidad() {
    static const int16_t tipos[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 11};
    Registro_Entidad r{};
    r.Tipo = tipos[entre(0, 10)];
    r.Grupo = 300;
    r.Color = color();
    r.Color_Relleno = color();
    r.Tipo_Linea = static_cast<int16_t>(entre(0, 5));
    for (auto& p : r.Puntos) p = {static_cast<int16_t>(entre(0, 639)), static_cast<int16_t>(entre(0, 335))};
    switch (r.Tipo) {
      case 2:
      case 7:
      case 8: {
        const int n = entre(r.Tipo == 2 ? 2 : 3, r.Tipo == 2 ? 256 : 120);
        Punto_Lista p{entre(200, 400), entre(100, 200)};
        for (int i = 0; i < n; ++i) {
          r.Lista_Puntos[i] = p;
          p.X += entre(-127, 127);
          p.Y += entre(-127, 127);
        }
        if (r.Tipo == 2 && r.Lista_Puntos[n - 1].X == r.Lista_Puntos[0].X && r.Lista_Puntos[n - 1].Y == r.Lista_Puntos[0].Y)
          r.Lista_Puntos[n - 1].X += 1;
        r.Ultimo_Punto = static_cast<int16_t>(n - 1);
        if (r.Tipo != 2) {
          r.Lista_Puntos[n] = r.Lista_Puntos[0];
          r.Ultimo_Punto = static_cast<int16_t>(n);
        }
        break;
      }
      case 3: {
        // Three points of a circle, the ends on its axes, the middle one half
        // way round. (Other arcs come back with their middle point moved to
        // the whole degree half way round, and their circle recomputed from
        // it, which may shift the centre by a unit.)
        const int cx = entre(150, 450), cy = entre(100, 230), radio = entre(20, 90);
        const int a = 90 * entre(0, 3), barrido = 90 * entre(1, 3);
        auto en = [&](double grados) {
          double rad = grados * 3.141592653589793 / 180;
          return Punto_Entidad{static_cast<int16_t>(std::lround(cx + radio * std::cos(rad))),
                               static_cast<int16_t>(std::lround(cy - radio * std::sin(rad)))};
        };
        r.Puntos[0] = en(a);
        r.Puntos[1] = en(a + barrido / 2.0);
        r.Puntos[2] = en(a + barrido);
        r.Lista_Puntos[3] = {r.Puntos[0].X, r.Puntos[0].Y};
        r.Lista_Puntos[4] = {r.Puntos[2].X, r.Puntos[2].Y};
        break;
      }
      case 11:
        r.Tamano = static_cast<int16_t>(entre(0, 2));
        if (entre(0, 1)) {
          r.Es_Referencia = -1;
          r.Clase_Referencia = static_cast<int16_t>(entre(1, 2));
          r.Numero_Texto = static_cast<int16_t>(entre(0, r.Clase_Referencia == 1 ? 5631 : 20223));
        } else {
          std::u16string t;
          for (int i = entre(0, 40); i > 0; --i) t.push_back(static_cast<char16_t>(entre(1, 255)));
          r.Texto = px::sysstr_make(t);
        }
        break;
      default: break;
    }
    return r;
  }
};

void Comprueba_Entidad(const Registro_Entidad& a, const Registro_Entidad& b) {
  EXPECT_EQ(a.Tipo, b.Tipo);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.Tipo_Linea, b.Tipo_Linea);
  switch (a.Tipo) {
    case 2:
    case 7:
    case 8:
      ASSERT_EQ(a.Ultimo_Punto, b.Ultimo_Punto);
      for (int i = 0; i <= a.Ultimo_Punto; ++i) {
        EXPECT_EQ(a.Lista_Puntos[i].X, b.Lista_Puntos[i].X);
        EXPECT_EQ(a.Lista_Puntos[i].Y, b.Lista_Puntos[i].Y);
      }
      break;
    case 11:
      EXPECT_EQ(a.Puntos[0].X, b.Puntos[0].X);
      EXPECT_EQ(a.Tamano, b.Tamano);
      EXPECT_EQ(a.Es_Referencia != 0, b.Es_Referencia != 0);
      if (a.Es_Referencia) {
        EXPECT_EQ(a.Numero_Texto, b.Numero_Texto);
        EXPECT_EQ(a.Clase_Referencia, b.Clase_Referencia);
      } else {
        EXPECT_EQ(px::sysstr_text(a.Texto), px::sysstr_text(b.Texto));
      }
      break;
    case 3: break;  // arcs come back through their circle
    default:
      EXPECT_EQ(a.Puntos[0].X, b.Puntos[0].X);
      EXPECT_EQ(a.Puntos[0].Y, b.Puntos[0].Y);
      if (a.Tipo != 9 && a.Tipo != 10) {
        EXPECT_EQ(a.Puntos[1].X, b.Puntos[1].X);
      }
      if (a.Tipo == 6 || a.Tipo == 8 || a.Tipo == 10) {
        EXPECT_EQ(a.Color_Relleno, b.Color_Relleno);
      }
  }
}

TEST(IdaVuelta, RandomPagesInBothVariants) {
  Carpeta c;
  // A symbol holding a nested one, for the runs of inserted symbols.
  Escribe(c / "003.SIM", Archivo("", Cabecera_Simbolo(3, 1, 0).bs({21, 255, 22, 0, 33, 10, 0, 31, 0xFB, 5, 103, 4, 0})));
  Escribe(c / "004.SIM", Archivo("", Cabecera_Simbolo(4, 1, 0).bs({21, 0x9C, 49, 4, 4, 0})));
  for (int modelo : {0, 1})
    for (unsigned semilla = 1; semilla <= 60; ++semilla) {
      SCOPED_TRACE(testing::Message() << "model " << modelo << " seed " << semilla);
      Generador g(semilla, modelo);
      Estado_Px15 st;
      Registros r0;
      r0.pagina.Color_Fondo = g.color();
      std::vector<int> propias;  // indexes of the page's own entities
      const int n = g.entre(1, 60);
      while (r0.cuenta < n) {
        if (g.entre(0, 9) == 0) {
          for (int k = 0; k < 2; ++k) {
            auto& s = r0[r0.cuenta++];
            s = Reg(1, {{0, 0}, {1, 1}});
            s.Grupo = 3;
            s.Numero_Simbolo = 3;
            s.Insercion_X = static_cast<int16_t>(g.entre(0, 600));
            s.Insercion_Y = static_cast<int16_t>(g.entre(0, 300));
            s.Fin_Grupo = static_cast<int16_t>(k == 1);
          }
          r0[r0.cuenta - 1].Insercion_X = r0[r0.cuenta - 2].Insercion_X;
          r0[r0.cuenta - 1].Insercion_Y = r0[r0.cuenta - 2].Insercion_Y;
        } else {
          propias.push_back(r0.cuenta);
          r0[r0.cuenta++] = g.entidad();
        }
      }
      ASSERT_EQ(r0.Codifica(st, c / "100.pan", "PAN", static_cast<int16_t>(modelo)), Res_Escrito);
      Registros r1;
      ASSERT_EQ(r1.Decodifica(st, c / "100.pan"), Res_Leido);
      Pasada_De_Carga(r1);

      // Every own entity survives, in order, between the symbols' records.
      int j = 0;
      for (int i : propias) {
        while (j < r1.cuenta && r1[j].Grupo != 300) ++j;
        ASSERT_LT(j, r1.cuenta);
        Comprueba_Entidad(r0[i], r1[j++]);
      }

      ASSERT_EQ(r1.Codifica(st, c / "101.pan", "PAN", static_cast<int16_t>(modelo)), Res_Escrito);
      Registros r2;
      ASSERT_EQ(r2.Decodifica(st, c / "101.pan"), Res_Leido);
      Pasada_De_Carga(r2);
      const std::string a = Lee(c / "101.pan");
      ASSERT_EQ(r2.Codifica(st, c / "101.pan", "PAN", static_cast<int16_t>(modelo)), Res_Escrito);
      ASSERT_EQ(Lee(c / "101.pan"), a);
    }
}

}  // namespace

}  // namespace test_ida_vuelta

// Large pages and symbols: the node pool under any order of appends and
// removals, reads that keep only the entities the 800 records can come from,
// and decoding that still reads, checks and follows the whole file.
#include <deque>
#include <random>
#include <stdexcept>

#include <sys/stat.h>

#include "Ayuda.h"
#include "FileLimits.h"
#include "px15/Archivo.h"
#include "px15/Simbolos.h"

namespace test_archivos_grandes {

using namespace px15;
using namespace px15_test;

namespace {

// A value whose construction fails on request.
struct Fragil {
  int v;
  explicit Fragil(int x) : v(x) {
    if (x < 0) throw std::runtime_error("no");
  }
};

TEST(ListaNodos, KeepsOrderAddressesAndReleasesBlocks) {
  std::mt19937 rng(5);
  for (uint16_t por_bloque : {1, 3, 10}) {
    SCOPED_TRACE(por_bloque);
    Lista_Nodos<Fragil> l(por_bloque);
    std::deque<std::pair<int, const Fragil*>> modelo;
    int siguiente = 0;
    for (int paso = 0; paso < 4000; ++paso) {
      // Runs of appends and of removals, so that blocks fill, empty and are
      // taken again in every state.
      const bool anade = (paso / 50) % 3 != 2 ? rng() % 4 != 0 : rng() % 4 == 0;
      if (anade) {
        Fragil& f = l.Emplaza(siguiente);
        modelo.emplace_back(siguiente++, &f);
      } else if (!modelo.empty()) {
        EXPECT_EQ(l.Borra_Nodo(), modelo.size() - 1);
        modelo.pop_front();
      }
      if (paso % 97 == 0) {
        // A failed construction leaves the list as it was.
        EXPECT_THROW(l.Emplaza(-1), std::runtime_error);
      }
      ASSERT_EQ(l.Cuenta(), modelo.size());
      // Every block in use holds at least one element; none is held empty.
      EXPECT_LE(l.Bloques(), l.Cuenta());
      EXPECT_GE(l.Bloques() * por_bloque, l.Cuenta());
    }
    size_t i = 0;
    for (Fragil& f : l) {
      ASSERT_LT(i, modelo.size());
      EXPECT_EQ(f.v, modelo[i].first);
      EXPECT_EQ(&f, modelo[i].second);
      ++i;
    }
    EXPECT_EQ(i, modelo.size());
    l.Vacia();
    EXPECT_EQ(l.Bloques(), 0u);
  }
}

Bytes Lineas(int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) b.bs({33, 1, 0});
  return b;
}

void Simbolo_En(const Carpeta& c, const std::string& nombre, const Bytes& cabecera, const Bytes& cuerpo) {
  Escribe(c / nombre, Archivo("", Bytes(cabecera).bs({21, 255, 22, 0}).add(cuerpo).b(0)));
}

std::string Carpeta_De(const Carpeta& c) { return c.dir.string() + "/"; }

// Only the entities up to the 801st that gives a record stay in memory; the
// rest of the file is still read and checked, and reading can go on from
// where the list stops.
TEST(LecturaAcotada, PagesAndSymbolsKeepWhatTheRecordsComeFrom) {
  Carpeta c;
  Estado_Px15 st;
  Escribe(c / "001.pan", Archivo("", Cabecera_Pagina(1, 1, 0).add(Lineas(2000)).b(0)));
  Documento_Pantalla d;
  Inicia_Documento(d, st);
  Flujo_Pantalla s;
  ASSERT_EQ(s.Abre_Flujo(c / "001.pan", false), 0);
  Resto_Pantalla resto;
  ASSERT_EQ(Lee_Pantalla(d, s, st, 801, &resto), 0);
  EXPECT_EQ(d.Entidades.Cuenta(), 801u);
  ASSERT_TRUE(resto.pendiente);
  s.Vuelve_A_Marca(resto.marca);
  Entidad_Pantalla e;
  std::string titulo;
  ASSERT_EQ(Lee_Siguiente_Entidad(e, resto.pluma, resto.atributos, titulo, s, st), 1);
  const auto& l = std::get<Fig_Linea>(e.Fig);
  EXPECT_EQ(l.inicio, (Punto{801, 0}));
  EXPECT_EQ(l.fin, (Punto{802, 0}));
  // The same page broken at its very end is corrupt however little is kept.
  Escribe(c / "002.pan", Archivo("", Cabecera_Pagina(1, 1, 0).add(Lineas(2000)).bs({33, 1})));
  Flujo_Pantalla s2;
  ASSERT_EQ(s2.Abre_Flujo(c / "002.pan", false), 0);
  Documento_Pantalla d2;
  Resto_Pantalla resto2;
  EXPECT_EQ(Lee_Pantalla(d2, s2, st, 801, &resto2), 2);

  // A symbol: entities after its 801st record are measured but not kept; a
  // symbol they name is still looked up (and read) with the symbol.
  Tabla_Simbolos tabla(10);
  Simbolo_En(c, "002.SIM", Cabecera_Simbolo(2, 1, 0), Lineas(2000).bs({103, 4}));
  Simbolo_En(c, "004.SIM", Cabecera_Simbolo(4, 1, 1), Lineas(1));
  Simbolo* dos = Busca_Simbolo(tabla, 2, Carpeta_De(c), st);
  ASSERT_NE(dos, nullptr);
  EXPECT_EQ(dos->Entidades.Cuenta(), 801u);
  // The lines and, beyond them, the unbound 62 x 15 box of the instance.
  EXPECT_EQ(dos->Extension, (Caja{0, 0, 2062, 15}));
  EXPECT_EQ(tabla.Cuenta(), 2u);
}

// A page whose first entities give no record (instances of an empty symbol)
// keeps being read from the file after the entities kept in memory, with the
// pen and attributes of that point; whatever comes after the 801st record is
// still checked and followed (title, colour opcodes).
TEST(LecturaAcotada, DecodingFollowsTheWholeFile) {
  Carpeta c;
  Simbolo_En(c, "009.SIM", Cabecera_Simbolo(9, 1, 0), Bytes());
  Bytes vacias;
  for (int i = 0; i < 900; ++i) vacias.bs({103, 9});
  const Bytes inicio = Bytes(Cabecera_Pagina(1, 1, 0)).bs({21, 0x41, 31, 5, 7}).add(vacias);
  struct Caso {
    const char* nombre;
    int lineas;
    Bytes cola;
    int32_t resultado;
    int16_t cuenta;
    std::u16string titulo;
  } casos[] = {
      {"more than 800 records", 850, Bytes().b(0), Res_Demasiados_Registros, 800, u""},
      {"exactly 800", 800, Bytes().b(0), Res_Leido, 800, u""},
      {"a title after the last record kept", 850, Bytes().bs({106, 'E', 'n', 'd', 0, 0}), Res_Demasiados_Registros,
       800, u"End"},
      {"broken after the last record kept", 850, Bytes().bs({33, 1}), Res_Corrupto, 5, u""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nombre);
    Escribe(c / "001.pan", Archivo("", Bytes(inicio).add(Lineas(k.lineas)).add(k.cola)));
    Estado_Px15 st;
    Registros r;
    r.cuenta = 5;
    ASSERT_EQ(r.Decodifica(st, c / "001.pan"), k.resultado);
    ASSERT_EQ(r.cuenta, k.cuenta);
    if (k.resultado == Res_Corrupto) continue;
    EXPECT_EQ(px::sysstr_text(r.pagina.Comentario), k.titulo);
    for (int i : {0, 799}) {
      SCOPED_TRACE(i);
      EXPECT_EQ(r[i].Tipo, px15::Tipo_Entidad::Linea);
      EXPECT_EQ(r[i].Color, Color_VB(4));
      EXPECT_EQ(r[i].Puntos[0].X, 5 + i);
      EXPECT_EQ(r[i].Puntos[1].X, 6 + i);
      EXPECT_EQ(r[i].Puntos[0].Y, 7);
    }
  }

  // The page's only colour opcode, far after its 800th record, still makes
  // it a page with colours.
  const std::string con_color = Nibbles({21, 255});
  for (bool color : {false, true}) {
    SCOPED_TRACE(color);
    Bytes p = Cabecera_Pagina(1, 1, 0).add(Lineas(2000));
    if (color) p.bs({21, 0x41});
    Escribe(c / "003.pan", Archivo("", p.add(Lineas(1)).b(0)));
    Estado_Px15 st;
    Registros r;
    ASSERT_EQ(r.Decodifica(st, c / "003.pan"), Res_Demasiados_Registros);
    Registros g;
    g[0] = Reg(1, {{0, 0}, {1, 1}});
    g.cuenta = 1;
    ASSERT_EQ(g.Codifica(st, c / "010.pan"), Res_Escrito);
    EXPECT_EQ(Lee(c / "010.pan").find(con_color) != std::string::npos, color);
  }
}

// Symbol files as archives bring them: a FIFO (opening it would wait for a
// writer for ever), a link to an endless device, a sparse file far larger
// than any symbol. Each is a symbol that cannot be opened: the page reads at
// once as with those symbols missing (their placeholders). A page path of
// each kind reads as a file that cannot be opened (result 0, page number -1).
TEST(LecturaAcotada, SymbolsThatAreNoRegularFileWithinTheBoundAreNotOpened) {
  Carpeta c, sin;
  const Bytes pagina = Bytes(Cabecera_Pagina(1, 1, 0)).add(Lineas(3)).bs({103, 7, 103, 8, 103, 9}).b(0);
  Escribe(c / "001.pan", Archivo("", pagina));
  Escribe(sin / "001.pan", Archivo("", pagina));
  ASSERT_EQ(::mkfifo((c.dir / "007.SIM").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", c.dir / "008.SIM");
  Escribe(c / "009.SIM", "%,\r\n");
  std::filesystem::resize_file(c.dir / "009.SIM", px::limits::kPageFile + 1);
  Estado_Px15 st;
  Registros r, esperado;
  ASSERT_EQ(esperado.Decodifica(st, sin / "001.pan", "PAN", 0), Res_Leido);
  ASSERT_EQ(r.Decodifica(st, c / "001.pan", "PAN", 0), Res_Leido);
  ASSERT_EQ(r.cuenta, esperado.cuenta);
  ASSERT_GT(r.cuenta, 3);
  for (int i = 0; i < r.cuenta; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].Tipo, esperado[i].Tipo);
    EXPECT_EQ(r[i].Grupo, esperado[i].Grupo);
    EXPECT_EQ(r[i].Puntos[0].X, esperado[i].Puntos[0].X);
    EXPECT_EQ(r[i].Puntos[1].Y, esperado[i].Puntos[1].Y);
  }
  for (const char* n : {"007.SIM", "008.SIM", "009.SIM"}) {
    SCOPED_TRACE(n);
    Registros s;
    EXPECT_EQ(s.Decodifica(st, c / n, "SIM", 1), Res_Leido);
    EXPECT_EQ(s.cuenta, 0);
    EXPECT_EQ(s.pagina.Numero, -1);
  }
}

}  // namespace

}  // namespace test_archivos_grandes

// Decoding with symbol expansion, encoding symbol runs back to instances,
// limits, result codes and the colour state kept between calls.
#include <sys/stat.h>

#include <chrono>

#include "Ayuda.h"
#include "px15/Simbolos.h"

namespace test_codec {

using namespace px15;
using namespace px15_test;

namespace {

// A 3710 symbol file of white entities.
void Simbolo_En(const Carpeta& c, const std::string& nombre, int numero, const Bytes& cuerpo) {
  Escribe(c / nombre, Archivo("", Cabecera_Simbolo(numero, 1, 0).bs({21, 255, 22, 0}).add(cuerpo).b(0)));
}
// A 3710 page on a white background (index 15) unless said otherwise.
void Pagina_En(const Carpeta& c, const std::string& nombre, const Bytes& cuerpo, int fondo = 15) {
  Escribe(c / nombre, Archivo("", Cabecera_Pagina(1, fondo, 0).bs({21, 255, 22, 0}).add(cuerpo).b(0)));
}
Bytes Linea(int x, int y, int dx, int dy) { return Bytes().bs({31, x & 0xFF, y & 0xFF, 33, dx & 0xFF, dy & 0xFF}); }
// A pen move from (0, 0) and an instance; the pen is then at the insertion point.
Bytes Instancia(int dx, int dy, int numero) {
  Bytes b;
  if (dx || dy) b.bs({31, dx & 0xFF, dy & 0xFF});
  return numero >= 500 ? b.bs({105, numero - 500}) : b.bs({103, numero});
}

struct Esperado {
  int16_t tipo, x0, y0, x1, y1, grupo, numero, ix, iy, fin;
};
void Comprueba(const Registros& r, const std::vector<Esperado>& e) {
  ASSERT_EQ(r.cuenta, static_cast<int16_t>(e.size()));
  for (size_t i = 0; i < e.size(); ++i) {
    const auto& g = r.r[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(g.Tipo, e[i].tipo);
    EXPECT_EQ(g.Puntos[0].X, e[i].x0);
    EXPECT_EQ(g.Puntos[0].Y, e[i].y0);
    if (e[i].tipo != 11) {
      EXPECT_EQ(g.Puntos[1].X, e[i].x1);
      EXPECT_EQ(g.Puntos[1].Y, e[i].y1);
    }
    EXPECT_EQ(g.Grupo, e[i].grupo);
    EXPECT_EQ(g.Numero_Simbolo, e[i].numero);
    EXPECT_EQ(g.Insercion_X, e[i].ix);
    EXPECT_EQ(g.Insercion_Y, e[i].iy);
    EXPECT_EQ(g.Fin_Grupo, e[i].fin);
  }
}

TEST(Codec, MissingSymbolPlaceholder) {
  for (int fondo : {15, 1}) {
    Carpeta c;
    Estado_Px15 st;
    Pagina_En(c, "001.pan", Instancia(50, 60, 7), fondo);
    Registros r;
    ASSERT_EQ(r.Decodifica(st, c / "001.pan"), Res_Leido);
    Comprueba(r, {{5, 50, 60, 114, 80, 7, 7, 50, 60, 0},
                  {5, 52, 62, 112, 78, 7, 7, 50, 60, 0},
                  {11, 54, 64, 0, 0, 7, 7, 50, 60, 1}});
    EXPECT_EQ(r.Texto(2), u"SYM 007");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i].Color, fondo == 15 ? Negro : Blanco);
  }
}

TEST(Codec, NestedSymbolsSurviveSaveAndReopen) {
  Carpeta c;
  Estado_Px15 st;
  Simbolo_En(c, "003.SIM", 3, Linea(0, 0, 10, 0).add(Bytes().bs({31, 0xF6, 0})).add(Instancia(5, 5, 4)));
  Simbolo_En(c, "004.SIM", 4, Linea(0, 0, 1, 1));
  // The nested symbol comes first in 005.
  Simbolo_En(c, "005.SIM", 5, Instancia(5, 5, 4).add(Bytes().bs({31, 0xFB, 0xFB})).add(Linea(0, 0, 10, 0)));
  // And in the middle of 006, between two lines.
  Simbolo_En(c, "006.SIM", 6,
             Linea(0, 0, 10, 0).add(Bytes().bs({31, 0xF6, 0})).add(Instancia(5, 5, 4)).add(Linea(0xFB, 5, 10, 0)));
  Pagina_En(c, "001.pan",
            Instancia(100, 0, 3).add(Linea(0, 0, 1, 1)).add(Bytes().bs({31, 99, 0xFF})).add(Instancia(0, 0, 5))
                .add(Instancia(100, 100, 6)));

  Registros r;
  ASSERT_EQ(r.Decodifica(st, c / "001.pan"), Res_Leido);
  // Every record of a run carries the insertion point of its top-level
  // instance; only the last record of the run is marked.
  const std::vector<Esperado> esperado = {
      {1, 100, 0, 110, 0, 3, 3, 100, 0, 0},    {1, 105, 5, 106, 6, 4, 3, 100, 0, 1},
      {1, 100, 0, 101, 1, 300, 0, 0, 0, 0},    {1, 205, 5, 206, 6, 4, 5, 200, 0, 0},
      {1, 200, 0, 210, 0, 5, 5, 200, 0, 1},    {1, 300, 100, 310, 100, 6, 6, 300, 100, 0},
      {1, 305, 105, 306, 106, 4, 6, 300, 100, 0}, {1, 300, 110, 310, 110, 6, 6, 300, 100, 1},
  };
  Comprueba(r, esperado);

  ASSERT_EQ(r.Codifica(st, c / "001.pan"), Res_Escrito);
  Bytes cuerpo = Instancia(100, 0, 3).add(
      Bytes().bs({33, 1, 1, 31, 99, 0xFF, 103, 5, 31, 100, 100, 103, 6, 31, 0x81, 0, 31, 0x81, 0, 31, 0xD2, 0x9C}));
  EXPECT_EQ(Lee(c / "001.pan"), Archivo("", Cabecera_Pagina(1, 15, 0).bs({21, 255, 22, 0}).add(cuerpo).b(0)));
  Registros otra;
  ASSERT_EQ(otra.Decodifica(st, c / "001.pan"), Res_Leido);
  Comprueba(otra, esperado);
}

TEST(Codec, SymbolFileDecodedForInsertionOrForEditing) {
  Carpeta c;
  Estado_Px15 st;
  Simbolo_En(c, "012.SIM", 12, Linea(0, 0, 5, 5).add(Linea(0, 0, 2, 2)).add(Instancia(0, 0, 9)));
  Registros r;
  ASSERT_EQ(r.Decodifica(st, c / "012.SIM", "SIM", 0), Res_Leido);
  ASSERT_EQ(r.cuenta, 5);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(r[i].Grupo, 12);
    EXPECT_EQ(r[i].Numero_Simbolo, 12);
  }
  EXPECT_EQ(r[2].Grupo, 9);  // the missing nested symbol's placeholder
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r[i].Fin_Grupo, 0);
  EXPECT_EQ(r[4].Fin_Grupo, 1);

  Registros e;
  ASSERT_EQ(e.Decodifica(st, c / "012.SIM", "SIM", 1), Res_Leido);
  EXPECT_EQ(e[0].Grupo, 300);
  EXPECT_EQ(e[1].Fin_Grupo, 0);
  EXPECT_EQ(e[2].Numero_Simbolo, 9);
  EXPECT_EQ(e[4].Fin_Grupo, 1);
  EXPECT_EQ(e.pagina.Numero, 12);
}

TEST(Codec, SymbolsFromFiveHundredOnStayInstances) {
  Carpeta c;
  Estado_Px15 st;
  Pagina_En(c, "001.pan", Instancia(10, 10, 512));
  Registros r;
  ASSERT_EQ(r.Decodifica(st, c / "001.pan"), Res_Leido);
  ASSERT_EQ(r.cuenta, 3);
  EXPECT_LT(r[0].Grupo, 300);
  EXPECT_EQ(r[0].Numero_Simbolo, 512);
  EXPECT_EQ(r.Texto(2), u"SYM 512");
  ASSERT_EQ(r.Codifica(st, c / "001.pan"), Res_Escrito);
  EXPECT_NE(Lee(c / "001.pan").find(Nibbles({31, 10, 10, 105, 12})), std::string::npos);
}

TEST(Codec, SymbolFromFiveHundredOnInsideASymbolBelongsToIt) {
  Carpeta c;
  Estado_Px15 st;
  Simbolo_En(c, "005.SIM", 5, Linea(0, 0, 5, 5).add(Instancia(0, 0, 512)));
  // Decoded in mode 0, the placeholder is a member of symbol 5, not a nested 12.
  Registros r;
  ASSERT_EQ(r.Decodifica(st, c / "005.SIM", "SIM", 0), Res_Leido);
  ASSERT_EQ(r.cuenta, 4);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(r[i].Grupo, 5) << i;
    EXPECT_EQ(r[i].Numero_Simbolo, 5) << i;
  }
  // A page holding an instance of 5 decodes the placeholder into 5's run and
  // saves the instance once.
  Pagina_En(c, "001.pan", Instancia(10, 10, 5));
  Registros p;
  ASSERT_EQ(p.Decodifica(st, c / "001.pan"), Res_Leido);
  ASSERT_EQ(p.cuenta, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p[i].Grupo, 5) << i;
    EXPECT_EQ(p[i].Numero_Simbolo, 5) << i;
  }
  ASSERT_EQ(p.Codifica(st, c / "001.pan"), Res_Escrito);
  const std::string escrito = Lee(c / "001.pan");
  EXPECT_NE(escrito.find(Nibbles({31, 10, 10, 103, 5})), std::string::npos);
  EXPECT_EQ(escrito.find(Nibbles({105, 12})), std::string::npos);
  Registros otra;
  ASSERT_EQ(otra.Decodifica(st, c / "001.pan"), Res_Leido);
  EXPECT_EQ(otra.cuenta, 4);
  // A page's own instance of 512 keeps 12 as its group.
  Pagina_En(c, "002.pan", Instancia(10, 10, 512));
  Registros q;
  ASSERT_EQ(q.Decodifica(st, c / "002.pan"), Res_Leido);
  EXPECT_EQ(q[0].Grupo, 12);
  EXPECT_EQ(q[0].Numero_Simbolo, 512);
}

TEST(Codec, SelfContainingSymbolsExpandOnce) {
  Carpeta c;
  Estado_Px15 st;
  Simbolo_En(c, "007.SIM", 7, Linea(0, 0, 1, 0).add(Bytes().bs({31, 9, 10})).add(Instancia(0, 0, 7)));
  Simbolo_En(c, "008.SIM", 8, Instancia(0, 0, 9));
  Simbolo_En(c, "009.SIM", 9, Instancia(0, 0, 8));
  // 20 symbols each holding the next one twice, the last one empty: the
  // expansion adds nothing and must not walk all 2^20 paths.
  for (int n = 20; n < 40; ++n)
    Simbolo_En(c, "0" + std::to_string(n) + ".SIM", n, Instancia(0, 0, n + 1).add(Instancia(0, 0, n + 1)));
  Simbolo_En(c, "040.SIM", 40, Bytes());
  Pagina_En(c, "001.pan", Instancia(0, 0, 7).add(Instancia(0, 0, 8)).add(Instancia(0, 0, 20)).add(Linea(0, 0, 3, 3)));
  Registros r;
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(r.Decodifica(st, c / "001.pan"), Res_Leido);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  // 7: its line, then itself as a placeholder at (10, 10); 8 -> 9 -> 8 placeholder.
  ASSERT_EQ(r.cuenta, 1 + 3 + 3 + 1);
  EXPECT_EQ(r[1].Puntos[0].X, 10);
  EXPECT_EQ(r.Texto(3), u"SYM 007");
  EXPECT_EQ(r[3].Fin_Grupo, 1);
  EXPECT_EQ(r.Texto(6), u"SYM 008");
  EXPECT_EQ(r[7].Grupo, 300);
}

TEST(Codec, SymbolFilesByNumberInThePagesFolder) {
  Carpeta c;
  Estado_Px15 st;
  Simbolo_En(c, "007.sim", 7, Linea(0, 0, 4, 4));  // found without regard to case
  Escribe(c / "008.SIM", "%,\r\n" + Nibbles({100, 1}));  // not a symbol header: missing
  Simbolo_En(c, "009.SIM", 9, Linea(0, 0, 1, 1).add(Bytes().b(2)));  // corrupt after one line
  Pagina_En(c, "001.pan", Instancia(0, 0, 7).add(Instancia(0, 0, 8)).add(Instancia(0, 0, 9)).add(Linea(0, 0, 1, 1)));
  Registros r;
  r.cuenta = 99;
  EXPECT_EQ(r.Decodifica(st, c / "001.pan"), Res_Simbolo_Corrupto);
  ASSERT_EQ(r.cuenta, 4);  // records up to the failing instance stay
  EXPECT_EQ(r[0].Puntos[1].X, 4);
  EXPECT_EQ(r.Texto(3), u"SYM 008");
}

TEST(Codec, SymbolLinksLeavingThePagesFolderAreMissing) {
  // A page unpacked from an archive may hold links anywhere: a symbol file
  // that is a link out of the page's folder is a missing symbol (its bytes
  // never read); a link to a file of the folder is read.
  Carpeta c, fuera;
  Estado_Px15 st;
  Simbolo_En(fuera, "007.SIM", 7, Linea(0, 0, 8, 8));
  Simbolo_En(c, "nueve.dat", 9, Linea(0, 0, 4, 4));
  std::filesystem::create_symlink(fuera / "007.SIM", c / "007.sim");
  std::filesystem::create_symlink("nueve.dat", c / "009.SIM");
  std::filesystem::create_symlink("/dev/zero", c / "006.SIM");
  Pagina_En(c, "001.pan", Instancia(0, 0, 9).add(Instancia(0, 0, 7)).add(Instancia(0, 0, 6)).add(Linea(0, 0, 1, 1)));
  Registros r;
  EXPECT_EQ(r.Decodifica(st, c / "001.pan"), Res_Leido);  // placeholders, as for any missing symbol
  ASSERT_EQ(r.cuenta, 1 + 3 + 3 + 1);
  EXPECT_EQ(r[0].Puntos[1].X, 4);
  EXPECT_EQ(r.Texto(3), u"SYM 007");
  EXPECT_EQ(r.Texto(6), u"SYM 006");
}

TEST(Codec, RecordLimit) {
  Carpeta c;
  Estado_Px15 st;
  Bytes muchas;
  for (int i = 0; i < 801; ++i) muchas.bs({33, 1, 0});
  Pagina_En(c, "001.pan", muchas);
  Simbolo_En(c, "002.SIM", 2, muchas);
  Registros r;
  EXPECT_EQ(r.Decodifica(st, c / "001.pan"), Res_Demasiados_Registros);
  EXPECT_EQ(r.cuenta, 800);
  r.Limpia();
  EXPECT_EQ(r.Decodifica(st, c / "002.SIM", "SIM", 0), Res_Demasiados_Registros);
  EXPECT_EQ(r[799].Fin_Grupo, 1);
  // Exactly 800 is no loss.
  r.Limpia();
  Bytes justas;
  for (int i = 0; i < 800; ++i) justas.bs({33, 1, 0});
  Pagina_En(c, "003.pan", justas);
  EXPECT_EQ(r.Decodifica(st, c / "003.pan"), Res_Leido);
  EXPECT_EQ(r.cuenta, 800);
}

TEST(Codec, CorruptInputLeavesTheCallersRecords) {
  Carpeta c;
  Estado_Px15 st;
  Simbolo_En(c, "002.SIM", 2, Linea(0, 0, 0x7F, 0));
  struct {
    const char* nombre;
    std::string archivo;
  } casos[] = {
      {"not a header", "%,\r\n" + Nibbles({101, 1, 0})},
      {"ends before the end opcode", Archivo("", Cabecera_Pagina(1, 1, 0).bs({33, 1, 1}))},
      {"ends inside a byte", Archivo("", Cabecera_Pagina(1, 1, 0).bs({33, 1, 1})) + "0"},
      {"ends inside the comment line", "%abc"},
      {"ends inside the title", Archivo("", Cabecera_Pagina(1, 1, 0).bs({106, 65}))},
      {"two empty attempts", Archivo("", Cabecera_Pagina(1, 1, 0).bs({33, 1, 1, 2, 2, 0}))},
      {"pen beyond 16 bits", Archivo("", Cabecera_Pagina(1, 1, 0).b(15).ws({32700, 0}).bs({33, 127, 0, 0}))},
      {"symbol pushed beyond 16 bits", Archivo("", Cabecera_Pagina(1, 1, 0).b(15).ws({32700, 0}).bs({103, 2, 0}))},
      {"text reference number beyond 16 bits", Archivo("", Cabecera_Pagina(1, 1, 0).b(73).w(-30000).b(0))},
  };
  for (auto& k : casos) {
    Escribe(c / "001.pan", k.archivo);
    Registros r;
    r.cuenta = 5;
    r[0].Tipo = 9;
    r[0].Texto = px::sysstr_make(u"keep");
    r.pagina.Numero = 44;
    EXPECT_EQ(r.Decodifica(st, c / "001.pan"), Res_Corrupto) << k.nombre;
    EXPECT_EQ(r.cuenta, 5) << k.nombre;
    EXPECT_EQ(r[0].Tipo, 9) << k.nombre;
    EXPECT_EQ(r.Texto(0), u"keep") << k.nombre;
    EXPECT_EQ(r.pagina.Numero, 44) << k.nombre;
  }
}

TEST(Codec, KindsAndMissingFiles) {
  Carpeta c;
  Estado_Px15 st;
  Registros r;
  r.cuenta = 7;
  EXPECT_EQ(r.Decodifica(st, c / "x.pan", "pan"), Res_Tipo_Desconocido);
  EXPECT_EQ(r.cuenta, 7);
  r.cuenta = 0;
  EXPECT_EQ(r.Codifica(st, c / "001.pan", "pan"), Res_Escrito);
  EXPECT_FALSE(std::filesystem::exists(c / "001.pan"));

  EXPECT_EQ(r.Decodifica(st, c / "none.pan"), Res_Leido);
  EXPECT_EQ(r.cuenta, 0);
  EXPECT_EQ(r.pagina.Numero, -1);
  EXPECT_EQ(r.pagina.Color_Fondo, Azul_Oscuro);
  EXPECT_EQ(r.pagina.Color, Blanco);
  EXPECT_EQ(r.pagina.Color_Relleno, Blanco);
}

TEST(Codec, EncodingFailuresLeaveTheTargetUntouched) {
  auto linea = [](int x1) {
    auto r = Reg(1, {{0, 0}, {0, 0}});
    r.Puntos[1].X = static_cast<int16_t>(x1);
    return r;
  };
  auto texto = [](std::u16string t) {
    auto r = Reg(11, {{0, 0}});
    r.Texto = px::sysstr_make(t);
    return r;
  };
  auto ref = [](int clase, int n) {
    auto r = Reg(11, {{0, 0}});
    r.Es_Referencia = 1;
    r.Clase_Referencia = static_cast<int16_t>(clase);
    r.Numero_Texto = static_cast<int16_t>(n);
    return r;
  };
  auto simbolo = [](int n) {
    auto r = Reg(1, {{0, 0}, {1, 1}});
    r.Grupo = 5;
    r.Numero_Simbolo = static_cast<int16_t>(n);
    r.Fin_Grupo = 1;
    return r;
  };
  // The editor keeps an arc's end points in its 32-bit point table.
  auto arco = [](Punto_Lista p1, Punto_Entidad p2, Punto_Lista p3) {
    auto r = Reg(3, {{0, 0}, {0, 0}});
    r.Puntos[1] = p2;
    r.Lista_Puntos[3] = p1;
    r.Lista_Puntos[4] = p3;
    return r;
  };
  Registro_Entidad largo = Reg(7, {});
  for (int i = 0; i < 255; ++i) largo.Lista_Puntos[i] = {(i % 2) * 300, i};
  largo.Ultimo_Punto = 255;
  Registro_Entidad malo = Reg(2, {});
  malo.Ultimo_Punto = 300;
  struct {
    const char* nombre;
    std::string archivo;
    Registro_Entidad reg;
    int16_t modelo;
    int32_t resultado;
  } casos[] = {
      {"number 300", "300.pan", linea(1), 0, Res_Numero_Invalido},
      {"number -1", "-1.pan", linea(1), 0, Res_Numero_Invalido},
      {"16-bit delta", "001.pan", [] { auto r = Reg(1, {{-20000, 0}, {20000, 0}}); return r; }(), 0, Res_Valor_Fuera_De_Rango},
      {"radius", "001.pan", Reg(9, {{-30000, -30000}, {30000, 30000}}), 0, Res_Valor_Fuera_De_Rango},
      // Read back, the circle's point is the centre plus the radius on X.
      {"circle reaching past the plane", "001.pan", Reg(9, {{20000, 0}, {5000, 0}}), 0, Res_Valor_Fuera_De_Rango},
      {"point table index", "001.pan", malo, 0, Res_Valor_Fuera_De_Rango},
      {"arc radius", "001.pan", arco({0, 0}, {10000, 300}, {20000, 0}), 0, Res_Valor_Fuera_De_Rango},
      {"arc off the 16-bit plane", "001.pan", arco({100000, 0}, {0, 0}, {100000, 0}), 0, Res_Valor_Fuera_De_Rango},
      {"arc centre off the plane", "001.pan", arco({33000, -300}, {32700, 0}, {33000, 300}), 0,
       Res_Valor_Fuera_De_Rango},
      // Read back, its middle point would be (33000, 0).
      {"arc bulging past the plane", "001.pan", arco({31000, -2000}, {32732, -1000}, {31000, 2000}), 0,
       Res_Valor_Fuera_De_Rango},
      {"long polygon", "001.pan", largo, 0, Res_Poligono_Largo},
      {"symbol 300", "001.pan", simbolo(300), 0, Res_Simbolo_Sin_Forma},
      {"Tx 5632", "001.pan", ref(1, 5632), 0, Res_Referencia_Invalida},
      {"16 colours", "001.pan", Reg(1, {{0, 0}, {1, 1}}, Rgb(100, 0, 0)), 0, Res_Color_Fuera_De_Rango},
      {"character above U+00FF", "001.pan", texto(u"a\u20ac"), 0, Res_Texto_Invalido},
      {"character 0", "001.pan", texto(std::u16string(u"a\0b", 3)), 0, Res_Texto_Invalido},
  };
  for (auto& k : casos) {
    Carpeta c;
    Estado_Px15 st;
    Escribe(c / k.archivo, "old");
    Registros r;
    r[0] = k.reg;
    r.cuenta = 1;
    EXPECT_EQ(r.Codifica(st, c / k.archivo, "PAN", k.modelo), k.resultado) << k.nombre;
    EXPECT_EQ(Lee(c / k.archivo), "old") << k.nombre;
    int ficheros = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(c.dir)) ++ficheros;
    EXPECT_EQ(ficheros, 1) << k.nombre;
    // The same record fits the 32-colour variant.
    if (k.resultado == Res_Color_Fuera_De_Rango) {
      EXPECT_EQ(r.Codifica(st, c / k.archivo, "PAN", 1), Res_Escrito);
    }
  }

  Carpeta c;
  Estado_Px15 st;
  Registros r;
  r[0] = linea(1);
  r.cuenta = 1;
  Escribe(c / "001.pan", "old");
  ::chmod((c / "001.pan").c_str(), 0444);
  EXPECT_EQ(r.Codifica(st, c / "001.pan"), Res_Error_Escritura);
  EXPECT_EQ(Lee(c / "001.pan"), "old");
  EXPECT_EQ(r.Codifica(st, c / "missing/001.pan"), Res_Error_Escritura);
  // A name that reads as no number is page 0.
  ASSERT_EQ(r.Codifica(st, c / "ABC.pan"), Res_Escrito);
  EXPECT_EQ(Lee(c / "ABC.pan").substr(4, 4), Nibbles({100, 0}));
}

TEST(Codec, RecordsAsEntities) {
  auto poli = [](int16_t tipo, std::initializer_list<Punto_Lista> puntos) {
    auto r = Reg(tipo, {});
    int16_t i = 0;
    for (auto p : puntos) r.Lista_Puntos[i++] = p;
    r.Ultimo_Punto = static_cast<int16_t>(i - 1);
    return r;
  };
  std::vector<uint8_t> abierta256 = {46, 255};
  Registro_Entidad larga = Reg(2, {});
  for (int i = 0; i < 256; ++i) {
    larga.Lista_Puntos[i] = {i, i % 2};
    if (i > 0) abierta256.insert(abierta256.end(), {1, static_cast<uint8_t>(i % 2 ? 1 : 0xFF)});
  }
  larga.Ultimo_Punto = 255;
  abierta256.insert(abierta256.end(), {31, 0x81, 0, 31, 0x81, 0, 31, 0xFF, 0xFF});  // back from (255, 1)
  struct {
    const char* nombre;
    Registro_Entidad reg;
    std::vector<uint8_t> bytes;  // between the initial attributes and the end byte
  } casos[] = {
      {"radius 5", Reg(9, {{0, 0}, {3, 4}}), {36, 0, 5}},
      {"radius truncated to 1", Reg(9, {{1, 1}, {2, 2}}), {31, 1, 1, 36, 0, 1, 31, 0xFF, 0xFF}},
      {"radius 3.6 truncated to 3", Reg(10, {{0, 0}, {2, 3}}), {48, 0, 3}},
      {"polyline back at its start is closed", poli(2, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}), {45, 2, 10, 0, 0, 10}},
      {"open polyline of 256 vertices", larga, abierta256},
      {"ellipse type", Reg(12, {{0, 0}, {5, 5}}), {}},
      {"symbol tool type", Reg(4, {{0, 0}, {5, 5}}), {}},
  };
  for (auto& k : casos) {
    Carpeta c;
    Estado_Px15 st;
    Registros r;
    r.pagina.Color_Fondo = Azul_Oscuro;
    r.pagina.Color = r.pagina.Color_Relleno = Blanco;
    r[0] = k.reg;
    r.cuenta = 1;
    ASSERT_EQ(r.Codifica(st, c / "001.pan"), Res_Escrito) << k.nombre;
    Bytes b = Cabecera_Pagina(1, 1, 0).bs({21, 255, 22, 0});
    for (uint8_t x : k.bytes) b.b(x);
    EXPECT_EQ(Lee(c / "001.pan"), Archivo("", b.b(0))) << k.nombre;
  }
}

// A filled shape whose outline has another colour is written twice; the
// outline pass starts where the filled pass left the pen, so a shape whose
// corners lie the whole word range apart still reads back.
TEST(Codec, FilledShapesWithOutlinesAcrossThePlane) {
  auto poli = [](int16_t tipo, std::initializer_list<Punto_Lista> puntos) {
    auto r = Reg(tipo, {}, Blanco, Rojo);
    int16_t i = 0;
    for (auto p : puntos) r.Lista_Puntos[i++] = p;
    r.Ultimo_Punto = static_cast<int16_t>(i - 1);
    return r;
  };
  const Registro_Entidad casos[] = {
      poli(8, {{-8000, 0}, {8000, 0}, {0, 100}, {-8000, 0}}),
      Reg(6, {{16384, 0}, {-16384, 10}}, Blanco, Rojo),
      Reg(6, {{0, 16384}, {10, -16384}}, Blanco, Rojo),
  };
  for (const auto& k : casos) {
    // Written as a symbol, whose rectangles are kept however far they lie.
    Carpeta c;
    Estado_Px15 st;
    Registros r;
    r.pagina.Color_Fondo = Azul_Oscuro;
    r[0] = k;
    r.cuenta = 1;
    ASSERT_EQ(r.Codifica(st, c / "002.SIM", "SIM"), Res_Escrito);
    Pagina_En(c, "001.pan", Instancia(0, 0, 2));
    Registros l;
    ASSERT_EQ(l.Decodifica(st, c / "001.pan"), Res_Leido) << k.Tipo;
    ASSERT_EQ(l.cuenta, 1);
    EXPECT_EQ(l[0].Tipo, k.Tipo);
    EXPECT_EQ(l[0].Puntos[1].X, k.Tipo == 6 ? k.Puntos[1].X : 0);
    EXPECT_EQ(l[0].Color, Blanco);
    EXPECT_EQ(l[0].Color_Relleno, Rojo);
  }
}

TEST(Codec, FarRectanglesAreDroppedOnlyFromThePage) {
  Carpeta c;
  Estado_Px15 st;
  const Bytes lejos = Bytes().b(30).ws({15001, 0}).bs({38, 1, 1});
  Simbolo_En(c, "002.SIM", 2, lejos);
  Pagina_En(c, "001.pan", Instancia(0, 0, 2).add(lejos));
  Registros r;
  ASSERT_EQ(r.Decodifica(st, c / "001.pan"), Res_Leido);
  Comprueba(r, {{5, 15001, 0, 15002, 1, 2, 2, 0, 0, 1}});
}

TEST(Codec, SymbolRunsBecomeInstances) {
  Carpeta c;
  Estado_Px15 st;
  Registros r;
  for (int i = 0; i < 3; ++i) {
    r[i] = Reg(1, {{0, 0}, {1, 1}});
    r[i].Grupo = 7;
    r[i].Numero_Simbolo = 7;
    r[i].Insercion_X = 40;
    r[i].Insercion_Y = 50;
  }
  r[2].Fin_Grupo = -1;
  r[3] = Reg(1, {{40, 50}, {41, 51}});
  // A run without its end mark ends before the page's own records and before
  // another symbol's run.
  r[4] = r[0];
  r[5] = Reg(1, {{0, 0}, {2, 2}});
  r[6] = r[0];
  r[6].Numero_Simbolo = 8;
  r[6].Insercion_X = 0;
  r.cuenta = 7;
  ASSERT_EQ(r.Codifica(st, c / "001.pan"), Res_Escrito);
  Bytes cuerpo = Bytes().bs({21, 255, 31, 40, 50, 103, 7, 33, 1, 1, 31, 0xFF, 0xFF, 103, 7, 31, 0xD8, 0xCE, 33, 2,
                             2, 31, 0xFE, 0x30, 103, 8, 31, 0, 0xCE});
  EXPECT_EQ(Lee(c / "001.pan"), Archivo("", Cabecera_Pagina(1, 0, 0).bs({21, 0, 22, 0}).add(cuerpo).b(0)));
}

TEST(Codec, ColourlessPagesStayColourless) {
  Carpeta c;
  Estado_Px15 st;
  // A page and a symbol without colour opcodes, a symbol with them.
  Escribe(c / "001.pan", Archivo("", Cabecera_Pagina(1, 1, 0).bs({33, 1, 1, 0})));
  Simbolo_En(c, "005.SIM", 5, Linea(0, 0, 1, 1));
  Escribe(c / "002.pan", Archivo("", Cabecera_Pagina(2, 1, 0).bs({21, 255, 33, 1, 1, 0})));
  auto guarda = [&](const std::string& n) {
    Registros r;
    r[0] = Reg(1, {{0, 0}, {1, 1}});
    r.cuenta = 1;
    EXPECT_EQ(r.Codifica(st, c / n), Res_Escrito);
    return Lee(c / n);
  };
  const std::string con_color = Nibbles({21, 255});
  Registros r;
  ASSERT_EQ(r.Decodifica(st, c / "001.pan"), Res_Leido);
  EXPECT_EQ(guarda("010.pan").find(con_color), std::string::npos);
  // Reading a symbol to insert it does not change the edited page's state.
  r.Limpia();
  ASSERT_EQ(r.Decodifica(st, c / "005.SIM", "SIM", 0), Res_Leido);
  EXPECT_EQ(guarda("011.pan").find(con_color), std::string::npos);
  r.Limpia();
  ASSERT_EQ(r.Decodifica(st, c / "002.pan"), Res_Leido);
  EXPECT_NE(guarda("012.pan").find(con_color), std::string::npos);
  // A page is always read as the document being edited, whatever the reason
  // flag (the editor opens pages with 0); a symbol read with 0 (packing, its
  // properties) is not the document.
  r.Limpia();
  ASSERT_EQ(r.Decodifica(st, c / "001.pan", "PAN", 0), Res_Leido);
  EXPECT_EQ(guarda("013.pan").find(con_color), std::string::npos);
  r.Limpia();
  ASSERT_EQ(r.Decodifica(st, c / "005.SIM", "SIM", 0), Res_Leido);
  EXPECT_EQ(guarda("014.pan").find(con_color), std::string::npos);
  r.Limpia();
  ASSERT_EQ(r.Decodifica(st, c / "002.pan", "PAN", 0), Res_Leido);
  EXPECT_NE(guarda("015.pan").find(con_color), std::string::npos);
  // A page that fails to open leaves the state of the page still open: a
  // colourless one cut short, or one with colours whose stream breaks, or
  // whose coordinate leaves 16 bits.
  Escribe(c / "003.pan", Archivo("", Cabecera_Pagina(3, 1, 0).bs({33, 1})));
  Escribe(c / "004.pan", Archivo("", Cabecera_Pagina(4, 1, 0).bs({21, 255, 33, 1, 1, 44})));
  Bytes lejos = Cabecera_Pagina(5, 1, 0).bs({21, 255, 33, 1, 1});
  for (int k = 0; k < 260; ++k) lejos.bs({31, 0x7F, 0});
  Escribe(c / "005.pan", Archivo("", lejos.bs({33, 1, 1, 0})));
  for (const char* roto : {"003.pan", "004.pan", "005.pan"}) {
    SCOPED_TRACE(roto);
    Registros x;
    EXPECT_EQ(x.Decodifica(st, c / roto), Res_Corrupto);
    EXPECT_NE(guarda("016.pan").find(con_color), std::string::npos);
  }
  ASSERT_EQ(r.Decodifica(st, c / "001.pan"), Res_Leido);
  for (const char* roto : {"003.pan", "004.pan", "005.pan"}) {
    SCOPED_TRACE(roto);
    Registros x;
    EXPECT_EQ(x.Decodifica(st, c / roto), Res_Corrupto);
    EXPECT_EQ(guarda("017.pan").find(con_color), std::string::npos);
  }
}

TEST(Codec, ReportedAndWrittenVariants) {
  Carpeta c;
  Estado_Px15 st;
  Simbolo_En(c, "004.SIM", 4, Linea(0, 0, 1, 1));
  Escribe(c / "001.pan", Archivo("", Cabecera_Pagina(1, 1, 1).b(115).w(0x0F0F).bs({22, 0, 103, 4, 0})));
  Registros r;
  ASSERT_EQ(r.Decodifica(st, c / "001.pan"), Res_Leido);
  EXPECT_EQ(r.modelo, 1);           // the page's own variant
  EXPECT_EQ(st.Modelo_Actual, 0);   // the symbol read last
  ASSERT_EQ(r.Codifica(st, c / "002.pan", "PAN", 0), Res_Escrito);
  EXPECT_EQ(Lee(c / "002.pan").substr(4, 2), "64");
}

}  // namespace

namespace {

TEST(Tabla, EachSymbolIsReadOncePerCall) {
  Carpeta c;
  Estado_Px15 st;
  Tabla_Simbolos tabla(10);
  Simbolo_En(c, "005.SIM", 5, Linea(0, 0, 1, 1));
  Simbolo* cinco = Busca_Simbolo(tabla, 5, c.dir.string() + "/", st);
  ASSERT_NE(cinco, nullptr);
  std::filesystem::remove(c / "005.SIM");
  EXPECT_EQ(Busca_Simbolo(tabla, 5, c.dir.string() + "/", st), cinco);
  EXPECT_EQ(Busca_Simbolo(tabla, 6, c.dir.string() + "/", st), nullptr);
  Simbolo_En(c, "006.SIM", 6, Linea(0, 0, 1, 1));
  EXPECT_EQ(Busca_Simbolo(tabla, 6, c.dir.string() + "/", st), nullptr);

  // A symbol holding itself binds that instance to its own entry.
  Simbolo_En(c, "007.SIM", 7, Instancia(3, 3, 7).add(Linea(0, 0, 2, 2)));
  Simbolo* siete = Busca_Simbolo(tabla, 7, c.dir.string() + "/", st);
  ASSERT_NE(siete, nullptr);
  auto& primera = *siete->Entidades.begin();
  EXPECT_EQ(std::get<Fig_Llamada>(primera.Fig).simbolo, siete);
  // Its instance is measured before it is bound: the unbound 62 x 15 box.
  EXPECT_EQ(siete->Extension, (Caja{3, 3, 65, 18}));

  // A stream that breaks after three entities keeps them, with error 16.
  Simbolo_En(c, "008.SIM", 8, Linea(0, 0, 1, 1).add(Linea(0, 0, 1, 1)).add(Linea(0, 0, 1, 1)).add(Bytes().b(3)));
  Simbolo* ocho = Busca_Simbolo(tabla, 8, c.dir.string() + "/", st);
  ASSERT_NE(ocho, nullptr);
  EXPECT_EQ(ocho->Entidades.Cuenta(), 3u);
  EXPECT_EQ(ocho->Error, 16);
  EXPECT_EQ(tabla.Cuenta(), 4u);
}

TEST(Documento, NodeBlocksAndColourMaps) {
  Estado_Px15 st;
  Documento_Pantalla d;
  Inicia_Documento(d, st);
  Entidad_Pantalla e;
  Crea_Entidad(e, Clase::Linea, Atributos_Defecto());
  for (int i = 0; i < 101; ++i) EXPECT_EQ(Inserta_Entidad(d, e), i + 1);
  EXPECT_EQ(d.Entidades.Bloques(), 2u);
  while (d.Entidades.Borra_Nodo() > 0) {
  }
  EXPECT_EQ(d.Entidades.Bloques(), 0u);

  EXPECT_EQ(Color_CNC(Gris_Claro), 7);
  EXPECT_EQ(Color_CNC(Gris_Oscuro), 8);
  EXPECT_EQ(Color_CNC(Negro), 0);
  EXPECT_EQ(Color_VB(23), Negro);
  EXPECT_EQ(Color_VB(31), Rgb(100, 0, 0));
  EXPECT_EQ(Color_VB(40), 40u);
  EXPECT_EQ(Color_CNC(0x123456), 0x123456);
}

}  // namespace

}  // namespace test_codec

// The text table and its lookup: the three banks, the language bases, the
// completeness of the compiled table and the behaviour on a missing number.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "TextosRecurso.h"

namespace test_textos {

using pic::Texto_Recurso;

namespace {

// Every number the editor's windows, menus, messages and lookups ask for.
std::vector<int32_t> Numeros_Usados() {
  // These are inclusive ranges of text numbers. Their total, 782, is asserted by the first test,
  // so any change to a range must update that count.
  const std::vector<std::pair<int32_t, int32_t>> rangos = {
      {50, 110},    {300, 315},   {316, 363},   {400, 415},   {495, 497},   {500, 606},   {900, 925},
      {1000, 1006}, {1050, 1066}, {1100, 1176}, {1300, 1325}, {1400, 1401}, {2000, 2001}, {2010, 2020},
      {2025, 2026}, {2030, 2031}, {2050, 2112}, {2300, 2348}, {2400, 2402}, {2410, 2414}, {2430, 2447},
      {2460, 2473}, {2475, 2477}, {2480, 2482}, {2485, 2496}, {2500, 2503}, {2510, 2511}, {2600, 2605},
      {2620, 2629}, {2640, 2642}, {2650, 2650}, {2800, 2818}, {2850, 2859}, {2880, 2888}, {2900, 2929},
      {3000, 3011}, {3100, 3115}, {3150, 3158}, {3170, 3171}, {3200, 3207}, {3300, 3302},
      {3600, 3619}, {3620, 3630}, {3640, 3647}, {3700, 3700}, {9400, 9404}};
  std::vector<int32_t> n;
  // Each pair expands to every number from a to b inclusive, so {2650, 2650} adds exactly one.
  for (auto [a, b] : rangos)
    for (int32_t i = a; i <= b; ++i) n.push_back(i);
  return n;
}

}  // namespace

// The compiled table must match Numeros_Usados exactly: no number twice, no number outside the
// list, and every listed number present. Each text must also be non-empty in all three banks.
TEST(TablaTextos, EveryUsedNumberHasATextInAllThreeBanksAndNoOtherNumberExists) {
  const auto usados = Numeros_Usados();
  ASSERT_EQ(usados.size(), 782u);
  const std::set<int32_t> esperados(usados.begin(), usados.end());

  std::set<int32_t> presentes;
  for (const auto& fila : pic::Tabla_Textos()) {
    EXPECT_TRUE(presentes.insert(fila.numero).second) << "number twice: " << fila.numero;
    EXPECT_TRUE(esperados.count(fila.numero)) << "number nobody uses: " << fila.numero;
    for (int b = 0; b < 3; ++b) {
      EXPECT_FALSE(fila.textos[b].empty()) << fila.numero << " bank " << b;
      // Rows are tab-separated, as the AnalizaTabla test shows, so a tab inside a text would shift
      // the fields after it.
      EXPECT_EQ(fila.textos[b].find(u'\t'), std::u16string::npos) << fila.numero;
    }
  }
  for (int32_t n : usados) {
    EXPECT_TRUE(presentes.count(n)) << "missing number: " << n;
    // The check is repeated through Texto_Recurso for each base, so the lookup as well as the raw
    // table finds every number.
    for (int16_t base : {0, 10000, 20000}) EXPECT_FALSE(Texto_Recurso(n, base).empty()) << n;
  }
}

// traducido[2] must be false exactly for 1000, 2650, 925 and 400 to 415, and true for every other
// row.
TEST(TablaTextos, ChineseBankIsMarkedForReviewExceptTextsGivenAsTheyStand) {
  for (const auto& fila : pic::Tabla_Textos()) {
    const bool dado = fila.numero == 1000 || fila.numero == 2650 || fila.numero == 925 ||
                      (fila.numero >= 400 && fila.numero <= 415);
    EXPECT_EQ(fila.traducido[2], !dado) << fila.numero;
  }
}

// Base 0 reads the Spanish bank and 10000 the English one, taking each text exactly, trailing
// blanks included.
TEST(TextoRecurso, LooksUpTheBankOfTheLanguageBase) {
  struct Caso {
    int32_t numero;
    std::u16string es, en;
  };
  const Caso casos[] = {
      {3170, u"Fila", u"Row"},
      {3171, u"Columna", u"Column"},
      {1302, u"Aceptar", u"Ok"},
      {542, u"No se ha encontrado el archivo de ayuda", u"Help file not found"},
      {1137, u"Igualar ", u"Equal "},  // the trailing blank is part of the text
      {2918, u"¿Desea continuar?", u"¿Continue?"},
      {901, u"Cerrar Polilínea", u"Close polyline"},
      {1165, u"Temas de ayuda", u"Help contents"},
      {1176, u"Mostrar identificadores de Objeto", u"Show object ID"},
      {3200, u"Importar y convertir archivos de texto", u"Import and convert texts files"},
      // the bitmap entry keeps its Spanish description in the English bank
      {2026, u"Páginas DEF ZERBO 3710/15 (*.def)|*.def|Mapa de bits de Windows (*.bmp)|*.bmp",
       u"DEF Pages ZERBO 3710/15 (*.def)|*.def|Mapa de bits de Windows (*.bmp)|*.bmp"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Texto_Recurso(c.numero, 0), c.es) << c.numero;
    EXPECT_EQ(Texto_Recurso(c.numero, 10000), c.en) << c.numero;
  }
  EXPECT_EQ(Texto_Recurso(3170, 20000), u"行");
  // Number 1000 reads the same in all three banks, while 2650 names a different file per bank.
  for (int16_t base : {0, 10000, 20000}) EXPECT_EQ(Texto_Recurso(1000, base), u"PICTARO 15");
  EXPECT_EQ(Texto_Recurso(2650, 0), u"Pictaro15_Help_SP.chm");
  EXPECT_EQ(Texto_Recurso(2650, 10000), u"Pictaro15_Help_ENG.chm");
  EXPECT_EQ(Texto_Recurso(2650, 20000), u"Pictaro15_Help_CHN.chm");
}

// Every base tried here, none of them 0, 10000 or 20000, becomes 10000. This includes 9999 just
// below a valid base, and negative values.
TEST(TextoRecurso, UnknownLanguageBaseReadsAsEnglish) {
  for (int16_t base : {int16_t{1}, int16_t{-10000}, int16_t{30000}, int16_t{9999}}) {
    EXPECT_EQ(pic::Base_Efectiva(base), 10000) << base;
    EXPECT_EQ(Texto_Recurso(3170, base), u"Row") << base;
  }
}

// A number absent from the table shows as itself in brackets, negatives included. Existe_Texto
// lets a caller test for a number first.
TEST(TextoRecurso, MissingNumberShowsPlaceholder) {
  EXPECT_EQ(Texto_Recurso(111, 0), u"[111]");
  EXPECT_EQ(Texto_Recurso(-5, 10000), u"[-5]");
  EXPECT_EQ(Texto_Recurso(2147483647, 20000), u"[2147483647]");  // no overflow with the bank base
  EXPECT_FALSE(pic::Existe_Texto(111));
}

// Each row holds a number, three texts and a list of bank codes. A code marks a bank as
// translated, so "es zh" sets traducido[0] but not traducido[1].
TEST(AnalizaTabla, MalformedRowsAreReportedAndLeftOut) {
  std::vector<int> errores;
  const auto filas = pic::Analiza_Tabla_Textos(
      "# comment\n"
      "12\ta\tb\tc\tzh\r\n"
      "x1\ta\tb\tc\t\n"        // number that is no number
      "13\ta\tb\tc\n"          // a field missing
      "14\ta\tb\tc\tfr\n"      // unknown bank code
      "\n"
      "10\tá\tb\t中\tes zh",    // last line without line end
      &errores);
  // Only rows 12 and 10 survive. The "# comment" line and the blank line are skipped without an
  // error, and the "\r\n" ending is accepted.
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].numero, 10);  // ordered by number
  EXPECT_EQ(filas[0].textos[0], u"á");
  EXPECT_EQ(filas[0].textos[2], u"中");
  EXPECT_TRUE(filas[0].traducido[0]);
  EXPECT_FALSE(filas[0].traducido[1]);
  EXPECT_EQ(filas[1].numero, 12);
  // Errors are 1-based line numbers in the input: 3, 4 and 5 are the bad number, the missing field
  // and the unknown code.
  EXPECT_EQ(errores, (std::vector<int>{3, 4, 5}));
}

}  // namespace test_textos

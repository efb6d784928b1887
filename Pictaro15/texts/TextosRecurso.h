// The editor's numbered user-interface texts: three banks (Spanish at base 0,
// English at 10000, Simplified Chinese at 20000) of the same text numbers,
// compiled into the program from textos.tsv. Every window, menu, message and
// value name reads its words through Texto_Recurso.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pic {

inline constexpr int16_t kBaseEspanol = 0;
inline constexpr int16_t kBaseIngles = 10000;
inline constexpr int16_t kBaseChino = 20000;

// The bank base actually used for a Base_Idioma value: 0, 10000 and 20000
// stand for themselves, anything else reads as the English bank.
int16_t Base_Efectiva(int16_t base_idioma);

// The text of `numero` (its Spanish-bank number) in the bank of `base_idioma`.
// A number that is not in the table gives the visible placeholder "[numero]"
// instead of failing, so a missing text shows on screen but never stops the
// program.
std::u16string Texto_Recurso(int32_t numero, int16_t base_idioma);

// True when `numero` has a text in the table.
bool Existe_Texto(int32_t numero);

// One row of the table as compiled in. `traducido` lists, per bank
// (0 Spanish, 1 English, 2 Chinese), whether the wording is our own
// translation still to be reviewed rather than wording given to us.
struct FilaTexto {
  int32_t numero = 0;
  std::u16string textos[3];
  bool traducido[3] = {false, false, false};
};

// Every row, ordered by number.
const std::vector<FilaTexto>& Tabla_Textos();

// Parses the table's text form (one row a line: number, Spanish, English,
// Chinese, and the banks translated, separated by tabs; "#" starts a comment
// line). Rows that do not parse are reported in `errores` (line numbers) and
// left out. Exposed for the tests of the data file itself.
std::vector<FilaTexto> Analiza_Tabla_Textos(std::string_view utf8, std::vector<int>* errores = nullptr);

}  // namespace pic

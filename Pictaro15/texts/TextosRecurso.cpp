/*
 * Parses the embedded tab-separated text table into rows sorted by number and answers lookups by
 * binary search over that vector. Tabla_Textos owns the parsed vector. Busca depends on its order,
 * which the final sort in Analiza_Tabla_Textos establishes. Texto_Recurso picks one of a row's
 * three texts by turning the effective base into an index, and gives a placeholder for a number
 * with no row.
 */
#include "TextosRecurso.h"

#include <algorithm>
#include <charconv>

#include "Cp1252.h"

namespace pic {

// Generated at build time from textos.tsv (embed_table.cmake).
extern const char kTablaTextosUtf8[];
extern const std::size_t kTablaTextosUtf8Size;

namespace {

// Always gives at least one part: an empty line gives one empty part and a trailing separator a
// trailing empty part, so "a\tb\t" gives three.
std::vector<std::string_view> Divide(std::string_view linea, char separador) {
  std::vector<std::string_view> partes;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t p = linea.find(separador, inicio);
    if (p == std::string_view::npos) {
      partes.push_back(linea.substr(inicio));
      return partes;
    }
    partes.push_back(linea.substr(inicio, p - inicio));
    inicio = p + 1;
  }
}

}  // namespace

std::vector<FilaTexto> Analiza_Tabla_Textos(std::string_view utf8, std::vector<int>* errores) {
  std::vector<FilaTexto> filas;
  int numero_linea = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t fin = utf8.find('\n', pos);
    if (fin == std::string_view::npos) fin = utf8.size();
    std::string_view linea = utf8.substr(pos, fin - pos);
    pos = fin + 1;
    // Counted before the blank and comment checks, so reported numbers are the file's own line
    // numbers, starting at 1.
    ++numero_linea;
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    if (linea.empty() || linea.front() == '#') continue;

    const auto campos = Divide(linea, '\t');
    FilaTexto fila;
    bool valida = campos.size() == 5;
    if (valida) {
      const auto [p, ec] = std::from_chars(campos[0].data(), campos[0].data() + campos[0].size(), fila.numero);
      // The whole first field must be the number, so "12a" or a negative value invalidates the
      // row.
      valida = ec == std::errc() && p == campos[0].data() + campos[0].size() && fila.numero >= 0;
    }
    if (valida) {
      for (int b = 0; b < 3; ++b) fila.textos[b] = px::utf8_to_utf16(campos[1 + b]);
      // Marks are split at single blanks; empty marks from repeated blanks are ignored, and any
      // unknown mark invalidates the row.
      for (std::string_view marca : Divide(campos[4], ' ')) {
        if (marca == "es") fila.traducido[0] = true;
        else if (marca == "en") fila.traducido[1] = true;
        else if (marca == "zh") fila.traducido[2] = true;
        else if (!marca.empty()) valida = false;
      }
    }
    if (!valida) {
      if (errores) errores->push_back(numero_linea);
      continue;
    }
    filas.push_back(std::move(fila));
  }
  // The stable sort keeps rows with the same number in file order, and Busca, landing on the first
  // of them, returns the earliest.
  std::stable_sort(filas.begin(), filas.end(),
                   [](const FilaTexto& a, const FilaTexto& b) { return a.numero < b.numero; });
  return filas;
}

const std::vector<FilaTexto>& Tabla_Textos() {
  // Parsed once on first use and never changed afterwards.
  static const std::vector<FilaTexto> tabla =
      Analiza_Tabla_Textos(std::string_view(kTablaTextosUtf8, kTablaTextosUtf8Size));
  return tabla;
}

int16_t Base_Efectiva(int16_t base_idioma) {
  return base_idioma == kBaseEspanol || base_idioma == kBaseChino ? base_idioma : kBaseIngles;
}

namespace {

const FilaTexto* Busca(int32_t numero) {
  const auto& tabla = Tabla_Textos();
  const auto it = std::lower_bound(tabla.begin(), tabla.end(), numero,
                                   [](const FilaTexto& f, int32_t n) { return f.numero < n; });
  // Gives null both past the end and when the first row not below numero has another number.
  return it != tabla.end() && it->numero == numero ? &*it : nullptr;
}

}  // namespace

bool Existe_Texto(int32_t numero) { return Busca(numero) != nullptr; }

std::u16string Texto_Recurso(int32_t numero, int16_t base_idioma) {
  const FilaTexto* fila = Busca(numero);
  if (!fila) {
    const std::string n = std::to_string(numero);
    return u"[" + std::u16string(n.begin(), n.end()) + u"]";
  }
  // Dividing the effective base by 10000 gives index 0, 1 or 2; base 20000 reads textos[2].
  return fila->textos[Base_Efectiva(base_idioma) / 10000];
}

}  // namespace pic

/*
 * Converts between colour values and their localized names using a 32-entry palette; names come
 * from two resource blocks, and lookups in both directions compare names by position in the
 * palette.
 */
#include "properties/Colores.h"

#include "TextosRecurso.h"
#include "Valores_Rejilla.h"

namespace pic {

namespace {
constexpr std::u16string_view kBlancos = u"      ";
}  // namespace

std::u16string Nombre_Indice_Color(int32_t indice, int16_t base_idioma) {
  if (indice < 0 || indice > 31) return {};
  // Indices 0 to 15 read resources 300 to 315 and 16 to 31 read 400 to 415; any other index gives
  // an empty name.
  return Texto_Recurso(indice < 16 ? 300 + indice : 400 + indice - 16, base_idioma);
}

std::u16string Nombre_Color(int32_t color, const Paleta_Colores& paleta, int16_t base_idioma) {
  // Every result starts with the six blanks, so a colour missing from the palette yields only the
  // blanks; the first matching palette entry names the colour.
  std::u16string texto(kBlancos);
  for (int32_t i = 0; i < 32; ++i) {
    if (static_cast<int32_t>(paleta[static_cast<size_t>(i)]) == color) {
      texto += Nombre_Indice_Color(i, base_idioma);
      break;
    }
  }
  return texto;
}

int32_t Valor_Color(std::u16string_view nombre, const Paleta_Colores& paleta, int16_t base_idioma) {
  // The blanks that Nombre_Color prepends are stripped before comparing; a name that matches no
  // entry gives 0.
  const std::u16string_view buscado = sin_blancos(nombre);
  for (int32_t i = 0; i < 32; ++i)
    if (Nombre_Indice_Color(i, base_idioma) == buscado) return static_cast<int32_t>(paleta[static_cast<size_t>(i)]);
  return 0;
}

}  // namespace pic

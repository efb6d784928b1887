// Colour names of the property grids. Records hold a colour's RGB value (red
// in the low byte), the grids show the name of the palette entry holding that
// value after six blanks (where the swatch is painted).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pic {

using Paleta_Colores = std::array<uint32_t, 32>;

// The name of palette index 0..31 in the UI language (texts 300..315 and
// 400..415); the empty text outside.
std::u16string Nombre_Indice_Color(int32_t indice, int16_t base_idioma);

// Six blanks and the name of the lowest palette index whose value equals
// `color`; six blanks alone when none does.
std::u16string Nombre_Color(int32_t color, const Paleta_Colores& paleta, int16_t base_idioma);

// The palette value of the first index (0 to 31) whose name equals `nombre`
// with its leading and trailing blanks removed (exact, case counts, names of
// the current UI language only); 0 when none does.
int32_t Valor_Color(std::u16string_view nombre, const Paleta_Colores& paleta, int16_t base_idioma);

}  // namespace pic

// CNC texts: the encoded text record handed to the font library, its two
// writers, the width and alignment rules of texts with wide characters,
// measuring and drawing a text, and colour to palette index.
//
// Encoding: a code 0..255 takes one slot; a maximal run of UTF-16 units above
// 255 is 0xF4, then low byte and high byte of each unit, then 0x00 0xF5; one
// 0 slot ends the text and is counted in Longitud. A writer never goes past
// the 256 slots: it stops before the character that would leave no room for
// closing an open run and the final 0, and cuts the text to what it encoded.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fontspx15/Cadena_CNC.h"
#include "render/Estado_Vista.h"

namespace pic {

struct Contexto_Dibujo;
struct Lienzo;

// Encodes `texto` into `cadena` (zero-filled first). Cuts `texto` to the
// characters encoded. For a text with CJK characters (U+4E00..U+9FA5) the
// cell height becomes 16 and the cell width the average width.
void Codifica_Cadena_CNC(Cadena_CNC& cadena, std::u16string& texto, int32_t& alto_celda, float& ancho_celda);

// The same; for a text with CJK characters it also recomputes x for the
// alignment (0 left, 1 right, 2 centred) between left and right.
void Codifica_Cadena_CNC_Alineada(Cadena_CNC& cadena, std::u16string& texto, int32_t& alto_celda,
                                  int32_t& ancho_celda, int32_t& x, int32_t izquierda, int32_t derecha,
                                  int32_t alineacion, int16_t margen, const Factor& zoom);

void Posicion_Texto_Alineado(std::u16string_view texto, int32_t& alto_celda, int32_t& ancho_celda, int32_t& x,
                             int32_t izquierda, int32_t derecha, int32_t alineacion, int16_t margen,
                             const Factor& zoom);

void Ancho_Medio_Caracter(std::u16string_view texto, int32_t& alto_celda, float& ancho_medio);

// Measures (`solo_medir`) or draws a text at canvas point (x, y) in the
// colour; leaves the extent in vista.Extension_Texto. Sizes outside 0..2
// count as 0. An empty text does nothing.
void Dibuja_Texto(Contexto_Dibujo& ctx, std::u16string_view texto, int16_t tamano, bool solo_medir, Lienzo* lienzo,
                  int32_t x, int32_t y, uint32_t color);
// Measuring alone needs only the view.
void Mide_Texto(Estado_Vista& vista, std::u16string_view texto, int16_t tamano);

// The first palette index whose colour equals `color`, 0 when none does.
int32_t Indice_Color(const std::array<uint32_t, 32>& paleta, uint32_t color);

}  // namespace pic

// Names and help lines of property-grid rows and of property values, in the
// user-interface language. Each lookup maps its argument onto a numbered text
// (TextosRecurso.h) and gives the empty text, without reading the table, for
// an argument outside its table. `base_idioma` is the Base_Idioma in force.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pic {

// ---- Page property grid and page-side words ----
std::u16string Nombre_Propiedad_PAN(int16_t n, int16_t base_idioma);       // rows 1..62
std::u16string Ayuda_Propiedad_PAN(int16_t k, int16_t base_idioma);        // help lines 1..49
std::u16string Nombre_Tipo_Linea(int16_t tipo, int16_t base_idioma);       // 0..5
std::u16string Nombre_Referencia_Texto(int16_t tipo, int16_t base_idioma); // 0..2
// Entity text sizes run 0..2 on the page canvas, widget text sizes 1..3 on the
// widget canvas: `lienzo_pagina` is true while the page canvas (PicPAN) is the
// active canvas.
std::u16string Nombre_Tamano_Texto(int16_t tamano, bool lienzo_pagina, int16_t base_idioma);
// 1 / 2: one / several entities; 101 / 102: one / several widgets.
std::u16string Texto_Seleccionados(int16_t codigo, int16_t base_idioma);
std::u16string Nombre_Idioma(int32_t columna, int16_t base_idioma);         // text-file languages 0..11
std::u16string Texto_Empaquetado(int16_t paso, int16_t base_idioma);        // 1..16
std::u16string Texto_Error_Imagen(int16_t resultado, int16_t base_idioma);  // 1..3

// ---- Widget property grid ----
// Keys are compared exactly (case and blanks included); unknown keys give "".
std::u16string Nombre_Propiedad_WGT(std::u16string_view clave, int16_t base_idioma);
// `grafico` is the 16-bit Boolean of the grid: -1 when the widget can show a
// graphic in place of its text; only -1 counts as true.
std::u16string Ayuda_Propiedad_WGT(std::u16string_view clave, int16_t grafico, int16_t base_idioma);

std::u16string Nombre_Tipo_Grafico(int16_t v, int16_t base_idioma);  // 0 text, 1 symbol, 2 image
std::u16string Nombre_Alineacion(int32_t v, int16_t base_idioma);
std::u16string Nombre_Categoria(int16_t v, int16_t base_idioma);
std::u16string Nombre_Formato(int32_t v, int16_t base_idioma);
std::u16string Nombre_Marco(int32_t v, int16_t base_idioma);
std::u16string Nombre_Tipo_Barra(int32_t v, int16_t base_idioma);
std::u16string Nombre_Tipo_Imagen(int32_t v, int16_t base_idioma);
std::u16string Nombre_Margen(int32_t v, int16_t base_idioma);
std::u16string Nombre_Tipo_Widget(int32_t v, int16_t base_idioma);
std::u16string Nombre_Estado(int16_t v, int16_t base_idioma);

}  // namespace pic

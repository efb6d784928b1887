/*
 * Keeps the text entry's text within its rules: cuts and filters a text while keeping its cursor,
 * formats the count of characters left, inserts one character, and places the cells of a grid of
 * twelve columns.
 */
#include "pickers/Texto_Entrada.h"

#include <algorithm>

namespace pic {

Texto_Ajustado Ajusta_Texto(const Tablas_Caracteres& tablas, std::u16string_view texto, int32_t cursor) {
  Texto_Ajustado r;
  cursor = std::clamp<int32_t>(cursor, 0, static_cast<int32_t>(texto.size()));
  const std::u16string_view cortado = texto.substr(0, std::min<size_t>(texto.size(), kMaxTexto));
  int32_t nuevo_cursor = std::min<int32_t>(cursor, static_cast<int32_t>(cortado.size()));
  for (size_t i = 0; i < cortado.size(); ++i) {
    const char16_t c = cortado[i];
    // Dropped are NUL and any character above 0xFF missing from Tabla_Windows_CNC; each one
    // dropped before the old cursor pulls it back one, so "a\0b" with cursor 3 gives "ab" and
    // cursor 2.
    const bool fuera = c == 0 || (c > 0xFF && !tablas.Tabla_Windows_CNC.count(c));
    if (fuera) {
      if (static_cast<int32_t>(i) < cursor) --nuevo_cursor;
      continue;
    }
    r.texto += c;
  }
  r.cursor = std::clamp<int32_t>(nuevo_cursor, 0, static_cast<int32_t>(r.texto.size()));
  return r;
}

Cuenta_Restante Restantes(std::u16string_view texto) {
  const int32_t n = kMaxTexto - static_cast<int32_t>(texto.size());
  Cuenta_Restante c;
  const int32_t a = n < 0 ? -n : n;
  std::u16string d;
  // The absolute value's digits, padded to two, so 5 left gives "05", none gives "00" and three
  // over gives "-03".
  for (int32_t v = a; v > 0; v /= 10) d.insert(d.begin(), static_cast<char16_t>(u'0' + v % 10));
  while (d.size() < 2) d.insert(d.begin(), u'0');
  c.texto = (n < 0 ? u"-" : u"") + d;
  // Palette 2 above 20 left, 6 for 11 to 20, 12 for 10 or fewer, over the limit included.
  c.paleta = n > 20 ? 2 : n >= 11 ? 6 : 12;
  return c;
}

Texto_Ajustado Inserta_Caracter(std::u16string_view texto, int32_t p, char16_t c) {
  p = std::clamp<int32_t>(p, 0, static_cast<int32_t>(texto.size()));
  Texto_Ajustado r;
  r.texto = std::u16string(texto.substr(0, static_cast<size_t>(p))) + c + std::u16string(texto.substr(static_cast<size_t>(p)));
  r.cursor = p + 1;
  return r;
}

// Cell i sits in column i % 12 and row i / 12 on a 28 x 22 pitch, so i = 13 is at (30, 24); its
// frame is one pixel larger on each side.
Caja_Celda Celda_Especial(int32_t i) { return {2 + 28 * (i % 12), 2 + 22 * (i / 12), 27, 21}; }
Caja_Celda Marco_Especial(int32_t i) {
  const Caja_Celda c = Celda_Especial(i);
  return {c.x - 1, c.y - 1, 29, 23};
}

}  // namespace pic

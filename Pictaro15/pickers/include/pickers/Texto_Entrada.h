// The text entry dialog without its window: what the caller and the dialog
// share, the change handling of the text box (at most 64 characters, only
// characters up to U+00FF and the control's special characters), the
// insertion of a special character and the places of the character cells.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "render/Tablas_Caracteres.h"

namespace pic {

// The dialog object's members, kept after it closes: the text tool and the
// grid's text editor share one.
struct Estado_FrmTexto {
  std::u16string CadTexto;  // in: the text shown; out: the accepted text in the control's characters
  bool DeProp = false;      // opened from the page grid: acceptance writes row "46a"
  bool Cancel = false;      // cancelled, or accepted empty
};

inline constexpr int32_t kMaxTexto = 64;

// The text box after a change: cut to 64 characters, characters above U+00FF
// that are not special characters (and U+0000) removed, the caret moved back
// by the characters removed before it and kept within the text.
struct Texto_Ajustado {
  std::u16string texto;
  int32_t cursor = 0;
};
Texto_Ajustado Ajusta_Texto(const Tablas_Caracteres& tablas, std::u16string_view texto, int32_t cursor);

// The remaining count (64 - length), with at least two digits ("-06" below
// zero), and its palette entry: 2 above 20, 6 from 11 to 20, 12 at 10 and below.
struct Cuenta_Restante {
  std::u16string texto;
  int32_t paleta = 2;
};
Cuenta_Restante Restantes(std::u16string_view texto);

// The character inserted after position p (the end of the selection): the
// text's first p characters, the character, the rest; the caret after it.
Texto_Ajustado Inserta_Caracter(std::u16string_view texto, int32_t p, char16_t c);

// The cell of special character i (81 in the map's order): 27 x 21 at
// (2 + 28 (i mod 12), 2 + 22 (i div 12)) pixels; its frame 29 x 23 one pixel
// up and left.
struct Caja_Celda {
  int32_t x, y, ancho, alto;
};
Caja_Celda Celda_Especial(int32_t i);
Caja_Celda Marco_Especial(int32_t i);

}  // namespace pic

// Drawing the whole page, and drawing the symbol being inserted.
#pragma once
#include <cstdint>

namespace pic {

struct Contexto_Dibujo;
struct Lienzo;

// Clears the canvas to the page background, draws every entity in list order
// with its selection marks right after it, the grid when shown, and puts the
// cursor cross back. Entities whose first two points leave -15000..15000 are
// skipped. The canvas ends in copy mode with the select tool unless
// `mantiene_xor`, in the XOR mode of the tool colour otherwise.
void Dibuja_Pantalla(Contexto_Dibujo& ctx, Lienzo& lienzo, bool mantiene_xor);

// Draws Lista_Simbolo: `modo` 0 as an XOR preview, any other value for good.
// Arc members get their arc geometry written back.
void Dibuja_Simbolo(Contexto_Dibujo& ctx, int16_t modo, Lienzo& lienzo);

}  // namespace pic

// Painting glyphs and background cells pixel by pixel into a memory canvas.
#pragma once

#include <cstdint>

#include "Fuentes.h"

namespace px::gdi {
class DC;
}

namespace fontspx15 {

// Fills columns x .. x + width - 1 and rows y .. y + height - 1 of the canvas
// with the palette colour; nothing when the colour is kSinColor. Only the part
// inside the canvas is painted.
void RellenarFondo(px::gdi::DC& canvas, int64_t x, int64_t y, int64_t width, int64_t height, uint32_t color);

// Paints one glyph of width x height pixels at (x, y): 1 bits in the
// foreground, 0 bits in the background; a colour of kSinColor leaves those
// pixels as they are. Rows are bytesPerRow apart; bitOffset moves the first
// pixel of each row on by that many bits.
void PintarCaracter(px::gdi::DC& canvas, int64_t x, int64_t y, uint32_t width, uint32_t height,
                    const uint8_t* glyph, uint32_t bytesPerRow, uint32_t bitOffset, uint32_t foreground,
                    uint32_t background);

// Paints `count` codes (bytes, or 16-bit units low byte first for word slots)
// from (x, y) to the right in the slot's font and colours. A code without a
// glyph in the font leaves a background cell. Nothing happens for a slot
// without a font or a count of 0.
void PintarCadena(px::gdi::DC& canvas, const uint8_t* codes, uint32_t count, int64_t x, int64_t y,
                  const Opciones_Texto& slot);

}  // namespace fontspx15

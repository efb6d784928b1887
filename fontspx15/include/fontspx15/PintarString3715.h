// The export of libfontspx15.so. The editor loads the library by name at the
// first text it draws and looks the entry up by this exact name.
#pragma once

#include <cstdint>

#include "fontspx15/Cadena_CNC.h"

namespace px::gdi {
class DC;
}

#define FONTSPX15_EXPORT __attribute__((visibility("default")))

// Paints an encoded text.
//   target         device context the text ends up on
//   record         the encoded text (read during the call only)
//   size           1, 2, 3: cells of 8 x 16, 16 x 32, 24 x 48 (others are clamped)
//   foreground     palette index 0..31 of the glyph pixels, -1 for none
//   background     palette index 0..31 of the cell background, -1 for transparent
//   unused         not read
//   x, y           mode 1: top-left of the target rectangle; else where the text
//                  starts inside the memory canvas
//   canvasWidth, canvasHeight  size of the memory canvas in pixels
//   mode           1: stretch the canvas into the target rectangle with the key
//                  colour RGB(100, 200, 100) transparent; else copy it opaque to (0, 0)
//   targetWidth, targetHeight  the target rectangle's size (mode 1)
//   fontSet        low 16 bits: 1 the Liberation fonts, anything else the cnc fonts
// Always answers 0.
extern "C" FONTSPX15_EXPORT int32_t PintarString3715(px::gdi::DC* target, const Cadena_CNC* record, int32_t size,
                                    int32_t foreground, int32_t background, int32_t unused, int32_t x,
                                    int32_t y, int32_t canvasWidth, int32_t canvasHeight, int32_t mode,
                                    int32_t targetWidth, int32_t targetHeight, int32_t fontSet);

// The entry's type, for callers that look it up with dlsym.
using PintarString3715_t = decltype(&PintarString3715);

// Library file and entry names.
inline constexpr const char* kFontspx15Library = "libfontspx15.so";
inline constexpr const char* kFontspx15Entry = "PintarString3715";

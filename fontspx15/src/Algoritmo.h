// Painting one encoded CNC text: the code stream of a Cadena_CNC record is
// split into byte runs and 16-bit runs, painted glyph by glyph into a memory
// canvas filled with the key colour, and the canvas is copied to the target.
#pragma once

#include <array>
#include <cstdint>

#include "Fuentes.h"
#include "fontspx15/Cadena_CNC.h"
#include "gdi/Dc.h"

namespace fontspx15 {

// The transparent colour of the memory canvas: RGB(100, 200, 100).
inline constexpr px::gdi::COLORREF kColorClave = 0x0064C864;

// Palette argument meaning "none".
inline constexpr int32_t kSinIndice = -1;

// The arguments of one painting call.
struct Argumentos {
    px::gdi::DC* target = nullptr;
    const Cadena_CNC* record = nullptr;
    int32_t size = 1;         // 1..3; other values are clamped
    int32_t foreground = 0;   // palette index or -1
    int32_t background = -1;  // palette index or -1
    int32_t x = 0;
    int32_t y = 0;
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    int32_t mode = 1;         // 1: stretched, key colour transparent; else opaque at (0, 0)
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    int32_t fontSet = 0;      // low 16 bits: 1 the Liberation set, anything else the cnc set
};

// The working state of one call.
struct EstadoPintor {
    px::gdi::DC* target = nullptr;
    px::gdi::DCPtr canvas;
    px::gdi::HBITMAP bitmap;
    int32_t x = 0;
    int32_t y = 0;
    int32_t mode = 0;
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    Ranuras slots{};
    std::array<uint8_t, 512> run{};
};

// True when a 16-bit run of the text holds a unit in U+4E00..U+9FA5.
bool TieneChino(const uint8_t* bytes, uint32_t count);

// Paints the text; always answers 0.
int32_t PintarTexto(const Argumentos& args);

}  // namespace fontspx15

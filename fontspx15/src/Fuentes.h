// The constant tables of the CNC fonts: the ten fonts with their glyph
// bitmaps, the two font sets of seven text-option slots, the glyph map of the
// large cnc fonts and the 32-colour palette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fontspx15 {

// One bitmap font. Glyphs are stored in code order, bytes_per_glyph each; a
// glyph is `height` rows of (width + 7) / 8 bytes, top row first, leftmost
// pixel in the most significant bit, 1 = glyph pixel.
struct Fuente {
    const char* name;
    const char* family;
    uint8_t proportional;
    uint8_t scalable;
    uint8_t preloaded;
    uint8_t modified;
    uint32_t width;
    uint32_t height;
    uint32_t baseline;
    uint32_t underline_position;
    uint32_t underline_height;
    uint32_t first_code;
    uint32_t glyph_count;
    const uint8_t* bitmap;
    uint32_t bytes_per_glyph;
};

inline constexpr uint8_t GR_BYTE_TEXT = 0;  // codes are bytes
inline constexpr uint8_t GR_WORD_TEXT = 1;  // codes are 16-bit units, low byte first
inline constexpr uint8_t GR_TEXT_RIGHT = 0;
inline constexpr uint8_t GR_ALIGN_LEFT = 0;
inline constexpr uint8_t GR_ALIGN_TOP = 0;

// Colour value of a slot meaning "paint nothing".
inline constexpr uint32_t kSinColor = 0x1000000;

// One text-option slot.
struct Opciones_Texto {
    const Fuente* txo_fnt;
    uint32_t txo_fg;
    uint32_t txo_bg;
    uint8_t txo_chrtype;
    uint8_t txo_direct;
    uint8_t txo_xalign;
    uint8_t txo_yalign;
    uint32_t txo_cellw;
    uint32_t txo_cellh;
};

inline constexpr int kNumFuentes = 10;
inline constexpr int kNumRanuras = 7;
inline constexpr int NTAMANOS = 3;

// The ten fonts, in this order.
enum IndiceFuente : int {
    kCnc8x16,
    kCnc18x32,
    kCnc24x48,
    kCirilico8x16,
    kCirilico16x32,
    kCirilico24x48,
    kCh15unic,
    kLiberation8BD,
    kLiberation16,
    kLiberation24Han,
};
const std::array<Fuente, kNumFuentes>& Fuentes();

// Size in bytes of a font's embedded glyph table.
uint32_t BytesTabla(int font);

// The seven active slots of one call.
using Ranuras = std::array<Opciones_Texto, kNumRanuras>;

// Font sets: 0 the cnc set, 1 the Liberation set.
inline constexpr int32_t kJuegoCnc = 0;
inline constexpr int32_t kJuegoLiberation = 1;
const Ranuras& JuegoFuentes(int32_t set);

// Copies set 0 or 1 into the slots and answers true; any other value loads
// set 0 and answers false.
bool CargarFuentes(Ranuras& slots, int32_t set);

// Slot lookups; size is 1 to 3.
Opciones_Texto& FuenteLatina(Ranuras& slots, int size);
Opciones_Texto& FuenteCirilica(Ranuras& slots, int size);
Opciones_Texto& FuenteChina(Ranuras& slots);

inline uint32_t AltoFuente(const Opciones_Texto& slot) { return slot.txo_fnt ? slot.txo_fnt->height : 0; }
inline uint32_t AnchoFuente(const Opciones_Texto& slot) { return slot.txo_fnt ? slot.txo_fnt->width : 0; }

// Glyph map of the large cnc fonts, indexed by byte code: 0 = no glyph (the
// byte is dropped), otherwise glyph index + 1.
const std::array<uint8_t, 256>& MapaGlifos();

// Colour value (0x00BBGGRR) of a palette index; an index above 31 gives black.
uint32_t ColorPaleta(uint32_t index);

}  // namespace fontspx15

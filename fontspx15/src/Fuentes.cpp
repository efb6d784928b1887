/*
 * Defines the constant font data declared in Fuentes.h: ten Fuente records that point at
 * externally linked glyph tables, two seven-slot font sets built from them, the 256-entry glyph
 * map and the palette lookup. In each set, slots 0–2 hold the byte-coded Latin sizes, slots 3–5
 * the word-coded Cyrillic sizes and slot 6 the Chinese font; the slot accessors depend on that
 * layout. CargarFuentes copies a whole set into the caller's Ranuras, which can then be changed
 * without touching the shared sets.
 */
#include "Fuentes.h"
#include <initializer_list>

#include "PaletaCNC.h"

// Glyph tables embedded by glyphs.S.
extern "C" {
// Each table has a start symbol, which is stored in its Fuente record, and an _end symbol, which
// only BytesTabla uses to measure the table.
extern const uint8_t fontspx15_cnc8x16[];
extern const uint8_t fontspx15_cnc18x32[];
extern const uint8_t fontspx15_cnc24x48[];
extern const uint8_t fontspx15_Cirilico_1_8x16[];
extern const uint8_t fontspx15_Cirilico_1_16x3[];
extern const uint8_t fontspx15_Cirilico_1_24x4[];
extern const uint8_t fontspx15_ch15unic[];
extern const uint8_t fontspx15_Liberation8BD[];
extern const uint8_t fontspx15_Liberation16[];
extern const uint8_t fontspx15_Liberation24Han[];
extern const uint8_t fontspx15_cnc8x16_end[];
extern const uint8_t fontspx15_cnc18x32_end[];
extern const uint8_t fontspx15_cnc24x48_end[];
extern const uint8_t fontspx15_Cirilico_1_8x16_end[];
extern const uint8_t fontspx15_Cirilico_1_16x3_end[];
extern const uint8_t fontspx15_Cirilico_1_24x4_end[];
extern const uint8_t fontspx15_ch15unic_end[];
extern const uint8_t fontspx15_Liberation8BD_end[];
extern const uint8_t fontspx15_Liberation16_end[];
extern const uint8_t fontspx15_Liberation24Han_end[];
}

namespace fontspx15 {

namespace {

// Rows times whole bytes per row, e.g. 8x16 gives 16, 16x31 gives 31 * 2 = 62 and 24x61 gives 61 *
// 3 = 183.
constexpr uint32_t bytesPerGlyph(uint32_t w, uint32_t h) { return h * ((w + 7) / 8); }

// The entries must stay in IndiceFuente order, because the sets and BytesTabla index this array by
// that enum. The first_code and glyph_count fields fix the covered codes; for example, ch15unic
// covers 0x4E00 + 20902 - 1 = 0x9FA5, and Liberation16 covers 0x21..0xFE.
const std::array<Fuente, kNumFuentes> kFuentes = {{
    {"cnc8x16", "cnc", 0, 0, 1, 0, 8, 16, 11, 15, 1, 0, 256, fontspx15_cnc8x16, bytesPerGlyph(8, 16)},
    {"cnc18x32", "cnc", 0, 0, 1, 0, 16, 32, 11, 15, 1, 0, 70, fontspx15_cnc18x32, bytesPerGlyph(16, 32)},
    {"cnc24x48", "cnc", 0, 0, 1, 0, 24, 48, 11, 15, 1, 0, 70, fontspx15_cnc24x48, bytesPerGlyph(24, 48)},
    {"Cirilico_1_8x16", "VGA", 0, 0, 1, 0, 8, 16, 13, 15, 1, 0x400, 255, fontspx15_Cirilico_1_8x16,
     bytesPerGlyph(8, 16)},
    {"Cirilico_1_16x3", "VGA", 0, 0, 1, 0, 16, 32, 25, 30, 2, 0x400, 255, fontspx15_Cirilico_1_16x3,
     bytesPerGlyph(16, 32)},
    {"Cirilico_1_24x4", "VGA", 0, 0, 1, 0, 24, 48, 37, 44, 4, 0x400, 255, fontspx15_Cirilico_1_24x4,
     bytesPerGlyph(24, 48)},
    {"ch15unic", "unicodev1.1", 0, 0, 1, 0, 16, 16, 15, 15, 1, 0x4E00, 20902, fontspx15_ch15unic,
     bytesPerGlyph(16, 16)},
    {"Liberation8BD", "Liberation", 0, 0, 1, 0, 8, 16, 13, 15, 1, 0, 255, fontspx15_Liberation8BD,
     bytesPerGlyph(8, 16)},
    {"Liberation16", "Liberation", 0, 0, 1, 0, 16, 31, 24, 29, 2, 0x21, 222, fontspx15_Liberation16,
     bytesPerGlyph(16, 31)},
    {"Liberation24Han", "Liberation", 0, 0, 1, 0, 24, 61, 46, 56, 5, 0x21, 222, fontspx15_Liberation24Han,
     bytesPerGlyph(24, 61)},
}};

// Both colour fields start at 0, and chrtype decides whether PintarCadena reads byte or 16-bit
// codes.
constexpr Opciones_Texto slot(const Fuente* f, uint8_t chrtype, uint32_t cellw, uint32_t cellh) {
    return Opciones_Texto{f, 0, 0, chrtype, GR_TEXT_RIGHT, GR_ALIGN_LEFT, GR_ALIGN_TOP, cellw, cellh};
}

const Ranuras kJuegoCnc0 = {
    slot(&kFuentes[kCnc8x16], GR_BYTE_TEXT, 8, 16),
    slot(&kFuentes[kCnc18x32], GR_BYTE_TEXT, 16, 32),
    slot(&kFuentes[kCnc24x48], GR_BYTE_TEXT, 24, 48),
    slot(&kFuentes[kCirilico8x16], GR_WORD_TEXT, 8, 16),
    slot(&kFuentes[kCirilico16x32], GR_WORD_TEXT, 16, 32),
    slot(&kFuentes[kCirilico24x48], GR_WORD_TEXT, 24, 48),
    slot(&kFuentes[kCh15unic], GR_WORD_TEXT, 16, 16),
};

// This set differs from the cnc set only in the three Latin slots; the Cyrillic and Chinese slots
// are the same.
const Ranuras kJuegoLiberation1 = {
    slot(&kFuentes[kLiberation8BD], GR_BYTE_TEXT, 8, 16),
    slot(&kFuentes[kLiberation16], GR_BYTE_TEXT, 16, 31),
    slot(&kFuentes[kLiberation24Han], GR_BYTE_TEXT, 24, 48),
    slot(&kFuentes[kCirilico8x16], GR_WORD_TEXT, 8, 16),
    slot(&kFuentes[kCirilico16x32], GR_WORD_TEXT, 16, 32),
    slot(&kFuentes[kCirilico24x48], GR_WORD_TEXT, 24, 48),
    slot(&kFuentes[kCh15unic], GR_WORD_TEXT, 16, 16),
};

// Each code stores its glyph index + 1, so 0 means no glyph. Glyph indices run from 0 to 69, which
// fits the 70 glyphs of the two large cnc fonts. For example, 'a' (97) gets put(16, {97}), so
// m[97] = 17, which is glyph 16, shared with 'A'.
std::array<uint8_t, 256> makeMapa() {
    std::array<uint8_t, 256> m{};
    auto put = [&m](int glyph, std::initializer_list<int> codes) {
        for (int c : codes) m[size_t(c)] = uint8_t(glyph + 1);
    };
    put(0, {32});
    put(1, {42});
    put(2, {43});
    put(3, {45});
    put(4, {46});
    put(5, {58});
    for (int d = 0; d < 10; ++d) put(6 + d, {48 + d});
    for (int l = 0; l < 26; ++l) {
        put(16 + l, {65 + l});
        // Lowercase 'i' is skipped here because it has its own glyph, 57, set below.
        if (97 + l != 105) put(16 + l, {97 + l});
    }
    // The codes from 128 upward fold onto the glyphs of plain letters; for example, code 131 lands
    // on glyph 16, the one used for 'A'.
    put(16, {131, 133, 134, 143, 160, 182, 198, 199});
    put(20, {130, 136, 137, 138, 144});
    put(24, {139, 140, 141, 161, 204});
    put(30, {147, 149, 162});
    put(36, {150, 151, 163});
    put(42, {164, 165});
    put(43, {35});
    put(44, {37});
    put(45, {47});
    put(46, {59});
    put(47, {60});
    put(48, {61});
    put(49, {62});
    put(50, {63});
    put(51, {132, 142});
    put(52, {148, 153});
    put(53, {129, 154});
    put(54, {225});
    put(55, {128, 135});
    put(56, {39});
    put(57, {105});
    put(58, {33});
    put(59, {34});
    put(60, {36});
    put(61, {38});
    put(62, {40});
    put(63, {41});
    put(64, {44});
    put(65, {91});
    put(66, {93});
    put(67, {173});
    put(68, {200, 201});
    put(69, {202, 203});
    return m;
}

// Built once during static initialisation and then only read.
const std::array<uint8_t, 256> kMapaGlifos = makeMapa();


constexpr const std::array<uint32_t, 32>& kPaleta = px::kPaletaEditor;

}  // namespace

const std::array<Fuente, kNumFuentes>& Fuentes() { return kFuentes; }

// Answers 0 for an index outside 0..9. The kEnds entries must be in the same order as kFuentes.
uint32_t BytesTabla(int font) {
    static const uint8_t* const kEnds[kNumFuentes] = {
        fontspx15_cnc8x16_end,         fontspx15_cnc18x32_end,         fontspx15_cnc24x48_end,
        fontspx15_Cirilico_1_8x16_end, fontspx15_Cirilico_1_16x3_end, fontspx15_Cirilico_1_24x4_end,
        fontspx15_ch15unic_end,        fontspx15_Liberation8BD_end,    fontspx15_Liberation16_end,
        fontspx15_Liberation24Han_end,
    };
    if (font < 0 || font >= kNumFuentes) return 0;
    // The size is the distance from the table start to its _end symbol.
    return uint32_t(kEnds[font] - kFuentes[size_t(font)].bitmap);
}

// Only the value 1 selects the Liberation set; every other value, including negative ones, selects
// the cnc set.
const Ranuras& JuegoFuentes(int32_t set) { return set == kJuegoLiberation ? kJuegoLiberation1 : kJuegoCnc0; }

// The slots are always overwritten. For example, set 5 loads the cnc set and answers false.
bool CargarFuentes(Ranuras& slots, int32_t set) {
    slots = JuegoFuentes(set);
    return set == kJuegoCnc || set == kJuegoLiberation;
}

// Size 1..3 maps to slots 0..2 for Latin and slots 3..5 for Cyrillic; no bounds check is made.
Opciones_Texto& FuenteLatina(Ranuras& slots, int size) { return slots[size_t(size - 1)]; }
Opciones_Texto& FuenteCirilica(Ranuras& slots, int size) { return slots[size_t(size + 2)]; }
Opciones_Texto& FuenteChina(Ranuras& slots) { return slots[6]; }

const std::array<uint8_t, 256>& MapaGlifos() { return kMapaGlifos; }

// Any index from 32 upward, including kSinColor, gives 0, so callers test for kSinColor before
// calling this.
uint32_t ColorPaleta(uint32_t index) { return index < kPaleta.size() ? kPaleta[index] : 0; }

}  // namespace fontspx15

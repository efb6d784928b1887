// The constant tables: glyph data geometry and coverage, the glyph map, the
// font sets and the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Fuentes.h"
#include "Helpers.h"

namespace fontspx15::test::test_tables {
namespace {

// Expected header values for each font, in the same order as Fuentes(). first and count are
// compared with first_code and glyph_count. emptyGlyphs must match the blank-glyph scan exactly.
struct Esperado {
    const char* name;
    const char* family;
    uint32_t width, height, baseline, underline, underlineHeight, first, count;
    std::set<uint32_t> emptyGlyphs;  // glyph indexes that are blank on purpose
};

// Blank glyphs: control code 0, the space, code 255 (no character), and the
// element-of sign, which Liberation Mono lacks.
const Esperado kEsperados[kNumFuentes] = {
    {"cnc8x16", "cnc", 8, 16, 11, 15, 1, 0, 256, {0, 32, 255}},
    {"cnc18x32", "cnc", 16, 32, 11, 15, 1, 0, 70, {0}},
    {"cnc24x48", "cnc", 24, 48, 11, 15, 1, 0, 70, {0}},
    {"Cirilico_1_8x16", "VGA", 8, 16, 13, 15, 1, 0x400, 255, {}},
    {"Cirilico_1_16x3", "VGA", 16, 32, 25, 30, 2, 0x400, 255, {}},
    {"Cirilico_1_24x4", "VGA", 24, 48, 37, 44, 4, 0x400, 255, {}},
    {"ch15unic", "unicodev1.1", 16, 16, 15, 15, 1, 0x4E00, 20902, {}},
    {"Liberation8BD", "Liberation", 8, 16, 13, 15, 1, 0, 255, {0, 32, 238}},
    {"Liberation16", "Liberation", 16, 31, 24, 29, 2, 0x21, 222, {238 - 0x21}},
    {"Liberation24Han", "Liberation", 24, 61, 46, 56, 5, 0x21, 222, {238 - 0x21}},
};

TEST(FontTables, GeometryAndSizeOfEveryTable) {
    uint32_t total = 0;
    for (int i = 0; i < kNumFuentes; ++i) {
        const Fuente& f = Fuentes()[size_t(i)];
        const Esperado& e = kEsperados[i];
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(f.name, e.name);
        EXPECT_EQ(f.width, e.width);
        EXPECT_EQ(f.height, e.height);
        EXPECT_EQ(f.first_code, e.first);
        EXPECT_EQ(f.glyph_count, e.count);
        EXPECT_STREQ(f.family, e.family);
        EXPECT_EQ(f.baseline, e.baseline);
        EXPECT_EQ(f.underline_position, e.underline);
        EXPECT_EQ(f.underline_height, e.underlineHeight);
        EXPECT_EQ(f.proportional, 0);
        EXPECT_EQ(f.scalable, 0);
        EXPECT_EQ(f.preloaded, 1);
        EXPECT_EQ(f.modified, 0);
        // Each row is rounded up to whole bytes. For Liberation16, (16 + 7) / 8 = 2 bytes per row
        // times 31 rows gives 62 bytes per glyph.
        EXPECT_EQ(f.bytes_per_glyph, f.height * ((f.width + 7) / 8));
        EXPECT_EQ(BytesTabla(i), f.glyph_count * f.bytes_per_glyph);
        total += BytesTabla(i);
    }
    // ch15unic takes 32 bytes per 16x16 glyph, and 32 × 20902 = 668864.
    EXPECT_EQ(BytesTabla(6), 668864u);
    // This is the sum of glyph_count × bytes_per_glyph over all ten tables. For example, cnc8x16
    // adds 4096 and Liberation24Han adds 183 × 222 = 40626.
    EXPECT_EQ(total, 803110u);
}

// The scan compares sets both ways. It fails if a glyph that should have ink is blank, and also if
// a listed blank glyph has ink.
TEST(FontTables, EveryCoveredCodeHasAGlyph) {
    for (int i = 0; i < kNumFuentes; ++i) {
        const Fuente& f = Fuentes()[size_t(i)];
        std::set<uint32_t> empty;
        for (uint32_t g = 0; g < f.glyph_count; ++g)
            if (GlifoVacio(f, g)) empty.insert(g);
        EXPECT_EQ(empty, kEsperados[i].emptyGlyphs) << f.name;
    }
}

TEST(FontTables, LetterAOfTheSmallCncFont) {
    const uint8_t a[16] = {0, 0, 0, 0, 0x18, 0x24, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0, 0};
    const Fuente& f = Fuentes()[kCnc8x16];
    // With one byte per row, glyph 65 starts at byte 65 × 16.
    EXPECT_EQ(0, std::memcmp(f.bitmap + 65 * 16, a, 16));
}

// The ink's bounding box of one glyph: columns x0..x1, rows y0..y1.
struct Caja {
    // The bounds are inclusive. empty stays true while no ink bit has been seen.
    uint32_t x0, x1, y0, y1;
    bool empty;
};

Caja Tinta(const Fuente& f, uint32_t glyph) {
    // The box starts inverted, with x0 = width, x1 = 0 and likewise for the rows, so the first ink
    // pixel sets all four bounds through min and max.
    Caja c{f.width, 0, f.height, 0, true};
    for (uint32_t row = 0; row < f.height; ++row)
        for (uint32_t col = 0; col < f.width; ++col)
            if (Bit(f, glyph, col, row)) {
                c = {std::min(c.x0, col), std::max(c.x1, col), std::min(c.y0, row), std::max(c.y1, row), false};
            }
    return c;
}

// Each table holds its glyphs at the right codes: a table shifted by one code
// still covers every code, so this looks at glyphs whose shape differs from
// their neighbours' (a bar, a stroke), and at Cyrillic letters that the source
// draws exactly like the Latin letters of the same size.
TEST(FontTables, GlyphsStandAtTheirCodes) {
    // The shape decides which bounding-box limits apply. A table misplaced by one code would put a
    // neighbouring shape at the code and break these limits.
    enum Forma { kHorizontal, kVertical };
    struct Caso {
        int font;
        uint32_t code;
        Forma forma;
    } const casos[] = {
        {kCnc8x16, '_', kHorizontal},      {kCnc8x16, '|', kVertical},
        {kCnc18x32, 3, kHorizontal},       {kCnc24x48, 3, kHorizontal},  // glyph 3 is "-"
        {kCh15unic, 0x4E00, kHorizontal},  {kCh15unic, 0x4E28, kVertical},
        {kLiberation8BD, '_', kHorizontal}, {kLiberation8BD, '|', kVertical},
        {kLiberation16, '_', kHorizontal},  {kLiberation16, '|', kVertical},
        {kLiberation24Han, '_', kHorizontal}, {kLiberation24Han, '|', kVertical},
    };
    for (const auto& c : casos) {
        const Fuente& f = Fuentes()[size_t(c.font)];
        SCOPED_TRACE(testing::Message() << f.name << " code 0x" << std::hex << c.code);
        // The glyph index is the code minus first_code. For example, 0x4E28 in ch15unic is glyph
        // 0x28.
        const Caja k = Tinta(f, c.code - f.first_code);
        ASSERT_FALSE(k.empty);
        const uint32_t cols = k.x1 - k.x0 + 1, rows = k.y1 - k.y0 + 1;
        if (c.forma == kHorizontal) {
            // A horizontal bar is at most 2 rows tall and spans at least half the cell width.
            EXPECT_LE(rows, 2u);
            EXPECT_GE(cols, f.width / 2);
        } else {
            // A vertical stroke is at most max(2, width / 4) columns wide, which is 2 for 8-wide
            // fonts and 6 for 24-wide fonts, and at least half the cell height tall.
            EXPECT_LE(cols, std::max(2u, f.width / 4));
            EXPECT_GE(rows, f.height / 2);
        }
    }

    // Cyrillic A and I (U+0410, U+0406) against Latin A and I of the same size.
    struct Par {
        int cyrillic, latin;
        uint32_t a, i;  // glyph indexes of "A" and "I" in the Latin font
    } const pares[] = {
        {kCirilico8x16, kCnc8x16, 'A', 'I'},
        {kCirilico16x32, kCnc18x32, 16, 24},
        {kCirilico24x48, kCnc24x48, 16, 24},
    };
    for (const auto& p : pares) {
        const Fuente& cyr = Fuentes()[size_t(p.cyrillic)];
        const Fuente& lat = Fuentes()[size_t(p.latin)];
        SCOPED_TRACE(cyr.name);
        // U+0410 is glyph 0x10 of a table starting at 0x400. The Latin glyph size is used as the
        // length, which holds because each pair has the same width and height.
        EXPECT_EQ(0, std::memcmp(cyr.bitmap + (0x410 - cyr.first_code) * cyr.bytes_per_glyph,
                                 lat.bitmap + p.a * lat.bytes_per_glyph, lat.bytes_per_glyph));
        // U+0406 is glyph 6 of the Cyrillic table.
        EXPECT_EQ(0, std::memcmp(cyr.bitmap + (0x406 - cyr.first_code) * cyr.bytes_per_glyph,
                                 lat.bitmap + p.i * lat.bytes_per_glyph, lat.bytes_per_glyph));
    }
}

// Map entries store the glyph index plus 1, and 0 means no glyph. For example, 'A' and 'a' both
// hold 17, which is glyph 16.
TEST(FontTables, GlyphMapFoldsLettersAndDropsUnmappedCodes) {
    const auto& m = MapaGlifos();
    struct Caso {
        int code, entry;
    } const casos[] = {
        {' ', 1},  {'0', 7},  {'9', 16}, {'A', 17}, {'a', 17}, {'Z', 42}, {'z', 42}, {'I', 25},
        {'i', 58}, {204, 25}, {'@', 0},  {'~', 0},  {0, 0},    {164, 43}, {165, 43}, {225, 55},
        {128, 56}, {135, 56}, {']', 67}, {173, 68}, {203, 70}, {255, 0},  {244, 0},  {'\'', 57},
    };
    for (const auto& c : casos) EXPECT_EQ(m[size_t(c.code)], c.entry) << "code " << c.code;
    // Counting nonzero entries gives the number of codes that have a glyph. The set of distinct
    // glyphs shows how many glyphs are reachable.
    int used = 0;
    std::set<int> glyphs;
    for (uint8_t e : m) {
        if (e == 0) continue;
        ++used;
        glyphs.insert(e - 1);
    }
    EXPECT_EQ(used, 126);
    EXPECT_EQ(glyphs.size(), 70u);  // every glyph 0..69 is reachable
    // Seventy distinct values with a maximum of 69, all non-negative, means every glyph from 0 to
    // 69 is reachable.
    EXPECT_EQ(*glyphs.rbegin(), 69);
}

// Every entry of the glyph map, written down glyph by glyph from the control's
// character assignment; the codes not listed have no glyph.
TEST(FontTables, GlyphMapHoldsExactlyTheseCodes) {
    struct Glifo {
        int glyph;
        std::vector<int> codes;
    };
    std::vector<Glifo> glifos = {
        {0, {32}},   {1, {42}},   {2, {43}},   {3, {45}},   {4, {46}},   {5, {58}},
        {16, {131, 133, 134, 143, 160, 182, 198, 199}},
        {20, {130, 136, 137, 138, 144}},
        {24, {139, 140, 141, 161, 204}},
        {30, {147, 149, 162}},
        {36, {150, 151, 163}},
        {42, {164, 165}},
        {43, {35}},  {44, {37}},  {45, {47}},  {46, {59}},  {47, {60}},  {48, {61}},
        {49, {62}},  {50, {63}},  {51, {132, 142}}, {52, {148, 153}}, {53, {129, 154}},
        {54, {225}}, {55, {128, 135}}, {56, {39}}, {57, {105}}, {58, {33}}, {59, {34}},
        {60, {36}},  {61, {38}},  {62, {40}},  {63, {41}},  {64, {44}},  {65, {91}},
        {66, {93}},  {67, {173}}, {68, {200, 201}}, {69, {202, 203}},
    };
    // The digits '0' to '9' map to glyphs 6 to 15.
    for (int d = 0; d < 10; ++d) glifos.push_back({6 + d, {'0' + d}});
    // Letters map to glyphs 16 to 41 in both cases, except that lowercase 'i' has its own glyph 57
    // listed above, so glyph 24 gets only 'I'.
    for (int l = 0; l < 26; ++l) glifos.push_back({16 + l, l == 'i' - 'a' ? std::vector<int>{'I'} : std::vector<int>{'A' + l, 'a' + l}});

    std::array<int, 256> want{};
    for (const auto& g : glifos)
        for (int c : g.codes) {
            // A code listed under two glyphs fails here, before the map is compared.
            ASSERT_EQ(want[size_t(c)], 0) << "code " << c << " listed twice";
            // The expected table uses the same plus-1 encoding as the map.
            want[size_t(c)] = g.glyph + 1;
        }
    const auto& m = MapaGlifos();
    // All 256 codes are compared, so any code that is not listed must map to 0.
    for (int c = 0; c < 256; ++c) EXPECT_EQ(m[size_t(c)], want[size_t(c)]) << "code " << c;
}

// The seven slots of both sets: font, nominal cell and code width; colours,
// direction and alignment start at 0.
TEST(FontTables, EverySlotOfBothSets) {
    struct Caso {
        int32_t set;
        int slot;
        const char* font;
        uint32_t cellw, cellh;
        uint8_t chrtype;
    } const casos[] = {
        {0, 0, "cnc8x16", 8, 16, GR_BYTE_TEXT},
        {0, 1, "cnc18x32", 16, 32, GR_BYTE_TEXT},
        {0, 2, "cnc24x48", 24, 48, GR_BYTE_TEXT},
        {0, 3, "Cirilico_1_8x16", 8, 16, GR_WORD_TEXT},
        {0, 4, "Cirilico_1_16x3", 16, 32, GR_WORD_TEXT},
        {0, 5, "Cirilico_1_24x4", 24, 48, GR_WORD_TEXT},
        {0, 6, "ch15unic", 16, 16, GR_WORD_TEXT},
        {1, 0, "Liberation8BD", 8, 16, GR_BYTE_TEXT},
        {1, 1, "Liberation16", 16, 31, GR_BYTE_TEXT},
        {1, 2, "Liberation24Han", 24, 48, GR_BYTE_TEXT},
        {1, 3, "Cirilico_1_8x16", 8, 16, GR_WORD_TEXT},
        {1, 4, "Cirilico_1_16x3", 16, 32, GR_WORD_TEXT},
        {1, 5, "Cirilico_1_24x4", 24, 48, GR_WORD_TEXT},
        {1, 6, "ch15unic", 16, 16, GR_WORD_TEXT},
    };
    for (const auto& c : casos) {
        // JuegoFuentes(set) gives the seven slot descriptions of one set, indexed by slot.
        const Opciones_Texto& o = JuegoFuentes(c.set)[size_t(c.slot)];
        SCOPED_TRACE(testing::Message() << "set " << c.set << " slot " << c.slot);
        ASSERT_NE(o.txo_fnt, nullptr);
        EXPECT_STREQ(o.txo_fnt->name, c.font);
        EXPECT_EQ(o.txo_cellw, c.cellw);
        // The nominal cell can differ from the font: Liberation24Han is listed with a 48-pixel
        // cell although its glyphs are 61 rows tall.
        EXPECT_EQ(o.txo_cellh, c.cellh);
        EXPECT_EQ(o.txo_chrtype, c.chrtype);
        EXPECT_EQ(o.txo_fg, 0u);
        EXPECT_EQ(o.txo_bg, 0u);
        EXPECT_EQ(o.txo_direct, GR_TEXT_RIGHT);
        EXPECT_EQ(o.txo_xalign, GR_ALIGN_LEFT);
        EXPECT_EQ(o.txo_yalign, GR_ALIGN_TOP);
    }
    // CargarFuentes fills a Ranuras array from a set. The accessors then index it by size: Latin
    // is slot size - 1, Cyrillic is slot size + 2, and the CJK font is slot 6. At size 2, for
    // example, Latin is slot 1 and Cyrillic is slot 4.
    Ranuras r{};
    CargarFuentes(r, 1);
    for (int size = 1; size <= 3; ++size) {
        EXPECT_EQ(&FuenteLatina(r, size), &r[size_t(size - 1)]);
        EXPECT_EQ(&FuenteCirilica(r, size), &r[size_t(size + 2)]);
    }
    EXPECT_EQ(&FuenteChina(r), &r[6]);
}

TEST(FontTables, FontSetsAndSlots) {
    Ranuras r{};
    EXPECT_TRUE(CargarFuentes(r, 1));
    EXPECT_STREQ(FuenteLatina(r, 3).txo_fnt->name, "Liberation24Han");
    EXPECT_EQ(FuenteLatina(r, 3).txo_cellh, 48u);
    EXPECT_STREQ(FuenteCirilica(r, 2).txo_fnt->name, "Cirilico_1_16x3");
    EXPECT_STREQ(FuenteChina(r).txo_fnt->name, "ch15unic");
    // Loading set 0 over set 1 must replace the Latin slots.
    EXPECT_TRUE(CargarFuentes(r, 0));
    EXPECT_STREQ(FuenteLatina(r, 2).txo_fnt->name, "cnc18x32");
    EXPECT_EQ(FuenteCirilica(r, 1).txo_chrtype, GR_WORD_TEXT);
    EXPECT_EQ(FuenteLatina(r, 1).txo_chrtype, GR_BYTE_TEXT);
    // Any other set loads the cnc fonts and says so.
    CargarFuentes(r, 1);
    EXPECT_FALSE(CargarFuentes(r, 2));
    EXPECT_STREQ(FuenteLatina(r, 1).txo_fnt->name, "cnc8x16");
}

TEST(FontTables, Palette) {
    EXPECT_EQ(ColorPaleta(0), gdi::RGB(0, 0, 0));
    // Index 23 is black in the table, the same as index 0.
    EXPECT_EQ(ColorPaleta(23), gdi::RGB(0, 0, 0));
    EXPECT_EQ(ColorPaleta(7), gdi::RGB(128, 128, 128));
    EXPECT_EQ(ColorPaleta(8), gdi::RGB(192, 192, 192));
    EXPECT_EQ(ColorPaleta(12), gdi::RGB(255, 0, 0));
    EXPECT_EQ(ColorPaleta(26), gdi::RGB(232, 182, 2));
    EXPECT_EQ(ColorPaleta(31), gdi::RGB(100, 0, 0));
    const uint8_t rgb[32][3] = {
        {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},     {128, 0, 128},
        {128, 128, 0},   {128, 128, 128}, {192, 192, 192}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
        {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}, {100, 128, 44},  {150, 190, 210},
        {90, 130, 150},  {60, 100, 120},  {110, 95, 80},   {60, 45, 30},    {30, 15, 5},     {0, 0, 0},
        {120, 0, 0},     {195, 205, 40},  {232, 182, 2},   {120, 110, 100}, {181, 171, 161}, {195, 175, 145},
        {230, 220, 210}, {100, 0, 0},
    };
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(ColorPaleta(i), gdi::RGB(rgb[i][0], rgb[i][1], rgb[i][2])) << "index " << i;
    // Indexes past 31, up to the largest unsigned value, give black.
    EXPECT_EQ(ColorPaleta(32), gdi::RGB(0, 0, 0));
    EXPECT_EQ(ColorPaleta(0xFFFFFFFFu), gdi::RGB(0, 0, 0));
}

}  // namespace
}  // namespace fontspx15::test::test_tables

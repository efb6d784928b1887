// The constant tables: glyph data geometry and coverage, the glyph map, the
// font sets and the palette.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Fuentes.h"
#include "Helpers.h"

namespace fontspx15::test {
namespace {

struct Esperado {
    const char* name;
    uint32_t width, height, first, count;
    std::set<uint32_t> emptyGlyphs;  // glyph indexes that are blank on purpose
};

// Blank glyphs: control code 0, the space, code 255 (no character), and the
// element-of sign, which Liberation Mono lacks.
const Esperado kEsperados[kNumFuentes] = {
    {"cnc8x16", 8, 16, 0, 256, {0, 32, 255}},
    {"cnc18x32", 16, 32, 0, 70, {0}},
    {"cnc24x48", 24, 48, 0, 70, {0}},
    {"Cirilico_1_8x16", 8, 16, 0x400, 255, {}},
    {"Cirilico_1_16x3", 16, 32, 0x400, 255, {}},
    {"Cirilico_1_24x4", 24, 48, 0x400, 255, {}},
    {"ch15unic", 16, 16, 0x4E00, 20902, {}},
    {"Liberation8BD", 8, 16, 0, 255, {0, 32, 238}},
    {"Liberation16", 16, 31, 0x21, 222, {238 - 0x21}},
    {"Liberation24Han", 24, 61, 0x21, 222, {238 - 0x21}},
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
        EXPECT_EQ(f.proportional, 0);
        EXPECT_EQ(f.bytes_per_glyph, f.height * ((f.width + 7) / 8));
        EXPECT_EQ(BytesTabla(i), f.glyph_count * f.bytes_per_glyph);
        total += BytesTabla(i);
    }
    EXPECT_EQ(BytesTabla(6), 668864u);
    EXPECT_EQ(total, 803110u);
}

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
    EXPECT_EQ(0, std::memcmp(f.bitmap + 65 * 16, a, 16));
}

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
    int used = 0;
    std::set<int> glyphs;
    for (uint8_t e : m) {
        if (e == 0) continue;
        ++used;
        glyphs.insert(e - 1);
    }
    EXPECT_EQ(used, 126);
    EXPECT_EQ(glyphs.size(), 70u);  // every glyph 0..69 is reachable
    EXPECT_EQ(*glyphs.rbegin(), 69);
}

TEST(FontTables, FontSetsAndSlots) {
    Ranuras r{};
    EXPECT_TRUE(CargarFuentes(r, 1));
    EXPECT_STREQ(FuenteLatina(r, 3).txo_fnt->name, "Liberation24Han");
    EXPECT_EQ(FuenteLatina(r, 3).txo_cellh, 48u);
    EXPECT_STREQ(FuenteCirilica(r, 2).txo_fnt->name, "Cirilico_1_16x3");
    EXPECT_STREQ(FuenteChina(r).txo_fnt->name, "ch15unic");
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
    EXPECT_EQ(ColorPaleta(23), gdi::RGB(0, 0, 0));
    EXPECT_EQ(ColorPaleta(7), gdi::RGB(128, 128, 128));
    EXPECT_EQ(ColorPaleta(8), gdi::RGB(192, 192, 192));
    EXPECT_EQ(ColorPaleta(12), gdi::RGB(255, 0, 0));
    EXPECT_EQ(ColorPaleta(26), gdi::RGB(232, 182, 2));
    EXPECT_EQ(ColorPaleta(31), gdi::RGB(100, 0, 0));
    EXPECT_EQ(ColorPaleta(32), gdi::RGB(0, 0, 0));
    EXPECT_EQ(ColorPaleta(0xFFFFFFFFu), gdi::RGB(0, 0, 0));
}

}  // namespace
}  // namespace fontspx15::test

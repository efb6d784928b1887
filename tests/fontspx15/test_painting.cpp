// Painting encoded texts into the memory canvas: runs, slots, sizes, colours
// and the bounds of the record.
#include <gtest/gtest.h>

#include "Helpers.h"

namespace fontspx15::test::test_painting {
namespace {

constexpr gdi::COLORREF kClave = kColorClave;
constexpr gdi::COLORREF kBlanco = gdi::RGB(255, 255, 255);
constexpr gdi::COLORREF kAzul = gdi::RGB(0, 0, 128);  // palette 1
constexpr int32_t kIdxBlanco = 15;
constexpr int32_t kIdxAzul = 1;

const Fuente& F(int i) { return Fuentes()[size_t(i)]; }

TEST(Painting, EmptyTextLeavesOnlyTheKeyColour) {
    for (int16_t longitud : {int16_t(1), int16_t(0), int16_t(-3)}) {
        Cadena_CNC rec = Registro({0, 'A'});
        rec.Longitud = longitud;
        Destino d(40, 24);
        Argumentos a;
        a.target = d.dc.get();
        a.record = &rec;
        a.foreground = kIdxBlanco;
        a.canvasWidth = 30;
        a.canvasHeight = 16;
        a.mode = 0;
        PintarTexto(a);
        EXPECT_TRUE(Relleno(d, 0, 0, 30, 16, kClave)) << longitud;
        EXPECT_TRUE(Relleno(d, 30, 0, 10, 24, kFondoDestino));
        EXPECT_TRUE(Relleno(d, 0, 16, 40, 8, kFondoDestino));

        Destino t(40, 24);
        a.target = t.dc.get();
        a.mode = 1;
        a.x = 2;
        a.y = 3;
        a.targetWidth = 30;
        a.targetHeight = 16;
        PintarTexto(a);
        EXPECT_TRUE(Relleno(t, 0, 0, 40, 24, kFondoDestino)) << longitud;
    }
}

TEST(Painting, LetterAtSizeOneMatchesTheTable) {
    Destino d(20, 20);
    PintarOpaco(d, Texto(u"A"), 1, kIdxBlanco, -1, 3, 2);
    EXPECT_TRUE(Celda(d, F(kCnc8x16), 'A', 3, 2, kBlanco, kClave));

    Destino b(20, 20);
    PintarOpaco(b, Texto(u"AB"), 1, kIdxBlanco, kIdxAzul, 3, 2);
    EXPECT_TRUE(Celda(b, F(kCnc8x16), 'A', 3, 2, kBlanco, kAzul));
    EXPECT_TRUE(Celda(b, F(kCnc8x16), 'B', 11, 2, kBlanco, kAzul));
}

TEST(Painting, ForegroundOrBackgroundNone) {
    // Background only: the glyph's pixels keep the key colour.
    Destino d(10, 16);
    PintarOpaco(d, Texto(u"A"), 1, -1, kIdxAzul, 0, 0);
    EXPECT_TRUE(Celda(d, F(kCnc8x16), 'A', 0, 0, kClave, kAzul));
    // Neither: nothing reaches the target in the transparent mode.
    Destino t(30, 30);
    const Cadena_CNC rec = Texto(u"AB");
    Argumentos a;
    a.target = t.dc.get();
    a.record = &rec;
    a.foreground = -1;
    a.background = -1;
    a.canvasWidth = 16;
    a.canvasHeight = 16;
    a.mode = 1;
    a.targetWidth = 32;
    a.targetHeight = 32;
    PintarTexto(a);
    EXPECT_TRUE(Relleno(t, 0, 0, 30, 30, kFondoDestino));
}

TEST(Painting, LargeCncSizesFoldLettersAndDropUnmappedCodes) {
    for (int size : {2, 3}) {
        const Fuente& f = F(size == 2 ? kCnc18x32 : kCnc24x48);
        const int32_t w = int32_t(f.width);
        Destino d(5 * w, int32_t(f.height));
        // "a" folds onto "A", "i" keeps its own glyph, "@" takes no cell.
        PintarOpaco(d, Texto(u"ai@zI"), size, kIdxBlanco, -1, 0, 0);
        SCOPED_TRACE(size);
        EXPECT_TRUE(Celda(d, f, 16, 0, 0, kBlanco, kClave));
        EXPECT_TRUE(Celda(d, f, 57, w, 0, kBlanco, kClave));
        EXPECT_TRUE(Celda(d, f, 41, 2 * w, 0, kBlanco, kClave));
        EXPECT_TRUE(Celda(d, f, 24, 3 * w, 0, kBlanco, kClave));
        EXPECT_TRUE(Relleno(d, 4 * w, 0, w, int32_t(f.height), kClave));
    }
}

TEST(Painting, OneCjkCharacterPaintsTheWholeTextAtSizeOne) {
    Destino big(64, 48), small(64, 48);
    PintarOpaco(big, Texto(u"A\u4E2DB"), 3, kIdxBlanco, -1, 0, 0);
    PintarOpaco(small, Texto(u"A\u4E2DB"), 1, kIdxBlanco, -1, 0, 0);
    EXPECT_TRUE(Celda(big, F(kCnc8x16), 'A', 0, 0, kBlanco, kClave));
    EXPECT_TRUE(Celda(big, F(kCh15unic), 0x2D, 8, 0, kBlanco, kClave));
    EXPECT_TRUE(Celda(big, F(kCnc8x16), 'B', 24, 0, kBlanco, kClave));
    EXPECT_TRUE(Relleno(big, 32, 0, 32, 48, kClave));
    EXPECT_EQ(big.pixels(), small.pixels());
}

// The first unit of a 16-bit run picks its slot for the whole run; units the
// slot's font lacks leave background cells. After the run comes an "A".
TEST(Painting, FirstUnitOfARunChoosesCyrillicOrCjk) {
    struct Caso {
        const char16_t* text;
        int size;
        int font;               // slot font of the run
        int32_t glyphs[2];      // glyph index per unit, -1 for an empty cell
        int latin;              // font of the "A"
    } const casos[] = {
        {u"\u0401\u4E2DA", 1, kCirilico8x16, {1, -1}, kCnc8x16},
        {u"\u0401\u0400A", 3, kCirilico24x48, {1, 0}, kCnc24x48},
        {u"\u0400\u0401A", 3, kCh15unic, {-1, -1}, kCnc24x48},
        {u"\u4E00\u0416A", 1, kCh15unic, {0, -1}, kCnc8x16},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " font " << F(c.font).name);
        const Fuente& f = F(c.font);
        const Fuente& latin = F(c.latin);
        const int32_t w = int32_t(f.width);
        Destino d(2 * w + int32_t(latin.width) + 8, 48);
        PintarOpaco(d, Texto(c.text), c.size, kIdxBlanco, kIdxAzul, 0, 0);
        for (int k = 0; k < 2; ++k) {
            if (c.glyphs[k] >= 0)
                EXPECT_TRUE(Celda(d, f, uint32_t(c.glyphs[k]), k * w, 0, kBlanco, kAzul));
            else
                EXPECT_TRUE(Relleno(d, k * w, 0, w, int32_t(f.height), kAzul));
        }
        const uint32_t a = c.latin == kCnc8x16 ? 'A' : 16;
        EXPECT_TRUE(Celda(d, latin, a, 2 * w, 0, kBlanco, kAzul));
    }
}

TEST(Painting, BandUnderACjkRunTakesTheBackground) {
    // Size 2 keeps its 32-pixel Latin cells (no CJK character in the text), so
    // the 16-pixel CJK cells leave a band that the background fills.
    Destino d(64, 40);
    PintarOpaco(d, Texto(u"\u0400\u0400A"), 2, kIdxBlanco, kIdxAzul, 0, 0);
    EXPECT_TRUE(Relleno(d, 0, 0, 32, 32, kAzul));
    EXPECT_TRUE(Celda(d, F(kCnc18x32), 16, 32, 0, kBlanco, kAzul));
    EXPECT_TRUE(Relleno(d, 0, 32, 64, 8, kClave));

    // Without a background, the band stays transparent.
    Destino t(64, 40);
    PintarOpaco(t, Texto(u"\u0400\u0400A"), 2, kIdxBlanco, -1, 0, 0);
    EXPECT_TRUE(Relleno(t, 0, 0, 32, 40, kClave));

    // The Liberation fonts: the band reaches the Latin font's own height (31
    // and 61 rows, not the nominal cell), and at size 3 the lift moves only
    // the byte run after the 16-bit run.
    struct Caso {
        int size;
        int latin;
        int32_t latinY;
    } const casos[] = {
        {2, kLiberation16, 10},
        {3, kLiberation24Han, 6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.size);
        const Fuente& f = F(c.latin);
        const int32_t h = int32_t(f.height);
        Destino l(32 + int32_t(f.width), 10 + h + 6);
        PintarOpaco(l, Texto(u"\u0400\u0400A"), c.size, kIdxBlanco, kIdxAzul, 0, 10, 1);
        EXPECT_TRUE(Relleno(l, 0, 0, 32, 10, kClave));
        EXPECT_TRUE(Relleno(l, 0, 10, 32, h, kAzul));
        EXPECT_TRUE(Relleno(l, 0, 10 + h, 32, 6, kClave));
        EXPECT_TRUE(Celda(l, f, 'A' - 0x21, 32, c.latinY, kBlanco, kAzul));
    }
}

TEST(Painting, CodesOutsideALiberationFontLeaveBackgroundCells) {
    // Liberation8BD ends at 0xFE; the larger ones start at 0x21, so a space
    // or a control graphic takes an empty cell (lifted at size 3).
    struct Caso {
        int size;
        int code;
        int font;
        int32_t y;
    } const casos[] = {
        {1, 0xFF, kLiberation8BD, 4},
        {2, 0x01, kLiberation16, 4},
        {3, ' ', kLiberation24Han, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.size);
        const Fuente& f = F(c.font);
        const int32_t w = int32_t(f.width), h = int32_t(f.height);
        Destino d(2 * w, h + 4);
        PintarOpaco(d, Registro({c.code, 'A', 0}), c.size, kIdxBlanco, kIdxAzul, 0, 4, 1);
        EXPECT_TRUE(Relleno(d, 0, c.y, w, h, kAzul));
        EXPECT_TRUE(Celda(d, f, 'A' - f.first_code, w, c.y, kBlanco, kAzul));
        EXPECT_TRUE(Relleno(d, 0, c.y + h, 2 * w, 4 - c.y, kClave));
    }
}

TEST(Painting, LiberationSizeThreeLiftsEveryByteRun) {
    const Fuente& lib = F(kLiberation24Han);
    const Fuente& cyr = F(kCirilico24x48);
    for (int32_t set : {1, 0x10001}) {
        Destino d(80, 100);
        PintarOpaco(d, Texto(u"A\u0416B"), 3, kIdxBlanco, -1, 0, 20, set);
        SCOPED_TRACE(set);
        EXPECT_TRUE(Celda(d, lib, 'A' - 0x21, 0, 16, kBlanco, kClave));
        EXPECT_TRUE(Celda(d, cyr, 0x16, 24, 16, kBlanco, kClave));
        EXPECT_TRUE(Celda(d, lib, 'B' - 0x21, 48, 12, kBlanco, kClave));
    }
    // The same text at size 2 is not lifted; a space has no glyph there.
    Destino s(80, 60);
    PintarOpaco(s, Texto(u" A"), 2, kIdxBlanco, kIdxAzul, 0, 20, 1);
    EXPECT_TRUE(Relleno(s, 0, 20, 16, 31, kAzul));
    EXPECT_TRUE(Celda(s, F(kLiberation16), 'A' - 0x21, 16, 20, kBlanco, kAzul));
}

TEST(Painting, OtherFontSetsBehaveAsTheCncSet) {
    for (int32_t set : {2, -1, 0x20000, 0x7FFF}) {
        Destino cnc(60, 60), other(60, 60);
        PintarOpaco(cnc, Texto(u"a@\u0416b"), 3, kIdxBlanco, -1, 0, 8, 0);
        PintarOpaco(other, Texto(u"a@\u0416b"), 3, kIdxBlanco, -1, 0, 8, set);
        EXPECT_EQ(cnc.pixels(), other.pixels()) << set;
    }
    Destino d(60, 60);
    PintarOpaco(d, Texto(u"a"), 3, kIdxBlanco, -1, 0, 8, 2);
    EXPECT_TRUE(Celda(d, F(kCnc24x48), 16, 0, 8, kBlanco, kClave));
}

TEST(Painting, SizesOutsideOneToThreeAreClamped) {
    const Cadena_CNC rec = Texto(u"Ab\u0416");
    auto paint = [&rec](int32_t size) {
        Destino d(80, 50);
        PintarOpaco(d, rec, size, kIdxBlanco, kIdxAzul, 0, 0);
        return d.pixels();
    };
    const auto one = paint(1), three = paint(3);
    EXPECT_NE(one, three);
    for (int32_t s : {0, -7, INT32_MIN}) EXPECT_EQ(paint(s), one) << s;
    for (int32_t s : {4, 99, INT32_MAX}) EXPECT_EQ(paint(s), three) << s;
}

TEST(Painting, NothingIsReadPastTheRecord) {
    // 256 letters without a terminator and a Longitud beyond the slots.
    Cadena_CNC rec{};
    for (auto& c : rec.Codigos) c = 'H';
    rec.Longitud = 32767;
    rec.Hueco[0] = 'H';
    Destino d(8 * 258, 16);
    PintarOpaco(d, rec, 1, kIdxBlanco, kIdxAzul, 0, 0);
    EXPECT_TRUE(Celda(d, F(kCnc8x16), 'H', 8 * 255, 0, kBlanco, kAzul));
    EXPECT_TRUE(Relleno(d, 8 * 256, 0, 16, 16, kClave));

    // Only the low byte of a slot counts.
    Destino h(8, 16);
    PintarOpaco(h, Registro({0x7F00 | 'A', 0}), 1, kIdxBlanco, -1, 0, 0);
    EXPECT_TRUE(Celda(h, F(kCnc8x16), 'A', 0, 0, kBlanco, kClave));
}

TEST(Painting, RunsThatAreEmptyOrNotClosed) {
    // An empty run moves nothing.
    Destino e(24, 16);
    PintarOpaco(e, Registro({'A', 0xF4, 0, 0xF5, 'B', 0}), 1, kIdxBlanco, -1, 0, 0);
    EXPECT_TRUE(Celda(e, F(kCnc8x16), 'A', 0, 0, kBlanco, kClave));
    EXPECT_TRUE(Celda(e, F(kCnc8x16), 'B', 8, 0, kBlanco, kClave));
    EXPECT_TRUE(Relleno(e, 16, 0, 8, 16, kClave));

    // A run cut by the end of the slots paints its whole units and ends the text.
    Destino c(48, 16);
    PintarOpaco(c, Registro({'A', 0xF4, 0x2D, 0x4E, 0x41}), 1, kIdxBlanco, -1, 0, 0);
    EXPECT_TRUE(Celda(c, F(kCnc8x16), 'A', 0, 0, kBlanco, kClave));
    EXPECT_TRUE(Celda(c, F(kCh15unic), 0x2D, 8, 0, kBlanco, kClave));
    EXPECT_TRUE(Relleno(c, 24, 0, 24, 16, kClave));

    // A 0 inside a run is part of a unit; the text goes on after 0x00 0xF5.
    Destino z(48, 16);
    PintarOpaco(z, Registro({0xF4, 0x00, 0x4E, 0, 0xF5, 'C', 0}), 1, kIdxBlanco, -1, 0, 0);
    EXPECT_TRUE(Celda(z, F(kCh15unic), 0, 0, 0, kBlanco, kClave));
    EXPECT_TRUE(Celda(z, F(kCnc8x16), 'C', 16, 0, kBlanco, kClave));
}

TEST(Painting, TextPartlyOutsideTheCanvasIsCut) {
    Destino d(20, 20);
    PintarOpaco(d, Texto(u"AB"), 1, kIdxBlanco, kIdxAzul, -4, 10);
    EXPECT_TRUE(Celda(d, F(kCnc8x16), 'A', -4, 10, kBlanco, kAzul));
    EXPECT_TRUE(Celda(d, F(kCnc8x16), 'B', 4, 10, kBlanco, kAzul));
    // Far outside: nothing painted, nothing broken.
    Destino far(20, 20);
    PintarOpaco(far, Texto(u"AB"), 3, kIdxBlanco, kIdxAzul, INT32_MAX - 5, INT32_MIN + 3);
    EXPECT_TRUE(Relleno(far, 0, 0, 20, 20, kClave));
}

TEST(Painting, ModesOtherThanOneCopyTheCanvasOpaqueAtTheOrigin) {
    for (int32_t mode : {0, 2, -1}) {
        Destino d(40, 30);
        const Cadena_CNC rec = Texto(u"A");
        Argumentos a;
        a.target = d.dc.get();
        a.record = &rec;
        a.foreground = kIdxBlanco;
        a.background = -1;
        a.x = 4;
        a.y = 3;
        a.canvasWidth = 20;
        a.canvasHeight = 22;
        a.mode = mode;
        a.targetWidth = 1000;
        a.targetHeight = 1000;
        PintarTexto(a);
        SCOPED_TRACE(mode);
        EXPECT_TRUE(Celda(d, F(kCnc8x16), 'A', 4, 3, kBlanco, kClave));
        EXPECT_TRUE(Relleno(d, 0, 0, 20, 3, kClave));
        EXPECT_TRUE(Relleno(d, 20, 0, 20, 30, kFondoDestino));
        EXPECT_TRUE(Relleno(d, 0, 22, 40, 8, kFondoDestino));
    }
}

TEST(Painting, ModeOneStretchesEachPixelToABlockAndKeepsKeyPixelsTransparent) {
    const Fuente& f = F(kCnc8x16);
    Destino d(40, 48);
    const Cadena_CNC rec = Texto(u"A");
    Argumentos a;
    a.target = d.dc.get();
    a.record = &rec;
    a.foreground = 12;  // red
    a.background = -1;
    a.x = 5;
    a.y = 7;
    a.canvasWidth = 8;
    a.canvasHeight = 16;
    a.mode = 1;
    a.targetWidth = 16;
    a.targetHeight = 32;
    PintarTexto(a);
    for (int32_t ty = 0; ty < 48; ++ty)
        for (int32_t tx = 0; tx < 40; ++tx) {
            const int32_t i = tx - 5, j = ty - 7;
            const bool inside = i >= 0 && i < 16 && j >= 0 && j < 32;
            const bool ink = inside && Bit(f, 'A', uint32_t(i / 2), uint32_t(j / 2));
            ASSERT_EQ(d.at(tx, ty), ink ? gdi::RGB(255, 0, 0) : kFondoDestino) << tx << ", " << ty;
        }
}

TEST(Painting, MissingTargetOrRecordIsIgnored) {
    Destino d(8, 8);
    const Cadena_CNC rec = Texto(u"A");
    Argumentos a;
    a.record = &rec;
    a.canvasWidth = 8;
    a.canvasHeight = 8;
    EXPECT_EQ(PintarTexto(a), 0);
    a.target = d.dc.get();
    a.record = nullptr;
    EXPECT_EQ(PintarTexto(a), 0);
    EXPECT_TRUE(Relleno(d, 0, 0, 8, 8, kFondoDestino));
    // A canvas that cannot be made leaves the target alone.
    a.record = &rec;
    a.canvasWidth = 0;
    a.mode = 0;
    EXPECT_EQ(PintarTexto(a), 0);
    a.canvasWidth = 1 << 20;
    a.canvasHeight = 1 << 20;
    EXPECT_EQ(PintarTexto(a), 0);
    EXPECT_TRUE(Relleno(d, 0, 0, 8, 8, kFondoDestino));
}

}  // namespace
}  // namespace fontspx15::test::test_painting

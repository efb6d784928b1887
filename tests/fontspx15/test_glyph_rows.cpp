// Glyph pixels written row by row into the canvas words against the plain
// pixel-by-pixel rule: random glyph bits, bit offsets, cell sizes, positions
// cut at every canvas edge, and foreground or background left out.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Helpers.h"
#include "Pintura.h"

namespace fontspx15::test::test_glyph_rows {
namespace {

TEST(Painting, GlyphRowsMatchThePixelRuleWhereverTheCellFalls) {
    // The fixed seed makes the 3000 random cases the same on every run, so a failing case can be
    // reproduced.
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // kSinColor stands for "no colour": the reference loop below leaves a pixel as it was when the
    // chosen colour is kSinColor, so foreground, background or both may be left out.
    const uint32_t colours[] = {kSinColor, 1, 15, 4};
    for (int k = 0; k < 3000; ++k) {
        const int32_t cw = pick(1, 30), ch = pick(1, 20);
        const uint32_t w = uint32_t(pick(1, 26)), h = uint32_t(pick(1, 12));
        const uint32_t offset = uint32_t(pick(0, 9));
        // A row must hold offset + w bits rounded up to whole bytes, and sometimes one byte more,
        // so the stride is not always the minimum. For example, w = 10 and offset = 7 need 17
        // bits, which gives 3 bytes, or 4 with the extra byte.
        const uint32_t bytesPerRow = (w + offset + 7) / 8 + uint32_t(pick(0, 1));
        std::vector<uint8_t> glyph(size_t(bytesPerRow) * h);
        for (auto& b : glyph) b = uint8_t(rng());
        // The x range runs from two pixels past the cell's full width left of the canvas to one
        // pixel past its right edge, and y likewise. This places cells fully outside, cut at each
        // edge, or fully inside.
        const int64_t x = pick(-int(w) - 2, cw + 1), y = pick(-int(h) - 2, ch + 1);
        const uint32_t fg = colours[pick(0, 3)], bg = colours[pick(0, 3)];

        Destino d(cw, ch);
        uint32_t* canvas = d.bitmap->Bits32();
        // Random prior content with the top byte set lets any pixel that PintarCaracter wrongly
        // touches or skips show up in the comparison.
        for (size_t i = 0; i < size_t(cw) * size_t(ch); ++i) canvas[i] = uint32_t(rng()) | 0xFF000000u;
        std::vector<uint32_t> want = d.pixels();
        for (uint32_t i = 0; i < h; ++i)
            for (uint32_t j = 0; j < w; ++j) {
                const int64_t px = x + j, py = y + i;
                if (px < 0 || py < 0 || px >= cw || py >= ch) continue;
                // Bits are read most significant bit first, starting offset bits into each row.
                const uint32_t bit = j + offset;
                const bool ink = (glyph[size_t(i) * bytesPerRow + bit / 8] & (0x80u >> (bit % 8))) != 0;
                const uint32_t c = ink ? fg : bg;
                // Only a real colour replaces the expected pixel, converted through the palette
                // and then to the canvas pixel format.
                if (c != kSinColor) want[size_t(py) * cw + size_t(px)] = gdi::ColorToPixel(ColorPaleta(c));
            }
        PintarCaracter(*d.dc, x, y, w, h, glyph.data(), bytesPerRow, offset, fg, bg);
        ASSERT_EQ(d.pixels(), want) << "cell " << w << "x" << h << " at " << x << "," << y << " offset " << offset
                                    << " fg " << fg << " bg " << bg;
    }
}

}  // namespace
}  // namespace fontspx15::test::test_glyph_rows

/*
 * Paints glyph bitmaps and background cells into a memory canvas. PintarCadena turns each code
 * into an index in the slot's font and, moving right by the font width each time, calls
 * PintarCaracter when a glyph exists or RellenarFondo when it does not. PintarCaracter clips the
 * glyph to the canvas bitmap. It then writes 32-bit pixel words through PintarFilas when the
 * bitmap exposes them, or uses SetPixel otherwise. Colours arrive as palette indices, and
 * kSinColor leaves the affected pixels unchanged.
 */
#include "Pintura.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "gdi/Dc.h"

namespace fontspx15 {

namespace gdi = px::gdi;

namespace {

// For each glyph byte, its eight pixels left to right as all-ones (ink) or zero words.
constexpr std::array<std::array<uint32_t, 8>, 256> kInkMasks = [] {
    std::array<std::array<uint32_t, 8>, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned i = 0; i < 8; ++i) t[b][i] = (b >> (7 - i)) & 1u ? ~0u : 0u;
    return t;
}();

// Glyph rows i0 .. i1 - 1, columns j0 .. j1 - 1 (all on the canvas) written
// straight into the canvas words: ink pixels in fg, the others in bg, a
// colour left out keeping the canvas pixel.
template <bool kFg, bool kBg>
void PintarFilas(uint32_t* words, int32_t canvasWidth, int64_t x, int64_t y, int64_t i0, int64_t i1, int64_t j0,
                 int64_t j1, const uint8_t* glyph, uint32_t bytesPerRow, uint32_t bitOffset, uint32_t fg, uint32_t bg) {
    // The ink argument is all ones for a glyph pixel and zero otherwise. The template flags choose
    // the blend at compile time, so a colour that is left out keeps the existing word o.
    auto put = [&](uint32_t& o, uint32_t ink) {
        if constexpr (kFg && kBg)
            o = (fg & ink) | (bg & ~ink);
        else if constexpr (kFg)
            o = (fg & ink) | (o & ~ink);
        else
            o = (o & ink) | (bg & ~ink);
    };
    const size_t n = size_t(j1 - j0);
    // The bit position of the first visible column within a glyph row. For example, x = -3 gives
    // j0 = 3 and first = 3, which is not byte aligned, so every pixel takes the per-bit loop.
    const uint64_t first = uint64_t(j0) + bitOffset;
    for (int64_t i = i0; i < i1; ++i) {
        const uint8_t* row = glyph + size_t(i) * bytesPerRow;
        // Canvas rows are taken to be exactly canvasWidth words apart.
        uint32_t* out = words + size_t(y + i) * size_t(canvasWidth) + size_t(x + j0);
        size_t k = 0;
        // Because k only advances in steps of 8 here, k / 8 picks the next whole glyph byte.
        if (first % 8 == 0) {  // whole glyph bytes: eight pixels at a time
            const uint8_t* bytes = row + first / 8;
            for (; k + 8 <= n; k += 8) {
                const auto& masks = kInkMasks[bytes[k / 8]];
                for (size_t t = 0; t < 8; ++t) put(out[k + t], masks[t]);
            }
        }
        // Handles the pixels left after the fast path, or all of them when the start is unaligned.
        // For example, a 24-pixel glyph clipped to n = 20 takes two whole bytes, then 4 single
        // bits.
        for (; k < n; ++k) {
            const uint64_t bit = first + k;
            put(out[k], (row[bit / 8] >> (7 - bit % 8)) & 1u ? ~0u : 0u);
        }
    }
}

}  // namespace

void RellenarFondo(gdi::DC& canvas, int64_t x, int64_t y, int64_t width, int64_t height, uint32_t color) {
    // The kSinColor check comes before ColorPaleta, which would otherwise turn it into black.
    if (color == kSinColor || width <= 0 || height <= 0) return;
    const gdi::Bitmap& bm = canvas.bitmap();
    // The rectangle is clipped to the bitmap. For example, x = -5 with width 8 gives columns 0..2.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + width, bm.Width());
    const int64_t bottom = std::min<int64_t>(y + height, bm.Height());
    if (left >= right || top >= bottom) return;
    // A brush is created for each call and deleted right after the fill.
    gdi::HBRUSH brush = gdi::CreateSolidBrush(ColorPaleta(color));
    canvas.FillRect(gdi::Rect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)}, brush);
    gdi::DeleteObject(brush);
}

void PintarCaracter(gdi::DC& canvas, int64_t x, int64_t y, uint32_t width, uint32_t height, const uint8_t* glyph,
                    uint32_t bytesPerRow, uint32_t bitOffset, uint32_t foreground, uint32_t background) {
    const bool withFg = foreground != kSinColor;
    const bool withBg = background != kSinColor;
    // When both colours are kSinColor, nothing would be written, so the function returns early.
    if (!withFg && !withBg) return;
    const gdi::COLORREF fg = withFg ? ColorPaleta(foreground) : 0;
    const gdi::COLORREF bg = withBg ? ColorPaleta(background) : 0;

    gdi::Bitmap& bm = canvas.bitmap();
    uint32_t* words = bm.Bits32();
    // The pixel words feed the direct path, while fg and bg themselves feed the SetPixel fallback.
    const uint32_t fgWord = gdi::ColorToPixel(fg);
    const uint32_t bgWord = gdi::ColorToPixel(bg);

    // Only the rows and columns that fall on the canvas are visited.
    const int64_t i0 = std::max<int64_t>(0, -y);
    // For example, y = -4, height 16 and a canvas 10 rows high give i0 = 4 and i1 = 14, so glyph
    // rows 4..13 land on canvas rows 0..9.
    const int64_t i1 = std::min<int64_t>(height, int64_t(bm.Height()) - y);
    const int64_t j0 = std::max<int64_t>(0, -x);
    const int64_t j1 = std::min<int64_t>(width, int64_t(bm.Width()) - x);
    if (i0 >= i1 || j0 >= j1) return;
    // Without direct access to the pixel words, the slower per-pixel loop below is used.
    if (words) {
        // The case where neither colour is present cannot reach here, because of the early return
        // above.
        const auto filas = withFg && withBg ? PintarFilas<true, true>
                           : withFg         ? PintarFilas<true, false>
                                            : PintarFilas<false, true>;
        filas(words, bm.Width(), x, y, i0, i1, j0, j1, glyph, bytesPerRow, bitOffset, fgWord, bgWord);
        return;
    }
    for (int64_t i = i0; i < i1; ++i) {
        const uint8_t* row = glyph + size_t(i) * bytesPerRow;
        const int32_t py = int32_t(y + i);
        for (int64_t j = j0; j < j1; ++j) {
            const uint64_t bit = uint64_t(j) + bitOffset;
            const bool ink = (row[bit / 8] & (0x80u >> (bit % 8))) != 0;
            // Pixels whose colour is kSinColor are skipped.
            if (ink ? !withFg : !withBg) continue;
            bm.SetPixel(int32_t(x + j), py, ink ? fg : bg);
        }
    }
}

void PintarCadena(gdi::DC& canvas, const uint8_t* codes, uint32_t count, int64_t x, int64_t y,
                  const Opciones_Texto& slot) {
    const Fuente* font = slot.txo_fnt;
    if (!font || count == 0) return;
    // The tables only hold fixed-pitch, left-to-right, top-left aligned slots.
    assert(slot.txo_xalign == GR_ALIGN_LEFT && slot.txo_yalign == GR_ALIGN_TOP &&
           slot.txo_direct == GR_TEXT_RIGHT && font->proportional == 0);
    assert(slot.txo_chrtype == GR_BYTE_TEXT || slot.txo_chrtype == GR_WORD_TEXT);

    const uint32_t w = font->width;
    const uint32_t h = font->height;
    const uint32_t r = (w + 7) / 8;
    // In word slots, count is a number of codes, so 2 * count bytes are read.
    const bool words = slot.txo_chrtype == GR_WORD_TEXT;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t code = words ? uint32_t(codes[2 * k]) | (uint32_t(codes[2 * k + 1]) << 8) : codes[k];
        // The subtraction is unsigned, so a code below first_code wraps and fails the range test.
        // With Cirilico (first 0x400, 255 glyphs), code 0x41A gives index 26, while 0x41 wraps and
        // leaves a background cell.
        const uint32_t index = code - font->first_code;
        if (index < font->glyph_count)
            PintarCaracter(canvas, x, y, w, h, font->bitmap + size_t(index) * font->bytes_per_glyph, r, 0,
                           slot.txo_fg, slot.txo_bg);
        else
            RellenarFondo(canvas, x, y, w, h, slot.txo_bg);
        // The advance is the same fixed pitch for every code, whether or not it had a glyph.
        x += w;
    }
}

}  // namespace fontspx15

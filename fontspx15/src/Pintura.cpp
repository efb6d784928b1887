#include "Pintura.h"

#include <algorithm>
#include <cassert>

#include "gdi/Dc.h"

namespace fontspx15 {

namespace gdi = px::gdi;

void RellenarFondo(gdi::DC& canvas, int64_t x, int64_t y, int64_t width, int64_t height, uint32_t color) {
    if (color == kSinColor || width <= 0 || height <= 0) return;
    const gdi::Bitmap& bm = canvas.bitmap();
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + width, bm.Width());
    const int64_t bottom = std::min<int64_t>(y + height, bm.Height());
    if (left >= right || top >= bottom) return;
    gdi::HBRUSH brush = gdi::CreateSolidBrush(ColorPaleta(color));
    canvas.FillRect(gdi::Rect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)}, brush);
    gdi::DeleteObject(brush);
}

void PintarCaracter(gdi::DC& canvas, int64_t x, int64_t y, uint32_t width, uint32_t height, const uint8_t* glyph,
                    uint32_t bytesPerRow, uint32_t bitOffset, uint32_t foreground, uint32_t background) {
    const bool withFg = foreground != kSinColor;
    const bool withBg = background != kSinColor;
    if (!withFg && !withBg) return;
    const gdi::COLORREF fg = withFg ? ColorPaleta(foreground) : 0;
    const gdi::COLORREF bg = withBg ? ColorPaleta(background) : 0;

    gdi::Bitmap& bm = canvas.bitmap();
    uint32_t* words = bm.Bits32();
    const uint32_t fgWord = gdi::ColorToPixel(fg);
    const uint32_t bgWord = gdi::ColorToPixel(bg);

    // Only the rows and columns that fall on the canvas are visited.
    const int64_t i0 = std::max<int64_t>(0, -y);
    const int64_t i1 = std::min<int64_t>(height, int64_t(bm.Height()) - y);
    const int64_t j0 = std::max<int64_t>(0, -x);
    const int64_t j1 = std::min<int64_t>(width, int64_t(bm.Width()) - x);
    for (int64_t i = i0; i < i1; ++i) {
        const uint8_t* row = glyph + size_t(i) * bytesPerRow;
        const int32_t py = int32_t(y + i);
        for (int64_t j = j0; j < j1; ++j) {
            const uint64_t bit = uint64_t(j) + bitOffset;
            const bool ink = (row[bit / 8] & (0x80u >> (bit % 8))) != 0;
            if (ink ? !withFg : !withBg) continue;
            const int32_t px = int32_t(x + j);
            if (words)
                words[size_t(py) * size_t(bm.Width()) + size_t(px)] = ink ? fgWord : bgWord;
            else
                bm.SetPixel(px, py, ink ? fg : bg);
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
    const bool words = slot.txo_chrtype == GR_WORD_TEXT;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t code = words ? uint32_t(codes[2 * k]) | (uint32_t(codes[2 * k + 1]) << 8) : codes[k];
        const uint32_t index = code - font->first_code;
        if (index < font->glyph_count)
            PintarCaracter(canvas, x, y, w, h, font->bitmap + size_t(index) * font->bytes_per_glyph, r, 0,
                           slot.txo_fg, slot.txo_bg);
        else
            RellenarFondo(canvas, x, y, w, h, slot.txo_bg);
        x += w;
    }
}

}  // namespace fontspx15

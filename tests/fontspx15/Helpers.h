// Small fixtures for the font library tests: a 32-bit target, records built
// from UTF-16 text, and glyph-cell comparisons against the tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Algoritmo.h"
#include "Fuentes.h"
#include "fontspx15/Cadena_CNC.h"
#include "gdi/Dc.h"

namespace fontspx15::test {

namespace gdi = px::gdi;

inline constexpr gdi::COLORREF kFondoDestino = gdi::RGB(10, 20, 30);

// A memory context over a 32-bit bitmap filled with one colour.
struct Destino {
    gdi::DCPtr dc;
    gdi::HBITMAP bitmap;

    Destino(int32_t w, int32_t h, gdi::COLORREF fill = kFondoDestino) {
        dc = gdi::CreateCompatibleDC(nullptr);
        bitmap = gdi::CreateBitmap(w, h, 1, 32);
        dc->SelectObject(bitmap);
        bitmap->Fill(fill);
    }
    gdi::COLORREF at(int32_t x, int32_t y) const { return bitmap->GetPixel(x, y); }
    std::vector<uint32_t> pixels() const {
        return std::vector<uint32_t>(bitmap->Bits32(), bitmap->Bits32() + size_t(bitmap->Width()) * bitmap->Height());
    }
};

// A record holding exactly these slot values, Longitud = their count.
inline Cadena_CNC Registro(const std::vector<int>& slots) {
    Cadena_CNC r{};
    r.Longitud = int16_t(slots.size());
    for (size_t i = 0; i < slots.size() && i < 256; ++i) r.Codigos[i] = int16_t(slots[i]);
    return r;
}

// Encodes a text as the editor does: codes 0..255 one slot each, runs of
// wider units between 0xF4 and 0x00 0xF5, then a terminating 0.
inline Cadena_CNC Texto(const std::u16string& text) {
    std::vector<int> s;
    bool open = false;
    for (char16_t c : text) {
        if (c > 255) {
            if (!open) s.push_back(0xF4);
            open = true;
            s.push_back(c & 0xFF);
            s.push_back(c >> 8);
        } else {
            if (open) {
                s.push_back(0);
                s.push_back(0xF5);
            }
            open = false;
            s.push_back(c);
        }
    }
    if (open) {
        s.push_back(0);
        s.push_back(0xF5);
    }
    s.push_back(0);
    return Registro(s);
}

// Paints into the target in mode 0 (opaque, text at x, y of the canvas).
inline void PintarOpaco(Destino& d, const Cadena_CNC& rec, int32_t size, int32_t fg, int32_t bg, int32_t x,
                        int32_t y, int32_t set = 0) {
    Argumentos a;
    a.target = d.dc.get();
    a.record = &rec;
    a.size = size;
    a.foreground = fg;
    a.background = bg;
    a.x = x;
    a.y = y;
    a.canvasWidth = d.bitmap->Width();
    a.canvasHeight = d.bitmap->Height();
    a.mode = 0;
    a.fontSet = set;
    EXPECT_EQ(PintarTexto(a), 0);
}

inline bool Bit(const Fuente& f, uint32_t glyph, uint32_t col, uint32_t row) {
    const uint8_t* g = f.bitmap + size_t(glyph) * f.bytes_per_glyph;
    return (g[row * ((f.width + 7) / 8) + col / 8] & (0x80u >> (col % 8))) != 0;
}

inline bool GlifoVacio(const Fuente& f, uint32_t glyph) {
    for (uint32_t i = 0; i < f.bytes_per_glyph; ++i)
        if (f.bitmap[size_t(glyph) * f.bytes_per_glyph + i]) return false;
    return true;
}

// Checks the cell of glyph `glyph` of font f at (x, y): 1 bits in ink, 0 bits
// in paper. Pixels outside the target are skipped. Reports the first mismatch.
inline ::testing::AssertionResult Celda(const Destino& d, const Fuente& f, uint32_t glyph, int32_t x, int32_t y,
                                        gdi::COLORREF ink, gdi::COLORREF paper) {
    for (uint32_t row = 0; row < f.height; ++row)
        for (uint32_t col = 0; col < f.width; ++col) {
            const int32_t px = x + int32_t(col), py = y + int32_t(row);
            if (!d.bitmap->Contains(px, py)) continue;
            const gdi::COLORREF want = Bit(f, glyph, col, row) ? ink : paper;
            if (d.at(px, py) != want)
                return ::testing::AssertionFailure()
                       << f.name << " glyph " << glyph << " pixel (" << col << ", " << row << ") at (" << px << ", "
                       << py << "): 0x" << std::hex << d.at(px, py) << " instead of 0x" << want;
        }
    return ::testing::AssertionSuccess();
}

// Checks that every pixel of the rectangle has the colour.
inline ::testing::AssertionResult Relleno(const Destino& d, int32_t x, int32_t y, int32_t w, int32_t h,
                                          gdi::COLORREF c) {
    for (int32_t py = y; py < y + h; ++py)
        for (int32_t px = x; px < x + w; ++px)
            if (d.bitmap->Contains(px, py) && d.at(px, py) != c)
                return ::testing::AssertionFailure() << "pixel (" << px << ", " << py << "): 0x" << std::hex
                                                     << d.at(px, py) << " instead of 0x" << c;
    return ::testing::AssertionSuccess();
}

}  // namespace fontspx15::test

// Helpers of the raster tests: pixel art of a bitmap area and noise fills.
#pragma once
#include <cstdint>
#include <string>

#include "gdi/Gdi.h"

namespace gdi_test {

using namespace px::gdi;

// Rows of the area joined by '\n': '.' for white, '#' for black, 'o' for any other colour.
inline std::string Art(const Bitmap& bmp, int x0, int y0, int w, int h) {
  std::string s;
  for (int y = y0; y < y0 + h; ++y) {
    if (y != y0) s += '\n';
    for (int x = x0; x < x0 + w; ++x) {
      const COLORREF c = bmp.GetPixel(x, y);
      s += c == RGB(255, 255, 255) ? '.' : c == RGB(0, 0, 0) ? '#' : 'o';
    }
  }
  return s;
}

// Deterministic noise so that every operation meets varied destination bits.
inline void Noise(Bitmap& bmp, uint32_t seed = 12345) {
  uint32_t v = seed;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      v = v * 1664525u + 1013904223u;
      bmp.SetPixel(x, y, v >> 8);
    }
}

// A white memory DC of the size and depth.
struct MemDC {
  DCPtr dc;
  HBITMAP bmp;
  MemDC(int w, int h, unsigned bpp = 32) : dc(CreateCompatibleDC(nullptr)), bmp(CreateBitmap(w, h, 1, bpp)) {
    bmp->Fill(RGB(255, 255, 255));
    dc->SelectObject(bmp);
  }
  DC* operator->() { return dc.get(); }
  DC& operator*() { return *dc; }
};

}  // namespace gdi_test

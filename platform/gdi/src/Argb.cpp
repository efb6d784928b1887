/*
 * Stretches a block of ARGB pixels onto a device context's 32-bit bitmap, taking the nearest
 * source pixel for each destination pixel and blending it over what is there by its alpha.
 * StretchArgb clips the destination rectangle to the surface and maps every visible column to a
 * source column once. It then walks the visible rows, skipping rows and columns whose source pixel
 * falls outside the picture.
 */
#include "gdi/Argb.h"

#include <algorithm>
#include <vector>

namespace px::gdi {
namespace {

// Source index of destination pixel i of n over m source pixels.
int64_t fuente(int64_t i, int64_t n, int64_t m) { return (2 * i + 1) * m / (2 * n); }

// Source-over blend with rounding, and the result is always opaque; for example, alpha 128 of
// white over black gives (255 * 128 + 127) / 255 = 128.
uint32_t mezcla(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 255) return 0xFF000000u | (s & 0x00FFFFFFu);
  if (a == 0) return d;
  uint32_t out = 0xFF000000u;
  for (int sh = 0; sh <= 16; sh += 8) {
    const uint32_t cs = (s >> sh) & 0xFF;
    const uint32_t cd = (d >> sh) & 0xFF;
    out |= ((cs * a + cd * (255 - a) + 127) / 255) << sh;
  }
  return out;
}

}  // namespace

bool StretchArgb(DC& destination, int32_t x, int32_t y, int32_t width, int32_t height, const ArgbView& source,
                 int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc) {
  Bitmap& bm = destination.bitmap();
  uint32_t* bits = bm.Bits32();
  if (!bits || !source.pixels || source.width <= 0 || source.height <= 0) return false;
  if (width <= 0 || height <= 0 || widthSrc <= 0 || heightSrc <= 0) return false;
  const int64_t W = bm.Width(), H = bm.Height();
  // Destination columns and rows inside the surface.
  const int64_t i0 = std::max<int64_t>(0, -int64_t{x});
  const int64_t i1 = std::min<int64_t>(width, W - x);
  const int64_t j0 = std::max<int64_t>(0, -int64_t{y});
  const int64_t j1 = std::min<int64_t>(height, H - y);
  // A rectangle wholly off the surface is not a failure: nothing is drawn and the call still
  // returns true.
  if (i0 >= i1 || j0 >= j1) return true;
  // The source column of each destination column, -1 outside the picture.
  std::vector<int32_t> columnas(static_cast<size_t>(i1 - i0));
  for (int64_t i = i0; i < i1; ++i) {
    const int64_t sx = int64_t{xSrc} + fuente(i, width, widthSrc);
    columnas[static_cast<size_t>(i - i0)] = sx >= 0 && sx < source.width ? static_cast<int32_t>(sx) : -1;
  }
  for (int64_t j = j0; j < j1; ++j) {
    const int64_t sy = int64_t{ySrc} + fuente(j, height, heightSrc);
    if (sy < 0 || sy >= source.height) continue;
    const uint32_t* fila = source.pixels + sy * source.width;
    uint32_t* destino = bits + (int64_t{y} + j) * W;
    for (int64_t i = i0; i < i1; ++i) {
      const int32_t sx = columnas[static_cast<size_t>(i - i0)];
      if (sx < 0) continue;
      uint32_t& d = destino[int64_t{x} + i];
      d = mezcla(fila[sx], d);
    }
  }
  return true;
}

}  // namespace px::gdi

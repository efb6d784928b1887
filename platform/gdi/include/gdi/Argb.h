// Drawing 32-bit ARGB pictures (an image file's pixels) onto a device context:
// the nearest-pixel rule of StretchBlt, blended source-over by alpha.
#pragma once
#include <cstdint>

#include "gdi/Dc.h"

namespace px::gdi {

// An ARGB picture: `pixels` holds width x height words 0xAARRGGBB, rows top to
// bottom without padding. Not owned.
struct ArgbView {
  const uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// Stretches the source rectangle (xSrc, ySrc, widthSrc, heightSrc) of the
// picture onto the destination rectangle (x, y, width, height) of the
// context's 32 bpp surface. Destination pixel i of n takes source pixel
// xSrc + floor((2i + 1) * m / (2n)) of m, as StretchBlt does; it is blended
// over the destination by the source's alpha (255 copies, 0 leaves it).
// Destination pixels whose source pixel lies outside the picture are left
// unchanged, and everything is clipped to the surface. Sizes must be
// positive: any other call, a 1 bpp surface or an empty picture draws nothing
// and answers false.
bool StretchArgb(DC& destination, int32_t x, int32_t y, int32_t width, int32_t height, const ArgbView& source,
                 int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc);

}  // namespace px::gdi

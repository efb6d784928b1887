// The Qt-free halves of the grid's bitmap drawing: a bitmap with a transparent key
// colour as an ARGB image, and the bits of a monochrome pattern brush.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "automation/OleColor.h"
#include "gdi/Bitmap.h"

namespace zkprop {

// 32-bit pixels 0xAARRGGBB, rows top to bottom without padding
// (QImage::Format_ARGB32 wraps them).
struct ArgbImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// The source rectangle (x, y, width, height) of a bitmap as an ARGB image whose
// alpha is 0 where the pixel equals the key colour (an OLE colour, translated
// first) and 255 elsewhere, colours kept. Pixels outside the bitmap are
// transparent. Drawn with nearest-pixel stretching, it leaves the destination
// under key-coloured pixels and copies the source elsewhere. An empty or
// absurd rectangle (or a null bitmap) gives an empty image.
ArgbImage TransparentImage(const px::gdi::Bitmap* source, int32_t x, int32_t y, int32_t width, int32_t height,
                           px::automation::OLE_COLOR keyColor);

// A monochrome 16 x 8 pattern made of 32-bit elements in memory order: element 0
// gives rows 0 and 1 (low byte first, two bytes a row, the leftmost pixel in the
// high bit of each byte). Missing elements count as 0.
class PatternBits {
 public:
  explicit PatternBits(std::span<const uint32_t> elements);
  // The bit of pixel (x, y), 0 <= x < 16, 0 <= y < 8: a set bit paints in the
  // background colour, a clear one in the text colour.
  bool bit(int x, int y) const;

 private:
  std::array<uint8_t, 16> bytes_{};
};

// The pattern of the dotted grid and tree lines: four elements 0xAAAA5555, a
// checkerboard of single pixels.
inline constexpr std::array<uint32_t, 4> kGridBrushPattern = {0xAAAA5555u, 0xAAAA5555u, 0xAAAA5555u, 0xAAAA5555u};

}  // namespace zkprop

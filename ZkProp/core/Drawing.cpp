/*
 * Makes two things for the grid's drawing. The first is an ARGB copy of a bitmap rectangle in
 * which the key colour becomes fully transparent. The second is a 16 x 8 monochrome pattern
 * unpacked from 32-bit elements into a flat byte array that bit() indexes by row and column.
 */
#include "Drawing.h"

namespace zkprop {

ArgbImage TransparentImage(const px::gdi::Bitmap* source, int32_t x, int32_t y, int32_t width, int32_t height,
                           px::automation::OLE_COLOR keyColor) {
  ArgbImage img;
  // The pixel count is multiplied in 64 bits, so two large sizes cannot overflow before the
  // comparison with kMaxPixels.
  if (!source || width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > px::gdi::Bitmap::kMaxPixels)
    return img;
  // Alpha is masked off here and for each source pixel, so only the RGB parts are compared with
  // the key.
  const uint32_t key = px::gdi::ColorToPixel(px::automation::TranslateColor(keyColor)) & 0x00FFFFFFu;
  img.width = width;
  img.height = height;
  img.pixels.assign(static_cast<size_t>(width) * height, 0u);
  for (int32_t row = 0; row < height; ++row) {
    const int64_t sy = static_cast<int64_t>(y) + row;
    if (sy < 0 || sy >= source->Height()) continue;
    for (int32_t col = 0; col < width; ++col) {
      const int64_t sx = static_cast<int64_t>(x) + col;
      if (sx < 0 || sx >= source->Width()) continue;
      const uint32_t rgb =
          px::gdi::ColorToPixel(source->GetPixel(static_cast<int32_t>(sx), static_cast<int32_t>(sy))) & 0x00FFFFFFu;
      // A key pixel keeps alpha 0; any other gets 0xFF, e.g. rgb 0x123456 becomes 0xFF123456.
      img.pixels[static_cast<size_t>(row) * width + col] = rgb == key ? rgb : (0xFF000000u | rgb);
    }
  }
  return img;
}

PatternBits::PatternBits(std::span<const uint32_t> elements) {
  // Low byte first: element 0xAAAA5555 gives bytes 0x55, 0x55, 0xAA, 0xAA, so row 0 is 0x5555 and
  // row 1 is 0xAAAA.
  for (size_t i = 0; i < 4 && i < elements.size(); ++i)
    for (size_t b = 0; b < 4; ++b) bytes_[i * 4 + b] = static_cast<uint8_t>(elements[i] >> (8 * b));
}

bool PatternBits::bit(int x, int y) const {
  if (x < 0 || x >= 16 || y < 0 || y >= 8) return false;
  // Two bytes a row, with the high bit leftmost: (x 9, y 1) reads byte 3 at bit 6.
  const uint8_t byte = bytes_[static_cast<size_t>(y) * 2 + static_cast<size_t>(x) / 8];
  return (byte >> (7 - x % 8)) & 1;
}

}  // namespace zkprop

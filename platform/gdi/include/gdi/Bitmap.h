// Bitmaps of 32 or 1 bits per pixel.
//
// 32 bpp: one 32-bit word per pixel, 0xFFRRGGBB, rows top to bottom without
// padding (stride = width * 4 bytes); QImage::Format_RGB32 can wrap Bits32().
// 1 bpp: one byte per pixel holding 0 (black) or 1 (white).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/Color.h"
#include "gdi/detail/PixelAllocator.h"

namespace px::gdi {

class Bitmap {
 public:
  // Largest number of pixels a bitmap may hold; CreateBitmap refuses more.
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  // width, height >= 1, bitsPerPixel 1 or 32; use CreateBitmap for checked creation.
  Bitmap(int32_t width, int32_t height, int bitsPerPixel);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int BitsPerPixel() const { return bpp_; }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Pixel words of a 32 bpp bitmap (nullptr for 1 bpp).
  uint32_t* Bits32() { return bpp_ == 32 ? px32_.data() : nullptr; }
  const uint32_t* Bits32() const { return bpp_ == 32 ? px32_.data() : nullptr; }
  int32_t StrideBytes() const { return bpp_ == 32 ? width_ * 4 : width_; }
  // Pixel bytes (0 or 1) of a 1 bpp bitmap (nullptr for 32 bpp).
  uint8_t* Bits1() { return bpp_ == 1 ? px1_.data() : nullptr; }
  const uint8_t* Bits1() const { return bpp_ == 1 ? px1_.data() : nullptr; }

  // The pixel as a colour value (1 bpp: 0 -> black, 1 -> white); CLR_INVALID outside.
  COLORREF GetPixel(int32_t x, int32_t y) const;
  // Sets the pixel to a colour (1 bpp: by ColorToMonoBit); false outside.
  bool SetPixel(int32_t x, int32_t y, COLORREF color);
  // Every pixel set to the colour.
  void Fill(COLORREF color);

 private:
  friend std::shared_ptr<Bitmap> CreateBitmap(int32_t, int32_t, unsigned, unsigned, const void*);
  struct Uninitialised {};
  // Pixels left as they are in memory, for a caller that writes every one of them.
  Bitmap(int32_t width, int32_t height, int bitsPerPixel, Uninitialised);

  int32_t width_;
  int32_t height_;
  int bpp_;
  std::vector<uint32_t, detail::PixelAllocator<uint32_t>> px32_;
  std::vector<uint8_t, detail::PixelAllocator<uint8_t>> px1_;
};

// A bitmap handle. Shared: a device context keeps the bitmap selected into it alive.
using HBITMAP = std::shared_ptr<Bitmap>;

// A bitmap of width x height pixels, one plane, 1 or 32 bits per pixel.
// bits, when given, holds the initial rows: 32 bpp as 0xFFRRGGBB words, 1 bpp
// as rows of bytes 0/1. Without bits the pixels are black.
// Null for any other plane count or depth, a size below 1 or above kMaxPixels.
HBITMAP CreateBitmap(int32_t width, int32_t height, unsigned planes, unsigned bitsPerPixel,
                     const void* bits = nullptr);

// Releases the handle (the bitmap itself lives on while a device context holds it).
inline void DeleteObject(HBITMAP& bitmap) { bitmap.reset(); }

}  // namespace px::gdi

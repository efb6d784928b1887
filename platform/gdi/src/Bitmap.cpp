/*
 * Holds bitmap pixels in rows of width pixels, either as one 32-bit word per pixel whose top byte
 * is 0xFF, or as one byte per pixel holding 0 or 1 for a 1-bit bitmap. Sizes below 1 are raised to
 * 1, and any depth other than 1 becomes 32. Pixel reads and writes outside the bitmap are refused.
 * CreateBitmap checks its arguments before it builds a bitmap, either cleared to black or copied
 * from the caller's rows.
 */
#include "gdi/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace px::gdi {

Bitmap::Bitmap(int32_t width, int32_t height, int bitsPerPixel)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), bpp_(bitsPerPixel == 1 ? 1 : 32) {
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (bpp_ == 32)
    px32_.assign(n, 0xFF000000u);
  else
    px1_.assign(n, 0);
}

// Only sizes the pixel arrays; CreateBitmap writes every pixel straight afterwards.
Bitmap::Bitmap(int32_t width, int32_t height, int bitsPerPixel, Uninitialised)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), bpp_(bitsPerPixel == 1 ? 1 : 32) {
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (bpp_ == 32)
    px32_.resize(n);
  else
    px1_.resize(n);
}

COLORREF Bitmap::GetPixel(int32_t x, int32_t y) const {
  if (!Contains(x, y)) return CLR_INVALID;
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (bpp_ == 32) return PixelToColor(px32_[i]);
  // A 1-bit pixel reads as white when set and black when clear.
  return px1_[i] ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

bool Bitmap::SetPixel(int32_t x, int32_t y, COLORREF color) {
  if (!Contains(x, y)) return false;
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (bpp_ == 32)
    px32_[i] = ColorToPixel(color);
  else
    px1_[i] = ColorToMonoBit(color) ? 1 : 0;
  return true;
}

void Bitmap::Fill(COLORREF color) {
  if (bpp_ == 32)
    std::fill(px32_.begin(), px32_.end(), ColorToPixel(color));
  else
    std::fill(px1_.begin(), px1_.end(), ColorToMonoBit(color) ? 1 : 0);
}

HBITMAP CreateBitmap(int32_t width, int32_t height, unsigned planes, unsigned bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  if (width < 1 || height < 1) return nullptr;
  // The product is taken in 64 bits, so that for example 70000 by 70000 is refused rather than
  // wrapping around.
  if (static_cast<int64_t>(width) * height > Bitmap::kMaxPixels) return nullptr;
  if (!bits) return std::make_shared<Bitmap>(width, height, static_cast<int>(bitsPerPixel));
  // Every pixel comes from the caller's rows: no black fill first.
  auto bmp = std::shared_ptr<Bitmap>(
      new Bitmap(width, height, static_cast<int>(bitsPerPixel), Bitmap::Uninitialised{}));
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (bitsPerPixel == 32) {
    const auto* src = static_cast<const uint32_t*>(bits);
    uint32_t* dst = bmp->Bits32();
    // The caller's top byte is overwritten, so every copied pixel is opaque.
    for (size_t i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
  } else {
    const auto* src = static_cast<const uint8_t*>(bits);
    uint8_t* dst = bmp->Bits1();
    for (size_t i = 0; i < n; ++i) dst[i] = src[i] ? 1 : 0;
  }
  return bmp;
}

}  // namespace px::gdi

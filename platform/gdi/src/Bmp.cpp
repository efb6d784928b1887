/*
 * Turns a 32-bit bitmap into an uncompressed 24-bit BMP held in a string, and writes that string
 * to a path through an atomic file write. EncodeBmp emits the 14-byte file header and the 40-byte
 * info header with the little-endian helpers, then the pixel rows. WriteBmp refuses a bitmap
 * without 32-bit bits before encoding.
 */
#include "gdi/Bmp.h"

#include "AtomicFile.h"

#include <cstdint>

namespace px::gdi {

namespace {

void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeBmp(const Bitmap& bitmap) {
  const uint32_t* bits = bitmap.Bits32();
  if (bits == nullptr) return {};
  const uint32_t w = static_cast<uint32_t>(bitmap.Width());
  const uint32_t h = static_cast<uint32_t>(bitmap.Height());
  // Width and height are bounded by Bitmap::kMaxPixels, so the sizes fit 32 bits.
  const uint32_t rowBytes = (w * 3 + 3) & ~uint32_t{3};
  const uint32_t pixelBytes = rowBytes * h;
  const uint32_t offset = 14 + 40;

  std::string out;
  out.reserve(offset + pixelBytes);
  out += "BM";
  Put32(out, offset + pixelBytes);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, w);
  Put32(out, h);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);  // no compression
  Put32(out, pixelBytes);
  Put32(out, 0);  // horizontal resolution
  Put32(out, 0);  // vertical resolution
  Put32(out, 0);  // colours used
  Put32(out, 0);  // important colours

  const uint32_t pad = rowBytes - w * 3;
  // The header's height is positive, so the rows are stored bottom-up and the loop starts from the
  // last row.
  for (uint32_t y = h; y-- > 0;) {
    const uint32_t* row = bits + static_cast<size_t>(y) * w;
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = row[x];  // 0xFFRRGGBB
      // Bytes go out blue, green, red, and the high byte is dropped.
      out.push_back(static_cast<char>(p & 0xFF));
      out.push_back(static_cast<char>((p >> 8) & 0xFF));
      out.push_back(static_cast<char>((p >> 16) & 0xFF));
    }
    out.append(pad, '\0');
  }
  return out;
}

bool WriteBmp(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.Bits32() == nullptr) return false;
  return px::write_file_atomic(path, EncodeBmp(bitmap));
}

}  // namespace px::gdi

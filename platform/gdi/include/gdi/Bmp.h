// Windows bitmap files (24 bits per pixel, uncompressed) of 32 bpp bitmaps.
#pragma once
#include <string>

#include "gdi/Bitmap.h"

namespace px::gdi {

// The bytes of a BMP file of the bitmap: the 14-byte file header ("BM", file
// size, two zero words, pixel offset 54), the 40-byte information header
// (positive height, 1 plane, 24 bits, no compression, the pixel bytes' size,
// resolution 0, no palette), then the rows bottom-up as blue, green, red, each
// padded with zeros to a multiple of 4 bytes. Empty for a bitmap that is not
// 32 bpp.
std::string EncodeBmp(const Bitmap& bitmap);

// Writes EncodeBmp(bitmap) as the file `path` (UTF-8 bytes) through a temporary
// file in the same folder renamed when complete. False, with an existing file
// left as it was, when the bitmap is not 32 bpp or the file cannot be written.
bool WriteBmp(const Bitmap& bitmap, const std::string& path);

}  // namespace px::gdi

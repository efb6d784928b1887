/*
 * Converts bitmaps to and from PNG with libpng's simplified API. Writing packs 32-bit pixels into
 * RGB bytes and other bitmaps, read through Bits1, into grey bytes of 0 or 255. It then encodes to
 * memory in two passes, size first and then data, and WritePng saves that buffer atomically.
 * Reading checks the signature and header and rejects images over Bitmap::kMaxPixels. It then
 * decodes into a new 32-bit BGRA bitmap and makes every pixel opaque.
 */
#include "gdi/Png.h"

#include <png.h>

#include "AtomicFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace px::gdi {

namespace {

// Frees the simplified-API image on every way out.
struct ImageGuard {
  png_image image;
  ImageGuard() {
    // The simplified API needs a zeroed struct with its version set before any begin or write
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

PngResult WritePngMemory(const Bitmap& bitmap, std::string& out) {
  out.clear();
  ImageGuard g;
  g.image.width = static_cast<png_uint_32>(bitmap.Width());
  g.image.height = static_cast<png_uint_32>(bitmap.Height());
  const size_t n = static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height());
  std::vector<uint8_t> rows;
  png_int_32 stride = 0;  // in components
  if (bitmap.BitsPerPixel() == 32) {
    g.image.format = PNG_FORMAT_RGB;  // no alpha channel: every pixel is opaque
    rows.resize(3 * n);
    const uint32_t* px = bitmap.Bits32();
    for (size_t i = 0; i < n; ++i) {
      // Bits 16-23 become red, 8-15 green and 0-7 blue; the top byte is dropped.
      rows[3 * i] = static_cast<uint8_t>(px[i] >> 16);
      rows[3 * i + 1] = static_cast<uint8_t>(px[i] >> 8);
      rows[3 * i + 2] = static_cast<uint8_t>(px[i]);
    }
    stride = bitmap.Width() * 3;
  } else {
    g.image.format = PNG_FORMAT_GRAY;
    rows.resize(n);
    for (size_t i = 0; i < n; ++i) rows[i] = bitmap.Bits1()[i] ? 255 : 0;
    stride = bitmap.Width();
  }
  png_alloc_size_t size = 0;
  // With a null buffer this pass only reports the encoded size.
  if (!png_image_write_to_memory(&g.image, nullptr, &size, 0, rows.data(), stride, nullptr) || size == 0)
    return PngResult::WriteFailed;
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&g.image, bytes.data(), &size, 0, rows.data(), stride, nullptr))
    return PngResult::WriteFailed;
  // The second pass may report a smaller size than the first, so the string is trimmed to it.
  bytes.resize(size);
  out = std::move(bytes);
  return PngResult::Ok;
}

PngResult WritePng(const Bitmap& bitmap, const std::filesystem::path& path) {
  std::string content;
  if (const PngResult r = WritePngMemory(bitmap, content); r != PngResult::Ok) return r;
  if (!px::write_file_atomic(path.string(), content)) return PngResult::WriteFailed;
  return PngResult::Ok;
}

PngResult ReadPngMemory(const uint8_t* data, size_t size, HBITMAP& bitmap) {
  // Cleared first, so every failure path leaves the caller with a null bitmap.
  bitmap.reset();
  // Fewer than 8 bytes or a wrong signature returns NotPng before libpng parses anything.
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return PngResult::NotPng;
  ImageGuard g;
  if (!png_image_begin_read_from_memory(&g.image, data, size)) return PngResult::NotPng;
  if (g.image.width == 0 || g.image.height == 0) return PngResult::NotPng;
  // The product is taken in 64 bits so a huge width times height cannot wrap before the limit
  // check.
  if (static_cast<int64_t>(g.image.width) * g.image.height > Bitmap::kMaxPixels) return PngResult::TooLarge;
  g.image.format = PNG_FORMAT_BGRA;
  HBITMAP bmp = CreateBitmap(static_cast<int32_t>(g.image.width), static_cast<int32_t>(g.image.height), 1, 32);
  if (!bmp) return PngResult::TooLarge;
  // Transparent pixels keep their own colour: no background is composed in.
  if (!png_image_finish_read(&g.image, nullptr, bmp->Bits32(), static_cast<png_int_32>(g.image.width * 4), nullptr))
    return PngResult::NotPng;
  uint32_t* px = bmp->Bits32();
  const size_t n = static_cast<size_t>(bmp->Width()) * static_cast<size_t>(bmp->Height());
  // For example, a fully transparent 0x00112233 becomes 0xFF112233.
  for (size_t i = 0; i < n; ++i) px[i] |= 0xFF000000u;
  bitmap = std::move(bmp);
  return PngResult::Ok;
}

PngResult ReadPng(const std::filesystem::path& path, HBITMAP& bitmap) {
  bitmap.reset();
  std::ifstream in(path, std::ios::binary);
  if (!in) return PngResult::OpenFailed;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only bad() counts as a read error, since reaching end of file is the normal stop.
  if (in.bad()) return PngResult::OpenFailed;
  return ReadPngMemory(bytes.data(), bytes.size(), bitmap);
}

}  // namespace px::gdi

#include "gdi/Png.h"

namespace px::gdi {

PngResult WritePng(const Bitmap&, const std::filesystem::path&) { return PngResult::WriteFailed; }
PngResult ReadPng(const std::filesystem::path&, HBITMAP& bitmap) {
  bitmap.reset();
  return PngResult::OpenFailed;
}
PngResult ReadPngMemory(const uint8_t*, size_t, HBITMAP& bitmap) {
  bitmap.reset();
  return PngResult::NotPng;
}

}  // namespace px::gdi

// PNG files of bitmaps: the thumbnail pictures, and pictures of tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "gdi/Bitmap.h"

namespace px::gdi {

// Result codes of the PNG calls.
enum class PngResult : int {
  Ok = 0,
  OpenFailed = 1,     // the file cannot be opened or read
  NotPng = 2,         // not a PNG image, or damaged
  TooLarge = 3,       // more pixels than Bitmap::kMaxPixels
  WriteFailed = 4,    // the file cannot be written; an existing file is left as it was
};

// Writes the bitmap as an 8-bit RGB image (a 1-bit bitmap as 8-bit grey),
// to a temporary file in the same folder renamed over the target when complete.
PngResult WritePng(const Bitmap& bitmap, const std::filesystem::path& path);
// The same PNG bytes, made whole in memory (empty on failure).
PngResult WritePngMemory(const Bitmap& bitmap, std::string& out);

// Reads a PNG image of any colour type into a new 32 bpp bitmap (transparency
// dropped: pixels keep their colour). On failure the bitmap is null.
PngResult ReadPng(const std::filesystem::path& path, HBITMAP& bitmap);
PngResult ReadPngMemory(const uint8_t* data, size_t size, HBITMAP& bitmap);

}  // namespace px::gdi

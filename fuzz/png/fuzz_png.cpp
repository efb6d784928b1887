// Feeds arbitrary bytes to the PNG reader: any input must end in a result
// code, never a crash, hang or out-of-bounds access.
#include <cstddef>
#include <cstdint>

#include "gdi/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  px::gdi::HBITMAP bmp;
  if (px::gdi::ReadPngMemory(data, size, bmp) == px::gdi::PngResult::Ok) {
    volatile uint32_t sink = bmp->Bits32()[static_cast<size_t>(bmp->Width()) * bmp->Height() - 1];
    (void)sink;
  }
  return 0;
}

// Feeds arbitrary bytes to the PNG reader: any input must end in a result
// code, never a crash, hang or out-of-bounds access. Mutated chunks nearly
// always fail their CRC, so each input is also read with every complete
// chunk's CRC recomputed; that lets changed headers and data reach the
// decoding and the bitmap sizing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdi/Png.h"

namespace {

uint32_t crc32(const uint8_t* p, size_t n) {
  static const auto tabla = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = tabla[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Rewrites the CRC of every complete chunk after the signature; true when
// anything changed.
bool corrige_crc(std::vector<uint8_t>& b) {
  bool cambio = false;
  size_t pos = 8;
  while (pos + 12 <= b.size()) {
    const size_t largo = (size_t{b[pos]} << 24) | (size_t{b[pos + 1]} << 16) | (size_t{b[pos + 2]} << 8) | b[pos + 3];
    if (largo > b.size() - pos - 12) break;
    const uint32_t c = crc32(&b[pos + 4], largo + 4);
    uint8_t* d = &b[pos + 8 + largo];
    const uint8_t nuevo[4] = {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
    for (int i = 0; i < 4; ++i) {
      cambio |= d[i] != nuevo[i];
      d[i] = nuevo[i];
    }
    pos += 12 + largo;
  }
  return cambio;
}

void lee(const uint8_t* data, size_t size) {
  px::gdi::HBITMAP bmp;
  if (px::gdi::ReadPngMemory(data, size, bmp) == px::gdi::PngResult::Ok) {
    volatile uint32_t sink = bmp->Bits32()[static_cast<size_t>(bmp->Width()) * bmp->Height() - 1];
    (void)sink;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lee(data, size);
  std::vector<uint8_t> copia(data, data + size);
  if (corrige_crc(copia)) lee(copia.data(), copia.size());
  return 0;
}

// The thumbnailer's picture road on arbitrary bytes: two bytes choose the
// thumbnail size (1 to 1024) and the aspect, the rest is read as the editor's
// PNG and letterboxed. A picture the reader takes must give a SIZE x SIZE
// thumbnail whose rows outside the band are white; anything else must be refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gdi/Png.h"
#include "px15shthb/Thumbnailer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t lado = 1 + static_cast<int32_t>((data[0] | (data[1] & 0x03) << 8) % 1024);
  px15shthb::ExtractState st;
  st.PageAspect = (data[1] & 0x80) ? 0 : 1;
  px::gdi::HBITMAP imagen;
  if (px::gdi::ReadPngMemory(data + 2, size - 2, imagen) != px::gdi::PngResult::Ok) return 0;
  const px::gdi::HBITMAP t = px15shthb::CreateThumbnail(st, imagen, lado, lado);
  if (!t || t->Width() != lado || t->Height() != lado || t->BitsPerPixel() != 32) std::abort();
  const px15shthb::Band banda = px15shthb::BandOf(st.PageAspect, lado);
  for (int32_t y = 0; y < lado; ++y) {
    if (y >= banda.Top && y < banda.Top + banda.Height) continue;
    const uint32_t* fila = t->Bits32() + static_cast<size_t>(y) * static_cast<size_t>(lado);
    for (int32_t x = 0; x < lado; ++x)
      if ((fila[x] & 0xFFFFFFu) != 0xFFFFFFu) std::abort();
  }
  return 0;
}

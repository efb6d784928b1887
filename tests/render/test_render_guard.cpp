// Pixel guard of the page redraw: the mixed page of the redraw benchmark drawn at
// zoom 1, 2 and 4 (with the grid at zoom 1), and its records drawn again as a
// symbol preview in XOR over it, each reduced to a hash of the canvas recorded
// from a build known to be right. Faster drawing must leave every hash as it is.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "Pagina_Mixta.h"
#include "render/Dibujo.h"
#include "render/Fuente_CNC.h"
#include "render/Vista.h"

namespace pic::test_render_guard {
namespace {

std::string Hash_Lienzo(const prueba::Banco& b) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the pixel words
  for (int32_t y = 0; y < b.canvas.Height(); ++y)
    for (int32_t x = 0; x < b.canvas.Width(); ++x) {
      const uint32_t p = b.pixel(x, y);
      for (int i = 0; i < 4; ++i) {
        h ^= (p >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
      }
    }
  char s[24];
  std::snprintf(s, sizeof s, "0x%016" PRIx64, h);
  return s;
}

TEST(PantallaGuarda, MixedPageKeepsItsPixelsAtEveryZoom) {
  Fuente_CNC fuente({PX_FONTSPX15_DIR});
  struct Caso {
    int16_t zoom;
    bool rejilla;
    const char* hash;
  };
  const Caso casos[] = {
      {1, false, "0x6eb0063f8f91eefc"}, {1, true, "0xb30df85b956016ec"},
      {2, false, "0xd8355e694cf16cf3"}, {4, false, "0xe57230e80ea4e4ac"},
  };
  for (const Caso& c : casos) {
    prueba::Banco b;
    b.vista.Fuente = &fuente;
    prueba::Llena_Pagina_Mixta(b);
    b.estado.rejilla = c.rejilla;
    for (int16_t n = 1; n < c.zoom; n *= 2) Cambia_Zoom(b.ctx, true);
    Dibuja_Pantalla(b.ctx, b.pan, false);
    EXPECT_EQ(Hash_Lienzo(b), c.hash) << "zoom " << c.zoom << (c.rejilla ? " with grid" : "");
  }
}

TEST(PantallaGuarda, SymbolPreviewInXorKeepsItsPixels) {
  Fuente_CNC fuente({PX_FONTSPX15_DIR});
  prueba::Banco b;
  b.vista.Fuente = &fuente;
  prueba::Llena_Pagina_Mixta(b);
  Dibuja_Pantalla(b.ctx, b.pan, false);
  const auto& l = b.modelo.Lista_Entidades;
  for (int32_t i = 1; i <= l.count(); i += 3) b.modelo.Lista_Simbolo.add(l[i]);
  Dibuja_Simbolo(b.ctx, 0, b.pan);
  EXPECT_EQ(Hash_Lienzo(b), "0x8c0a1fed25b40a72");
}

}  // namespace
}  // namespace pic::test_render_guard

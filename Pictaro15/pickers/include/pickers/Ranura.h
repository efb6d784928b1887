// A preview slot of the pickers: a raster of its own size with a free text
// `Tag` (the previews write "Inv..." there to mark what they drew as
// invalid), shown by the pickers in a canvas window.
#pragma once
#include <cstdint>
#include <string>

#include "gdi/Canvas.h"

namespace pic {

struct Ranura {
  // A slot of ancho x alto pixels, cleared to the button face.
  explicit Ranura(int32_t ancho = 144, int32_t alto = 75);

  // Fills the slot with its back colour, the button face (RGB 240, 240, 240).
  void Limpia();
  int32_t Ancho() const { return lienzo.Width(); }
  int32_t Alto() const { return lienzo.Height(); }

  px::gdi::Canvas lienzo;
  std::u16string Tag;
};

}  // namespace pic

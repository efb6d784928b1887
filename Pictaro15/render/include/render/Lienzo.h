// A canvas of the editor as the drawing sees it: the picture-box canvas of
// the platform layer, which of the editor's canvases it is, and where its
// window stands on the screen.
#pragma once
#include <cstdint>

#include "gdi/Canvas.h"

namespace pic {

enum class Clase_Lienzo { PicPAN, PicDWG, Otro };

struct Lienzo {
  px::gdi::Canvas& c;
  Clase_Lienzo clase = Clase_Lienzo::Otro;
  // Left and top of the canvas window's screen rectangle, taken when the main
  // window was last activated.
  int32_t Pantalla_Izquierda = 0;
  int32_t Pantalla_Arriba = 0;
};

}  // namespace pic

// The state of the page canvas editing that the page model and the drawing
// read and write. The canvas editing owns it; it lives here so that the page
// model and the drawing can be built and tested on their own.
#pragma once
#include <cstdint>

#include "page/Entidad.h"

namespace pic {

struct Punto32 {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const Punto32&) const = default;
};

struct Punto16 {
  int16_t X = 0;
  int16_t Y = 0;
  bool operator==(const Punto16&) const = default;
};

struct Estado_Edicion {
  // The entity being drawn; Tipo is the current tool (0 select, 1..15).
  Entidad Entidad_Dibujo;
  // The rubber band of a pending drawing, move or stretch is not on the canvas.
  bool Banda_Borrada = false;
  // A handle is being dragged / the pointer has moved during that drag.
  bool Estira_Activo = false;
  bool Estira_Moviendo = false;
  // The centre a stretch keeps fixed while it rebuilds a frame.
  Punto32 Centro_Fijo;
  // Where the cursor cross stands on the page canvas [0] and the widget canvas [1].
  Punto16 Posicion_Cursor[2];
  // The pointer is over an entity (arrow marks on the cross).
  bool Entidad_Bajo_Cursor = false;
  // One-shot: skip the arrow marks once.
  bool Omite_Marcas_Cursor = false;
  // Last positions of the horizontal and vertical scroll buttons.
  int16_t Desplaza_Lienzo[2] = {0, 0};
};

}  // namespace pic

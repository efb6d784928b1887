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
  // The rubber band of a pending drawing, move or stretch is not on the
  // canvas, so the next pointer move must not erase it.
  bool Previa_Borrada = false;
  // A select-tool drag has been classified at its first step.
  bool Arrastre_Clasificado = false;
  // The drag moves the selection (the cross also shows its move arrows).
  bool Moviendo_Seleccion = false;
  // The drag stretches the one selected entity by a handle.
  bool Estirando_Entidad = false;
  // The frame functions keep the entity's angle during a stretch.
  bool Conserva_Angulo = false;
  // A selection band is being dragged.
  bool Banda_Activa = false;
  // One-shot: the next cross leaves its move arrows out.
  bool Omite_Flechas_Cursor = true;
  // The centre a stretch keeps fixed while it rebuilds a frame.
  Punto32 Centro_Marco;
  // A drawing is in progress on the page canvas [0] and the widget canvas [1].
  bool Dibujo_Pendiente[2] = {false, false};
  // Where the cursor cross stands on the page canvas [0] and the widget canvas [1].
  Punto16 Posicion_Cursor[2];
  // Canvas point where a move drag started and its displacement so far.
  Punto16 Inicio_Arrastre;
  Punto16 Desplazamiento_Actual;
  // Last positions of the horizontal and vertical scroll buttons.
  int16_t Posicion_Barras[2] = {0, 0};
};

}  // namespace pic

// The state of the page drawing and of the active canvas's view: zoom, cross
// flags, the last arc computed and the last text extent. One instance per
// editor; tests make fresh ones.
#pragma once
#include <array>
#include <cstdint>

namespace pic {

class Fuente_CNC;

struct Factor {
  float X = 1;
  float Y = 1;
};

struct Extension {
  int32_t Ancho = 0;
  int32_t Alto = 0;
};

// The arc last computed by Dibuja_arco.
struct Estado_Arco_T {
  // 0 radius, 1-2 centre, 3 start angle, 4 end angle, 5-6 first end point,
  // 7-8 second end point, 9 sweep class (22 more than pi, 23 at most pi),
  // 10 sense code (1 or 2).
  std::array<float, 11> E{};
  // Entries 0..4 of the arc last previewed, to erase it.
  std::array<float, 5> Previo{};
  // +1 counter-clockwise from start to end without passing angle 0, -1 through 0.
  int16_t Sentido_Giro = 0;
  // Set (-1) by a final call whose points define no arc; the caller clears it.
  int16_t Arco_Invalido = 0;
};

struct Estado_Vista {
  int16_t Nivel_Zoom = 1;
  Factor Factor_Zoom;                 // page units per canvas pixel
  bool Cruz_Borrada = true;           // the cursor cross is not on the canvas
  bool Cursor_Ajustado = false;       // the last position snapped to a drawing-aid point
  bool Redibujo_En_Curso = false;     // set while a page redraw puts the cross back
  bool Marcas_Redibujo = false;       // set while a page redraw marks its selected records
  uint64_t Serie_Redibujo = 0;        // counts the page redraws (their marking steps share work)
  Extension Extension_Texto;          // of the last text measured or drawn
  Estado_Arco_T Arco;
  Fuente_CNC* Fuente = nullptr;       // the font library binding (optional)
};

}  // namespace pic

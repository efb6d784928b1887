// The widget canvas's editing controller: the widget tools, the pointer
// handling of PicDWG and placing a new widget with two clicks. Button codes:
// 1 left, 2 right (for a move, the buttons held); shift bit 2 is Ctrl.
// Pointer coordinates are canvas pixels, scroll origin included. Editor
// core, no Qt: the main window implements `Ventana_Widgets` and forwards the
// canvas's and the tool buttons' events here.
#pragma once
#include <cstdint>
#include <functional>

#include "page/Estado_Edicion.h"
#include "widgetedit/Ventana_Widgets.h"
#include "widgets/Dibujo_Widgets.h"

namespace pic {

// What the controller keeps of a placement: the two corners in canvas
// pixels and in page units.
struct Estado_Colocacion {
  Punto32 Esquina1_Lienzo, Esquina1_Pagina;
  Punto32 Esquina2_Lienzo, Esquina2_Pagina;
};

class Controlador_Widgets {
 public:
  // `contexto` gives the widget drawing's bundle as it is now (its message
  // context follows the document's path); `dwg` is the widget canvas.
  Controlador_Widgets(std::function<Contexto_Widgets()> contexto, Lienzo& dwg, Ventana_Widgets& ventana)
      : contexto_(std::move(contexto)), dwg_(dwg), ventana_(ventana) {}

  // Chooses widget tool `indice` (0 select, 1 to 11 the kind placed).
  void OptWidget_Click(int16_t indice);
  // A press on a widget tool button.
  void OptWidget_MouseDown();

  // The widget canvas's pointer handlers.
  void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void MouseUp(int16_t Button, int16_t Shift, float X, float Y);

  const Estado_Colocacion& colocacion() const { return col_; }
  // The page point last shown in the coordinate boxes.
  const int32_t* Pagina_Mostrada() const { return pagina_mostrada_; }

 private:
  Estado_Edicion& edicion();
  // Steps 1 to 3 of the pointer handling: rounding, the step back inside a
  // page unit, the cross and the snap.
  void Puntero(float& X, float& Y);
  // The placement's XOR outline from the first corner to `fin`; drawn again
  // it goes away.
  void Contorno(Punto16 fin);
  // Takes the outline last drawn away, when one is on the canvas.
  void Borra_Contorno();
  void Liberacion_Colocacion(int16_t Button, float X, float Y, Punto16 cruz);
  void Segunda_Esquina(float X, float Y);
  void Ajusta_Plantilla(int16_t indice);

  std::function<Contexto_Widgets()> contexto_;
  Lienzo& dwg_;
  Ventana_Widgets& ventana_;
  Estado_Colocacion col_;
  int32_t pagina_mostrada_[2] = {0, 0};
};

}  // namespace pic

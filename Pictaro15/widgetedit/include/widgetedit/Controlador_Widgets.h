// The widget canvas's editing controller: the widget tools, the pointer
// handling of PicDWG, placing a new widget with two clicks, and with the
// select tool selecting (click, Ctrl, band), moving and resizing widgets and
// the keyboard nudge's move. Button codes:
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

  // The hit test and selection step at canvas point (x, y), or on widget
  // `indice` (1..count) alone. While Arrastre_Clasificado is false it is a
  // selection click; otherwise the start of a drag: a move of the selection,
  // or a resize when the one selected widget is grabbed by a handle.
  void Selecciona_Widget(int16_t Button, int16_t Shift, float x, float y, int32_t indice);
  // Moves the selected widgets by the difference between the target (x, y)
  // and Inicio_Arrastre, canvas units, at least one page unit per axis moved.
  void Mueve_Widgets_Seleccionados(float x, float y);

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
  // The select tool's drag step, its release and their parts.
  void Arrastre(int16_t Shift, float X, float Y);
  void Liberacion_Seleccion(int16_t Shift, float X, float Y);
  void Termina_Banda(int16_t Shift);
  void Termina_Estiramiento(float X, float Y);
  void Fin_Edicion();
  // The widget index under canvas point (x, y), from the frontmost back,
  // starting below `antes` (count + 1 for all); 0 when none.
  int32_t Widget_En(const Contexto_Widgets& w, double x, double y, int32_t antes) const;
  // XOR outlines: a box, a widget's box shifted by d, the dotted band.
  void Caja(Punto16 a, Punto16 b);
  void Contorno_Movido(const Registro_Widget& r, Punto16 d);
  void Banda(Punto16 a, Punto16 b);
  // A move or resize whose selection was emptied while the button was held
  // ends here: flags back to rest; the rest of the drag and its release only
  // refresh the menus.
  bool Seleccion_Perdida() const;
  void Anula_Arrastre();

  std::function<Contexto_Widgets()> contexto_;
  Lienzo& dwg_;
  Ventana_Widgets& ventana_;
  Estado_Colocacion col_;
  int32_t pagina_mostrada_[2] = {0, 0};
  // The band's start and last end, the last displacement drawn, the resize
  // anchor and its last point, canvas pixels.
  Punto16 inicio_banda_, fin_banda_;
  Punto16 dibujado_;
  Punto16 ancla_, ultimo_;
  bool arrastre_anulado_ = false;
};

}  // namespace pic

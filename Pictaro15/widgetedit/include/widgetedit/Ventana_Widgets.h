// What the widget canvas's editing needs of the main window beyond the page
// services of the widget drawing (marks, labels, grid refill, undo, menus,
// document flag, status panel 1): the coordinate boxes, the canvas refresh
// and focus, the palette popup, the canvas popup, the append of a widget,
// clearing the selection and the page redraw. Every member does nothing by
// default, so a stand-in overrides only what it serves.
#pragma once
#include <cstdint>
#include <string_view>

#include "widgets/Servicios_Widgets.h"

namespace pic {

class Ventana_Widgets : public Servicios_Pagina_Widgets {
 public:
  // The coordinate box LbPos(i), i 0 (X) or 1 (Y), repainted at once.
  virtual void Texto_LbPos(int i, std::u16string_view texto) { (void)i, (void)texto; }
  // Shows the widget canvas's raster on its window.
  virtual void Refresca() {}
  // Gives the widget canvas the focus when it is enabled.
  virtual void Foco_PicDWG() {}
  // Hides the palette popup.
  virtual void Oculta_Paleta() {}
  // The canvas popup menu at canvas point (x, y) of the widget canvas.
  virtual void Menu_Emergente(float x, float y) { (void)x, (void)y; }
  // Appends the template as the new last widget (its label loaded, menus).
  virtual void Anade_Widget() {}
  // Empties the widget selection and takes its handles away.
  virtual void Retira_Seleccion() {}
  // Redraws the whole widget page (flag non-zero: XOR pen kept after it).
  virtual void Dibuja_WGD(int16_t flag) { (void)flag; }
  // A paste is choosing the select tool: the tool choice keeps the selection.
  virtual bool Mantener_Seleccion() const { return false; }
};

}  // namespace pic

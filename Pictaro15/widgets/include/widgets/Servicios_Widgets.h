// What the widget page redraw and the layout commands need of the main
// window: the selection marks of a widget, the identifier labels, the menus
// and status panel, the grid refill, undo and the document flag. The main
// window implements them over the application; tests use recording ones.
#pragma once
#include <cstdint>
#include <string_view>

#include "gdi/Canvas.h"
#include "render/Lienzo.h"

namespace pic {

class Servicios_Pagina_Widgets {
 public:
  virtual ~Servicios_Pagina_Widgets() = default;
  // Draws the selection marks of widget `indice` (the selection click of that
  // widget alone).
  virtual void Selecciona_Widget(Lienzo& lienzo, int32_t indice) { (void)lienzo, (void)indice; }
  // Captions and places identifier label i (canvas coordinates) and shows or
  // hides it by the labels' rule; labels not loaded are left alone.
  virtual void Pon_Label_ID(int32_t i, std::u16string_view leyenda, int16_t izquierda, int16_t arriba) {
    (void)i, (void)leyenda, (void)izquierda, (void)arriba;
  }
  // The widget grid filled again for the selection.
  virtual void Gestiona_Propiedades_WGT() {}
  // One undo snapshot of the widget page.
  virtual void Guarda_Deshacer() {}
  // Menus for the canvas given.
  virtual void Actualiza_Menus(Lienzo& lienzo) { (void)lienzo; }
  // The document has unsaved changes (false) or not.
  virtual void Documento_Guardado(bool guardado) { (void)guardado; }
  // Status panel 1.
  virtual void Texto_Panel1(std::u16string_view texto) { (void)texto; }
};

}  // namespace pic

/*
 * Shows a slot's canvas in a widget fixed at the slot's width and height.
 */
#include "Ranura_Qt.h"

namespace pic {

Ventana_Ranura::Ventana_Ranura(Ranura& ranura, QWidget* padre)
    : px::ui::CanvasWidget(ranura.lienzo, padre), ranura_(ranura) {
  setFixedSize(ranura.Ancho(), ranura.Alto());
}

}  // namespace pic

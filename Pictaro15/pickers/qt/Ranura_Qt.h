// The window of a preview slot: its raster shown 1:1 at the slot's size.
#pragma once
#include "CanvasWidget.h"
#include "pickers/Ranura.h"

namespace pic {

class Ventana_Ranura : public px::ui::CanvasWidget {
 public:
  Ventana_Ranura(Ranura& ranura, QWidget* padre = nullptr);
  Ranura& ranura() { return ranura_; }

 private:
  Ranura& ranura_;
};

}  // namespace pic

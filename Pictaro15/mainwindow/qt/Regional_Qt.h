// The system locale's answers through Qt's locale (QtCore only): the editor
// and its thumbnail run read the same code page and decimal separator.
#pragma once
#include "mainwindow/Interfaces.h"

namespace pic {

class Regional_Qt final : public Configuracion_Regional {
 public:
  char16_t Separador_Decimal() const override;
  int32_t Pagina_Codigos() const override;
};

}  // namespace pic

// The pickers of the program as one service: the window layer's answer to
// Servicios_Selector_Simbolo, each picker shown modally over the window the
// user works in. The main window plugs it in at start.
#pragma once
#include "mainwindow/Interfaces.h"

namespace pic {

class Aplicacion;
class Servicios_Apertura;

class Selectores_Qt : public Servicios_Selector_Simbolo {
 public:
  // `dialogos`: the program's file dialog (the pickers' folder choice).
  Selectores_Qt(Aplicacion& app, Servicios_Apertura& dialogos) : app_(app), dialogos_(dialogos) {}

  using Servicios_Selector_Simbolo::frmDialogo;
  Respuesta_Simbolo frmDialogo(const Peticion_Simbolo& p) override;
  using Servicios_Selector_Simbolo::frmDialogoPNG;
  Respuesta_Imagen frmDialogoPNG(const Peticion_Imagen& p) override;
  std::u16string frmMsgFile(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) override;
  // The value list editor; its Insertar opens the pickers of this object.
  std::u16string frmSimbolos(int16_t Tipo_Grafico, int16_t modo, std::u16string_view lista) override;

 private:
  Aplicacion& app_;
  Servicios_Apertura& dialogos_;
};

}  // namespace pic

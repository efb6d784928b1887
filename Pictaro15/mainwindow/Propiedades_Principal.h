// The entity properties as the main window serves them: the page grid VProp
// filled from the page model into the window's grid control, with the caption
// of LbPropiedades; the palette popup is still the provisional one.
#pragma once
#include "mainwindow/Aplicacion.h"
#include "mainwindow/Vida_Principal.h"
#include "properties/Propiedades_PAN.h"

class QLabel;

namespace pic {

class Principal;

class Propiedades_Principal final : public Paleta_Provisional, private Leyenda_Propiedades {
 public:
  Propiedades_Principal(Aplicacion& app, Ventana_Vida& vida, Principal& ventana)
      : Paleta_Provisional(app, vida), app_(app), ventana_(ventana) {}
  void Gestiona_Propiedades_PAN(int16_t& tipo) override;

 private:
  void Pon_Leyenda(std::u16string_view texto) override;
  Aplicacion& app_;
  Principal& ventana_;
};

}  // namespace pic

#include "Propiedades_Principal.h"

#include <QLabel>

#include "Principal.h"
#include "QtAutomation.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {

void Propiedades_Principal::Gestiona_Propiedades_PAN(int16_t& tipo) {
  zkprop::ZkPropertyList* control = ventana_.Control_VProp();
  if (!control) return;
  Contexto_Propiedades_PAN c{control->core(), app_.modelo,       app_.edicion,        app_.Tablas_Caracteres,
                             app_.Colores_Paleta, app_.Base_Idioma, app_.propiedades_pan, this};
  pic::Gestiona_Propiedades_PAN(c, tipo);
}

void Propiedades_Principal::Pon_Leyenda(std::u16string_view texto) {
  if (QLabel* l = ventana_.LbPropiedades()) l->setText(px::ui::ToQString(texto));
}

}  // namespace pic

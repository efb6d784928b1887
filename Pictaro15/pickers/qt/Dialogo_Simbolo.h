// The symbol number picker: the symbol files of a folder with their
// previews, the number typed or picked, the accept rules with message 1.
#pragma once
#include <string>

#include "Dialogo_Vista.h"
#include "pickers/Selector_Simbolo.h"

namespace pic {

// The model, made before the window that shows it.
struct Nucleo_Simbolo {
  explicit Nucleo_Simbolo(Aplicacion& app);
  Entorno_Vista_Previa entorno_;
  Selector_Simbolo modelo_simbolo_;
};

class Dialogo_Simbolo : private Nucleo_Simbolo, public Dialogo_Vista {
 public:
  Dialogo_Simbolo(Aplicacion& app, Servicios_Apertura& dialogos, QWidget* dueno = nullptr);

  // Loading: captions, the folder button, the listing of Ruta_Actual, the
  // closing step and the wheel. Set the model's members first.
  void Carga();
  // The caller's value in the name box (kept whole).
  void Pon_Nombre(std::u16string_view nombre) { Pon_Texto_Nombre(nombre); }

  Selector_Simbolo& Modelo() { return modelo_simbolo_; }

 protected:
  void Aceptar() override;
  void Nueva_Carpeta() override;
};

}  // namespace pic

// The image file picker: the PNG or JPEG files of a folder with their
// previews, the red error line of a selected image that fails the image
// check, the type list with its 100 ms timer, the accept rules with message 1.
#pragma once
#include <QTimer>
#include <string>

#include "Dialogo_Vista.h"
#include "pickers/Selector_Imagen.h"

namespace pic {

// The model, made before the window that shows it.
struct Nucleo_Imagen {
  explicit Nucleo_Imagen(Aplicacion& app);
  Selector_Imagen modelo_imagen_;
};

class Dialogo_Imagen : private Nucleo_Imagen, public Dialogo_Vista {
 public:
  Dialogo_Imagen(Aplicacion& app, Servicios_Apertura& dialogos, QWidget* dueno = nullptr);

  // Loading: captions (filling the type list starts its timer), the folder
  // button, the listing of Ruta_Actual with T_Activo, the closing step, the
  // selection shown, the wheel. Set the model's members first.
  void Carga();
  // The caller's value in the name box (kept whole).
  void Pon_Nombre(std::u16string_view nombre) { Pon_Texto_Nombre(nombre); }

  Selector_Imagen& Modelo() { return modelo_imagen_; }
  QLabel& lblErrorFormato() { return *error_; }
  QTimer& Timer1() { return timer_; }

 protected:
  void Aceptar() override;
  void Nueva_Carpeta() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Tick();
  void Refresca_Extra() override;
  QLabel* error_ = nullptr;
  QTimer timer_;
};

}  // namespace pic

// The file dialog of the document commands: a non-native QFileDialog (the
// same look everywhere, and scriptable), each filter entry shown by its
// description alone, and the platform's other services of the open command.
#pragma once
#include <memory>

#include "documents/Documentos.h"

class QFileDialog;
class QWidget;

namespace pic {

class Servicios_Apertura_Qt : public Servicios_Apertura {
 public:
  // `app`, when given, lets the open command's offer show the conversion dialog.
  explicit Servicios_Apertura_Qt(QWidget* padre, Aplicacion* app = nullptr) : padre_(padre), app_(app) {}
  std::optional<Respuesta_Dialogo> Dialogo_Archivo(const Peticion_Dialogo& p) override;
  bool Abre_Con_Programa(const std::filesystem::path& ruta) override;
  // The conversion dialog, modal over the main window; its file choosers go
  // through Dialogo_Archivo of this object.
  void Convertir_Textos(std::u16string_view ruta_wgtexto, std::u16string_view ruta_999994,
                        std::u16string_view ruta_pag) override;

  // The dialog of a request, ready to show; and the answer it holds.
  static std::unique_ptr<QFileDialog> Construye(const Peticion_Dialogo& p, QWidget* padre);
  static Respuesta_Dialogo Respuesta(const QFileDialog& d, const Peticion_Dialogo& p);

 private:
  QWidget* padre_;
  Aplicacion* app_;
};

}  // namespace pic

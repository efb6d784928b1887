// The image file picker without its window: the PNG or JPEG files of one
// folder listed by their full names with their previews, the hidden name of
// the file chosen last (`sel`), the red error line of a selected image that
// fails the widget image check, the type change after the type list's timer,
// and the accept rules.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ImageSource.h"
#include "pickers/Selector_Vista.h"

namespace pic {

// The name part of a file: its name less ".png", ".jpg" or ".jpeg" in any case.
std::u16string Parte_Nombre(std::u16string_view archivo);

class Selector_Imagen : public Selector_Vista {
 public:
  Selector_Imagen(px::ImageSource& imagenes, int16_t base_idioma) : imagenes_(imagenes), base_(base_idioma) {}

  // "PNG" or "JPE" (empty is taken as "PNG" at loading; any other value
  // lists nothing). Kept after unloading.
  std::u16string T_Activo;
  // The result: the name and its extension when accepted, empty otherwise.
  std::u16string PNG_seleccionado;

  // Loading after the captions: the result emptied, "PNG" for an empty
  // type, the listing, the closing step and the selection shown with the
  // name box updated.
  bool Carga_Imagenes();
  // The folder or the type changed: listed again.
  void Lista_Imagenes();
  // The type list's timer fired with `entrada` selected: true when the type
  // changed and the folder was listed again.
  bool Tick(std::u16string_view entrada);

  // The full name of the file whose preview was chosen last (empty: none).
  const std::u16string& sel() const { return sel_; }
  // The red error line.
  const std::u16string& Error() const { return error_; }

  // The digits, the space, Backspace and the codes 61 to 122 may be typed.
  static bool Tecla_Admitida(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u' ' || c == 8 || (c >= 61 && c <= 122);
  }

  // Accept: nothing for an empty box; outside INT a name of more than 12
  // characters is refused (message 1 with "P"); otherwise the result.
  enum class Resultado { Nada, Rechazado, Aceptado };
  Resultado Acepta(bool Modo_INT);

 protected:
  bool Entrada(const std::u16string& archivo, std::u16string& entrada) const override;
  void Dibuja(int32_t e, Ranura& ranura) override;
  std::u16string Leyenda_Listado(int32_t e) const override;
  void Primera_Entrada() override;
  void Escribe(std::u16string_view texto) override;
  void Muestra_Hueco(int32_t k, bool escribe) override;
  void Antes_De_Listar() override;
  void Despues_Del_Cierre() override;

 private:
  px::ImageSource& imagenes_;
  int16_t base_;
  std::u16string sel_;
  std::u16string error_;
};

}  // namespace pic

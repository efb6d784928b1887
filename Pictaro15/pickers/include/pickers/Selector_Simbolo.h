// The symbol number picker without its window: the symbol files NNN.SIM of
// one folder as three-digit entries, their previews, the name box that takes
// digits only and selects the entry typed, and the accept rules.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "pickers/Selector_Vista.h"
#include "pickers/Vista_Previa.h"

namespace pic {

class Selector_Simbolo : public Selector_Vista {
 public:
  explicit Selector_Simbolo(Entorno_Vista_Previa& entorno) : entorno_(entorno) {}

  // The result: the name box's text when accepted, empty otherwise.
  std::u16string Simbolo_seleccionado;

  // Loading after the captions: the result emptied, then the base's loading.
  bool Carga_Simbolos();
  // The folder changed: the result emptied, then listed again.
  void Lista_Simbolos();

  // Only the digits and Backspace may be typed.
  static bool Tecla_Admitida(char16_t c) { return (c >= u'0' && c <= u'9') || c == 8; }
  // At most three characters typed.
  static constexpr int32_t kMaximo_Tecleado = 3;

  // Accept: nothing for an empty box; outside INT a value above 255, or 0
  // without Is_STATIC, is refused (message 1); otherwise the box's text is
  // the result.
  enum class Resultado { Nada, Rechazado, Aceptado };
  Resultado Acepta(bool Modo_INT);

 protected:
  bool Entrada(const std::u16string& archivo, std::u16string& entrada) const override;
  void Dibuja(int32_t e, Ranura& ranura) override;
  std::u16string Leyenda_Listado(int32_t e) const override;
  void Primera_Entrada() override;
  void Escribe(std::u16string_view texto) override;
  void Muestra_Hueco(int32_t k, bool escribe) override;
  void Despues_Del_Cierre() override;

 private:
  Entorno_Vista_Previa& entorno_;
};

}  // namespace pic

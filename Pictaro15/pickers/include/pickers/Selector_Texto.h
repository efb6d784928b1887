// The text number picker without its window: the rows of one text table in
// one language, the marked row, the first visible row of the nine boxes, the
// number box and its typing rule, the keys that move the mark, the wheel and
// the accept rules. The dialog shows it and forwards its input.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MsgFile.h"

namespace pic {

// The numbers and the digits of a table: 0 help texts (1..255, 3), 1 user
// texts (1..255, 3; with Is_PICTARO 1..9999, 4), any other value OEM
// messages (0..511, 3).
struct Rango_Textos {
  int32_t primero = 0;
  int32_t ultimo = 0;
  int32_t digitos = 3;
};
Rango_Textos Rango_Tipo_Texto(int16_t TIPO_TXT, bool Is_PICTARO);
// The table of that kind.
const TablaTextosCNC& Tabla_Tipo_Texto(const TextosCNC& tablas, int16_t TIPO_TXT);

class Selector_Texto {
 public:
  static constexpr int32_t kCajas = 9;  // visible rows

  // Builds the rows (ascending numbers whose cell in the language column has
  // a text, an empty one too) and puts the first row's number in the box,
  // which marks it.
  void Carga(const TextosCNC& tablas, int16_t TIPO_TXT, bool Is_PICTARO, int32_t idioma);

  const std::vector<std::u16string>& Filas() const { return filas_; }
  int32_t Cuenta() const { return static_cast<int32_t>(filas_.size()); }
  const Rango_Textos& Rango() const { return rango_; }
  int32_t Marcada() const { return marcada_; }
  // The scroll bar: value (the first visible row), maximum, enabled.
  int32_t Primera() const { return primera_; }
  int32_t Maximo() const { return std::max<int32_t>(0, Cuenta() - kCajas); }
  bool Barra_Habilitada() const { return Cuenta() > kCajas; }

  // Box i (0..8): the text it shows, or nothing when hidden.
  std::optional<std::u16string> Caja(int32_t i) const;
  // The box of the marked row when it is visible (the mark is shown), else nothing.
  std::optional<int32_t> Caja_Marcada() const;

  // The number box.
  const std::u16string& Nombre() const { return nombre_; }
  // Its text changed (typed or written by the caller): nothing marked, then
  // the first row whose number equals the text written with leading zeros.
  void Pon_Nombre(std::u16string_view texto);
  // Only digits and Backspace may be typed.
  static bool Tecla_Admitida(char16_t c) { return (c >= u'0' && c <= u'9') || c == 8; }

  // Brings the marked row into view; with `escribe` its number goes into the box.
  void Selecciona_Texto(bool escribe);
  // Moves the scroll bar (clamped).
  void Pon_Primera(int32_t v);
  // One wheel step: Arriba one row up, else down; nothing while the bar is disabled.
  void ScrollRueda(bool Arriba);
  // A row box took the focus: its row is marked and its number written.
  void Marca_Caja(int32_t i);
  // Up (38), Down (40), Page Up (33) and Page Down (34) move the mark; true
  // when the key is one of them and a row is marked (the key is used).
  bool Tecla(int16_t codigo);

  // Aceptar: nothing for an empty box, false for a number the rules refuse
  // (message 6), else the box's text unchanged.
  enum class Resultado { Nada, Rechazado, Aceptado };
  Resultado Acepta(bool Modo_INT, bool Is_PICTARO, std::u16string& seleccionado) const;

 private:
  std::u16string Numero(int32_t n) const;
  std::vector<std::u16string> filas_;
  Rango_Textos rango_;
  int16_t tipo_ = 1;
  int32_t marcada_ = -1;
  int32_t primera_ = 0;
  std::u16string nombre_;
};

}  // namespace pic

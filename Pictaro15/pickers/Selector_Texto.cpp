/*
 * Picks a numbered text from one TablaTextosCNC. Carga lists each number in the type's range that
 * has a text in the chosen language as a row "007 - text". The name box holds the number. Marking
 * a row, typing a number or pressing a key keeps the marked row, the first visible row and the box
 * in step.
 */
#include "pickers/Selector_Texto.h"

#include <algorithm>

namespace pic {

Rango_Textos Rango_Tipo_Texto(int16_t TIPO_TXT, bool Is_PICTARO) {
  // Type 0, and type 1 without Is_PICTARO, use numbers 1 to 255 in three digits. Type 1 with
  // Is_PICTARO uses 1 to 9999 in four digits, and any other type uses 0 to 511 in three.
  if (TIPO_TXT == 0) return {1, 255, 3};
  if (TIPO_TXT == 1) return Is_PICTARO ? Rango_Textos{1, 9999, 4} : Rango_Textos{1, 255, 3};
  return {0, 511, 3};
}

const TablaTextosCNC& Tabla_Tipo_Texto(const TextosCNC& tablas, int16_t TIPO_TXT) {
  if (TIPO_TXT == 0) return tablas.Textos_Ayuda;
  if (TIPO_TXT == 1) return tablas.Textos_Usuario;
  return tablas.Mensajes_OEM;
}

std::u16string Selector_Texto::Numero(int32_t n) const {
  std::u16string s;
  // Zero-padded to the range's digits: 7 gives "007" and 0 gives "000".
  for (int32_t v = n; v > 0; v /= 10) s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10));
  while (static_cast<int32_t>(s.size()) < rango_.digitos) s.insert(s.begin(), u'0');
  return s;
}

void Selector_Texto::Carga(const TextosCNC& tablas, int16_t TIPO_TXT, bool Is_PICTARO, int32_t idioma) {
  tipo_ = TIPO_TXT;
  rango_ = Rango_Tipo_Texto(TIPO_TXT, Is_PICTARO);
  const TablaTextosCNC& tabla = Tabla_Tipo_Texto(tablas, TIPO_TXT);
  filas_.clear();
  marcada_ = -1;
  primera_ = 0;
  nombre_.clear();
  for (int32_t n = rango_.primero; n <= rango_.ultimo; ++n)
    if (const auto t = tabla.texto(idioma, n)) filas_.push_back(Numero(n) + u" - " + std::u16string(*t));
  if (!filas_.empty()) Pon_Nombre(filas_[0].substr(0, static_cast<size_t>(rango_.digitos)));
}

std::optional<std::u16string> Selector_Texto::Caja(int32_t i) const {
  const int32_t fila = primera_ + i;
  if (i < 0 || i >= kCajas || fila >= Cuenta()) return std::nullopt;
  return filas_[static_cast<size_t>(fila)];
}

std::optional<int32_t> Selector_Texto::Caja_Marcada() const {
  if (marcada_ < 0 || marcada_ < primera_ || marcada_ >= primera_ + kCajas) return std::nullopt;
  return marcada_ - primera_;
}

void Selector_Texto::Pon_Nombre(std::u16string_view texto) {
  nombre_ = std::u16string(texto);
  marcada_ = -1;
  std::u16string buscado = nombre_;
  while (static_cast<int32_t>(buscado.size()) < rango_.digitos) buscado.insert(buscado.begin(), u'0');
  const size_t d = static_cast<size_t>(rango_.digitos);
  for (int32_t i = 0; i < Cuenta(); ++i)
    if (filas_[static_cast<size_t>(i)].compare(0, d, buscado) == 0) {
      marcada_ = i;
      Selecciona_Texto(false);
      break;
    }
}

namespace {
// The first visible row that shows the marked one.
void Selecciona_Texto_Rango(int32_t& primera, int32_t marcada) {
  // A row above the window becomes its first row, and a row below it becomes its last.
  if (marcada < primera) primera = marcada;
  else if (marcada >= primera + Selector_Texto::kCajas) primera = marcada - (Selector_Texto::kCajas - 1);
}
}  // namespace

void Selector_Texto::Selecciona_Texto(bool escribe) {
  if (filas_.empty() || marcada_ < 0) return;
  Selecciona_Texto_Rango(primera_, marcada_);
  if (escribe) nombre_ = filas_[static_cast<size_t>(marcada_)].substr(0, static_cast<size_t>(rango_.digitos));
}

void Selector_Texto::Pon_Primera(int32_t v) { primera_ = std::clamp(v, 0, Maximo()); }

void Selector_Texto::ScrollRueda(bool Arriba) {
  if (!Barra_Habilitada()) return;
  if (Arriba) {
    if (primera_ > 0) --primera_;
  } else if (primera_ < Maximo()) {
    ++primera_;
  }
}

void Selector_Texto::Marca_Caja(int32_t i) {
  const int32_t fila = primera_ + i;
  // A click past the last row is ignored. A valid click also writes the row's number into the box.
  if (i < 0 || fila >= Cuenta()) return;
  marcada_ = fila;
  Selecciona_Texto(true);
}

// With no marked row, the key is left to the caller. Page keys move by kCajas rows, clamped to the
// list.
bool Selector_Texto::Tecla(int16_t codigo) {
  if (marcada_ < 0 || filas_.empty()) return false;
  const int32_t ultima = Cuenta() - 1;
  switch (codigo) {
    case 38:  // Up
      if (marcada_ > 0) --marcada_;
      break;
    case 40:  // Down
      if (marcada_ < ultima) ++marcada_;
      break;
    case 33:  // Page Up
      if (marcada_ > 0) marcada_ = std::max(0, marcada_ - kCajas);
      break;
    case 34:  // Page Down
      if (marcada_ < ultima) marcada_ = std::min(ultima, marcada_ + kCajas);
      break;
    default:
      return false;
  }
  Selecciona_Texto(true);
  return true;
}

Selector_Texto::Resultado Selector_Texto::Acepta(bool Modo_INT, bool Is_PICTARO, std::u16string& seleccionado) const {
  if (nombre_.empty()) return Resultado::Nada;
  const double n = Valor_Numerico(nombre_);
  bool rechazado;
  // In normal mode or with Is_PICTARO, numbers above the range are refused, and so is zero for
  // type 1. Otherwise only type 0 numbers above 255 are refused.
  if (!Modo_INT || Is_PICTARO)
    rechazado = n > rango_.ultimo || (n == 0 && tipo_ == 1);
  else
    rechazado = n > 255 && tipo_ == 0;
  if (rechazado) return Resultado::Rechazado;
  seleccionado = nombre_;
  return Resultado::Aceptado;
}

}  // namespace pic

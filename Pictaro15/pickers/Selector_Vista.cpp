/*
 * Lists the files of Ruta_Actual as a scrolling grid of preview slots and keeps the selection, the
 * frame and the name box in step. Derived pickers choose through Entrada which files are listed
 * and under what entry, and supply the previews, the legends and the name box's behaviour. Carga
 * and Lista_De_Nuevo run Listado and then Cierre. Keys, clicks and scrolling move the selection or
 * the window, and Selecciona brings the selection into view and shows its slot.
 */
#include "pickers/Selector_Vista.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "Cp1252.h"

namespace pic {

namespace fs = std::filesystem;

namespace {

std::u16string Mayusculas(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return s;
}

}  // namespace

void Selector_Vista::Vacia() {
  lista_.clear();
  seleccion_ = -1;
}

bool Selector_Vista::Carga() {
  Vacia();
  // Only a first load runs Antes_De_Listar. A failed listing stops before Cierre and returns
  // false.
  Antes_De_Listar();
  Listado();
  if (fallido_) return false;
  Cierre();
  Despues_Del_Cierre();
  return true;
}

void Selector_Vista::Lista_De_Nuevo() {
  Vacia();
  for (int32_t k = 0; k < kRanuras; ++k) {
    visibles_[static_cast<size_t>(k)] = false;
    ranuras_[static_cast<size_t>(k)].Tag.clear();
  }
  marco_ = false;
  barra_ = false;
  maximo_ = 0;
  primera_ = 0;
  Listado();
  if (fallido_) return;
  Cierre();
  Despues_Del_Cierre();
}

void Selector_Vista::Descarga() {
  Is_STATIC = false;
  Is_PICTARO = false;
  Permite_Seleccion_Ruta = false;
  Nombre_Debe_Existir = false;
}

void Selector_Vista::Listado() {
  fallido_ = false;
  // The names first (an error ends the enumeration where it stands), then
  // sorted by their upper-cased form, each upper-cased name once.
  std::vector<std::pair<std::u16string, std::u16string>> nombres;  // (upper-cased, as stored)
  std::error_code ec;
  fs::directory_iterator it(Ruta_Actual, ec);
  if (ec) {
    fallido_ = true;
    return;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code ec2;
    if (it->is_directory(ec2)) continue;
    std::u16string nombre = px::utf8_to_utf16(it->path().filename().string());
    nombres.emplace_back(Mayusculas(nombre), std::move(nombre));
  }
  if (ec) fallido_ = true;
  // Pairs sort by the upper-cased name, then by the stored one. A name that matches an accepted
  // one when case is ignored is skipped.
  std::sort(nombres.begin(), nombres.end());
  const std::u16string* anterior = nullptr;
  for (const auto& [mayus, nombre] : nombres) {
    if (anterior && *anterior == mayus) continue;
    std::u16string entrada;
    if (!Entrada(nombre, entrada)) continue;
    anterior = &mayus;
    lista_.push_back(std::move(entrada));
    const int32_t i = Ultimo();
    if (i > kRanuras - 1) {
      // From the seventh entry on: the scroll bar, no preview now.
      barra_ = true;
      // maximo_, the highest first row, is one row above the latest entry's row.
      maximo_ = i / kColumnas - 1;
      continue;
    }
    if (i == 0) Primera_Entrada();
    Dibuja_Hueco(i, i, Leyenda_Listado(i));
  }
}

void Selector_Vista::Cierre() {
  if (lista_.empty() && Nombre_Debe_Existir) {
    Pon_Nombre(u"");
    // With nothing listed and a name that must exist, the box is emptied and accepting is
    // disabled.
    aceptar_ = false;
  } else {
    aceptar_ = true;
  }
}

void Selector_Vista::Dibuja_Hueco(int32_t k, int32_t e, const std::u16string& leyenda) {
  visibles_[static_cast<size_t>(k)] = true;
  Ranura& r = ranuras_[static_cast<size_t>(k)];
  // The tag is cleared before Dibuja so that the preview can mark the slot again. previews_ counts
  // every draw.
  r.Tag.clear();
  r.Limpia();
  ++previews_;
  Dibuja(e, r);
  leyendas_[static_cast<size_t>(k)] = leyenda;
}

void Selector_Vista::Pon_Nombre(std::u16string_view texto) {
  nombre_ = texto;
  Escribe(texto);
}

void Selector_Vista::Pon_Primera(int32_t fila) {
  // Slots are redrawn from the new first row and those past the last entry are hidden. The frame
  // shows only while the selection is on screen.
  fila = std::clamp(fila, 0, std::max(0, maximo_));
  if (fila == primera_) return;
  primera_ = fila;
  if (Ultimo() < 0) return;
  for (int32_t k = 0; k < kRanuras; ++k) {
    const int32_t e = primera_ * kColumnas + k;
    if (e > Ultimo()) {
      visibles_[static_cast<size_t>(k)] = false;
      continue;
    }
    Dibuja_Hueco(k, e, Leyenda_Scroll(e));
  }
  const int32_t base = primera_ * kColumnas;
  if (seleccion_ >= base && seleccion_ < base + kRanuras) {
    marco_ = true;
    marco_hueco_ = seleccion_ - base;
  } else {
    marco_ = false;
  }
}

void Selector_Vista::ScrollRueda(bool Arriba) {
  if (!barra_) return;
  if (Arriba) {
    if (primera_ > 0) Pon_Primera(primera_ - 1);
  } else if (primera_ < maximo_) {
    Pon_Primera(primera_ + 1);
  }
}

void Selector_Vista::Selecciona(bool escribe) {
  if (Ultimo() < 0 || seleccion_ < 0 || seleccion_ > Ultimo()) return;
  // A selection above the window puts its row on top. One below puts its row at the bottom, one
  // row after the new first row.
  if (seleccion_ < primera_ * kColumnas)
    Pon_Primera(seleccion_ / kColumnas);
  else if (seleccion_ >= primera_ * kColumnas + kRanuras)
    Pon_Primera(seleccion_ / kColumnas - 1);
  marco_ = true;
  marco_hueco_ = seleccion_ - primera_ * kColumnas;
  Muestra_Hueco(marco_hueco_, escribe);
}

bool Selector_Vista::Tecla(int16_t codigo) {
  if (seleccion_ < 0) return false;
  const int32_t ultimo = Ultimo();
  int32_t& s = seleccion_;
  switch (codigo) {
    case 37:  // Left
      if (s > 0) --s;
      break;
    case 39:  // Right
      if (s < ultimo) ++s;
      break;
    case 38:  // Up
      // Up and Down move 3 positions and the page keys move 6. Down and Page Down act only when s
      // + 3 still exists.
      if (s > 2) s -= 3;
      break;
    case 40:  // Down
      if (s < ultimo - 2) s += 3;
      break;
    case 33:  // Page Up
      if (s > 0) s = std::max(0, s - 6);
      break;
    case 34:  // Page Down
      if (s < ultimo - 2) s = std::min(ultimo, s + 6);
      break;
    case 36:  // Home
      s = 0;
      break;
    case 35:  // End
      s = ultimo;
      break;
    default:
      return false;
  }
  Selecciona(true);
  return true;
}

void Selector_Vista::Clic_Hueco(int32_t k) {
  if (k < 0 || k >= kRanuras || !visibles_[static_cast<size_t>(k)]) return;
  const int32_t e = primera_ * kColumnas + k;
  // A click only moves the selection; it does not call Selecciona.
  if (e <= Ultimo()) seleccion_ = e;
}

void Selector_Vista::Foco_Area() {
  if (seleccion_ >= 0) Selecciona(true);
}

}  // namespace pic

/*
 * Edits up to kEntradas numbers or names (chosen by Numeros()) that are stored as one
 * ';'-separated text in valor_. Carga parses that text and Mostrar_objetos fills the boxes. Each
 * edit afterwards (typing, Inserta, Quita, Mueve) changes numeros_ or nombres_ and keeps cuenta_,
 * the current entry actual_ and the scroll position posicion_ in step. The edit then rebuilds
 * valor_, and Actualiza_Botones recomputes the enabled commands.
 */
#include "pickers/Lista_Valores.h"

#include <cmath>
#include <utility>

#include "MsgFile.h"
#include "automation/Variant.h"
#include "properties/Eventos_PAN.h"

namespace pic {

namespace {

constexpr int16_t kIzquierda = 37, kArriba = 38, kDerecha = 39, kAbajo = 40;
constexpr int16_t kRePag = 33, kAvPag = 34, kFin = 35, kInicio = 36;

// A value as a whole number, halves to even, saturated to 32 bits.
int32_t Entero(double v) {
  // std::nearbyint follows the rounding mode, which rounds halves to even by default: 2.5 gives 2
  // and 3.5 gives 4. A NaN fails the first test and gives INT32_MIN.
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0)) return INT32_MIN;
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(r);
}

std::u16string Decimal(int32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// A stored or picked number: the grid's reader rounded into 16 bits; 0 when it reads none.
int32_t Lee_Entrada(std::u16string_view t) {
  return entero16(px::automation::Variant(std::u16string(t))).value_or(int16_t{0});
}

}  // namespace

int32_t Lista_Valores::Numero_Vista(std::u16string_view caja) {
  const double v = Valor_Numerico(caja);
  // A value of 0 gives -1; any other value is rounded by Entero.
  return v == 0 ? -1 : Entero(v);
}

bool Lista_Valores::Presente(int32_t k) const {
  if (k < 0 || k >= kEntradas) return false;
  // An entry counts when its number is above zero, or, in name mode, when its name is not empty.
  return Numeros() ? numeros_[static_cast<size_t>(k)] > 0 : !nombres_[static_cast<size_t>(k)].empty();
}

void Lista_Valores::Vacia(int32_t k) {
  numeros_[static_cast<size_t>(k)] = 0;
  nombres_[static_cast<size_t>(k)].clear();
}

void Lista_Valores::Intercambia(int32_t a, int32_t b) {
  std::swap(numeros_[static_cast<size_t>(a)], numeros_[static_cast<size_t>(b)]);
  std::swap(nombres_[static_cast<size_t>(a)], nombres_[static_cast<size_t>(b)]);
}

std::u16string Lista_Valores::Texto_Entrada(int32_t k) const {
  if (k < 0 || k >= kEntradas) return {};
  return Numeros() ? Decimal(numeros_[static_cast<size_t>(k)]) : nombres_[static_cast<size_t>(k)];
}

std::u16string Lista_Valores::Texto_Lista() const {
  std::u16string t;
  // Every entry is written, empty ones included, so the text always has kEntradas - 1 separators.
  // In number mode an empty entry reads "0", as in "5;7;0;0;...".
  for (int32_t k = 0; k < kEntradas; ++k) {
    if (k > 0) t += u';';
    t += Texto_Entrada(k);
  }
  return t;
}

std::optional<int32_t> Lista_Valores::Marco() const {
  if (actual_ < 0 || actual_ < posicion_ || actual_ > posicion_ + kRanuras - 1) return std::nullopt;
  return actual_ - posicion_;
}

void Lista_Valores::Carga(int16_t Tipo_Grafico, std::u16string_view valor) {
  tipo_ = Tipo_Grafico;
  valor_ = std::u16string(valor);
  for (int32_t k = 0; k < kEntradas; ++k) Vacia(k);
  // Entry k lies between the k-th ";" and the next; the rest after the tenth is ignored.
  size_t inicio = 0;
  for (int32_t k = 0; k < kEntradas; ++k) {
    const size_t fin = valor.find(u';', inicio);
    const std::u16string_view parte = valor.substr(inicio, fin == std::u16string_view::npos ? valor.npos : fin - inicio);
    if (Numeros())
      numeros_[static_cast<size_t>(k)] = Lee_Entrada(parte);
    else
      nombres_[static_cast<size_t>(k)] = std::u16string(parte);
    if (fin == std::u16string_view::npos) break;
    inicio = fin + 1;
  }
  // cuenta_ counts the present entries anywhere in the list, not only a leading run.
  cuenta_ = 0;
  for (int32_t k = 0; k < kEntradas; ++k)
    if (Presente(k)) ++cuenta_;
  actual_ = -1;
  posicion_ = 0;
  maximo_ = 0;
  barra_ = false;
  for (int32_t i = 0; i < kRanuras; ++i) ranuras_[static_cast<size_t>(i)] = {false, u"&" + Decimal(i + 1), {}, 0};
  botones_ = {};
}

void Lista_Valores::Mostrar_objetos() {
  // Box 0 is written even when the list is empty. A fourth entry turns the scroll bar on with
  // maximo_ = cuenta_ - 3, so 5 entries allow positions 0 to 2.
  actual_ = cuenta_ == 0 ? -1 : 0;
  Escribe_Caja(0, Texto_Entrada(0));
  for (int32_t i = 1; i < cuenta_; ++i) {
    if (i <= 2) {
      Escribe_Caja(i, Texto_Entrada(i));
    } else {
      barra_ = true;
      maximo_ = cuenta_ - 3;
    }
  }
  Actualiza_Ranuras();
  Actualiza_Botones();
}

void Lista_Valores::Escribe_Caja(int32_t i, std::u16string_view texto) {
  Ranura_Lista& r = ranuras_[static_cast<size_t>(i)];
  // An unchanged text writes nothing back and counts no redraw.
  if (r.caja == texto) return;
  r.caja = std::u16string(texto);
  Actualiza_Entrada(i);
}

void Lista_Valores::Actualiza_Entrada(int32_t i) {
  Ranura_Lista& r = ranuras_[static_cast<size_t>(i)];
  // The box is written back to the entry it shows, and the whole list text is rebuilt. A slot past
  // the last entry only rebuilds valor_.
  const int32_t e = posicion_ + i;
  if (e < kEntradas) {
    if (Numeros())
      numeros_[static_cast<size_t>(e)] = Entero(Valor_Numerico(r.caja));
    else
      nombres_[static_cast<size_t>(e)] = r.caja;
  }
  valor_ = Texto_Lista();
  ++r.dibujos;
}

void Lista_Valores::Actualiza_Ranuras() {
  for (int32_t i = 0; i < kRanuras; ++i) {
    Ranura_Lista& r = ranuras_[static_cast<size_t>(i)];
    const int32_t e = posicion_ + i;
    if (Presente(e)) {
      r.etiqueta = u"&" + Decimal(e + 1);
      r.caja = Texto_Entrada(e);
      Actualiza_Entrada(i);
      r.visible = true;
    } else {
      r.visible = false;
      // A hidden number box keeps its old text.
      if (!Numeros()) Escribe_Caja(i, u"");
    }
  }
}

void Lista_Valores::Actualiza_Botones() {
  Botones b;
  if (cuenta_ == 0) {
    b = {false, false, false, true, false};
  } else {
    // In number mode Quitar stays off for a single entry, matching the guard in Quita.
    b.Ordenar = cuenta_ != 1;
    b.Atras = actual_ != 0;
    b.Adelante = actual_ != cuenta_ - 1;
    b.Insertar = cuenta_ != kEntradas;
    b.Quitar = Numeros() ? cuenta_ != 1 : true;
  }
  botones_ = b;
}

void Lista_Valores::Desplaza() {
  for (int32_t i = 0; i < kRanuras; ++i) {
    ranuras_[static_cast<size_t>(i)].etiqueta = u"&" + Decimal(posicion_ + i + 1);
    Escribe_Caja(i, Texto_Entrada(posicion_ + i));
  }
}

void Lista_Valores::Pon_Valor_Barra(int32_t v) {
  v = std::max(0, std::min(v, maximo_));
  if (v == posicion_) return;
  posicion_ = v;
  Desplaza();
}

void Lista_Valores::Pon_Posicion(int32_t v) {
  if (barra_) Pon_Valor_Barra(v);
}

void Lista_Valores::Mantiene_Vista(bool refresca) {
  // A current entry above the window becomes its top row, and one below it becomes the bottom row.
  // For example, actual_ 5 from position 0 gives position 3.
  if (actual_ < posicion_)
    Pon_Valor_Barra(actual_);
  else if (actual_ >= posicion_ + kRanuras)
    Pon_Valor_Barra(actual_ - 2);
  else if (refresca)
    Actualiza_Ranuras();
}

void Lista_Valores::Elige_Ranura(int32_t i) {
  if (i < 0 || i >= kRanuras || !ranuras_[static_cast<size_t>(i)].visible) return;
  actual_ = posicion_ + i;
  Actualiza_Botones();
}

bool Lista_Valores::Tecla(int16_t codigo) {
  const int32_t ultimo = cuenta_ - 1;
  int32_t a = actual_;
  switch (codigo) {
    case kIzquierda:
    case kArriba:
      if (a > 0) --a;
      break;
    case kDerecha:
    case kAbajo:
      if (a < ultimo) ++a;
      break;
    case kRePag:
      if (a > 0) a = std::max(0, a - 3);
      break;
    case kAvPag:
      if (a < ultimo) a = std::min(ultimo, a + 3);
      break;
    case kInicio: a = 0; break;
    case kFin: a = ultimo; break;
    default: return false;
  }
  // With no entries, or none current, the key is still reported as handled but nothing changes.
  // Keys not listed return false so the caller can handle them.
  if (cuenta_ == 0 || actual_ < 0) return true;
  actual_ = a;
  Mantiene_Vista(false);
  Actualiza_Botones();
  return true;
}

void Lista_Valores::Inserta(std::u16string_view elegido) {
  // The new entry goes right after the current one, or first when actual_ is -1. For example, with
  // 3 entries and actual_ 1, entry 2 moves to 3 and the new entry becomes entry 2 and current.
  if (elegido.empty() || cuenta_ >= kEntradas || actual_ + 1 >= kEntradas) return;
  for (int32_t k = cuenta_ - 1; k > actual_; --k) {
    numeros_[static_cast<size_t>(k + 1)] = numeros_[static_cast<size_t>(k)];
    nombres_[static_cast<size_t>(k + 1)] = nombres_[static_cast<size_t>(k)];
  }
  ++actual_;
  if (Numeros())
    numeros_[static_cast<size_t>(actual_)] = Lee_Entrada(elegido);
  else
    nombres_[static_cast<size_t>(actual_)] = std::u16string(elegido);
  ++cuenta_;
  if (cuenta_ >= 4) {
    barra_ = true;
    maximo_ = cuenta_ - 3;
    Mantiene_Vista(true);
  } else {
    Actualiza_Ranuras();
  }
  Actualiza_Botones();
}

void Lista_Valores::Quita() {
  // In number mode the last remaining entry cannot be removed. In name mode it can, which leaves
  // actual_ at -1.
  if (!(cuenta_ > 1 || !Numeros()) || cuenta_ == 0 || actual_ < 0) return;
  for (int32_t k = actual_; k < cuenta_ - 1; ++k) {
    numeros_[static_cast<size_t>(k)] = numeros_[static_cast<size_t>(k + 1)];
    nombres_[static_cast<size_t>(k)] = nombres_[static_cast<size_t>(k + 1)];
  }
  Vacia(cuenta_ - 1);
  --cuenta_;
  if (actual_ >= cuenta_) actual_ = cuenta_ - 1;
  if (cuenta_ < 4) {
    // maximo_ is zeroed before the bar moves, so the clamp lets it go back to 0.
    maximo_ = 0;
    Pon_Valor_Barra(0);
    barra_ = false;
    Actualiza_Ranuras();
  } else {
    maximo_ = cuenta_ - 3;
    // A shorter list can leave the window past its new end, so it is pulled back first.
    if (posicion_ > maximo_) Pon_Valor_Barra(maximo_);
    Mantiene_Vista(true);
  }
  Actualiza_Botones();
}

void Lista_Valores::Mueve(bool adelante) {
  if (actual_ < 0) return;
  if (adelante) {
    if (actual_ >= cuenta_ - 1 || actual_ + 1 >= kEntradas) return;
    Intercambia(actual_, actual_ + 1);
    ++actual_;
  } else {
    if (actual_ <= 0) return;
    Intercambia(actual_, actual_ - 1);
    --actual_;
  }
  if (cuenta_ < 4)
    Actualiza_Ranuras();
  else
    Mantiene_Vista(true);
  Actualiza_Botones();
}

bool Lista_Valores::Caja_Nula(int32_t i) const {
  const Ranura_Lista& r = ranuras_[static_cast<size_t>(i)];
  if (Numeros()) return Valor_Numerico(r.caja) == 0;
  // A name box counts as null when it is empty, except the box that shows the last entry.
  if (posicion_ + i + 1 == cuenta_) return false;
  return r.caja.empty();
}

// Returns 0 when no rule fails. Any name over 16 characters gives 13. For numbers, a value over
// 255 gives 2, a first entry of 0 gives 3, and a nonzero value after a 0 gives 4.
int16_t Lista_Valores::Comprueba() const {
  if (!Numeros()) {
    for (const std::u16string& n : nombres_)
      if (n.size() > 16) return 13;
    return 0;
  }
  int32_t primer_cero = -1;
  for (int32_t k = 0; k < kEntradas; ++k) {
    const int32_t v = numeros_[static_cast<size_t>(k)];
    if (v > 255) return 2;
    if (k == 0 && v == 0) return 3;
    if (v == 0) {
      if (primer_cero < 0) primer_cero = k;
    } else if (primer_cero >= 0) {
      return 4;
    }
  }
  return 0;
}

}  // namespace pic

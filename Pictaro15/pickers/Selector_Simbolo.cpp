/*
 * Picks a symbol through the Selector_Vista grid. Only "###.SIM" files are listed, each by its
 * three digits, and each preview is drawn from that number. Outside Modo_INT, the typed number
 * must pass the range check in Acepta.
 */
#include "pickers/Selector_Simbolo.h"

#include <algorithm>

#include "documents/Guardado.h"

namespace pic {

namespace {

// The value of the box as a number: its leading digits (none: 0), held
// below any value the rules could mistake.
int64_t Valor(std::u16string_view t) {
  int64_t v = 0;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') break;
    // The cap keeps long digit runs from overflowing; "12a" reads as 12.
    v = std::min<int64_t>(v * 10 + (c - u'0'), 1'000'000'000);
  }
  return v;
}

}  // namespace

bool Selector_Simbolo::Carga_Simbolos() {
  Simbolo_seleccionado.clear();
  return Carga();
}

void Selector_Simbolo::Lista_Simbolos() {
  Simbolo_seleccionado.clear();
  Lista_De_Nuevo();
}

bool Selector_Simbolo::Entrada(const std::u16string& archivo, std::u16string& entrada) const {
  // "###.SIM" in any letter case.
  if (archivo.size() != 7) return false;
  for (int i = 0; i < 3; ++i)
    if (archivo[static_cast<size_t>(i)] < u'0' || archivo[static_cast<size_t>(i)] > u'9') return false;
  if (archivo[3] != u'.') return false;
  const char16_t* sim = u"SIM";
  for (int i = 0; i < 3; ++i) {
    char16_t c = archivo[static_cast<size_t>(4 + i)];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != sim[i]) return false;
  }
  entrada = archivo.substr(0, 3);
  return true;
}

void Selector_Simbolo::Dibuja(int32_t e, Ranura& ranura) {
  const std::u16string& d = Lista()[static_cast<size_t>(e)];
  // The entry's three digits make its number, so "042" gives 42.
  const int16_t n = static_cast<int16_t>((d[0] - u'0') * 100 + (d[1] - u'0') * 10 + (d[2] - u'0'));
  Muestra_Simbolo(entorno_, n, ranura, Ruta_Actual);
}

std::u16string Selector_Simbolo::Leyenda_Listado(int32_t e) const { return Lista()[static_cast<size_t>(e)] + u".sim"; }

void Selector_Simbolo::Primera_Entrada() { Pon_Nombre(Lista()[0]); }

void Selector_Simbolo::Escribe(std::u16string_view texto) {
  Pon_Seleccion(-1);
  Oculta_Marco();
  // The typed text goes through Formato_000 and must then equal a listed entry exactly.
  const std::u16string buscado = Formato_000(texto);
  const auto& l = Lista();
  const auto it = std::find(l.begin(), l.end(), buscado);
  if (it == l.end()) return;
  Pon_Seleccion(static_cast<int32_t>(it - l.begin()));
  Selecciona(false);
}

void Selector_Simbolo::Muestra_Hueco(int32_t k, bool escribe) {
  // Only a tag of exactly "Inv" blocks accepting. Otherwise the box may take the first three
  // characters of the legend.
  if (Hueco(k).Tag == u"Inv") {
    Pon_Aceptar(false);
    return;
  }
  Pon_Aceptar(true);
  if (escribe) Pon_Nombre(Leyenda(k).substr(0, 3));
}

void Selector_Simbolo::Despues_Del_Cierre() {
  // The first entry was selected before its preview was drawn: shown once
  // more, so that a marked symbol cannot be accepted.
  Selecciona(false);
}

Selector_Simbolo::Resultado Selector_Simbolo::Acepta(bool Modo_INT) {
  const std::u16string& t = Nombre();
  if (t.empty()) return Resultado::Nada;
  if (!Modo_INT) {
    const int64_t v = Valor(t);
    // A value over 255 is refused. So is 0, which is also what text without leading digits reads
    // as, unless Is_STATIC is set.
    if (v > 255 || (v == 0 && !Is_STATIC)) return Resultado::Rechazado;
  }
  Simbolo_seleccionado = t;
  return Resultado::Aceptado;
}

}  // namespace pic

// The symbol rows of the page grid: a new insertion point moves every member
// of each selected inserted symbol; a new symbol number reads that symbol
// file and puts its entities in place of every selected symbol. Both are
// computed for every selected symbol before any record is written; a member
// that would not fit, or an arc member whose points define no circle,
// refuses the whole edit.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/Text.h"
#include "page/Operaciones.h"
#include "properties/Eventos_PAN.h"
#include "render/Contexto.h"
#include "render/Numeros.h"
#include "Valores_Rejilla.h"

namespace pic {

namespace {

using zkprop::CPropertyRef;
using zkprop::Variant;

bool seleccionado(const Entidad& e) { return e.Seleccionada == -1; }

// A row's value as a whole number (halves to even), numeric texts read the
// same in every locale; nothing for anything else or beyond +-1e9.
std::optional<int64_t> entero_par(const Variant& v) {
  std::optional<double> n;
  try {
    if (v.isNumber()) n = v.toDouble();
    if (v.isString()) n = Lee_Numero_Propiedad(v.string());
  } catch (const std::exception&) {
  }
  if (!n || !std::isfinite(*n) || std::fabs(*n) > 1e9) return std::nullopt;
  return static_cast<int64_t>(redondea_par(*n));
}

// Gives a placed member its symbol's insertion point and builds an arc member
// again through its first point P0, second point P2 and third point P1.
// False when the arc's points define no circle or its values would not fit.
bool Ajusta_Miembro(Contexto_Dibujo& ctx, Entidad& e, int16_t x, int16_t y) {
  e.Insercion_X = x;
  e.Insercion_Y = y;
  if (e.Tipo != px15::Tipo_Entidad::Arco) return true;
  e.Lista_Puntos[3] = {e.Puntos[0].X, e.Puntos[0].Y};
  e.Lista_Puntos[4] = {e.Puntos[2].X, e.Puntos[2].Y};
  return Reconstruye_Arco(ctx, e);
}

}  // namespace

bool Eventos_Rejilla_PAN::Mueve_Simbolos(const CPropertyRef& p, int16_t n) {
  Contexto_Dibujo& d = c_.dibujo;
  Modelo_Pagina& m = d.modelo;
  const auto& sel = m.Seleccion_Entidades;
  const auto& lista = m.Lista_Entidades;
  const int32_t cuenta = sel.count();
  const auto v = entero_par(p->Value());
  if (!v) return false;
  if (*v < -32767 || *v > 32767) {
    Rechaza(p);
    return false;
  }
  const auto nuevo = static_cast<int16_t>(*v);

  std::vector<std::pair<int32_t, Entidad>> cambios;
  bool cabe = true;
  for (int32_t s = 1; s <= cuenta && cabe; ++s) {
    const int32_t i = sel[s];
    if (!lista.valid(i) || !es_miembro(lista[i])) continue;
    // The symbol's run: records i, i + 1, ... that are the selection's next
    // entries, up to the member with the last-of-symbol mark; it ends early
    // at the end of the selection or the list, or before an entry that
    // breaks it.
    m.Lista_Simbolo.clear();
    m.Copia_Simbolo.clear();
    int32_t fin = s;
    for (int32_t t = s; t <= cuenta; ++t) {
      const int32_t k = i + (t - s);
      if (sel[t] != k || !lista.valid(k) || !es_miembro(lista[k])) break;
      Agrega_Entidad_Simbolo(m, k);
      fin = t;
      if (lista[k].Fin_Grupo != 0) break;
    }
    const int32_t miembros = fin - s + 1;
    // Every member moves with the first one's insertion point.
    const Entidad& primero = m.Lista_Simbolo[1];
    const int16_t ix = primero.Insercion_X, iy = primero.Insercion_Y;
    for (int32_t b = 2; b <= miembros; ++b) {
      m.Lista_Simbolo[b].Insercion_X = ix;
      m.Lista_Simbolo[b].Insercion_Y = iy;
    }
    const int16_t x = n == 41 ? nuevo : ix, y = n == 42 ? nuevo : iy;
    if (!Desplaza_Simbolo(m, x, y, true, d.edicion)) {
      cabe = false;
      break;
    }
    for (int32_t b = 1; b <= miembros && cabe; ++b) {
      Entidad e = m.Lista_Simbolo[b];
      if (!Ajusta_Miembro(d, e, x, y)) cabe = false;
      cambios.emplace_back(i + b - 1, std::move(e));
    }
    s = fin;
  }
  if (!cabe) {
    Rechaza(p);
    return false;
  }
  for (auto& [k, e] : cambios) m.Lista_Entidades[k] = std::move(e);
  return true;
}

bool Eventos_Rejilla_PAN::Reemplaza_Simbolos(const CPropertyRef& p) {
  Contexto_Dibujo& d = c_.dibujo;
  Modelo_Pagina& m = d.modelo;
  const auto numero = entero_par(p->Value());
  // A failed or refused reading, or a symbol that brings nothing, changes
  // nothing: the row shows its old number again, without a message.
  if (!numero || *numero < 0 || *numero > 255 || !c_.servicios.Lee_Simbolo(static_cast<int16_t>(*numero)) ||
      m.Lista_Simbolo.count() == 0) {
    Repone(p);
    return false;
  }

  const auto& lista = m.Lista_Entidades;
  const int32_t n = lista.count();
  px::List1<Entidad> nueva;
  nueva.reserve(n);
  for (int32_t k = 1; k <= n;) {
    const Entidad& r = lista[k];
    if (!seleccionado(r) || !es_miembro(r)) {
      nueva.add(r);
      ++k;
      continue;
    }
    // A selected symbol: the symbol read takes its place at its insertion point.
    const int16_t x = r.Insercion_X, y = r.Insercion_Y;
    if (!Desplaza_Simbolo(m, x, y, false, d.edicion)) {
      Rechaza(p);
      return false;
    }
    for (const Entidad& miembro : m.Lista_Simbolo) {
      Entidad e = miembro;
      if (!Ajusta_Miembro(d, e, x, y)) {
        Rechaza(p);
        return false;
      }
      e.Seleccionada = -1;
      nueva.add(e);
    }
    // Past the old symbol: up to its member with the last-of-symbol mark,
    // or up to the first record that is no selected member.
    for (;;) {
      const bool marca = lista[k].Fin_Grupo != 0;
      ++k;
      if (marca || k > n || !seleccionado(lista[k]) || !es_miembro(lista[k])) break;
    }
  }
  m.Lista_Entidades = std::move(nueva);
  Reconstruye_Seleccion(m);
  const auto& sel = m.Seleccion_Entidades;
  if (sel.count() > 0 && m.Lista_Entidades.valid(sel[1]))
    Escribe_Sin_Aviso(p, Variant(px::automation::Widen(std::to_string(m.Lista_Entidades[sel[1]].Numero_Simbolo))));
  return true;
}

}  // namespace pic

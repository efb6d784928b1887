// The rules that tie widget grid rows together, run before an edited row is
// written into the selected widgets, and the check of a committed value.
#include <algorithm>
#include <cmath>

#include "SysString.h"

#include "automation/Text.h"
#include "properties/Colores.h"
#include "properties/Eventos_PAN.h"
#include "properties/Eventos_WGT.h"
#include "Valores_Rejilla.h"

namespace pic {

namespace {

using zkprop::CPropertyRef;
using zkprop::Variant;


// A row's value as a number: numbers as they are, texts through the grids'
// number reader, Empty as 0; nothing for anything else.
std::optional<double> numero(const Variant& v) {
  try {
    if (v.isEmpty()) return 0.0;
    if (v.isString()) return Lee_Numero_Propiedad(v.string());
    if (v.isNumber()) return v.toDouble();
  } catch (...) {
  }
  return std::nullopt;
}

// llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Non-numbers, NaN and
// infinities give 0. The clamp keeps the value inside int64 range before rounding.
int64_t entero(const Variant& v) {
  const std::optional<double> n = numero(v);
  if (!n || !std::isfinite(*n)) return 0;
  return static_cast<int64_t>(std::llround(std::clamp(*n, -9.2e18, 9.2e18)));
}

// A value that cannot be converted reads as false.
bool logico(const Variant& v) {
  try {
    return v.toBool();
  } catch (...) {
    return false;
  }
}

bool en(int64_t v, std::initializer_list<int64_t> l) {
  for (int64_t x : l)
    if (v == x) return true;
  return false;
}

bool es_color(std::u16string_view k) {
  return Es_Clave_Color_WGD(k);
}

}  // namespace

// Writes only when the grid has that row; a missing row is skipped without notice.
void Eventos_Rejilla_WGT::Escribe(std::u16string_view clave, const Variant& v) {
  if (const CPropertyRef f = Fila(clave)) f->SetValue(v);
}

// Sets the bound as decimal text on the row if it exists, and passes it to Gancho_Limites whenever
// that hook is set, even when the row is missing.
void Eventos_Rejilla_WGT::Limite(std::u16string_view clave, std::u16string_view nombre, int32_t valor) {
  const std::u16string t = px::automation::Widen(std::to_string(valor));
  if (const CPropertyRef f = Fila(clave)) f->SetEditorParam(nombre, t);
  if (Gancho_Limites) Gancho_Limites(clave, nombre, t);
}

// Fits the two digit rows to a Formato value. For example, with Decimal_Min 1, Decimal_Max 4 and 0
// decimals, the sequence is MaxValue 4, then value 1, then MinValue 1.
void Eventos_Rejilla_WGT::Regla_Formato(int32_t v) {
  const Limites_Formato l = Limites_Formato_Numero(v);
  const auto decimales = [&] { const CPropertyRef f = Fila(u"FormatoDecimal"); return f ? entero(f->Value()) : 0; };
  const auto enteros = [&] { const CPropertyRef f = Fila(u"FormatoEntero"); return f ? entero(f->Value()) : 0; };
  // Without decimals, the minimum is lowered to 0 before 0 is written, and the maximum follows.
  // Integer digits are clipped here only when the limit is 6.
  if (l.Decimal_Max == 0) {
    // Integer and base-two formats: no decimals.
    Limite(u"FormatoDecimal", u"MinValue", 0);
    Escribe(u"FormatoDecimal", Variant(int16_t{0}));
    Limite(u"FormatoDecimal", u"MaxValue", 0);
    if (l.Entero_Max == 6 && enteros() > 6) Escribe(u"FormatoEntero", Variant(int16_t{6}));
    Limite(u"FormatoEntero", u"MaxValue", l.Entero_Max);
    return;
  }
  // The decimal maximum is raised before decimals are lifted to the minimum. Integer digits are
  // clipped before their maximum is set.
  Limite(u"FormatoDecimal", u"MaxValue", l.Decimal_Max);
  if (decimales() < l.Decimal_Min) Escribe(u"FormatoDecimal", Variant(l.Decimal_Min));
  Limite(u"FormatoDecimal", u"MinValue", l.Decimal_Min);
  if (enteros() > l.Entero_Max) Escribe(u"FormatoEntero", Variant(l.Entero_Max));
  Limite(u"FormatoEntero", u"MaxValue", l.Entero_Max);
}

// Keeps the four Pos rows consistent after one of them is set to v. P rereads the grid on each
// call, so a write early in a branch is seen by later reads. For example, Pos 1 = 50 with Pos 2 =
// 30 makes Pos 2 150 and Pos 3 and Pos 4 50.
void Eventos_Rejilla_WGT::Regla_Posiciones(const CPropertyRef& p, int64_t v) {
  const std::u16string k = p->Key();
  auto P = [&](int n) -> int64_t {
    const CPropertyRef f = Fila(u"Pos " + std::u16string(1, static_cast<char16_t>(u'0' + n)));
    return f ? entero(f->Value()) : 0;
  };
  auto pon = [&](int n, int64_t x) {
    Escribe(u"Pos " + std::u16string(1, static_cast<char16_t>(u'0' + n)), Variant(static_cast<int32_t>(x)));
  };
  auto este = [&] { return entero(p->Value()); };
  auto pon_este = [&](int64_t x) { p->SetValue(Variant(static_cast<int32_t>(x))); };
  if (k == u"Pos 1") {
    if (P(2) <= v) {
      // Near the top, the gap of 100 is kept by pulling Pos 1 back to kPosMax - 100 and setting
      // Pos 2 to kPosMax; este() then reads the lowered Pos 1.
      if (v + 100 > kPosMax) {
        pon_este(kPosMax - 100);
        pon(2, kPosMax);
      } else {
        pon(2, v + 100);
      }
      pon(3, este());
      pon(4, este());
    } else if (P(3) == P(4)) {
      pon(3, este());
      pon(4, este());
    }
  } else if (k == u"Pos 2") {
    // A Pos 2 at or below Pos 1 becomes Pos 1 + 100, or both shift down at the top, and Pos 3 and
    // Pos 4 take Pos 1.
    if (P(1) >= v) {
      if (P(1) + 100 > kPosMax) {
        pon(1, kPosMax - 100);
        pon_este(kPosMax);
      } else {
        pon_este(P(1) + 100);
      }
      pon(3, P(1));
      pon(4, P(1));
    } else if (P(3) <= v) {
      pon(3, P(1));
      pon(4, P(1));
    }
  } else if (k == u"Pos 3") {
    if (P(2) >= v) {
      pon_este(P(1));
      pon(4, P(1));
    } else if (P(4) <= v) {
      pon(4, P(1));
    }
  } else if (k == u"Pos 4") {
    if (P(3) >= v || P(3) == P(1)) pon_este(P(1));
  }
}

// Applies the rule for the edited row p; each branch handles one key group and returns. preparado
// is set only for NTexto and NImagen, with the text written back to the row.
void Eventos_Rejilla_WGT::Reglas(const CPropertyRef& p, std::optional<std::u16string>& preparado) {
  const std::u16string k = p->Key();
  const Variant v = p->Value();
  const Contexto_Propiedades_WGT& r = c_.rejilla;
  const bool modo_int = c_.pagina.Modo_INT;
  const std::optional<int32_t>& tipo = r.estado.Tipo_Seleccion;

  if (es_color(k)) {
    // The tag receives the colour value read back from the shown name, so it matches what Fila_De
    // stores.
    p->SetTag(Variant(Valor_Color(texto(v), r.paleta, r.base_idioma)));
    return;
  }
  if (k == u"Bt set" || k == u"Padre") {
    const int64_t padre = entero(v);
    // A parent beyond 16 bits (written by code) changes nothing.
    if (padre < INT16_MIN || padre > INT16_MAX) return;
    // Recombines the selection's position entries against the new parent, then shows entries 1 and
    // 2 as X and Y without notice; a missing or Empty entry shows 0.
    Combina_Posicion_Widgets(r.lista, c_.pagina, static_cast<int16_t>(padre));
    auto entrada = [&](int i) {
      const auto& e = r.lista.Entradas;
      return e.valid(i) && !e[i].Valor.isEmpty() ? static_cast<int32_t>(entero(e[i].Valor)) : 0;
    };
    Escribe_Sin_Aviso(Fila(u"X"), Variant(entrada(1)));
    Escribe_Sin_Aviso(Fila(u"Y"), Variant(entrada(2)));
    return;
  }
  if (k == u"Formato") {
    const int64_t f = entero(v);
    // Clamping before narrowing makes out-of-range values give the int32 extremes.
    Regla_Formato(static_cast<int32_t>(std::clamp<int64_t>(f, INT32_MIN, INT32_MAX)));
    return;
  }
  if (k == u"Grafico") {
    const CPropertyRef nt = Fila(u"NTexto");
    // Only for a selection of plain statics outside INT mode.
    if (!nt || tipo != W_ESTATICO || modo_int) return;
    const std::u16string t = texto(nt->Value());
    const std::optional<double> n = Lee_Numero_Propiedad(t);
    // When Grafico is set to 0 while NTexto holds a non-numeric or zero text, NTexto becomes "1".
    if (!t.empty() && entero(v) == 0 && (!n || *n == 0)) nt->SetValue(Variant(u"1"));
    return;
  }
  if (k == u"Marco") {
    const CPropertyRef act = Fila(u"MarcoAct");
    if (!act) return;
    const int64_t m = entero(v), a = entero(act->Value());
    // Keeps MarcoAct within Marco's group. Marco 0 forces 0. For the first group, an act below 10
    // other than 1, 2, 7 or 8 becomes 8. For the second group, an act outside it becomes 9. For
    // example, Marco 4 with MarcoAct 8 gives 9.
    if (m == 0) {
      if (a != 0) act->SetValue(Variant(int32_t{0}));
    } else if (en(m, {1, 2, 7, 8, 10, 11, 12, 13})) {
      if (!en(a, {1, 2, 7, 8}) && a < 10) act->SetValue(Variant(int32_t{8}));
    } else if (en(m, {3, 4, 5, 6, 9})) {
      if (!en(a, {3, 4, 5, 6, 9})) act->SetValue(Variant(int32_t{9}));
    }
    return;
  }
  if (k == u"NTexto" || k == u"NImagen") {
    const std::u16string t = texto(v);
    // For multi-statics outside INT mode, the list is normalised and written back without notice.
    // EstadoVisPC is lowered to primero - 1 when above it; for example primero 3 with EstadoVisPC
    // 5 gives 2.
    if (tipo == W_MULTIESTATICO && !modo_int) {
      int16_t primero = 0;
      const std::u16string lista = Normaliza_Lista_WGT(t, k == u"NImagen", primero);
      Escribe_Sin_Aviso(p, Variant(lista));
      preparado = lista;
      const CPropertyRef estado = Fila(u"EstadoVisPC");
      if (primero > 0 && estado && entero(estado->Value()) > primero - 1)
        estado->SetValue(Variant(static_cast<int16_t>(primero - 1)));
    } else {
      Escribe_Sin_Aviso(p, Variant(t));
      preparado = t;
    }
    return;
  }
  if (k == u"NTextoOff" || k == u"NTextoOn" || k == u"NImagenOff" || k == u"NImagenOn") {
    Escribe_Sin_Aviso(p, Variant(texto(v)));
    return;
  }
  if (k == u"Pos 1" || k == u"Pos 2" || k == u"Pos 3" || k == u"Pos 4") {
    Regla_Posiciones(p, entero(v));
    return;
  }
  if (k == u"Tipo de barra") {
    const int64_t b = entero(v);
    // Bar types that exclude 3D or colour match clear those rows; Rechaza refuses turning them
    // back on for the same codes.
    if (en(b, {0, 20, 10, 11})) Escribe(u"3D", Variant(false));
    if (en(b, {10, 11, 12, 13})) Escribe(u"Color Match", Variant(false));
  }
}

// Returns true to refuse committing v to row p; keys without a check below accept any value.
bool Eventos_Rejilla_WGT::Rechaza(const CPropertyRef& p, const Variant& v) {
  const std::u16string k = p->Key();
  const Contexto_Propiedades_WGT& r = c_.rejilla;
  const bool modo_int = c_.pagina.Modo_INT;
  const std::optional<int32_t>& tipo = r.estado.Tipo_Seleccion;
  auto fila = [&](std::u16string_view clave) -> int64_t {
    const CPropertyRef f = Fila(clave);
    return f ? entero(f->Value()) : 0;
  };

  // Only a true value can be refused, so clearing these rows always passes.
  if (k == u"3D") return logico(v) && en(fila(u"Tipo de barra"), {0, 10, 11, 20});
  if (k == u"Color Match") return logico(v) && en(fila(u"Tipo de barra"), {10, 11, 12, 13});
  if (k == u"EstadoVisPC") {
    // The smallest count of used entries over the selected multi-statics'
    // own lists, as their rows would show them.
    const int64_t e = entero(v);
    for (const int32_t i : c_.pagina.Seleccion_Widgets) {
      if (!c_.pagina.Lista_Widgets.valid(i)) continue;
      const Registro_Widget& w = c_.pagina.Lista_Widgets[i];
      if (w.Tipo != W_MULTIESTATICO) continue;
      // Grafico 2 means the image list is counted, otherwise the text list. A value above usados -
      // 1 for any one selected multi-static is refused; with usados 4, 0 to 3 pass.
      const bool imagenes = w.Grafico == 2;
      std::u16string lista = px::sysstr_text(imagenes ? w.NImagen : w.NTexto);
      while (!lista.empty() && lista.back() == u' ') lista.pop_back();
      const std::optional<int32_t> usados = Estados_Usados_WGT(lista, imagenes);
      if (usados && e > *usados - 1) return true;
    }
    return false;
  }
  if (k == u"MarcoAct") {
    const int64_t a = entero(v), m = fila(u"Marco");
    // Zero is refused unless Marco is 0. Values 1, 2, 7, 8, 10 and 11 are refused when Marco is
    // below 10 and not 1, 2, 7 or 8. Values 3 to 6 and 9 are refused when Marco is outside that
    // group. Anything else passes.
    if (a == 0) return m != 0;
    if (en(a, {1, 2, 7, 8, 10, 11})) return !en(m, {1, 2, 7, 8}) && m < 10;
    if (en(a, {3, 4, 5, 6, 9})) return !en(m, {3, 4, 5, 6, 9});
    return false;
  }
  // Grafico is never refused, so the text checks below never see it.
  if (k == u"Grafico") return false;
  const std::u16string t = texto(v);
  const bool lista = tipo == W_MULTIESTATICO && !modo_int;
  if ((k == u"NImagen" || k == u"NTexto") && lista) return !Valida_Lista_WGT(t);
  // Image numbers must be non-empty and shorter than 12 characters.
  if (k == u"NImagen" || k == u"NImagenOff" || k == u"NImagenOn") return t.empty() || t.size() >= 12;
  if (k == u"NTexto" || k == u"NTextoOff" || k == u"NTextoOn")
    return Rechaza_Numero_Texto_WGT(t, modo_int, tipo == W_ESTATICO && fila(u"Grafico") != 0);
  if (k == u"Tag" || k == u"Texto" || k == u"TxtOff" || k == u"TxtOn") {
    // Tags and texts are limited to 30 characters in both modes.
    if (t.size() > 30) return true;
    if (modo_int) {
      // What the DEF writer cannot write: a blank or a separator in an
      // identifier or a text constant's name, a tag read as a number.
      if (t.find_first_of(u" \t,)\r\n") != std::u16string::npos) return true;
      if (k == u"Tag" && !t.empty() && t[0] >= u'0' && t[0] <= u'9') return true;
    }
  }
  return false;
}

}  // namespace pic

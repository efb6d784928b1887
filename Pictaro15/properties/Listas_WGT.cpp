/*
 * Checks, pads and reads the semicolon-separated state lists of WGT rows, and builds the help rows
 * shown for them. Valida_Lista_WGT splits a list and passes each entry to
 * Valida_Elemento_Secuencia, whose count and first-zero position carry over from call to call.
 * Normaliza_Lista_WGT and Estados_Usados_WGT share Entrada_Vacante_WGT to decide where the used
 * states end. Textos_Ayuda_WGT reads the Helptxt, Grafico, NImagen or NTexto, and EstadoVisPC rows
 * of the grid, tolerating missing rows and unreadable values, and turns the list into consecutive
 * help texts through Textos_Estados_WGT.
 */
#include "properties/Listas_WGT.h"

#include <cmath>
#include <optional>

#include "automation/Text.h"
#include "properties/Eventos_PAN.h"

namespace pic {

namespace {

using zkprop::Variant;

// A row's number: a number as it is, a text through the grids' one number
// reader; nothing for anything else.
std::optional<double> Numero(const Variant& v) {
  // Any throw from the reader or the conversion gives an empty result, so a row holding an
  // unexpected kind of value reads as no number instead of ending the fill.
  try {
    if (v.isString()) return Lee_Numero_Propiedad(v.string());
    if (v.isNumber()) return v.toDouble();
  } catch (...) {
  }
  return std::nullopt;
}

// A missing property collection, an absent key or a throwing lookup all give a null row, and every
// caller tests for that before use.
zkprop::CPropertyRef Fila(zkprop::PropertyGridCore& g, std::u16string_view clave) {
  try {
    zkprop::CProperties* p = g.Properties();
    return p ? p->Item(Variant(clave)) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

// An empty value reads as the empty text, and so does a failed conversion.
std::u16string Texto(const Variant& v) {
  try {
    return v.isEmpty() ? std::u16string() : v.toText();
  } catch (...) {
    return {};
  }
}

}  // namespace

// Checks one entry and clears it for the next one. cuenta (entries accepted so far) and
// primer_cero (the 1-based position of the first zero, 0 while there is none) carry over between
// calls, and a failure only sets rechazado. Zeros may not open the list, and once one appears
// every later entry must also be zero: for "5;0;7" the 0 sets primer_cero to 2, then 7 makes
// cuenta 3, which is above 2, so it is rejected.
void Valida_Elemento_Secuencia(std::u16string& entrada, int16_t& cuenta, int16_t& primer_cero, bool& rechazado) {
  const std::optional<double> n = Lee_Numero_Propiedad(entrada);
  const bool aceptada = [&] {
    if (!n) return false;
    // More than three characters after trimming is refused, even when the number is in range.
    if (px::automation::Trim(entrada).size() > 3) return false;
    if (*n < 0 || *n > 255) return false;
    if (*n != std::floor(*n)) return false;
    if (*n == 0) {
      // A zero as the first entry is refused.
      if (cuenta == 0) return false;
      ++cuenta;
      // An eleventh entry is refused, whether or not it is zero.
      if (cuenta > 10) return false;
      if (primer_cero == 0) primer_cero = cuenta;
      return true;
    }
    ++cuenta;
    if (cuenta > 10) return false;
    return !(primer_cero > 0 && cuenta > primer_cero);
  }();
  if (!aceptada) rechazado = true;
  entrada.clear();
}

bool Valida_Lista_WGT(std::u16string_view valor) {
  int16_t cuenta = 0, primer_cero = 0;
  bool rechazado = false;
  std::u16string entrada;
  // Reading stops at the first rejected entry; the entry after the last semicolon is handled
  // below.
  for (size_t i = 0; i < valor.size() && !rechazado; ++i) {
    if (valor[i] == u';')
      Valida_Elemento_Secuencia(entrada, cuenta, primer_cero, rechazado);
    else
      entrada.push_back(valor[i]);
  }
  if (rechazado) return false;
  // A blank tail after the last semicolon is ignored, so "5;" passes. A list with no entry at all,
  // such as the empty text, fails.
  if (entrada.find_first_not_of(u' ') != std::u16string::npos)
    Valida_Elemento_Secuencia(entrada, cuenta, primer_cero, rechazado);
  else if (cuenta == 0)
    rechazado = true;
  return !rechazado;
}

// A vacant entry marks where the used states end: an empty entry for image lists, and an
// unreadable or zero entry for text lists.
bool Entrada_Vacante_WGT(std::u16string_view e, bool imagenes) {
  if (imagenes) return e.empty();
  const std::optional<double> n = Lee_Numero_Propiedad(e);
  return !n || *n == 0;
}

// Returns the list padded with vacant entries up to ten, and sets primero to the zero-based index
// of a vacant entry found while primero is still 0. For texts, "3;4;0" examines three entries,
// sets primero to 2 and appends ";0" seven times. A blank tail drops the separator before it, so
// "3;4;" becomes "3;4" before padding. Lists of ten or more entries come back unpadded.
std::u16string Normaliza_Lista_WGT(std::u16string_view t, bool imagenes, int16_t& primero) {
  primero = 0;
  if (t.empty()) return {};
  std::u16string r;
  int16_t cuenta = 0;
  auto examina = [&](std::u16string_view e) {
    ++cuenta;
    if (Entrada_Vacante_WGT(e, imagenes) && primero == 0) primero = static_cast<int16_t>(cuenta - 1);
  };
  size_t inicio = 0;
  // Each entry is copied together with its separator; the last separator is removed below if
  // nothing follows it.
  for (size_t fin; (fin = t.find(u';', inicio)) != std::u16string_view::npos; inicio = fin + 1) {
    examina(t.substr(inicio, fin - inicio));
    r.append(t.substr(inicio, fin - inicio + 1));
  }
  const std::u16string_view resto = t.substr(inicio);
  if (resto.find_first_not_of(u' ') != std::u16string_view::npos) {
    examina(resto);
    r.append(resto);
  } else if (!r.empty()) {
    r.pop_back();
  }
  if (cuenta == 0) return std::u16string(t);  // no entry at all: left as it is
  for (; cuenta < 10; ++cuenta) r += imagenes ? u";" : u";0";
  return r;
}

// Counts the entries before the first vacant one, for example 2 for the text list "3;4;0". Gives
// nothing when no entry is vacant.
std::optional<int32_t> Estados_Usados_WGT(std::u16string_view t, bool imagenes) {
  int32_t cuenta = 0;
  size_t inicio = 0;
  for (size_t fin; (fin = t.find(u';', inicio)) != std::u16string_view::npos; inicio = fin + 1) {
    if (Entrada_Vacante_WGT(t.substr(inicio, fin - inicio), imagenes)) return cuenta;
    ++cuenta;
  }
  if (Entrada_Vacante_WGT(t.substr(inicio), imagenes)) return cuenta;
  return std::nullopt;
}

// True means the text is refused: not a number, longer than three characters after trimming,
// negative, fractional, or above the limit (999 in integer mode, 255 otherwise). Zero is refused
// only outside integer mode and when cero_permitido is false.
bool Rechaza_Numero_Texto_WGT(std::u16string_view t, bool modo_int, bool cero_permitido) {
  const std::optional<double> n = Lee_Numero_Propiedad(t);
  if (!n) return true;
  if (px::automation::Trim(t).size() > 3) return true;
  if (*n < 0 || *n > (modo_int ? 999 : 255)) return true;
  if (*n != std::floor(*n)) return true;
  return *n == 0 && !modo_int && !cero_permitido;
}

// Gives one help text per leading used entry, numbering them from h. With h = 100 and the text
// list "3;4;0", entries 3 and 4 take the texts of 100 and 101, and the 0 stops the walk. A help
// number outside the table, or one without a text, also stops it, so the result holds only
// consecutive texts.
std::vector<std::u16string> Textos_Estados_WGT(std::u16string_view lista, bool imagenes, int64_t h, int32_t idioma,
                                               const TablaTextosCNC& ayuda) {
  std::vector<std::u16string> filas;
  int64_t i = h;
  size_t inicio = 0;
  while (true) {
    const size_t fin = lista.find(u';', inicio);
    const std::u16string_view entrada =
        lista.substr(inicio, fin == std::u16string_view::npos ? std::u16string_view::npos : fin - inicio);
    if (imagenes) {
      if (entrada.empty()) break;
    } else {
      const std::optional<double> n = Lee_Numero_Propiedad(entrada);
      // Text entries below 1 after truncation end the list, 0.5 included.
      if (!n || std::trunc(*n) < 1) break;
    }
    if (i < ayuda.primero() || i > ayuda.ultimo()) break;
    const std::optional<std::u16string_view> t = ayuda.texto(idioma, static_cast<int32_t>(i));
    if (!t) break;
    filas.emplace_back(*t);
    ++i;
    if (fin == std::u16string_view::npos) break;
    inicio = fin + 1;
  }
  return filas;
}

Lista_Ayuda_WGT Textos_Ayuda_WGT(zkprop::PropertyGridCore& g, bool multiestatico, int32_t idioma,
                                 const TablaTextosCNC& ayuda) {
  Lista_Ayuda_WGT l;
  // cierra replaces this background with kFondo_Ayuda_Con_Filas once any row exists.
  l.fondo = px::gdi::GetSysColor(15);
  // The one row of help number n: a number of the table without a text
  // gives a row with an empty text, one outside the table no row.
  auto fila_unica = [&](int64_t n) {
    if (n < ayuda.primero() || n > ayuda.ultimo()) return;
    l.filas.emplace_back(ayuda.texto(idioma, static_cast<int32_t>(n)).value_or(std::u16string_view()));
  };
  auto cierra = [&] {
    if (!l.filas.empty()) l.fondo = kFondo_Ayuda_Con_Filas;
    return l;
  };

  const zkprop::CPropertyRef fila_ayuda = Fila(g, u"Helptxt");
  const std::optional<double> hn = fila_ayuda ? Numero(fila_ayuda->Value()) : std::nullopt;
  // The help number must lie between 1 and 1e9, and the negated comparison also turns away NaN. It
  // is rounded next, so 2.5 gives 3.
  if (!hn || !(*hn >= 1) || *hn > 1e9) return l;
  const int64_t h = static_cast<int64_t>(std::llround(*hn));

  if (!multiestatico) {
    fila_unica(h);
    // A single-state help selects its only row.
    if (!l.filas.empty()) l.seleccion = 0;
    return cierra();
  }

  const zkprop::CPropertyRef fila_grafico = Fila(g, u"Grafico");
  const std::optional<double> grafico = fila_grafico ? Numero(fila_grafico->Value()) : std::nullopt;
  // Grafico equal to 2 chooses the NImagen list; anything else, including a missing row, chooses
  // NTexto.
  const bool imagenes = grafico && *grafico == 2;
  const zkprop::CPropertyRef fila_lista = Fila(g, imagenes ? u"NImagen" : u"NTexto");
  const std::u16string lista = fila_lista ? Texto(fila_lista->Value()) : std::u16string();
  if (lista.empty()) {
    fila_unica(h);
  } else {
    l.filas = Textos_Estados_WGT(lista, imagenes, h, idioma, ayuda);
  }
  if (const zkprop::CPropertyRef fila_estado = Fila(g, u"EstadoVisPC")) {
    const std::optional<double> e = Numero(fila_estado->Value());
    // EstadoVisPC selects a row only when it falls inside the rows built. A fraction is truncated,
    // so 1.5 selects row 1.
    if (e && *e >= 0 && *e < static_cast<double>(l.filas.size())) l.seleccion = static_cast<int32_t>(*e);
  }
  return cierra();
}

}  // namespace pic

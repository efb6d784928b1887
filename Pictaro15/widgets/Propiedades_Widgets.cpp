/*
 * Builds the property lists shown for widgets. Each widget kind has a fixed table of keys, each
 * key tagged with the page mode or content kind under which it is offered, and Lee reads a key's
 * current value from a record. Combina fills an empty list from one record's table in table order.
 * On later calls it keeps only the keys that the next record also offers and turns any differing
 * value to Empty, so over a selection only common keys remain and mixed values show as Empty.
 * Every builder goes through Combina; Combina_Posicion_Widgets applies the same merge to X and Y
 * alone.
 */
#include "widgets/Propiedades_Widgets.h"

#include <array>
#include <span>

#include "SysString.h"

namespace pic {

namespace {

using px::automation::Variant;

// Where a key of a kind's set is offered.
enum class Marca : uint8_t {
  Ambas,   // both page kinds
  DEF,     // DEF pages only
  WGD,     // WGD pages only
  Imagen,  // content-kind rule: the fill offers it when Grafico is 2
  Numero,  // content-kind rule: the fill offers it when Grafico is not 2
};

// One key of a kind's table and the condition under which it is offered. The clave values view
// string literals, so the tables own no memory.
struct Miembro {
  std::u16string_view clave;
  Marca marca = Marca::Ambas;
};

// B reports a nonzero int16 field as a Boolean Variant; T returns the text behind a handle.
Variant B(int16_t campo) { return Variant(campo != 0); }
Variant T(uint32_t h) { return Variant(px::sysstr_text(h)); }

// The key table: each key's field and held type.
Variant Lee(const Pagina_Widgets& p, const Registro_Widget& r, std::u16string_view c) {
  // A window's X and Y are returned as stored. Any other kind's are made relative to its parent,
  // so a button at X 110 inside a button box at X 100 reads 10.
  if (c == u"X" || c == u"Y") {
    if (r.Tipo == W_VENTANA) return Variant(c == u"X" ? r.X : r.Y);
    int32_t x = 0, y = 0;
    Posicion_Relativa(p, r.Tipo, r.ID, r.X, r.Y, r.Padre, x, y);
    return Variant(c == u"X" ? x : y);
  }
  // Flag keys go through B, so their Variant holds a Boolean rather than the stored number, and
  // merges compare them as Booleans.
  if (c == u"3D") return B(r.Efecto_3D);
  if (c == u"Align") return Variant(r.Align);
  if (c == u"BColor") return Variant(r.BColor);
  if (c == u"BColorAct") return Variant(r.BColorAct);
  // "Bt set" reads the same field as Padre.
  if (c == u"Bt set") return Variant(r.Padre);
  if (c == u"Color 1") return Variant(r.Color[1]);
  if (c == u"Color 2") return Variant(r.Color[2]);
  if (c == u"Color 3") return Variant(r.Color[3]);
  if (c == u"Color 4") return Variant(r.Color[4]);
  if (c == u"Color Cursor") return Variant(r.ColorSombra);
  if (c == u"Color Match") return B(r.Color_Match);
  // Several keys share one field: ColorOff, ColorTexto, "Color normal" and FColor all read FColor,
  // while ColorAct, ColorOn, "Color selecc" and FColorAct read FColorAct.
  if (c == u"Color normal") return Variant(r.FColor);
  if (c == u"Color selecc") return Variant(r.FColorAct);
  if (c == u"ColorAct") return Variant(r.FColorAct);
  if (c == u"ColorOff") return Variant(r.FColor);
  if (c == u"ColorOn") return Variant(r.FColorAct);
  if (c == u"ColorSombra") return Variant(r.ColorSombra);
  if (c == u"ColorTexto") return Variant(r.FColor);
  if (c == u"Disabled") return B(r.Disabled);
  // EstadoIni and NoValue read Estado as a Boolean, while EstadoVisPC reads it as a number.
  if (c == u"EstadoIni") return B(r.Estado);
  if (c == u"EstadoVisPC") return Variant(r.Estado);
  if (c == u"FColor") return Variant(r.FColor);
  if (c == u"FColorAct") return Variant(r.FColorAct);
  if (c == u"Font") return Variant(r.Font);
  if (c == u"Formato") return Variant(r.Formato);
  if (c == u"FormatoDecimal") return Variant(r.FormatoDecimal);
  if (c == u"FormatoEntero") return Variant(r.FormatoEntero);
  if (c == u"Grafico") return Variant(r.Grafico);
  if (c == u"Helptxt") return Variant(r.Helptxt);
  if (c == u"ID") return Variant(r.ID);
  if (c == u"Marco") return Variant(r.Marco);
  if (c == u"MarcoAct") return Variant(r.MarcoAct);
  if (c == u"Margen") return Variant(r.Margen);
  if (c == u"NImagen") return T(r.NImagen);
  // The Off keys read the same handles as the plain keys, NImagen and NTexto; TxtOff likewise
  // reads Texto.
  if (c == u"NImagenOff") return T(r.NImagen);
  if (c == u"NImagenOn") return T(r.NImagenOn);
  if (c == u"NoValue") return B(r.Estado);
  if (c == u"Notify") return B(r.Notify);
  if (c == u"NTexto") return T(r.NTexto);
  if (c == u"NTextoOff") return T(r.NTexto);
  if (c == u"NTextoOn") return T(r.NTextoOn);
  if (c == u"OffsetX") return Variant(r.OffsetX);
  if (c == u"OffsetY") return Variant(r.OffsetY);
  if (c == u"Padre") return Variant(r.Padre);
  if (c == u"Pos 1") return Variant(r.Pos[1]);
  if (c == u"Pos 2") return Variant(r.Pos[2]);
  if (c == u"Pos 3") return Variant(r.Pos[3]);
  if (c == u"Pos 4") return Variant(r.Pos[4]);
  if (c == u"SX") return Variant(r.SX);
  if (c == u"SY") return Variant(r.SY);
  if (c == u"Tabstop") return B(r.Tabstop);
  if (c == u"Tag") return T(r.Tag);
  if (c == u"Texto") return T(r.Texto);
  if (c == u"Tipo de barra") return Variant(r.Tipo_Barra);
  if (c == u"Tipo de margen") return Variant(r.Tipo_Margen);
  if (c == u"Transp") return B(r.Transp);
  if (c == u"TxtOff") return T(r.Texto);
  if (c == u"TxtOn") return T(r.TxtOn);
  if (c == u"Vertical") return B(r.Vertical);
  // W reads the ID field, the same as the ID key. The tagged tables offer W on WGD pages and ID on
  // DEF pages.
  if (c == u"W") return Variant(r.ID);
  // Any key not listed gives an Empty Variant.
  return Variant();
}

constexpr Marca D = Marca::DEF, W = Marca::WGD, I = Marca::Imagen, N = Marca::Numero;

// Each kind's set, in its order.
constexpr Miembro kTitulo[] = {
    {u"BColor"}, {u"ColorSombra"}, {u"ColorTexto"}, {u"Disabled", D}, {u"Font"}, {u"ID", D}, {u"Marco"},
    {u"Notify", D}, {u"NTexto"}, {u"OffsetX"}, {u"OffsetY"}, {u"Padre", D}, {u"SX"}, {u"SY"}, {u"Tabstop", D},
    {u"Tag", D}, {u"Texto", D}, {u"Transp"}, {u"X"}, {u"Y"}};
// NImagen and NTexto form a pair: the fill offers one of them according to Grafico, while the
// merge accepts both.
constexpr Miembro kEstatico[] = {
    {u"Align"}, {u"BColor"}, {u"Disabled", D}, {u"FColor"}, {u"Font"}, {u"Grafico"}, {u"ID", D}, {u"Marco"},
    {u"Notify", D}, {u"NImagen", I}, {u"NTexto", N}, {u"Padre", D}, {u"SX"}, {u"SY"}, {u"Tabstop", D},
    {u"Tag", D}, {u"Texto", D}, {u"Transp"}, {u"X"}, {u"Y"}};
constexpr Miembro kValor[] = {
    {u"Align"}, {u"BColor"}, {u"BColorAct"}, {u"Disabled", D}, {u"FColor"}, {u"FColorAct"}, {u"Font"},
    {u"Formato"}, {u"FormatoDecimal"}, {u"FormatoEntero"}, {u"Helptxt"}, {u"ID", D}, {u"Marco"}, {u"MarcoAct"},
    {u"Notify", D}, {u"NoValue"}, {u"Padre", D}, {u"SX"}, {u"SY"}, {u"Tabstop", D}, {u"Tag", D}, {u"Transp"},
    {u"W", W}, {u"X"}, {u"Y"}};
// The image and text On/Off keys follow the same pair rule, while the text keys TxtOff and TxtOn
// are DEF only.
constexpr Miembro kBoton[] = {
    {u"BColor"}, {u"Bt set", W}, {u"ColorOff"}, {u"ColorOn"}, {u"Disabled", D}, {u"EstadoIni"}, {u"Grafico"},
    {u"ID", D}, {u"Marco"}, {u"Notify", D}, {u"NImagenOff", I}, {u"NImagenOn", I}, {u"NTextoOff", N},
    {u"NTextoOn", N}, {u"Padre", D}, {u"SX"}, {u"SY"}, {u"Tabstop", D}, {u"Tag", D}, {u"Transp"},
    {u"TxtOff", D}, {u"TxtOn", D}, {u"W", W}, {u"X"}, {u"Y"}};
constexpr Miembro kCajaBotones[] = {
    {u"BColor"}, {u"ColorAct"}, {u"Disabled", D}, {u"Helptxt"}, {u"ID", D}, {u"Marco"}, {u"MarcoAct"},
    {u"Notify", D}, {u"Padre", D}, {u"SX"}, {u"SY"}, {u"Tabstop", D}, {u"Tag", D}, {u"Transp"}, {u"W", W},
    {u"X"}, {u"Y"}};
constexpr Miembro kMultiestatico[] = {
    {u"Align"}, {u"BColor"}, {u"BColorAct"}, {u"Disabled", D}, {u"EstadoVisPC"}, {u"FColor"}, {u"FColorAct"},
    {u"Font"}, {u"Grafico"}, {u"Helptxt"}, {u"ID", D}, {u"Marco"}, {u"MarcoAct"}, {u"Notify", D},
    {u"NImagen", I}, {u"NTexto", N}, {u"Padre", D}, {u"SX"}, {u"SY"}, {u"Tabstop", D}, {u"Tag", D},
    {u"Texto", D}, {u"Transp"}, {u"W", W}, {u"X"}, {u"Y"}};
// Transp is DEF only in this table, unlike in the other tagged tables.
constexpr Miembro kBarraLeds[] = {
    {u"3D"}, {u"BColor"}, {u"Color 1"}, {u"Color 2"}, {u"Color 3"}, {u"Color 4"}, {u"Color Match"},
    {u"Disabled", D}, {u"ID", D}, {u"Marco"}, {u"Margen"}, {u"Tipo de margen"}, {u"Notify", D}, {u"Padre", D},
    {u"Pos 1"}, {u"Pos 2"}, {u"Pos 3"}, {u"Pos 4"}, {u"SX"}, {u"SY"}, {u"Tabstop", D}, {u"Tag", D},
    {u"Tipo de barra"}, {u"Transp", D}, {u"Vertical"}, {u"W", W}, {u"X"}, {u"Y"}};
// A window's position and size keys are offered on DEF pages only.
constexpr Miembro kVentana[] = {
    {u"BColor"}, {u"Disabled", D}, {u"ID", D}, {u"Marco"}, {u"Notify", D}, {u"SX", D}, {u"SY", D},
    {u"Tabstop", D}, {u"Tag", D}, {u"Transp"}, {u"X", D}, {u"Y", D}};
// The text, text-editor and list tables carry no tags. Combina and Ofrece_Propiedad_WGT turn away
// the kinds from W_TEXTO to W_LISTA on WGD pages instead.
constexpr Miembro kTexto[] = {
    {u"Align"}, {u"BColor"}, {u"Disabled"}, {u"FColor"}, {u"Font"}, {u"ID"}, {u"Marco"}, {u"Notify"},
    {u"Padre"}, {u"SX"}, {u"SY"}, {u"Tabstop"}, {u"Tag"}, {u"Transp"}, {u"X"}, {u"Y"}};
constexpr Miembro kEditorTexto[] = {
    {u"BColor"}, {u"Disabled"}, {u"ID"}, {u"Marco"}, {u"Notify"}, {u"Padre"}, {u"SX"}, {u"SY"},
    {u"Tabstop"}, {u"Tag"}, {u"Transp"}, {u"X"}, {u"Y"}};
constexpr Miembro kLista[] = {
    {u"BColor"}, {u"Color Cursor"}, {u"Color normal"}, {u"Color selecc"}, {u"Disabled"}, {u"Helptxt"},
    {u"ID"}, {u"Marco"}, {u"Notify"}, {u"Padre"}, {u"SX"}, {u"SY"}, {u"Tabstop"}, {u"Tag"}, {u"Transp"},
    {u"X"}, {u"Y"}};

// The set of a kind (1 to 11); empty outside.
std::span<const Miembro> Conjunto(int32_t tipo) {
  // Returns a span over a static table. Any kind outside the cases gives an empty span, which
  // makes Combina leave the list unchanged.
  switch (tipo) {
    case W_TITULO: return kTitulo;
    case W_ESTATICO: return kEstatico;
    case W_VALOR: return kValor;
    case W_BOTON: return kBoton;
    case W_CAJA_BOTONES: return kCajaBotones;
    case W_MULTIESTATICO: return kMultiestatico;
    case W_BARRA_LEDS: return kBarraLeds;
    case W_VENTANA: return kVentana;
    case W_TEXTO: return kTexto;
    case W_EDITOR_TEXTO: return kEditorTexto;
    case W_LISTA: return kLista;
    default: return {};
  }
}

// Whether a member is offered on the page kind (`fill`: by the fill, which
// applies the content-kind rule; otherwise by the merge, which recognises
// both keys of a pair).
bool Ofrecido(const Miembro& m, bool modo_int, bool fill, int32_t grafico) {
  // DEF and WGD tags follow the page mode. Imagen and Numero follow Grafico only when filling. So
  // a first widget with Grafico 2 brings the image key and not the number key, and merging keeps
  // whichever key of the pair the list already has.
  switch (m.marca) {
    case Marca::Ambas: return true;
    case Marca::DEF: return modo_int;
    case Marca::WGD: return !modo_int;
    case Marca::Imagen: return !fill || grafico == 2;
    case Marca::Numero: return !fill || grafico != 2;
  }
  return false;
}

bool Iguales(const Variant& a, const Variant& b) {
  // Both hold the key's one type: numbers and Booleans by value, texts code
  // unit by code unit with their lengths.
  try {
    // Any exception from the comparison counts as a difference, so the merge shows Empty instead
    // of failing.
    return px::automation::Equals(a, b) == px::automation::Tri::True;
  } catch (...) {
    return false;
  }
}

// The one builder: fill at count 0, merge above.
void Combina(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r, int32_t tipo) {
  // On a WGD page these kinds neither add nor remove keys, so in a selection merge such a widget
  // leaves the list as it is.
  if (tipo >= W_TEXTO && tipo <= W_LISTA && !p.Modo_INT) return;
  const std::span<const Miembro> conjunto = Conjunto(tipo);
  if (conjunto.empty()) return;
  auto& e = l.Entradas;
  // Fill: one entry per offered key, in table order, each holding the record's current value.
  if (e.count() == 0) {
    for (const Miembro& m : conjunto)
      if (Ofrecido(m, p.Modo_INT, true, r.Grafico)) e.add({std::u16string(m.clave), Lee(p, r, m.clave)});
    return;
  }
  // Merge over the 1-based list. An entry whose key this record does not offer is removed and i
  // stays put, since the next entry moves into slot i. For example, a title merged with a static
  // keeps BColor but loses ColorTexto.
  int32_t i = 1;
  while (i <= e.count()) {
    const Miembro* m = nullptr;
    for (const Miembro& x : conjunto)
      if (x.clave == e[i].Clave && Ofrecido(x, p.Modo_INT, false, r.Grafico)) m = &x;
    if (!m) {
      e.remove(i);
      continue;
    }
    // An Empty entry stays Empty (Empty would compare equal to 0 or "").
    if (!e[i].Valor.isEmpty() && !Iguales(e[i].Valor, Lee(p, r, m->clave)))
      e[i].Valor = Variant();
    ++i;
  }
}

}  // namespace

// Linear search for an exact key match; returns null when the key is absent.
const Entrada_Propiedad_WGT* Lista_Propiedades_WGT::Busca(std::u16string_view clave) const {
  for (const auto& e : Entradas)
    if (e.Clave == clave) return &e;
  return nullptr;
}

// Reads any key Lee knows, whether or not the widget's kind offers it.
Variant Valor_Propiedad_WGT(const Pagina_Widgets& p, const Registro_Widget& r, std::u16string_view clave) {
  return Lee(p, r, clave);
}

// Answers as the merge does, so both keys of an image/number pair count as offered, while the
// page-mode tags still apply.
bool Ofrece_Propiedad_WGT(int32_t tipo, bool modo_int, std::u16string_view clave) {
  if (tipo >= W_TEXTO && tipo <= W_LISTA && !modo_int) return false;
  for (const Miembro& m : Conjunto(tipo))
    if (m.clave == clave) return Ofrecido(m, modo_int, false, 0);
  return false;
}

// Uses the record's own kind. The builders below fix the kind instead, so a record of another kind
// is read through that kind's table.
void Combina_Propiedades_Widget(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r) {
  Combina(l, p, r, r.Tipo);
}

// Each expansion defines a builder that calls Combina with one fixed kind.
#define PIC_BUILDER(nombre, tipo)                                                             \
  void nombre(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r) { \
    Combina(l, p, r, tipo);                                                                   \
  }
PIC_BUILDER(Combina_Propiedades_Titulo, W_TITULO)
PIC_BUILDER(Combina_Propiedades_Estatico, W_ESTATICO)
PIC_BUILDER(Combina_Propiedades_Valor, W_VALOR)
PIC_BUILDER(Combina_Propiedades_Boton, W_BOTON)
PIC_BUILDER(Combina_Propiedades_Caja_Botones, W_CAJA_BOTONES)
PIC_BUILDER(Combina_Propiedades_Multiestatico, W_MULTIESTATICO)
PIC_BUILDER(Combina_Propiedades_Barra_Leds, W_BARRA_LEDS)
PIC_BUILDER(Combina_Propiedades_Ventana, W_VENTANA)
PIC_BUILDER(Combina_Propiedades_Texto, W_TEXTO)
PIC_BUILDER(Combina_Propiedades_Editor_Texto, W_EDITOR_TEXTO)
PIC_BUILDER(Combina_Propiedades_Lista, W_LISTA)
#undef PIC_BUILDER

void Combina_Propiedades_Seleccion(Lista_Propiedades_WGT& l, const Pagina_Widgets& p) {
  // Starts from an empty list, so the first valid selected widget fills it and each later one
  // merges into it. Indexes that name no record are skipped.
  l.Vacia();
  for (const int32_t i : p.Seleccion_Widgets)
    if (p.Lista_Widgets.valid(i)) Combina(l, p, p.Lista_Widgets[i], p.Lista_Widgets[i].Tipo);
}

// Every selected widget is measured against the given padre rather than its own parent. The first
// valid widget fills entries 1 and 2, and each later one empties a value that differs. For
// example, widgets at (10, 5) and (10, 8) give X 10 and Y Empty.
void Combina_Posicion_Widgets(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, int16_t padre) {
  l.Vacia();
  bool primero = true;
  for (const int32_t i : p.Seleccion_Widgets) {
    if (!p.Lista_Widgets.valid(i)) continue;
    const Registro_Widget& r = p.Lista_Widgets[i];
    int32_t x = 0, y = 0;
    Posicion_Relativa(p, r.Tipo, r.ID, r.X, r.Y, padre, x, y);
    if (primero) {
      l.Entradas.add({u"X", Variant(x)});
      l.Entradas.add({u"Y", Variant(y)});
      primero = false;
      continue;
    }
    if (!l.Entradas[1].Valor.isEmpty() && !Iguales(l.Entradas[1].Valor, Variant(x))) l.Entradas[1].Valor = Variant();
    if (!l.Entradas[2].Valor.isEmpty() && !Iguales(l.Entradas[2].Valor, Variant(y))) l.Entradas[2].Valor = Variant();
  }
}

// Formats 1 to 6 give {0, 0, 1, 6} and formats above 14 give {0, 0, 1, 32}. Every other format, 0
// and negatives included, gets the mixed limits.
Limites_Formato Limites_Formato_Numero(int32_t formato) {
  if (formato >= 1 && formato <= 6) return {0, 0, 1, 6};
  if (formato > 14) return {0, 0, 1, 32};
  return Limites_Formato_Mezcla();
}

Limites_Formato Limites_Formato_Mezcla() { return {1, 4, 1, 5}; }

}  // namespace pic

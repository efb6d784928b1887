/*
 * Keeps a widget page: a list of widget records, a selection of their indexes, a page record and a
 * template record. Each record holds seven text handles, and the page owns them. Copying a record
 * duplicates every nonzero handle, so each copy frees only its own. Vacia_Lista, the move
 * assignment and the destructor free the handles through Libera_Textos. Prepara_Lienzo_WGD resets
 * a page, Valores_Defecto_Widget fills a record from the page's mode and palette, and Anade_Widget
 * and Borra_Widgets_Seleccionados add or drop records and then renew the template's ID through
 * Siguiente_ID_Libre. The position helpers shift coordinates by a parent's X and Y only when that
 * parent has the expected kind.
 */
#include "widgets/Pagina_Widgets.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>
#include <vector>

#include "PaletaCNC.h"
#include "SysString.h"

namespace pic {

namespace {


// Calls f on each of the record's seven text-handle fields by reference. Libera_Textos and
// Duplica_Textos both depend on this being the full set of handles a record holds.
template <typename F>
void Por_Cada_Texto(Registro_Widget& r, F f) {
  f(r.NImagen);
  f(r.NImagenOn);
  f(r.NTexto);
  f(r.NTextoOn);
  f(r.Tag);
  f(r.Texto);
  f(r.TxtOn);
}

// Pads or cuts the word to exactly 30 code units, filling with NUL, so an empty word gives 30
// NULs.
std::u16string Relleno_30(std::u16string_view palabra) {
  std::u16string s(palabra);
  s.resize(30, u'\0');
  return s;
}

}  // namespace

// Copies the first 32 entries of px::kPaletaEditor, each converted to int32_t.
std::array<int32_t, 32> Paleta_Defecto() {
  std::array<int32_t, 32> p{};
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<int32_t>(px::kPaletaEditor[i]);
  return p;
}

// Frees each handle and then zeroes the field, so a second call, or a later Duplica_Textos, sees
// only zeroes.
void Libera_Textos(Registro_Widget& r) {
  Por_Cada_Texto(r, [](uint32_t& h) {
    sysstr_free(h);
    h = 0;
  });
}

// Replaces each nonzero handle with a new string made from its text, so the record then holds
// handles of its own; zero handles stay zero.
void Duplica_Textos(Registro_Widget& r) {
  Por_Cada_Texto(r, [](uint32_t& h) {
    if (h != 0) h = px::sysstr_make(px::sysstr_text(h));
  });
}

// Makes a member-wise copy and then duplicates its texts, so the result and r never share a
// handle; the caller owns the copy's texts.
Registro_Widget Copia_Widget(const Registro_Widget& r) {
  Registro_Widget c = r;
  Duplica_Textos(c);
  return c;
}

// Frees the handle already in the field before storing the new one, so reassigning a field does
// not leak the old string.
void Asigna_Texto(uint32_t& campo, std::u16string_view texto) {
  sysstr_free(campo);
  campo = px::sysstr_make(texto);
}

// Copies the lists and scalars member-wise. It then gives every widget record in the body, and the
// page and template records through Copia_Widget, their own text handles, so the two pages free
// separate strings.
Pagina_Widgets::Pagina_Widgets(const Pagina_Widgets& o)
    : Lista_Widgets(o.Lista_Widgets),
      Seleccion_Widgets(o.Seleccion_Widgets),
      Registro_Pagina_WGD(Copia_Widget(o.Registro_Pagina_WGD)),
      Plantilla_Widget(Copia_Widget(o.Plantilla_Widget)),
      Widget_Referencia(o.Widget_Referencia),
      Documento_Guardado(o.Documento_Guardado),
      Idioma_Pagina(o.Idioma_Pagina),
      Modo_INT(o.Modo_INT),
      Colores_Paleta(o.Colores_Paleta) {
  for (auto& r : Lista_Widgets) Duplica_Textos(r);
}

// Builds the full copy before touching this page, then move-assigns it. The move assignment frees
// this page's old texts, and if the copy throws, this page is left as it was.
Pagina_Widgets& Pagina_Widgets::operator=(const Pagina_Widgets& o) {
  if (this != &o) {
    Pagina_Widgets copia(o);
    *this = std::move(copia);
  }
  return *this;
}

// Takes the lists and the two records, and leaves o with empty lists and default records. Because
// of this, o's destructor frees none of the handles now held here; the scalar fields and palette
// are plain copies.
Pagina_Widgets::Pagina_Widgets(Pagina_Widgets&& o) noexcept
    : Lista_Widgets(std::move(o.Lista_Widgets)),
      Seleccion_Widgets(std::move(o.Seleccion_Widgets)),
      Registro_Pagina_WGD(std::exchange(o.Registro_Pagina_WGD, Registro_Widget{})),
      Plantilla_Widget(std::exchange(o.Plantilla_Widget, Registro_Widget{})),
      Widget_Referencia(o.Widget_Referencia),
      Documento_Guardado(o.Documento_Guardado),
      Idioma_Pagina(o.Idioma_Pagina),
      Modo_INT(o.Modo_INT),
      Colores_Paleta(o.Colores_Paleta) {
  // Resets o to fresh empty lists whatever std::move left in them; otherwise o's destructor could
  // free handles this page now owns.
  o.Lista_Widgets = px::List1<Registro_Widget>();
  o.Seleccion_Widgets = px::List1<int32_t>();
}

// Frees this page's own texts first (widget list, page record and template), then takes o's
// members the same way the move constructor does.
Pagina_Widgets& Pagina_Widgets::operator=(Pagina_Widgets&& o) noexcept {
  if (this != &o) {
    Vacia_Lista();
    Libera_Textos(Registro_Pagina_WGD);
    Libera_Textos(Plantilla_Widget);
    Lista_Widgets = std::move(o.Lista_Widgets);
    o.Lista_Widgets = px::List1<Registro_Widget>();
    Seleccion_Widgets = std::move(o.Seleccion_Widgets);
    o.Seleccion_Widgets = px::List1<int32_t>();
    Registro_Pagina_WGD = std::exchange(o.Registro_Pagina_WGD, Registro_Widget{});
    Plantilla_Widget = std::exchange(o.Plantilla_Widget, Registro_Widget{});
    Widget_Referencia = o.Widget_Referencia;
    Documento_Guardado = o.Documento_Guardado;
    Idioma_Pagina = o.Idioma_Pagina;
    Modo_INT = o.Modo_INT;
    Colores_Paleta = o.Colores_Paleta;
  }
  return *this;
}

// Frees the texts of the widget list, the page record and the template; the containers themselves
// go with their own destructors.
Pagina_Widgets::~Pagina_Widgets() {
  Vacia_Lista();
  Libera_Textos(Registro_Pagina_WGD);
  Libera_Textos(Plantilla_Widget);
}

// Frees each widget's texts before clearing the list. It also clears the selection, whose indexes
// would otherwise name no record.
void Pagina_Widgets::Vacia_Lista() {
  for (auto& r : Lista_Widgets) Libera_Textos(r);
  Lista_Widgets.clear();
  Seleccion_Widgets.clear();
}

// Sets every field listed, and the text fields go through Asigna_Texto, so any handles r held are
// freed first. Modo_INT selects between two sets of values. When true: Formato 0, FormatoEntero 3,
// NTexto and NTextoOn "999", offsets 0. When false: 8, 5, "1" and 2. Colours come from fixed
// palette slots, e.g. BColor and BColorAct from slot 8 and FColor from slot 0.
void Valores_Defecto_Widget(Pagina_Widgets& p, Registro_Widget& r) {
  const bool def = p.Modo_INT;
  const auto& pal = p.Colores_Paleta;
  r.Align = r.Disabled = r.Estado = r.Grafico = r.Helptxt = 0;
  r.Marco = r.MarcoAct = r.Notify = r.X = r.Y = r.Padre = 0;
  r.Efecto_3D = r.Color_Match = 0;
  r.Tipo_Barra = r.Vertical = r.SX = r.SY = r.Seleccionado = r.Tabstop = r.Transp = 0;
  r.BColor = r.BColorAct = pal[8];
  r.FColor = r.FColorAct = pal[0];
  r.Font = 1;
  r.Formato = def ? 0 : 8;
  r.FormatoDecimal = 4;
  r.FormatoEntero = def ? 3 : 5;
  // The ID is reckoned from the page's widget list and the template's kind, not from r's kind, so
  // it is 0 whenever the template's kind takes no identifier.
  r.ID = Siguiente_ID_Libre(p);
  r.Color[1] = pal[2];
  r.Color[2] = pal[14];
  r.Color[3] = pal[12];
  r.Color[4] = pal[5];
  r.Margen = 1;
  r.Tipo_Margen = 3;
  r.Pos[1] = 0;
  r.Pos[2] = 500;
  r.Pos[3] = 750;
  r.Pos[4] = 1000;
  r.ColorSombra = pal[15];
  Asigna_Texto(r.NImagen, u"");
  Asigna_Texto(r.NImagenOn, u"");
  Asigna_Texto(r.NTexto, def ? u"999" : u"1");
  Asigna_Texto(r.NTextoOn, def ? u"999" : u"1");
  r.OffsetX = r.OffsetY = def ? 0 : 2;
  // Tag is set to 30 NUL code units, not to an empty text.
  Asigna_Texto(r.Tag, Relleno_30(u""));
  Asigna_Texto(r.Texto, u"False");
  Asigna_Texto(r.TxtOn, u"False");
}

// Maps base_idioma 0 to language 1, 20000 to 9 and any other value to 0. The template is filled
// before the list is emptied, so its ID is reckoned while old records are still present; the page
// record is filled afterwards.
void Prepara_Lienzo_WGD(Pagina_Widgets& p, int32_t base_idioma, const std::string& ruta_documento) {
  p.Documento_Guardado = true;
  p.Idioma_Pagina = base_idioma == 0 ? 1 : base_idioma == 20000 ? 9 : 0;
  // The select tool: a template of kind 0 with the defaults.
  p.Plantilla_Widget.Tipo = W_SELECCION;
  Valores_Defecto_Widget(p, p.Plantilla_Widget);
  p.Vacia_Lista();
  Valores_Defecto_Widget(p, p.Registro_Pagina_WGD);
  // Takes the last three characters, or the whole path when it is shorter, and uppercases them.
  // For example, "page.def" gives "DEF" and picks palette slot 8 as the background; any other
  // ending picks slot 1.
  std::string fin = ruta_documento.size() >= 3 ? ruta_documento.substr(ruta_documento.size() - 3) : ruta_documento;
  for (auto& c : fin) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  p.Registro_Pagina_WGD.BColor = fin == "DEF" ? p.Colores_Paleta[8] : p.Colores_Paleta[1];
  p.Widget_Referencia = 0;
}

// Appends a copy of the template with its own handles, so the template keeps its texts for the
// next add. The template's ID is then renewed so the next widget does not reuse the ID just
// placed.
void Anade_Widget(Pagina_Widgets& p) {
  p.Lista_Widgets.add(Copia_Widget(p.Plantilla_Widget));
  p.Plantilla_Widget.ID = Siguiente_ID_Libre(p);
  p.Documento_Guardado = false;
}

// Rebuilds the list from the unselected records. Selected records have their texts freed and are
// dropped. Kept records carry their handles into quedan, which is why those are not freed. The
// selection is cleared because indexes shift.
void Borra_Widgets_Seleccionados(Pagina_Widgets& p) {
  px::List1<Registro_Widget> quedan;
  quedan.reserve(p.Lista_Widgets.count());
  for (auto& r : p.Lista_Widgets) {
    if (r.Seleccionado) Libera_Textos(r);
    else quedan.add(r);
  }
  p.Lista_Widgets = std::move(quedan);
  p.Seleccion_Widgets.clear();
  p.Plantilla_Widget.ID = Siguiente_ID_Libre(p);
  p.Documento_Guardado = false;
}

// Finds the smallest ID from 1 upward that no widget uses. With IDs 1, 2 and 4, usados marks slots
// 1, 2 and 4 and the scan stops at 3. With IDs 1 and 2 only, it runs off the end and gives 3. The
// result is 0 unless the template's kind is 3 to 7 or 9 to 11.
int16_t Siguiente_ID_Libre(const Pagina_Widgets& p) {
  std::vector<bool> usados(1, false);
  for (const auto& r : p.Lista_Widgets) {
    if (r.ID < 0) continue;  // negative identifiers take no place
    if (static_cast<size_t>(r.ID) >= usados.size()) usados.resize(static_cast<size_t>(r.ID) + 1, false);
    usados[static_cast<size_t>(r.ID)] = true;
  }
  int32_t i = 1;
  while (static_cast<size_t>(i) < usados.size() && usados[static_cast<size_t>(i)]) ++i;
  const int32_t t = p.Plantilla_Widget.Tipo;
  const bool lleva_id = (t >= 3 && t <= 7) || (t >= 9 && t <= 11);
  // Identifiers are 16-bit: a page that uses every one of them gets none.
  return lleva_id && i <= 32767 ? static_cast<int16_t>(i) : 0;
}

// Returns the largest ID among button-box widgets, but never less than 1: with no button box, or
// only IDs 0 and 1, it returns 1.
int16_t Mayor_ID_Caja_Botones(const Pagina_Widgets& p) {
  int16_t m = 1;
  for (const auto& r : p.Lista_Widgets)
    if (r.Tipo == W_CAJA_BOTONES && r.ID > m) m = r.ID;
  return m;
}

namespace {

// The parent that counts for a widget, or null.
const Registro_Widget* Padre_De(const Pagina_Widgets& p, int32_t tipo, int16_t id, int16_t padre) {
  // There is no parent when padre is 0 or the widget's own ID. Only the first record carrying that
  // ID is examined: a button expects a button box, any other kind expects a window, and a first
  // match of another kind gives null.
  if (padre == 0 || padre == id) return nullptr;
  for (const auto& r : p.Lista_Widgets) {
    if (r.ID != padre) continue;
    const int32_t esperado = tipo == W_BOTON ? W_CAJA_BOTONES : W_VENTANA;
    return r.Tipo == esperado ? &r : nullptr;
  }
  return nullptr;
}

// Adds in 64 bits and clamps to the int32 range, so, for example, INT32_MAX + 1 stays INT32_MAX.
int32_t Suma(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

}  // namespace

// Returns valor plus the parent's X when Padre_De finds a parent; otherwise valor unchanged.
int32_t Posicion_Absoluta_X(const Pagina_Widgets& p, int32_t tipo, int16_t id, int32_t valor, int16_t padre) {
  const Registro_Widget* w = Padre_De(p, tipo, id, padre);
  return w ? Suma(valor, w->X) : valor;
}

int32_t Posicion_Absoluta_Y(const Pagina_Widgets& p, int32_t tipo, int16_t id, int32_t valor, int16_t padre) {
  const Registro_Widget* w = Padre_De(p, tipo, id, padre);
  return w ? Suma(valor, w->Y) : valor;
}

// Inverse of the absolute functions: subtracts the parent's X and Y with clamping. With no valid
// parent, rel_x and rel_y are x and y.
void Posicion_Relativa(const Pagina_Widgets& p, int32_t tipo, int16_t id, int32_t x, int32_t y, int16_t padre,
                       int32_t& rel_x, int32_t& rel_y) {
  rel_x = x;
  rel_y = y;
  if (const Registro_Widget* w = Padre_De(p, tipo, id, padre)) {
    rel_x = static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} - w->X, INT32_MIN, INT32_MAX));
    rel_y = static_cast<int32_t>(std::clamp<int64_t>(int64_t{y} - w->Y, INT32_MIN, INT32_MAX));
  }
}

// With asigna true, only widgets with Padre 0 receive padre_nuevo. With asigna false, the children
// of padre_anterior receive it as well.
void Actualiza_Padres(Pagina_Widgets& p, int16_t padre_anterior, int16_t padre_nuevo, bool asigna) {
  for (auto& r : p.Lista_Widgets) {
    if (r.Padre == 0 || (!asigna && r.Padre == padre_anterior)) r.Padre = padre_nuevo;
  }
}

}  // namespace pic

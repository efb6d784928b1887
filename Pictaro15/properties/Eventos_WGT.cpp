/*
 * Handles the events of the widget property grid: focus, mouse, drawing, row selection, editor
 * dialogs, validation and value changes. A changed value goes to the page record when no widget is
 * selected. Otherwise the rules run first, then the value is written into every selected widget
 * record through kCampos, which maps each row key to a field pointer, a conversion and a follow-up
 * step. After each change the document is marked modified, menus and drawing are refreshed and an
 * undo step is saved; the grid is refilled only when the outermost edit ends, counted through
 * profundidad_ and Nivel. Writes made through Escribe_Sin_Aviso hold
 * c_.pan.Ignorar_Cambio_Propiedad under Guarda_Bandera, and PropertyValueChanged checks that flag
 * before doing anything.
 */
#include "properties/Eventos_WGT.h"

#include <cmath>

#include "Guardas_Rejilla.h"
#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "properties/Colores.h"
#include "properties/Eventos_PAN.h"
#include "Valores_Rejilla.h"

namespace pic {

namespace {

using zkprop::CPropertyRef;
using zkprop::Variant;


// Gives the focus back on every way out.
class Devuelve_Foco {
 public:
  // An empty function is accepted; the destructor then does nothing.
  explicit Devuelve_Foco(std::function<void()> f) : f_(std::move(f)) {}
  // Exceptions from the callback are swallowed because a destructor that throws while another
  // exception unwinds would terminate the program.
  ~Devuelve_Foco() {
    if (!f_) return;
    try {
      f_();
    } catch (...) {
    }
  }
  // Copying is deleted so the callback cannot run twice.
  Devuelve_Foco(const Devuelve_Foco&) = delete;
  Devuelve_Foco& operator=(const Devuelve_Foco&) = delete;

 private:
  std::function<void()> f_;
};

using px::automation::Widen;


// How a row's value becomes a field.
enum class Conversion : uint8_t {
  Entero32,   // signed 32 bits, halves to even
  Entero16,   // signed 16 bits, halves to even
  Logico,     // -1 / 0
  Estado,     // 1 / 0
  Color,      // the palette value of the colour name
  Texto,      // the text
  Texto30,    // the text padded with NULs to 30 characters
  Lista,      // the prepared list text, completed for a multi-static
  Posicion_X, // relative to the widget's own parent, stored absolute
  Posicion_Y,
};

// What runs once after all selected records are written: nothing, set the row's tag to the colour,
// reload the help texts, reload them only if a multi-static record took a list, or give the widget
// template the next free ID.
enum class Despues : uint8_t { Nada, Etiqueta, Ayuda, Ayuda_Multi, Plantilla_ID };

// One key of the widget step: the field it writes and what follows.
struct Campo_WGT {
  std::u16string_view clave;
  Conversion conversion;
  // The helpers below set exactly one of c32, c16, texto and vector; Aplica_Widgets reads the one
  // that matches `conversion`.
  int32_t Registro_Widget::*c32 = nullptr;
  int16_t Registro_Widget::*c16 = nullptr;
  // Passed to Asigna_Texto together with the new text.
  uint32_t Registro_Widget::*texto = nullptr;
  int32_t (Registro_Widget::*vector)[5] = nullptr;  // Color or Pos, element `indice`
  int indice = 0;
  Despues despues = Despues::Nada;
};

using R = Registro_Widget;
using C = Conversion;

// Every helper leaves the unused pointers null. col always follows with Etiqueta, and vec does so
// only for colours.
constexpr Campo_WGT e32(std::u16string_view k, int32_t R::*f, Despues d = Despues::Nada) {
  return {k, C::Entero32, f, nullptr, nullptr, nullptr, 0, d};
}
constexpr Campo_WGT e16(std::u16string_view k, int16_t R::*f, Despues d = Despues::Nada) {
  return {k, C::Entero16, nullptr, f, nullptr, nullptr, 0, d};
}
constexpr Campo_WGT b16(std::u16string_view k, int16_t R::*f, C c = C::Logico) {
  return {k, c, nullptr, f, nullptr, nullptr, 0, Despues::Nada};
}
constexpr Campo_WGT col(std::u16string_view k, int32_t R::*f) {
  return {k, C::Color, f, nullptr, nullptr, nullptr, 0, Despues::Etiqueta};
}
constexpr Campo_WGT txt(std::u16string_view k, uint32_t R::*f, C c = C::Texto, Despues d = Despues::Nada) {
  return {k, c, nullptr, nullptr, f, nullptr, 0, d};
}
constexpr Campo_WGT vec(std::u16string_view k, C c, int32_t (R::*v)[5], int i) {
  return {k, c, nullptr, nullptr, nullptr, v, i, c == C::Color ? Despues::Etiqueta : Despues::Nada};
}

// Several keys write the same field: "FColor", "ColorOff", "ColorTexto" and "Color normal" all
// write FColor, and "Bt set" and "Padre" both write Padre. The X and Y entries fill c32 through
// aggregate initialisation.
constexpr Campo_WGT kCampos[] = {
    b16(u"3D", &R::Efecto_3D),
    e32(u"Align", &R::Align),
    col(u"BColor", &R::BColor),
    col(u"BColorAct", &R::BColorAct),
    e16(u"Bt set", &R::Padre),
    e16(u"Padre", &R::Padre),
    vec(u"Color 1", C::Color, &R::Color, 1),
    vec(u"Color 2", C::Color, &R::Color, 2),
    vec(u"Color 3", C::Color, &R::Color, 3),
    vec(u"Color 4", C::Color, &R::Color, 4),
    b16(u"Color Match", &R::Color_Match),
    col(u"ColorSombra", &R::ColorSombra),
    col(u"Color Cursor", &R::ColorSombra),
    b16(u"Disabled", &R::Disabled),
    b16(u"EstadoIni", &R::Estado, C::Estado),
    e16(u"EstadoVisPC", &R::Estado, Despues::Ayuda),
    col(u"FColor", &R::FColor),
    col(u"ColorOff", &R::FColor),
    col(u"ColorTexto", &R::FColor),
    col(u"Color normal", &R::FColor),
    col(u"FColorAct", &R::FColorAct),
    col(u"ColorOn", &R::FColorAct),
    col(u"ColorAct", &R::FColorAct),
    col(u"Color selecc", &R::FColorAct),
    e32(u"Font", &R::Font),
    e32(u"Formato", &R::Formato),
    e16(u"FormatoDecimal", &R::FormatoDecimal),
    e16(u"FormatoEntero", &R::FormatoEntero),
    e32(u"Grafico", &R::Grafico),
    e16(u"Helptxt", &R::Helptxt, Despues::Ayuda),
    e16(u"ID", &R::ID, Despues::Plantilla_ID),
    e16(u"W", &R::ID, Despues::Plantilla_ID),
    e32(u"Marco", &R::Marco),
    e32(u"MarcoAct", &R::MarcoAct),
    e16(u"Margen", &R::Margen),
    b16(u"Notify", &R::Notify),
    b16(u"NoValue", &R::Estado, C::Estado),
    txt(u"NTexto", &R::NTexto, C::Lista, Despues::Ayuda_Multi),
    txt(u"NTextoOff", &R::NTexto),
    txt(u"NTextoOn", &R::NTextoOn),
    txt(u"NImagen", &R::NImagen, C::Lista, Despues::Ayuda_Multi),
    txt(u"NImagenOff", &R::NImagen),
    txt(u"NImagenOn", &R::NImagenOn),
    e32(u"OffsetX", &R::OffsetX),
    e32(u"OffsetY", &R::OffsetY),
    vec(u"Pos 1", C::Entero32, &R::Pos, 1),
    vec(u"Pos 2", C::Entero32, &R::Pos, 2),
    vec(u"Pos 3", C::Entero32, &R::Pos, 3),
    vec(u"Pos 4", C::Entero32, &R::Pos, 4),
    e32(u"SX", &R::SX),
    e32(u"SY", &R::SY),
    b16(u"Tabstop", &R::Tabstop),
    txt(u"Tag", &R::Tag, C::Texto30),
    txt(u"Texto", &R::Texto, C::Texto30),
    txt(u"TxtOff", &R::Texto, C::Texto30),
    txt(u"TxtOn", &R::TxtOn, C::Texto30),
    e32(u"Tipo de barra", &R::Tipo_Barra),
    e32(u"Tipo de margen", &R::Tipo_Margen),
    b16(u"Transp", &R::Transp),
    b16(u"Vertical", &R::Vertical),
    {u"X", C::Posicion_X, &R::X},
    {u"Y", C::Posicion_Y, &R::Y},
};

// A linear scan with an exact, case-sensitive comparison. An unknown key gives nullptr, and
// Aplica_Widgets then does nothing.
const Campo_WGT* Busca_Campo(std::u16string_view clave) {
  for (const Campo_WGT& c : kCampos)
    if (c.clave == clave) return &c;
  return nullptr;
}

// The text completed to ten entries with `relleno` (";0" or ";").
std::u16string Completa_Lista(std::u16string t, std::u16string_view relleno) {
  // Entries are the separators plus one, so the empty text counts as one entry. For example, "a;b"
  // has 2 entries and gets 8 fillers appended. A text with 10 or more entries is returned
  // unchanged.
  size_t entradas = 1;
  for (char16_t ch : t) entradas += ch == u';';
  for (; entradas < 10; ++entradas) t += relleno;
  return t;
}

// Counts the edits being applied, on every way out.
class Nivel {
 public:
  // The decrement sits in the destructor so that profundidad_ stays correct when an exception
  // leaves PropertyValueChanged.
  explicit Nivel(int& n) : n_(n) { ++n_; }
  ~Nivel() { --n_; }
  Nivel(const Nivel&) = delete;
  Nivel& operator=(const Nivel&) = delete;

 private:
  int& n_;
};

}  // namespace

void Eventos_Rejilla_WGT::GotFocus() { VProp_GotFocus(c_.paleta, 3); }

void Eventos_Rejilla_WGT::MouseDown(int16_t&, int16_t&, float&, float&, int32_t) {
  VProp_MouseDown(c_.rejilla.rejilla, c_.paleta, kEditor_Paleta_WGD);
}

void Eventos_Rejilla_WGT::PropertyDraw(zkprop::PropertyDC& dc, const CPropertyRef& property, int32_t, int32_t,
                                       int32_t, bool&) {
  Dibuja_Propiedad_WGD(dc, property);
}

// The palette is hidden on every selection change, including a change to no row.
void Eventos_Rejilla_WGT::SelChanged(const CPropertyRef& actual) {
  c_.paleta.Muestra_Paleta(false);
  if (!actual) return;
  // The "Formato" row moves the column divider to 0; every other row puts it at 1500.
  c_.rejilla.rejilla.LetColumnDividerPosition(actual->Key() == u"Formato" ? 0.0f : 1500.0f);
  // Rows edited with the palette editor queue a click on that editor.
  if (actual->EditorKey() == kEditor_Paleta_WGD) c_.paleta.Encola_Click_Editor(actual);
}

void Eventos_Rejilla_WGT::ShowEditorDialog(const CPropertyRef& p, Variant& PropValue) {
  if (!p) return;
  Servicios_Rejilla_WGT& s = c_.servicios;
  // The saved focus comes back on every return, including the early return for an empty result,
  // and on exceptions.
  const Devuelve_Foco foco(s.Recuerda_Foco());
  const std::u16string clave = p->Key();
  const std::u16string valor = texto(p->Value());
  const std::optional<int32_t>& tipo = c_.rejilla.estado.Tipo_Seleccion;
  // When Tipo_Seleccion is empty, both multi and estatico are false.
  const bool multi = tipo == W_MULTIESTATICO, estatico = tipo == W_ESTATICO;
  const bool modo_int = c_.rejilla.pagina.Modo_INT;
  // The content kind: the "Grafico" row as it reads now (0 when there is none
  // or it holds no number).
  const int32_t grafico = [&] {
    try {
      const CPropertyRef g = c_.rejilla.rejilla.Properties()->Item(Variant(u"Grafico"));
      if (!g || !g->Value().isNumber()) return 0;
      return g->Value().toInt32();
    } catch (...) {
      return 0;
    }
  }();

  auto textos = [&](int16_t tipo_txt) { return s.Selector_Texto(tipo_txt, false, valor); };
  auto simbolo = [&](bool is_static) { return s.Selector_Simbolo(is_static, false, s.Ruta_Trabajo(), valor); };
  auto imagen = [&](bool is_static) {
    // The last three characters are taken upper-cased as the image type, so "logo.bmp" gives "BMP"
    // and the name "logo". A value of four characters or fewer gives an empty name, and an empty
    // value gives no name at all.
    std::u16string tipo_imagen(valor.size() >= 3 ? valor.substr(valor.size() - 3) : valor);
    tipo_imagen = px::automation::UpperCase(tipo_imagen);
    std::optional<std::u16string> nombre;
    if (!valor.empty()) nombre = valor.size() > 4 ? valor.substr(0, valor.size() - 4) : std::u16string();
    return s.Selector_Imagen(is_static, s.Ruta_Trabajo(), tipo_imagen, nombre);
  };
  auto lista = [&](int16_t tipo_grafico) {
    // The list editor gets the content kind plus one; with no "Grafico" row that is 1.
    return s.Editor_Lista(tipo_grafico, static_cast<int16_t>(grafico + 1), valor);
  };

  std::u16string r;
  if (clave == u"Helptxt") {
    r = textos(0);
  } else if (clave == u"NTexto") {
    // A multi-static selection outside INT mode edits a list. Otherwise a multi-static or static
    // selection with Grafico 1 picks a symbol. Anything else picks a text.
    if (multi && !modo_int)
      r = lista(1);
    else if ((multi || estatico) && grafico == 1)
      r = simbolo(estatico);
    else
      r = textos(1);
  } else if (clave == u"NTextoOff" || clave == u"NTextoOn") {
    r = grafico == 1 ? simbolo(false) : textos(1);
  } else if (clave == u"NImagen") {
    // Kinds other than multi-static and static get no selector here, so r stays empty.
    if (multi && !modo_int)
      r = lista(2);
    else if (multi || estatico)
      r = imagen(estatico);
  } else if (clave == u"NImagenOff" || clave == u"NImagenOn") {
    r = imagen(false);
  }
  // An empty result, whether from a cancelled selector or an unhandled key, leaves the row
  // untouched.
  if (r.empty()) return;
  p->SetValue(Variant(r));
  // Reads the value back from the row, so the caller gets it as the row stored it.
  PropValue = p->Value();
}

zkprop::CPropertyRef Eventos_Rejilla_WGT::Fila(std::u16string_view clave) {
  // Gives null when the grid has no property collection or the lookup throws.
  try {
    zkprop::CProperties* p = c_.rejilla.rejilla.Properties();
    return p ? p->Item(Variant(clave)) : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void Eventos_Rejilla_WGT::Escribe_Sin_Aviso(const CPropertyRef& p, const Variant& v) {
  if (!p) return;
  // Raises the flag that PropertyValueChanged checks, so this write triggers no second round of
  // updates.
  Guarda_Bandera guarda(c_.pan.Ignorar_Cambio_Propiedad);
  p->SetValue(v);
}

void Eventos_Rejilla_WGT::PropertyValueChanged(const CPropertyRef& p) {
  // Writes made under Escribe_Sin_Aviso stop here.
  if (c_.pan.Ignorar_Cambio_Propiedad || !p) return;
  const Nivel nivel(profundidad_);
  Pagina_Widgets& w = c_.pagina;
  // With no widget selected, the rows belong to the page itself.
  if (w.Seleccion_Widgets.empty()) {
    Aplica_Pagina(p);
  } else {
    std::optional<std::u16string> preparado;
    // The optional hook runs before Reglas. Reglas may fill `preparado`, which Lista rows then use
    // in place of the raw value.
    if (Gancho_Reglas) Gancho_Reglas(p);
    Reglas(p, preparado);
    Aplica_Widgets(p, preparado);
  }
  Servicios_Rejilla_WGT& s = c_.servicios;
  s.Documento_Modificado();
  s.Actualiza_Menus();
  s.Dibuja_WGD();
  // Nested edits work on the rows the outermost one found; the grid is
  // filled again once, when that one ends.
  if (profundidad_ == 1) Gestiona_Propiedades_WGT(c_.rejilla);
  // An undo step is saved at every depth, nested edits included.
  s.Guarda_Deshacer();
}

// Only "BColor", "Idioma", "Marco" and "Transp" change the page; any other key is ignored.
void Eventos_Rejilla_WGT::Aplica_Pagina(const CPropertyRef& p) {
  Pagina_Widgets& w = c_.pagina;
  const std::u16string& k = p->Key();
  const Variant v = p->Value();
  try {
    if (k == u"BColor") {
      w.Registro_Pagina_WGD.BColor = Valor_Color(texto(v), c_.rejilla.paleta, c_.rejilla.base_idioma);
      // The row's tag keeps the colour as its decimal palette value.
      p->SetTag(Variant(decimal(w.Registro_Pagina_WGD.BColor)));
    } else if (k == u"Idioma") {
      w.Idioma_Pagina = v.toInt32();
    } else if (k == u"Marco") {
      w.Registro_Pagina_WGD.Marco = v.toInt32();
    } else if (k == u"Transp") {
      w.Registro_Pagina_WGD.Transp = v.toBool() ? -1 : 0;
    }
  } catch (const px::automation::AutomationError&) {
    // A value that does not convert leaves the field as it was.
  }
}

// Each selected record is converted on its own. A record whose conversion throws keeps its old
// value while the other records still change.
void Eventos_Rejilla_WGT::Aplica_Widgets(const CPropertyRef& p, const std::optional<std::u16string>& preparado) {
  const Campo_WGT* campo = Busca_Campo(p->Key());
  if (!campo) return;
  Pagina_Widgets& w = c_.pagina;
  // True when the selection is made only of multi-static widgets; such lists are stored without
  // completion.
  const bool solo_multi = c_.rejilla.estado.Tipo_Seleccion == W_MULTIESTATICO;
  bool multi = false;
  std::optional<int32_t> etiqueta;
  for (const int32_t i : w.Seleccion_Widgets) {
    // Stale indexes in the selection are skipped.
    if (!w.Lista_Widgets.valid(i)) continue;
    Registro_Widget& r = w.Lista_Widgets[i];
    const Variant v = p->Value();
    try {
      switch (campo->conversion) {
        case C::Entero32:
          if (campo->vector)
            (r.*campo->vector)[campo->indice] = v.toInt32();
          else
            r.*campo->c32 = v.toInt32();
          break;
        case C::Entero16: r.*campo->c16 = v.toInt16(); break;
        case C::Logico: r.*campo->c16 = v.toBool() ? -1 : 0; break;
        case C::Estado: r.*campo->c16 = v.toBool() ? 1 : 0; break;
        case C::Color: {
          const int32_t color = Valor_Color(texto(v), c_.rejilla.paleta, c_.rejilla.base_idioma);
          if (campo->vector)
            (r.*campo->vector)[campo->indice] = color;
          else
            r.*campo->c32 = color;
          etiqueta = color;
          break;
        }
        case C::Texto: Asigna_Texto(r.*campo->texto, texto(v)); break;
        case C::Texto30: {
          std::u16string t = texto(v);
          // Shorter texts are padded with NULs to 30 characters; longer ones are kept whole.
          if (t.size() < 30) t.resize(30, u'\0');
          Asigna_Texto(r.*campo->texto, t);
          break;
        }
        case C::Lista: {
          std::u16string t = preparado ? *preparado : texto(v);
          if (r.Tipo == W_MULTIESTATICO) {
            multi = true;
            // "NTexto" is padded with ";0" entries and "NImagen" with ";" entries, and only in
            // mixed selections outside INT mode.
            if (!solo_multi && !w.Modo_INT) t = Completa_Lista(std::move(t), p->Key() == u"NTexto" ? u";0" : u";");
          }
          Asigna_Texto(r.*campo->texto, t);
          break;
        }
        case C::Posicion_X:
        case C::Posicion_Y: {
          // Widgets other than windows get the grid value converted through their parent into an
          // absolute position.
          const int32_t x = v.toInt32();
          // A window's position is absolute, as the grid shows it.
          if (r.Tipo == W_VENTANA)
            r.*campo->c32 = x;
          else if (campo->conversion == C::Posicion_X)
            r.X = Posicion_Absoluta_X(w, r.Tipo, r.ID, x, r.Padre);
          else
            r.Y = Posicion_Absoluta_Y(w, r.Tipo, r.ID, x, r.Padre);
          break;
        }
      }
    } catch (const px::automation::AutomationError&) {
      // A value that does not convert to the field leaves it as it was.
    }
  }
  // The follow-up runs once after the loop, even if no record changed.
  switch (campo->despues) {
    case Despues::Nada: break;
    case Despues::Etiqueta:
      // The tag takes the colour of the last record converted; if every conversion failed, the tag
      // is left as it was.
      if (etiqueta) p->SetTag(Variant(decimal(*etiqueta)));
      break;
    case Despues::Ayuda: Carga_Textos_Ayuda(); break;
    case Despues::Ayuda_Multi:
      if (multi) Carga_Textos_Ayuda();
      break;
    // Changing an ID moves the template on to the next free ID so new widgets do not reuse it.
    case Despues::Plantilla_ID: w.Plantilla_Widget.ID = Siguiente_ID_Libre(w); break;
  }
}

void Eventos_Rejilla_WGT::ValidateValue(const CPropertyRef& p, const Variant& v, bool& cancel) {
  // `cancel` is only ever set to true here, never cleared.
  if (p && Rechaza(p, v)) cancel = true;
}

void Eventos_Rejilla_WGT::Carga_Textos_Ayuda() {
  const Contexto_Propiedades_WGT& r = c_.rejilla;
  // The help texts depend on the current rows, whether the selection is multi-static and the page
  // language.
  c_.servicios.Muestra_Textos_Ayuda(Textos_Ayuda_WGT(r.rejilla, r.estado.Tipo_Seleccion == W_MULTIESTATICO,
                                                     r.pagina.Idioma_Pagina, c_.textos_ayuda));
}

}  // namespace pic

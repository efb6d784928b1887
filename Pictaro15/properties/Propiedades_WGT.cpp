/*
 * Fills the widget property grid from a list of entries. Gestiona_Propiedades_WGT empties that
 * list and records the selection's common widget type. It then takes entries from the page record
 * when no widget is selected, or from the combined selection otherwise, and turns each entry into
 * a grid row under a refresh lock. Each row's shape comes from a fixed table keyed by name:
 * category, class, choice list and numeric limits. Entries whose key is not in the table make no
 * row. Relleno_WGT carries one flag through the fill, so the order of entries affects help texts.
 */
#include "properties/Propiedades_WGT.h"

#include <string>
#include <vector>

#include "Guardas_Rejilla.h"
#include "NombresValores.h"
#include "automation/Text.h"
#include "properties/Catalogo_PAN.h"
#include "Valores_Rejilla.h"

namespace pic {

namespace {

using px::automation::Variant;
using px::automation::Widen;


// Picks the grid editor in Editor_De and how Fila_De converts the entry's value before the row is
// added.
enum class Clase : uint8_t {
  Lista,          // a value list
  Color,          // palette colour row
  Logico,         // Boolean row
  Numero,         // number row with limits
  Texto,          // text shown up to its first NUL
  Lista_Numeros,  // text or image number list (pickers with a one-kind selection)
  Dialogo,        // custom dialog (help text number)
};

// Which choice list Elementos adds to a row; Ninguna adds none.
enum class Valores : uint8_t { Ninguna, Align, Marco, Margen, Barra, Grafico, Font, Formato, Idioma };

// Fijos keeps the row's own minimo and maximo; Decimales and Enteros replace them in Parametros
// with the decimal or integer digit bounds of the current Formato entry.
enum class Limites : uint8_t { Fijos, Decimales, Enteros };

struct Fila {
  // Grid key of the row, also passed to the name and help lookups; Busca_Fila matches entry keys
  // against it.
  std::u16string_view clave;
  // Category number that Nombre_Categoria turns into the row's group heading.
  int16_t categoria;
  Clase clase;
  Valores lista = Valores::Ninguna;
  // Number rows: inclusive bounds, none where unset.
  std::optional<int32_t> minimo = std::nullopt;
  std::optional<int32_t> maximo = std::nullopt;
  // When set, the number editor gets AllowNegative.
  bool negativos = false;
  Limites limites = Limites::Fijos;
};


// Every row the widget grid makes, by key.
const std::vector<Fila>& Tabla_Filas() {
  // Built once, on the first call, as a function-local static; the returned reference stays valid
  // from then on.
  static const std::vector<Fila> t = [] {
    std::vector<Fila> f;
    auto color = [&](std::u16string_view k) { f.push_back({k, 2, Clase::Color}); };
    auto logico = [&](std::u16string_view k, int16_t cat) { f.push_back({k, cat, Clase::Logico}); };
    auto lista = [&](std::u16string_view k, int16_t cat, Valores v) { f.push_back({k, cat, Clase::Lista, v}); };
    // Only the minimum may be left unset; for example numero(u"SX", 2, 1, 9999) gives a row
    // checked against 1 and 9999.
    auto numero = [&](std::u16string_view k, int16_t cat, std::optional<int32_t> mn, int32_t mx, bool neg = false) {
      f.push_back({k, cat, Clase::Numero, Valores::Ninguna, mn, mx, neg});
    };
    lista(u"Align", 1, Valores::Align);
    f.push_back({u"Helptxt", 1, Clase::Dialogo});
    f.push_back({u"Tag", 1, Clase::Texto});
    for (auto k : {u"BColor", u"BColorAct", u"Color 1", u"Color 2", u"Color 3", u"Color 4", u"Color Cursor",
                   u"Color normal", u"Color selecc", u"ColorAct", u"ColorOff", u"ColorOn", u"ColorSombra",
                   u"ColorTexto", u"FColor", u"FColorAct"})
      color(k);
    logico(u"3D", 2);
    logico(u"Color Match", 2);
    logico(u"Transp", 2);
    logico(u"Vertical", 2);
    lista(u"Marco", 2, Valores::Marco);
    lista(u"MarcoAct", 2, Valores::Marco);
    lista(u"Tipo de margen", 2, Valores::Margen);
    lista(u"Tipo de barra", 2, Valores::Barra);
    numero(u"Margen", 2, std::nullopt, 255);
    numero(u"OffsetX", 2, std::nullopt, 15);
    numero(u"OffsetY", 2, std::nullopt, 15);
    numero(u"SX", 2, 1, 9999);
    numero(u"SY", 2, 1, 9999);
    // The four Pos rows get bounds of minus and plus kPosMax and allow negatives.
    for (auto k : {u"Pos 1", u"Pos 2", u"Pos 3", u"Pos 4"}) numero(k, 2, -kPosMax, kPosMax, true);
    numero(u"X", 2, -9999, 9999, true);
    numero(u"Y", 2, -9999, 9999, true);
    lista(u"Grafico", 3, Valores::Grafico);
    logico(u"Disabled", 3);
    logico(u"Notify", 3);
    logico(u"Tabstop", 3);
    logico(u"NoValue", 3);
    logico(u"EstadoIni", 3);
    numero(u"W", 3, 1, 255);
    numero(u"Bt set", 3, 1, 255);
    numero(u"ID", 3, std::nullopt, 255);
    numero(u"Padre", 3, std::nullopt, 255);
    numero(u"EstadoVisPC", 3, std::nullopt, 9);
    lista(u"Idioma", 3, Valores::Idioma);
    lista(u"Font", 4, Valores::Font);
    lista(u"Formato", 5, Valores::Formato);
    // Both digit rows have no fixed bounds; their limits come from the Formato entry when the row
    // is made.
    f.push_back({u"FormatoDecimal", 5, Clase::Numero, Valores::Ninguna, std::nullopt, std::nullopt, false,
                 Limites::Decimales});
    f.push_back({u"FormatoEntero", 5, Clase::Numero, Valores::Ninguna, std::nullopt, std::nullopt, false,
                 Limites::Enteros});
    for (auto k : {u"NTexto", u"NTextoOff", u"NTextoOn", u"NImagen", u"NImagenOff", u"NImagenOn"})
      f.push_back({k, 5, Clase::Lista_Numeros});
    f.push_back({u"Texto", 5, Clase::Texto});
    f.push_back({u"TxtOff", 5, Clase::Texto});
    f.push_back({u"TxtOn", 5, Clase::Texto});
    return f;
  }();
  return t;
}

// Linear search that returns the first row with this key, or null when the key is not in the
// table.
const Fila* Busca_Fila(std::u16string_view clave) {
  for (const Fila& f : Tabla_Filas())
    if (f.clave == clave) return &f;
  return nullptr;
}

// Colour rows use the custom editor, and number lists start with the text editor; Fila_De may
// switch a number list to the dialog editor.
int32_t Editor_De(Clase c) {
  switch (c) {
    case Clase::Lista: return kEditor_Lista;
    case Clase::Color: return kEditor_Propio;
    case Clase::Logico: return kEditor_Logico;
    case Clase::Numero: return kEditor_Numero;
    case Clase::Texto: return kEditor_Texto;
    case Clase::Lista_Numeros: return kEditor_Texto;
    case Clase::Dialogo: return kEditor_Dialogo;
  }
  // Reached only for a value outside the enumerators, which then gets the text editor.
  return kEditor_Texto;
}

// Returns (name, stored value) pairs in the given language base; name index and stored value
// differ only in Marco's last two items.
std::vector<std::pair<std::u16string, int32_t>> Elementos(Valores v, bool modo_int, int16_t base) {
  std::vector<std::pair<std::u16string, int32_t>> e;
  switch (v) {
    case Valores::Ninguna: break;
    case Valores::Align:
      for (int32_t i = 0; i <= 2; ++i) e.emplace_back(Nombre_Alineacion(i, base), i);
      break;
    case Valores::Marco:
      for (int32_t i = 0; i <= 11; ++i) e.emplace_back(Nombre_Marco(i, base), i);
      // In memory 12 and 13; their names are those of the file's 14 and 15.
      e.emplace_back(Nombre_Marco(14, base), 12);
      e.emplace_back(Nombre_Marco(15, base), 13);
      break;
    case Valores::Margen:
      for (int32_t i = 1; i <= 3; ++i) e.emplace_back(Nombre_Margen(i, base), i);
      break;
    case Valores::Barra:
      // Only these eight bar codes are offered as choices.
      for (int32_t i : {0, 10, 11, 12, 13, 20, 21, 22}) e.emplace_back(Nombre_Tipo_Barra(i, base), i);
      break;
    case Valores::Grafico:
      for (int16_t i = 0; i <= 2; ++i) e.emplace_back(Nombre_Tipo_Grafico(i, base), i);
      break;
    case Valores::Font:
      for (int16_t i = 1; i <= 3; ++i) e.emplace_back(Nombre_Tamano_Texto(i, false, base), i);
      break;
    case Valores::Formato:
      // Format 0 is offered only in INT mode, and 15 never; outside INT mode the list holds 1 to
      // 14 and 16 to 18, which is 17 items.
      if (modo_int) e.emplace_back(Nombre_Formato(0, base), 0);
      for (int32_t i = 1; i <= 18; ++i)
        if (i != 15) e.emplace_back(Nombre_Formato(i, base), i);
      break;
    case Valores::Idioma:
      for (int32_t i = 0; i <= 11; ++i) e.emplace_back(Nombre_Idioma(i, base), i);
      break;
  }
  return e;
}

// For example "Ab\0cd" gives "Ab"; without a NUL, find returns npos and substr keeps the whole
// text. A non-string value, Empty included, gives an empty text.
std::u16string Hasta_Nulo(const Variant& v) {
  if (!v.isString()) return {};
  const std::u16string& s = v.string();
  return s.substr(0, s.find(u'\0'));
}

// Drops trailing spaces only; tabs and leading blanks stay. A non-string value gives an empty
// text.
std::u16string Sin_Blancos_Finales(const Variant& v) {
  if (!v.isString()) return {};
  std::u16string s = v.string();
  while (!s.empty() && s.back() == u' ') s.pop_back();
  return s;
}

// The same six keys that the table gives the Lista_Numeros class.
bool Es_Lista_Numeros(std::u16string_view k) {
  return k == u"NTexto" || k == u"NTextoOff" || k == u"NTextoOn" || k == u"NImagen" || k == u"NImagenOff" ||
         k == u"NImagenOn";
}

class Relleno_WGT {
 public:
  explicit Relleno_WGT(Contexto_Propiedades_WGT& c) : c_(c) {}

  // Builds one grid row from an entry. It looks up the table row, picks the editor and converts
  // the value, then adds the row. After that it sets help, list items, editor parameters and, for
  // colours, the tag.
  void Fila_De(const Entrada_Propiedad_WGT& e) {
    const Fila* f = Busca_Fila(e.Clave);
    if (!f) return;
    int32_t editor = Editor_De(f->clase);
    // When every selected widget has the same type, number lists are edited through a dialog
    // instead of as text.
    if (f->clase == Clase::Lista_Numeros && c_.estado.Tipo_Seleccion) editor = kEditor_Dialogo;

    Variant valor = e.Valor;
    std::optional<std::u16string> etiqueta;
    switch (f->clase) {
      case Clase::Color:
        // An Empty colour still gets an empty tag, so the row is custom-drawn like the other
        // colour rows.
        if (e.Valor.isEmpty()) {
          valor = Variant(std::u16string());
          etiqueta = std::u16string();
        } else {
          // The value shown is the colour's palette name, while the tag holds its number in
          // decimal.
          const int32_t color = e.Valor.toInt32();
          valor = Variant(Nombre_Color(color, c_.paleta, c_.base_idioma));
          etiqueta = decimal(color);
        }
        break;
      case Clase::Texto: valor = Variant(Hasta_Nulo(e.Valor)); break;
      case Clase::Lista_Numeros: valor = Variant(Sin_Blancos_Finales(e.Valor)); break;
      default: break;
    }

    const zkprop::CPropertyRef p =
        c_.rejilla.Properties()->Add(Nombre_Propiedad_WGT(f->clave, c_.base_idioma), valor,
                                     Nombre_Categoria(f->categoria, c_.base_idioma), f->clave, nullptr, true, editor);
    // If Add gives no row, nothing else is set for this entry.
    if (!p) return;
    // Number-list rows made after a Grafico row get help flag -1, and those made before it get 0,
    // so entry order decides their help text.
    const int16_t bandera = Es_Lista_Numeros(f->clave) && grafico_ ? -1 : 0;
    p->SetHelp(Ayuda_Propiedad_WGT(f->clave, bandera, c_.base_idioma));
    for (auto& [texto, v] : Elementos(f->lista, c_.pagina.Modo_INT, c_.base_idioma))
      p->ListItems().Add(std::move(texto), Variant(v));
    Parametros(*f, *p);
    // Only colour rows set etiqueta; they get the tag, the ColorZerbo2 editor key and custom
    // drawing.
    if (etiqueta) {
      p->SetTag(Variant(*etiqueta));
      p->SetEditorKey(u"ColorZerbo2");
      p->SetCustomDraw(true);
    }
    if (f->clave == u"Grafico") grafico_ = true;
  }

 private:
  void Parametros(const Fila& f, zkprop::CProperty& p) {
    if (f.clase == Clase::Logico) {
      // EstadoIni uses state names 3 and 4, where the other Boolean rows use 1 and 2.
      const bool estado = f.clave == u"EstadoIni";
      p.SetEditorParam(u"True", Nombre_Estado(estado ? 3 : 1, c_.base_idioma));
      p.SetEditorParam(u"False", Nombre_Estado(estado ? 4 : 2, c_.base_idioma));
      return;
    }
    if (f.clase != Clase::Numero) return;
    std::optional<int32_t> minimo = f.minimo, maximo = f.maximo;
    if (f.limites != Limites::Fijos) {
      const Entrada_Propiedad_WGT* formato = c_.lista.Busca(u"Formato");
      // A missing or Empty Formato entry falls back to Limites_Formato_Mezcla for the digit
      // bounds.
      const Limites_Formato l = formato && !formato->Valor.isEmpty()
                                    ? Limites_Formato_Numero(formato->Valor.toInt32())
                                    : Limites_Formato_Mezcla();
      minimo = f.limites == Limites::Decimales ? l.Decimal_Min : l.Entero_Min;
      maximo = f.limites == Limites::Decimales ? l.Decimal_Max : l.Entero_Max;
    }
    // An unset bound adds no check, so that side stays open; for example Margen gets only MaxValue
    // 255.
    if (minimo) {
      p.SetEditorParam(u"EnableMinValueCheck", u"True");
      p.SetEditorParam(u"MinValue", decimal(*minimo));
    }
    if (maximo) {
      p.SetEditorParam(u"EnableMaxValueCheck", u"True");
      p.SetEditorParam(u"MaxValue", decimal(*maximo));
    }
    if (f.negativos) p.SetEditorParam(u"AllowNegative", u"True");
  }

  Contexto_Propiedades_WGT& c_;
  bool grafico_ = false;  // a "Grafico" row has been made in this fill
};

// Entries for the page itself, read from its widget record. INT mode gets only Idioma. Otherwise
// the entries are BColor, Idioma, Marco and Transp, with Transp true when the record's value is
// nonzero.
void Entradas_Pagina(Contexto_Propiedades_WGT& c) {
  auto& e = c.lista.Entradas;
  const Registro_Widget& r = c.pagina.Registro_Pagina_WGD;
  if (!c.pagina.Modo_INT) e.add({u"BColor", Variant(r.BColor)});
  e.add({u"Idioma", Variant(c.pagina.Idioma_Pagina)});
  if (c.pagina.Modo_INT) return;
  e.add({u"Marco", Variant(r.Marco)});
  e.add({u"Transp", Variant(r.Transp != 0)});
}

}  // namespace

// Types of valid selected widgets are compared; invalid indexes are skipped. For example, types
// 3,3 give 3, types 3,5,3 give nullopt (once cleared it stays empty), and no valid widget gives 0.
std::optional<int32_t> Tipo_Seleccion_WGT(const Pagina_Widgets& p) {
  std::optional<int32_t> tipo;
  bool visto = false;
  for (const int32_t i : p.Seleccion_Widgets) {
    if (!p.Lista_Widgets.valid(i)) continue;
    const int32_t t = p.Lista_Widgets[i].Tipo;
    if (!visto) {
      tipo = t;
      visto = true;
    } else if (tipo && *tipo != t) {
      tipo.reset();
    }
  }
  return visto ? tipo : std::optional<int32_t>(0);
}

// A mixed selection gets an empty legend.
std::u16string Leyenda_Seleccion_WGT(const std::optional<int32_t>& tipo, int16_t base_idioma) {
  return tipo ? Nombre_Tipo_Widget(*tipo, base_idioma) : std::u16string();
}

void Gestiona_Propiedades_WGT(Contexto_Propiedades_WGT& c) {
  c.lista.Vacia();
  // Set before any row is made, because Fila_De reads it to choose number-list editors.
  c.estado.Tipo_Seleccion = Tipo_Seleccion_WGT(c.pagina);
  if (c.pagina.Seleccion_Widgets.empty())
    Entradas_Pagina(c);
  else
    Combina_Propiedades_Seleccion(c.lista, c.pagina);

  // Grid refresh is held off while the rows are cleared and rebuilt, and released before the
  // legend and help texts are loaded.
  Bloqueo_Refresco bloqueo(c.rejilla);
  c.rejilla.Properties()->Clear();
  Relleno_WGT relleno(c);
  for (const Entrada_Propiedad_WGT& e : c.lista.Entradas) relleno.Fila_De(e);
  bloqueo.Libera();

  if (c.leyenda) c.leyenda->Pon_Leyenda(Leyenda_Seleccion_WGT(c.estado.Tipo_Seleccion, c.base_idioma));
  if (c.servicios) c.servicios->Carga_Textos_Ayuda();
}

}  // namespace pic

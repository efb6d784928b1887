/*
 * Fills the PAN property grid from the page model, with either the page's own rows or the rows of
 * the current entity selection. The selection is first folded into units, with an inserted symbol
 * counting once, and the units decide one grid type, plain or mixed. Relleno_PAN then walks that
 * type's catalog rows and reads each row's raw value from every unit's record. It shows the common
 * value, or a blank when records differ, and keeps type and raw value in the row tag for the
 * drawing code. Gestiona_Propiedades_PAN clears the grid and fills it inside a refresh lock, then
 * updates the legend.
 */
#include "properties/Propiedades_PAN.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "NombresValores.h"
#include "TextosRecurso.h"
#include "SysString.h"
#include "automation/Text.h"
#include "page/Marco.h"
#include "page/Puntos_Ayuda.h"
#include "properties/Catalogo_PAN.h"
#include "Guardas_Rejilla.h"
#include "render/Numeros.h"
#include "Valores_Rejilla.h"

namespace pic {

namespace {

using zkprop::Variant;
using px::automation::Widen;



// These are the filled halves of the outline/filled pairs below.
bool es_relleno(int16_t t) { return t == 6 || t == 8 || t == 10 || t == 13 || t == 15; }

// The outline type of an outline/filled pair (5/6, 7/8, 9/10, 12/13, 14/15);
// 0 for another type.
int16_t contorno_de_par(int16_t t) {
  switch (t) {
    case 5: case 6: return 5;
    case 7: case 8: return 7;
    case 9: case 10: return 9;
    case 12: case 13: return 12;
    case 14: case 15: return 14;
    default: return 0;
  }
}

// One entity of the selection as the grid counts it: an own record, or a
// whole inserted symbol (its first selected member).
struct Unidad {
  // For a symbol unit, this is the record of its first selected member.
  int32_t registro;
  int16_t tipo;
};

// The selection walked once: entries naming no record are left out, the
// members of one inserted symbol are one unit up to the entry carrying the
// last-of-symbol mark (or up to the first entry that is no member: a symbol
// without its last member never swallows the entities after it).
std::vector<Unidad> unidades_seleccion(const Modelo_Pagina& m) {
  const auto& sel = m.Seleccion_Entidades;
  const auto& lista = m.Lista_Entidades;
  std::vector<Unidad> u;
  u.reserve(static_cast<size_t>(sel.count()));
  const int32_t n = sel.count();
  // Selection positions are 1-based, from 1 to the count.
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t i = sel[k];
    if (!lista.valid(i)) continue;
    const Entidad& e = lista[i];
    if (!es_miembro(e)) {
      u.push_back({i, e.Tipo});
      continue;
    }
    u.push_back({i, px15::Tipo_Entidad::Simbolo});
    // The inner walk starts at the member that opened the unit, so a first member carrying the
    // mark makes a one-member symbol. Entries that name no record are passed over.
    while (k <= n) {
      const int32_t j = sel[k];
      if (lista.valid(j)) {
        if (!es_miembro(lista[j])) {
          --k;  // the symbol ended before this entry; it counts on its own
          break;
        }
        // k stays on the marked entry, and the outer loop's increment moves past it.
        if (lista[j].Fin_Grupo != 0) break;
      }
      ++k;
    }
  }
  return u;
}

// Tested in this order: no unit gives the page, and one shared type gives that type. Any symbol in
// a mix gives the symbol mix. Types from one outline/filled pair give the outline type (5 with 6
// gives 5). Filled types from different pairs (6 with 8) give the filled mix, and anything else
// gives the plain mix.
int16_t tipo_de_unidades(const std::vector<Unidad>& u) {
  if (u.empty()) return kTipo_Pagina;
  const int16_t primero = u.front().tipo;
  bool iguales = true, simbolo = false, rellenos = true, un_par = contorno_de_par(primero) != 0;
  for (const Unidad& x : u) {
    iguales = iguales && x.tipo == primero;
    simbolo = simbolo || x.tipo == px15::Tipo_Entidad::Simbolo;
    rellenos = rellenos && es_relleno(x.tipo);
    un_par = un_par && contorno_de_par(x.tipo) == contorno_de_par(primero);
  }
  if (iguales) return primero;
  if (simbolo) return kTipo_Simbolo_Mezcla;
  if (un_par) return contorno_de_par(primero);
  if (rellenos) return kTipo_Rellenos_Mezcla;
  return kTipo_Mezcla;
}

// A raw value of a row: a number, a text or a Boolean.
struct Bruto {
  enum class Clase : uint8_t { Numero, Texto, Logico } clase = Clase::Numero;
  int64_t numero = 0;
  std::u16string texto;
  bool logico = false;

  static Bruto N(int64_t v) { return {Clase::Numero, v, {}, false}; }
  static Bruto T(std::u16string t) { return {Clase::Texto, 0, std::move(t), false}; }
  static Bruto L(bool b) { return {Clase::Logico, 0, {}, b}; }
  // Equality compares every field, so a number never equals a text or a Boolean, even with the
  // same printed form.
  bool operator==(const Bruto&) const = default;
  // This form is written to the row tag and shown for plain values: decimal digits for numbers,
  // the text itself, or True/False.
  std::u16string Texto() const {
    switch (clase) {
      case Clase::Numero: return decimal(numero);
      case Clase::Texto: return texto;
      case Clase::Logico: return logico ? u"True" : u"False";
    }
    return {};
  }
};

// Squares are taken in double, so large coordinate differences do not overflow before the root;
// r32 turns the length back into an int32.
int32_t distancia(int64_t dx, int64_t dy) {
  return r32(std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                       static_cast<double>(dy) * static_cast<double>(dy)));
}

int32_t distancia(const Punto_Entidad& a, const Punto_Entidad& b) {
  return distancia(static_cast<int32_t>(b.X) - a.X, static_cast<int32_t>(b.Y) - a.Y);
}

class Relleno_PAN {
 public:
  Relleno_PAN(Contexto_Propiedades_PAN& c, int16_t tipo, std::vector<Unidad> unidades)
      : c_(c), tipo_(tipo), unidades_(std::move(unidades)) {}

  void Rellena() {
    // A type without a catalog class gets no rows.
    const Clase_PAN* clase = Clase_Catalogo_PAN(tipo_);
    if (!clase) return;
    for (int16_t n : clase->filas) {
      if (tipo_ == kTipo_Pagina) {
        Fila_Pagina(n);
        continue;
      }
      // The text rows depend on row 45's merged value, which is set only when row 45 is filled.
      // Row 46 appears only for 0 and row 47 only for 1 or 2; neither appears when the value
      // differs across units or lies outside 0 to 2. The class must therefore list row 45 before
      // them.
      if (n == 46 || n == 47) {
        if (!referencia_ || (n == 46) != (*referencia_ == 0) || *referencia_ < 0 || *referencia_ > 2) continue;
      }
      Fila_Entidad(n);
    }
  }

 private:
  const Fila_PAN& fila(int16_t n) const { return *Fila_Catalogo_PAN(n); }
  const Entidad& reg(int32_t i) const { return c_.modelo.Lista_Entidades[i]; }

  // Adds the row under its name in the user's language, with its category and key.
  zkprop::CPropertyRef Anade(const Fila_PAN& f, const Variant& valor, int32_t editor) {
    return c_.rejilla.Properties()->Add(Nombre_Propiedad_PAN(f.n, c_.base_idioma), valor, Categoria_Fila(f, tipo_),
                                        Clave_Propiedad(f.n), nullptr, true, editor);
  }

  // The attributes after the value, in the grid's order of calls.
  void Atributos(const Fila_PAN& f, zkprop::CProperty& p, const std::optional<std::u16string>& etiqueta,
                 int32_t vertices) {
    // A help number of 0 adds no help.
    if (const int16_t m = Ayuda_Fila(f, tipo_)) p.SetHelp(Ayuda_Propiedad_PAN(m, c_.base_idioma));
    if (etiqueta) p.SetTag(Variant(*etiqueta));
    if (f.formato_cero && tipo_ != kTipo_Pagina) p.SetFormat(u"0");
    if (f.clave_editor) p.SetEditorKey(f.clave_editor);
    if (f.dibujo_propio) p.SetCustomDraw(true);
    // Row 13 builds its list from the vertex count passed in; every other row passes 0.
    for (auto& [texto, valor] : Elementos_Lista_PAN(f.lista, c_.base_idioma, vertices))
      p.ListItems().Add(std::move(texto), Variant(valor));
  }

  std::u16string Color(int64_t rgb) const {
    return Nombre_Color(static_cast<int32_t>(rgb), c_.paleta, c_.base_idioma);
  }

  // Only the rows handled in this switch appear for the page; any other catalog row of the page
  // class is skipped. Page rows get no tag, which makes Dibuja_Propiedad_PAN use the page's own
  // colours.
  void Fila_Pagina(int16_t n) {
    const Fila_PAN& f = fila(n);
    const Pagina& pag = c_.modelo.Registro_Pagina_PAN;
    Variant valor;
    switch (n) {
      case 1: valor = Variant(Color(static_cast<int32_t>(pag.Color_Fondo))); break;
      case 2: valor = Variant(Color(static_cast<int32_t>(pag.Color))); break;
      case 3: valor = Variant(Color(static_cast<int32_t>(pag.Color_Relleno))); break;
      case 4: valor = Variant(Nombre_Tipo_Linea(pag.Tipo_Linea, c_.base_idioma)); break;
      case 5: valor = Variant(Nombre_Tamano_Texto(pag.Tamano, true, c_.base_idioma)); break;
      case 40: valor = Variant(px::sysstr_text(pag.Comentario)); break;
      case 62: valor = Variant(c_.modelo.Idioma_Pagina); break;
      default: return;
    }
    const zkprop::CPropertyRef p = Anade(f, valor, f.editor);
    if (p) Atributos(f, *p, std::nullopt, 0);
  }

  // The raw value of row n read from record i (an own record, a symbol's
  // first selected member or a cylinder's body).
  Bruto Valor(int16_t n, int32_t i) {
    const Entidad& r = reg(i);
    const Punto_Entidad* P = r.Puntos;
    const Punto_Lista* E = r.Lista_Puntos;
    // Ellipse and cylinder types read some points differently from the other types.
    const bool elipse = tipo_ == 12 || tipo_ == 13;
    const bool cilindro = tipo_ == 14 || tipo_ == 15;
    switch (n) {
      case 2: return Bruto::N(static_cast<int32_t>(r.Color));
      case 3: return Bruto::N(static_cast<int32_t>(r.Color_Relleno));
      case 4: return Bruto::N(r.Tipo_Linea);
      case 5: return Bruto::N(r.Tamano);
      case 7: case 27: case 48: return Bruto::N(P[0].X);
      case 8: case 28: case 49: return Bruto::N(P[0].Y);
      case 9: case 24: return Bruto::N(P[1].X);
      case 10: case 25: return Bruto::N(P[1].Y);
      case 14: return Bruto::N(E[0].X);
      case 15: return Bruto::N(E[0].Y);
      case 16: {
        // Closed when the first listed point equals the last valid one.
        const Punto_Lista& u = E[ultimo_valido(r)];
        return Bruto::L(E[0].X == u.X && E[0].Y == u.Y);
      }
      case 20: return Bruto::N(E[3].X);
      case 21: return Bruto::N(E[3].Y);
      case 22: return Bruto::N(E[4].X);
      case 23: return Bruto::N(E[4].Y);
      case 29: return Bruto::N(cilindro ? P[2].X : P[1].X);
      case 30: return Bruto::N(cilindro ? P[2].Y : P[1].Y);
      case 35: case 36: {
        // Other types show the first point for rows 35 and 36; ellipses show frame point 5,
        // computed from the record.
        if (!elipse) return Bruto::N(n == 35 ? P[0].X : P[0].Y);
        Marco marco{};
        Calcula_Marco(r, marco, 0, 0, c_.edicion);
        return Bruto::N(n == 35 ? marco[5].X : marco[5].Y);
      }
      case 37: return Bruto::N(distancia(P[0], P[1]));
      case 41: return Bruto::N(r.Insercion_X);
      case 42: return Bruto::N(r.Insercion_Y);
      case 43: return Bruto::N(r.Numero_Simbolo);
      case 45: return Bruto::N(r.Clase_Referencia);
      case 46: return Bruto::T(Convierte_Caracteres(c_.tablas, px::sysstr_text(r.Texto), false));
      case 47: return Bruto::N(r.Numero_Texto);
      case 55: case 56: {
        float a = 0, b = 0;
        Dimensiones_Marco(a, b, r, true);
        // If either axis is zero, the fallback below is used instead.
        if (a != 0 && b != 0) return Bruto::N(r32(n == 55 ? a : b));
        // Coinciding axis points: each axis shows the distance of its own two points.
        return Bruto::N(n == 55 ? distancia(P[0], P[2]) : distancia(P[1], P[3]));
      }
      // The differences between list points 25 and 75 are taken in 64 bits.
      case 59: return Bruto::N(distancia(static_cast<int64_t>(E[75].X) - E[25].X, static_cast<int64_t>(E[75].Y) - E[25].Y));
      // Rows not read here give 0, so every record agrees and the row shows 0.
      default: return Bruto::N(0);
    }
  }

  // The records a row reads, in selection order: one per unit; the
  // perspective once per cylinder, from the body of a filled one.
  std::vector<int32_t> Registros(int16_t n) const {
    std::vector<int32_t> r;
    r.reserve(unidades_.size());
    // Example: for units at records 10 and 11, where Par_Cilindro holds for 10, row 59 reads
    // record 11 only and skips the second unit.
    for (size_t k = 0; k < unidades_.size(); ++k) {
      const int32_t i = unidades_[k].registro;
      if (n == 59 && Par_Cilindro(c_.modelo.Lista_Entidades, i) && k + 1 < unidades_.size() &&
          unidades_[k + 1].registro == i + 1) {
        r.push_back(i + 1);
        ++k;
        continue;
      }
      r.push_back(i);
    }
    return r;
  }

  // The merged raw value: the common value, or nothing at the first difference.
  std::optional<Bruto> Fusiona(int16_t n) {
    // No records give no value, which shows as a blank, just as a difference does.
    std::optional<Bruto> comun;
    for (int32_t i : Registros(n)) {
      Bruto v = Valor(n, i);
      if (comun && !(v == *comun)) return std::nullopt;
      if (!comun) comun = std::move(v);
    }
    return comun;
  }

  void Fila_Entidad(int16_t n) {
    const Fila_PAN& f = fila(n);
    int32_t editor = f.editor;
    int32_t vertices = 0;
    Variant valor;
    std::u16string texto_etiqueta;
    if (n == 13) {
      // The first vertex is shown; the list offers every vertex of the longest point table.
      for (const Unidad& u : unidades_) vertices = std::max(vertices, ultimo_valido(reg(u.registro)) + 1);
      valor = Variant(u"1");
      // A built string, not the literal assigned: GCC 12 warns falsely (-Wrestrict) on that copy.
      texto_etiqueta = std::u16string(u"1");
    } else {
      const std::optional<Bruto> b = Fusiona(n);
      // The tag keeps the raw common value, or nothing when the records differ.
      if (b) texto_etiqueta = b->Texto();
      switch (n) {
        case 2: case 3:
          valor = Variant(b ? Color(b->numero) : std::u16string());
          break;
        case 4:
          valor = Variant(b ? Nombre_Tipo_Linea(static_cast<int16_t>(b->numero), c_.base_idioma) : std::u16string());
          break;
        case 5:
          valor = Variant(b ? Nombre_Tamano_Texto(static_cast<int16_t>(b->numero), true, c_.base_idioma)
                            : std::u16string());
          break;
        case 16:
          // Differing closed states give Missing instead of a blank text.
          valor = b ? Variant(b->logico) : Variant::Missing();
          break;
        case 45:
          valor = b ? Variant(static_cast<int16_t>(b->numero)) : Variant(std::u16string());
          // Rows 46 and 47 read referencia_ later in this same fill, and the page state keeps row
          // 45's text.
          referencia_ = b ? std::optional<int64_t>(b->numero) : std::nullopt;
          c_.estado.Referencia_Texto_Actual = b ? b->Texto() : std::u16string();
          break;
        case 46:
          valor = Variant(b ? b->texto : std::u16string());
          break;
        case 47:
          // Reference class 2 edits row 47 through the dialog editor instead of the catalog's
          // editor.
          if (referencia_ == 2) editor = kEditor_Dialogo;
          [[fallthrough]];
        default:
          valor = Variant(b ? b->Texto() : std::u16string());
          break;
      }
    }
    const zkprop::CPropertyRef p = Anade(f, valor, editor);
    if (!p) return;
    // For type 6 with colour 255 the tag is "6--255"; with differing colours it is "6--", which
    // draws no swatch.
    Atributos(f, *p, decimal(tipo_) + u"--" + texto_etiqueta, vertices);
    if (n == 16) {
      // The Boolean editor's TRUE and FALSE captions are set on the grid, in the user's language,
      // each time row 16 is added.
      c_.rejilla.SetEditorParam(kEditor_Logico, u"TRUE", Texto_Recurso(67, c_.base_idioma));
      c_.rejilla.SetEditorParam(kEditor_Logico, u"FALSE", Texto_Recurso(68, c_.base_idioma));
    }
  }

  Contexto_Propiedades_PAN& c_;
  int16_t tipo_;
  std::vector<Unidad> unidades_;
  // Holds row 45's merged value; it stays empty until row 45 is filled, and also when that value
  // differs across units.
  std::optional<int64_t> referencia_;
};

}  // namespace

// Uses the same classification as the fill, without touching the grid.
int16_t Tipo_Seleccion_PAN(const Modelo_Pagina& modelo) { return tipo_de_unidades(unidades_seleccion(modelo)); }

void Gestiona_Propiedades_PAN(Contexto_Propiedades_PAN& c, int16_t& tipo) {
  std::vector<Unidad> unidades;
  // tipo is both input and output. A page request stays the page; any other request is recomputed
  // from the selection, and an empty selection turns it into the page.
  if (tipo != kTipo_Pagina) {
    unidades = unidades_seleccion(c.modelo);
    tipo = tipo_de_unidades(unidades);
  }
  // The lock spans clearing, filling and the legend; the Libera call below ends it on the normal
  // path.
  Bloqueo_Refresco bloqueo(c.rejilla);
  c.rejilla.Properties()->Clear();
  Relleno_PAN(c, tipo, std::move(unidades)).Rellena();
  if (c.leyenda) c.leyenda->Pon_Leyenda(Leyenda_Clase_PAN(tipo, c.base_idioma));
  bloqueo.Libera();
}

}  // namespace pic

/*
 * Handles the property grid's events for the page and for the selected entities. ValidateValue
 * checks a value before the grid stores it and records either a pending error or a pending decimal
 * in the shared state from estado(). The following PropertyValueChanged for the same row then
 * shows the message and restores the old value, or rewrites the decimal as a whole number. Failing
 * both, it applies the value to the page record when nothing is selected, or to every selected
 * entity, and Cierre redraws and saves an undo step. ShowEditorDialog runs the symbol and text
 * pickers, and every internal write passes through Escribe_Sin_Aviso so that it raises no second
 * application.
 */
#include "properties/Eventos_PAN.h"

#include <system_error>
#include <vector>

#include "Cp1252.h"
#include "Guardas_Rejilla.h"
#include "NombresValores.h"
#include "SysString.h"
#include "TextosRecurso.h"
#include "automation/Text.h"
#include "page/Operaciones.h"
#include "properties/Catalogo_PAN.h"
#include "Simbolo_Vacio.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "Valores_Rejilla.h"

namespace pic {

namespace {

using zkprop::CPropertyRef;
using zkprop::Variant;

// Either '.' or ',' counts as the decimal separator, as in Lee_Numero_Propiedad.
bool tiene_separador(std::u16string_view t) { return t.find_first_of(u".,") != std::u16string_view::npos; }

// The grid stores nothing for a value it finds equal to the stored one.
bool mismo_valor(const Variant& a, const Variant& b) {
  try {
    // An undetermined comparison counts as equal; a comparison that throws counts as different.
    return px::automation::Equals(a, b) != px::automation::Tri::False;
  } catch (const std::exception&) {
    return false;
  }
}

// A value as a whole number of the range: numbers rounded halves to even,
// numeric texts read by Lee_Numero_Propiedad; nothing otherwise.
std::optional<int32_t> entero_entre(const Variant& v, int32_t minimo, int32_t maximo) {
  double d = 0;
  if (v.isNumber()) {
    try {
      d = v.toDouble();
    } catch (const std::exception&) {
      return std::nullopt;
    }
  } else if (v.isString()) {
    const auto n = Lee_Numero_Propiedad(v.string());
    if (!n) return std::nullopt;
    d = *n;
  } else {
    return std::nullopt;
  }
  // Rounding comes before the range test: 11.5 becomes 12 and fails the range 0 to 11, while 11.4
  // becomes 11 and passes.
  d = redondea_par(d);
  if (d < minimo || d > maximo) return std::nullopt;
  return static_cast<int32_t>(d);
}

// The rows of the page and of the entities, in the order their captions are compared.
constexpr int16_t kFilasPagina[] = {1, 2, 3, 4, 5, 40, 62};
constexpr int16_t kFilasEntidad[] = {7,  8,  9,  10, 2,  3,  4,  13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 27,
                                     28, 29, 30, 35, 36, 37, 41, 42, 43, 45, 46, 47, 48, 49, 5,  55, 56, 59};

}  // namespace

// The full int16_t range; the checks in ValidateValue use ±32767 instead.
std::optional<int16_t> entero16(const Variant& v) {
  const auto n = entero_entre(v, -32768, 32767);
  return n ? std::optional<int16_t>(static_cast<int16_t>(*n)) : std::nullopt;
}

// Trimmed text, one optional leading sign, then digits with at most one '.' or ',' as the
// separator. For example, " -1,5 " gives -1.5 and "5." gives 5, while "1.2.3", "1e3", "+" and ""
// give nothing. No grouping or exponent is read.
std::optional<double> Lee_Numero_Propiedad(std::u16string_view t) {
  t = px::automation::Trim(t);
  size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negativo = t[i++] == u'-';
  double entera = 0, fraccion = 0, escala = 1;
  bool digitos = false, separador = false;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c >= u'0' && c <= u'9') {
      digitos = true;
      if (separador) {
        escala /= 10;
        fraccion += (c - u'0') * escala;
      } else {
        entera = entera * 10 + (c - u'0');
      }
    } else if ((c == u'.' || c == u',') && !separador) {
      separador = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digitos) return std::nullopt;
  const double v = entera + fraccion;
  return negativo ? -v : v;
}

// Rows are recognized by caption in the grid's language, so every row comparison below goes
// through this.
std::u16string Eventos_Rejilla_PAN::Nombre(int16_t n) const { return Nombre_Propiedad_PAN(n, c_.rejilla.base_idioma); }

void Eventos_Rejilla_PAN::Escribe_Sin_Aviso(const CPropertyRef& p, const Variant& v) {
  if (!p) return;
  // The flag is held while the value is set, so the change notification returns at its first test
  // and this write applies nothing.
  Guarda_Bandera guarda(estado().Ignorar_Cambio_Propiedad);
  p->SetValue(v);
}

// p must not be null. The old value is kept for the restore, and Numero is cleared here because
// only the symbol check fills it.
void Eventos_Rejilla_PAN::Registra_Error(const CPropertyRef& p, int16_t codigo) {
  Error_Propiedad& e = estado().Error_Propiedad_PAN;
  e.Pendiente = true;
  e.Codigo = codigo;
  e.Nombre = p->Name();
  e.Valor_Anterior = p->Value();
  e.Numero.clear();
  e.Clave = p->Key();
}

// ---- the check ----------------------------------------------------------------

void Eventos_Rejilla_PAN::ValidateValue(const CPropertyRef& p, const Variant& nuevo, bool&) {
  Estado_Propiedades_PAN& e = estado();
  // Every call starts clean, so an error or decimal left by an earlier value never reaches the
  // next notification.
  e.Error_Propiedad_PAN = {};
  e.Decimal_Pendiente = false;
  if (!p) return;
  const Variant viejo = p->Value();
  // An unchanged value is not stored and raises nothing: nothing to record.
  if (mismo_valor(nuevo, viejo)) return;
  // Kept so that Repone can put this value back if applying the new one is later refused.
  e.Valor_Validado = viejo;
  e.Clave_Validada = p->Key();

  const std::u16string t = texto(nuevo), antes = texto(viejo);
  const std::u16string& categoria = p->Category();
  const auto numero = Lee_Numero_Propiedad(t);
  // Only called after the text has read as a number. The bounds are ±32767.
  auto fuera = [&] { return *numero < -32767 || *numero > 32767; };
  if (categoria == u"TipoL\u00ednea") {
    // For line types, only clearing a non-empty value is refused. Code 0 restores the old value
    // silently, and the decimal test is skipped.
    if (!antes.empty() && t.empty()) Registra_Error(p, 0);
    return;
  }
  if (categoria == u"NumTexto") {
    // "abc" or "" gives 0, "-3" gives 2 and "40000" gives 1; "12,7" passes and falls to the
    // decimal test.
    if (!numero) {
      Registra_Error(p, 0);
    } else if (*numero < 0) {
      Registra_Error(p, 2);
    } else if (*numero > 32767) {
      Registra_Error(p, 1);  // the record's field is 16-bit
    }
  } else if (categoria == u"PuntosInd") {
    const std::u16string& nombre = p->Name();
    // The symbol row has checks of its own and never takes the decimal rewrite.
    if (nombre == Nombre(43)) {
      std::u16string digitos;
      if (const auto codigo = Comprueba_Simbolo(t, antes, digitos)) {
        Registra_Error(p, *codigo);
        e.Error_Propiedad_PAN.Numero = digitos;
      }
      return;
    }
    if (!t.empty() && !numero) {
      Registra_Error(p, 0);
    } else if (!t.empty() && (nombre == Nombre(37) || nombre == Nombre(59)) && *numero <= 0) {
      Registra_Error(p, 2);
    } else if (!t.empty() && fuera()) {
      Registra_Error(p, 1);
    } else if (!antes.empty() && t.empty()) {
      Registra_Error(p, 0);
    }
  } else {
    return;
  }
  // A valid value such as "12,7" is marked so that the notification rewrites it as a whole number.
  if (!e.Error_Propiedad_PAN.Pendiente && tiene_separador(t)) e.Decimal_Pendiente = true;
}

// Gives the message code (0: restore without a message) or nothing when the number is acceptable.
// Range and clearing come before the separator, so "300" gives 3, "" after "12" gives 0 and "12.0"
// gives 3. An empty value that was already empty passes.
std::optional<int16_t> Eventos_Rejilla_PAN::Comprueba_Simbolo(std::u16string_view t, std::u16string_view antes,
                                                               std::u16string& digitos) {
  const auto numero = Lee_Numero_Propiedad(t);
  if (!t.empty() && (!numero || *numero > 255 || *numero < 0)) return 3;
  if (!antes.empty() && t.empty()) return 0;
  if (tiene_separador(t)) return 3;
  if (t.empty()) return std::nullopt;
  const int32_t valor = static_cast<int32_t>(*numero);
  // The row's own number: nothing to check.
  if (const auto viejo = Lee_Numero_Propiedad(antes); viejo && *viejo == valor) return std::nullopt;

  const std::u16string nombre = Nombre_Simbolo(valor);
  // Filled before the file lookup so that codes 4 and 30 can name the symbol.
  digitos = nombre.substr(0, 3);
  const auto ruta = Busca_Archivo_Pagina(c_.servicios.Ruta_Trabajo() / px::utf16_to_utf8(nombre));
  if (!ruta) return 4;
  // A symbol cannot hold itself, whatever folder either lies in.
  if (Mismo_Simbolo(c_.servicios.Ruta_Documento(), nombre)) return 30;
  // A blank test that fails counts as not blank.
  if (Archivo_En_Blanco_Por_Partes(*ruta).value_or(false)) {
    if (Muestra_Mensaje(c_.servicios.Mensajes(), kMensaje_Simbolo_Vacio, digitos) == px::kResultYes) {
      // A removal that fails leaves the file; the answer is then as No.
      std::error_code ec;
      std::filesystem::remove(*ruta, ec);
    }
    // The blank symbol is refused whatever the answer, after the question has already been asked,
    // so the caller shows no further message.
    return 0;
  }
  return std::nullopt;
}

// ---- the pickers ----------------------------------------------------------------

void Eventos_Rejilla_PAN::ShowEditorDialog(const CPropertyRef& p, Variant& PropValue) {
  // Runs the function from Recuerda_Foco on every exit path, including the early returns below.
  class Foco {
   public:
    explicit Foco(std::function<void()> f) : f_(std::move(f)) {}
    ~Foco() {
      if (f_) f_();
    }
    Foco(const Foco&) = delete;
    Foco& operator=(const Foco&) = delete;

   private:
    std::function<void()> f_;
  } foco(c_.servicios.Recuerda_Foco());
  if (!p) return;
  Estado_Propiedades_PAN& e = estado();
  const std::u16string clave = p->Key();
  if (clave == u"43a") {
    const std::u16string antes = texto(p->Value());
    const std::u16string eleccion = c_.servicios.Selector_Simbolo(true, true, c_.servicios.Ruta_Trabajo(), antes);
    // An empty choice writes nothing.
    if (eleccion.empty()) return;
    // A picked number passes the checks of a typed one before anything is written.
    std::u16string digitos;
    if (const auto codigo = Comprueba_Simbolo(eleccion, antes, digitos)) {
      // Code 0 comes from the blank-symbol question, which has already been answered, so nothing
      // more is shown.
      if (*codigo != 0) Muestra_Mensaje(c_.servicios.Mensajes(), *codigo, p->Name(), digitos);
      return;
    }
    const auto numero = Lee_Numero_Propiedad(eleccion);
    if (!numero) return;
    // Cleared so that the direct call below finds no stale error or decimal from a previous edit.
    e.Error_Propiedad_PAN = {};
    e.Decimal_Pendiente = false;
    // A failed read gives back the number the row showed before the pick.
    e.Valor_Validado = p->Value();
    e.Clave_Validada = clave;
    // Written silently and then applied by calling PropertyValueChanged directly, so it is applied
    // exactly once. The number is whole here because a separator is refused as code 3.
    Escribe_Sin_Aviso(p, Variant(px::automation::Widen(std::to_string(static_cast<int32_t>(*numero)))));
    PropertyValueChanged(p);
    // The grid is given back the stored text, e.g. "7".
    PropValue = p->Value();
  } else if (clave == u"47a") {
    // The text number's list depends on the reference type in row 45.
    const CPropertyRef referencia = c_.rejilla.rejilla.Properties()->Item(Variant(u"45a"));
    const auto tipo = referencia ? entero16(referencia->Value()) : std::nullopt;
    // The number belongs to one list: user texts (1) or OEM messages (2).
    if (tipo != int16_t{1} && tipo != int16_t{2}) return;
    const std::u16string eleccion = c_.servicios.Selector_Texto(*tipo, true, texto(p->Value()));
    if (eleccion.empty()) return;
    // Kept so that Repone can restore the number if the text cannot be placed.
    e.Valor_Validado = p->Value();
    e.Clave_Validada = clave;
    // Applied by the notification of this write.
    p->SetValue(Variant(eleccion));
    PropValue = p->Value();
  }
}

// ---- applying a stored value ------------------------------------------------------

void Eventos_Rejilla_PAN::PropertyValueChanged(const CPropertyRef& p) {
  Estado_Propiedades_PAN& e = estado();
  // Set during Escribe_Sin_Aviso writes; a null property is ignored.
  if (e.Ignorar_Cambio_Propiedad || !p) return;
  if (e.Error_Propiedad_PAN.Pendiente) {
    // Taken out and cleared before anything else, so the first notification consumes a pending
    // error whichever row raised it.
    const Error_Propiedad error = std::move(e.Error_Propiedad_PAN);
    e.Error_Propiedad_PAN = {};
    e.Decimal_Pendiente = false;
    // A pending error belongs to its row; another row's notification drops it.
    if (error.Clave == p->Key()) {
      if (error.Codigo != 0) Muestra_Mensaje(c_.servicios.Mensajes(), error.Codigo, error.Nombre, error.Numero);
      // Nothing is restored when both the current and the previous value are empty; either way the
      // erroneous value is not applied.
      if (!(texto(p->Value()).empty() && texto(error.Valor_Anterior).empty()))
        Escribe_Sin_Aviso(p, error.Valor_Anterior);
      return;
    }
  }
  if (e.Decimal_Pendiente) {
    e.Decimal_Pendiente = false;
    // If the text no longer reads as a number, the value is applied as it stands.
    if (const auto n = Lee_Numero_Propiedad(texto(p->Value()))) {
      // The whole number is applied by the notification of this write.
      p->SetValue(Variant(r16(*n)));
      return;
    }
  }

  Modelo_Pagina& m = c_.dibujo.modelo;
  const std::u16string& nombre = p->Name();
  bool rehacer = false;
  // With no selection every row is a page row; otherwise the caption is matched against the entity
  // rows. A caption matching neither list leaves row 0, which applies nothing.
  if (m.Seleccion_Entidades.count() == 0) {
    int16_t fila = 0;
    for (int16_t n : kFilasPagina)
      if (nombre == Nombre(n)) {
        fila = n;
        break;
      }
    Aplica_Pagina(p, fila);
  } else {
    int16_t fila = 0;
    for (int16_t n : kFilasEntidad)
      if (nombre == Nombre(n)) {
        fila = n;
        break;
      }
    // False means that nothing was applied, or that the change was refused and restored, so no
    // closing step runs.
    if (!Aplica_Entidades(p, fila, rehacer)) return;
  }
  Cierre(rehacer);
}

void Eventos_Rejilla_PAN::Aplica_Pagina(const CPropertyRef& p, int16_t n) {
  Modelo_Pagina& m = c_.dibujo.modelo;
  Pagina& pag = m.Registro_Pagina_PAN;
  const Variant v = p->Value();
  // A name missing from the palette gives colour 0.
  auto color = [&] {
    return static_cast<uint32_t>(Valor_Color(texto(v), c_.rejilla.paleta, c_.rejilla.base_idioma));
  };
  switch (n) {
    case 1: pag.Color_Fondo = color(); break;
    case 2: pag.Color = color(); break;
    case 3: pag.Color_Relleno = color(); break;
    case 4:
      // A value that is not a whole 16-bit number keeps the old field.
      if (const auto t = entero16(v)) pag.Tipo_Linea = *t;
      break;
    case 5:
      if (const auto t = entero16(v)) pag.Tamano = *t;
      break;
    case 40: pag.pon_comentario(texto(v)); break;
    case 62:
      // Languages 0 to 11, as offered by the language list; any other value changes nothing.
      if (const auto idioma = entero_entre(v, 0, 11)) {
        m.Idioma_Pagina = *idioma;
        Retexto_Idioma();
      }
      break;
    default: break;
  }
  // The canvas takes the record's colours after any page row, not only after the colour rows.
  if (Lienzo* l = c_.dibujo.PicPAN) {
    l->c.SetForeColor(pag.Color);
    l->c.SetBackColor(pag.Color_Fondo);
    l->c.SetFillColor(pag.Color_Relleno);
  }
}

void Eventos_Rejilla_PAN::Retexto_Idioma() {
  Modelo_Pagina& m = c_.dibujo.modelo;
  for (Entidad& r : m.Lista_Entidades) {
    if (r.Tipo != px15::Tipo_Entidad::Texto) continue;
    std::optional<std::u16string_view> t;
    // Only texts that reference list 1 (user texts) or list 2 (OEM messages) are re-read; a number
    // missing from the table gives an empty text.
    if (r.Clase_Referencia == 1)
      t = c_.tablas_cnc.Textos_Usuario.texto(m.Idioma_Pagina, r.Numero_Texto);
    else if (r.Clase_Referencia == 2)
      t = c_.tablas_cnc.Mensajes_OEM.texto(m.Idioma_Pagina, r.Numero_Texto);
    else
      continue;
    r.pon_texto(Convierte_Caracteres(c_.rejilla.tablas, t.value_or(std::u16string_view()), true));
    // A text the user did not pick keeps its corner at the bound when it would leave the range.
    Coloca_Esquina_Texto(c_.dibujo.vista, r);
  }
}

bool Eventos_Rejilla_PAN::Aplica_Entidades(const CPropertyRef& p, int16_t n, bool& rehacer) {
  Modelo_Pagina& m = c_.dibujo.modelo;
  Estado_Propiedades_PAN& e = estado();
  const int32_t cuenta = m.Seleccion_Entidades.count();
  const Variant v = p->Value();
  // Shape rows and symbol rows apply through their own methods, and the result of those methods is
  // returned as is.
  if (Es_Fila_Forma(n)) return Aplica_Formas(p, n);
  if (n == 41 || n == 42) return Mueve_Simbolos(p, n);
  if (n == 43) return Reemplaza_Simbolos(p);

  if (n == 45 && !e.Referencia_Texto_Actual.empty()) {
    const auto actual = Lee_Numero_Propiedad(e.Referencia_Texto_Actual);
    const auto nueva = entero16(v);
    // Choosing the reference type already in use changes nothing and skips the closing step.
    if (actual && nueva && static_cast<int16_t>(*actual) == *nueva) return false;
  }
  if (n == 47) {
    // A user-text number is at most 9999: the row shows it and it applies in this run.
    const zkprop::CPropertyRef referencia = c_.rejilla.rejilla.Properties()->Item(Variant(u"45a"));
    // E.g. "12000" with reference type 1 is rewritten silently as "9999" and applied as 9999.
    const auto numero = Lee_Numero_Propiedad(texto(v));
    if (referencia && entero16(referencia->Value()) == int16_t{1} && numero && *numero > 9999)
      Escribe_Sin_Aviso(p, Variant(u"9999"));
  }
  // Re-read because the clamp above may have replaced the value.
  const Variant valor = p->Value();
  const std::u16string t = texto(valor);
  const auto v16 = entero16(valor);
  auto oem = [&](int16_t numero) {
    return Convierte_Caracteres(
        c_.rejilla.tablas, c_.tablas_cnc.Mensajes_OEM.texto(m.Idioma_Pagina, numero).value_or(std::u16string_view()),
        true);
  };
  // E.g. 3 gives "Tx3", the placeholder shown for a user text.
  auto tx = [](int16_t numero) { return u"Tx" + px::automation::Widen(std::to_string(numero)); };

  // Every selected record is changed on a copy first: when a text's far corner
  // would leave the 16-bit range for any of them, nothing is written.
  std::vector<std::pair<int32_t, Entidad>> nuevos;
  nuevos.reserve(static_cast<size_t>(cuenta));
  bool cabe = true;
  for (int32_t k = 1; k <= cuenta; ++k) {
    const int32_t i = m.Seleccion_Entidades[k];
    // Selected indices that no longer name a record are skipped.
    if (!m.Lista_Entidades.valid(i)) continue;
    Entidad r = m.Lista_Entidades[i];
    // mx and my are passed to the corner check: row 48 clears my and row 49 clears mx.
    bool medir = false, mx = true, my = true;
    switch (n) {
      case 2:
      case 3: {
        const auto color = static_cast<uint32_t>(Valor_Color(t, c_.rejilla.paleta, c_.rejilla.base_idioma));
        (n == 2 ? r.Color : r.Color_Relleno) = color;
        // The tag is set to "--" followed by the decimal colour, e.g. colour 255 gives "--255".
        p->SetTag(Variant(u"--" + px::automation::Widen(std::to_string(static_cast<int32_t>(color)))));
        break;
      }
      case 4:
        if (v16) r.Tipo_Linea = *v16;
        break;
      case 45:
        // The grid is rebuilt for any value of row 45. Types 0, 1 and 2 change the record, and any
        // other value leaves it as it was.
        rehacer = true;
        // Type 0 drops the reference. Types 1 and 2 restart the record at text number 1 of that
        // list.
        if (v16 == int16_t{0}) {
          r.Es_Referencia = 0;
          r.Clase_Referencia = 0;
        } else if (v16 == int16_t{1} || v16 == int16_t{2}) {
          r.Es_Referencia = -1;
          r.Clase_Referencia = *v16;
          r.Numero_Texto = 1;
          r.pon_texto(*v16 == 1 ? tx(1) : oem(1));
          medir = true;
        }
        break;
      case 46:
        r.pon_texto(Convierte_Caracteres(c_.rejilla.tablas, t, true));
        medir = true;
        break;
      case 47:
        // A number that does not read keeps the old one, but the text is still refreshed.
        if (v16) r.Numero_Texto = *v16;
        if (r.Clase_Referencia == 1) r.pon_texto(tx(r.Numero_Texto));
        if (r.Clase_Referencia == 2) r.pon_texto(oem(r.Numero_Texto));
        medir = true;
        break;
      case 48:
        if (v16) r.Puntos[0].X = *v16;
        medir = true;
        my = false;
        break;
      case 49:
        if (v16) r.Puntos[0].Y = *v16;
        medir = true;
        mx = false;
        break;
      case 5:
        if (v16) r.Tamano = *v16;
        medir = true;
        break;
      default:
        // Shapes and symbols are applied by their own rows.
        break;
    }
    // The loop goes on after a record fails, so every copy is measured, but a single failure
    // refuses the whole change.
    if (medir && !Coloca_Esquina_Texto(c_.dibujo.vista, r, mx, my)) cabe = false;
    nuevos.emplace_back(i, std::move(r));
  }
  if (!cabe) {
    Rechaza(p);
    return false;
  }
  // Written only when every copy fits, so the selection is never partly changed.
  for (auto& [i, r] : nuevos) m.Lista_Entidades[i] = std::move(r);
  return true;
}

void Eventos_Rejilla_PAN::Rechaza(const CPropertyRef& p) {
  // Shows the not-applicable message, then restores the row.
  Muestra_Mensaje(c_.servicios.Mensajes(), kMensaje_No_Aplicable, p->Name());
  Repone(p);
}

void Eventos_Rejilla_PAN::Repone(const CPropertyRef& p) {
  Estado_Propiedades_PAN& e = estado();
  // The validated value can be put back only for the same row; otherwise the grid is rebuilt from
  // the model. The key is cleared either way, so each restore happens at most once.
  if (e.Clave_Validada == p->Key()) {
    Escribe_Sin_Aviso(p, e.Valor_Validado);
  } else {
    int16_t tipo = 0;
    Gestiona_Propiedades_PAN(c_.rejilla, tipo);
  }
  e.Clave_Validada.clear();
}

void Eventos_Rejilla_PAN::Cierre(bool rehacer) {
  Contexto_Dibujo& d = c_.dibujo;
  // The change has now been applied, so no restore may follow it.
  estado().Clave_Validada.clear();
  if (Ventana_Principal* v = d.servicios.ventana) {
    // In order: the document is marked unsaved, the selection is rebuilt, the grid is rebuilt if
    // asked, the canvas is redrawn and an undo step is saved. The drawing entity then restarts
    // from the page record.
    v->Documento_Guardado(false);
    v->Actualiza_Menus();
  }
  Reconstruye_Seleccion(d.modelo);
  if (rehacer) {
    int16_t tipo = 0;
    Gestiona_Propiedades_PAN(c_.rejilla, tipo);
  }
  if (d.PicPAN) Dibuja_Pantalla(d, *d.PicPAN, false);
  c_.servicios.Guarda_Deshacer();
  Inicia_Entidad(d.edicion.Entidad_Dibujo, d.modelo.Registro_Pagina_PAN);
}

}  // namespace pic

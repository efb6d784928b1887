/*
 * Cut, copy and paste of page entities and of widgets. The three menu commands reach
 * Gestion_Portapapeles, which picks the entity or widget path by the active canvas's class.
 * Copying fills the application's buffer from the selection, advances it one paste step with
 * Prepara_Pegado and publishes it through Portapapeles_Principal. Pasting first reloads the buffer
 * from the system clipboard, appends copies of its records, selects exactly those, then advances
 * and republishes the buffer, so each paste lands one step further on. An entity buffer that
 * cannot advance sets Pegado_Bloqueado, which stops pasting until the next copy clears it.
 */
#include "clipboard/Cortar_Pegar.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/Aplicacion.h"
#include "documents/Documentos.h"
#include "clipboard/Intercambio_Portapapeles.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "sysstr.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

namespace {

// The page's extent in page units for the off-page tests.
constexpr int32_t kPaginaMin = 0;
// Fuera treats both bounds as on the page: 0 and this value are inside, -1 and one more are
// outside.
constexpr int32_t kPaginaMax = 634;

bool Fuera(int64_t v) { return v < kPaginaMin || v > kPaginaMax; }
// Tested on the 64-bit sum before saturation, so a coordinate that had to be clamped is recorded
// instead of lost.
bool En16(int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

// One paste step over a record, remembering whether anything left its range.
struct Paso {
  // The step added to both X and Y; ok only ever turns false, so one failing point marks the whole
  // run.
  int32_t d = kPasoPegadoPAN;
  bool ok = true;
  // If d were 10, X = 32760 gives 32770, which fails En16: ok becomes false and X is clamped to
  // INT16_MAX.
  void p(Punto_Entidad& q) {
    const int64_t x = int64_t{q.X} + d, y = int64_t{q.Y} + d;
    if (!En16(x) || !En16(y)) ok = false;
    q.X = satura<int16_t>(static_cast<double>(x));
    q.Y = satura<int16_t>(static_cast<double>(y));
  }
  // Table points are 32-bit but must still stay within 16-bit range; out-of-range sums clear ok,
  // while the stored value saturates only at 32-bit bounds.
  void t(Punto_Lista& q) {
    const int64_t x = int64_t{q.X} + d, y = int64_t{q.Y} + d;
    if (!En16(x) || !En16(y)) ok = false;
    q.X = satura<int32_t>(static_cast<double>(x));
    q.Y = satura<int32_t>(static_cast<double>(y));
  }
  // The insertion point goes through p by way of a temporary point, so it is held to the same
  // 16-bit range.
  void insercion(Registro_Entidad& e) {
    Punto_Entidad q{e.Insercion_X, e.Insercion_Y};
    p(q);
    e.Insercion_X = q.X;
    e.Insercion_Y = q.Y;
  }
  // The used entries of the point table.
  void tabla(Registro_Entidad& e) {
    // The bound is inclusive: entries 0 to ultimo_valido(e) are moved, the rest keep their values.
    for (int32_t k = 0; k <= ultimo_valido(e); ++k) t(e.Lista_Puntos[k]);
  }
  // Every point a record holds, as it is: its table, the two outline points a
  // filled cylinder's first part keeps at its end, its defining points.
  void todo(Registro_Entidad& e) {
    tabla(e);
    if (e.Tipo == 15 && e.Tamano == 1)
      for (int k : {254, 255}) t(e.Lista_Puntos[k]);
    for (auto& q : e.Puntos) p(q);
  }
};

// The straight distance between table points 25 and 75, rounded by r16; for example (30, 40) and
// (0, 0) give 50.
int16_t Ancho_Cilindro(const Registro_Entidad& cuerpo) {
  const double dx = static_cast<double>(cuerpo.Lista_Puntos[25].X) - cuerpo.Lista_Puntos[75].X;
  const double dy = static_cast<double>(cuerpo.Lista_Puntos[25].Y) - cuerpo.Lista_Puntos[75].Y;
  return r16(std::sqrt(dx * dx + dy * dy));
}

// Whether the outline of a filled cylinder can be built from the axis corners
// (x1, y1), (x2, y2) and the width (the store-only drawing would otherwise
// leave the record as it is without a word).
bool Cilindro_Reconstruible(const Registro_Entidad& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t w) {
  // The test draws on a copy, so r is never changed; Contorno_Cilindro's answer alone decides.
  Entidad prueba(r);
  return Contorno_Cilindro(prueba, x1, y1, x2, y2, w, 1, 1);
}

// The outline's coordinates saturate at the 16-bit bounds: one standing there
// did not fit.
bool Contorno_En_Rango(const Registro_Entidad& r) {
  // A coordinate equal to either 16-bit bound already counts as saturated, even if it was reached
  // exactly.
  for (int32_t k = 0; k <= ultimo_valido(r); ++k) {
    const Punto_Lista& q = r.Lista_Puntos[k];
    if (q.X <= INT16_MIN || q.X >= INT16_MAX || q.Y <= INT16_MIN || q.Y >= INT16_MAX) return false;
  }
  return true;
}

// Only ASCII digits count, and the empty text is not a number.
bool Es_Numero(std::u16string_view t) {
  if (t.empty()) return false;
  for (char16_t c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// An all-digit text above 256, whatever its length.
bool Mayor_256(std::u16string_view t) {
  if (!Es_Numero(t)) return false;
  // Leading zeros are dropped first; an all-zero text is not above 256. For example "0300" leaves
  // "300", which is compared as text: "300" > "256" is true; "1000" is longer and so above; "99"
  // is shorter and so not.
  const size_t i = t.find_first_not_of(u'0');
  if (i == std::u16string_view::npos) return false;
  const std::u16string_view v = t.substr(i);
  if (v.size() != 3) return v.size() > 3;
  return v > u"256";
}

// Handle 0, or one whose characters come back null, gives the empty text.
std::u16string Texto(uint32_t h) {
  const char16_t* p = h ? sysstr_chars(h) : nullptr;
  return p ? std::u16string(p, sysstr_length(h)) : std::u16string();
}

template <typename Lista, typename Marca>
void Quita_Marcas(Lista& lista, px::List1<int32_t>& seleccion, Marca marca) {
  for (const int32_t j : seleccion)
    if (lista.valid(j)) marca(lista[j]);
  seleccion.clear();
}

// The first part `e` of a cylinder pair and its partner `b`: the outline
// rebuilt at the moved points, or both parts moved as they are.
void Avanza_Cilindro(Paso& paso, Entidad& e, Entidad& b, Estado_Edicion& edicion, const Estado_Vista& vista) {
  // The width is taken from the partner before e is redrawn.
  const int16_t w = Ancho_Cilindro(b);
  const int64_t ax = int64_t{e.Puntos[0].X} + paso.d, ay = int64_t{e.Puntos[0].Y} + paso.d;
  const int64_t bx = int64_t{e.Puntos[2].X} + paso.d, by = int64_t{e.Puntos[2].Y} + paso.d;
  // An axis corner that would leave 16-bit range moves nothing; the caller then returns
  // Fuera_De_Rango and drops its working copy.
  if (!En16(ax) || !En16(ay) || !En16(bx) || !En16(by)) {
    paso.ok = false;
  } else if (Cilindro_Reconstruible(e, static_cast<int32_t>(ax), static_cast<int32_t>(ay), static_cast<int32_t>(bx),
                                    static_cast<int32_t>(by), w)) {
    int16_t ancho = w;
    Dibuja_Cilindro(e, static_cast<int16_t>(ax), static_cast<int16_t>(ay), static_cast<int16_t>(bx),
                    static_cast<int16_t>(by), ancho, true, true, nullptr, vista);
    // The rebuilt outline can saturate at the 16-bit bounds even when the axis corners fit.
    if (!Contorno_En_Rango(e)) paso.ok = false;
    Marco_Desde_Cilindro(e, edicion);
    // The whole rebuilt record is copied first because e is also one of the split's outputs.
    const Entidad completo(e);
    Divide_Cilindro(completo, e, b);
  } else {
    // No outline to rebuild: both records keep their shape and move.
    paso.todo(e);
    paso.todo(b);
    // As in the main loop, a record with Grupo 300 or more keeps its insertion point.
    if (b.Grupo < 300) paso.insercion(b);
  }
}

}  // namespace

// ---- Advancing the buffers --------------------------------------------------------

Avance_Pegado Avanza_Entidades(px::List1<Entidad>& buffer, Estado_Edicion& edicion, const Estado_Vista& vista) {
  // Computed on a copy: a buffer that cannot move whole does not move at all.
  px::List1<Entidad> copia = buffer;
  // The buffer is 1-based; a cylinder pair uses two slots and advances i past its partner.
  Paso paso;
  bool fuera = false;
  const int32_t n = copia.count();
  for (int32_t i = 1; i <= n; ++i) {
    Entidad& e = copia[i];
    // Only records with Grupo below 300 move their insertion point.
    if (e.Grupo < 300) paso.insercion(e);
    switch (e.Tipo) {
      case 1:
      case 5:
      case 6:
      case 9:
      case 10:
      case 11:
        paso.p(e.Puntos[0]);
        paso.p(e.Puntos[1]);
        // Off page only when all four corner coordinates lie outside; the records still move and
        // the result becomes Fuera_De_Pagina instead of Hecho.
        if (Fuera(e.Puntos[0].X) && Fuera(e.Puntos[1].X) && Fuera(e.Puntos[0].Y) && Fuera(e.Puntos[1].Y))
          fuera = true;
        break;
      case 2:
      case 7:
      case 8:
        paso.tabla(e);
        break;
      case 12:
      case 13:
        paso.tabla(e);
        Marco_Desde_Elipse(e, edicion);
        break;
      case 14:
        paso.tabla(e);
        Marco_Desde_Cilindro(e, edicion);
        break;
      case 15:
        // When Par_Cilindro finds the partner, it is at i + 1, handled with e, and skipped by ++i.
        if (!Par_Cilindro(copia, i)) {
          // A part without its partner moves its own points alone.
          paso.todo(e);
          break;
        }
        Avanza_Cilindro(paso, e, copia[i + 1], edicion, vista);
        ++i;
        break;
      case 3: {
        // Table entries 1, 3 and 4 and the second defining point move; the off-page test reads the
        // moved entries 3 and 4.
        for (int k : {1, 3, 4}) paso.t(e.Lista_Puntos[k]);
        paso.p(e.Puntos[1]);
        const Punto_Lista& a = e.Lista_Puntos[3];
        const Punto_Lista& b = e.Lista_Puntos[4];
        const bool x_fuera = Fuera(a.X) && Fuera(b.X);
        // Off page when both corner X lie outside, or when both corner Y and both coordinates of
        // the second defining point do.
        const bool y_fuera = Fuera(a.Y) && Fuera(b.Y) && Fuera(e.Puntos[1].X) && Fuera(e.Puntos[1].Y);
        if (x_fuera || y_fuera) fuera = true;
        break;
      }
      default:
        break;
    }
    // Checked after every record: the first one to leave range drops the copy and leaves the
    // buffer untouched.
    if (!paso.ok) return Avance_Pegado::Fuera_De_Rango;
  }
  // Only a buffer that moved whole replaces the original.
  buffer = std::move(copia);
  return fuera ? Avance_Pegado::Fuera_De_Pagina : Avance_Pegado::Hecho;
}

// Widgets never fail: each position is clamped at the 32-bit bounds and no range is reported.
void Avanza_Widgets(Lista_Widgets_Propia& buffer) {
  for (int32_t i = 1; i <= buffer.count(); ++i) {
    Registro_Widget& w = buffer[i];
    w.X = satura<int32_t>(static_cast<double>(w.X) + kPasoPegadoWGD);
    w.Y = satura<int32_t>(static_cast<double>(w.Y) + kPasoPegadoWGD);
  }
}

// ---- Adapting a pasted widget ------------------------------------------------------

void Actualiza_propiedades_pegado(Registro_Widget& w, bool modo_int) {
  // In INT mode only multi-static widgets whose Grafico is not 2 change: a text holding ";" keeps
  // what stands before the first one, so "a;b;c" becomes "a".
  if (modo_int) {
    if (w.Tipo != W_MULTIESTATICO || w.Grafico == 2) return;
    const std::u16string t = Texto(w.NTexto);
    // A list keeps its first entry; a text without ";" stays whole.
    const size_t pc = t.find(u';');
    if (!Es_Numero(t) && pc != std::u16string::npos) Asigna_Texto(w.NTexto, t.substr(0, pc));
    return;
  }
  // Outside INT mode the three flags are cleared and Tag becomes 30 NUL characters whatever it
  // held.
  w.Disabled = 0;
  w.Notify = 0;
  w.Tabstop = 0;
  Asigna_Texto(w.Tag, std::u16string(30, u'\0'));
  // A value widget with Formato 0 gets Formato 8; other formats stay.
  if (w.Tipo == W_VALOR && w.Formato == 0) w.Formato = 8;
  if (w.Tipo == W_BOTON) {
    // Each button text above 256 becomes "1": "300" and "0257" become "1", while "256" stays.
    for (uint32_t* campo : {&w.NTexto, &w.NTextoOn})
      if (Mayor_256(Texto(*campo))) Asigna_Texto(*campo, u"1");
  }
  if (w.Tipo == W_MULTIESTATICO) {
    const std::u16string t = Texto(w.NTexto);
    // An all-digit text gains nine ";0" parts: "5" becomes "5;0;0;0;0;0;0;0;0;0".
    if (Es_Numero(t)) Asigna_Texto(w.NTexto, t + u";0;0;0;0;0;0;0;0;0");
  }
}

// The name Parte_Ruta gives, without its last four characters, must be one to three digits with a
// value up to 255: "12.abc" gives 12, "1234.abc" and ".abc" give -1, and so does a path of three
// characters or fewer.
int16_t Numero_Pagina_Documento(std::u16string_view ruta_documento) {
  if (ruta_documento.size() <= 3) return -1;
  const std::u16string nombre = Parte_Ruta(ruta_documento, false);
  if (nombre.size() < 4) return -1;
  const std::u16string_view raiz = std::u16string_view(nombre).substr(0, nombre.size() - 4);
  if (!Es_Numero(raiz) || raiz.size() > 3) return -1;
  int32_t v = 0;
  for (char16_t c : raiz) v = v * 10 + (c - u'0');
  return v <= 255 ? static_cast<int16_t>(v) : int16_t{-1};
}

// ---- Main-window forms ---------------------------------------------------------------

void Anade_Widget(Aplicacion& app) {
  // After the add, the ID labels are redone for the new widget count and the menus are updated for
  // the widget canvas.
  Anade_Widget(app.widgets);
  app.Controles().Etiquetas_ID(app.widgets.Lista_Widgets.count());
  app.Controles().Actualiza_Menus(app.PicDWG);
}

void Borra_Widgets_Seleccionados(Aplicacion& app) {
  // Undo is saved only after the deletion and redraw, so the saved state is the page without the
  // widgets.
  Borra_Widgets_Seleccionados(app.widgets);
  app.Controles().Etiquetas_ID(app.widgets.Lista_Widgets.count());
  app.Modelo_Widgets().Dibuja_WGD(0);
  app.Guarda_Deshacer(false, false);
  app.Controles().Texto_Panel1(u"");
  app.Controles().Actualiza_Menus(app.Lienzo_Activo());
  app.Edicion_Widgets().Gestiona_Propiedades_WGT();
}

void Retira_Seleccion(Aplicacion& app) {
  // The canvas editor drops its own selection first; then only the list of the current mode is
  // unmarked.
  app.Edicion_Lienzo().Retira_Seleccion();
  if (app.Modo_Widgets())
    Quita_Marcas(app.widgets.Lista_Widgets, app.widgets.Seleccion_Widgets,
                 [](Registro_Widget& w) { w.Seleccionado = 0; });
  else
    Quita_Marcas(app.modelo.Lista_Entidades, app.modelo.Seleccion_Entidades,
                 [](Entidad& e) { e.Seleccionada = 0; });
}

// ---- The commands ------------------------------------------------------------------------

Cortar_Pegar::Cortar_Pegar(Aplicacion& app, Portapapeles_Principal& portapapeles) : app_(app), pp_(portapapeles) {
  // Each command cancels a pending drawing before it works on the active canvas; the destructor
  // removes them by the same names.
  const std::pair<const char*, int16_t> comandos[] = {{"mnuCortar", kCortar}, {"mnuCopiar", kCopiar}, {"mnuPegar", kPegar}};
  for (const auto& [nombre, op] : comandos)
    app_.Comandos.Registra(nombre, [this, op = op] {
      app_.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
      Gestion_Portapapeles(op, app_.Lienzo_Activo());
    });
}

Cortar_Pegar::~Cortar_Pegar() {
  for (const char* nombre : {"mnuCortar", "mnuCopiar", "mnuPegar"}) app_.Comandos.Retira(nombre);
}

void Cortar_Pegar::Gestion_Portapapeles(int16_t operacion, Lienzo& lienzo) {
  // Any other operation, or a canvas of neither class, does nothing.
  if (operacion != kCopiar && operacion != kPegar && operacion != kCortar) return;
  if (lienzo.clase == Clase_Lienzo::PicPAN) {
    if (operacion == kPegar) Pega_Entidades();
    else Copia_Entidades(operacion == kCortar);
  } else if (lienzo.clase == Clase_Lienzo::PicDWG) {
    if (operacion == kPegar) Pega_Widgets();
    else Copia_Widgets(operacion == kCortar);
  }
}

void Cortar_Pegar::Prepara_Pegado() {
  if (app_.Modo_Widgets()) {
    // Widgets always advance; an entity buffer that is out of range or off the page blocks
    // pasting.
    Avanza_Widgets(app_.Portapapeles_Widgets);
  } else if (Avanza_Entidades(app_.Portapapeles_Entidades, app_.edicion, app_.vista) != Avance_Pegado::Hecho) {
    Pegado_Bloqueado = true;
  }
}

void Cortar_Pegar::Publica(int16_t tipo) {
  pp_.Actualiza_Portapapeles_Windows(tipo == 1 ? pp_.Formato_Portapapeles_PAN : pp_.Formato_Portapapeles_WGD, tipo);
  app_.Controles().Actualiza_Menus(app_.Lienzo_Activo());
}

void Cortar_Pegar::Copia_Entidades(bool cortar) {
  Modelo_Pagina& m = app_.modelo;
  // With nothing selected the previous buffer is kept as it is.
  if (m.Seleccion_Entidades.count() == 0) return;
  auto& buffer = app_.Portapapeles_Entidades;
  buffer.clear();
  // A new copy lifts any earlier block; Prepara_Pegado may set it again.
  Pegado_Bloqueado = false;
  buffer.reserve(m.Seleccion_Entidades.count());
  for (const int32_t j : m.Seleccion_Entidades)
    if (m.Lista_Entidades.valid(j)) buffer.add(m.Lista_Entidades[j]);
  if (cortar) {
    // For a cut, undo is saved before the selection is deleted.
    app_.Guarda_Deshacer(false, false);
    app_.Documento_Guardado(false);
  }
  // Advanced before publishing, so the first paste lands one step from the originals.
  Prepara_Pegado();
  if (cortar) app_.Edicion_Lienzo().Borra_Seleccion();
  Publica(1);
}

void Cortar_Pegar::Pega_Entidades() {
  // An empty or blocked buffer pastes nothing, and even the selection stays.
  if (app_.Portapapeles_Entidades.count() < 1 || Pegado_Bloqueado) return;
  Retira_Seleccion(app_);
  // The newest copy of any editor is pasted.
  pp_.m_cCV_ClipboardChanged();
  const px::List1<Entidad>& buffer = app_.Portapapeles_Entidades;
  Modelo_Pagina& m = app_.modelo;
  Estado_Edicion& ed = app_.edicion;
  Ventana_Principal* ventana = app_.servicios().ventana;
  const int32_t n = buffer.count();
  // The reload may have left nothing to paste: the page stays as it is.
  if (n == 0) return;
  // Every record added after index base is a pasted one; they are selected below.
  const int32_t base = m.Lista_Entidades.count();
  for (int32_t i = 1; i <= n; ++i) {
    // Each record is placed in the drawing slot, from which Agrega_Entidad adds it.
    ed.Entidad_Dibujo = buffer[i];
    Entidad& d = ed.Entidad_Dibujo;
    if (d.Tipo != 15) {
      Agrega_Entidad(m, ed, ventana, 0);
      continue;
    }
    const bool par = Par_Cilindro(buffer, i);
    // Without a partner the width stays 0 and the rebuild is not tried.
    int16_t w = par ? Ancho_Cilindro(buffer[i + 1]) : int16_t{0};
    if (par && Cilindro_Reconstruible(d, d.Puntos[0].X, d.Puntos[0].Y, d.Puntos[2].X, d.Puntos[2].Y, w)) {
      Dibuja_Cilindro(d, d.Puntos[0].X, d.Puntos[0].Y, d.Puntos[2].X, d.Puntos[2].Y, w, true, true, nullptr,
                      app_.vista);
      Marco_Desde_Cilindro(d, ed);
      Agrega_Entidad(m, ed, ventana, 0);
      // The body carries the symbol's last-member mark of the buffered body.
      m.Lista_Entidades[m.Lista_Entidades.count()].Fin_Grupo = buffer[i + 1].Fin_Grupo;
    } else {
      // Nothing to split (a part without its partner, or no outline to
      // rebuild): the records go in as they are.
      m.Lista_Entidades.add(d);
      Agrega_Tramo(m.Puntos_Ayuda, Puntos_De_Entidad(d, ed));
      // The partner goes in unchanged beside its first part.
      if (par) m.Lista_Entidades.add(buffer[i + 1]);
    }
    // The partner was consumed with its first part.
    if (par) ++i;
  }
  ed.Entidad_Dibujo.Seleccionada = 0;
  auto& sel = m.Seleccion_Entidades;
  sel.clear();
  // Only the new records, from base + 1 to the end, are selected, each marked -1.
  for (int32_t k = base + 1; k <= m.Lista_Entidades.count(); ++k) {
    m.Lista_Entidades[k].Seleccionada = -1;
    sel.add(k);
  }
  Dibuja_Pantalla(app_.ctx(), app_.PicPAN, false);
  int16_t tipo = 0;
  app_.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  app_.Documento_Guardado(false);
  // Advanced again after pasting so the next paste lands one more step on; if it cannot move,
  // Pegado_Bloqueado stops further pastes.
  Prepara_Pegado();
  pp_.Actualiza_Portapapeles_Windows(pp_.Formato_Portapapeles_PAN, 1);
  // The drawing tool returns to 0 after a paste.
  if (ventana) ventana->OptDibujo_Click(0, true);
  app_.Controles().Actualiza_Menus(app_.Lienzo_Activo());
  app_.Guarda_Deshacer(false, false);
}

void Cortar_Pegar::Copia_Widgets(bool cortar) {
  Pagina_Widgets& p = app_.widgets;
  if (p.Seleccion_Widgets.count() == 0) return;
  auto& buffer = app_.Portapapeles_Widgets;
  buffer.Vacia();
  for (const int32_t j : p.Seleccion_Widgets) {
    if (!p.Lista_Widgets.valid(j)) continue;
    Registro_Widget& w = p.Lista_Widgets[j];
    // The page's widget takes the Tag too; the document stays as saved.
    if (!cortar && Texto(w.Tag).empty()) Asigna_Texto(w.Tag, std::u16string(30, u'\0'));
    buffer.Agrega(w);
  }
  // For a cut, undo is saved before the widgets are deleted.
  if (cortar) app_.Guarda_Deshacer(false, false);
  Prepara_Pegado();
  if (cortar) Borra_Widgets_Seleccionados(app_);
  Publica(2);
}

void Cortar_Pegar::Pega_Widgets() {
  const Lista_Widgets_Propia& buffer = app_.Portapapeles_Widgets;
  if (buffer.count() < 1) return;
  Pagina_Widgets& p = app_.widgets;
  Retira_Seleccion(app_);
  // The index the first pasted widget will get; every index from here on is a pasted widget.
  const int32_t primero = p.Lista_Widgets.count() + 1;
  const int16_t pagina = Numero_Pagina_Documento(app_.Ruta_Documento);
  std::vector<std::pair<int16_t, int16_t>> cajas;  // old ID, new ID
  const int32_t n = buffer.count();
  for (int32_t k = 1; k <= n; ++k) {
    Libera_Textos(p.Plantilla_Widget);
    p.Plantilla_Widget = Copia_Widget(buffer[k]);
    Registro_Widget& t = p.Plantilla_Widget;
    const int16_t viejo = t.ID;
    // Each pasted widget takes a fresh ID; a button box's old and new IDs are kept for the buttons
    // below.
    t.ID = Siguiente_ID_Libre(p);
    if (t.Tipo == W_CAJA_BOTONES) cajas.emplace_back(viejo, t.ID);
    // Outside INT mode every pasted widget except buttons is given the page number as parent, or 0
    // when the document's name gives none.
    if (!app_.Modo_INT() && t.Tipo != W_BOTON) t.Padre = pagina >= 0 ? pagina : int16_t{0};
    Actualiza_propiedades_pegado(t, app_.Modo_INT());
    // Adds the template, now holding the adapted copy, to the page.
    Anade_Widget(app_);
  }
  // Each pasted button follows its pasted box, mapped once.
  for (int32_t i = primero; i <= p.Lista_Widgets.count(); ++i) {
    Registro_Widget& w = p.Lista_Widgets[i];
    if (w.Tipo != W_BOTON) continue;
    for (const auto& [viejo, nuevo] : cajas)
      if (w.Padre == viejo) {
        w.Padre = nuevo;
        break;
      }
  }
  p.Plantilla_Widget.Seleccionado = 0;
  p.Seleccion_Widgets.clear();
  for (int32_t i = primero; i <= p.Lista_Widgets.count(); ++i) {
    p.Lista_Widgets[i].Seleccionado = -1;
    p.Seleccion_Widgets.add(i);
  }
  app_.Modelo_Widgets().Dibuja_WGD(0);
  Prepara_Pegado();
  pp_.Actualiza_Portapapeles_Windows(pp_.Formato_Portapapeles_WGD, 2);
  // Mantener_Seleccion is true only for the duration of the OptWidget_Click(0) call.
  app_.Mantener_Seleccion = true;
  app_.Edicion_Widgets().OptWidget_Click(0);
  app_.Mantener_Seleccion = false;
  app_.Controles().Actualiza_Menus(app_.Lienzo_Activo());
  app_.Guarda_Deshacer(false, false);
}

}  // namespace pic

/*
 * Carries out the edit, arrange, grid, zoom and view commands of the main window and registers
 * each under its menu item name in app.Comandos. Most commands first cancel a pending canvas
 * drawing, then act on the entity page or the widget page according to Modo_Widgets, redraw that
 * page and refresh its properties and menus. When the document changed, they mark it unsaved and
 * push an undo step, through Fin_Edicion or Guarda_Deshacer. Selection is kept twice, as marks on
 * each record and as a 1-based index list, and every step that moves records rebuilds the list
 * from the marks. Canvas popup items only forward to their main-menu twins by name.
 */
#include "mainwindow/Comandos_Edicion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/Aplicacion.h"
#include "clipboard/Cortar_Pegar.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Vista.h"

namespace pic {

namespace {

// The selection list rebuilt from the marks, in list order.
template <typename T, typename Marca>
void Reconstruye_Seleccion(const px::List1<T>& lista, px::List1<int32_t>& seleccion, Marca marcado) {
  // The list is 1-based, so indices run from 1 to count; clearing first means no stale index from
  // an earlier order survives.
  seleccion.clear();
  for (int32_t i = 1; i <= lista.count(); ++i)
    if (marcado(lista[i])) seleccion.add(i);
}

// Any nonzero mark counts as selected; Selecciona_Todo writes -1.
bool Entidad_Marcada(const Entidad& e) { return e.Seleccionada != 0; }
bool Widget_Marcado(const Registro_Widget& w) { return w.Seleccionado != 0; }

// The list in its new stacking order: unselected then selected (front), or
// selected then unselected (back), each group in list order. The records
// are moved, not copied.
template <typename T, typename Marca>
void Reordena(px::List1<T>& lista, bool frente, Marca marcado) {
  // std::stable_partition puts the elements whose predicate holds first and keeps order inside
  // each group. Example with marks S,U,S,U at positions 1 to 4: to the front gives U2,U4,S1,S3, to
  // the back gives S1,S3,U2,U4.
  std::stable_partition(lista.begin(), lista.end(),
                        [&](const T& r) { return frente ? !marcado(r) : marcado(r); });
}

// Shared tail of the commands that change the document: the unsaved mark, then an undo step taken
// from the state just reached.
void Fin_Edicion(Aplicacion& app) {
  app.Documento_Guardado(false);
  app.Guarda_Deshacer(false, false);
}

}  // namespace

void Ordena_Seleccion(Aplicacion& app, bool frente) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  if (!app.Modo_Widgets()) {
    auto& m = app.modelo;
    Reordena(m.Lista_Entidades, frente, Entidad_Marcada);
    // The reorder moved the records, so the old indices no longer point at the selected ones; the
    // list is rebuilt from the marks that travelled with them.
    Reconstruye_Seleccion(m.Lista_Entidades, m.Seleccion_Entidades, Entidad_Marcada);
    Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
  } else {
    auto& w = app.widgets;
    // Rebuilt before the check as well, so a refused move returns with the selection matching the
    // unchanged list.
    Reconstruye_Seleccion(w.Lista_Widgets, w.Seleccion_Widgets, Widget_Marcado);
    // The records hold their texts by handle: the proposal is a shallow
    // reordering of the same records, which take its place only when allowed.
    px::List1<Registro_Widget> propuesta = w.Lista_Widgets;
    Reordena(propuesta, frente, Widget_Marcado);
    // 1 asks for the front, 2 for the back. A refusal returns before the redraw, the unsaved mark
    // and the undo step, leaving the page as it was.
    if (!app.Edicion_Widgets().Autoriza_Movimiento_WGD(frente ? 1 : 2, propuesta)) return;
    w.Lista_Widgets = std::move(propuesta);
    Reconstruye_Seleccion(w.Lista_Widgets, w.Seleccion_Widgets, Widget_Marcado);
    app.Modelo_Widgets().Dibuja_WGD(0);
  }
  Fin_Edicion(app);
}

// Snaps each selected widget's position to the grid and, when tamano is set, its size too, so both
// edges fall on grid lines. On the entity page the command does nothing.
void Ajusta_Rejilla(Aplicacion& app, bool tamano) {
  if (!app.Modo_Widgets()) return;
  auto& w = app.widgets;
  const double g = Rejilla_Efectiva(app.ctx());
  struct Nuevo {
    int32_t i, x, y, sx, sy;
  };
  std::vector<Nuevo> nuevos;
  // Every result is checked before any record changes.
  for (int32_t k = 1; k <= w.Seleccion_Widgets.count(); ++k) {
    const int32_t i = w.Seleccion_Widgets[k];
    // Indices that no longer name a record are skipped, not treated as an error.
    if (!w.Lista_Widgets.valid(i)) continue;
    const auto& r = w.Lista_Widgets[i];
    // Column and row of the nearest grid point, rounded by redondea_par. Example with g 10, X 23,
    // SX 47: c is 2, so x is 20; with tamano, l is redondea_par(4.7 + 2) = 7 and sx is (7 - 2) *
    // 10 + 1 = 51.
    const double c = redondea_par(r.X / g), f = redondea_par(r.Y / g);
    Nuevo n{i, 0, 0, r.SX, r.SY};
    const double x = c * g, y = f * g;
    double sx = r.SX, sy = r.SY;
    if (tamano) {
      const double l = redondea_par(r.SX / g + c), t = redondea_par(r.SY / g + f);
      sx = (l - c) * g + 1;
      sy = (t - f) * g + 1;
    }
    for (double v : {x, y, sx, sy})
      if (v < -32768 || v > 32767) return;
    n.x = static_cast<int32_t>(x), n.y = static_cast<int32_t>(y);
    n.sx = static_cast<int32_t>(sx), n.sy = static_cast<int32_t>(sy);
    nuevos.push_back(n);
  }
  // Written only after every selected widget passed, so the command changes all of them or none.
  for (const auto& n : nuevos) {
    auto& r = w.Lista_Widgets[n.i];
    r.X = n.x, r.Y = n.y, r.SX = n.sx, r.SY = n.sy;
  }
  app.Modelo_Widgets().Dibuja_WGD(0);
  app.Edicion_Widgets().Gestiona_Propiedades_WGT();
  app.Guarda_Deshacer(false, false);
  app.Controles().Actualiza_Menus(app.Lienzo_Activo());
  app.Documento_Guardado(false);
}

void Selecciona_Todo(Aplicacion& app) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  if (!app.Modo_Widgets()) {
    auto& m = app.modelo;
    for (auto& e : m.Lista_Entidades) e.Seleccionada = -1;
    Reconstruye_Seleccion(m.Lista_Entidades, m.Seleccion_Entidades, Entidad_Marcada);
    Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
    int16_t tipo = 0;
    app.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  } else {
    auto& w = app.widgets;
    for (auto& r : w.Lista_Widgets) r.Seleccionado = -1;
    Reconstruye_Seleccion(w.Lista_Widgets, w.Seleccion_Widgets, Widget_Marcado);
    app.Modelo_Widgets().Dibuja_WGD(0);
    app.Edicion_Widgets().Gestiona_Propiedades_WGT();
  }
  // Selecting changes no content, so, unlike the editing commands, it neither marks the document
  // unsaved nor keeps an undo step.
  app.Controles().Actualiza_Menus(app.Lienzo_Activo());
}

void Borra_Todo(Aplicacion& app) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  if (!app.Modo_Widgets()) {
    auto& m = app.modelo;
    // Symbols and help points go with the entities; the page record itself is left as it is.
    m.Lista_Entidades.clear();
    m.Seleccion_Entidades.clear();
    m.Lista_Simbolo.clear();
    m.Puntos_Ayuda.clear();
    Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
    int16_t tipo = -1;
    app.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  } else {
    auto& w = app.widgets;
    w.Vacia_Lista();
    // With no widgets left, no ID labels are needed; the template for the next widget gets the
    // first free ID and, for a button, the highest button-box ID as parent.
    app.Controles().Etiquetas_ID(0);
    w.Plantilla_Widget.ID = Siguiente_ID_Libre(w);
    if (w.Plantilla_Widget.Tipo == W_BOTON) w.Plantilla_Widget.Padre = Mayor_ID_Caja_Botones(w);
    app.Modelo_Widgets().Dibuja_WGD(0);
    app.Edicion_Widgets().Gestiona_Propiedades_WGT();
  }
  app.Controles().Actualiza_Menus(app.Lienzo_Activo());
  // The undo step is taken from the emptied page, so the clearing itself can be undone.
  Fin_Edicion(app);
}

namespace {
void Tras_Transformar(Aplicacion& app) {
  app.Documento_Guardado(false);
  Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
  int16_t tipo = 0;
  app.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  app.Guarda_Deshacer(false, false);
}
}  // namespace

// The fixed modes 1 to 5 come from the table below and pass angle 0; the custom rotation calls
// Gira_Seleccion with mode 6 and its own angle.
void Transforma_Seleccion(Aplicacion& app, int16_t modo) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  // A refused transform changed nothing: the page stays saved and no undo step is kept.
  if (app.Edicion_Lienzo().Gira_Seleccion(modo, 0.0f)) Tras_Transformar(app);
}

void Voltea_Seleccion(Aplicacion& app, bool horizontal) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  if (app.Edicion_Lienzo().Voltea_Seleccion(horizontal)) Tras_Transformar(app);
}

void Zoom(Aplicacion& app, bool acercar) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  Cambia_Zoom(app.ctx(), acercar);
  // Both branches pass the flag that Redibuja in Dialogos calls mantiene_xor, set, and draw on the
  // active canvas rather than on PicPAN.
  if (app.Modo_Widgets())
    app.Modelo_Widgets().Dibuja_WGD(1);
  else
    Dibuja_Pantalla(app.ctx(), app.Lienzo_Activo(), true);
  app.Controles().Actualiza_Menus(app.Lienzo_Activo());
}

bool Etiqueta_ID_Visible(const Pagina_Widgets& p, int32_t i, bool etiquetas) {
  if (!etiquetas || !p.Lista_Widgets.valid(i)) return false;
  // Widgets with ID 0 or below show a label only while the page is in Modo_INT.
  return p.Lista_Widgets[i].ID > 0 || p.Modo_INT;
}

void Conmuta_Rejilla(Aplicacion& app) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  Controles_Principal& c = app.Controles();
  Lienzo& lienzo = app.Lienzo_Activo();
  if (!c.Menu_Marcado("mnuRejilla")) {
    // Only the dots are added: nothing else is redrawn.
    c.Marca_Menu("mnuRejilla", true);
    // Panel 2 belongs to the grid, and forced coordinates are offered only while the grid is on.
    c.Habilita_Panel(2, true);
    c.Habilita_Menu("mnuForzCoor", true);
    Dibuja_Rejilla(app.ctx(), lienzo);
    c.Refresca_Lienzo(lienzo);
    return;
  }
  // Turning the grid off also turns off forced coordinates and their panel 3, since their menu is
  // disabled along with the grid.
  c.Marca_Menu("mnuRejilla", false);
  c.Marca_Menu("mnuForzCoor", false);
  c.Habilita_Menu("mnuForzCoor", false);
  c.Habilita_Panel(2, false);
  c.Habilita_Panel(3, false);
  // The dots are removed only by redrawing the whole page.
  if (app.Modo_Widgets()) {
    app.Modelo_Widgets().Dibuja_WGD(0);
    app.Edicion_Widgets().Gestiona_Propiedades_WGT();
  } else {
    Dibuja_Pantalla(app.ctx(), lienzo, false);
    int16_t tipo = 0;
    app.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  }
  c.Actualiza_Menus(lienzo);
}

void Conmuta_Coordenadas_Forzadas(Aplicacion& app) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  Controles_Principal& c = app.Controles();
  const bool marcado = c.Menu_Marcado("mnuForzCoor");
  // Panel 3 follows the new state of the forced-coordinates check.
  c.Habilita_Panel(3, !marcado);
  c.Marca_Menu("mnuForzCoor", !marcado);
}

void Conmuta_Etiquetas_ID(Aplicacion& app) {
  Controles_Principal& c = app.Controles();
  const bool marcado = !c.Menu_Marcado("mnuIDWidget");
  c.Marca_Menu("mnuIDWidget", marcado);
  // Every label slot is visited; slots past the last widget fail valid in Etiqueta_ID_Visible and
  // are hidden.
  for (int32_t i = 1; i <= c.Numero_Label_ID(); ++i) c.Muestra_Label_ID(i, Etiqueta_ID_Visible(app.widgets, i, marcado));
}

void Conmuta_Seleccion_Inteligente(Aplicacion& app) {
  Controles_Principal& c = app.Controles();
  const bool marcado = !c.Menu_Marcado("mnuInteliSel");
  c.Marca_Menu("mnuInteliSel", marcado);
  app.Seleccion_Inteligente = marcado;
}

namespace {

// A command of the edit, drawing and view menus: its item name and what it
// does to the application.
struct Comando_Edicion {
  const char* nombre;
  // A plain function pointer, so the captureless lambdas of the table convert to it and the table
  // can be constexpr.
  void (*accion)(Aplicacion&);
};

// Layout of the selected widgets (they do not end a drawing in progress),
// arrangement, selection, transform and view switches.
constexpr Comando_Edicion kComandos_Edicion[] = {
    {"mnuIzquierda", [](Aplicacion& a) { a.Modelo_Widgets().Alinea_Widgets(1); }},
    {"mnuCentro", [](Aplicacion& a) { a.Modelo_Widgets().Alinea_Widgets(2); }},
    {"mnuDerecha", [](Aplicacion& a) { a.Modelo_Widgets().Alinea_Widgets(3); }},
    {"mnuSuperior", [](Aplicacion& a) { a.Modelo_Widgets().Alinea_Widgets(4); }},
    {"mnuMedio", [](Aplicacion& a) { a.Modelo_Widgets().Alinea_Widgets(5); }},
    {"mnuInferior", [](Aplicacion& a) { a.Modelo_Widgets().Alinea_Widgets(6); }},
    {"mnuAncho", [](Aplicacion& a) { a.Modelo_Widgets().Iguala_Tamano_Widgets(1); }},
    {"mnuAlto", [](Aplicacion& a) { a.Modelo_Widgets().Iguala_Tamano_Widgets(2); }},
    {"mnuAmbos", [](Aplicacion& a) { a.Modelo_Widgets().Iguala_Tamano_Widgets(3); }},
    {"mnuEHIgualar", [](Aplicacion& a) { a.Modelo_Widgets().Espacia_Widgets(1, 1); }},
    {"mnuEHAumentar", [](Aplicacion& a) { a.Modelo_Widgets().Espacia_Widgets(1, 2); }},
    {"mnuEHDisminuir", [](Aplicacion& a) { a.Modelo_Widgets().Espacia_Widgets(1, 3); }},
    {"mnuEHQuitar", [](Aplicacion& a) { a.Modelo_Widgets().Espacia_Widgets(1, 4); }},
    {"mnuEVIgualar", [](Aplicacion& a) { a.Modelo_Widgets().Espacia_Widgets(2, 1); }},
    {"mnuEVAumentar", [](Aplicacion& a) { a.Modelo_Widgets().Espacia_Widgets(2, 2); }},
    {"mnuEVDisminuir", [](Aplicacion& a) { a.Modelo_Widgets().Espacia_Widgets(2, 3); }},
    {"mnuEVQuitar", [](Aplicacion& a) { a.Modelo_Widgets().Espacia_Widgets(2, 4); }},
    {"mnuHorizontalmente", [](Aplicacion& a) { a.Modelo_Widgets().Centra_Widgets(1); }},
    {"mnuVerticalmente", [](Aplicacion& a) { a.Modelo_Widgets().Centra_Widgets(2); }},
    {"mnuAjRejilla", [](Aplicacion& a) { Ajusta_Rejilla(a, true); }},
    {"mnuAlRejilla", [](Aplicacion& a) { Ajusta_Rejilla(a, false); }},
    {"mnuFrente", [](Aplicacion& a) { Ordena_Seleccion(a, true); }},
    {"mnuFondo", [](Aplicacion& a) { Ordena_Seleccion(a, false); }},
    {"mnuSeleccionar", [](Aplicacion& a) { Selecciona_Todo(a); }},
    {"mnuBorrarSel",
     [](Aplicacion& a) {
       // Deletion cancels the pending drawing here because Borra_Widgets_Seleccionados and
       // Borra_Seleccion are called directly, not through the functions above.
       a.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
       if (a.Modo_Widgets())
         Borra_Widgets_Seleccionados(a);
       else
         a.Edicion_Lienzo().Borra_Seleccion();
     }},
    {"mnuBorrarTodo", [](Aplicacion& a) { Borra_Todo(a); }},
    {"mnuExpandir", [](Aplicacion& a) { Transforma_Seleccion(a, 1); }},
    {"mnuContraer", [](Aplicacion& a) { Transforma_Seleccion(a, 2); }},
    {"mnu180", [](Aplicacion& a) { Transforma_Seleccion(a, 3); }},
    {"mnuHorario", [](Aplicacion& a) { Transforma_Seleccion(a, 4); }},
    {"mnuAntihorario", [](Aplicacion& a) { Transforma_Seleccion(a, 5); }},
    {"mnuVoltearH", [](Aplicacion& a) { Voltea_Seleccion(a, true); }},
    {"mnuVoltearV", [](Aplicacion& a) { Voltea_Seleccion(a, false); }},
    {"mnuZoomMas", [](Aplicacion& a) { Zoom(a, true); }},
    {"MnuZoomMenos", [](Aplicacion& a) { Zoom(a, false); }},
    {"mnuRejilla", [](Aplicacion& a) { Conmuta_Rejilla(a); }},
    {"mnuForzCoor", [](Aplicacion& a) { Conmuta_Coordenadas_Forzadas(a); }},
    {"mnuIDWidget", [](Aplicacion& a) { Conmuta_Etiquetas_ID(a); }},
    {"mnuInteliSel", [](Aplicacion& a) { Conmuta_Seleccion_Inteligente(a); }},
};

// The canvas popup: each item runs its main-menu twin and nothing else.
constexpr std::pair<const char*, const char*> kPopup_Lienzo[] = {
    {"mnuEPCortar", "mnuCortar"},           {"mnuEPCopiar", "mnuCopiar"},
    {"mnuEPPegar", "mnuPegar"},             {"mnuEPFrente", "mnuFrente"},
    {"mnuEPFondo", "mnuFondo"},             {"mnuEPBorrar", "mnuBorrarSel"},
    {"mnuEPExpandir", "mnuExpandir"},       {"mnuEPContraer", "mnuContraer"},
    {"mnuEP180", "mnu180"},                 {"mnuEPHorario", "mnuHorario"},
    {"mnuEPAntihorario", "mnuAntihorario"}, {"mnuEPPersonalizado", "mnuPersonalizado"},
    {"mnuEPVoltearH", "mnuVoltearH"},       {"mnuEPVoltearV", "mnuVoltearV"},
    {"mnuEPZoomMas", "mnuZoomMas"},         {"mnuEPZoomMenos", "MnuZoomMenos"},
};

}  // namespace

void Registra_Comandos_Edicion(Aplicacion& app) {
  Aplicacion* a = &app;
  // Each command keeps a pointer to the application that holds app.Comandos, so the registry does
  // not outlive it.
  for (const Comando_Edicion& c : kComandos_Edicion) app.Comandos.Registra(c.nombre, [a, f = c.accion] { f(*a); });
  // The twin's name is looked up when the item runs, not now, so a twin registered later still
  // works; each twin key, MnuZoomMenos included, must match its registered spelling exactly.
  for (const auto& [item, gemelo] : kPopup_Lienzo) app.Comandos.Registra(item, [a, g = gemelo] { a->Comandos.Ejecuta(g); });
}

}  // namespace pic

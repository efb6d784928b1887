// The arrangement, selection, transform and view commands of the edit and
// drawing menus, over the application state, and their registration in the
// command table under the menu items' names (the canvas popup's items run
// their main-menu twins by name). No Qt.
#pragma once
#include <cstdint>

namespace pic {

class Aplicacion;
struct Pagina_Widgets;

// Stacking order of the selection on the active canvas: `frente` puts the
// selected records after the others, else before; both groups keep their
// order. A widget order the stacking check refuses changes nothing.
void Ordena_Seleccion(Aplicacion& app, bool frente);

// Widget canvas only: every selected widget's position (and with `tamano`
// its last column and row too) moved onto the grid. Nothing changes when a
// result would leave the 16-bit range.
void Ajusta_Rejilla(Aplicacion& app, bool tamano);

// Every record of the active canvas selected; no undo snapshot.
void Selecciona_Todo(Aplicacion& app);

// Empties the active page without asking; undoable.
void Borra_Todo(Aplicacion& app);

// Scale or rotate (Gira_Seleccion modes 1 to 5) or mirror the entity
// selection, then redraw, page grid and one snapshot.
void Transforma_Seleccion(Aplicacion& app, int16_t modo);
void Voltea_Seleccion(Aplicacion& app, bool horizontal);

// One zoom step in or out on the active canvas.
void Zoom(Aplicacion& app, bool acercar);

// Identifier label `i` of the widget canvas is shown: labels on, `i` names a
// widget of the list, and that widget has an identifier or the page is in
// INT mode.
bool Etiqueta_ID_Visible(const Pagina_Widgets& p, int32_t i, bool etiquetas);

// The view switches. The grid is shown while `mnuRejilla` is checked (status
// panel 2 enabled); forced coordinates while `mnuForzCoor` is (panel 3).
// Switching the grid off also switches forced coordinates off.
void Conmuta_Rejilla(Aplicacion& app);
void Conmuta_Coordenadas_Forzadas(Aplicacion& app);
// Identifier labels on or off: the check of `mnuIDWidget` inverted and every
// loaded label shown by Etiqueta_ID_Visible. Ends no drawing.
void Conmuta_Etiquetas_ID(Aplicacion& app);
// Smart selection on or off (`Seleccion_Inteligente` follows the check of
// `mnuInteliSel`). Ends no drawing.
void Conmuta_Seleccion_Inteligente(Aplicacion& app);

// Registers the commands above, the layout items and the popup's items.
void Registra_Comandos_Edicion(Aplicacion& app);

}  // namespace pic

// Selecting widgets on the widget canvas and the stacking rules of a widget
// page. Editor core, no Qt.
#pragma once
#include <cstdint>

#include "List1.h"
#include "widgets/Redibujo_WGD.h"

namespace pic {

// Shift state bits of the pointer events.
inline constexpr int16_t kShiftCtrl = 2;

// Handle half-size in pixels: 3 at zoom levels 1, 2 and 4, else 0.
int32_t Medio_Asa(int16_t nivel_zoom);

// The selection click on widget `indice` (1..count): it becomes selected and
// its four handles are drawn; a widget not selected before joins
// Seleccion_Widgets and becomes Widget_Referencia (0 beyond the 16-bit
// range); with Ctrl (`shift` bit 2) a widget selected before is unselected,
// the selection rebuilt in list order and the page redrawn; then the menus
// and status panel 1 (count and wording, empty without selection). Nothing
// for an index that names no widget. With `reordena` false the Ctrl step
// (rebuild and redraw), the menus and the panel are left to the caller, which
// does them once after a run of calls: with Ctrl no handles are drawn then
// (the redraw draws them).
void Selecciona_Widget(const Contexto_Widgets& w, Servicios_Pagina_Widgets& s, int16_t shift, Lienzo& lienzo,
                       int32_t indice, bool reordena = true);

// The menus and status panel 1 for the selection as it stands.
void Anuncia_Seleccion_Widgets(const Contexto_Widgets& w, Servicios_Pagina_Widgets& s, Lienzo& lienzo);

// Rebuilds Seleccion_Widgets from the Seleccionado flags, in list order.
void Reconstruye_Seleccion_Widgets(Pagina_Widgets& p);

// The handles of widget `r`: squares of side 2h + 1 on its four corners,
// white outline filled with the highlight colour, in copy pen; the canvas's
// drawing settings are restored afterwards.
void Dibuja_Asas_Widget(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);

// Whether the page may take the proposed order (1 selection to the front,
// 2 to the back); a refusal shows message 34. Seleccion_Widgets names the
// selected widgets of the current list.
bool Autoriza_Movimiento_WGD(const Contexto_Widgets& w, int16_t direccion, const px::List1<Registro_Widget>& propuesta);

}  // namespace pic

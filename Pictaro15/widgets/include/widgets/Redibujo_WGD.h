// The widget page redraw and the layout commands on the widget selection.
#pragma once
#include <cstdint>
#include <string>

#include "widgets/Dibujo_Widgets.h"
#include "widgets/Servicios_Widgets.h"

namespace pic {

// Redraws the whole widget page on `lienzo`: the texts file brought up to
// date, the canvas cleared to the page colour, every widget in list order
// (copy pen, its kind's drawing, its marks when selected, its label), the
// grid dots when shown, the final mode (XOR with `mantiene_xor` or a widget
// tool chosen, copy pen otherwise) and the cursor cross back at the widget
// canvas's last pointer position.
void Dibuja_WGD(const Contexto_Widgets& w, Servicios_Pagina_Widgets& s, Lienzo& lienzo, bool mantiene_xor);

// The caption of a widget's identifier label: " W = n " or, on DEF pages, " ID = n ".
std::u16string Leyenda_Label_ID(const Pagina_Widgets& p, int16_t id);

// Layout of the selected widgets (page units). Each answers whether it may
// change records at all: same size answers false for a reference that is no
// widget; the others always true.
void Alinea_Seleccion(Pagina_Widgets& p, int16_t modo);
bool Iguala_Tamano_Seleccion(Pagina_Widgets& p, int16_t modo);
void Espacia_Seleccion(Pagina_Widgets& p, int16_t eje, int16_t modo, int32_t rejilla);
void Centra_Seleccion(Pagina_Widgets& p, int16_t modo);

}  // namespace pic

// The view of the active canvas: zoom level and factors, the scroll buttons'
// ranges, grid dots, the editor's XOR cursor cross, snapping of the pointer
// to the grid or to the drawing-aid points, the CNC text row and column in
// the status bar, and moving the system pointer.
#pragma once
#include <cstdint>

namespace pic {

struct Contexto_Dibujo;
struct Lienzo;

// Page size in page units of a canvas: 641 x 336 (page canvas), 641 x 433
// (widget canvas), 0 x 0 otherwise.
void Tamano_Pagina(const Lienzo& lienzo, int32_t& ancho, int32_t& alto);

// Zooms the active canvas in or out by one level.
void Cambia_Zoom(Contexto_Dibujo& ctx, bool acercar);
// Factor_Zoom of the level for the canvas.
void Calcula_Factor_Zoom(Contexto_Dibujo& ctx, const Lienzo& lienzo);

// The grid size actually used: the setting limited to 2..300.
int32_t Rejilla_Efectiva(const Contexto_Dibujo& ctx);

void Dibuja_Rejilla(Contexto_Dibujo& ctx, Lienzo& lienzo);
// Draws the cross at canvas point (x, y) in XOR mode; a second call at the
// same point takes it away.
void Dibuja_Cursor(Contexto_Dibujo& ctx, int32_t x, int32_t y, Lienzo& lienzo);
// Erases the cross, snaps (x, y), shows the text row and column, draws the cross.
void Ajusta_Cursor(Contexto_Dibujo& ctx, float& x, float& y, Lienzo& lienzo);
// Moves the system pointer to canvas point (x, y).
void Situa_Puntero(Contexto_Dibujo& ctx, int16_t x, int16_t y, const Lienzo& lienzo);

}  // namespace pic

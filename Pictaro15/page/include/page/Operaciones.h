// Operations of the page model. Each keeps Lista_Entidades, the selection and
// Puntos_Ayuda in step as the others expect; none of them reports anything
// except the moves, which refuse a move that would not fit the records.
#pragma once
#include <cstdint>

#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"

namespace pic {

struct Contexto_Dibujo;
struct Estado_Vista;
struct Lienzo;
class Ventana_Principal;

// Appearance of a new entity from the page defaults.
void Inicia_Entidad(Registro_Entidad& r, const Registro_Pagina_PAN& pagina);

// Empties the page: defaults, language, zoom level 1, empty lists, caption,
// select tool, redraw. `activo` is the active canvas (zoomed out), `ctx.PicPAN`
// the page canvas.
void Nueva_Pantalla(Contexto_Dibujo& ctx, Lienzo& activo);

// Appends Entidad_Dibujo (or the symbol being inserted for tool 4 or a
// nonzero `simbolo`, or the two records of a filled cylinder) with its
// drawing-aid points; the members of the symbol being inserted get none.
void Agrega_Entidad(Modelo_Pagina& m, Estado_Edicion& ed, Ventana_Principal* ventana, int16_t simbolo = 0);

// Splits a filled cylinder (full outline 0..151 in `origen`) into its first
// part (outline 100..151, Tamano 1) and second part (0..100, Tamano 2).
// `origen` may be `parte1`.
void Divide_Cilindro(const Registro_Entidad& origen, Registro_Entidad& parte1, Registro_Entidad& parte2);

// Rewrites the run of an entity changed in place. `cambio` 1: one vertex
// more, 2: one fewer, other: same count (point lists only).
void Actualiza_Puntos_Entidad(Modelo_Pagina& m, const Registro_Entidad& nuevo, const Registro_Entidad& anterior,
                              int16_t cambio, Estado_Edicion& ed);

// Deletes every marked entity and the runs of the page's own ones. `cuenta`
// is what the caller believes; the records' marks decide.
void Borra_Entidades(Modelo_Pagina& m, int32_t cuenta, Estado_Edicion& ed);

// Appends a copy of Lista_Entidades(indice) to Lista_Simbolo and Copia_Simbolo.
void Agrega_Entidad_Simbolo(Modelo_Pagina& m, int32_t indice);

// Moves the symbol being inserted: place mode (`colocar`) puts each member's
// insertion point on (x, y); offset mode puts the unmoved copy at (x, y).
// Returns false, changing nothing, when a coordinate would not fit.
bool Desplaza_Simbolo(Modelo_Pagina& m, int16_t x, int16_t y, bool colocar, Estado_Edicion& ed);

// Moves the selection by (dx, dy) canvas pixels at the zoom `factor`.
// Returns false, changing nothing, when a coordinate would not fit.
bool Desplaza_Seleccion(Modelo_Pagina& m, int16_t dx, int16_t dy, float factor_x, float factor_y,
                        Estado_Edicion& ed);

// Places a text's far corner from its measured extent: P1 = P0 + Factor_Zoom
// x extent, halves to even (only x, only y, or both). An empty text is not
// measured: the corner is P0. The corner is written saturated to 16 bits;
// the result tells whether it fitted.
bool Coloca_Esquina_Texto(Estado_Vista& vista, Registro_Entidad& e, bool x = true, bool y = true);

// Rebuilds Seleccion_Entidades in ascending order from the records' marks.
void Reconstruye_Seleccion(Modelo_Pagina& m);

// After loading: arc geometry, text extents and every record's run.
void Prepara_Entidades_Cargadas(Contexto_Dibujo& ctx, Lienzo* lienzo);

// `lista` points at element 0 of a list; the records are 1..n.
// Editor-only types to file types on a copy of the list.
void Convierte_Tipos_Guardar(Registro_Entidad* lista, int32_t n);
// Recognises ellipses and cylinders among decoded records 1..cuenta.
void Reconoce_Formas(Registro_Entidad* lista, int32_t cuenta, Estado_Edicion& ed);
bool Reconoce_Forma(Registro_Entidad& r, int32_t indice, int32_t cuenta, Registro_Entidad* lista,
                    Estado_Edicion& ed);

}  // namespace pic

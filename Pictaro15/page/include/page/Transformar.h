// Rotating, scaling and mirroring the selected entities of the page.
//
// Both commands compute every changed record first and change nothing at
// all (records, drawing-aid points, Documento_Guardado) when any value to be
// written would leave the signed 16-bit range; they then return false.
// Texts and inserted-symbol members are never turned or resized; a mirror
// moves an inserted symbol to the mirrored place of its insertion point.
#pragma once
#include <cstdint>
#include <vector>

#include "page/Modelo_Pagina.h"
#include "render/Contornos.h"

namespace pic {

struct Contexto_Dibujo;

// Results of Transforma_Entidad (and of rebuilding an arc).
inline constexpr int16_t kTransformada = 0;  // the record was rewritten
inline constexpr int16_t kDegenerada = 1;    // nothing sound to rebuild: keep the entity as it was
inline constexpr int16_t kFueraDeRango = 2;  // a value would not fit its 16-bit field

// The centre of the extent of the selected entities (inserted-symbol members
// included), in whole page units; (0, 0) when no point counts (an empty
// selection, texts alone).
void Extension_Seleccion(const Modelo_Pagina& m, float& cx, float& cy);

// The defining points of `r`, the entity at selection position `posicion`,
// relative to (cx, cy). A filled cylinder's first part is followed by the
// points 0 to L - 1 of its second part, read at the next selection position.
// Texts and symbols leave `lista` untouched.
void Puntos_Relativos(const Modelo_Pagina& m, const Registro_Entidad& r, float cx, float cy,
                      std::vector<PuntoF>& lista, int32_t posicion);

// Applies `matriz` to `lista` and writes the points back into `r` (and, for
// a filled cylinder, rebuilds `cuerpo`, its second part), rebuilding the
// outline of ellipses and cylinders. An arc's derived fields are left to the
// caller (Reconstruye_Arco).
int16_t Transforma_Entidad(Contexto_Dibujo& ctx, const Matriz2& matriz, Registro_Entidad& r, float cx, float cy,
                           std::vector<PuntoF>& lista, Registro_Entidad* cuerpo);

// The derived fields of an arc through the page points a, b (its ends) and c
// (on the arc), computed as the arc tool does at the current zoom; P0 and P2
// repeat the two ends. kDegenerada when the points define no circle.
int16_t Reconstruye_Arco(Contexto_Dibujo& ctx, Registro_Entidad& e, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                         int32_t cx, int32_t cy);

// modo 1 expand, 2 contract (by `Factor_Escala`, used within 1 to 1000),
// 3 half turn, 4 quarter clockwise, 5 quarter anticlockwise, 6 `angulo`
// degrees (anticlockwise on the canvas). About the centre of the selection.
bool Gira_Seleccion(Contexto_Dibujo& ctx, int16_t modo, float angulo, float Factor_Escala);

// `direccion` nonzero mirrors left to right about the selection's greatest x,
// 0 top to bottom about its greatest y.
bool Voltea_Seleccion(Contexto_Dibujo& ctx, int16_t direccion);

}  // namespace pic

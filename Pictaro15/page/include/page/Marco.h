// Defining points, angle and frame of rotated ellipses and cylinders.
// Ellipse: P0..P3 = outline points 0, 25, 50, 75. Cylinder: P0..P3 = outline
// points 150, 151, 0, 75. First record of a split filled cylinder: P0, P1 =
// its points 50, 51. The frame is four corners (1..4, 2 and 4 opposite) and
// the centre (5).
#pragma once
#include <array>
#include <cstdint>

#include "page/Estado_Edicion.h"
#include "px15/Registros.h"

namespace pic {

// Elements 1..5 are used; element 0 is there so the indexes read as written.
using Marco = std::array<Punto32, 6>;

// The frame from the record's P0..P3. Nonzero lengths replace the axis
// lengths, keeping the directions and the centre (during a stretch the centre
// kept in `edicion.Centro_Marco`).
void Calcula_Marco(const Registro_Entidad& r, Marco& marco, int16_t largo1, int16_t largo2, Estado_Edicion& edicion);

// The two axis lengths, when `pedido` and both are nonzero.
void Dimensiones_Marco(float& largo1, float& largo2, const Registro_Entidad& r, bool pedido);

void Marco_Desde_Elipse(Registro_Entidad& r, const Estado_Edicion& edicion);
void Marco_Desde_Cilindro(Registro_Entidad& r, const Estado_Edicion& edicion);
void Marco_Desde_Cilindro_Relleno(Registro_Entidad& r, const Estado_Edicion& edicion);

// The depth of a cylinder: the distance of its outline points 25 and 75,
// rounded halves to even; `cabe` becomes false when it does not fit 16 bits.
int16_t Profundidad_Cilindro(const Registro_Entidad& r, bool& cabe);

// What rebuilding an outline came to. Sin_Contorno: the frame gives no
// outline (a frame without width, a cylinder of depth 0); the record is left
// untouched and the caller moves its points as they are instead.
enum class Regenerado { Fuera_De_Rango, Hecho, Sin_Contorno };

// The ellipse outline built again from its frame's opposite corners 2 and 4
// (page units, checked against 16 bits), its defining points read back.
Regenerado Regenera_Elipse(Registro_Entidad& e, int64_t x2, int64_t y2, int64_t x4, int64_t y4,
                           const Estado_Edicion& ed);
// The cylinder outline built again from its trunk ends A and B (page units,
// checked against 16 bits) and its depth; with `segunda` (the second part of
// a filled cylinder) the full outline is split again into the two records.
Regenerado Regenera_Cilindro(Registro_Entidad& e, Registro_Entidad* segunda, int64_t ax, int64_t ay, int64_t bx,
                             int64_t by, int16_t profundidad, const Estado_Edicion& ed);

// Moves every point a record holds by (dx, dy), each rounded halves to even:
// its point table up to its last valid point, the two outline points a filled
// cylinder's first part keeps at its end, and its defining points. False when
// one would leave 16 bits (the record is then partly moved: work on a copy).
bool Mueve_Todo(Registro_Entidad& e, double dx, double dy);

}  // namespace pic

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

}  // namespace pic

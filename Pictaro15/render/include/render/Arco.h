// The three-point arc: centre from two perpendicular bisectors, radius, start
// and end angles (radians in [0, 2pi), counter-clockwise on the screen), the
// turning sense and the sweep class, left in vista.Arco; stroked as a preview
// or for good. Coordinates are canvas units.
#pragma once
#include <cstdint>

#include "render/Estado_Vista.h"
#include "px15/Registros.h"

namespace pic {

struct Contexto_Dibujo;
struct Lienzo;

struct Opciones_Arco {
  bool Definitivo = false;   // stroke the arc for good
  int16_t Tipolinea = 0;     // line type of that stroke
  uint32_t Colorl = 0;       // colour of that stroke
  bool Calc = false;         // centre (0, 0), radius RdCalc
  int16_t RdCalc = 0;
  bool Actualiza = false;    // compute only
};

// (x0, y0) and (X1, Y1) the end points, (X2, Y2) a point on the arc.
// Canvas coordinates are taken in 32 bits, so a page at any zoom has its arcs.
// Returns false, leaving the arc state as it was, when the three points
// define no circle (two coincide or all lie on one line); a final stroke of
// nearly aligned points also answers false, with Arco_Invalido set.
bool Dibuja_arco(Contexto_Dibujo& ctx, Lienzo* fondo, int32_t x0, int32_t y0, int32_t X1, int32_t Y1, int32_t X2,
                 int32_t Y2, const Opciones_Arco& op = {});

// Whether three canvas points define no arc for good: on one line, or so
// nearly on one steep line that the centre would run away. The finishing
// call of Dibuja_arco refuses such points (Arco_Invalido).
bool Arco_Sin_Circulo(int32_t x0, int32_t y0, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

// Takes the arc last previewed (vista.Arco.Previo) off the canvas by drawing
// it again, and forgets it.
void Borra_Arco_Previo(Contexto_Dibujo& ctx, Lienzo& lienzo);

// The angle of (dx, dy) about the centre; false when dx is 0 (angle not set).
bool Angulo_Polar(float dx, float dy, double& angulo);

// Sets entries 9 (sweep class) and 10 (sense code) from the two angles.
void Sentido_Arco(Estado_Arco_T& arco, float inicio, float fin);

// Strokes the arc of the state: preview in the colour of the entity being
// drawn with the canvas's mode and pen, or for good in the line type and
// colour, leaving the canvas ready for the next rubber band.
void Traza_Arco(Contexto_Dibujo& ctx, bool definitivo, int16_t tipo_linea, uint32_t color, Lienzo* lienzo);

// Keeps the arc last computed in the entity's point table (radius and sense
// code, centre, angles, end points, turning sense and sweep class) and its
// angles, taking the canvas values back to page units with the zoom factors.
void Guarda_Arco_En_Entidad(const Estado_Arco_T& arco, double fx, double fy, Registro_Entidad& e);

}  // namespace pic

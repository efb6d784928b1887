// Drawing primitives with the line types (0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dots every 15 page units, 5 double width) and the copy (mode 0) and XOR
// (mode 1) modes. Coordinates are canvas units, 32-bit. Every primitive leaves
// the canvas in the XOR mode of the tool colour, pen style 0 and width 1. A
// null canvas means the page canvas.
#pragma once
#include <cstdint>

#include "px15/Registros.h"

namespace pic {

struct Contexto_Dibujo;
struct Lienzo;

void Dibuja_Linea(Contexto_Dibujo& ctx, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int16_t tipo_linea,
                  uint32_t color, int16_t modo, Lienzo* lienzo);
// The point list of record `indice` of Lista_Entidades (fuente 0) or
// Lista_Simbolo (other); fuente 1 also selects XOR mode. The stroke takes the
// fore colour; `color` serves the dotted type.
void Dibuja_Polilinea(Contexto_Dibujo& ctx, int32_t indice, uint32_t color, int16_t tipo_linea, int16_t fuente,
                      Lienzo* lienzo);
void Dibuja_Circulo(Contexto_Dibujo& ctx, int32_t x, int32_t y, int32_t radio, int16_t tipo_linea, bool relleno,
                    uint32_t color, uint32_t color_relleno, int16_t modo, Lienzo* lienzo);
void Dibuja_Rectangulo(Contexto_Dibujo& ctx, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int16_t tipo_linea,
                       bool relleno, uint32_t color, uint32_t color_relleno, int16_t modo, Lienzo* lienzo);

// Dotted drawing: kind 1 segment to (x1, y1); 2 the point list of record
// `numero`; 3 arc about (x0, y0) of radius `numero` between the angles x1 and
// y1; 5 rectangle with opposite corner (x1, y1); 9 circle of radius x1.
void Dibuja_Linea_Puntos(Contexto_Dibujo& ctx, int16_t clase, int32_t x0, int32_t y0, double x1, double y1,
                         Lienzo* lienzo, int32_t numero, uint32_t color, int16_t fuente);
// The dots of one run: kind 0 segment, 3 arc, 9 circle.
void Dibuja_Arco_Puntos(Contexto_Dibujo& ctx, double x0, double y0, double x1, double y1, Lienzo& lienzo,
                        int16_t clase, int32_t radio);

// Point table 0..Ultimo_Punto between canvas units and device pixels.
void Puntos_A_Lienzo(const Lienzo& lienzo, Registro_Entidad& r);
void Puntos_Desde_Lienzo(const Lienzo& lienzo, Registro_Entidad& r);

// Page coordinate to canvas units (rounded, 32-bit).
int32_t A_Lienzo_X(const Contexto_Dibujo& ctx, double x);
int32_t A_Lienzo_Y(const Contexto_Dibujo& ctx, double y);

// The canvas's own arc drawing: the arc about (x, y) counter-clockwise from
// angle `inicio` to `fin` (radians), in the colour, with the canvas's mode and pen.
void Arco_Lienzo(Lienzo& lienzo, double x, double y, double radio, uint32_t color, double inicio, double fin);

}  // namespace pic

// Hit tests of the page's entities and their selection handles, in canvas
// units, so that the zones keep their size on the screen at every zoom.
#pragma once
#include <cstdint>
#include <vector>

#include "gdi/Geometry.h"
#include "px15/Registros.h"
#include "render/Estado_Vista.h"

namespace pic {

struct Contexto_Dibujo;
struct Lienzo;

// The zoom and scroll origin the tests work in.
struct Vista_Prueba {
  double fx = 1, fy = 1;        // Factor_Zoom
  int16_t nivel = 1;            // Nivel_Zoom
  double izquierda = 0, arriba = 0;  // scroll origin
};
Vista_Prueba Vista_De(const Estado_Vista& vista, const Lienzo& lienzo);

// Hit tolerance in pixels: 5 / (zoom level + 5).
float Tolerancia(int16_t nivel);
// Half side of a handle square: 3 at zoom levels 1, 2 and 4, else 0.
int32_t Medio_Lado(int16_t nivel);

// Whether Q lies on the segment AB: |QA| + |QB| - |AB| below t.
bool Prueba_Segmento(double ax, double ay, double bx, double by, double qx, double qy, float t);

// The arc's margin in page units for radius r.
int32_t Margen_Arco(int32_t r);

// The box of the point table's entries 0 .. n - 1 (page units): the least and
// greatest X and Y. No entries (n of 0) give x0 > x1 and y0 > y1.
struct Caja_Tabla {
  int32_t x0, y0, x1, y1;
};
Caja_Tabla Caja_De_Tabla(const Registro_Entidad& r, int32_t n);

// Whether the pointer (x, y) hits the record's body. `pareja` is unused but
// for symmetry with the handles.
bool Prueba_Cuerpo(const Registro_Entidad& r, double x, double y, const Vista_Prueba& v);

struct Asa {
  int32_t x = 0, y = 0;    // canvas point, rounded
  uint32_t color = 0;      // fill colour
  int16_t indice = 0;      // stretch index
};

inline constexpr uint32_t kColorAsa = 0x8000000Du;  // the system highlight colour
inline constexpr uint32_t kColorAsaVerde = 0x8000u;

// The handle points drawn for a selected record. `primera` is the first
// record of a filled cylinder's pair (for type 15), else unused.
std::vector<Asa> Puntos_Asa(const Registro_Entidad& r, const Registro_Entidad* primera, const Vista_Prueba& v);
// The same points into `a` (its earlier content dropped, its room kept).
void Puntos_Asa(const Registro_Entidad& r, const Registro_Entidad* primera, const Vista_Prueba& v,
                std::vector<Asa>& a);
// The grabbable handles in test order, with their indexes.
std::vector<Asa> Asas_Estirado(const Registro_Entidad& r, const Registro_Entidad* primera, const Vista_Prueba& v);
// Whether the handle square of (hx, hy) holds the rounded pointer.
bool En_Asa(int32_t hx, int32_t hy, int32_t h, double x, double y);
// Paints one handle box on the canvas in its current state (copy pen, solid fill).
void Dibuja_Asa(Lienzo& lienzo, const Asa& a, int32_t h);
// Paints the handle boxes in order, as Dibuja_Asa one by one. In copy mode a box
// that a later one of the same point and colour paints again is left out (the
// later box sets every pixel of it to the same value) and the boxes of a run of
// one colour go at once (Canvas::Squares), each pixel written once.
void Dibuja_Asas(Lienzo& lienzo, const std::vector<Asa>& asas, int32_t h);
// The handles of a selected record: Dibuja_Asas of its Puntos_Asa.
void Dibuja_Asas(Lienzo& lienzo, const Registro_Entidad& r, const Registro_Entidad* primera, const Vista_Prueba& v,
                 int32_t h);

}  // namespace pic

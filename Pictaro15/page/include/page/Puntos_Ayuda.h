// The drawing-aid points of one entity (its "run" in Modelo_Pagina::Puntos_Ayuda).
// Every operation that adds, finds, moves or removes a run computes it here,
// so that a run written by one is found again by another.
//
//   1 line                 P0, P1, midpoint
//   2, 7, 8 point lists    vertices 0..L, then the L edge midpoints (none when L = 0)
//   3 arc                  table entries 1 (centre), 3, 4
//   5, 6 rectangle         four corners from P0 round, then the four side midpoints
//   9, 10 circle           centre, then right, top, left, bottom at radius |P0P1|
//   12, 13 ellipse         P0..P3, frame centre
//   14 cylinder            P0, P1, P2, e101, P3, e25, e126, mid(e101,e100), mid(e150,e151)
//   15 filled cylinder     on a first-part record: P0, P1, P2, e255, P3, e254, e26,
//                          mid(e0,e1), mid(e50,e51)
//   4, 11, others          none
// Midpoints are half the sum, rounded half to even.
#pragma once
#include <cstdint>
#include <vector>

#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"

namespace pic {

// The run of `r` computed as an entity of type `tipo`.
std::vector<Punto_Ayuda> Puntos_De_Entidad(const Registro_Entidad& r, int16_t tipo, Estado_Edicion& edicion);
inline std::vector<Punto_Ayuda> Puntos_De_Entidad(const Registro_Entidad& r, Estado_Edicion& edicion) {
  return Puntos_De_Entidad(r, r.Tipo, edicion);
}

// The lowest start s >= 1 at which `run` stands in `lista`, or 0 when it is
// not there (or is empty).
int32_t Busca_Tramo(const px::List1<Punto_Ayuda>& lista, const std::vector<Punto_Ayuda>& run);

// Replaces the points of `viejo` by those of `nuevo` when `viejo` does not
// stand together in the list: runs whose points coincide (entities drawn on
// one spot, or shrunk onto it) can have lent points to another run's search.
// Each old point is the first equal one not yet taken; the new points take
// their places, extra new points go to the end and extra old points are
// removed. Returns false, changing nothing, when an old point is missing.
bool Reemplaza_Puntos_Sueltos(px::List1<Punto_Ayuda>& lista, const std::vector<Punto_Ayuda>& viejo,
                              const std::vector<Punto_Ayuda>& nuevo);

// Appends a run at the end of the list.
void Agrega_Tramo(px::List1<Punto_Ayuda>& lista, const std::vector<Punto_Ayuda>& run);

// The number of a point list's vertices that can be read: Ultimo_Punto
// limited to the table.
int32_t ultimo_valido(const Registro_Entidad& r);

// Whether record i is a filled-cylinder first part whose second part (type 15,
// Tamano 2) stands right after it. A part without its partner is one record,
// so the record after it is never taken for its second part.
bool Par_Cilindro(const px::List1<Entidad>& lista, int32_t i);

}  // namespace pic

// The in-memory screen page or symbol: its entities, selection, drawing-aid
// points, the symbol being inserted and the page record. One instance per
// editor; tests make fresh ones.
#pragma once
#include <cstdint>

#include "List1.h"
#include "page/Entidad.h"

namespace pic {

// A drawing-aid point in page units.
struct Punto_Ayuda {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const Punto_Ayuda&) const = default;
};

struct Modelo_Pagina {
  px::List1<Entidad> Lista_Entidades;       // drawing order
  px::List1<int32_t> Seleccion_Entidades;   // indexes into Lista_Entidades
  px::List1<Punto_Ayuda> Puntos_Ayuda;      // one run per entity, see Puntos_Ayuda.h
  px::List1<Entidad> Lista_Simbolo;         // the symbol being inserted, placed
  px::List1<Entidad> Copia_Simbolo;         // the same members as read, unmoved
  Pagina Registro_Pagina_PAN;
  int32_t Idioma_Pagina = 0;                // language column of the page's CNC texts
};

}  // namespace pic

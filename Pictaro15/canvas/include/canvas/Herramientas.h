// The drawing tools of the page canvas as data: one row per tool button.
#pragma once
#include <array>
#include <cstdint>

namespace pic {

struct Herramienta {
  int16_t Indice;      // tool button and entity type (0 select)
  int32_t Texto;       // tool tip and caption text number (Spanish bank)
  const char* Icono;   // icon key
  int16_t Pareja;      // the other button of its pair, -1 none
  bool Rellena;        // the filled member of its pair
  int16_t Relleno;     // canvas fill style the choice sets: 0 solid, 1 transparent, -1 unchanged
};

inline constexpr int16_t kHerramientas = 16;

// Rows 0..15, in button order.
const std::array<Herramienta, kHerramientas>& Tabla_Herramientas();

// The order of the tool column, top to bottom; a pair takes one place.
const std::array<std::array<int16_t, 2>, 11>& Columna_Herramientas();

// The variant popup is offered for paired buttons only (5..15 except 11).
inline bool Tiene_Variantes(int16_t i) { return i >= 0 && i < kHerramientas && Tabla_Herramientas()[i].Pareja >= 0; }

}  // namespace pic

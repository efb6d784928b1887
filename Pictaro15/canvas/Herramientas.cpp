/*
 * Two fixed tables of drawing tools. Tabla_Herramientas gives one row per tool, starting with its
 * index; the fourth value is the index of its partner row, or -1, and the fifth is true only for
 * the second tool of each pair. Both arrays are built once and returned by reference.
 */
#include "canvas/Herramientas.h"

namespace pic {

const std::array<Herramienta, kHerramientas>& Tabla_Herramientas() {
  static constexpr std::array<Herramienta, kHerramientas> tabla = {{
      {0, 902, "seleccionar", -1, false, -1},
      {1, 903, "linea", -1, false, 1},
      {2, 904, "polilinea", -1, false, -1},
      {3, 905, "arco", -1, false, 1},
      {4, 906, "simbolo", -1, false, -1},
      {5, 907, "rectangulo", 6, false, 1},
      {6, 908, "rectangulorelleno", 5, true, 0},
      {7, 909, "poligono", 8, false, -1},
      {8, 910, "poligonorelleno", 7, true, 0},
      {9, 911, "circulo", 10, false, 1},
      {10, 912, "circulorelleno", 9, true, 0},
      {11, 913, "texto", -1, false, 1},
      {12, 920, "elipse", 13, false, 1},
      {13, 921, "elipserelleno", 12, true, 1},
      {14, 922, "cilindro", 15, false, 1},
      {15, 923, "cilindrorelleno", 14, true, 1},
  }};
  return tabla;
}

// Eleven slots, each with a tool index and its partner from the fourth column above, or -1 when it
// has none.
const std::array<std::array<int16_t, 2>, 11>& Columna_Herramientas() {
  static constexpr std::array<std::array<int16_t, 2>, 11> columna = {{
      {0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, 6}, {7, 8}, {9, 10}, {12, 13}, {14, 15}, {11, -1}}};
  return columna;
}

}  // namespace pic

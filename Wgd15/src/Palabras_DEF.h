// The keyword table of DEF text, by groups, and the lookups on it.
#pragma once
#include <cstdint>
#include <string_view>

namespace wgd {

// The whole table, 110 entries.
extern const std::string_view Palabras_DEF[110];

// First index of each group and its size.
constexpr int I_FORMATOS = 0, N_FORMATOS = 25;
constexpr int I_LINEAS = 25, N_LINEAS = 16;
constexpr int I_MARCOS = 41, N_MARCOS = 16;
constexpr int I_COLORES = 57, N_COLORES = 16;
constexpr int I_ALINEACION = 73, N_ALINEACION = 3;
constexpr int I_CONTENIDO = 76, N_CONTENIDO = 4;
constexpr int I_DIRECCION = 80, N_DIRECCION = 2;
constexpr int I_TIPO_BARRA = 82, N_TIPO_BARRA = 23;
constexpr int I_LADOS = 105, N_LADOS = 3;
constexpr int I_MARGEN = 108, N_MARGEN = 2;

// Position of `nombre` in the group (exact comparison, first match), -1 when absent.
int32_t Indice_Palabra(int primero, int n, std::string_view nombre);

// The name of value v in a group, or empty when v has none (out of range or
// a placeholder entry).
std::string_view Nombre_En_Grupo(int primero, int n, int64_t v);

}  // namespace wgd

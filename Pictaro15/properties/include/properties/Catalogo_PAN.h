// The vocabulary of the page property grid: every row it can show (key,
// caption, category, editor, list, help line), the rows and the label caption
// of each kind shown, and the items of its lists. The handlers of the grid
// recognise rows by key or caption and check values by category, so these
// are fixed.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pic {

// Kind shown in the page grid (Tipo_Seleccion): entity types 1 to 15, and these.
inline constexpr int16_t kTipo_Simbolo_Mezcla = 30;  // an inserted symbol with other entities
inline constexpr int16_t kTipo_Rellenos_Mezcla = 31; // filled entities of several types
inline constexpr int16_t kTipo_Mezcla = 32;          // any other mixture
inline constexpr int16_t kTipo_Pagina = -1;          // the page

// Editor types of the rows (the grid's zkEditorType values).
inline constexpr int32_t kEditor_Dialogo = 0;
inline constexpr int32_t kEditor_Propio = 1;
inline constexpr int32_t kEditor_Texto = 2;
inline constexpr int32_t kEditor_Logico = 4;
inline constexpr int32_t kEditor_Lista = 9;

enum class Lista_PAN : uint8_t { Ninguna, Tipos_Linea, Tamanos_Texto, Referencias, Idiomas, Vertices };

struct Fila_PAN {
  int16_t n;                          // caption number: text 49 + n (62: 2344); key n + "a"
  const char16_t* categoria;          // an entity row's category (the page row's where it has no own)
  const char16_t* categoria_pagina;   // the page row's category when it differs; null otherwise
  int32_t editor;                     // "47a" is edited as text for user texts, by dialog for OEM texts
  const char16_t* clave_editor;       // "ColorZerbo", "Utext" or null
  bool dibujo_propio;                 // custom drawing on
  bool formato_cero;                  // display format "0"
  Lista_PAN lista;
  int16_t ayuda;                      // help line of an entity row (0: page row only)
  int16_t ayuda_marco;                // help line for ellipses and cylinders, 0 when the same
  int16_t ayuda_pagina;               // help line of the page row (0: no page row)
};

// The 39 rows in key order.
std::span<const Fila_PAN> Catalogo_PAN();
// The row of caption number n; null when no row uses n.
const Fila_PAN* Fila_Catalogo_PAN(int16_t n);
// "7a" for 7.
std::u16string Clave_Propiedad(int16_t n);
// The help line number of the row for the kind shown (-1 the page); 0 when none.
int16_t Ayuda_Fila(const Fila_PAN& fila, int16_t tipo);
// The category of the row for the kind shown.
const char16_t* Categoria_Fila(const Fila_PAN& fila, int16_t tipo);

struct Clase_PAN {
  int16_t tipo;
  int16_t leyenda;  // caption number of the label (text 49 + n); 0: the empty text
  std::vector<int16_t> filas;  // caption numbers in order of addition
};

// The 19 kinds (1 to 15, 30, 31, 32, -1). For texts (11) the list holds both
// 46 and 47: the filling adds one of them, or neither.
std::span<const Clase_PAN> Clases_PAN();
// The kind's entry; null for a kind outside the table.
const Clase_PAN* Clase_Catalogo_PAN(int16_t tipo);
// The caption of the label LbPropiedades for the kind (empty for 30, 31, 32).
std::u16string Leyenda_Clase_PAN(int16_t tipo, int16_t base_idioma);

// The items of a list row (text, 16-bit value) in order. Vertices: "1" to
// `vertices` (at most 256).
std::vector<std::pair<std::u16string, int16_t>> Elementos_Lista_PAN(Lista_PAN lista, int16_t base_idioma,
                                                                    int32_t vertices = 0);

}  // namespace pic

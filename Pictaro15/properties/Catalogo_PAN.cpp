/*
 * Describes the property rows of the page and its entities: which category, editor, list and help
 * each row uses, and which rows each entity type shows. kFilas is the row table; clases() maps
 * each entity type to its legend and the ordered keys of its rows. The lookups search these tables
 * by key or type. Clave_Propiedad gives the key the grid knows a row by. Elementos_Lista_PAN turns
 * a row's list kind into the name and value pairs that a list editor offers.
 */
#include "properties/Catalogo_PAN.h"

#include <algorithm>
#include <array>
#include <string>

#include "NombresValores.h"
#include "TextosRecurso.h"
#include "automation/Text.h"

namespace pic {

namespace {

using L = Lista_PAN;
// Shared category of the point and index rows, which are checked and applied as numbers.
constexpr const char16_t* kPuntos = u"PuntosInd";
// Shared category of the three colour rows (keys 1 to 3), each drawn by the custom "ColorZerbo"
// editor.
constexpr const char16_t* kColores = u"Colores";

// key, category, page category, editor, editor key, custom draw, format "0",
// list, help (entity), help (ellipses and cylinders), help (page)
constexpr std::array<Fila_PAN, 39> kFilas{{
    {1, kColores, nullptr, kEditor_Propio, u"ColorZerbo", true, false, L::Ninguna, 0, 0, 1},
    {2, kColores, nullptr, kEditor_Propio, u"ColorZerbo", true, false, L::Ninguna, 10, 0, 2},
    {3, kColores, nullptr, kEditor_Propio, u"ColorZerbo", true, false, L::Ninguna, 22, 0, 3},
    {4, u"TipoL\u00ednea", nullptr, kEditor_Lista, nullptr, false, false, L::Tipos_Linea, 11, 0, 4},
    {5, u"TamTexto", u"Tama\u00f1otexto", kEditor_Lista, nullptr, false, false, L::Tamanos_Texto, 35, 0, 5},
    {7, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 6, 0, 0},
    {8, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 7, 0, 0},
    {9, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 8, 0, 0},
    {10, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 9, 0, 0},
    {13, u"V\u00e9rtice", nullptr, kEditor_Lista, nullptr, false, false, L::Vertices, 12, 0, 0},
    {14, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 13, 0, 0},
    {15, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 14, 0, 0},
    {16, u"Cerrada", nullptr, kEditor_Logico, nullptr, false, false, L::Ninguna, 15, 0, 0},
    {20, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 16, 0, 0},
    {21, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 17, 0, 0},
    {22, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 16, 0, 0},
    {23, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 17, 0, 0},
    {24, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 16, 0, 0},
    {25, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 17, 0, 0},
    {27, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 18, 44, 0},
    {28, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 19, 45, 0},
    {29, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 20, 46, 0},
    {30, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 21, 47, 0},
    {35, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 23, 40, 0},
    {36, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 24, 41, 0},
    {37, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 25, 0, 0},
    {40, u"Comentario", nullptr, kEditor_Texto, nullptr, false, false, L::Ninguna, 0, 0, 26},
    {41, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 27, 0, 0},
    {42, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 28, 0, 0},
    {43, kPuntos, nullptr, kEditor_Dialogo, nullptr, false, true, L::Ninguna, 29, 0, 0},
    {45, u"ReferenciaTexto", nullptr, kEditor_Lista, nullptr, false, false, L::Referencias, 30, 0, 0},
    {46, u"Texto", nullptr, kEditor_Propio, u"Utext", true, false, L::Ninguna, 31, 0, 0},
    {47, u"NumTexto", nullptr, kEditor_Texto, nullptr, false, false, L::Ninguna, 32, 0, 0},
    {48, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 33, 0, 0},
    {49, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 34, 0, 0},
    {55, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 42, 0, 0},
    {56, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 43, 0, 0},
    {59, kPuntos, nullptr, kEditor_Texto, nullptr, false, true, L::Ninguna, 48, 0, 0},
    {62, u"Idioma", nullptr, kEditor_Lista, nullptr, false, false, L::Idiomas, 0, 0, 49},
}};

// Built once on first call and kept for the program's life, so the spans and pointers handed out
// below stay valid. Each entry is the type, its legend number (0: none), then the row keys in
// display order; the mixed-selection types have no legend, and the symbol mix shows no rows.
const std::vector<Clase_PAN>& clases() {
  static const std::vector<Clase_PAN> c{
      {1, 12, {7, 8, 9, 10, 2, 4}},
      {2, 17, {13, 14, 15, 16, 2, 4}},
      {3, 26, {20, 21, 22, 23, 24, 25, 2, 4}},
      {4, 44, {41, 42, 43}},
      {5, 31, {27, 28, 29, 30, 2, 4}},
      {6, 32, {27, 28, 29, 30, 2, 3, 4}},
      {7, 33, {13, 14, 15, 2, 4}},
      {8, 34, {13, 14, 15, 2, 3, 4}},
      {9, 38, {35, 36, 37, 2, 4}},
      {10, 39, {35, 36, 37, 2, 3, 4}},
      {11, 54, {45, 46, 47, 48, 49, 5, 2}},
      {12, 57, {35, 36, 55, 56, 2, 4}},
      {13, 58, {35, 36, 55, 56, 2, 3, 4}},
      {14, 60, {27, 28, 29, 30, 59, 2, 4}},
      {15, 61, {27, 28, 29, 30, 59, 2, 3, 4}},
      {kTipo_Simbolo_Mezcla, 0, {}},
      {kTipo_Rellenos_Mezcla, 0, {2, 3, 4}},
      {kTipo_Mezcla, 0, {2, 4}},
      {kTipo_Pagina, 6, {1, 2, 3, 4, 5, 40, 62}},
  };
  return c;
}

}  // namespace

// All 39 rows in table order, which is ascending by key; the keys are not contiguous (6, 11, 12
// and others are absent).
std::span<const Fila_PAN> Catalogo_PAN() { return kFilas; }

// Linear search by key; a key not in the table gives null.
const Fila_PAN* Fila_Catalogo_PAN(int16_t n) {
  const auto it = std::find_if(kFilas.begin(), kFilas.end(), [n](const Fila_PAN& f) { return f.n == n; });
  return it == kFilas.end() ? nullptr : &*it;
}

// Grid key of a row: the decimal number followed by "a", e.g. 43 gives "43a", the form the events
// code looks rows up by.
std::u16string Clave_Propiedad(int16_t n) {
  return px::automation::Widen(std::to_string(n)) + u"a";
}

// The page takes its own help number, which is 0 for most entity rows. Types 12 to 15 use the
// second help column when it is nonzero: row 35 gives 40 under type 12 but 23 under type 9.
int16_t Ayuda_Fila(const Fila_PAN& fila, int16_t tipo) {
  if (tipo == kTipo_Pagina) return fila.ayuda_pagina;
  if (fila.ayuda_marco != 0 && tipo >= 12 && tipo <= 15) return fila.ayuda_marco;
  return fila.ayuda;
}

// Only the page can switch category, and only where the row names one: row 5 has a page category,
// and every other row keeps its entity category everywhere.
const char16_t* Categoria_Fila(const Fila_PAN& fila, int16_t tipo) {
  return tipo == kTipo_Pagina && fila.categoria_pagina ? fila.categoria_pagina : fila.categoria;
}

// A view over the static vector, in the order of its initializer.
std::span<const Clase_PAN> Clases_PAN() { return clases(); }

// First entry whose type matches; an unknown type gives null.
const Clase_PAN* Clase_Catalogo_PAN(int16_t tipo) {
  for (const Clase_PAN& c : clases())
    if (c.tipo == tipo) return &c;
  return nullptr;
}

// The legend's resource number is offset by 49: type 1, legend 12, reads resource 61. An unknown
// type or a legend of 0 gives an empty text.
std::u16string Leyenda_Clase_PAN(int16_t tipo, int16_t base_idioma) {
  const Clase_PAN* c = Clase_Catalogo_PAN(tipo);
  if (!c || c->leyenda == 0) return {};
  return Texto_Recurso(49 + c->leyenda, base_idioma);
}

// Pairs of display name and stored value, in ascending value order.
std::vector<std::pair<std::u16string, int16_t>> Elementos_Lista_PAN(Lista_PAN lista, int16_t base_idioma,
                                                                    int32_t vertices) {
  std::vector<std::pair<std::u16string, int16_t>> e;
  // Adds every value from 0 up to and including hasta, so rango(4) adds five entries, 0 to 4.
  auto rango = [&](int16_t hasta, auto nombre) {
    for (int16_t v = 0; v <= hasta; ++v) e.emplace_back(nombre(v), v);
  };
  switch (lista) {
    case L::Ninguna:
      break;
    case L::Tipos_Linea:  // type 5 is shown as a value but never offered
      rango(4, [&](int16_t v) { return Nombre_Tipo_Linea(v, base_idioma); });
      break;
    case L::Tamanos_Texto:  // the page canvas is active whenever this grid is filled
      rango(2, [&](int16_t v) { return Nombre_Tamano_Texto(v, true, base_idioma); });
      break;
    case L::Referencias:
      rango(2, [&](int16_t v) { return Nombre_Referencia_Texto(v, base_idioma); });
      break;
    case L::Idiomas:
      // Twelve languages, values 0 to 11, the same range the page's language row accepts when
      // applied.
      rango(11, [&](int16_t v) { return Nombre_Idioma(v, base_idioma); });
      break;
    case L::Vertices:
      // Vertex numbers start at 1 and stop at the vertex count, capped at 256; a count of 0 or
      // less gives an empty list. 256 still fits the int16_t value.
      for (int32_t v = 1; v <= std::min(vertices, 256); ++v)
        e.emplace_back(px::automation::Widen(std::to_string(v)), static_cast<int16_t>(v));
      break;
  }
  return e;
}

}  // namespace pic

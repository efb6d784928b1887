// The ";"-separated state lists of multi-static widgets: the check of one
// entry and of a whole list, and the help-text list shown under the widget
// grid for the selection (its rows, the one selected and the background).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MsgFile.h"
#include "PropertyGridCore.h"
#include "gdi/Color.h"

namespace pic {

// Checks one entry of a number list: a whole number from 0 to 255 written
// with at most three characters (blanks around not counted), the first entry
// not 0, no more than ten entries, nothing but 0 after a 0. `cuenta` and
// `primer_cero` carry over from entry to entry of one list (both start at 0);
// `rechazado` is only ever set. The entry is emptied after the check.
void Valida_Elemento_Secuencia(std::u16string& entrada, int16_t& cuenta, int16_t& primer_cero, bool& rechazado);

// The check of a whole list: every part up to a ";" in turn, stopping at the
// first refusal, then the rest after the last ";" when it holds a non-blank;
// a text that gave no entry is refused. True when the list is taken.
bool Valida_Lista_WGT(std::u16string_view valor);

// The help-text list for the selection shown in the grid.
struct Lista_Ayuda_WGT {
  std::vector<std::u16string> filas;
  int32_t seleccion = -1;  // the selected row (0-based), -1 none
  px::gdi::COLORREF fondo = 0;
};

// Builds the list from the rows "Helptxt", "Grafico", "NTexto", "NImagen" and
// "EstadoVisPC" of the grid (`multiestatico`: the selection is multi-statics
// only), the help texts of column `idioma`. Never throws: a missing row or a
// value that is no number leaves the list shorter or empty.
Lista_Ayuda_WGT Textos_Ayuda_WGT(zkprop::PropertyGridCore& rejilla, bool multiestatico, int32_t idioma,
                                 const TablaTextosCNC& ayuda);

// The list's background while it holds rows (light yellow).
inline constexpr px::gdi::COLORREF kFondo_Ayuda_Con_Filas = px::gdi::RGB(255, 255, 0);

}  // namespace pic

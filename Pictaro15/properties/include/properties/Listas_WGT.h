// The ";"-separated state lists of multi-static widgets: the check of one
// entry and of a whole list, and the help-text list shown under the widget
// grid for the selection (its rows, the one selected and the background).
#pragma once
#include <cstdint>
#include <optional>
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

// Brings a state list to ten entries: the parts up to each ";" kept, the rest
// after the last ";" kept when it holds a non-blank (else the final ";"
// dropped), then ";0" (`imagenes` false) or ";" per missing entry. `primero`
// gets the position, counted from 0, of the first vacant entry after the
// first one (empty for images, reading as the number 0 for numbers), 0 when
// there is none; the entries added are not examined. An empty text is left
// as it is.
std::u16string Normaliza_Lista_WGT(std::u16string_view texto, bool imagenes, int16_t& primero);

// Whether an entry of a state list is vacant.
bool Entrada_Vacante_WGT(std::u16string_view entrada, bool imagenes);

// The used entries at the head of a state list, for the visible-state check:
// the parts up to each ";" counted until a vacant one; none when the list
// ends without a vacant entry (every state is then allowed).
std::optional<int32_t> Estados_Usados_WGT(std::u16string_view lista, bool imagenes);

// Whether one text or symbol number typed for "NTexto", "NTextoOff" or
// "NTextoOn" is refused: no number, more than 3 characters (blanks around
// not counted), below 0 or above 999 on DEF pages or 255 on WGD pages, not
// whole; 0 on a WGD page unless `cero_permitido` (statics only showing a
// symbol or an image).
bool Rechaza_Numero_Texto_WGT(std::u16string_view texto, bool modo_int, bool cero_permitido);

// The help texts of a multi-static's states: from help number `h` on, one
// per entry of `lista` until an empty entry (images), an entry below 1
// (numbers) or a number without a help text.
std::vector<std::u16string> Textos_Estados_WGT(std::u16string_view lista, bool imagenes, int64_t h, int32_t idioma,
                                               const TablaTextosCNC& ayuda);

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

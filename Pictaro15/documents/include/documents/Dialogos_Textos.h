// The two text-file dialogs without their windows: the conversion dialog's
// option and enabling table and its language preselection, the rename
// dialog's name check, and the placement of a small dialog over the active
// canvas. The Qt dialogs apply these; tests drive them directly.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "render/Lienzo.h"

namespace pic {

// ---- Conversion dialog (frmConvertirT) --------------------------------------

inline constexpr int16_t kOpcion_Convertir = 0;
inline constexpr int16_t kOpcion_Importar = 1;

// The option a loading chooses: convert when an old file was found (either
// label shows a path), import otherwise.
int16_t Opcion_Inicial_ConvertirT(std::u16string_view label3, std::u16string_view label4);

// Which controls an option enables: the conversion rows (Label1(0) to (2),
// Label3, Label4, comboIdioma, Boton(0), Boton(1)) or the import rows
// (Label1(3), Label6, Boton(2)).
struct Habilitacion_ConvertirT {
  bool conversion = false;
  bool importacion = false;
};
Habilitacion_ConvertirT Habilitacion_Opcion(int16_t opcion);

// The language column preselected for the user-interface language: Spanish
// column 1, Chinese column 9, English (and every other base) column 0.
int32_t Idioma_Preseleccionado(int16_t base_idioma);

// ---- Rename dialog (frmRenombraTextFile) -------------------------------------

// Message of a refused name: 36 for a character a file name may not hold, 37
// for a name without "." or whose part after the first "." is not TXT, PIT or
// PIM (any case); 0 when the name is accepted.
int16_t Comprueba_Nombre_Textos(std::u16string_view nombre);

// ---- Placement ---------------------------------------------------------------

struct Rectangulo_Pantalla {
  int32_t izquierda = 0, arriba = 0, ancho = 0, alto = 0;
};

// The screen position (left, top), in pixels, of a dialog of the given client
// size centred over the active canvas and moved 700 twips down, when the
// canvas is PicPAN or PicDWG (its rectangle in screen coordinates); nothing
// for any other canvas (the dialog keeps the place it has). Computed in double,
// halves rounded to even once.
std::optional<std::pair<int32_t, int32_t>> Posicion_Sobre_Lienzo(Clase_Lienzo clase, const Rectangulo_Pantalla& lienzo,
                                                                 int32_t ancho_dialogo, int32_t alto_dialogo);

}  // namespace pic

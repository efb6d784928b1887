// The folder choice of the file pickers, over the program's file dialog.
#pragma once
#include <string>
#include <string_view>

namespace pic {

class Servicios_Apertura;

// Shows the folder dialog opened on `inicial`, titled `titulo`, owned by the
// window `dueno` (a QWidget in the window layer). The folder chosen, "/"
// with its separator and any other without a trailing one; "" when cancelled
// or when the answer is not an existing folder.
std::u16string Elige_Carpeta(Servicios_Apertura& dialogos, std::u16string_view inicial, std::u16string_view titulo,
                             void* dueno);

// The title the pickers give it ("Seleccione Dirección" / "Select path").
std::u16string Titulo_Elige_Carpeta(int16_t base_idioma);

}  // namespace pic

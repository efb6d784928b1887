// The symbol tool's choice of a symbol: the picker, the checks of the chosen
// file and its reading into the symbol being inserted. No Qt.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pic {

class Aplicacion;

// Lets the user pick a symbol number of the working folder and reads
// "NNN.SIM" into Lista_Simbolo and Copia_Simbolo (true). The picker comes back
// after a symbol that would contain itself (message 30) and after a blank
// file (message 22, deleted on Yes). A cancel, an answer that is not a number
// from 0 to 255, a file that cannot be found or read, or a failed reading
// set Simbolo_No_Insertado and choose the select tool (false).
bool Insertar_simbolo(Aplicacion& app);

// Reads symbol `numero` of the working folder (its name found in any letter
// case) into Lista_Simbolo and Copia_Simbolo as a symbol to place: a 32-colour
// symbol in a 16-colour editor is refused with message 64, and the colour
// mode is never changed. False, with Error_Carga cleared again, when the
// file is missing or the reading failed or was refused.
bool Lee_Simbolo_Colocar(Aplicacion& app, int32_t numero);

}  // namespace pic

// The symbol tool's choice of a symbol: the picker, the checks of the chosen
// file and its reading into the symbol being inserted. No Qt.
#pragma once

namespace pic {

class Aplicacion;

// Lets the user pick a symbol number of the working folder and reads
// "NNN.SIM" into Lista_Simbolo and Copia_Simbolo (true). The picker comes back
// after a symbol that would contain itself (message 30) and after a blank
// file (message 22, deleted on Yes). A cancel, an answer that is not a number
// from 0 to 255, a file that cannot be found or read, or a failed reading
// set Simbolo_No_Insertado and choose the select tool (false).
bool Insertar_simbolo(Aplicacion& app);

}  // namespace pic

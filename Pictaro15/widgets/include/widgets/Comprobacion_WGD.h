// The check before saving a widget page, and the frame types that files
// number differently from the editor.
#pragma once
#include <cstdint>

#include "Mensajes.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

// True when the save may go on, false when the user refused. The questions
// (10 repeated identifiers, 12 empty button boxes, 11 buttons without a
// button box; Yes goes on, No stops) are numbered messages of the dialog
// catalogue, shown through `mensajes` in its user-interface language.
bool Comprueba_IDs_WGD(const Pagina_Widgets& p, const ContextoMensajes& mensajes);

// guarda 1: frame types 12 and 13 become 14 and 15 (file numbering); any
// other value converts back. Only `Marco` of the widgets is converted.
void Comprueba_Marco(Pagina_Widgets& p, int32_t guarda);

}  // namespace pic

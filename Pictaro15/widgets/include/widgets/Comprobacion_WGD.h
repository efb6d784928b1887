// The check before saving a widget page, and the frame types that files
// number differently from the editor.
#pragma once
#include <cstdint>
#include <string>

#include "widgets/Pagina_Widgets.h"

namespace pic {

// Where the widget model shows its numbered questions. The application wires
// it to the message catalogue; tests script the answers.
class MensajesWidget {
 public:
  virtual ~MensajesWidget() = default;
  // Shows question `codigo` (10 repeated identifiers, 11 buttons without a
  // button box, 12 empty button boxes) and returns the button: 6 Yes, 7 No.
  virtual int32_t Muestra_Mensaje_Dialogo(int32_t codigo, const std::u16string& texto) = 0;
};

constexpr int32_t kRespuestaSi = 6;
constexpr int32_t kRespuestaNo = 7;

// True when the save may go on, false when the user refused.
bool Comprueba_IDs_WGD(const Pagina_Widgets& p, MensajesWidget& mensajes);

// guarda 1: frame types 12 and 13 become 14 and 15 (file numbering); any
// other value converts back. Only `Marco` of the widgets is converted.
void Comprueba_Marco(Pagina_Widgets& p, int32_t guarda);

}  // namespace pic

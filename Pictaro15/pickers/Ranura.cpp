/*
 * The canvas of one preview slot, filled with the system button-face colour when it is made and
 * again on each Limpia.
 */
#include "pickers/Ranura.h"

#include "gdi/Color.h"

namespace pic {

namespace {
constexpr int32_t kColorBotones = 15;  // the system's button face
}

Ranura::Ranura(int32_t ancho, int32_t alto) : lienzo(ancho, alto) {
  lienzo.SetBackColor(px::gdi::GetSysColor(kColorBotones));
  lienzo.Cls();
}

void Ranura::Limpia() {
  lienzo.SetBackColor(px::gdi::GetSysColor(kColorBotones));
  lienzo.Cls();
}

}  // namespace pic

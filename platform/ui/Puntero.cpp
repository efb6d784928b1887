/*
 * Hands the screen point straight to QCursor::setPos.
 */
#include "Puntero.h"

#include <QCursor>

namespace px::ui {

void mueve_puntero(int32_t x, int32_t y) { QCursor::setPos(x, y); }

}  // namespace px::ui

// Moves the system pointer to a screen point. Some platforms do not let a
// program move it (Wayland, the offscreen platform): nothing happens there.
#pragma once
#include <cstdint>

namespace px::ui {

void mueve_puntero(int32_t x, int32_t y);

}  // namespace px::ui

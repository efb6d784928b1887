// The mixed page of the redraw benchmark and of the pixel guard: 800 records of
// every drawn type, line type and fill, with texts, spread over the page canvas.
#pragma once
#include "Servicios_Prueba.h"
#include "page/Marco.h"
#include "render/Contornos.h"

namespace pic::prueba {

// Fills the page model with 800 entities in group 300, each with its own geometry. The type, line
// type and colours come from index i modulo small cycles, so every combination repeats in a fixed
// pattern and each run builds the same page.
inline void Llena_Pagina_Mixta(Banco& b) {
  auto& l = b.modelo.Lista_Entidades;
  for (int i = 0; i < 800; ++i) {
    Entidad e;
    e.Grupo = 300;
    // The type cycles through 1..15. Types 4 and 15 are turned into 1, so neither appears; for
    // example i = 3 gives 4, which becomes a line.
    e.Tipo = static_cast<int16_t>(1 + i % 15);
    if (e.Tipo == 4 || e.Tipo == 15) e.Tipo = 1;
    e.Tipo_Linea = static_cast<int16_t>(i % 6);
    e.Color = kPaleta[static_cast<size_t>(2 + i % 14)];
    e.Color_Relleno = kPaleta[static_cast<size_t>(16 + i % 16)];
    // x stays in 0..559 and y in 0..279, so even the +60/+50 offsets stay inside the 641 x 336
    // canvas. For example, i = 10 gives (370, 250).
    const int16_t x = static_cast<int16_t>((i * 37) % 560), y = static_cast<int16_t>((i * 53) % 280);
    e.Puntos[0] = {x, y};
    e.Puntos[1] = {static_cast<int16_t>(x + 60), static_cast<int16_t>(y + 40)};
    e.Puntos[2] = {static_cast<int16_t>(x + 30), static_cast<int16_t>(y + 50)};
    switch (e.Tipo) {
      case 2:
      case 7:
      case 8:
        // Twelve points inside the 60 x 40 box from (x, y). Ultimo_Punto holds the index of the
        // last one.
        for (int k = 0; k < 12; ++k) e.Lista_Puntos[k] = {x + (k * 7) % 60, y + (k * 13) % 40};
        e.Ultimo_Punto = 11;
        break;
      case 3:
        // The arc's ends go in Lista_Puntos 3 and 4, and its middle point is Puntos[1], raised to
        // 20 below the chord.
        e.Lista_Puntos[3] = {x, y};
        e.Lista_Puntos[4] = {x + 60, y};
        e.Puntos[1] = {static_cast<int16_t>(x + 30), static_cast<int16_t>(y + 20)};
        break;
      case 11:
        e.pon_texto(u"Texto 123");
        e.Tamano = static_cast<int16_t>(i % 3);
        break;
      case 12:
      case 13:
        Contorno_Elipse(e, x, y, x + 60, y + 40, 1, 1);
        break;
      case 14: {
        // Starts at -1 and is passed as a variable to the outline call. The outline tests show a
        // zero value makes Contorno_Cilindro return false.
        int16_t d = -1;
        Contorno_Cilindro(e, x, y, x + 80, y + 30, d, 1, 1);
        break;
      }
      default:
        break;
    }
    l.add(e);
  }
}

}  // namespace pic::prueba

// The page the save and thumbnail benchmarks share: 800 entities, 256-point
// polylines and texts.
#pragma once

#include <cstdint>
#include <string>

#include "page/Modelo_Pagina.h"

namespace pic::banco {

// Builds the page deterministically from i.
inline Modelo_Pagina Pagina_800() {
  Modelo_Pagina m;
  for (int i = 0; i < 800; ++i) {
    Entidad e;
    e.Grupo = 300;
    e.Color = 0xFFFFFF;
    // For example, i = 20 gives x = 740 % 560 = 180 and y = 1060 % 280 = 220.
    const int16_t x = static_cast<int16_t>((i * 37) % 560), y = static_cast<int16_t>((i * 53) % 280);
    e.Puntos[0] = {x, y};
    // Every fourth entity (i % 4 == 3) is a text ending in a letter from i, so i = 3 gives 'D';
    // this yields 200 texts and 600 polylines.
    if (i % 4 == 3) {
      e.Tipo = 11;
      e.pon_texto(u"Texto de la entidad " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
    } else {
      e.Tipo = 2;
      for (int k = 0; k < 256; ++k) e.Lista_Puntos[k] = {x + (k * 7) % 60, y + (k * 13) % 40};
      e.Ultimo_Punto = 255;
    }
    m.Lista_Entidades.add(e);
  }
  return m;
}

}  // namespace pic::banco

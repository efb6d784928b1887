// Symbol instances on the page byte stream.
#include "px15/Figura.h"
#include "px15/Resultados.h"
#include "px15/Simbolos.h"

namespace px15 {

// Numbers 0 to 255 go out under opcode 103 as themselves; 500 to 755 under opcode 105 less 500, so
// 600 becomes byte 100. Any other number is refused before anything is written.
int Escribe_Llamada_Simbolo(const Fig_Llamada& d, Punto& pluma, Flujo_Pantalla& s) {
  const bool bajo = d.numero >= 0 && d.numero <= 255;
  const bool alto = d.numero >= 500 && d.numero <= 755;
  if (!bajo && !alto) return Res_Simbolo_Sin_Forma;
  Escribe_Desplazamiento(d.insercion, pluma, s);
  s.Escribe_Byte(bajo ? 103 : 105);
  s.Escribe_Byte(bajo ? d.numero : d.numero - 500);
  pluma = d.insercion;
  return 0;
}

int Lee_Llamada_Simbolo(Fig_Llamada& d, Punto& pluma, Flujo_Pantalla& s) {
  int op = s.Lee_Byte();
  int b = s.Lee_Byte();
  if (b < 0) {
    s.Marca_Corrupto();
    return 0;
  }
  d.insercion = pluma;
  // Opcode 105 adds the 500 back, so byte 100 reads as 600.
  d.numero = op == 105 ? b + 500 : b;
  return 1;
}

void Caja_Llamada_Simbolo(const Fig_Llamada& d, Caja& c) {
  if (d.simbolo) {
    c = d.simbolo->Extension;
    Desplaza_Caja(c, d.insercion);
  } else {
    // Without a bound symbol the box spans 62 on X and 15 on Y from the insertion point.
    c = {d.insercion.x, d.insercion.y, d.insercion.x + 62, d.insercion.y + 15};
  }
}

}  // namespace px15

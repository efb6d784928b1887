// Texts and text references on the page byte stream.
#include <cstdio>

#include "px15/Figura.h"
#include "px15/Resultados.h"

namespace px15 {

int Escribe_Texto(const Fig_Texto& d, Punto& pluma, Flujo_Pantalla& s) {
  // A text reads back up to its first 0 and keeps at most Max_Texto bytes.
  if (d.texto.size() > Max_Texto || d.texto.find('\0') != std::string::npos) return Res_Texto_Invalido;
  Escribe_Desplazamiento(d.posicion, pluma, s);
  s.Escribe_Byte(d.tamano == 0 ? 71 : d.tamano == 1 ? 81 : 83);
  for (char c : d.texto) s.Escribe_Byte(static_cast<uint8_t>(c));
  s.Escribe_Byte(0);
  pluma = d.posicion;
  return 0;
}

int Lee_Texto(Fig_Texto& d, Punto& pluma, Flujo_Pantalla& s) {
  d.posicion = pluma;
  int op = s.Lee_Byte();
  d.tamano = op == 71 ? 0 : op == 81 ? 1 : 2;
  d.texto.clear();
  for (;;) {
    int b = s.Lee_Byte();
    if (b < 0) {
      s.Marca_Corrupto();  // the file ends inside the text
      return 0;
    }
    if (b == 0) break;
    if (d.texto.size() < Max_Texto) d.texto.push_back(static_cast<char>(b));
  }
  return 1;
}

std::string Nombre_Referencia(const Fig_Referencia& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, (d.flags & 1) ? "OEMtxt%d" : "Tx%d", static_cast<int>(d.numero));
  return buf;
}

int Escribe_Referencia_Texto(const Fig_Referencia& d, Punto& pluma, Flujo_Pantalla& s) {
  const bool oem = (d.flags & 1) != 0;
  // Numbers that would read back as another text or another kind are refused.
  if (d.numero < 0 || d.numero > (oem ? 0x7FFF - 0x3100 : 0x30FF - 0x1B00)) return Res_Referencia_Invalida;
  Escribe_Desplazamiento(d.posicion, pluma, s);
  s.Escribe_Byte(d.tamano == 0 ? 73 : d.tamano == 1 ? 84 : 85);
  s.Escribe_Palabra(d.numero + (oem ? 0x3100 : 0x1B00));
  pluma = d.posicion;
  return 0;
}

int Lee_Referencia_Texto(Fig_Referencia& d, Punto& pluma, Flujo_Pantalla& s) {
  int op = s.Lee_Byte();
  int w = s.Lee_Palabra();
  if (w < 0x3100) {
    d.numero = w - 0x1B00;
    d.flags = 0;
  } else {
    d.numero = w - 0x3100;
    d.flags = 1;
  }
  d.posicion = pluma;
  d.tamano = op == 73 ? 0 : op == 84 ? 1 : 2;
  return s.Corrupto() ? 0 : 1;
}

}  // namespace px15

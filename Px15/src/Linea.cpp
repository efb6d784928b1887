// Lines, rectangles and circles on the page byte stream.
#include <cstdlib>

#include "px15/Figura.h"
#include "px15/Resultados.h"

namespace px15 {

namespace {

// Writes opcode and the delta from a to b: bytes when both fit in -127..127,
// words otherwise. Fails when a delta does not fit a word.
int escribe_delta(Punto a, Punto b, int op_palabra, int op_byte, Punto& pluma, Flujo_Pantalla& s) {
  int64_t dx = static_cast<int64_t>(b.x) - a.x;
  int64_t dy = static_cast<int64_t>(b.y) - a.y;
  if (!Cabe16(dx) || !Cabe16(dy)) return Res_Valor_Fuera_De_Rango;
  Escribe_Desplazamiento(a, pluma, s);
  if (std::llabs(dx) > 127 || std::llabs(dy) > 127) {
    s.Escribe_Byte(op_palabra);
    s.Escribe_Palabra(static_cast<int>(dx));
    s.Escribe_Palabra(static_cast<int>(dy));
  } else {
    s.Escribe_Byte(op_byte);
    s.Escribe_Byte(static_cast<int>(dx) & 0xFF);
    s.Escribe_Byte(static_cast<int>(dy) & 0xFF);
  }
  pluma = b;
  return 0;
}

// Reads the delta of a byte-form or word-form opcode and moves the pen.
bool lee_delta(bool en_bytes, Punto& pluma, Flujo_Pantalla& s) {
  int64_t dx, dy;
  if (en_bytes) {
    dx = Lee_Byte_Con_Signo(s);
    dy = Lee_Byte_Con_Signo(s);
  } else {
    dx = s.Lee_Palabra();
    dy = s.Lee_Palabra();
  }
  if (s.Corrupto()) return false;
  Punto n{static_cast<int32_t>(pluma.x + dx), static_cast<int32_t>(pluma.y + dy)};
  if (!Comprueba_Pluma(n, s)) return false;
  pluma = n;
  return true;
}

}  // namespace

int Escribe_Linea(const Fig_Linea& d, Punto& pluma, Flujo_Pantalla& s) {
  return escribe_delta(d.inicio, d.fin, 32, 33, pluma, s);
}

int Escribe_Rectangulo(const Fig_Rectangulo& d, bool relleno, Punto& pluma, Flujo_Pantalla& s) {
  return escribe_delta(d.p1, d.p2, relleno ? 39 : 37, relleno ? 49 : 38, pluma, s);
}

int Escribe_Circulo(const Fig_Circulo& d, bool relleno, Punto& pluma, Flujo_Pantalla& s) {
  // Read back, the circle's point is the centre plus the radius on X.
  if (!Cabe16(d.radio) || !Cabe16(static_cast<int64_t>(d.centro.x) + d.radio)) return Res_Valor_Fuera_De_Rango;
  Escribe_Desplazamiento(d.centro, pluma, s);
  s.Escribe_Byte(relleno ? 48 : 36);
  s.Escribe_Palabra(d.radio);
  pluma = d.centro;
  return 0;
}

int Lee_Linea(Fig_Linea& d, Punto& pluma, Flujo_Pantalla& s) {
  int op = s.Lee_Byte();
  d.inicio = pluma;
  if (!lee_delta(op == 33, pluma, s)) return 0;
  d.fin = pluma;
  return 1;
}

int Lee_Rectangulo(Fig_Rectangulo& d, bool& relleno, Punto& pluma, Flujo_Pantalla& s) {
  int op = s.Lee_Byte();
  relleno = op == 49 || op == 39;
  d.p1 = pluma;
  if (!lee_delta(op == 49 || op == 38, pluma, s)) return 0;
  d.p2 = pluma;
  return 1;
}

int Lee_Circulo(Fig_Circulo& d, bool& relleno, Punto& pluma, Flujo_Pantalla& s) {
  d.centro = pluma;
  int op = s.Lee_Byte();
  d.radio = s.Lee_Palabra();
  relleno = op != 36;
  return s.Corrupto() ? 0 : 1;
}

}  // namespace px15

/*
 * Geometry helpers, the pen-relative coordinate encoding, and a table of write, read and
 * bounding-box functions for each figure row. Figures are a variant; Escribe_Figura and
 * Caja_Figura pick the table row by the variant's index, while Lee_Codigo_Entidad peeks an opcode,
 * maps it to a row, gives the figure that type and calls that row's reader. A shared pen point is
 * threaded through every read and write so coordinates can be stored as offsets from the previous
 * position. Stream errors are reported through the stream's corruption flag, which the read loop
 * checks before each step.
 */
#include "px15/Figura.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "px15/Resultados.h"

namespace px15 {

int32_t Redondea(double v) {
  // NaN becomes 0 and values beyond int32 clamp to its limits, so no out-of-range cast happens;
  // 2.5 gives 3 and -2.5 gives -3.
  if (std::isnan(v)) return 0;
  double r = std::round(v);  // halves away from zero
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

bool Cabe16(int64_t v) { return v >= -32768 && v <= 32767; }

bool Comprueba_Pluma(const Punto& p, Flujo_Pantalla& s) {
  // A pen outside 16-bit range marks the whole stream corrupt, which stops the callers' read
  // loops.
  if (Cabe16(p.x) && Cabe16(p.y)) return true;
  s.Marca_Corrupto();
  return false;
}

int Lee_Byte_Con_Signo(Flujo_Pantalla& s) {
  int b = s.Lee_Byte();
  if (b < 0) {
    s.Marca_Corrupto();  // an operand cut off by the end of the file
    return 0;
  }
  // Two's complement of one byte: 200 reads as -56.
  return b >= 128 ? b - 256 : b;
}

int32_t Distancia_Puntos(Punto a, Punto b) {
  double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  // Differences are taken in double so large coordinates do not overflow; (0,0) to (3,4) gives 5.
  return Redondea(std::sqrt(dx * dx + dy * dy));
}

int32_t Angulo_Punto(Punto centro, Punto p) {
  int64_t dx = static_cast<int64_t>(p.x) - centro.x;
  // dy is flipped because y grows downward, so points above the centre give angles near 90.
  int64_t dy = static_cast<int64_t>(centro.y) - p.y;
  if (dx == 0) return dy > 0 ? 90 : (dy < 0 ? 270 : 0);
  int32_t a = Redondea(std::atan(static_cast<double>(dy) / static_cast<double>(dx)) * (180.0 / 3.141592));
  // atan only covers -90..90; a left-hand point is moved into the other half-turn. Centre (0,0),
  // point (-1,-1): atan(-1) is -45, plus 180 gives 135.
  if (dx < 0) a += 180;
  if (a < 0) a += 360;
  return a;
}

void Normaliza_Caja(Caja& c) {
  if (c.x1 < c.x0) std::swap(c.x0, c.x1);
  if (c.y1 < c.y0) std::swap(c.y0, c.y1);
}

void Une_Cajas(const Caja& a, const Caja& b, Caja& r) {
  // The union is built in a temporary, so r may be the same object as a or b, as caja_poli relies
  // on.
  Caja u{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  r = u;
}

void Desplaza_Caja(Caja& c, Punto v) {
  c.x0 += v.x;
  c.x1 += v.x;
  c.y0 += v.y;
  c.y1 += v.y;
}

int Punto_En_Caja(const Caja& c, Punto p) {
  // Returns 0 outside, 1 on an edge and 2 strictly inside.
  if (p.x < c.x0 || p.x > c.x1 || p.y < c.y0 || p.y > c.y1) return 0;
  if (p.x == c.x0 || p.x == c.x1 || p.y == c.y0 || p.y == c.y1) return 1;
  return 2;
}

void Escribe_Desplazamiento(Punto destino, Punto pluma, Flujo_Pantalla& s) {
  int64_t dx = static_cast<int64_t>(destino.x) - pluma.x;
  int64_t dy = static_cast<int64_t>(destino.y) - pluma.y;
  // No movement writes nothing.
  if (dx == 0 && dy == 0) return;
  auto paso = [](int64_t& resto) -> int {
    if (resto > 127) {
      resto -= 127;
      return 127;
    }
    if (resto < -127) {
      resto += 127;
      return -127;
    }
    return 0;
  };
  // Each triple is opcode 31 and two signed bytes of at most ±127; an axis already within range
  // contributes 0 until the last triple. dx=300, dy=5 gives (127,0), (127,0), then (46,5).
  while (std::llabs(dx) > 127 || std::llabs(dy) > 127) {
    int px = paso(dx), py = paso(dy);
    s.Escribe_Byte(31);
    s.Escribe_Byte(px & 0xFF);
    s.Escribe_Byte(py & 0xFF);
  }
  s.Escribe_Byte(31);
  s.Escribe_Byte(static_cast<int>(dx) & 0xFF);
  s.Escribe_Byte(static_cast<int>(dy) & 0xFF);
}

void Lee_Posicion(Punto& pluma, Flujo_Pantalla& s) {
  for (;;) {
    // Consumes a run of move codes: 31 carries two signed bytes, 15 two signed words.
    int c = s.Lee_Byte();
    int64_t dx, dy;
    if (c == 31) {
      dx = Lee_Byte_Con_Signo(s);
      dy = Lee_Byte_Con_Signo(s);
    } else if (c == 15) {
      dx = s.Lee_Palabra();
      dy = s.Lee_Palabra();
    } else {
      // Any other byte steps back over its two nibble characters so the caller reads it again; at
      // end of input fin_ is set and the step back does nothing.
      s.Retrocede_Flujo(2);
      return;
    }
    // A cut-off operand leaves the pen where it was.
    if (s.Corrupto()) return;
    Punto n{static_cast<int32_t>(pluma.x + dx), static_cast<int32_t>(pluma.y + dy)};
    if (!Comprueba_Pluma(n, s)) return;
    pluma = n;
  }
}

namespace {

// Opcode to table row; -1 means the byte starts no known figure.
int fila_de_opcode(int c) {
  switch (c) {
    case 32: case 33: return Fila::Linea;
    case 37: case 38: case 39: case 49: return Fila::Rectangulo;
    case 36: case 48: return Fila::Circulo;
    case 45: case 46: case 47: return Fila::Polilinea;
    case 71: case 81: case 83: return Fila::Texto;
    case 73: case 84: case 85: return Fila::Referencia;
    case 34: case 35: return Fila::Arco;
    case 103: case 105: return Fila::Llamada;
    default: return -1;
  }
}

template <class T>
T& dato(Figura& f) {
  // std::get throws bad_variant_access if the figure holds another alternative, so each table row
  // must only ever see its own type.
  return std::get<T>(f);
}
template <class T>
const T& dato(const Figura& f) {
  return std::get<T>(f);
}

// Row 0 writes and reads nothing.
int escribe_nada(Figura&, bool, Punto&, Flujo_Pantalla&) { return 0; }
int lee_nada(Figura&, bool& r, Punto&, Flujo_Pantalla&) {
  // Rows whose figures have no fill always report it as false.
  r = false;
  return 0;
}
void caja_punto(const Figura& f, Caja& c) {
  auto p = dato<Fig_Punto>(f).p;
  c = {p.x, p.y, p.x, p.y};
}

int escribe_linea(Figura& f, bool, Punto& pl, Flujo_Pantalla& s) { return Escribe_Linea(dato<Fig_Linea>(f), pl, s); }
int lee_linea(Figura& f, bool& r, Punto& pl, Flujo_Pantalla& s) {
  r = false;
  return Lee_Linea(dato<Fig_Linea>(f), pl, s);
}
void caja_linea(const Figura& f, Caja& c) {
  auto& d = dato<Fig_Linea>(f);
  c = {d.inicio.x, d.inicio.y, d.fin.x, d.fin.y};
  Normaliza_Caja(c);
}

int escribe_rect(Figura& f, bool r, Punto& pl, Flujo_Pantalla& s) {
  return Escribe_Rectangulo(dato<Fig_Rectangulo>(f), r, pl, s);
}
int lee_rect(Figura& f, bool& r, Punto& pl, Flujo_Pantalla& s) { return Lee_Rectangulo(dato<Fig_Rectangulo>(f), r, pl, s); }
void caja_rect(const Figura& f, Caja& c) {
  auto& d = dato<Fig_Rectangulo>(f);
  c = {d.p1.x, d.p1.y, d.p2.x, d.p2.y};
}

int escribe_circ(Figura& f, bool r, Punto& pl, Flujo_Pantalla& s) { return Escribe_Circulo(dato<Fig_Circulo>(f), r, pl, s); }
int lee_circ(Figura& f, bool& r, Punto& pl, Flujo_Pantalla& s) { return Lee_Circulo(dato<Fig_Circulo>(f), r, pl, s); }
void caja_circ(const Figura& f, Caja& c) {
  auto& d = dato<Fig_Circulo>(f);
  // Centre plus or minus the radius on both axes.
  c = {d.centro.x - d.radio, d.centro.y - d.radio, d.centro.x + d.radio, d.centro.y + d.radio};
}

int escribe_poli(Figura& f, bool r, Punto& pl, Flujo_Pantalla& s) {
  return Escribe_Polilinea(dato<Fig_Polilinea>(f), r, pl, s);
}
int lee_poli(Figura& f, bool& r, Punto& pl, Flujo_Pantalla& s) { return Lee_Polilinea(dato<Fig_Polilinea>(f), r, pl, s); }
void caja_poli(const Figura& f, Caja& c) {
  auto& d = dato<Fig_Polilinea>(f);
  if (d.puntos.empty()) {
    // An empty polyline gets an all-zero box.
    c = {};
    return;
  }
  c = {d.puntos[0].x, d.puntos[0].y, d.puntos[0].x, d.puntos[0].y};
  for (size_t i = 1; i < d.puntos.size(); ++i) {
    Caja seg{d.puntos[i - 1].x, d.puntos[i - 1].y, d.puntos[i].x, d.puntos[i].y};
    Normaliza_Caja(seg);
    // Uniting the normalized box of every segment equals the min and max over all points.
    Une_Cajas(c, seg, c);
  }
}

int escribe_texto(Figura& f, bool, Punto& pl, Flujo_Pantalla& s) { return Escribe_Texto(dato<Fig_Texto>(f), pl, s); }
int lee_texto(Figura& f, bool& r, Punto& pl, Flujo_Pantalla& s) {
  r = false;
  return Lee_Texto(dato<Fig_Texto>(f), pl, s);
}
Caja caja_de_texto(Punto p, int64_t tamano, int64_t longitud) {
  // Each character is (tamano+1)*8 wide and a line (tamano+1)*16 high; tamano 0 and five
  // characters give a 40 by 16 box from the position.
  return {p.x, p.y, static_cast<int32_t>(p.x + (tamano + 1) * 8 * longitud), static_cast<int32_t>(p.y + (tamano + 1) * 16)};
}
void caja_texto(const Figura& f, Caja& c) {
  auto& d = dato<Fig_Texto>(f);
  c = caja_de_texto(d.posicion, d.tamano, static_cast<int64_t>(d.texto.size()));
}

int escribe_ref(Figura& f, bool, Punto& pl, Flujo_Pantalla& s) {
  return Escribe_Referencia_Texto(dato<Fig_Referencia>(f), pl, s);
}
int lee_ref(Figura& f, bool& r, Punto& pl, Flujo_Pantalla& s) {
  r = false;
  return Lee_Referencia_Texto(dato<Fig_Referencia>(f), pl, s);
}
void caja_ref(const Figura& f, Caja& c) {
  auto& d = dato<Fig_Referencia>(f);
  c = caja_de_texto(d.posicion, d.tamano, static_cast<int64_t>(Nombre_Referencia(d).size()));
}

int escribe_arco(Figura& f, bool, Punto& pl, Flujo_Pantalla& s) { return Escribe_Arco(dato<Fig_Arco>(f), pl, s); }
int lee_arco(Figura& f, bool& r, Punto& pl, Flujo_Pantalla& s) {
  r = false;
  return Lee_Arco(dato<Fig_Arco>(f), pl, s);
}
bool en_rango(int32_t a, int32_t b, int32_t v) { return a <= v && v <= b; }
void caja_arco(const Figura& f, Caja& c) {
  auto& d = dato<Fig_Arco>(f);
  if (d.radio < 0) {
    // A degenerate arc is the line from its first to its last point.
    c = {d.primero.x, d.primero.y, d.ultimo.x, d.ultimo.y};
    Normaliza_Caja(c);
    return;
  }
  int32_t a = d.inicio, b = d.final_;
  // The end is unwrapped so the sweep runs upward from a to b; 350 to 10 becomes 350 to 370.
  if (b < a) b += 360;
  if (a > 360) {
    a -= 360;
    b -= 360;
  }
  // Starts inverted so that only the axis extremes passed and the two end points can widen it.
  c = {32700, 32700, -32700, -32700};
  // An extreme counts if its angle, or the same angle one turn on, lies in the sweep; 90 degrees
  // is the top because y grows downward. A 350 to 370 sweep passes only 360, so only x1 reaches
  // the radius.
  if (en_rango(a, b, 90) || en_rango(a, b, 450)) c.y0 = d.centro.y - d.radio;
  if (en_rango(a, b, 180) || en_rango(a, b, 540)) c.x0 = d.centro.x - d.radio;
  if (en_rango(a, b, 270) || en_rango(a, b, 630)) c.y1 = d.centro.y + d.radio;
  if (en_rango(a, b, 360)) c.x1 = d.centro.x + d.radio;
  // The end points always widen the box, so it never stays inverted.
  for (Punto p : {d.primero, d.ultimo}) {
    c.x0 = std::min(c.x0, p.x);
    c.x1 = std::max(c.x1, p.x);
    c.y0 = std::min(c.y0, p.y);
    c.y1 = std::max(c.y1, p.y);
  }
}

int escribe_llamada(Figura& f, bool, Punto& pl, Flujo_Pantalla& s) {
  return Escribe_Llamada_Simbolo(dato<Fig_Llamada>(f), pl, s);
}
int lee_llamada(Figura& f, bool& r, Punto& pl, Flujo_Pantalla& s) {
  r = false;
  return Lee_Llamada_Simbolo(dato<Fig_Llamada>(f), pl, s);
}
void caja_llamada(const Figura& f, Caja& c) { Caja_Llamada_Simbolo(dato<Fig_Llamada>(f), c); }

}  // namespace

// The table is indexed both by the variant index and by Fila values, so both numberings must
// follow this order.
const Operaciones_Fila Operaciones_Entidad[9] = {
    {escribe_nada, lee_nada, caja_punto},      {escribe_linea, lee_linea, caja_linea},
    {escribe_rect, lee_rect, caja_rect},       {escribe_circ, lee_circ, caja_circ},
    {escribe_poli, lee_poli, caja_poli},       {escribe_texto, lee_texto, caja_texto},
    {escribe_ref, lee_ref, caja_ref},          {escribe_arco, lee_arco, caja_arco},
    {escribe_llamada, lee_llamada, caja_llamada},
};

void Asigna_Tipo(Figura& f, int fila) {
  switch (fila) {
    case Fila::Linea: f = Fig_Linea{}; break;
    case Fila::Rectangulo: f = Fig_Rectangulo{}; break;
    case Fila::Circulo: f = Fig_Circulo{}; break;
    case Fila::Polilinea: f = Fig_Polilinea{}; break;
    case Fila::Texto: f = Fig_Texto{}; break;
    case Fila::Referencia: f = Fig_Referencia{}; break;
    case Fila::Arco: f = Fig_Arco{}; break;
    case Fila::Llamada: f = Fig_Llamada{}; break;
    // Any unknown row gives an empty point figure.
    default: f = Fig_Punto{}; break;
  }
}

int Escribe_Figura(Figura& f, bool relleno, Punto& pluma, Flujo_Pantalla& s) {
  return Operaciones_Entidad[f.index()].Escribe(f, relleno, pluma, s);
}

void Caja_Figura(const Figura& f, Caja& c) { Operaciones_Entidad[f.index()].Calcula_Caja(f, c); }

int Lee_Codigo_Entidad(Figura& f, bool& relleno, Punto& pluma, Flujo_Pantalla& s) {
  for (;;) {
    if (s.Corrupto()) return 0;
    int c = s.Lee_Byte();
    // Peeks: the opcode is pushed back so the move and figure readers consume it themselves.
    s.Retrocede_Flujo(2);
    if (c < 0 || c > 106) return 0;
    // 0 and 106 end the entity list and give -1; 0 is returned for end of input, an unknown opcode
    // or a corrupt stream, and 1 when a figure was read.
    if (c == 0 || c == 106) return -1;
    if (c == 15 || c == 31) {
      Lee_Posicion(pluma, s);
      continue;
    }
    if (c == 30) {
      // Opcode 30 sets the pen to an absolute position given by two words.
      s.Lee_Byte();
      Punto p{s.Lee_Palabra(), s.Lee_Palabra()};
      pluma = p;
      continue;
    }
    int fila = fila_de_opcode(c);
    if (fila < 0) return 0;
    Asigna_Tipo(f, fila);
    relleno = false;
    // A figure counts only if its reader reported success and the stream is still sound; otherwise
    // it is reset and the loop goes on, stopping at the next check if the stream is corrupt.
    if (Operaciones_Entidad[fila].Lee(f, relleno, pluma, s) != 0 && !s.Corrupto()) return 1;
    Asigna_Tipo(f, Fila::Punto);  // the failed entity is dropped
  }
}

}  // namespace px15

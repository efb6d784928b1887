// The codec's typed entities: a Figura is one of nine kinds of geometry data
// (the alternative index is its row in Operaciones_Entidad), with the table of
// the operations each row provides, the opcode dispatcher, the pen and its
// moves, and the point and box helpers the types share.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "px15/Flujo.h"

namespace px15 {

struct Punto {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Punto&) const = default;
};

struct Caja {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const Caja&) const = default;
};

struct Simbolo;  // symbol table entry (Simbolos.h)

// Row 0: a bare point; no entity is ever bound to it.
struct Fig_Punto {
  Punto p;
};
// Row 1.
struct Fig_Linea {
  Punto inicio, fin;
};
// Row 2: corners in the order given, not normalised.
struct Fig_Rectangulo {
  Punto p1, p2;
};
// Row 3.
struct Fig_Circulo {
  Punto centro;
  int32_t radio = 0;
};
// Row 4.
struct Fig_Polilinea {
  int32_t cerrada = 0;  // 1 closed (polygon), 0 open
  std::vector<Punto> puntos;
};
// Row 5: the text's bytes (CNC character codes), without terminator.
struct Fig_Texto {
  std::string texto;
  int32_t tamano = 0;
  Punto posicion;
};
// Row 6.
struct Fig_Referencia {
  int32_t numero = 0;
  int32_t tamano = 0;
  int32_t flags = 0;  // bit 0: OEM text; clear: Tx text
  Punto posicion;
};
// Row 7: angles in whole degrees; radius -1 marks a degenerate arc.
struct Fig_Arco {
  int32_t inicio = 0, final_ = 0;
  Punto centro;
  int32_t radio = 0;
  Punto primero, medio, ultimo;
};
// Row 8.
struct Fig_Llamada {
  int32_t numero = 0;
  Punto insercion;
  Simbolo* simbolo = nullptr;  // not owned; null when not bound
  std::string carpeta;         // folder the symbol file is looked up in
};

using Figura = std::variant<Fig_Punto, Fig_Linea, Fig_Rectangulo, Fig_Circulo, Fig_Polilinea, Fig_Texto,
                            Fig_Referencia, Fig_Arco, Fig_Llamada>;

namespace Fila {
enum : int { Punto = 0, Linea, Rectangulo, Circulo, Polilinea, Texto, Referencia, Arco, Llamada };
}

// Results of the writers: 0, or a code from Resultados.h when a value does
// not fit its operand.
struct Operaciones_Fila {
  int (*Escribe)(Figura&, bool relleno, Punto& pluma, Flujo_Pantalla&);
  int (*Lee)(Figura&, bool& relleno, Punto& pluma, Flujo_Pantalla&);
  void (*Calcula_Caja)(const Figura&, Caja&);
};
extern const Operaciones_Fila Operaciones_Entidad[9];

inline int Tipo_Figura(const Figura& f) { return static_cast<int>(f.index()); }
// Binds a figure to a row, with the row's cleared data.
void Asigna_Tipo(Figura& f, int fila);
int Escribe_Figura(Figura& f, bool relleno, Punto& pluma, Flujo_Pantalla& s);
void Caja_Figura(const Figura& f, Caja& c);

// Reads position opcodes and at most one entity: 1 an entity was read (relleno
// set by its reader), -1 the next opcode is 0 or 106 (left unread), 0 the next
// value is neither entity nor position (left unread), the file ended, or the
// pen left the 16-bit range (the stream is then marked corrupt).
int Lee_Codigo_Entidad(Figura& f, bool& relleno, Punto& pluma, Flujo_Pantalla& s);
// Applies consecutive relative moves (opcodes 15 and 31).
void Lee_Posicion(Punto& pluma, Flujo_Pantalla& s);
// Writes opcode-31 moves from the pen to the target; the pen is not changed.
void Escribe_Desplazamiento(Punto destino, Punto pluma, Flujo_Pantalla& s);

// Rounds half away from zero, saturating at the 32-bit range.
int32_t Redondea(double v);
bool Cabe16(int64_t v);
// Marks the stream corrupt unless p lies in the signed 16-bit range.
bool Comprueba_Pluma(const Punto& p, Flujo_Pantalla& s);
// Reads a byte operand as a signed value.
int Lee_Byte_Con_Signo(Flujo_Pantalla& s);

int32_t Distancia_Puntos(Punto a, Punto b);
int32_t Angulo_Punto(Punto centro, Punto p);
void Normaliza_Caja(Caja& c);
void Une_Cajas(const Caja& a, const Caja& b, Caja& r);
void Desplaza_Caja(Caja& c, Punto v);
int Punto_En_Caja(const Caja& c, Punto p);

// Per-type operations (Linea.cpp, Polilinea.cpp, Texto.cpp, Arco.cpp, Llamada.cpp).
int Escribe_Linea(const Fig_Linea& d, Punto& pluma, Flujo_Pantalla& s);
int Escribe_Rectangulo(const Fig_Rectangulo& d, bool relleno, Punto& pluma, Flujo_Pantalla& s);
int Escribe_Circulo(const Fig_Circulo& d, bool relleno, Punto& pluma, Flujo_Pantalla& s);
int Lee_Linea(Fig_Linea& d, Punto& pluma, Flujo_Pantalla& s);
int Lee_Rectangulo(Fig_Rectangulo& d, bool& relleno, Punto& pluma, Flujo_Pantalla& s);
int Lee_Circulo(Fig_Circulo& d, bool& relleno, Punto& pluma, Flujo_Pantalla& s);

// Writes a polyline; an open one needing more than 255 steps continues in
// further polylines from its last point. A closed one that does not fit one
// count byte gives Res_Poligono_Largo and writes nothing.
int Escribe_Polilinea(const Fig_Polilinea& d, bool relleno, Punto& pluma, Flujo_Pantalla& s);
// Number of byte steps the segment a-b is written with.
int Pasos_Segmento(Punto a, Punto b);
int Lee_Polilinea(Fig_Polilinea& d, bool& relleno, Punto& pluma, Flujo_Pantalla& s);

// Texts keep at most this many bytes when read.
inline constexpr size_t Max_Texto = 199;
int Escribe_Texto(const Fig_Texto& d, Punto& pluma, Flujo_Pantalla& s);
int Escribe_Referencia_Texto(const Fig_Referencia& d, Punto& pluma, Flujo_Pantalla& s);
int Lee_Texto(Fig_Texto& d, Punto& pluma, Flujo_Pantalla& s);
int Lee_Referencia_Texto(Fig_Referencia& d, Punto& pluma, Flujo_Pantalla& s);
// "Tx<n>" or "OEMtxt<n>".
std::string Nombre_Referencia(const Fig_Referencia& d);

// Arc geometry: 0, or -1 when the first and last point were exchanged.
int Inicia_Arco(Fig_Arco& d, Punto primero, Punto medio, Punto ultimo);
int Geometria_Arco(Fig_Arco& d);
// Writes the arc as its circle and clip box (opcode 34 or 35), a degenerate
// one as a line, and one that would read back as nothing (Arco_Se_Relee) as
// the open polyline of its points (Puntos_Arco).
int Escribe_Arco(const Fig_Arco& d, Punto& pluma, Flujo_Pantalla& s);
int Lee_Arco(Fig_Arco& d, Punto& pluma, Flujo_Pantalla& s);
// The clip box, relative to the centre, and the opcode (grande: 34) an arc is
// written with; 0, or Res_Valor_Fuera_De_Rango when a word does not fit.
int Caja_Escrita_Arco(const Fig_Arco& d, Caja& caja, bool& grande);
// The arc that opcode `op` with the circle (c, r) and the clip box relative to
// c reads back as: 1, or 0 when they give no arc (radius 0, the circle meets
// the box's edges fewer than twice).
int Arco_De_Caja(Fig_Arco& d, int op, Punto c, int32_t r, const Caja& relativa);
// Whether the arc's circle and box read back as an arc the decoder keeps
// (two crossings at least, and its two ends not the same point). Degenerate
// arcs and arcs whose values do not fit count as read back: they are written
// as lines or refused.
bool Arco_Se_Relee(const Fig_Arco& d);
// Points along the arc from the first point through the middle one to the
// last, on the circle through the three, about a unit apart (at most 255),
// rounded, without repeats.
std::vector<Punto> Puntos_Arco(const Fig_Arco& d);
int32_t Angulo_Medio(int32_t a, int32_t b);
Punto Punto_Circunferencia(Punto centro, int32_t r, int32_t angulo);

int Escribe_Llamada_Simbolo(const Fig_Llamada& d, Punto& pluma, Flujo_Pantalla& s);
int Lee_Llamada_Simbolo(Fig_Llamada& d, Punto& pluma, Flujo_Pantalla& s);
void Caja_Llamada_Simbolo(const Fig_Llamada& d, Caja& c);

}  // namespace px15

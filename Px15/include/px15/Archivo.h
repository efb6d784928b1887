// Page and symbol file layout: comment line, headers of both variants,
// attribute opcodes, entities, title, end, and the C-source wrapper.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "px15/Documento.h"
#include "px15/Flujo.h"

namespace px15 {

// Writes the document to its path (nibble form) or, when fuente_c, to its
// Nombre as C source. 0 written; a Px15_Resultado code otherwise (nothing is
// then written).
int Guarda_Pantalla(Documento_Pantalla& d, Estado_Px15& st, bool fuente_c);
// Writes the whole file into an open stream; 0 or a result code.
int Escribe_Pantalla(Documento_Pantalla& d, Flujo_Pantalla& s, Estado_Px15& st);
int Escribe_Atributos(const Atributos_Entidad& a, const Atributos_Entidad* previo, Flujo_Pantalla& s,
                      Estado_Px15& st);
int Escribe_Entidad(Entidad_Pantalla& e, Atributos_Entidad& previo, Punto& pluma, Flujo_Pantalla& s,
                    Estado_Px15& st);

// Where the entities a bounded read left out of the list begin: reading
// again from the mark, with that pen and those attributes, gives them.
struct Resto_Pantalla {
  bool pendiente = false;
  Marca_Flujo_Pos marca;
  Punto pluma;
  Atributos_Entidad atributos;
};

// Reads the document's file into its entity list: 0 (also when the file does
// not open: the list stays empty), or 2 when it is no page/symbol or corrupt.
int Lee_Pantalla(Documento_Pantalla& d, Estado_Px15& st);
// The same on an open stream, keeping at most `max_entidades` entities in the
// list: the rest of the file is still read to its end and checked (title,
// colour state and result as for a whole read), and `resto` tells where the
// entities left out begin.
int Lee_Pantalla(Documento_Pantalla& d, Flujo_Pantalla& s, Estado_Px15& st, size_t max_entidades = SIZE_MAX,
                 Resto_Pantalla* resto = nullptr);
// Reads up to the next entity, taking titles on the way into `titulo`: 1 an
// entity was read, 0 the end opcode, 2 the stream is corrupt or ends first.
int Lee_Siguiente_Entidad(Entidad_Pantalla& e, Punto& pluma, Atributos_Entidad& r, std::string& titulo,
                          Flujo_Pantalla& s, Estado_Px15& st);
void Salta_Comentario(Flujo_Pantalla& s);
int Lee_Cabecera_Pantalla(Documento_Pantalla& d, Flujo_Pantalla& s, Punto& inicio, Estado_Px15& st);
int Lee_Cabecera_Simbolo(Documento_Pantalla* d, Flujo_Pantalla& s, Estado_Px15& st);
int Lee_Atributos(Atributos_Entidad& r, Flujo_Pantalla& s, Estado_Px15& st);
// 1 an entity was read, 0 an end opcode is next, -16 corrupt.
int Lee_Entidad(Entidad_Pantalla& e, Punto& pluma, Atributos_Entidad& r, Flujo_Pantalla& s, Estado_Px15& st);
// Reads a title up to its byte 0, keeping at most Max_Titulo bytes; false
// (stream corrupt) when the file ends first.
bool Lee_Titulo(Flujo_Pantalla& s, std::string& titulo);

}  // namespace px15

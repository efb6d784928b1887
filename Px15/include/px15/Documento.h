// The codec's own page: attribute pairs with palette indexes, the entities of
// a page or symbol, the document of one call, the colour maps, and the state
// the library keeps between calls.
#pragma once
#include <cstdint>
#include <string>

#include "px15/Figura.h"
#include "px15/Lista_Nodos.h"

namespace px {
class FolderIndex;
}

namespace px15 {

// What the library remembers from call to call. One instance per library.
struct Estado_Px15 {
  int16_t Modelo_Actual = 0;  // 0: 3710 variant, 1: 3715 variant
  bool Sin_Color = false;     // no colour opcode seen in the document being edited
  int32_t Fondo_Actual = 1;   // background index of the last header / new document
  bool Fuente_C = false;      // C source being written
  bool Anidado = false;       // a symbol is being expanded inside another
  // Set for the duration of a decode of the document being edited (a page,
  // or a symbol in mode 1): only then does reading set or clear Sin_Color.
  bool Sigue_Color = false;
  // The symbol folder's index during one decode (symbol files looked up in
  // any letter case read the folder once per decode); none outside one.
  px::FolderIndex* Indice_Simbolos = nullptr;
};

// Attributes of an entity or of the page, palette indexes in the library's
// order (7 light grey, 8 dark grey). Every field keeps the width of its bits.
struct Atributos_Entidad {
  uint8_t Propiedades = 0;   // bit 4: line pattern applies
  bool Relleno = false;
  uint8_t Tipo_Linea = 0;    // 6 bits
  uint8_t Tamano = 0;        // 6 bits
  uint8_t Color_Fondo = 1;   // 6 bits
  uint8_t Color = 15;        // 6 bits
  uint8_t Color_Relleno = 15;  // 6 bits
  bool operator==(const Atributos_Entidad&) const = default;
};
inline constexpr uint8_t Bit_Patron = 0x10;
inline uint8_t Bits6(int64_t v) { return static_cast<uint8_t>(v & 0x3F); }
Atributos_Entidad Atributos_Defecto();

// Entity kinds.
namespace Clase {
enum : int32_t { Linea = 1, Circulo = 2, Rectangulo = 3, Polilinea = 4, Texto = 5, Referencia = 6, Arco = 7, Llamada = 8 };
}
// Row of a kind and kind of a row (circle and rectangle are exchanged).
int Fila_De_Clase(int32_t clase);
int32_t Clase_De_Fila(int fila);

struct Entidad_Pantalla {
  int32_t Clase = 0;
  Figura Fig;
  Atributos_Entidad Atributos;
};
void Crea_Entidad(Entidad_Pantalla& e, int32_t clase, const Atributos_Entidad& a);
// Whether decoding the entity gives a record: shapes from line to arc do,
// except an arc whose ends coincide and, on the page itself (not in a
// symbol), a rectangle with a corner beyond +-15000.
bool Da_Registro(const Entidad_Pantalla& e, bool en_simbolo);
void Asigna_Atributos(Entidad_Pantalla& e, const Atributos_Entidad& a);

struct Nodo_Entidad {
  int32_t Id = 0;
  bool Presente = true;
  Entidad_Pantalla Entidad;
};

inline constexpr size_t Max_Titulo = 79;

struct Documento_Pantalla {
  Atributos_Entidad Atributos;
  Lista_Nodos<Nodo_Entidad> Entidades{100};
  int32_t Siguiente_Id = 1;
  int32_t Siguiente_Id_Frente = -1;
  bool Con_Nombre = false;
  bool Simbolo = false;
  int32_t Numero = -1;
  std::string Nombre;
  int32_t Fondo_Defecto = 1;
  std::string Titulo;  // at most Max_Titulo bytes
  std::string Ruta;
  std::string Carpeta;
};

// Resets the document to its defaults (sets Fondo_Actual to its default background).
void Inicia_Documento(Documento_Pantalla& d, Estado_Px15& st);
int32_t Inserta_Entidad(Documento_Pantalla& d, const Entidad_Pantalla& e);

// Palette index -> colour value (red in the low byte), and back.
uint32_t Color_VB(int32_t indice);
int32_t Color_CNC(uint32_t color);
// Exchanges 7 and 8 (the order of colour opcodes against the library's).
inline int32_t Cambia_Gris(int32_t i) { return i == 7 ? 8 : i == 8 ? 7 : i; }

}  // namespace px15

// The entity record and the page record exchanged between the editor and the
// page codec library. Both are binary interfaces: the codec reads and writes
// them in place at fixed byte offsets, so their layout (gaps included) is
// fixed and checked below. Little-endian; text fields are system-string
// handles (see sysstr.h) owned by whoever holds the record.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#include <type_traits>
#endif

// A defining point of an entity, in page units.
typedef struct Punto_Entidad {
  int16_t X;
  int16_t Y;
} Punto_Entidad;

// One entry of an entity's point table.
typedef struct Punto_Lista {
  int32_t X;
  int32_t Y;
} Punto_Lista;

#define PX15_PUNTOS_LISTA 256

// One drawing entity, 2116 bytes.
typedef struct Registro_Entidad {
  int16_t Tipo;                              // Tipo_Entidad, 1..15 in stored records
  int16_t Tipo_Linea;                        // Tipo_Linea, 0..5
  uint32_t Color;                            // colour value, red in the low byte
  uint32_t Color_Relleno;                    // fill colour of the filled types
  Punto_Entidad Puntos[4];                   // defining points P0..P3
  uint8_t Reservado[4];                      // never used; zero
  Punto_Lista Lista_Puntos[PX15_PUNTOS_LISTA];  // point table, indexes 0..255
  int16_t Ultimo_Punto;                      // last used index of Lista_Puntos
  uint8_t Hueco_Texto[2];                    // alignment gap; zero
  uint32_t Texto;                            // system string handle, 0 = null
  int16_t Tamano;                            // Tamano_Texto, or part 1/2 of a filled cylinder
  int16_t Seleccionada;                      // -1 selected, 0 not
  float Angulo;                              // rotation, or start angle of an arc
  float Angulo_Final;                        // end angle of an arc
  int16_t Grupo;                             // 300 own entity, <300 symbol number, -1 empty page
  int16_t Fin_Grupo;                         // nonzero on the last record of a symbol run
  int16_t Insercion_X;                       // insertion point of the owning symbol
  int16_t Insercion_Y;
  int16_t Es_Referencia;                     // nonzero: the text shows a numbered CNC text
  int16_t Clase_Referencia;                  // 0 plain, 1 user text, 2 OEM message
  int16_t Numero_Texto;                      // number of the referenced CNC text
  int16_t Numero_Simbolo;                    // NNN of the symbol file the record belongs to
} Registro_Entidad;

// The page's own record, 28 bytes.
typedef struct Registro_Pagina_PAN {
  int16_t Tipo_Linea;        // default line type of new entities
  uint8_t Hueco1[2];
  uint32_t Color_Fondo;      // background colour
  uint32_t Color;            // default drawing colour
  uint32_t Color_Relleno;    // default fill colour
  int16_t Tamano;            // default text size
  uint8_t Hueco2[2];
  uint32_t Comentario;       // system string handle of the page comment
  int16_t Numero;            // page or symbol number, set by the codec when reading
  uint8_t Hueco3[2];
} Registro_Pagina_PAN;

#ifdef __cplusplus
static_assert(std::is_standard_layout_v<Registro_Entidad> && std::is_trivially_copyable_v<Registro_Entidad>);
static_assert(std::is_standard_layout_v<Registro_Pagina_PAN> && std::is_trivially_copyable_v<Registro_Pagina_PAN>);
static_assert(sizeof(float) == 4);
static_assert(sizeof(Registro_Entidad) == 2116);
static_assert(offsetof(Registro_Entidad, Tipo) == 0);
static_assert(offsetof(Registro_Entidad, Tipo_Linea) == 2);
static_assert(offsetof(Registro_Entidad, Color) == 4);
static_assert(offsetof(Registro_Entidad, Color_Relleno) == 8);
static_assert(offsetof(Registro_Entidad, Puntos) == 12);
static_assert(offsetof(Registro_Entidad, Reservado) == 28);
static_assert(offsetof(Registro_Entidad, Lista_Puntos) == 32);
static_assert(offsetof(Registro_Entidad, Ultimo_Punto) == 2080);
static_assert(offsetof(Registro_Entidad, Hueco_Texto) == 2082);
static_assert(offsetof(Registro_Entidad, Texto) == 2084);
static_assert(offsetof(Registro_Entidad, Tamano) == 2088);
static_assert(offsetof(Registro_Entidad, Seleccionada) == 2090);
static_assert(offsetof(Registro_Entidad, Angulo) == 2092);
static_assert(offsetof(Registro_Entidad, Angulo_Final) == 2096);
static_assert(offsetof(Registro_Entidad, Grupo) == 2100);
static_assert(offsetof(Registro_Entidad, Fin_Grupo) == 2102);
static_assert(offsetof(Registro_Entidad, Insercion_X) == 2104);
static_assert(offsetof(Registro_Entidad, Insercion_Y) == 2106);
static_assert(offsetof(Registro_Entidad, Es_Referencia) == 2108);
static_assert(offsetof(Registro_Entidad, Clase_Referencia) == 2110);
static_assert(offsetof(Registro_Entidad, Numero_Texto) == 2112);
static_assert(offsetof(Registro_Entidad, Numero_Simbolo) == 2114);

static_assert(sizeof(Registro_Pagina_PAN) == 28);
static_assert(offsetof(Registro_Pagina_PAN, Tipo_Linea) == 0);
static_assert(offsetof(Registro_Pagina_PAN, Color_Fondo) == 4);
static_assert(offsetof(Registro_Pagina_PAN, Color) == 8);
static_assert(offsetof(Registro_Pagina_PAN, Color_Relleno) == 12);
static_assert(offsetof(Registro_Pagina_PAN, Tamano) == 16);
static_assert(offsetof(Registro_Pagina_PAN, Comentario) == 20);
static_assert(offsetof(Registro_Pagina_PAN, Numero) == 24);

namespace px15 {

// Entity types (Registro_Entidad::Tipo). 12 to 15 exist only in the editor.
namespace Tipo_Entidad {
enum : int16_t {
  Seleccion = 0,
  Linea = 1,
  Polilinea = 2,
  Arco = 3,
  Simbolo = 4,
  Rectangulo = 5,
  Rectangulo_Relleno = 6,
  Poligono = 7,
  Poligono_Relleno = 8,
  Circulo = 9,
  Circulo_Relleno = 10,
  Texto = 11,
  Elipse = 12,
  Elipse_Rellena = 13,
  Cilindro = 14,
  Cilindro_Relleno = 15,
};
}

// Line types (Tipo_Linea fields).
namespace Tipo_Linea {
enum : int16_t {
  Continua = 0,
  Trazo_Largo = 1,
  Trazo = 2,
  Trazo_Punto = 3,
  Puntos = 4,
  Continua_Doble = 5,
};
}

// Text sizes (Tamano of a text).
namespace Tamano_Texto {
enum : int16_t { Pequeno = 0, Mediano = 1, Grande = 2 };
}

// Grupo of the page's own entities.
inline constexpr int16_t Grupo_Propio = 300;
// Grupo of the single record that marks an empty page towards the encoder.
inline constexpr int16_t Grupo_Pagina_Vacia = -1;
// Most records a decode brings.
inline constexpr int Max_Registros = 800;

}  // namespace px15
#endif

// Import of text DXF drawings into the open screen page.
//
// The import reads the drawing's user origin ($UCSORG), its LAYER table and
// its ENTITIES section, and appends one page entity (or a few, for a
// polyline with arcs) per LINE, CIRCLE, TEXT, ARC, ELLIPSE and LWPOLYLINE.
// Every other kind is passed over and counted in the report. The caller
// prepares an empty page first; the import draws nothing and opens no window.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "List1.h"

namespace pic {

struct Contexto_Dibujo;

// Results of an import.
namespace Resultado_DXF {
enum : int16_t { Hecho = 0, Vacio = 1, Sin_Dibujo = 2, Error_Lectura = 3 };
}

// What a drawing that is not usable (result 2) lacks: the page origin
// ($UCSORG, which the DXF template carries), the LAYER table or the ENTITIES
// section, in the order the import looks for them.
enum class Causa_DXF : int16_t { Ninguna = 0, Sin_Origen, Sin_Capas, Sin_Entidades };

// One row of the layer table.
struct Capa_DXF {
  std::u16string Nombre;
  double Color = 0;         // the RGB value of the mapped palette entry
  int16_t Tipo_Linea = 0;
};

// Where a stored page entity came from: the bytes of its DXF entity, from the
// start of its name line to the start of the code line 0 that ends it.
struct Origen_DXF {
  size_t Inicio = 0, Fin = 0;
};

// The state of one import; reset at the start of every import.
struct Importacion_DXF {
  double X0 = 0, Y0 = 0;           // the drawing point that becomes page (0, 0)
  px::List1<Capa_DXF> Capas_DXF;   // rows 1..N_Capas
  int16_t N_Capas = 0;
  int16_t Resultado = 0;
  Causa_DXF Causa = Causa_DXF::Ninguna;  // with result 2
  std::string Version;             // value of $ACADVER ("AC1015"), empty when not given
  std::vector<Origen_DXF> Origenes;  // one per page entity stored, in order
};

// What one DXF entity name gave, in the order the names were met.
struct Cuenta_Entidad_DXF {
  std::string Nombre;          // "LINE", "INSERT", ...
  bool Convertida = false;     // one of the six kinds the import converts
  int32_t Leidas = 0;          // entities of that name met
  int32_t Guardadas = 0;       // page entities stored from them
  int32_t Fuera = 0;           // page entities dropped by the screen test
  int32_t Marco = 0;           // the template's frame lines left out on purpose
  int32_t Incompletas = 0;     // entities dropped because a geometry group is missing
};

// What the import left out or changed.
struct Informe_DXF {
  std::vector<Cuenta_Entidad_DXF> Entidades;
  int32_t Elipses_Sin_Tamano = 0;      // ellipses whose outline cannot be made
  int32_t Vertices_Omitidos = 0;       // polyline vertices beyond 255
  int32_t Textos_Cortados = 0;         // texts cut to 64 characters
  int32_t Caracteres_Sin_Codigo = 0;   // characters replaced by "?"
  int32_t Arcos_Elipticos = 0;         // elliptical arcs stored as whole ellipses
  int32_t Entidades_Pagina = 0;        // entities on the page after the import
  bool Excede_Registros = false;       // more than the page codec reads back
  // Row of each name in Entidades, so a file of many names stays linear.
  std::unordered_map<std::string, size_t> Indice_Nombres;

  // The row of `nombre`, added at the end when it is new.
  Cuenta_Entidad_DXF& Cuenta(std::string_view nombre, bool convertida);
  // Entities dropped by the screen test / for missing geometry groups, all
  // kinds together.
  int32_t Total_Fuera() const;
  int32_t Total_Incompletas() const;
};

// Imports a drawing held in memory into ctx's page. Result 0 to 3.
int16_t Importa_DXF(Contexto_Dibujo& ctx, std::span<const uint8_t> datos, Informe_DXF& informe,
                    Importacion_DXF* estado = nullptr);
// Imports a regular file, read whole; anything else (a folder, a FIFO, an
// unreadable file) gives 3 without waiting on it.
int16_t Importa_DXF(Contexto_Dibujo& ctx, const std::filesystem::path& ruta, Informe_DXF& informe,
                    Importacion_DXF* estado = nullptr);

// The text of the report message in the user-interface language: a heading
// line and one line per kind passed over and per nonzero count; empty when
// nothing was left out or changed.
std::u16string Texto_Informe_DXF(const Informe_DXF& informe, int16_t base_idioma);

// The reason line of message 47 for a drawing that is not usable, in the
// user-interface language; empty for Causa_DXF::Ninguna.
std::u16string Texto_Causa_DXF(Causa_DXF causa, int16_t base_idioma);

// A number of a DXF value: "0" gives 0, the first "," reads as ".", the number
// at the start of the text (sign, fraction, exponent) else 0; rounded halves
// away from zero unless `exacto`. A number beyond the double range sets
// `desborda` (the import ends with a read error).
double Lee_Numero_DXF(std::string_view texto, int16_t exacto, bool* desborda = nullptr);

// Colour number text to the RGB value of its palette entry ("1".."9", else
// entry 15), and line type name to the page's line type.
uint32_t Color_DXF(std::string_view texto, const std::array<uint32_t, 32>& paleta);
int16_t Tipo_Linea_DXF(std::string_view nombre);

}  // namespace pic

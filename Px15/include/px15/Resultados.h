// Result codes of the two codec entry points.
#pragma once
#include <cstdint>

namespace px15 {

enum Px15_Resultado : int32_t {
  // Decoding
  Res_Leido = 0,              // read (also: the file could not be opened, empty page)
  Res_Tipo_Desconocido = 1,   // kind neither "PAN" nor "SIM" (both entry points)
  Res_Corrupto = 2,           // not a page/symbol header, or a corrupt entity stream
  Res_Simbolo_No_Cargado = 15,
  Res_Simbolo_Corrupto = 16,
  // Read, but more than 800 records: the rest was dropped. (17 is the
  // editor's own result for a symbol whose colour mode it refuses.)
  Res_Demasiados_Registros = 18,

  // Encoding
  Res_Escrito = 1,
  Res_Numero_Invalido = 30,   // the file name is not a number 0..255
  Res_Error_Escritura = 31,   // the target could not be written; it is unchanged
  Res_Valor_Fuera_De_Rango = 32,  // a coordinate, delta, radius or box word does not fit 16 bits
  Res_Poligono_Largo = 33,        // a closed polyline needs more than 255 steps
  Res_Simbolo_Sin_Forma = 34,     // a symbol number other than 0..255 or 500..755
  Res_Referencia_Invalida = 35,   // a text reference number outside Tx 0..5631 / OEM 0..20223
  Res_Color_Fuera_De_Rango = 36,  // a colour index above 15 where only 16 colours fit
  Res_Texto_Invalido = 37,        // a text character above U+00FF or U+0000, or over 199 bytes
};

}  // namespace px15

// The codec without the file system: what the exports do between opening and
// storing a file. The fuzz harnesses and the benchmarks call these directly.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "wgd15/Registro_Widget.h"

namespace wgd {

constexpr int32_t kMaxRegistros = 501;

// Decodes file data of a page numbered `numero_pagina` into at most 501 records.
int32_t Decodifica_Datos(std::string_view datos, bool def, int32_t numero_pagina, Registro_Widget* registros,
                         int32_t* cuenta, Registro_Widget* pagina, int16_t* modelo);

// Encodes the records into the text of a file; `hay_archivo` tells whether
// `salida` is a file to store (results 1 and 2).
int32_t Codifica_Datos(bool def, int32_t numero_pagina, const Registro_Widget* registros, int32_t cuenta,
                       const Registro_Widget& pagina, int16_t modelo, std::string& salida, bool& hay_archivo);

// Stores the data through a temporary file in the target's folder, renamed
// over the target only when complete. False when anything failed; the target
// is then as it was.
bool Guarda_Archivo(const std::string& ruta, std::string_view datos);
bool Lee_Archivo(const std::string& ruta, std::string& datos);

}  // namespace wgd

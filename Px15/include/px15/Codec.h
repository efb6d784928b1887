// The decode and encode operations behind the two entry points, on an
// explicit library state.
#pragma once
#include <cstdint>

#include "px15/Documento.h"
#include "px15/Registros.h"
#include "px15/Resultados.h"

namespace px15 {

int32_t Decodifica_Entidades(Estado_Px15& st, const char* path, const char* kind, Registro_Entidad* records,
                             int16_t* count, Registro_Pagina_PAN* page, int16_t mode, int16_t* model);
int32_t Codifica_Entidades(Estado_Px15& st, const char* path, const char* kind, Registro_Entidad* records,
                           int16_t* count, Registro_Pagina_PAN* page, int16_t flag, int16_t* model);

}  // namespace px15

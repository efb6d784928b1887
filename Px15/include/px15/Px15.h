// The two entry points of the page codec library (libpx15.so).
#pragma once
#include <stdint.h>

#include "px15/Registros.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(PX15_BUILDING)
#define PX15_API __attribute__((visibility("default")))
#else
#define PX15_API
#endif

// Reads the page ("PAN") or symbol ("SIM") file `path` into `records` (room
// for 800 records, the first one at `records`), `*count` and `*page`.
// mode 1: the file is the document being edited; any other value: the file is
// read as a symbol to insert. `*model` receives the variant of the header
// (0: 3710, 1: 3715). Returns one of the Px15_Resultado codes.
PX15_API int32_t Decodifica_Pantalla(const char* path, const char* kind, Registro_Entidad* records,
                                     int16_t* count, Registro_Pagina_PAN* page, int16_t mode,
                                     int16_t* model);

// Writes records 1..*count (the first at `records`) and `*page` as a page
// ("PAN") or symbol ("SIM") file, or as page C source when `flag` is nonzero.
// `*model` 0 writes the 3710 variant, 1 the 3715 variant.
PX15_API int32_t Codifica_Pantalla(const char* path, const char* kind, Registro_Entidad* records,
                                   int16_t* count, Registro_Pagina_PAN* page, int16_t flag,
                                   int16_t* model);

#ifdef __cplusplus
}
#endif

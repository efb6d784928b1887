// The widget page codec library: reads and writes widget pages as `.wgd`
// byte streams (3710 and 3715 layouts) and as `.def` macro text.
#pragma once
#include <stdint.h>

#include "wgd15/Registro_Widget.h"

#ifdef __cplusplus
extern "C" {
#endif

#define WGD15_API __attribute__((visibility("default")))

// Result codes.
enum {
  WGD15_LEIDO = 0,                 // Decodifica_WGD: the file was read
  WGD15_TIPO_INVALIDO = 1,         // Decodifica_WGD: kind not "WGD"/"DEF" (or a missing argument)
  WGD15_ESCRITO = 1,               // Codifica_WGD: written (also: kind or model refused, nothing written)
  WGD15_ESCRITO_CON_OMISIONES = 2, // Codifica_WGD: written, but widgets the page cannot hold were left out
  WGD15_PAGINA_INVALIDA = 30,      // the file name's page number is outside 0 to 255
  WGD15_ERROR_ESCRITURA = 31,      // Codifica_WGD: writing failed; the old file is untouched
  WGD15_VALOR_NO_CABE = 32,        // Codifica_WGD: a value does not fit its field; nothing written
  WGD15_NO_ABIERTO = 100,          // Decodifica_WGD: not opened, or not a WGD file of either model
  WGD15_LECTURA_PARCIAL = 101,     // Decodifica_WGD: stopped at an unknown or cut record; what came before is filled
  WGD15_MAS_DE_501 = 102,          // Decodifica_WGD: the page holds more than 501 widgets; the first 501 are filled
};

// Reads the widget page at `path` ("WGD" or "DEF") into records[0..], at most
// 501 of them; sets *count, *page and, for WGD files, *model (0 = 3710,
// 1 = 3715). A DEF read leaves *model as the caller set it.
WGD15_API int32_t Decodifica_WGD(const char* path, const char* kind, Registro_Widget* records, int32_t* count,
                                 Registro_Widget* page, int16_t* model);

// Writes records[0 .. *count - 1] and the page record to `path` in the layout
// *model (0 = 3710, 1 = 3715; DEF text ignores the layout).
WGD15_API int32_t Codifica_WGD(const char* path, const char* kind, Registro_Widget* records, int32_t* count,
                               Registro_Widget* page, int16_t* model);

#ifdef __cplusplus
}
#endif

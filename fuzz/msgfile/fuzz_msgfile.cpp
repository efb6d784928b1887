// Feeds arbitrary bytes to the MsgFile.txt reader and checks that what it
// keeps stays inside the tables.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "MsgFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pic::TextosCNC* tablas = new pic::TextosCNC();  // large: built once, reset by every read
  pic::Lee_MsgFile_Datos(*tablas, std::string_view(reinterpret_cast<const char*>(data), size));
  for (const pic::TablaTextosCNC* t : {&tablas->Textos_Usuario, &tablas->Textos_Ayuda, &tablas->Mensajes_OEM}) {
    for (int32_t idioma = -1; idioma <= pic::kIdiomasMsgFile; ++idioma) {
      for (int32_t n : {t->primero() - 1, t->primero(), t->ultimo(), t->ultimo() + 1}) {
        const auto texto = t->texto(idioma, n);
        const bool dentro = idioma >= 0 && idioma < pic::kIdiomasMsgFile && t->contiene(n);
        if (texto && !dentro) std::abort();
        if (texto && texto->size() > size) std::abort();
      }
    }
  }
  return 0;
}

// Feeds arbitrary bytes to the MsgFile.txt reader and checks that what it
// keeps stays inside the tables. Input that is not already UTF-16 (FF FE) is
// read a second time in its UTF-16 form (BOM and the Windows-1252 text as
// UTF-16LE), which must give the same tables.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Cp1252.h"
#include "MsgFile.h"

namespace {

bool iguales(const pic::TablaTextosCNC& a, const pic::TablaTextosCNC& b) {
  for (int32_t idioma = 0; idioma < pic::kIdiomasMsgFile; ++idioma)
    for (int32_t n = a.primero(); n <= a.ultimo(); ++n)
      if (a.texto(idioma, n) != b.texto(idioma, n)) return false;
  return true;
}

}  // namespace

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
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) return 0;
  static pic::TextosCNC* ancho = new pic::TextosCNC();
  std::string utf16 = "\xFF\xFE";
  for (char16_t c : px::cp1252_decode(std::string_view(reinterpret_cast<const char*>(data), size))) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  pic::Lee_MsgFile_Datos(*ancho, utf16);
  if (!iguales(tablas->Textos_Usuario, ancho->Textos_Usuario) || !iguales(tablas->Textos_Ayuda, ancho->Textos_Ayuda) ||
      !iguales(tablas->Mensajes_OEM, ancho->Mensajes_OEM))
    std::abort();
  return 0;
}

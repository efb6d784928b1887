// Feeds arbitrary bytes to the MsgFile.txt reader and checks that what it
// keeps stays inside the tables. Input that is not already UTF-16 (FF FE) is
// read a second time in its UTF-16 form (FF FE and its decoded text, from
// Windows-1252 or from UTF-8 after EF BB BF, as UTF-16LE), which must give the
// same tables.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Cp1252.h"
#include "MsgFile.h"

namespace {

// The numbers the text lines of the input name (a cell elsewhere stays
// without text in both readings); comparing only these keeps the check fast.
std::vector<int32_t> numeros(std::u16string_view texto) {
  std::vector<int32_t> r;
  size_t inicio = 0;
  while (inicio < texto.size()) {
    size_t fin = texto.find_first_of(u"\r\n", inicio);
    if (fin == std::u16string_view::npos) fin = texto.size();
    const std::u16string_view l = texto.substr(inicio, fin - inicio);
    const size_t dolar = l.find(u'$');
    if (!l.empty() && l[0] == u';' && dolar != std::u16string_view::npos) {
      const double v = pic::Valor_Numerico(l.substr(1, dolar - 1));
      if (v > -1e6 && v < 1e6) {
        r.push_back(static_cast<int32_t>(std::floor(v)));
        r.push_back(static_cast<int32_t>(std::ceil(v)));
      }
    }
    inicio = fin + 1;
  }
  return r;
}

bool iguales(const pic::TablaTextosCNC& a, const pic::TablaTextosCNC& b, const std::vector<int32_t>& ns) {
  for (int32_t idioma = 0; idioma < pic::kIdiomasMsgFile; ++idioma)
    for (int32_t n : ns)
      if (a.texto(idioma, n) != b.texto(idioma, n)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pic::TextosCNC tablas;  // large: built once, reset by every read
  pic::Lee_MsgFile_Datos(tablas, std::string_view(reinterpret_cast<const char*>(data), size));
  for (const pic::TablaTextosCNC* t : {&tablas.Textos_Usuario, &tablas.Textos_Ayuda, &tablas.Mensajes_OEM}) {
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
  static pic::TextosCNC ancho;
  const std::u16string texto = pic::Decodifica_Texto(std::string_view(reinterpret_cast<const char*>(data), size));
  pic::Lee_MsgFile_Datos(ancho, "\xFF\xFE" + px::utf16le_encode(texto));
  const auto ns = numeros(texto);
  if (!iguales(tablas.Textos_Usuario, ancho.Textos_Usuario, ns) ||
      !iguales(tablas.Textos_Ayuda, ancho.Textos_Ayuda, ns) || !iguales(tablas.Mensajes_OEM, ancho.Mensajes_OEM, ns))
    std::abort();
  return 0;
}

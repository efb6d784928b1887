// The state lists of multi-statics: arbitrary UTF-16 text (the input's bytes
// taken in pairs, little-endian) through the list check, the single text
// number check, the normalisation to ten entries and the walk of the help
// texts. Nothing may crash; every list the check takes must normalise to ten
// entries the check takes again, with the first vacant entry from 0 to 9, and
// normalising that result must change nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MsgFile.h"
#include "properties/Listas_WGT.h"

namespace {

size_t Entradas(const std::u16string& t) {
  size_t n = 1;
  for (char16_t c : t) n += c == u';';
  return n;
}

const pic::TablaTextosCNC& Ayuda() {
  static const pic::TablaTextosCNC t = [] {
    pic::TablaTextosCNC a(1, 255);
    for (int32_t i = 1; i <= 255; i += 2) a.pon(1, i, u"T");
    return a;
  }();
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string texto;
  for (size_t i = 0; i + 1 < size; i += 2)
    texto.push_back(static_cast<char16_t>(data[i] | (static_cast<uint16_t>(data[i + 1]) << 8)));

  for (bool modo_int : {false, true})
    for (bool cero : {false, true}) (void)pic::Rechaza_Numero_Texto_WGT(texto, modo_int, cero);
  for (bool imagenes : {false, true}) {
    (void)pic::Textos_Estados_WGT(texto, imagenes, 1, 1, Ayuda());
    (void)pic::Estados_Usados_WGT(texto, imagenes);
    int16_t primero = 0;
    (void)pic::Normaliza_Lista_WGT(texto, imagenes, primero);
  }

  if (pic::Valida_Lista_WGT(texto)) {
    int16_t primero = -1;
    const std::u16string lista = pic::Normaliza_Lista_WGT(texto, false, primero);
    if (Entradas(lista) != 10) std::abort();
    if (!pic::Valida_Lista_WGT(lista)) std::abort();
    if (primero < 0 || primero > 9) std::abort();
    int16_t otra = -1;
    if (pic::Normaliza_Lista_WGT(lista, false, otra) != lista) std::abort();
  }
  return 0;
}

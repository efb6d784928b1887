// WGD reader: arbitrary bytes as a widget page file of any page number; what
// decodes is written again in both layouts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Codec.h"
#include "widgets/Pagina_Widgets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int32_t pagina = size > 0 ? data[0] : 0;
  const std::string_view datos(reinterpret_cast<const char*>(data), size);
  std::vector<Registro_Widget> registros(wgd::kMaxRegistros);
  Registro_Widget pag{};
  int32_t cuenta = 0;
  int16_t modelo = 0;
  const int32_t r = wgd::Decodifica_Datos(datos, false, pagina, registros.data(), &cuenta, &pag, &modelo);
  if (r == 0 || r == 101 || r == 102) {
    for (int16_t m = 0; m < 2; ++m) {
      std::string salida;
      bool hay = false;
      wgd::Codifica_Datos(false, pagina, registros.data(), cuenta, pag, m, salida, hay);
    }
  }
  for (auto& x : registros) pic::Libera_Textos(x);
  pic::Libera_Textos(pag);
  return 0;
}

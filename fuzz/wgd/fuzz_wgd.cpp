// WGD reader: arbitrary bytes as a widget page file of any page number; what
// decodes is written again in both layouts. A written file must read back
// without error and write again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Codec.h"
#include "widgets/Pagina_Widgets.h"
#include "Comprueba_Escritura.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int32_t pagina = size > 0 ? data[0] : 0;
  const std::string_view datos(reinterpret_cast<const char*>(data), size);
  std::vector<Registro_Widget> registros(wgd::kMaxRegistros);
  Registro_Widget pag{};
  int32_t cuenta = 0;
  int16_t modelo = 0;
  const int32_t r = wgd::Decodifica_Datos(datos, false, pagina, registros.data(), &cuenta, &pag, &modelo);
  if (r == 0 || r == 101 || r == 102) {
    for (int16_t m = 0; m < 2; ++m) Comprueba_Escritura(false, pagina, registros, cuenta, pag, m);
  }
  for (auto& x : registros) pic::Libera_Textos(x);
  pic::Libera_Textos(pag);
  return 0;
}

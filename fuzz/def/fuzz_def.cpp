// DEF reader: arbitrary bytes as DEF text; what decodes is written again. A
// written file must read back without error and write again to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Codec.h"
#include "widgets/Pagina_Widgets.h"
#include "../wgd/Comprueba_Escritura.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view datos(reinterpret_cast<const char*>(data), size);
  std::vector<Registro_Widget> registros(wgd::kMaxRegistros);
  Registro_Widget pag{};
  int32_t cuenta = 0;
  int16_t modelo = 0;
  const int32_t r = wgd::Decodifica_Datos(datos, true, 7, registros.data(), &cuenta, &pag, &modelo);
  if (r == 0 || r == 101 || r == 102) Comprueba_Escritura(true, 7, registros, cuenta, pag, 0);
  for (auto& x : registros) pic::Libera_Textos(x);
  pic::Libera_Textos(pag);
  return 0;
}

// Feeds arbitrary bytes to the reader of a copy buffer's count block. An empty
// block gives nothing; any other gives a count of 0 or more, and a count
// written as a block reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "clipboard/Portapapeles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bloque(reinterpret_cast<const char*>(data), size);
  const auto cuenta = pic::Lee_Bloque_Cuenta(bloque);
  if (cuenta.has_value() == bloque.empty()) std::abort();
  if (cuenta) {
    if (*cuenta < 0) std::abort();
    if (pic::Lee_Bloque_Cuenta(pic::Bloque_Cuenta(*cuenta)) != cuenta) std::abort();
  }
  return 0;
}

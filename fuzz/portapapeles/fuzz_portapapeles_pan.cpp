// Feeds arbitrary bytes to the entity transfer-file reader: the first two
// bytes are the announced count (little-endian), the rest the file. A read
// either fills exactly that many records, which write back to the same bytes
// up to the end of the last record, or leaves the buffer empty; no text
// outlives the buffer.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "clipboard/Intercambio_Portapapeles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t cuenta = data[0] | (data[1] << 8);
  const std::string_view archivo(reinterpret_cast<const char*>(data + 2), size - 2);
  const uint32_t vivos = sysstr_live_count();
  {
    px::List1<pic::Entidad> buffer;
    buffer.add(pic::Entidad());
    const bool ok = pic::Decodifica_Entidades(archivo, cuenta, buffer);
    if (buffer.count() != (ok ? cuenta : 0)) std::abort();
    if (buffer[0].Texto != 0 || buffer[0].Tipo != 0) std::abort();
    if (ok) {
      const auto otra = pic::Codifica_Entidades(buffer);
      if (!otra) std::abort();
      // Record 0 is written blank; the records after it are the file's own.
      const size_t l0 = static_cast<uint8_t>(archivo[2082]) | (static_cast<uint8_t>(archivo[2083]) << 8);
      const std::string_view resto = archivo.substr(pic::kRegistroTransferenciaPAN + l0);
      if (std::string_view(*otra).substr(pic::kRegistroTransferenciaPAN) != resto.substr(0, otra->size() - pic::kRegistroTransferenciaPAN))
        std::abort();
    }
  }
  if (sysstr_live_count() != vivos) std::abort();
  return 0;
}

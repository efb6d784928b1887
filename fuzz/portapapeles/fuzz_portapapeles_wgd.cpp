// Feeds arbitrary bytes to the widget transfer-file reader: the first two
// bytes are the announced count (little-endian), the third the INT mode, the
// rest the file. A read either fills at most that many records of kinds 1 to
// 11 (8 to 11 only in INT mode), which write and read back to the same count,
// or leaves the buffer empty; no text outlives the buffer.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "clipboard/Intercambio_Portapapeles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int32_t cuenta = data[0] | (data[1] << 8);
  const bool modo_int = data[2] & 1;
  const std::string_view archivo(reinterpret_cast<const char*>(data + 3), size - 3);
  const uint32_t vivos = sysstr_live_count();
  {
    pic::Lista_Widgets_Propia buffer;
    const bool ok = pic::Decodifica_Widgets(archivo, cuenta, modo_int, buffer);
    if (!ok && buffer.count() != 0) std::abort();
    if (buffer.count() > cuenta) std::abort();
    for (const Registro_Widget& w : buffer.lista()) {
      if (w.Tipo < 1 || w.Tipo > 11) std::abort();
      if (!modo_int && w.Tipo >= 8) std::abort();
    }
    if (ok) {
      // Texts were read as UTF-8 and may grow when written back (replacement
      // characters), so only the count is compared.
      const auto otra = pic::Codifica_Widgets(buffer.lista());
      if (otra) {
        pic::Lista_Widgets_Propia copia;
        if (!pic::Decodifica_Widgets(*otra, buffer.count(), true, copia) || copia.count() != buffer.count())
          std::abort();
      }
    }
  }
  if (sysstr_live_count() != vivos) std::abort();
  return 0;
}

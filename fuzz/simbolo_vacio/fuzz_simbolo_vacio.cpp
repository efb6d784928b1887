// The blank test of a symbol file, read in pieces, against the whole text:
// arbitrary bytes are fed in pieces whose sizes the first byte chooses, and
// also written to a file and read from it; every answer must equal
// Texto_Vacio of the whole text (Windows-1252) without its trailing CR LF
// pairs.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Cp1252.h"
#include "documents/Documentos.h"
#include "Simbolo_Vacio.h"

namespace {

namespace fs = std::filesystem;

bool Vacio_Entero(std::string_view bytes) {
  std::u16string t = px::cp1252_decode(bytes);
  while (t.size() >= 2 && t[t.size() - 2] == u'\r' && t.back() == u'\n') t.resize(t.size() - 2);
  return pic::Texto_Vacio(t);
}

struct Carpeta {
  fs::path ruta;
  Carpeta() {
    const char* tmp = std::getenv("TMPDIR");
    std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/px_fuzz_vacioXXXXXX";
    ruta = ::mkdtemp(plantilla.data());
  }
  ~Carpeta() {
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view todo(reinterpret_cast<const char*>(data), size);
  const bool esperado = Vacio_Entero(todo);

  // Pieces of 1 to 8 bytes, in a pattern the first byte chooses.
  const unsigned semilla = size > 0 ? data[0] : 0;
  pic::Blanco_Por_Partes prueba;
  bool sigue = true;
  for (size_t i = 0, k = 0; i < size; ++k) {
    const size_t n = std::min<size_t>(size - i, 1 + ((semilla >> (k % 8)) ^ k) % 8);
    const bool r = prueba.Trozo(todo.substr(i, n));
    if (!sigue && r) std::abort();  // once non-blank, never blank again
    sigue = r;
    i += n;
  }
  if (prueba.En_Blanco() != esperado) std::abort();

  static Carpeta carpeta;
  const fs::path archivo = carpeta.ruta / "001.SIM";
  {
    std::ofstream f(archivo, std::ios::binary | std::ios::trunc);
    f.write(todo.data(), static_cast<std::streamsize>(todo.size()));
  }
  const auto leido = pic::Archivo_En_Blanco_Por_Partes(archivo);
  if (!leido || *leido != esperado) std::abort();
  return 0;
}

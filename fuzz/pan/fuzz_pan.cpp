// Fuzz target of the page codec's readers. The input is written as a page,
// and beside it as the symbol files 007.SIM and 008.SIM (so instances of 7
// and 8 expand from the same bytes, nested and cyclic ones included); it is
// then decoded as a page and as a symbol in both modes, and a page that
// decodes is encoded again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "px15/Codec.h"
#include "sysstr.h"

namespace {

// A folder of this process, removed when it ends.
struct Carpeta {
  std::string dir;
  Carpeta() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "fuzzpanXXXXXX").string();
    dir = std::string(mkdtemp(plantilla.data())) + "/";
  }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::string& carpeta() {
  static const Carpeta c;
  return c.dir;
}

void escribe(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void libera(std::vector<Registro_Entidad>& regs, Registro_Pagina_PAN& pagina) {
  for (auto& r : regs) sysstr_free(r.Texto);
  sysstr_free(pagina.Comentario);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = carpeta();
  escribe(dir + "001.pan", data, size);
  escribe(dir + "007.SIM", data, size);
  escribe(dir + "008.sim", data, size);

  struct Llamada {
    const char* path;
    const char* kind;
    int16_t modo;
  } llamadas[] = {{"001.pan", "PAN", 1}, {"007.SIM", "SIM", 0}, {"007.SIM", "SIM", 1}};
  for (const auto& l : llamadas) {
    px15::Estado_Px15 st;
    std::vector<Registro_Entidad> regs(800);
    Registro_Pagina_PAN pagina{};
    int16_t cuenta = 0, modelo = 0;
    const std::string path = dir + l.path;
    int32_t r = px15::Decodifica_Entidades(st, path.c_str(), l.kind, regs.data(), &cuenta, &pagina, l.modo, &modelo);
    if (cuenta < 0 || cuenta > 800) std::abort();
    // Encoding (which syncs its file) once per input keeps the fuzzer fast.
    if ((r == px15::Res_Leido || r == px15::Res_Demasiados_Registros) && l.modo == 1 && l.kind[0] == 'P') {
      const std::string salida = dir + "100.pan";
      px15::Codifica_Entidades(st, salida.c_str(), l.kind, regs.data(), &cuenta, &pagina, 0, &modelo);
    }
    libera(regs, pagina);
  }
  return 0;
}

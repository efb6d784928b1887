// Fuzz target of the page codec's readers. The input is a page, optionally
// followed by symbol files, each after the separator "@SIM@": the first part
// is written as 001.pan, the second as 007.SIM and the third as 008.sim
// (lower case, found by the case-insensitive lookup). Without a separator
// the page's own bytes stand for both symbols, so instances of 7 and 8 expand
// from the same bytes, nested and cyclic ones included. The page is decoded
// in both modes and 007.SIM as a symbol in both modes; a page or symbol that
// decodes is encoded again, and what was written must decode again.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "px15/Codec.h"
#include "sysstr.h"

namespace {

// A folder of this process under $TMPDIR, "fuzzpan-<pid>-XXXXXX", removed
// when it ends. A run that timed out or crashed never gets there: each run
// first removes the folders of the prefix whose process is gone (and those
// of the older unnumbered form, "fuzzpanXXXXXX", unused for an hour).
// Folders of runs still going, in parallel jobs, are left alone.
struct Carpeta {
  std::string dir;
  Carpeta() {
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    limpia_restos(tmp);
    std::string plantilla = (tmp / ("fuzzpan-" + std::to_string(getpid()) + "-XXXXXX")).string();
    dir = std::string(mkdtemp(plantilla.data())) + "/";
  }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static void limpia_restos(const std::filesystem::path& tmp) {
    std::error_code ec;
    const auto ahora = std::filesystem::file_time_type::clock::now();
    for (std::filesystem::directory_iterator it(tmp, ec), fin; !ec && it != fin; it.increment(ec)) {
      const std::string n = it->path().filename().string();
      if (n.rfind("fuzzpan", 0) != 0) continue;
      bool resto = false;
      if (n.size() > 8 && n[7] == '-') {
        const long pid = std::strtol(n.c_str() + 8, nullptr, 10);
        resto = pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
      } else if (n.size() == 13) {
        std::error_code e2;
        const auto cambio = std::filesystem::last_write_time(it->path(), e2);
        resto = !e2 && ahora - cambio > std::chrono::hours(1);
      }
      std::error_code e3;
      if (resto && it->is_directory(e3)) std::filesystem::remove_all(it->path(), e3);
    }
  }
};

const std::string& carpeta() {
  static const Carpeta c;
  return c.dir;
}

void libera(std::vector<Registro_Entidad>& regs, Registro_Pagina_PAN& pagina) {
  for (auto& r : regs) sysstr_free(r.Texto);
  sysstr_free(pagina.Comentario);
}

// Splits the input at every "@SIM@".
std::vector<std::string_view> partes(const uint8_t* data, size_t size) {
  std::vector<std::string_view> r;
  std::string_view resto(reinterpret_cast<const char*>(data), size);
  for (;;) {
    const size_t p = resto.find("@SIM@");
    r.push_back(resto.substr(0, p));
    if (p == std::string_view::npos) return r;
    resto.remove_prefix(p + 5);
  }
}

void escribe(const std::string& path, std::string_view datos) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(datos.data(), static_cast<std::streamsize>(datos.size()));
}

bool leido(int32_t r) { return r == px15::Res_Leido || r == px15::Res_Demasiados_Registros; }

// The name for writing the records again: a page as 100.pan; a symbol under
// a number none of its records refers to (else reading it back would find
// itself where the first reading found no file), or none when all are taken.
std::string nombre_salida(const char* kind, const Registro_Entidad* regs, int16_t cuenta) {
  if (kind[0] == 'P') return "100.pan";
  bool usado[256] = {};
  usado[7] = usado[8] = true;
  for (int i = 0; i < cuenta; ++i)
    for (int v : {int{regs[i].Grupo}, int{regs[i].Numero_Simbolo}, regs[i].Numero_Simbolo - 500})
      if (v >= 0 && v < 256) usado[v] = true;
  for (int n = 200; n < 256; ++n) {
    if (usado[n]) continue;
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "%03d.sim", n);
    return nombre;
  }
  return {};
}

// Decodes a file; with `reescribe`, when the file decodes in mode 1, the
// records are encoded into a new file, which must decode again; the file is
// removed afterwards. The record buffers (1.7 MB each) are kept between
// inputs and cleared, one per depth.
int32_t decodifica(const std::string& dir, const std::string& nombre, const char* kind, int16_t modo, bool reescribe) {
  static std::vector<Registro_Entidad> buffers[2] = {std::vector<Registro_Entidad>(800),
                                                     std::vector<Registro_Entidad>(800)};
  std::vector<Registro_Entidad>& regs = buffers[reescribe ? 0 : 1];
  std::memset(static_cast<void*>(regs.data()), 0, regs.size() * sizeof(Registro_Entidad));
  px15::Estado_Px15 st;
  Registro_Pagina_PAN pagina{};
  int16_t cuenta = 0, modelo = 0;
  const std::string path = dir + nombre;
  const int32_t r = px15::Decodifica_Entidades(st, path.c_str(), kind, regs.data(), &cuenta, &pagina, modo, &modelo);
  if (cuenta < 0 || cuenta > 800) std::abort();
  const std::string salida = reescribe && leido(r) ? nombre_salida(kind, regs.data(), cuenta) : std::string();
  if (!salida.empty()) {
    const std::string destino = dir + salida;
    if (px15::Codifica_Entidades(st, destino.c_str(), kind, regs.data(), &cuenta, &pagina, 0, &modelo) ==
        px15::Res_Escrito) {
      // What the encoder wrote is a well-formed file of the same kind.
      if (!leido(decodifica(dir, salida, kind, 1, false))) std::abort();
    }
    std::remove(destino.c_str());
  }
  libera(regs, pagina);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = carpeta();
  const auto p = partes(data, size);
  escribe(dir + "001.pan", p[0]);
  escribe(dir + "007.SIM", p.size() > 1 ? p[1] : p[0]);
  escribe(dir + "008.sim", p.size() > 2 ? p[2] : p[0]);

  decodifica(dir, "001.pan", "PAN", 1, true);
  decodifica(dir, "001.pan", "PAN", 0, false);
  decodifica(dir, "007.SIM", "SIM", 0, false);
  decodifica(dir, "007.SIM", "SIM", 1, true);
  return 0;
}

// The replacement check of the packing's resolve dialog: a replacement symbol
// nesting 50 symbols, each nesting one more (two deep), written by the page
// codec and read back with it for every check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "Simbolo_Banco.h"
#include "files/Reemplazo_Empaquetado.h"
#include "px15/Px15.h"
#include "px15/Resultados.h"
#include "sysstr.h"

namespace bench_reemplazo {
namespace {

namespace fs = std::filesystem;

using banco::Escribe_Simbolo;

// Decodes a symbol file into 800 records and collects the Grupo of every record whose Grupo
// differs from its Numero_Simbolo.
struct Lector : pic::Lector_Simbolos {
  std::optional<std::vector<int16_t>> Simbolos_Anidados(const std::u16string& ruta) override {
    std::vector<Registro_Entidad> r(800, Registro_Entidad{});
    int16_t cuenta = 0, modelo = 0;
    Registro_Pagina_PAN pag{};
    const std::string p = px::utf16_to_utf8(ruta);
    const int32_t res = Decodifica_Pantalla(p.c_str(), "SIM", r.data(), &cuenta, &pag, 0, &modelo);
    std::vector<int16_t> n;
    for (int16_t i = 0; i < cuenta; ++i) {
      if (r[static_cast<size_t>(i)].Grupo != r[static_cast<size_t>(i)].Numero_Simbolo)
        n.push_back(r[static_cast<size_t>(i)].Grupo);
      // Each record's Texto is freed before the result is checked, so a failed read still releases
      // its strings.
      sysstr_free(r[static_cast<size_t>(i)].Texto);
    }
    // A read that returns Res_Demasiados_Registros still returns the list gathered from the
    // records that were read.
    if (res != px15::Res_Leido && res != px15::Res_Demasiados_Registros) return std::nullopt;
    return n;
  }
};

fs::path Nombre(const fs::path& dir, int16_t n) { return dir / px::utf16_to_utf8(pic::Archivo_Simbolo(n)); }

void BM_Comprobacion_Reemplazo(benchmark::State& state) {
  // The process id in the folder name keeps concurrent runs apart.
  const fs::path dir = fs::temp_directory_path() / ("px_bench_reemplazo_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // 001 nests 2 to 51; each k of those nests 100 + k.
  std::vector<int16_t> primero;
  // k = 2..51 gives 50 symbols, each with a file 100 + k that nests nothing.
  for (int16_t k = 2; k < 52; ++k) {
    primero.push_back(k);
    Escribe_Simbolo(Nombre(dir, k), {static_cast<int16_t>(100 + k)});
    Escribe_Simbolo(Nombre(dir, static_cast<int16_t>(100 + k)), {});
  }
  // File 001 is written last and lists all 50.
  Escribe_Simbolo(Nombre(dir, 1), primero);
  Lector lector;
  const std::u16string carpeta = px::utf8_to_utf16(dir.string());
  const std::u16string ruta = px::utf8_to_utf16(Nombre(dir, 1).string());
  for (auto _ : state) {
    pic::Listas_Empaquetado l;
    // Two lists make index 1 valid, the index passed as 1 in the call below.
    l.Reemplazos_Archivos.resize(2);
    std::u16string erroneo;
    const int16_t r = pic::Comprueba_Simbolos_anidados_Reemplazo(l, 1, carpeta, ruta, lector, erroneo);
    // 101 is 001 itself, plus its 50 direct symbols, plus their 50 nested ones.
    if (r != 0 || l.Reemplazos_Archivos[1].count() != 101) state.SkipWithError("check failed");
    benchmark::DoNotOptimize(l);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Comprobacion_Reemplazo)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_reemplazo

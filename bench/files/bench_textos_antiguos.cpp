// Converting an old user-text file grows with the file: reading its lines,
// composing MsgFile.txt and encoding it.
#include <benchmark/benchmark.h>

#include <string>

#include "files/ConvierteTextos.h"

namespace bench_textos_antiguos {
namespace {

// About `megas` MB of user-text lines numbered 1 to 256 with a few comments.
std::string Archivo_Usuario(int megas) {
  std::string s = "%TEXTOS DE USUARIO\r\n";
  for (int i = 0; s.size() < static_cast<std::size_t>(megas) << 20; ++i) {
    if (i % 50 == 0) s += ";; comentario\r\n";
    s += ";" + std::to_string(i % 256 + 1) + "$ Texto de usuario número " + std::to_string(i) + " con acentos: áéíóú\r\n";
  }
  return s;
}

void BM_ConvierteUsuario(benchmark::State& state) {
  const std::string datos = Archivo_Usuario(static_cast<int>(state.range(0)));
  std::size_t salida = 0;
  for (auto _ : state) {
    std::u16string bloque;
    if (pic::Lee_Textos_Antiguos_Datos(datos, pic::TipoTextosAntiguos::Usuario, bloque) != pic::LecturaTextos::Correcta)
      state.SkipWithError("format error");
    const std::string bytes = pic::Codifica_MsgFile(pic::Compone_MsgFile(bloque, u"", 1));
    salida = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(datos.size()));
  state.counters["written_bytes"] = static_cast<double>(salida);
}
BENCHMARK(BM_ConvierteUsuario)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_textos_antiguos

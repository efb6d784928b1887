// The encoding step of a save (copy, type mapping, encode, atomic write) of a
// page of 800 entities, 256-point polylines and texts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "Carpeta_Temporal.h"
#include "mainwindow/Guardado.h"

namespace {

using namespace pic;
namespace fs = std::filesystem;

// The 800 entities are added straight to the model's list rather than through Agrega_Entidad. They
// use the same coordinate pattern as the other page benchmarks: every fourth is a text, the rest
// are 256-point polylines.
void BM_Codifica_Pagina_Documento(benchmark::State& state) {
  const bench::Carpeta_Temporal temporal;
  const fs::path& carpeta = temporal.ruta;
  Modelo_Pagina m;
  for (int i = 0; i < 800; ++i) {
    Entidad e;
    e.Grupo = 300;
    e.Color = 0xFFFFFF;
    const int16_t x = static_cast<int16_t>((i * 37) % 560), y = static_cast<int16_t>((i * 53) % 280);
    e.Puntos[0] = {x, y};
    if (i % 4 == 3) {
      e.Tipo = 11;
      e.pon_texto(u"Texto de la entidad " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
    } else {
      e.Tipo = 2;
      for (int k = 0; k < 256; ++k) e.Lista_Puntos[k] = {x + (k * 7) % 60, y + (k * 13) % 40};
      e.Ultimo_Punto = 255;
    }
    m.Lista_Entidades.add(e);
  }
  const std::string ruta = (carpeta / "007.PAN").string();
  // Every iteration encodes the same model to the same path, 007.PAN. DoNotOptimize keeps the
  // returned result from being discarded.
  for (auto _ : state) benchmark::DoNotOptimize(Codifica_Pagina_Documento(m, ruta, "PAN", 1));
}
BENCHMARK(BM_Codifica_Pagina_Documento)->Unit(benchmark::kMillisecond);

}  // namespace

// The encoding step of a save (copy, type mapping, encode, atomic write) of a
// page of 800 entities, 256-point polylines and texts; whole thumbnail runs
// (application made, start-up, file read, page drawn, PNG written) of that
// page and of a 500-widget page.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "Aplicacion_Banco.h"
#include "Carpeta_Temporal.h"
#include "Cp1252.h"
#include "Pagina_800.h"
#include "documents/Guardado.h"
#include "documents/Imagen_Lienzo.h"
#include "mainwindow/Vida_Principal.h"
#include "wgd15/Wgd15.h"

namespace bench_guardado {
namespace {

using namespace pic;
namespace fs = std::filesystem;

using pic::banco::Pagina_800;

void BM_Codifica_Pagina_Documento(benchmark::State& state) {
  const bench::Carpeta_Temporal temporal;
  const fs::path& carpeta = temporal.ruta;
  const Modelo_Pagina m = Pagina_800();
  const std::string ruta = (carpeta / "007.PAN").string();
  for (auto _ : state) benchmark::DoNotOptimize(Codifica_Pagina_Documento(m, ruta, "PAN", 1));
}
BENCHMARK(BM_Codifica_Pagina_Documento)->Unit(benchmark::kMillisecond);

// The document of a thumbnail run: the 800-entity page (0) or 500 statics
// on a widget page (1).
fs::path Documento_Miniatura(const fs::path& carpeta, int64_t clase) {
  if (clase == 0) {
    const fs::path ruta = carpeta / "001.PAN";
    if (Codifica_Pagina_Documento(Pagina_800(), ruta.string(), "PAN", 1) != 1) return {};
    return ruta;
  }
  std::vector<Registro_Widget> w(500, Registro_Widget{});
  for (int i = 0; i < 500; ++i) {
    w[static_cast<size_t>(i)].Tipo = W_ESTATICO;
    w[static_cast<size_t>(i)].ID = static_cast<int16_t>(i % 255 + 1);  // the page format's identifiers
    w[static_cast<size_t>(i)].X = static_cast<int16_t>((i * 37) % 560);
    w[static_cast<size_t>(i)].Y = static_cast<int16_t>((i * 53) % 380);
    w[static_cast<size_t>(i)].SX = 40;
    w[static_cast<size_t>(i)].SY = 20;
  }
  Registro_Widget pagina{};
  int32_t n = 500;
  int16_t modelo = 1;
  const fs::path ruta = carpeta / "001.WGD";
  const int32_t r = Codifica_WGD(ruta.c_str(), "WGD", w.data(), &n, &pagina, &modelo);
  if (r > 2) return {};
  return ruta;
}

void BM_Miniatura(benchmark::State& state) {
  const bench::Carpeta_Temporal temporal;
  const fs::path doc = Documento_Miniatura(temporal.ruta, state.range(0));
  if (doc.empty()) {
    state.SkipWithError("the document could not be written");
    return;
  }
  const Entorno e = bench::Entorno_Banco(temporal);
  const fs::path png = temporal.ruta / "miniatura.png";
  Linea_Comandos linea;
  linea.modo = std::u16string(kModoMiniatura);
  linea.ruta = px::utf8_to_utf16(doc.string());
  for (auto _ : state) {
    Aplicacion app(e);
    Ventana_Sin_Pantalla ventana;
    Vida_Principal vida(app, ventana, linea);
    Servicios_Apertura servicios;
    Documentos docs(app, vida, ventana, servicios);
    Portapapeles_Miniatura clip(png);
    Comandos_Imagen_Lienzo imagen(app, clip);
    vida.Load();
  }
  if (!fs::exists(png)) state.SkipWithError("no picture was written");
}
BENCHMARK(BM_Miniatura)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_guardado

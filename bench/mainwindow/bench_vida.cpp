// The main window's start-up: Load up to the first painted frame of the shown
// window, and a whole thumbnail-mode run (Load and unload) of the empty page,
// on the offscreen platform, through the window and without it (picture file
// written both ways).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <memory>

#include "Carpeta_Temporal.h"
#include "Programa_Principal.h"
#include "QtImageSource.h"
#include "documents/Miniatura.h"

namespace {

using namespace pic;
namespace fs = std::filesystem;

using Carpeta = bench::Carpeta_Temporal;

Entorno Entorno_De(const Carpeta& c) {
  Entorno e;
  e.Carpeta_Programa = c.ruta;
  e.Carpeta_Datos = c.ruta;
  e.Archivo_Ajustes = c.ruta / "Pictaro15.ini";
  return e;
}

void BM_Load_Primer_Cuadro(benchmark::State& state) {
  Carpeta c;
  px::SilentMessageBox caja;
  for (auto _ : state) {
    Programa_Principal p(Entorno_De(c), Linea_Comandos{}, &caja);
    p.Load();
    p.ventana().show();
    // The first frame: the window painted whole.
    const QImage cuadro = p.ventana().grab().toImage();
    benchmark::DoNotOptimize(cuadro.constBits());
    p.ventana().hide();
  }
}
BENCHMARK(BM_Load_Primer_Cuadro)->Unit(benchmark::kMillisecond);

void BM_Miniatura(benchmark::State& state) {
  Carpeta c;
  for (auto _ : state) {
    Programa_Principal p(Entorno_De(c), Linea_Comandos{std::u16string(kModoMiniatura), u""});
    p.Load();
    benchmark::DoNotOptimize(p.vida().Cierra());
  }
}
BENCHMARK(BM_Miniatura)->Unit(benchmark::kMillisecond);

void BM_Miniatura_Archivo(benchmark::State& state, bool ventana) {
  Carpeta c;
  Entorno e = Entorno_De(c);
  e.Archivo_Miniatura = c.ruta / "miniatura.png";
  const Linea_Comandos linea{std::u16string(kModoMiniatura), u""};
  Regional_Qt regional;
  px::ui::QtImageSource imagenes;
  for (auto _ : state) {
    if (ventana) {
      Programa_Principal p(e, linea);
      p.Load();
      benchmark::DoNotOptimize(p.vida().Cierra());
    } else {
      benchmark::DoNotOptimize(Ejecuta_Miniatura(e, linea, regional, imagenes));
    }
  }
}
BENCHMARK_CAPTURE(BM_Miniatura_Archivo, con_ventana, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Miniatura_Archivo, sin_ventana, false)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

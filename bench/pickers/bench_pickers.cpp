// Time per preview: a symbol of 800 records (256-point polylines, arcs and
// texts) drawn on the page raster and fitted into a 144 x 75 slot at zoom 1
// and 4; a 640 x 432 PNG file read and fitted into the slot; and the
// BLACKONWHITE stretch of the 641 x 336 page raster into the slot alone; the
// symbol picker's loading over 1000 symbol files and one scroll step; the
// image picker's over 1000 PNG files of 640 x 432 and one scroll step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <filesystem>
#include <vector>

#include "Servicios_Prueba.h"
#include "gdi/Dc.h"
#include "gdi/StretchMode.h"
#include "pickers/Selector_Imagen.h"
#include "pickers/Selector_Simbolo.h"
#include "pickers/Vista_Previa.h"

#ifdef PX_BENCH_IMAGENES
#include <QGuiApplication>
#include <QImage>
#include <unistd.h>

#include "QtImageSource.h"
#endif

namespace {

using namespace pic;

// Builds 800 records that cycle by i % 3 through a polyline, an arc and a text, giving 267, 267
// and 266 of each.
std::vector<Entidad> Simbolo_Grande() {
  std::vector<Entidad> v;
  for (int i = 0; i < 800; ++i) {
    Entidad e;
    e.Grupo = 1;
    // Each record gets a different colour, kept to 24 bits. For example, i = 2 gives 0x020406.
    e.Color = static_cast<uint32_t>(i * 0x010203) & 0xFFFFFF;
    const int32_t x = (i * 37) % 500, y = (i * 53) % 250;
    switch (i % 3) {
      case 0:
        e.Tipo = 2;
        e.Ultimo_Punto = 255;
        for (int k = 0; k < 256; ++k)
          e.Lista_Puntos[k] = {x + k % 120, y + static_cast<int32_t>(40 * std::sin(k * 0.1))};
        break;
      case 1:
        e.Tipo = 3;
        e.Lista_Puntos[0] = {30, 0};
        e.Lista_Puntos[1] = {x + 30, y + 30};
        e.Lista_Puntos[3] = {x + 60, y + 30};
        e.Lista_Puntos[4] = {x + 30, y};
        e.Lista_Puntos[5] = {1, 0};
        // The arc's points are set field by field here, without being rebuilt.
        e.Puntos[0] = {static_cast<int16_t>(x + 60), static_cast<int16_t>(y + 30)};
        e.Puntos[1] = {static_cast<int16_t>(x + 30), static_cast<int16_t>(y)};
        e.Puntos[2] = {static_cast<int16_t>(x), static_cast<int16_t>(y + 30)};
        e.Angulo = 0;
        e.Angulo_Final = 1.5f;
        break;
      default:
        e.Tipo = 11;
        e.pon_texto(u"PREVIEW");
        e.Tamano = 1;
        e.Puntos[0] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
        e.Puntos[1] = {static_cast<int16_t>(x + 60), static_cast<int16_t>(y + 12)};
        break;
    }
    v.push_back(std::move(e));
  }
  return v;
}

void BM_Vista_Simbolo(benchmark::State& state) {
  prueba::Banco b;
  // The zoom level comes from the argument, and Factor_Zoom is its reciprocal. For example, Arg 4
  // gives 0.25.
  const int16_t nivel = static_cast<int16_t>(state.range(0));
  b.vista.Nivel_Zoom = nivel;
  b.vista.Factor_Zoom = {1.0f / nivel, 1.0f / nivel};
  const std::vector<Entidad> simbolo = Simbolo_Grande();
  bool error = false, color = false;
  // The callback ignores the number and path it is given and refills Lista_Simbolo with the 800
  // records. The list is cleared first, so it does not grow from one preview to the next.
  Entorno_Vista_Previa e{b.ctx, error, color, [&](int16_t, const std::filesystem::path&) {
                           b.modelo.Lista_Simbolo.clear();
                           for (const Entidad& x : simbolo) b.modelo.Lista_Simbolo.add(x);
                         }};
  Ranura r;
  for (auto _ : state) {
    Muestra_Simbolo(e, 1, r, "");
    // (72, 37) lies near the middle of the 144 x 75 slot. Reading it keeps the drawing from being
    // discarded.
    benchmark::DoNotOptimize(r.lienzo.hDC().GetPixel(72, 37));
  }
  state.SetLabel("zoom " + std::to_string(nivel));
}
BENCHMARK(BM_Vista_Simbolo)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Estira_Negro_Sobre_Blanco(benchmark::State& state) {
  // Horizontal lines every 7 rows from y = 0 to 329 give 48 lines on the page raster.
  px::gdi::Canvas pagina(641, 336);
  for (int y = 0; y < 336; y += 7) pagina.Line(0, y, 640, y, 0);
  Ranura r;
  px::gdi::DC& dc = r.lienzo.hDC();
  // The stretch mode is set once on the slot's DC. It then holds for every StretchBlt in the loop.
  px::gdi::SetStretchBltMode(dc, px::gdi::BLACKONWHITE);
  for (auto _ : state) {
    // Shrinks 641 x 336 into 144 x 75, about 4.5 times in each direction.
    dc.StretchBlt(0, 0, 144, 75, &pagina.hDC(), 0, 0, 641, 336, px::gdi::SRCCOPY);
    benchmark::DoNotOptimize(dc.GetPixel(1, 1));
  }
}
BENCHMARK(BM_Estira_Negro_Sobre_Blanco)->Unit(benchmark::kMicrosecond);

// The symbol picker over a folder of 1000 symbol files: the listing with its
// six previews (each the 800-record symbol), and one scroll step (six more).
struct Carpeta_Simbolos {
  std::filesystem::path dir;
  Carpeta_Simbolos() {
    char plantilla[] = "/tmp/px_bench_simbolosXXXXXX";
    // mkdtemp replaces the XXXXXX in plantilla in place and returns that buffer.
    dir = ::mkdtemp(plantilla);
    for (int i = 0; i < 1000; ++i) {
      char n[16];
      // %03d writes exactly three digits for 0 to 999, giving 000.SIM to 999.SIM. Each file holds
      // only "x", because the preview callback supplies the symbol's contents.
      std::snprintf(n, sizeof n, "%03d.SIM", i);
      std::ofstream(dir / n) << "x";
    }
  }
  ~Carpeta_Simbolos() { std::filesystem::remove_all(dir); }
};

void BM_Selector_Simbolo(benchmark::State& state) {
  // Static, so the 1000 files are made once per process and shared by both arguments. The
  // destructor removes them at exit.
  static const Carpeta_Simbolos carpeta;
  prueba::Banco b;
  const std::vector<Entidad> simbolo = Simbolo_Grande();
  bool error = false, color = false;
  Entorno_Vista_Previa e{b.ctx, error, color, [&](int16_t, const std::filesystem::path&) {
                           b.modelo.Lista_Simbolo.clear();
                           for (const Entidad& x : simbolo) b.modelo.Lista_Simbolo.add(x);
                         }};
  const bool paso = state.range(0) == 1;
  for (auto _ : state) {
    // A new picker each iteration, so every load starts from empty.
    Selector_Simbolo s(e);
    s.Ruta_Actual = carpeta.dir;
    if (paso) {
      state.PauseTiming();
      // For Arg 1 the load runs paused, so only the scroll step below is timed.
      s.Carga_Simbolos();
      state.ResumeTiming();
      s.Pon_Primera(1);
    } else {
      s.Carga_Simbolos();
    }
    // DoNotOptimize keeps the previews from being discarded.
    benchmark::DoNotOptimize(s.Previews());
  }
  state.SetLabel(paso ? "one scroll step" : "loading: listing and six previews");
}
BENCHMARK(BM_Selector_Simbolo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef PX_BENCH_IMAGENES
void BM_Vista_PNG(benchmark::State& state) {
  // Forces the offscreen platform unless one is set already. The QGuiApplication lives until this
  // benchmark returns.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char nombre[] = "bench_pickers";
  char* argv[] = {nombre, nullptr};
  QGuiApplication app(argc, argv);
  char plantilla[] = "/tmp/px_bench_pickersXXXXXX";
  const std::filesystem::path dir = ::mkdtemp(plantilla);
  const std::filesystem::path f = dir / "imagen.png";
  QImage i(640, 432, QImage::Format_ARGB32);
  for (int y = 0; y < 432; ++y)
    for (int x = 0; x < 640; ++x) i.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, 255));
  i.save(QString::fromStdString(f.string()), "PNG");
  px::ui::QtImageSource fuente;
  Ranura r;
  // Every iteration reads and fits the same file.
  for (auto _ : state) benchmark::DoNotOptimize(Pinta_PNG(fuente, f, r));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Vista_PNG)->Unit(benchmark::kMillisecond);

// The image picker over a folder of 1000 PNG files of 640 x 432: the listing
// with its six previews, and one scroll step (six more).
void BM_Selector_Imagen(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char nombre[] = "bench_pickers";
  char* argv[] = {nombre, nullptr};
  QGuiApplication app(argc, argv);
  char plantilla[] = "/tmp/px_bench_imagenesXXXXXX";
  const std::filesystem::path dir = ::mkdtemp(plantilla);
  QImage i(640, 432, QImage::Format_RGB32);
  for (int y = 0; y < 432; ++y)
    for (int x = 0; x < 640; ++x) i.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  i.save(QString::fromStdString((dir / "i000.png").string()), "PNG");
  // The first file is copied 999 times, so i000.png to i999.png are all identical.
  for (int k = 1; k < 1000; ++k) {
    char n[16];
    std::snprintf(n, sizeof n, "i%03d.png", k);
    std::filesystem::copy_file(dir / "i000.png", dir / n);
  }
  px::ui::QtImageSource fuente;
  const bool paso = state.range(0) == 1;
  for (auto _ : state) {
    Selector_Imagen s(fuente, 10000);
    s.Ruta_Actual = dir;
    if (paso) {
      state.PauseTiming();
      // For Arg 1 the load runs paused, so only Pon_Primera(1) is timed.
      s.Carga_Imagenes();
      state.ResumeTiming();
      s.Pon_Primera(1);
    } else {
      s.Carga_Imagenes();
    }
    benchmark::DoNotOptimize(s.Previews());
  }
  state.SetLabel(paso ? "one scroll step" : "loading: listing and six previews");
  // The folder of 1000 files is removed after the run.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Selector_Imagen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

// Supplies main for the benchmarks in this file.
BENCHMARK_MAIN();

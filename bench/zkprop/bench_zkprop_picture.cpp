// Loading a 1,000 x 1,000 picture file into a Picture object through the Qt
// picture loader, as PNG and as BMP.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "QtPictureLoader.h"

namespace {

// The pixel pattern changes with both coordinates: pixel (300, 10) gets red 44, green 10, blue 38.
void LoadPicture(benchmark::State& state, const char* format) {
  QTemporaryDir dir;
  QImage image(1000, 1000, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
  // The extension is the lower-cased format name, p.png or p.bmp, inside a directory that
  // QTemporaryDir deletes when it goes out of scope.
  const QString path = dir.filePath(QStringLiteral("p.") + QString::fromLatin1(format).toLower());
  // A failed save skips the benchmark before any timing starts.
  if (!image.save(path, format)) {
    state.SkipWithError("cannot write the picture");
    return;
  }
  px::ui::QtPictureLoader loader;
  const std::u16string p = path.toStdU16String();
  // Only Load is timed; the image is built and written once, before the loop.
  for (auto _ : state) {
    auto picture = loader.Load(p);
    if (!picture) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(picture);
  }
}

void BM_LoadPng(benchmark::State& state) { LoadPicture(state, "PNG"); }
void BM_LoadBmp(benchmark::State& state) { LoadPicture(state, "BMP"); }
BENCHMARK(BM_LoadPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBmp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

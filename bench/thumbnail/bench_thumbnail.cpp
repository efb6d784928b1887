// The thumbnailer's picture work without processes: the editor's PNG read,
// letterboxed with the averaging stretch, and the thumbnail's PNG made, for
// the page picture (641 x 336) and the widget page picture (641 x 433) at
// the sizes file managers ask for.
#include <benchmark/benchmark.h>

#include <string>

#include "gdi/Png.h"
#include "px15shthb/Thumbnailer.h"

namespace {

using px::gdi::RGB;

// A page-like picture: dark blue ground, thin light lines, a filled block.
std::string Imagen(int w, int h) {
  px::gdi::HBITMAP b = px::gdi::CreateBitmap(w, h, 1, 32);
  b->Fill(RGB(0, 0, 128));
  for (int y = 0; y < h; y += 12)
    for (int x = 0; x < w; ++x) b->SetPixel(x, y, RGB(255, 255, 255));
  for (int x = 0; x < w; x += 16)
    for (int y = 0; y < h; ++y) b->SetPixel(x, y, RGB(255, 255, 0));
  for (int y = h / 4; y < h / 2; ++y)
    for (int x = w / 4; x < w / 2; ++x) b->SetPixel(x, y, RGB(255, 0, 0));
  std::string png;
  px::gdi::WritePngMemory(*b, png);
  return png;
}

void BM_Miniatura(benchmark::State& state) {
  const bool widgets = state.range(0) == 1;
  const int32_t lado = static_cast<int32_t>(state.range(1));
  const std::string png = Imagen(641, widgets ? 433 : 336);
  px15shthb::ExtractState st;
  st.PageAspect = widgets ? 0 : 1;
  for (auto _ : state) {
    px::gdi::HBITMAP imagen;
    px::gdi::ReadPngMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), imagen);
    const px::gdi::HBITMAP t = px15shthb::CreateThumbnail(st, imagen, lado, lado);
    std::string salida;
    px::gdi::WritePngMemory(*t, salida);
    benchmark::DoNotOptimize(salida.data());
  }
  state.SetLabel(std::string(widgets ? "widget page" : "page") + " " + std::to_string(lado));
}
BENCHMARK(BM_Miniatura)
    ->ArgsProduct({{0, 1}, {128, 256, 512, 1024}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

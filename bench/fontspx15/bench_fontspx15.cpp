// Time of one text call: 255 characters painted at each size and stretched
// with the key colour transparent into a 641 x 336 target.
#include <benchmark/benchmark.h>

#include "Algoritmo.h"
#include "gdi/Dc.h"

namespace {

namespace gdi = px::gdi;

void PaintText(benchmark::State& state) {
    const int32_t size = int32_t(state.range(0));
    const int32_t set = int32_t(state.range(1));
    static const int32_t kCellW[] = {8, 16, 24};
    static const int32_t kCellH[] = {16, 32, 48};

    gdi::DCPtr target = gdi::CreateCompatibleDC(nullptr);
    gdi::HBITMAP bitmap = gdi::CreateBitmap(641, 336, 1, 32);
    target->SelectObject(bitmap);
    bitmap->Fill(gdi::RGB(0, 0, 0));

    Cadena_CNC rec{};
    for (int i = 0; i < 255; ++i) rec.Codigos[i] = int16_t('!' + i % 90);
    rec.Codigos[255] = 0;
    rec.Longitud = 256;

    fontspx15::Argumentos a;
    a.target = target.get();
    a.record = &rec;
    a.size = size;
    a.foreground = 15;
    a.background = -1;
    a.canvasWidth = 255 * kCellW[size - 1];
    a.canvasHeight = kCellH[size - 1];
    a.mode = 1;
    a.targetWidth = 641;
    a.targetHeight = 336;
    a.fontSet = set;
    for (auto _ : state) benchmark::DoNotOptimize(fontspx15::PintarTexto(a));
    state.SetLabel(set == 1 ? "Liberation" : "cnc");
}

BENCHMARK(PaintText)->ArgsProduct({{1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The page's usual call: a 20-character text copied to a target of its own
// size (zoom 1) or twice its size (zoom 2) somewhere on the 641 x 336 page.
void PaintPageText(benchmark::State& state) {
    const int32_t size = int32_t(state.range(0));
    const int32_t zoom = int32_t(state.range(1));
    static const int32_t kCellW[] = {8, 16, 24};
    static const int32_t kCellH[] = {16, 32, 48};

    gdi::DCPtr target = gdi::CreateCompatibleDC(nullptr);
    gdi::HBITMAP bitmap = gdi::CreateBitmap(641, 336, 1, 32);
    target->SelectObject(bitmap);

    Cadena_CNC rec{};
    for (int i = 0; i < 20; ++i) rec.Codigos[i] = int16_t('A' + i % 26);
    rec.Longitud = 21;

    fontspx15::Argumentos a;
    a.target = target.get();
    a.record = &rec;
    a.size = size;
    a.foreground = 15;
    a.background = -1;
    a.x = 40;
    a.y = 60;
    a.canvasWidth = 20 * kCellW[size - 1];
    a.canvasHeight = kCellH[size - 1];
    a.mode = 1;
    a.targetWidth = a.canvasWidth * zoom;
    a.targetHeight = a.canvasHeight * zoom;
    for (auto _ : state) benchmark::DoNotOptimize(fontspx15::PintarTexto(a));
}

BENCHMARK(PaintPageText)->ArgsProduct({{1, 2, 3}, {1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace

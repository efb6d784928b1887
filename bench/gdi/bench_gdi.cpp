// Cost of the primitives that grow with the shape: polygon fills and regions
// with many vertices, ellipses, wide and dashed paths, stretched copies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "gdi/Bmp.h"
#include "gdi/Gdi.h"

using namespace px::gdi;

namespace {

std::vector<Point> Star(int n, int cx, int cy, int r) {
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * 3.141592653589793 * i / n;
    const int rr = i % 2 ? r / 3 : r;
    pts.push_back({cx + static_cast<int>(rr * std::cos(a)), cy + static_cast<int>(rr * std::sin(a))});
  }
  return pts;
}

void BM_PolygonFill(benchmark::State& state) {
  Canvas c(641, 336);
  c.SetFillStyle(vbFSSolid);
  c.SetDrawMode(R2_XORPEN);
  const std::vector<Point> pts = Star(static_cast<int>(state.range(0)), 320, 168, 160);
  for (auto _ : state) c.hDC().Polygon(pts.data(), static_cast<int>(pts.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PolygonFill)->RangeMultiplier(4)->Range(4, 256)->Complexity();

void BM_PolygonRegionHit(benchmark::State& state) {
  const std::vector<Point> pts = Star(static_cast<int>(state.range(0)), 320, 168, 160);
  for (auto _ : state) {
    Region r = CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), ALTERNATE);
    benchmark::DoNotOptimize(PtInRegion(r, 330, 170));
  }
}
BENCHMARK(BM_PolygonRegionHit)->RangeMultiplier(4)->Range(4, 256);

void BM_FilledCircle(benchmark::State& state) {
  Canvas c(641, 336);
  c.SetFillStyle(vbFSSolid);
  const double r = static_cast<double>(state.range(0));
  for (auto _ : state) c.Circle(320, 168, r);
}
BENCHMARK(BM_FilledCircle)->RangeMultiplier(4)->Range(4, 1024);

// Radius 150 lies on the canvas; the larger ones (a zoomed page) mostly off it, where
// the dashes are still counted along the whole outline.
void BM_DashedCircle(benchmark::State& state) {
  Canvas c(641, 336);
  c.SetDrawStyle(vbDash);
  const double r = static_cast<double>(state.range(0));
  for (auto _ : state) c.Circle(320, 168, r);
}
BENCHMARK(BM_DashedCircle)->Arg(150)->Arg(4000)->Arg(32767);

void BM_WidePolyline(benchmark::State& state) {
  Canvas c(641, 336);
  c.SetDrawWidth(static_cast<int>(state.range(0)));
  const std::vector<Point> pts = Star(256, 320, 168, 160);
  for (auto _ : state) c.hDC().Polyline(pts.data(), static_cast<int>(pts.size()));
}
BENCHMARK(BM_WidePolyline)->Arg(1)->Arg(2)->Arg(5);

void BM_StretchBlt(benchmark::State& state) {
  Canvas target(641, 336);
  DCPtr mem = CreateCompatibleDC(&target.hDC());
  mem->SelectObject(CreateBitmap(320, 168, 1, 32));
  for (auto _ : state) target.hDC().StretchBlt(0, 0, 641, 336, mem.get(), 0, 0, 320, 168, SRCAND);
}
BENCHMARK(BM_StretchBlt);

}  // namespace

// Block transfers of a whole 641 x 336 surface between depths (dst bpp, src bpp, operation).
// The source is noise so that colour-to-mono conversion meets both outcomes.
void BM_BitBlt(benchmark::State& state) {
  const unsigned dstBpp = static_cast<unsigned>(state.range(0));
  const unsigned srcBpp = static_cast<unsigned>(state.range(1));
  const DWORD rop = static_cast<DWORD>(state.range(2));
  DCPtr dst = CreateCompatibleDC(nullptr);
  DCPtr src = CreateCompatibleDC(nullptr);
  dst->SelectObject(CreateBitmap(641, 336, 1, dstBpp));
  HBITMAP sb = CreateBitmap(641, 336, 1, srcBpp);
  uint32_t v = 1;
  for (int y = 0; y < 336; ++y)
    for (int x = 0; x < 641; ++x) {
      v = v * 1664525u + 1013904223u;
      sb->SetPixel(x, y, (v >> 8) & 1 ? RGB(100, 200, 100) : v >> 8);
    }
  src->SelectObject(sb);
  src->SetBkColor(RGB(100, 200, 100));
  dst->SelectObject(CreateSolidBrush(RGB(10, 20, 30)));
  for (auto _ : state) dst->BitBlt(0, 0, 641, 336, src.get(), 0, 0, rop);
  state.SetItemsProcessed(state.iterations() * 641 * 336);
  state.SetLabel(rop == SRCCOPY ? "SRCCOPY" : rop == SRCAND ? "SRCAND" : rop == SRCPAINT ? "SRCPAINT"
                 : rop == SRCINVERT ? "SRCINVERT" : "PATCOPY");
}
BENCHMARK(BM_BitBlt)
    ->ArgNames({"dst", "src", "rop"})
    ->ArgsProduct({{32, 1}, {32, 1}, {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, PATCOPY}});

// The same transfers stretched: half the size in x, double in y (the shape of a text copy).
void BM_StretchBltDepths(benchmark::State& state) {
  const unsigned dstBpp = static_cast<unsigned>(state.range(0));
  const unsigned srcBpp = static_cast<unsigned>(state.range(1));
  DCPtr dst = CreateCompatibleDC(nullptr);
  DCPtr src = CreateCompatibleDC(nullptr);
  dst->SelectObject(CreateBitmap(641, 336, 1, dstBpp));
  src->SelectObject(CreateBitmap(1282, 168, 1, srcBpp));
  for (auto _ : state) dst->StretchBlt(0, 0, 641, 336, src.get(), 0, 0, 1282, 168, SRCCOPY);
  state.SetItemsProcessed(state.iterations() * 641 * 336);
}
BENCHMARK(BM_StretchBltDepths)->ArgNames({"dst", "src"})->ArgsProduct({{32, 1}, {32, 1}});

// A copy within one bitmap, overlapping and not.
void BM_BitBltSameBitmap(benchmark::State& state) {
  Canvas c(641, 336);
  const int shift = static_cast<int>(state.range(0));
  for (auto _ : state) c.hDC().BitBlt(shift, shift, 320, 168, &c.hDC(), 0, 0, SRCCOPY);
}
BENCHMARK(BM_BitBltSameBitmap)->Arg(4)->Arg(320);

// Making a bitmap of the target size, as every transparent text copy does twice.
void BM_CreateBitmap(benchmark::State& state) {
  const unsigned bpp = static_cast<unsigned>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(CreateBitmap(641, 336, 1, bpp));
}
BENCHMARK(BM_CreateBitmap)->Arg(32)->Arg(1);

namespace {

// Encoding a whole canvas as BMP bytes: the editor's two canvas heights.
void BM_EncodeBmp(benchmark::State& state) {
  HBITMAP bmp = CreateBitmap(641, static_cast<int32_t>(state.range(0)), 1, 32);
  uint32_t v = 1;
  for (int i = 0; i < bmp->Width() * bmp->Height(); ++i) bmp->Bits32()[i] = 0xFF000000u | (v = v * 1664525u + 1013904223u) >> 8;
  for (auto _ : state) benchmark::DoNotOptimize(EncodeBmp(*bmp));
}
BENCHMARK(BM_EncodeBmp)->Arg(336)->Arg(433);

}  // namespace

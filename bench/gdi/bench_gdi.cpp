// Cost of the primitives that grow with the shape: polygon fills and regions
// with many vertices, ellipses, wide and dashed paths, stretched copies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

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

void BM_DashedCircle(benchmark::State& state) {
  Canvas c(641, 336);
  c.SetDrawStyle(vbDash);
  for (auto _ : state) c.Circle(320, 168, 150);
}
BENCHMARK(BM_DashedCircle);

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

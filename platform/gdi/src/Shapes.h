// Pixel coverage of filled shapes, row by row. Shared by the regions and the
// device context so that a region and the matching fill cover the same pixels.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi/Geometry.h"
#include "gdi/Region.h"

namespace px::gdi::shapes {

using Span = Region::Span;

// Floor and ceiling of a / b for b > 0.
inline int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Calls emit(y, spans) for every row of [clip.top, clip.bottom) where the
// polygon interior has pixels, spans cut to [clip.left, clip.right). A pixel
// (x, y) is inside when its centre (x + 0.5, y + 0.5) is inside by the fill
// mode; a centre exactly on a crossing counts as inside to the right of it.
template <typename Emit>
void PolygonRows(const Point* pts, int count, int fillMode, const Rect& clip, Emit&& emit);

// The ellipse inscribed in the box [l, r) x [t, b) (normalised): pixel (x, y) is
// inside when its centre lies inside or on the ellipse through the box's edges.
// Boxes of more than kMaxEllipse pixels on a side are treated as empty.
inline constexpr int64_t kMaxEllipse = int64_t{1} << 24;

struct EllipseBox {
  int64_t l = 0, t = 0, r = 0, b = 0;
  bool Empty() const { return r - l <= 0 || b - t <= 0 || r - l > kMaxEllipse || b - t > kMaxEllipse; }
};
EllipseBox NormalBox(int64_t l, int64_t t, int64_t r, int64_t b);
// The single span [x0, x1) of the ellipse on row y; false when the row is empty.
bool EllipseRowSpan(const EllipseBox& box, int64_t y, int64_t& x0, int64_t& x1);

// Emits the rows of a span list built per row (helper for callers of PolygonRows).
void AppendCut(std::vector<Span>& out, int64_t x0, int64_t x1, const Rect& clip);

// --- implementation of the template ---

struct EdgeCross {
  int64_t x;  // first pixel column at or right of the crossing
  int dir;    // +1 downwards edge, -1 upwards
};

template <typename Emit>
void PolygonRows(const Point* pts, int count, int fillMode, const Rect& clip, Emit&& emit) {
  if (!pts || count < 3 || clip.IsEmpty()) return;
  int64_t minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < count; ++i) {
    minY = pts[i].y < minY ? pts[i].y : minY;
    maxY = pts[i].y > maxY ? pts[i].y : maxY;
  }
  const int64_t y0 = minY > clip.top ? minY : clip.top;
  const int64_t y1 = maxY < clip.bottom ? maxY : clip.bottom;
  std::vector<EdgeCross> cross;
  std::vector<Span> spans;
  for (int64_t y = y0; y < y1; ++y) {
    cross.clear();
    for (int i = 0; i < count; ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % count];
      if (a.y == b.y) continue;
      const int64_t lo = a.y < b.y ? a.y : b.y;
      const int64_t hi = a.y < b.y ? b.y : a.y;
      if (y < lo || y >= hi) continue;
      // Crossing at row centre y + 0.5: xc = ax + (y + 0.5 - ay) * dx / dy. First column
      // whose centre is at or right of xc: ceil(xc - 0.5) = ceil(N / D).
      const __int128 dx = static_cast<int64_t>(b.x) - a.x;
      __int128 dy = static_cast<int64_t>(b.y) - a.y;
      __int128 n = 2 * static_cast<__int128>(a.x) * dy + (2 * (y - a.y) + 1) * dx - dy;
      __int128 d = 2 * dy;
      if (d < 0) {
        n = -n;
        d = -d;
      }
      __int128 q = n / d;
      if (n % d != 0 && n > 0) q += 1;  // ceiling (truncation already rounds up for negatives)
      cross.push_back({static_cast<int64_t>(q), b.y > a.y ? 1 : -1});
    }
    if (cross.size() < 2) continue;
    std::sort(cross.begin(), cross.end(), [](const EdgeCross& p, const EdgeCross& q) { return p.x < q.x; });
    spans.clear();
    if (fillMode == WINDING) {
      int wind = 0;
      int64_t start = 0;
      for (const EdgeCross& c : cross) {
        const int before = wind;
        wind += c.dir;
        if (before == 0 && wind != 0) start = c.x;
        else if (before != 0 && wind == 0) AppendCut(spans, start, c.x, clip);
      }
    } else {
      for (size_t i = 0; i + 1 < cross.size(); i += 2) AppendCut(spans, cross[i].x, cross[i + 1].x, clip);
    }
    if (!spans.empty()) emit(static_cast<int32_t>(y), spans);
  }
}

}  // namespace px::gdi::shapes

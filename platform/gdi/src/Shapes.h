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
// The same with working lists kept by the caller (no allocation once they have grown).
struct PolygonScratch;
template <typename Emit>
void PolygonRows(const Point* pts, int count, int fillMode, const Rect& clip, PolygonScratch& scratch, Emit&& emit);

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

// The spans of rows ya .. yb - 1 of the ellipse at once, the same as EllipseRowSpan
// row by row: out[y - ya] is [x0, x1), empty (x1 <= x0) outside the ellipse. The
// half-width of a row is stepped from the row before it towards the middle, so a
// shape costs about one step per row instead of a square root.
struct RowSpan {
  int64_t x0, x1;
};
void EllipseRows(const EllipseBox& box, int64_t ya, int64_t yb, std::vector<RowSpan>& out);

// Emits the rows of a span list built per row (helper for callers of PolygonRows).
void AppendCut(std::vector<Span>& out, int64_t x0, int64_t x1, const Rect& clip);

// --- implementation of the template ---

struct EdgeCross {
  int64_t x;  // first pixel column at or right of the crossing
  int dir;    // +1 downwards edge, -1 upwards
};

struct PolygonEdge {
  int64_t ylo, yhi;  // rows ylo .. yhi - 1 cross the edge
  int64_t ax, ay, dx, dy;
  int dir;
};

// Working lists of PolygonRows, kept by a caller that fills many polygons.
struct PolygonScratch {
  std::vector<PolygonEdge> edges;
  std::vector<const PolygonEdge*> active;
  std::vector<EdgeCross> cross;
  std::vector<Span> spans;
};

template <typename Emit>
void PolygonRows(const Point* pts, int count, int fillMode, const Rect& clip, Emit&& emit) {
  PolygonScratch scratch;
  PolygonRows(pts, count, fillMode, clip, scratch, emit);
}

template <typename Emit>
void PolygonRows(const Point* pts, int count, int fillMode, const Rect& clip, PolygonScratch& scratch, Emit&& emit) {
  if (!pts || count < 3 || clip.IsEmpty()) return;
  using Edge = PolygonEdge;
  std::vector<Edge>& edges = scratch.edges;
  edges.clear();
  for (int i = 0; i < count; ++i) {
    const Point& a = pts[i];
    const Point& b = pts[(i + 1) % count];
    if (a.y == b.y) continue;
    edges.push_back({a.y < b.y ? a.y : b.y, a.y < b.y ? b.y : a.y, a.x, a.y, static_cast<int64_t>(b.x) - a.x,
                     static_cast<int64_t>(b.y) - a.y, b.y > a.y ? 1 : -1});
  }
  if (edges.size() < 2) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.ylo < q.ylo; });
  int64_t maxY = edges[0].yhi;
  for (const Edge& e : edges) maxY = e.yhi > maxY ? e.yhi : maxY;
  const int64_t y0 = edges[0].ylo > clip.top ? edges[0].ylo : clip.top;
  const int64_t y1 = maxY < clip.bottom ? maxY : clip.bottom;
  std::vector<const Edge*>& active = scratch.active;
  std::vector<EdgeCross>& cross = scratch.cross;
  std::vector<Span>& spans = scratch.spans;
  active.clear();
  size_t next = 0;
  for (int64_t y = y0; y < y1; ++y) {
    while (next < edges.size() && edges[next].ylo <= y) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->yhi <= y; }),
                 active.end());
    if (active.size() < 2) continue;
    cross.clear();
    for (const Edge* e : active) {
      // Crossing at row centre y + 0.5: xc = ax + (y + 0.5 - ay) * dx / dy. First column
      // whose centre is at or right of xc: ceil(xc - 0.5) = ceil(N / D).
      __int128 n = 2 * static_cast<__int128>(e->ax) * e->dy + (2 * (y - e->ay) + 1) * static_cast<__int128>(e->dx) -
                   e->dy;
      __int128 d = 2 * static_cast<__int128>(e->dy);
      if (d < 0) {
        n = -n;
        d = -d;
      }
      int64_t q;
      if (n >= INT64_MIN && n <= INT64_MAX) {  // the usual sizes: a 64-bit division
        const int64_t n64 = static_cast<int64_t>(n), d64 = static_cast<int64_t>(d);
        q = n64 / d64;
        if (n64 % d64 != 0 && n64 > 0) q += 1;
      } else {
        __int128 q128 = n / d;
        if (n % d != 0 && n > 0) q128 += 1;  // ceiling (truncation already rounds up for negatives)
        q = static_cast<int64_t>(q128);
      }
      cross.push_back({q, e->dir});
    }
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

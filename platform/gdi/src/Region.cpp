#include "gdi/Region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Shapes.h"

namespace px::gdi {

namespace shapes {

void AppendCut(std::vector<Span>& out, int64_t x0, int64_t x1, const Rect& clip) {
  x0 = std::max<int64_t>(x0, clip.left);
  x1 = std::min<int64_t>(x1, clip.right);
  if (x1 <= x0) return;
  if (!out.empty() && out.back().x1 >= x0) {
    out.back().x1 = std::max<int32_t>(out.back().x1, static_cast<int32_t>(x1));
    return;
  }
  out.push_back({static_cast<int32_t>(x0), static_cast<int32_t>(x1)});
}

EllipseBox NormalBox(int64_t l, int64_t t, int64_t r, int64_t b) {
  EllipseBox box;
  box.l = std::min(l, r);
  box.r = std::max(l, r);
  box.t = std::min(t, b);
  box.b = std::max(t, b);
  return box;
}

namespace {
// Largest m >= 0 with m * m <= q.
__int128 ISqrt(__int128 q) {
  if (q <= 0) return 0;
  if (q < (static_cast<__int128>(1) << 62)) {  // the usual sizes: plain 64-bit arithmetic
    const uint64_t v = static_cast<uint64_t>(q);
    uint64_t m = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    while (m > 0 && m * m > v) --m;
    while ((m + 1) * (m + 1) <= v) ++m;
    return m;
  }
  __int128 m = static_cast<__int128>(std::sqrt(static_cast<long double>(q)));
  while (m > 0 && m * m > q) --m;
  while ((m + 1) * (m + 1) <= q) ++m;
  return m;
}
}  // namespace

namespace {
// Largest |X2| allowed on the row at doubled offset y2 from the centre:
// the largest m >= 0 with m^2 h^2 <= w^2 (h^2 - y2^2) (with q = that right side).
int64_t HalfWidth(__int128 h, __int128 q) {
  const __int128 root = ISqrt(q);
  return root <= INT64_MAX && h <= INT64_MAX ? static_cast<int64_t>(root) / static_cast<int64_t>(h)
                                             : static_cast<int64_t>(root / h);
}

void SpanOf(int64_t m, int64_t sum, int64_t& x0, int64_t& x1) {
  x0 = CeilDiv(-m - 1 + sum, 2);
  x1 = FloorDiv(m - 1 + sum, 2) + 1;
}
}  // namespace

bool EllipseRowSpan(const EllipseBox& box, int64_t y, int64_t& x0, int64_t& x1) {
  if (box.Empty() || y < box.t || y >= box.b) return false;
  // In doubled coordinates relative to the centre: X2 = 2x + 1 - (l + r), Y2 = 2y + 1 - (t + b).
  // Inside: X2^2 H^2 + Y2^2 W^2 <= W^2 H^2.
  const __int128 w = box.r - box.l;
  const __int128 h = box.b - box.t;
  const __int128 y2 = 2 * static_cast<__int128>(y) + 1 - (box.t + box.b);
  const __int128 q = w * w * (h * h - y2 * y2);
  if (q < 0) return false;
  SpanOf(HalfWidth(h, q), box.l + box.r, x0, x1);
  return x1 > x0;
}

namespace {
// Rows from..to (exclusive, by step) of EllipseRows, with the products in T: rows run
// from the edge towards the middle, where the half-width m only grows. m is the largest
// value with m^2 h^2 <= w^2 (h^2 - y2^2); a few steps up from the row before find it,
// a square root where the outline is flat.
template <typename T>
void EllipseRun(const EllipseBox& box, int64_t ya, int64_t from, int64_t to, int64_t step, std::vector<RowSpan>& out) {
  const T w = box.r - box.l, h = box.b - box.t;
  const T ww = w * w, hh = h * h;
  const int64_t sum = box.l + box.r, tb = box.t + box.b;
  int64_t m = -1;
  for (int64_t y = from; y != to; y += step) {
    const T y2 = 2 * static_cast<T>(y) + 1 - tb;
    const T q = ww * (hh - y2 * y2);
    if (m < 0) {
      m = HalfWidth(h, q);
    } else {
      int k = 0;
      while (k < 8 && static_cast<T>(m + 1) * (m + 1) * hh <= q) {
        ++m;
        ++k;
      }
      if (k == 8) m = HalfWidth(h, q);
    }
    // SpanOf without the divisions: halves rounded by arithmetic shifts.
    RowSpan& r = out[static_cast<size_t>(y - ya)];
    r.x0 = (sum - m) >> 1;          // ceil((sum - m - 1) / 2)
    r.x1 = ((m - 1 + sum) >> 1) + 1;  // floor((m - 1 + sum) / 2) + 1
  }
}
}  // namespace

void EllipseRows(const EllipseBox& box, int64_t ya, int64_t yb, std::vector<RowSpan>& out) {
  out.assign(static_cast<size_t>(std::max<int64_t>(yb - ya, 0)), RowSpan{0, 0});
  if (box.Empty()) return;
  const int64_t y0 = std::max(ya, box.t), y1 = std::min(yb, box.b);
  if (y1 <= y0) return;
  // The top half downwards, the bottom half upwards (the first row with y2 >= 0 is mid).
  const int64_t mid = std::clamp<int64_t>(FloorDiv(box.t + box.b, 2), y0, y1);
  // Up to 2^15 pixels each way every product fits in 64 bits: (m + 1)^2 h^2 and w^2 h^2 < 2^61.
  if (box.r - box.l <= (int64_t{1} << 15) && box.b - box.t <= (int64_t{1} << 15)) {
    EllipseRun<int64_t>(box, ya, y0, mid, 1, out);
    EllipseRun<int64_t>(box, ya, y1 - 1, mid - 1, -1, out);
  } else {
    EllipseRun<__int128>(box, ya, y0, mid, 1, out);
    EllipseRun<__int128>(box, ya, y1 - 1, mid - 1, -1, out);
  }
}

}  // namespace shapes

namespace {

const Rect kUniverse{-Region::kLimit, -Region::kLimit, Region::kLimit, Region::kLimit};

using Span = Region::Span;

// Boolean combination of two sorted span lists.
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode) {
  auto keep = [mode](bool inA, bool inB) {
    switch (mode) {
      case RGN_AND: return inA && inB;
      case RGN_OR: return inA || inB;
      case RGN_XOR: return inA != inB;
      case RGN_DIFF: return inA && !inB;
      default: return inA;
    }
  };
  std::vector<int32_t> xs;
  xs.reserve(2 * (a.size() + b.size()));
  for (const Span& s : a) xs.insert(xs.end(), {s.x0, s.x1});
  for (const Span& s : b) xs.insert(xs.end(), {s.x0, s.x1});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<Span> out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const int32_t x = xs[i];
    while (ia < a.size() && a[ia].x1 <= x) ++ia;
    while (ib < b.size() && b[ib].x1 <= x) ++ib;
    const bool inA = ia < a.size() && a[ia].x0 <= x;
    const bool inB = ib < b.size() && b[ib].x0 <= x;
    if (!keep(inA, inB)) continue;
    if (!out.empty() && out.back().x1 == x)
      out.back().x1 = xs[i + 1];
    else
      out.push_back({x, xs[i + 1]});
  }
  return out;
}

void AppendBand(std::vector<Region::Band>& bands, int32_t y0, int32_t y1, std::vector<Span> spans) {
  if (spans.empty() || y1 <= y0) return;
  if (!bands.empty() && bands.back().y1 == y0 && bands.back().spans == spans) {
    bands.back().y1 = y1;
    return;
  }
  bands.push_back({y0, y1, std::move(spans)});
}

const std::vector<Span>* SpansAt(const std::vector<Region::Band>& bands, int32_t y) {
  auto it = std::upper_bound(bands.begin(), bands.end(), y,
                             [](int32_t v, const Region::Band& b) { return v < b.y1; });
  if (it == bands.end() || it->y0 > y) return nullptr;
  return &it->spans;
}

}  // namespace

bool Region::Contains(int32_t x, int32_t y) const {
  const std::vector<Span>* spans = SpansAt(bands_, y);
  if (!spans) return false;
  auto it = std::upper_bound(spans->begin(), spans->end(), x, [](int32_t v, const Span& s) { return v < s.x1; });
  return it != spans->end() && it->x0 <= x;
}

Rect Region::Box() const {
  if (bands_.empty()) return {};
  Rect r{bands_.front().spans.front().x0, bands_.front().y0, bands_.front().spans.back().x1, bands_.back().y1};
  for (const Band& b : bands_) {
    r.left = std::min(r.left, b.spans.front().x0);
    r.right = std::max(r.right, b.spans.back().x1);
  }
  return r;
}

int Region::Kind() const {
  if (bands_.empty()) return NULLREGION;
  if (bands_.size() == 1 && bands_.front().spans.size() == 1) return SIMPLEREGION;
  return COMPLEXREGION;
}

void Region::AddBand(int32_t y0, int32_t y1, const std::vector<Span>& spans) {
  if (!bands_.empty() && y0 < bands_.back().y1) return;
  AppendBand(bands_, y0, y1, spans);
}

Region CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int32_t l = std::max(std::min(left, right), -Region::kLimit);
  const int32_t r = std::min(std::max(left, right), Region::kLimit);
  const int32_t t = std::max(std::min(top, bottom), -Region::kLimit);
  const int32_t b = std::min(std::max(top, bottom), Region::kLimit);
  Region rgn;
  if (r > l && b > t) rgn.AddBand(t, b, {{l, r}});
  return rgn;
}

Region CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Region rgn;
  const shapes::EllipseBox box = shapes::NormalBox(left, top, right, bottom);
  if (box.Empty()) return rgn;
  const int64_t y0 = std::max<int64_t>(box.t, kUniverse.top);
  const int64_t y1 = std::min<int64_t>(box.b, kUniverse.bottom);
  std::vector<shapes::RowSpan> rows;
  shapes::EllipseRows(box, y0, y1, rows);
  std::vector<Span> row;
  for (int64_t y = y0; y < y1; ++y) {
    const shapes::RowSpan& s = rows[static_cast<size_t>(y - y0)];
    row.clear();
    if (s.x1 > s.x0) shapes::AppendCut(row, s.x0, s.x1, kUniverse);
    if (!row.empty()) rgn.AddBand(static_cast<int32_t>(y), static_cast<int32_t>(y + 1), row);
  }
  return rgn;
}

Region CreatePolygonRgn(const Point* points, int count, int fillMode) {
  Region rgn;
  shapes::PolygonRows(points, count, fillMode, kUniverse,
                      [&](int32_t y, const std::vector<Span>& spans) { rgn.AddBand(y, y + 1, spans); });
  return rgn;
}

bool PtInPolygon(const Point* points, int count, int fillMode, int32_t x, int32_t y) {
  if (x < kUniverse.left || x >= kUniverse.right || y < kUniverse.top || y >= kUniverse.bottom) return false;
  // The fill clipped to the one pixel: the same rows and spans as the region's, cut down.
  bool dentro = false;
  shapes::PolygonRows(points, count, fillMode, Rect{x, y, x + 1, y + 1},
                      [&](int32_t, const std::vector<Span>&) { dentro = true; });
  return dentro;
}

int CombineRgn(Region& dst, const Region& a, const Region& b, int mode) {
  if (mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
  if (mode == RGN_COPY) {
    dst = a;
    return dst.Kind();
  }
  std::vector<int32_t> ys;
  for (const Region::Band& band : a.Bands()) ys.insert(ys.end(), {band.y0, band.y1});
  for (const Region::Band& band : b.Bands()) ys.insert(ys.end(), {band.y0, band.y1});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  static const std::vector<Span> kNone;
  Region out;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const std::vector<Span>* sa = SpansAt(a.Bands(), ys[i]);
    const std::vector<Span>* sb = SpansAt(b.Bands(), ys[i]);
    if (!sa && !sb) continue;
    out.AddBand(ys[i], ys[i + 1], CombineSpans(sa ? *sa : kNone, sb ? *sb : kNone, mode));
  }
  dst = std::move(out);
  return dst.Kind();
}

bool PtInRegion(const Region& region, int32_t x, int32_t y) { return region.Contains(x, y); }
bool EqualRgn(const Region& a, const Region& b) { return a == b; }
int GetRgnBox(const Region& region, Rect* box) {
  if (box) *box = region.Box();
  return region.Kind();
}

}  // namespace px::gdi

#include "gdi/Dc.h"
#include "gdi/StretchMode.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <cmath>
#include <numbers>

#include "Blit.h"
#include "Shapes.h"

namespace px::gdi {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Wider pens draw at this width, which keeps the cost of a stroke bounded.
constexpr int64_t kMaxPenWidth = 256;
// Styled ellipses and arcs whose box is at most this wide plus high place their dashes
// by the whole outline, also where it leaves the surface (every circle of a 16-bit radius).
constexpr int64_t kMaxDashedOutline = int64_t{1} << 18;

// Dash patterns of the styled pens: alternating on and off runs, in pixels.
struct Pattern {
  int runs[6];
  int count;
  int period;
};
constexpr Pattern kDash{{18, 6}, 2, 24};
constexpr Pattern kDot{{3, 3}, 2, 6};
constexpr Pattern kDashDot{{9, 6, 3, 6}, 4, 24};
constexpr Pattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};

const Pattern* PatternOf(int style) {
  switch (style) {
    case PS_DASH: return &kDash;
    case PS_DOT: return &kDot;
    case PS_DASHDOT: return &kDashDot;
    case PS_DASHDOTDOT: return &kDashDotDot;
    default: return nullptr;
  }
}

// The on/off state of each position of a pattern's period.
struct PatternTable {
  bool on[24] = {};
  int period = 1;
  explicit PatternTable(const Pattern* p = nullptr) {
    if (!p) {
      on[0] = true;
      return;
    }
    period = p->period;
    int at = 0;
    for (int i = 0; i < p->count; ++i)
      for (int k = 0; k < p->runs[i]; ++k) on[at++] = i % 2 == 0;
  }
  int Phase(int64_t pos) const {
    int64_t k = pos % period;
    if (k < 0) k += period;
    return static_cast<int>(k);
  }
};

bool PatternOn(const Pattern& p, int64_t pos) {
  int64_t k = pos % p.period;
  if (k < 0) k += p.period;
  for (int i = 0; i < p.count; ++i) {
    if (k < p.runs[i]) return i % 2 == 0;
    k -= p.runs[i];
  }
  return false;
}

double NormAngle(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a;
}

struct Box64 {
  int64_t l, t, r, b;  // [l, r) x [t, b)
};

// Pixels of a thin line from (x0, y0) towards (x1, y1), the end excluded:
// f(x, y, i) for step i = 0 .. n - 1, only for pixels inside clip. Returns n.
// The minor coordinate of step i is the exact one rounded to the nearest pixel,
// halves towards the larger coordinate.
template <typename F>
int64_t WalkLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Box64& clip, F&& f) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  if (adx == 0 && ady == 0) return 0;
  const bool xMajor = adx >= ady;
  const int64_t n = xMajor ? adx : ady;
  const int64_t s = xMajor ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1);
  const int64_t m0 = xMajor ? x0 : y0;  // major start
  const int64_t c0 = xMajor ? clip.l : clip.t;
  const int64_t c1 = xMajor ? clip.r : clip.b;
  int64_t i0, i1;  // steps whose major coordinate lies in [c0, c1)
  if (s > 0) {
    i0 = c0 - m0;
    i1 = c1 - m0;
  } else {
    i0 = m0 - c1 + 1;
    i1 = m0 - c0 + 1;
  }
  i0 = std::max<int64_t>(i0, 0);
  i1 = std::min<int64_t>(i1, n);
  const int64_t dMinor = xMajor ? dy : dx;
  const int64_t minor0 = xMajor ? y0 : x0;
  const int64_t mc0 = xMajor ? clip.t : clip.l;
  const int64_t mc1 = xMajor ? clip.b : clip.r;
  if (dMinor == 0) {  // a horizontal or vertical line: one minor coordinate, no division
    if (minor0 < mc0 || minor0 >= mc1) return n;
    for (int64_t i = i0; i < i1; ++i) {
      const int64_t major = m0 + s * i;
      if (xMajor)
        f(major, minor0, i);
      else
        f(minor0, major, i);
    }
    return n;
  }
  if (i0 >= i1) return n;
  // Minor offset of step i: floor((2 i dMinor + n) / 2n), divided once at the
  // first step and then carried as quotient q and remainder r (0 <= r < 2n);
  // each step adds 2 dMinor to the numerator, at most 2n in size.
  const int64_t den = 2 * n;
  const __int128 num0 = 2 * static_cast<__int128>(i0) * dMinor + n;
  __int128 q0 = num0 / den;
  if (num0 % den != 0 && num0 < 0) q0 -= 1;  // floor
  int64_t q = static_cast<int64_t>(q0);
  int64_t r = static_cast<int64_t>(num0 - q0 * den);
  int64_t stepQ = 0, stepR = 2 * dMinor;
  if (stepR >= den) {
    stepQ = 1;
    stepR -= den;
  } else if (stepR < 0) {
    stepQ = -1;
    stepR += den;
  }
  for (int64_t i = i0; i < i1; ++i) {
    const int64_t minor = minor0 + q;
    if (minor >= mc0 && minor < mc1) {
      const int64_t major = m0 + s * i;
      if (xMajor)
        f(major, minor, i);
      else
        f(minor, major, i);
    }
    q += stepQ;
    r += stepR;
    if (r >= den) {
      r -= den;
      ++q;
    }
  }
  return n;
}


// A pixel of an ordered outline (dashed ellipse, arc): position, direction from the
// centre in doubled units (u right, v up; at most 2^25 either way for a pixel of an
// outline, as boxes are) and its place in row order.
struct OutlinePx {
  int32_t x, y;
  int32_t u, v;
  int32_t k;
};

// A run of consecutive pixels of one row of an ordered outline, all in one quarter of the
// turn: x0 .. x1 - 1, the first at row-order place k0 with direction (u0, v).
struct OutlineRun {
  int32_t y, x0, x1;
  int32_t u0, v;
  int32_t k0;
  OutlinePx At(int32_t x) const { return {x, y, u0 + 2 * (x - x0), v, k0 + (x - x0)}; }
};

// A run of the outline in angle order: the pixels of run r from x1 - 1 down to x0 when desc,
// else from x0 up; the first has place `start` in the order.
struct OrderedRun {
  OutlineRun r;
  bool desc;
  int64_t start;
  OutlinePx At(int64_t i) const {
    const int32_t j = static_cast<int32_t>(i - start);
    return r.At(desc ? r.x1 - 1 - j : r.x0 + j);
  }
};

// Quarter of the turn a direction lies in: [0, pi/2), [pi/2, pi), [pi, 3pi/2), [3pi/2, 2pi).
int QuarterOf(const OutlinePx& p) {
  if (p.u > 0 && p.v >= 0) return 0;
  if (p.u <= 0 && p.v > 0) return 1;
  if (p.u < 0 && p.v <= 0) return 2;
  return 3;
}

// Within one quarter of the turn (one half-plane) a direction comes before another
// when it is clockwise of it; ties are equal directions. Then row order.
bool CrossBefore(const OutlinePx& a, const OutlinePx& b) { return int64_t{a.u} * b.v - int64_t{a.v} * b.u > 0; }
bool CrossThenRow(const OutlinePx& a, const OutlinePx& b) {
  const int64_t c = int64_t{a.u} * b.v - int64_t{a.v} * b.u;
  return c > 0 || (c == 0 && a.k < b.k);
}

// Turns round each run of pixels of one row.
void ReverseRows(OutlinePx* first, OutlinePx* last) {
  while (first != last) {
    OutlinePx* end = first + 1;
    while (end != last && end->y == first->y) ++end;
    std::reverse(first, end);
    first = end;
  }
}

// Puts each run of pixels of one direction (within a quarter) back in row order.
void RowOrderInDirections(OutlinePx* first, OutlinePx* last) {
  while (first != last) {
    OutlinePx* end = first + 1;
    while (end != last && !CrossBefore(*first, *end) && !CrossBefore(*end, *first)) ++end;
    if (end - first > 1) std::sort(first, end, [](const OutlinePx& a, const OutlinePx& b) { return a.k < b.k; });
    first = end;
  }
}

// The outline, split by quarter of the turn in row order (k the index in row order),
// into o in the order of a stable sort by angle, in about linear time for an ellipse. A
// quarter of a convex outline read row by row runs one way by angle from row to row and
// one way within a row: the first quarter (upper right) backwards in both, the second
// backwards within rows, the third forwards, the fourth backwards from row to row. The
// ordering expected is tried first, the others next; each is checked against the full
// order (angle, then row order), and a quarter that none fits is sorted by it.
void SortByAngle(std::vector<OutlinePx> (&quarters)[4], std::vector<OutlinePx>& o, std::vector<OutlinePx>& spare) {
  // Attempt bits: 1 turns each row round, 2 the whole quarter.
  static constexpr int kExpected[4] = {3, 1, 0, 2};
  o.clear();
  for (int q = 0; q < 4; ++q) {
    OutlinePx* first = quarters[q].data();
    OutlinePx* last = first + quarters[q].size();
    if (last - first >= 2 && !std::is_sorted(first, last, CrossThenRow)) {
      spare.assign(first, last);
      bool done = false;
      for (int n = 0; n < 4 && !done; ++n) {
        const int attempt = n == 0 ? kExpected[q] : (n == kExpected[q] ? 0 : n);
        if (attempt == 0) continue;  // the order as it came, checked above
        std::copy(spare.begin(), spare.end(), first);
        if (attempt & 1) ReverseRows(first, last);
        if (attempt & 2) std::reverse(first, last);
        done = std::is_sorted(first, last, CrossThenRow);
        if (!done) {
          RowOrderInDirections(first, last);
          done = std::is_sorted(first, last, CrossThenRow);
        }
      }
      if (!done) std::sort(first, last, CrossThenRow);
    }
    o.insert(o.end(), first, last);
  }
}

// atan2(v, u) within 1e-5 radians (a polynomial of the arc tangent on [0, 1], error
// at most 1e-5, and the octant folded around it).
double ApproxAngle(double v, double u) {
  constexpr double kHalfPi = std::numbers::pi / 2;
  const double au = std::fabs(u), av = std::fabs(v);
  const bool steep = av > au;
  const double t = steep ? au / av : av / au;
  const double t2 = t * t;
  double a = t * (0.9998660 + t2 * (-0.3302995 + t2 * (0.1801410 + t2 * (-0.0851330 + t2 * 0.0208351))));
  if (steep) a = kHalfPi - a;
  if (u < 0) a = std::numbers::pi - a;
  return v < 0 ? -a : a;
}

// Outlines up to this many pixels wide and high order their pixels by exact integer
// comparison of directions: two different directions then differ by far more than
// the rounding of the angles computed from them, so both give the same order.
constexpr int64_t kExactOrder = int64_t{1} << 18;

}  // namespace

// Buffers of the drawing calls, kept by the context so that a primitive allocates nothing
// once they have grown.
struct DC::Scratch {
  // Rows of an ellipse as a table: row y (y0 <= y < y1) is rows[y - y0] moved by dx.
  struct RowTable {
    const shapes::RowSpan* rows = nullptr;
    int64_t y0 = 0, y1 = 0, dx = 0;
    bool At(int64_t y, int64_t& x0, int64_t& x1) const {
      if (y < y0 || y >= y1) return false;
      const shapes::RowSpan& s = rows[static_cast<size_t>(y - y0)];
      x0 = s.x0 + dx;
      x1 = s.x1 + dx;
      return x1 > x0;
    }
  };
  // The rows of boxes of one size, whole, at the origin: a shape of the size drawn
  // again (the dots of a dotted run, the same circle) reuses them wherever it is.
  struct RowCache {
    int64_t w = -1, h = -1;
    std::vector<shapes::RowSpan> rows;
  };
  RowCache outerCache, innerCache;
  std::vector<shapes::RowSpan> outerRows, innerRows;

  // The rows ya .. yb - 1 of the box (at least), from the cache for boxes up to kCached high.
  RowTable Rows(const shapes::EllipseBox& box, int64_t ya, int64_t yb, RowCache& cache,
                std::vector<shapes::RowSpan>& window) {
    constexpr int64_t kCached = 2048;
    const int64_t w = box.r - box.l, h = box.b - box.t;
    if (h <= kCached && w <= kCached) {
      if (cache.w != w || cache.h != h) {
        shapes::EllipseRows(shapes::EllipseBox{0, 0, w, h}, 0, h, cache.rows);
        cache.w = w;
        cache.h = h;
      }
      return {cache.rows.data(), box.t, box.b, box.l};
    }
    shapes::EllipseRows(box, ya, yb, window);
    return {window.data(), ya, yb, 0};
  }
  std::vector<OutlinePx> quarters[4];  // the ordered outline by quarter of the turn, in row order
  std::vector<OutlinePx> outline, sorted, spare;
  std::vector<OutlineRun> runs[4];  // the outline as runs by quarter of the turn, in row order
  std::vector<OrderedRun> ordered;
  std::vector<double> angles;
  shapes::PolygonScratch polygon;
  std::vector<Point> points;
  std::vector<uint64_t> claims;  // Rectangles: a bit per pixel of the boxes' bounds, set once written
  int stretchMode = COLORONCOLOR;  // SetStretchBltMode

  // Drops buffers that a very large shape has grown.
  void Trim() {
    constexpr size_t kKeep = size_t{1} << 16;
    auto trim = [](auto& v) {
      if (v.capacity() > kKeep) {
        v.clear();
        v.shrink_to_fit();
      }
    };
    trim(outerRows);
    trim(innerRows);
    trim(outline);
    trim(sorted);
    trim(spare);
    for (auto& q : quarters) trim(q);
    for (auto& q : runs) trim(q);
    trim(ordered);
    trim(angles);
    trim(claims);
  }
};

DC::Scratch& DC::scratch() {
  if (!scratch_) scratch_ = std::make_unique<Scratch>();
  return *scratch_;
}

// Drawing of one primitive: binary operation, per-call "drawn once" marks and the pen.
struct DC::Impl {
  // The stretching mode lives with the scratch buffers (gdi/StretchMode.h);
  // the two friends below carry it to SetStretchBltMode and GetStretchBltMode.
  static int& StretchMode(DC& dc) { return dc.scratch().stretchMode; }
  static int StretchMode(const DC& dc) { return dc.scratch_ ? dc.scratch_->stretchMode : COLORONCOLOR; }
  friend int& StretchModeOf(DC& dc) { return Impl::StretchMode(dc); }
  friend int StretchModeOf(const DC& dc) { return Impl::StretchMode(dc); }

  // The binary operation with a fixed colour, as the result bits where the destination
  // bit is 1 and where it is 0: d -> (d & one) | (~d & zero).
  struct Ink {
    uint32_t one, zero;
  };

  DC& dc;
  Bitmap& bmp;
  int rop2;
  Box64 bounds;  // the bitmap
  uint32_t* px32 = nullptr;
  uint8_t* px1 = nullptr;
  // effective pen
  bool penNull = true;
  const Pattern* pattern = nullptr;
  int64_t width = 1;
  bool insideFrame = false;
  COLORREF penColor = 0;
  Ink penInk{}, bkInk{};
  Box64 stampClip{};  // where stamps may land (bitmap, or the box for inside-frame)

  // True for a primitive whose pixels cannot repeat within the call: no marks are kept.
  bool once = false;
  uint32_t* marks = nullptr;  // the context's per-pixel marks and this call's generation
  uint32_t gen = 0;
  PixelRecord* rec = nullptr;  // where the pixels changed are recorded, if anywhere

  // A recorded call keeps marks (the same pixels): the recording is done where they are kept,
  // and calls that need none pay nothing for it.
  explicit Impl(DC& d, bool drawsEachPixelOnce = false)
      : dc(d), bmp(*d.bitmap_), rop2(d.rop2_), once(drawsEachPixelOnce && !d.record_) {
    bounds = {0, 0, bmp.Width(), bmp.Height()};
    px32 = bmp.Bits32();
    px1 = bmp.Bits1();
    stampClip = bounds;
    if (!once) StartMarks();
    if (dc.record_) rec = Tie(*dc.record_);
    const Pen& pen = *dc.pen_;
    penNull = pen.style == PS_NULL;
    width = std::clamp<int64_t>(pen.width, 1, kMaxPenWidth);
    pattern = width == 1 ? PatternOf(pen.style) : nullptr;  // styled pens wider than 1 draw solid
    insideFrame = pen.style == PS_INSIDEFRAME;
    penColor = pen.color;
    penInk = InkOf(penColor);
    bkInk = InkOf(dc.bkColor_);
  }

  // The record, tied to this bitmap; null (the record left incomplete) when it holds another's
  // operations or the bitmap is not 32-bit.
  PixelRecord* Tie(PixelRecord& r) const {
    const HBITMAP b = r.bitmap_.lock();
    const bool sameBitmap = b ? b == dc.bitmap_ && r.width_ == bmp.Width() && r.height_ == bmp.Height() : r.at_.empty();
    if (!px32 || !sameBitmap) {
      r.complete_ = false;
      return nullptr;
    }
    if (!b) {
      r.bitmap_ = dc.bitmap_;
      r.width_ = bmp.Width();
      r.height_ = bmp.Height();
    }
    return &r;
  }
  // Out of line, so that the pixel calls stay small where nothing is recorded.
  [[gnu::noinline, gnu::cold]] void Recorded(size_t at, size_t n, const Ink& ink) {
    rec->Push(ink.one, ink.zero);
    for (size_t i = 0; i < n; ++i) rec->at_.push_back(static_cast<uint32_t>(at + i));
  }
  [[gnu::noinline, gnu::cold]] void RecordedUnmarked(size_t at, size_t n, const Ink& ink) {
    rec->Push(ink.one, ink.zero);
    for (size_t i = 0; i < n; ++i)
      if (marks[at + i] != gen) rec->at_.push_back(static_cast<uint32_t>(at + i));
  }

  Ink InkOf(COLORREF color) const {
    const uint32_t p = px32 ? ColorToPixel(color) & 0xFFFFFFu : (ColorToMonoBit(color) ? 1u : 0u);
    return {ApplyRop2(rop2, p, ~0u), ApplyRop2(rop2, p, 0u)};
  }

  // A new generation of the per-pixel marks for this call.
  void StartMarks() {
    const size_t n = static_cast<size_t>(bmp.Width()) * static_cast<size_t>(bmp.Height());
    if (dc.drawnMark_.size() != n) {
      dc.drawnMark_.assign(n, 0);
      dc.drawnGen_ = 0;
    }
    if (++dc.drawnGen_ == 0) {
      std::fill(dc.drawnMark_.begin(), dc.drawnMark_.end(), 0);
      dc.drawnGen_ = 1;
    }
    marks = dc.drawnMark_.data();
    gen = dc.drawnGen_;
  }

  // Applies the binary operation with the colour to pixel (x, y) once per call.
  void Apply(int64_t x, int64_t y, const Ink& ink) {
    if (x < 0 || y < 0 || x >= bounds.r || y >= bounds.b) return;
    ApplyIn(x, y, ink);
  }

  // Applies the binary operation with the colour to the pixels x0 .. x1 - 1 of row y, each once per call.
  void ApplySpan(int64_t y, int64_t x0, int64_t x1, const Ink& ink) {
    if (y < 0 || y >= bounds.b) return;
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, bounds.r);
    if (x1 <= x0) return;
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(bounds.r) + static_cast<size_t>(x0);
    const size_t n = static_cast<size_t>(x1 - x0);
    const uint32_t one = ink.one, zero = ink.zero;
    if (px32) {
      uint32_t* d = px32 + at;
      if (once) {
        if (((one ^ zero) & 0xFFFFFFu) == 0) {  // the result does not read the destination
          std::fill_n(d, n, 0xFF000000u | (one & 0xFFFFFFu));
          return;
        }
        for (size_t i = 0; i < n; ++i) d[i] = 0xFF000000u | (((d[i] & one) | (~d[i] & zero)) & 0xFFFFFFu);
        return;
      }
      uint32_t* mark = marks + at;
      const uint32_t g = gen;
      if (rec) [[unlikely]] RecordedUnmarked(at, n, ink);
      for (size_t i = 0; i < n; ++i) {
        const uint32_t v = 0xFF000000u | (((d[i] & one) | (~d[i] & zero)) & 0xFFFFFFu);
        d[i] = mark[i] == g ? d[i] : v;
        mark[i] = g;
      }
    } else {
      uint8_t* d = px1 + at;
      if (once) {
        for (size_t i = 0; i < n; ++i) d[i] = static_cast<uint8_t>(((d[i] & one) | (~d[i] & zero)) & 1u);
        return;
      }
      uint32_t* mark = marks + at;
      const uint32_t g = gen;
      for (size_t i = 0; i < n; ++i) {
        const uint8_t v = static_cast<uint8_t>(((d[i] & one) | (~d[i] & zero)) & 1u);
        d[i] = mark[i] == g ? d[i] : v;
        mark[i] = g;
      }
    }
  }
  void ApplySpan(int64_t y, int64_t x0, int64_t x1, COLORREF color) { ApplySpan(y, x0, x1, InkOf(color)); }

  // The pen's square at a pixel of its thin path.
  void Stamp(int64_t x, int64_t y, const Ink& ink) {
    if (width == 1) {
      if (x >= stampClip.l && x < stampClip.r && y >= stampClip.t && y < stampClip.b) Apply(x, y, ink);
      return;
    }
    const int64_t o = (width - 1) / 2;
    const int64_t xa = std::max(x - o, stampClip.l), xb = std::min(x - o + width, stampClip.r);
    const int64_t ya = std::max(y - o, stampClip.t), yb = std::min(y - o + width, stampClip.b);
    for (int64_t yy = ya; yy < yb; ++yy) ApplySpan(yy, xa, xb, ink);
  }

  // A pixel of the pen's path at pattern position pos.
  void PenPixel(int64_t x, int64_t y, int64_t pos) {
    if (!pattern || PatternOn(*pattern, pos))
      Stamp(x, y, penInk);
    else if (dc.bkMode_ == OPAQUE)
      Stamp(x, y, bkInk);
  }

  // Where the thin path may run so that its stamps can reach the bitmap: a stamp
  // at x covers x - o .. x - o + width - 1 (the same for y).
  Box64 WalkClip() const {
    const int64_t o = (width - 1) / 2;
    const int64_t before = width - 1 - o;
    return {stampClip.l - before, stampClip.t - before, stampClip.r + o, stampClip.b + o};
  }

  // Applies the operation to pixel (x, y) of the bitmap (no bounds check) once per call.
  void ApplyIn(int64_t x, int64_t y, const Ink& ink) {
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(bounds.r) + static_cast<size_t>(x);
    if (!once) {
      if (marks[i] == gen) return;
      marks[i] = gen;
      if (rec) [[unlikely]] Recorded(i, 1, ink);
    }
    if (px32)
      px32[i] = 0xFF000000u | (((px32[i] & ink.one) | (~px32[i] & ink.zero)) & 0xFFFFFFu);
    else
      px1[i] = static_cast<uint8_t>(((px1[i] & ink.one) | (~px1[i] & ink.zero)) & 1u);
  }

  // A segment of the pen's path starting at pattern position pos; returns its length.
  int64_t Segment(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t pos) {
    if (width == 1) {
      // The path's pixels are the stamps, and the walk keeps them on stampClip, inside the bitmap.
      if (!pattern)
        return WalkLine(x0, y0, x1, y1, stampClip, [&](int64_t x, int64_t y, int64_t) { ApplyIn(x, y, penInk); });
      const PatternTable table(pattern);
      const bool opaque = dc.bkMode_ == OPAQUE;
      int64_t next = -1;  // the step after the last one drawn, whose phase is `phase`
      int phase = 0;
      return WalkLine(x0, y0, x1, y1, stampClip, [&](int64_t x, int64_t y, int64_t i) {
        if (i != next) phase = table.Phase(pos + i);
        if (table.on[phase])
          ApplyIn(x, y, penInk);
        else if (opaque)
          ApplyIn(x, y, bkInk);
        next = i + 1;
        if (++phase == table.period) phase = 0;
      });
    }
    return WalkLine(x0, y0, x1, y1, WalkClip(),
                    [&](int64_t x, int64_t y, int64_t i) { PenPixel(x, y, pos + i); });
  }

  void FillSpans(int64_t y, const std::vector<Region::Span>& spans, const Ink& ink) {
    for (const Region::Span& s : spans) ApplySpan(y, s.x0, s.x1, ink);
  }

  bool BrushSolid() const { return dc.brush_->style == BS_SOLID; }
  COLORREF BrushColor() const { return dc.brush_->color; }

  // Rectangles over a 32-bit bitmap whose pen (thin, solid) and brush (solid)
  // write a fixed colour whatever the pixel held: false, drawing nothing, for any other.
  bool ClaimedBoxes(const Rect* rects, int count);

  Rect ClipRect() const {
    return {0, 0, static_cast<int32_t>(bounds.r), static_cast<int32_t>(bounds.b)};
  }

  // Ellipse, arc or pie outline and fill. With sweep, only the outline between the angles.
  void EllipseShape(int64_t l, int64_t t, int64_t r, int64_t b, bool fill, bool arc, double a0, double sweep);
  // The pixels of an ordered outline (in row order) drawn from angle a0, dashes counted by angle.
  void OrderedOutline(const shapes::EllipseBox& box, const shapes::EllipseBox& outer, bool arc, double a0,
                      double sweep);
  // The same for a dashed outline given as runs, visiting only the pixels on the surface;
  // false (nothing drawn) when the runs do not give the order directly.
  bool DashedRuns(const shapes::EllipseBox& box, const shapes::EllipseBox& outer, bool arc, double a0,
                  double sweep);
};

void DC::Impl::EllipseShape(int64_t l, int64_t t, int64_t r, int64_t b, bool fill, bool arc, double a0,
                            double sweep) {
  const shapes::EllipseBox box = shapes::NormalBox(l, t, r, b);
  if (box.Empty()) return;
  const bool doFill = fill && BrushSolid();
  Scratch& sc = dc.scratch();
  if (penNull) {
    if (!doFill) return;
    const int64_t ya = std::max<int64_t>(box.t, 0), yb = std::min<int64_t>(box.b, bounds.b);
    const Scratch::RowTable rows = sc.Rows(box, ya, yb, sc.outerCache, sc.outerRows);
    const Ink ink = InkOf(BrushColor());
    for (int64_t y = ya; y < yb; ++y) {
      int64_t x0, x1;
      if (rows.At(y, x0, x1)) ApplySpan(y, x0, x1, ink);
    }
    return;
  }
  const int64_t o = (width - 1) / 2;
  shapes::EllipseBox outer = box;
  if (!insideFrame) {
    outer.l -= o;
    outer.t -= o;
    outer.r += width - 1 - o;
    outer.b += width - 1 - o;
  }
  shapes::EllipseBox inner{outer.l + (width - 1), outer.t + (width - 1), outer.r - (width - 1),
                           outer.b - (width - 1)};
  if (outer.Empty()) return;
  const bool ordered = pattern != nullptr || arc;
  // A dash pattern counts every outline pixel from its first angle on, also those off the
  // surface, so that clipping does not shift the dashes. Outlines too large for that count
  // only the pixels on the surface.
  const bool walkAll = pattern != nullptr && (outer.r - outer.l) + (outer.b - outer.t) <= kMaxDashedOutline;
  const int64_t yBegin = walkAll ? outer.t : std::max<int64_t>(outer.t, 0);
  const int64_t yEnd = walkAll ? outer.b : std::min<int64_t>(outer.b, bounds.b);
  if (yEnd <= yBegin) return;
  // The rows of both ellipses, computed once: the outline of a row is the part of the outer
  // row outside the interior of the inner ellipse (its pixels whose four neighbours are inside).
  const Scratch::RowTable outerRows = sc.Rows(outer, yBegin, yEnd, sc.outerCache, sc.outerRows);
  const bool hasInner = !inner.Empty();
  Scratch::RowTable innerRows;
  if (hasInner) innerRows = sc.Rows(inner, yBegin - 1, yEnd + 1, sc.innerCache, sc.innerRows);
  auto interior = [&](int64_t y, int64_t& x0, int64_t& x1) {
    if (!hasInner) return false;
    int64_t a0, a1, r0, r1, b0, b1;
    if (!innerRows.At(y, r0, r1) || !innerRows.At(y - 1, a0, a1) || !innerRows.At(y + 1, b0, b1)) return false;
    x0 = std::max({r0 + 1, a0, b0});
    x1 = std::min({r1 - 1, a1, b1});
    return x1 > x0;
  };
  // Nothing of the outline or the fill reaches the surface.
  if (outer.r <= 0 || outer.b <= 0 || outer.l >= bounds.r || outer.t >= bounds.b) return;
  // A dashed outline walked whole is kept as runs: only its pixels on the surface are visited.
  const bool asRuns = walkAll;
  for (auto& q : sc.quarters) q.clear();
  for (auto& q : sc.runs) q.clear();
  int32_t rank = 0;
  const Ink brush = doFill && !arc ? InkOf(BrushColor()) : Ink{};
  for (int64_t y = yBegin; y < yEnd; ++y) {
    shapes::RowSpan os;
    if (!outerRows.At(y, os.x0, os.x1)) continue;
    int64_t ix0 = 0, ix1 = 0;
    const bool hasInterior = interior(y, ix0, ix1);
    auto outlineRun = [&](int64_t xa, int64_t xb) {
      if (!walkAll) {
        xa = std::max<int64_t>(xa, 0);
        xb = std::min<int64_t>(xb, bounds.r);
      }
      if (!ordered) {
        ApplySpan(y, xa, xb, penInk);
        return;
      }
      const int64_t v = (box.t + box.b) - (2 * y + 1);
      if (asRuns) {
        // Split where u changes sign: u < 0 left of xNeg, u > 0 from xPos on.
        const int64_t L = box.l + box.r;
        const int64_t xNeg = shapes::CeilDiv(L - 1, 2), xPos = shapes::CeilDiv(L, 2);
        const int64_t cuts[4] = {xa, std::clamp(xNeg, xa, xb), std::clamp(xPos, xa, xb), xb};
        for (int i = 0; i < 3; ++i) {
          if (cuts[i + 1] <= cuts[i]) continue;
          const int32_t x0 = static_cast<int32_t>(cuts[i]);
          const OutlineRun run{static_cast<int32_t>(y), x0, static_cast<int32_t>(cuts[i + 1]),
                               static_cast<int32_t>(2 * cuts[i] + 1 - L), static_cast<int32_t>(v),
                               static_cast<int32_t>(rank + (cuts[i] - xa))};
          sc.runs[QuarterOf(run.At(x0))].push_back(run);
        }
        rank += static_cast<int32_t>(xb - xa);
        return;
      }
      for (int64_t x = xa; x < xb; ++x) {
        const OutlinePx p{static_cast<int32_t>(x), static_cast<int32_t>(y),
                          static_cast<int32_t>(2 * x + 1 - (box.l + box.r)), static_cast<int32_t>(v), rank++};
        sc.quarters[QuarterOf(p)].push_back(p);
      }
    };
    if (hasInterior) {
      outlineRun(os.x0, ix0);
      outlineRun(ix1, os.x1);
      if (doFill && !arc) ApplySpan(y, ix0, ix1, brush);
    } else {
      outlineRun(os.x0, os.x1);
    }
  }
  if (asRuns && !DashedRuns(box, outer, arc, a0, sweep)) {
    for (int q = 0; q < 4; ++q)
      for (const OutlineRun& run : sc.runs[q])
        for (int32_t x = run.x0; x < run.x1; ++x) sc.quarters[q].push_back(run.At(x));
    OrderedOutline(box, outer, arc, a0, sweep);
  } else if (ordered && !asRuns) {
    OrderedOutline(box, outer, arc, a0, sweep);
  }
  sc.Trim();
}

void DC::Impl::OrderedOutline(const shapes::EllipseBox& box, const shapes::EllipseBox& outer, bool arc, double a0,
                              double sweep) {
  Scratch& sc = dc.scratch();
  std::vector<OutlinePx>& o = sc.outline;
  // The angle of a pixel from the start angle, in [0, 2 pi]: the order of the dashes.
  auto relOf = [&](const OutlinePx& p) {
    const double X2 = static_cast<double>(2 * int64_t{p.x} + 1 - (box.l + box.r));
    const double Y2 = static_cast<double>(2 * int64_t{p.y} + 1 - (box.t + box.b));
    return NormAngle(std::atan2(-Y2, X2) - a0);
  };
  if (!pattern) {
    // A solid arc: each pixel once, in any order. Only pixels within a hair of the
    // arc's ends need their angle exactly; the others are placed by an estimate.
    constexpr double kMargin = 1e-3;  // far above the estimate's error
    for (const auto& quarter : sc.quarters)
    for (const OutlinePx& p : quarter) {
      bool in;
      if (p.u == 0 && p.v == 0) {
        in = relOf(p) <= sweep;
      } else {
        double r = ApproxAngle(static_cast<double>(p.v), static_cast<double>(p.u)) - a0;
        while (r < 0) r += kTwoPi;
        if (r >= kMargin && r <= sweep - kMargin)
          in = true;
        else if (r >= sweep + kMargin && r <= kTwoPi - kMargin)
          in = false;
        else
          in = relOf(p) <= sweep;
      }
      if (in) Apply(p.x, p.y, penInk);
    }
    return;
  }
  bool exact = outer.r - outer.l <= kExactOrder && outer.b - outer.t <= kExactOrder;
  for (const OutlinePx& p : sc.quarters[3]) exact = exact && (p.u != 0 || p.v != 0);  // the centre is in the last
  if (!exact) {  // back in row order
    o.clear();
    for (const auto& quarter : sc.quarters) o.insert(o.end(), quarter.begin(), quarter.end());
    std::sort(o.begin(), o.end(), [](const OutlinePx& p, const OutlinePx& q) { return p.k < q.k; });
  }
  size_t start = 0, count = 0;
  if (exact) {
    // A one-pixel outline has no two pixels in one direction off the axes, and pixels on an
    // axis get one angle each: sorting the directions gives the order of the angles from 0,
    // with the pixels of one direction in row order. The angles from a0 are that order turned
    // to start where they wrap, and an arc is the part of it up to the sweep.
    SortByAngle(sc.quarters, o, sc.spare);
    const size_t n = o.size();
    if (n == 0) return;
    count = n;
    const double first = relOf(o[0]);
    size_t lo = 1, hi = n;
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (relOf(o[mid]) < first)
        hi = mid;
      else
        lo = mid + 1;
    }
    start = lo == n ? 0 : lo;
    if (arc) {
      lo = 0;
      hi = n;
      while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (relOf(o[(start + mid) % n]) > sweep)
          hi = mid;
        else
          lo = mid + 1;
      }
      count = lo;
    }
  } else {
    std::vector<double>& angles = dc.scratch().angles;
    angles.resize(o.size());
    size_t kept = 0;
    for (const OutlinePx& p : o) {
      const double rel = relOf(p);
      angles[static_cast<size_t>(p.k)] = rel;
      if (arc && rel > sweep) continue;
      o[kept++] = p;
    }
    o.resize(kept);
    std::stable_sort(o.begin(), o.end(), [&](const OutlinePx& p, const OutlinePx& q) {
      return angles[static_cast<size_t>(p.k)] < angles[static_cast<size_t>(q.k)];
    });
    count = kept;
  }
  // The pattern from position 0 along the order, which starts at o[start] and wraps round.
  const size_t n = o.size();
  const PatternTable table(pattern);
  const bool opaque = dc.bkMode_ == OPAQUE;
  int phase = 0;
  size_t at = start;
  for (size_t i = 0; i < count; ++i) {
    const OutlinePx& p = o[at];
    if (table.on[phase])
      Apply(p.x, p.y, penInk);
    else if (opaque)
      Apply(p.x, p.y, bkInk);
    if (++phase == table.period) phase = 0;
    if (++at == n) at = 0;
  }
}

bool DC::Impl::DashedRuns(const shapes::EllipseBox& box, const shapes::EllipseBox& outer, bool arc, double a0,
                          double sweep) {
  if (outer.r - outer.l > kExactOrder || outer.b - outer.t > kExactOrder) return false;
  Scratch& sc = dc.scratch();
  // Each quarter in angle order: its rows one way (from the right and the left ends of the
  // horizontal axis towards the vertical one), each row's pixels in its own order (against x
  // above the centre, along x elsewhere, where a row on the axis ties in direction and keeps
  // row order). That is the sorted order when every row ends before the next one starts,
  // which is checked where two rows meet; otherwise, or with two runs of one quarter in a
  // row, or with the centre pixel (no direction), the pixels are sorted one by one.
  std::vector<OrderedRun>& seq = sc.ordered;
  seq.clear();
  int64_t n = 0;
  for (int q = 0; q < 4; ++q) {
    const std::vector<OutlineRun>& runs = sc.runs[q];
    const size_t m = runs.size();
    const bool backwards = q == 0 || q == 3;
    const size_t first = seq.size();
    for (size_t j = 0; j < m; ++j) {
      const OutlineRun& r = runs[backwards ? m - 1 - j : j];
      if (j > 0 && r.y == runs[backwards ? m - j : j - 1].y) return false;
      if (r.v == 0 && r.u0 <= 0 && r.u0 + 2 * (r.x1 - 1 - r.x0) >= 0) return false;
      const OrderedRun o{r, r.v > 0, n};
      if (seq.size() > first && CrossThenRow(o.At(n), seq.back().At(n - 1))) return false;
      seq.push_back(o);
      n += r.x1 - r.x0;
    }
  }
  if (n == 0) return true;
  auto at = [&](int64_t i) {
    const auto it = std::upper_bound(seq.begin(), seq.end(), i,
                                     [](int64_t v, const OrderedRun& o) { return v < o.start; });
    return std::prev(it)->At(i);
  };
  auto relOf = [&](const OutlinePx& p) {
    const double X2 = static_cast<double>(2 * int64_t{p.x} + 1 - (box.l + box.r));
    const double Y2 = static_cast<double>(2 * int64_t{p.y} + 1 - (box.t + box.b));
    return NormAngle(std::atan2(-Y2, X2) - a0);
  };
  // Where the angles from a0 wrap, and for an arc how many pixels from there it keeps.
  const double firstRel = relOf(at(0));
  int64_t lo = 1, hi = n;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (relOf(at(mid)) < firstRel)
      hi = mid;
    else
      lo = mid + 1;
  }
  const int64_t start = lo == n ? 0 : lo;
  int64_t count = n;
  if (arc) {
    lo = 0;
    hi = n;
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo) / 2;
      if (relOf(at((start + mid) % n)) > sweep)
        hi = mid;
      else
        lo = mid + 1;
    }
    count = lo;
  }
  // The pattern from position 0 at place `start`, wrapping round; only pixels on the surface.
  const PatternTable table(pattern);
  const bool opaque = dc.bkMode_ == OPAQUE;
  for (const OrderedRun& o : seq) {
    if (o.r.y < 0 || o.r.y >= bounds.b) continue;
    const int64_t xa = std::max<int64_t>(o.r.x0, 0), xb = std::min<int64_t>(o.r.x1, bounds.r);
    for (int64_t x = xa; x < xb; ++x) {
      const int64_t place = o.start + (o.desc ? o.r.x1 - 1 - x : x - o.r.x0);
      int64_t i = place - start;
      if (i < 0) i += n;
      if (i >= count) continue;
      if (table.on[i % table.period])
        ApplyIn(x, o.r.y, penInk);
      else if (opaque)
        ApplyIn(x, o.r.y, bkInk);
    }
  }
  return true;
}

DC::DC(Kind kind, HBITMAP bitmap) : kind_(kind), bitmap_(std::move(bitmap)) {
  if (!bitmap_) bitmap_ = CreateBitmap(1, 1, 1, kind == Kind::Memory ? 1 : 32);
  pen_ = GetStockPen(BLACK_PEN);
  brush_ = GetStockBrush(WHITE_BRUSH);
}
DC::~DC() = default;

int DC::GetDeviceCaps(int index) const {
  switch (index) {
    case BITSPIXEL: return bitmap_->BitsPerPixel();
    case PLANES: return 1;
    case HORZRES: return bitmap_->Width();
    case VERTRES: return bitmap_->Height();
    default: return 0;
  }
}

HBITMAP DC::SelectObject(const HBITMAP& bitmap) {
  if (!bitmap || kind_ != Kind::Memory) return nullptr;
  HBITMAP old = bitmap_;
  bitmap_ = bitmap;
  return old;
}
HPEN DC::SelectObject(const HPEN& pen) {
  if (!pen) return nullptr;
  HPEN old = pen_;
  pen_ = pen;
  return old;
}
HBRUSH DC::SelectObject(const HBRUSH& brush) {
  if (!brush) return nullptr;
  HBRUSH old = brush_;
  brush_ = brush;
  return old;
}

int DC::SetMapMode(int mode) {
  if (mode != MM_TEXT) return 0;
  const int old = mapMode_;
  mapMode_ = mode;
  return old;
}
COLORREF DC::SetBkColor(COLORREF color) {
  const COLORREF old = bkColor_;
  bkColor_ = color & 0x00FFFFFFu;
  return old;
}
COLORREF DC::SetTextColor(COLORREF color) {
  const COLORREF old = textColor_;
  textColor_ = color & 0x00FFFFFFu;
  return old;
}
int DC::SetBkMode(int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  const int old = bkMode_;
  bkMode_ = mode;
  return old;
}
int DC::SetROP2(int rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  const int old = rop2_;
  rop2_ = rop2;
  return old;
}
int DC::SetPolyFillMode(int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  const int old = polyFillMode_;
  polyFillMode_ = mode;
  return old;
}

bool DC::MoveToEx(int32_t x, int32_t y, Point* previous) {
  if (previous) *previous = current_;
  current_ = {x, y};
  stylePos_ = 0;
  return true;
}

// A one-pixel line steps to a new pixel each time: it needs no marks (a wider pen's squares overlap).
bool DC::LineTo(int32_t x, int32_t y) {
  Called();
  if (skipPixels_) {  // the dash position moves on by the segment's steps, as the walk counts them
    if (pen_->style != PS_NULL)
      stylePos_ += std::max(std::abs(int64_t{x} - current_.x), std::abs(int64_t{y} - current_.y));
    current_ = {x, y};
    return true;
  }
  Impl p(*this, pen_->width <= 1);
  if (!p.penNull) stylePos_ += p.Segment(current_.x, current_.y, x, y, stylePos_);
  current_ = {x, y};
  return true;
}

bool DC::Polyline(const Point* points, int count) {
  Called();
  if (!points || count < 2) return false;
  if (skipPixels_) return true;
  Impl p(*this, count == 2 && pen_->width <= 1);
  if (p.penNull) return true;
  int64_t pos = 0;
  for (int i = 0; i + 1 < count; ++i)
    pos += p.Segment(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, pos);
  return true;
}

bool DC::Polygon(const Point* points, int count) {
  Called();
  if (!points || count < 2) return false;
  if (skipPixels_) return true;
  Impl p(*this);
  if (!p.penNull) {
    int64_t pos = 0;
    for (int i = 0; i < count; ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % count];
      pos += p.Segment(a.x, a.y, b.x, b.y, pos);
    }
  }
  if (p.BrushSolid()) {
    const Impl::Ink ink = p.InkOf(p.BrushColor());
    shapes::PolygonRows(points, count, polyFillMode_, p.ClipRect(), scratch().polygon,
                        [&](int32_t y, const std::vector<Region::Span>& spans) { p.FillSpans(y, spans, ink); });
  }
  return true;
}

bool DC::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Called();
  const int64_t l = std::min(left, right), r = std::max(left, right);
  const int64_t t = std::min(top, bottom), b = std::max(top, bottom);
  if (r <= l || b <= t || skipPixels_) return true;
  // Without a pen, or with a thin one around a box of at least 2 x 2, the border
  // pixels and the inside are each reached once: no marks needed.
  const bool once = pen_->style == PS_NULL || (pen_->width <= 1 && r - l >= 2 && b - t >= 2);
  Impl p(*this, once);
  if (p.penNull) {
    if (p.BrushSolid())
      for (int64_t y = std::max<int64_t>(t, 0); y < std::min<int64_t>(b, p.bounds.b); ++y)
        p.ApplySpan(y, l, r, p.BrushColor());
    return true;
  }
  // The thin path of the outline: the box's border pixels, clockwise from the top-left corner.
  int64_t wl = l, wt = t, wr = r, wb = b;
  if (p.insideFrame && p.width > 1) {
    const int64_t o = (p.width - 1) / 2;
    wl = l + o;
    wt = t + o;
    wr = std::max(wl + 1, r - (p.width - 1 - o));
    wb = std::max(wt + 1, b - (p.width - 1 - o));
    p.stampClip = {std::max<int64_t>(l, 0), std::max<int64_t>(t, 0), std::min<int64_t>(r, p.bounds.r),
                   std::min<int64_t>(b, p.bounds.b)};
  }
  if (wr - wl == 1 && wb - wt == 1) {
    p.PenPixel(wl, wt, 0);
  } else if (once && !p.pattern && p.width == 1 && wr - wl >= 2 && wb - wt >= 2) {
    // A solid thin outline reaches each border pixel once: the two rows and the
    // two columns between them, as the clockwise walk draws them.
    p.ApplySpan(wt, wl, wr, p.penInk);
    p.ApplySpan(wb - 1, wl, wr, p.penInk);
    for (int64_t y = std::max<int64_t>(wt + 1, 0); y < std::min<int64_t>(wb - 1, p.bounds.b); ++y) {
      p.Apply(wl, y, p.penInk);
      p.Apply(wr - 1, y, p.penInk);
    }
  } else {
    const int64_t xs[5] = {wl, wr - 1, wr - 1, wl, wl};
    const int64_t ys[5] = {wt, wt, wb - 1, wb - 1, wt};
    int64_t pos = 0;
    for (int i = 0; i < 4; ++i) pos += p.Segment(xs[i], ys[i], xs[i + 1], ys[i + 1], pos);
  }
  if (p.BrushSolid())
    for (int64_t y = std::max<int64_t>(wt + 1, 0); y < std::min<int64_t>(wb - 1, p.bounds.b); ++y)
      p.ApplySpan(y, wl + 1, wr - 1, p.BrushColor());
  return true;
}

// Each pixel takes the colour of the last box that covers it, whatever the earlier
// boxes wrote there: the boxes are taken from the last to the first and a pixel is
// written by the first of them to reach it (a bit per pixel of the boxes' bounds
// claims it), so each pixel of their union is written once. A box of 1 x 1 is its
// pen pixel; any other box under 2 x 2 leaves the boxes to the drawing in turn.
bool DC::Impl::ClaimedBoxes(const Rect* rects, int count) {
  if (!px32 || penNull || pattern || width != 1 || !BrushSolid()) return false;
  const Ink brush = InkOf(BrushColor());
  auto fixed = [](const Ink& k) { return ((k.one ^ k.zero) & 0xFFFFFFu) == 0; };
  if (!fixed(penInk) || !fixed(brush)) return false;
  int64_t bl = INT64_MAX, bt = INT64_MAX, br = INT64_MIN, bb = INT64_MIN;
  for (int i = 0; i < count; ++i) {
    const Rect& q = rects[i];
    const int64_t l = std::min(q.left, q.right), r = std::max(q.left, q.right);
    const int64_t t = std::min(q.top, q.bottom), b = std::max(q.top, q.bottom);
    if (r <= l || b <= t) continue;
    if ((r - l < 2 || b - t < 2) && (r - l != 1 || b - t != 1)) return false;
    bl = std::min(bl, l);
    bt = std::min(bt, t);
    br = std::max(br, r);
    bb = std::max(bb, b);
  }
  bl = std::max<int64_t>(bl, 0);
  bt = std::max<int64_t>(bt, 0);
  br = std::min(br, bounds.r);
  bb = std::min(bb, bounds.b);
  if (br <= bl || bb <= bt) return true;  // nothing lands on the bitmap
  const int64_t words = (br - bl + 63) / 64;
  if (words * (bb - bt) > (int64_t{1} << 16)) return false;
  std::vector<uint64_t>& claims = dc.scratch().claims;
  claims.assign(static_cast<size_t>(words * (bb - bt)), 0);
  const uint32_t pen = 0xFF000000u | (penInk.one & 0xFFFFFFu), fill = 0xFF000000u | (brush.one & 0xFFFFFFu);
  for (int i = count; i-- > 0;) {
    const Rect& q = rects[i];
    // The same box as the next: every pixel of it is claimed already.
    if (i + 1 < count) {
      const Rect& n = rects[i + 1];
      if (q.left == n.left && q.top == n.top && q.right == n.right && q.bottom == n.bottom) continue;
    }
    const int64_t l = std::min(q.left, q.right), r = std::max(q.left, q.right);
    const int64_t t = std::min(q.top, q.bottom), b = std::max(q.top, q.bottom);
    const int64_t xa = std::max(l, bl), xb = std::min(r, br), ya = std::max(t, bt), yb = std::min(b, bb);
    if (xb <= xa || yb <= ya) continue;
    // Columns from bl: the box's bits word by word, the same on every row.
    const int64_t ca = xa - bl, cb = xb - bl, cl = l - bl, cr = r - 1 - bl;
    for (int64_t w = ca / 64; w * 64 < cb; ++w) {
      const int64_t lo = std::max(ca - w * 64, int64_t{0}), hi = std::min(cb - w * 64, int64_t{64});
      const uint64_t m = (hi - lo == 64 ? ~uint64_t{0} : ((uint64_t{1} << (hi - lo)) - 1)) << lo;
      uint64_t* row = claims.data() + (ya - bt) * words + w;
      uint32_t* d = px32 + ya * bounds.r + bl + w * 64;
      for (int64_t y = ya; y < yb; ++y, row += words, d += bounds.r) {
        const uint64_t f = m & ~*row;
        if (f == 0) continue;
        *row |= m;
        const bool edge = y == t || y == b - 1;  // a row of the outline
        if (f == m) {  // all of the box's part of the row: written as a run
          std::fill(d + lo, d + hi, edge ? pen : fill);
        } else {
          for (uint64_t q = f; q != 0; q &= q - 1) d[std::countr_zero(q)] = edge ? pen : fill;
        }
        if (edge) continue;
        for (const int64_t c : {cl - w * 64, cr - w * 64})  // the outline's columns
          if (c >= 0 && c < 64 && ((f >> c) & 1) != 0) d[c] = pen;
      }
    }
  }
  return true;
}

bool DC::Rectangles(const Rect* rects, int count) {
  Called();
  if (!rects || count <= 0) return false;
  if (skipPixels_) return true;
  // Claimed boxes write pixels past the recording: a recorded list goes the other way.
  if (count > 1 && !record_) {
    Impl p(*this, true);
    if (p.ClaimedBoxes(rects, count)) return true;
  }
  // A thin solid pen (or none) over boxes of at least 2 x 2 reaches each pixel of a box
  // once: one set-up serves them all. Any other box goes the way of Rectangle.
  // Recorded, each box is a call of its own (a recorded call keeps marks).
  const bool thin = !record_ && (pen_->style == PS_NULL || (pen_->width <= 1 && PatternOf(pen_->style) == nullptr));
  std::optional<Impl> shared;
  for (int i = 0; i < count; ++i) {
    const Rect& q = rects[i];
    const int64_t l = std::min(q.left, q.right), r = std::max(q.left, q.right);
    const int64_t t = std::min(q.top, q.bottom), b = std::max(q.top, q.bottom);
    if (r <= l || b <= t) continue;
    if (!thin || r - l < 2 || b - t < 2) {
      Rectangle(q.left, q.top, q.right, q.bottom);
      continue;
    }
    if (!shared) shared.emplace(*this, true);
    Impl& p = *shared;
    if (!p.penNull) {
      p.ApplySpan(t, l, r, p.penInk);
      p.ApplySpan(b - 1, l, r, p.penInk);
      for (int64_t y = std::max<int64_t>(t + 1, 0); y < std::min<int64_t>(b - 1, p.bounds.b); ++y) {
        p.Apply(l, y, p.penInk);
        p.Apply(r - 1, y, p.penInk);
      }
      if (p.BrushSolid()) {
        const Impl::Ink ink = p.InkOf(p.BrushColor());
        for (int64_t y = std::max<int64_t>(t + 1, 0); y < std::min<int64_t>(b - 1, p.bounds.b); ++y)
          p.ApplySpan(y, l + 1, r - 1, ink);
      }
    } else if (p.BrushSolid()) {
      const Impl::Ink ink = p.InkOf(p.BrushColor());
      for (int64_t y = std::max<int64_t>(t, 0); y < std::min<int64_t>(b, p.bounds.b); ++y) p.ApplySpan(y, l, r, ink);
    }
  }
  return true;
}

// An ellipse or arc reaches each pixel once by construction (one outline run on each side
// of a row, the fill between them): no marks.
bool DC::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Called();
  if (skipPixels_) return true;
  Impl p(*this, true);
  p.EllipseShape(left, top, right, bottom, true, false, 0, 0);
  return true;
}

bool DC::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
             int32_t xEnd, int32_t yEnd) {
  const shapes::EllipseBox box = shapes::NormalBox(left, top, right, bottom);
  auto angle = [&](int64_t x, int64_t y) {
    return std::atan2(-static_cast<double>(2 * y + 1 - (box.t + box.b)),
                      static_cast<double>(2 * x + 1 - (box.l + box.r)));
  };
  return ArcAngles(left, top, right, bottom, angle(xStart, yStart), angle(xEnd, yEnd));
}

bool DC::ArcAngles(int32_t left, int32_t top, int32_t right, int32_t bottom, double startAngle, double endAngle) {
  Called({true, left, top, right, bottom, startAngle, endAngle});
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) return false;
  if (skipPixels_) return true;
  const double a0 = NormAngle(startAngle);
  double sweep = NormAngle(endAngle) - a0;
  if (sweep <= 0) sweep += kTwoPi;
  Impl p(*this, true);
  p.EllipseShape(left, top, right, bottom, false, true, a0, sweep);
  return true;
}

COLORREF DC::SetPixel(int32_t x, int32_t y, COLORREF color) {
  Unrecorded();
  if (!bitmap_->SetPixel(x, y, color)) return CLR_INVALID;
  return bitmap_->GetPixel(x, y);
}
COLORREF DC::GetPixel(int32_t x, int32_t y) const { return bitmap_->GetPixel(x, y); }

bool DC::FillRect(const Rect& rect, const HBRUSH& brush) {
  if (!brush) return false;
  if (brush->style != BS_SOLID) return true;
  return FillRgn(CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom), brush);
}

bool DC::FillRgn(const Region& region, const HBRUSH& brush) {
  Unrecorded();
  if (!brush) return false;
  if (brush->style != BS_SOLID) return true;
  const int32_t w = bitmap_->Width(), h = bitmap_->Height();
  for (const Region::Band& band : region.Bands()) {
    for (int32_t y = std::max(band.y0, 0); y < std::min(band.y1, h); ++y)
      for (const Region::Span& s : band.spans)
        for (int32_t x = std::max(s.x0, 0); x < std::min(s.x1, w); ++x) bitmap_->SetPixel(x, y, brush->color);
  }
  return true;
}

bool DC::PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, DWORD rop) {
  if (RopUsesSource(rop)) return false;
  return StretchBlt(x, y, width, height, nullptr, 0, 0, width, height, rop);
}

bool DC::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t xSrc, int32_t ySrc,
                DWORD rop) {
  return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

bool DC::StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t xSrc,
                    int32_t ySrc, int32_t widthSrc, int32_t heightSrc, DWORD rop) {
  Unrecorded();
  blit::Transfer t;
  switch (blit::Prepare(*this, x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, rop, t)) {
    case blit::Setup::Refused: return false;
    case blit::Setup::NothingToDo: return true;
    case blit::Setup::Ready: break;
  }
  if (GetStretchBltMode(*this) == BLACKONWHITE && t.src && (t.sw > t.dw || t.sh > t.dh))
    blit::RunAnd(t);
  else
    blit::Run(t);
  return true;
}

int& StretchModeOf(DC& dc);
int StretchModeOf(const DC& dc);

void PixelRecord::Clear() {
  at_.clear();
  calls_.clear();
  inks_.clear();
  bitmap_.reset();
  width_ = height_ = 0;
  complete_ = true;
}

void DC::Record(PixelRecord* record) { record_ = record; }

bool DC::Replay(const PixelRecord& record, size_t from, size_t to, int32_t dx, int32_t dy) {
  if (!record.complete_ || from > to || to > record.at_.size() || &record == record_) return false;
  if (from == to) return true;
  if (record.bitmap_.lock() != bitmap_ || record.width_ != bitmap_->Width() || record.height_ != bitmap_->Height() ||
      !bitmap_->Bits32())
    return false;
  const uint32_t* at = record.at_.data();
  const int64_t shift = int64_t{dy} * bitmap_->Width() + dx;
  if (shift != 0) {  // every moved pixel on the bitmap
    uint32_t lo = at[from], hi = at[from];
    for (size_t k = from; k < to; ++k) {
      lo = std::min(lo, at[k]);
      hi = std::max(hi, at[k]);
    }
    if (int64_t{lo} + shift < 0 || int64_t{hi} + shift >= int64_t{bitmap_->Width()} * bitmap_->Height()) return false;
  }
  // Done while recording, the operations are recorded as the calls' own.
  PixelRecord* into = nullptr;
  if (record_) {
    Impl p(*this, true);
    into = p.rec;
  }
  uint32_t* px = bitmap_->Bits32();
  const size_t sh = static_cast<size_t>(shift);  // modulo 2^64: at[k] + sh is the moved index
  auto ink = std::upper_bound(record.inks_.begin(), record.inks_.end(), from,
                              [](size_t v, const PixelRecord::Ink& k) { return v < k.from; });
  --ink;  // the ink of operation `from` (the first ink starts at 0)
  for (size_t k = from; k < to; ++ink) {
    const size_t end = std::min(to, ink + 1 == record.inks_.end() ? record.at_.size() : (ink + 1)->from);
    const uint32_t one = ink->one, zero = ink->zero;
    if (into) {
      into->Push(one, zero);
      for (size_t j = k; j < end; ++j) into->at_.push_back(static_cast<uint32_t>(at[j] + sh));
    }
    if (((one ^ zero) & 0xFFFFFFu) == 0xFFFFFFu) {  // an exclusive or
      for (; k < end; ++k) {
        uint32_t& d = px[at[k] + sh];
        d = 0xFF000000u | ((d ^ zero) & 0xFFFFFFu);
      }
    } else {
      for (; k < end; ++k) {
        uint32_t& d = px[at[k] + sh];
        d = 0xFF000000u | (((d & one) | (~d & zero)) & 0xFFFFFFu);
      }
    }
  }
  return true;
}

int SetStretchBltMode(DC& dc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int& current = StretchModeOf(dc);
  const int old = current;
  current = mode;
  return old;
}

int GetStretchBltMode(const DC& dc) { return StretchModeOf(dc); }

DCPtr CreateCompatibleDC(const DC*) { return std::make_unique<DC>(DC::Kind::Memory, nullptr); }
HBITMAP CreateCompatibleBitmap(const DC& reference, int32_t width, int32_t height) {
  return CreateBitmap(width, height, 1, static_cast<unsigned>(reference.bitmap().BitsPerPixel()));
}
DCPtr GetDC() { return std::make_unique<DC>(DC::Kind::Screen, nullptr); }

}  // namespace px::gdi

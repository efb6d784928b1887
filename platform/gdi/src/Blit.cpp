#include "Blit.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "gdi/Dc.h"
#include "gdi/StretchMode.h"

namespace px::gdi::blit {

namespace {

constexpr uint32_t kAlpha = 0xFF000000u;
constexpr uint32_t kRgb = 0x00FFFFFFu;

bool RopUsesPattern(DWORD rop) {
  const uint8_t t = RopTable(rop);
  return (t >> 4) != (t & 0x0F);
}

// Nearest-pixel map of n destination pixels onto m source pixels (both > 0), mirrored when asked.
int64_t MapIndex(int64_t i, int64_t n, int64_t m, bool mirror) {
  if (mirror) i = n - 1 - i;
  return static_cast<int64_t>((2 * static_cast<__int128>(i) + 1) * m / (2 * static_cast<__int128>(n)));
}

// The source pixel of each destination pixel first .. first + count - 1 of a
// run of n mapped onto m (MapIndex, plus the source origin), stepped without
// a division per pixel.
void MapRun(int64_t first, int64_t count, int64_t n, int64_t m, bool mirror, int64_t origin, int64_t* out) {
  if (count <= 0) return;
  // Without mirroring index i maps to floor((2i + 1) m / 2n); with it, index
  // n - 1 - i does, so the run is computed over ascending indexes and reversed.
  const int64_t i0 = mirror ? n - first - count : first;
  const int64_t den = 2 * n;  // below 2^33
  const __int128 num0 = (2 * static_cast<__int128>(i0) + 1) * m;
  int64_t q = static_cast<int64_t>(num0 / den);
  int64_t r = static_cast<int64_t>(num0 % den);
  const int64_t stepQ = (2 * m) / den, stepR = (2 * m) % den;
  for (int64_t k = 0; k < count; ++k) {
    out[mirror ? count - 1 - k : k] = origin + q;
    q += stepQ;
    r += stepR;
    if (r >= den) {
      r -= den;
      ++q;
    }
  }
}

// A ternary operation on a colour destination with the pattern fixed: per bit,
//   v = (s & d & ss) | (s & ~d & sn) | (~s & d & ns) | (~s & ~d & nn),
// so ss holds the result bits for s = 1, d = 1, and so on (bits 0..23 only).
// The kinds name the shapes that get a loop of their own.
struct Op32 {
  enum Kind { Fill, DstOnly, Copy, NotCopy, And, Or, Xor, Generic };
  Kind kind = Generic;
  uint32_t ss = 0, sn = 0, ns = 0, nn = 0;
};

Op32 MakeOp32(uint8_t table, uint32_t pat) {
  auto all = [&](unsigned index) { return (table >> index) & 1u ? ~0u : 0u; };
  auto mask = [&](unsigned s, unsigned d) {
    return ((pat & all(4 + 2 * s + d)) | (~pat & all(2 * s + d))) & kRgb;
  };
  Op32 op;
  op.ss = mask(1, 1);
  op.sn = mask(1, 0);
  op.ns = mask(0, 1);
  op.nn = mask(0, 0);
  const auto is = [&](uint32_t ss, uint32_t sn, uint32_t ns, uint32_t nn) {
    return op.ss == ss && op.sn == sn && op.ns == ns && op.nn == nn;
  };
  if (op.ss == op.ns && op.sn == op.nn)
    op.kind = op.ss == op.sn ? Op32::Fill : Op32::DstOnly;
  else if (is(kRgb, kRgb, 0, 0))
    op.kind = Op32::Copy;
  else if (is(0, 0, kRgb, kRgb))
    op.kind = Op32::NotCopy;
  else if (is(kRgb, 0, 0, 0))
    op.kind = Op32::And;
  else if (is(kRgb, kRgb, kRgb, 0))
    op.kind = Op32::Or;
  else if (is(0, kRgb, kRgb, 0))
    op.kind = Op32::Xor;
  return op;
}

// d[i] = op(s[i], d[i]) over a row of colour pixels; s may hold any high byte
// (only bits 0..23 take part) and is not read by Fill and DstOnly.
void Row32(const Op32& op, uint32_t* __restrict d, const uint32_t* __restrict s, size_t n) {
  switch (op.kind) {
    case Op32::Fill:
      std::fill_n(d, n, kAlpha | op.ss);
      break;
    case Op32::DstOnly: {
      const uint32_t one = op.ss, zero = op.sn;
      for (size_t i = 0; i < n; ++i) d[i] = kAlpha | (d[i] & one) | (~d[i] & zero);
      break;
    }
    case Op32::Copy:
      for (size_t i = 0; i < n; ++i) d[i] = kAlpha | s[i];
      break;
    case Op32::NotCopy:
      for (size_t i = 0; i < n; ++i) d[i] = kAlpha | ~s[i];
      break;
    case Op32::And:
      for (size_t i = 0; i < n; ++i) d[i] = kAlpha | (s[i] & d[i]);
      break;
    case Op32::Or:
      for (size_t i = 0; i < n; ++i) d[i] = kAlpha | s[i] | d[i];
      break;
    case Op32::Xor:
      for (size_t i = 0; i < n; ++i) d[i] = kAlpha | (s[i] ^ d[i]);
      break;
    case Op32::Generic: {
      const uint32_t ss = op.ss, sn = op.sn, ns = op.ns, nn = op.nn;
      for (size_t i = 0; i < n; ++i) {
        const uint32_t sv = s[i], dv = d[i];
        d[i] = kAlpha | (sv & dv & ss) | (sv & ~dv & sn) | (~sv & dv & ns) | (~sv & ~dv & nn);
      }
      break;
    }
  }
}

// A ternary operation on a 1-bit destination with the pattern bit fixed: bit
// (2 s + d) of the 4-bit table is the result. Bytes other than 0 read as 1.
constexpr uint8_t kLutFill0 = 0x0, kLutFill1 = 0xF, kLutCopy = 0xC, kLutAnd = 0x8, kLutOr = 0xE, kLutXor = 0x6,
                  kLutInvert = 0x5;

uint8_t MakeLut1(uint8_t table, uint32_t pat) { return static_cast<uint8_t>((table >> (pat ? 4 : 0)) & 0xF); }

bool LutUsesSource(uint8_t lut) { return (lut >> 2) != (lut & 3); }

void Row1(uint8_t lut, uint8_t* __restrict d, const uint8_t* __restrict s, size_t n) {
  switch (lut) {
    case kLutFill0:
      std::memset(d, 0, n);
      break;
    case kLutFill1:
      std::memset(d, 1, n);
      break;
    case kLutInvert:
      for (size_t i = 0; i < n; ++i) d[i] = d[i] == 0;
      break;
    case kLutCopy:
      for (size_t i = 0; i < n; ++i) d[i] = s[i] != 0;
      break;
    case kLutAnd:
      for (size_t i = 0; i < n; ++i) d[i] = (s[i] != 0) & (d[i] != 0);
      break;
    case kLutOr:
      for (size_t i = 0; i < n; ++i) d[i] = (s[i] | d[i]) != 0;
      break;
    case kLutXor:
      for (size_t i = 0; i < n; ++i) d[i] = (s[i] != 0) ^ (d[i] != 0);
      break;
    default:
      if (!LutUsesSource(lut)) {
        for (size_t i = 0; i < n; ++i) d[i] = (lut >> (d[i] != 0)) & 1u;
      } else {
        for (size_t i = 0; i < n; ++i) d[i] = (lut >> (2 * (s[i] != 0) + (d[i] != 0))) & 1u;
      }
      break;
  }
}

// Source pixels turned into destination pixels: colour -> 1 bit by the source's
// background colour, 1 bit -> colour by the destination's colours; same depths as they are.
void Convert1To32(const uint8_t* __restrict s, uint32_t* __restrict out, size_t n, uint32_t one, uint32_t zero) {
  for (size_t i = 0; i < n; ++i) out[i] = s[i] ? one : zero;
}
void Convert32To1(const uint32_t* __restrict s, uint8_t* __restrict out, size_t n, uint32_t bk) {
  for (size_t i = 0; i < n; ++i) out[i] = (s[i] & kRgb) == bk;
}

// The destination rows and the source rows they read, with the row buffers.
struct Rows {
  const Transfer& t;
  bool dst32;
  bool src32;
  Op32 op32;
  uint8_t lut1 = 0;
  std::vector<uint32_t> buf32;  // one source row in destination pixels (colour destination)
  std::vector<uint8_t> buf1;    // the same for a 1-bit destination

  explicit Rows(const Transfer& tr)
      : t(tr), dst32(tr.dst->BitsPerPixel() == 32), src32(tr.src && tr.src->BitsPerPixel() == 32) {
    if (dst32)
      op32 = MakeOp32(RopTable(t.rop), t.pat);
    else
      lut1 = MakeLut1(RopTable(t.rop), t.pat);
  }

  uint32_t* Dst32(int64_t row, int64_t col) const {
    return t.dst->Bits32() + static_cast<size_t>(row) * static_cast<size_t>(t.dst->Width()) + static_cast<size_t>(col);
  }
  uint8_t* Dst1(int64_t row, int64_t col) const {
    return t.dst->Bits1() + static_cast<size_t>(row) * static_cast<size_t>(t.dst->Width()) + static_cast<size_t>(col);
  }
};

size_t Index(const Bitmap& b, int64_t row, int64_t col) {
  return static_cast<size_t>(row) * static_cast<size_t>(b.Width()) + static_cast<size_t>(col);
}

// An operation that does not read the source: each visible row on its own.
void RunWithoutSource(Rows& r) {
  const Transfer& t = r.t;
  const size_t n = static_cast<size_t>(t.x1 - t.x0);
  for (int64_t row = t.y0; row < t.y1; ++row) {
    if (r.dst32)
      Row32(r.op32, r.Dst32(row, t.x0), nullptr, n);
    else
      Row1(r.lut1, r.Dst1(row, t.x0), nullptr, n);
  }
}

// Same size, no mirror: destination (col, row) reads source (col + ox, row + oy).
// A copy within one bitmap whose rectangles overlap runs its rows in the order
// that reads each source row before it is written, through a row buffer.
void RunUnstretched(Rows& r) {
  const Transfer& t = r.t;
  const Bitmap& src = *t.src;
  const int64_t ox = t.sx - t.dx, oy = t.sy - t.dy;
  const int64_t x0 = std::max(t.x0, -ox), x1 = std::min<int64_t>(t.x1, src.Width() - ox);
  const int64_t y0 = std::max(t.y0, -oy), y1 = std::min<int64_t>(t.y1, src.Height() - oy);
  if (x1 <= x0 || y1 <= y0) return;
  const size_t n = static_cast<size_t>(x1 - x0);
  const bool same = &src == t.dst;
  const bool overlap = same && x0 + ox < x1 && x1 + ox > x0 && y0 + oy < y1 && y1 + oy > y0;
  const bool upwards = overlap && oy < 0;  // the source lies above: start at the bottom
  if (r.dst32) r.buf32.resize(r.src32 && !overlap ? 0 : n);
  if (!r.dst32) r.buf1.resize(!r.src32 && !overlap ? 0 : n);
  for (int64_t k = 0; k < y1 - y0; ++k) {
    const int64_t row = upwards ? y1 - 1 - k : y0 + k;
    const int64_t srow = row + oy;
    if (r.dst32) {
      const uint32_t* s;
      if (r.src32) {
        s = src.Bits32() + Index(src, srow, x0 + ox);
        if (overlap) {
          std::memcpy(r.buf32.data(), s, n * sizeof(uint32_t));
          s = r.buf32.data();
        }
      } else {
        Convert1To32(src.Bits1() + Index(src, srow, x0 + ox), r.buf32.data(), n, t.bk24, t.text24);
        s = r.buf32.data();
      }
      Row32(r.op32, r.Dst32(row, x0), s, n);
    } else {
      const uint8_t* s;
      if (r.src32) {
        Convert32To1(src.Bits32() + Index(src, srow, x0 + ox), r.buf1.data(), n, t.srcBk24);
        s = r.buf1.data();
      } else {
        s = src.Bits1() + Index(src, srow, x0 + ox);
        if (overlap) {
          std::memcpy(r.buf1.data(), s, n);
          s = r.buf1.data();
        }
      }
      Row1(r.lut1, r.Dst1(row, x0), s, n);
    }
  }
}

// Stretched or mirrored: column and row maps computed once; each source row
// is gathered (and converted) into the row buffer once for the run of
// destination rows that read it. A copy within one bitmap whose rectangles
// overlap reads from a snapshot of the source.
void RunStretched(Rows& r) {
  const Transfer& t = r.t;
  const Bitmap* src = t.src;
  const int64_t srcW = src->Width(), srcH = src->Height();

  std::vector<int64_t> colMap(static_cast<size_t>(t.x1 - t.x0));
  MapRun(t.x0 - t.dx, t.x1 - t.x0, t.dw, t.sw, t.mirrorX, t.sx, colMap.data());
  // The map is monotone, so the columns that read inside the source are one run.
  size_t c0 = 0, c1 = colMap.size();
  while (c0 < c1 && (colMap[c0] < 0 || colMap[c0] >= srcW)) ++c0;
  while (c1 > c0 && (colMap[c1 - 1] < 0 || colMap[c1 - 1] >= srcW)) --c1;
  if (c0 == c1) return;
  std::vector<int64_t> rowMap(static_cast<size_t>(t.y1 - t.y0));
  MapRun(t.y0 - t.dy, t.y1 - t.y0, t.dh, t.sh, t.mirrorY, t.sy, rowMap.data());

  std::optional<Bitmap> snapshot;
  if (src == t.dst) {
    const bool overlap = t.sx < t.x1 && t.sx + t.sw > t.x0 && t.sy < t.y1 && t.sy + t.sh > t.y0;
    if (overlap) src = &snapshot.emplace(*src);
  }
  const size_t n = c1 - c0;
  const int64_t* cols = colMap.data() + c0;
  if (r.dst32)
    r.buf32.resize(n);
  else
    r.buf1.resize(n);
  int64_t gathered = -1;
  for (int64_t row = t.y0; row < t.y1; ++row) {
    const int64_t srow = rowMap[static_cast<size_t>(row - t.y0)];
    if (srow < 0 || srow >= srcH) continue;  // outside the source: left alone
    if (srow != gathered) {
      gathered = srow;
      const size_t base = Index(*src, srow, 0);
      if (r.dst32 && r.src32) {
        const uint32_t* s = src->Bits32() + base;
        for (size_t i = 0; i < n; ++i) r.buf32[i] = s[cols[i]];
      } else if (r.dst32) {
        const uint8_t* s = src->Bits1() + base;
        for (size_t i = 0; i < n; ++i) r.buf32[i] = s[cols[i]] ? t.bk24 : t.text24;
      } else if (r.src32) {
        const uint32_t* s = src->Bits32() + base;
        for (size_t i = 0; i < n; ++i) r.buf1[i] = (s[cols[i]] & kRgb) == t.srcBk24;
      } else {
        const uint8_t* s = src->Bits1() + base;
        for (size_t i = 0; i < n; ++i) r.buf1[i] = s[cols[i]];
      }
    }
    const int64_t col = t.x0 + static_cast<int64_t>(c0);
    if (r.dst32)
      Row32(r.op32, r.Dst32(row, col), r.buf32.data(), n);
    else
      Row1(r.lut1, r.Dst1(row, col), r.buf1.data(), n);
  }
}

// The source pixels [lo, hi) of destination pixel i of n on an axis of m
// source pixels: on a shrinking axis (n < m) the block floor(i m / n) ..
// floor((i + 1) m / n) - 1, so every source pixel counts in exactly one
// destination pixel; otherwise the nearest pixel alone. Mirrored axes take the
// block of the mirrored index.
struct Span {
  int64_t lo = 0, hi = 0;
};
Span HalftoneSpan(int64_t i, int64_t n, int64_t m, bool mirror, int64_t origin) {
  if (mirror) i = n - 1 - i;
  if (n < m) {
    const int64_t lo = static_cast<int64_t>(static_cast<__int128>(i) * m / n);
    const int64_t hi = static_cast<int64_t>(static_cast<__int128>(i + 1) * m / n);
    return {origin + lo, origin + hi};
  }
  const int64_t k = MapIndex(i, n, m, false);
  return {origin + k, origin + k + 1};
}

// HALFTONE with at least one shrinking axis: each destination pixel is the
// mean, per channel, of the source pixels of its block that lie inside the
// source bitmap, (sum + count / 2) / count; a pixel whose block lies wholly
// outside is left alone. The ternary operation then runs with that pixel as
// the source.
void RunHalftone(const Transfer& t) {
  const Bitmap* src = t.src;
  std::optional<Bitmap> snapshot;
  if (src == t.dst) src = &snapshot.emplace(*src);
  const int64_t srcW = src->Width(), srcH = src->Height();
  const size_t n = static_cast<size_t>(t.x1 - t.x0);
  std::vector<Span> cols(n);
  for (size_t c = 0; c < n; ++c) {
    Span b = HalftoneSpan(t.x0 + static_cast<int64_t>(c) - t.dx, t.dw, t.sw, t.mirrorX, t.sx);
    b.lo = std::max<int64_t>(b.lo, 0);
    b.hi = std::min<int64_t>(b.hi, srcW);
    cols[c] = b;
  }
  std::vector<uint64_t> sums(3 * n);
  for (int64_t row = t.y0; row < t.y1; ++row) {
    Span rb = HalftoneSpan(row - t.dy, t.dh, t.sh, t.mirrorY, t.sy);
    rb.lo = std::max<int64_t>(rb.lo, 0);
    rb.hi = std::min<int64_t>(rb.hi, srcH);
    if (rb.hi <= rb.lo) continue;  // outside the source: left alone
    std::fill(sums.begin(), sums.end(), 0);
    for (int64_t srow = rb.lo; srow < rb.hi; ++srow) {
      const uint32_t* s = src->Bits32() + Index(*src, srow, 0);
      for (size_t c = 0; c < n; ++c) {
        uint64_t r = 0, g = 0, b = 0;
        for (int64_t k = cols[c].lo; k < cols[c].hi; ++k) {
          const uint32_t v = s[k];
          r += (v >> 16) & 0xFF;
          g += (v >> 8) & 0xFF;
          b += v & 0xFF;
        }
        sums[3 * c] += r;
        sums[3 * c + 1] += g;
        sums[3 * c + 2] += b;
      }
    }
    uint32_t* d = t.dst->Bits32() + Index(*t.dst, row, t.x0);
    const uint64_t rows = static_cast<uint64_t>(rb.hi - rb.lo);
    for (size_t c = 0; c < n; ++c) {
      if (cols[c].hi <= cols[c].lo) continue;
      const uint64_t count = rows * static_cast<uint64_t>(cols[c].hi - cols[c].lo);
      auto mean = [&](uint64_t sum) { return static_cast<uint32_t>((sum + count / 2) / count); };
      const uint32_t s = (mean(sums[3 * c]) << 16) | (mean(sums[3 * c + 1]) << 8) | mean(sums[3 * c + 2]);
      d[c] = kAlpha | (ApplyRop3(t.rop, t.pat, s, d[c]) & kRgb);
    }
  }
}

bool Halftoned(const Transfer& t) { return t.halftone && (t.dw < t.sw || t.dh < t.sh); }

}  // namespace

Setup Prepare(DC& destination, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t xSrc,
              int32_t ySrc, int32_t widthSrc, int32_t heightSrc, DWORD rop, Transfer& out) {
  const bool usesSource = RopUsesSource(rop);
  if (usesSource && !source) return Setup::Refused;
  if (width == 0 || height == 0) return Setup::NothingToDo;
  if (usesSource && (widthSrc == 0 || heightSrc == 0)) return Setup::NothingToDo;
  const Brush& brush = *destination.GetCurrentBrush();
  if (RopUsesPattern(rop) && brush.style != BS_SOLID) return Setup::NothingToDo;  // a hollow brush paints nothing
  // Normalise both rectangles; a difference in sign mirrors.
  int64_t dx = x, dy = y, dw = width, dh = height;
  int64_t sx = xSrc, sy = ySrc, sw = widthSrc, sh = heightSrc;
  if (!usesSource) {
    sw = dw;
    sh = dh;
  }
  out.mirrorX = (dw < 0) != (sw < 0);
  out.mirrorY = (dh < 0) != (sh < 0);
  if (dw < 0) { dx += dw; dw = -dw; }
  if (dh < 0) { dy += dh; dh = -dh; }
  if (sw < 0) { sx += sw; sw = -sw; }
  if (sh < 0) { sy += sh; sh = -sh; }

  Bitmap& dst = destination.bitmap();
  out.dst = &dst;
  out.src = usesSource ? &source->bitmap() : nullptr;
  out.rop = rop;
  out.dx = dx;
  out.dy = dy;
  out.dw = dw;
  out.dh = dh;
  out.sx = sx;
  out.sy = sy;
  out.sw = sw;
  out.sh = sh;
  out.x0 = std::max<int64_t>(dx, 0);
  out.x1 = std::min<int64_t>(dx + dw, dst.Width());
  out.y0 = std::max<int64_t>(dy, 0);
  out.y1 = std::min<int64_t>(dy + dh, dst.Height());
  if (out.x1 <= out.x0 || out.y1 <= out.y0) return Setup::NothingToDo;
  const bool dst32 = dst.BitsPerPixel() == 32;
  out.bk24 = ColorToPixel(destination.GetBkColor()) & kRgb;
  out.text24 = ColorToPixel(destination.GetTextColor()) & kRgb;
  out.srcBk24 = source ? (ColorToPixel(source->GetBkColor()) & kRgb) : 0;
  out.pat = dst32 ? (ColorToPixel(brush.color) & kRgb) : (ColorToMonoBit(brush.color) ? ~0u : 0u);
  out.halftone = GetStretchBltMode(destination) == HALFTONE && out.src && dst32 && out.src->BitsPerPixel() == 32;
  return Setup::Ready;
}

void RunReference(const Transfer& t) {
  if (Halftoned(t)) return RunHalftone(t);
  Bitmap& dst = *t.dst;
  const DWORD rop = t.rop;
  const bool usesSource = t.src != nullptr;
  // The source, copied when it is the destination itself so that overlapping copies read the old pixels.
  const Bitmap* src = t.src;
  Bitmap snapshot(1, 1, 1);
  if (src == &dst) {
    snapshot = *src;
    src = &snapshot;
  }
  const int64_t x0 = t.x0, x1 = t.x1;
  std::vector<int64_t> colMap(static_cast<size_t>(x1 - x0));
  for (int64_t c = x0; c < x1; ++c)
    colMap[static_cast<size_t>(c - x0)] = t.sx + MapIndex(c - t.dx, t.dw, t.sw, t.mirrorX);

  const bool dst32 = dst.BitsPerPixel() == 32;
  const bool src32 = src && src->BitsPerPixel() == 32;
  const int64_t dstW = dst.Width();
  const int64_t srcW = src ? src->Width() : 0, srcH = src ? src->Height() : 0;

  for (int64_t row = t.y0; row < t.y1; ++row) {
    const int64_t srow = t.sy + MapIndex(row - t.dy, t.dh, t.sh, t.mirrorY);
    if (usesSource && (srow < 0 || srow >= srcH)) continue;  // outside the source: left alone
    for (int64_t col = x0; col < x1; ++col) {
      uint32_t s = 0;
      if (usesSource) {
        const int64_t scol = colMap[static_cast<size_t>(col - x0)];
        if (scol < 0 || scol >= srcW) continue;
        const size_t si = static_cast<size_t>(srow * srcW + scol);
        if (src32) {
          const uint32_t v = src->Bits32()[si] & kRgb;
          s = dst32 ? v : (v == t.srcBk24 ? ~0u : 0u);
        } else {
          const bool bit = src->Bits1()[si] != 0;
          s = dst32 ? (bit ? t.bk24 : t.text24) : (bit ? ~0u : 0u);
        }
      }
      const size_t di = static_cast<size_t>(row * dstW + col);
      if (dst32) {
        uint32_t& d = dst.Bits32()[di];
        d = kAlpha | (ApplyRop3(rop, t.pat, s, d) & kRgb);
      } else {
        uint8_t& d = dst.Bits1()[di];
        d = static_cast<uint8_t>(ApplyRop3(rop, t.pat, s, d ? ~0u : 0u) & 1u);
      }
    }
  }
}

void Run(const Transfer& t) {
  if (Halftoned(t)) return RunHalftone(t);
  Rows rows(t);
  if (!t.src)
    RunWithoutSource(rows);
  else if (t.dw == t.sw && t.dh == t.sh && !t.mirrorX && !t.mirrorY)
    RunUnstretched(rows);
  else
    RunStretched(rows);
}

void RunAnd(const Transfer& t) {
  Bitmap& dst = *t.dst;
  const Bitmap* src = t.src;
  Bitmap snapshot(1, 1, 1);
  if (src == &dst) {
    snapshot = *src;
    src = &snapshot;
  }
  const bool dst32 = dst.BitsPerPixel() == 32;
  const bool src32 = src->BitsPerPixel() == 32;
  const int64_t dstW = dst.Width();
  const int64_t srcW = src->Width(), srcH = src->Height();
  const bool andX = t.sw > t.dw, andY = t.sh > t.dh;

  // The source span [first, last] of destination index i along one axis, cut to the bitmap;
  // empty (first > last) when it lies wholly outside.
  struct Span {
    int64_t first, last;
  };
  auto spans = [](int64_t i0, int64_t count, int64_t n, int64_t m, bool mirror, int64_t origin, int64_t limit,
                  bool reduce) {
    std::vector<Span> out(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k) {
      int64_t i = i0 + k;
      if (mirror) i = n - 1 - i;
      int64_t a, b;
      if (reduce) {
        a = static_cast<int64_t>(static_cast<__int128>(i) * m / n);
        b = static_cast<int64_t>(static_cast<__int128>(i + 1) * m / n) - 1;
      } else {
        a = b = MapIndex(i, n, m, false);
      }
      a = std::max<int64_t>(a + origin, 0);
      b = std::min<int64_t>(b + origin, limit - 1);
      out[static_cast<size_t>(k)] = {a, b};
    }
    return out;
  };
  const std::vector<Span> cols = spans(t.x0 - t.dx, t.x1 - t.x0, t.dw, t.sw, t.mirrorX, t.sx, srcW, andX);
  const std::vector<Span> rows = spans(t.y0 - t.dy, t.y1 - t.y0, t.dh, t.sh, t.mirrorY, t.sy, srcH, andY);

  // One source pixel at the destination's depth: a 24-bit colour, or all ones / all zeros.
  auto sourcePixel = [&](int64_t r, int64_t c) -> uint32_t {
    const size_t si = static_cast<size_t>(r * srcW + c);
    if (src32) {
      const uint32_t v = src->Bits32()[si] & kRgb;
      return dst32 ? v : (v == t.srcBk24 ? ~0u : 0u);
    }
    const bool bit = src->Bits1()[si] != 0;
    return dst32 ? (bit ? t.bk24 : t.text24) : (bit ? ~0u : 0u);
  };

  for (int64_t row = t.y0; row < t.y1; ++row) {
    const Span rs = rows[static_cast<size_t>(row - t.y0)];
    if (rs.first > rs.last) continue;  // outside the source: left alone
    for (size_t k = 0; k < cols.size(); ++k) {
      const Span cs = cols[k];
      if (cs.first > cs.last) continue;
      uint32_t s = ~0u;
      for (int64_t r = rs.first; r <= rs.last; ++r)
        for (int64_t c = cs.first; c <= cs.last; ++c) s &= sourcePixel(r, c);
      const size_t di = static_cast<size_t>(row * dstW + t.x0 + static_cast<int64_t>(k));
      if (dst32) {
        uint32_t& d = dst.Bits32()[di];
        d = kAlpha | (ApplyRop3(t.rop, t.pat, s & kRgb, d) & kRgb);
      } else {
        uint8_t& d = dst.Bits1()[di];
        d = static_cast<uint8_t>(ApplyRop3(t.rop, t.pat, s, d ? ~0u : 0u) & 1u);
      }
    }
  }
}

}  // namespace px::gdi::blit

// The row-wise block transfer paths against the generic per-pixel loop: random
// bitmaps, both depths on both sides, every ternary operation, clipping at
// every edge, negative and far-off coordinates, mirrors, stretches and copies
// within one bitmap. Each case runs the public call on one destination and the
// reference loop on an identical twin, and compares every pixel word.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <sstream>
#include <string>

#include "Blit.h"
#include "gdi_test_util.h"

namespace test_gdi_fast_blt {

using namespace gdi_test;

namespace {

// Colours drawn from a small palette so that the colour -> 1 bit conversion
// often meets the source's background colour; the high byte is random so that
// words written straight into a bitmap without their alpha are covered too.
constexpr uint32_t kPalette[] = {0x00000000u, 0x00FFFFFFu, 0x0064C864u, 0x00123456u, 0x00FF0000u, 0x0000FF00u};

struct Rng {
  std::mt19937 gen;
  explicit Rng(uint32_t seed) : gen(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  uint32_t Word() { return static_cast<uint32_t>(gen()); }
  COLORREF Colour() { return PixelToColor(kPalette[Int(0, 5)]); }
};

void Randomise(Bitmap& b, Rng& rng) {
  const size_t n = static_cast<size_t>(b.Width()) * static_cast<size_t>(b.Height());
  if (uint32_t* w = b.Bits32()) {
    for (size_t i = 0; i < n; ++i)
      w[i] = (rng.Chance(80) ? kPalette[rng.Int(0, 5)] : rng.Word() & 0xFFFFFFu) |
             (rng.Chance(90) ? 0xFF000000u : rng.Word() & 0xFF000000u);
  } else {
    uint8_t* p = b.Bits1();
    for (size_t i = 0; i < n; ++i) p[i] = rng.Chance(95) ? static_cast<uint8_t>(rng.Int(0, 1)) : 0x80;
  }
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  const size_t n = static_cast<size_t>(a.Width()) * static_cast<size_t>(a.Height());
  if (a.Bits32()) return std::equal(a.Bits32(), a.Bits32() + n, b.Bits32());
  return std::equal(a.Bits1(), a.Bits1() + n, b.Bits1());
}

// One destination context with the drawing state a transfer reads.
struct Side {
  DCPtr dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp;
};

struct Call {
  int32_t x, y, w, h, xs, ys, ws, hs;
  DWORD rop;
  bool patBlt;
  std::string Describe() const {
    std::ostringstream o;
    o << (patBlt ? "PatBlt" : "StretchBlt") << " dst (" << x << ", " << y << ", " << w << ", " << h << ") src (" << xs
      << ", " << ys << ", " << ws << ", " << hs << ") rop 0x" << std::hex << rop;
    return o.str();
  }
};

// A random geometry over a destination of dw x dh and a source of sw x sh.
Call RandomCall(Rng& rng, int dw, int dh, int sw, int sh, bool stretch) {
  // Mostly near the bitmap, so that most calls touch pixels; now and then far off or empty.
  auto coord = [&](int extent) {
    if (rng.Chance(3)) return rng.Chance(50) ? INT32_MIN + rng.Int(0, 4) : INT32_MAX - rng.Int(0, 4);
    return rng.Int(-extent / 2 - 2, extent);
  };
  auto size = [&](int extent) {
    if (rng.Chance(3)) return rng.Chance(50) ? INT32_MIN + rng.Int(0, 2) : INT32_MAX - rng.Int(0, 2);
    if (rng.Chance(4)) return 0;
    const int magnitude = rng.Int(1, extent + 3);
    return rng.Chance(20) ? -magnitude : magnitude;
  };
  Call c{};
  c.x = coord(dw);
  c.y = coord(dh);
  c.w = size(dw);
  c.h = size(dh);
  c.xs = coord(sw);
  c.ys = coord(sh);
  c.ws = c.w;
  c.hs = c.h;
  if (stretch) {
    // Up, down, equal and mirrored extents.
    c.ws = rng.Chance(25) && c.w != INT32_MIN ? -c.w : size(sw);
    c.hs = rng.Chance(25) ? c.h : size(sh);
  }
  return c;
}

// Runs the call through the public entry on `fast` and through the reference
// loop on `ref` (identical twins); the source is `source` for the fast side and
// `refSource` for the reference side (each side's own context for copies
// within one bitmap). Records a failure with the call when anything differs.
void Check(Side& fast, Side& ref, DC* source, DC* refSource, const Call& c, const std::string& what) {
  bool fastResult;
  if (c.patBlt)
    fastResult = fast.dc->PatBlt(c.x, c.y, c.w, c.h, c.rop);
  else
    fastResult = fast.dc->StretchBlt(c.x, c.y, c.w, c.h, source, c.xs, c.ys, c.ws, c.hs, c.rop);
  bool refResult = false;
  if (!(c.patBlt && RopUsesSource(c.rop))) {
    blit::Transfer t;
    const blit::Setup s = blit::Prepare(*ref.dc, c.x, c.y, c.w, c.h, c.patBlt ? nullptr : refSource, c.xs, c.ys,
                                        c.patBlt ? c.w : c.ws, c.patBlt ? c.h : c.hs, c.rop, t);
    refResult = s != blit::Setup::Refused;
    if (s == blit::Setup::Ready) blit::RunReference(t);
  }
  ASSERT_EQ(fastResult, refResult) << what << ": " << c.Describe();
  ASSERT_TRUE(SamePixels(*fast.bmp, *ref.bmp)) << what << ": " << c.Describe();
}

// Twin destinations of the size and depth with random pixels and the same state.
void MakeTwins(Rng& rng, Side& a, Side& b, int w, int h, unsigned bpp) {
  a.bmp = CreateBitmap(w, h, 1, bpp);
  Randomise(*a.bmp, rng);
  b.bmp = std::make_shared<Bitmap>(*a.bmp);
  a.dc->SelectObject(a.bmp);
  b.dc->SelectObject(b.bmp);
  const COLORREF bk = rng.Colour(), text = rng.Colour();
  const HBRUSH brush = rng.Chance(10) ? GetStockBrush(HOLLOW_BRUSH) : CreateSolidBrush(rng.Word() & 0xFFFFFFu);
  for (Side* s : {&a, &b}) {
    s->dc->SetBkColor(bk);
    s->dc->SetTextColor(text);
    s->dc->SelectObject(brush);
  }
}

DWORD RandomRop(Rng& rng, int table) {
  return (static_cast<DWORD>(table) << 16) | (rng.Chance(50) ? rng.Word() & 0xFFFFu : 0u);
}

}  // namespace

// All 256 operations, every depth pair, small bitmaps and random geometry with stretches and mirrors.
TEST(GdiFastBlt, EveryOperationOnEveryDepthPairMatchesTheReference) {
  Rng rng(2024);
  for (int table = 0; table < 256; ++table) {
    for (unsigned dstBpp : {32u, 1u})
      for (unsigned srcBpp : {32u, 1u})
        for (int k = 0; k < 24; ++k) {
          const int dw = rng.Int(1, 9), dh = rng.Int(1, 9), sw = rng.Int(1, 9), sh = rng.Int(1, 9);
          Side fast, ref;
          MakeTwins(rng, fast, ref, dw, dh, dstBpp);
          Side src;
          src.bmp = CreateBitmap(sw, sh, 1, srcBpp);
          Randomise(*src.bmp, rng);
          src.dc->SelectObject(src.bmp);
          src.dc->SetBkColor(rng.Colour());
          Call c = RandomCall(rng, dw, dh, sw, sh, k % 2 == 1);
          c.rop = RandomRop(rng, table);
          c.patBlt = k == 0;
          const std::string depths = std::to_string(dstBpp) + "<-" + std::to_string(srcBpp);
          Check(fast, ref, src.dc.get(), src.dc.get(), c, "depths " + depths);
          if (HasFatalFailure()) return;
        }
  }
}

// Larger bitmaps, the common operations: clipping at every edge, offsets,
// mirrors, stretches up and down, and copies within one bitmap.
TEST(GdiFastBlt, ShapesAndOverlappingCopiesMatchTheReference) {
  const DWORD common[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, PATCOPY, BLACKNESS, WHITENESS, DSTINVERT,
                          NOTSRCCOPY, MERGECOPY, SRCERASE, 0x00B8074A};
  Rng rng(77);
  for (int k = 0; k < 3000; ++k) {
    const unsigned dstBpp = rng.Chance(50) ? 32u : 1u;
    const int dw = rng.Int(1, 70), dh = rng.Int(1, 40);
    Side fast, ref;
    MakeTwins(rng, fast, ref, dw, dh, dstBpp);
    const bool same = rng.Chance(35);
    Side src;
    int sw = dw, sh = dh;
    if (!same) {
      sw = rng.Int(1, 70);
      sh = rng.Int(1, 40);
      src.bmp = CreateBitmap(sw, sh, 1, rng.Chance(50) ? 32u : 1u);
      Randomise(*src.bmp, rng);
      src.dc->SelectObject(src.bmp);
      src.dc->SetBkColor(rng.Colour());
    }
    Call c = RandomCall(rng, dw, dh, sw, sh, rng.Chance(40));
    if (same && rng.Chance(60)) {  // a small shift keeps the rectangles overlapping
      c.w = rng.Int(-dw, dw);
      c.h = rng.Int(-dh, dh);
      c.ws = rng.Chance(30) ? c.w + rng.Int(-3, 3) : rng.Chance(15) ? -c.w : c.w;  // some stretched or mirrored
      c.hs = rng.Chance(30) ? c.h + rng.Int(-3, 3) : c.h;
      c.x = rng.Int(-2, dw);
      c.y = rng.Int(-2, dh);
      c.xs = c.x + rng.Int(-3, 3);
      c.ys = c.y + rng.Int(-3, 3);
    }
    c.rop = common[rng.Int(0, 11)];
    c.patBlt = false;
    DC* fastSource = same ? fast.dc.get() : src.dc.get();
    DC* refSource = same ? ref.dc.get() : src.dc.get();
    Check(fast, ref, fastSource, refSource, c, same ? "within one bitmap" : "two bitmaps");
    if (HasFatalFailure()) return;
  }
}

// The shapes the font library and page redraws use, at full size: a wide
// source squeezed and stretched onto the target through a mask, both ways.
TEST(GdiFastBlt, TextSizedStretchesMatchTheReference) {
  Rng rng(5);
  for (unsigned dstBpp : {32u, 1u})
    for (unsigned srcBpp : {32u, 1u}) {
      Side fast, ref;
      MakeTwins(rng, fast, ref, 641, 336, dstBpp);
      Side src;
      src.bmp = CreateBitmap(2040, 16, 1, srcBpp);
      Randomise(*src.bmp, rng);
      src.dc->SelectObject(src.bmp);
      src.dc->SetBkColor(PixelToColor(kPalette[2]));
      for (DWORD rop : {SRCCOPY, SRCAND, SRCPAINT}) {
        Check(fast, ref, src.dc.get(), src.dc.get(), Call{0, 0, 641, 336, 0, 0, 2040, 16, rop, false}, "text");
        Check(fast, ref, src.dc.get(), src.dc.get(), Call{-5, 3, 641, 336, 0, 0, 2040, 16, rop, false}, "text");
        Check(fast, ref, src.dc.get(), src.dc.get(), Call{0, 0, 641, 336, 7, 2, 641, 336, rop, false}, "text");
        if (HasFatalFailure()) return;
      }
    }
}

}  // namespace test_gdi_fast_blt

// Pixel guard of the drawing primitives: seeded scenes of random shapes, pen
// styles, widths, binary operations and background modes on both depths, each
// reduced to a hash of its raster that was recorded from a build known to be
// right. Any change to a covered pixel (or to a region's spans) changes a hash;
// faster code must leave all of them as they are.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "gdi/Canvas.h"
#include "gdi_test_util.h"

namespace test_gdi_pixel_guard {

namespace {

using namespace px::gdi;

struct Hash {
  uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  void Add(const Bitmap& bmp) {
    for (int32_t y = 0; y < bmp.Height(); ++y)
      for (int32_t x = 0; x < bmp.Width(); ++x) Add(bmp.GetPixel(x, y));
  }
};

struct Rng {
  uint64_t s;
  uint32_t Next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(s >> 33);
  }
  int32_t In(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
  bool OneIn(uint32_t n) { return Next() % n == 0; }
};

enum class Kind { Lines, Polylines, Polygons, Rectangles, Ellipses, Arcs };

// A coordinate near the 160 x 120 surface, sometimes far outside it.
int32_t Coord(Rng& g, int32_t size) {
  if (g.OneIn(16)) return g.In(-40000, 40000);
  return g.In(-size / 4, size + size / 4);
}

// Random drawing state: pen (style, width, colour), brush, operation, background.
void RandomState(DC& dc, Rng& g) {
  const int style = g.In(0, 6);
  const int32_t width = g.OneIn(3) ? g.In(2, 9) : 1;
  dc.SelectObject(CreatePen(style, width, g.Next() & 0xFFFFFF));
  dc.SelectObject(g.OneIn(3) ? CreateHollowBrush() : CreateSolidBrush(g.Next() & 0xFFFFFF));
  dc.SetROP2(g.OneIn(2) ? R2_COPYPEN : g.In(1, 16));
  dc.SetBkMode(g.OneIn(2) ? OPAQUE : TRANSPARENT);
  dc.SetBkColor(g.Next() & 0xFFFFFF);
  dc.SetPolyFillMode(g.OneIn(2) ? ALTERNATE : WINDING);
}

uint64_t Scene(Kind kind, unsigned bpp, uint64_t seed) {
  constexpr int32_t W = 160, H = 120;
  gdi_test::MemDC m(W, H, bpp);
  gdi_test::Noise(*m.bmp, static_cast<uint32_t>(seed));
  Rng g{seed * 2654435761u + static_cast<uint64_t>(kind)};
  for (int n = 0; n < 60; ++n) {
    RandomState(*m, g);
    switch (kind) {
      case Kind::Lines: {
        m->MoveToEx(Coord(g, W), Coord(g, H));
        for (int k = g.In(1, 4); k > 0; --k) m->LineTo(Coord(g, W), Coord(g, H));
        break;
      }
      case Kind::Polylines:
      case Kind::Polygons: {
        Point p[12];
        const int count = g.In(2, 12);
        for (int k = 0; k < count; ++k) p[k] = {Coord(g, W), Coord(g, H)};
        if (kind == Kind::Polylines)
          m->Polyline(p, count);
        else
          m->Polygon(p, count);
        break;
      }
      case Kind::Rectangles:
        m->Rectangle(Coord(g, W), Coord(g, H), Coord(g, W), Coord(g, H));
        break;
      case Kind::Ellipses:
      case Kind::Arcs: {
        // Mostly boxes of the sizes drawn on a page, some tiny, some much larger than the surface.
        const int32_t cx = g.In(-30, W + 30), cy = g.In(-30, H + 30);
        const int32_t big = g.OneIn(8) ? 3000 : 70;
        const int32_t rx = g.In(0, big), ry = g.OneIn(3) ? rx : g.In(0, big);
        const int32_t l = cx - rx, t = cy - ry, r = cx + rx + g.In(0, 1), b = cy + ry + g.In(0, 1);
        if (kind == Kind::Ellipses)
          m->Ellipse(l, t, r, b);
        else if (g.OneIn(2))
          m->Arc(l, t, r, b, Coord(g, W), Coord(g, H), Coord(g, W), Coord(g, H));
        else
          m->ArcAngles(l, t, r, b, g.In(-7000, 7000) / 1000.0, g.In(-7000, 7000) / 1000.0);
        break;
      }
    }
  }
  Hash h;
  h.Add(*m.bmp);
  return h.h;
}

std::string Hex(uint64_t v) {
  char s[24];
  std::snprintf(s, sizeof s, "0x%016" PRIx64, v);
  return s;
}

TEST(GdiPixelGuard, RandomScenesOfEveryPrimitiveKeepTheirPixels) {
  struct Case {
    const char* name;
    Kind kind;
    unsigned bpp;
    uint64_t hash;
  };
  const Case cases[] = {
      {"lines 32", Kind::Lines, 32, 0xb7bf9178621461fc},          {"lines 1", Kind::Lines, 1, 0x630a6095524c99f9},
      {"polylines 32", Kind::Polylines, 32, 0x49a737103aa29537},  {"polylines 1", Kind::Polylines, 1, 0xf9320d954aabe682},
      {"polygons 32", Kind::Polygons, 32, 0xf9856eafa40b4075},    {"polygons 1", Kind::Polygons, 1, 0xcc3e32f81fc54f28},
      {"rectangles 32", Kind::Rectangles, 32, 0xfb9bc15768df6c4a}, {"rectangles 1", Kind::Rectangles, 1, 0x23b4e43a3ebbe02c},
      {"ellipses 32", Kind::Ellipses, 32, 0xe19a926663752d14},    {"ellipses 1", Kind::Ellipses, 1, 0xc15abb43717b6d3d},
      {"arcs 32", Kind::Arcs, 32, 0x2740573922bde478},            {"arcs 1", Kind::Arcs, 1, 0xa3db3a6700b154a9},
  };
  for (const Case& c : cases) {
    Hash all;
    for (uint64_t seed = 1; seed <= 8; ++seed) all.Add(Scene(c.kind, c.bpp, seed));
    EXPECT_EQ(Hex(all.h), Hex(c.hash)) << c.name;
  }
}

// Regions of ellipses and polygons: every band and span, including boxes at the
// edge of the region limits and ellipses far larger than a page.
TEST(GdiPixelGuard, RegionsKeepTheirSpans) {
  Rng g{77};
  Hash h;
  auto add = [&](const Region& rgn) {
    for (const Region::Band& b : rgn.Bands()) {
      h.Add(static_cast<uint64_t>(static_cast<uint32_t>(b.y0)) << 32 | static_cast<uint32_t>(b.y1));
      for (const Region::Span& s : b.spans)
        h.Add(static_cast<uint64_t>(static_cast<uint32_t>(s.x0)) << 32 | static_cast<uint32_t>(s.x1));
    }
  };
  for (int n = 0; n < 300; ++n) {
    const int32_t big = n % 100 == 0 ? 400000 : n % 3 == 0 ? 2000 : 60;
    const int32_t cx = g.In(-100, 100), cy = g.In(-100, 100);
    const int32_t rx = g.In(0, big), ry = g.In(0, big);
    add(CreateEllipticRgn(cx - rx, cy - ry, cx + rx + g.In(0, 1), cy + ry + g.In(0, 1)));
    Point p[9];
    const int count = g.In(3, 9);
    const int32_t pbig = n == 0 ? 300000 : big > 2000 ? 2000 : big;  // one polygon crosses the region limits
    for (int k = 0; k < count; ++k) p[k] = {g.In(-pbig, pbig), g.In(-pbig, pbig)};
    add(CreatePolygonRgn(p, count, g.OneIn(2) ? ALTERNATE : WINDING));
  }
  EXPECT_EQ(Hex(h.h), Hex(0x3b0123835f7cb03b));
}

// The picture-box calls: circles with angles, radial ends and aspect, boxes, points,
// in every draw style, width and mode.
TEST(GdiPixelGuard, CanvasCallsKeepTheirPixels) {
  Canvas c(200, 150);
  Rng g{4242};
  for (int n = 0; n < 400; ++n) {
    c.SetDrawStyle(g.In(0, 6));
    c.SetDrawWidth(g.OneIn(4) ? g.In(2, 6) : 1);
    c.SetDrawMode(g.OneIn(2) ? 13 : g.In(1, 16));
    c.SetFillStyle(g.In(0, 1));
    c.SetFillColor(g.Next() & 0xFFFFFF);
    c.SetForeColor(g.Next() & 0xFFFFFF);
    const double x = g.In(-20, 220), y = g.In(-20, 170);
    switch (g.In(0, 4)) {
      case 0: c.Circle(x, y, g.In(0, 90)); break;
      case 1: c.Circle(x, y, g.In(1, 90), std::nullopt, g.In(-6283, 6283) / 1000.0, g.In(-6283, 6283) / 1000.0); break;
      case 2: c.Circle(x, y, g.In(1, 90), std::nullopt, std::nullopt, std::nullopt, g.In(1, 4000) / 1000.0); break;
      case 3: c.Line(x, y, g.In(-20, 220), g.In(-20, 170), std::nullopt, g.OneIn(2) ? LineForm::Box : LineForm::FilledBox); break;
      default: c.PSet(x, y); break;
    }
  }
  Hash h;
  h.Add(c.hDC().bitmap());
  EXPECT_EQ(Hex(h.h), Hex(0x7ae1248e9ca7f20c));
}

}  // namespace

}  // namespace test_gdi_pixel_guard

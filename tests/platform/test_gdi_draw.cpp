// Pixel rules of the primitives, pens, binary operations and regions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <vector>

#include "gdi_test_util.h"

namespace test_gdi_draw {

using namespace gdi_test;

namespace {

std::string LineArt(Point a, Point b, int w, int h) {
  MemDC m(w, h);
  m->MoveToEx(a.x, a.y);
  m->LineTo(b.x, b.y);
  return Art(*m.bmp, 0, 0, w, h);
}

}  // namespace

TEST(GdiColor, ColourValuesAndPixelWords) {
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(ColorToPixel(RGB(1, 2, 3)), 0xFF010203u);
  EXPECT_EQ(PixelToColor(0x00010203u), RGB(1, 2, 3));
  Canvas c(2, 1);
  c.PSet(1, 0, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(c.Image().Bits32()[1], 0xFF123456u);  // what a Format_RGB32 image reads
  EXPECT_EQ(c.Point(1, 0), RGB(0x12, 0x34, 0x56));
}

TEST(GdiLine, PixelsAndEndPoint) {
  struct Case {
    Point a, b;
    const char* art;
  };
  const Case cases[] = {
      {{0, 0}, {5, 0}, "#####.\n......\n......"},
      // Halves of the minor axis go to the larger coordinate, whichever way the line runs.
      {{0, 0}, {4, 2}, "#.....\n.##...\n...#.."},
      {{4, 2}, {0, 0}, "......\n.##...\n...##."},
      {{0, 0}, {1, 3}, "#.....\n#.....\n.#...."},
      {{2, 2}, {2, 2}, "......\n......\n......"},  // equal ends draw nothing
  };
  for (const Case& c : cases) EXPECT_EQ(LineArt(c.a, c.b, 6, 3), c.art) << c.a.x << "," << c.a.y;
}

TEST(GdiLine, ClippingKeepsThePixelsOfTheWholeLine) {
  // The same line on a large surface and on a small one placed inside it.
  const Point a{-700, -300}, b{900, 411};
  MemDC big(200, 200), small(20, 20);
  big->MoveToEx(a.x + 100, a.y + 100);
  big->LineTo(b.x + 100, b.y + 100);
  small->MoveToEx(a.x, a.y);
  small->LineTo(b.x, b.y);
  EXPECT_EQ(Art(*small.bmp, 0, 0, 20, 20), Art(*big.bmp, 100, 100, 20, 20));
  EXPECT_NE(Art(*small.bmp, 0, 0, 20, 20).find('#'), std::string::npos);
  // Far-away coordinates neither hang nor draw.
  MemDC far(8, 8);
  far->MoveToEx(-2000000000, 5);
  far->LineTo(2000000000, -7);
  EXPECT_EQ(Art(*far.bmp, 0, 0, 8, 1), "........");
}

TEST(GdiPen, DashPatterns) {
  struct Case {
    int style;
    const char* row;
  };
  const Case cases[] = {
      {PS_SOLID, "##############################.."},
      {PS_DASH, "##################......######.."},
      {PS_DOT, "###...###...###...###...###....."},
      {PS_DASHDOT, "#########......###......######.."},
      {PS_DASHDOTDOT, "#########...###...###...######.."},
      {PS_NULL, "................................"},
  };
  for (const Case& c : cases) {
    MemDC m(32, 1);
    m->SetBkMode(TRANSPARENT);
    m->SelectObject(CreatePen(c.style, 1, RGB(0, 0, 0)));
    m->MoveToEx(0, 0);
    m->LineTo(30, 0);
    EXPECT_EQ(Art(*m.bmp, 0, 0, 32, 1), c.row) << "style " << c.style;
  }
}

TEST(GdiPen, GapsFollowTheBackgroundModeAndWidePensAreSolid) {
  MemDC m(12, 4);
  m->SelectObject(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
  m->SetBkColor(RGB(255, 0, 0));
  m->SetBkMode(OPAQUE);
  m->MoveToEx(0, 0);
  m->LineTo(12, 0);
  m->SetBkMode(TRANSPARENT);
  m->MoveToEx(0, 1);
  m->LineTo(12, 1);
  m->SelectObject(CreatePen(PS_DOT, 2, RGB(0, 0, 0)));
  m->MoveToEx(0, 2);
  m->LineTo(12, 2);
  EXPECT_EQ(Art(*m.bmp, 0, 0, 12, 4), "###ooo###ooo\n###...###...\n############\n############");  // width 2: its row and the next
  EXPECT_EQ(m->GetPixel(3, 0), RGB(255, 0, 0));
}

TEST(GdiPen, DashPhaseRunsOnAcrossVertices) {
  // 10 pixels along x, then down: the second run starts at pattern position 10.
  const char* expected = "###########\n"  // y 0: x 0..9 and the first pixel of the vertical run
                         "..........#";
  const Point pts[] = {{0, 0}, {10, 0}, {10, 20}};
  auto column = [](const Bitmap& b) {
    std::string s;
    for (int y = 0; y < 20; ++y) s += b.GetPixel(10, y) == RGB(0, 0, 0) ? '#' : '.';
    return s;
  };
  const std::string continued = "########......######";  // positions 10..29 of 18 on / 6 off
  {
    MemDC m(11, 21);
    m->SetBkMode(TRANSPARENT);
    m->SelectObject(CreatePen(PS_DASH, 1, 0));
    m->Polyline(pts, 3);
    EXPECT_EQ(Art(*m.bmp, 0, 0, 11, 2), expected);
    EXPECT_EQ(column(*m.bmp), continued);
  }
  {
    MemDC m(11, 21);  // LineTo continues the pattern, MoveToEx starts it again
    m->SetBkMode(TRANSPARENT);
    m->SelectObject(CreatePen(PS_DASH, 1, 0));
    m->MoveToEx(0, 0);
    m->LineTo(10, 0);
    m->LineTo(10, 20);
    EXPECT_EQ(column(*m.bmp), continued);
    m.bmp->Fill(RGB(255, 255, 255));
    m->MoveToEx(10, 0);
    m->LineTo(10, 20);
    EXPECT_EQ(column(*m.bmp), "##################..");
  }
}

TEST(GdiPen, ClippingKeepsTheDashesOfEveryShape) {
  // Each shape on a large surface and, shifted, on a small one that shows a window of it:
  // the dashes inside the window are the same, whatever part of the outline is cut away.
  using Draw = std::function<void(DC&, int dx, int dy)>;
  const std::vector<std::pair<const char*, Draw>> draws = {
      {"polyline",
       [](DC& dc, int dx, int dy) {
         const Point pts[] = {{dx + 5, dy + 60}, {dx + 70, dy + 3}, {dx + 90, dy + 80}};
         dc.Polyline(pts, 3);
       }},
      {"rectangle", [](DC& dc, int dx, int dy) { dc.Rectangle(dx + 3, dy + 4, dx + 83, dy + 71); }},
      {"ellipse", [](DC& dc, int dx, int dy) { dc.Ellipse(dx + 2, dy + 5, dx + 88, dy + 64); }},
      {"arc", [](DC& dc, int dx, int dy) { dc.Arc(dx + 2, dy + 2, dx + 80, dy + 80, dx, dy + 60, dx + 80, dy + 50); }},
  };
  for (int style : {PS_DASH, PS_DASHDOT}) {
    for (const auto& [name, draw] : draws) {
      MemDC big(100, 100), small(30, 25);
      for (MemDC* m : {&big, &small}) {
        (*m)->SetBkMode(TRANSPARENT);
        (*m)->SelectObject(CreatePen(style, 1, RGB(0, 0, 0)));
        (*m)->SelectObject(GetStockBrush(NULL_BRUSH));
      }
      draw(*big, 0, 0);
      draw(*small, -55, -40);  // the window (55, 40) .. (84, 64) of the large surface
      const std::string window = Art(*small.bmp, 0, 0, 30, 25);
      EXPECT_EQ(window, Art(*big.bmp, 55, 40, 30, 25)) << name << " style " << style;
      EXPECT_NE(window.find('#'), std::string::npos) << name;
    }
  }
}

TEST(GdiRop, AllSixteenBinaryOperations) {
  // With pen 0xCC and destination 0xAA in every channel, the result byte is the
  // operation's truth table (code - 1) in both nibbles.
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    MemDC m(2, 1);
    m.bmp->Fill(RGB(0xAA, 0xAA, 0xAA));
    m->SelectObject(CreatePen(PS_SOLID, 1, RGB(0xCC, 0xCC, 0xCC)));
    m->SetROP2(rop);
    m->MoveToEx(0, 0);
    m->LineTo(1, 0);
    const auto b = static_cast<uint8_t>((rop - 1) * 0x11);
    EXPECT_EQ(m->GetPixel(0, 0), RGB(b, b, b)) << "rop " << rop;
    EXPECT_EQ(m->GetPixel(1, 0), RGB(0xAA, 0xAA, 0xAA));
  }
  // One call touches each pixel once: a self-crossing path keeps its crossing.
  MemDC cross(5, 5);
  cross->SelectObject(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
  cross->SetROP2(R2_XORPEN);
  const Point path[] = {{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  cross->Polyline(path, 4);
  EXPECT_EQ(Art(*cross.bmp, 0, 0, 5, 5), "#...#\n.#.##\n..#.#\n.#.##\n....#");
  MemDC mono(3, 1, 1);  // on a 1-bit surface too: a white pen XORs bits
  mono.bmp->SetPixel(1, 0, RGB(0, 0, 0));
  mono->SelectObject(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
  mono->SetROP2(R2_XORPEN);
  mono->MoveToEx(0, 0);
  mono->LineTo(3, 0);
  EXPECT_EQ(Art(*mono.bmp, 0, 0, 3, 1), "#.#");
}

TEST(GdiRop, XorAndInvertTwiceRestoreEveryPrimitive) {
  using Draw = std::function<void(DC&)>;
  const Point star[] = {{20, 2}, {32, 38}, {2, 14}, {38, 14}, {8, 38}};
  const Point zigzag[] = {{1, 1}, {30, 20}, {1, 20}, {30, 1}, {15, 39}};
  const std::vector<std::pair<const char*, Draw>> draws = {
      {"line",
       [](DC& dc) {
         dc.SelectObject(CreatePen(PS_SOLID, 1, RGB(200, 100, 50)));
         dc.MoveToEx(3, 4);
         dc.LineTo(37, 29);
       }},
      {"dashed polyline, opaque gaps",
       [&](DC& dc) {
         dc.SelectObject(CreatePen(PS_DASHDOT, 1, RGB(10, 200, 30)));
         dc.SetBkMode(OPAQUE);
         dc.Polyline(zigzag, 5);
       }},
      {"wide polyline",
       [&](DC& dc) { dc.SelectObject(CreatePen(PS_SOLID, 3, RGB(99, 1, 7))); dc.Polyline(zigzag, 5); }},
      {"filled star, winding",
       [&](DC& dc) {
         dc.SelectObject(CreateSolidBrush(RGB(1, 2, 3)));
         dc.SetPolyFillMode(WINDING);
         dc.Polygon(star, 5);
       }},
      {"rectangle, wide pen and brush",
       [](DC& dc) {
         dc.SelectObject(CreatePen(PS_SOLID, 4, RGB(50, 60, 70)));
         dc.SelectObject(CreateSolidBrush(RGB(7, 8, 9)));
         dc.Rectangle(5, 6, 30, 33);
       }},
      {"dotted ellipse with brush",
       [](DC& dc) {
         dc.SelectObject(CreatePen(PS_DOT, 1, RGB(255, 0, 0)));
         dc.SelectObject(CreateSolidBrush(RGB(0, 0, 255)));
         dc.Ellipse(3, 5, 36, 30);
       }},
      {"inside-frame ellipse", [](DC& dc) { dc.SelectObject(CreatePen(PS_INSIDEFRAME, 3, 0)); dc.Ellipse(0, 0, 40, 40); }},
      {"arc",
       [](DC& dc) {
         dc.SelectObject(CreatePen(PS_DASH, 1, RGB(0, 128, 255)));
         dc.Arc(2, 2, 38, 30, 38, 0, 0, 30);
       }},
  };
  for (int rop : {R2_XORPEN, R2_NOT}) {
    for (const auto& [name, draw] : draws) {
      MemDC m(40, 40);
      Noise(*m.bmp);
      const Bitmap before = *m.bmp;
      m->SetROP2(rop);
      draw(*m);
      bool changed = false;
      for (int i = 0; i < 40 * 40; ++i) changed |= m.bmp->Bits32()[i] != before.Bits32()[i];
      EXPECT_TRUE(changed) << name;
      draw(*m);
      for (int i = 0; i < 40 * 40; ++i)
        ASSERT_EQ(m.bmp->Bits32()[i], before.Bits32()[i]) << name << " rop " << rop << " pixel " << i;
    }
  }
}

TEST(GdiShapes, RectangleAndCircleOutlines) {
  MemDC r(6, 5);
  r->SelectObject(GetStockBrush(NULL_BRUSH));
  r->Rectangle(1, 1, 5, 4);
  EXPECT_EQ(Art(*r.bmp, 0, 0, 6, 5), "......\n.####.\n.#..#.\n.####.\n......");

  Canvas c(7, 7);
  c.Circle(3, 3, 2);
  EXPECT_EQ(Art(c.Image(), 0, 0, 7, 7), ".......\n..###..\n.#...#.\n.#...#.\n.#...#.\n..###..\n.......");
  c.Cls();
  c.SetFillStyle(vbFSSolid);
  c.SetFillColor(RGB(9, 9, 9));
  c.Circle(3, 3, 2);
  EXPECT_EQ(Art(c.Image(), 0, 0, 7, 7), ".......\n..###..\n.#ooo#.\n.#ooo#.\n.#ooo#.\n..###..\n.......");
}

TEST(GdiShapes, ArcKeepsToItsSweep) {
  Canvas c(21, 21);
  c.Circle(10, 10, 5, RGB(0, 0, 0), 0.0, std::numbers::pi / 2);
  int count = 0;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x)
      if (c.Point(x, y) == RGB(0, 0, 0)) {
        ++count;
        EXPECT_TRUE(x >= 10 && y <= 10) << x << "," << y;
      }
  EXPECT_EQ(c.Point(15, 10), RGB(0, 0, 0));
  EXPECT_EQ(c.Point(10, 5), RGB(0, 0, 0));
  EXPECT_GT(count, 5);
}

TEST(GdiRegion, HitTestAgreesWithTheFill) {
  const Point star[] = {{20, 2}, {32, 38}, {2, 14}, {38, 14}, {8, 38}};
  const Point concave[] = {{1, 1}, {30, 5}, {12, 12}, {33, 37}, {3, 30}};
  struct Case {
    const char* name;
    std::function<Region()> region;
    std::function<void(DC&)> fill;
  };
  const Case cases[] = {
      {"rect", [] { return CreateRectRgn(3, 4, 20, 15); }, [](DC& dc) { dc.Rectangle(3, 4, 20, 15); }},
      {"ellipse", [] { return CreateEllipticRgn(2, 3, 31, 22); }, [](DC& dc) { dc.Ellipse(2, 3, 31, 22); }},
      {"even ellipse", [] { return CreateEllipticRgn(4, 4, 36, 36); }, [](DC& dc) { dc.Ellipse(4, 4, 36, 36); }},
      {"thin ellipse", [] { return CreateEllipticRgn(5, 5, 7, 33); }, [](DC& dc) { dc.Ellipse(5, 5, 7, 33); }},
      {"star alternate", [&] { return CreatePolygonRgn(star, 5, ALTERNATE); },
       [&](DC& dc) { dc.SetPolyFillMode(ALTERNATE); dc.Polygon(star, 5); }},
      {"star winding", [&] { return CreatePolygonRgn(star, 5, WINDING); },
       [&](DC& dc) { dc.SetPolyFillMode(WINDING); dc.Polygon(star, 5); }},
      {"concave", [&] { return CreatePolygonRgn(concave, 5, ALTERNATE); }, [&](DC& dc) { dc.Polygon(concave, 5); }},
  };
  for (const Case& c : cases) {
    MemDC m(40, 40);
    m->SelectObject(GetStockPen(NULL_PEN));
    m->SelectObject(GetStockBrush(BLACK_BRUSH));
    c.fill(*m);
    const Region rgn = c.region();
    int inside = 0;
    for (int y = -1; y <= 40; ++y)
      for (int x = -1; x <= 40; ++x) {
        const bool filled = m->GetPixel(x, y) == RGB(0, 0, 0);
        ASSERT_EQ(PtInRegion(rgn, x, y), filled) << c.name << " at " << x << "," << y;
        inside += filled;
      }
    EXPECT_GT(inside, 20) << c.name;
  }
  // The fill rule decides the star's centre; a polygon square is the rectangle region.
  EXPECT_FALSE(PtInRegion(CreatePolygonRgn(star, 5, ALTERNATE), 20, 20));
  EXPECT_TRUE(PtInRegion(CreatePolygonRgn(star, 5, WINDING), 20, 20));
  const Point square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_TRUE(EqualRgn(CreatePolygonRgn(square, 4, ALTERNATE), CreateRectRgn(4, 4, 0, 0)));
  EXPECT_TRUE(CreatePolygonRgn(square, 2, ALTERNATE).IsEmpty());
}

// The one-row test answers as the built region, also for a wedge reaching far
// off the bitmap and for points on every edge and corner.
TEST(GdiRegion, PointInPolygonAgreesWithTheRegion) {
  const Point star[] = {{20, 2}, {32, 38}, {2, 14}, {38, 14}, {8, 38}};
  const Point wedge[] = {{20, 20}, {20 + 5000, 20 - 1200}, {20 - 700, 20 + 4900}};
  const Point flat[] = {{0, 5}, {30, 5}, {12, 5}};
  const Point square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  struct Case {
    const Point* p;
    int n;
  };
  for (const Case c : {Case{star, 5}, Case{wedge, 3}, Case{flat, 3}, Case{square, 4}, Case{square, 2}})
    for (const int mode : {ALTERNATE, WINDING}) {
      const Region rgn = CreatePolygonRgn(c.p, c.n, mode);
      for (int y = -3; y <= 42; ++y)
        for (int x = -3; x <= 42; ++x)
          ASSERT_EQ(PtInPolygon(c.p, c.n, mode, x, y), PtInRegion(rgn, x, y)) << c.n << " " << mode << " at " << x << "," << y;
      EXPECT_EQ(PtInPolygon(c.p, c.n, mode, 2000, 300), PtInRegion(rgn, 2000, 300));
      EXPECT_FALSE(PtInPolygon(c.p, c.n, mode, Region::kLimit, 30));
    }
  EXPECT_FALSE(PtInPolygon(nullptr, 3, ALTERNATE, 0, 0));
}

// A thin solid box reaches its border and inside once under every binary
// operation: XOR drawn twice leaves nothing, and each side is one pixel wide.
TEST(GdiDraw, ThinBoxUnderEveryOperation) {
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    MemDC a(24, 24), b(24, 24);
    for (MemDC* m : {&a, &b}) {
      (*m)->SelectObject(CreatePen(PS_SOLID, 1, RGB(200, 30, 90)));
      (*m)->SelectObject(CreateSolidBrush(RGB(10, 160, 40)));
      (*m)->SetROP2(rop);
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) (*m)->SetPixel(x, y, RGB(x * 10, y * 10, 77));
    }
    // The reference: the border as four lines with the end pixel each, the inside as a brush fill.
    a->Rectangle(-2, 3, 9, 21);
    a->Rectangle(20, 20, 26, 26);
    b->SelectObject(CreatePen(PS_NULL, 1, 0));
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 30, 90));
    auto box = [&](int l, int t, int r, int bt) {
      b->SelectObject(CreatePen(PS_NULL, 1, 0));
      b->Rectangle(l + 1, t + 1, r - 1, bt - 1);
      b->SelectObject(pen);
      b->MoveToEx(l, t);
      b->LineTo(r - 1, t);
      b->LineTo(r - 1, bt - 1);
      b->LineTo(l, bt - 1);
      b->LineTo(l, t);
    };
    box(-2, 3, 9, 21);
    box(20, 20, 26, 26);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) ASSERT_EQ(a->GetPixel(x, y), b->GetPixel(x, y)) << rop << " at " << x << "," << y;
  }
}

// Boxes drawn at once leave the pixels of one Rectangle call per box, for every
// pen (none, thin, dotted, wide) and box (thin, flat, reversed, off the bitmap).
TEST(GdiDraw, RectanglesAsOneByOne) {
  const Rect boxes[] = {{2, 2, 9, 9}, {5, 5, 12, 12}, {9, 9, 5, 14}, {20, 3, 21, 10}, {-3, 18, 4, 30},
                        {14, 14, 14, 20}, {10, 20, 30, 22}, {22, 22, 40, 40}, {5, 5, 12, 12}};
  for (const int style : {PS_NULL, PS_SOLID, PS_DOT, PS_INSIDEFRAME})
    for (const int width : {1, 2})
      for (const int rop : {R2_COPYPEN, R2_XORPEN}) {
        MemDC a(26, 26), b(26, 26);
        for (MemDC* m : {&a, &b}) {
          (*m)->SelectObject(CreatePen(style, width, RGB(200, 30, 90)));
          (*m)->SelectObject(CreateSolidBrush(RGB(10, 160, 40)));
          (*m)->SetROP2(rop);
        }
        for (const Rect& r : boxes) a->Rectangle(r.left, r.top, r.right, r.bottom);
        b->Rectangles(boxes, static_cast<int>(std::size(boxes)));
        for (int y = 0; y < 26; ++y)
          for (int x = 0; x < 26; ++x)
            ASSERT_EQ(a->GetPixel(x, y), b->GetPixel(x, y)) << style << " " << width << " " << rop << " at " << x << "," << y;
      }
}

// Many boxes at once in the modes whose pen and brush write a fixed colour go
// from the last to the first, each pixel written once: the pixels stay those of
// one Rectangle call per box on a patterned background, for overlapping and
// repeated boxes, boxes of 1 x 1, wider than 64 pixels, cut by every edge of the
// bitmap, and for the pens, brushes and modes that fall back to one by one.
TEST(GdiDraw, ManyBoxesAsOneByOne) {
  std::vector<Rect> boxes;
  for (int k = 0; k < 120; ++k) {  // 7 x 7 boxes along a wave, repeats far apart
    const int x = -4 + (k * 7) % 90, y = -4 + (k * 13) % 75;
    boxes.push_back({x, y, x + 7, y + 7});
  }
  for (const Rect& r : {Rect{3, 3, 4, 4}, Rect{40, 30, 41, 31}, Rect{60, 10, 140, 20}, Rect{-10, 50, 200, 58},
                        Rect{84, 60, 70, 80}, Rect{10, 10, 17, 17}, Rect{83, 70, 84, 71}})
    boxes.push_back(r);
  boxes.push_back(boxes[3]);
  boxes.push_back(boxes[3]);
  // With a box of 25 x 1 among them the whole call goes one by one.
  std::vector<Rect> with_flat = boxes;
  with_flat.insert(with_flat.begin() + 60, Rect{5, 5, 30, 6});
  for (const int style : {PS_SOLID, PS_INSIDEFRAME, PS_NULL, PS_DOT})
    for (const bool hollow : {false, true})
      for (const int rop : {R2_COPYPEN, R2_NOTCOPYPEN, R2_WHITE, R2_XORPEN, R2_MERGEPEN})
        for (const std::vector<Rect>* list : {&boxes, &with_flat}) {
          const int count = static_cast<int>(list->size());
          MemDC a(86, 76), b(86, 76);
          for (MemDC* m : {&a, &b}) {
            for (int y = 0; y < 76; ++y)
              for (int x = 0; x < 86; ++x) (*m)->SetPixel(x, y, RGB(x * 3, y * 3, (x ^ y) & 0xFF));
            (*m)->SelectObject(CreatePen(style, 1, RGB(200, 30, 90)));
            if (hollow)
              (*m)->SelectObject(CreateHollowBrush());
            else
              (*m)->SelectObject(CreateSolidBrush(RGB(10, 160, 40)));
            (*m)->SetROP2(rop);
          }
          for (const Rect& r : *list) a->Rectangle(r.left, r.top, r.right, r.bottom);
          b->Rectangles(list->data(), count);
          for (int y = 0; y < 76; ++y)
            for (int x = 0; x < 86; ++x)
              ASSERT_EQ(a->GetPixel(x, y), b->GetPixel(x, y))
                  << style << " " << hollow << " " << rop << " " << count << " at " << x << "," << y;
        }
}

TEST(GdiRegion, Combining) {
  auto count = [](const Region& r) {
    int n = 0;
    for (int y = -2; y < 10; ++y)
      for (int x = -2; x < 10; ++x) n += PtInRegion(r, x, y);
    return n;
  };
  const Region a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6);
  struct Case {
    int mode, pixels, kind;
  };
  const Case cases[] = {{RGN_AND, 4, SIMPLEREGION}, {RGN_OR, 28, COMPLEXREGION}, {RGN_XOR, 24, COMPLEXREGION},
                        {RGN_DIFF, 12, COMPLEXREGION}, {RGN_COPY, 16, SIMPLEREGION}};
  for (const Case& c : cases) {
    Region d;
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.kind) << c.mode;
    EXPECT_EQ(count(d), c.pixels) << c.mode;
  }
  Region d = a;  // the destination may be an operand
  EXPECT_EQ(CombineRgn(d, d, CreateRectRgn(10, 10, 12, 12), RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(d, a, b, 9), RGN_ERROR);
  Rect box;
  Region u;
  CombineRgn(u, a, b, RGN_OR);
  EXPECT_EQ(GetRgnBox(u, &box), COMPLEXREGION);
  EXPECT_EQ(box, (Rect{0, 0, 6, 6}));
  // Huge shapes are cut at the region limits instead of exhausting memory.
  const Region big = CreateRectRgn(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_TRUE(PtInRegion(big, 0, 0));
  EXPECT_EQ(big.Bands().size(), 1u);
}

TEST(GdiShapes, ExtremeCoordinatesNeitherCrashNorHang) {
  constexpr int32_t lo = INT32_MIN, hi = INT32_MAX;
  MemDC m(16, 16);
  m->SelectObject(CreateSolidBrush(RGB(0, 0, 0)));
  for (int width : {1, 3, 100000}) {
    m->SelectObject(CreatePen(PS_DOT, width, RGB(0, 0, 0)));
    m->MoveToEx(lo, lo);
    m->LineTo(hi, hi);
    const Point pts[] = {{lo, lo}, {hi, 0}, {0, hi}, {lo, hi}};
    m->Polygon(pts, 4);
    m->Polyline(pts, 4);
    m->Rectangle(lo, lo, hi, hi);
    m->Ellipse(lo, lo, hi, hi);
    m->Ellipse(-100000, -100000, 100000, 100000);
    m->Arc(lo, 0, hi, 16, 0, 0, 5, 5);
  }
  MemDC src(4, 4);
  EXPECT_TRUE(m->StretchBlt(lo, lo, hi, hi, &*src, hi, lo, lo, hi, SRCCOPY));
  EXPECT_TRUE(m->StretchBlt(0, 0, hi, hi, &*src, 0, 0, 4, 4, SRCCOPY));
  Canvas c(8, 8);
  c.SetDrawWidth(1 << 20);
  c.Circle(4, 4, 1e300);
  c.Circle(4, 4, 3);
  c.Line(-1e300, 0, 1e300, 5);
  c.PSet(1e18, -1e18);
  c.Line(std::nan(""), 0, 3, std::nan(""));
}

}  // namespace test_gdi_draw

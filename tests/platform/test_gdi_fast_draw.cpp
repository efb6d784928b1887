// Drawing shortcuts against the plain rules: lines stepped without a division
// per pixel land where the rounding rule puts them, and rectangles draw every
// pixel of their box exactly once whether or not the call keeps per-pixel marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>

#include "Shapes.h"
#include "gdi_test_util.h"

namespace test_gdi_fast_draw {

using namespace gdi_test;

TEST(GdiLine, RandomLinesFollowTheRoundingRule) {
  constexpr int kW = 24, kH = 16;
  std::mt19937 rng(31);
  auto coord = [&](int extent) {
    const int pick = std::uniform_int_distribution<int>(0, 19)(rng);
    if (pick == 0) return INT32_MIN + std::uniform_int_distribution<int>(0, 3)(rng);
    if (pick == 1) return INT32_MAX - std::uniform_int_distribution<int>(0, 3)(rng);
    if (pick == 2) return std::uniform_int_distribution<int>(-100000, 100000)(rng);
    return std::uniform_int_distribution<int>(-extent, 2 * extent)(rng);
  };
  for (int k = 0; k < 2000; ++k) {
    const int64_t x0 = coord(kW), y0 = coord(kH), x1 = coord(kW), y1 = coord(kH);
    MemDC m(kW, kH);
    m->MoveToEx(static_cast<int32_t>(x0), static_cast<int32_t>(y0));
    m->LineTo(static_cast<int32_t>(x1), static_cast<int32_t>(y1));
    // Step i of n along the major axis; minor offset floor((2 i d + n) / 2n).
    std::string want(static_cast<size_t>(kW * kH), '.');
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const int64_t d = xMajor ? dy : dx;
    const int64_t step = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const int64_t extent = xMajor ? kW : kH;
    for (int64_t c = 0; c < extent && n > 0; ++c) {  // the steps whose major coordinate is on the bitmap
      const int64_t i = step > 0 ? c - major0 : major0 - c;
      if (i < 0 || i >= n) continue;
      const __int128 num = 2 * static_cast<__int128>(i) * d + n, den = 2 * static_cast<__int128>(n);
      __int128 q = num / den;
      if (num % den != 0 && num < 0) --q;
      const __int128 minor = minor0 + q;
      const __int128 x = xMajor ? c : minor, y = xMajor ? minor : c;
      if (x >= 0 && x < kW && y >= 0 && y < kH) want[static_cast<size_t>(y * kW + x)] = '#';
    }
    std::string got = Art(*m.bmp, 0, 0, kW, kH);
    got.erase(std::remove(got.begin(), got.end(), '\n'), got.end());
    ASSERT_EQ(got, want) << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
  }
}

TEST(GdiShapes, RectangleFlipsEachPixelOfItsBoxOnceInXorMode) {
  struct Box {
    int l, t, r, b;
  };
  // 1 x 1, one pixel wide or high, 2 x 2, corners swapped, cut by the edges, the whole surface.
  const Box boxes[] = {{2, 2, 3, 3}, {2, 2, 3, 6}, {2, 2, 7, 3}, {2, 2, 4, 4},
                       {6, 5, 1, 1}, {-3, -2, 5, 4}, {0, 0, 8, 7}};
  const int pens[] = {PS_SOLID, PS_DASH, PS_NULL, PS_INSIDEFRAME};
  for (unsigned bpp : {32u, 1u})
    for (int style : pens)
      for (int width : {1, 2})
        for (const Box& box : boxes) {
          MemDC m(8, 7, bpp);
          Noise(*m.bmp, 3);
          const Bitmap before = *m.bmp;
          m->SelectObject(CreatePen(style, width, RGB(255, 255, 255)));
          m->SelectObject(CreateSolidBrush(RGB(255, 255, 255)));
          m->SetBkColor(RGB(255, 255, 255));
          m->SetROP2(R2_XORPEN);
          m->Rectangle(box.l, box.t, box.r, box.b);
          const int l = std::min(box.l, box.r), r = std::max(box.l, box.r);
          const int t = std::min(box.t, box.b), b = std::max(box.t, box.b);
          const int grow = style == PS_SOLID || style == PS_DASH ? width - 1 - (width - 1) / 2 : 0;
          const int shrink = style == PS_SOLID || style == PS_DASH ? (width - 1) / 2 : 0;
          for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 8; ++x) {
              // A wide pen straddles the border (solid and dashed draw solid when wide).
              const bool inBox = x >= l && x < r && y >= t && y < b;
              const bool inGrown = x >= l - shrink && x < r + grow && y >= t - shrink && y < b + grow;
              if (inBox) {
                ASSERT_NE(m->GetPixel(x, y), before.GetPixel(x, y))
                    << bpp << " bpp, style " << style << " width " << width << " box " << box.l << "," << box.t
                    << "," << box.r << "," << box.b << " pixel " << x << "," << y;
              } else if (!inGrown) {
                ASSERT_EQ(m->GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
              }
            }
          m->Rectangle(box.l, box.t, box.r, box.b);
          for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(m->GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
        }
}

// The ellipse rows stepped from row to row agree with the exact per-row rule for
// boxes from 1 pixel to the largest, flat and tall ones, odd and even sizes, and
// row ranges that start or end anywhere inside or outside the box.
TEST(GdiShapes, SteppedEllipseRowsMatchTheExactRowRule) {
  std::mt19937_64 rng(7);
  auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
  const int64_t sizes[] = {1, 2, 3, 4, 5, 17, 64, 101, 1000, 65536, 1 << 20, int64_t{1} << 24};
  std::vector<px::gdi::shapes::RowSpan> rows;
  for (int k = 0; k < 3000; ++k) {
    const int64_t w = k < 144 ? sizes[k % 12] : pick(1, k % 5 == 0 ? int64_t{1} << 24 : 300);
    const int64_t h = k < 144 ? sizes[k / 12] : pick(1, k % 7 == 0 ? int64_t{1} << 24 : 300);
    const int64_t l = pick(-1000, 1000), t = pick(-1000, 1000);
    const px::gdi::shapes::EllipseBox box{l, t, l + w, t + h};
    // A window of at most 400 rows somewhere over the box (its whole height when small).
    const int64_t ya = h <= 400 && k % 2 == 0 ? t - 1 : pick(t - 3, t + h), yb = std::min(ya + pick(0, 400), t + h + 3);
    px::gdi::shapes::EllipseRows(box, ya, yb, rows);
    ASSERT_EQ(rows.size(), static_cast<size_t>(std::max<int64_t>(yb - ya, 0)));
    for (int64_t y = ya; y < yb; ++y) {
      int64_t x0 = 0, x1 = 0;
      const bool inside = px::gdi::shapes::EllipseRowSpan(box, y, x0, x1);
      const auto& r = rows[static_cast<size_t>(y - ya)];
      ASSERT_EQ(inside, r.x1 > r.x0) << w << " x " << h << " row " << y - t;
      if (inside) {
        ASSERT_TRUE(r.x0 == x0 && r.x1 == x1) << w << " x " << h << " row " << y - t;
      }
    }
  }
}

// Dashed ellipses and arcs counted along the angle: the outline pixels (pixels of the
// ellipse with a 4-neighbour outside it), ordered by their angle from the start angle
// (row order among equal angles), get the pattern from position 0; gaps take the
// background colour. Boxes from one pixel to flat, tall and large ones, partly off the
// surface (the count includes the pixels off it), full outlines and arcs.
TEST(GdiShapes, DashedEllipsesAndArcsFollowTheAngleOrder) {
  constexpr int kW = 48, kH = 40;
  constexpr double kTwoPi = 2 * 3.14159265358979323846;
  std::mt19937 rng(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto norm = [&](double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
  };
  const bool dot[6] = {true, true, true, false, false, false};  // PS_DOT: 3 on, 3 off
  for (int k = 0; k < 600; ++k) {
    const int64_t w = k % 3 == 0 ? pick(1, 6) : pick(1, k % 7 == 0 ? 300 : 60);
    const int64_t h = k % 5 == 0 ? pick(1, 6) : pick(1, k % 11 == 0 ? 300 : 60);
    const int64_t l = pick(-20, kW) - w / 2, t = pick(-20, kH) - h / 2;
    const bool arc = k % 2 == 1;
    const double a0 = arc ? pick(0, 6283) / 1000.0 : 0.0;
    const double a1 = arc ? pick(0, 6283) / 1000.0 : 0.0;
    MemDC m(kW, kH);
    m->SelectObject(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    m->SelectObject(CreateHollowBrush());
    m->SetBkColor(RGB(255, 0, 0));
    if (arc)
      m->ArcAngles(static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(l + w),
                   static_cast<int32_t>(t + h), a0, a1);
    else
      m->Ellipse(static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(l + w),
                 static_cast<int32_t>(t + h));
    // The rule, pixel by pixel.
    auto inside = [&](int64_t x, int64_t y) {
      if (x < l || x >= l + w || y < t || y >= t + h) return false;
      const __int128 X2 = 2 * x + 1 - (2 * l + w), Y2 = 2 * y + 1 - (2 * t + h);
      return X2 * X2 * h * h + Y2 * Y2 * w * w <= static_cast<__int128>(w) * w * h * h;
    };
    struct Px {
      int64_t x, y;
      double rel;
    };
    std::vector<Px> outline;
    double sweep = norm(a1) - norm(a0);
    if (sweep <= 0) sweep += kTwoPi;
    for (int64_t y = t; y < t + h; ++y)
      for (int64_t x = l; x < l + w; ++x) {
        if (!inside(x, y) || (inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1))) continue;
        const double X2 = static_cast<double>(2 * x + 1 - (2 * l + w)), Y2 = static_cast<double>(2 * y + 1 - (2 * t + h));
        const double rel = norm(std::atan2(-Y2, X2) - norm(a0));
        if (arc && rel > sweep) continue;
        outline.push_back({x, y, rel});
      }
    std::stable_sort(outline.begin(), outline.end(), [](const Px& a, const Px& b) { return a.rel < b.rel; });
    std::vector<COLORREF> want(kW * kH, RGB(255, 255, 255));
    for (size_t i = 0; i < outline.size(); ++i) {
      const Px& p = outline[i];
      if (p.x >= 0 && p.x < kW && p.y >= 0 && p.y < kH)
        want[static_cast<size_t>(p.y * kW + p.x)] = dot[i % 6] ? RGB(0, 0, 0) : RGB(255, 0, 0);
    }
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(m.bmp->GetPixel(x, y), want[static_cast<size_t>(y * kW + x)])
            << (arc ? "arc " : "ellipse ") << w << " x " << h << " at " << l << ", " << t << " pixel " << x << ", " << y;
  }
}

}  // namespace test_gdi_fast_draw

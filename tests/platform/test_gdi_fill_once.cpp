// Rectangles draw every pixel of their box exactly once, whether the call
// keeps per-pixel marks (wide pens, degenerate boxes) or fills whole runs.
#include <gtest/gtest.h>

#include "gdi_test_util.h"

using namespace gdi_test;

// Two XOR calls per case: the first must flip every pixel of the box and nothing outside the pen's
// reach. A pixel written twice by one call would end at its old value and fail the inequality
// check, so passing shows each box pixel was drawn exactly once.
TEST(GdiShapes, RectangleFlipsEachPixelOfItsBoxOnceInXorMode) {
  struct Box {
    int l, t, r, b;
  };
  // Cases: one pixel, a one-wide column and row, 2x2, corners given in reverse (normalised by the
  // min/max below), a box cut by the top-left edge, and the whole 8x7 surface.
  const Box boxes[] = {{2, 2, 3, 3}, {2, 2, 3, 6}, {2, 2, 7, 3}, {2, 2, 4, 4}, {6, 5, 1, 1}, {-3, -2, 5, 4}, {0, 0, 8, 7}};
  const int pens[] = {PS_SOLID, PS_DASH, PS_NULL, PS_INSIDEFRAME};
  for (unsigned bpp : {32u, 1u})
    for (int style : pens)
      for (int width : {1, 2})
        for (const Box& box : boxes) {
          MemDC m(8, 7, bpp);
          Noise(*m.bmp, 3);
          const Bitmap before = *m.bmp;
          // White pen, brush and background under R2_XORPEN change any pixel they touch on both
          // depths, including dash gaps filled with the background colour.
          m->SelectObject(CreatePen(style, width, RGB(255, 255, 255)));
          m->SelectObject(CreateSolidBrush(RGB(255, 255, 255)));
          m->SetBkColor(RGB(255, 255, 255));
          m->SetROP2(R2_XORPEN);
          m->Rectangle(box.l, box.t, box.r, box.b);
          const int l = std::min(box.l, box.r), r = std::max(box.l, box.r);
          const int t = std::min(box.t, box.b), b = std::max(box.t, box.b);
          // A wide solid or dashed pen spreads past the box: width 2 gives grow 1 and shrink 0, so
          // one extra column and row at the right and bottom are left unchecked; width 1 gives 0
          // and 0.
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
                // Pixels outside even the grown box must be untouched.
                ASSERT_EQ(m->GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
              }
            }
          // Drawing again XORs the same pixels back, so the whole bitmap must return to its first
          // state, including the ring the wide pen touched.
          m->Rectangle(box.l, box.t, box.r, box.b);
          for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(m->GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
        }
}

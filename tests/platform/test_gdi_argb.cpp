// Stretching ARGB pictures onto a device context: StretchBlt's nearest-pixel
// rule, alpha blending, clipping and pixels beyond the picture.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/Argb.h"
#include "gdi_test_util.h"

namespace test_gdi_argb {

using namespace gdi_test;

namespace {

// A w x h picture of distinct opaque colours.
std::vector<uint32_t> Picture(int w, int h) {
  std::vector<uint32_t> v(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v[static_cast<size_t>(y * w + x)] = 0xFF000000u | uint32_t(x * 16 + 1) << 16 | uint32_t(y * 16 + 1) << 8 | 0x33;
  return v;
}

}  // namespace

TEST(GdiArgb, OpaquePictureGivesStretchBltPixels) {
  const int sw = 7, sh = 5;
  std::vector<uint32_t> pic = Picture(sw, sh);
  MemDC src(sw, sh);
  std::copy(pic.begin(), pic.end(), src->bitmap().Bits32());
  struct Case {
    int x, y, w, h, xs, ys, ws, hs;
  } cases[] = {
      {3, 2, 7, 5, 0, 0, 7, 5},      // same size
      {0, 0, 20, 13, 0, 0, 7, 5},    // enlarged
      {1, 1, 4, 3, 0, 0, 7, 5},      // reduced
      {-5, -3, 20, 13, 1, 1, 5, 4},  // clipped at the top-left, part of the source
      {25, 20, 20, 13, 0, 0, 7, 5},  // clipped at the bottom-right
      {2, 2, 10, 10, 0, 0, 14, 10},  // source reaching past the picture
  };
  for (const Case& c : cases) {
    MemDC a(32, 24), b(32, 24);
    Noise(a->bitmap());
    Noise(b->bitmap());
    ASSERT_TRUE(StretchArgb(*a, c.x, c.y, c.w, c.h, ArgbView{pic.data(), sw, sh}, c.xs, c.ys, c.ws, c.hs));
    ASSERT_TRUE(b->StretchBlt(c.x, c.y, c.w, c.h, &*src, c.xs, c.ys, c.ws, c.hs, SRCCOPY));
    EXPECT_EQ(Art(a->bitmap(), 0, 0, 32, 24), Art(b->bitmap(), 0, 0, 32, 24)) << c.x << "," << c.w << "," << c.ws;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 32; ++x)
        ASSERT_EQ(a->bitmap().GetPixel(x, y), b->bitmap().GetPixel(x, y)) << x << "," << y << " case " << c.x;
  }
}

TEST(GdiArgb, AlphaBlendsOverTheDestination) {
  MemDC d(4, 1);
  d->bitmap().Fill(RGB(255, 255, 255));
  const std::vector<uint32_t> pic = {0x80FF0000u, 0x00FF0000u, 0xFF0000FFu, 0x400000FFu};
  ASSERT_TRUE(StretchArgb(*d, 0, 0, 4, 1, ArgbView{pic.data(), 4, 1}, 0, 0, 4, 1));
  const COLORREF half = d->bitmap().GetPixel(0, 0);
  EXPECT_EQ(GetRValue(half), 255);
  EXPECT_NEAR(GetGValue(half), 127, 1);
  EXPECT_NEAR(GetBValue(half), 127, 1);
  EXPECT_EQ(d->bitmap().GetPixel(1, 0), RGB(255, 255, 255));  // alpha 0 leaves it
  EXPECT_EQ(d->bitmap().GetPixel(2, 0), RGB(0, 0, 255));
  const COLORREF quarter = d->bitmap().GetPixel(3, 0);
  EXPECT_EQ(GetBValue(quarter), 255);
  EXPECT_NEAR(GetRValue(quarter), 191, 1);
}

TEST(GdiArgb, RefusesWhatItCannotDraw) {
  MemDC d(4, 4), mono(4, 4, 1);
  const std::vector<uint32_t> pic(4, 0xFF123456u);
  EXPECT_FALSE(StretchArgb(*d, 0, 0, 0, 2, ArgbView{pic.data(), 2, 2}, 0, 0, 2, 2));
  EXPECT_FALSE(StretchArgb(*d, 0, 0, 2, 2, ArgbView{pic.data(), 2, 2}, 0, 0, -2, 2));
  EXPECT_FALSE(StretchArgb(*d, 0, 0, 2, 2, ArgbView{nullptr, 2, 2}, 0, 0, 2, 2));
  EXPECT_FALSE(StretchArgb(*mono, 0, 0, 2, 2, ArgbView{pic.data(), 2, 2}, 0, 0, 2, 2));
  // Far-away rectangles cost nothing and draw nothing.
  EXPECT_TRUE(StretchArgb(*d, 2147483000, -2147483000, 2147483647, 2147483647, ArgbView{pic.data(), 2, 2}, 0, 0, 2, 2));
}

}  // namespace test_gdi_argb

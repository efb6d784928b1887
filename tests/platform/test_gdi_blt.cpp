// Block and stretch transfers, colour conversion between depths, device
// context state, the canvas and PNG files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gdi_test_util.h"

namespace test_gdi_blt {

using namespace gdi_test;

namespace {

constexpr COLORREF kKey = RGB(100, 200, 100);

// The transparent copy built from a 1-bit mask: image copy, mask by the key
// colour, key pixels of the image blacked, then "and" the mask and "or" the image.
void TransparentCopy(DC& target, int x, int y, int w, int h, DC& source, int sw, int sh) {
  DCPtr screen = GetDC();
  const unsigned bpp = static_cast<unsigned>(screen->GetDeviceCaps(BITSPIXEL));
  MemDC a(sw, sh, bpp), m(sw, sh, 1), r(w, h, bpp), q(w, h, bpp);
  ASSERT_TRUE(a->BitBlt(0, 0, sw, sh, &source, 0, 0, SRCCOPY));
  m->SetBkColor(RGB(0, 0, 0));
  m->SetTextColor(RGB(255, 255, 255));
  ASSERT_TRUE(m->PatBlt(0, 0, sw, sh, BLACKNESS));
  a->SetBkColor(kKey);
  m->BitBlt(0, 0, sw, sh, &*a, 0, 0, SRCINVERT);
  a->SetBkColor(RGB(0, 0, 0));
  a->SetTextColor(RGB(255, 255, 255));
  a->BitBlt(0, 0, sw, sh, &*m, 0, 0, SRCAND);
  r->StretchBlt(0, 0, w, h, &*m, 0, 0, sw, sh, SRCCOPY);
  q->StretchBlt(0, 0, w, h, &*a, 0, 0, sw, sh, SRCCOPY);
  target.BitBlt(x, y, w, h, &*r, 0, 0, SRCAND);
  target.BitBlt(x, y, w, h, &*q, 0, 0, SRCPAINT);
}

}  // namespace

TEST(GdiBlt, TernaryOperations) {
  // Brush 0xF0, source 0xCC, destination 0xAA: the result byte is the operation's truth table.
  const DWORD rops[] = {SRCCOPY,     SRCPAINT,  SRCAND,     SRCINVERT, SRCERASE,  NOTSRCCOPY, NOTSRCERASE, MERGECOPY,
                        MERGEPAINT,  PATCOPY,   PATPAINT,   PATINVERT, DSTINVERT, BLACKNESS,  WHITENESS,   0x00B8074A};
  for (DWORD rop : rops) {
    MemDC src(1, 1), dst(1, 1);
    src.bmp->Fill(RGB(0xCC, 0xCC, 0xCC));
    dst.bmp->Fill(RGB(0xAA, 0xAA, 0xAA));
    dst->SelectObject(CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0)));
    EXPECT_TRUE(dst->BitBlt(0, 0, 1, 1, &*src, 0, 0, rop));
    const uint8_t t = RopTable(rop);
    EXPECT_EQ(dst->GetPixel(0, 0), RGB(t, t, t)) << std::hex << rop;
  }
  MemDC dst(1, 1);
  EXPECT_FALSE(dst->BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));  // a source is needed
  EXPECT_FALSE(dst->PatBlt(0, 0, 1, 1, SRCCOPY));
}

TEST(GdiBlt, ColourConversionBetweenDepths) {
  MemDC colour(4, 1), mono(4, 1, 1);
  const COLORREF row[] = {kKey, RGB(255, 0, 0), kKey, RGB(255, 255, 255)};
  for (int x = 0; x < 4; ++x) colour.bmp->SetPixel(x, 0, row[x]);
  colour->SetBkColor(kKey);  // colour -> 1 bit: the source's background colour becomes 1
  mono->BitBlt(0, 0, 4, 1, &*colour, 0, 0, SRCCOPY);
  EXPECT_EQ(Art(*mono.bmp, 0, 0, 4, 1), ".#.#");
  MemDC back(4, 1);  // 1 bit -> colour: 1 is the destination's background colour, 0 its text colour
  back->SetBkColor(RGB(0, 255, 0));
  back->SetTextColor(RGB(0, 0, 255));
  back->BitBlt(0, 0, 4, 1, &*mono, 0, 0, SRCCOPY);
  const COLORREF want[] = {RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(back->GetPixel(x, 0), want[x]) << x;
}

TEST(GdiBlt, TransparentCopyThroughAMask) {
  MemDC source(4, 4);
  Noise(*source.bmp, 7);
  for (int i = 0; i < 4; ++i) source.bmp->SetPixel(i, (i * 3) % 4, kKey);
  source.bmp->SetPixel(0, 3, RGB(0, 0, 0));  // black stays opaque
  MemDC target(8, 8);
  Noise(*target.bmp, 99);
  const Bitmap before = *target.bmp;
  TransparentCopy(*target, 2, 3, 4, 4, *source, 4, 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 7;
      const COLORREF s = inside ? source->GetPixel(x - 2, y - 3) : 0;
      const COLORREF want = inside && s != kKey ? s : before.GetPixel(x, y);
      EXPECT_EQ(target->GetPixel(x, y), want) << x << "," << y;
    }
}

TEST(GdiBlt, StretchingMapsEachSourcePixelToTwoByTwo) {
  MemDC source(8, 16);
  Noise(*source.bmp, 3);
  source.bmp->SetPixel(5, 9, kKey);
  MemDC plain(16, 32);
  plain->StretchBlt(0, 0, 16, 32, &*source, 0, 0, 8, 16, SRCCOPY);
  MemDC keyed(16, 32);
  Noise(*keyed.bmp, 5);
  const Bitmap before = *keyed.bmp;
  TransparentCopy(*keyed, 0, 0, 16, 32, *source, 8, 16);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) {
      const COLORREF s = source->GetPixel(x / 2, y / 2);
      ASSERT_EQ(plain->GetPixel(x, y), s) << x << "," << y;
      ASSERT_EQ(keyed->GetPixel(x, y), s == kKey ? before.GetPixel(x, y) : s) << x << "," << y;
    }
}

TEST(GdiBlt, ShrinkMirrorOverlapAndOutsideSource) {
  MemDC src(16, 1);
  for (int x = 0; x < 16; ++x) src.bmp->SetPixel(x, 0, RGB(x, 0, 0));
  MemDC dst(8, 1);
  dst->StretchBlt(0, 0, 8, 1, &*src, 0, 0, 16, 1, SRCCOPY);  // pixel i takes source 2i + 1
  for (int x = 0; x < 8; ++x) EXPECT_EQ(dst->GetPixel(x, 0), RGB(2 * x + 1, 0, 0));
  dst->StretchBlt(4, 0, -4, 1, &*src, 0, 0, 4, 1, SRCCOPY);  // negative width: mirrored into 0..3
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dst->GetPixel(x, 0), RGB(3 - x, 0, 0));
  src->BitBlt(1, 0, 15, 1, &*src, 0, 0, SRCCOPY);  // overlapping copy reads the old pixels
  for (int x = 1; x < 16; ++x) EXPECT_EQ(src->GetPixel(x, 0), RGB(x - 1, 0, 0));
  MemDC out(4, 1);  // where the source rectangle leaves the source, the destination is left alone
  out->BitBlt(0, 0, 4, 1, &*src, 14, 0, SRCCOPY);
  EXPECT_EQ(out->GetPixel(0, 0), RGB(13, 0, 0));
  EXPECT_EQ(out->GetPixel(2, 0), RGB(255, 255, 255));
}

TEST(GdiBlt, StretchModes) {
  MemDC dc(1, 1);
  EXPECT_EQ(GetStretchBltMode(*dc), COLORONCOLOR);  // a new context keeps the nearest pixel
  EXPECT_EQ(SetStretchBltMode(*dc, BLACKONWHITE), COLORONCOLOR);
  EXPECT_EQ(SetStretchBltMode(*dc, 7), 0);
  EXPECT_EQ(GetStretchBltMode(*dc), BLACKONWHITE);

  // A white page with one black row and one black column that the nearest pixel drops.
  MemDC page(641, 336);
  page.bmp->Fill(RGB(255, 255, 255));
  for (int x = 0; x < 641; ++x) page.bmp->SetPixel(x, 100, RGB(0, 0, 0));
  for (int y = 0; y < 336; ++y) page.bmp->SetPixel(300, y, RGB(0, 0, 0));
  auto shrink = [&](int mode) {
    auto out = std::make_unique<MemDC>(96, 50);
    SetStretchBltMode(**out, mode);
    (*out)->StretchBlt(0, 0, 96, 50, &*page, 0, 0, 641, 336, SRCCOPY);
    return out;
  };
  const auto kept = shrink(BLACKONWHITE);
  // Source rows 100 .. 106 join into destination row 15, columns 300 .. 306 into column 45.
  for (int x = 0; x < 96; ++x) EXPECT_EQ((*kept)->GetPixel(x, 15), RGB(0, 0, 0)) << x;
  for (int y = 0; y < 50; ++y) EXPECT_EQ((*kept)->GetPixel(45, y), RGB(0, 0, 0)) << y;
  EXPECT_EQ((*kept)->GetPixel(10, 10), RGB(255, 255, 255));
  EXPECT_EQ((*kept)->GetPixel(43, 13), RGB(255, 255, 255));
  // COLORONCOLOR: the landed nearest-pixel rule, pixel for pixel.
  const auto nearest = shrink(COLORONCOLOR);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 96; ++x) {
      const int sx = (2 * x + 1) * 641 / 192, sy = (2 * y + 1) * 336 / 100;
      ASSERT_EQ((*nearest)->GetPixel(x, y), page->GetPixel(sx, sy)) << x << "," << y;
    }

  // The AND of colours along one shrinking axis; the other axis grows by the nearest pixel.
  MemDC bands(4, 1);
  const COLORREF c[] = {RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0xFF, 0x81), RGB(1, 2, 3), RGB(255, 255, 255)};
  for (int x = 0; x < 4; ++x) bands.bmp->SetPixel(x, 0, c[x]);
  MemDC two(2, 3);
  SetStretchBltMode(*two, BLACKONWHITE);
  two->StretchBlt(0, 0, 2, 3, &*bands, 0, 0, 4, 1, SRCCOPY);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(two->GetPixel(0, y), RGB(0x30, 0x0F, 0x81));
    EXPECT_EQ(two->GetPixel(1, y), RGB(1, 2, 3));
  }
  // Mirrored: the groups are taken from the other end.
  two->StretchBlt(2, 0, -2, 1, &*bands, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(two->GetPixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(two->GetPixel(1, 0), RGB(0x30, 0x0F, 0x81));

  // Enlarging gives the same pixels in both modes.
  MemDC source(8, 16);
  Noise(*source.bmp, 7);
  MemDC a(16, 32), b(16, 32);
  SetStretchBltMode(*a, BLACKONWHITE);
  a->StretchBlt(0, 0, 16, 32, &*source, 0, 0, 8, 16, SRCCOPY);
  b->StretchBlt(0, 0, 16, 32, &*source, 0, 0, 8, 16, SRCCOPY);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(a->GetPixel(x, y), b->GetPixel(x, y)) << x << "," << y;

  // A source rectangle partly outside the bitmap: groups wholly outside leave the destination alone.
  MemDC edge(2, 1);
  edge.bmp->Fill(RGB(9, 9, 9));
  SetStretchBltMode(*edge, BLACKONWHITE);
  edge->StretchBlt(0, 0, 2, 1, &*bands, 2, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(edge->GetPixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(edge->GetPixel(1, 0), RGB(9, 9, 9));
}

TEST(GdiDc, ObjectsAndState) {
  DCPtr dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(dc->GetDeviceCaps(BITSPIXEL), 1);  // a new memory context holds a 1x1 black-and-white bitmap
  HBITMAP bmp = CreateBitmap(5, 4, 1, 32);
  HBITMAP previous = dc->SelectObject(bmp);
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous->Width(), 1);
  EXPECT_EQ(dc->SelectObject(previous), bmp);
  EXPECT_FALSE(dc->SelectObject(HBITMAP{}));
  DCPtr screen = GetDC();
  EXPECT_EQ(screen->GetDeviceCaps(BITSPIXEL), 32);
  EXPECT_FALSE(screen->SelectObject(bmp));
  EXPECT_EQ(CreateCompatibleBitmap(*screen, 3, 3)->BitsPerPixel(), 32);
  EXPECT_EQ(dc->SetMapMode(2), 0);
  EXPECT_EQ(dc->SetMapMode(MM_TEXT), MM_TEXT);
  EXPECT_EQ(dc->SetBkColor(RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(dc->SetTextColor(RGB(4, 5, 6)), RGB(0, 0, 0));
  EXPECT_EQ(dc->SetROP2(0), 0);
  EXPECT_EQ(dc->SetROP2(R2_XORPEN), R2_COPYPEN);
  // Bitmaps that cannot exist are refused.
  EXPECT_FALSE(CreateBitmap(0, 4, 1, 32));
  EXPECT_FALSE(CreateBitmap(4, -1, 1, 1));
  EXPECT_FALSE(CreateBitmap(4, 4, 1, 8));
  EXPECT_FALSE(CreateBitmap(4, 4, 2, 32));
  EXPECT_FALSE(CreateBitmap(1 << 14, 1 << 13, 1, 32));
}

// Squares about whole-unit points leave the pixels and current point of Boxes
// with the same corners, on every scale: one unit a pixel with the origin
// moved by whole units (the integer road), a half-unit origin, a zoomed scale,
// boxes cut by the edges, half sides 3 and 0, a negative half side.
TEST(GdiCanvas, SquaresAsBoxes) {
  std::vector<Point> centres;
  for (int k = 0; k < 90; ++k) centres.push_back({-2 + (k * 5) % 44, -3 + (k * 11) % 37});
  centres.push_back(centres[4]);
  struct Scale {
    double left, top, width, height;
  };
  for (const Scale sc : {Scale{0, 0, 40, 30}, Scale{-13, 7, 40, 30}, Scale{0.5, 0, 40, 30}, Scale{2, 3, 20, 15},
                         Scale{0, 0, 80, 30}})
    for (const int32_t half : {3, 0, -2}) {
      Canvas a(40, 30), b(40, 30);
      for (Canvas* c : {&a, &b}) {
        c->SetScaleLeft(sc.left);
        c->SetScaleTop(sc.top);
        c->SetScaleWidth(sc.width);
        c->SetScaleHeight(sc.height);
        c->SetFillStyle(vbFSSolid);
        c->SetForeColor(RGB(255, 255, 255));
        c->SetFillColor(RGB(0, 120, 215));
      }
      std::vector<std::array<double, 4>> boxes;
      for (const Point& p : centres)
        boxes.push_back({static_cast<double>(p.x - half), static_cast<double>(p.y - half),
                         static_cast<double>(p.x + half), static_cast<double>(p.y + half)});
      a.Boxes(boxes.data(), boxes.size());
      b.Squares(centres.data(), centres.size(), half);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
          ASSERT_EQ(a.Image().GetPixel(x, y), b.Image().GetPixel(x, y))
              << sc.left << " " << sc.width << " " << half << " at " << x << "," << y;
      EXPECT_EQ(a.CurrentX(), b.CurrentX());
      EXPECT_EQ(a.CurrentY(), b.CurrentY());
    }
}

TEST(GdiCanvas, ScaleBoxesAndDeviceContext) {
  Canvas c(8, 8);
  c.SetScaleLeft(100);
  c.SetScaleTop(50);
  c.PSet(101, 52, RGB(0, 0, 0));
  EXPECT_EQ(c.Image().GetPixel(1, 2), RGB(0, 0, 0));
  EXPECT_EQ(c.Point(101, 52), RGB(0, 0, 0));
  EXPECT_EQ(c.Point(99, 50), CLR_INVALID);
  EXPECT_EQ(c.PixelX(100.5), 0);  // halves to even
  EXPECT_EQ(c.PixelX(101.5), 2);
  c.SetScaleLeft(0);
  c.SetScaleTop(0);
  c.Cls();
  EXPECT_EQ(c.CurrentX(), 0);

  c.Line(1, 1, 4, 3, std::nullopt, LineForm::Box);  // both corners included
  EXPECT_EQ(Art(c.Image(), 0, 0, 6, 5), "......\n.####.\n.#..#.\n.####.\n......");
  EXPECT_EQ(c.CurrentX(), 4);
  c.Cls();
  c.Line(2, 3, 2, 1, std::nullopt, LineForm::Box);  // zero width: a line with both ends
  EXPECT_EQ(Art(c.Image(), 0, 0, 6, 5), "......\n..#...\n..#...\n..#...\n......");
  c.Cls();
  c.Line(4, 3, 1, 1, RGB(0, 0, 0), LineForm::FilledBox);  // filled whatever the fill style
  EXPECT_EQ(Art(c.Image(), 0, 0, 6, 5), "......\n.####.\n.####.\n.####.\n......");

  // Wide borders: inside-frame keeps the pen inside the box, solid straddles the corners.
  c.Cls();
  c.SetDrawWidth(2);
  c.SetDrawStyle(vbInsideSolid);
  c.Line(0, 0, 5, 5, std::nullopt, LineForm::Box);
  EXPECT_EQ(Art(c.Image(), 0, 0, 8, 7),
            "######..\n######..\n##..##..\n##..##..\n######..\n######..\n........");
  c.Cls();
  c.SetDrawStyle(vbSolid);
  c.Line(0, 0, 5, 5, std::nullopt, LineForm::Box);
  EXPECT_EQ(Art(c.Image(), 0, 0, 8, 7),
            "#######.\n#######.\n##...##.\n##...##.\n##...##.\n#######.\n#######.");

  // Direct calls on the device context draw with the properties.
  c.Cls();
  c.SetDrawWidth(1);
  c.SetForeColor(RGB(255, 0, 0));
  c.SetFillColor(RGB(0, 0, 0));
  c.SetFillStyle(vbFSSolid);
  const Point tri[] = {{0, 0}, {7, 0}, {0, 7}};
  c.hDC().Polygon(tri, 3);
  EXPECT_EQ(c.Point(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(c.Point(2, 2), RGB(0, 0, 0));
  c.SetDrawMode(R2_XORPEN);
  c.hDC().Polygon(tri, 3);
  EXPECT_EQ(c.Point(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(c.hDC().GetROP2(), R2_XORPEN);

  // Resizing keeps the pixels that stay; the new ones take the back colour.
  c.SetBackColor(RGB(0, 0, 255));
  c.Resize(10, 3);
  EXPECT_EQ(c.ScaleWidth(), 10);
  EXPECT_EQ(c.Point(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(c.Point(9, 0), RGB(0, 0, 255));
  EXPECT_EQ(c.Point(2, 5), CLR_INVALID);

  // System colour values stand for their colour; other high bytes are dropped.
  Canvas h(7, 7);
  const std::pair<COLORREF, COLORREF> colours[] = {{0x8000000Du, RGB(0, 120, 215)},
                                                   {0x80000005u, RGB(255, 255, 255)},
                                                   {0x80000012u, RGB(0, 0, 0)},
                                                   {0x800000FFu, RGB(255, 0, 0)},
                                                   {0x12345678u, 0x345678u}};
  for (const auto& [value, colour] : colours) {
    h.SetFillColor(value);
    EXPECT_EQ(h.FillColor(), colour) << std::hex << value;
  }
  h.SetFillStyle(vbFSSolid);
  h.SetFillColor(0x8000000Du);  // a selection handle: white outline around the highlight colour
  h.Line(1, 1, 5, 5, RGB(255, 255, 255), LineForm::Box);
  EXPECT_EQ(h.Point(3, 3), RGB(0, 120, 215));
  EXPECT_EQ(h.Point(1, 5), RGB(255, 255, 255));
}

TEST(GdiPng, RoundTripAndBadFiles) {
  const std::filesystem::path dir = PX_TEST_OUTPUT_DIR;
  HBITMAP colour = CreateBitmap(13, 7, 1, 32);
  Noise(*colour);
  ASSERT_EQ(WritePng(*colour, dir / "gdi_colour.png"), PngResult::Ok);
  HBITMAP back;
  ASSERT_EQ(ReadPng(dir / "gdi_colour.png", back), PngResult::Ok);
  ASSERT_EQ(back->Width(), 13);
  for (int i = 0; i < 13 * 7; ++i) ASSERT_EQ(back->Bits32()[i], colour->Bits32()[i]);

  HBITMAP mono = CreateBitmap(3, 2, 1, 1);
  mono->SetPixel(1, 1, RGB(255, 255, 255));
  ASSERT_EQ(WritePng(*mono, dir / "gdi_mono.png"), PngResult::Ok);
  ASSERT_EQ(ReadPng(dir / "gdi_mono.png", back), PngResult::Ok);
  EXPECT_EQ(Art(*back, 0, 0, 3, 2), "###\n#.#");

  EXPECT_EQ(ReadPng(dir / "missing.png", back), PngResult::OpenFailed);
  EXPECT_FALSE(back);
  std::string bytes;
  {
    std::ifstream in(dir / "gdi_colour.png", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(data[24], 8);  // 8 bits a channel,
  EXPECT_EQ(data[25], 2);  // RGB without alpha
  EXPECT_EQ(ReadPngMemory(data, bytes.size() / 2, back), PngResult::NotPng);  // truncated
  EXPECT_EQ(ReadPngMemory(data + 1, bytes.size() - 1, back), PngResult::NotPng);
  EXPECT_EQ(WritePng(*colour, dir / "no such folder" / "x.png"), PngResult::WriteFailed);
  // The bytes made in memory are the file's bytes.
  std::string memory;
  ASSERT_EQ(WritePngMemory(*colour, memory), PngResult::Ok);
  EXPECT_EQ(memory, bytes);
  ASSERT_EQ(WritePngMemory(*mono, memory), PngResult::Ok);
  ASSERT_EQ(ReadPngMemory(reinterpret_cast<const uint8_t*>(memory.data()), memory.size(), back), PngResult::Ok);
  EXPECT_EQ(Art(*back, 0, 0, 3, 2), "###\n#.#");
}

// HALFTONE averages the block of source pixels of each destination pixel on a
// shrinking 32-bit axis; growing axes, other modes and 1-bit transfers keep
// the nearest pixel.
TEST(GdiBlt, HalftoneStretchAveragesShrinkingAxes) {
  DCPtr dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetStretchBltMode(*dc), COLORONCOLOR);
  EXPECT_EQ(SetStretchBltMode(*dc, HALFTONE), COLORONCOLOR);
  EXPECT_EQ(SetStretchBltMode(*dc, 0), 0);
  EXPECT_EQ(SetStretchBltMode(*dc, 5), 0);
  EXPECT_EQ(GetStretchBltMode(*dc), HALFTONE);

  // 7 source pixels onto 3: blocks 0..1, 2..3, 4..6 (floor(i * 7 / 3)).
  MemDC src(7, 1);
  const int v[7] = {0, 10, 20, 31, 40, 50, 61};
  for (int x = 0; x < 7; ++x) src.bmp->SetPixel(x, 0, RGB(v[x], 255 - v[x], 0));
  struct Caso {
    int mode;
    int w;  // destination width; negative mirrors
    std::vector<int> red;
  };
  const Caso casos[] = {
      {HALFTONE, 3, {5, 26, 50}},          // (0 + 10 + 1) / 2, (20 + 31 + 1) / 2, (40 + 50 + 61 + 1) / 3
      {HALFTONE, -3, {50, 26, 5}},         // mirrored blocks
      {COLORONCOLOR, 3, {10, 31, 50}},     // nearest: floor((2i + 1) * 7 / 6)
      {HALFTONE, 14, {0, 0, 10, 10, 20}},  // growing: nearest as before
  };
  for (const Caso& c : casos) {
    const int n = c.w < 0 ? -c.w : c.w;
    MemDC dst(n, 1);
    SetStretchBltMode(*dst, c.mode);
    ASSERT_TRUE(dst->StretchBlt(c.w < 0 ? n : 0, 0, c.w, 1, &*src, 0, 0, 7, 1, SRCCOPY));
    for (size_t i = 0; i < c.red.size(); ++i) {
      EXPECT_EQ(GetRValue(dst->GetPixel(static_cast<int>(i), 0)), c.red[i]) << c.mode << " " << c.w << " " << i;
      EXPECT_EQ(GetGValue(dst->GetPixel(static_cast<int>(i), 0)), 255 - c.red[i] + (c.red[i] == 26 ? 1 : 0))
          << c.mode << " " << c.w << " " << i;
    }
  }

  // Both axes: a 4 x 4 block of one white pixel and 15 black ones, and the
  // ternary operation applied to the mean.
  MemDC blk(4, 4);
  blk->PatBlt(0, 0, 4, 4, BLACKNESS);
  blk.bmp->SetPixel(3, 3, RGB(255, 255, 255));
  MemDC one(1, 1);
  SetStretchBltMode(*one, HALFTONE);
  one->StretchBlt(0, 0, 1, 1, &*blk, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(one->GetPixel(0, 0), RGB(16, 16, 16));  // (255 + 8) / 16
  one.bmp->SetPixel(0, 0, RGB(0xF0, 0x0F, 0xFF));
  one->StretchBlt(0, 0, 1, 1, &*blk, 0, 0, 4, 4, SRCINVERT);
  EXPECT_EQ(one->GetPixel(0, 0), RGB(0xF0 ^ 16, 0x0F ^ 16, 0xFF ^ 16));

  // A 1-bit destination keeps the default rule.
  MemDC mono(1, 1, 1);
  SetStretchBltMode(*mono, HALFTONE);
  mono->SetBkColor(RGB(255, 255, 255));
  mono->StretchBlt(0, 0, 1, 1, &*blk, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(mono->GetPixel(0, 0), blk->GetPixel(2, 2) == RGB(255, 255, 255) ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

}  // namespace test_gdi_blt

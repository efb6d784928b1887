// Recorded pixel operations done again: the same pixels as drawing the calls
// again on any content, moved as the calls moved, refused where the record
// cannot stand for the calls; primitives that skip their pixels keep their state
// and are recorded as calls.
#include <gtest/gtest.h>

#include <vector>

#include "gdi_test_util.h"

namespace test_gdi_record {

using namespace gdi_test;

namespace {

std::vector<uint32_t> Pixels(const Bitmap& b) { return {b.Bits32(), b.Bits32() + size_t(b.Width()) * b.Height()}; }

// Overlapping and clipped calls of every primitive, in the binary operation.
void Draw(DC& dc, int rop, int dx = 0, int dy = 0) {
  dc.SetROP2(rop);
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(RGB(10, 200, 30));
  dc.SelectObject(CreatePen(PS_SOLID, 1, RGB(200, 40, 90)));
  dc.SelectObject(CreateSolidBrush(RGB(30, 60, 250)));
  const Point zig[] = {{-5 + dx, 3 + dy}, {20 + dx, 9 + dy}, {4 + dx, 15 + dy}, {30 + dx, 2 + dy}, {12 + dx, 30 + dy},
                       {4 + dx, 15 + dy}};
  dc.Polyline(zig, 6);
  const Point tri[] = {{10 + dx, 5 + dy}, {38 + dx, 20 + dy}, {2 + dx, 28 + dy}};
  dc.Polygon(tri, 3);
  dc.Ellipse(25 + dx, -4 + dy, 47 + dx, 14 + dy);
  dc.SelectObject(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
  dc.Arc(5 + dx, 8 + dy, 35 + dx, 33 + dy, 40 + dx, 0 + dy, 0 + dx, 40 + dy);
  dc.SelectObject(CreatePen(PS_SOLID, 3, RGB(90, 90, 0)));
  dc.Rectangle(14 + dx, 12 + dy, 31 + dx, 26 + dy);
  dc.MoveToEx(0 + dx, 20 + dy);
  dc.LineTo(41 + dx, 35 + dy);
  const Rect boxes[] = {{3 + dx, 3 + dy, 9 + dx, 9 + dy}, {6 + dx, 6 + dy, 12 + dx, 12 + dy}};
  dc.SelectObject(CreatePen(PS_SOLID, 1, RGB(255, 255, 0)));
  dc.Rectangles(boxes, 2);
}

}  // namespace

TEST(GdiRecord, ReplayChangesThePixelsAsDrawingAgainWhateverTheBitmapHolds) {
  for (const int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT, R2_COPYPEN, R2_MERGEPEN, R2_MERGEPENNOT}) {
    SCOPED_TRACE(rop);
    MemDC a(40, 32), b(40, 32);
    Noise(*a.bmp, 1);
    PixelRecord r;
    a->Record(&r);
    Draw(*a, rop);
    a->Record(nullptr);
    Noise(*a.bmp, 2);  // other content: the operations read it as the calls would
    Noise(*b.bmp, 2);
    ASSERT_TRUE(a->Replay(r, 0, r.Size()));
    Draw(*b, rop);
    EXPECT_EQ(Pixels(*a.bmp), Pixels(*b.bmp));
  }
}

TEST(GdiRecord, ReplayMovedIsTheCallsMoved) {
  // The calls cut by no edge either way: recorded at (0, 0), done again moved by (dx, dy);
  // moved pixels off the bitmap refuse it.
  struct Case {
    int dx, dy;
    bool done;
  };
  for (const Case k : {Case{3, -2, true}, Case{-1, 7, true}, Case{0, 0, true}, Case{0, 20, false}, Case{0, -40, false}}) {
    SCOPED_TRACE(std::to_string(k.dx) + "," + std::to_string(k.dy));
    MemDC a(64, 48), b(64, 48), c(64, 48);
    auto calls = [](DC& dc, int dx, int dy) {
      dc.SetROP2(R2_XORPEN);
      dc.SelectObject(CreatePen(PS_SOLID, 1, RGB(200, 40, 90)));
      dc.SelectObject(CreateHollowBrush());
      const Point zig[] = {{10 + dx, 12 + dy}, {30 + dx, 14 + dy}, {14 + dx, 30 + dy}, {40 + dx, 10 + dy},
                           {22 + dx, 40 + dy}, {14 + dx, 30 + dy}};
      dc.Polyline(zig, 6);
      const Point tri[] = {{20 + dx, 15 + dy}, {48 + dx, 30 + dy}, {12 + dx, 38 + dy}};
      dc.Polygon(tri, 3);
    };
    PixelRecord r;
    a->Record(&r);
    calls(*a, 0, 0);
    a->Record(nullptr);
    Noise(*a.bmp, 5);
    Noise(*b.bmp, 5);
    PixelRecord moved;
    a->Record(&moved);
    EXPECT_EQ(a->Replay(r, 0, r.Size(), k.dx, k.dy), k.done);
    a->Record(nullptr);
    if (k.done) calls(*b, k.dx, k.dy);
    EXPECT_EQ(Pixels(*a.bmp), Pixels(*b.bmp));
    if (!k.done) continue;
    // Recorded while done again: the moved record stands for the moved calls.
    Noise(*c.bmp, 6);
    EXPECT_EQ(moved.Size(), r.Size());
    ASSERT_TRUE(c->Replay(moved, 0, moved.Size()) == false);  // made on a's bitmap
    Noise(*a.bmp, 6);
    ASSERT_TRUE(a->Replay(moved, 0, moved.Size()));
    calls(*c, k.dx, k.dy);
    EXPECT_EQ(Pixels(*a.bmp), Pixels(*c.bmp));
  }
}

TEST(GdiRecord, ReplayRefusesARecordThatCannotStandForTheCalls) {
  MemDC a(20, 20), b(20, 20);
  auto line = [](DC& dc) {
    dc.SetROP2(R2_XORPEN);
    dc.MoveToEx(1, 1);
    dc.LineTo(15, 9);
  };
  PixelRecord r;
  a->Record(&r);
  line(*a);
  EXPECT_FALSE(a->Replay(r, 0, r.Size()));  // the record being recorded
  a->Record(nullptr);
  const auto before = Pixels(*b.bmp);
  EXPECT_FALSE(b->Replay(r, 0, r.Size()));  // another bitmap
  EXPECT_EQ(Pixels(*b.bmp), before);
  EXPECT_FALSE(a->Replay(r, 0, r.Size() + 1));
  EXPECT_TRUE(a->Replay(r, 2, 2));
  // A pixel written outside the primitives while recording.
  for (int way = 0; way < 3; ++way) {
    PixelRecord s;
    a->Record(&s);
    line(*a);
    if (way == 0) a->SetPixel(3, 3, RGB(1, 2, 3));
    if (way == 1) a->PatBlt(0, 0, 4, 4, BLACKNESS);
    if (way == 2) a->FillRect(Rect{0, 0, 3, 3}, CreateSolidBrush(RGB(4, 5, 6)));
    line(*a);
    a->Record(nullptr);
    EXPECT_FALSE(a->Replay(s, 0, s.Size())) << way;
  }
  // A 1-bit bitmap is not recorded.
  MemDC m(20, 20, 1);
  PixelRecord t;
  m->Record(&t);
  line(*m);
  m->Record(nullptr);
  EXPECT_FALSE(m->Replay(t, 0, t.Size()));
  // Once a record is cleared it takes the next bitmap.
  t.Clear();
  b->Record(&t);
  line(*b);
  b->Record(nullptr);
  EXPECT_TRUE(b->Replay(t, 0, t.Size()));
  EXPECT_EQ(Pixels(*b.bmp), before);  // the line drawn and taken off
}

TEST(GdiRecord, SkippedPrimitivesKeepTheirStateAndLeaveThePixels) {
  // The dash position runs on over a skipped segment, as over a drawn one.
  MemDC a(60, 8), b(60, 8);
  for (DC* dc : {&*a, &*b}) {
    dc->SelectObject(CreatePen(PS_DASHDOT, 1, RGB(0, 0, 0)));
    dc->SetBkMode(TRANSPARENT);
    dc->MoveToEx(2, 3);
  }
  PixelRecord calls;  // the calls made are recorded, an arc's with its box and angles
  a->Record(&calls);
  a->SkipPixels(true);
  a->LineTo(19, 4);
  const Point pts[] = {{0, 0}, {50, 7}};
  EXPECT_TRUE(a->Polyline(pts, 2));
  EXPECT_FALSE(a->Polyline(pts, 1));
  EXPECT_TRUE(a->Polygon(pts, 2));
  EXPECT_TRUE(a->Rectangle(0, 0, 9, 9));
  EXPECT_TRUE(a->Ellipse(0, 0, 9, 9));
  EXPECT_TRUE(a->Arc(0, 0, 9, 9, 9, 0, 0, 9));
  EXPECT_TRUE(a->ArcAngles(1, 2, 30, 40, 0.5, -1.25));
  a->SkipPixels(false);
  a->Record(nullptr);
  EXPECT_EQ(calls.Size(), 0u);
  ASSERT_EQ(calls.CallCount(), 8u);
  for (size_t i = 0; i < 6; ++i) EXPECT_FALSE(calls.CallAt(i).arc) << i;
  const PixelRecord::Call& arc = calls.CallAt(7);
  EXPECT_TRUE(calls.CallAt(6).arc);
  EXPECT_TRUE(arc.arc);
  EXPECT_EQ(arc.left, 1);
  EXPECT_EQ(arc.top, 2);
  EXPECT_EQ(arc.right, 30);
  EXPECT_EQ(arc.bottom, 40);
  EXPECT_EQ(arc.start, 0.5);
  EXPECT_EQ(arc.end, -1.25);
  EXPECT_EQ(Art(*a.bmp, 0, 0, 60, 8), Art(*MemDC(60, 8).bmp, 0, 0, 60, 8));
  b->LineTo(19, 4);
  b.bmp->Fill(RGB(255, 255, 255));
  a->LineTo(57, 6);
  b->LineTo(57, 6);
  EXPECT_EQ(a->GetCurrentPosition().x, 57);
  EXPECT_EQ(Art(*a.bmp, 0, 0, 60, 8), Art(*b.bmp, 0, 0, 60, 8));
}

}  // namespace test_gdi_record

// Text drawing by DrawText's flags.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "DrawText.h"

namespace test_draw_text {

namespace {

// Antialiasing is off, so glyph pixels take the pen colour exactly; InkColumns and the whole-image
// comparisons depend on this.
QFont TestFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(11);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// Columns of the image that hold a pixel of the pen colour.
int InkColumns(const QImage& img, QRgb ink) {
  // A column is counted once, at its first ink pixel, so the height of the glyphs in it does not
  // matter.
  int n = 0;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixel(x, y) == ink) {
        ++n;
        break;
      }
  return n;
}

TEST(DrawText, MeasuresWrappedTextOverSeveralLines) {
  const QFontMetrics fm(TestFont());
  px::gdi::Rect one{0, 0, 1000, 0};
  // With kCalcRect and a null painter nothing is drawn. The call returns the text height and sets
  // the rectangle's bottom and right to the measured size.
  const int32_t lineHeight = px::DrawText(nullptr, fm, u"word", one, px::dt::kCalcRect);
  EXPECT_EQ(one.bottom, lineHeight);
  EXPECT_GT(one.right, 0);

  px::gdi::Rect narrow{0, 0, 60, 0};
  // kWordBreak at a 60-pixel width wraps the text onto several lines, so the height exceeds one
  // line while the width stays within 60.
  const int32_t h = px::DrawText(nullptr, fm, u"a long text that cannot stand on one line of sixty pixels", narrow,
                                 px::dt::kCalcRect | px::dt::kWordBreak);
  EXPECT_GT(h, lineHeight);
  EXPECT_EQ(narrow.bottom, h);
  EXPECT_LE(narrow.right, 60);

  px::gdi::Rect empty{5, 5, 50, 50};
  // Empty text measures as zero height and leaves right equal to left, which is 5.
  EXPECT_EQ(px::DrawText(nullptr, fm, u"", empty, px::dt::kCalcRect), 0);
  EXPECT_EQ(empty.right, 5);
}

TEST(DrawText, EndEllipsisCutsTheTextToTheRectangle) {
  const QFont font = TestFont();
  const QFontMetrics fm(font);
  const std::u16string_view text = u"a long text that cannot fit";
  QImage img(200, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    px::gdi::Rect r{0, 0, 50, 20};
    // The text is drawn into the left 50 pixels of a 200-pixel-wide image; columns 50 onward must
    // stay white.
    px::DrawText(&p, fm, text, r, px::dt::kSingleLine | px::dt::kVCenter | px::dt::kEndEllipsis | px::dt::kNoPrefix);
  }
  // Nothing beyond the rectangle, and what shows is the text cut with an ellipsis,
  // not its start clipped at the rectangle's edge.
  for (int x = 50; x < 200; ++x)
    for (int y = 0; y < 20; ++y) ASSERT_EQ(img.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
  // The expected picture is Qt's own right elision to 50 pixels, ending in U+2026, drawn
  // left-aligned and vertically centred. Equal images show that DrawText shortened the text rather
  // than clipping it.
  const QString elided = fm.elidedText(QString::fromStdU16String(std::u16string(text)), Qt::ElideRight, 50);
  ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
  QImage expected(200, 20, QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter p(&expected);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 50, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
  }
  EXPECT_EQ(img, expected);
}

TEST(DrawText, NoPrefixDrawsTheAmpersand) {
  const QFont font = TestFont();
  const QFontMetrics fm(font);
  // Draws one line into a fresh white 60x20 image with the given flags; p.end finishes painting
  // before the image is returned.
  auto draw = [&](std::u16string_view text, uint32_t flags) {
    QImage img(60, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    px::gdi::Rect r{0, 0, 60, 20};
    px::DrawText(&p, fm, text, r, flags | px::dt::kSingleLine);
    p.end();
    return img;
  };
  // With the prefix rule "&x" is an underlined x; without it, the ampersand shows.
  const QImage withAmp = draw(u"&x", px::dt::kNoPrefix);
  const QImage plainAmp = draw(u"&", px::dt::kNoPrefix);
  const QImage xOnly = draw(u"x", px::dt::kNoPrefix);
  const QImage prefixed = draw(u"&x", 0);
  // With kNoPrefix the ampersand adds ink columns beyond the x. With flags 0 the ampersand is not
  // drawn, so the ink spans the same columns as x alone, yet the picture differs from the one with
  // the ampersand drawn.
  EXPECT_GT(InkColumns(withAmp, qRgb(0, 0, 0)), InkColumns(xOnly, qRgb(0, 0, 0)));
  EXPECT_GT(InkColumns(plainAmp, qRgb(0, 0, 0)), 0);
  EXPECT_NE(withAmp, prefixed);
  EXPECT_EQ(InkColumns(prefixed, qRgb(0, 0, 0)), InkColumns(xOnly, qRgb(0, 0, 0)));
}

TEST(DrawText, AlignsSingleLinesInTheRectangle) {
  const QFont font = TestFont();
  const QFontMetrics fm(font);
  struct Case {
    uint32_t flags;
    bool inkLeft, inkRight;
  } cases[] = {
      {px::dt::kLeft, true, false},
      {px::dt::kRight, false, true},
  };
  // kLeft must put ink in the first 30 columns and none in the last 30, and kRight the reverse;
  // two short letters leave the middle 40 columns as the gap that tells the cases apart.
  for (const Case& c : cases) {
    QImage img(100, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    px::gdi::Rect r{0, 0, 100, 20};
    px::DrawText(&p, fm, u"ab", r, c.flags | px::dt::kSingleLine | px::dt::kVCenter);
    p.end();
    bool left = false, right = false;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 30; ++x) left |= img.pixel(x, y) == qRgb(0, 0, 0);
      for (int x = 70; x < 100; ++x) right |= img.pixel(x, y) == qRgb(0, 0, 0);
    }
    EXPECT_EQ(left, c.inkLeft) << c.flags;
    EXPECT_EQ(right, c.inkRight) << c.flags;
  }
}

}  // namespace

}  // namespace test_draw_text

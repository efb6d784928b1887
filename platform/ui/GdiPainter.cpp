/*
 * Draws with a QPainter under the window system's pixel rules, filling one-pixel-high or
 * one-pixel-wide rectangles instead of stroking, so no pen width or antialiasing moves a pixel.
 * LineTo keeps the current point in x_ and y_ between calls, so MoveTo sets the start before a
 * first line. Rectangle builds on FillRect and Frame; Polygon rasterises through an off-screen
 * device context and copies the covered pixels back.
 */
#include "GdiPainter.h"

#include <algorithm>
#include <vector>

#include "gdi/Dc.h"
#include "gdi/Objects.h"

#include <algorithm>
#include <cstdlib>

#include <QImage>

namespace px::ui {

// Horizontal and vertical lines are one fillRect each; any other slope walks Bresenham one pixel
// at a time. A zero-length line draws nothing and leaves the current point alone.
void GdiPainter::LineTo(int x, int y) {
  if (x == x_ && y == y_) return;
  if (y == y_) {
    // The span runs from the start to one short of the end: from (2, 5) to (6, 5) fills columns 2
    // to 5, and from (6, 5) to (2, 5) fills columns 3 to 6.
    const int l = std::min(x_, x == x_ ? x : (x > x_ ? x_ : x + 1));
    const int r = x > x_ ? x - 1 : x_;
    p_.fillRect(QRect(l, y, r - l + 1, 1), pen_);
  } else if (x == x_) {
    // The same rule down a column: from y 4 to y 1 fills rows 2 to 4.
    const int t = y > y_ ? y_ : y + 1;
    const int b = y > y_ ? y - 1 : y_;
    p_.fillRect(QRect(x, t, 1, b - t + 1), pen_);
  } else {
    // Bresenham without the end point.
    int dx = std::abs(x - x_), sx = x_ < x ? 1 : -1;
    int dy = -std::abs(y - y_), sy = y_ < y ? 1 : -1;
    int err = dx + dy, cx = x_, cy = y_;
    // The loop stops on reaching the end point before painting it, which leaves the end pixel out.
    while (!(cx == x && cy == y)) {
      p_.fillRect(QRect(cx, cy, 1, 1), pen_);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        cx += sx;
      }
      if (e2 <= dx) {
        err += dx;
        cy += sy;
      }
    }
  }
  // Updated on every path, so chained LineTo calls draw a polyline whose shared corners are each
  // painted once.
  x_ = x;
  y_ = y;
}

// Right and bottom are exclusive: {0, 0, 4, 2} fills 4 x 2 pixels; an empty or inverted rectangle
// draws nothing.
void GdiPainter::FillRect(const gdi::Rect& r, QColor c) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  p_.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), c);
}

void GdiPainter::Rectangle(const gdi::Rect& r, QColor pen, QColor brush) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  // The brush area is inset by one; for a side of 2 pixels or less it is empty and only the frame
  // shows.
  FillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, brush);
  Frame(r, pen);
}

void GdiPainter::Dotted(int x1, int y1, int x2, int y2, QColor color, QColor back) {
  const int w = x2 == x1 ? 1 : x2 - x1;
  const int h = y2 == y1 ? 1 : y2 - y1;
  // A line going left or up gives a negative side and draws nothing.
  if (w <= 0 || h <= 0) return;
  // A 2 x 2 checkerboard laid with its pixel (0, 0) on the start.
  QImage tile(2, 2, QImage::Format_RGB32);
  tile.setPixel(0, 0, color.rgb());
  tile.setPixel(1, 1, color.rgb());
  tile.setPixel(1, 0, back.rgb());
  tile.setPixel(0, 1, back.rgb());
  const QPoint origin = p_.brushOrigin();
  // Anchoring the tile at the start puts `color` on (x1, y1): from (3, 7) to (8, 7) gives colour
  // at 3, 5, 7 and back at 4, 6. The old origin is restored so later brush fills keep their
  // alignment.
  p_.setBrushOrigin(x1, y1);
  p_.fillRect(QRect(x1, y1, w, h), QBrush(tile));
  p_.setBrushOrigin(origin);
}

void GdiPainter::Frame(const gdi::Rect& r, QColor c) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Four strips inside the rectangle; the corners are painted twice in the same colour.
  p_.fillRect(QRect(r.left, r.top, w, 1), c);
  p_.fillRect(QRect(r.left, r.bottom - 1, w, 1), c);
  p_.fillRect(QRect(r.left, r.top, 1, h), c);
  p_.fillRect(QRect(r.right - 1, r.top, 1, h), c);
}

void GdiPainter::SunkenOuter(const gdi::Rect& r, QColor shadow, QColor highlight) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Highlight goes first over the full bottom row and right column; the shadow strips stop one
  // short, so the top-right and bottom-left corners stay highlight.
  p_.fillRect(QRect(r.left, r.bottom - 1, w, 1), highlight);
  p_.fillRect(QRect(r.right - 1, r.top, 1, h), highlight);
  p_.fillRect(QRect(r.left, r.top, w - 1, 1), shadow);
  p_.fillRect(QRect(r.left, r.top, 1, h - 1), shadow);
}

void GdiPainter::RaisedInner(const gdi::Rect& r, QColor highlight, QColor shadow) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  // The same layout with the colours swapped: here the shadow keeps the top-right and bottom-left
  // corners.
  p_.fillRect(QRect(r.left, r.bottom - 1, w, 1), shadow);
  p_.fillRect(QRect(r.right - 1, r.top, 1, h), shadow);
  p_.fillRect(QRect(r.left, r.top, w - 1, 1), highlight);
  p_.fillRect(QRect(r.left, r.top, 1, h - 1), highlight);
}

void GdiPainter::Polygon(const gdi::Point* points, int count, QColor c) {
  if (!points || count <= 0) return;
  // Drawn by the raster context on a scratch bitmap of the bounding box (one pixel
  // of margin), black on white; each black pixel is then painted here.
  int64_t left = points[0].x, top = points[0].y, right = left, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min<int64_t>(left, points[i].x);
    right = std::max<int64_t>(right, points[i].x);
    top = std::min<int64_t>(top, points[i].y);
    bottom = std::max<int64_t>(bottom, points[i].y);
  }
  // Span plus one, plus one margin pixel on each side; a scratch bitmap over 1 << 22 pixels is
  // refused and nothing is drawn.
  const int64_t w = right - left + 3, h = bottom - top + 3;
  if (w <= 0 || h <= 0 || w * h > (int64_t{1} << 22)) return;
  const gdi::DCPtr screen = gdi::GetDC();
  const gdi::DCPtr dc = gdi::CreateCompatibleDC(screen.get());
  const gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(*screen, static_cast<int32_t>(w), static_cast<int32_t>(h));
  if (!dc || !bitmap) return;
  dc->SelectObject(bitmap);
  // White first, so afterwards the only black pixels are those the polygon covered.
  dc->FillRect({0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)}, gdi::CreateSolidBrush(gdi::RGB(255, 255, 255)));
  dc->SelectObject(gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 0)));
  dc->SelectObject(gdi::CreateSolidBrush(gdi::RGB(0, 0, 0)));
  std::vector<gdi::Point> shifted(static_cast<size_t>(count));
  // Points move by -left + 1 so the box starts at column and row 1: (10, 20), (14, 20), (12, 23)
  // give a 7 x 6 bitmap and (1, 1), (5, 1), (3, 4).
  for (int i = 0; i < count; ++i)
    shifted[static_cast<size_t>(i)] = {static_cast<int32_t>(points[i].x - left + 1),
                                       static_cast<int32_t>(points[i].y - top + 1)};
  dc->Polygon(shifted.data(), count);
  // Scratch pixel (x, y) maps back to (left - 1 + x, top - 1 + y), undoing the shift and the
  // margin.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (dc->GetPixel(x, y) == gdi::RGB(0, 0, 0))
        p_.fillRect(QRect(static_cast<int>(left - 1 + x), static_cast<int>(top - 1 + y), 1, 1), c);
}

// The pattern keys on (x + y) in painter coordinates, not on the corner, so neighbouring focus
// rectangles share one checkerboard; only the black pixels are painted.
void GdiPainter::FocusRect(const gdi::Rect& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  for (int x = r.left; x < r.right; ++x)
    for (int y : {r.top, r.bottom - 1})
      if ((x + y) % 2 == 0) p_.fillRect(QRect(x, y, 1, 1), Qt::black);
  // The side columns skip the top and bottom rows already done.
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x : {r.left, r.right - 1})
      if ((x + y) % 2 == 0) p_.fillRect(QRect(x, y, 1, 1), Qt::black);
}

}  // namespace px::ui

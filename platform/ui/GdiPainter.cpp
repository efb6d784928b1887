#include "GdiPainter.h"

#include <algorithm>
#include <cstdlib>

#include <QImage>

namespace px::ui {

void GdiPainter::LineTo(int x, int y) {
  if (x == x_ && y == y_) return;
  if (y == y_) {
    const int l = std::min(x_, x == x_ ? x : (x > x_ ? x_ : x + 1));
    const int r = x > x_ ? x - 1 : x_;
    p_.fillRect(QRect(l, y, r - l + 1, 1), pen_);
  } else if (x == x_) {
    const int t = y > y_ ? y_ : y + 1;
    const int b = y > y_ ? y - 1 : y_;
    p_.fillRect(QRect(x, t, 1, b - t + 1), pen_);
  } else {
    // Bresenham without the end point.
    int dx = std::abs(x - x_), sx = x_ < x ? 1 : -1;
    int dy = -std::abs(y - y_), sy = y_ < y ? 1 : -1;
    int err = dx + dy, cx = x_, cy = y_;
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
  x_ = x;
  y_ = y;
}

void GdiPainter::FillRect(const gdi::Rect& r, QColor c) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  p_.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), c);
}

void GdiPainter::Rectangle(const gdi::Rect& r, QColor pen, QColor brush) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  FillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, brush);
  Frame(r, pen);
}

void GdiPainter::Dotted(int x1, int y1, int x2, int y2, QColor color, QColor back) {
  const int w = x2 == x1 ? 1 : x2 - x1;
  const int h = y2 == y1 ? 1 : y2 - y1;
  if (w <= 0 || h <= 0) return;
  // A 2 x 2 checkerboard laid with its pixel (0, 0) on the start.
  QImage tile(2, 2, QImage::Format_RGB32);
  tile.setPixel(0, 0, color.rgb());
  tile.setPixel(1, 1, color.rgb());
  tile.setPixel(1, 0, back.rgb());
  tile.setPixel(0, 1, back.rgb());
  const QPoint origin = p_.brushOrigin();
  p_.setBrushOrigin(x1, y1);
  p_.fillRect(QRect(x1, y1, w, h), QBrush(tile));
  p_.setBrushOrigin(origin);
}

void GdiPainter::Frame(const gdi::Rect& r, QColor c) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  p_.fillRect(QRect(r.left, r.top, w, 1), c);
  p_.fillRect(QRect(r.left, r.bottom - 1, w, 1), c);
  p_.fillRect(QRect(r.left, r.top, 1, h), c);
  p_.fillRect(QRect(r.right - 1, r.top, 1, h), c);
}

void GdiPainter::SunkenOuter(const gdi::Rect& r, QColor shadow, QColor highlight) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  p_.fillRect(QRect(r.left, r.bottom - 1, w, 1), highlight);
  p_.fillRect(QRect(r.right - 1, r.top, 1, h), highlight);
  p_.fillRect(QRect(r.left, r.top, w - 1, 1), shadow);
  p_.fillRect(QRect(r.left, r.top, 1, h - 1), shadow);
}

void GdiPainter::FocusRect(const gdi::Rect& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  for (int x = r.left; x < r.right; ++x)
    for (int y : {r.top, r.bottom - 1})
      if ((x + y) % 2 == 0) p_.fillRect(QRect(x, y, 1, 1), Qt::black);
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x : {r.left, r.right - 1})
      if ((x + y) % 2 == 0) p_.fillRect(QRect(x, y, 1, 1), Qt::black);
}

}  // namespace px::ui

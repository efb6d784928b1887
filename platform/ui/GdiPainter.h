// Drawing by the window system's pixel rules over a QPainter (antialiasing
// off): a line leaves out its end pixel, a rectangle covers columns left to
// right - 1 and rows top to bottom - 1, dotted lines are a checkerboard laid
// from the line's start, and the frames that stand for the system's chrome.
#pragma once
#include <QColor>
#include <QPainter>

#include "gdi/Geometry.h"

namespace px::ui {

class GdiPainter {
 public:
  explicit GdiPainter(QPainter& painter) : p_(painter) { p_.setRenderHint(QPainter::Antialiasing, false); }
  QPainter& painter() { return p_; }

  void SetPenColor(QColor c) { pen_ = c; }
  QColor PenColor() const { return pen_; }
  void MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
  }
  // From the current point to (x, y) without its end pixel; (x, y) becomes the current point.
  void LineTo(int x, int y);
  // Pixels l..r-1, t..b-1.
  void FillRect(const gdi::Rect& r, QColor c);
  // The pen on the border of (l, t)-(r-1, b-1), the brush inside.
  void Rectangle(const gdi::Rect& r, QColor pen, QColor brush);
  // A w x h block (1 for an empty side) from (x1, y1) of the checkerboard whose
  // pixel at the start takes `color` and every second one `back`.
  void Dotted(int x1, int y1, int x2, int y2, QColor color, QColor back);
  // A one-pixel frame inside the rectangle.
  void Frame(const gdi::Rect& r, QColor c);
  // A sunken edge: shadow on the top and left, highlight on the bottom and right.
  void SunkenOuter(const gdi::Rect& r, QColor shadow, QColor highlight);
  // Its mirror, a raised edge: highlight on the top and left, shadow on the bottom and right.
  void RaisedInner(const gdi::Rect& r, QColor highlight, QColor shadow);
  // A closed polygon filled and outlined in one colour: exactly the pixels the
  // raster device context's Polygon covers with a one-pixel pen and a solid brush.
  void Polygon(const gdi::Point* points, int count, QColor c);
  // A frame of alternate black pixels.
  void FocusRect(const gdi::Rect& r);

 private:
  QPainter& p_;
  QColor pen_ = Qt::black;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace px::ui

/*
 * Draws on a 32-bit bitmap through a DC, taking coordinates in user scale units that PixelX and
 * PixelY map to pixels using scaleLeft_, scaleTop_, scaleWidth_ and scaleHeight_. Each drawing
 * call picks its own pen and brush, draws, and moves the current position. It then calls syncDc,
 * which selects the pen and brush the canvas properties describe and applies the draw mode and
 * back colour. selectPen and selectBrush create a new object only when the selected one differs,
 * so repeated calls with the same settings reuse it. Every colour passes through CanvasColor
 * first.
 */
#include "gdi/Canvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

namespace px::gdi {

namespace {

// A colour value as the canvas draws it: 0x80000000 plus an index names a system colour
// (0x8000000D the highlight colour, 0x80000005 the window background); any other value
// loses its high byte.
COLORREF CanvasColor(COLORREF c) {
  // An index at or above kSystemColorCount is not a system colour; it falls through and keeps only
  // its low 24 bits.
  if ((c & 0xFF000000u) == 0x80000000u && (c & 0x00FFFFFFu) < kSystemColorCount)
    return GetSysColor(static_cast<int32_t>(c & 0x00FFFFFFu));
  return c & 0x00FFFFFFu;
}

int32_t ClampPixel(double v) {
  // NaN and infinities become 0. Other values are rounded and clamped to ±2147483647, so INT32_MIN
  // never comes out, and callers only need to guard INT32_MAX.
  if (!std::isfinite(v)) return 0;
  constexpr double kMax = 2147483647.0;
  return static_cast<int32_t>(std::clamp(std::nearbyint(v), -kMax, kMax));
}
}  // namespace

Canvas::Canvas(int32_t width, int32_t height)
    : dc_(std::make_unique<DC>(DC::Kind::Surface, CreateBitmap(std::clamp(width, 1, 32767),
                                                               std::clamp(height, 1, 32767), 1, 32))) {
  // The scale starts equal to the pixel size, so one unit is one pixel until the scale is changed.
  scaleWidth_ = dc_->bitmap().Width();
  scaleHeight_ = dc_->bitmap().Height();
  dc_->SetBkMode(TRANSPARENT);
  dc_->bitmap().Fill(backColor_);
  syncDc();
}

int32_t Canvas::Width() const { return dc_->bitmap().Width(); }
int32_t Canvas::Height() const { return dc_->bitmap().Height(); }

void Canvas::Resize(int32_t width, int32_t height) {
  width = std::clamp(width, 1, 32767);
  height = std::clamp(height, 1, 32767);
  HBITMAP bmp = CreateBitmap(width, height, 1, 32);
  bmp->Fill(backColor_);
  const Bitmap& old = dc_->bitmap();
  // Only the overlap is kept, anchored at the top left: resizing 100x50 to 200x40 copies 100x40
  // pixels, and the rest shows the back colour.
  const int32_t w = std::min(width, old.Width()), h = std::min(height, old.Height());
  for (int32_t y = 0; y < h; ++y)
    std::copy_n(old.Bits32() + static_cast<size_t>(y) * old.Width(), w, bmp->Bits32() + static_cast<size_t>(y) * width);
  dc_->bitmap_ = bmp;
  // The scale resets to the new pixel size; scaleLeft_ and scaleTop_ are left as they were.
  scaleWidth_ = width;
  scaleHeight_ = height;
}

void Canvas::SetForeColor(COLORREF c) { foreColor_ = CanvasColor(c); syncDc(); }
void Canvas::SetBackColor(COLORREF c) { backColor_ = CanvasColor(c); syncDc(); }
void Canvas::SetFillColor(COLORREF c) { fillColor_ = CanvasColor(c); syncDc(); }
void Canvas::SetFillStyle(int style) { fillStyle_ = style; syncDc(); }
void Canvas::SetDrawStyle(int style) {
  // An out-of-range style is ignored and the previous one stays.
  if (style < vbSolid || style > vbInsideSolid) return;
  drawStyle_ = style;
  syncDc();
}
void Canvas::SetDrawWidth(int width) { drawWidth_ = std::max(width, 1); syncDc(); }
void Canvas::SetDrawMode(int mode) {
  if (mode < R2_BLACK || mode > R2_WHITE) return;
  drawMode_ = mode;
  syncDc();
}
// Zero and non-finite values are ignored because PixelX and PixelY divide by these.
void Canvas::SetScaleWidth(double v) { if (v != 0 && std::isfinite(v)) scaleWidth_ = v; }
void Canvas::SetScaleHeight(double v) { if (v != 0 && std::isfinite(v)) scaleHeight_ = v; }

// For example, with scaleLeft_ 0 and scaleWidth_ 1000 on a 200-pixel canvas, x = 500 maps to pixel
// 100.
int32_t Canvas::PixelX(double x) const { return ClampPixel((x - scaleLeft_) * Width() / scaleWidth_); }
int32_t Canvas::PixelY(double y) const { return ClampPixel((y - scaleTop_) * Height() / scaleHeight_); }

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<COLORREF> color, LineForm form) {
  const COLORREF c = CanvasColor(color.value_or(foreColor_));
  const int32_t px1 = PixelX(x1), py1 = PixelY(y1), px2 = PixelX(x2), py2 = PixelY(y2);
  DC& dc = *dc_;
  switch (form) {
    case LineForm::Line:
      selectPen(drawStyle_, drawWidth_, c);
      dc.MoveToEx(px1, py1);
      dc.LineTo(px2, py2);
      break;
    case LineForm::Box:
    case LineForm::FilledBox: {
      const bool filled = form == LineForm::FilledBox;
      int style = drawStyle_;
      // A filled box is outlined with a solid pen unless the style is invisible or inside-solid.
      if (filled && style != vbInvisible && style != vbInsideSolid) style = PS_SOLID;
      selectPen(style, drawWidth_, c);
      if (filled)
        selectBrush(true, c);
      else
        selectBrush(fillStyle_ == vbFSSolid, fillColor_);
      const int32_t l = std::min(px1, px2), r = std::max(px1, px2);
      const int32_t t = std::min(py1, py2), b = std::max(py1, py2);
      // Adding 1 makes the far corner pixel part of the rectangle: corners (2,3) and (5,7) give
      // Rectangle(2,3,6,8). INT32_MAX is left as it is to avoid overflow.
      dc.Rectangle(l, t, r == INT32_MAX ? r : r + 1, b == INT32_MAX ? b : b + 1);
      break;
    }
  }
  currentX_ = x2;
  currentY_ = y2;
  syncDc();
}

void Canvas::Boxes(const std::array<double, 4>* boxes, size_t count) {
  if (!boxes || count == 0) return;
  selectPen(drawStyle_, drawWidth_, foreColor_);
  selectBrush(fillStyle_ == vbFSSolid, fillColor_);
  std::vector<Rect> rects(count);
  for (size_t i = 0; i < count; ++i) {
    const std::array<double, 4>& b = boxes[i];
    const int32_t px1 = PixelX(b[0]), py1 = PixelY(b[1]), px2 = PixelX(b[2]), py2 = PixelY(b[3]);
    const int32_t l = std::min(px1, px2), r = std::max(px1, px2);
    const int32_t t = std::min(py1, py2), bt = std::max(py1, py2);
    rects[i] = {l, t, r == INT32_MAX ? r : r + 1, bt == INT32_MAX ? bt : bt + 1};
  }
  // All boxes share the fore-colour pen and the fill brush and are drawn in one call. The current
  // position becomes the last box's second corner.
  dc_->Rectangles(rects.data(), static_cast<int>(count));
  currentX_ = boxes[count - 1][2];
  currentY_ = boxes[count - 1][3];
  syncDc();
}

void Canvas::Squares(const ::px::gdi::Point* centres, size_t count, int32_t half) {
  if (!centres || count == 0) return;
  selectPen(drawStyle_, drawWidth_, foreColor_);
  selectBrush(fillStyle_ == vbFSSolid, fillColor_);
  // (x - left) * w / w is x - left exactly for whole numbers this small.
  constexpr double kExacto = 2147483648.0;
  // When one unit is one pixel and the origin is a whole number, the rectangles are computed in
  // integers directly, skipping the floating-point scale.
  const bool enteros = scaleWidth_ == Width() && scaleHeight_ == Height() && scaleLeft_ == std::trunc(scaleLeft_) &&
                       scaleTop_ == std::trunc(scaleTop_) && std::fabs(scaleLeft_) < kExacto &&
                       std::fabs(scaleTop_) < kExacto;
  const int64_t ox = enteros ? static_cast<int64_t>(scaleLeft_) : 0, oy = enteros ? static_cast<int64_t>(scaleTop_) : 0;
  auto recorta = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -INT32_MAX, INT32_MAX)); };
  std::array<Rect, 32> pocas;
  // Up to 32 rectangles fit the stack array; the vector is allocated only for more.
  std::vector<Rect> muchas(count > pocas.size() ? count : 0);
  Rect* rects = count > pocas.size() ? muchas.data() : pocas.data();
  if (enteros) {
    // On this path a negative half counts as its magnitude; on the other path min and max put the
    // edges in order.
    const int64_t h = half < 0 ? -int64_t{half} : int64_t{half};
    for (size_t i = 0; i < count; ++i) {
      const int64_t x = int64_t{centres[i].x} - ox, y = int64_t{centres[i].y} - oy;
      const int32_t r = recorta(x + h), b = recorta(y + h);
      rects[i] = {recorta(x - h), recorta(y - h), r == INT32_MAX ? r : r + 1, b == INT32_MAX ? b : b + 1};
    }
  } else {
    for (size_t i = 0; i < count; ++i) {
      const int64_t x1 = int64_t{centres[i].x} - half, x2 = int64_t{centres[i].x} + half;
      const int64_t y1 = int64_t{centres[i].y} - half, y2 = int64_t{centres[i].y} + half;
      const int32_t px1 = PixelX(static_cast<double>(x1)), px2 = PixelX(static_cast<double>(x2));
      const int32_t py1 = PixelY(static_cast<double>(y1)), py2 = PixelY(static_cast<double>(y2));
      const int32_t l = std::min(px1, px2), r = std::max(px1, px2);
      const int32_t t = std::min(py1, py2), bt = std::max(py1, py2);
      rects[i] = {l, t, r == INT32_MAX ? r : r + 1, bt == INT32_MAX ? bt : bt + 1};
    }
  }
  dc_->Rectangles(rects, static_cast<int>(count));
  // The current position uses the signed half, not its magnitude.
  currentX_ = static_cast<double>(int64_t{centres[count - 1].x} + half);
  currentY_ = static_cast<double>(int64_t{centres[count - 1].y} + half);
  syncDc();
}

void Canvas::Circle(double x, double y, double radius, std::optional<COLORREF> color, std::optional<double> start,
                    std::optional<double> end, std::optional<double> aspect) {
  currentX_ = x;
  currentY_ = y;
  const COLORREF c = CanvasColor(color.value_or(foreColor_));
  const int32_t cx = PixelX(x), cy = PixelY(y);
  // The radius is scaled by the horizontal scale only, and that one value is used for both axes.
  const double r = std::fabs(radius * Width() / scaleWidth_);
  // Nothing is drawn for a radius that is not finite or over 1e9 pixels, though the current
  // position has already moved.
  if (!std::isfinite(r) || r > 1e9) return;
  double rx = r, ry = r;
  // The larger radius stays r: with r = 10 and aspect 2, rx is 5 and ry is 10; with aspect 0.5, ry
  // is 5.
  if (aspect && std::isfinite(*aspect) && *aspect > 0) {
    if (*aspect > 1)
      rx = r / *aspect;
    else
      ry = r * *aspect;
  }
  const int64_t irx = static_cast<int64_t>(std::nearbyint(rx)), iry = static_cast<int64_t>(std::nearbyint(ry));
  // The emptiness test uses r, not rx or ry, so a flattened ellipse with one radius rounding to 0
  // is still drawn.
  if (std::nearbyint(r) == 0) return;
  auto clamp32 = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  const int32_t l = clamp32(cx - irx), t = clamp32(cy - iry), rr = clamp32(cx + irx + 1), b = clamp32(cy + iry + 1);
  DC& dc = *dc_;
  selectPen(drawStyle_, drawWidth_, c);
  if (!start && !end) {
    selectBrush(fillStyle_ == vbFSSolid, fillColor_);
    dc.Ellipse(l, t, rr, b);
  } else {
    // A negative angle keeps its magnitude as the arc end and also draws a radius line to that
    // end. Arcs select no brush, so only a full ellipse is filled.
    double a0 = start.value_or(0.0), a1 = end.value_or(2.0 * std::numbers::pi);
    const bool radial0 = a0 < 0, radial1 = a1 < 0;
    a0 = std::fabs(a0);
    a1 = std::fabs(a1);
    dc.ArcAngles(l, t, rr, b, a0, a1);
    auto radial = [&](double a) {
      const int32_t ex = clamp32(cx + static_cast<int64_t>(std::nearbyint(irx * std::cos(a))));
      // The sine is subtracted because pixel y grows downward, so π/2 points to the top of the
      // ellipse.
      const int32_t ey = clamp32(cy - static_cast<int64_t>(std::nearbyint(iry * std::sin(a))));
      dc.MoveToEx(cx, cy);
      dc.LineTo(ex, ey);
    };
    if (radial0) radial(a0);
    if (radial1) radial(a1);
  }
  syncDc();
}

void Canvas::PSet(double x, double y, std::optional<COLORREF> color) {
  currentX_ = x;
  currentY_ = y;
  const COLORREF c = CanvasColor(color.value_or(foreColor_));
  const int64_t px = PixelX(x), py = PixelY(y);
  // For odd widths the square is centred: width 3 gives o = 1 and covers px-1 to px+1. For even
  // widths the extra pixel falls to the right and bottom.
  const int64_t o = (drawWidth_ - 1) / 2;
  DC& dc = *dc_;
  // A null pen leaves only the brush painting, so the square is exactly drawWidth_ pixels on each
  // side.
  selectPen(PS_NULL, 1, 0);
  selectBrush(true, c);
  auto clamp32 = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  dc.Rectangle(clamp32(px - o), clamp32(py - o), clamp32(px - o + drawWidth_), clamp32(py - o + drawWidth_));
  syncDc();
}

COLORREF Canvas::Point(double x, double y) const { return dc_->GetPixel(PixelX(x), PixelY(y)); }

void Canvas::Cls() {
  dc_->Unrecorded();
  dc_->bitmap().Fill(backColor_);
  // Clearing returns the current position to 0,0, not to scaleLeft_ and scaleTop_.
  currentX_ = 0;
  currentY_ = 0;
}

void Canvas::selectPen(int style, int width, COLORREF color) {
  const HPEN& pen = dc_->GetCurrentPen();
  // The colour comparison uses only the low 24 bits, as the pen stores them.
  if (pen && pen->style == style && pen->width == width && pen->color == (color & 0x00FFFFFFu)) return;
  dc_->SelectObject(CreatePen(style, width, color));
}

void Canvas::selectBrush(bool solid, COLORREF color) {
  const HBRUSH& brush = dc_->GetCurrentBrush();
  if (solid ? brush->style == BS_SOLID && brush->color == (color & 0x00FFFFFFu) : brush->style == BS_NULL) return;
  dc_->SelectObject(solid ? CreateSolidBrush(color) : CreateHollowBrush());
}

void Canvas::syncDc() {
  // The pen and brush are restored to the canvas properties after any call that selected its own.
  selectPen(drawStyle_, drawWidth_, foreColor_);
  selectBrush(fillStyle_ == vbFSSolid, fillColor_);
  dc_->SetROP2(drawMode_);
  dc_->SetBkColor(backColor_);
}

}  // namespace px::gdi

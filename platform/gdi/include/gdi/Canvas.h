// The picture-box canvas: a 32-bit raster with the drawing state and methods
// the editor's drawing code uses (colours, fill and pen style, pen width, draw
// mode, a scale with its origin, a current point, lines and boxes, circles and
// arcs, pixels, clearing) and its device context for direct drawing calls.
//
// Canvas units map to pixels by pixel = (unit - ScaleLeft) * pixels / ScaleWidth
// (and the same for y), rounded to the nearest pixel, halves to even. By default
// one unit is one pixel and the origin is (0, 0). The device context always
// holds a pen, brush and binary operation matching the properties, so direct
// calls on hDC() (Polygon, Polyline, SetPixel...) draw with them.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "gdi/Dc.h"

namespace px::gdi {

// DrawStyle values (the pen styles PS_SOLID .. PS_INSIDEFRAME).
inline constexpr int vbSolid = 0;
inline constexpr int vbDash = 1;
inline constexpr int vbDot = 2;
inline constexpr int vbDashDot = 3;
inline constexpr int vbDashDotDot = 4;
inline constexpr int vbInvisible = 5;
inline constexpr int vbInsideSolid = 6;
// FillStyle values; any value but vbFSSolid fills nothing.
inline constexpr int vbFSSolid = 0;
inline constexpr int vbFSTransparent = 1;

// The form of Canvas::Line.
enum class LineForm { Line, Box, FilledBox };

class Canvas {
 public:
  // A canvas of width x height pixels (at least 1 x 1), cleared to the back colour (white).
  Canvas(int32_t width, int32_t height);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Size in pixels.
  int32_t Width() const;
  int32_t Height() const;
  // New size in pixels (at least 1 x 1); the pixels that stay keep their
  // colour, new ones take the back colour. ScaleWidth and ScaleHeight become the new size.
  void Resize(int32_t width, int32_t height);

  // Properties. Colour values of 0x80000000 plus an index name a system colour (0x8000000D the
  // highlight colour); the colour properties and the colour arguments of the methods take the
  // colour they stand for. Defaults: ForeColor black, BackColor white, FillColor black,
  // FillStyle transparent, DrawStyle solid, DrawWidth 1, DrawMode 13 (copy pen),
  // ScaleLeft/ScaleTop 0, ScaleWidth/ScaleHeight the size in pixels, current point (0, 0).
  COLORREF ForeColor() const { return foreColor_; }
  void SetForeColor(COLORREF c);
  COLORREF BackColor() const { return backColor_; }
  void SetBackColor(COLORREF c);  // does not clear; Cls does
  COLORREF FillColor() const { return fillColor_; }
  void SetFillColor(COLORREF c);
  int FillStyle() const { return fillStyle_; }
  void SetFillStyle(int style);
  int DrawStyle() const { return drawStyle_; }
  void SetDrawStyle(int style);   // 0 .. 6; other values are ignored
  int DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(int width);   // values below 1 become 1
  int DrawMode() const { return drawMode_; }
  void SetDrawMode(int mode);     // 1 .. 16; other values are ignored
  double ScaleLeft() const { return scaleLeft_; }
  void SetScaleLeft(double v) { scaleLeft_ = v; }
  double ScaleTop() const { return scaleTop_; }
  void SetScaleTop(double v) { scaleTop_ = v; }
  double ScaleWidth() const { return scaleWidth_; }
  void SetScaleWidth(double v);   // 0 is ignored
  double ScaleHeight() const { return scaleHeight_; }
  void SetScaleHeight(double v);  // 0 is ignored
  double CurrentX() const { return currentX_; }
  void SetCurrentX(double v) { currentX_ = v; }
  double CurrentY() const { return currentY_; }
  void SetCurrentY(double v) { currentY_ = v; }

  // A line from (x1, y1) to (x2, y2) in the colour (default ForeColor), without its end pixel,
  // with DrawStyle, DrawWidth and DrawMode.
  // Box: the outline of the box with both corners included, in the colour; filled with
  // FillColor when FillStyle is solid. FilledBox: the box, corners included, filled in the
  // colour whatever FillStyle. The current point becomes (x2, y2).
  void Line(double x1, double y1, double x2, double y2, std::optional<COLORREF> color = std::nullopt,
            LineForm form = LineForm::Line);
  // Box outlines (LineForm::Box in ForeColor) one after the other, each x1, y1, x2, y2: the
  // pixels and current point of one Line call per box, the pen and brush chosen once.
  void Boxes(const std::array<double, 4>* boxes, size_t count);
  // Boxes of the boxes (x - half, y - half, x + half, y + half) about whole-unit points: the
  // same pixels and current point, the points converted in integers when a unit is a pixel
  // and the origin a whole unit.
  void Squares(const ::px::gdi::Point* centres, size_t count, int32_t half);
  // A circle about (x, y) with the radius (in x units): outline in the colour (default
  // ForeColor), filled with FillColor when FillStyle is solid. With start and end angles
  // (radians, counter-clockwise from 3 o'clock) only the arc from start to end; a negative
  // angle draws the arc from its absolute value and a line from the centre to that end.
  // aspect > 0 gives an ellipse of height / width = aspect (the radius applies to the longer axis).
  // A radius of 0 draws nothing. The current point becomes (x, y).
  void Circle(double x, double y, double radius, std::optional<COLORREF> color = std::nullopt,
              std::optional<double> start = std::nullopt, std::optional<double> end = std::nullopt,
              std::optional<double> aspect = std::nullopt);
  // A point in the colour (default ForeColor) with DrawMode, DrawWidth pixels square. The current point moves there.
  void PSet(double x, double y, std::optional<COLORREF> color = std::nullopt);
  // The colour at the point, or CLR_INVALID (-1 as a signed 32-bit value) outside the canvas.
  COLORREF Point(double x, double y) const;
  // Clears to BackColor; the current point becomes (0, 0).
  void Cls();

  // The device context (with the pen, brush and operation of the properties).
  DC& hDC() { return *dc_; }
  const DC& hDC() const { return *dc_; }
  // The raster (32 bpp), for showing and for tests.
  Bitmap& Image() { return dc_->bitmap(); }
  const Bitmap& Image() const { return dc_->bitmap(); }

  // Canvas units to device pixels, as every method maps them.
  int32_t PixelX(double x) const;
  int32_t PixelY(double y) const;

 private:
  void syncDc();
  // Select a pen or brush of these values, keeping the selected one when it already has them.
  void selectPen(int style, int width, COLORREF color);
  void selectBrush(bool solid, COLORREF color);

  DCPtr dc_;
  COLORREF foreColor_ = RGB(0, 0, 0);
  COLORREF backColor_ = RGB(255, 255, 255);
  COLORREF fillColor_ = RGB(0, 0, 0);
  int fillStyle_ = vbFSTransparent;
  int drawStyle_ = vbSolid;
  int drawWidth_ = 1;
  int drawMode_ = R2_COPYPEN;
  double scaleLeft_ = 0;
  double scaleTop_ = 0;
  double scaleWidth_ = 1;
  double scaleHeight_ = 1;
  double currentX_ = 0;
  double currentY_ = 0;
};

}  // namespace px::gdi

#include "gdi/Canvas.h"

#include <algorithm>
#include <cmath>

namespace px::gdi {

Canvas::Canvas(int32_t width, int32_t height)
    : dc_(std::make_unique<DC>(DC::Kind::Surface, CreateBitmap(std::max(width, 1), std::max(height, 1), 1, 32))) {
  scaleWidth_ = dc_->bitmap().Width();
  scaleHeight_ = dc_->bitmap().Height();
  dc_->SetBkMode(TRANSPARENT);
  dc_->bitmap().Fill(backColor_);
  syncDc();
}

int32_t Canvas::Width() const { return dc_->bitmap().Width(); }
int32_t Canvas::Height() const { return dc_->bitmap().Height(); }
void Canvas::Resize(int32_t, int32_t) {}

void Canvas::SetForeColor(COLORREF c) { foreColor_ = c & 0x00FFFFFFu; syncDc(); }
void Canvas::SetBackColor(COLORREF c) { backColor_ = c & 0x00FFFFFFu; syncDc(); }
void Canvas::SetFillColor(COLORREF c) { fillColor_ = c & 0x00FFFFFFu; syncDc(); }
void Canvas::SetFillStyle(int style) { fillStyle_ = style; syncDc(); }
void Canvas::SetDrawStyle(int style) {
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
void Canvas::SetScaleWidth(double v) { if (v != 0) scaleWidth_ = v; }
void Canvas::SetScaleHeight(double v) { if (v != 0) scaleHeight_ = v; }

void Canvas::Line(double, double, double x2, double y2, std::optional<COLORREF>, LineForm) {
  currentX_ = x2;
  currentY_ = y2;
}
void Canvas::Circle(double x, double y, double, std::optional<COLORREF>, std::optional<double>,
                    std::optional<double>, std::optional<double>) {
  currentX_ = x;
  currentY_ = y;
}
void Canvas::PSet(double x, double y, std::optional<COLORREF>) {
  currentX_ = x;
  currentY_ = y;
}
COLORREF Canvas::Point(double x, double y) const { return dc_->GetPixel(PixelX(x), PixelY(y)); }
void Canvas::Cls() {
  dc_->bitmap().Fill(backColor_);
  currentX_ = 0;
  currentY_ = 0;
}

int32_t Canvas::PixelX(double x) const {
  return static_cast<int32_t>(std::nearbyint((x - scaleLeft_) * Width() / scaleWidth_));
}
int32_t Canvas::PixelY(double y) const {
  return static_cast<int32_t>(std::nearbyint((y - scaleTop_) * Height() / scaleHeight_));
}

void Canvas::syncDc() {
  dc_->SelectObject(CreatePen(drawStyle_, drawWidth_, foreColor_));
  dc_->SelectObject(fillStyle_ == vbFSSolid ? CreateSolidBrush(fillColor_) : CreateHollowBrush());
  dc_->SetROP2(drawMode_);
  dc_->SetBkColor(backColor_);
}

}  // namespace px::gdi

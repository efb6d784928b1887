#include "gdi/Dc.h"

namespace px::gdi {

DC::DC(Kind kind, HBITMAP bitmap) : kind_(kind), bitmap_(std::move(bitmap)) {
  if (!bitmap_) bitmap_ = CreateBitmap(1, 1, 1, kind == Kind::Memory ? 1 : 32);
  pen_ = GetStockPen(BLACK_PEN);
  brush_ = GetStockBrush(WHITE_BRUSH);
}
DC::~DC() = default;

int DC::GetDeviceCaps(int index) const {
  switch (index) {
    case BITSPIXEL: return bitmap_->BitsPerPixel();
    case PLANES: return 1;
    case HORZRES: return bitmap_->Width();
    case VERTRES: return bitmap_->Height();
    default: return 0;
  }
}

HBITMAP DC::SelectObject(const HBITMAP& bitmap) {
  if (!bitmap || kind_ != Kind::Memory) return nullptr;
  HBITMAP old = bitmap_;
  bitmap_ = bitmap;
  return old;
}
HPEN DC::SelectObject(const HPEN& pen) {
  if (!pen) return nullptr;
  HPEN old = pen_;
  pen_ = pen;
  return old;
}
HBRUSH DC::SelectObject(const HBRUSH& brush) {
  if (!brush) return nullptr;
  HBRUSH old = brush_;
  brush_ = brush;
  return old;
}

int DC::SetMapMode(int mode) {
  if (mode != MM_TEXT) return 0;
  const int old = mapMode_;
  mapMode_ = mode;
  return old;
}
COLORREF DC::SetBkColor(COLORREF color) {
  const COLORREF old = bkColor_;
  bkColor_ = color & 0x00FFFFFFu;
  return old;
}
COLORREF DC::SetTextColor(COLORREF color) {
  const COLORREF old = textColor_;
  textColor_ = color & 0x00FFFFFFu;
  return old;
}
int DC::SetBkMode(int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  const int old = bkMode_;
  bkMode_ = mode;
  return old;
}
int DC::SetROP2(int rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  const int old = rop2_;
  rop2_ = rop2;
  return old;
}
int DC::SetPolyFillMode(int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  const int old = polyFillMode_;
  polyFillMode_ = mode;
  return old;
}

bool DC::MoveToEx(int32_t x, int32_t y, Point* previous) {
  if (previous) *previous = current_;
  current_ = {x, y};
  stylePos_ = 0;
  return true;
}
bool DC::LineTo(int32_t x, int32_t y) {
  current_ = {x, y};
  return true;
}
bool DC::Polyline(const Point*, int) { return false; }
bool DC::Polygon(const Point*, int) { return false; }
bool DC::Rectangle(int32_t, int32_t, int32_t, int32_t) { return false; }
bool DC::Ellipse(int32_t, int32_t, int32_t, int32_t) { return false; }
bool DC::Arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }
bool DC::ArcAngles(int32_t, int32_t, int32_t, int32_t, double, double) { return false; }

COLORREF DC::SetPixel(int32_t x, int32_t y, COLORREF color) {
  if (!bitmap_->SetPixel(x, y, color)) return CLR_INVALID;
  return bitmap_->GetPixel(x, y);
}
COLORREF DC::GetPixel(int32_t x, int32_t y) const { return bitmap_->GetPixel(x, y); }

bool DC::FillRect(const Rect&, const HBRUSH&) { return false; }
bool DC::FillRgn(const Region&, const HBRUSH&) { return false; }
bool DC::PatBlt(int32_t, int32_t, int32_t, int32_t, DWORD) { return false; }
bool DC::BitBlt(int32_t, int32_t, int32_t, int32_t, const DC*, int32_t, int32_t, DWORD) { return false; }
bool DC::StretchBlt(int32_t, int32_t, int32_t, int32_t, const DC*, int32_t, int32_t, int32_t, int32_t, DWORD) {
  return false;
}

DCPtr CreateCompatibleDC(const DC*) { return std::make_unique<DC>(DC::Kind::Memory, nullptr); }
HBITMAP CreateCompatibleBitmap(const DC& reference, int32_t width, int32_t height) {
  return CreateBitmap(width, height, 1, static_cast<unsigned>(reference.bitmap().BitsPerPixel()));
}
DCPtr GetDC() { return std::make_unique<DC>(DC::Kind::Screen, nullptr); }

}  // namespace px::gdi

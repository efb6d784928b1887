#include "gdi/Region.h"

namespace px::gdi {

bool Region::Contains(int32_t, int32_t) const { return false; }
Rect Region::Box() const { return {}; }
int Region::Kind() const { return NULLREGION; }
void Region::AddRow(int32_t, const std::vector<Span>&) {}

Region CreateRectRgn(int32_t, int32_t, int32_t, int32_t) { return {}; }
Region CreateEllipticRgn(int32_t, int32_t, int32_t, int32_t) { return {}; }
Region CreatePolygonRgn(const Point*, int, int) { return {}; }
int CombineRgn(Region& dst, const Region& a, const Region&, int) {
  dst = a;
  return dst.Kind();
}
bool PtInRegion(const Region& region, int32_t x, int32_t y) { return region.Contains(x, y); }
bool EqualRgn(const Region& a, const Region& b) { return a == b; }
int GetRgnBox(const Region& region, Rect* box) {
  if (box) *box = region.Box();
  return region.Kind();
}

}  // namespace px::gdi

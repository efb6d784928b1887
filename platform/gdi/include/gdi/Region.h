// Regions: sets of pixels kept as bands of rows with sorted, disjoint column spans.
//
// A region made from a shape holds exactly the pixels that filling the shape
// with a null pen covers (DC::Rectangle, DC::Ellipse, DC::Polygon), so a hit
// test with PtInRegion agrees with the fill pixel for pixel. Regions are
// confined to the square -kLimit .. kLimit - 1 on both axes; shapes reaching
// beyond it are cut there.
#pragma once
#include <cstdint>
#include <vector>

#include "gdi/Geometry.h"

namespace px::gdi {

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;  // even-odd
inline constexpr int WINDING = 2;    // non-zero winding number

// CombineRgn modes.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// Region kinds returned by CombineRgn and GetRgnBox.
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

class Region {
 public:
  static constexpr int32_t kLimit = int32_t{1} << 18;

  // Columns x0 .. x1 - 1.
  struct Span {
    int32_t x0;
    int32_t x1;
    friend bool operator==(const Span&, const Span&) = default;
  };
  // Rows y0 .. y1 - 1 share the spans.
  struct Band {
    int32_t y0;
    int32_t y1;
    std::vector<Span> spans;
    friend bool operator==(const Band&, const Band&) = default;
  };

  Region() = default;

  bool IsEmpty() const { return bands_.empty(); }
  bool Contains(int32_t x, int32_t y) const;
  // Smallest rectangle holding the region (all zero when empty).
  Rect Box() const;
  // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
  int Kind() const;
  const std::vector<Band>& Bands() const { return bands_; }

  // Builds a region band by band: rows y0 .. y1 - 1 get the spans (sorted,
  // disjoint). Bands must come in increasing order (a band overlapping the
  // previous one is ignored); touching equal bands merge.
  void AddBand(int32_t y0, int32_t y1, const std::vector<Span>& spans);

  friend bool operator==(const Region&, const Region&) = default;

 private:
  std::vector<Band> bands_;
};

// The pixels left .. right - 1, top .. bottom - 1 (corners in either order).
Region CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
// The pixels DC::Ellipse(left, top, right, bottom) covers.
Region CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
// The pixels the interior of the polygon covers under the fill mode (ALTERNATE or WINDING);
// the polygon closes itself. Fewer than 3 points, or a null array, give an empty region.
Region CreatePolygonRgn(const Point* points, int count, int fillMode);
// PtInRegion(CreatePolygonRgn(points, count, fillMode), x, y) without building the
// region: only row y of the fill is worked out.
bool PtInPolygon(const Point* points, int count, int fillMode, int32_t x, int32_t y);

// dst := a <mode> b (for RGN_COPY: a). dst may be a or b. Returns the kind of
// the result, or RGN_ERROR for an unknown mode (dst unchanged).
int CombineRgn(Region& dst, const Region& a, const Region& b, int mode);
bool PtInRegion(const Region& region, int32_t x, int32_t y);
bool EqualRgn(const Region& a, const Region& b);
// Writes the bounding box; returns the region's kind.
int GetRgnBox(const Region& region, Rect* box);
inline void DeleteObject(Region& region) { region = Region(); }

}  // namespace px::gdi

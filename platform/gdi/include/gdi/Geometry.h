// Points and rectangles in device pixels. A rectangle covers the columns
// left .. right - 1 and the rows top .. bottom - 1.
#pragma once
#include <cstdint>

namespace px::gdi {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
  bool IsEmpty() const { return right <= left || bottom <= top; }
};

static_assert(sizeof(Point) == 8, "Point is two 32-bit values, like the point tables of the records");

}  // namespace px::gdi

// Pens and brushes: immutable drawing objects shared through handles.
#pragma once
#include <cstdint>
#include <memory>

#include "gdi/Color.h"

namespace px::gdi {

// Pen styles. A styled pen (dash .. dash-dot-dot) wider than one pixel draws solid.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;        // 18 on, 6 off
inline constexpr int PS_DOT = 2;         // 3 on, 3 off
inline constexpr int PS_DASHDOT = 3;     // 9 on, 6 off, 3 on, 6 off
inline constexpr int PS_DASHDOTDOT = 4;  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
inline constexpr int PS_NULL = 5;        // draws nothing
inline constexpr int PS_INSIDEFRAME = 6; // solid; rectangles and ellipses keep the whole pen inside their box

struct Pen {
  int style = PS_SOLID;
  int32_t width = 1;  // pixels; values below 1 count as 1, above 256 as 256
  COLORREF color = 0;
};

// Brush styles.
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
inline constexpr int BS_HOLLOW = BS_NULL;

struct Brush {
  int style = BS_SOLID;
  COLORREF color = 0;
};

using HPEN = std::shared_ptr<const Pen>;
using HBRUSH = std::shared_ptr<const Brush>;

// A pen of the style (PS_SOLID .. PS_INSIDEFRAME), width and colour; an unknown style gives a solid pen.
HPEN CreatePen(int style, int32_t width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// The brush that fills nothing.
HBRUSH CreateHollowBrush();

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
// The stock brush of the number, or null for a number that is not a brush.
HBRUSH GetStockBrush(int which);
// The stock pen of the number, or null for a number that is not a pen.
HPEN GetStockPen(int which);

inline void DeleteObject(HPEN& pen) { pen.reset(); }
inline void DeleteObject(HBRUSH& brush) { brush.reset(); }

}  // namespace px::gdi

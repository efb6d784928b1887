/*
 * Creates immutable pen and brush objects held by shared pointers, forcing an unknown pen style to
 * solid and removing the colour's top byte; the stock getters make a new object on every call.
 */
#include "gdi/Objects.h"

namespace px::gdi {

HPEN CreatePen(int style, int32_t width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  // A width of 0 or less becomes 1.
  return std::make_shared<const Pen>(Pen{style, width < 1 ? 1 : width, color & 0x00FFFFFFu});
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return std::make_shared<const Brush>(Brush{BS_SOLID, color & 0x00FFFFFFu});
}

HBRUSH CreateHollowBrush() { return std::make_shared<const Brush>(Brush{BS_NULL, 0}); }

HBRUSH GetStockBrush(int which) {
  switch (which) {
    case WHITE_BRUSH: return CreateSolidBrush(RGB(255, 255, 255));
    case BLACK_BRUSH: return CreateSolidBrush(RGB(0, 0, 0));
    case NULL_BRUSH: return CreateHollowBrush();
    // Unknown stock ids give a null handle.
    default: return nullptr;
  }
}

HPEN GetStockPen(int which) {
  switch (which) {
    case WHITE_PEN: return CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN: return CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN: return CreatePen(PS_NULL, 1, 0);
    default: return nullptr;
  }
}

}  // namespace px::gdi

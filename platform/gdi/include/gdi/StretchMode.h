// The stretching mode of a device context (SetStretchBltMode): how
// StretchBlt makes a destination pixel from the source pixels it covers.
// WHITEONBLACK and COLORONCOLOR keep the nearest-pixel rule of
// DC::StretchBlt. Along each shrinking axis, BLACKONWHITE gives destination
// pixel i of n the bitwise AND of source pixels floor(i * m / n) ..
// floor((i + 1) * m / n) - 1 (thin dark lines on a light ground survive), and
// HALFTONE on a 32-bit to 32-bit transfer their mean (docs/raster.md).
#pragma once
#include "gdi/Dc.h"

namespace px::gdi {

inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr int STRETCH_HALFTONE = HALFTONE;

// Sets the mode and returns the previous one; 0 for a mode outside
// BLACKONWHITE .. HALFTONE (the mode is then unchanged). A new context has
// COLORONCOLOR, so transfers that never choose a mode keep the nearest pixel.
int SetStretchBltMode(DC& dc, int mode);
int GetStretchBltMode(const DC& dc);

}  // namespace px::gdi

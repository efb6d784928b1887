// Colour arithmetic of the grid: splitting, scaling, blending and the 3D shades.
// Colours are RGB values with red in the low byte; translate system colours
// (TranslateColor) before using them here.
#pragma once
#include <cstdint>

#include "automation/OleColor.h"

namespace zkprop::ColorUtils {

using px::automation::IsSystemColor;
using px::automation::OLE_COLOR;
using px::automation::TranslateColor;

// The three bytes of an RGB value (a system colour's high byte is dropped).
void SplitRGB(OLE_COLOR color, int32_t& red, int32_t& green, int32_t& blue);

// Each channel times the factor (the product taken in double precision), rounded
// halves to even, limited to 0 .. 255.
OLE_COLOR ScaleColor(OLE_COLOR color, float factor);
OLE_COLOR DarkenColor(OLE_COLOR color);   // ScaleColor(color, 0.8)
OLE_COLOR LightenColor(OLE_COLOR color);  // ScaleColor(color, 1.1)

// factor x color1 + (1 - factor) x color2 per channel, the factor limited to 0 .. 1
// (1 gives color1, 0 color2).
OLE_COLOR BlendColors(OLE_COLOR color1, OLE_COLOR color2, float factor);

// The four shades of a 3D edge drawn over a colour.
struct Shades {
  OLE_COLOR light;    // lightened once
  OLE_COLOR lighter;  // lightened three times
  OLE_COLOR dark;     // darkened twice
  OLE_COLOR darker;   // darkened three times
};
Shades MakeShades(OLE_COLOR color);

}  // namespace zkprop::ColorUtils

/*
 * Implements the colour arithmetic of the grid: each operation splits RGB values into bytes with
 * SplitRGB, computes every channel in double precision, and rebuilds the value through Channel,
 * which rounds halves to even and clamps to 0..255, and Combine. MakeShades only chains
 * LightenColor and DarkenColor.
 */
#include "ColorUtils.h"

#include <algorithm>

#include "automation/Numbers.h"

namespace zkprop::ColorUtils {

namespace {
// Rounding comes before clamping, so 127.5 gives 128 and 126.5 gives 126, while negatives and NaN
// give 0.
int32_t Channel(double v) {
  const double r = px::automation::RoundHalfEven(v);
  if (!(r > 0)) return 0;  // also NaN
  return r > 255 ? 255 : static_cast<int32_t>(r);
}

OLE_COLOR Combine(int32_t r, int32_t g, int32_t b) {
  // Red goes in the low byte and blue in bits 16..23; each input is already 0..255, so the bytes
  // never overlap.
  return static_cast<OLE_COLOR>(b) * 65536u + static_cast<OLE_COLOR>(g) * 256u + static_cast<OLE_COLOR>(r);
}
}  // namespace

void SplitRGB(OLE_COLOR color, int32_t& red, int32_t& green, int32_t& blue) {
  red = static_cast<int32_t>(color & 0xFF);
  green = static_cast<int32_t>((color >> 8) & 0xFF);
  blue = static_cast<int32_t>((color >> 16) & 0xFF);
}

OLE_COLOR ScaleColor(OLE_COLOR color, float factor) {
  int32_t r, g, b;
  SplitRGB(color, r, g, b);
  const double f = factor;
  return Combine(Channel(r * f), Channel(g * f), Channel(b * f));
}

OLE_COLOR DarkenColor(OLE_COLOR color) { return ScaleColor(color, 0.8f); }
OLE_COLOR LightenColor(OLE_COLOR color) { return ScaleColor(color, 1.1f); }

OLE_COLOR BlendColors(OLE_COLOR color1, OLE_COLOR color2, float factor) {
  if (!(factor >= 0.0f)) factor = 0.0f;  // also NaN
  if (factor > 1.0f) factor = 1.0f;
  const double f = factor;
  // The weight is first formed in float; factor 0.25 gives 0.75.
  const double g = static_cast<float>(1.0f - factor);
  int32_t r1, g1, b1, r2, g2, b2;
  SplitRGB(color1, r1, g1, b1);
  SplitRGB(color2, r2, g2, b2);
  return Combine(Channel(g * r2 + f * r1), Channel(g * g2 + f * g1), Channel(g * b2 + f * b1));
}

Shades MakeShades(OLE_COLOR color) {
  Shades s;
  s.light = LightenColor(color);
  // This is three lightenings in all; a channel of 100 goes 110, 121, 133.
  s.lighter = LightenColor(LightenColor(s.light));
  // A channel of 100 goes 80, then 64 here, and darker makes it 51.
  s.dark = DarkenColor(DarkenColor(color));
  s.darker = DarkenColor(s.dark);
  return s;
}

}  // namespace zkprop::ColorUtils

/*
 * Converts lengths between the vb scale modes and pixels by way of twips. TwipsPerUnit gives the
 * twips in one unit, and ToPixels and FromPixels scale through it and kTwipsPerPixel. The Int
 * forms round half to even and raise Overflow outside the int32 range. Himetric values convert
 * through inches instead.
 */
#include "automation/Units.h"

#include "automation/AutomationError.h"
#include "automation/Numbers.h"

namespace px::automation {

double TwipsPerUnit(int32_t mode, Axis axis) {
  switch (mode) {
    case vbTwips: return 1.0;
    case vbPoints: return 20.0;
    case vbPixels: return kTwipsPerPixel;
    // Characters are measured by axis: 120 twips across, 240 down.
    case vbCharacters: return axis == Axis::Horizontal ? 120.0 : 240.0;
    case vbInches: return 1440.0;
    case vbMillimeters: return 1440.0 / 25.4;
    case vbCentimeters: return 14400.0 / 25.4;
    // Any other mode raises InvalidArgument.
    default: Raise(err::InvalidArgument, u"");
  }
}

double ToPixels(double value, int32_t mode, Axis axis) {
  return value * TwipsPerUnit(mode, axis) / kTwipsPerPixel;
}

double FromPixels(double pixels, int32_t mode, Axis axis) {
  return pixels * kTwipsPerPixel / TwipsPerUnit(mode, axis);
}

int32_t ToPixelsInt(double value, int32_t mode, Axis axis) { return ToInt32HalfEven(ToPixels(value, mode, axis)); }
int32_t FromPixelsInt(double pixels, int32_t mode, Axis axis) {
  return ToInt32HalfEven(FromPixels(pixels, mode, axis));
}

int32_t HimetricToPixels(int32_t himetric) {
  return ToInt32HalfEven(static_cast<double>(himetric) * kPixelsPerInch / kHimetricPerInch);
}

int32_t PixelsToHimetric(int32_t pixels) {
  return ToInt32HalfEven(static_cast<double>(pixels) * kHimetricPerInch / kPixelsPerInch);
}

}  // namespace px::automation

// Scale units of the controls, converted in one place: 15 twips per logical pixel
// (96 pixels per inch), HIMETRIC 2540 per inch.
#pragma once
#include <cstdint>

namespace px::automation {

inline constexpr int32_t kTwipsPerPixel = 15;
inline constexpr int32_t kPixelsPerInch = 96;
inline constexpr int32_t kHimetricPerInch = 2540;

// The scale modes a host can use (0, user scale, is not converted here).
enum ScaleMode : int16_t {
  vbTwips = 1,
  vbPoints = 2,
  vbPixels = 3,
  vbCharacters = 4,
  vbInches = 5,
  vbMillimeters = 6,
  vbCentimeters = 7,
};

enum class Axis : uint8_t { Horizontal, Vertical };

// Twips in one unit of the mode (character: 120 across, 240 down); throws
// AutomationError 5 for a mode outside 1 .. 7.
double TwipsPerUnit(int32_t mode, Axis axis);

// A value in the mode's units as pixels and back (not rounded).
double ToPixels(double value, int32_t mode, Axis axis);
double FromPixels(double pixels, int32_t mode, Axis axis);
// The same, as the nearest integer (halves to even); error 6 beyond 32 bits.
int32_t ToPixelsInt(double value, int32_t mode, Axis axis);
int32_t FromPixelsInt(double pixels, int32_t mode, Axis axis);

// HIMETRIC and pixels, rounded to the nearest (halves to even): 16 px are 423.
int32_t HimetricToPixels(int32_t himetric);
int32_t PixelsToHimetric(int32_t pixels);

}  // namespace px::automation

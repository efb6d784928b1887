// Colour values of the drawing interface and their conversion to the pixel
// words of 32-bit bitmaps.
//
// A colour value (COLORREF) holds red in the low byte: 0x00BBGGRR. A 32-bit
// bitmap stores each pixel as the word 0xFFRRGGBB, the layout a
// QImage::Format_RGB32 image wraps without copying. The conversion happens
// here and nowhere else.
#pragma once
#include <cstdint>

namespace px::gdi {

using COLORREF = uint32_t;

// The value the pixel readers return for a pixel outside the surface.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GetGValue(COLORREF c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return static_cast<uint8_t>(c >> 16); }

// 0x00BBGGRR -> 0xFFRRGGBB (the high byte of the colour is ignored).
constexpr uint32_t ColorToPixel(COLORREF c) {
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}
// 0xAARRGGBB -> 0x00BBGGRR (alpha dropped).
constexpr COLORREF PixelToColor(uint32_t p) {
  return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

// How a colour is written to a 1-bit surface: 1 (white) when the sum of its
// three channels is at least 384, 0 (black) otherwise. Block transfers between
// colour and 1-bit surfaces do not use this: they follow the background and
// text colour rules of DC::BitBlt.
constexpr bool ColorToMonoBit(COLORREF c) {
  return static_cast<unsigned>(GetRValue(c)) + GetGValue(c) + GetBValue(c) >= 384u;
}

// The fixed table of system colours, by index 0 .. kSystemColorCount - 1: what
// canvases, the list box and the property grid draw for a system colour (0x8000000F
// names index 15, the button face). Any other index gives 0 (black).
inline constexpr int32_t kSystemColorCount = 31;
COLORREF GetSysColor(int32_t index);

}  // namespace px::gdi

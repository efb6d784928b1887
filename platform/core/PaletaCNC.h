// The 32 colours of the control, as colour values with red in the low byte.
// The page and widget files index them in the control's order; the editor and
// the font library index them in the editor's order, which differs only in
// the two greys: 7 and 8 are exchanged.
#pragma once
#include <array>
#include <cstdint>

namespace px {

constexpr uint32_t rgb_cnc(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// The control's order: 7 light grey, 8 dark grey.
inline constexpr std::array<uint32_t, 32> kPaletaControl = {
    rgb_cnc(0, 0, 0),       rgb_cnc(0, 0, 128),     rgb_cnc(0, 128, 0),     rgb_cnc(0, 128, 128),
    rgb_cnc(128, 0, 0),     rgb_cnc(128, 0, 128),   rgb_cnc(128, 128, 0),   rgb_cnc(192, 192, 192),
    rgb_cnc(128, 128, 128), rgb_cnc(0, 0, 255),     rgb_cnc(0, 255, 0),     rgb_cnc(0, 255, 255),
    rgb_cnc(255, 0, 0),     rgb_cnc(255, 0, 255),   rgb_cnc(255, 255, 0),   rgb_cnc(255, 255, 255),
    rgb_cnc(100, 128, 44),  rgb_cnc(150, 190, 210), rgb_cnc(90, 130, 150),  rgb_cnc(60, 100, 120),
    rgb_cnc(110, 95, 80),   rgb_cnc(60, 45, 30),    rgb_cnc(30, 15, 5),     rgb_cnc(0, 0, 0),
    rgb_cnc(120, 0, 0),     rgb_cnc(195, 205, 40),  rgb_cnc(232, 182, 2),   rgb_cnc(120, 110, 100),
    rgb_cnc(181, 171, 161), rgb_cnc(195, 175, 145), rgb_cnc(230, 220, 210), rgb_cnc(100, 0, 0),
};

// The editor's order: the control's with the two greys exchanged.
inline constexpr std::array<uint32_t, 32> kPaletaEditor = [] {
  auto p = kPaletaControl;
  std::swap(p[7], p[8]);
  return p;
}();

}  // namespace px

// The virtual-key codes the grid's controls handle by name (the codes the
// window layer hands to their key handlers).
#pragma once
#include <cstdint>

namespace zkprop {

inline constexpr int16_t kVkReturn = 13;
inline constexpr int16_t kVkEscape = 27;
inline constexpr int16_t kVkLeft = 37;
inline constexpr int16_t kVkUp = 38;
inline constexpr int16_t kVkRight = 39;
inline constexpr int16_t kVkDown = 40;

}  // namespace zkprop

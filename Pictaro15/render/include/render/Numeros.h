// Rounding and narrowing rules of the editor core. A real value becomes an
// integer by rounding to the nearest integer, halves to the even neighbour
// (1.5 -> 2, 2.5 -> 2, -2.5 -> -2). Narrowing saturates at the bounds of the
// target width instead of wrapping, so an absurd value can never turn into a
// small one of the opposite sign.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace pic {

// Nearest integer, halves to even, as a double (NaN gives 0).
inline double redondea_par(double v) {
  if (std::isnan(v)) return 0.0;
  // nearbyint follows the current rounding mode, which is to-nearest-even.
  return std::nearbyint(v);
}

template <typename T>
inline T satura(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

// A whole value narrowed to 32 bits (saturating).
inline int32_t sat32(int64_t v) { return satura<int32_t>(static_cast<double>(v)); }

// Rounded half to even into a signed 16-bit value (saturating).
inline int16_t r16(double v) { return satura<int16_t>(redondea_par(v)); }
// Rounded half to even into a signed 32-bit value (saturating).
inline int32_t r32(double v) { return satura<int32_t>(redondea_par(v)); }

// Whether a rounded value fits a signed 16-bit field.
inline bool cabe16(double v) {
  const double r = redondea_par(v);
  return r >= -32768.0 && r <= 32767.0;
}

// Whether a value fits a signed 16-bit field as it stands (no rounding).
inline bool en16(int64_t v) { return v >= -32768 && v <= 32767; }
inline bool en16(double v) { return v >= -32768.0 && v <= 32767.0; }

// Halves away from zero (the rounding the editor names Redondea), saturating.
inline int16_t Redondea(float valor) {
  const double v = valor;
  const double r = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
  return satura<int16_t>(r);
}

}  // namespace pic

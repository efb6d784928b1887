// Rounding and integer scaling shared by the control libraries.
#pragma once
#include <cstdint>

namespace px::automation {

// The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4);
// not finite values are returned as they are.
double RoundHalfEven(double v);

// The nearest 32-bit integer, halves to even; throws AutomationError 6 (overflow)
// when the value is not finite or out of range.
int32_t ToInt32HalfEven(double v);

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0
// or the result does not fit 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace px::automation

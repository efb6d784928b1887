// Helpers shared by the sources of the automation library.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "automation/Variant.h"

namespace px::automation::detail {

// The value an object stands for (its default value, repeated while that is an
// object); other values as they are. Throws 91 for no object, 438 without default.
Variant ResolveObject(const Variant& v);

// A decimal number as IsNumeric accepts it; nothing for any other text and for a
// number beyond the range of a Double (a number too small for it reads as 0).
std::optional<double> ParseNumber(std::u16string_view text);

// Text of a number with at most `digits` significant digits, "." as separator,
// no trailing zeros, an exponent "E+nn" / "E-nn" for very large and small values.
std::u16string NumberText(double v, int digits);

// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" (blanks around allowed).
std::optional<DateValue> ParseDateText(std::u16string_view text);

}  // namespace px::automation::detail

// Numbers as the user types or stores them in the locale's notation: the
// settings file and the numeric fields of the dialogs read them with these.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pic {

// The value of a text that is wholly a number: surrounding blanks, an optional
// sign, digits with at most one decimal separator (the locale's `separador`
// only, at least one digit in all), an optional exponent ("e" or "E", an
// optional sign, digits). Nothing for any other text or a value that is not
// finite.
std::optional<double> Lee_Numero_Local(std::u16string_view texto, char16_t separador);

// The same number rounded to the nearest integer, halves to even; nothing
// also when that leaves the signed 16-bit range.
std::optional<int16_t> Lee_Entero16_Local(std::u16string_view texto, char16_t separador);

// A single-precision value in the fewest digits that read back as the same
// value, without exponent or group separators, with the locale's separator.
std::u16string Escribe_Real_Local(float valor, char16_t separador);

}  // namespace pic

// The control's 8-bit character set: 81 special characters at the codes 128
// to 253, mapped both ways between the display character (Unicode) and the
// control's code. ASCII below 128 is shared.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pic {

struct Tablas_Caracteres {
  // Display character -> control code, and the exact inverse. Both hold 81
  // entries; `Orden` lists the pairs (control code, Unicode) in increasing
  // order of the control code, the order in which they were added.
  std::unordered_map<char16_t, char16_t> Tabla_Windows_CNC;
  std::unordered_map<char16_t, char16_t> Tabla_CNC_Unicode;
  std::vector<std::pair<char16_t, char16_t>> Orden;
};

// Builds both tables.
Tablas_Caracteres Crea_Tablas_Caracteres();

// Converts every character that is a key of the chosen table (display ->
// control codes when `a_control`, control codes -> display otherwise); other
// characters and the length stay as they are. Each position is converted once.
std::u16string Convierte_Caracteres(const Tablas_Caracteres& tablas, std::u16string_view texto, bool a_control);

}  // namespace pic

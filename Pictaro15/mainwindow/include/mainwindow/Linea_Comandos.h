// The program's command line: an optional mode word ("INT": widget pages are
// DEF pages; "::Thumb::": thumbnail mode) and an optional document path.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pic {

inline constexpr std::u16string_view kModoINT = u"INT";
inline constexpr std::u16string_view kModoMiniatura = u"::Thumb::";

struct Linea_Comandos {
  std::u16string modo;  // "", "INT" in any case, or exactly "::Thumb::"
  std::u16string ruta;
  bool operator==(const Linea_Comandos&) const = default;
};

// Splits one command-line string (without the program name).
Linea_Comandos Lee_linea_de_comandos(std::u16string_view linea);

// Splits the arguments as the shell gave them (UTF-8, without the program
// name). A file name may hold a double quote, so the arguments are never
// joined into one string to be split again: one argument is read as a whole
// command line whose quotes were already removed; with two or more, the
// first is the mode word and the rest, joined by one blank, the path.
Linea_Comandos Lee_Argumentos(const std::vector<std::string>& argumentos);

// Whether a mode word is "INT" in any case.
bool Es_Modo_INT(std::u16string_view modo);

}  // namespace pic

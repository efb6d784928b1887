/*
 * Splits the program's command line into a mode word and a document path, from one whole line of
 * text or from an argument list. A mode is kept only if it matches kModoINT or kModoMiniatura.
 * Case is ignored only for ASCII letters.
 */
#include "mainwindow/Linea_Comandos.h"

#include "Cp1252.h"

namespace pic {

namespace {

// Trims spaces only, not tabs.
std::u16string_view Recorta(std::u16string_view s) {
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

char16_t Mayuscula(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool Iguales_Sin_Caso(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Mayuscula(a[i]) != Mayuscula(b[i])) return false;
  return true;
}

bool Contiene_Sin_Caso(std::u16string_view s, std::u16string_view buscado) {
  if (buscado.size() > s.size()) return false;
  // Tries every start position; an empty search text matches at position 0.
  for (size_t i = 0; i + buscado.size() <= s.size(); ++i)
    if (Iguales_Sin_Caso(s.substr(i, buscado.size()), buscado)) return true;
  return false;
}

// A mode word is kept only when it is one of the two the program knows.
std::u16string Modo_Admitido(std::u16string_view palabra) {
  return Es_Modo_INT(palabra) || palabra == kModoMiniatura ? std::u16string(palabra) : std::u16string();
}

// The rules for a text without an inner quote.
Linea_Comandos Sin_Comillas(std::u16string_view s) {
  // A text equal to kModoINT, ignoring case, gives that mode and no path. A text holding
  // kModoMiniatura anywhere takes that mode. Any other text is all path.
  if (Es_Modo_INT(s)) return {std::u16string(kModoINT), {}};
  if (Contiene_Sin_Caso(s, kModoMiniatura))
    return {std::u16string(kModoMiniatura), std::u16string(s.substr(kModoMiniatura.size()))};
  return {{}, std::u16string(s)};
}

}  // namespace

bool Es_Modo_INT(std::u16string_view modo) { return Iguales_Sin_Caso(modo, kModoINT); }

Linea_Comandos Lee_linea_de_comandos(std::u16string_view linea) {
  std::u16string_view s = Recorta(linea);
  // One outer quote is removed at each end. Example: "M" rest loses its leading quote, the inner
  // quote at index 1 splits it, and M becomes the mode candidate and rest the path.
  if (!s.empty() && s.front() == u'"') s.remove_prefix(1);
  if (!s.empty() && s.back() == u'"') s.remove_suffix(1);
  // The search starts at index 1, so a quote at the very start is never the separator.
  const size_t comilla = s.size() > 1 ? s.find(u'"', 1) : std::u16string_view::npos;
  if (comilla != std::u16string_view::npos)
    return {Modo_Admitido(Recorta(s.substr(0, comilla))), std::u16string(Recorta(s.substr(comilla + 1)))};
  return Sin_Comillas(s);
}

Linea_Comandos Lee_Argumentos(const std::vector<std::string>& argumentos) {
  if (argumentos.empty()) return {};
  // A single argument follows the same rules as a line without an inner quote.
  if (argumentos.size() == 1) return Sin_Comillas(px::utf8_to_utf16(argumentos[0]));
  Linea_Comandos r;
  r.modo = Modo_Admitido(Recorta(px::utf8_to_utf16(argumentos[0])));
  // The other arguments are joined with single spaces, so {M, a, b} gives the path a b.
  for (size_t i = 1; i < argumentos.size(); ++i) {
    if (i > 1) r.ruta += u' ';
    r.ruta += px::utf8_to_utf16(argumentos[i]);
  }
  return r;
}

}  // namespace pic

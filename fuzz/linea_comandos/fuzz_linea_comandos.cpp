// Splits arbitrary UTF-8 as one command line, and as an argument vector (the
// input cut at its NUL bytes). The mode word is always one of the two words
// the program knows (or nothing), and the path is a part of the input.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Cp1252.h"
#include "mainwindow/Linea_Comandos.h"

namespace {

void Comprueba(const pic::Linea_Comandos& r, size_t largo) {
  if (!r.modo.empty() && !pic::Es_Modo_INT(r.modo) && r.modo != pic::kModoMiniatura) std::abort();
  if (r.ruta.size() > largo) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string linea = px::utf8_to_utf16(bytes);
  const pic::Linea_Comandos una = pic::Lee_linea_de_comandos(linea);
  Comprueba(una, linea.size());
  // A path of a line without quotes is the line itself (or what follows the mode word).
  if (linea.find(u'"') == std::u16string::npos && una.modo.empty() && una.ruta.find(u'"') != std::u16string::npos)
    std::abort();

  std::vector<std::string> argumentos;
  size_t inicio = 0;
  while (inicio <= bytes.size()) {
    const size_t fin = std::min(bytes.find('\0', inicio), bytes.size());
    argumentos.emplace_back(bytes.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
  const pic::Linea_Comandos varios = pic::Lee_Argumentos(argumentos);
  Comprueba(varios, size);
  // One argument is read as a whole line without its quotes.
  const bool recortada = linea.empty() || (linea.front() != u' ' && linea.back() != u' ');
  if (argumentos.size() == 1 && recortada && linea.find(u'"') == std::u16string::npos && !(varios == una))
    std::abort();
  return 0;
}

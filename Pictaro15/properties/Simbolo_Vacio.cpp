/*
 * Decides whether a file holds nothing but spaces and CR-LF pairs, feeding it in 4096-byte pieces
 * to Blanco_Por_Partes, whose carriage-return flag carries across piece borders. A path that is no
 * regular file, or a failed open or read, gives no answer.
 */
#include "properties/Simbolo_Vacio.h"

#include <array>
#include <fstream>

namespace pic {

bool Blanco_Por_Partes::Trozo(std::string_view bytes) {
  for (const char c : bytes) {
    if (!blanco_) return false;
    if (c == '\n' && cr_) {
      cr_ = false;
    } else if (c == '\r' && !cr_) {
      cr_ = true;
    } else if (c != ' ' || cr_) {
      blanco_ = false;
    }
  }
  return blanco_;
}

std::optional<bool> Archivo_En_Blanco_Por_Partes(const std::filesystem::path& ruta) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return std::nullopt;
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return std::nullopt;
  std::array<char, 4096> trozo;
  Blanco_Por_Partes prueba;
  while (f) {
    f.read(trozo.data(), trozo.size());
    const std::streamsize n = f.gcount();
    if (n <= 0) break;
    if (!prueba.Trozo(std::string_view(trozo.data(), static_cast<size_t>(n)))) return false;
  }
  if (f.bad()) return std::nullopt;
  return prueba.En_Blanco();
}

}  // namespace pic

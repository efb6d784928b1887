/*
 * Builds a symbol's three-digit file name and tells whether the open document is the symbol being
 * named, by comparing upper-cased file names. It decides whether a file is blank by feeding
 * fixed-size pieces to a two-flag state machine that lets the reading stop early. The reading
 * returns nothing when the file cannot be opened or read.
 */
#include "Simbolo_Vacio.h"

#include <array>

#include "RegularFile.h"

namespace pic {

namespace {

// Only ASCII letters are raised, so names that differ in the case of other letters still compare
// unequal.
std::u16string Mayusculas(std::u16string_view v) {
  std::u16string s(v);
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return s;
}

}  // namespace

std::u16string Nombre_Simbolo(int32_t numero) {
  std::u16string n = u"000.SIM";
  // Each digit is taken by division, so 7 gives "007.SIM" and 255 gives "255.SIM".
  n[0] = static_cast<char16_t>(u'0' + numero / 100);
  n[1] = static_cast<char16_t>(u'0' + numero / 10 % 10);
  n[2] = static_cast<char16_t>(u'0' + numero % 10);
  return n;
}

bool Mismo_Simbolo(std::u16string_view ruta_documento, std::u16string_view nombre) {
  if (ruta_documento.size() <= 3) return false;
  if (Mayusculas(ruta_documento.substr(ruta_documento.size() - 3)) != u"SIM") return false;
  // Either separator ends the folder part; without one the whole path is taken as the file name.
  const size_t barra = ruta_documento.find_last_of(u"/\\");
  const std::u16string_view archivo = barra == std::u16string_view::npos ? ruta_documento : ruta_documento.substr(barra + 1);
  return Mayusculas(archivo) == Mayusculas(nombre);
}

bool Blanco_Por_Partes::Trozo(std::string_view bytes) {
  for (const char c : bytes) {
    if (!blanco_) return false;
    // A CR arms cr_, and only the LF right after it clears it; a lone LF, a second CR or a blank
    // after a CR makes the bytes non-blank.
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

std::optional<bool> Archivo_En_Blanco_Por_Partes(const std::filesystem::path& ruta, std::uint64_t maximo) {
  px::RegularFile f(ruta, maximo);
  if (!f.ok()) return std::nullopt;
  std::array<char, 4096> trozo;
  Blanco_Por_Partes prueba;
  for (;;) {
    const std::ptrdiff_t n = f.read(trozo.data(), trozo.size());
    // A read error gives nothing, even after pieces that were all blank.
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    if (!prueba.Trozo(std::string_view(trozo.data(), static_cast<size_t>(n)))) return false;
  }
  return prueba.En_Blanco();
}

}  // namespace pic

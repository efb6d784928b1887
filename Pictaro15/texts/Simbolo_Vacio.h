// Symbol files as the editor checks them before reading one: their names,
// whether the document is that symbol itself, and whether the file is blank.
//
// Whether a symbol file is blank, read in pieces: its text (Windows-1252)
// without its trailing CR LF pairs holds only blank lines, which is to say
// its bytes are only blanks and CR LF pairs. The reading stops at the first
// byte that makes the file non-blank, so a large file costs one piece.
#pragma once
#include <filesystem>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FileLimits.h"

namespace pic {

// "NNN.SIM", the file name of symbol `numero` (0 to 255) in three digits.
std::u16string Nombre_Simbolo(int32_t numero);

// Whether the document `ruta_documento` is a symbol file (it ends in "SIM",
// any case, and is longer than three characters) named `nombre`, letter case
// and folders not counting: a symbol cannot contain itself.
bool Mismo_Simbolo(std::u16string_view ruta_documento, std::u16string_view nombre);

class Blanco_Por_Partes {
 public:
  // Takes the next piece; false as soon as the bytes so far cannot be blank
  // (later pieces change nothing then).
  bool Trozo(std::string_view bytes);
  // The bytes given, taken as the whole file, are blank ("" is).
  bool En_Blanco() const { return blanco_ && !cr_; }

 private:
  bool blanco_ = true;
  bool cr_ = false;  // the last byte was a CR still waiting for its LF
};

// The file at `ruta` is blank; nothing when it cannot be read (not a regular
// file, which is never opened, above `maximo` bytes, a read error).
std::optional<bool> Archivo_En_Blanco_Por_Partes(const std::filesystem::path& ruta,
                                                 std::uint64_t maximo = px::limits::kPageFile);

}  // namespace pic

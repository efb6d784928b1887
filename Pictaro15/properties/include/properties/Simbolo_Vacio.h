// Whether a symbol file is blank, read in pieces: its text (Windows-1252)
// without its trailing CR LF pairs holds only blank lines, which is to say
// its bytes are only blanks and CR LF pairs. The reading stops at the first
// byte that makes the file non-blank, so a large file costs one piece.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace pic {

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

// The file at `ruta` is blank; nothing when it cannot be read.
std::optional<bool> Archivo_En_Blanco_Por_Partes(const std::filesystem::path& ruta);

}  // namespace pic

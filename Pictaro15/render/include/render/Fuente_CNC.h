// The binding to the font library: the shared library "libfontspx15.so" and
// its entry "PintarString3715", bound at the first text drawn and kept for
// the run of the program. The library is looked for in the given folders
// first, then beside the running program, then by the system's own search.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fontspx15/PintarString3715.h"
#include "gdi/Dc.h"

namespace pic {

// The entry's fourteen arguments are those of the library's own declaration.
using PintarString3715_Fn = PintarString3715_t;

class Fuente_CNC {
 public:
  static constexpr const char* kBiblioteca = kFontspx15Library;
  static constexpr const char* kEntrada = kFontspx15Entry;

  explicit Fuente_CNC(std::vector<std::string> carpetas = {});
  // A binding to an entry given at once (no library is loaded): tests hand
  // it a recording entry; null stands for a library that cannot be bound.
  explicit Fuente_CNC(PintarString3715_Fn entrada);
  Fuente_CNC(const Fuente_CNC&) = delete;
  Fuente_CNC& operator=(const Fuente_CNC&) = delete;
  ~Fuente_CNC();

  // The entry, bound on the first call; null when the library or its entry
  // cannot be found (the binding is then not tried again).
  PintarString3715_Fn Entrada();
  // How many times the library was loaded (0 or 1).
  int Cargas() const { return cargas_; }
  // Told once, with the notice's text, when the binding fails; the same
  // line always goes to standard error as well.
  void Pon_Aviso(std::function<void(const std::string&)> aviso) { aviso_ = std::move(aviso); }
  // The notice of the failed binding; empty while none.
  const std::string& Aviso() const { return texto_aviso_; }

 private:
  std::vector<std::string> carpetas_;
  void* biblioteca_ = nullptr;
  PintarString3715_Fn entrada_ = nullptr;
  bool intentado_ = false;
  int cargas_ = 0;
  std::function<void(const std::string&)> aviso_;
  std::string texto_aviso_;
};

}  // namespace pic

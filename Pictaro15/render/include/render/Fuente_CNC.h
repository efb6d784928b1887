// The binding to the font library: the shared library "libfontspx15.so" and
// its entry "PintarString3715", bound at the first text drawn and kept for
// the run of the program. The library is looked for in the given folders
// first, then beside the running program, then in the install prefix's
// library folder next to the program's `bin`, then by the system's own
// search (the bare name). A library that cannot be bound is reported once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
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

  // Called once, when the binding fails, with a one-line notice naming the
  // library and the folders tried.
  using Aviso_Fn = std::function<void(const std::string&)>;

  explicit Fuente_CNC(std::vector<std::string> carpetas = {});
  Fuente_CNC(const Fuente_CNC&) = delete;
  Fuente_CNC& operator=(const Fuente_CNC&) = delete;
  ~Fuente_CNC();

  // The entry, bound on the first call; null when the library or its entry
  // cannot be found (the binding is then not tried again). A failure writes
  // the notice on standard error and hands it to the notice call.
  PintarString3715_Fn Entrada();
  // How many times the library was loaded (0 or 1).
  int Cargas() const { return cargas_; }

  // The call that also receives the failure notice (the main window's status bar).
  void Pon_Aviso(Aviso_Fn aviso) { aviso_ = std::move(aviso); }
  // The failure notice, empty while the binding has not failed.
  const std::string& Aviso() const { return aviso_texto_; }

  // The paths tried in order: each given folder, the program's folder, the
  // library folder of the install prefix (`programa`/../lib/Pictaro15 with the
  // default install folders), then the bare name.
  static std::vector<std::string> Rutas(const std::vector<std::string>& carpetas, const std::string& programa);

 private:
  std::vector<std::string> carpetas_;
  void* biblioteca_ = nullptr;
  PintarString3715_Fn entrada_ = nullptr;
  bool intentado_ = false;
  int cargas_ = 0;
  Aviso_Fn aviso_;
  std::string aviso_texto_;
};

}  // namespace pic

#include "render/Fuente_CNC.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <utility>

// The install prefix's private library folder, relative to the program's
// folder; the build gives it from its install folders.
#ifndef PX_CARPETA_BIBLIOTECAS_INSTALADA
#define PX_CARPETA_BIBLIOTECAS_INSTALADA "../lib/Pictaro15"
#endif

namespace pic {
namespace {

// The paths tried in order: each given folder, the program's folder, the
// library folder of the install prefix seen from the program's folder, then
// the bare name (the dynamic loader's own search).
std::vector<std::string> Rutas(const std::vector<std::string>& carpetas, const std::string& programa) {
  std::vector<std::string> rutas;
  auto anade = [&rutas](const std::string& ruta) {
    for (const std::string& r : rutas)
      if (r == ruta) return;
    rutas.push_back(ruta);
  };
  for (const std::string& c : carpetas)
    if (!c.empty()) anade(c + "/" + Fuente_CNC::kBiblioteca);
  if (!programa.empty()) {
    anade(programa + "/" + Fuente_CNC::kBiblioteca);
    anade((std::filesystem::path(programa) / PX_CARPETA_BIBLIOTECAS_INSTALADA).lexically_normal().string() + "/" +
          Fuente_CNC::kBiblioteca);
  }
  anade(Fuente_CNC::kBiblioteca);
  return rutas;
}

std::string carpeta_del_programa() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

Fuente_CNC::Fuente_CNC(std::vector<std::string> carpetas) : carpetas_(std::move(carpetas)) {}

Fuente_CNC::Fuente_CNC(PintarString3715_Fn entrada) : entrada_(entrada), intentado_(true) {}

Fuente_CNC::~Fuente_CNC() {
  if (biblioteca_) dlclose(biblioteca_);
}

PintarString3715_Fn Fuente_CNC::Entrada() {
  if (intentado_) return entrada_;
  intentado_ = true;
  const std::vector<std::string> rutas = Rutas(carpetas_, carpeta_del_programa());
  std::string error;
  for (const std::string& ruta : rutas) {
    if (ruta.find('/') != std::string::npos && !std::filesystem::exists(ruta)) continue;
    biblioteca_ = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (biblioteca_) break;
    if (const char* e = dlerror()) error = e;
  }
  // A failure is told once (the binding is not tried again): one line on
  // standard error and the notice call.
  std::string aviso;
  if (biblioteca_) {
    ++cargas_;
    entrada_ = reinterpret_cast<PintarString3715_Fn>(dlsym(biblioteca_, kEntrada));
    if (entrada_) return entrada_;
    aviso = std::string("The font library ") + kBiblioteca + " has no entry " + kEntrada + "; texts are not drawn.";
  } else {
    std::string probadas;
    for (const std::string& ruta : rutas) {
      if (ruta.find('/') == std::string::npos) continue;
      if (!probadas.empty()) probadas += ", ";
      probadas += std::filesystem::path(ruta).parent_path().string();
    }
    aviso = std::string("The font library ") + kBiblioteca + " was not found (folders tried: " + probadas +
            ", then the system's library search)" + (error.empty() ? "" : ": " + error) + "; texts are not drawn.";
  }
  std::fprintf(stderr, "Pictaro15: %s\n", aviso.c_str());
  std::fflush(stderr);
  texto_aviso_ = aviso;
  if (aviso_) aviso_(texto_aviso_);
  return nullptr;
}

}  // namespace pic

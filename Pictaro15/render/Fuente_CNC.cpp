#include "render/Fuente_CNC.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace pic {
namespace {

std::string carpeta_del_programa() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

Fuente_CNC::Fuente_CNC(std::vector<std::string> carpetas) : carpetas_(std::move(carpetas)) {}

Fuente_CNC::~Fuente_CNC() {
  if (biblioteca_) dlclose(biblioteca_);
}

PintarString3715_Fn Fuente_CNC::Entrada() {
  if (intentado_) return entrada_;
  intentado_ = true;
  std::vector<std::string> rutas;
  for (const std::string& c : carpetas_) rutas.push_back(c + "/" + kBiblioteca);
  if (const std::string p = carpeta_del_programa(); !p.empty()) rutas.push_back(p + "/" + kBiblioteca);
  rutas.emplace_back(kBiblioteca);
  for (const std::string& ruta : rutas) {
    if (ruta.find('/') != std::string::npos && !std::filesystem::exists(ruta)) continue;
    biblioteca_ = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (biblioteca_) break;
  }
  if (!biblioteca_) return nullptr;
  ++cargas_;
  entrada_ = reinterpret_cast<PintarString3715_Fn>(dlsym(biblioteca_, kEntrada));
  return entrada_;
}

}  // namespace pic

/*
 * Opens the program's own shared libraries and finds their entries by name, trying the
 * executable's folder, the installed private folder seen from it, then the loader's own search.
 * The deferred image source opens the image library at its first Open, makes a reader through the
 * library's create entry and frees it through its release entry when destroyed; if the library or
 * either entry is missing, every Open gives nullptr.
 */
#include "Modulo_Programa.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <vector>

// The install prefix's private library folder, relative to the program's
// folder; the build gives it from its install folders.
#ifndef PX_CARPETA_BIBLIOTECAS_INSTALADA
#define PX_CARPETA_BIBLIOTECAS_INSTALADA "../lib/Pictaro15"
#endif

namespace pic {
namespace fs = std::filesystem;

Modulo_Programa::Modulo_Programa(const char* nombre) {
  std::vector<std::string> rutas;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    rutas.push_back((exe.parent_path() / nombre).string());
    rutas.push_back(((exe.parent_path() / PX_CARPETA_BIBLIOTECAS_INSTALADA).lexically_normal() / nombre).string());
  }
  rutas.emplace_back(nombre);
  for (const std::string& ruta : rutas) {
    // A full path whose file is missing is skipped, so error_ keeps the message of a real load
    // attempt; the bare name always goes to the loader's search.
    if (ruta.find('/') != std::string::npos && !fs::exists(ruta, ec)) continue;
    // RTLD_NODELETE keeps the library mapped after the destructor's dlclose.
    biblioteca_ = dlopen(ruta.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    if (biblioteca_) return;
    if (const char* e = dlerror()) error_ = e;
  }
  if (error_.empty()) error_ = std::string(nombre) + ": not found";
}

Modulo_Programa::~Modulo_Programa() {
  if (biblioteca_) dlclose(biblioteca_);
}

void* Modulo_Programa::Entrada(const char* nombre) const { return biblioteca_ ? dlsym(biblioteca_, nombre) : nullptr; }

Fuente_Imagen_Diferida::~Fuente_Imagen_Diferida() {
  if (fuente_ && libera_) libera_(fuente_);
}

std::unique_ptr<px::OpenImage> Fuente_Imagen_Diferida::Open(const std::filesystem::path& path) {
  // intentado_ limits the load to one attempt: a failure is printed once and never retried.
  if (!intentado_) {
    intentado_ = true;
    modulo_ = std::make_unique<Modulo_Programa>(kBibliotecaImagenes);
    const auto crea = reinterpret_cast<Crea_Imagenes>(modulo_->Entrada(kEntradaCreaImagenes));
    libera_ = reinterpret_cast<Libera_Imagenes>(modulo_->Entrada(kEntradaLiberaImagenes));
    if (crea && libera_) fuente_ = crea();
    if (!fuente_) std::fprintf(stderr, "Pictaro15: image files are not read: %s\n", modulo_->Error().c_str());
  }
  return fuente_ ? fuente_->Open(path) : nullptr;
}

}  // namespace pic

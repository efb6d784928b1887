// The program's own libraries loaded at run time: the editor (Qt Widgets)
// only for an editor run, the image reader (QtGui) only when a thumbnail run
// meets an image file, so that a thumbnail run loads no GUI library at all.
#pragma once
#include <memory>
#include <string>

#include "ImageSource.h"

// The entries the libraries export (everything else in them is hidden).
#define PX15_ENTRADA __attribute__((visibility("default")))

namespace pic {

// The editor library's entry: the program's whole editor run.
inline constexpr const char* kBibliotecaEditor = "libpictaro15_editor.so";
inline constexpr const char* kEntradaEditor = "px15_editor";
using Entrada_Editor = int (*)(int argc, char** argv);

// The image library's entries: a reader of image files made and released.
inline constexpr const char* kBibliotecaImagenes = "libpictaro15_imagenes.so";
inline constexpr const char* kEntradaCreaImagenes = "px15_imagenes_crea";
inline constexpr const char* kEntradaLiberaImagenes = "px15_imagenes_libera";
using Crea_Imagenes = px::ImageSource* (*)();
using Libera_Imagenes = void (*)(px::ImageSource*);

// A library of the program opened by name: from the program's folder, the
// install prefix's private library folder seen from it, then the dynamic
// loader's own search. Never unloaded: the GUI libraries it brings keep
// their own exit handlers.
class Modulo_Programa {
 public:
  explicit Modulo_Programa(const char* nombre);
  ~Modulo_Programa();
  Modulo_Programa(const Modulo_Programa&) = delete;
  Modulo_Programa& operator=(const Modulo_Programa&) = delete;

  bool Abierto() const { return biblioteca_ != nullptr; }
  // The entry by name, or nullptr.
  void* Entrada(const char* nombre) const;
  // Why the library did not open (the loader's last message).
  const std::string& Error() const { return error_; }

 private:
  void* biblioteca_ = nullptr;
  std::string error_;
};

// The image files of a thumbnail run: the image library is opened at the
// first file asked for; without it no image opens.
class Fuente_Imagen_Diferida final : public px::ImageSource {
 public:
  Fuente_Imagen_Diferida() = default;
  ~Fuente_Imagen_Diferida() override;
  Fuente_Imagen_Diferida(const Fuente_Imagen_Diferida&) = delete;
  Fuente_Imagen_Diferida& operator=(const Fuente_Imagen_Diferida&) = delete;
  std::unique_ptr<px::OpenImage> Open(const std::filesystem::path& path) override;

 private:
  bool intentado_ = false;
  std::unique_ptr<Modulo_Programa> modulo_;
  px::ImageSource* fuente_ = nullptr;
  Libera_Imagenes libera_ = nullptr;
};

}  // namespace pic

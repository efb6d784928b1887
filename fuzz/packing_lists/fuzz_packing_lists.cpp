// Turns the input into widgets that name files (statics, buttons and
// multi-statics of any content kind with arbitrary texts) and collects what a
// widget page's packing collects, in a page folder of its own that holds some
// of the files named. Every path classified must lie in that folder (or be
// the unsafe name itself, listed missing and never made a path), every key
// must be upper case and without a folder.
//
// Input: fields separated by LF, taken five at a time: a header (first byte:
// kind 2, 4 or 6 by its value modulo 3; second byte: content kind 0 to 2),
// then NTexto, NTextoOn, NImagen and NImagenOn, each byte one character.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MessageBoxHost.h"
#include "Cp1252.h"
#include "files/Empaquetado.h"

namespace {

namespace fs = std::filesystem;

struct Sin_Anidados : pic::Lector_Simbolos {
  std::optional<std::vector<int16_t>> Simbolos_Anidados(const std::u16string&) override {
    return std::vector<int16_t>{};
  }
};

// The page folder, made once per process and removed at its end, with a
// file beside it that the page must never reach.
struct Raiz {
  fs::path ruta = fs::temp_directory_path() / ("px_fuzz_packing_" + std::to_string(::getpid()));
  Raiz() {
    fs::create_directories(ruta / "pag");
    for (const char* n : {"001.SIM", "003.sim", "004.SIM", "a.png", "B.PNG", "logo.jpg"})
      std::ofstream(ruta / "pag" / n) << n;
    std::ofstream(ruta / "x.png") << "outside";
  }
  ~Raiz() {
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
};
const fs::path& Carpeta() {
  static const Raiz raiz;
  static const fs::path pag = raiz.ruta / "pag";
  return pag;
}

bool Mayusculas(const std::u16string& t) {
  for (const char16_t c : t)
    if (c >= u'a' && c <= u'z') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::u16string> campos(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') campos.emplace_back();
    else campos.back().push_back(static_cast<char16_t>(data[i]));
  }
  pic::Referencias_Documento refs;
  for (size_t i = 0; i + 5 <= campos.size() && refs.widgets.size() < 64; i += 5) {
    const std::u16string& h = campos[i];
    pic::Referencia_Widget w;
    w.Tipo = h.empty() ? 2 : 2 + 2 * (h[0] % 3);
    w.Grafico = h.size() < 2 ? 1 : h[1] % 3;
    w.NTexto = campos[i + 1];
    w.NTextoOn = campos[i + 2];
    w.NImagen = campos[i + 3];
    w.NImagenOn = campos[i + 4];
    refs.widgets.push_back(std::move(w));
  }

  const std::u16string carpeta = px::utf8_to_utf16(Carpeta().string());
  pic::Listas_Empaquetado listas;
  Sin_Anidados lector;
  px::SilentMessageBox caja;
  pic::Clasificacion_Empaquetado c(listas, lector, pic::ContextoMensajes{caja, 10000}, carpeta);
  pic::Recoge_Archivos_Referenciados(1, refs, c);

  auto en_carpeta = [&](const std::u16string& ruta) {
    if (ruta.size() <= carpeta.size() + 1 || ruta.compare(0, carpeta.size(), carpeta) != 0 ||
        ruta[carpeta.size()] != u'/')
      return false;
    const std::u16string nombre = ruta.substr(carpeta.size() + 1);
    return !pic::Nombre_Imagen_Inseguro(nombre);
  };
  for (const auto& e : listas.Archivos_Encontrados.entries()) {
    if (!en_carpeta(e.item) || !Mayusculas(e.key) || e.key.find_first_of(u"/\\") != std::u16string::npos) std::abort();
    if (pic::Mayusculas_Nombre(e.item.substr(carpeta.size() + 1)) != e.key) std::abort();
  }
  for (const auto& e : listas.Archivos_No_Encontrados.entries()) {
    if (!Mayusculas(e.key)) std::abort();
    if (e.item == e.key) {
      if (!pic::Nombre_Imagen_Inseguro(e.key)) std::abort();
    } else if (!en_carpeta(e.item) || e.key.find_first_of(u"/\\") != std::u16string::npos) {
      std::abort();
    }
  }
  return 0;
}

// Feeds arbitrary bytes as image files to the Qt image source and draws what
// it gives into a widget: written as a .png and as a .jpg of the page folder
// and drawn at two zooms. Any input must draw or be refused quietly, never
// crash, hang or overrun.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "QtImageSource.h"
#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"
#include "render/Estado_Vista.h"
#include "widgets/Dibujo_Widgets.h"

namespace {

struct Ajustes final : pic::Ajustes_Editor {
  std::array<uint32_t, 32> paleta{};
  const std::array<uint32_t, 32>& Colores_Paleta() const override { return paleta; }
  int16_t Modo_Colores() const override { return 0; }
  int16_t Tamano_Rejilla() const override { return 16; }
  int16_t Sensibilidad_Ayudas() const override { return 0; }
  bool Seleccion_Inteligente() const override { return false; }
  bool Cursor_Doble() const override { return false; }
  int16_t Base_Idioma() const override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One page folder for the run, removed at its end.
  static const struct Carpeta {
    std::filesystem::path ruta =
        std::filesystem::temp_directory_path() / ("px15_fuzz_imagen_" + std::to_string(::getpid()));
    Carpeta() { std::filesystem::create_directories(ruta); }
    ~Carpeta() {
      std::error_code ec;
      std::filesystem::remove_all(ruta, ec);
    }
  } temporal;
  const std::filesystem::path& carpeta = temporal.ruta;
  pic::Modelo_Pagina modelo;
  pic::Estado_Vista vista;
  pic::Estado_Edicion edicion;
  Ajustes ajustes;
  pic::Servicios servicios{&ajustes};
  pic::Contexto_Dibujo ctx{modelo, vista, edicion, servicios, nullptr, nullptr};
  pic::Pagina_Widgets pagina;
  pic::EstadoMsgFile msgfile;
  pic::Tablas_Caracteres tablas;
  bool error = false;
  px::ScriptedMessageBox caja;
  pic::Servicios_Documentos documentos;
  px::ui::QtImageSource imagenes;
  pic::Contexto_Widgets w{ctx, pagina, msgfile, tablas, carpeta, error, pic::ContextoMensajes{caja, 0, {}},
                          documentos, imagenes};
  px::gdi::Canvas canvas(64, 48);
  for (const char* nombre : {"f.png", "f.jpg"}) {
    std::ofstream(carpeta / nombre, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (float f : {1.0f, 0.25f}) {
      vista.Factor_Zoom = {f, f};
      pic::Dibuja_Imagen_Widget(w, 40, 30, canvas, {-5, 3}, px::utf8_to_utf16(nombre));
    }
  }
  return 0;
}

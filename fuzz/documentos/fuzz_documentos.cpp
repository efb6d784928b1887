// Reading document files as the editor does: the bytes are written as a page,
// a symbol (with themselves as its linked symbol 000.SIM beside it), a WGD and
// a DEF page, under a numbered and an unnumbered name, and read with every
// reason; the message box answers Yes, No and Ok in turn. After each reading
// element 0 of every list is blank and every text handle is accounted for.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Cp1252.h"
#include "documents/Documentos.h"
#include "sysstr.h"
#include "widgets/Pagina_Widgets.h"

namespace {

namespace fs = std::filesystem;
using namespace pic;

// Answers Yes, No and Ok in turn, whatever the buttons.
struct Caja_Alterna final : px::MessageBoxHost {
  int n = 0;
  int32_t show(const px::MessageBoxRequest&) override {
    static const int32_t r[] = {px::kResultYes, px::kResultNo, px::kResultOk};
    return r[n++ % 3];
  }
};

struct Banco {
  fs::path carpeta;
  Caja_Alterna caja;
  Ventana_Sin_Pantalla ventana;
  Servicios_Apertura servicios;
  std::unique_ptr<Aplicacion> app;
  std::unique_ptr<Vida_Principal> vida;
  std::unique_ptr<Documentos> docs;
  uint32_t base = 0;

  Banco() {
    const char* tmp = std::getenv("TMPDIR");
    std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/px_fuzz_docXXXXXX";
    carpeta = ::mkdtemp(plantilla.data());
    Entorno e;
    e.Carpeta_Programa = carpeta;
    e.Carpeta_Datos = carpeta;
    e.Archivo_Ajustes = carpeta / "Pictaro15.ini";
    app = std::make_unique<Aplicacion>(e, &caja);
    // No folder, no text file: nothing but the inputs is written.
    app->Modo_Miniatura = false;
    vida = std::make_unique<Vida_Principal>(*app, ventana, Linea_Comandos{});
    docs = std::make_unique<Documentos>(*app, *vida, ventana, servicios);
    Vacia();
    base = sysstr_live_count();
  }
  ~Banco() {
    docs.reset();
    vida.reset();
    app.reset();
    std::error_code ec;
    fs::remove_all(carpeta, ec);
  }
  void Vacia() {
    app->modelo.Lista_Entidades.clear();
    app->modelo.Lista_Simbolo.clear();
    app->modelo.Copia_Simbolo.clear();
    app->modelo.Puntos_Ayuda.clear();
    app->modelo.Registro_Pagina_PAN = Pagina();
    app->widgets.Vacia_Lista();
    Libera_Textos(app->widgets.Registro_Pagina_WGD);
    app->widgets.Registro_Pagina_WGD = Registro_Widget{};
  }
};

void Escribe(const fs::path& p, const uint8_t* d, size_t n) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(d), static_cast<std::streamsize>(n));
}

bool Blanco(const Registro_Entidad& e) { return e.Tipo == 0 && e.Texto == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  static Banco b;
  Escribe(b.carpeta / "000.SIM", datos, n);
  for (const char* nombre : {"001.PAN", "x.PAN", "002.SIM", "x.sim", "003.WGD", "x.WGD", "004.DEF"}) {
    Escribe(b.carpeta / nombre, datos, n);
    for (int16_t flag : {int16_t{0}, int16_t{1}, int16_t{10}, int16_t{11}}) {
      for (bool sin_efectos : {false, true}) {
        b.app->Modo_Colores = static_cast<int16_t>(n % 2);
        std::u16string ruta = px::utf8_to_utf16((b.carpeta / nombre).string());
        b.docs->Decodifica_Archivo(ruta, flag, sin_efectos);
        b.app->Error_Carga = false;
        b.app->Renombrado_Carga = false;
        if (!Blanco(b.app->modelo.Lista_Entidades[0]) || !Blanco(b.app->modelo.Lista_Simbolo[0]) ||
            !Blanco(b.app->modelo.Copia_Simbolo[0]))
          std::abort();
        const Registro_Widget& w0 = b.app->widgets.Lista_Widgets[0];
        if (w0.Tipo != 0 || w0.NTexto != 0 || w0.NImagen != 0) std::abort();
        if (b.app->Modo_Colores != 0 && b.app->Modo_Colores != 1) std::abort();
        b.Vacia();
        if (sysstr_live_count() != b.base) std::abort();
      }
    }
  }
  return 0;
}

// Decodes arbitrary bytes as a WGD page and as a DEF page, selects every
// other widget and redraws the page at zoom levels 1 and 4: whatever the
// records hold, the redraw must end without a crash, hang or overrun.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "Codec.h"
#include "MessageBoxHost.h"
#include "PaletaCNC.h"
#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"
#include "widgetedit/Seleccion_Widgets.h"
#include "widgets/Redibujo_WGD.h"

namespace {

// Fixed editor settings with every helper off, so each redraw depends only on the decoded records.
struct Ajustes final : pic::Ajustes_Editor {
  const std::array<uint32_t, 32>& Colores_Paleta() const override { return px::kPaletaEditor; }
  int16_t Modo_Colores() const override { return 1; }
  int16_t Tamano_Rejilla() const override { return 16; }
  int16_t Sensibilidad_Ayudas() const override { return 0; }
  bool Seleccion_Inteligente() const override { return false; }
  bool Cursor_Doble() const override { return false; }
  int16_t Base_Idioma() const override { return 0; }
};

struct Ventana final : pic::Servicios_Pagina_Widgets {
  const pic::Contexto_Widgets* w = nullptr;
  void Selecciona_Widget(pic::Lienzo& l, int32_t i) override { pic::Selecciona_Widget(*w, *this, 0, l, i); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view datos(reinterpret_cast<const char*>(data), size);
  // Each pass builds its model, view, page and context afresh, so nothing from the WGD reading
  // carries over into the DEF reading; def also sets the page's INT mode.
  for (const bool def : {false, true}) {
    pic::Modelo_Pagina modelo;
    pic::Estado_Vista vista;
    pic::Estado_Edicion edicion;
    Ajustes ajustes;
    pic::Servicios servicios{&ajustes};
    px::gdi::Canvas canvas(641, 433);
    pic::Lienzo dwg{canvas, pic::Clase_Lienzo::PicDWG};
    pic::Contexto_Dibujo ctx{modelo, vista, edicion, servicios, nullptr, &dwg};
    pic::Pagina_Widgets pagina;
    pagina.Modo_INT = def;
    pic::EstadoMsgFile msgfile;
    const pic::Tablas_Caracteres tablas = pic::Crea_Tablas_Caracteres();
    const std::filesystem::path carpeta = "/nonexistent-px15-fuzz";
    bool error = false;
    px::ScriptedMessageBox caja;
    pic::Servicios_Documentos documentos;
    px::NoImageSource imagenes;
    pic::Contexto_Widgets w{ctx, pagina, msgfile, tablas, carpeta, error, pic::ContextoMensajes{caja, 0, {}},
                            documentos, imagenes};
    // The buffer holds wgd::kMaxRegistros records, and the loop below caps the reported count at
    // the same limit.
    std::vector<Registro_Widget> registros(wgd::kMaxRegistros);
    int32_t cuenta = 0;
    int16_t m = 0;
    wgd::Decodifica_Datos(datos, def, 7, registros.data(), &cuenta, &pagina.Registro_Pagina_WGD, &m);
    for (int32_t i = 0; i < cuenta && i < wgd::kMaxRegistros; ++i) {
      const int32_t k = pagina.Lista_Widgets.add(registros[static_cast<size_t>(i)]);
      registros[static_cast<size_t>(i)] = Registro_Widget{};  // the page owns the texts now
      pagina.Lista_Widgets[k].Seleccionado = 0;
      // Odd list indexes are marked with -1 and added to the selection, so every other widget is
      // drawn as selected.
      if (k % 2 == 1) {
        pagina.Lista_Widgets[k].Seleccionado = -1;
        pagina.Seleccion_Widgets.add(k);
      }
    }
    // Records moved into the page were reset above, so this frees only texts left in records the
    // loop did not take.
    for (auto& x : registros) pic::Libera_Textos(x);
    Ventana v;
    v.w = &w;
    for (const int16_t nivel : {1, 4}) {
      vista.Nivel_Zoom = nivel;
      // At level 4 the two factors map the 641 x 433 canvas to 160 x 108, about a quarter in each
      // direction.
      const float f = nivel == 1 ? 1.0f : 160.0f / 641.0f;
      vista.Factor_Zoom = {f, nivel == 1 ? 1.0f : 108.0f / 433.0f};
      pic::Dibuja_WGD(w, v, dwg, false);
    }
  }
  return 0;
}

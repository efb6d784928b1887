// Feeds arbitrary bytes to the DXF import and checks what it stores: a result
// 0 to 3; only the kinds the import makes, as the page's own entities; point
// tables within their 256 entries; texts of at most 64 characters the control
// can show; and drawing-aid points that are exactly the runs of the stored
// records, in order.
#include <cstdlib>
#include <vector>

#include "PaletaCNC.h"
#include "SysString.h"
#include "files/Dxf.h"
#include "gdi/Canvas.h"
#include "page/Puntos_Ayuda.h"
#include "render/Contexto.h"

namespace {

struct Ajustes : pic::Ajustes_Editor {
  std::array<uint32_t, 32> paleta = px::kPaletaEditor;
  const std::array<uint32_t, 32>& Colores_Paleta() const override { return paleta; }
  int16_t Modo_Colores() const override { return 1; }
  int16_t Tamano_Rejilla() const override { return 16; }
  int16_t Sensibilidad_Ayudas() const override { return 1; }
  bool Seleccion_Inteligente() const override { return false; }
  bool Cursor_Doble() const override { return false; }
  int16_t Base_Idioma() const override { return 10000; }
};

// One page context for every input.
struct Pagina {
  pic::Modelo_Pagina modelo;
  pic::Estado_Vista vista;
  pic::Estado_Edicion edicion;
  Ajustes ajustes;
  pic::Servicios servicios{&ajustes};
  px::gdi::Canvas canvas{641, 336};
  pic::Lienzo pan{canvas, pic::Clase_Lienzo::PicPAN};
  pic::Contexto_Dibujo ctx{modelo, vista, edicion, servicios, &pan, &pan};

  void Reinicia() {
    modelo.Lista_Entidades.clear();
    modelo.Seleccion_Entidades.clear();
    modelo.Lista_Simbolo.clear();
    modelo.Puntos_Ayuda.clear();
    vista = pic::Estado_Vista{};
    edicion.Entidad_Dibujo = pic::Entidad{};
  }
};

void Comprueba(bool condicion) {
  if (!condicion) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Pagina p;
  p.Reinicia();
  pic::Informe_DXF informe;
  const int16_t r = pic::Importa_DXF(p.ctx, std::span<const uint8_t>(data, size), informe);
  Comprueba(r >= 0 && r <= 3);
  std::vector<pic::Punto_Ayuda> ayudas;
  for (const pic::Entidad& e : p.modelo.Lista_Entidades) {
    Comprueba(e.Tipo == 1 || e.Tipo == 2 || e.Tipo == 3 || e.Tipo == 9 || e.Tipo == 11 || e.Tipo == 12);
    Comprueba(e.Grupo == 300);
    Comprueba(e.Ultimo_Punto >= 0 && e.Ultimo_Punto <= 255);
    const std::u16string texto = px::sysstr_text(e.Texto);
    Comprueba(texto.size() <= 64);
    for (char16_t c : texto) Comprueba(c != 0 && c <= 0xFF);
    const auto run = pic::Puntos_De_Entidad(e, p.edicion);
    ayudas.insert(ayudas.end(), run.begin(), run.end());
  }
  const auto& lista = p.modelo.Puntos_Ayuda;
  Comprueba(static_cast<size_t>(lista.count()) == ayudas.size());
  for (size_t i = 0; i < ayudas.size(); ++i) Comprueba(lista[static_cast<int32_t>(i + 1)] == ayudas[i]);
  return 0;
}

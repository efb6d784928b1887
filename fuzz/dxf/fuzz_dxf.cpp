// Feeds arbitrary bytes to the DXF import and checks what it stores: a result
// 0 to 3; only the kinds the import makes, as the page's own entities; point
// tables within their 256 entries; texts of at most 64 characters the control
// can show; and drawing-aid points that are exactly the runs of the stored
// records, in order.
#include <cstdlib>
#include <vector>

#include "SysString.h"
#include "files/Dxf.h"
#include "Servicios_Prueba.h"
#include "page/Puntos_Ayuda.h"

namespace {

// One page context for every input, on the 641 x 336 page canvas.
struct Pagina : pic::prueba::Banco {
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

/*
 * Encodes the page or widget model to a file and turns failure codes into readable reasons. Both
 * encoders hand the work to Codifica_Pantalla or Codifica_WGD and return its code unchanged. The
 * one exception is a page too large to count in 16 bits.
 */
#include "mainwindow/Guardado.h"

#include <limits>

#include "page/Operaciones.h"
#include "px15/Px15.h"
#include "wgd15/Wgd15.h"
#include "widgets/Comprobacion_WGD.h"

namespace pic {

int32_t Codifica_Pagina_Documento(const Modelo_Pagina& m, const std::string& ruta, const char* tipo,
                                  int16_t modelo) {
  // Works on a copy because Convierte_Tipos_Guardar rewrites entities for saving and the model
  // must stay as edited. An empty page is written as one placeholder entity.
  px::List1<Entidad> copia = m.Lista_Entidades;
  if (copia.empty()) {
    Entidad vacia;
    vacia.Grupo = px15::Grupo_Pagina_Vacia;
    copia.add(vacia);
  }
  // Checked after the placeholder is added, since the count is passed as int16_t. Code 31 has no
  // reason text in Razon_No_Guardado.
  if (copia.count() > std::numeric_limits<int16_t>::max()) return 31;
  Convierte_Tipos_Guardar(copia.data(), copia.count());
  int16_t cuenta = static_cast<int16_t>(copia.count());
  Pagina pagina = m.Registro_Pagina_PAN;
  int16_t mod = modelo;
  return Codifica_Pantalla(ruta.c_str(), tipo, copia.first(), &cuenta, &pagina, 0, &mod);
}

int32_t Codifica_Widgets_Documento(Pagina_Widgets& p, const std::string& ruta, const char* tipo, int16_t modelo) {
  // Called with 1 before encoding and with 0 after Codifica_WGD returns. The live page record is
  // passed, not a copy.
  Comprueba_Marco(p, 1);
  int32_t cuenta = p.Lista_Widgets.count();
  int16_t mod = modelo;
  const int32_t r =
      Codifica_WGD(ruta.c_str(), tipo, p.Lista_Widgets.first(), &cuenta, &p.Registro_Pagina_WGD, &mod);
  Comprueba_Marco(p, 0);
  return r;
}

// For widgets only code 32 has a reason; any unlisted code gives an empty string.
std::u16string Razon_No_Guardado(int32_t codigo, bool widgets) {
  if (widgets) return codigo == 32 ? u"A widget value does not fit its field in this page format." : u"";
  switch (codigo) {
    case 32: return u"A coordinate, radius or point does not fit the page format.";
    case 33: return u"A closed or filled polyline has more than 255 segments.";
    case 34: return u"An inserted symbol has a number the page format cannot hold.";
    case 35: return u"A text reference number is outside the range of its texts.";
    case 36: return u"A colour above 15 cannot be written with 16 colours or in C source.";
    case 37: return u"A text holds a character the control cannot show, or more than 199 characters.";
    default: return u"";
  }
}

}  // namespace pic

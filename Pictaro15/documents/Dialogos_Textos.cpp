/*
 * Decides the text conversion dialog's state without widgets: the starting option and the flags it
 * sets, the language preselected for a base, the message code for a typed file name (0 when
 * valid), and the dialog's position centred over a drawing canvas.
 */
#include "documents/Dialogos_Textos.h"

#include <cmath>

#include "TextosRecurso.h"
#include "files/Reemplazo_Empaquetado.h"
#include "documents/Documentos.h"

namespace pic {

namespace {

constexpr int16_t kMensaje_Nombre_Invalido = 36;
constexpr int16_t kMensaje_Extension = 37;
constexpr double kTwips_Por_Pixel = 15.0;
constexpr double kBajada_Twips = 700.0;

// To the nearest whole number, halves to even.
int32_t Entero_Cercano(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

int16_t Opcion_Inicial_ConvertirT(std::u16string_view label3, std::u16string_view label4) {
  return label3.empty() && label4.empty() ? kOpcion_Importar : kOpcion_Convertir;
}

Habilitacion_ConvertirT Habilitacion_Opcion(int16_t opcion) {
  return {opcion == kOpcion_Convertir, opcion == kOpcion_Importar};
}

int32_t Idioma_Preseleccionado(int16_t base_idioma) {
  switch (Base_Efectiva(base_idioma)) {
    case 0:
      return 1;
    case 20000:
      return 9;
    default:
      return 0;
  }
}

int16_t Comprueba_Nombre_Textos(std::u16string_view nombre) {
  if (!Valida_Nombre_Archivo(nombre)) return kMensaje_Nombre_Invalido;
  const size_t punto = nombre.find(u'.');
  if (punto == std::u16string_view::npos) return kMensaje_Extension;
  // Everything after the first dot is the extension, so "a.b.txt" gives "B.TXT" and code 37.
  const std::u16string ext = Mayusculas_ASCII(nombre.substr(punto + 1));
  return ext == u"TXT" || ext == u"PIT" || ext == u"PIM" ? 0 : kMensaje_Extension;
}

std::optional<std::pair<int32_t, int32_t>> Posicion_Sobre_Lienzo(Clase_Lienzo clase, const Rectangulo_Pantalla& l,
                                                                 int32_t ancho, int32_t alto) {
  if (clase != Clase_Lienzo::PicPAN && clase != Clase_Lienzo::PicDWG) return std::nullopt;
  const double izquierda = l.izquierda + l.ancho / 2.0 - ancho / 2.0;
  // The dialog sits 700/15 ≈ 46.67 pixels below centre: canvas top 100, height 400 and dialog
  // height 200 give 100+200-100+46.67 = 246.67, rounded to 247.
  const double arriba = l.arriba + l.alto / 2.0 - alto / 2.0 + kBajada_Twips / kTwips_Por_Pixel;
  return std::pair{Entero_Cercano(izquierda), Entero_Cercano(arriba)};
}

}  // namespace pic

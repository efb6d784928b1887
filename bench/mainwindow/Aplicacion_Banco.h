// A fresh application over a benchmark's temporary folder, with the font
// library where the build put it so that texts are drawn.
#pragma once
#include <memory>

#include "Carpeta_Temporal.h"
#include "mainwindow/Aplicacion.h"
#include "widgets/Pagina_Widgets.h"

namespace pic::bench {

inline Entorno Entorno_Banco(const Carpeta_Temporal& c) {
  Entorno e;
#ifdef PX_FONTSPX15_DIR
  e.Carpeta_Programa = PX_FONTSPX15_DIR;
#else
  e.Carpeta_Programa = c.ruta;
#endif
  e.Carpeta_Datos = c.ruta;
  e.Archivo_Ajustes = c.ruta / "Pictaro15.ini";
  return e;
}

inline std::unique_ptr<Aplicacion> Crea_Aplicacion(const Carpeta_Temporal& c) {
  return std::make_unique<Aplicacion>(Entorno_Banco(c));
}

// A fresh widget page of the editor's kind on the widget canvas, holding
// `n` value and static widgets with texts spread over the page.
inline void Llena_Widgets(Aplicacion& a, int n) {
  a.Activa_Lienzo(Clase_Lienzo::PicDWG);
  a.Ruta_Documento = u"WGD";
  Prepara_Lienzo_WGD(a.widgets, a.Base_Idioma, "WGD");
  Registro_Widget& t = a.widgets.Plantilla_Widget;
  for (int i = 0; i < n; ++i) {
    t.Tipo = i % 2 ? W_VALOR : W_ESTATICO;
    t.X = (i * 37) % 560;
    t.Y = (i * 53) % 380;
    t.SX = 60;
    t.SY = 20;
    Asigna_Texto(t.Texto, u"Widget de prueba");
    Anade_Widget(a.widgets);
  }
}

}  // namespace pic::bench

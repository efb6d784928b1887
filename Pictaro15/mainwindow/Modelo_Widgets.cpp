/*
 * Applies widget layout commands to the application's widget page and refreshes the window after
 * each one. Edita is the common path. In widget mode it runs the change, redraws, refreshes the
 * property grid and saves an undo state. In every case it then updates the menus and marks the
 * document unsaved.
 */
#include "mainwindow/Modelo_Widgets.h"

#include "mainwindow/Comandos_Edicion.h"
#include "render/Vista.h"
#include "widgetedit/Seleccion_Widgets.h"
#include "widgets/Redibujo_WGD.h"

namespace pic {

void Modelo_Widgets_Principal::Dibuja_WGD(int16_t flag) {
  pic::Dibuja_WGD(app_.Contexto_WGD(), *this, app_.PicDWG, flag != 0);
}

template <typename F>
void Modelo_Widgets_Principal::Edita(F&& cambia) {
  // Outside widget mode the change is not run, yet the menus and the unsaved flag are still
  // updated.
  if (app_.Modo_Widgets()) {
    cambia();
    Dibuja_WGD(0);
    Gestiona_Propiedades_WGT();
    Guarda_Deshacer();
  }
  app_.Controles().Actualiza_Menus(app_.Lienzo_Activo());
  app_.Documento_Guardado(false);
}

void Modelo_Widgets_Principal::Alinea_Widgets(int16_t modo) {
  Edita([&] { Alinea_Seleccion(app_.widgets, modo); });
}

void Modelo_Widgets_Principal::Iguala_Tamano_Widgets(int16_t modo) {
  // Without a valid reference widget nothing happens, not even the menu update.
  if (!app_.widgets.Lista_Widgets.valid(app_.widgets.Widget_Referencia)) return;
  Edita([&] { Iguala_Tamano_Seleccion(app_.widgets, modo); });
}

void Modelo_Widgets_Principal::Espacia_Widgets(int16_t eje, int16_t modo) {
  Edita([&] { Espacia_Seleccion(app_.widgets, eje, modo, Rejilla_Efectiva(app_.ctx())); });
}

void Modelo_Widgets_Principal::Centra_Widgets(int16_t modo) {
  Edita([&] { Centra_Seleccion(app_.widgets, modo); });
}

void Modelo_Widgets_Principal::Selecciona_Widget(Lienzo& lienzo, int32_t indice) {
  pic::Selecciona_Widget(app_.Contexto_WGD(), *this, 0, lienzo, indice);
}

void Modelo_Widgets_Principal::Pon_Label_ID(int32_t i, std::u16string_view leyenda, int16_t izquierda,
                                            int16_t arriba) {
  Controles_Principal& c = app_.Controles();
  // Indexes run from 1 to Numero_Label_ID; others are ignored.
  if (i < 1 || i > c.Numero_Label_ID()) return;
  c.Pon_Label_ID(i, leyenda, izquierda, arriba);
  // Visibility depends on whether the mnuIDWidget item is checked.
  c.Muestra_Label_ID(i, Etiqueta_ID_Visible(app_.widgets, i, c.Menu_Marcado("mnuIDWidget")));
}

}  // namespace pic

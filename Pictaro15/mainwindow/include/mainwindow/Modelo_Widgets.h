// The widget page redraw and layout commands of the main window: serves
// Servicios_Modelo_Widgets over the application, and the main window's side
// of the widget drawing (selection marks, labels, menus, undo).
#pragma once
#include "mainwindow/Aplicacion.h"
#include "widgets/Servicios_Widgets.h"

namespace pic {

class Modelo_Widgets_Principal final : public Servicios_Modelo_Widgets, public Servicios_Pagina_Widgets {
 public:
  explicit Modelo_Widgets_Principal(Aplicacion& app) : app_(app) {}

  // ---- Servicios_Modelo_Widgets ----------------------------------------------
  void Dibuja_WGD(int16_t flag) override;
  void Alinea_Widgets(int16_t modo) override;
  void Iguala_Tamano_Widgets(int16_t modo) override;
  void Espacia_Widgets(int16_t eje, int16_t modo) override;
  void Centra_Widgets(int16_t modo) override;

  // ---- Servicios_Pagina_Widgets ----------------------------------------------
  void Selecciona_Widget(Lienzo& lienzo, int32_t indice) override;
  void Pon_Label_ID(int32_t i, std::u16string_view leyenda, int16_t izquierda, int16_t arriba) override;
  void Gestiona_Propiedades_WGT() override { app_.Edicion_Widgets().Gestiona_Propiedades_WGT(); }
  void Guarda_Deshacer() override { app_.Guarda_Deshacer(false, false); }
  void Actualiza_Menus(Lienzo& lienzo) override { app_.Controles().Actualiza_Menus(lienzo); }
  void Documento_Guardado(bool guardado) override { app_.Documento_Guardado(guardado); }
  void Texto_Panel1(std::u16string_view texto) override { app_.Controles().Texto_Panel1(texto); }

 private:
  // The ending of every layout command: on the widget canvas `cambia` runs
  // and the page is redrawn, the grid refilled and one snapshot recorded; in
  // every case the menus refresh and the document is unsaved.
  template <typename F>
  void Edita(F&& cambia);

  Aplicacion& app_;
};

}  // namespace pic

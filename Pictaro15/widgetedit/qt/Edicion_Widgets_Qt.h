// The widget canvas editing plugged into the main window: PicDWG's pointer
// events, the presses on the widget tool buttons, and the widget editing's
// services to the rest of the program. The controller itself has no Qt.
#pragma once
#include <QObject>

#include "CanvasWidget.h"
#include "mainwindow/Aplicacion.h"
#include "mainwindow/Interfaces.h"
#include "mainwindow/Modelo_Widgets.h"
#include "widgetedit/Controlador_Widgets.h"
#include "widgetedit/Ventana_Widgets.h"

namespace pic {

class Principal;

class Edicion_Widgets_Qt final : public QObject, public Servicios_Edicion_Widgets, public Ventana_Widgets {
 public:
  // Listens to PicDWG and the tool buttons and plugs itself into the
  // application; the destructor unplugs.
  Edicion_Widgets_Qt(Aplicacion& app, Principal& ventana);
  ~Edicion_Widgets_Qt() override;

  Controlador_Widgets& Controlador() { return ctl_; }

  // ---- Servicios_Edicion_Widgets (and the grid refill of the page services) -
  void Gestiona_Propiedades_WGT() override;
  void OptWidget_Click(int16_t indice) override;
  void MouseUp(int16_t boton, int16_t shift, float x, float y) override;
  void Mueve_Widgets_Seleccionados(float x, float y) override;
  bool Autoriza_Movimiento_WGD(int16_t direccion, const px::List1<Registro_Widget>& propuesta) override;

  // ---- Ventana_Widgets ------------------------------------------------------
  void Selecciona_Widget(Lienzo& lienzo, int32_t indice) override;
  void Pon_Label_ID(int32_t i, std::u16string_view leyenda, int16_t izquierda, int16_t arriba) override;
  void Guarda_Deshacer() override;
  void Actualiza_Menus(Lienzo& lienzo) override;
  void Documento_Guardado(bool guardado) override;
  void Texto_Panel1(std::u16string_view texto) override;
  void Texto_LbPos(int i, std::u16string_view texto) override;
  void Refresca() override;
  void Foco_PicDWG() override;
  void Oculta_Paleta() override;
  void Menu_Emergente(float x, float y) override;
  void Anade_Widget() override;
  void Retira_Seleccion() override;
  void Dibuja_WGD(int16_t flag) override;
  bool Mantener_Seleccion() const override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // PicDWG's events, codes as docs/canvas.md gives them.
  struct Oyente final : px::ui::CanvasListener {
    explicit Oyente(Edicion_Widgets_Qt& e) : e(e) {}
    Edicion_Widgets_Qt& e;
    void MouseDown(int boton, int shift, float x, float y) override;
    void MouseMove(int boton, int shift, float x, float y) override;
    void MouseUp(int boton, int shift, float x, float y) override;
  };

  Aplicacion& app_;
  Principal& ventana_;
  // The main window's side of the widget drawing: marks and labels.
  Modelo_Widgets_Principal pagina_;
  Controlador_Widgets ctl_;
  Oyente oyente_{*this};
};

}  // namespace pic

// The page canvas editing plugged into the main window: the drawing-tool
// column of Frame1(1) with its long press and variant popup, the page
// canvas's pointer events, the focus of the canvases and coordinate boxes,
// and the blank pointer over both canvases. The controller itself has no Qt.
#pragma once
#include <functional>
#include <QObject>
#include <array>
#include <memory>

#include "CanvasWidget.h"
#include "Teclas_Lienzo_Qt.h"
#include "canvas/Controlador_Lienzo.h"
#include "canvas/Ventana_Lienzo.h"
#include "mainwindow/Aplicacion.h"
#include "mainwindow/Interfaces.h"

class QButtonGroup;
class QTimer;
class QToolButton;
class QWidget;


namespace pic {

class Principal;

// The editor's own cross is the only pointer over a canvas: the system pointer
// is hidden by the widget's shape, so entering and leaving in any order never
// leaves it hidden elsewhere.
void Registra_Flash(QWidget* control);
void Retira_Flash(QWidget* control);

// The picture of a drawing tool by its icon key ("rectangulo", ...).
QIcon Icono_Herramienta(const char* clave);

class Edicion_Lienzo_Qt final : public QObject,
                                public Servicios_Edicion_Lienzo,
                                public Ventana_Lienzo,
                                public px::ui::CanvasListener {
 public:
  // Builds the tool column, listens to the page canvas and plugs itself into
  // the application; the destructor unplugs.
  Edicion_Lienzo_Qt(Aplicacion& app, Principal& ventana);
  ~Edicion_Lienzo_Qt() override;

  Controlador_Lienzo& Controlador() { return ctl_; }
  // The text entry dialog of the text tool (the program's); without it the choice is cancelled.
  std::function<std::optional<std::u16string>()> Dialogo_Texto;
  std::optional<std::u16string> FrmTexto() override { return Dialogo_Texto ? Dialogo_Texto() : std::nullopt; }
  Controlador_Lienzo* Controlador_PAN() override { return &ctl_; }
  QToolButton* OptDibujo(int i) const { return botones_[static_cast<size_t>(i)]; }
  QTimer* Timer1() const { return timer_; }

  // ---- Servicios_Edicion_Lienzo ---------------------------------------------
  void Cancela_Dibujo_Pendiente() override;
  bool Dibujo_Pendiente(Clase_Lienzo clase) const override;
  void MouseUp(Lienzo& lienzo, int16_t boton, int16_t shift, float x, float y) override;
  void OptDibujo_Click(int16_t herramienta, bool marca_boton) override;
  void Selecciona_Entidad(Lienzo& lienzo, int32_t indice, bool simbolo_entero) override;
  void Registra_Flash(Lienzo& lienzo) override;
  void Retira_Flash(Lienzo& lienzo) override;
  void Boton_Herramienta_Pulsado(int16_t boton) override;
  int16_t Boton_Herramienta_Pulsado() const override;
  bool Quitar_Seleccion_Al_Dibujar() const override;
  void Borra_Seleccion() override;
  void Retira_Seleccion() override;
  bool Gira_Seleccion(int16_t modo, float angulo) override;
  bool Voltea_Seleccion(bool horizontal) override;

  // ---- Ventana_Lienzo -------------------------------------------------------
  void Texto_Panel1(std::u16string_view texto) override;
  void Texto_LbPos(int i, std::u16string_view texto) override;
  void Refresca(Lienzo& lienzo) override;
  void Guarda_Deshacer(bool Ini, bool abrir) override;
  void Gestiona_Propiedades_PAN(int16_t& tipo) override;
  void Refresca_VProp() override;
  void Contexto_Foco(int16_t contexto) override;
  bool Insertar_simbolo() override;
  void Menu_Emergente_PAN(float x, float y) override;
  Respuesta_Poli Menu_Poli(float x, float y) override;
  int Menu_Herramientas(const Menu_Variantes& m) override;
  void Marca_Boton(int16_t i) override;
  void Muestra_Boton(int16_t i, bool visible) override;
  void Temporizador(bool activo) override;
  void Foco_PicPAN() override;
  void Dibuja_WGD(int16_t flag) override;
  void PicDWG_MouseUp(int16_t Button, int16_t Shift, float X, float Y) override;
  void OptWidget(int16_t i) override;
  void Borra_Widgets_Seleccionados() override;
  void Mueve_Widgets_Seleccionados(float x, float y) override;
  void Gestiona_Propiedades_WGT() override;
  void Muestra_Paleta(bool visible) override;
  bool Paleta_Visible() const override;
  // F1 from any control of the main window: the context help.
  void Muestra_Ayuda(int16_t general) override;

  // ---- px::ui::CanvasListener (the page canvas) -----------------------------
  void MouseDown(int boton, int shift, float x, float y) override;
  void MouseMove(int boton, int shift, float x, float y) override;
  void MouseUp(int boton, int shift, float x, float y) override;
  void GotFocus() override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QWidget* Widget_De(const Lienzo& lienzo) const;

  Aplicacion& app_;
  Principal& ventana_;
  Controlador_Lienzo ctl_;
  std::array<QToolButton*, 16> botones_{};
  QButtonGroup* grupo_ = nullptr;
  QTimer* timer_ = nullptr;
  // The key preview of the main window.
  std::unique_ptr<Teclas_Lienzo_Qt> teclas_;
  // Whether the palette popup was shown when the Escape being previewed arrived.
  bool esc_con_paleta_ = false;
};

}  // namespace pic

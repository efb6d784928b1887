// A thumbnail run without the main window: the same start-up steps, the same
// documents, canvases, controllers and picture as the editor's own thumbnail
// run, over a window that shows nothing but keeps the state the steps read
// back (menu items shown and checked, status panels, the widget tool chosen).
// No Qt: the program runs it before any GUI library is loaded.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ImageSource.h"
#include "canvas/Controlador_Lienzo.h"
#include "canvas/Ventana_Lienzo.h"
#include "mainwindow/Aplicacion.h"
#include "documents/Documentos.h"
#include "documents/Imagen_Lienzo.h"
#include "clipboard/Intercambio_Portapapeles.h"
#include "mainwindow/Linea_Comandos.h"
#include "mainwindow/Modelo_Widgets.h"
#include "mainwindow/Vida_Principal.h"
#include "widgetedit/Controlador_Widgets.h"
#include "widgetedit/Ventana_Widgets.h"

namespace pic {

// Stands in for the main window, its menus and its status bar with no screen. Only the member
// bodies shown here are known; those that do nothing do so because nothing is shown. Members are
// built in declaration order: app_ first, because every later member is handed it, and clip_
// before the two members that are handed it.
class Programa_Miniatura final : public Ventana_Vida,
                                 public Controles_Principal,
                                 public Ventana_Principal,
                                 public Barra_Estado {
 public:
  // `entorno.Archivo_Miniatura` names the PNG written; `regional` and
  // `imagenes` answer as the system's (both must outlive this object).
  Programa_Miniatura(Entorno entorno, Linea_Comandos linea, Configuracion_Regional& regional,
                     px::ImageSource& imagenes);
  ~Programa_Miniatura() override;
  // Copying is deleted because members hold references to this object's own app_ and clip_, so a
  // copy would still point at the original's.
  Programa_Miniatura(const Programa_Miniatura&) = delete;
  Programa_Miniatura& operator=(const Programa_Miniatura&) = delete;

  // The start-up steps (the last one writes the picture), then the unload.
  void Ejecuta();

  // Both references live only as long as this object.
  Aplicacion& app() { return app_; }
  Vida_Principal& vida() { return vida_; }

  // ---- Ventana_Vida -----------------------------------------------------
  void Visible_Item(std::string_view nombre, bool visible) override;
  bool Item_Visible(std::string_view nombre) const override;
  void Marca(std::string_view nombre, bool marcado) override;
  bool Marcado(std::string_view nombre) const override;
  // These overrides do nothing: no label, widget option button or mode is ever shown.
  void Muestra_LbParam(bool) override {}
  void Ofrece_OptWidget(int, bool) override {}
  void Elige_OptWidget(int i) override;
  void Muestra_Modo(bool) override {}
  Rejilla_Propiedades& VProp() override { return vprop_; }
  Rejilla_Propiedades& VPropWGD() override { return vpropwgd_; }
  std::u16string Texto_Panel(int numero) const override;
  void Texto_Panel(int numero, std::u16string_view texto) override;
  bool Panel_Habilitado(int numero) const override;
  void Traduce_Todo() override {}
  void Pone_Titulo(std::u16string_view) override {}
  void Titulo_Ventana(std::u16string_view) override {}
  // Every canvas reports its origin at (0, 0), whatever its class.
  void Origen_Lienzo(Clase_Lienzo, int32_t& x, int32_t& y) const override { x = y = 0; }
  void Termina() override {}

  // ---- Controles_Principal ----------------------------------------------
  void Marca_Menu(std::string_view nombre, bool marcado) override { Marca(nombre, marcado); }
  bool Menu_Marcado(std::string_view nombre) const override { return Marcado(nombre); }
  void Habilita_Panel(int numero, bool habilitado) override;
  void Texto_Panel1(std::u16string_view texto) override { Texto_Panel(1, texto); }

  // ---- Ventana_Principal ------------------------------------------------
  std::u16string Titulo_Aplicacion() const override { return app_.Titulo_Aplicacion; }
  std::u16string Ruta_Documento() const override { return app_.Ruta_Documento; }
  void Documento_Guardado(bool guardado) override { app_.Documento_Guardado(guardado); }
  // Never the active window.
  bool Es_Ventana_Activa() const override { return false; }
  void Actualiza_Menus() override {}
  void OptDibujo_Click(int16_t herramienta, bool marca_boton) override;
  void Selecciona_Entidad(Lienzo& lienzo, int32_t indice, bool simbolo_entero) override;

  // ---- Barra_Estado -----------------------------------------------------
  bool Rejilla_Visible() const override { return Panel_Habilitado(2); }
  bool Coordenadas_Forzadas() const override { return Panel_Habilitado(3); }
  void Texto_Coordenadas(std::u16string_view texto) override { Texto_Panel(4, texto); }

 private:
  // The page canvas's editing: its controller, with a window that shows nothing.
  class Edicion_Lienzo final : public Servicios_Edicion_Lienzo, public Ventana_Lienzo {
   public:
    explicit Edicion_Lienzo(Aplicacion& app);
    // Most of the page canvas's editing calls go straight to ctl_, the page canvas's own
    // controller.
    void Cancela_Dibujo_Pendiente() override { ctl_.Cancela_Dibujo_Pendiente(); }
    Controlador_Lienzo* Controlador_PAN() override { return &ctl_; }
    bool Dibujo_Pendiente(Clase_Lienzo clase) const override;
    void MouseUp(Lienzo& lienzo, int16_t boton, int16_t shift, float x, float y) override;
    void OptDibujo_Click(int16_t herramienta, bool) override { ctl_.OptDibujo_Click(herramienta); }
    void Selecciona_Entidad(Lienzo& lienzo, int32_t indice, bool simbolo_entero) override {
      // The controller is always given four zero arguments ahead of the canvas, index and
      // whole-symbol flag.
      ctl_.Selecciona_Entidad(0, 0, 0, 0, lienzo, indice, simbolo_entero);
    }
    // The pressed tool button is stored in ctl_'s state, so the setter and the getter below share
    // Boton_Pulsado.
    void Boton_Herramienta_Pulsado(int16_t boton) override { ctl_.estado().Boton_Pulsado = boton; }
    int16_t Boton_Herramienta_Pulsado() const override { return ctl_.estado().Boton_Pulsado; }
    // The commit always clears the selection.
    bool Quitar_Seleccion_Al_Dibujar() const override { return true; }
    bool Gira_Seleccion(int16_t modo, float angulo) override;
    bool Voltea_Seleccion(bool horizontal) override;
    void Borra_Seleccion() override { ctl_.Borra_Seleccion(); }
    void Retira_Seleccion() override { ctl_.Retira_Seleccion(); }
    // Ventana_Lienzo
    void Guarda_Deshacer(bool Ini, bool abrir) override { app_.Guarda_Deshacer(Ini, abrir); }
    void Gestiona_Propiedades_PAN(int16_t& tipo) override { app_.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo); }
    void Contexto_Foco(int16_t contexto) override { app_.Contexto_Foco = contexto; }
    void Dibuja_WGD(int16_t flag) override { app_.Modelo_Widgets().Dibuja_WGD(flag); }
    // Mouse-up on the widget canvas is routed to the application's widget editing rather than to
    // this page controller.
    void PicDWG_MouseUp(int16_t b, int16_t s, float x, float y) override { app_.Edicion_Widgets().MouseUp(b, s, x, y); }
    void Mueve_Widgets_Seleccionados(float x, float y) override {
      app_.Edicion_Widgets().Mueve_Widgets_Seleccionados(x, y);
    }
    void Gestiona_Propiedades_WGT() override { app_.Edicion_Widgets().Gestiona_Propiedades_WGT(); }
    void Borra_Widgets_Seleccionados() override;
    bool Insertar_simbolo() override;

   private:
    Aplicacion& app_;
    // ctl_ is declared after app_, so the reference is bound before the controller is built.
    Controlador_Lienzo ctl_;
  };

  // The widget canvas's editing: its controller, with a window that shows nothing.
  class Edicion_Widgets final : public Servicios_Edicion_Widgets, public Ventana_Widgets {
   public:
    explicit Edicion_Widgets(Aplicacion& app);
    void Gestiona_Propiedades_WGT() override { app_.Propiedades_Entidad().Gestiona_Propiedades_WGT(); }
    // Tool choice, mouse-up and moving selected widgets go to ctl_; selection and ID labels go to
    // pagina_.
    void OptWidget_Click(int16_t indice) override { ctl_.OptWidget_Click(indice); }
    void MouseUp(int16_t boton, int16_t shift, float x, float y) override { ctl_.MouseUp(boton, shift, x, y); }
    void Mueve_Widgets_Seleccionados(float x, float y) override { ctl_.Mueve_Widgets_Seleccionados(x, y); }
    bool Autoriza_Movimiento_WGD(int16_t direccion, const px::List1<Registro_Widget>& propuesta) override;
    // Ventana_Widgets
    void Selecciona_Widget(Lienzo& lienzo, int32_t indice) override { pagina_.Selecciona_Widget(lienzo, indice); }
    void Pon_Label_ID(int32_t i, std::u16string_view leyenda, int16_t izquierda, int16_t arriba) override {
      pagina_.Pon_Label_ID(i, leyenda, izquierda, arriba);
    }
    // The widget window's undo save always passes false for both Ini and abrir.
    void Guarda_Deshacer() override { app_.Guarda_Deshacer(false, false); }
    void Actualiza_Menus(Lienzo& lienzo) override { app_.Controles().Actualiza_Menus(lienzo); }
    void Documento_Guardado(bool guardado) override { app_.Documento_Guardado(guardado); }
    void Texto_Panel1(std::u16string_view texto) override { app_.Controles().Texto_Panel1(texto); }
    void Oculta_Paleta() override { app_.Propiedades_Entidad().Oculta_Paleta(); }
    void Anade_Widget() override;
    // Taking the selection away is done by the page canvas's editing reached through app_, not by
    // this widget controller.
    void Retira_Seleccion() override { app_.Edicion_Lienzo().Retira_Seleccion(); }
    void Dibuja_WGD(int16_t flag) override { app_.Modelo_Widgets().Dibuja_WGD(flag); }
    bool Mantener_Seleccion() const override { return app_.Mantener_Seleccion; }

   private:
    Aplicacion& app_;
    Modelo_Widgets_Principal pagina_;
    Controlador_Widgets ctl_;
  };

  Aplicacion app_;
  Portapapeles_Miniatura clip_;
  // Both the exchange clipboard and the picture commands are handed clip_, so an image set through
  // either is written as the PNG file.
  Portapapeles_Principal portapapeles_{app_, clip_};
  Comandos_Imagen_Lienzo imagen_lienzo_{app_, clip_};
  Rejilla_Registro vprop_, vpropwgd_;
  // The two editing objects are built after app_, which both of them take.
  Edicion_Lienzo edicion_lienzo_{app_};
  Edicion_Widgets edicion_widgets_{app_};
  // A second widget page model, kept apart from the one inside edicion_widgets_.
  Modelo_Widgets_Principal dibujo_wgd_{app_};
  Vida_Principal vida_;
  // A plain Servicios_Apertura keeps its defaults: every file dialog answers Cancel, no conversion
  // dialog is shown, and no program opens a file.
  Servicios_Apertura apertura_;
  // Declared after vida_ and apertura_ because its constructor takes both, and takes this object
  // as its window.
  Documentos documentos_;
  // Menu items hidden or shown since the table's start, and checked.
  std::map<std::string, bool, std::less<>> visibles_;
  std::map<std::string, bool, std::less<>> marcados_;
  // The status panels' texts; the panel number chooses the entry.
  std::u16string paneles_[5];
  // The panels' starting enabled states; Rejilla_Visible and Coordenadas_Forzadas read theirs from
  // here until Habilita_Panel changes them.
  bool panel_habilitado_[5] = {true, false, false, true, true};
  // The widget tool most recently chosen; it starts at 0.
  int widget_elegido_ = 0;
};

// The whole thumbnail run of a program started with `linea` in thumbnail mode
// and a picture file named: 0.
int Ejecuta_Miniatura(Entorno entorno, Linea_Comandos linea, Configuracion_Regional& regional,
                      px::ImageSource& imagenes);

}  // namespace pic

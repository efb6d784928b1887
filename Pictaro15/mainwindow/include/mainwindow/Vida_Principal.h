// The life of the main window without Qt: the start-up steps over the
// application state, activation, closing and the exit command, the switch
// between page mode and widget mode, the interface language and the openings
// of the menus. The window answers through `Ventana_Vida`; tests give a
// recording one, the program the Qt window.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/Aplicacion.h"
#include "mainwindow/Linea_Comandos.h"
#include "mainwindow/Rejilla_Propiedades.h"

namespace pic {

// The ANSI code page Windows uses for the language of a locale name such as
// "zh_CN", "ru_RU" or "C" (the Western code page); 0 for a language without one.
int32_t Pagina_Codigos_Idioma(std::string_view nombre_locale);

// What the life of the window needs of the window itself.
class Ventana_Vida {
 public:
  virtual ~Ventana_Vida() = default;
  // Menu items by name.
  virtual void Visible_Item(std::string_view nombre, bool visible) = 0;
  virtual bool Item_Visible(std::string_view nombre) const = 0;
  virtual void Marca(std::string_view nombre, bool marcado) = 0;
  virtual bool Marcado(std::string_view nombre) const = 0;
  // The red "INT" label.
  virtual void Muestra_LbParam(bool visible) = 0;
  // Widget tool i: enabled and visible together.
  virtual void Ofrece_OptWidget(int i, bool ofrecido) = 0;
  // Widget tool i shown chosen (this runs its choice).
  virtual void Elige_OptWidget(int i) = 0;
  // Shows the controls of page mode (canvas, tool column, grid; the help-text
  // list hidden) or of widget mode, and sizes the vertical scroll bar as the
  // canvas shown.
  virtual void Muestra_Modo(bool widgets) = 0;
  virtual Rejilla_Propiedades& VProp() = 0;
  virtual Rejilla_Propiedades& VPropWGD() = 0;
  // Status panel 1 to 5.
  virtual std::u16string Texto_Panel(int numero) const = 0;
  virtual void Texto_Panel(int numero, std::u16string_view texto) = 0;
  virtual bool Panel_Habilitado(int numero) const = 0;
  // The four caption procedures and the window caption.
  virtual void Traduce_Todo() = 0;
  virtual void Pone_Titulo(std::u16string_view titulo) = 0;
  virtual void Titulo_Ventana(std::u16string_view clase) = 0;
  // The screen position of a canvas window's top-left corner.
  virtual void Origen_Lienzo(Clase_Lienzo clase, int32_t& x, int32_t& y) const = 0;
  // The packing notice centred over the canvas of that class.
  virtual void Centra_Aviso_Empaquetado(Clase_Lienzo clase) { (void)clase; }
  // The grid editors handed the window's controls; nullptr while none exists.
  virtual Editor_Rejilla* Crea_Editor_Colores() { return nullptr; }
  virtual Editor_Rejilla* Crea_Editor_Unitext() { return nullptr; }
  // Ends the program (the window closes without another unload).
  virtual void Termina() = 0;
  // The private clipboard formats registered, and the window joined to the
  // clipboard's change notices.
  virtual void Registra_Formatos_Portapapeles() {}
  virtual void Une_Visor_Portapapeles() {}
};

// A window that shows nothing (benchmarks and fuzzing of the core).
class Ventana_Sin_Pantalla final : public Ventana_Vida {
 public:
  Rejilla_Registro vprop, vpropwgd;
  void Visible_Item(std::string_view, bool) override {}
  bool Item_Visible(std::string_view) const override { return true; }
  void Marca(std::string_view, bool) override {}
  bool Marcado(std::string_view) const override { return false; }
  void Muestra_LbParam(bool) override {}
  void Ofrece_OptWidget(int, bool) override {}
  void Elige_OptWidget(int) override {}
  void Muestra_Modo(bool) override {}
  Rejilla_Propiedades& VProp() override { return vprop; }
  Rejilla_Propiedades& VPropWGD() override { return vpropwgd; }
  std::u16string Texto_Panel(int) const override { return {}; }
  void Texto_Panel(int, std::u16string_view) override {}
  bool Panel_Habilitado(int) const override { return false; }
  void Traduce_Todo() override {}
  void Pone_Titulo(std::u16string_view) override {}
  void Titulo_Ventana(std::u16string_view) override {}
  void Origen_Lienzo(Clase_Lienzo, int32_t& x, int32_t& y) const override { x = y = 0; }
  void Termina() override {}
};

// The canvas editing's state while it is not built: nothing is ever
// pending, and the choices are kept so that the start-up's are seen.
class Edicion_Lienzo_Provisional : public Servicios_Edicion_Lienzo {
 public:
  int16_t herramienta = 0;
  int16_t boton_pulsado = 0;
  bool quitar_seleccion = false;
  void OptDibujo_Click(int16_t h, bool) override { herramienta = h; }
  void Boton_Herramienta_Pulsado(int16_t b) override { boton_pulsado = b; }
  int16_t Boton_Herramienta_Pulsado() const override { return boton_pulsado; }
  void Quitar_Seleccion_Al_Dibujar(bool q) override { quitar_seleccion = q; }
  bool Quitar_Seleccion_Al_Dibujar() const override { return quitar_seleccion; }
};

// A shared lock on a file, held until the object goes (other holders are
// never tested for).
class Bloqueo_Archivo {
 public:
  explicit Bloqueo_Archivo(const std::filesystem::path& ruta);
  ~Bloqueo_Archivo();
  Bloqueo_Archivo(const Bloqueo_Archivo&) = delete;
  Bloqueo_Archivo& operator=(const Bloqueo_Archivo&) = delete;
  bool Tomado() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

class Vida_Principal {
 public:
  // Registers the language items, the menu openings and the exit command.
  Vida_Principal(Aplicacion& app, Ventana_Vida& ventana, Linea_Comandos linea);
  ~Vida_Principal();
  Vida_Principal(const Vida_Principal&) = delete;
  Vida_Principal& operator=(const Vida_Principal&) = delete;

  // The start-up steps, each on its own: a step that fails is left and the
  // next runs. Ends with the menu state of the active canvas.
  void Load();
  // The window became active: the pointer to the centre of the active canvas.
  void Activate();
  // Nothing of ours to close (the help viewer is another program).
  void QueryUnload() {}
  // False when the user cancelled (the window stays). The settings are
  // written whenever the unload goes through.
  bool Unload();
  // The window's close box: QueryUnload and Unload, once.
  bool Cierra();
  void mnuSalir();
  void CargaTV() {}

  void Cambia_interfaz(std::u16string_view clase);
  void Actualiza_Idioma();
  // The Click of a language item (MnuIng, mnuEsp, MnuChSimple, mnuRus).
  void Elige_Idioma(std::string_view item);
  // The widget page emptied on the widget canvas.
  void Prepara_Lienzo_WGD();

  bool Salida_Cancelada = false;
  bool Descargada() const { return descargada_; }
  const Linea_Comandos& Linea() const { return linea_; }
  // The numbers of the start-up steps that failed, in order.
  const std::vector<int>& Pasos_Fallidos() const { return pasos_fallidos_; }

 private:
  void Paso(int numero, const std::function<void()>& paso);
  // Load's steps 1 to 7 (language, lock, clipboard, mode, command line), 8 to
  // 15 (settings, canvases, grid editors) and 16 to 24 (the first document).
  void Carga_Interfaz();
  void Carga_Configuracion();
  void Carga_Documento();
  void Aplica_Linea_Comandos();

  Aplicacion& app_;
  Ventana_Vida& v_;
  Linea_Comandos linea_;
  std::unique_ptr<Bloqueo_Archivo> bloqueo_;
  Editor_Rejilla* editor_colores_ = nullptr;
  Editor_Rejilla* editor_unitext_ = nullptr;
  bool descargada_ = false;
  std::vector<int> pasos_fallidos_;
};

}  // namespace pic

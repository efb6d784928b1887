// The editor as one object: the application state, the main window, its
// binding, the stand-ins of the neighbours not built yet and the window's
// life. The program's entry makes one; tests make one over temporary folders.
#pragma once
#include <memory>

#include "Ayuda_Empaquetado_Qt.h"
#include "Dialogos_Principal.h"
#include "Dialogos_Textos_Qt.h"
#include "Dialogo_Archivo_Qt.h"
#include "Editor_Paleta_Qt.h"
#include "Editor_Unitext_Qt.h"
#include "Selectores_Qt.h"
#include "pickers/Texto_Entrada.h"
#include "Enlace_Principal.h"
#include "Principal.h"
#include "Propiedades_Principal.h"
#include "QtFileOpHosts.h"
#include "QtHelpOpener.h"
#include "QtImageSource.h"
#include "QtMessageBoxHost.h"
#include "QtClipboard.h"
#include "Regional_Qt.h"
#include "QtProcessLauncher.h"
#include "mainwindow/Aplicacion.h"
#include "clipboard/Cortar_Pegar.h"
#include "documents/Documentos.h"
#include "documents/Empaquetado_Aplicacion.h"
#include "documents/Guardado.h"
#include "documents/Imagen_Lienzo.h"
#include "clipboard/Intercambio_Portapapeles.h"
#include "mainwindow/Linea_Comandos.h"
#include "mainwindow/Modelo_Widgets.h"
#include "mainwindow/Vida_Principal.h"

namespace pic {

// The system pointer through Qt.
class Puntero_Qt final : public Puntero_Sistema {
 public:
  void Mueve(int32_t x, int32_t y) override;
};

class Programa_Principal final : public Ventana_Vida {
 public:
  // `caja` shows the messages; without one the window's own message box is
  // used, or none at all in thumbnail mode (Ok, or No where it is offered).
  Programa_Principal(Entorno entorno, Linea_Comandos linea, px::MessageBoxHost* caja = nullptr);
  ~Programa_Principal() override;

  Aplicacion& app() { return app_; }
  Principal& ventana() { return ventana_; }
  Enlace_Principal& enlace() { return enlace_; }
  Vida_Principal& vida() { return vida_; }
  Documentos& documentos() { return documentos_; }
  // The clipboard in use.
  px::ClipboardService& portapapeles() { return *clip_; }
  Cortar_Pegar& cortar_pegar() { return cortar_pegar_; }
  Comandos_Ayuda_Empaquetado& ayuda_empaquetado() { return ayuda_empaquetado_; }
  // The opener of the help pages (nullptr: the desktop's); it must outlive
  // this object or be taken out first.
  void Pon_Abridor_Ayuda(px::HelpOpener* abridor) { abridor_ayuda_.s = abridor ? abridor : &abridor_; }
  // The file dialog and the desktop's services; tests put scripted ones.
  void Pon_Servicios_Apertura(Servicios_Apertura* s);
  // The packing run plugged into the packing command.
  Empaquetado_Aplicacion& empaquetado() { return empaquetado_; }

  // The start-up; the canvases show what it drew.
  void Load();
  // Set by the program's entry: ending the program leaves the event loop.
  bool Sale_Del_Bucle = false;
  bool Terminado() const { return terminado_; }

  // ---- Ventana_Vida -----------------------------------------------------
  void Visible_Item(std::string_view nombre, bool visible) override;
  bool Item_Visible(std::string_view nombre) const override;
  void Marca(std::string_view nombre, bool marcado) override;
  bool Marcado(std::string_view nombre) const override;
  void Muestra_LbParam(bool visible) override;
  void Ofrece_OptWidget(int i, bool ofrecido) override;
  void Elige_OptWidget(int i) override;
  void Muestra_Modo(bool widgets) override;
  Rejilla_Propiedades& VProp() override { return ventana_.VProp(); }
  Rejilla_Propiedades& VPropWGD() override { return ventana_.VPropWGD(); }
  std::u16string Texto_Panel(int numero) const override;
  void Texto_Panel(int numero, std::u16string_view texto) override;
  bool Panel_Habilitado(int numero) const override;
  void Traduce_Todo() override;
  void Pone_Titulo(std::u16string_view titulo) override { enlace_.Pone_Titulo(titulo); }
  void Titulo_Ventana(std::u16string_view clase) override { enlace_.Titulo_Ventana(clase); }
  void Origen_Lienzo(Clase_Lienzo clase, int32_t& x, int32_t& y) const override;
  void Centra_Aviso_Empaquetado(Clase_Lienzo clase) override;
  void Termina() override;
  // The palette colour editor over Frame3, made once.
  Editor_Rejilla* Crea_Editor_Colores() override;
  // The page grid's text editor ("Utext"), made once.
  Editor_Rejilla* Crea_Editor_Unitext() override;
  Editor_Unitext_Qt* Editor_Unitext() { return editor_unitext_.get(); }
  // The text entry dialog's members, shared by the text tool and the grid's text editor.
  Estado_FrmTexto& FrmTexto() { return frm_texto_; }
  // The text tool's dialog: the text typed in the control's characters, nothing when cancelled.
  std::optional<std::u16string> FrmTexto_Herramienta();
  // The pickers (symbol, text number, image, value list).
  Selectores_Qt& Selectores() { return selectores_; }
  Editor_Colores_Qt* Editor_Colores() { return editor_colores_.get(); }
  void Registra_Formatos_Portapapeles() override { portapapeles_.Registra_Formatos(); }
  void Une_Visor_Portapapeles() override {
    portapapeles_.Une_Visor(reinterpret_cast<Ventana_Portapapeles>(&ventana_));
  }

 private:
  Aplicacion app_;
  // The clipboard (a thumbnail run told to write a file gets the one that
  // writes it) and the copy buffers' exchange with other editors.
  std::unique_ptr<px::ClipboardService> clip_;
  Portapapeles_Principal portapapeles_{app_, *clip_};
  Comandos_Imagen_Lienzo imagen_lienzo_{app_, *clip_};
  // Cut, copy and paste.
  Cortar_Pegar cortar_pegar_{app_, portapapeles_};
  Principal ventana_;
  Enlace_Principal enlace_;
  px::QtMessageBoxHost caja_qt_;
  Regional_Qt regional_;
  Puntero_Qt puntero_;
  // Image files of widgets.
  px::ui::QtImageSource imagenes_;
  Edicion_Lienzo_Provisional edicion_lienzo_;
  Modelo_Widgets_Principal dibujo_wgd_;
  Propiedades_Principal propiedades_;
  std::unique_ptr<Editor_Colores_Qt> editor_colores_;
  Estado_FrmTexto frm_texto_;
  std::unique_ptr<Editor_Unitext_Qt> editor_unitext_;
  Vida_Principal vida_;
  // The options, rotation-angle and about dialogs and the calculator.
  px::QtProcessLauncher lanzador_;
  px::QtHelpOpener abridor_;
  Comandos_Dialogos dialogos_;
  // The help's opener: the desktop's unless a test puts its own.
  struct Abridor_Enlace final : px::HelpOpener {
    explicit Abridor_Enlace(px::HelpOpener* a) : s(a) {}
    px::HelpOpener* s;
    bool open(const std::string& destino) override { return s->open(destino); }
  } abridor_ayuda_;
  // Help topics, context help and the packing command.
  Comandos_Ayuda_Empaquetado ayuda_empaquetado_;
  Servicios_Apertura_Qt apertura_qt_;
  // The rename dialog of the packing, over the active canvas.
  struct Dialogos_Texto_Qt final : Servicios_Dialogos_Texto {
    Programa_Principal* p = nullptr;
    std::u16string frmRenombraTextFile(std::u16string_view nombre) override;
    void frmReemplazarEMP(Listas_Empaquetado& listas) override;
  } dialogos_texto_;
  // Forwards to the services in use.
  struct Apertura_Enlace final : Servicios_Apertura {
    Servicios_Apertura* s = nullptr;
    std::optional<Respuesta_Dialogo> Dialogo_Archivo(const Peticion_Dialogo& p) override { return s->Dialogo_Archivo(p); }
    int16_t Importa_DXF(Aplicacion& a, const std::filesystem::path& r, std::u16string& i) override {
      return s->Importa_DXF(a, r, i);
    }
    void Convertir_Textos(std::u16string_view a, std::u16string_view b, std::u16string_view c) override {
      s->Convertir_Textos(a, b, c);
    }
    bool Abre_Con_Programa(const std::filesystem::path& r) override { return s->Abre_Con_Programa(r); }
    bool Borra_Archivo(const std::filesystem::path& r) override { return s->Borra_Archivo(r); }
  } apertura_;
  Documentos documentos_;
  Guardado_Documentos guardado_;
  Selectores_Qt selectores_{app_, apertura_};
  // The packing run, its saves and the file operations' windows.
  struct Guardados_Principal final : Guardados_Empaquetado {
    explicit Guardados_Principal(Guardado_Documentos& g) : g_(g) {}
    bool Guardar_Como() override { return g_.Guardar_Como(); }
    int16_t Guarda_archivo() override { return g_.Guarda_archivo(); }
    Guardado_Documentos& g_;
  } guardados_{guardado_};
  px::QtConfirmHost confirmacion_qt_{&ventana_};
  px::QtProgressHost progreso_qt_{&ventana_};
  Empaquetado_Aplicacion empaquetado_{app_, guardados_, confirmacion_qt_, progreso_qt_, px::window_handle(&ventana_)};
  bool terminado_ = false;
};

}  // namespace pic

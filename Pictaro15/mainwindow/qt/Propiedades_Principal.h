// The entity properties as the main window serves them: the page grid VProp
// filled from the page model and the widget grid VPropWGD from the widget
// page into the window's grid controls, with the caption of LbPropiedades, the grid's events applied to the page, its colour and text
// rows drawn, and the palette popup: its size for the colour mode, its cell
// clicks written into the colour row it was opened for, and its hiding.
#pragma once
#include <memory>

#include "mainwindow/Aplicacion.h"
#include "mainwindow/Vida_Principal.h"
#include "properties/Eventos_PAN.h"
#include "properties/Eventos_WGT.h"
#include "properties/Paleta_PAN.h"
#include "properties/Propiedades_PAN.h"
#include "properties/Propiedades_WGT.h"

class QLabel;

namespace pic {

class Principal;

class Propiedades_Principal final : public Servicios_Propiedades_Entidad,
                                    private Leyenda_Propiedades,
                                    private Servicios_Rejilla_PAN,
                                    private Servicios_Paleta_PAN,
                                    private Servicios_Propiedades_WGT {
 public:
  Propiedades_Principal(Aplicacion& app, Ventana_Vida& vida, Principal& ventana);
  ~Propiedades_Principal() override;
  void Gestiona_Propiedades_PAN(int16_t& tipo) override;
  void Gestiona_Propiedades_WGT() override;
  // The popup's width for the colour mode (cells 0 to 15 in 16 colours) and
  // the colour count in status panel 5.
  void Configura_Paleta() override;
  void Oculta_Paleta() override;

 private:
  class Eventos;
  class Eventos_WGT;
  class Servicios_WGT;
  class Paleta_WGD;
  void Pon_Leyenda(std::u16string_view texto) override;
  // ---- Servicios_Propiedades_WGT -------------------------------------------
  void Carga_Textos_Ayuda() override;
  void Guarda_Deshacer() override { app_.Guarda_Deshacer(false, false); }
  ContextoMensajes Mensajes() override { return app_.Mensajes(); }
  Controlador_Lienzo* Controlador_PAN() override { return app_.Edicion_Lienzo().Controlador_PAN(); }
  bool Lee_Simbolo(int16_t numero) override;
  std::filesystem::path Ruta_Trabajo() override { return app_.Ruta_Trabajo; }
  std::u16string Ruta_Documento() override { return app_.Ruta_Documento; }
  std::u16string Selector_Simbolo(bool Is_STATIC, bool Is_PICTARO, const std::filesystem::path& Ruta_Actual,
                                  std::u16string_view Nombre) override {
    return app_.Selector_Simbolo().frmDialogo(Is_STATIC, Is_PICTARO, Ruta_Actual, Nombre);
  }
  std::u16string Selector_Texto(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) override {
    return app_.Selector_Simbolo().frmMsgFile(TIPO_TXT, Is_PICTARO, Nombre);
  }
  std::function<void()> Recuerda_Foco() override;
  // ---- Servicios_Paleta_PAN -----------------------------------------------
  bool Paleta_Visible() override;
  void Muestra_Paleta(bool visible) override;
  void Encola_Click_Editor(const zkprop::CPropertyRef& fila) override;
  void Pon_Contexto_Foco(int16_t contexto) override { app_.Contexto_Foco = contexto; }
  bool Dibujo_Pendiente() override { return app_.edicion.Dibujo_Pendiente[0]; }
  bool Cruz_Borrada() override { return app_.vista.Cruz_Borrada; }
  Punto16 Posicion_Cursor() override { return app_.edicion.Posicion_Cursor[0]; }
  void Suelta_Boton_Derecho(Punto16 punto) override;
  // A cell of the popup clicked: its colour into the row the origin names.
  void Click_Celda(int32_t celda);

  Aplicacion& app_;
  Ventana_Vida& vida_;
  Principal& ventana_;
  std::unique_ptr<Contexto_Propiedades_PAN> relleno_;
  std::unique_ptr<Contexto_Propiedades_WGT> relleno_wgt_;
  std::unique_ptr<Servicios_WGT> servicios_wgt_;
  std::unique_ptr<Paleta_WGD> paleta_wgd_;
  std::unique_ptr<Eventos_WGT> eventos_wgt_;
  std::unique_ptr<Eventos> eventos_;
};

}  // namespace pic

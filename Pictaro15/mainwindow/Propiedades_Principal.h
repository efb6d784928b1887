// The entity properties as the main window serves them: the page grid VProp
// filled from the page model into the window's grid control, with the caption
// of LbPropiedades, and the grid's events applied to the page; the palette
// popup is still the provisional one.
#pragma once
#include <memory>

#include "mainwindow/Aplicacion.h"
#include "mainwindow/Vida_Principal.h"
#include "properties/Eventos_PAN.h"
#include "properties/Propiedades_PAN.h"

class QLabel;

namespace pic {

class Principal;

class Propiedades_Principal final : public Paleta_Provisional,
                                    private Leyenda_Propiedades,
                                    private Servicios_Rejilla_PAN {
 public:
  Propiedades_Principal(Aplicacion& app, Ventana_Vida& vida, Principal& ventana);
  ~Propiedades_Principal() override;
  void Gestiona_Propiedades_PAN(int16_t& tipo) override;

 private:
  class Eventos;
  void Pon_Leyenda(std::u16string_view texto) override;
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
  Aplicacion& app_;
  Principal& ventana_;
  std::unique_ptr<Contexto_Propiedades_PAN> relleno_;
  std::unique_ptr<Eventos> eventos_;
};

}  // namespace pic

#include "Propiedades_Principal.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "Principal.h"
#include "QtAutomation.h"
#include "mainwindow/Insercion_Simbolo.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {

// The page grid's handlers with the language of the moment.
class Propiedades_Principal::Eventos final : public Eventos_Rejilla_PAN {
 public:
  Eventos(Contexto_Eventos_PAN c, Contexto_Propiedades_PAN& relleno, const Aplicacion& app)
      : Eventos_Rejilla_PAN(c), relleno_(relleno), app_(app) {}
  void ValidateValue(const zkprop::CPropertyRef& p, const zkprop::Variant& v, bool& cancel) override {
    relleno_.base_idioma = app_.Base_Idioma;
    Eventos_Rejilla_PAN::ValidateValue(p, v, cancel);
  }
  void PropertyValueChanged(const zkprop::CPropertyRef& p) override {
    relleno_.base_idioma = app_.Base_Idioma;
    Eventos_Rejilla_PAN::PropertyValueChanged(p);
  }
  void ShowEditorDialog(const zkprop::CPropertyRef& p, zkprop::Variant& v) override {
    relleno_.base_idioma = app_.Base_Idioma;
    Eventos_Rejilla_PAN::ShowEditorDialog(p, v);
  }

 private:
  Contexto_Propiedades_PAN& relleno_;
  const Aplicacion& app_;
};

Propiedades_Principal::Propiedades_Principal(Aplicacion& app, Ventana_Vida& vida, Principal& ventana)
    : Paleta_Provisional(app, vida), app_(app), ventana_(ventana) {
  zkprop::ZkPropertyList* control = ventana_.Control_VProp();
  if (!control) return;
  relleno_ = std::make_unique<Contexto_Propiedades_PAN>(Contexto_Propiedades_PAN{
      control->core(), app_.modelo, app_.edicion, app_.Tablas_Caracteres, app_.Colores_Paleta, app_.Base_Idioma,
      app_.propiedades_pan, this});
  eventos_ = std::make_unique<Eventos>(
      Contexto_Eventos_PAN{*relleno_, app_.ctx(), app_.msgfile.tablas, *this}, *relleno_, app_);
  control->SetEvents(eventos_.get());
}

Propiedades_Principal::~Propiedades_Principal() {
  if (zkprop::ZkPropertyList* control = ventana_.Control_VProp()) control->SetEvents(nullptr);
}

void Propiedades_Principal::Gestiona_Propiedades_PAN(int16_t& tipo) {
  if (!relleno_) return;
  relleno_->base_idioma = app_.Base_Idioma;
  pic::Gestiona_Propiedades_PAN(*relleno_, tipo);
}

bool Propiedades_Principal::Lee_Simbolo(int16_t numero) { return Lee_Simbolo_Colocar(app_, numero); }

std::function<void()> Propiedades_Principal::Recuerda_Foco() {
  QPointer<QWidget> foco = QApplication::focusWidget();
  return [foco] {
    if (foco) foco->setFocus();
  };
}

void Propiedades_Principal::Pon_Leyenda(std::u16string_view texto) {
  if (QLabel* l = ventana_.LbPropiedades()) l->setText(px::ui::ToQString(texto));
}

}  // namespace pic

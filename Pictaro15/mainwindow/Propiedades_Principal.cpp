/*
 * Connects the main window's page property grid, the widget grid context and the palette popup to
 * the application. The constructor builds the fill context, the event handler that forwards grid
 * events to Eventos_Rejilla_PAN, and the palette click hook; the destructor removes the hooks.
 * Before each grid action that depends on language, the current Base_Idioma is written into the
 * fill context. Every window control is fetched through ventana_ and checked for null before use.
 */
#include "Propiedades_Principal.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "Paleta_Zerbo.h"
#include "Principal.h"
#include "QtAutomation.h"
#include "mainwindow/Insercion_Simbolo.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {

namespace {

// Runs a handler of the grid's events; an error ends it there and goes no
// further than the grid's event.
template <class F>
void Protegido(F&& f) {
  // Any std::exception is swallowed, so a failing handler ends quietly; other exception types
  // still propagate.
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

// The page grid's handlers with the language of the moment.
class Propiedades_Principal::Eventos final : public Eventos_Rejilla_PAN {
 public:
  Eventos(Contexto_Eventos_PAN c, Contexto_Propiedades_PAN& relleno, const Aplicacion& app,
          zkprop::PropertyGridCore& vprop, Servicios_Paleta_PAN& paleta)
      : Eventos_Rejilla_PAN(c), relleno_(relleno), app_(app), vprop_(vprop), paleta_(paleta) {}
  // Each forwarding handler first sets the fill context's language, so the base handler uses the
  // current language.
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
  void GotFocus() override {
    Protegido([&] { VProp_GotFocus(paleta_); });
  }
  // Key filtering is not wrapped in Protegido.
  void KeyDown(int16_t& key_code, int16_t& shift) override { Filtra_Tecla_PAN(key_code, shift); }
  void MouseDown(int16_t&, int16_t&, float&, float&, int32_t) override {
    Protegido([&] { VProp_MouseDown(vprop_, paleta_); });
  }
  void PropertyDraw(zkprop::PropertyDC& dc, const zkprop::CPropertyRef& p, int32_t cx, int32_t cy, int32_t,
                    bool&) override {
    // Cells are drawn from the page record, palette colours and language as they are at that
    // moment.
    Dibuja_Propiedad_PAN(dc, p, cx, cy, app_.modelo.Registro_Pagina_PAN, app_.Colores_Paleta, app_.Base_Idioma);
  }
  void SelChanged(const zkprop::CPropertyRef& actual) override {
    Protegido([&] { VProp_SelChanged(actual, paleta_); });
  }

 private:
  Contexto_Propiedades_PAN& relleno_;
  const Aplicacion& app_;
  zkprop::PropertyGridCore& vprop_;
  Servicios_Paleta_PAN& paleta_;
};

Propiedades_Principal::Propiedades_Principal(Aplicacion& app, Ventana_Vida& vida, Principal& ventana)
    : app_(app), vida_(vida), ventana_(ventana) {
  // The palette click is hooked even when the grid control is missing.
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Al_Click_Celda = [this](int32_t celda) { Click_Celda(celda); };
  zkprop::ZkPropertyList* control = ventana_.Control_VProp();
  // Without the page grid, no fill contexts or event handler are made, so the grid methods below
  // do nothing.
  if (!control) return;
  relleno_ = std::make_unique<Contexto_Propiedades_PAN>(Contexto_Propiedades_PAN{
      control->core(), app_.modelo, app_.edicion, app_.Tablas_Caracteres, app_.Colores_Paleta, app_.Base_Idioma,
      app_.propiedades_pan, this});
  // relleno_ must exist first, since the handler keeps references to it.
  eventos_ = std::make_unique<Eventos>(Contexto_Eventos_PAN{*relleno_, app_.ctx(), app_.msgfile.tablas, *this},
                                       *relleno_, app_, control->core(),
                                       static_cast<Servicios_Paleta_PAN&>(*this));
  control->SetEvents(eventos_.get());
  if (zkprop::ZkPropertyList* wgd = ventana_.Control_VPropWGD()) {
    relleno_wgt_ = std::make_unique<Contexto_Propiedades_WGT>(Contexto_Propiedades_WGT{
        wgd->core(), app_.widgets, app_.lista_propiedades_wgt, app_.Colores_Paleta, app_.Base_Idioma,
        app_.propiedades_wgt, this, this});
  }
}

Propiedades_Principal::~Propiedades_Principal() {
  // The hooks are removed so the palette and grid do not call into this object once it is gone.
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Al_Click_Celda = nullptr;
  if (zkprop::ZkPropertyList* control = ventana_.Control_VProp()) control->SetEvents(nullptr);
}

void Propiedades_Principal::Gestiona_Propiedades_PAN(int16_t& tipo) {
  if (!relleno_) return;
  relleno_->base_idioma = app_.Base_Idioma;
  pic::Gestiona_Propiedades_PAN(*relleno_, tipo);
}

void Propiedades_Principal::Gestiona_Propiedades_WGT() {
  if (!relleno_wgt_) return;
  relleno_wgt_->base_idioma = app_.Base_Idioma;
  pic::Gestiona_Propiedades_WGT(*relleno_wgt_);
}

bool Propiedades_Principal::Lee_Simbolo(int16_t numero) { return Lee_Simbolo_Colocar(app_, numero); }

std::function<void()> Propiedades_Principal::Recuerda_Foco() {
  // QPointer becomes null if the widget is destroyed, and then the restorer does nothing.
  QPointer<QWidget> foco = QApplication::focusWidget();
  return [foco] {
    if (foco) foco->setFocus();
  };
}

void Propiedades_Principal::Configura_Paleta() {
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Pon_Ancho(Ancho_Paleta(app_.Modo_Colores));
  // Status panel 5 shows the text of the palette's colour mode.
  vida_.Texto_Panel(5, Texto_Colores_Paleta(app_.Modo_Colores, app_.Base_Idioma));
}

void Propiedades_Principal::Oculta_Paleta() { Muestra_Paleta(false); }

void Propiedades_Principal::Pon_Leyenda(std::u16string_view texto) {
  if (QLabel* l = ventana_.LbPropiedades()) l->setText(px::ui::ToQString(texto));
}

bool Propiedades_Principal::Paleta_Visible() {
  const Paleta_Zerbo* p = ventana_.PaletaZerbo();
  return p && p->Visible();
}

void Propiedades_Principal::Muestra_Paleta(bool visible) {
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Muestra(visible);
}

void Propiedades_Principal::Encola_Click_Editor() {
  // Run once the grid has finished the selection and put the editor on the row.
  QPointer<QPushButton> boton = ventana_.Command1();
  if (!boton) return;
  // A zero delay runs the click after the current event has been handled. With boton as context,
  // the call is dropped if the button is destroyed first.
  QTimer::singleShot(0, boton, [boton] {
    if (boton) boton->click();
  });
}

void Propiedades_Principal::Suelta_Boton_Derecho(Punto16 punto) {
  // Sends a mouse-up with button value 2 at the point to the page canvas, then refreshes the
  // canvases.
  app_.Edicion_Lienzo().MouseUp(app_.PicPAN, 2, 0, punto.X, punto.Y);
  ventana_.Refresca_Lienzos();
}

void Propiedades_Principal::Click_Celda(int32_t celda) {
  const Paleta_Zerbo* p = ventana_.PaletaZerbo();
  zkprop::ZkPropertyList* vprop = ventana_.Control_VProp();
  // Needs both the palette and the page grid; the widget grid is optional and passed as null when
  // absent.
  if (!p || !vprop) return;
  zkprop::ZkPropertyList* wgd = ventana_.Control_VPropWGD();
  if (relleno_) relleno_->base_idioma = app_.Base_Idioma;
  Protegido([&] {
    Escribe_Celda_Paleta(celda, p->Origen(), vprop->core(), wgd ? &wgd->core() : nullptr, app_.Colores_Paleta,
                         app_.Base_Idioma);
  });
}

}  // namespace pic

/*
 * Connects the main window's two property grids to the application. The constructor builds, for
 * the page grid and then for the widget grid, a context over the application's tables and a
 * handler object with the services its handlers call, and registers the handlers with each grid
 * control. The destructor detaches them and the palette's cell callback. Handlers copy the current
 * language base into their context before delegating, so captions follow a language chosen after
 * start-up. The palette popup's cell clicks and the deferred editor click lead back to the grid
 * row that is selected.
 */
#include "Propiedades_Principal.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "Paleta_Zerbo.h"
#include "Principal.h"
#include "QtAutomation.h"
#include "clipboard/Insercion_Simbolo.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {

namespace {

// Runs a handler of the grid's events; an error ends it there and goes no
// further than the grid's event.
template <class F>
void Protegido(F&& f) {
  // Only `std::exception` and types derived from it are caught; any other exception still passes
  // out of the handler.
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
  void ValidateValue(const zkprop::CPropertyRef& p, const zkprop::Variant& v, bool& cancel) override {
    // The context was filled with the language base of its creation. Refreshing it before each
    // delegated call makes the base handler work in the language chosen since. `relleno_` is the
    // same context the base class was given.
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
  // Not wrapped in `Protegido`: a key filter error reaches the grid.
  void KeyDown(int16_t& key_code, int16_t& shift) override { Filtra_Tecla_PAN(key_code, shift); }
  void MouseDown(int16_t&, int16_t&, float&, float&, int32_t) override {
    Protegido([&] { VProp_MouseDown(vprop_, paleta_); });
  }
  void PropertyDraw(zkprop::PropertyDC& dc, const zkprop::CPropertyRef& p, int32_t cx, int32_t cy, int32_t,
                    bool&) override {
    // Drawing reads the language base straight from the application, so it needs no refresh of the
    // context.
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

// The widget grid's services: the pickers, the focus and the help-text list
// applied to Cmb_Hlptxt.
class Propiedades_Principal::Servicios_WGT final : public Servicios_Rejilla_WGT {
 public:
  Servicios_WGT(Aplicacion& app, Principal& ventana, Propiedades_Principal& p) : app_(app), ventana_(ventana), p_(p) {}
  void Documento_Modificado() override { app_.Documento_Guardado(false); }
  void Actualiza_Menus() override { app_.Controles().Actualiza_Menus(app_.PicDWG); }
  // Redraws the widget raster, then refreshes the canvases so they show it.
  void Dibuja_WGD() override {
    app_.Modelo_Widgets().Dibuja_WGD(0);
    ventana_.Refresca_Lienzos();
  }
  void Guarda_Deshacer() override { app_.Guarda_Deshacer(false, false); }
  std::filesystem::path Ruta_Trabajo() override { return app_.Ruta_Trabajo; }
  std::u16string Selector_Texto(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) override {
    return app_.Selector_Simbolo().frmMsgFile(TIPO_TXT, Is_PICTARO, Nombre);
  }
  std::u16string Selector_Simbolo(bool Is_STATIC, bool Is_PICTARO, const std::filesystem::path& Ruta_Actual,
                                  std::u16string_view Nombre) override {
    return app_.Selector_Simbolo().frmDialogo(Is_STATIC, Is_PICTARO, Ruta_Actual, Nombre);
  }
  std::u16string Selector_Imagen(bool Is_STATIC, const std::filesystem::path& Ruta_Actual,
                                 std::u16string_view T_Activo, const std::optional<std::u16string>& Nombre) override {
    return app_.Selector_Simbolo().frmDialogoPNG(Is_STATIC, Ruta_Actual, T_Activo, Nombre);
  }
  std::u16string Editor_Lista(int16_t Tipo_Grafico, int16_t modo, std::u16string_view lista) override {
    return app_.Selector_Simbolo().frmSimbolos(Tipo_Grafico, modo, lista);
  }
  std::function<void()> Recuerda_Foco() override { return p_.Recuerda_Foco(); }
  // Refills the help-text list from the given rows and selects through `Fija_Fila_Hlptxt`, which
  // also locks the list on that row. The packed colour is split into red, green and blue to paint
  // both the edit area (`Base`) and the button (`Button`) of the combo box.
  void Muestra_Textos_Ayuda(const Lista_Ayuda_WGT& l) override {
    QComboBox* cmb = ventana_.Cmb_Hlptxt();
    if (!cmb) return;
    cmb->clear();
    for (const std::u16string& f : l.filas) cmb->addItem(px::ui::ToQString(f));
    ventana_.Fija_Fila_Hlptxt(l.seleccion);
    QPalette pal = cmb->palette();
    const QColor fondo(px::gdi::GetRValue(l.fondo), px::gdi::GetGValue(l.fondo), px::gdi::GetBValue(l.fondo));
    pal.setColor(QPalette::Base, fondo);
    pal.setColor(QPalette::Button, fondo);
    cmb->setPalette(pal);
  }

 private:
  Aplicacion& app_;
  Principal& ventana_;
  Propiedades_Principal& p_;
};

// The palette popup and the widget canvas as the widget grid's focus, mouse
// and selection handlers see them.
class Propiedades_Principal::Paleta_WGD final : public Servicios_Paleta_PAN {
 public:
  // The same service interface the page grid gets from `Propiedades_Principal` itself. This one
  // answers from slot 1 of the editing state's arrays and releases the right button on the widget
  // editor instead of the page editor.
  Paleta_WGD(Aplicacion& app, Principal& ventana, Propiedades_Principal& p) : app_(app), ventana_(ventana), p_(p) {}
  bool Paleta_Visible() override { return p_.Paleta_Visible(); }
  void Muestra_Paleta(bool visible) override { p_.Muestra_Paleta(visible); }
  void Encola_Click_Editor(const zkprop::CPropertyRef& fila) override { p_.Encola_Click_Editor(fila); }
  void Pon_Contexto_Foco(int16_t contexto) override { app_.Contexto_Foco = contexto; }
  bool Dibujo_Pendiente() override { return app_.edicion.Dibujo_Pendiente[1]; }
  bool Cruz_Borrada() override { return app_.vista.Cruz_Borrada; }
  Punto16 Posicion_Cursor() override { return app_.edicion.Posicion_Cursor[1]; }
  // Button 2 with no shift keys, at the given point; the canvases are refreshed to show the
  // result.
  void Suelta_Boton_Derecho(Punto16 punto) override {
    app_.Edicion_Widgets().MouseUp(2, 0, punto.X, punto.Y);
    ventana_.Refresca_Lienzos();
  }

 private:
  Aplicacion& app_;
  Principal& ventana_;
  Propiedades_Principal& p_;
};

// The widget grid's handlers with the language of the moment; an error ends
// a handler there and goes no further than the grid's event.
class Propiedades_Principal::Eventos_WGT final : public Eventos_Rejilla_WGT {
 public:
  Eventos_WGT(Contexto_Eventos_WGT c, const Aplicacion& app) : Eventos_Rejilla_WGT(c), app_(app) {}
  void GotFocus() override {
    Protegido([&] { Eventos_Rejilla_WGT::GotFocus(); });
  }
  void MouseDown(int16_t& b, int16_t& s, float& x, float& y, int32_t h) override {
    Protegido([&] { Eventos_Rejilla_WGT::MouseDown(b, s, x, y, h); });
  }
  void SelChanged(const zkprop::CPropertyRef& actual) override {
    Protegido([&] { Eventos_Rejilla_WGT::SelChanged(actual); });
  }
  void ShowEditorDialog(const zkprop::CPropertyRef& p, zkprop::Variant& v) override {
    // The language base is refreshed outside `Protegido`, so it is updated even when the handler
    // then fails.
    c().rejilla.base_idioma = app_.Base_Idioma;
    Protegido([&] { Eventos_Rejilla_WGT::ShowEditorDialog(p, v); });
  }
  void PropertyValueChanged(const zkprop::CPropertyRef& p) override {
    c().rejilla.base_idioma = app_.Base_Idioma;
    Protegido([&] { Eventos_Rejilla_WGT::PropertyValueChanged(p); });
  }
  void ValidateValue(const zkprop::CPropertyRef& p, const zkprop::Variant& v, bool& cancel) override {
    c().rejilla.base_idioma = app_.Base_Idioma;
    Protegido([&] { Eventos_Rejilla_WGT::ValidateValue(p, v, cancel); });
  }

 private:
  const Aplicacion& app_;
};

// The palette's cell click is hooked even without grids. Without the page grid control the
// constructor stops there, and the widget grid is left unwired too.
Propiedades_Principal::Propiedades_Principal(Aplicacion& app, Ventana_Vida& vida, Principal& ventana)
    : app_(app), vida_(vida), ventana_(ventana) {
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Al_Click_Celda = [this](int32_t celda) { Click_Celda(celda); };
  zkprop::ZkPropertyList* control = ventana_.Control_VProp();
  if (!control) return;
  // The context is heap-held so its address stays fixed: the handlers built next keep references
  // to it.
  relleno_ = std::make_unique<Contexto_Propiedades_PAN>(Contexto_Propiedades_PAN{
      control->core(), app_.modelo, app_.edicion, app_.Tablas_Caracteres, app_.Colores_Paleta, app_.Base_Idioma,
      app_.propiedades_pan, this});
  // The handlers get the context twice: inside the base class's context, and again so they can
  // refresh its language base.
  eventos_ = std::make_unique<Eventos>(Contexto_Eventos_PAN{*relleno_, app_.ctx(), app_.msgfile.tablas, *this},
                                       *relleno_, app_, control->core(),
                                       static_cast<Servicios_Paleta_PAN&>(*this));
  control->SetEvents(eventos_.get());
  if (zkprop::ZkPropertyList* wgd = ventana_.Control_VPropWGD()) {
    relleno_wgt_ = std::make_unique<Contexto_Propiedades_WGT>(Contexto_Propiedades_WGT{
        wgd->core(), app_.widgets, app_.lista_propiedades_wgt, app_.Colores_Paleta, app_.Base_Idioma,
        app_.propiedades_wgt, this, this});
    servicios_wgt_ = std::make_unique<Servicios_WGT>(app_, ventana_, *this);
    paleta_wgd_ = std::make_unique<Paleta_WGD>(app_, ventana_, *this);
    eventos_wgt_ = std::make_unique<Eventos_WGT>(
        Contexto_Eventos_WGT{*relleno_wgt_, app_.widgets, app_.propiedades_pan, app_.msgfile.tablas.Textos_Ayuda,
                             *servicios_wgt_, *paleta_wgd_},
        app_);
    wgd->SetEvents(eventos_wgt_.get());
  }
}

// The handlers and contexts are freed after this body runs. Detaching them here first keeps the
// grids and the palette from calling into freed objects.
Propiedades_Principal::~Propiedades_Principal() {
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Al_Click_Celda = nullptr;
  if (zkprop::ZkPropertyList* control = ventana_.Control_VProp()) control->SetEvents(nullptr);
  if (zkprop::ZkPropertyList* wgd = ventana_.Control_VPropWGD()) wgd->SetEvents(nullptr);
}

// Does nothing when the page grid control was missing at construction.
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

void Propiedades_Principal::Carga_Textos_Ayuda() {
  if (eventos_wgt_) Protegido([&] { eventos_wgt_->Carga_Textos_Ayuda(); });
}

bool Propiedades_Principal::Lee_Simbolo(int16_t numero) { return Lee_Simbolo_Colocar(app_, numero); }

// `QPointer` follows the widget's deletion. Calling the result gives the focus back to the widget
// that had it, and does nothing if there was none or if it has been destroyed.
std::function<void()> Propiedades_Principal::Recuerda_Foco() {
  QPointer<QWidget> foco = QApplication::focusWidget();
  return [foco] {
    if (foco) foco->setFocus();
  };
}

// Sizes the palette to the colour mode and writes the colour mode's text into status panel 5.
void Propiedades_Principal::Configura_Paleta() {
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Pon_Ancho(Ancho_Paleta(app_.Modo_Colores));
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

void Propiedades_Principal::Encola_Click_Editor(const zkprop::CPropertyRef& fila) {
  // Run once the grid has finished the selection and put the editor on the
  // row, and only while that row is still the selected one: two selection
  // changes in a row would otherwise toggle the popup twice.
  QPointer<QPushButton> boton = ventana_.Command1();
  if (!boton) return;
  // The queued call holds only a weak reference, so it does not keep a removed row alive; a row
  // gone by then makes it do nothing.
  std::weak_ptr<zkprop::CProperty> debil = fila;
  // With `boton` as the context object, Qt drops the call if the button is destroyed before the
  // event loop runs it.
  QTimer::singleShot(0, boton, [this, boton, debil] {
    const zkprop::CPropertyRef f = debil.lock();
    if (!boton || !f) return;
    const zkprop::ZkPropertyList* vprop = ventana_.Control_VProp();
    const zkprop::ZkPropertyList* wgd = ventana_.Control_VPropWGD();
    // The row may belong to either grid, so both are checked.
    const bool seleccionada = (vprop && vprop->core().SelectedProperty() == f) ||
                              (wgd && wgd->core().SelectedProperty() == f);
    if (seleccionada) boton->click();
  });
}

void Propiedades_Principal::Suelta_Boton_Derecho(Punto16 punto) {
  // Releases button 2 with no shift keys on the page canvas's editor, then refreshes the canvases.
  app_.Edicion_Lienzo().MouseUp(app_.PicPAN, 2, 0, punto.X, punto.Y);
  ventana_.Refresca_Lienzos();
}

// Needs both the palette and the page grid. The widget grid is optional and passed as null when
// missing. `Origen()` is read at click time, and errors from writing the cell stop at this
// handler.
void Propiedades_Principal::Click_Celda(int32_t celda) {
  const Paleta_Zerbo* p = ventana_.PaletaZerbo();
  zkprop::ZkPropertyList* vprop = ventana_.Control_VProp();
  if (!p || !vprop) return;
  zkprop::ZkPropertyList* wgd = ventana_.Control_VPropWGD();
  if (relleno_) relleno_->base_idioma = app_.Base_Idioma;
  Protegido([&] {
    Escribe_Celda_Paleta(celda, p->Origen(), vprop->core(), wgd ? &wgd->core() : nullptr, app_.Colores_Paleta,
                         app_.Base_Idioma);
  });
}

}  // namespace pic

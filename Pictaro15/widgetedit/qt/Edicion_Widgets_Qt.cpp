/*
 * Connects the toolkit-free widget editing controller to the Qt main window. The constructor hooks
 * the `Oyente` member onto PicDWG, puts an event filter on each widget tool button and registers
 * this object with the application. The destructor undoes all three. Most service methods forward
 * straight to the application, the page model `pagina_`, the controller `ctl_` or the window.
 * Canvas pointer events reach `ctl_` through `Oyente`. Presses on the tool buttons reach it
 * through `eventFilter`.
 */
#include "Edicion_Widgets_Qt.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

#include "Principal.h"
#include "clipboard/Cortar_Pegar.h"
#include "widgetedit/Seleccion_Widgets.h"

namespace pic {

namespace {

// The explicit length means the view does not need a terminating null.
QString q(std::u16string_view t) { return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size())); }

// The number of tool buttons, `OptWidget(0)` to `OptWidget(11)`. The constructor, the destructor
// and `eventFilter` all loop over this count, so they stay in step.
constexpr int kHerramientasWidget = 12;

}  // namespace

Edicion_Widgets_Qt::Edicion_Widgets_Qt(Aplicacion& app, Principal& ventana)
    : app_(app), ventana_(ventana), pagina_(app), ctl_([&app] { return app.Contexto_WGD(); }, app.PicDWG, *this) {
  ventana_.PicDWG()->setListener(&oyente_);
  for (int i = 0; i < kHerramientasWidget; ++i) ventana_.OptWidget(i)->installEventFilter(this);
  app_.Pon_Edicion_Widgets(this);
}

// The application pointer is cleared first, then the canvas listener and the button filters, so
// neither the application nor PicDWG keeps a pointer to this object once it is gone.
Edicion_Widgets_Qt::~Edicion_Widgets_Qt() {
  app_.Pon_Edicion_Widgets(nullptr);
  ventana_.PicDWG()->setListener(nullptr);
  for (int i = 0; i < kHerramientasWidget; ++i) ventana_.OptWidget(i)->removeEventFilter(this);
}

// ---- Servicios_Edicion_Widgets ------------------------------------------------

void Edicion_Widgets_Qt::Gestiona_Propiedades_WGT() { app_.Propiedades_Entidad().Gestiona_Propiedades_WGT(); }

void Edicion_Widgets_Qt::OptWidget_Click(int16_t indice) { ctl_.OptWidget_Click(indice); }

// The canvas is refreshed after the controller handles the release, so the new selection or
// positions appear at once.
void Edicion_Widgets_Qt::MouseUp(int16_t boton, int16_t shift, float x, float y) {
  ctl_.MouseUp(boton, shift, x, y);
  ventana_.PicDWG()->refresh();
}

void Edicion_Widgets_Qt::Mueve_Widgets_Seleccionados(float x, float y) { ctl_.Mueve_Widgets_Seleccionados(x, y); }

bool Edicion_Widgets_Qt::Autoriza_Movimiento_WGD(int16_t direccion, const px::List1<Registro_Widget>& propuesta) {
  return pic::Autoriza_Movimiento_WGD(app_.Contexto_WGD(), direccion, propuesta);
}

// ---- Ventana_Widgets ----------------------------------------------------------

void Edicion_Widgets_Qt::Selecciona_Widget(Lienzo& lienzo, int32_t indice) { pagina_.Selecciona_Widget(lienzo, indice); }

void Edicion_Widgets_Qt::Pon_Label_ID(int32_t i, std::u16string_view leyenda, int16_t izquierda, int16_t arriba) {
  pagina_.Pon_Label_ID(i, leyenda, izquierda, arriba);
}

void Edicion_Widgets_Qt::Guarda_Deshacer() { app_.Guarda_Deshacer(false, false); }
void Edicion_Widgets_Qt::Actualiza_Menus(Lienzo& lienzo) { app_.Controles().Actualiza_Menus(lienzo); }
void Edicion_Widgets_Qt::Documento_Guardado(bool guardado) { app_.Documento_Guardado(guardado); }
void Edicion_Widgets_Qt::Texto_Panel1(std::u16string_view texto) { app_.Controles().Texto_Panel1(texto); }

// Only the lowest bit of `i` chooses the box: even `i` writes box 0 and odd `i` writes box 1 (for
// example, 3 selects box 1). `repaint` paints at once instead of queuing an update.
void Edicion_Widgets_Qt::Texto_LbPos(int i, std::u16string_view texto) {
  QLineEdit* caja = ventana_.LbPos(i & 1);
  caja->setText(q(texto));
  caja->repaint();
}

void Edicion_Widgets_Qt::Refresca() { ventana_.PicDWG()->refresh(); }

// Focus is requested only while PicDWG is enabled.
void Edicion_Widgets_Qt::Foco_PicDWG() {
  if (ventana_.PicDWG()->isEnabled()) ventana_.PicDWG()->setFocus(Qt::OtherFocusReason);
}

void Edicion_Widgets_Qt::Oculta_Paleta() { app_.Propiedades_Entidad().Oculta_Paleta(); }

void Edicion_Widgets_Qt::Menu_Emergente(float x, float y) { ventana_.Muestra_Emergente_PAN(ventana_.PicDWG(), x, y); }

void Edicion_Widgets_Qt::Anade_Widget() { pic::Anade_Widget(app_); }

void Edicion_Widgets_Qt::Retira_Seleccion() { app_.Edicion_Lienzo().Retira_Seleccion(); }

void Edicion_Widgets_Qt::Dibuja_WGD(int16_t flag) { app_.Modelo_Widgets().Dibuja_WGD(flag); }

bool Edicion_Widgets_Qt::Mantener_Seleccion() const { return app_.Mantener_Seleccion; }

// ---- Events -------------------------------------------------------------------

bool Edicion_Widgets_Qt::eventFilter(QObject* objeto, QEvent* evento) {
  // Any press on one of the tool buttons tells the controller before the button itself reacts. The
  // function returns false, so the event is never consumed and the button still receives the press
  // and its click.
  if (evento->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < kHerramientasWidget; ++i)
      if (objeto == ventana_.OptWidget(i)) ctl_.OptWidget_MouseDown();
  return false;
}

// The toolkit's `int` codes are narrowed to the `int16_t` the controller takes.
void Edicion_Widgets_Qt::Oyente::MouseDown(int boton, int shift, float x, float y) {
  e.ctl_.MouseDown(static_cast<int16_t>(boton), static_cast<int16_t>(shift), x, y);
}

void Edicion_Widgets_Qt::Oyente::MouseMove(int boton, int shift, float x, float y) {
  e.ctl_.MouseMove(static_cast<int16_t>(boton), static_cast<int16_t>(shift), x, y);
}

void Edicion_Widgets_Qt::Oyente::MouseUp(int boton, int shift, float x, float y) {
  // This goes through the outer `MouseUp` rather than `ctl_` directly, so a release on the canvas
  // also triggers the refresh.
  e.MouseUp(static_cast<int16_t>(boton), static_cast<int16_t>(shift), x, y);
}

}  // namespace pic

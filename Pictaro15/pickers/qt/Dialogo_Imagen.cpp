/*
 * Image picker window over Selector_Imagen. It adds a red error line that is refreshed from the
 * model, and a type list whose changes are debounced by a 100 ms single-shot timer before the
 * model's Tick relists. It also handles the three outcomes of accepting.
 */
#include "Dialogo_Imagen.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "Leyendas_Dialogos.h"
#include "Mensajes.h"
#include "NombresValores.h"
#include "QtAutomation.h"
#include "Piezas_Selector.h"
#include "mainwindow/Aplicacion.h"

namespace pic {

namespace {
using px::ui::ToQString;
}  // namespace

Nucleo_Imagen::Nucleo_Imagen(Aplicacion& app) : modelo_imagen_(app.Fuente_Imagen(), app.Base_Idioma) {}

// Nucleo_Imagen is listed first among the bases, so the model is constructed before Dialogo_Vista
// receives a reference to it.
Dialogo_Imagen::Dialogo_Imagen(Aplicacion& app, Servicios_Apertura& dialogos, QWidget* dueno)
    : Nucleo_Imagen(app), Dialogo_Vista(app, dialogos, modelo_imagen_, dueno) {
  setFixedSize(8130 / kTwip, 5490 / kTwip);
  nombre_->admite = &Selector_Imagen::Tecla_Admitida;
  nombre_->maximo = 0;
  error_ = new QLabel(this);
  error_->setGeometry(330 / kTwip, 4140 / kTwip, 7485 / kTwip, 255 / kTwip);
  QPalette p = error_->palette();
  p.setColor(QPalette::WindowText, QColor(255, 0, 0));
  error_->setPalette(p);
  etiquetas_[0]->move(300 / kTwip, 4470 / kTwip);
  nombre_->move(1230 / kTwip, 4440 / kTwip);
  etiquetas_[1]->move(300 / kTwip, 4920 / kTwip);
  tipo_->move(1230 / kTwip, 4890 / kTwip);
  botones_[0]->move(6255 / kTwip, 4380 / kTwip);
  botones_[1]->move(6255 / kTwip, 4890 / kTwip);
  // Each change, key or click on the type list restarts the timer, so Tick runs once, 100 ms after
  // the last of them.
  timer_.setSingleShot(true);
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  connect(tipo_, &QComboBox::currentIndexChanged, this, [this] { timer_.start(); });
  tipo_->installEventFilter(this);
}

bool Dialogo_Imagen::eventFilter(QObject* o, QEvent* e) {
  if (o == tipo_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)) timer_.start();
  // Passed on so that the base view's own filtering still runs.
  return Dialogo_Vista::eventFilter(o, e);
}

void Dialogo_Imagen::Carga() {
  const Leyendas_Dialogo l = Traduce_frmDialogoPNG(app_.Base_Idioma, app_.Pagina_Codigos);
  setWindowTitle(ToQString(l.Leyenda("frmDialogoPNG")));
  etiquetas_[0]->setText(ToQString(l.Leyenda("Label2")));
  etiquetas_[1]->setText(ToQString(l.Leyenda("Label3")));
  etiquetas_[2]->setText(ToQString(l.Leyenda("Label4")));
  botones_[0]->setText(ToQString(l.Leyenda("Boton(0)")));
  botones_[1]->setText(ToQString(l.Leyenda("Boton(1)")));
  tipo_->clear();
  tipo_->addItem(ToQString(l.Leyenda("Tipo")));
  tipo_->addItem(ToQString(l.Leyenda("Tipo(1)")));
  tipo_->setCurrentIndex(0);
  timer_.start();  // filling the list is a change of it
  Carga_Ruta(modelo_imagen_.Permite_Seleccion_Ruta);
  Carga_Base(modelo_imagen_.Carga_Imagenes());
}

// Runs with each refresh, so the error line follows the selected image.
void Dialogo_Imagen::Refresca_Extra() { error_->setText(ToQString(modelo_imagen_.Error())); }

void Dialogo_Imagen::Tick() {
  timer_.stop();
  // The model receives the type's caption, and the path and the view are redrawn only when it
  // reports a change.
  if (modelo_imagen_.Tick(tipo_->currentText().toStdU16String())) {
    ruta_->setText(QString::fromStdString(modelo_imagen_.Ruta_Actual.string()));
    Refresca();
  }
}

void Dialogo_Imagen::Nueva_Carpeta() { modelo_imagen_.Lista_Imagenes(); }

void Dialogo_Imagen::Aceptar() {
  // Nada keeps the dialog open silently. A refusal shows message 1 with argument P and keeps the
  // dialog open. Only acceptance closes it.
  switch (modelo_imagen_.Acepta(app_.Modo_INT())) {
    case Selector_Imagen::Resultado::Nada:
      return;
    case Selector_Imagen::Resultado::Rechazado:
      Muestra_Mensaje_Dialogo(app_.Mensajes(), 1, u"P");
      return;
    case Selector_Imagen::Resultado::Aceptado:
      accept();
      return;
  }
}

}  // namespace pic

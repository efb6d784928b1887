/*
 * Wires the symbol number picker onto the shared preview dialog. Nucleo_Simbolo is a private base
 * listed before Dialogo_Vista, so the preview environment and the Selector_Simbolo exist before
 * Dialogo_Vista's constructor takes a reference to the model. Carga fills the captions from the
 * translated dialog legends and then lets the base set up the folder line and the listing. Aceptar
 * turns the model's verdict into doing nothing, showing message 1, or closing with acceptance.
 */
#include "Dialogo_Simbolo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "Cp1252.h"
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

// entorno_ is declared before modelo_simbolo_, so it is built first and can be handed to the
// model.
Nucleo_Simbolo::Nucleo_Simbolo(Aplicacion& app)
    : entorno_(Entorno_Vista_Previa_De(app)), modelo_simbolo_(entorno_) {}

Dialogo_Simbolo::Dialogo_Simbolo(Aplicacion& app, Servicios_Apertura& dialogos, QWidget* dueno)
    : Nucleo_Simbolo(app), Dialogo_Vista(app, dialogos, modelo_simbolo_, dueno) {
  setFixedSize(8130 / kTwip, 5235 / kTwip);
  // The name box applies the model's character rule and length cap to both typed and pasted text.
  nombre_->admite = &Selector_Simbolo::Tecla_Admitida;
  nombre_->maximo = Selector_Simbolo::kMaximo_Tecleado;
}

void Dialogo_Simbolo::Carga() {
  const Leyendas_Dialogo l = Traduce_frmDialogo(app_.Base_Idioma, app_.Pagina_Codigos);
  setWindowTitle(ToQString(l.Leyenda("frmDialogo")));
  etiquetas_[0]->setText(ToQString(l.Leyenda("Label2")));
  etiquetas_[1]->setText(ToQString(l.Leyenda("Label3")));
  etiquetas_[2]->setText(ToQString(l.Leyenda("Label4")));
  botones_[0]->setText(ToQString(l.Leyenda("Boton(0)")));
  botones_[1]->setText(ToQString(l.Leyenda("Boton(1)")));
  tipo_->clear();
  tipo_->addItem(ToQString(l.Leyenda("Tipo")));
  tipo_->setCurrentIndex(0);
  Carga_Ruta(modelo_simbolo_.Permite_Seleccion_Ruta);
  Carga_Base(modelo_simbolo_.Carga_Simbolos());
}

void Dialogo_Simbolo::Nueva_Carpeta() { modelo_simbolo_.Lista_Simbolos(); }

void Dialogo_Simbolo::Aceptar() {
  switch (modelo_simbolo_.Acepta(app_.Modo_INT())) {
    case Selector_Simbolo::Resultado::Nada:
      return;
    case Selector_Simbolo::Resultado::Rechazado:
      Muestra_Mensaje_Dialogo(app_.Mensajes(), 1);
      return;
    case Selector_Simbolo::Resultado::Aceptado:
      accept();
      return;
  }
}

}  // namespace pic

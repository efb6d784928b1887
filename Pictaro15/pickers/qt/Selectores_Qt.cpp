/*
 * Each picker call saves the focused widget and builds its dialog over the active window. It
 * copies the request into the dialog's model or fields, loads the dialog, applies any preset name
 * and shows it modally. It then returns what the model or dialog holds afterwards. Focus goes back
 * to the saved widget when the call ends: through Foco_Guardado's destructor, or in frmSimbolos by
 * hand once the dialog has closed.
 */
#include "Selectores_Qt.h"

#include <QApplication>
#include <QPointer>

#include "Dialogo_MsgFile.h"
#include "Dialogo_Imagen.h"
#include "Dialogo_Simbolo.h"
#include "Dialogo_Simbolos.h"
#include <QComboBox>

namespace pic {

namespace {

// The focus goes back where it was once a picker has closed.
class Foco_Guardado {
 public:
  Foco_Guardado() : foco_(QApplication::focusWidget()) {}
  ~Foco_Guardado() {
    if (foco_) {
      foco_->window()->activateWindow();
      foco_->setFocus(Qt::OtherFocusReason);
    }
  }

 private:
  QPointer<QWidget> foco_;
};

}  // namespace

Servicios_Selector_Simbolo::Respuesta_Simbolo Selectores_Qt::frmDialogo(const Peticion_Simbolo& p) {
  // Declared before the dialog, so its destructor restores the focus only after the dialog has
  // been destroyed.
  const Foco_Guardado foco;
  Dialogo_Simbolo d(app_, dialogos_, QApplication::activeWindow());
  Selector_Simbolo& m = d.Modelo();
  m.Ruta_Actual = p.Ruta_Actual;
  m.Is_STATIC = p.Is_STATIC;
  m.Is_PICTARO = p.Is_PICTARO;
  m.Permite_Seleccion_Ruta = p.Permite_Seleccion_Ruta;
  m.Nombre_Debe_Existir = p.Nombre_Debe_Existir;
  // Loading follows the copied settings, and the preset name is applied only after loading.
  d.Carga();
  if (p.Nombre) d.Pon_Nombre(*p.Nombre);
  d.Muestra();
  return {m.Simbolo_seleccionado, m.Ruta_Actual};
}

Servicios_Selector_Simbolo::Respuesta_Imagen Selectores_Qt::frmDialogoPNG(const Peticion_Imagen& p) {
  const Foco_Guardado foco;
  Dialogo_Imagen d(app_, dialogos_, QApplication::activeWindow());
  Selector_Imagen& m = d.Modelo();
  m.Ruta_Actual = p.Ruta_Actual;
  m.Is_STATIC = p.Is_STATIC;
  m.Is_PICTARO = p.Is_PICTARO;
  m.Permite_Seleccion_Ruta = p.Permite_Seleccion_Ruta;
  m.Nombre_Debe_Existir = p.Nombre_Debe_Existir;
  // The type of a JPEG row's value comes as the last three letters of
  // ".jpg" or ".jpeg", and its name less four characters keeps the dot of
  // ".jpeg": both taken as the JPEG type.
  const bool jpeg = p.T_Activo == u"JPG" || p.T_Activo == u"PEG";
  // A T_Activo of "JPG" or "PEG" becomes "JPE"; any other type, such as "PNG", passes unchanged.
  m.T_Activo = jpeg ? u"JPE" : p.T_Activo;
  d.Carga();
  if (p.Nombre) {
    std::u16string nombre = *p.Nombre;
    // For example "foto.jpeg" less four characters is "foto.", which becomes "foto".
    if (jpeg && !nombre.empty() && nombre.back() == u'.') nombre.pop_back();
    d.Pon_Nombre(nombre);
    // Selects the type entry whose first three letters, upper-cased, equal T_Activo; an entry
    // starting "jpe" matches "JPE", and when several entries match, the last one wins.
    for (int i = 0; i < d.Tipo().count(); ++i)
      if (d.Tipo().itemText(i).left(3).toUpper().toStdU16String() == m.T_Activo) d.Tipo().setCurrentIndex(i);
  }
  d.Muestra();
  return {m.PNG_seleccionado, m.Ruta_Actual};
}

std::u16string Selectores_Qt::frmMsgFile(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) {
  const Foco_Guardado foco;
  Dialogo_MsgFile d(app_, QApplication::activeWindow());
  d.TIPO_TXT = TIPO_TXT;
  d.Is_PICTARO = Is_PICTARO;
  d.Carga();
  if (!Nombre.empty()) d.Pon_Nombre(Nombre);
  d.Muestra();
  return d.Texto_seleccionado;
}

std::u16string Selectores_Qt::frmSimbolos(int16_t Tipo_Grafico, int16_t modo, std::u16string_view lista) {
  const QPointer<QWidget> foco = QApplication::focusWidget();
  Dialogo_Simbolos d(app_, *this, QApplication::activeWindow());
  d.Tipo_Grafico = Tipo_Grafico;
  d.Carga(lista);
  d.Traduce_frmSimbolos(modo);
  d.Mostrar_objetos();
  d.Muestra();
  if (foco) {
    foco->window()->activateWindow();
    foco->setFocus(Qt::OtherFocusReason);
  }
  return d.Valor_NTexto;
}

}  // namespace pic

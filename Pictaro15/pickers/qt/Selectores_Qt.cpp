#include "Selectores_Qt.h"

#include <QApplication>
#include <QPointer>

#include "Dialogo_MsgFile.h"

namespace pic {

std::u16string Selectores_Qt::frmMsgFile(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) {
  (void)dialogos_;
  // The focus goes back where it was once the picker has closed.
  const QPointer<QWidget> foco = QApplication::focusWidget();
  Dialogo_MsgFile d(app_, QApplication::activeWindow());
  d.TIPO_TXT = TIPO_TXT;
  d.Is_PICTARO = Is_PICTARO;
  d.Carga();
  if (!Nombre.empty()) d.Pon_Nombre(Nombre);
  d.Muestra();
  if (foco) {
    foco->window()->activateWindow();
    foco->setFocus(Qt::OtherFocusReason);
  }
  return d.Texto_seleccionado;
}

}  // namespace pic

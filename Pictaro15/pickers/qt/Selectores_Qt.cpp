#include "Selectores_Qt.h"

#include <QApplication>

#include "Dialogo_MsgFile.h"

namespace pic {

std::u16string Selectores_Qt::frmMsgFile(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) {
  (void)dialogos_;
  Dialogo_MsgFile d(app_, QApplication::activeWindow());
  d.TIPO_TXT = TIPO_TXT;
  d.Is_PICTARO = Is_PICTARO;
  d.Carga();
  if (!Nombre.empty()) d.Pon_Nombre(Nombre);
  d.Muestra();
  return d.Texto_seleccionado;
}

}  // namespace pic

/*
 * Answers regional queries from Qt's system locale, which is read again on every call.
 */
#include "Regional_Qt.h"

#include <QLocale>
#include <QString>

#include "mainwindow/Vida_Principal.h"

namespace pic {

char16_t Regional_Qt::Separador_Decimal() const {
  const QString s = QLocale::system().decimalPoint();
  // An empty decimal point falls back to '.'; otherwise only its first UTF-16 unit is returned.
  return s.isEmpty() ? u'.' : s.at(0).unicode();
}

int32_t Regional_Qt::Pagina_Codigos() const {
  return Pagina_Codigos_Idioma(QLocale::system().name().toStdString());
}

}  // namespace pic

#include "QtHelpOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace px {

bool QtHelpOpener::open(const std::string& target) {
  if (target.empty()) return false;
  const QString texto = QString::fromStdString(target);
  // An absolute path is that file exactly (no trimming, no guessing of "#" or
  // "?"); anything else is an address as typed.
  const QUrl url = target.front() == '/' ? QUrl::fromLocalFile(texto) : QUrl::fromUserInput(texto);
  return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace px

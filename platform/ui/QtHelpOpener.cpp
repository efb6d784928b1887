#include "QtHelpOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace px {

bool QtHelpOpener::open(const std::string& target) {
  if (target.empty()) return false;
  const QUrl url = QUrl::fromUserInput(QString::fromStdString(target));
  return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace px

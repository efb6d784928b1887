// The desktop opener hands a help page to the desktop as the file address of
// exactly that file, whatever the path holds, and a web address unchanged.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <string>
#include <vector>

#include "QtHelpOpener.h"

namespace {

// Receives what the desktop would open, by scheme.
class Receptor : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> urls;
 public slots:
  void abre(const QUrl& url) { urls.push_back(url); }
};

struct Manejadores {
  Receptor r;
  Manejadores() {
    for (const char* s : {"file", "https"}) QDesktopServices::setUrlHandler(QString::fromLatin1(s), &r, "abre");
  }
  ~Manejadores() {
    for (const char* s : {"file", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
  }
};

TEST(QtHelpOpener, AbsolutePathsReachTheDesktopAsTheirOwnFileAddress) {
  const std::vector<std::string> rutas = {
      "/opt/Pictaro15/Help/Pictaro15_Help_ENG/608.html",
      "/home/ana/mis programas/Help/Pictaro15_Help_SP/100.html",
      "/tmp/a#b/Help/Pictaro15_Help_ENG/610.html",
      "/tmp/ayuda?x=1/700.html",
      "/home/jos\xC3\xA9/\xE5\xB8\xAE\xE5\x8A\xA9/Help/Pictaro15_Help_CHN/701.html",
      "/tmp/trailing space /100.html",
      "/tmp/100%25.html",
  };
  Manejadores m;
  px::QtHelpOpener abridor;
  for (const std::string& r : rutas) {
    SCOPED_TRACE(r);
    m.r.urls.clear();
    ASSERT_TRUE(abridor.open(r));
    ASSERT_EQ(m.r.urls.size(), 1u);
    const QUrl& u = m.r.urls[0];
    EXPECT_TRUE(u.isLocalFile());
    EXPECT_EQ(u.toLocalFile().toStdString(), r);
  }
}

TEST(QtHelpOpener, WebAddressGoesThroughUnchanged) {
  Manejadores m;
  px::QtHelpOpener abridor;
  ASSERT_TRUE(abridor.open("https://example.org/pictaro?a=1#b"));
  ASSERT_EQ(m.r.urls.size(), 1u);
  EXPECT_EQ(m.r.urls[0].toString().toStdString(), "https://example.org/pictaro?a=1#b");
  EXPECT_FALSE(abridor.open(""));
}

}  // namespace

#include "test_qt_help_opener.moc"

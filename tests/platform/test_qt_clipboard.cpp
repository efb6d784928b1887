// The clipboard service over QClipboard: the hold between programs, the
// publication of collected writes with what was offered, queued notices.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstdlib>
#include <filesystem>

#include "QtClipboard.h"
#include "ui_test_app.h"

namespace test_qt_clipboard {

namespace fs = std::filesystem;

namespace {

// Counts clipboard_changed notices. Tests reset n after seeding the clipboard so only their own
// changes are counted.
struct Contador : px::ClipboardListener {
  int n = 0;
  void clipboard_changed() override { ++n; }
};

TEST(QtClipboard, PublicaYAvisa) {
  // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array and not a
  // literal.
  char plantilla[] = "/tmp/px_clipXXXXXX";
  const fs::path carpeta = ::mkdtemp(plantilla);
  const fs::path cerrojo = carpeta / "ptpl.lock";
  QClipboard* cb = QGuiApplication::clipboard();
  {
    // Two services on the same lock path stand for two programs sharing one hold.
    px::ui::QtClipboard a(cerrojo, 30), b(cerrojo, 30);
    Contador oyente;
    a.subscribe(&oyente);
    // The same format name registered by both services gives the same id.
    const uint32_t f = a.register_format("PX15 CB_PAN Format");
    EXPECT_EQ(b.register_format("PX15 CB_PAN Format"), f);

    // Another program's text and image.
    auto otro = new QMimeData;
    otro->setText("de otro");
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    otro->setImageData(img);
    cb->setMimeData(otro);
    // Delivers the notice caused by setMimeData before n is reset.
    QCoreApplication::processEvents();
    oyente.n = 0;

    // Looking needs no hold and makes no lock file.
    EXPECT_FALSE(a.has_format(f));
    EXPECT_TRUE(a.has_format(px::kCfText));
    EXPECT_TRUE(a.has_format(px::kCfDib));
    // Reading the clipboard left no lock file behind.
    EXPECT_FALSE(fs::exists(cerrojo));

    ASSERT_TRUE(a.lock());
    EXPECT_FALSE(b.lock()) << "one holder between programs";
    EXPECT_FALSE(b.set_data(f, "x"));
    // The data keeps its embedded NUL: std::string("3\0", 2) has length 2.
    EXPECT_TRUE(a.set_data(f, std::string("3\0", 2)));
    EXPECT_FALSE(a.set_mime_data(px::kMimeImage, "raw"));
    a.unlock();
    // The notice is queued and only arrives at processEvents.
    EXPECT_EQ(oyente.n, 0) << "never heard inside the unlock";
    QCoreApplication::processEvents();
    EXPECT_EQ(oyente.n, 1);
    EXPECT_EQ(b.data(f), std::string("3\0", 2));
    // Publishing keeps the other program's text and image and adds the format under a MIME name
    // derived from its registered name.
    EXPECT_EQ(cb->text(), "de otro");
    EXPECT_TRUE(cb->mimeData()->hasImage());
    EXPECT_EQ(cb->mimeData()->data("application/x-px15-cb-pan-format"), QByteArray("3\0", 2));

    // A hold without a write changes nothing.
    ASSERT_TRUE(b.lock());
    EXPECT_FALSE(a.lock());
    b.unlock();
    QCoreApplication::processEvents();
    // A hold released without a write sends no notice.
    EXPECT_EQ(oyente.n, 1);
    a.unsubscribe(&oyente);
    cb->setText("otra vez");
    QCoreApplication::processEvents();
    EXPECT_EQ(oyente.n, 1);
  }
  // Runs after the block so both services are destroyed before their folder is removed.
  fs::remove_all(carpeta);
}

TEST(QtClipboard, AnImageReplacesEverything) {
  // The lock path cannot exist, which shows set_image needs no hold.
  px::ui::QtClipboard a(fs::path("/nonexistent/ptpl.lock"), 30);
  Contador oyente;
  a.subscribe(&oyente);
  QClipboard* cb = QGuiApplication::clipboard();
  auto otro = new QMimeData;
  otro->setText("de otro");
  otro->setData("application/x-px15-cb-pan-format", "3");
  cb->setMimeData(otro);
  QCoreApplication::processEvents();
  oyente.n = 0;

  px::ClipboardImage im{3, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x123456}};
  // Three by two needs six pixels, so two pixels, like an empty image, are refused.
  EXPECT_FALSE(a.set_image({3, 2, {1, 2}})) << "a picture that does not match its size";
  EXPECT_FALSE(a.set_image({}));
  ASSERT_TRUE(a.set_image(im)) << "no hold needed";
  EXPECT_EQ(a.image(), im);
  EXPECT_FALSE(cb->mimeData()->hasText());
  EXPECT_FALSE(a.has_mime("application/x-px15-cb-pan-format"));
  // Stored 0xFF0000 reads back from QImage as opaque ARGB 0xFFFF0000.
  EXPECT_EQ(cb->image().pixel(1, 0), 0xFFFF0000u);
  QCoreApplication::processEvents();
  EXPECT_EQ(oyente.n, 1);
  cb->setText("texto");
  // Once another program writes text, image() is empty.
  EXPECT_FALSE(a.image());
  a.unsubscribe(&oyente);
}

}  // namespace

}  // namespace test_qt_clipboard

// The clipboard backup over the offscreen platform's clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "ClipboardBackup.h"

namespace {

using px15shthb::CClipboardBackup;

// All tests share this one clipboard, so each test puts its own content first.
QClipboard& Clip() { return *QGuiApplication::clipboard(); }

// setMimeData hands ownership of the QMimeData to the clipboard, so it is not deleted here.
void Pon(const QString& texto) {
  auto* m = new QMimeData;
  m->setText(texto);
  Clip().setMimeData(m);
}

QImage Imagen() {
  QImage im(5, 3, QImage::Format_RGB32);
  im.fill(QColor(10, 20, 30));
  im.setPixel(2, 1, qRgb(250, 0, 0));
  return im;
}

// The backup saves at construction: Records is non-empty right after it is built, before any
// SaveClipboard call.
TEST(ClipboardBackup, SavesChangesAndRestoresEveryFormatAndTheImage) {
  auto* m = new QMimeData;
  m->setText("hello");
  m->setHtml("<b>hello</b>");
  m->setData("application/x-px15-cb-pan-format", QByteArray("\x01\x00\x02", 3));
  m->setData("application/x-empty", QByteArray());
  m->setImageData(Imagen());
  Clip().setMimeData(m);
  // The format list is taken before the backup, so the restored formats can be compared in their
  // order.
  const QStringList formatos = Clip().mimeData()->formats();

  CClipboardBackup b;
  ASSERT_FALSE(b.Records().empty());
  Pon("something else");
  ASSERT_TRUE(b.RestoreClipboard());
  // The loop restores a second time and expects the same content, so restoring does not consume
  // the backup.
  for (int vez = 0; vez < 2; ++vez) {
    const QMimeData* r = Clip().mimeData();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->formats(), formatos);
    EXPECT_EQ(r->text(), "hello");
    EXPECT_EQ(r->html(), "<b>hello</b>");
    EXPECT_EQ(r->data("application/x-px15-cb-pan-format"), QByteArray("\x01\x00\x02", 3));
    EXPECT_TRUE(r->hasFormat("application/x-empty"));
    ASSERT_TRUE(r->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(r->imageData()).convertToFormat(QImage::Format_RGB32), Imagen());
    ASSERT_TRUE(b.RestoreClipboard());  // the backup stays: again, the same
  }
}

// A backup taken of an empty clipboard restores to empty, clearing what was put there after it.
TEST(ClipboardBackup, EmptySecondSaveAndDestruction) {
  Clip().clear();
  {
    CClipboardBackup vacia;
    Pon("the editor's picture");
    ASSERT_TRUE(vacia.RestoreClipboard());
    const QMimeData* r = Clip().mimeData();
    EXPECT_TRUE(!r || r->formats().isEmpty());
  }
  // A second save replaces the first.
  Pon("A");
  CClipboardBackup b;
  Pon("B");
  ASSERT_TRUE(b.SaveClipboard());
  Pon("C");
  ASSERT_TRUE(b.RestoreClipboard());
  EXPECT_EQ(Clip().text(), "B");
  // Freeing empties the backup; destruction never restores.
  b.FreeClipboard();
  EXPECT_TRUE(b.Records().empty());
  {
    Pon("D");
    // c saves "D" when built, yet "E" is still on the clipboard after c is destroyed.
    CClipboardBackup c;
    Pon("E");
  }
  EXPECT_EQ(Clip().text(), "E");
}

}  // namespace

/*
 * Copies every format the Qt clipboard offers into records, along with the image, and later puts
 * them all back as one new QMimeData. SaveClipboard runs from the constructor. RestoreClipboard
 * may be called any number of times. The destructor only drops the copies and never writes to the
 * clipboard.
 */
#include "ClipboardBackup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace px15shthb {

namespace {

// Only a QGuiApplication has a clipboard, so under a core-only application or none this gives null
// and Save and Restore return false.
QClipboard* Clipboard() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

CClipboardBackup::CClipboardBackup() { SaveClipboard(); }

CClipboardBackup::~CClipboardBackup() { FreeClipboard(); }

bool CClipboardBackup::SaveClipboard() {
  QClipboard* clip = Clipboard();
  if (!clip) return false;
  // The old backup is dropped only once a clipboard is known to exist, so a failed save keeps it.
  FreeClipboard();
  const QMimeData* mime = clip->mimeData();
  // No data leaves an empty backup, which RestoreClipboard turns into clearing the clipboard.
  if (!mime) return true;
  for (const QString& format : mime->formats()) records_.push_back({format, format, mime->data(format)});
  // A picture set in this process has no bytes under its format: kept as a picture.
  if (mime->hasImage()) {
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    if (!image.isNull()) image_ = image;
  }
  return true;
}

bool CClipboardBackup::RestoreClipboard() {
  QClipboard* clip = Clipboard();
  if (!clip) return false;
  if (records_.empty() && !image_) {
    clip->clear();
    return true;
  }
  auto mime = std::make_unique<QMimeData>();
  for (const Record& r : records_) mime->setData(r.Format, r.Data);
  if (image_) mime->setImageData(*image_);
  // setMimeData takes ownership of the object, hence release rather than letting the pointer
  // delete it.
  clip->setMimeData(mime.release());
  return true;
}

void CClipboardBackup::FreeClipboard() {
  records_.clear();
  image_.reset();
}

}  // namespace px15shthb

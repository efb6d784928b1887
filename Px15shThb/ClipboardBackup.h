// A copy of the whole clipboard, taken when the object is made and put back
// on request: every format the clipboard offers, in its order, with its bytes,
// and the image as an image. The thumbnail road does not use it (the picture
// comes through a file); it stands for the backup that kept a user's
// clipboard across a thumbnail that went through the clipboard.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace px15shthb {

class CClipboardBackup {
 public:
  // One saved format: a MIME type is its own name and identity.
  struct Record {
    QString Format;
    QString Name;
    QByteArray Data;
  };

  // Takes the backup at once (SaveClipboard).
  CClipboardBackup();
  CClipboardBackup(const CClipboardBackup&) = delete;
  CClipboardBackup& operator=(const CClipboardBackup&) = delete;
  // Frees the copies; never restores.
  virtual ~CClipboardBackup();

  // Copies the clipboard, replacing an earlier backup; false without a
  // clipboard (no application), the backup then kept as it was.
  bool SaveClipboard();
  // Puts every saved format back as one new content (an empty backup clears
  // the clipboard); the backup stays and can be restored again. False
  // without a clipboard.
  bool RestoreClipboard();
  // Drops the saved formats.
  void FreeClipboard();

  const std::vector<Record>& Records() const { return records_; }
  const std::optional<QImage>& Image() const { return image_; }

 private:
  std::vector<Record> records_;
  std::optional<QImage> image_;
};

}  // namespace px15shthb

// Image files read with Qt's image reader: the header first (size only), the
// pixels on request. PNG and JPEG only, whatever the file's extension says.
#pragma once
#include <QSize>
#include <QString>

#include <memory>

#include "ImageSource.h"

class QImageReader;

namespace px::ui {

// A reader of the image file at `path` with its format taken from the contents
// (no EXIF rotation) and its size read from the header alone; null when Qt
// knows no such image or the header's size is not valid. A reader that cannot
// tell the size before decoding (icons) is given with an invalid `size`: Qt's
// allocation limit bounds it. Nothing is decoded yet. With `nameToo` a file
// whose contents name no format is read by the format its name says (icons
// carry no signature Qt's content check knows).
std::unique_ptr<QImageReader> OpenImageHeader(const QString& path, QSize& size, bool nameToo);

class QtImageSource final : public px::ImageSource {
 public:
  // Images larger than this many pixels open (their size is known) but are
  // refused before decoding.
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;
  std::unique_ptr<px::OpenImage> Open(const std::filesystem::path& path) override;
};

}  // namespace px::ui

#include "QtImageSource.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <memory>
#include <string>

#include "FileLimits.h"
#include "RegularFile.h"

namespace px::ui {
namespace {

class Imagen_Qt final : public px::OpenImage {
 public:
  Imagen_Qt(std::unique_ptr<QBuffer> datos, std::unique_ptr<QImageReader> reader, int32_t w, int32_t h)
      : datos_(std::move(datos)), reader_(std::move(reader)), w_(w), h_(h) {}
  int32_t Width() const override { return w_; }
  int32_t Height() const override { return h_; }
  bool Pixels(std::vector<uint32_t>& argb) override {
    if (!Decodificable()) return false;
    QImage img;
    if (!reader_->read(&img) || img.isNull() || img.width() != w_ || img.height() != h_) return false;
    return Copia(img, argb);
  }
  bool ScaledPixels(int32_t width, int32_t height, std::vector<uint32_t>& argb) override {
    if (width <= 0 || height <= 0 || !Decodificable()) return false;
    // A JPEG is decoded straight at the smaller size. Other formats are read
    // whole: their scaled read keeps the file's pixel format, and a 1-bit or
    // palette picture scaled in it comes back dithered.
    if (reader_->format() == "jpeg") reader_->setScaledSize(QSize(width, height));
    QImage img;
    if (!reader_->read(&img) || img.isNull()) return false;
    if (img.width() != width || img.height() != height) {
      // Scaled in 32-bit colour, so that the blend of neighbours is a colour.
      img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
      img = img.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (img.width() != width || img.height() != height) return false;
    return Copia(img, argb);
  }

 private:
  bool Decodificable() const { return static_cast<int64_t>(w_) * h_ <= QtImageSource::kMaxPixels; }
  static bool Copia(QImage img, std::vector<uint32_t>& argb) {
    img = img.convertToFormat(QImage::Format_ARGB32);
    if (img.isNull()) return false;
    const int32_t w = img.width(), h = img.height();
    argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y) {
      const auto* fila = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
      std::copy(fila, fila + w, argb.begin() + static_cast<ptrdiff_t>(y) * w);
    }
    return true;
  }

  std::unique_ptr<QBuffer> datos_;  // the file's bytes, which the reader reads
  std::unique_ptr<QImageReader> reader_;
  int32_t w_;
  int32_t h_;
};

}  // namespace

namespace {

// The size of an image from its header; the reader, or null (see OpenImageHeader).
std::unique_ptr<QImageReader> Cabecera(std::unique_ptr<QImageReader> reader, QSize& size) {
  if (!reader->canRead()) return nullptr;
  size = reader->size();
  if (!size.isValid()) {
    // A reader that cannot tell the size before decoding (icons) is bounded by
    // Qt's own allocation limit; one that can but does not has a broken header.
    if (reader->supportsOption(QImageIOHandler::Size)) return nullptr;
    size = QSize();
    return reader;
  }
  if (size.width() <= 0 || size.height() <= 0) return nullptr;
  return reader;
}

}  // namespace

std::unique_ptr<QImageReader> OpenImageHeader(const QString& path, QSize& size, bool nameToo) {
  auto reader = std::make_unique<QImageReader>(path);
  // The format from the file's contents, and no EXIF rotation.
  reader->setDecideFormatFromContent(true);
  reader->setAutoTransform(false);
  if (!reader->canRead() && nameToo) {
    reader = std::make_unique<QImageReader>(path);
    reader->setAutoTransform(false);
  }
  return Cabecera(std::move(reader), size);
}

std::unique_ptr<px::OpenImage> QtImageSource::Open(const std::filesystem::path& path) {
  // Only a regular file within the bound of images is read (a FIFO or a
  // device named like an image is a missing image), whole, and the reader
  // reads those bytes: nothing else is opened by its name.
  px::FileBytes f = px::read_regular_file(path, px::limits::kImageFile);
  if (!f.ok()) return nullptr;
  auto datos = std::make_unique<QBuffer>();
  datos->setData(QByteArray(f.bytes.data(), static_cast<qsizetype>(f.bytes.size())));
  f.bytes = std::string();
  if (!datos->open(QIODevice::ReadOnly)) return nullptr;
  // The format from the contents, and no EXIF rotation.
  auto lector = std::make_unique<QImageReader>(datos.get());
  lector->setDecideFormatFromContent(true);
  lector->setAutoTransform(false);
  QSize s;
  auto reader = Cabecera(std::move(lector), s);
  if (!reader || !s.isValid()) return nullptr;
  const QByteArray formato = reader->format();
  if (formato != "png" && formato != "jpeg") return nullptr;
  return std::make_unique<Imagen_Qt>(std::move(datos), std::move(reader), s.width(), s.height());
}

}  // namespace px::ui

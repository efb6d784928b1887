#include "QtImageSource.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <memory>

namespace px::ui {
namespace {

class Imagen_Qt final : public px::OpenImage {
 public:
  Imagen_Qt(std::unique_ptr<QImageReader> reader, int32_t w, int32_t h)
      : reader_(std::move(reader)), w_(w), h_(h) {}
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
    // The reader scales while decoding where the format allows it (JPEG);
    // what comes back at another size is scaled smoothly here.
    reader_->setScaledSize(QSize(width, height));
    QImage img;
    if (!reader_->read(&img) || img.isNull()) return false;
    if (img.width() != width || img.height() != height)
      img = img.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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

  std::unique_ptr<QImageReader> reader_;
  int32_t w_;
  int32_t h_;
};

}  // namespace

std::unique_ptr<px::OpenImage> QtImageSource::Open(const std::filesystem::path& path) {
  auto reader = std::make_unique<QImageReader>(QString::fromStdString(path.string()));
  // The format from the file's contents only, and no EXIF rotation.
  reader->setDecideFormatFromContent(true);
  reader->setAutoTransform(false);
  const QByteArray formato = reader->format();
  if (formato != "png" && formato != "jpeg") return nullptr;
  const QSize s = reader->size();
  if (!s.isValid() || s.width() <= 0 || s.height() <= 0) return nullptr;
  return std::make_unique<Imagen_Qt>(std::move(reader), s.width(), s.height());
}

}  // namespace px::ui

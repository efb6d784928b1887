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
    QImage img;
    if (!reader_->read(&img) || img.isNull() || img.width() != w_ || img.height() != h_) return false;
    img = img.convertToFormat(QImage::Format_ARGB32);
    if (img.isNull()) return false;
    argb.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_));
    for (int32_t y = 0; y < h_; ++y) {
      const auto* fila = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
      std::copy(fila, fila + w_, argb.begin() + static_cast<ptrdiff_t>(y) * w_);
    }
    return true;
  }

 private:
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
  if (static_cast<int64_t>(s.width()) * s.height() > kMaxPixels) return nullptr;
  return std::make_unique<Imagen_Qt>(std::move(reader), s.width(), s.height());
}

}  // namespace px::ui

// Image files (PNG, JPEG) as the core reads them: open a file and learn its
// size from the header alone, then, only when asked, decode its pixels as
// 32-bit ARGB words (0xAARRGGBB, rows top to bottom, in the stored
// orientation), at the image's own size or scaled to a size asked for. The
// GUI layer reads them with Qt; tests use an in-memory one.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace px {

class OpenImage {
 public:
  virtual ~OpenImage() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // Decodes the pixels (Width() x Height() words); false when the file turns
  // out truncated or damaged.
  virtual bool Pixels(std::vector<uint32_t>& argb) = 0;
  // The pixels scaled to width x height (both positive); false as Pixels, or
  // for a size that is not positive. The Qt source scales smoothly; this
  // default takes each pixel's nearest source pixel of the image decoded at
  // its own size.
  virtual bool ScaledPixels(int32_t width, int32_t height, std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint32_t> own;
    if (!Pixels(own)) return false;
    const int64_t w = Width(), h = Height();
    if (w <= 0 || h <= 0 || own.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int64_t y = 0; y < height; ++y) {
      const int64_t sy = (2 * y + 1) * h / (2 * int64_t{height});
      for (int64_t x = 0; x < width; ++x)
        argb[static_cast<size_t>(y * width + x)] = own[static_cast<size_t>(sy * w + (2 * x + 1) * w / (2 * int64_t{width}))];
    }
    return true;
  }
};

class ImageSource {
 public:
  virtual ~ImageSource() = default;
  // The image at `path` with its size known from the header, or nothing when
  // the file is missing, unreadable or not an image the source can decode. An
  // image too large to decode still opens (its size can be checked); its
  // pixels then fail.
  virtual std::unique_ptr<OpenImage> Open(const std::filesystem::path& path) = 0;
};

// Opens nothing: the core's default when no image source is plugged in.
class NoImageSource final : public ImageSource {
 public:
  std::unique_ptr<OpenImage> Open(const std::filesystem::path&) override { return nullptr; }
};

}  // namespace px

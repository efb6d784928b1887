// Image files (PNG, JPEG) as the core reads them: open a file and learn its
// size from the header alone, then, only when asked, decode its pixels as
// 32-bit ARGB words (0xAARRGGBB, rows top to bottom, in the stored
// orientation). The GUI layer reads them with Qt; tests use an in-memory one.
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
};

class ImageSource {
 public:
  virtual ~ImageSource() = default;
  // The image at `path` with its size known, or nothing when the file is
  // missing, unreadable or not an image the source can decode.
  virtual std::unique_ptr<OpenImage> Open(const std::filesystem::path& path) = 0;
};

// Opens nothing: the core's default when no image source is plugged in.
class NoImageSource final : public ImageSource {
 public:
  std::unique_ptr<OpenImage> Open(const std::filesystem::path&) override { return nullptr; }
};

}  // namespace px

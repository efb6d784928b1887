// Image files read with Qt's image reader: the header first (size only), the
// pixels on request. PNG and JPEG only, whatever the file's extension says.
#pragma once
#include "ImageSource.h"

namespace px::ui {

class QtImageSource final : public px::ImageSource {
 public:
  // Images larger than this many pixels open (their size is known) but are
  // refused before decoding.
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;
  std::unique_ptr<px::OpenImage> Open(const std::filesystem::path& path) override;
};

}  // namespace px::ui

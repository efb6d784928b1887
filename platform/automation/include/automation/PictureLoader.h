// Loading a picture file into a Picture object. The GUI layer decodes the
// image formats it knows; tests script the answers.
#pragma once
#include <string_view>

#include "automation/StdFont.h"

namespace px::automation {

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  // The picture in the file at `path`, or null when the file is missing,
  // unreadable or no picture the loader can decode. Never throws.
  virtual PictureRef Load(std::u16string_view path) = 0;
};

}  // namespace px::automation

// Picture files read with Qt's image reader: the size from the header first,
// pixels decoded only up to the bitmap limit. BMP, GIF (first frame), JPEG and
// PNG give a bitmap picture, ICO (first image) an icon with a 1-bit mask taken
// from the alpha channel; any other content (PCX included: Qt has no reader
// for it) gives none.
#pragma once
#include "automation/PictureLoader.h"

namespace px::ui {

class QtPictureLoader final : public px::automation::PictureLoader {
 public:
  px::automation::PictureRef Load(std::u16string_view path) override;
};

}  // namespace px::ui

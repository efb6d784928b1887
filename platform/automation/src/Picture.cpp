#include "automation/StdFont.h"
#include "automation/Units.h"

namespace px::automation {

PictureRef Picture::FromBitmap(px::gdi::HBITMAP bitmap) {
  auto p = std::make_shared<Picture>();
  if (!bitmap) return p;
  p->type_ = Bitmap;
  p->width_ = PixelsToHimetric(bitmap->Width());
  p->height_ = PixelsToHimetric(bitmap->Height());
  p->bitmap_ = std::move(bitmap);
  return p;
}

PictureRef Picture::FromIcon(px::gdi::HBITMAP image, px::gdi::HBITMAP mask) {
  auto p = FromBitmap(std::move(image));
  if (p->type_ == None) return p;
  p->type_ = Icon;
  p->mask_ = std::move(mask);
  return p;
}

}  // namespace px::automation

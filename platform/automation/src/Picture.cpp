/*
 * Builds Picture objects from bitmap handles, storing sizes converted from pixels by
 * PixelsToHimetric. It describes Type, Width and Height as get-only automation members, which
 * GetMember reads back by name in any case. FromIcon reuses FromBitmap and adds the mask.
 */
#include "automation/StdFont.h"
#include "automation/Text.h"
#include "automation/Units.h"

namespace px::automation {

PictureRef Picture::FromBitmap(px::gdi::HBITMAP bitmap) {
  auto p = std::make_shared<Picture>();
  if (!bitmap) return p;
  p->type_ = Bitmap;
  // The sizes are read before the handle is moved into the object below.
  p->width_ = PixelsToHimetric(bitmap->Width());
  p->height_ = PixelsToHimetric(bitmap->Height());
  p->bitmap_ = std::move(bitmap);
  return p;
}

PictureRef Picture::FromIcon(px::gdi::HBITMAP image, px::gdi::HBITMAP mask) {
  auto p = FromBitmap(std::move(image));
  // A Picture left at type None, as from a null image, is returned without the mask.
  if (p->type_ == None) return p;
  p->type_ = Icon;
  p->mask_ = std::move(mask);
  return p;
}

}  // namespace px::automation

namespace px::automation {

TypeDescriptionRef Picture::TypeInfo() {
  auto type = std::make_shared<TypeDescription>();
  type->kind = kTypeDispatch;
  type->name = u"Picture";
  const struct {
    const char16_t* name;
    int32_t id, varType;
  } members[] = {{u"Type", 3, 2}, {u"Width", 4, 3}, {u"Height", 5, 3}};
  for (const auto& m : members) {
    MemberDescription d;
    d.name = m.name;
    d.memberId = m.id;
    d.invokeKind = kInvokeGet;
    d.varType = m.varType;
    type->members.push_back(std::move(d));
  }
  return type;
}

Variant Picture::GetMember(std::u16string_view name) {
  if (EqualsNoCase(name, u"Type")) return Variant(type_);
  if (EqualsNoCase(name, u"Width")) return Variant(width_);
  if (EqualsNoCase(name, u"Height")) return Variant(height_);
  return AutoObject::GetMember(name);
}

}  // namespace px::automation

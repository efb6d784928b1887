// Font and picture objects of the control libraries. Both have identity: they are
// held by std::shared_ptr, and a Variant holds them as objects.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/TypeInfo.h"
#include "automation/Variant.h"
#include "gdi/Bitmap.h"

namespace px::automation {

// A font: Name, Size in points kept to four decimals, Bold, Italic, Underline,
// Strikethrough, Weight and Charset. Each setter that changes an attribute
// notifies the listeners with the attribute's name. Bold and Weight are kept
// apart: setting one leaves the other alone.
//
// The font describes itself (type "Font": Name text, Size Double, Bold, Italic,
// Underline and Strikethrough Boolean, Weight and Charset 16-bit, each get and
// let) and serves these members by name (without case).
class StdFont : public AutoObject, public ITypeInfoSource {
 public:
  // Largest size accepted, in points.
  static constexpr double kMaxSize = 2160.0;

  StdFont() = default;
  static std::shared_ptr<StdFont> Create(std::u16string name = u"Sans Serif", double size = 8.25);

  const std::u16string& Name() const { return name_; }
  double Size() const { return static_cast<double>(size_) / 10000.0; }
  // Size in ten-thousandths of a point.
  int64_t SizeUnits() const { return size_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }
  bool Strikethrough() const { return strikethrough_; }
  int16_t Weight() const { return weight_; }
  int16_t Charset() const { return charset_; }

  void SetName(std::u16string_view name);
  // Throws AutomationError 380 for a size that is not finite, not above 0 or above kMaxSize.
  void SetSize(double points);
  void SetBold(bool v);
  void SetItalic(bool v);
  void SetUnderline(bool v);
  void SetStrikethrough(bool v);
  void SetWeight(int16_t v);
  void SetCharset(int16_t v);

  // The changed notification: called with the attribute's name ("Name", "Size",
  // "Bold", ...) after each real change. The id removes the listener again.
  using Listener = std::function<void(const std::u16string& attribute)>;
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // The default value of a font object is its Name.
  std::optional<Variant> DefaultValue() const override { return Variant(name_); }

  TypeDescriptionRef TypeInfo() override;
  Variant GetMember(std::u16string_view name) override;
  void LetMember(std::u16string_view name, const Variant& value) override;

 private:
  void Changed(const char16_t* attribute);

  std::u16string name_ = u"Sans Serif";
  int64_t size_ = 82500;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool strikethrough_ = false;
  int16_t weight_ = 400;
  int16_t charset_ = 0;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
};

using StdFontRef = std::shared_ptr<StdFont>;

// Sets dest's Bold, Charset, Italic, Name, Size, Strikethrough, Underline and
// Weight from src, in this order. Nothing happens when either is null.
void CopyStdFont(StdFont& dest, const StdFont& src);
// A new font object with the attributes of src (a default font when src is null).
StdFontRef CopyStdFont(const StdFont* src);

// True when the fonts differ in Bold, Charset, Italic, Name (case counts), Size
// (to the fourth decimal), Strikethrough, Underline or Weight.
bool IsFontDifferent(const StdFont& a, const StdFont& b);

// The pixel height of a font on a 96 dots-per-inch screen: the size rounded to
// whole points (halves to even), times 96 / 72 rounded (8.25 -> 11, 10.5 -> 13).
int32_t FontPixelHeight(const StdFont& font);
// The weight a drawn font takes: 700 when Bold, else 400 (Weight is not used).
int32_t FontDrawWeight(const StdFont& font);

// A picture: Type 0 none, 1 bitmap, 3 icon; Width and Height in HIMETRIC; a
// 32-bit bitmap (QImage::Format_RGB32 wraps its pixels), and for an icon a 1-bit
// mask (1 where the icon is transparent). It describes itself (type "Picture":
// Type 16-bit, Width and Height 32-bit, get only) and serves them by name.
class Picture : public AutoObject, public ITypeInfoSource {
 public:
  enum Type : int16_t { None = 0, Bitmap = 1, Icon = 3 };

  Picture() = default;
  // A bitmap picture of a 32-bit bitmap (a null bitmap gives an empty picture).
  static std::shared_ptr<Picture> FromBitmap(px::gdi::HBITMAP bitmap);
  // An icon of a 32-bit image and a 1-bit mask of the same size.
  static std::shared_ptr<Picture> FromIcon(px::gdi::HBITMAP image, px::gdi::HBITMAP mask);

  int16_t Type() const { return type_; }
  int32_t Width() const { return width_; }    // HIMETRIC
  int32_t Height() const { return height_; }  // HIMETRIC
  const px::gdi::HBITMAP& Handle() const { return bitmap_; }
  const px::gdi::HBITMAP& Mask() const { return mask_; }

  TypeDescriptionRef TypeInfo() override;
  Variant GetMember(std::u16string_view name) override;

 private:
  int16_t type_ = None;
  int32_t width_ = 0;
  int32_t height_ = 0;
  px::gdi::HBITMAP bitmap_;
  px::gdi::HBITMAP mask_;
};

using PictureRef = std::shared_ptr<Picture>;

}  // namespace px::automation

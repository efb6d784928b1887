/*
 * Holds a font's name, size, style flags, weight and charset. Every setter stores a new value only
 * when it differs, then calls each listener with the attribute's name. Size is kept as whole units
 * of 1/10000 point. TypeInfo describes each attribute as a get member and a let member, and
 * GetMember and LetMember map names in any case to the fields and setters, converting Variants on
 * the way in. Helpers copy one font into another through the setters, compare fonts, and derive a
 * pixel height and a drawing weight.
 */
#include "automation/StdFont.h"

#include <algorithm>
#include <cmath>

#include "automation/AutomationError.h"
#include "automation/Numbers.h"
#include "automation/Text.h"

namespace px::automation {

StdFontRef StdFont::Create(std::u16string name, double size) {
  auto f = std::make_shared<StdFont>();
  // Going through the setters validates the size, so an invalid size raises before any font is
  // returned.
  f->SetName(name);
  f->SetSize(size);
  return f;
}

void StdFont::Changed(const char16_t* attribute) {
  const std::u16string name(attribute);
  // A listener may remove itself (or others) while it runs: walk a copy.
  const auto listeners = listeners_;
  for (const auto& [id, fn] : listeners) fn(name);
}

void StdFont::SetName(std::u16string_view name) {
  if (name_ == name) return;
  name_ = std::u16string(name);
  Changed(u"Name");
}

void StdFont::SetSize(double points) {
  if (!std::isfinite(points) || points <= 0 || points > kMaxSize) Raise(err::PropertyValueInvalid, u"StdFont");
  // 8.25 points become 82500 units; a size so small that it rounds to 0 units, such as 0.00001, is
  // refused below.
  const auto units = static_cast<int64_t>(RoundHalfEven(points * 10000.0));
  if (units <= 0) Raise(err::PropertyValueInvalid, u"StdFont");
  // Comparing units means sizes that differ by less than half a unit raise no change event.
  if (units == size_) return;
  size_ = units;
  Changed(u"Size");
}

#define PX_FONT_SETTER(Fn, field, Attr) \
  void StdFont::Fn(decltype(field) v) { \
    if (field == v) return;             \
    field = v;                          \
    Changed(Attr);                      \
  }
PX_FONT_SETTER(SetBold, bold_, u"Bold")
PX_FONT_SETTER(SetItalic, italic_, u"Italic")
PX_FONT_SETTER(SetUnderline, underline_, u"Underline")
PX_FONT_SETTER(SetStrikethrough, strikethrough_, u"Strikethrough")
PX_FONT_SETTER(SetWeight, weight_, u"Weight")
PX_FONT_SETTER(SetCharset, charset_, u"Charset")
#undef PX_FONT_SETTER

int StdFont::AddListener(Listener listener) {
  // Ids count up from nextListener_ and are not reused, so a removed id stays unknown to
  // RemoveListener.
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void StdFont::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void CopyStdFont(StdFont& dest, const StdFont& src) {
  // Each setter fires its own event, so listeners on dest see one event per differing attribute;
  // copying a font onto itself is skipped.
  if (&dest == &src) return;
  dest.SetBold(src.Bold());
  dest.SetCharset(src.Charset());
  dest.SetItalic(src.Italic());
  dest.SetName(src.Name());
  dest.SetSize(src.Size());
  dest.SetStrikethrough(src.Strikethrough());
  dest.SetUnderline(src.Underline());
  dest.SetWeight(src.Weight());
}

// A null source gives a font with default fields.
StdFontRef CopyStdFont(const StdFont* src) {
  auto f = std::make_shared<StdFont>();
  if (src) CopyStdFont(*f, *src);
  return f;
}

bool IsFontDifferent(const StdFont& a, const StdFont& b) {
  // Sizes are compared in units, matching the equality test in SetSize.
  return a.Bold() != b.Bold() || a.Charset() != b.Charset() || a.Italic() != b.Italic() || a.Name() != b.Name() ||
         a.SizeUnits() != b.SizeUnits() || a.Strikethrough() != b.Strikethrough() ||
         a.Underline() != b.Underline() || a.Weight() != b.Weight();
}

int32_t FontPixelHeight(const StdFont& font) {
  // The size is rounded to whole points, then scaled by 96/72 through MulDiv, so 12 points become
  // 16.
  const auto points = static_cast<int32_t>(RoundHalfEven(font.Size()));
  return MulDiv(points, 96, 72);
}

// Only the bold flag decides here; weight_ is not consulted.
int32_t FontDrawWeight(const StdFont& font) { return font.Bold() ? 700 : 400; }

}  // namespace px::automation

namespace px::automation {

namespace {

// The font's members: name, member id and variant type, each a get and a let.
struct FontMember {
  const char16_t* name;
  int32_t id;
  int32_t varType;
};
// Each entry becomes two member descriptions sharing its id: one get and one let.
constexpr FontMember kFontMembers[] = {{u"Name", 0, 8},          {u"Size", 2, 5},      {u"Bold", 3, 11},
                                       {u"Italic", 4, 11},       {u"Underline", 5, 11}, {u"Strikethrough", 6, 11},
                                       {u"Weight", 7, 2},        {u"Charset", 8, 2}};

}  // namespace

TypeDescriptionRef StdFont::TypeInfo() {
  auto type = std::make_shared<TypeDescription>();
  type->kind = kTypeDispatch;
  type->name = u"Font";
  for (const FontMember& m : kFontMembers)
    for (const int32_t kind : {kInvokeGet, kInvokeLet}) {
      MemberDescription d;
      d.name = m.name;
      d.memberId = m.id;
      d.invokeKind = kind;
      d.varType = m.varType;
      type->members.push_back(std::move(d));
    }
  return type;
}

Variant StdFont::GetMember(std::u16string_view name) {
  if (EqualsNoCase(name, u"Name")) return Variant(name_);
  if (EqualsNoCase(name, u"Size")) return Variant(Size());
  if (EqualsNoCase(name, u"Bold")) return Variant(bold_);
  if (EqualsNoCase(name, u"Italic")) return Variant(italic_);
  if (EqualsNoCase(name, u"Underline")) return Variant(underline_);
  if (EqualsNoCase(name, u"Strikethrough")) return Variant(strikethrough_);
  if (EqualsNoCase(name, u"Weight")) return Variant(weight_);
  if (EqualsNoCase(name, u"Charset")) return Variant(charset_);
  return AutoObject::GetMember(name);
}

void StdFont::LetMember(std::u16string_view name, const Variant& value) {
  // Values are converted by the Variant methods, so a bad value raises its error before any setter
  // runs. Weight and Charset raise Overflow outside the 16-bit range.
  if (EqualsNoCase(name, u"Name")) return SetName(value.toText());
  if (EqualsNoCase(name, u"Size")) return SetSize(value.toDouble());
  if (EqualsNoCase(name, u"Bold")) return SetBold(value.toBool());
  if (EqualsNoCase(name, u"Italic")) return SetItalic(value.toBool());
  if (EqualsNoCase(name, u"Underline")) return SetUnderline(value.toBool());
  if (EqualsNoCase(name, u"Strikethrough")) return SetStrikethrough(value.toBool());
  if (EqualsNoCase(name, u"Weight")) return SetWeight(value.toInt16());
  if (EqualsNoCase(name, u"Charset")) return SetCharset(value.toInt16());
  AutoObject::LetMember(name, value);
}

}  // namespace px::automation

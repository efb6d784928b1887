#include "automation/StdFont.h"

#include <algorithm>
#include <cmath>

#include "automation/AutomationError.h"
#include "automation/Numbers.h"

namespace px::automation {

StdFontRef StdFont::Create(std::u16string name, double size) {
  auto f = std::make_shared<StdFont>();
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
  const auto units = static_cast<int64_t>(RoundHalfEven(points * 10000.0));
  if (units <= 0) Raise(err::PropertyValueInvalid, u"StdFont");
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
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void StdFont::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void CopyStdFont(StdFont& dest, const StdFont& src) {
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

StdFontRef CopyStdFont(const StdFont* src) {
  auto f = std::make_shared<StdFont>();
  if (src) CopyStdFont(*f, *src);
  return f;
}

bool IsFontDifferent(const StdFont& a, const StdFont& b) {
  return a.Bold() != b.Bold() || a.Charset() != b.Charset() || a.Italic() != b.Italic() || a.Name() != b.Name() ||
         a.SizeUnits() != b.SizeUnits() || a.Strikethrough() != b.Strikethrough() ||
         a.Underline() != b.Underline() || a.Weight() != b.Weight();
}

int32_t FontPixelHeight(const StdFont& font) {
  const auto points = static_cast<int32_t>(RoundHalfEven(font.Size()));
  return MulDiv(points, 96, 72);
}

int32_t FontDrawWeight(const StdFont& font) { return font.Bold() ? 700 : 400; }

}  // namespace px::automation

/*
 * Stateless helpers for the grid: checking a variant against an editor type, small text routines,
 * pixel and brush geometry, and the 16-bit halves of 32-bit message values.
 */
#include "Utils.h"

#include "automation/AutomationError.h"
#include "automation/StdFont.h"
#include "automation/Text.h"

namespace zkprop {

namespace Utils {

using namespace px::automation;

bool IsValidEditorValue(const Variant& value, int32_t editorType) {
  if (value.isEmpty() || value.isMissing() || value.isNull()) return true;
  try {
    switch (editorType) {
      case zkNumberEditor: return IsNumeric(value);
      case zkBooleanEditor: return ConvertsToBoolean(value);
      // An object with no reference suits the font and picture editors; any other object must be
      // of the editor's own class.
      case zkFontEditor: return value.isObject() && (!value.object() || value.objectAs<StdFont>());
      case zkDateEditor: return IsDate(value);
      case zkFileEditor:
      case zkDirectoryEditor: return !value.isObject();
      // A colour is accepted when its text is a whole number.
      case zkColorEditor: return IsInteger(value.toText());
      case zkPictureEditor: return value.isObject() && (!value.object() || value.objectAs<Picture>());
      default: return true;
    }
  } catch (const std::exception&) {
    return false;
  }
}

bool IsInteger(std::u16string_view text) {
  const std::u16string_view t = Trim(text);
  for (size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c >= u'0' && c <= u'9') continue;
    // A lone "-" also passes.
    if (c == u'-' && i == 0) continue;
    return false;
  }
  return true;
}

std::u16string TrimAtNull(std::u16string_view text) {
  // With no NUL, find gives npos and substr keeps the whole text.
  return std::u16string(text.substr(0, text.find(u'\0')));
}

std::u16string GetAccessKey(std::u16string_view caption, int32_t& position) {
  // The caption is scanned from the end, and the "&" run before each character is counted. In
  // "A&&B&C", C has a run of 1, so the key is "C" at position 6. In "&&X" the run is 2 (a literal
  // "&"), so there is no key.
  for (size_t i = caption.size(); i-- > 0;) {
    if (caption[i] == u'&') continue;
    size_t run = 0;
    while (run < i && caption[i - 1 - run] == u'&') ++run;
    if (run % 2 == 1) {
      position = static_cast<int32_t>(i + 1);
      return std::u16string(1, UpperCase(caption[i]));
    }
  }
  position = -1;
  return u"";
}

std::u16string Decimal(int64_t n) { return px::automation::Widen(std::to_string(n)); }

std::u16string DecodeUnicodeText(std::u16string_view text) {
  // A mark with nothing after it is returned as it is.
  if (text.size() >= 2 && (text[0] == 0xFEFF || text[0] == 0xFFFE)) return std::u16string(text.substr(1));
  return std::u16string(text);
}

bool PtInRectF(float x, float y, const px::gdi::Rect& r) {
  return static_cast<float>(r.left) < x && x < static_cast<float>(r.right) && static_cast<float>(r.top) < y &&
         y < static_cast<float>(r.bottom);
}

px::gdi::Point BrushOrigin(int32_t x, int32_t y) {
  // Negating through uint32_t avoids signed overflow. For x = 3 this gives 5, for x = -3 it gives
  // 3, and for x = 8 it gives 0.
  return {static_cast<int32_t>((0u - static_cast<uint32_t>(x)) & 7u),
          static_cast<int32_t>((0u - static_cast<uint32_t>(y)) & 7u)};
}

}  // namespace Utils

namespace SubclassWnd {
// Shifting the unsigned value and then narrowing yields a signed half, so 0xFFFF0001 gives a high
// word of -1 and a low word of 1.
int16_t HiWord(int32_t value) { return static_cast<int16_t>(static_cast<uint32_t>(value) >> 16); }
int16_t LoWord(int32_t value) { return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFFu); }
int32_t MakeLong(int32_t low, int16_t high) {
  // The high half goes through uint16_t so it is not sign-extended. For low 0x12345 and high -1
  // the result is 0xFFFF2345, because only low's bottom 16 bits are kept.
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) |
                              (static_cast<uint32_t>(low) & 0xFFFFu));
}
}  // namespace SubclassWnd

}  // namespace zkprop

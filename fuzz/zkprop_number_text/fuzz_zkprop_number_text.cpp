// The text editor's number reading and text check on arbitrary UTF-16 text with
// arbitrary settings. Layout: 2 bytes of switches and mode, 4 + 4 bytes of the
// bounds (floats), 2 + 2 bytes of the lengths, then the text as UTF-16 units.
// A number read is finite or absent; the check never fails otherwise.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CTextEditor.h"

using zkprop::CTextEditor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 14) return 0;
  CTextEditor::Settings s;
  const uint8_t flags = data[0];
  s.numberMode = flags & 1;
  s.allowFloatingPoint = flags & 2;
  s.allowNegative = flags & 4;
  s.enableMinValueCheck = flags & 8;
  s.enableMaxValueCheck = flags & 16;
  const char16_t separator = (flags & 32) ? u',' : u'.';
  std::memcpy(&s.minValue, data + 2, 4);
  std::memcpy(&s.maxValue, data + 6, 4);
  int16_t minLength, maxLength;
  std::memcpy(&minLength, data + 10, 2);
  std::memcpy(&maxLength, data + 12, 2);
  s.minLength = minLength;
  s.maxLength = maxLength;
  std::u16string text((size - 14) / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data + 14, text.size() * 2);

  const auto v = CTextEditor::ReadNumber(text);
  if (v && !std::isfinite(*v)) std::abort();
  for (bool number : {s.numberMode, !s.numberMode}) {
    s.numberMode = number;
    const auto refusal = CTextEditor::Check(s, text, separator);
    // A number text beyond a double never passes.
    if (number && !refusal && !v) std::abort();
  }
  return 0;
}

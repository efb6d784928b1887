// Feeds arbitrary UTF-16 text (little-endian code units) to the text tests and
// conversions of Variant. The units before the first NUL are the value; the
// units after it are a Format expression. Conversions may fail only with an
// AutomationError (any other exception ends the run); text that IsNumeric
// accepts must convert to a Double.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automation/AutomationError.h"
#include "automation/Variant.h"

using namespace px::automation;

namespace {
template <class F>
void Try(F&& f) {
  try {
    f();
  } catch (const AutomationError&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string all;
  for (size_t i = 0; i + 1 < size; i += 2) all.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const size_t nul = all.find(u'\0');
  const std::u16string text = all.substr(0, nul);
  const std::u16string expression = nul == std::u16string::npos ? std::u16string() : all.substr(nul + 1);
  const Variant v(text);

  if (IsNumeric(text)) {
    if (!IsNumeric(v)) std::abort();
    v.toDouble();  // must not throw
  }
  IsDate(v);
  ConvertsToBoolean(v);
  Try([&] { v.toBool(); });
  Try([&] { v.toInt16(); });
  Try([&] { v.toInt32(); });
  Try([&] { v.toDouble(); });
  Try([&] { v.toText(); });
  Try([&] {
    const DateValue d = v.toDate();
    Variant(d).toText();
  });
  Format(v, expression);
  Format(Variant(static_cast<double>(size) / 7.0), expression);
  Try([&] { Equals(v, 5); });
  Try([&] { Equals(v, Variant(expression)); });
  IsSameValue(v, 5.5);
  return 0;
}

// Format(value, expression): the value's text shaped by a numeric expression.
#include <charconv>
#include <cmath>
#include <string>

#include "Internal.h"
#include "automation/AutomationError.h"
#include "automation/Variant.h"

namespace px::automation {

namespace {

// Each "0" sets a minimum count, while "#" only widens the decimals. So "00.0#" gives minInteger
// 2, minDecimals 1 and maxDecimals 2, and a "#" before the point has no effect.
struct Pattern {
  int minInteger = 0;   // "0" before the point
  int minDecimals = 0;  // "0" after the point
  int maxDecimals = 0;  // "0" and "#" after the point
  bool point = false;
};

// An expression made only of "0", "#" and at most one ".".
bool ParsePattern(std::u16string_view e, Pattern& p) {
  if (e.empty()) return false;
  for (char16_t c : e) {
    if (c == u'.') {
      if (p.point) return false;
      p.point = true;
    } else if (c == u'0' || c == u'#') {
      if (p.point) {
        ++p.maxDecimals;
        // minDecimals becomes the position of the last "0" after the point, so "0.#0" requires two
        // decimals.
        if (c == u'0') p.minDecimals = p.maxDecimals;
      } else if (c == u'0') {
        ++p.minInteger;
      }
    } else {
      return false;
    }
  }
  return true;
}

// Decimal digits of a number: value = 0.digits x 10^pointPos (digits without sign).
struct Decimal {
  bool negative = false;
  std::string digits;
  int pointPos = 0;
};

Decimal ToDecimal(double v, int significant) {
  Decimal d;
  d.negative = std::signbit(v);
  v = std::fabs(v);
  if (v == 0) {
    d.digits.push_back('0');
    d.pointPos = 1;
    return d;
  }
  char buf[64];
  // The scientific format with significant - 1 decimals yields exactly `significant` digits:
  // 123.45 with 15 gives digits "123450000000000" and pointPos 3.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
  const std::string s(buf, r.ptr);
  const auto e = s.find('e');
  for (size_t k = 0; k < e; ++k)
    if (s[k] != '.') d.digits.push_back(s[k]);
  d.pointPos = std::stoi(s.substr(e + 1)) + 1;
  return d;
}

std::u16string FormatNumber(const Decimal& in, const Pattern& p) {
  // Digits of the integer part and the fraction, then rounding at maxDecimals.
  std::string intPart, frac;
  for (int k = 0; k < in.pointPos; ++k) intPart.push_back(k < static_cast<int>(in.digits.size()) ? in.digits[k] : '0');
  // One digit beyond maxDecimals is taken to decide the rounding. Positions before the first
  // digit, as for 0.001 with pointPos -2, read as '0'.
  for (int k = 0; k < p.maxDecimals + 1; ++k) {
    const int at = in.pointPos + k;
    frac.push_back(at >= 0 && at < static_cast<int>(in.digits.size()) ? in.digits[at] : '0');
  }
  // Only that single extra digit is looked at, and halves round away from zero on the digit
  // string, so 1.25 with one decimal becomes 1.3.
  const bool roundUp = frac.back() >= '5';  // halves away from zero
  frac.pop_back();
  std::string all = intPart + frac;
  if (roundUp) {
    int k = static_cast<int>(all.size()) - 1;
    // The carry runs through nines and may add a digit in front: 9.96 with one decimal gives
    // "100", that is 10.0.
    for (; k >= 0 && all[k] == '9'; --k) all[k] = '0';
    if (k >= 0)
      ++all[k];
    else
      all.insert(all.begin(), '1');
  }
  std::string integer = all.substr(0, all.size() - frac.size());
  std::string decimals = all.substr(all.size() - frac.size());
  const auto nz = integer.find_first_not_of('0');
  // Leading zeros are dropped entirely and then padded back to minInteger, so 0.5 prints as ".5"
  // with "#.#" and as "0.5" with "0.#".
  integer = nz == std::string::npos ? std::string() : integer.substr(nz);
  if (static_cast<int>(integer.size()) < p.minInteger) integer.insert(0, p.minInteger - integer.size(), '0');
  while (static_cast<int>(decimals.size()) > p.minDecimals && decimals.back() == '0') decimals.pop_back();
  // A value that rounds to all zeros is printed without a minus sign.
  const bool zero = all.find_first_not_of('0') == std::string::npos;
  std::u16string out;
  if (in.negative && !zero) out.push_back(u'-');
  for (char c : integer) out.push_back(static_cast<char16_t>(c));
  // The point is written whenever the pattern has one, even when no decimals remain, as in "10."
  // for 9.96 with "0.#".
  if (p.point) out.push_back(u'.');
  for (char c : decimals) out.push_back(static_cast<char16_t>(c));
  return out;
}

}  // namespace

std::u16string Format(const Variant& value, std::u16string_view expression) {
  try {
    const Variant v = detail::ResolveObject(value);
    Pattern p;
    // Any expression that is not made only of "0", "#" and one "." falls back to the value's plain
    // text.
    if (!ParsePattern(expression, p)) return v.toText();
    Decimal d;
    switch (v.type()) {
      case VarType::Boolean: d = ToDecimal(v.boolean() ? -1 : 0, 15); break;
      case VarType::Int16: d = ToDecimal(v.int16(), 15); break;
      case VarType::Int32: d = ToDecimal(v.int32(), 15); break;
      case VarType::Single: d = ToDecimal(v.single(), 7); break;
      case VarType::Double: d = ToDecimal(v.dbl(), 15); break;
      case VarType::Date: d = ToDecimal(v.date().serial, 15); break;
      case VarType::String: {
        const auto n = detail::ParseNumber(v.string());
        if (!n) return v.string();
        d = ToDecimal(*n, 15);
        break;
      }
      default: return v.toText();
    }
    // NaN and infinities are shown as their plain text.
    if (!std::isfinite(v.toDouble())) return v.toText();
    return FormatNumber(d, p);
  } catch (const AutomationError&) {
    // Conversion errors and library exceptions, such as those from stoi, produce an empty text.
    return u"";
  } catch (const std::exception&) {
    return u"";
  }
}

}  // namespace px::automation

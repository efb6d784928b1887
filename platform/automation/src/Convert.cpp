// Conversions of Variant values: numbers, Booleans, dates and texts.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "Internal.h"
#include "automation/AutomationError.h"
#include "automation/Dates.h"
#include "automation/Numbers.h"
#include "automation/Text.h"

namespace px::automation {

namespace {
using detail::ResolveObject;

// Serial dates count days from day 0, with the time of day as the fraction. The upper bound stops
// half a second short because PartsOf rounds to whole seconds, and a value in that last half
// second still rounds up into the next day.
constexpr double kMinDate = -657434.0;                   // 0100-01-01
constexpr double kMaxDate = 2958466.0 - 1.0 / 86400.0 / 2;  // before 10000-01-01

// Only space and tab count as blanks here, while Trim strips spaces alone, so ParseNumber accepts
// surrounding tabs but ParseDateText and TextIsBoolean reject them.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March 1, so February is the last month and a leap day only affects the
  // end of a year; January and February belong to the previous year.
  y -= m <= 2;
  // Eras are 400-year cycles of 146097 days; subtracting 399 first makes the division round down
  // for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 moves the count from the start of era 0 to 1970-01-01: that date gives y 1969, era 4,
  // yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Day 0 of the serial dates, counted from 1970-01-01.
constexpr int64_t kSerialEpoch = -25569;

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

// The calendar parts of a serial date within the years 100 to 9999.
std::optional<DateParts> PartsOf(double s) {
  if (!std::isfinite(s) || s < kMinDate || s > kMaxDate) return std::nullopt;
  // The integer part is taken toward zero and the time from the absolute fraction, so -1.25 is day
  // -1 at 06:00, the same layout MakeDate writes.
  int64_t days = static_cast<int64_t>(std::trunc(s));
  int64_t seconds = static_cast<int64_t>(std::nearbyint(std::fabs(s - static_cast<double>(days)) * 86400.0));
  if (seconds >= 86400) {
    seconds -= 86400;
    ++days;
  }
  DateParts p;
  CivilFromDays(days + kSerialEpoch, p.year, p.month, p.day);
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  return p;
}

std::u16string DateText(DateValue date) {
  const std::optional<DateParts> p = PartsOf(date.serial);
  if (!p) Raise(err::Overflow, u"");
  char buf[40];
  // A time of exactly midnight is left out, giving the short "yyyy-mm-dd" layout, which
  // ParseDateText also reads.
  if (p->hour == 0 && p->minute == 0 && p->second == 0)
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p->year, p->month, p->day);
  else
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p->year, p->month, p->day, p->hour, p->minute,
                  p->second);
  return Widen(buf);
}

DateValue CheckedDate(double serial) {
  // Uses the same bounds as PartsOf, so every date it returns can be split into parts.
  if (!std::isfinite(serial) || serial < kMinDate || serial > kMaxDate) Raise(err::Overflow, u"");
  return DateValue{serial};
}

bool TextIsBoolean(std::u16string_view text, bool& value) {
  const std::u16string_view t = Trim(text);
  // The match ignores case after trimming spaces; each comma expression stores the result and then
  // reports success.
  if (EqualsNoCase(t, u"True")) return value = true, true;
  if (EqualsNoCase(t, u"False")) return value = false, true;
  return false;
}
}  // namespace

namespace detail {

std::optional<double> ParseNumber(std::u16string_view text) {
  // Blanks are skipped at both ends; everything between them must belong to the number.
  size_t i = 0, n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  while (n > i && IsBlank(text[n - 1])) --n;
  std::string ascii;
  // At most one leading sign is copied; a second sign ends the digit loop before any digit is
  // seen, so the text fails.
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
  // Decimal exponent of the first significant digit, to tell overflow from underflow.
  int64_t magnitude = 0;
  bool seenDigit = false, seenPoint = false, seenSignificant = false;
  for (; i < n; ++i) {
    const char16_t c = text[i];
    if (IsDigit(c)) {
      seenDigit = true;
      if (c != u'0' && !seenSignificant) seenSignificant = true;
      // magnitude makes the value 0.ddd x 10^magnitude: "123.4" ends with 3 and "0.005" ends with
      // -2.
      if (seenSignificant && !seenPoint) ++magnitude;
      if (!seenSignificant && seenPoint) --magnitude;
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
    ascii.push_back(static_cast<char>(c));
  }
  // Text without any digit fails, so "." and "-" are not numbers, while ".5" and "5." are.
  if (!seenDigit) return std::nullopt;
  int64_t exponent = 0;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ascii.push_back('e');
    ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      negative = text[i] == u'-';
      ascii.push_back(static_cast<char>(text[i++]));
    }
    if (i >= n || !IsDigit(text[i])) return std::nullopt;
    for (; i < n && IsDigit(text[i]); ++i) {
      ascii.push_back(static_cast<char>(text[i]));
      // Every digit still goes to ascii for from_chars. The running value stops growing near 10^9,
      // which is enough to decide overflow and keeps the int64 from overflowing.
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - u'0');
    }
    if (negative) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  // A number made only of zeros keeps its sign without calling from_chars, so "-0.0" gives
  // negative zero.
  if (!seenSignificant) return ascii[0] == '-' ? -0.0 : 0.0;
  const char* first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
  double value = 0;
  const auto r = std::from_chars(first, ascii.data() + ascii.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // magnitude + exponent is the decimal exponent k of the value as 0.ddd x 10^k: "1e400" gives
    // 401 and fails, while "1e-400" gives -399 and reads as zero.
    if (magnitude + exponent > 0) return std::nullopt;  // beyond a Double
    return ascii[0] == '-' ? -0.0 : 0.0;                  // too small: 0
  }
  if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::u16string NumberText(double v, int digits) {
  if (std::isnan(v)) return u"NaN";
  if (std::isinf(v)) return v < 0 ? u"-Infinity" : u"Infinity";
  if (v == 0) return u"0";
  char buf[64];
  // The general format with `digits` significant digits drops trailing zeros and switches to an
  // exponent for large or small values, as printf %g does: 1e20 with 15 digits gives "1e+20",
  // which is written out as "1E+20".
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
  std::u16string out;
  for (const char* p = buf; p != r.ptr; ++p) out.push_back(*p == 'e' ? u'E' : static_cast<char16_t>(*p));
  return out;
}

std::optional<DateValue> ParseDateText(std::u16string_view text) {
  const std::u16string_view t = Trim(text);
  if (t.size() != 10 && t.size() != 19) return std::nullopt;
  auto num = [&](size_t at, size_t len, int& out) {
    out = 0;
    for (size_t k = at; k < at + len; ++k) {
      if (!IsDigit(t[k])) return false;
      out = out * 10 + (t[k] - u'0');
    }
    return true;
  };
  int y, m, d, hh = 0, mm = 0, ss = 0;
  if (!num(0, 4, y) || t[4] != u'-' || !num(5, 2, m) || t[7] != u'-' || !num(8, 2, d)) return std::nullopt;
  if (t.size() == 19 &&
      (t[10] != u' ' || !num(11, 2, hh) || t[13] != u':' || !num(14, 2, mm) || t[16] != u':' || !num(17, 2, ss)))
    return std::nullopt;
  // Years below 100 are refused to match kMinDate, and the day is checked against the real month
  // length, so day 30 of month 2 fails in every year.
  if (y < 100 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m) || hh > 23 || mm > 59 || ss > 59)
    return std::nullopt;
  // Four-digit years keep the result below kMaxDate, so no further range check is needed here.
  return MakeDate(y, m, d, hh, mm, ss);
}

}  // namespace detail

using detail::NumberText;
using detail::ParseDateText;
using detail::ParseNumber;

std::optional<DateParts> SplitDate(DateValue date) {
  std::optional<DateParts> p = PartsOf(date.serial);
  // The last half second of 9999 rounds up into the year 10000.
  if (p && p->year > 9999) return std::nullopt;
  return p;
}

DateValue MakeDate(int year, int month, int day, int hour, int minute, int second) {
  const double days = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                          kSerialEpoch);
  const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // For negative days the time is subtracted, so the fraction still counts forward within the day:
  // day -1 at 06:00 becomes -1.25, which PartsOf splits back into the same parts.
  return DateValue{days < 0 ? days - time : days + time};
}

std::u16string Variant::toText() const {
  switch (type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Missing: return u"";
    case VarType::Boolean: return boolean() ? u"True" : u"False";
    case VarType::Int16: return Widen(std::to_string(int16()));
    case VarType::Int32: return Widen(std::to_string(int32()));
    case VarType::Single: return NumberText(single(), 7);
    case VarType::Double: return NumberText(dbl(), 15);
    case VarType::Date: return DateText(date());
    case VarType::String: return string();
    case VarType::Bytes: Raise(err::TypeMismatch, u"");
    case VarType::Object: return ResolveObject(*this).toText();
  }
  return u"";
}

double Variant::toDouble() const {
  switch (type()) {
    // Empty counts as 0 and Null raises InvalidUseOfNull; Missing, Bytes and any other type fall
    // to TypeMismatch.
    case VarType::Empty: return 0;
    case VarType::Null: Raise(err::InvalidUseOfNull, u"");
    case VarType::Boolean: return boolean() ? -1 : 0;
    case VarType::Int16: return int16();
    case VarType::Int32: return int32();
    case VarType::Single: return single();
    case VarType::Double: return dbl();
    case VarType::Date: return date().serial;
    case VarType::String: {
      // The text must pass ParseNumber as a whole, so blanks around the number are allowed but any
      // other extra character raises TypeMismatch.
      if (auto v = ParseNumber(string())) return *v;
      Raise(err::TypeMismatch, u"");
    }
    case VarType::Object: return ResolveObject(*this).toDouble();
    default: Raise(err::TypeMismatch, u"");
  }
}

int32_t Variant::toInt32() const {
  if (type() == VarType::Int32) return int32();
  return ToInt32HalfEven(toDouble());
}

int16_t Variant::toInt16() const {
  if (type() == VarType::Int16) return int16();
  const double r = RoundHalfEven(toDouble());
  // The range check runs after rounding, so 32767.4 is accepted as 32767 while 32768 raises
  // Overflow.
  if (!std::isfinite(r) || r < -32768.0 || r > 32767.0) Raise(err::Overflow, u"");
  return static_cast<int16_t>(r);
}

bool Variant::toBool() const {
  switch (type()) {
    case VarType::Empty: return false;
    case VarType::Null: Raise(err::InvalidUseOfNull, u"");
    case VarType::Boolean: return boolean();
    case VarType::String: {
      bool b = false;
      // Text is tried first as "True" or "False" and only then as a number, where any nonzero
      // value is true: "0" gives false and "-2" gives true.
      if (TextIsBoolean(string(), b)) return b;
      if (auto v = ParseNumber(string())) return *v != 0;
      Raise(err::TypeMismatch, u"");
    }
    case VarType::Object: return ResolveObject(*this).toBool();
    default:
      if (isNumber()) {
        const double d = toDouble();
        if (std::isnan(d)) Raise(err::TypeMismatch, u"");
        return d != 0;
      }
      Raise(err::TypeMismatch, u"");
  }
}

DateValue Variant::toDate() const {
  switch (type()) {
    case VarType::Date: return date();
    case VarType::Null: Raise(err::InvalidUseOfNull, u"");
    case VarType::String: {
      if (auto d = ParseDateText(string())) return *d;
      Raise(err::TypeMismatch, u"");
    }
    case VarType::Object: return ResolveObject(*this).toDate();
    default:
      if (isNumber() || isEmpty()) return CheckedDate(toDouble());
      Raise(err::TypeMismatch, u"");
  }
}

bool IsNumeric(std::u16string_view text) { return ParseNumber(text).has_value(); }

// Empty and Boolean count as numeric but Date does not; errors from resolving an object give false
// instead of propagating.
bool IsNumeric(const Variant& v) {
  try {
    switch (v.type()) {
      case VarType::Empty:
      case VarType::Boolean:
      case VarType::Int16:
      case VarType::Int32:
      case VarType::Single:
      case VarType::Double: return true;
      case VarType::String: return IsNumeric(v.string());
      case VarType::Object: return IsNumeric(ResolveObject(v));
      default: return false;
    }
  } catch (const AutomationError&) {
    return false;
  }
}

// Only Date values and text in ParseDateText's layouts count, even though toDate also accepts
// numbers and Empty.
bool IsDate(const Variant& v) {
  try {
    switch (v.type()) {
      case VarType::Date: return true;
      case VarType::String: return ParseDateText(v.string()).has_value();
      case VarType::Object: return IsDate(ResolveObject(v));
      default: return false;
    }
  } catch (const AutomationError&) {
    return false;
  }
}

bool ConvertsToBoolean(const Variant& v) {
  // Null and Missing are refused up front; every other value is tested by actually converting it
  // and catching the error.
  if (v.isNull() || v.isMissing()) return false;
  try {
    v.toBool();
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

}  // namespace px::automation

// A fixed date locale for tests and the fuzz target: short date "dd/MM/yyyy"
// (one or two digits for the day and month, four for the year), short time
// "HH:mm", today 15 March 2024.
#pragma once
#include <cstdio>
#include <string>

#include "DateEditor.h"

namespace zkprop::fakes {

class FakeDateLocale final : public DateLocale {
 public:
  // Reads day/month/year, then optionally a space and HH:mm. Any other text after the year, or a
  // malformed part, gives nullopt.
  std::optional<DateParts> ReadDate(std::u16string_view text) const override {
    size_t i = 0;
    // Reads at most `most` digits into `out` and succeeds only if at least `least` were read. It
    // stops at the first non-digit without consuming it.
    auto number = [&](size_t least, size_t most, int& out) {
      size_t n = 0;
      out = 0;
      while (i < text.size() && n < most && text[i] >= u'0' && text[i] <= u'9') {
        out = out * 10 + (text[i++] - u'0');
        ++n;
      }
      return n >= least;
    };
    // Advances even when the character does not match, which is harmless because a mismatch always
    // ends the parse.
    auto expect = [&](char16_t c) { return i < text.size() && text[i++] == c; };
    DateParts p;
    if (!number(1, 2, p.day) || !expect(u'/') || !number(1, 2, p.month) || !expect(u'/') || !number(4, 4, p.year))
      return std::nullopt;
    if (i < text.size()) {
      if (!expect(u' ') || !number(2, 2, p.hour) || !expect(u':') || !number(2, 2, p.minute)) return std::nullopt;
      if (i != text.size() || p.hour > 23 || p.minute > 59) return std::nullopt;
    }
    // February allows 29 here. A day 29 of month 2 is then refused unless the year is a Gregorian
    // leap year.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Four digits are always read, but values below 100 (leading zeros) are refused.
    if (p.year < 100 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > kDays[p.month - 1]) return std::nullopt;
    if (p.month == 2 && p.day == 29 && !((p.year % 4 == 0 && p.year % 100 != 0) || p.year % 400 == 0))
      return std::nullopt;
    return p;
  }
  // Zero-pads every field, so a one-digit day or month read in comes back with two digits.
  std::u16string DateText(const DateParts& d, bool withTime) const override {
    char buf[40];
    if (withTime)
      std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d", d.day, d.month, d.year, d.hour, d.minute);
    else
      std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
    // The text is plain ASCII, so each byte widens to one char16_t.
    return std::u16string(buf, buf + std::char_traits<char>::length(buf));
  }
  std::u16string ShortDateFormat() const override { return u"dd/MM/yyyy"; }
  DateParts Today() const override { return {2024, 3, 15}; }
};

}  // namespace zkprop::fakes

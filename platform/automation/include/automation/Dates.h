// Dates as calendar parts: the year, month and day with the time of day, to the
// second, of a date value (days since 1899-12-30, the fraction the time).
#pragma once
#include <optional>

#include "automation/Variant.h"

namespace px::automation {

struct DateParts {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateParts&, const DateParts&) = default;
};

// The parts of a date, rounded to the nearest second; none when the value is not
// finite or lies outside the years 100 to 9999.
std::optional<DateParts> SplitDate(DateValue date);

// The date value of the parts (no check; see MakeDate).
inline DateValue JoinDate(const DateParts& p) { return MakeDate(p.year, p.month, p.day, p.hour, p.minute, p.second); }

}  // namespace px::automation

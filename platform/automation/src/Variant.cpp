/*
 * Implements the comparison and numeric helpers behind Variant. ResolveObject reduces objects
 * through their default values before Equals compares them, and NumberOf gives the number Equals
 * uses for each numeric type. RoundHalfEven underlies ToInt32HalfEven, which the unit conversions
 * rely on.
 */
#include "automation/Variant.h"

#include "automation/AutomationError.h"
#include "automation/Numbers.h"
#include "Internal.h"

#include <cmath>
#include <limits>

namespace px::automation {

namespace {
// Default values of default values: deep enough for real objects, bounded for
// objects whose default value is themselves.
constexpr int kMaxDefaultDepth = 8;

// Boolean True counts as -1 and a Date as its serial; any other type, strings and Empty included,
// yields 0, so callers must handle strings first.
double NumberOf(const Variant& v) {
  switch (v.type()) {
    case VarType::Boolean: return v.boolean() ? -1.0 : 0.0;
    case VarType::Int16: return v.int16();
    case VarType::Int32: return v.int32();
    case VarType::Single: return v.single();
    case VarType::Double: return v.dbl();
    case VarType::Date: return v.date().serial;
    default: return 0.0;
  }
}
}  // namespace

namespace detail {
Variant ResolveObject(const Variant& v) {
  Variant cur = v;
  for (int depth = 0; cur.isObject(); ++depth) {
    const ObjectRef obj = cur.object();
    if (!obj) Raise(err::ObjectNotSet, u"");
    // Once depth reaches kMaxDefaultDepth no further default is asked for, so an object whose
    // default value is itself ends in NotSupported instead of looping.
    std::optional<Variant> dv = depth < kMaxDefaultDepth ? obj->DefaultValue() : std::nullopt;
    if (!dv) Raise(err::NotSupported, u"");
    cur = std::move(*dv);
  }
  return cur;
}
}  // namespace detail
using detail::ResolveObject;

std::optional<Variant> AutoObject::DefaultValue() const { return std::nullopt; }
Variant AutoObject::GetMember(std::u16string_view) { Raise(err::NotSupported, u""); }
void AutoObject::LetMember(std::u16string_view, const Variant&) { Raise(err::NotSupported, u""); }
void AutoObject::SetMember(std::u16string_view, const Variant&) { Raise(err::NotSupported, u""); }

bool Variant::isNumber() const {
  switch (type()) {
    case VarType::Boolean:
    case VarType::Int16:
    case VarType::Int32:
    case VarType::Single:
    case VarType::Double:
    case VarType::Date: return true;
    default: return false;
  }
}

ObjectRef Variant::object() const {
  if (const auto* p = std::get_if<ObjectRef>(&v_)) return *p;
  return nullptr;
}

// Checks run in priority order: Null on either side gives Null even against Missing, Missing
// equals only Missing, and Bytes raises TypeMismatch before any object is resolved. Empty against
// a number compares with zero, so Empty equals Boolean False (0) but not True (-1); a string never
// equals a number.
Tri Equals(const Variant& a0, const Variant& b0) {
  if (a0.isNull() || b0.isNull()) return Tri::Null;
  if (a0.isMissing() || b0.isMissing()) return a0.isMissing() && b0.isMissing() ? Tri::True : Tri::False;
  if (a0.type() == VarType::Bytes || b0.type() == VarType::Bytes) Raise(err::TypeMismatch, u"");
  if (a0.isObject() || b0.isObject()) return Equals(ResolveObject(a0), ResolveObject(b0));
  const Variant& a = a0;
  const Variant& b = b0;
  auto tri = [](bool v) { return v ? Tri::True : Tri::False; };
  if (a.isEmpty() && b.isEmpty()) return Tri::True;
  if (a.isString() && b.isString()) return tri(a.string() == b.string());
  if (a.isEmpty()) return b.isString() ? tri(b.string().empty()) : tri(NumberOf(b) == 0.0);
  if (b.isEmpty()) return a.isString() ? tri(a.string().empty()) : tri(NumberOf(a) == 0.0);
  if (a.isString() || b.isString()) return Tri::False;
  return tri(NumberOf(a) == NumberOf(b));
}

bool IsSameValue(const Variant& a, const Variant& b) {
  // Unlike Equals, two Nulls count as the same, and errors such as TypeMismatch give false.
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  try {
    return Equals(a, b) == Tri::True;
  } catch (const AutomationError&) {
    return false;
  }
}

bool IsSameObject(const Variant& a, const Variant& b) {
  return a.isObject() && b.isObject() && a.object() == b.object();
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3 with fmod -1, so
// gives -2.
double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double f = std::floor(v);
  const double d = v - f;
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1;
}

int32_t ToInt32HalfEven(double v) {
  const double r = RoundHalfEven(v);
  if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0) Raise(err::Overflow, u"");
  return static_cast<int32_t>(r);
}

// Rounds the exact 64-bit quotient half away from zero by adding half the divisor to the
// magnitude, so MulDiv(5,1,2) gives 3 and MulDiv(-5,1,2) gives -3; a zero divisor or a result
// outside int32 gives -1.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t p = static_cast<int64_t>(a) * b;
  const bool negative = (p < 0) != (c < 0);
  const uint64_t ap = p < 0 ? static_cast<uint64_t>(-(p + 1)) + 1 : static_cast<uint64_t>(p);
  const uint64_t ac = c < 0 ? static_cast<uint64_t>(-(static_cast<int64_t>(c))) : static_cast<uint64_t>(c);
  const uint64_t q = (ap + ac / 2) / ac;
  if (q > (negative ? 2147483648ull : 2147483647ull)) return -1;
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(q)) : static_cast<int32_t>(q);
}

}  // namespace px::automation

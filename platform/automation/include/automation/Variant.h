// Automation values: the Variant that properties, list items, property bags and
// the controls' events carry, and the objects it can hold by reference.
//
// Kinds: Empty, Null, Missing (an omitted argument), Boolean, Int16, Int32,
// Single, Double, Date, String (UTF-16), Bytes and Object. An Object is a shared
// AutoObject, or no object at all (the null reference). Rules of comparison,
// text and conversion are in docs/automation.md.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace px::automation {

class Variant;
class AutoObject;
using ObjectRef = std::shared_ptr<AutoObject>;
using Bytes = std::vector<uint8_t>;

enum class VarType : uint8_t { Empty, Null, Missing, Boolean, Int16, Int32, Single, Double, Date, String, Bytes, Object };

// A date and time as days since 1899-12-30; the fraction is the time of day
// (before that day the day is counted backwards and the time still forwards:
// -1.25 is 1899-12-29 06:00).
struct DateValue {
  double serial = 0;
  friend bool operator==(const DateValue&, const DateValue&) = default;
};

// Members of an object read and written by name (get, let, and set by reference).
// A member that fails throws AutomationError.
class IPropertySource {
 public:
  virtual ~IPropertySource() = default;
  virtual Variant GetMember(std::u16string_view name) = 0;
  virtual void LetMember(std::u16string_view name, const Variant& value) = 0;
  virtual void SetMember(std::u16string_view name, const Variant& object) = 0;
};

// An object a Variant can hold. Identity is the object's address. The default
// implementations have no default value and no members (error 438).
class AutoObject : public IPropertySource, public std::enable_shared_from_this<AutoObject> {
 public:
  // The default value when the object has one; it stands for the object in
  // comparisons and conversions.
  virtual std::optional<Variant> DefaultValue() const;
  Variant GetMember(std::u16string_view name) override;
  void LetMember(std::u16string_view name, const Variant& value) override;
  void SetMember(std::u16string_view name, const Variant& object) override;
};

class Variant {
 public:
  struct NullTag { friend bool operator==(NullTag, NullTag) = default; };
  struct MissingTag { friend bool operator==(MissingTag, MissingTag) = default; };

  Variant() = default;  // Empty
  Variant(bool v) : v_(v) {}
  Variant(int16_t v) : v_(v) {}
  Variant(int32_t v) : v_(v) {}
  // An unsigned 32-bit value (an OLE colour) is held as the Int32 of the same bits.
  Variant(uint32_t v) : v_(static_cast<int32_t>(v)) {}
  Variant(float v) : v_(v) {}
  Variant(double v) : v_(v) {}
  Variant(DateValue v) : v_(v) {}
  Variant(std::u16string v) : v_(std::move(v)) {}
  Variant(std::u16string_view v) : v_(std::u16string(v)) {}
  Variant(const char16_t* v) : v_(std::u16string(v)) {}
  Variant(Bytes v) : v_(std::move(v)) {}
  // An object reference (null for no object).
  Variant(ObjectRef v) : v_(std::move(v)) {}
  template <class T>
  Variant(std::shared_ptr<T> v) : v_(ObjectRef(std::move(v))) {}

  static Variant Null() { return Variant(NullTag{}); }
  static Variant Missing() { return Variant(MissingTag{}); }
  static Variant Nothing() { return Variant(ObjectRef()); }

  VarType type() const { return static_cast<VarType>(v_.index()); }
  bool isEmpty() const { return type() == VarType::Empty; }
  bool isNull() const { return type() == VarType::Null; }
  bool isMissing() const { return type() == VarType::Missing; }
  bool isObject() const { return type() == VarType::Object; }
  bool isString() const { return type() == VarType::String; }
  // Boolean, the integers, Single, Double or Date.
  bool isNumber() const;

  // The stored value of one kind (std::bad_variant_access on another kind).
  bool boolean() const { return std::get<bool>(v_); }
  int16_t int16() const { return std::get<int16_t>(v_); }
  int32_t int32() const { return std::get<int32_t>(v_); }
  float single() const { return std::get<float>(v_); }
  double dbl() const { return std::get<double>(v_); }
  DateValue date() const { return std::get<DateValue>(v_); }
  const std::u16string& string() const { return std::get<std::u16string>(v_); }
  const Bytes& bytes() const { return std::get<Bytes>(v_); }
  // The object of an Object variant; null for no object and for every other kind.
  ObjectRef object() const;
  template <class T>
  std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(object()); }

  // Conversions; each throws AutomationError when the value has no such form
  // (13 type mismatch, 94 Null, 6 overflow, 438 object without default value).
  std::u16string toText() const;
  double toDouble() const;
  int16_t toInt16() const;   // halves to even
  int32_t toInt32() const;   // halves to even
  bool toBool() const;
  DateValue toDate() const;

  // The same kind and the same value (objects: the same object). Not the
  // comparison of the language: see Equals.
  friend bool operator==(const Variant& a, const Variant& b) { return a.v_ == b.v_; }

 private:
  Variant(NullTag t) : v_(t) {}
  Variant(MissingTag t) : v_(t) {}
  std::variant<std::monostate, NullTag, MissingTag, bool, int16_t, int32_t, float, double, DateValue, std::u16string,
               Bytes, ObjectRef>
      v_;
};

// Result of an equality comparison: True, False or Null.
enum class Tri : uint8_t { False, True, Null };

// Equality of two values: Null on either side gives Null; Missing equals only
// Missing; numbers, Booleans (-1, 0) and dates compare by value across kinds;
// strings code unit by code unit; a number and a string are unequal; Empty
// equals 0, False and ""; an object compares through its default value. Throws
// AutomationError when the values cannot be compared (an object without default
// value, no object, a byte array).
Tri Equals(const Variant& a, const Variant& b);

// Whether two values count as the same value: Null equals only Null and Missing
// only Missing; otherwise Equals gives True. A comparison that fails counts as
// different.
bool IsSameValue(const Variant& a, const Variant& b);

// The same object (both Object variants holding one object, or both no object).
bool IsSameObject(const Variant& a, const Variant& b);

// Tests of the language; they never throw.
bool IsNumeric(std::u16string_view text);   // blanks around, a sign, digits, one ".", an exponent
inline bool IsNumeric(const std::u16string& text) { return IsNumeric(std::u16string_view(text)); }
inline bool IsNumeric(const char16_t* text) { return IsNumeric(std::u16string_view(text)); }
bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);               // a date, or text "yyyy-mm-dd" [" hh:mm:ss"]
bool ConvertsToBoolean(const Variant& v);    // numbers, "True"/"False" in any case, numeric text

// The value's text formatted by an expression: an empty expression gives the
// value's text; an expression of "0", "#" and at most one "." formats numbers and
// numeric text (halves away from zero); any other expression gives the text.
// Never throws: a value without text gives "".
std::u16string Format(const Variant& v, std::u16string_view expression);

// Dates: from a calendar date and time (no check) and back.
DateValue MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace px::automation

// The one exception the control libraries throw from their public members: an
// automation error with a number, a source and a description.
//
// Grid errors are 0x80040000 + a small code; the collections use the plain
// numbers of the runtime (457 duplicate key, 9 subscript out of range, ...).
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace px::automation {

class AutomationError : public std::runtime_error {
 public:
  AutomationError(int32_t number, std::u16string source, std::u16string description);

  int32_t number() const { return number_; }
  const std::u16string& source() const { return source_; }
  const std::u16string& description() const { return description_; }

 private:
  int32_t number_;
  std::u16string source_;
  std::u16string description_;
};

// The number of a grid error: 0x80040000 + code, as a signed 32-bit value.
constexpr int32_t GridError(int32_t code) { return static_cast<int32_t>(0x80040000u + static_cast<uint32_t>(code)); }

namespace err {
// Grid errors.
inline constexpr int32_t InvalidPropertyValue = GridError(2);    // "Invalid property value."
inline constexpr int32_t InvalidKey = GridError(3);              // "Invalid key specified."
inline constexpr int32_t EditorKeyPresent = GridError(4);        // "Editor with this key is already present."
inline constexpr int32_t PropertyKeyPresent = GridError(5);      // "Property with this key is already present."
inline constexpr int32_t NamePresentInCategory = GridError(6);   // "Property with this name is already present in specified category."
inline constexpr int32_t InvalidEditorValue = GridError(10);     // "Invalid value for specified editor."
inline constexpr int32_t EditorNotRegistered = GridError(12);    // "Editor is not registered."
inline constexpr int32_t AlienProperty = GridError(13);          // "Alien property object."
inline constexpr int32_t InvalidRecordset = GridError(14);       // "Invalid RecordSet object."
inline constexpr int32_t InvalidAction = GridError(15);          // "Invalid action for this property."
inline constexpr int32_t InvalidPropertyObject = GridError(16);  // "Invalid property object specified."

// Runtime errors of collections, conversions and objects.
inline constexpr int32_t InvalidArgument = 5;        // "Invalid procedure call or argument"
inline constexpr int32_t Overflow = 6;               // "Overflow"
inline constexpr int32_t SubscriptOutOfRange = 9;    // "Subscript out of range"
inline constexpr int32_t TypeMismatch = 13;          // "Type mismatch"
inline constexpr int32_t ObjectNotSet = 91;          // "Object variable or With block variable not set"
inline constexpr int32_t InvalidUseOfNull = 94;      // "Invalid use of Null"
inline constexpr int32_t PropertyValueInvalid = 380; // "Invalid property value"
inline constexpr int32_t NotSupported = 438;         // "Object doesn't support this property or method"
inline constexpr int32_t DuplicateKey = 457;         // "This key is already associated with an element of this collection"
}  // namespace err

// The standard description of an error number above ("" for any other number).
std::u16string ErrorDescription(int32_t number);

// Throws AutomationError(number, source, ErrorDescription(number)).
[[noreturn]] void Raise(int32_t number, std::u16string source);

// The text of the message box that reports an error: source, " : ", description,
// " : ", then number - 0x80040000 as a signed 32-bit decimal (6 for 0x80040006,
// 2147221961 for 457).
std::u16string ErrorBoxText(const AutomationError& e);
std::u16string ErrorBoxText(int32_t number, std::u16string_view source, std::u16string_view description);

}  // namespace px::automation

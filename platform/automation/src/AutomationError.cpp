/*
 * Builds the automation error and its texts. The constructor gives the exception a UTF-8 what()
 * text, and ErrorDescription maps known error numbers to their message. Raise throws an error with
 * that message, and ErrorBoxText formats the line a message box shows.
 */
#include "automation/AutomationError.h"

#include "Cp1252.h"

namespace px::automation {

namespace {
// The std::runtime_error text, UTF-8, as "source : description (number)".
std::string WhatText(int32_t number, const std::u16string& source, const std::u16string& description) {
  return utf16_to_utf8(source) + " : " + utf16_to_utf8(description) + " (" + std::to_string(number) + ")";
}
}  // namespace

// The base class is initialised before the members, so WhatText reads source and description
// before they are moved away.
AutomationError::AutomationError(int32_t number, std::u16string source, std::u16string description)
    : std::runtime_error(WhatText(number, source, description)),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

std::u16string ErrorDescription(int32_t number) {
  switch (number) {
    case err::InvalidPropertyValue: return u"Invalid property value.";
    case err::InvalidKey: return u"Invalid key specified.";
    case err::EditorKeyPresent: return u"Editor with this key is already present.";
    case err::PropertyKeyPresent: return u"Property with this key is already present.";
    case err::NamePresentInCategory: return u"Property with this name is already present in specified category.";
    case err::InvalidEditorValue: return u"Invalid value for specified editor.";
    case err::EditorNotRegistered: return u"Editor is not registered.";
    case err::AlienProperty: return u"Alien property object.";
    case err::InvalidRecordset: return u"Invalid RecordSet object.";
    case err::InvalidAction: return u"Invalid action for this property.";
    case err::InvalidPropertyObject: return u"Invalid property object specified.";
    case err::InvalidArgument: return u"Invalid procedure call or argument";
    case err::Overflow: return u"Overflow";
    case err::SubscriptOutOfRange: return u"Subscript out of range";
    case err::TypeMismatch: return u"Type mismatch";
    case err::ObjectNotSet: return u"Object variable or With block variable not set";
    case err::InvalidUseOfNull: return u"Invalid use of Null";
    case err::PropertyValueInvalid: return u"Invalid property value";
    case err::NotSupported: return u"Object doesn't support this property or method";
    case err::DuplicateKey: return u"This key is already associated with an element of this collection";
    // Any other number has an empty description, so Raise then throws an error whose description
    // is empty.
    default: return u"";
  }
}

void Raise(int32_t number, std::u16string source) {
  throw AutomationError(number, std::move(source), ErrorDescription(number));
}

std::u16string ErrorBoxText(int32_t number, std::u16string_view source, std::u16string_view description) {
  // The number is offset in unsigned arithmetic so it wraps instead of overflowing. 0x80040005
  // gives 5, and 380 gives 2147221884.
  const auto code = static_cast<int32_t>(static_cast<uint32_t>(number) - 0x80040000u);
  std::u16string text(source);
  text += u" : ";
  text += description;
  text += u" : ";
  // std::to_string gives only ASCII digits and a possible minus sign, so each char widens to the
  // same UTF-16 code unit.
  for (char c : std::to_string(code)) text.push_back(static_cast<char16_t>(c));
  return text;
}

std::u16string ErrorBoxText(const AutomationError& e) {
  return ErrorBoxText(e.number(), e.source(), e.description());
}

}  // namespace px::automation

// Small text helpers of the control libraries: comparison without case (keys of
// keyed collections, property bags), upper case, trimming of blanks.
//
// Case is folded for ASCII, Latin-1, Greek and Cyrillic letters; other characters
// compare as they are.
#pragma once
#include <string>
#include <string_view>

namespace px::automation {

char16_t LowerCase(char16_t c);
char16_t UpperCase(char16_t c);
std::u16string LowerCase(std::u16string_view text);
std::u16string UpperCase(std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);

// The text without leading and trailing spaces (the language's Trim).
std::u16string_view Trim(std::u16string_view text);

// ASCII text widened to UTF-16.
std::u16string Widen(std::string_view ascii);

// A hash and an equality without case, for unordered containers keyed by text.
struct NoCaseHash {
  size_t operator()(std::u16string_view text) const;
};
struct NoCaseEqual {
  bool operator()(std::u16string_view a, std::u16string_view b) const { return EqualsNoCase(a, b); }
};

}  // namespace px::automation

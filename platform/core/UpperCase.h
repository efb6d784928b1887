// Upper case of names as the program compares and stores them (file names in
// packing lists): every letter of the Latin, Greek, Cyrillic and Armenian
// alphabets and the fullwidth Latin letters that has a single upper-case
// letter; everything else as it is. A letter whose upper case is two letters
// ("ß") stays as it is, so the length never changes.
#pragma once
#include <string>
#include <string_view>

namespace px {

char16_t upper_case(char16_t c);
std::u16string upper_case(std::u16string_view text);

}  // namespace px

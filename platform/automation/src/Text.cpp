/*
 * Provides a fixed one-to-one case mapping over ASCII and a few contiguous letter ranges. Equality
 * ignoring case and hashing are both built on LowerCase, so keys that compare equal also hash
 * alike. Space trimming and ASCII widening complete the helpers.
 */
#include "automation/Text.h"

namespace px::automation {

char16_t LowerCase(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  // Each range is shifted by a fixed offset to its small letters, with the listed single code
  // units excluded; characters outside every range are returned unchanged.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
  // These are moved by 80 to 0x450..0x45F, the same pair of ranges that UpperCase maps back.
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
  return c;
}

char16_t UpperCase(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  if (c == 0xFF) return 0x178;
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return static_cast<char16_t>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 80);
  return c;
}

std::u16string LowerCase(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = LowerCase(c);
  return out;
}

std::u16string UpperCase(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = UpperCase(c);
  return out;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && LowerCase(a[i]) != LowerCase(b[i])) return false;
  return true;
}

std::u16string_view Trim(std::u16string_view text) {
  // Only U+0020 is trimmed, not tabs.
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  const auto last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

size_t NoCaseHash::operator()(std::u16string_view text) const {
  // FNV-1a over lowercased code units.
  size_t h = 1469598103934665603ull;
  for (char16_t c : text) {
    h ^= LowerCase(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace px::automation

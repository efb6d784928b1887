/*
 * Maps single UTF-16 code units to upper case through range tests in order: ASCII, Latin-1, single
 * code points, the alternating pair ranges, then the Greek, Cyrillic, Armenian and fullwidth
 * blocks. A unit that matches no test comes back unchanged. The string form maps each unit alone,
 * so surrogate units pass through as they are.
 */
#include "UpperCase.h"

namespace px {

namespace {

// Pairs laid out as upper case at even and lower case at odd code points.
bool pair_even_upper(char16_t c) {
  return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) ||
         (c >= 0x0182 && c <= 0x0185) || (c >= 0x01A0 && c <= 0x01A5) || (c >= 0x01DE && c <= 0x01EF) ||
         (c >= 0x01F8 && c <= 0x021F) || (c >= 0x0222 && c <= 0x0233) || (c >= 0x0246 && c <= 0x024F) ||
         (c >= 0x03D8 && c <= 0x03EF) || (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
         (c >= 0x04D0 && c <= 0x052F) || (c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF);
}

// Pairs laid out as upper case at odd and lower case at even code points.
bool pair_odd_upper(char16_t c) {
  return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) || (c >= 0x01B3 && c <= 0x01B6) ||
         (c >= 0x01CD && c <= 0x01DC) || (c >= 0x04C1 && c <= 0x04CE);
}

}  // namespace

char16_t upper_case(char16_t c) {
  // ASCII letters move down by 0x20: 'a' (0x61) gives 'A' (0x41).
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  // Latin-1.
  if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);
  // These code points have upper cases outside the run of their neighbours, so each is mapped on
  // its own.
  if (c == 0x00FF) return 0x0178;
  if (c == 0x00B5) return 0x039C;
  if (c == 0x0131) return u'I';
  if (c == 0x017F) return u'S';
  // In these ranges an odd unit is the lower case: 0x0101 gives 0x0100, while 0x0100 stays.
  if (pair_even_upper(c)) return (c % 2 == 1) ? static_cast<char16_t>(c - 1) : c;
  // Here an even unit is the lower case: 0x013A gives 0x0139.
  if (pair_odd_upper(c)) return (c % 2 == 0) ? static_cast<char16_t>(c - 1) : c;
  // Greek.
  if (c >= 0x03B1 && c <= 0x03CB && c != 0x03C2) return static_cast<char16_t>(c - 0x20);
  if (c == 0x03C2) return 0x03A3;
  if (c == 0x03AC) return 0x0386;
  // 0x03AD gives 0x0388.
  if (c >= 0x03AD && c <= 0x03AF) return static_cast<char16_t>(c - 0x25);
  if (c == 0x03CC) return 0x038C;
  if (c == 0x03CD || c == 0x03CE) return static_cast<char16_t>(c - 0x3F);
  // Cyrillic.
  if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);
  // 0x0450 gives 0x0400.
  if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
  if (c == 0x04CF) return 0x04C0;
  // Armenian.
  if (c >= 0x0561 && c <= 0x0586) return static_cast<char16_t>(c - 0x30);
  // Fullwidth Latin.
  if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 0x20);
  return c;
}

// A copy mapped in place, one unit for one unit, so the length never changes.
std::u16string upper_case(std::u16string_view text) {
  std::u16string r(text);
  for (char16_t& c : r) c = upper_case(c);
  return r;
}

}  // namespace px

/*
 * Converts text between UTF-16 and three byte forms: Windows-1252, UTF-8 and UTF-16 little-endian.
 * Single characters go through cp1252_to_unicode and unicode_to_cp1252, which share the kHigh
 * table, and the whole-string Windows-1252 functions loop over those two. The UTF-8 and UTF-16LE
 * pairs work on their own, and none of the functions keeps state.
 */
#include "Cp1252.h"

namespace px {
namespace {

// 0x80..0x9F of Windows-1252; the undefined bytes keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char16_t cp1252_to_unicode(uint8_t byte) {
  // Only 0x80..0x9F need the table; every other byte is already its own code point.
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

std::optional<uint8_t> unicode_to_cp1252(char16_t ch) {
  // Code points below 0x80 and from 0xA0 to 0xFF are their own byte, so only the rest are searched
  // for in the table.
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<uint8_t>(ch);
  // A linear search over the 32 entries also finds the characters that the table maps to
  // themselves.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == ch) return static_cast<uint8_t>(0x80 + i);
  return std::nullopt;
}

std::u16string cp1252_decode(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char c : bytes) out.push_back(cp1252_to_unicode(static_cast<uint8_t>(c)));
  return out;
}

std::string cp1252_encode(std::u16string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  for (char16_t ch : text) {
    auto b = unicode_to_cp1252(ch);
    out.push_back(b ? static_cast<char>(*b) : replacement);
  }
  return out;
}

std::u16string utf8_to_utf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const uint8_t lead = static_cast<uint8_t>(s[i]);
    uint32_t c;
    size_t extra;
    // The lead byte gives the payload bits and the number of continuation bytes. For example, 0xC3
    // 0xA9 gives c = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    if (lead < 0x80) { c = lead; extra = 0; }
    else if ((lead & 0xE0) == 0xC0) { c = lead & 0x1F; extra = 1; }
    else if ((lead & 0xF0) == 0xE0) { c = lead & 0x0F; extra = 2; }
    else if ((lead & 0xF8) == 0xF0) { c = lead & 0x07; extra = 3; }
    else { out.push_back(0xFFFD); ++i; continue; }
    // The sequence does not fit in the remaining text, so one U+FFFD stands for all of it and
    // decoding stops.
    if (i + extra >= s.size() && extra > 0) {
      out.push_back(0xFFFD);  // sequence cut by the end of the text
      break;
    }
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      const uint8_t b = static_cast<uint8_t>(s[i + k]);
      if ((b & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (b & 0x3F);
    }
    // On a bad sequence only the lead byte is consumed, so each following continuation byte
    // becomes its own U+FFFD through the branch above.
    if (!ok || c > 0x10FFFF) { out.push_back(0xFFFD); ++i; continue; }
    i += extra + 1;
    // Code points above U+FFFF become a surrogate pair. For example, 0x1F600 - 0x10000 = 0xF600
    // gives 0xD83D and 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string utf16_to_utf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    // A high surrogate is joined with the low one that follows it into one code point, and the
    // pair takes two input units.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u16string utf16le_decode(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  // The condition i + 1 < size stops before an odd last byte.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  return out;
}

std::string utf16le_encode(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

}  // namespace px

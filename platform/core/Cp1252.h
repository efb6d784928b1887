// The text conversions of the program in one place: UTF-16 to and from
// Windows-1252 (the 8-bit code page of texts that files keep in bytes: page
// comments, DEF text, ANSI text files), UTF-8 and UTF-16LE bytes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace px {

// The character of one byte. The five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
char16_t cp1252_to_unicode(uint8_t byte);

// The byte of one character, or nothing when Windows-1252 has no byte for it.
std::optional<uint8_t> unicode_to_cp1252(char16_t ch);

std::u16string cp1252_decode(std::string_view bytes);

// Characters without a byte become `replacement`.
std::string cp1252_encode(std::u16string_view text, char replacement = '?');

// UTF-8 <-> UTF-16 for the edges of the program (file names, Qt-free tools).
std::u16string utf8_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::u16string_view text);

// UTF-16 little-endian bytes (no byte-order mark) <-> UTF-16 text. An odd last
// byte is no character and is dropped.
std::u16string utf16le_decode(std::string_view bytes);
std::string utf16le_encode(std::u16string_view text);

}  // namespace px

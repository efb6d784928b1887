// Raster operations: how a pen or brush (binary operations) or a source, a
// brush pattern and the destination (ternary operations) combine bit by bit.
#pragma once
#include <cstdint>

namespace px::gdi {

// Binary raster operations (SetROP2), 1 .. 16. P is the pen or brush, D the destination.
inline constexpr int R2_BLACK = 1;        // 0
inline constexpr int R2_NOTMERGEPEN = 2;  // ~(P | D)
inline constexpr int R2_MASKNOTPEN = 3;   // ~P & D
inline constexpr int R2_NOTCOPYPEN = 4;   // ~P
inline constexpr int R2_MASKPENNOT = 5;   // P & ~D
inline constexpr int R2_NOT = 6;          // ~D
inline constexpr int R2_XORPEN = 7;       // P ^ D
inline constexpr int R2_NOTMASKPEN = 8;   // ~(P & D)
inline constexpr int R2_MASKPEN = 9;      // P & D
inline constexpr int R2_NOTXORPEN = 10;   // ~(P ^ D)
inline constexpr int R2_NOP = 11;         // D
inline constexpr int R2_MERGENOTPEN = 12; // ~P | D
inline constexpr int R2_COPYPEN = 13;     // P
inline constexpr int R2_MERGEPENNOT = 14; // P | ~D
inline constexpr int R2_MERGEPEN = 15;    // P | D
inline constexpr int R2_WHITE = 16;       // 1

// Ternary raster operations (BitBlt, StretchBlt, PatBlt). Bits 16..23 are the
// truth table: result bit = (table >> (P << 2 | S << 1 | D)) & 1, with P the
// brush, S the source and D the destination. Every one of the 256 tables works.
using DWORD = uint32_t;
inline constexpr DWORD SRCCOPY = 0x00CC0020;     // S
inline constexpr DWORD SRCPAINT = 0x00EE0086;    // S | D
inline constexpr DWORD SRCAND = 0x008800C6;      // S & D
inline constexpr DWORD SRCINVERT = 0x00660046;   // S ^ D
inline constexpr DWORD SRCERASE = 0x00440328;    // S & ~D
inline constexpr DWORD NOTSRCCOPY = 0x00330008;  // ~S
inline constexpr DWORD NOTSRCERASE = 0x001100A6; // ~(S | D)
inline constexpr DWORD MERGECOPY = 0x00C000CA;   // P & S
inline constexpr DWORD MERGEPAINT = 0x00BB0226;  // ~S | D
inline constexpr DWORD PATCOPY = 0x00F00021;     // P
inline constexpr DWORD PATPAINT = 0x00FB0A09;    // P | ~S | D
inline constexpr DWORD PATINVERT = 0x005A0049;   // P ^ D
inline constexpr DWORD DSTINVERT = 0x00550009;   // ~D
inline constexpr DWORD BLACKNESS = 0x00000042;   // 0
inline constexpr DWORD WHITENESS = 0x00FF0062;   // 1

// The truth table byte of a ternary operation.
constexpr uint8_t RopTable(DWORD rop) { return static_cast<uint8_t>(rop >> 16); }
// True when the operation reads the source.
constexpr bool RopUsesSource(DWORD rop) {
  const uint8_t t = RopTable(rop);
  return ((t >> 2) & 0x33) != (t & 0x33);
}

// A binary operation applied to 24-bit colour words (or single bits): the result of rop2 (1..16)
// for pen bits p and destination bits d. Values outside 1..16 behave as R2_NOP.
constexpr uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d) {
  if (rop2 < 1 || rop2 > 16) return d;
  const unsigned t = static_cast<unsigned>(rop2 - 1);
  uint32_t r = 0;
  if (t & 1u) r |= ~p & ~d;
  if (t & 2u) r |= ~p & d;
  if (t & 4u) r |= p & ~d;
  if (t & 8u) r |= p & d;
  return r;
}

// A ternary operation applied bitwise to pattern p, source s, destination d.
constexpr uint32_t ApplyRop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d) {
  const uint8_t t = RopTable(rop);
  uint32_t r = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!((t >> i) & 1u)) continue;
    const uint32_t pm = (i & 4u) ? p : ~p;
    const uint32_t sm = (i & 2u) ? s : ~s;
    const uint32_t dm = (i & 1u) ? d : ~d;
    r |= pm & sm & dm;
  }
  return r;
}

}  // namespace px::gdi

// OLE colours: a value with the high bit set names a system colour whose low bits
// index the table of gdi::GetSysColor (0x8000000F the button face); any other
// value is an RGB colour, red in the low byte.
#pragma once
#include <cstdint>

#include "gdi/Color.h"

namespace px::automation {

using OLE_COLOR = uint32_t;

constexpr bool IsSystemColor(OLE_COLOR c) { return (c & 0x80000000u) != 0; }

// A system colour as its RGB colour (an index outside the table gives 0, black);
// any other colour unchanged.
inline px::gdi::COLORREF TranslateColor(OLE_COLOR c) {
  if (!IsSystemColor(c)) return c;
  const uint32_t index = c & 0x7FFFFFFFu;
  return index < static_cast<uint32_t>(px::gdi::kSystemColorCount) ? px::gdi::GetSysColor(static_cast<int32_t>(index))
                                                                   : 0;
}

}  // namespace px::automation

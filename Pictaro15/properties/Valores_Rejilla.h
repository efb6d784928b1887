// Small value helpers shared by the property grids' fills and event handlers
// (internal to this library).
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "automation/Text.h"
#include "automation/Variant.h"
#include "page/Entidad.h"
#include "px15/Registros.h"

namespace pic {

// A row's value as text: "" for Missing, Null and Empty and for a value
// without a text.
inline std::u16string texto(const px::automation::Variant& v) {
  if (v.isMissing() || v.isNull() || v.isEmpty()) return {};
  try {
    return v.toText();
  } catch (const std::exception&) {
    return {};
  }
}

// The text without the spaces (U+0020 only) before and after it.
inline std::u16string_view sin_blancos(std::u16string_view t) {
  while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
  return t;
}

// A whole number in decimal digits, "-" first when negative.
inline std::u16string decimal(int64_t v) { return px::automation::Widen(std::to_string(v)); }

// Whether an entity belongs to an inserted symbol (not to the page itself).
inline bool es_miembro(const Entidad& e) { return e.Grupo < px15::Grupo_Propio; }

// The bound of a widget's positions ("Pos 1" to "Pos 4"), either sign.
inline constexpr int32_t kPosMax = 10000000;

}  // namespace pic

// Indexes keyed by views of texts held elsewhere, compared without case: a
// collection keys its entries by the entry's own key text instead of a copy,
// and is searched with any view, without building a key first.
#pragma once
#include <string_view>
#include <unordered_map>

#include "automation/Text.h"

namespace zkprop {

struct NoCaseViewHash : px::automation::NoCaseHash {
  using is_transparent = void;
};
struct NoCaseViewEqual : px::automation::NoCaseEqual {
  using is_transparent = void;
};

// The key views must stay valid while their entries are held: each points into
// the value's own text, which only the collection sets before indexing it.
template <class T>
using NoCaseViewIndex = std::unordered_map<std::u16string_view, T, NoCaseViewHash, NoCaseViewEqual>;

}  // namespace zkprop

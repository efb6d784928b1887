// The data values of a list's items, kept under the item's text. Texts are
// compared without case, so two items whose texts differ only in case share
// one entry. Look-ups are hashed: their cost does not grow with the count.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "automation/Text.h"
#include "automation/Variant.h"

namespace zk {

class ItemDataStore {
 public:
  // Stores the value under the text; false, and nothing stored, when the
  // text already has a value.
  bool add(std::u16string_view text, px::automation::Variant value);
  // The value under the text; null when there is none.
  const px::automation::Variant* find(std::u16string_view text) const;
  bool contains(std::u16string_view text) const { return find(text) != nullptr; }
  // Removes the value under the text; false when there was none.
  bool remove(std::u16string_view text);
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::u16string, px::automation::Variant, px::automation::NoCaseHash,
                     px::automation::NoCaseEqual>
      entries_;
};

}  // namespace zk

/*
 * Stores item values keyed by item text through a case-insensitive hashed map; adding to an
 * existing key fails, and lookups convert the text view first.
 */
#include "zklist/ItemDataStore.h"

namespace zk {

bool ItemDataStore::add(std::u16string_view text, px::automation::Variant value) {
  return entries_.try_emplace(std::u16string(text), std::move(value)).second;
}

const px::automation::Variant* ItemDataStore::find(std::u16string_view text) const {
  const auto it = entries_.find(std::u16string(text));
  return it == entries_.end() ? nullptr : &it->second;
}

bool ItemDataStore::remove(std::u16string_view text) { return entries_.erase(std::u16string(text)) > 0; }

}  // namespace zk

/*
 * Stores properties in an in-memory map and, while recording_ is set, logs each read and write
 * with its key and value. Writing a value equal to its default erases the key, so Contains reports
 * only non-default values.
 */
#include "automation/PropertyBag.h"

namespace px::automation {

Variant MemoryPropertyBag::ReadProperty(std::u16string_view key, const Variant& defaultValue) {
  const auto it = values_.find(std::u16string(key));
  Variant v = it == values_.end() ? defaultValue : it->second;
  // The logged value is the one returned, including a default.
  if (recording_) calls_.push_back({Call::Read, std::u16string(key), v});
  return v;
}

void MemoryPropertyBag::WriteProperty(std::u16string_view key, const Variant& value, const Variant& defaultValue) {
  if (recording_) calls_.push_back({Call::Write, std::u16string(key), value});
  const std::u16string k(key);
  if (IsSameValue(value, defaultValue)) {
    values_.erase(k);
    return;
  }
  values_.insert_or_assign(k, value);
}

bool MemoryPropertyBag::Contains(std::u16string_view key) const { return values_.count(std::u16string(key)) != 0; }

}  // namespace px::automation

/*
 * Stores the items in a vector with a parallel vector of their Add texts and a case-insensitive
 * set of the non-empty texts. Add uses the set to refuse duplicate keys, Remove uses the parallel
 * text to drop the right key, and ListModified is called after each Add and each Remove.
 */
#include "CListItems.h"

#include "automation/AutomationError.h"

namespace zkprop {

using namespace px::automation;

CListItemRef CListItems::Add(std::u16string text, Variant value) {
  // Empty texts are never keys, so any number of items may share an empty text.
  if (!text.empty() && keySet_.count(text)) Raise(err::DuplicateKey, u"ZkProp");
  auto item = std::make_shared<CListItem>();
  item->SetText(text);
  item->SetValue(std::move(value));
  if (!text.empty()) keySet_.insert(text);
  items_.push_back(item);
  keys_.push_back(std::move(text));
  if (ListModified) ListModified();
  return item;
}

CListItemRef CListItems::Item(int32_t index) const {
  if (index < 1 || index > Count()) Raise(err::SubscriptOutOfRange, u"ZkProp");
  return items_[static_cast<size_t>(index) - 1];
}

void CListItems::Remove(int32_t index) {
  if (index < 1 || index > Count()) Raise(err::SubscriptOutOfRange, u"ZkProp");
  // Index 1 is element 0; the item and its key are erased at the same offset so both vectors stay
  // in step.
  const auto at = static_cast<size_t>(index) - 1;
  if (!keys_[at].empty()) keySet_.erase(keys_[at]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
  if (ListModified) ListModified();
}

void CListItems::Clear() {
  items_.clear();
  keys_.clear();
  keySet_.clear();
}

}  // namespace zkprop

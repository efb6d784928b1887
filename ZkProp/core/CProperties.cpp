/*
 * Implements the property collection of one grid. AddProperty checks the value against the editor,
 * the trimmed user key and the derived internal key before it builds anything, then stores the
 * property in the ordered list and in both case-insensitive maps and tells the grid. Item reads a
 * number as a 1-based position and any other text as a user key, then as an internal key. Removal
 * takes the property out of the maps and the list and renumbers the properties after it.
 * Exceptions from the grid's handlers are swallowed, so the collection's state stands whatever a
 * handler does.
 */
#include "CProperties.h"

#include <exception>

#include "automation/AutomationError.h"
#include "automation/Numbers.h"

namespace zkprop {

using namespace px::automation;

namespace {
constexpr const char16_t* kAddSource = u"CProperties.Add";
}

CPropertyRef CProperties::Add(std::u16string_view name, const Variant& value, std::u16string_view category,
                              std::u16string_view key, const ObjectRef& source, bool autoUpdate, int32_t editorType) {
  // Add and Add2 differ only in the editor key; both add a top-level property (no parent) that is
  // not read-only.
  return AddProperty(nullptr, name, value, category, key, source, autoUpdate, editorType, u"", false);
}

CPropertyRef CProperties::Add2(std::u16string_view name, const Variant& value, std::u16string_view category,
                               std::u16string_view key, const ObjectRef& source, bool autoUpdate, int32_t editorType,
                               std::u16string_view editorKey) {
  return AddProperty(nullptr, name, value, category, key, source, autoUpdate, editorType, editorKey, false);
}

CPropertyRef CProperties::AddProperty(const CPropertyRef& parent, std::u16string_view name, const Variant& value,
                                      std::u16string_view category, std::u16string_view key, const ObjectRef& source,
                                      bool autoUpdate, int32_t editorType, std::u16string_view editorKey,
                                      bool readOnly) {
  // A Missing value (argument left out) skips the editor check, so a property can be added without
  // a value.
  if (!value.isMissing() && !Utils::IsValidEditorValue(value, editorType)) Raise(err::InvalidEditorValue, kAddSource);
  // Only the trimmed key is checked and stored: " a1 " is kept as "a1". A numeric key is refused
  // because Item reads numbers as positions and could never find it.
  std::u16string userKey(Trim(key));
  if (!userKey.empty() && IsNumeric(userKey)) Raise(err::InvalidKey, kAddSource);
  if (!userKey.empty() && userKeys_.count(std::u16string_view(userKey))) Raise(err::PropertyKeyPresent, kAddSource);
  // Prefix plus "_" plus name: category "Font" and name "Size" give "Font_Size"; a child of that
  // property named "Bold" gives "Font_Size_Bold".
  const std::u16string_view prefix = parent ? std::u16string_view(parent->InternalKey()) : category;
  std::u16string internalKey;
  internalKey.reserve(prefix.size() + 1 + name.size());
  internalKey.append(prefix).append(u"_").append(name);
  if (byInternalKey_.count(std::u16string_view(internalKey))) Raise(err::NamePresentInCategory, kAddSource);
  // Every check above runs first, so a bad argument raises even when the grid is gone; without a
  // grid nothing is created.
  if (!owner_.get()) return nullptr;

  auto property = std::make_shared<CProperty>();
  property->init(owner_, std::u16string(name), value, source, autoUpdate, editorType, readOnly);
  if (!userKey.empty()) {
    // The key is moved into the property first because the map keeps a view of the property's own
    // text, not of this local.
    property->SetKey(std::move(userKey));
    userKeys_.emplace(property->Key(), property);
  }
  property->SetCategory(std::u16string(category));
  property->SetInternalKey(std::move(internalKey));
  // Equals its 1-based position once push_back runs.
  property->SetIndex(Count() + 1);
  property->SetEditorKey(std::u16string(editorKey));
  list_.push_back(property);
  byInternalKey_.emplace(property->InternalKey(), property);

  if (GridOwner* owner = owner_.get()) {
    try {
      owner->PropertyAddedEx(property, parent);
    } catch (const std::exception&) {
      // The add stands whatever a handler does.
    }
  }
  return property;
}

CPropertyRef CProperties::Item(const Variant& indexOrKey) const {
  // An empty collection gives null before any range check, even for a number.
  if (list_.empty()) return nullptr;
  if (IsNumeric(indexOrKey) && !indexOrKey.isEmpty()) {
    // Rounded half to even: 2.5 selects 2 and 3.5 selects 4.
    const double position = RoundHalfEven(indexOrKey.toDouble());
    if (!(position >= 1 && position <= static_cast<double>(Count()))) Raise(err::SubscriptOutOfRange, u"ZkProp");
    return list_[static_cast<size_t>(position) - 1];
  }
  const std::u16string text = indexOrKey.toText();
  // User keys are searched first, so a user key that equals another property's internal key wins.
  if (const auto it = userKeys_.find(std::u16string_view(text)); it != userKeys_.end()) return it->second;
  return ItemByInternalKey(text);
}

CPropertyRef CProperties::ItemByInternalKey(std::u16string_view internalKey) const {
  const auto it = byInternalKey_.find(internalKey);
  return it == byInternalKey_.end() ? nullptr : it->second;
}

void CProperties::Remove(const Variant& indexOrKey) {
  if (const CPropertyRef p = Item(indexOrKey)) RemoveProperty(p->InternalKey());
}

void CProperties::RemoveProperty(std::u16string_view internalKey) {
  const CPropertyRef property = ItemByInternalKey(internalKey);
  if (!property) return;
  // Erased while the property still holds the text the map's view points at.
  byInternalKey_.erase(std::u16string_view(property->InternalKey()));
  // The stored Index is tried first; when it is stale, a linear search finds the slot.
  size_t at = static_cast<size_t>(property->Index()) - 1;
  if (at >= list_.size() || list_[at] != property) {
    at = 0;
    while (at < list_.size() && list_[at] != property) ++at;
  }
  if (at < list_.size()) list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(at));
  if (!property->Key().empty()) userKeys_.erase(std::u16string_view(property->Key()));
  // Removing index 2 of 4 renumbers the old 3 and 4 as 2 and 3; when the property was not in the
  // list, at equals the size and nothing is renumbered.
  Renumber(static_cast<int32_t>(at) + 1);
  if (GridOwner* owner = owner_.get()) {
    try {
      owner->PropertyDeleted(property);
    } catch (const std::exception&) {
    }
  }
}

void CProperties::Renumber(int32_t fromIndex) {
  // A fromIndex of 0 or 1 both start at the first property.
  for (size_t i = fromIndex > 1 ? static_cast<size_t>(fromIndex) - 1 : 0; i < list_.size(); ++i)
    list_[i]->SetIndex(static_cast<int32_t>(i) + 1);
}

Variant CProperties::Clear() {
  // Take the properties out first: a handler may refill the collection.
  std::vector<CPropertyRef> removed;
  // The swapped-out vector keeps the properties alive until the handler has returned.
  removed.swap(list_);
  byInternalKey_.clear();
  userKeys_.clear();
  if (GridOwner* owner = owner_.get()) {
    try {
      owner->PropertiesCleared();
    } catch (const std::exception&) {
    }
  }
  // Always an Empty variant.
  return Variant();
}

}  // namespace zkprop

// The properties one grid shows, in order of addition, keyed by internal key
// (category "_" name, or parent's internal key "_" name) and by the optional user
// key, both without case. Every change is announced to the owning grid.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CProperty.h"
#include "GridOwner.h"
#include "NoCaseKeys.h"

namespace zkprop {

class CProperties {
 public:
  // Binds the collection to its grid; an unbound collection accepts no property.
  void init(WeakLink<GridOwner> owner) { owner_ = std::move(owner); }

  // Adds a property. Errors (source "CProperties.Add"): 0x8004000A a value the
  // editor refuses, 0x80040003 a numeric user key, 0x80040005 a user key in use,
  // 0x80040006 a name already in the category. Null when the grid is gone.
  CPropertyRef Add(std::u16string_view name, const Variant& value = Variant::Missing(),
                   std::u16string_view category = u"", std::u16string_view key = u"",
                   const px::automation::ObjectRef& source = nullptr, bool autoUpdate = true,
                   int32_t editorType = zkTextEditor);
  CPropertyRef Add2(std::u16string_view name, const Variant& value = Variant::Missing(),
                    std::u16string_view category = u"", std::u16string_view key = u"",
                    const px::automation::ObjectRef& source = nullptr, bool autoUpdate = true,
                    int32_t editorType = zkTextEditor, std::u16string_view editorKey = u"");
  CPropertyRef AddProperty(const CPropertyRef& parent, std::u16string_view name, const Variant& value,
                           std::u16string_view category, std::u16string_view key,
                           const px::automation::ObjectRef& source, bool autoUpdate, int32_t editorType,
                           std::u16string_view editorKey, bool readOnly);

  // A number (or numeric text) is a 1-based position (error 9 outside); other
  // text a user key, then an internal key; null when none matches.
  CPropertyRef Item(const Variant& indexOrKey) const;
  int32_t Count() const { return static_cast<int32_t>(list_.size()); }
  // Empties the collection and raises PropertiesCleared only.
  Variant Clear();
  void Remove(const Variant& indexOrKey);

  // The property of an internal key; null when none.
  CPropertyRef ItemByInternalKey(std::u16string_view internalKey) const;
  // Removes the property of an internal key (nothing when none) and raises PropertyDeleted.
  void RemoveProperty(std::u16string_view internalKey);
  // Index of every property from the position on = its position.
  void Renumber(int32_t fromIndex);

  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

 private:
  // Both indexes are keyed by views of the property's own key texts (its
  // internal key, its user key), which only the collection sets: a row's keys
  // are stored once however long the path of its parents.
  using KeyMap = NoCaseViewIndex<CPropertyRef>;
  WeakLink<GridOwner> owner_;
  std::vector<CPropertyRef> list_;
  KeyMap byInternalKey_;
  KeyMap userKeys_;
};

}  // namespace zkprop

// The text/value pairs a property offers in the list editor, 1-based, in order of
// addition. A non-empty text is the item's key (without case) from its Add on.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "automation/Text.h"
#include "automation/Variant.h"

namespace zkprop {

class CListItem {
 public:
  const px::automation::Variant& Value() const { return value_; }
  void SetValue(px::automation::Variant v) { value_ = std::move(v); }
  const std::u16string& Text() const { return text_; }
  void SetText(std::u16string text) { text_ = std::move(text); }

 private:
  std::u16string text_;
  px::automation::Variant value_;
};

using CListItemRef = std::shared_ptr<CListItem>;

class CListItems {
 public:
  // Throws 457 when another item already has the text as its key.
  CListItemRef Add(std::u16string text, px::automation::Variant value);
  // 1-based; error 9 outside 1 .. Count.
  CListItemRef Item(int32_t index) const;
  void Remove(int32_t index);
  void Clear();  // raises no ListModified
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Raised after each Add and Remove.
  std::function<void()> ListModified;

 private:
  std::vector<CListItemRef> items_;
  std::vector<std::u16string> keys_;  // per item: the text given to Add
  std::unordered_set<std::u16string, px::automation::NoCaseHash, px::automation::NoCaseEqual> keySet_;
};

}  // namespace zkprop

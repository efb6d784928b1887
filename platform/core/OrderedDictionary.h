// A dictionary that keeps its keys in the order they were added (a std::map
// sorts them): add, exists, item, the keys in order, remove all. Keys compare
// exactly (case-sensitive). Lookups are by a hash index beside the ordered
// entries. Header only.
#pragma once
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace px {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class OrderedDictionary {
 public:
  struct Entry {
    Key key;
    Value item;
  };

  // Adds `key` → `item` at the end; false (and nothing changed) when the key
  // is there already.
  bool add(const Key& key, Value item) {
    if (index_.count(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.push_back(Entry{key, std::move(item)});
    return true;
  }
  bool exists(const Key& key) const { return index_.count(key) != 0; }
  // The item of `key`, or null.
  const Value* item(const Key& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].item;
  }
  Value* item(const Key& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].item;
  }
  void remove_all() {
    entries_.clear();
    index_.clear();
  }
  size_t count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The entries in the order they were added.
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Key> keys() const {
    std::vector<Key> r;
    r.reserve(entries_.size());
    for (const Entry& e : entries_) r.push_back(e.key);
    return r;
  }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<Key, size_t, Hash> index_;
};

}  // namespace px

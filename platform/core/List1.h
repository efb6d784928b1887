// A list indexed from 1 with a count, whose element 0 always exists and stays
// value-initialised (zero). Documents, selections and record arrays handed to
// the codec libraries are kept this way, so `data() + 1` is the first element
// and the elements are contiguous.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace px {

template <typename T>
class List1 {
 public:
  List1() : items_(1) {}

  // Number of elements (element 0 not counted).
  int32_t count() const { return static_cast<int32_t>(items_.size() - 1); }
  bool empty() const { return items_.size() == 1; }

  // 1-based access; index 0 reads the zero element.
  T& operator[](int32_t i) {
    assert(i >= 0 && i <= count());
    return items_[static_cast<size_t>(i)];
  }
  const T& operator[](int32_t i) const {
    assert(i >= 0 && i <= count());
    return items_[static_cast<size_t>(i)];
  }
  bool valid(int32_t i) const { return i >= 1 && i <= count(); }

  // Appends and returns the new element's index.
  int32_t add(const T& v) {
    items_.push_back(v);
    return count();
  }
  // Inserts before index i (1..count+1).
  void insert(int32_t i, const T& v) {
    assert(i >= 1 && i <= count() + 1);
    items_.insert(items_.begin() + i, v);
  }
  // Removes element i, closing the gap.
  void remove(int32_t i) {
    assert(valid(i));
    items_.erase(items_.begin() + i);
  }
  // Sets the count, value-initialising new elements.
  void resize(int32_t n) { items_.resize(static_cast<size_t>(n < 0 ? 0 : n) + 1); }
  void clear() { items_.resize(1); }
  void reserve(int32_t n) { items_.reserve(static_cast<size_t>(n) + 1); }

  // Element 0; elements 1..count follow contiguously.
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  T* first() { return items_.data() + 1; }
  const T* first() const { return items_.data() + 1; }

  // Iteration over elements 1..count.
  T* begin() { return first(); }
  T* end() { return items_.data() + items_.size(); }
  const T* begin() const { return first(); }
  const T* end() const { return items_.data() + items_.size(); }

  bool operator==(const List1&) const = default;

 private:
  std::vector<T> items_;
};

}  // namespace px

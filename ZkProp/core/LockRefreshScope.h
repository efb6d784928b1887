// Sets a grid's LockRefresh for a scope and puts the value it had back when the
// scope ends, also on an error.
#pragma once
#include <exception>

#include "PropertyGridCore.h"

namespace zkprop {

class LockRefreshScope {
 public:
  explicit LockRefreshScope(PropertyGridCore& grid) : grid_(grid), before_(grid.LockRefresh()) {
    grid_.LetLockRefresh(true);
  }
  ~LockRefreshScope() {
    try {
      grid_.LetLockRefresh(before_);
    } catch (const std::exception&) {
    }
  }
  LockRefreshScope(const LockRefreshScope&) = delete;
  LockRefreshScope& operator=(const LockRefreshScope&) = delete;

 private:
  PropertyGridCore& grid_;
  bool before_;
};

}  // namespace zkprop

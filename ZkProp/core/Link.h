// Non-owning links that read as "gone" once their target is destroyed.
//
// A target keeps a LinkAnchor; holders keep WeakLinks made from it. The target
// cuts the anchor first thing in its destructor, so no holder ever reaches a
// half-destroyed object.
#pragma once
#include <memory>

namespace zkprop {

template <class T>
class WeakLink {
 public:
  WeakLink() = default;
  explicit WeakLink(std::weak_ptr<T* const> p) : p_(std::move(p)) {}
  // The target, or null when there is none or it is gone. Valid for one call.
  T* get() const {
    auto s = p_.lock();
    return s ? *s : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<T* const> p_;
};

template <class T>
class LinkAnchor {
 public:
  explicit LinkAnchor(T* self) : p_(std::make_shared<T* const>(self)) {}
  LinkAnchor(const LinkAnchor&) = delete;
  LinkAnchor& operator=(const LinkAnchor&) = delete;
  WeakLink<T> link() const { return WeakLink<T>(std::weak_ptr<T* const>(p_)); }
  // Every link made so far reads as gone from now on.
  void cut() { p_.reset(); }

 private:
  std::shared_ptr<T* const> p_;
};

}  // namespace zkprop

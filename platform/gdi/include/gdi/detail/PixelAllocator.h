// Storage of bitmap pixels: 64-byte aligned blocks whose elements are left
// uninitialised by resize(), because Bitmap fills them itself and clearing a
// large block first would touch every page twice.
#pragma once
#include <cstddef>
#include <new>
#include <utility>

namespace px::gdi::detail {

// A block of at least `bytes` bytes, 64-byte aligned; throws std::bad_alloc.
void* AcquirePixels(size_t bytes);
// Gives back a block from AcquirePixels.
void ReleasePixels(void* block) noexcept;

template <typename T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / 2 / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AcquirePixels(n * sizeof(T)));
  }
  void deallocate(T* p, size_t) noexcept { ReleasePixels(p); }

  // Value-initialisation is default-initialisation: new elements are not cleared.
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const PixelAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace px::gdi::detail

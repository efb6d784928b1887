/*
 * Hands out 64-byte-aligned pixel blocks; a zero-byte request gets one byte, and blocks must go
 * back through ReleasePixels.
 */
#include "gdi/detail/PixelAllocator.h"

namespace px::gdi::detail {

namespace {
constexpr std::align_val_t kAlign{64};
}  // namespace

void* AcquirePixels(size_t bytes) { return ::operator new(bytes == 0 ? 1 : bytes, kAlign); }

void ReleasePixels(void* block) noexcept {
  if (block) ::operator delete(block, kAlign);
}

}  // namespace px::gdi::detail

#include "gdi/detail/PixelAllocator.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace px::gdi::detail {

namespace {

// Each block starts with a header holding its capacity; the pixels follow, 64-byte aligned.
constexpr size_t kAlign = 64;
constexpr size_t kHeader = 64;
// Blocks below this size come cheaply from the heap and are not kept.
constexpr size_t kMinKept = size_t{64} << 10;
// What one thread keeps at most.
constexpr size_t kMaxKeptBlocks = 8;
constexpr size_t kMaxKeptBytes = size_t{32} << 20;

struct Block {
  std::byte* raw = nullptr;
  size_t capacity = 0;
};

std::byte* NewBlock(size_t capacity) {
  auto* raw = static_cast<std::byte*>(::operator new(kHeader + capacity, std::align_val_t{kAlign}));
  std::memcpy(raw, &capacity, sizeof capacity);
  ASAN_POISON_MEMORY_REGION(raw, kHeader);  // the header is not part of the pixels
  return raw;
}

void FreeBlock(std::byte* raw) { ::operator delete(raw, std::align_val_t{kAlign}); }

size_t CapacityOf(std::byte* raw) {
  ASAN_UNPOISON_MEMORY_REGION(raw, kHeader);
  size_t capacity;
  std::memcpy(&capacity, raw, sizeof capacity);
  ASAN_POISON_MEMORY_REGION(raw, kHeader);
  return capacity;
}

// The blocks a thread released, oldest first, waiting for its next bitmaps.
// Kept blocks are poisoned for the address sanitizer until they are handed out again.
struct PixelCache {
  std::array<Block, kMaxKeptBlocks> blocks{};
  size_t count = 0;
  size_t bytes = 0;

  PixelCache() = default;
  PixelCache(const PixelCache&) = delete;
  PixelCache& operator=(const PixelCache&) = delete;
  ~PixelCache();

  // The smallest kept block of at least `bytes` and at most twice that, taken out; null when none fits.
  std::byte* Take(size_t wanted) {
    size_t best = count;
    for (size_t i = 0; i < count; ++i) {
      const size_t c = blocks[i].capacity;
      if (c >= wanted && c / 2 <= wanted && (best == count || c < blocks[best].capacity)) best = i;
    }
    if (best == count) return nullptr;
    const Block b = blocks[best];
    for (size_t i = best; i + 1 < count; ++i) blocks[i] = blocks[i + 1];
    --count;
    bytes -= b.capacity;
    ASAN_UNPOISON_MEMORY_REGION(b.raw + kHeader, b.capacity);
    return b.raw;
  }

  // Keeps the block, dropping the oldest ones beyond the bounds.
  void Keep(std::byte* raw, size_t capacity) {
    while (count > 0 && (count == kMaxKeptBlocks || bytes + capacity > kMaxKeptBytes)) {
      FreeBlock(blocks[0].raw);
      bytes -= blocks[0].capacity;
      for (size_t i = 0; i + 1 < count; ++i) blocks[i] = blocks[i + 1];
      --count;
    }
    ASAN_POISON_MEMORY_REGION(raw + kHeader, capacity);
    blocks[count++] = {raw, capacity};
    bytes += capacity;
  }
};

// Set when this thread's cache is gone (thread exit): blocks released later go straight back.
thread_local bool cacheGone = false;
thread_local PixelCache cache;

PixelCache::~PixelCache() {
  for (size_t i = 0; i < count; ++i) FreeBlock(blocks[i].raw);
  count = 0;
  cacheGone = true;
}

}  // namespace

void* AcquirePixels(size_t bytes) {
  if (bytes >= kMinKept && bytes <= kMaxKeptBytes && !cacheGone) {
    if (std::byte* raw = cache.Take(bytes)) return raw + kHeader;
  }
  return NewBlock(bytes) + kHeader;
}

void ReleasePixels(void* block) noexcept {
  if (!block) return;
  std::byte* raw = static_cast<std::byte*>(block) - kHeader;
  const size_t capacity = CapacityOf(raw);
  if (capacity < kMinKept || capacity > kMaxKeptBytes || cacheGone) {
    FreeBlock(raw);
    return;
  }
  cache.Keep(raw, capacity);
}

}  // namespace px::gdi::detail

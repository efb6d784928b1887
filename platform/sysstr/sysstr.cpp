#include "sysstr.h"

#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// A handle is (generation << kIndexBits) | (slot index + 1). The generation of
// a slot changes each time it is freed, so a stale handle never reaches the
// string that reuses its slot.
constexpr uint32_t kIndexBits = 24;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kMaxSlots = kIndexMask;  // index + 1 must fit the mask
constexpr uint32_t kGenerations = 1u << (32 - kIndexBits);

struct Slot {
  std::u16string text;
  uint32_t generation = 1;
  bool live = false;
};

struct Table {
  std::mutex lock;
  std::deque<Slot> slots;  // a deque keeps element addresses stable as it grows
  std::vector<uint32_t> free_slots;
  uint32_t live = 0;

  Slot* find(uint32_t handle) {
    const uint32_t index = handle & kIndexMask;
    if (index == 0 || index > slots.size()) return nullptr;
    Slot& s = slots[index - 1];
    if (!s.live || s.generation != (handle >> kIndexBits)) return nullptr;
    return &s;
  }
};

Table& table() {
  static Table* t = new Table;  // never destroyed: strings may be freed during exit
  return *t;
}

}  // namespace

extern "C" uint32_t sysstr_alloc(const char16_t* chars, uint32_t length) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  try {
    uint32_t index;
    if (!t.free_slots.empty()) {
      index = t.free_slots.back();
      t.free_slots.pop_back();
    } else {
      if (t.slots.size() >= kMaxSlots) return 0;
      t.slots.emplace_back();
      index = static_cast<uint32_t>(t.slots.size());
    }
    Slot& s = t.slots[index - 1];
    if (length > 0 && chars)
      s.text.assign(chars, length);
    else
      s.text.clear();
    s.live = true;
    ++t.live;
    return (s.generation << kIndexBits) | index;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

extern "C" void sysstr_free(uint32_t handle) {
  if (handle == 0) return;
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  Slot* s = t.find(handle);
  if (!s) return;
  s->live = false;
  std::u16string().swap(s->text);
  s->generation = (s->generation + 1) % kGenerations;
  if (s->generation == 0) s->generation = 1;  // a handle is never 0
  t.free_slots.push_back(handle & kIndexMask);
  --t.live;
}

extern "C" uint32_t sysstr_length(uint32_t handle) {
  if (handle == 0) return 0;
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  Slot* s = t.find(handle);
  return s ? static_cast<uint32_t>(s->text.size()) : 0;
}

extern "C" const char16_t* sysstr_chars(uint32_t handle) {
  if (handle == 0) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  Slot* s = t.find(handle);
  return s ? s->text.c_str() : nullptr;
}

extern "C" uint32_t sysstr_live_count(void) {
  Table& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.live;
}

// RAII owner of one system string handle, and conversions for C++ code.
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "sysstr.h"

namespace px {

// Copies of the text behind a handle (empty for 0 or a freed handle).
inline std::u16string sysstr_text(uint32_t handle) {
  const char16_t* p = sysstr_chars(handle);
  return p ? std::u16string(p, sysstr_length(handle)) : std::u16string();
}

inline uint32_t sysstr_make(std::u16string_view text) {
  return sysstr_alloc(text.data(), static_cast<uint32_t>(text.size()));
}

// Owns a handle and frees it when destroyed. Movable, not copyable.
class SysString {
 public:
  SysString() = default;
  explicit SysString(std::u16string_view text) : handle_(sysstr_make(text)) {}
  static SysString adopt(uint32_t handle) {
    SysString s;
    s.handle_ = handle;
    return s;
  }
  SysString(SysString&& other) noexcept : handle_(std::exchange(other.handle_, 0)) {}
  SysString& operator=(SysString&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, 0));
    return *this;
  }
  SysString(const SysString&) = delete;
  SysString& operator=(const SysString&) = delete;
  ~SysString() { sysstr_free(handle_); }

  uint32_t get() const { return handle_; }
  // Gives up ownership; the caller frees the handle.
  uint32_t release() { return std::exchange(handle_, 0); }
  void reset(uint32_t handle = 0) {
    if (handle != handle_) sysstr_free(handle_);
    handle_ = handle;
  }
  bool is_null() const { return handle_ == 0; }
  std::u16string text() const { return sysstr_text(handle_); }

 private:
  uint32_t handle_ = 0;
};

}  // namespace px

// The host form's saved properties of a control: values by key, keys without case.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/Text.h"
#include "automation/Variant.h"

namespace px::automation {

class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  // The stored value of the key, or defaultValue when none is stored.
  virtual Variant ReadProperty(std::u16string_view key, const Variant& defaultValue) = 0;
  // Stores the value; a value equal to its default (IsSameValue) is not stored,
  // and an earlier value of the key is dropped, so reading gives the default.
  virtual void WriteProperty(std::u16string_view key, const Variant& value, const Variant& defaultValue) = 0;
};

// A property bag in memory. With recording on, every read and write is logged in
// order, for tests.
class MemoryPropertyBag : public PropertyBag {
 public:
  struct Call {
    enum Kind { Read, Write } kind;
    std::u16string key;
    Variant value;  // the value read or written
  };

  Variant ReadProperty(std::u16string_view key, const Variant& defaultValue) override;
  void WriteProperty(std::u16string_view key, const Variant& value, const Variant& defaultValue) override;

  bool Contains(std::u16string_view key) const;
  size_t Count() const { return values_.size(); }
  void Clear() { values_.clear(); }

  void SetRecording(bool on) { recording_ = on; }
  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  std::unordered_map<std::u16string, Variant, NoCaseHash, NoCaseEqual> values_;
  bool recording_ = false;
  std::vector<Call> calls_;
};

}  // namespace px::automation

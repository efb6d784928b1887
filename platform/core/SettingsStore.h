// A small settings store kept as an INI file: one section of "Name=value"
// lines in UTF-8, with a fixed set of value names. The file is read once and
// written whole; a write goes through write_file_atomic, so a failure leaves
// the old file as it was.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace px {

class SettingsStore {
 public:
  // `section` is the one section read and written; `names` are the value
  // names kept, in the order they are written. Names match without regard
  // to ASCII case.
  SettingsStore(std::string section, std::vector<std::string> names);

  // Replaces the values by those of the file text: lines of the section whose
  // name is one of the value names; every other line is ignored. Lines end
  // with LF or CR LF; a UTF-8 byte order mark is skipped; the last of
  // repeated names wins.
  void parse(std::string_view text);
  // Reads the file; false (and no values) when it is missing or unreadable.
  bool load(const std::filesystem::path& file);

  // The value stored under a name, or nothing.
  std::optional<std::string> get(std::string_view name) const;
  // Stores a value. A name outside the set, or a value holding a line break
  // (which the file cannot keep), stores nothing and gives false; in the
  // second case the name's old value is dropped, so the next start takes the
  // default rather than a stale value.
  bool set(std::string_view name, std::string_view value);
  void erase(std::string_view name);

  // The file text: the section header, then one line per stored value in the
  // order of the names.
  std::string serialize() const;
  // Writes the file atomically, creating its folder when missing.
  bool save(const std::filesystem::path& file) const;

  // $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute.
  static std::filesystem::path config_home();

 private:
  const std::string* canonical(std::string_view name) const;

  std::string section_;
  std::vector<std::string> names_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace px

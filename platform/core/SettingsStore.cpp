/*
 * Keeps the values of one INI section in a map keyed by the canonical spelling from `names_`, so
 * every lookup through canonical() finds a value whatever ASCII case the caller or the file used.
 * parse fills the map from text, and load reads a file and hands its bytes to parse. get, set and
 * erase work on the map; serialize writes it back in the order of the names, and save writes that
 * text. config_home picks the base folder a caller can put the file under.
 */
#include "SettingsStore.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "AtomicFile.h"

namespace px {

namespace {

// Folds only ASCII A to Z, so the bytes of UTF-8 letters must match exactly: "Zoom" matches
// "ZOOM", but "Zoom" and "Zoom " differ.
bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Strips spaces and tabs at both ends only; any other whitespace stays.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

SettingsStore::SettingsStore(std::string section, std::vector<std::string> names)
    : section_(std::move(section)), names_(std::move(names)) {}

// A linear search; the pointer it returns points into `names_`, which no shown method changes
// after construction.
const std::string* SettingsStore::canonical(std::string_view name) const {
  for (const auto& n : names_)
    if (equal_nocase(n, name)) return &n;
  return nullptr;
}

void SettingsStore::parse(std::string_view text) {
  values_.clear();
  // A UTF-8 byte order mark at the very start is dropped before the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool inside = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a final LF still counts: npos takes the rest of the text and ends the
    // loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view t = trim(line);
    // A header switches the state: "[ view ]" opens the section (trimmed inside the brackets, case
    // ignored), while any other header, or one without a closing bracket, closes it.
    if (!t.empty() && t.front() == '[') {
      inside = t.back() == ']' && equal_nocase(trim(t.substr(1, t.size() - 2)), section_);
      continue;
    }
    if (!inside) continue;
    // The name is trimmed but the value after the first '=' is kept as written, spaces included:
    // "a = b=c" stores " b=c".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string* name = canonical(trim(line.substr(0, eq)));
    if (!name) continue;
    const std::string_view value = line.substr(eq + 1);
    if (value.find('\r') != std::string_view::npos) continue;  // a lone CR: not a value we wrote
    // A repeated name overwrites the earlier value, so the last one wins.
    values_[*name] = std::string(value);
  }
}

bool SettingsStore::load(const std::filesystem::path& file) {
  // Cleared first, so a failed load leaves no values from before.
  values_.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  // An empty file still parses as no values and gives true; only a read error on the stream fails.
  if (in.bad()) return false;
  parse(s.str());
  return true;
}

std::optional<std::string> SettingsStore::get(std::string_view name) const {
  const std::string* n = canonical(name);
  if (!n) return std::nullopt;
  const auto it = values_.find(*n);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool SettingsStore::set(std::string_view name, std::string_view value) {
  const std::string* n = canonical(name);
  if (!n) return false;
  // A CR or LF would start another line in the file, so the value is refused and the old one
  // dropped.
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    values_.erase(*n);
    return false;
  }
  values_[*n] = std::string(value);
  return true;
}

void SettingsStore::erase(std::string_view name) {
  if (const std::string* n = canonical(name)) values_.erase(*n);
}

std::string SettingsStore::serialize() const {
  // The header is written even when no values are stored.
  std::string out = "[" + section_ + "]\n";
  for (const auto& n : names_) {
    const auto it = values_.find(n);
    if (it != values_.end()) out += n + "=" + it->second + "\n";
  }
  return out;
}

bool SettingsStore::save(const std::filesystem::path& file) const {
  std::error_code ec;
  // Errors from create_directories are ignored; write_file_atomic then reports the failure.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return write_file_atomic(file.string(), serialize());
}

std::filesystem::path SettingsStore::config_home() {
  // An empty or relative XDG_CONFIG_HOME is ignored; without HOME the result is "/.config".
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/") / ".config";
}

}  // namespace px

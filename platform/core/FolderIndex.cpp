/*
 * Finds a file a document names in a folder. The exact spelling is checked first with lstat; if
 * that fails, the spellings on disk that share its case-folded key are tried. The folded names of
 * each folder live in FolderIndex::folders_ and are read again only when the folder's modification
 * time changes. found_entry accepts regular files, and accepts links only when regular_inside
 * shows that their canonical target lies under the folder's canonical path. That path is worked
 * out lazily, so a plain hit on the exact name never reads the folder.
 */
#include "FolderIndex.h"

#include <sys/stat.h>

#include <system_error>

#include "Cp1252.h"
#include "UpperCase.h"

namespace px {

namespace fs = std::filesystem;

namespace {

// These rules turn away names that would step out of the folder or cut the C string passed to
// lstat.
bool name_allowed(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

fs::path folder_or_dot(const fs::path& folder) { return folder.empty() ? fs::path(".") : folder; }

// An empty result on error makes found_entry turn away every link in that folder.
fs::path canonical_of(const fs::path& folder) {
  std::error_code ec;
  fs::path c = fs::canonical(folder_or_dot(folder), ec);
  return ec ? fs::path() : c;
}

// The entry when it counts as found: `canonical` is computed on demand, only
// for links.
template <class Canonical>
bool found_entry(const fs::path& entry, Canonical&& canonical) {
  struct stat l {};
  // lstat does not follow links, so a link is told apart from the file it points to. Directories,
  // devices and other entries that are neither kind are not found.
  if (::lstat(entry.c_str(), &l) != 0) return false;
  if (S_ISREG(l.st_mode)) return true;
  if (!S_ISLNK(l.st_mode)) return false;
  const fs::path& folder = canonical();
  return !folder.empty() && regular_inside(entry, folder);
}

}  // namespace

std::string fold_name(std::string_view name) {
  bool ascii = true;
  for (const char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii) {
    // If the UTF-8 does not survive a round trip, it was invalid and gets the ASCII fold only. For
    // example, "ab\xFF" folds to "AB\xFF".
    const std::u16string u = utf8_to_utf16(name);
    if (utf16_to_utf8(u) == name) return utf16_to_utf8(upper_case(u));
  }
  std::string r(name);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

bool regular_inside(const fs::path& entry, const fs::path& folder_canonical) {
  std::error_code ec;
  const fs::path target = fs::canonical(entry, ec);
  if (ec || !fs::is_regular_file(target, ec)) return false;
  const std::string& t = target.native();
  std::string f = folder_canonical.native();
  if (f.empty()) return false;
  // The trailing slash keeps "/a/bc/x" from counting as inside "/a/b". The size test turns away
  // the folder itself.
  if (f.back() != '/') f += '/';
  return t.size() > f.size() && t.compare(0, f.size(), f) == 0;
}

FolderIndex::Folder& FolderIndex::index_of(const fs::path& folder) {
  // operator[] adds an empty entry on first use, and a failed stat resets it to invalid, so the
  // next call reads the folder again.
  Folder& f = folders_[folder];
  struct stat s {};
  const fs::path dir = folder_or_dot(folder);
  if (::stat(dir.c_str(), &s) != 0) {
    f = Folder{};
    return f;
  }
  // A cached index is kept only while the modification time matches to the nanosecond.
  if (f.valid && f.mtime_sec == s.st_mtim.tv_sec && f.mtime_nsec == s.st_mtim.tv_nsec) return f;
  f = Folder{};
  f.valid = true;
  f.mtime_sec = s.st_mtim.tv_sec;
  f.mtime_nsec = s.st_mtim.tv_nsec;
  f.canonical = canonical_of(folder);
  ++reads_;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().native();
    // One folded key can hold several spellings, for example "a.png" and "A.PNG".
    f.names[fold_name(n)].push_back(std::move(n));
  }
  return f;
}

std::optional<fs::path> FolderIndex::find(const fs::path& folder, std::string_view name) {
  if (!name_allowed(name)) return std::nullopt;
  const fs::path exact = folder / fs::path(std::string(name));
  std::optional<fs::path> canonical;
  // The folder is indexed only if the exact name turns out to be a link.
  auto lazy = [&]() -> const fs::path& {
    if (!canonical) canonical = index_of(folder).canonical;
    return *canonical;
  };
  if (found_entry(exact, lazy)) return exact;
  Folder& f = index_of(folder);
  const auto it = f.names.find(fold_name(name));
  if (it == f.names.end()) return std::nullopt;
  for (const std::string& n : it->second) {
    if (n == name) continue;  // tried above
    fs::path p = folder / fs::path(n);
    if (found_entry(p, [&]() -> const fs::path& { return f.canonical; })) return p;
  }
  return std::nullopt;
}

// Each call uses a new index, so every miss on the exact name reads the folder.
std::optional<fs::path> find_in_folder(const fs::path& folder, std::string_view name) {
  FolderIndex index;
  return index.find(folder, name);
}

}  // namespace px

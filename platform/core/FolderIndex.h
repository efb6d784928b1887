// Finding the files a document names in its own folder (symbols, images, the
// texts file): the exact name first, then the same name in any letter case
// (names compared upper-cased by px::upper_case). Only regular files are found, and an entry that is a symbolic link
// only when its target lies inside the folder, so a document never makes the
// program read a file outside its folder.
//
// `FolderIndex` reads each folder once into a case-folded index and keeps it
// while the folder's modification time stays the same: an operation that looks
// up many names (a redraw, a packing run, a document read) reads the folder
// once instead of once per name not found under its exact spelling.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace px {

// The key names are compared by: a UTF-8 name upper-cased (px::upper_case);
// a name that is no valid UTF-8 with its ASCII letters upper-cased only.
std::string fold_name(std::string_view name);

// Whether `entry` (a path in `folder`) resolves to a regular file that lies
// inside `folder` (`folder_canonical`: the folder's canonical path). A plain
// regular file is inside; a link is followed and its target's canonical path
// must start with the folder's.
bool regular_inside(const std::filesystem::path& entry, const std::filesystem::path& folder_canonical);

class FolderIndex {
 public:
  // The regular file `name` in `folder`, as it is spelled on disk, or nothing.
  // A name holding "/" or NUL, an empty name, "." and ".." are never found.
  std::optional<std::filesystem::path> find(const std::filesystem::path& folder, std::string_view name);

  // Forgets every folder read.
  void clear() { folders_.clear(); }

  // How many times a folder was read whole (for tests and benchmarks).
  int64_t reads() const { return reads_; }

 private:
  struct Folder {
    bool valid = false;
    int64_t mtime_sec = 0, mtime_nsec = 0;
    std::filesystem::path canonical;
    std::unordered_map<std::string, std::vector<std::string>> names;  // folded name -> names on disk
  };
  Folder& index_of(const std::filesystem::path& folder);

  std::map<std::filesystem::path, Folder> folders_;
  int64_t reads_ = 0;
};

// One look-up without an index kept (the folder is read when the exact name
// is not there).
std::optional<std::filesystem::path> find_in_folder(const std::filesystem::path& folder, std::string_view name);

}  // namespace px

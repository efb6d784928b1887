// Writing a whole file so that a failure never leaves it half-written: the
// bytes go to a fresh temporary file in the target's folder, which replaces
// the target only when every write, the flush to disk and the close succeeded.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace px {

// Writes `bytes` as the file `path`. A symbolic link is written through to the
// file it names, and an existing file keeps its permission bits; a target that
// is read-only or not a regular file is refused. Returns false,
// with the old file untouched and no temporary file left, on any failure.
bool write_file_atomic(const std::string& path, std::string_view bytes);

// Copies the regular file `source` as the file `target` the same way: the
// bytes go to a temporary file in the target's folder that replaces the
// target only when complete. The same refusals as write_file_atomic apply to
// the target; a new target takes the source's permission bits, an existing one
// keeps its own. When source and target are the same file it is left
// untouched and the copy counts as done. Returns false, with an existing
// target untouched and no temporary file left, on any failure.
bool copy_file_atomic(const std::string& source, const std::string& target);

// The whole content of the regular file `path` of at most `max_bytes` bytes
// (px::limits, FileLimits.h); nothing when it is not a regular file, is
// larger or cannot be read to its end. A FIFO or device is never opened
// (read_regular_file, RegularFile.h, tells why a read failed).
std::optional<std::string> read_whole_file(const std::filesystem::path& path, std::uint64_t max_bytes);

}  // namespace px

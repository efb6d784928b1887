// Writing a whole file so that a failure never leaves it half-written: the
// bytes go to a fresh temporary file in the target's folder, which replaces
// the target only when every write, the flush to disk and the close succeeded.
#pragma once
#include <string>
#include <string_view>

namespace px {

// Writes `bytes` as the file `path`. A symbolic link is written through to the
// file it names, and an existing file keeps its permission bits; a target that
// is read-only or not a regular file is refused. Returns false,
// with the old file untouched and no temporary file left, on any failure.
bool write_file_atomic(const std::string& path, std::string_view bytes);

}  // namespace px

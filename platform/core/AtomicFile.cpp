#include "AtomicFile.h"

#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <utility>
#include <vector>

namespace px {

namespace {

bool write_all(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A target that exists but is not a regular file, or that nobody may write,
// is never replaced (root would otherwise rename over a read-only file).
bool protected_target(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) return true;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

// The file a path names: a symbolic link is followed to the file it names.
std::string resolved_target(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const auto real = std::filesystem::weakly_canonical(path, ec);
    if (!ec) return real.string();
  }
  return path;
}

// Fills a fresh temporary file beside `target` through `fill` and renames it
// over the target when every step succeeded; otherwise removes it. A new
// target gets `new_mode`, an existing one keeps its permission bits.
bool replace_through_temporary(const std::string& target, mode_t new_mode, const std::function<bool(int)>& fill) {
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string("./") : target.substr(0, slash + 1);
  std::string pattern = folder + ".tmpXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const std::string temporary(name.data());

  bool ok = fill(fd);
  struct stat st {};
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : new_mode;
  if (ok) ok = ::fchmod(fd, mode) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace

bool write_file_atomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  const std::string target = resolved_target(path);
  if (protected_target(target)) return false;
  return replace_through_temporary(target, 0644, [&](int fd) { return write_all(fd, bytes.data(), bytes.size()); });
}

bool copy_file_atomic(const std::string& source, const std::string& target_path) {
  if (source.empty() || target_path.empty()) return false;
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat from {};
  if (::fstat(in, &from) != 0 || !S_ISREG(from.st_mode)) {
    ::close(in);
    return false;
  }
  const std::string target = resolved_target(target_path);
  struct stat to {};
  if (::stat(target.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino) {
    ::close(in);
    return true;  // copying a file onto itself: nothing to do, nothing to lose
  }
  bool ok = !protected_target(target);
  if (ok) {
    ok = replace_through_temporary(target, from.st_mode & 07777, [in](int fd) {
      std::vector<char> buffer(1 << 16);
      for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0) return true;
        if (n < 0) {
          if (errno == EINTR) continue;
          return false;
        }
        if (!write_all(fd, buffer.data(), static_cast<size_t>(n))) return false;
      }
    });
  }
  ::close(in);
  return ok;
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path, std::uint64_t max_bytes) {
  FileBytes f = read_regular_file(path, max_bytes);
  if (!f.ok()) return std::nullopt;
  return std::move(f.bytes);
}

}  // namespace px

#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace px {

namespace {

ReadStatus status_of_errno(int e) {
  return e == ENOENT || e == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
}

}  // namespace

RegularFile::RegularFile(const std::filesystem::path& path, std::uint64_t max_bytes) : max_(max_bytes) {
  // The status first: what is not a regular file is never opened (opening a
  // FIFO waits for a writer, opening a device may do anything).
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) {
    status_ = status_of_errno(errno);
    return;
  }
  if (!S_ISREG(before.st_mode)) {
    status_ = ReadStatus::NotRegular;
    return;
  }
  if (static_cast<std::uint64_t>(before.st_size) > max_bytes) {
    status_ = ReadStatus::TooLarge;
    return;
  }
  // Not blocking, and checked again on the descriptor: the name may have
  // been replaced by a FIFO or a device since.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    status_ = status_of_errno(errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    status_ = ReadStatus::NotRegular;
    ::close(fd);
    return;
  }
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    status_ = ReadStatus::TooLarge;
    ::close(fd);
    return;
  }
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  status_ = ReadStatus::Ok;
}

RegularFile::RegularFile(RegularFile&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), status_(o.status_), size_(o.size_), max_(o.max_), done_(o.done_) {}

RegularFile& RegularFile::operator=(RegularFile&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
    status_ = o.status_;
    size_ = o.size_;
    max_ = o.max_;
    done_ = o.done_;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::ptrdiff_t RegularFile::read(char* buffer, std::size_t n) {
  if (fd_ < 0 || status_ != ReadStatus::Ok) return -1;
  // One byte beyond the bound is asked for, to tell a file that grew.
  const std::uint64_t room = max_ - std::min(done_, max_) + 1;
  n = static_cast<std::size_t>(std::min<std::uint64_t>(n, room));
  for (;;) {
    const ssize_t r = ::read(fd_, buffer, n);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      status_ = ReadStatus::Failed;
      return -1;
    }
    done_ += static_cast<std::uint64_t>(r);
    if (done_ > max_) {
      status_ = ReadStatus::TooLarge;
      return -1;
    }
    return r;
  }
}

FileBytes read_regular_file(const std::filesystem::path& path, std::uint64_t max_bytes) {
  FileBytes out;
  RegularFile f(path, max_bytes);
  if (!f.ok()) {
    out.status = f.status();
    return out;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(f.size()));
  char buffer[65536];
  for (;;) {
    const std::ptrdiff_t n = f.read(buffer, sizeof buffer);
    if (n < 0) {
      out.status = f.status();
      return out;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  out.status = ReadStatus::Ok;
  out.bytes = std::move(bytes);
  return out;
}

}  // namespace px

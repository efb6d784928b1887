// Reading the files documents and users name (pages, symbols, widget pages,
// texts files, images, DXF drawings). Only a regular file is ever opened: a
// FIFO, device, socket or folder is refused on its status, before any open,
// so nothing blocks on a FIFO or reads a device without end. And only a file
// within the caller's bound is read: its size is looked at before the first
// byte, and a file that grows while it is read is refused at the bound.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace px {

enum class ReadStatus {
  Ok,
  Missing,     // nothing by that name (or a folder on the way is missing)
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // above the caller's bound
  Failed,      // no permission, a read error
};

// One regular file open for reading (links followed).
class RegularFile {
 public:
  RegularFile() = default;
  // Opens `path` when it is a regular file of at most `max_bytes` bytes.
  RegularFile(const std::filesystem::path& path, std::uint64_t max_bytes);
  RegularFile(RegularFile&& o) noexcept;
  RegularFile& operator=(RegularFile&& o) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  ReadStatus status() const { return status_; }
  bool ok() const { return status_ == ReadStatus::Ok; }
  // The size the file had when it was opened.
  std::uint64_t size() const { return size_; }
  // Reads up to `n` bytes into `buffer`: the count read, 0 at the end of the
  // file, -1 on a read error or once the file has grown past the bound (the
  // status tells which).
  std::ptrdiff_t read(char* buffer, std::size_t n);

 private:
  int fd_ = -1;
  ReadStatus status_ = ReadStatus::Failed;
  std::uint64_t size_ = 0;
  std::uint64_t max_ = 0;
  std::uint64_t done_ = 0;
};

struct FileBytes {
  ReadStatus status = ReadStatus::Failed;
  std::string bytes;  // the whole file when status is Ok, else empty
  bool ok() const { return status == ReadStatus::Ok; }
};

// The whole content of the regular file `path` of at most `max_bytes` bytes.
FileBytes read_regular_file(const std::filesystem::path& path, std::uint64_t max_bytes);

}  // namespace px

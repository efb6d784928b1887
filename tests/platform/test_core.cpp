/*
 * Checks the core platform helpers through their public calls: the one-based list, the
 * Windows-1252, UTF-8 and UTF-16LE converters, bounded reading of regular files, and atomic write
 * and copy. The file tests share TempDir, a fresh folder under /tmp that is removed with its
 * contents when the test ends. Their entry counts prove that no temporary file is left behind.
 * with_size_limit lowers RLIMIT_FSIZE around one call so that a write fails partway, even for
 * root. Each file test creates its files with write_file_atomic first, so later checks rely on
 * that call succeeding.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "Cp1252.h"
#include "List1.h"
#include "RegularFile.h"

namespace test_core {

// Element 0 is a slot that holds 0 and is never part of the contents. add returns the new
// one-based index (7 at 1, 9 at 2), insert(1, 5) puts 5 in front, and begin..end yields 5, 7, 9
// without slot 0.
TEST(List1, ElementZeroStaysZeroAndIndexesFromOne) {
  px::List1<int> l;
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.add(7), 1);
  EXPECT_EQ(l.add(9), 2);
  l.insert(1, 5);
  EXPECT_EQ(l[0], 0);
  EXPECT_EQ((std::vector<int>(l.begin(), l.end())), (std::vector<int>{5, 7, 9}));
  // Removing index 2 drops the 7, so the 9 moves from index 3 to index 2. first() points one past
  // data(), at index 1.
  l.remove(2);
  EXPECT_EQ(l.count(), 2);
  EXPECT_EQ(l[2], 9);
  EXPECT_EQ(l.first(), l.data() + 1);
  // After clear the list is empty, yet slot 0 still reads 0.
  l.clear();
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(l[0], 0);
}

TEST(Cp1252, HighBytesAndRoundTrip) {
  std::string all;
  // The string holds all 256 byte values in order, so the index into the decoded string equals the
  // byte: u[0x80] is what byte 0x80 decodes to.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::u16string u = px::cp1252_decode(all);
  EXPECT_EQ(u[0x80], u'€');
  EXPECT_EQ(u[0x9F], u'Ÿ');
  EXPECT_EQ(u[0xF1], u'ñ');
  // Encoding the decoded text gives back every byte, so the mapping is one-to-one over all 256
  // values. A character with no byte, such as 中, becomes '?'.
  EXPECT_EQ(px::cp1252_encode(u), all);
  EXPECT_EQ(px::cp1252_encode(u"a中"), "a?");
}

TEST(Utf8, RoundTripAndMalformedInput) {
  const std::u16string text = u"Año 中 \U0001F600";
  // The text holds a two-byte, a three-byte and a four-byte UTF-8 character; the last one is a
  // surrogate pair in UTF-16.
  EXPECT_EQ(px::utf8_to_utf16(px::utf16_to_utf8(text)), text);
  EXPECT_EQ(px::utf8_to_utf16("a\xE4"), u"a\uFFFD");       // cut sequence
  EXPECT_EQ(px::utf8_to_utf16("\xFFz"), u"\uFFFDz");       // invalid lead byte
  EXPECT_EQ(px::utf8_to_utf16("\xC3(x"), u"\uFFFD(x");     // bad continuation
}

TEST(Utf16le, LowByteFirstAndAnOddLastByteIsDropped) {
  // One ASCII unit, one Latin-1 unit, one CJK unit and a surrogate pair.
  const std::u16string text = u"A\u00F1\u4E2D\U0001F600";
  const std::string bytes = px::utf16le_encode(text);
  // Each 16-bit unit is written low byte first: U+4E2D gives 0x2D then 0x4E. The surrogate pair is
  // two such units, ten bytes in all.
  EXPECT_EQ(bytes, std::string("A\0\xF1\0\x2D\x4E\x3D\xD8\x00\xDE", 10));
  EXPECT_EQ(px::utf16le_decode(bytes), text);
  // An eleventh byte cannot form a unit and is ignored; a single byte on its own decodes to
  // nothing.
  EXPECT_EQ(px::utf16le_decode(bytes + "x"), text);
  EXPECT_EQ(px::utf16le_decode("x"), u"");
}

namespace {

// Reads the file as raw bytes with no newline or encoding conversion, so tests can compare NULs
// and CR LF exactly.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// mkdtemp replaces the XXXXXX in place, so the name must be a writable array and not a string
// literal.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char name[] = "/tmp/px_atomicXXXXXX";
    path = ::mkdtemp(name);
  }
  // Removes the folder and everything in it, so no test sees files left by another.
  ~TempDir() { std::filesystem::remove_all(path); }
  size_t entries() const {
    // Counts the folder's entries; tests compare this with the files they made to show that no
    // temporary file stayed behind.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(path), {}));
  }
};

// Runs `f` with the file-size limit at `bytes`: a write beyond it fails, also
// for root, whom no permission bit stops.
template <class F>
bool with_size_limit(rlim_t bytes, F&& f) {
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of raising a signal that
  // would end the test process.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  // Only the soft limit changes and the hard limit stays, so restoring the old limit afterwards is
  // allowed.
  rlimit small = old_limit;
  small.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool r = f();
  // The limit is restored before returning so that the checks that follow can write freely; the
  // signal stays ignored.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  return r;
}

}  // namespace

// A bound of 6 admits the 6-byte file exactly and a bound of 5 refuses it. The bytes include a
// NUL, CR LF and 0xFF to show that nothing is translated. An empty file read with bound 0 gives an
// empty string, not nullopt.
TEST(WholeFile, ReadsEveryByteOfARegularFileOnly) {
  TempDir d;
  const std::string bytes("a\0b\r\n\xff", 6);
  ASSERT_TRUE(px::write_file_atomic((d.path / "f").string(), bytes));
  EXPECT_EQ(px::read_whole_file(d.path / "f", 6), bytes);
  EXPECT_EQ(px::read_whole_file(d.path / "f", 5), std::nullopt);  // above the bound
  ASSERT_TRUE(px::write_file_atomic((d.path / "empty").string(), ""));
  EXPECT_EQ(px::read_whole_file(d.path / "empty", 0), std::string());
  EXPECT_EQ(px::read_whole_file(d.path / "missing", 100), std::nullopt);
  EXPECT_EQ(px::read_whole_file(d.path, 100), std::nullopt);  // a folder
}

// Hostile names: a FIFO (opening it would wait for a writer for ever), a link
// to an endless device, a sparse file far above the bound. Each is refused at
// once with its reason, and nothing of it is read.
TEST(RegularFile, RefusesWhatIsNotARegularFileWithinTheBound) {
  TempDir d;
  ASSERT_TRUE(px::write_file_atomic((d.path / "page.pan").string(), "0123456789"));
  // mkfifo returns 0 on success; the FIFO is one of the names that must be refused without being
  // opened for reading.
  ASSERT_EQ(::mkfifo((d.path / "fifo.sim").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", d.path / "zero.sim");
  std::filesystem::create_symlink(d.path / "page.pan", d.path / "link.pan");
  std::filesystem::create_symlink(d.path / "nowhere", d.path / "dangling.pan");
  {
    // Writes a one-byte file, which is closed at the end of this block before the resize.
    std::ofstream(d.path / "sparse.wgd").put('x');
  }
  // Grows the file to 4 GiB without writing data. The file is sparse, so the 16 MiB bound below
  // must refuse it by size alone.
  std::filesystem::resize_file(d.path / "sparse.wgd", std::uintmax_t{4} << 30);
  // Each case gives a name in the folder, a bound, and the expected status and bytes; every
  // refused case expects empty bytes.
  struct Case {
    const char* name;
    std::uint64_t bound;
    px::ReadStatus status;
    std::string bytes;
  } cases[] = {
      {"page.pan", 10, px::ReadStatus::Ok, "0123456789"},
      {"page.pan", 9, px::ReadStatus::TooLarge, ""},
      {"link.pan", 10, px::ReadStatus::Ok, "0123456789"},
      {"fifo.sim", 1 << 20, px::ReadStatus::NotRegular, ""},
      {"zero.sim", 1 << 20, px::ReadStatus::NotRegular, ""},
      {"sparse.wgd", 16 << 20, px::ReadStatus::TooLarge, ""},
      {"dangling.pan", 10, px::ReadStatus::Missing, ""},
      {"missing.pan", 10, px::ReadStatus::Missing, ""},
      {"page.pan/x", 10, px::ReadStatus::Missing, ""},
      {".", 1 << 20, px::ReadStatus::NotRegular, ""},
  };
  // Each case is checked twice: once by the one-call read and once by RegularFile, which must
  // report the same status when it opens. A RegularFile that failed must return -1 from read.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bound));
    const px::FileBytes f = px::read_regular_file(d.path / c.name, c.bound);
    EXPECT_EQ(f.status, c.status);
    EXPECT_EQ(f.bytes, c.bytes);
    px::RegularFile r(d.path / c.name, c.bound);
    EXPECT_EQ(r.status(), c.status);
    char b[4];
    if (!r.ok()) EXPECT_EQ(r.read(b, sizeof b), -1);
  }
  // Read in pieces: the size known at the open, then the bytes, then the end.
  px::RegularFile r(d.path / "page.pan", 10);
  // The size is known at open; reads of 8 bytes then return 8, 2, and 0 at the end of the file.
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.size(), 10u);
  char b[8];
  EXPECT_EQ(r.read(b, sizeof b), 8);
  EXPECT_EQ(r.read(b, sizeof b), 2);
  EXPECT_EQ(r.read(b, sizeof b), 0);
}

// A file that grows past the bound while it is read is refused at the bound.
TEST(RegularFile, AFileGrowingPastTheBoundIsRefused) {
  TempDir d;
  const auto f = d.path / "growing.pan";
  ASSERT_TRUE(px::write_file_atomic(f.string(), "01234"));
  // The file is opened at 5 bytes under a bound of 8; the append brings it to 10 bytes after the
  // open.
  px::RegularFile r(f, 8);
  ASSERT_TRUE(r.ok());
  std::ofstream(f, std::ios::app) << "56789";
  char b[16];
  std::ptrdiff_t n = 0, total = 0;
  while ((n = r.read(b, sizeof b)) > 0) total += n;
  // The read loop ends on -1, not on 0, and the status turns to TooLarge; at most 8 bytes were
  // handed out before the refusal.
  EXPECT_EQ(n, -1);
  EXPECT_EQ(r.status(), px::ReadStatus::TooLarge);
  EXPECT_LE(total, 8);
}

TEST(AtomicFile, ReplacesKeepsModeAndFollowsLinks) {
  TempDir d;
  const auto file = d.path / "page.pan";
  ASSERT_TRUE(px::write_file_atomic(file.string(), "old"));
  // The 0600 mode set after the first write must survive the replace.
  std::filesystem::permissions(file, std::filesystem::perms(0600));
  ASSERT_TRUE(px::write_file_atomic(file.string(), std::string("new\0data", 8)));
  EXPECT_EQ(read_file(file), std::string("new\0data", 8));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));

  const auto link = d.path / "link.pan";
  std::filesystem::create_symlink(file, link);
  // Writing through the link changes the target's bytes while the link stays a link; the folder
  // then holds only the file and the link.
  ASSERT_TRUE(px::write_file_atomic(link.string(), "through"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_file(file), "through");
  EXPECT_EQ(d.entries(), 2u);  // no temporary file left behind
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir d;
  const auto file = d.path / "page.pan";
  ASSERT_TRUE(px::write_file_atomic(file.string(), "old"));
  // A missing parent folder fails, and so does a folder given as the target.
  EXPECT_FALSE(px::write_file_atomic((d.path / "missing" / "x.pan").string(), "data"));
  EXPECT_FALSE(px::write_file_atomic(d.path.string(), "data"));  // a folder is never replaced

  // A read-only file is refused, also for root.
  std::filesystem::permissions(file, std::filesystem::perms(0444));
  // With mode 0444 the write must fail. The mode is then restored so that the next case fails only
  // on the size limit.
  EXPECT_FALSE(px::write_file_atomic(file.string(), "new"));
  std::filesystem::permissions(file, std::filesystem::perms(0644));

  // A file-size limit makes the write itself fail halfway.
  EXPECT_FALSE(with_size_limit(2, [&] { return px::write_file_atomic(file.string(), "much longer content"); }));
  // After every failed call the old content is intact and the folder holds only the file.
  EXPECT_EQ(read_file(file), "old");
  EXPECT_EQ(d.entries(), 1u);
}

TEST(AtomicCopy, CopiesWholeKeepsTargetModeAndLeavesTheSameFileAlone) {
  TempDir d;
  const auto source = d.path / "a.txt", target = d.path / "b.txt";
  const std::string content("data\0with nul", 14);
  ASSERT_TRUE(px::write_file_atomic(source.string(), content));
  std::filesystem::permissions(source, std::filesystem::perms(0640));
  // A new target takes the source's mode, 0640.
  ASSERT_TRUE(px::copy_file_atomic(source.string(), target.string()));  // new target: the source's mode
  EXPECT_EQ(read_file(target), content);
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all, std::filesystem::perms(0640));

  ASSERT_TRUE(px::write_file_atomic(source.string(), "second"));
  // An existing target keeps its own mode, 0600, rather than taking the source's 0640.
  std::filesystem::permissions(target, std::filesystem::perms(0600));
  ASSERT_TRUE(px::copy_file_atomic(source.string(), target.string()));  // existing target: its own mode
  EXPECT_EQ(read_file(target), "second");
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));

  const auto link = d.path / "link.txt";
  std::filesystem::create_symlink(source, link);
  // Copying a file onto itself, directly or through a link, succeeds and leaves its content
  // unchanged; the three entries are the two files and the link.
  EXPECT_TRUE(px::copy_file_atomic(source.string(), source.string()));
  EXPECT_TRUE(px::copy_file_atomic(link.string(), source.string()));  // the same file through a link
  EXPECT_EQ(read_file(source), "second");
  EXPECT_EQ(d.entries(), 3u);
}

TEST(AtomicCopy, AFailedCopyLeavesTheTargetAndNoTemporary) {
  TempDir d;
  const auto source = d.path / "a.txt", target = d.path / "b.txt";
  // The source is 4096 bytes, well above the 100-byte limit used below.
  ASSERT_TRUE(px::write_file_atomic(source.string(), std::string(4096, 'x')));
  ASSERT_TRUE(px::write_file_atomic(target.string(), "old"));
  EXPECT_FALSE(px::copy_file_atomic((d.path / "missing").string(), target.string()));
  EXPECT_FALSE(px::copy_file_atomic(d.path.string(), target.string()));  // a folder is no source
  EXPECT_FALSE(px::copy_file_atomic(source.string(), d.path.string()));  // nor a target
  std::filesystem::permissions(target, std::filesystem::perms(0444));
  EXPECT_FALSE(px::copy_file_atomic(source.string(), target.string()));  // read-only, also for root
  std::filesystem::permissions(target, std::filesystem::perms(0644));

  // Under the 100-byte limit the copy fails both onto the existing target and onto the new name
  // c.txt. The old target keeps its content and c.txt is not left behind, so two entries remain.
  EXPECT_FALSE(with_size_limit(100, [&] { return px::copy_file_atomic(source.string(), target.string()); }));
  EXPECT_FALSE(with_size_limit(100, [&] { return px::copy_file_atomic(source.string(), (d.path / "c.txt").string()); }));
  EXPECT_EQ(read_file(target), "old");
  EXPECT_EQ(d.entries(), 2u);
}

}  // namespace test_core

// The BMP writer: header bytes, row order and padding, sizes of the editor's
// canvases, and failed writes leaving the target as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gdi/Bmp.h"
#include "gdi_test_util.h"

namespace test_gdi_bmp {

namespace {

using namespace gdi_test;

// Builds the value from byte at+3 down to byte at, so b[at] ends up in the low byte; bytes 36 00
// 00 00 read as 54.
uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// Reads a 24-bit bottom-up BMP back into 0xFFRRGGBB words, checking the padding bytes are zero.
bool ReadBack(const std::string& b, int32_t w, int32_t h, std::vector<uint32_t>& out) {
  // Each disk row is 3 bytes a pixel rounded up to a multiple of 4: width 641 gives 1923 + 3 =
  // 1926, masked to 1924, so one padding byte; width 1 gives 4.
  const size_t row = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  // The size must be exactly the 54 header bytes plus every padded row, so any extra or missing
  // byte fails the read.
  if (b.size() != 54 + row * h) return false;
  out.assign(static_cast<size_t>(w) * h, 0);
  for (int32_t y = 0; y < h; ++y) {
    // Rows are stored bottom-up: picture row y is disk row h - 1 - y.
    const size_t at = 54 + row * (h - 1 - y);
    for (int32_t x = 0; x < w; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(b.data() + at + x * 3);
      // Disk order is blue, green, red, so p[2] is red; alpha is set to 0xFF because 24-bit pixels
      // carry none.
      out[static_cast<size_t>(y) * w + x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
    }
    // The padding bytes between w * 3 and the row end must all be zero.
    for (size_t i = static_cast<size_t>(w) * 3; i < row; ++i)
      if (b[at + i] != '\0') return false;
  }
  return true;
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(GdiBmp, HeadersRowsAndPadding) {
  struct Case { int32_t w, h; uint32_t fileSize; };
  // 641 wide rows take one padding byte; the two canvas sizes of the editor.
  const Case cases[] = {{1, 1, 58}, {2, 3, 54 + 8 * 3}, {4, 2, 54 + 12 * 2},
                        {641, 336, 646518}, {641, 433, 833146}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    HBITMAP bmp = CreateBitmap(c.w, c.h, 1, 32);
    Noise(*bmp);
    const std::string b = EncodeBmp(*bmp);
    ASSERT_EQ(b.size(), c.fileSize);
    EXPECT_EQ(b.substr(0, 2), "BM");
    // Fields by offset: file size, reserved, pixel offset 54, info header size 40, width, positive
    // height for bottom-up rows, 1 plane, 24 bits, no compression, pixel data size, then
    // resolution and palette counts all zero.
    EXPECT_EQ(Le32(b, 2), c.fileSize);
    EXPECT_EQ(Le32(b, 6), 0u);
    EXPECT_EQ(Le32(b, 10), 54u);
    EXPECT_EQ(Le32(b, 14), 40u);
    EXPECT_EQ(Le32(b, 18), static_cast<uint32_t>(c.w));
    EXPECT_EQ(Le32(b, 22), static_cast<uint32_t>(c.h));
    EXPECT_EQ(Le16(b, 26), 1);
    EXPECT_EQ(Le16(b, 28), 24);
    EXPECT_EQ(Le32(b, 30), 0u);
    EXPECT_EQ(Le32(b, 34), c.fileSize - 54);
    for (size_t at = 38; at < 54; at += 4) EXPECT_EQ(Le32(b, at), 0u) << at;
    std::vector<uint32_t> back;
    ASSERT_TRUE(ReadBack(b, c.w, c.h, back));
    // The source's alpha byte is not stored, so the comparison forces it to 0xFF.
    for (size_t i = 0; i < back.size(); ++i) ASSERT_EQ(back[i], bmp->Bits32()[i] | 0xFF000000u) << i;
  }
}

TEST(GdiBmp, FirstRowOnDiskIsTheBottomOne) {
  HBITMAP bmp = CreateBitmap(1, 2, 1, 32);
  bmp->SetPixel(0, 0, RGB(0x11, 0x22, 0x33));
  bmp->SetPixel(0, 1, RGB(0xAA, 0xBB, 0xCC));
  const std::string b = EncodeBmp(*bmp);
  ASSERT_EQ(b.size(), 54u + 8u);
  EXPECT_EQ(b.substr(54, 4), std::string("\xCC\xBB\xAA\0", 4));  // blue, green, red, pad
  EXPECT_EQ(b.substr(58, 4), std::string("\x33\x22\x11\0", 4));
}

TEST(GdiBmp, FailedWritesLeaveTheTargetAsItWas) {
  const std::filesystem::path dir = std::filesystem::path(PX_TEST_OUTPUT_DIR) / "gdi_bmp";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  HBITMAP bmp = CreateBitmap(5, 3, 1, 32);
  Noise(*bmp);
  const std::string target = (dir / "plano.BMP").string();
  ASSERT_TRUE(WriteBmp(*bmp, target));
  EXPECT_EQ(Slurp(target), EncodeBmp(*bmp));

  HBITMAP mono = CreateBitmap(5, 3, 1, 1);
  // A 1-bit bitmap encodes to nothing, and writing it fails.
  EXPECT_TRUE(EncodeBmp(*mono).empty());
  EXPECT_FALSE(WriteBmp(*mono, target));
  EXPECT_FALSE(WriteBmp(*bmp, (dir / "no such folder" / "x.BMP").string()));
  HBITMAP other = CreateBitmap(5, 3, 1, 32);
  // Dropping write permission makes the overwrite fail; the old bytes must survive and no second
  // file may remain.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_FALSE(WriteBmp(*other, target));  // read-only target refused
  EXPECT_EQ(Slurp(target), EncodeBmp(*bmp));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left
  // Write permission is restored so the next run's remove_all can delete the file.
  std::filesystem::permissions(target, std::filesystem::perms::owner_all);
}

}  // namespace

}  // namespace test_gdi_bmp

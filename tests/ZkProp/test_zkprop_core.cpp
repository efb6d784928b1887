/*
 * Unit checks for the grid's standalone helpers, run without showing any window. They cover colour
 * scaling, blending and splitting on OLE_COLOR values whose low byte is red, and access keys read
 * from captions. They also cover integer and text helpers, 16-bit word packing, point-in-rectangle
 * and brush-origin maths, and editor value checks. The last checks are the transparent copy of a
 * bitmap, the grid brush bit pattern and a new button's defaults. Each test feeds fixed inputs and
 * compares them with hand-worked results, so the numbers in the expectations are the
 * specification.
 */
#include <gtest/gtest.h>

#include "CButton.h"
#include "ColorUtils.h"
#include "Cp1252.h"
#include "Drawing.h"
#include "Utils.h"
#include "automation/StdFont.h"

namespace test_zkprop_core {

using namespace zkprop;
using px::automation::Variant;
using px::gdi::RGB;

TEST(ColorUtils, ScaleDarkenLightenAndShades) {
  using namespace ColorUtils;
  EXPECT_EQ(DarkenColor(0xFFFFFF), 0xCCCCCCu);
  // Lightening multiplies by 1.1: 240 would give 264, which is clamped to 255.
  EXPECT_EQ(LightenColor(0xF0F0F0), 0xFFFFFFu);
  // 10 x 1.1 = 11, so small channels still move by at least one step.
  EXPECT_EQ(LightenColor(0x0A0A0A), 0x0B0B0Bu);
  EXPECT_EQ(ScaleColor(RGB(255, 200, 240), 0.8f), RGB(204, 160, 192));
  // 200 becomes 220 and 10 becomes 11, while 240 x 1.1 = 264 is clamped to 255 in its own channel.
  EXPECT_EQ(ScaleColor(RGB(200, 240, 10), 1.1f), RGB(220, 255, 11));
  // Channels stay apart: red 255 x 1.1 does not spill into green.
  EXPECT_EQ(LightenColor(RGB(255, 0, 0)), RGB(255, 0, 0));
  // A system colour's high byte is dropped by the split.
  EXPECT_EQ(ScaleColor(0x8000000F, 1.0f), 0x0Fu);
  // A negative factor clamps every channel at 0 instead of wrapping.
  EXPECT_EQ(ScaleColor(RGB(10, 20, 30), -2.0f), 0u);
  // From a grey of 200: light is 220 (x1.1), lighter is clamped at 255, dark is 128 (200 x 0.64)
  // and darker is 102.
  const Shades s = MakeShades(RGB(200, 200, 200));
  EXPECT_EQ(s.light, RGB(220, 220, 220));
  EXPECT_EQ(s.lighter, RGB(255, 255, 255));
  EXPECT_EQ(s.dark, RGB(128, 128, 128));
  EXPECT_EQ(s.darker, RGB(102, 102, 102));
  int32_t r, g, b;
  // Red comes from the lowest byte and blue from the third, and the high byte 0x80 is ignored.
  SplitRGB(0x80123456, r, g, b);
  EXPECT_EQ(r, 0x56);
  EXPECT_EQ(g, 0x34);
  EXPECT_EQ(b, 0x12);
}

TEST(ColorUtils, Blend) {
  using namespace ColorUtils;
  const OLE_COLOR c1 = RGB(200, 100, 0), c2 = RGB(0, 50, 255);
  EXPECT_EQ(BlendColors(c1, c2, 2.0f), c1);
  EXPECT_EQ(BlendColors(c1, c2, 1.0f), c1);
  EXPECT_EQ(BlendColors(c1, c2, -1.0f), c2);
  EXPECT_EQ(BlendColors(c1, c2, 0.0f), c2);
  EXPECT_EQ(BlendColors(c1, c2, 0.5f), RGB(100, 75, 128));  // 127.5 -> 128 (halves to even)
  // Half of 1, 3 and 5 is 0.5, 1.5 and 2.5, which round to 0, 2 and 2: each half goes to the even
  // neighbour.
  EXPECT_EQ(BlendColors(RGB(1, 3, 5), RGB(0, 0, 0), 0.5f), RGB(0, 2, 2));
  // A value with the high bit set is translated as a system colour before use.
  EXPECT_EQ(TranslateColor(0x80000005), RGB(255, 255, 255));
}

// Position is the 1-based index of the key character in the caption, or -1 when there is none. The
// last single & wins, && is a literal ampersand, and the key is upper-cased. For example, "&&&x"
// skips the escaped pair and takes x at index 4.
TEST(Utils, AccessKeys) {
  struct Case {
    const char16_t* caption;
    const char16_t* key;
    int32_t position;
  };
  const Case cases[] = {
      {u"&File", u"F", 2},  {u"Save &As", u"A", 7},  {u"Fish && Chips", u"", -1}, {u"A&b&c", u"C", 5},
      {u"&&&x", u"X", 4},   {u"Menu&", u"", -1},     {u"", u"", -1},              {u"&&", u"", -1},
      {u"&ñandú", u"Ñ", 2}, {u"a&&&&b", u"", -1},
  };
  for (const auto& c : cases) {
    int32_t pos = 0;
    // The caption is streamed as UTF-8 so that a failure names the case.
    EXPECT_EQ(Utils::GetAccessKey(c.caption, pos), c.key) << px::utf16_to_utf8(c.caption);
    EXPECT_EQ(pos, c.position) << px::utf16_to_utf8(c.caption);
  }
}

TEST(Utils, TextsAndWords) {
  // Surrounding spaces are allowed, and both "" and a lone "-" count as integers. A plus sign, a
  // decimal point, an inner space or an &H prefix is refused.
  for (const char16_t* yes : {u" -12 ", u"", u"0", u"-", u"007"}) EXPECT_TRUE(Utils::IsInteger(yes));
  for (const char16_t* no : {u"1-2", u"1.5", u"+3", u"--1", u"1 2", u"&HFF"}) EXPECT_FALSE(Utils::IsInteger(no));
  // The explicit length 9 keeps the embedded NUL inside the string, so the cut happens at it.
  EXPECT_EQ(Utils::TrimAtNull(std::u16string(u"path\0rest", 9)), u"path");
  EXPECT_EQ(Utils::TrimAtNull(u"whole"), u"whole");
  // A leading byte-order mark of either order is removed when text follows it.
  EXPECT_EQ(Utils::DecodeUnicodeText(u"\uFEFFab"), u"ab");
  EXPECT_EQ(Utils::DecodeUnicodeText(u"\uFFFEab"), u"ab");
  EXPECT_EQ(Utils::DecodeUnicodeText(u"ab"), u"ab");
  // A mark with nothing after it is returned unchanged.
  EXPECT_EQ(Utils::DecodeUnicodeText(u"\uFEFF"), u"\uFEFF");
  // The high word 0xFF88 is read as a signed 16-bit value, which gives -120.
  EXPECT_EQ(SubclassWnd::HiWord(static_cast<int32_t>(0xFF880000u)), -120);
  EXPECT_EQ(SubclassWnd::LoWord(0x0000FF88), -120);
  EXPECT_EQ(SubclassWnd::LoWord(0x12347FFF), 32767);
  // Each half is masked to 16 bits: the low word 0x1FF88 keeps 0xFF88, and a high word of -1
  // becomes 0xFFFF.
  EXPECT_EQ(static_cast<uint32_t>(SubclassWnd::MakeLong(0x1FF88, -1)), 0xFFFFFF88u);
  EXPECT_EQ(SubclassWnd::MakeLong(5, 2), 0x20005);
}

TEST(Utils, PointInRectangleExcludesEveryEdge) {
  // The rectangle is given as left, top, right, bottom.
  const px::gdi::Rect r{10, 20, 30, 40};
  EXPECT_TRUE(Utils::PtInRectF(10.5f, 20.5f, r));
  EXPECT_TRUE(Utils::PtInRectF(29.9f, 39.9f, r));
  // Each point lies on an edge or outside it, and none counts as inside.
  for (auto [x, y] : {std::pair{10.f, 30.f}, {30.f, 30.f}, {20.f, 20.f}, {20.f, 40.f}, {9.f, 30.f}})
    EXPECT_FALSE(Utils::PtInRectF(x, y, r)) << x << "," << y;
}

TEST(Utils, BrushOriginAlignsThePattern) {
  // Each expected origin is the negated coordinate reduced into 0..7: 3 gives 5, 9 gives 7, -3
  // gives 3, and INT32_MIN, being a multiple of 8, gives 0.
  EXPECT_EQ(Utils::BrushOrigin(0, 0), (px::gdi::Point{0, 0}));
  EXPECT_EQ(Utils::BrushOrigin(3, 9), (px::gdi::Point{5, 7}));
  EXPECT_EQ(Utils::BrushOrigin(-3, 8), (px::gdi::Point{3, 0}));
  EXPECT_EQ(Utils::BrushOrigin(INT32_MIN, 1), (px::gdi::Point{0, 7}));
}

TEST(Utils, ValuesForEditorTypes) {
  // One font, one 2x2 picture and one plain automation object are shared across the cases below.
  auto font = px::automation::StdFont::Create();
  auto picture = px::automation::Picture::FromBitmap(px::gdi::CreateBitmap(2, 2, 1, 32));
  auto object = std::make_shared<px::automation::AutoObject>();
  struct Case {
    Variant v;
    int32_t type;
    bool valid;
  };
  const Case cases[] = {
      {u"abc", zkNumberEditor, false},
      {u" 1.5e3 ", zkNumberEditor, true},
      {255, zkColorEditor, true},
      {u"&HFF", zkColorEditor, false},
      {static_cast<uint32_t>(0x8000000F), zkColorEditor, true},
      {1.5, zkColorEditor, false},
      {5.0, zkFontEditor, false},
      {font, zkFontEditor, true},
      {Variant::Nothing(), zkFontEditor, true},
      {picture, zkFontEditor, false},
      {5, zkBooleanEditor, true},
      {u"abc", zkBooleanEditor, false},
      {u"true", zkBooleanEditor, true},
      {picture, zkPictureEditor, true},
      {font, zkPictureEditor, false},
      {u"x", zkPictureEditor, false},
      {object, zkFileEditor, false},
      {object, zkDirectoryEditor, false},
      {u"/tmp", zkFileEditor, true},
      {u"2024-05-01", zkDateEditor, true},
      {u"May 1", zkDateEditor, false},
      {object, zkNumberEditor, false},
      {object, zkColorEditor, false},
      {object, zkTextEditor, true},
      {px::automation::Bytes{1}, zkColorEditor, false},
      {u"anything", 42, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utils::IsValidEditorValue(c.v, c.type), c.valid) << "type " << c.type << " " << int(c.v.type());
  // Empty, Null and Missing values are accepted by every editor type from 0 to 11.
  for (int type = 0; type <= 11; ++type)
    for (const Variant& v : {Variant(), Variant::Null(), Variant::Missing()})
      EXPECT_TRUE(Utils::IsValidEditorValue(v, type)) << type;
}

TEST(Drawing, TransparentImageKeepsColoursAndClearsTheKey) {
  // The last pixel differs from white in a single channel, so it must not match the key.
  const uint32_t W = 0xFFFFFFFF, R = 0xFFFF0000, G = 0xFF00FF00;
  const uint32_t bits[] = {W, R, W, G, W, 0xFFFEFFFF};
  auto bmp = px::gdi::CreateBitmap(3, 2, 1, 32, bits);
  // The key is tried as plain white and as a system colour that translates to white.
  for (uint32_t key : {0xFFFFFFu, 0x80000005u}) {
    const ArgbImage img = TransparentImage(bmp.get(), 0, 0, 3, 2, key);
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 2);
    // Matched pixels keep their colour but have alpha 0, and every other pixel is copied as it is.
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0x00FFFFFF, R, 0x00FFFFFF, G, 0x00FFFFFF, 0xFFFEFFFF})) << key;
  }
  // A source rectangle partly outside the bitmap: the outside is transparent.
  const ArgbImage part = TransparentImage(bmp.get(), 2, 1, 2, 2, 0x000000FF);
  EXPECT_EQ(part.pixels, (std::vector<uint32_t>{0xFFFEFFFF, 0, 0, 0}));
  EXPECT_TRUE(TransparentImage(bmp.get(), 0, 0, 0, 2, 0).pixels.empty());
  EXPECT_TRUE(TransparentImage(nullptr, 0, 0, 2, 2, 0).pixels.empty());
  // A zero width, a null bitmap or an oversized request each yields no pixels.
  EXPECT_TRUE(TransparentImage(bmp.get(), 0, 0, 1 << 20, 1 << 20, 0).pixels.empty());
}

TEST(Drawing, GridBrushIsASinglePixelCheckerboard) {
  // The pattern is read as 16 pixels wide and 8 rows high.
  const PatternBits bits(kGridBrushPattern);
  EXPECT_FALSE(bits.bit(0, 0));
  EXPECT_TRUE(bits.bit(1, 0));
  EXPECT_TRUE(bits.bit(0, 1));
  EXPECT_FALSE(bits.bit(15, 7));
  // A bit is set exactly when x + y is odd.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(bits.bit(x, y), (x + y) % 2 == 1) << x << "," << y;
  // Memory order: element 0's low byte is the left half of row 0, its high bit the leftmost pixel.
  const uint32_t one[] = {0x00000080u};
  const PatternBits first(one);
  EXPECT_TRUE(first.bit(0, 0));
  EXPECT_FALSE(first.bit(0, 2));  // missing elements count as 0
}

TEST(CButton, NewButton) {
  // A default-constructed button starts enabled, not highlighted, not pressed and without a
  // picture container.
  CButton b;
  EXPECT_TRUE(b.Enabled());
  EXPECT_FALSE(b.Highlighted());
  EXPECT_FALSE(b.Pressed());
  EXPECT_EQ(b.PictureContainer(), nullptr);
}

}  // namespace test_zkprop_core

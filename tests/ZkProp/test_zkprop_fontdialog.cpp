// The font editor's arithmetic around the font dialog.
#include <gtest/gtest.h>

#include "FontDialog.h"
#include "automation/AutomationError.h"

namespace zkprop::test_zkprop_fontdialog {
namespace {

using px::automation::StdFont;

TEST(FontDialogRequest, HeightTenthsAndWeightFromTheFont) {
  struct Case {
    double size;
    bool bold;
    int16_t weight;
    int32_t height, tenths, requestWeight;
  };
  const Case cases[] = {
      {8.25, false, 400, -11, 82, 400},  // 82.5 rounds to even
      {10, false, 400, -13, 100, 400},
      {10.5, false, 400, -14, 105, 400},
      {12, true, 400, -16, 120, 700},   // Bold with a regular weight opens bold
      {12, false, 700, -16, 120, 400},  // a bold weight without Bold opens regular
      {12, true, 600, -16, 120, 600},
      {12, false, 300, -16, 120, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const auto f = StdFont::Create(u"Arial", c.size);
    f->SetBold(c.bold);
    f->SetWeight(c.weight);
    f->SetItalic(true);
    f->SetCharset(2);
    const auto r = FontDialogRequestOf(*f, 0x123456);
    EXPECT_EQ(r.face, u"Arial");
    EXPECT_EQ(r.height, c.height);
    EXPECT_EQ(r.point_tenths, c.tenths);
    EXPECT_EQ(r.weight, c.requestWeight);
    EXPECT_TRUE(r.italic);
    EXPECT_FALSE(r.underline);
    EXPECT_EQ(r.charset, 2);
    EXPECT_EQ(r.color, 0x123456u);
  }
}

TEST(FontDialogAnswer, SetsTheFontAndBoldFollowsTheWeight) {
  const auto f = StdFont::Create();
  px::FontDialogAnswer a{true, std::u16string(u"A & B\0junk", 10), 105, 700, true, true, false, 1};
  ApplyFontDialogAnswer(*f, a);
  EXPECT_EQ(f->Name(), u"A & B");
  EXPECT_DOUBLE_EQ(f->Size(), 10.5);
  EXPECT_TRUE(f->Bold());
  EXPECT_EQ(f->Weight(), 700);
  EXPECT_TRUE(f->Italic());
  EXPECT_TRUE(f->Underline());
  EXPECT_FALSE(f->Strikethrough());
  EXPECT_EQ(f->Charset(), 1);
  a.weight = 400;
  ApplyFontDialogAnswer(*f, a);
  EXPECT_FALSE(f->Bold());
  // A size the font refuses throws, with the character set already set.
  a.point_tenths = 0;
  a.charset = 5;
  EXPECT_THROW(ApplyFontDialogAnswer(*f, a), px::automation::AutomationError);
  EXPECT_EQ(f->Charset(), 5);
  EXPECT_DOUBLE_EQ(f->Size(), 10.5);
}

}  // namespace
}  // namespace zkprop::test_zkprop_fontdialog

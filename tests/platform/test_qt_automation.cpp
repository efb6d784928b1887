// Qt forms of the controls' values: the QFont of a font object by the
// controls' font rule with free stand-ins for their face names, and the
// QColor of an OLE colour.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "QtAutomation.h"

namespace test_qt_automation {

namespace pa = px::automation;

TEST(QtAutomation, FontsFollowTheControlsRule) {
  struct Case {
    double size;
    bool bold;
    int16_t weight;
    int pixels;
    int qtWeight;
  };
  const Case cases[] = {
      {8.25, true, 700, 11, 700},
      {8.25, false, 700, 11, 400},   // Weight alone does not make it bold
      {10.5, true, 800, 13, 700},    // 10.5 points round to 10
      {11.5, false, 400, 16, 400},   // 11.5 rounds to 12
      {0.4, false, 400, 1, 400},     // rounds to 0 points: still one pixel
  };
  for (const Case& c : cases) {
    auto f = pa::StdFont::Create(u"MS Sans Serif", c.size);
    f->SetBold(c.bold);
    f->SetWeight(c.weight);
    const QFont q = px::ui::ToQFont(*f);
    EXPECT_EQ(q.pixelSize(), c.pixels) << c.size;
    EXPECT_EQ(q.weight(), c.qtWeight) << c.size;
    EXPECT_FALSE(q.italic() || q.underline() || q.strikeOut());
  }
  auto f = pa::StdFont::Create(u"MS Serif", 12);
  f->SetItalic(true);
  f->SetUnderline(true);
  f->SetStrikethrough(true);
  const QFont q = px::ui::ToQFont(*f);
  EXPECT_TRUE(q.italic() && q.underline() && q.strikeOut());
  EXPECT_EQ(q.family(), "MS Serif");
}

TEST(QtAutomation, TheControlsFacesResolveToFreeFonts) {
  px::ui::InstallFontSubstitutions();
  px::ui::InstallFontSubstitutions();  // a second call adds nothing
  EXPECT_EQ(QFont::substitutes("MS Sans Serif").filter("Liberation Sans", Qt::CaseInsensitive).size(), 1);
  const struct {
    const char16_t* face;
    const char* resolved;
  } cases[] = {{u"MS Sans Serif", "Liberation Sans"}, {u"MS Serif", "Liberation Serif"}, {u"Arial Narrow", "Liberation Sans"}};
  for (const auto& c : cases) {
    const QFont q = px::ui::ToQFont(*pa::StdFont::Create(c.face, 10));
    // Arial Narrow prefers a narrow face when one is installed.
    EXPECT_TRUE(QFontInfo(q).family().startsWith(c.resolved)) << QFontInfo(q).family().toStdString();
  }
}

TEST(QtAutomation, OleColoursAndTexts) {
  EXPECT_EQ(px::ui::ToQColor(0x000000FFu), QColor(255, 0, 0));
  EXPECT_EQ(px::ui::ToQColor(0x00FF8000u), QColor(0, 128, 255));
  EXPECT_EQ(px::ui::ToQColor(0x8000000Fu), QColor(240, 240, 240));
  EXPECT_EQ(px::ui::ToQColor(0x80000005u), QColor(255, 255, 255));
  EXPECT_EQ(px::ui::ToQColor(0x80000040u), QColor(0, 0, 0));
  const std::u16string text = u"\u00C9t\u00E9 \u4E2D \U0001F600";
  EXPECT_EQ(px::ui::ToU16(px::ui::ToQString(text)), text);
  EXPECT_EQ(px::ui::ToQString(text).size(), qsizetype(text.size()));
}

}  // namespace test_qt_automation

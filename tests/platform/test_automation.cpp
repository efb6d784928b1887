/*
 * Exercises the automation layer that scripting-style values go through. The tests cover Variant
 * comparison with a three-valued result, conversion to text, numbers, booleans and dates, Format,
 * and error numbers with their message-box text. They also check system colours, StdFont change
 * notices and pixel sizes, picture sizes, scale-mode units, property-bag defaults and
 * case-insensitive text. Valued and Obj build objects whose default value stands in for them, and
 * ErrorOf turns a thrown AutomationError into its number so each case is a plain comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Cp1252.h"
#include "automation/AutomationError.h"
#include "automation/Numbers.h"
#include "automation/OleColor.h"
#include "automation/PropertyBag.h"
#include "automation/StdFont.h"
#include "automation/Text.h"
#include "automation/Units.h"
#include "automation/Variant.h"
#include "gdi/Canvas.h"

namespace test_automation {

using namespace px::automation;

namespace {

// An object with an optional default value.
class Valued : public AutoObject {
 public:
  explicit Valued(std::optional<Variant> v) : v_(std::move(v)) {}
  std::optional<Variant> DefaultValue() const override { return v_; }

 private:
  std::optional<Variant> v_;
};

// With no value, DefaultValue is empty and comparisons through it fail with NotSupported.
ObjectRef Obj(std::optional<Variant> v = std::nullopt) { return std::make_shared<Valued>(std::move(v)); }

// Gives the number of the AutomationError f throws, or 0 when f returns; other exceptions pass
// through.
template <class F>
int32_t ErrorOf(F&& f) {
  try {
    f();
  } catch (const AutomationError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

TEST(Variant, EqualityAcrossKinds) {
  struct Case {
    const char* what;
    Variant a, b;
    Tri expected;
  };
  const Case cases[] = {
      {"Int16 5 and Double 5.0", int16_t{5}, 5.0, Tri::True},
      {"Single 0.5 and Double 0.5", 0.5f, 0.5, Tri::True},
      {"text and number", u"5", 5, Tri::False},
      {"case counts", u"abc", u"ABC", Tri::False},
      {"same text", u"abc", u"abc", Tri::True},
      {"Null against 1", Variant::Null(), 1, Tri::Null},
      {"1 against Null", 1, Variant::Null(), Tri::Null},
      {"Null against Null", Variant::Null(), Variant::Null(), Tri::Null},
      {"Empty and 0", Variant(), 0, Tri::True},
      {"Empty and empty text", Variant(), u"", Tri::True},
      {"Empty and False", Variant(), false, Tri::True},
      {"Empty and text", Variant(), u"x", Tri::False},
      {"Empty and 1", Variant(), 1, Tri::False},
      {"True is -1", true, -1, Tri::True},
      {"True is not 1", true, 1, Tri::False},
      {"date by its value", MakeDate(1900, 1, 1), 2.0, Tri::True},
      {"Missing and Missing", Variant::Missing(), Variant::Missing(), Tri::True},
      {"Missing and Empty", Variant::Missing(), Variant(), Tri::False},
      {"Missing and Null", Variant::Missing(), Variant::Null(), Tri::Null},
      {"object through its default value", Obj(Variant(7)), 7.0, Tri::True},
      {"object default text", Obj(Variant(u"a")), u"b", Tri::False},
  };
  // Null on either side yields Tri::Null; Empty equals 0, empty text and False; True equals -1; a
  // date compares by its serial, so 1900-01-01 equals 2.0.
  for (const auto& c : cases) EXPECT_EQ(Equals(c.a, c.b), c.expected) << c.what;
}

TEST(Variant, ComparisonsThatFail) {
  EXPECT_EQ(ErrorOf([] { Equals(Obj(), 1); }), err::NotSupported);
  EXPECT_EQ(ErrorOf([] { Equals(Variant::Nothing(), 1); }), err::ObjectNotSet);
  EXPECT_EQ(ErrorOf([] { Equals(Bytes{1, 2}, Bytes{1, 2}); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { Equals(Bytes{1}, u"x"); }), err::TypeMismatch);
  // An object whose default value is itself ends with an error, not a hang.
  class Self : public AutoObject {
   public:
    std::optional<Variant> DefaultValue() const override {
      return Variant(std::const_pointer_cast<AutoObject>(shared_from_this()));
    }
  };
  // A default value that returns the object itself must end in NotSupported instead of recursing
  // forever.
  EXPECT_EQ(ErrorOf([] { Equals(std::make_shared<Self>(), 1); }), err::NotSupported);
  // Sameness: Null only Null, Missing only Missing, failures count as different.
  EXPECT_TRUE(IsSameValue(Variant::Null(), Variant::Null()));
  EXPECT_FALSE(IsSameValue(Variant::Null(), Variant()));
  EXPECT_FALSE(IsSameValue(Variant::Missing(), Variant()));
  // Objects without a default value fail to compare, and a failure counts as different.
  EXPECT_FALSE(IsSameValue(Obj(), Obj()));
  const ObjectRef o = Obj();
  EXPECT_TRUE(IsSameObject(o, o));
  EXPECT_FALSE(IsSameObject(o, Obj()));
}

TEST(Variant, Text) {
  struct Case {
    Variant v;
    std::u16string text;
  };
  // Doubles print up to 15 significant digits and singles up to 7; dates show the time only when
  // it is not midnight.
  const Case cases[] = {
      {1.5, u"1.5"},
      {2.0, u"2"},
      {0.1f, u"0.1"},
      {1.0 / 3, u"0.333333333333333"},
      {1.0f / 3, u"0.3333333"},
      {-0.0, u"0"},
      {1e20, u"1E+20"},
      {true, u"True"},
      {false, u"False"},
      {int16_t{-32768}, u"-32768"},
      {2147483647, u"2147483647"},
      {MakeDate(2024, 2, 29), u"2024-02-29"},
      {MakeDate(1999, 12, 31, 23, 59, 58), u"1999-12-31 23:59:58"},
      {MakeDate(1899, 12, 29, 6, 0, 0), u"1899-12-29 06:00:00"},
      {Variant::Null(), u""},
      {Variant(), u""},
      {u"as is", u"as is"},
      {Obj(Variant(12)), u"12"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.toText(), c.text) << px::utf16_to_utf8(c.text);
  // Before day 0 the time adds to the magnitude: one day back plus 6 hours (0.25) gives -1.25, not
  // -0.75.
  EXPECT_EQ(MakeDate(1899, 12, 29, 6, 0, 0).serial, -1.25);
  EXPECT_EQ(ErrorOf([] { Variant(Bytes{1}).toText(); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { Variant(DateValue{1e300}).toText(); }), err::Overflow);
}

TEST(Variant, NumericTextAndConversions) {
  // Surrounding spaces, a sign, a lone leading or trailing point and an exponent are allowed;
  // 1e-400 underflows to 0 and passes, while 1e999 fails.
  for (const char16_t* yes : {u"12", u" -12 ", u"+1.5", u"1.", u".5", u"1e3", u"1E-2", u"2.5e+10", u"1e-400"})
    EXPECT_TRUE(IsNumeric(yes)) << px::utf16_to_utf8(yes);
  for (const char16_t* no : {u"", u" ", u"-", u".", u"1-2", u"1.2.3", u"&HFF", u"0x10", u"1e", u"1e+", u"abc",
                             u"1e999", u"1,5", u"--1", u"1 2"})
    EXPECT_FALSE(IsNumeric(no)) << px::utf16_to_utf8(no);
  EXPECT_EQ(Variant(u" 2.5e1 ").toDouble(), 25.0);
  EXPECT_EQ(Variant(u"1e-400").toDouble(), 0.0);

  struct Case {
    double v;
    int32_t to16;  // 0 with err set when it fails
    int32_t err;
  };
  // Halves go to even: 2.5 gives 2, 3.5 gives 4, -32768.5 gives -32768; 32767.6 rounds to 32768,
  // out of range, so it fails like -32769 and NaN.
  const Case cases[] = {{2.5, 2, 0},       {3.5, 4, 0},        {-2.5, -2, 0},          {32767.4, 32767, 0},
                        {32767.6, 0, 6},   {-32768.5, -32768, 0}, {-32769, 0, 6},
                        {std::numeric_limits<double>::quiet_NaN(), 0, 6}};
  for (const auto& c : cases) {
    int32_t got = 0;
    EXPECT_EQ(ErrorOf([&] { got = Variant(c.v).toInt16(); }), c.err) << c.v;
    EXPECT_EQ(got, c.to16) << c.v;
  }
  EXPECT_EQ(Variant(u"  7 ").toInt32(), 7);
  EXPECT_EQ(ErrorOf([] { Variant(3e9).toInt32(); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { Variant(u"abc").toInt32(); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { Variant::Null().toDouble(); }), err::InvalidUseOfNull);

  // Booleans.
  EXPECT_TRUE(Variant(u" tRUE ").toBool());
  EXPECT_FALSE(Variant(u"FALSE").toBool());
  EXPECT_TRUE(Variant(u"2").toBool());
  EXPECT_TRUE(Variant(-0.5).toBool());
  EXPECT_TRUE(ConvertsToBoolean(5));
  EXPECT_FALSE(ConvertsToBoolean(u"yes"));
  EXPECT_FALSE(ConvertsToBoolean(Variant::Null()));
  EXPECT_FALSE(ConvertsToBoolean(Bytes{}));

  // Dates.
  EXPECT_TRUE(IsDate(MakeDate(2000, 1, 1)));
  EXPECT_TRUE(IsDate(u" 2000-02-29 13:05:09 "));
  // Dates need four-digit years from 0100, two-digit fields, a real day (2001 has no 29 February)
  // and hours below 24.
  for (const char16_t* no : {u"2001-02-29", u"2000-13-01", u"2000-1-1", u"2000-01-01 24:00:00", u"0099-01-01", u"5"})
    EXPECT_FALSE(IsDate(no)) << px::utf16_to_utf8(no);
  EXPECT_FALSE(IsDate(5));
  // 2000-01-01 is serial 36526 and noon adds 0.5.
  EXPECT_EQ(Variant(u"2000-01-01 12:00:00").toDate().serial, 36526.5);
  EXPECT_EQ(Variant(36526.5).toDate().serial, 36526.5);
  EXPECT_EQ(ErrorOf([] { Variant(1e9).toDate(); }), err::Overflow);
}

TEST(Variant, Format) {
  struct Case {
    Variant v;
    const char16_t* expr;
    const char16_t* text;
  };
  // Format rounds halves away from zero (12.5 gives 13); non-numeric text passes unchanged; Null,
  // Empty, bytes and a valueless object give empty text; True formats as -1.
  const Case cases[] = {
      {12.5, u"0", u"13"},          {-2.5, u"0", u"-3"},        {u"12", u"0", u"12"},
      {u"abc", u"0", u"abc"},       {3, u"", u"3"},             {2.675, u"0.00", u"2.68"},
      {1.5, u"0.000", u"1.500"},    {1.5, u"0.0##", u"1.5"},    {0.5, u"#.##", u".5"},
      {7, u"000", u"007"},          {-0.4, u"0", u"0"},         {9.996, u"0.00", u"10.00"},
      {1e20, u"0", u"100000000000000000000"},                     {0.001, u"0.00", u"0.00"},
      {12.5, u"0.0%", u"12.5"},     {true, u"0", u"-1"},         {Variant::Null(), u"0", u""},
      {Variant(), u"0", u""},       {Bytes{1}, u"0", u""},       {Obj(), u"", u""},
      {Obj(Variant(2.5)), u"0", u"3"}, {u" 1e3 ", u"0.0", u"1000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.v, c.expr), c.text) << px::utf16_to_utf8(c.expr);
}

TEST(AutomationError, NumbersAndBoxText) {
  // The box text ends with the low part of this number, 6, while DuplicateKey's ends with a full
  // decimal number.
  EXPECT_EQ(err::NamePresentInCategory, static_cast<int32_t>(0x80040006u));
  EXPECT_EQ(ErrorBoxText(AutomationError(err::NamePresentInCategory, u"CProperties.Add",
                                         ErrorDescription(err::NamePresentInCategory))),
            u"CProperties.Add : Property with this name is already present in specified category. : 6");
  const std::u16string dup = ErrorBoxText(err::DuplicateKey, u"X", ErrorDescription(err::DuplicateKey));
  EXPECT_TRUE(dup.ends_with(u" : 2147221961"));
  try {
    Raise(err::InvalidKey, u"ZkProp");
    FAIL();
  } catch (const AutomationError& e) {
    // Raise maps InvalidKey to GridError(3) and fills in its description.
    EXPECT_EQ(e.number(), GridError(3));
    EXPECT_EQ(e.source(), u"ZkProp");
    EXPECT_EQ(e.description(), u"Invalid key specified.");
  }
}

TEST(OleColor, SystemColoursAndTheCanvas) {
  using px::gdi::RGB;
  const std::pair<int, px::gdi::COLORREF> table[] = {
      {5, RGB(255, 255, 255)},  {8, RGB(0, 0, 0)},        {13, RGB(0, 120, 215)},   {14, RGB(255, 255, 255)},
      {15, RGB(240, 240, 240)}, {16, RGB(160, 160, 160)}, {17, RGB(109, 109, 109)}, {18, RGB(0, 0, 0)},
      {20, RGB(255, 255, 255)}, {21, RGB(105, 105, 105)}, {22, RGB(227, 227, 227)}, {23, RGB(0, 0, 0)},
      {24, RGB(255, 255, 225)}};
  for (const auto& [index, colour] : table) {
    EXPECT_EQ(px::gdi::GetSysColor(index), colour) << index;
    // 0x80000000 plus an index selects a system colour; an index outside the table and 0xFFFFFFFF
    // give 0, and a plain RGB passes unchanged.
    EXPECT_EQ(TranslateColor(0x80000000u + index), colour) << index;
  }
  EXPECT_EQ(TranslateColor(0x8000000Fu), RGB(240, 240, 240));
  EXPECT_EQ(TranslateColor(0x00123456u), 0x00123456u);
  EXPECT_EQ(TranslateColor(0x80000040u), 0u);
  EXPECT_EQ(TranslateColor(0xFFFFFFFFu), 0u);
  EXPECT_TRUE(IsSystemColor(0x80000000u));
  EXPECT_FALSE(IsSystemColor(0x7FFFFFFFu));
  // The canvas draws a system colour from the same table.
  px::gdi::Canvas canvas(4, 4);
  canvas.SetForeColor(0x8000000Du);
  EXPECT_EQ(canvas.ForeColor(), RGB(0, 120, 215));
}

TEST(StdFont, AttributesCopyAndDifference) {
  auto a = StdFont::Create(u"Arial", 8.25);
  std::vector<std::u16string> changes;
  a->AddListener([&](const std::u16string& what) { changes.push_back(what); });
  a->SetBold(true);
  a->SetBold(true);  // no change, no notice
  a->SetWeight(800);
  a->SetSize(8.25004);  // the same to four decimals
  // Listeners hear only real changes; sizes are compared to four decimals, so 8.25004 is no change
  // but 8.2501 is.
  EXPECT_EQ(changes, (std::vector<std::u16string>{u"Bold", u"Weight"}));
  EXPECT_EQ(a->Size(), 8.25);
  EXPECT_TRUE(a->Bold());  // Weight leaves Bold alone

  auto b = CopyStdFont(a.get());
  EXPECT_FALSE(IsFontDifferent(*a, *b));
  EXPECT_EQ(b->Weight(), 800);
  b->SetName(u"arial");
  // Name comparison is case-sensitive.
  EXPECT_TRUE(IsFontDifferent(*a, *b));
  b->SetName(u"Arial");
  b->SetSize(8.2501);
  EXPECT_TRUE(IsFontDifferent(*a, *b));

  for (double bad : {0.0, -1.0, 2160.5, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), 1e-5})
    EXPECT_EQ(ErrorOf([&] { a->SetSize(bad); }), err::PropertyValueInvalid) << bad;
  // A rejected size leaves the earlier one in place.
  EXPECT_EQ(a->Size(), 8.25);

  // The drawn font: the size in whole points (halves to even) at 96 dpi; weight from Bold.
  const std::pair<double, int32_t> heights[] = {{8.25, 11}, {10.5, 13}, {11.5, 16}, {12, 16}, {0.4, 0}};
  for (const auto& [size, px] : heights) {
    a->SetSize(size);
    EXPECT_EQ(FontPixelHeight(*a), px) << size;
  }
  EXPECT_EQ(FontDrawWeight(*a), 700);
  a->SetBold(false);
  EXPECT_EQ(FontDrawWeight(*a), 400);
  EXPECT_EQ(Variant(a).toText(), u"Arial");  // the default value is the name
}

TEST(Picture, SizesInHimetric) {
  auto p = Picture::FromBitmap(px::gdi::CreateBitmap(16, 32, 1, 32));
  EXPECT_EQ(p->Type(), Picture::Bitmap);
  // 16 px * 2540 / 96 ≈ 423.3 gives 423, and 32 px ≈ 846.7 gives 847.
  EXPECT_EQ(p->Width(), 423);
  EXPECT_EQ(p->Height(), 847);
  EXPECT_EQ(HimetricToPixels(p->Width()), 16);
  EXPECT_EQ(HimetricToPixels(p->Height()), 32);
  EXPECT_EQ(Picture::FromBitmap(nullptr)->Type(), Picture::None);
  auto icon = Picture::FromIcon(px::gdi::CreateBitmap(8, 8, 1, 32), px::gdi::CreateBitmap(8, 8, 1, 1));
  EXPECT_EQ(icon->Type(), Picture::Icon);
  ASSERT_TRUE(icon->Mask());
  EXPECT_EQ(icon->Mask()->BitsPerPixel(), 1);
}

TEST(Units, ScaleModes) {
  // 15 twips per pixel, so 22.5 is 1.5 and 37.5 is 2.5, both giving 2 by halving to even.
  EXPECT_EQ(ToPixelsInt(1500, vbTwips, Axis::Horizontal), 100);
  EXPECT_EQ(ToPixelsInt(22.5, vbTwips, Axis::Horizontal), 2);  // 1.5 px, halves to even
  EXPECT_EQ(ToPixelsInt(37.5, vbTwips, Axis::Vertical), 2);    // 2.5 px
  EXPECT_EQ(ToPixelsInt(1, vbInches, Axis::Horizontal), 96);
  EXPECT_EQ(ToPixelsInt(1, vbCharacters, Axis::Horizontal), 8);
  EXPECT_EQ(ToPixelsInt(1, vbCharacters, Axis::Vertical), 16);
  EXPECT_EQ(ToPixelsInt(12, vbPoints, Axis::Vertical), 16);
  EXPECT_EQ(ToPixelsInt(25.4, vbMillimeters, Axis::Horizontal), 96);
  EXPECT_EQ(ToPixelsInt(2.54, vbCentimeters, Axis::Horizontal), 96);
  EXPECT_EQ(ToPixelsInt(7, vbPixels, Axis::Horizontal), 7);
  EXPECT_EQ(FromPixelsInt(100, vbTwips, Axis::Horizontal), 1500);
  EXPECT_DOUBLE_EQ(FromPixels(96, vbCentimeters, Axis::Vertical), 2.54);
  // Scale modes 0 and 8 are rejected.
  EXPECT_EQ(ErrorOf([] { ToPixels(1, 0, Axis::Horizontal); }), err::InvalidArgument);
  EXPECT_EQ(ErrorOf([] { ToPixels(1, 8, Axis::Horizontal); }), err::InvalidArgument);
  EXPECT_EQ(ErrorOf([] { ToPixelsInt(1e12, vbTwips, Axis::Horizontal); }), err::Overflow);
  EXPECT_EQ(PixelsToHimetric(16), 423);
  EXPECT_EQ(HimetricToPixels(423), 16);
  // 8 * 96 / 72 ≈ 10.67 gives 11; -1.5 rounds away from zero to -2; a zero divisor gives -1.
  EXPECT_EQ(MulDiv(8, 96, 72), 11);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);  // halves away from zero
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(PropertyBag, DefaultsAndKeysWithoutCase) {
  MemoryPropertyBag bag;
  bag.SetRecording(true);
  // A value equal to its default is not stored, and matching keys ignores case.
  bag.WriteProperty(u"BackColor", 0x8000000F, 0x8000000F);
  EXPECT_EQ(bag.Count(), 0u);
  bag.WriteProperty(u"Forecolor", 255, 0);
  EXPECT_EQ(bag.ReadProperty(u"ForeColor", 0), Variant(255));
  EXPECT_EQ(bag.ReadProperty(u"Missing", u"dflt"), Variant(u"dflt"));
  // Writing the default again drops the earlier value.
  bag.WriteProperty(u"FORECOLOR", 0, 0);
  EXPECT_FALSE(bag.Contains(u"ForeColor"));
  // Null is kept against a non-Null default and dropped against Null.
  bag.WriteProperty(u"Tag", Variant::Null(), u"");
  EXPECT_TRUE(bag.ReadProperty(u"tag", u"").isNull());
  bag.WriteProperty(u"Tag", Variant::Null(), Variant::Null());
  EXPECT_FALSE(bag.Contains(u"Tag"));
  // Five writes and three reads are logged, including writes that stored nothing; Contains is not
  // logged.
  ASSERT_EQ(bag.Calls().size(), 8u);
  EXPECT_EQ(bag.Calls()[1].kind, MemoryPropertyBag::Call::Write);
  EXPECT_EQ(bag.Calls()[1].key, u"Forecolor");
  EXPECT_EQ(bag.Calls()[2].kind, MemoryPropertyBag::Call::Read);
  EXPECT_EQ(bag.Calls()[2].value, Variant(255));
}

TEST(Text, CaseFolding) {
  EXPECT_TRUE(EqualsNoCase(u"ForeColor", u"FORECOLOR"));
  // Case folding covers accented Latin, Greek and Cyrillic letters.
  EXPECT_TRUE(EqualsNoCase(u"Año Ωмя", u"AÑO ωМЯ"));
  EXPECT_FALSE(EqualsNoCase(u"a", u"ab"));
  EXPECT_EQ(NoCaseHash{}(u"Ключ"), NoCaseHash{}(u"КЛЮЧ"));
  EXPECT_EQ(Trim(u"  a b  "), u"a b");
  EXPECT_EQ(Trim(u"   "), u"");
}

}  // namespace test_automation

#include <gtest/gtest.h>

#include "Cp1252.h"
#include "List1.h"

TEST(List1, ElementZeroStaysZeroAndIndexesFromOne) {
  px::List1<int> l;
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.add(7), 1);
  EXPECT_EQ(l.add(9), 2);
  l.insert(1, 5);
  EXPECT_EQ(l[0], 0);
  EXPECT_EQ((std::vector<int>(l.begin(), l.end())), (std::vector<int>{5, 7, 9}));
  l.remove(2);
  EXPECT_EQ(l.count(), 2);
  EXPECT_EQ(l[2], 9);
  EXPECT_EQ(l.first(), l.data() + 1);
  l.clear();
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(l[0], 0);
}

TEST(Cp1252, HighBytesAndRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::u16string u = px::cp1252_decode(all);
  EXPECT_EQ(u[0x80], u'€');
  EXPECT_EQ(u[0x9F], u'Ÿ');
  EXPECT_EQ(u[0xF1], u'ñ');
  EXPECT_EQ(px::cp1252_encode(u), all);
  EXPECT_EQ(px::cp1252_encode(u"a中"), "a?");
}

TEST(Utf8, RoundTripAndMalformedInput) {
  const std::u16string text = u"Año 中 \U0001F600";
  EXPECT_EQ(px::utf8_to_utf16(px::utf16_to_utf8(text)), text);
  EXPECT_EQ(px::utf8_to_utf16("a\xE4"), u"a\uFFFD");       // cut sequence
  EXPECT_EQ(px::utf8_to_utf16("\xFFz"), u"\uFFFDz");       // invalid lead byte
  EXPECT_EQ(px::utf8_to_utf16("\xC3(x"), u"\uFFFD(x");     // bad continuation
}

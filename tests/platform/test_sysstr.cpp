/*
 * Tests the handle table of UTF-16 strings. sysstr_alloc copies text into a slot and returns a
 * nonzero handle, sysstr_chars and sysstr_length read it back, sysstr_free releases it, and
 * sysstr_live_count tracks the entries that are live. Handle 0 reads as null with length 0. A
 * freed handle must not reach a slot that is later reused. SysString owns one handle and can move,
 * release and adopt it.
 */
#include <gtest/gtest.h>

#include "SysString.h"

namespace test_sysstr {

using px::SysString;

TEST(SysStr, AllocCopiesAndReadsBack) {
  const uint32_t before = sysstr_live_count();
  const char16_t text[] = u"Fila 中";
  uint32_t h = sysstr_alloc(text, 6);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(sysstr_length(h), 6u);
  EXPECT_EQ(std::u16string(sysstr_chars(h)), u"Fila 中");
  EXPECT_EQ(sysstr_live_count(), before + 1);
  sysstr_free(h);
  EXPECT_EQ(sysstr_live_count(), before);
}

TEST(SysStr, EmptyIsNotNullAndNullHandleIsHarmless) {
  uint32_t h = sysstr_alloc(nullptr, 0);
  ASSERT_NE(h, 0u);
  ASSERT_NE(sysstr_chars(h), nullptr);
  EXPECT_EQ(sysstr_chars(h)[0], u'\0');
  EXPECT_EQ(sysstr_length(h), 0u);
  sysstr_free(h);
  EXPECT_EQ(sysstr_length(0), 0u);
  EXPECT_EQ(sysstr_chars(0), nullptr);
  sysstr_free(0);
}

TEST(SysStr, StaleHandlesNeverReachAReusedSlot) {
  uint32_t a = px::sysstr_make(u"first");
  sysstr_free(a);
  uint32_t b = px::sysstr_make(u"second");  // takes the freed slot
  // The slot is the same but the handle differs, so the stale a reads as null with length 0.
  EXPECT_NE(a, b);
  EXPECT_EQ(sysstr_chars(a), nullptr);
  EXPECT_EQ(sysstr_length(a), 0u);
  sysstr_free(a);  // a second free of the stale handle must leave b alone
  EXPECT_EQ(px::sysstr_text(b), u"second");
  sysstr_free(b);
}

TEST(SysStr, PointersStayValidWhileTheTableGrows) {
  uint32_t first = px::sysstr_make(u"anchor");
  const char16_t* p = sysstr_chars(first);
  std::vector<SysString> many;
  // Enough live entries to make the table grow; p must still read "anchor" afterwards.
  for (int i = 0; i < 5000; ++i) many.emplace_back(u"x");
  EXPECT_EQ(std::u16string(p), u"anchor");
  sysstr_free(first);
}

TEST(SysStr, OwnerFreesOnceAndMoves) {
  const uint32_t before = sysstr_live_count();
  {
    SysString a(u"abc");
    SysString b = std::move(a);
    EXPECT_TRUE(a.is_null());
    EXPECT_EQ(b.text(), u"abc");
    uint32_t raw = b.release();
    // release hands out the raw handle without freeing it, and adopt takes it back, so c frees it
    // once and the live count returns to its value before.
    SysString c = SysString::adopt(raw);
    EXPECT_EQ(c.get(), raw);
  }
  EXPECT_EQ(sysstr_live_count(), before);
}

}  // namespace test_sysstr

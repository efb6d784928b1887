// The list box's logic without a window: where the combo box goes, and the
// item data kept under item texts.
#include <gtest/gtest.h>

#include <memory>

#include "automation/Variant.h"
#include "zklist/ComboGeometry.h"
#include "zklist/ItemDataStore.h"

using namespace zk;
using px::automation::Variant;

// Each row gives the client width and height, the frame allowance, the look and the border, and
// the geometry expected as x, y, width, height and selection height. With zk3d and a single border
// the combo box covers the client area exactly: the 6-pixel allowance only shrinks the selection
// height, 40 - 6 = 34. In the other rows the box is larger than the client area and starts at or
// before its corner. The adj notes show how the offset follows from half the adjustment: adj 5
// gives -2, adj 7 gives -4, adj 3 gives -2 and adj 1 gives 0.
TEST(ComboGeometry, CoversTheClientAreaOrHidesItsEdgeOutsideIt) {
  struct Case {
    int w, h, allowance;
    zkAppearance a;
    zkBorderStyle b;
    ComboGeometry want;
  };
  const Case cases[] = {
      {100, 40, 6, zk3d, zkFixedSingle, {0, 0, 100, 40, 34}},
      {100, 40, 6, zkFlat, zkFixedSingle, {-2, -2, 105, 45, 39}},
      {100, 40, 6, zk3d, zkNone, {-2, -2, 105, 45, 39}},
      {100, 40, 6, zkFlat, zkNone, {-2, -2, 105, 45, 39}},
      {100, 40, 1, zkFlat, zkFixedSingle, {0, 0, 101, 41, 40}},
      {100, 40, 4, zkFlat, zkFixedSingle, {-2, -2, 103, 43, 39}},  // adj 3
      {100, 40, 2, zkFlat, zkFixedSingle, {0, 0, 101, 41, 39}},    // adj 1
      {100, 40, 8, zkFlat, zkNone, {-4, -4, 107, 47, 39}},         // adj 7: -3.5 to -4
      {100, 40, 0, zkFlat, zkNone, {0, 0, 100, 40, 40}},
  };
  for (const Case& c : cases) {
    const ComboGeometry g = comboGeometry(c.w, c.h, c.allowance, c.a, c.b);
    // The message prints every field of the result, so a failing row shows the whole geometry it
    // got.
    EXPECT_EQ(g, c.want) << "allowance " << c.allowance << " appearance " << c.a << " border " << c.b << ": got "
                         << g.x << "," << g.y << " " << g.width << "x" << g.height << " " << g.selectionHeight;
  }
}

// The flat look with a single border is the only case where the control draws its own border.
TEST(ComboGeometry, OnlyTheFlatSingleBorderIsTheControlsOwn) {
  EXPECT_TRUE(hasOwnBorder(zkFlat, zkFixedSingle));
  EXPECT_FALSE(hasOwnBorder(zk3d, zkFixedSingle));
  EXPECT_FALSE(hasOwnBorder(zkFlat, zkNone));
  EXPECT_FALSE(hasOwnBorder(zk3d, zkNone));
}

// Keys compare without case, including accented letters, but otherwise exactly: a trailing space
// makes a different key.
TEST(ItemDataStore, TextsWithoutCaseShareOneEntry) {
  ItemDataStore s;
  EXPECT_TRUE(s.add(u"Yes", Variant(int32_t(1))));
  EXPECT_FALSE(s.add(u"YES", Variant(int32_t(2))));
  ASSERT_NE(s.find(u"yes"), nullptr);
  EXPECT_EQ(*s.find(u"yEs"), Variant(int32_t(1)));
  EXPECT_TRUE(s.add(u"\u00C9t\u00E9", Variant()));
  EXPECT_FALSE(s.add(u"\u00E9T\u00C9", Variant()));
  EXPECT_FALSE(s.contains(u"Yes "));
  // Removing by any casing removes the one shared entry, so a second remove finds nothing and only
  // the accented entry is left.
  EXPECT_TRUE(s.remove(u"YES"));
  EXPECT_FALSE(s.remove(u"yes"));
  EXPECT_EQ(s.find(u"Yes"), nullptr);
  EXPECT_EQ(s.size(), 1u);
}

// An object is held by the same shared pointer, not copied. A missing value is a real entry, so it
// is found, not taken as absent.
TEST(ItemDataStore, KeepsObjectsByReferenceAndMissingValues) {
  ItemDataStore s;
  auto obj = std::make_shared<px::automation::AutoObject>();
  s.add(u"o", Variant(obj));
  s.add(u"m", Variant::Missing());
  EXPECT_EQ(s.find(u"O")->object(), obj);
  EXPECT_TRUE(s.find(u"M")->isMissing());
  s.clear();
  EXPECT_EQ(s.size(), 0u);
  // Clear empties the keys too, so a text added earlier can be added again.
  EXPECT_TRUE(s.add(u"o", Variant()));
}

// The clipboard backup in a program without an application object: there is
// no clipboard, so saving and restoring answer false and change nothing.
#include <gtest/gtest.h>

#include "ClipboardBackup.h"

TEST(ClipboardBackup, WithoutAnApplicationBothCallsAnswerFalse) {
  px15shthb::CClipboardBackup b;
  EXPECT_FALSE(b.SaveClipboard());
  EXPECT_FALSE(b.RestoreClipboard());
  EXPECT_TRUE(b.Records().empty());
  EXPECT_FALSE(b.Image());
}

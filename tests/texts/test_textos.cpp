#include <gtest/gtest.h>

#include "TextosRecurso.h"

using pic::Texto_Recurso;

TEST(TextoRecurso, MissingNumberShowsPlaceholder) {
  EXPECT_EQ(Texto_Recurso(111, 0), u"[111]");
  EXPECT_EQ(Texto_Recurso(-5, 10000), u"[-5]");
  EXPECT_FALSE(pic::Existe_Texto(111));
}

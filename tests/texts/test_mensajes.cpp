#include <gtest/gtest.h>

#include "Mensajes.h"

TEST(Mensajes, CodeWithoutEntryIsEmptyOkBox) {
  px::ScriptedMessageBox caja;
  const pic::ContextoMensajes ctx{caja, 10000};
  EXPECT_EQ(pic::Muestra_Mensaje(ctx, 5), 1);
  ASSERT_EQ(caja.shown.size(), 1u);
  EXPECT_EQ(caja.shown[0].prompt, u"");
  EXPECT_EQ(caja.shown[0].style, 0);
}

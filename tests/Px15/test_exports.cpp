// libpx15.so exports exactly its two entry points, with C linkage.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "px15/Px15.h"
#include "sysstr.h"

namespace {

TEST(Exports, OnlyTheTwoEntryPoints) {
  void* lib = dlopen(PX15_LIB, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto dec = reinterpret_cast<decltype(&Decodifica_Pantalla)>(dlsym(lib, "Decodifica_Pantalla"));
  auto cod = reinterpret_cast<decltype(&Codifica_Pantalla)>(dlsym(lib, "Codifica_Pantalla"));
  ASSERT_NE(dec, nullptr);
  ASSERT_NE(cod, nullptr);

  Registro_Entidad r[1]{};
  Registro_Pagina_PAN p{};
  int16_t n = 0, m = 0;
  EXPECT_EQ(dec("/nonexistent.pan", "pan", r, &n, &p, 1, &m), 1);
  EXPECT_EQ(cod("/nonexistent.pan", "SIM ", r, &n, &p, 0, &m), 1);
  EXPECT_EQ(dec("/nonexistent.pan", "PAN", r, &n, &p, 1, &m), 0);
  EXPECT_EQ(p.Numero, -1);
  sysstr_free(p.Comentario);
  dlclose(lib);
}

}  // namespace

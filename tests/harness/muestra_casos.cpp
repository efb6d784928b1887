// A test program with every outcome a case can have, switched on by the
// environment, for the test of the whole-program runner (cmake/px_gtest_whole.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

bool Pedido(const char* nombre) { return std::getenv(nombre) != nullptr; }

TEST(Muestra, Pasa) { SUCCEED(); }

// Its name begins with the one above: the runner must not take one for the other.
TEST(Muestra, PasaTambien) {
  if (Pedido("PX_MUESTRA_FALLA")) ADD_FAILURE() << "fallo pedido";
}

TEST(Muestra, SeSalta) { GTEST_SKIP() << "salto pedido"; }

TEST(Muestra, Aborta) {
  if (Pedido("PX_MUESTRA_ABORTA")) std::abort();
}

TEST(Muestra, Fuga) {
  // Reported by the leak checker when the program ends, not by the case.
  if (Pedido("PX_MUESTRA_FUGA")) static_cast<void>(std::make_unique<int[]>(16).release());
}

TEST(Otra, Despues) { SUCCEED(); }

}  // namespace

// Decoding when memory runs out part way: whichever allocation fails, the
// call reports a corrupt read and leaves the caller's records, count and page
// record as they were, with no text handle lost or freed twice.
#include <cstdlib>
#include <cstring>
#include <new>

#include "Ayuda.h"
#include "px15/Px15.h"

namespace {

// Allocations left before the one that fails; negative: none fails. Only
// this test program replaces the allocator.
long quedan = -1;

void* reserva(std::size_t n) {
  if (quedan == 0) {
    quedan = -1;
    throw std::bad_alloc();
  }
  if (quedan > 0) --quedan;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return reserva(n); }
void* operator new[](std::size_t n) { return reserva(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace px15;
using namespace px15_test;

TEST(Memoria, AFailedAllocationLeavesTheCallersRecords) {
  Carpeta c;
  // A titled page with texts and an instance of a symbol holding a text.
  Escribe(c / "007.SIM", Archivo("", Cabecera_Simbolo(7, 1, 0).bs({21, 255, 31, 2, 2, 81}).s("SYM").bs({0, 0})));
  Escribe(c / "001.pan", Archivo("T", Cabecera_Pagina(1, 1, 0)
                                          .b(106).s("Title").b(0)
                                          .bs({31, 5, 5, 81}).s("one").bs({0, 33, 4, 4, 103, 7, 31, 9, 9, 81})
                                          .s("two").bs({0, 0})));
  const std::string ruta = c / "001.pan";
  const uint32_t vivas = sysstr_live_count();
  bool fallo = false, leido = false;
  for (long k = 0; k < 20000 && !leido; ++k) {
    SCOPED_TRACE(k);
    Registros r;
    for (int i = 0; i < 6; ++i) {
      r[i] = Reg(1, {{i, i}, {i + 1, i + 1}});
      r[i].Texto = px::sysstr_make(u"old");
    }
    r.pagina.Comentario = px::sysstr_make(u"old page");
    r.cuenta = 6;
    const std::vector<Registro_Entidad> antes(r.r.begin(), r.r.begin() + 8);
    const Registro_Pagina_PAN pagina = r.pagina;
    quedan = k;
    const int32_t res = Decodifica_Pantalla(ruta.c_str(), "PAN", r.r.data(), &r.cuenta, &r.pagina, 1, &r.modelo);
    // Still counting down: the call made fewer than k allocations and none failed.
    const bool completo = quedan > 0;
    quedan = -1;
    if (res == Res_Corrupto) {
      fallo = true;
      EXPECT_EQ(r.cuenta, 6);
      EXPECT_EQ(std::memcmp(&r.pagina, &pagina, sizeof pagina), 0);
      EXPECT_EQ(std::memcmp(r.r.data(), antes.data(), antes.size() * sizeof(Registro_Entidad)), 0);
    } else {
      // A text whose allocation failed may come back empty, but the call
      // itself completes.
      ASSERT_EQ(res, Res_Leido);
      ASSERT_EQ(r.cuenta, 4);
      leido = completo && r.Texto(2) == u"SYM" && r.Texto(3) == u"two";
    }
    r.Libera();
    ASSERT_EQ(sysstr_live_count(), vivas);
  }
  EXPECT_TRUE(fallo);
  EXPECT_TRUE(leido);
}

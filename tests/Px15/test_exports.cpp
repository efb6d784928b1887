// libpx15.so exports exactly its two entry points, with C linkage.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "px15/Px15.h"
#include "sysstr.h"

namespace {

// Names of the symbols the shared object defines and makes visible to others,
// read from its dynamic symbol table.
std::vector<std::string> Simbolos_Exportados(const char* path) {
  // The whole file is read into one string, so every header, symbol and name below is copied out
  // by offset into it.
  std::ifstream in(path, std::ios::binary);
  const std::string f{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> nombres;
  // A file shorter than an ELF64 header gives an empty list, which then fails the comparison in
  // the test.
  if (f.size() < sizeof(Elf64_Ehdr)) return nombres;
  Elf64_Ehdr eh;
  std::memcpy(&eh, f.data(), sizeof eh);
  // Copies the i-th section header, which sits at e_shoff plus i times the header size.
  auto seccion = [&](size_t i) {
    Elf64_Shdr sh{};
    std::memcpy(&sh, f.data() + eh.e_shoff + i * sizeof(Elf64_Shdr), sizeof sh);
    return sh;
  };
  for (size_t i = 0; i < eh.e_shnum; ++i) {
    const Elf64_Shdr sh = seccion(i);
    // Only the dynamic symbol table is read; its sh_link gives the string table that holds the
    // names.
    if (sh.sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr cadenas = seccion(sh.sh_link);
    for (size_t k = 0; k < sh.sh_size / sizeof(Elf64_Sym); ++k) {
      Elf64_Sym sym;
      std::memcpy(&sym, f.data() + sh.sh_offset + k * sizeof sym, sizeof sym);
      const int ligadura = ELF64_ST_BIND(sym.st_info);
      // Undefined entries are imports, not exports, and local bindings are invisible to other
      // objects; only global, weak and unique definitions count.
      if (sym.st_shndx == SHN_UNDEF || (ligadura != STB_GLOBAL && ligadura != STB_WEAK && ligadura != STB_GNU_UNIQUE))
        continue;
      // st_name is an offset into that string table, where the name runs up to its NUL.
      nombres.emplace_back(f.data() + cadenas.sh_offset + sym.st_name);
    }
  }
  // Sorting makes the result independent of table order, so it can be compared with the
  // alphabetical list expected below.
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

TEST(Exports, OnlyTheTwoEntryPoints) {
  // RTLD_NOW binds every undefined symbol at load, so a missing dependency fails here rather than
  // at the first call.
  void* lib = dlopen(PX15_LIB, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto dec = reinterpret_cast<decltype(&Decodifica_Pantalla)>(dlsym(lib, "Decodifica_Pantalla"));
  auto cod = reinterpret_cast<decltype(&Codifica_Pantalla)>(dlsym(lib, "Codifica_Pantalla"));
  ASSERT_NE(dec, nullptr);
  ASSERT_NE(cod, nullptr);
  // Nothing else: not the library's own code, nor what it takes from the
  // platform layer.
  EXPECT_EQ(Simbolos_Exportados(PX15_LIB), (std::vector<std::string>{"Codifica_Pantalla", "Decodifica_Pantalla"}));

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

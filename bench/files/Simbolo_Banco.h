#pragma once
// A symbol file for the packing benchmarks, written by the page codec: one
// line of its own, then one instance of each nested symbol.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "px15/Px15.h"

namespace banco {

inline void Escribe_Simbolo(const std::filesystem::path& ruta, const std::vector<int16_t>& anidados) {
  std::vector<Registro_Entidad> r(anidados.size() + 1, Registro_Entidad{});
  r[0].Tipo = 1;
  r[0].Grupo = 300;
  r[0].Puntos[1] = {10, 10};
  for (size_t i = 0; i < anidados.size(); ++i) {
    r[i + 1].Tipo = 1;
    r[i + 1].Puntos[1] = {1, 1};
    r[i + 1].Grupo = anidados[i];
    r[i + 1].Numero_Simbolo = anidados[i];
    r[i + 1].Fin_Grupo = 1;
  }
  Registro_Pagina_PAN pag{};
  int16_t cuenta = static_cast<int16_t>(r.size()), modelo = 0;
  Codifica_Pantalla(ruta.c_str(), "SIM", r.data(), &cuenta, &pag, 0, &modelo);
}

}  // namespace banco

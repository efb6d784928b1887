// Shared by the WGD and DEF harnesses: records that were read are written,
// the written text is read again and written once more. The second reading
// must succeed and the second writing must give the same bytes, so nothing
// changes between saving a page and saving it again after reopening it.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Codec.h"
#include "widgets/Pagina_Widgets.h"

inline void Comprueba_Escritura(bool def, int32_t pagina, const std::vector<Registro_Widget>& registros,
                                int32_t cuenta, const Registro_Widget& pag, int16_t modelo) {
  std::string primera;
  bool hay = false;
  const int32_t e = wgd::Codifica_Datos(def, pagina, registros.data(), cuenta, pag, modelo, primera, hay);
  if (!hay) return;
  if (e != 1 && e != 2) std::abort();
  std::vector<Registro_Widget> leidos(wgd::kMaxRegistros);
  Registro_Widget pag2{};
  int32_t cuenta2 = 0;
  int16_t modelo2 = modelo;
  const int32_t r = wgd::Decodifica_Datos(primera, def, pagina, leidos.data(), &cuenta2, &pag2, &modelo2);
  if (r != 0) std::abort();
  if (!def && modelo2 != modelo) std::abort();
  std::string segunda;
  bool hay2 = false;
  wgd::Codifica_Datos(def, pagina, leidos.data(), cuenta2, pag2, modelo, segunda, hay2);
  if (!hay2 || segunda != primera) std::abort();
  for (auto& x : leidos) pic::Libera_Textos(x);
  pic::Libera_Textos(pag2);
}

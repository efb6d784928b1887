// Shared by the WGD and DEF harnesses: records that were read are written,
// the written text is read again and written once more, and that is read and
// written a third time. What the writer wrote must read back without error
// and, when nothing was left out, with every widget. The first writing may
// still differ from the second: values the reader makes up for garbage are
// normalised on the way (a number format it does not know), and the WGD help
// table follows the order of the list, which reading puts in file order.
// A writing that left nothing out brings every widget back where it was and
// with its size (the order may change: windows gather their widgets).
// From the second writing on, reopening and saving changes nothing, unless
// two widgets that take help numbers share an identifier: the help table
// names widgets by identifier and its number goes to the first of them in
// the order read, which a save may change (windows gather their widgets);
// and unless containers are ambiguous (below), when the second writing may
// be refused.
#pragma once
#include <cstdint>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "Codec.h"
#include "widgets/Pagina_Widgets.h"

// Two records of the kinds that take help numbers with one identifier, one
// of them with a help number.
inline bool Ayuda_Ambigua(const std::vector<Registro_Widget>& r, int32_t cuenta) {
  for (int32_t i = 0; i < cuenta; ++i)
    for (int32_t j = 0; j < cuenta; ++j) {
      const auto toma = [](const Registro_Widget& w) { return w.Tipo == 3 || w.Tipo == 5 || w.Tipo == 6 || w.Tipo == 11; };
      if (i != j && r[i].ID == r[j].ID && toma(r[i]) && toma(r[j]) && r[i].Helptxt != 0) return true;
    }
  return false;
}

// A window with identifier 0, or two windows or two button boxes with one
// identifier. A save writes a widget in the first container of its parent's
// identifier (a window 0 takes the widgets outside every window), and which
// one is first can change once the page is read again: a widget may then
// fall into a container so far away that its position does not fit 32 bits,
// and that save is refused (32, nothing written).
inline bool Contenedores_Ambiguos(const std::vector<Registro_Widget>& r, int32_t cuenta) {
  for (int32_t i = 0; i < cuenta; ++i) {
    if (r[i].Tipo == 8 && r[i].ID == 0) return true;
    for (int32_t j = i + 1; j < cuenta; ++j)
      if ((r[i].Tipo == 8 || r[i].Tipo == 5) && r[j].Tipo == r[i].Tipo && r[j].ID == r[i].ID) return true;
  }
  return false;
}

// Positions and sizes of the records, sorted.
inline std::vector<std::array<int32_t, 4>> Rectangulos(const std::vector<Registro_Widget>& r, int32_t cuenta) {
  std::vector<std::array<int32_t, 4>> v;
  for (int32_t i = 0; i < cuenta; ++i) v.push_back({r[i].X, r[i].Y, r[i].SX, r[i].SY});
  std::sort(v.begin(), v.end());
  return v;
}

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
  if (e == 1 && cuenta2 != cuenta) std::abort();
  if (e == 1 && Rectangulos(leidos, cuenta2) != Rectangulos(registros, cuenta)) std::abort();
  std::string segunda;
  bool hay2 = false;
  const int32_t e2 = wgd::Codifica_Datos(def, pagina, leidos.data(), cuenta2, pag2, modelo, segunda, hay2);
  std::vector<Registro_Widget> otra(wgd::kMaxRegistros);
  Registro_Widget pag3{};
  if (hay2 || e2 != 32 || !Contenedores_Ambiguos(leidos, cuenta2)) {
    if (!hay2 || e2 != 1) std::abort();
    int32_t cuenta3 = 0;
    if (wgd::Decodifica_Datos(segunda, def, pagina, otra.data(), &cuenta3, &pag3, &modelo2) != 0) std::abort();
    std::string tercera;
    bool hay3 = false;
    wgd::Codifica_Datos(def, pagina, otra.data(), cuenta3, pag3, modelo, tercera, hay3);
    if (!hay3 || (tercera != segunda && !Ayuda_Ambigua(otra, cuenta3))) std::abort();
  }
  for (auto* v : {&leidos, &otra})
    for (auto& x : *v) pic::Libera_Textos(x);
  pic::Libera_Textos(pag2);
  pic::Libera_Textos(pag3);
}

/*
 * Builds the runs of drawing-aid points that each record type offers, and keeps the page's 1-based
 * aid list in step as records change. Puntos_De_Entidad lists a record's points in a fixed order
 * per type. Busca_Tramo finds such a run as one contiguous block so it can be overwritten in
 * place. Reemplaza_Puntos_Sueltos matches the same points one by one when they are scattered, and
 * Agrega_Tramo appends a new run.
 */
#include "page/Puntos_Ayuda.h"

#include <algorithm>
#include <cmath>

#include "page/Marco.h"
#include "render/Numeros.h"

namespace pic {
namespace {

int32_t medio(int32_t a, int32_t b) { return r32((static_cast<double>(a) + static_cast<double>(b)) / 2.0); }

Punto_Ayuda de(const Punto_Entidad& p) { return {p.X, p.Y}; }
Punto_Ayuda de(const Punto_Lista& p) { return {p.X, p.Y}; }
Punto_Ayuda medio(const Punto_Lista& a, const Punto_Lista& b) { return {medio(a.X, b.X), medio(a.Y, b.Y)}; }

}  // namespace

int32_t ultimo_valido(const Registro_Entidad& r) {
  // Ultimo_Punto is clamped into the table: a negative count reads only point 0, and a large one
  // stops at the last slot.
  return std::clamp<int32_t>(r.Ultimo_Punto, 0, PX15_PUNTOS_LISTA - 1);
}

bool Par_Cilindro(const px::List1<Entidad>& lista, int32_t i) {
  if (!lista.valid(i) || !lista.valid(i + 1) || lista[i].Tipo != 15) return false;
  const Entidad& b = lista[i + 1];
  return b.Tipo == 15 && b.Tamano == 2;
}

std::vector<Punto_Ayuda> Puntos_De_Entidad(const Registro_Entidad& r, int16_t tipo, Estado_Edicion& edicion) {
  std::vector<Punto_Ayuda> run;
  const Punto_Entidad* P = r.Puntos;
  const Punto_Lista* E = r.Lista_Puntos;
  switch (tipo) {
    case 1:
      run = {de(P[0]), de(P[1]), {medio(P[0].X, P[1].X), medio(P[0].Y, P[1].Y)}};
      break;
    case 2:
    case 7:
    case 8: {
      const int32_t l = ultimo_valido(r);
      // A table with fewer than two points offers nothing. Otherwise its l + 1 vertices come
      // first, then the l midpoints of neighbouring vertices, so l = 2 gives 5 points.
      if (r.Ultimo_Punto <= 0) break;
      run.reserve(static_cast<size_t>(2 * l + 1));
      for (int32_t k = 0; k <= l; ++k) run.push_back(de(E[k]));
      for (int32_t k = 0; k < l; ++k) run.push_back(medio(E[k], E[k + 1]));
      break;
    }
    case 3:
      run = {de(E[1]), de(E[3]), de(E[4])};
      break;
    case 5:
    case 6: {
      const int32_t mx = medio(P[0].X, P[1].X), my = medio(P[0].Y, P[1].Y);
      // The four corners in turn come first, then the four side midpoints.
      run = {de(P[0]),         {P[1].X, P[0].Y}, de(P[1]),         {P[0].X, P[1].Y},
             {mx, P[0].Y},     {P[1].X, my},     {mx, P[1].Y},     {P[0].X, my}};
      break;
    }
    case 9:
    case 10: {
      const double dx = P[0].X - P[1].X, dy = P[0].Y - P[1].Y;
      const int32_t radio = r16(std::sqrt(dx * dx + dy * dy));
      // The centre comes first, then the points a rounded radius away along +X, −Y, −X and +Y.
      run = {de(P[0]), {P[0].X + radio, P[0].Y}, {P[0].X, P[0].Y - radio}, {P[0].X - radio, P[0].Y},
             {P[0].X, P[0].Y + radio}};
      break;
    }
    case 12:
    case 13: {
      Marco marco{};
      // With zero lengths, Calcula_Marco returns before it touches edicion.
      Calcula_Marco(r, marco, 0, 0, edicion);
      run = {de(P[0]), de(P[1]), de(P[2]), de(P[3]), {marco[5].X, marco[5].Y}};
      break;
    }
    case 14:
      run = {de(P[0]), de(P[1]),        de(P[2]),        de(E[101]),           de(P[3]),
             de(E[25]), de(E[126]), medio(E[101], E[100]), medio(E[150], E[151])};
      break;
    case 15:
      run = {de(P[0]), de(P[1]), de(P[2]), de(E[255]), de(P[3]), de(E[254]), de(E[26]), medio(E[0], E[1]),
             medio(E[50], E[51])};
      break;
    default:
      break;
  }
  return run;
}

int32_t Busca_Tramo(const px::List1<Punto_Ayuda>& lista, const std::vector<Punto_Ayuda>& run) {
  const int32_t n = static_cast<int32_t>(run.size());
  const int32_t m = lista.count();
  if (n == 0 || n > m) return 0;
  // The first 1-based start wins: run [B,C] in [A,B,C,B,C] gives 2. An empty run, a run longer
  // than the list, or no match gives 0.
  for (int32_t s = 1; s <= m - n + 1; ++s) {
    int32_t k = 0;
    while (k < n && lista[s + k] == run[static_cast<size_t>(k)]) ++k;
    if (k == n) return s;
  }
  return 0;
}

bool Reemplaza_Puntos_Sueltos(px::List1<Punto_Ayuda>& lista, const std::vector<Punto_Ayuda>& viejo,
                              const std::vector<Punto_Ayuda>& nuevo) {
  const int32_t m = lista.count();
  std::vector<char> tomado(static_cast<size_t>(m) + 1, 0);
  std::vector<int32_t> pos;
  pos.reserve(viejo.size());
  for (const Punto_Ayuda& p : viejo) {
    int32_t j = 1;
    while (j <= m && (tomado[static_cast<size_t>(j)] || !(lista[j] == p))) ++j;
    if (j > m) return false;
    tomado[static_cast<size_t>(j)] = 1;
    pos.push_back(j);
  }
  const size_t comun = std::min(pos.size(), nuevo.size());
  for (size_t k = 0; k < comun; ++k) {
    lista[pos[k]] = nuevo[k];
    tomado[static_cast<size_t>(pos[k])] = 0;
  }
  // With 3 old points and 2 new ones, two entries are overwritten and the third is removed. New
  // points beyond the old count are appended instead.
  if (pos.size() > comun) {
    px::List1<Punto_Ayuda> resto;
    resto.reserve(m);
    for (int32_t j = 1; j <= m; ++j)
      if (!tomado[static_cast<size_t>(j)]) resto.add(lista[j]);
    lista = std::move(resto);
  }
  for (size_t k = comun; k < nuevo.size(); ++k) lista.add(nuevo[k]);
  return true;
}

void Agrega_Tramo(px::List1<Punto_Ayuda>& lista, const std::vector<Punto_Ayuda>& run) {
  for (const Punto_Ayuda& p : run) lista.add(p);
}

}  // namespace pic

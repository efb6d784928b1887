// Polylines on the page byte stream: an opcode, a step count and signed byte
// steps; segments longer than a byte step are split at their midpoints.
#include <cstdlib>

#include "px15/Figura.h"
#include "px15/Resultados.h"

namespace px15 {

namespace {

struct Paso {
  int dx, dy;
};

void pasos_segmento(Punto a, Punto b, std::vector<Paso>* out, int& n) {
  int32_t dx = b.x - a.x, dy = b.y - a.y;
  if (std::abs(dx) > 127 || std::abs(dy) > 127) {
    Punto m{a.x + (dx >> 1), a.y + (dy >> 1)};
    pasos_segmento(a, m, out, n);
    pasos_segmento(m, b, out, n);
    return;
  }
  if (out) out->push_back({dx, dy});
  ++n;
}

void escribe_pasos(int opcode, const Paso* p, size_t n, Flujo_Pantalla& s) {
  s.Escribe_Byte(opcode);
  s.Escribe_Byte(static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) {
    s.Escribe_Byte(p[i].dx & 0xFF);
    s.Escribe_Byte(p[i].dy & 0xFF);
  }
}

}  // namespace

int Pasos_Segmento(Punto a, Punto b) {
  int n = 0;
  pasos_segmento(a, b, nullptr, n);
  return n;
}

int Escribe_Polilinea(const Fig_Polilinea& d, bool relleno, Punto& pluma, Flujo_Pantalla& s) {
  const bool cerrada = d.cerrada != 0;
  const size_t minimo = cerrada ? 3 : 2;
  if (d.puntos.size() < minimo) return 0;  // nothing to draw: nothing written
  for (const Punto& p : d.puntos)
    if (!Cabe16(p.x) || !Cabe16(p.y)) return Res_Valor_Fuera_De_Rango;

  std::vector<Paso> pasos;
  int n = 0;
  for (size_t i = 1; i < d.puntos.size(); ++i) pasos_segmento(d.puntos[i - 1], d.puntos[i], &pasos, n);

  if (cerrada) {
    // One count byte holds the steps of a closed figure; it cannot be split.
    if (pasos.size() > 255) return Res_Poligono_Largo;
    Escribe_Desplazamiento(d.puntos.front(), pluma, s);
    escribe_pasos(relleno ? 47 : 45, pasos.data(), pasos.size(), s);
    pluma = d.puntos.front();
    return 0;
  }
  // An open polyline continues in further polylines from where the last one ended.
  Escribe_Desplazamiento(d.puntos.front(), pluma, s);
  for (size_t i = 0; i < pasos.size(); i += 255)
    escribe_pasos(46, pasos.data() + i, std::min<size_t>(255, pasos.size() - i), s);
  pluma = d.puntos.back();
  return 0;
}

int Lee_Polilinea(Fig_Polilinea& d, bool& relleno, Punto& pluma, Flujo_Pantalla& s) {
  int op = s.Lee_Byte();
  int n = s.Lee_Byte();
  if (n < 0 || s.Corrupto()) {
    s.Marca_Corrupto();
    return 0;
  }
  relleno = op == 47;
  d.cerrada = (op == 45 || op == 47) ? 1 : 0;
  // Every step takes four characters: a count the rest of the file cannot hold is corrupt.
  if (s.Restantes() < static_cast<size_t>(n) * 4) {
    s.Marca_Corrupto();
    return 0;
  }
  d.puntos.clear();
  d.puntos.reserve(static_cast<size_t>(n) + 1);
  d.puntos.push_back(pluma);
  Punto p = pluma;
  for (int i = 1; i <= n; ++i) {
    int dx = Lee_Byte_Con_Signo(s);
    int dy = Lee_Byte_Con_Signo(s);
    p = {p.x + dx, p.y + dy};
    if (s.Corrupto() || !Comprueba_Pluma(p, s)) return 0;
    d.puntos.push_back(p);
  }
  pluma = d.cerrada ? d.puntos.front() : d.puntos.back();
  return 1;
}

}  // namespace px15

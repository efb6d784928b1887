// Moving the symbol being inserted and moving the selection. Both compute the
// moved records on copies first and change nothing when any moved
// coordinate, insertion point, frame corner or depth would not fit its 16-bit
// field.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "render/Contornos.h"
#include "render/Numeros.h"

namespace pic {
namespace {

// The ellipse outline again from its moved defining points.
Regenerado regenera_elipse(Registro_Entidad& e, Estado_Edicion& ed) {
  Marco marco{};
  Calcula_Marco(e, marco, 0, 0, ed);
  return Regenera_Elipse(e, marco[2].X, marco[2].Y, marco[4].X, marco[4].Y, ed);
}

}  // namespace

int16_t Profundidad_Cilindro(const Registro_Entidad& r, bool& cabe) {
  const double dx = static_cast<double>(r.Lista_Puntos[25].X) - r.Lista_Puntos[75].X;
  const double dy = static_cast<double>(r.Lista_Puntos[25].Y) - r.Lista_Puntos[75].Y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (!cabe16(d)) cabe = false;
  return r16(d);
}

Regenerado Regenera_Elipse(Registro_Entidad& e, int64_t x2, int64_t y2, int64_t x4, int64_t y4,
                           const Estado_Edicion& ed) {
  if (!en16(x2) || !en16(y2) || !en16(x4) || !en16(y4)) return Regenerado::Fuera_De_Rango;
  if (!Contorno_Elipse(e, static_cast<int32_t>(x2), static_cast<int32_t>(y2), static_cast<int32_t>(x4),
                       static_cast<int32_t>(y4), 1, 1))
    return Regenerado::Sin_Contorno;
  Marco_Desde_Elipse(e, ed);
  return Regenerado::Hecho;
}

Regenerado Regenera_Cilindro(Registro_Entidad& e, Registro_Entidad* segunda, int64_t ax, int64_t ay, int64_t bx,
                             int64_t by, int16_t profundidad, const Estado_Edicion& ed) {
  if (!en16(ax) || !en16(ay) || !en16(bx) || !en16(by)) return Regenerado::Fuera_De_Rango;
  if (!Contorno_Cilindro(e, static_cast<int32_t>(ax), static_cast<int32_t>(ay), static_cast<int32_t>(bx),
                         static_cast<int32_t>(by), profundidad, 1, 1))
    return Regenerado::Sin_Contorno;
  Marco_Desde_Cilindro(e, ed);
  if (segunda) {
    const Entidad completo(e);
    Divide_Cilindro(completo, e, *segunda);
  }
  return Regenerado::Hecho;
}

bool Mueve_Todo(Registro_Entidad& e, double dx, double dy) {
  bool ok = true;
  // A whole offset is added in integers: the sum of a coordinate and it is
  // exact in a double, so rounding it changes nothing.
  constexpr double kEntero = 2147483648.0;
  const bool entero = dx == std::trunc(dx) && dy == std::trunc(dy) && std::fabs(dx) < kEntero &&
                      std::fabs(dy) < kEntero;
  auto m = [&](int32_t c, double d) {
    if (entero) {
      const int64_t r = int64_t{c} + static_cast<int64_t>(d);
      if (r < -32768 || r > 32767) ok = false;
      return static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
    }
    const double r = redondea_par(static_cast<double>(c) + d);
    if (r < -32768 || r > 32767) ok = false;
    return satura<int32_t>(r);
  };
  for (int32_t k = 0, l = ultimo_valido(e); k <= l; ++k) {
    e.Lista_Puntos[k].X = m(e.Lista_Puntos[k].X, dx);
    e.Lista_Puntos[k].Y = m(e.Lista_Puntos[k].Y, dy);
  }
  if (e.Tipo == 15 && e.Tamano == 1)
    for (int k : {254, 255}) {
      e.Lista_Puntos[k].X = m(e.Lista_Puntos[k].X, dx);
      e.Lista_Puntos[k].Y = m(e.Lista_Puntos[k].Y, dy);
    }
  for (auto& p : e.Puntos) {
    p.X = satura<int16_t>(m(p.X, dx));
    p.Y = satura<int16_t>(m(p.Y, dy));
  }
  return ok;
}

bool Desplaza_Simbolo(Modelo_Pagina& m, int16_t x, int16_t y, bool colocar, Estado_Edicion& ed) {
  auto& lista = m.Lista_Simbolo;
  const int32_t n = lista.count();
  if (n == 0) return true;
  if (!colocar && m.Copia_Simbolo.count() < n) return false;
  std::vector<Entidad> nuevo(lista.begin(), lista.end());
  bool ok = true;
  // Moves coordinate c of member i; `eje` 0 for X, 1 for Y.
  auto valor = [&](int32_t i, int64_t c, int64_t c_copia, int eje) -> int64_t {
    const Registro_Entidad& r = lista[i];
    if (colocar) return c - (eje == 0 ? r.Insercion_X : r.Insercion_Y) + (eje == 0 ? x : y);
    return c_copia + (eje == 0 ? x : y);
  };
  auto mueve_puntos = [&](int32_t i, Registro_Entidad& e, int cuantos, int desde = 0) {
    const Registro_Entidad* c = colocar ? nullptr : &m.Copia_Simbolo[i];
    for (int k = desde; k < cuantos; ++k) {
      const int64_t vx = valor(i, e.Puntos[k].X, c ? c->Puntos[k].X : 0, 0);
      const int64_t vy = valor(i, e.Puntos[k].Y, c ? c->Puntos[k].Y : 0, 1);
      if (!en16(vx) || !en16(vy)) ok = false;
      e.Puntos[k].X = satura<int16_t>(static_cast<double>(vx));
      e.Puntos[k].Y = satura<int16_t>(static_cast<double>(vy));
    }
  };
  auto mueve_tabla = [&](int32_t i, Registro_Entidad& e) {
    const Registro_Entidad* c = colocar ? nullptr : &m.Copia_Simbolo[i];
    const int32_t l = ultimo_valido(e);
    for (int k = 0; k < PX15_PUNTOS_LISTA; ++k) {
      const int64_t vx = valor(i, e.Lista_Puntos[k].X, c ? c->Lista_Puntos[k].X : 0, 0);
      const int64_t vy = valor(i, e.Lista_Puntos[k].Y, c ? c->Lista_Puntos[k].Y : 0, 1);
      if (k <= l && (!en16(vx) || !en16(vy))) ok = false;
      e.Lista_Puntos[k].X = satura<int32_t>(static_cast<double>(vx));
      e.Lista_Puntos[k].Y = satura<int32_t>(static_cast<double>(vy));
    }
  };
  for (int32_t i = 1; i <= n && ok; ++i) {
    Registro_Entidad& e = nuevo[static_cast<size_t>(i - 1)];
    switch (e.Tipo) {
      case 1:
      case 5:
      case 6:
      case 9:
      case 10:
      case 11:
        mueve_puntos(i, e, 2);
        break;
      case 3:
        mueve_puntos(i, e, 3);
        break;
      case 2:
      case 7:
      case 8:
        mueve_tabla(i, e);
        break;
      case 12:
      case 13:
        mueve_tabla(i, e);
        if (!ok) break;
        Marco_Desde_Elipse(e, ed);
        ok = regenera_elipse(e, ed) != Regenerado::Fuera_De_Rango;
        break;
      case 14: {
        mueve_tabla(i, e);
        if (!ok) break;
        Marco_Desde_Cilindro(e, ed);
        const int16_t p = Profundidad_Cilindro(e, ok);
        // Without an outline to rebuild, the moved table and the points read
        // from it stand as they are.
        if (ok)
          ok = Regenera_Cilindro(e, nullptr, e.Lista_Puntos[150].X, e.Lista_Puntos[150].Y, e.Lista_Puntos[0].X,
                                 e.Lista_Puntos[0].Y, p, ed) != Regenerado::Fuera_De_Rango;
        break;
      }
      case 15: {
        mueve_tabla(i, e);
        if (!Par_Cilindro(lista, i)) break;  // a first part without its second part moves alone
        Registro_Entidad& b = nuevo[static_cast<size_t>(i)];
        mueve_tabla(i + 1, b);
        if (!ok) break;
        Marco_Desde_Cilindro_Relleno(e, ed);
        const int16_t p = Profundidad_Cilindro(b, ok);
        if (ok) {
          const Regenerado r = Regenera_Cilindro(e, &b, e.Lista_Puntos[50].X, e.Lista_Puntos[50].Y,
                                                 e.Lista_Puntos[0].X, e.Lista_Puntos[0].Y, p, ed);
          ok = r != Regenerado::Fuera_De_Rango;
          if (r == Regenerado::Sin_Contorno) {
            // Both tables are moved; the defining points not read back from
            // them move by the offset, and both parts share them.
            mueve_puntos(i, e, 4, 2);
            for (int k = 0; k < 4; ++k) b.Puntos[k] = e.Puntos[k];
          }
        }
        ++i;
        break;
      }
      default:
        break;
    }
  }
  if (!ok) return false;
  for (int32_t i = 1; i <= n; ++i) lista[i] = std::move(nuevo[static_cast<size_t>(i - 1)]);
  return true;
}

bool Desplaza_Seleccion(Modelo_Pagina& m, int16_t dx, int16_t dy, float factor_x, float factor_y,
                        Estado_Edicion& ed) {
  auto& lista = m.Lista_Entidades;
  const auto& sel = m.Seleccion_Entidades;
  const int32_t ns = sel.count();
  const double ddx = static_cast<double>(static_cast<float>(dx)) * factor_x;
  const double ddy = static_cast<double>(static_cast<float>(dy)) * factor_y;
  bool ok = true;
  // A whole offset (any offset at zoom 1) moves the coordinates exactly: the
  // sum is a whole number already, so rounding it changes nothing.
  constexpr double kEntero = 2147483648.0;
  const bool entero = ddx == std::trunc(ddx) && ddy == std::trunc(ddy) && std::fabs(ddx) < kEntero &&
                      std::fabs(ddy) < kEntero;
  const int64_t idx = entero ? static_cast<int64_t>(ddx) : 0, idy = entero ? static_cast<int64_t>(ddy) : 0;
  auto mueve = [&](int64_t c, double d, int64_t id) {
    if (entero) {
      const int64_t r = c + id;
      if (r < -32768 || r > 32767) ok = false;
      return static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
    }
    const double r = redondea_par(static_cast<double>(c) + d);
    if (r < -32768 || r > 32767) ok = false;
    return satura<int32_t>(r);
  };
  auto mx = [&](int64_t c) { return mueve(c, ddx, idx); };
  auto my = [&](int64_t c) { return mueve(c, ddy, idy); };
  auto mueve_p = [&](Punto_Entidad& p) {
    p.X = satura<int16_t>(mx(p.X));
    p.Y = satura<int16_t>(my(p.Y));
  };
  auto mueve_l = [&](Punto_Lista& p) {
    p.X = mx(p.X);
    p.Y = my(p.Y);
  };
  // Every point a record holds, moved as it is: its point table, the two
  // outline points a filled cylinder's first part keeps at its end, and its
  // defining points.
  auto mueve_todo = [&](Registro_Entidad& e) {
    if (!Mueve_Todo(e, ddx, ddy)) ok = false;
  };

  // A record that only shifts (no outline rebuilt from it) and is selected
  // once is checked here and moved in place when the whole move fits, without
  // a copy; the others are moved on copies. A selection that names a record
  // twice moves every record on copies.
  auto solo_desplaza = [](int16_t t) { return t < 12 || t > 15; };
  bool unicos = true;
  {
    std::vector<uint8_t> visto(static_cast<size_t>(std::max<int32_t>(lista.count(), 0)) + 1, 0);
    for (int32_t i = 1; i <= ns && unicos; ++i) {
      const int32_t idx = sel[i];
      if (!lista.valid(idx)) continue;
      uint8_t& v = visto[static_cast<size_t>(idx)];
      if (v) unicos = false;
      v = 1;
    }
  }
  // The moved coordinates fit when the extreme ones do (the move is monotone).
  auto comprueba = [&](const Registro_Entidad& e) {
    int64_t x0 = INT64_MAX, x1 = INT64_MIN, y0 = INT64_MAX, y1 = INT64_MIN;
    auto toma = [&](int64_t x, int64_t y) {
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    };
    switch (e.Tipo) {
      case 1:
      case 5:
      case 6:
      case 9:
      case 10:
      case 11:
        toma(e.Puntos[0].X, e.Puntos[0].Y);
        toma(e.Puntos[1].X, e.Puntos[1].Y);
        break;
      case 2:
      case 7:
      case 8:
        for (int32_t k = 0, l = ultimo_valido(e); k <= l; ++k) toma(e.Lista_Puntos[k].X, e.Lista_Puntos[k].Y);
        break;
      case 3:
        for (int k : {1, 3, 4}) toma(e.Lista_Puntos[k].X, e.Lista_Puntos[k].Y);
        for (int k = 0; k < 3; ++k) toma(e.Puntos[k].X, e.Puntos[k].Y);
        break;
      default:
        break;
    }
    if (e.Grupo < 300) toma(e.Insercion_X, e.Insercion_Y);
    if (x0 <= x1) {
      (void)mx(x0);
      (void)mx(x1);
      (void)my(y0);
      (void)my(y1);
    }
  };
  // The points of every type that only shifts (all but ellipses and cylinders).
  auto mueve_puntos = [&](Registro_Entidad& e) {
    switch (e.Tipo) {
      case 1:
      case 5:
      case 6:
      case 9:
      case 10:
      case 11:
        mueve_p(e.Puntos[0]);
        mueve_p(e.Puntos[1]);
        break;
      case 2:
      case 7:
      case 8:
        for (int32_t k = 0, l = ultimo_valido(e); k <= l; ++k) mueve_l(e.Lista_Puntos[k]);
        break;
      case 3:
        for (int k : {1, 3, 4}) mueve_l(e.Lista_Puntos[k]);
        for (int k = 0; k < 3; ++k) mueve_p(e.Puntos[k]);
        break;
      default:
        break;
    }
  };
  // In place every moved coordinate is known to fit (`comprueba` checked the
  // extreme ones): a whole offset is added to a point table as it is.
  auto mueve_simple = [&](Registro_Entidad& e) {
    if (entero && (e.Tipo == 2 || e.Tipo == 7 || e.Tipo == 8)) {
      for (int32_t k = 0, l = ultimo_valido(e); k <= l; ++k) {
        e.Lista_Puntos[k].X = static_cast<int32_t>(e.Lista_Puntos[k].X + idx);
        e.Lista_Puntos[k].Y = static_cast<int32_t>(e.Lista_Puntos[k].Y + idy);
      }
    } else {
      mueve_puntos(e);
    }
    if (e.Grupo < 300) {
      e.Insercion_X = satura<int16_t>(mx(e.Insercion_X));
      e.Insercion_Y = satura<int16_t>(my(e.Insercion_Y));
    }
  };
  // Moves record e and, for a filled cylinder's first part moved with its
  // second part, b: the outlines of ellipses and cylinders are rebuilt. It
  // reads and writes nothing but e and b (the frames' calls change no state).
  auto mueve_registro = [&](Entidad& e, Entidad* b) {
    switch (e.Tipo) {
      case 12:
      case 13: {
        const int idx4[4] = {0, 25, 50, 75};
        for (int k = 0; k < 4; ++k) {
          e.Puntos[k].X = satura<int16_t>(mx(e.Lista_Puntos[idx4[k]].X));
          e.Puntos[k].Y = satura<int16_t>(my(e.Lista_Puntos[idx4[k]].Y));
        }
        if (!ok) break;
        const Regenerado r = regenera_elipse(e, ed);
        ok = r != Regenerado::Fuera_De_Rango;
        // The defining points are moved already; the outline follows them.
        if (r == Regenerado::Sin_Contorno)
          for (int32_t k = 0, l = ultimo_valido(e); k <= l; ++k) mueve_l(e.Lista_Puntos[k]);
        break;
      }
      case 14: {
        const int16_t p = Profundidad_Cilindro(e, ok);
        const int32_t ax = mx(e.Puntos[0].X), ay = my(e.Puntos[0].Y);
        const int32_t bx = mx(e.Puntos[2].X), by = my(e.Puntos[2].Y);
        if (!ok) break;
        const Regenerado r = Regenera_Cilindro(e, nullptr, ax, ay, bx, by, p, ed);
        ok = r != Regenerado::Fuera_De_Rango;
        if (r == Regenerado::Sin_Contorno) mueve_todo(e);
        break;
      }
      case 15: {
        if (!b) {
          // A part without its partner moves its own points alone.
          mueve_todo(e);
          break;
        }
        const int16_t p = Profundidad_Cilindro(*b, ok);
        const int32_t ax = mx(e.Puntos[0].X), ay = my(e.Puntos[0].Y);
        const int32_t bx = mx(e.Puntos[2].X), by = my(e.Puntos[2].Y);
        if (ok) {
          const Regenerado r = Regenera_Cilindro(e, b, ax, ay, bx, by, p, ed);
          ok = r != Regenerado::Fuera_De_Rango;
          if (r == Regenerado::Sin_Contorno) {
            mueve_todo(e);
            mueve_todo(*b);
          }
        }
        if (e.Grupo < 300) {
          b->Insercion_X = satura<int16_t>(mx(b->Insercion_X));
          b->Insercion_Y = satura<int16_t>(my(b->Insercion_Y));
        }
        break;
      }
      default:
        mueve_puntos(e);
        break;
    }
    if (e.Grupo < 300) {
      e.Insercion_X = satura<int16_t>(mx(e.Insercion_X));
      e.Insercion_Y = satura<int16_t>(my(e.Insercion_Y));
    }
  };

  struct Paso {
    int32_t indice;
    bool en_sitio = false;
    std::unique_ptr<Entidad> nuevo;
    int32_t indice_b = 0;  // second part of a filled cylinder
    std::unique_ptr<Entidad> nuevo_b;
  };
  std::vector<Paso> pasos;
  pasos.reserve(static_cast<size_t>(ns));
  // With each record selected once, an ellipse or cylinder is moved on a
  // scratch copy only to learn whether it fits, and moved again in place once
  // the whole move does: the same steps on the same values.
  Entidad prueba, prueba_b;
  for (int32_t i = 1; i <= ns && ok; ++i) {
    const int32_t idx = sel[i];
    if (!lista.valid(idx)) continue;
    const Entidad& r = lista[idx];
    if (unicos && solo_desplaza(r.Tipo)) {
      comprueba(r);
      pasos.push_back(Paso{idx, true, nullptr, 0, nullptr});
      continue;
    }
    const bool con_b = r.Tipo == 15 && i < ns && sel[i + 1] == idx + 1 && r.Tamano == 1 && Par_Cilindro(lista, idx);
    const int32_t idx_b = con_b ? sel[i + 1] : 0;
    if (unicos) {
      prueba = r;
      if (con_b) prueba_b = lista[idx_b];
      mueve_registro(prueba, con_b ? &prueba_b : nullptr);
      pasos.push_back(Paso{idx, true, nullptr, idx_b, nullptr});
    } else {
      Paso paso{idx, false, std::make_unique<Entidad>(r), idx_b, nullptr};
      if (con_b) paso.nuevo_b = std::make_unique<Entidad>(lista[idx_b]);
      mueve_registro(*paso.nuevo, paso.nuevo_b.get());
      pasos.push_back(std::move(paso));
    }
    if (con_b) ++i;
  }
  if (!ok) return false;

  // With no drawing-aid points there is nothing to find and replace: the
  // points of a record are not built (an ellipse's frame for them, with no
  // side lengths given, leaves the stretch's centre alone).
  const bool sin_ayuda = m.Puntos_Ayuda.count() == 0;
  for (Paso& paso : pasos) {
    Entidad& actual = lista[paso.indice];
    const bool propia = actual.Grupo >= 300 && !sin_ayuda;
    int32_t s = 0;
    std::vector<Punto_Ayuda> viejo;
    if (propia) {
      viejo = Puntos_De_Entidad(actual, ed);
      s = Busca_Tramo(m.Puntos_Ayuda, viejo);
    }
    if (!paso.en_sitio) {
      actual = std::move(*paso.nuevo);
      if (paso.indice_b != 0) lista[paso.indice_b] = std::move(*paso.nuevo_b);
    } else if (solo_desplaza(actual.Tipo)) {
      mueve_simple(actual);
    } else {
      mueve_registro(actual, paso.indice_b != 0 ? &lista[paso.indice_b] : nullptr);
    }
    if (propia && s != 0) {
      const std::vector<Punto_Ayuda> run = Puntos_De_Entidad(actual, ed);
      if (run.size() == viejo.size())
        for (size_t k = 0; k < run.size(); ++k) m.Puntos_Ayuda[s + static_cast<int32_t>(k)] = run[k];
    } else if (propia && !viejo.empty()) {
      Reemplaza_Puntos_Sueltos(m.Puntos_Ayuda, viejo, Puntos_De_Entidad(actual, ed));
    }
  }
  return true;
}

}  // namespace pic

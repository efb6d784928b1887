// Rotating, scaling and mirroring the selection. Every changed record is
// computed on a copy first; the copies are stored only when every value fits
// its 16-bit field, so a refused command leaves the page exactly as it was.
#include "page/Transformar.h"

#include <cmath>
#include <utility>

#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "render/Arco.h"
#include "render/Contexto.h"
#include "render/Numeros.h"

namespace pic {
namespace {

// Redondea's rounding (halves away from zero) without its saturation, to
// test a value before it is stored.
double redondea_ancho(float v) {
  const double d = v;
  // 2.5 gives 3 and -2.5 gives -3, while 40000.4 stays 40000 so a range test can still see it.
  return d >= 0 ? std::floor(d + 0.5) : std::ceil(d - 0.5);
}

// Whether selection position i holds the first part of a filled cylinder
// whose second part follows it both in the list and at position i + 1. A part
// without its partner is one record, left as it is by both commands.
bool par_en_seleccion(const Modelo_Pagina& m, int32_t i) {
  const auto& sel = m.Seleccion_Entidades;
  // The pair must be selected at i and i + 1 in list order, so the last selection position never
  // qualifies.
  if (i < 1 || i >= sel.count()) return false;
  const int32_t idx = sel[i];
  return m.Lista_Entidades.valid(idx) && m.Lista_Entidades[idx].Tamano == 1 && sel[i + 1] == idx + 1 &&
         Par_Cilindro(m.Lista_Entidades, idx);
}

// The distance between two outline points, nearest whole number (halves to
// even), as the depth of a cylinder's end faces.
int16_t perspectiva(const Punto_Lista& a, const Punto_Lista& b) {
  const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
  // The points (0,0) and (3,4) give 5.
  return r16(std::sqrt(dx * dx + dy * dy));
}

// The ellipse outline rebuilt from the frame of its moved outline. An
// outline that cannot be rebuilt (a frame with no width) stays as moved.
int16_t reconstruye_elipse(Registro_Entidad& r, Estado_Edicion& ed) {
  // An outline of at most 100 points is left as transformed.
  if (ultimo_valido(r) < 100) return kTransformada;
  // The defining points are read from the transformed outline first, so the frame, and the corners
  // 1 and 3 passed on, belong to the moved shape.
  Marco_Desde_Elipse(r, ed);
  Marco marco{};
  Calcula_Marco(r, marco, 0, 0, ed);
  bool desborde = false;
  if (Contorno_Elipse(r, marco[1].X, marco[1].Y, marco[3].X, marco[3].Y, 1, 1, &desborde)) {
    // A rebuilt outline that overflows refuses the command. A rebuild that fails is not an error,
    // and the moved outline stays.
    if (desborde) return kFueraDeRango;
    // Read again so that P0 to P3 match the new outline's points 0, 25, 50 and 75.
    Marco_Desde_Elipse(r, ed);
  }
  return kTransformada;
}

// A changed record (and the second part of a filled cylinder) to be stored.
struct Cambio {
  int32_t indice;
  Entidad nuevo;
  bool propia;  // a page entity, whose drawing-aid run follows it
  // The list index of the second part, or 0 when there is none.
  int32_t indice_b = 0;
  Entidad nuevo_b{};
};

void aplica(Contexto_Dibujo& ctx, std::vector<Cambio>& cambios) {
  Modelo_Pagina& m = ctx.modelo;
  Ventana_Principal* v = ctx.servicios.ventana;
  for (Cambio& c : cambios) {
    // Each stored change marks the document unsaved when a main window is present.
    if (v) v->Documento_Guardado(false);
    // Runs while the old record is still in the list, so its aid points can be found and replaced
    // before it is overwritten.
    if (c.propia) Actualiza_Puntos_Entidad(m, c.nuevo, m.Lista_Entidades[c.indice], 0, ctx.edicion);
    m.Lista_Entidades[c.indice] = std::move(c.nuevo);
    if (c.indice_b != 0) m.Lista_Entidades[c.indice_b] = std::move(c.nuevo_b);
  }
}

}  // namespace

void Extension_Seleccion(const Modelo_Pagina& m, float& cx, float& cy) {
  const auto& lista = m.Lista_Entidades;
  const auto& sel = m.Seleccion_Entidades;
  const int32_t n = sel.count();
  bool hay = false;
  int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto suma = [&](int64_t x, int64_t y) {
    if (!hay) {
      // The first point seeds the box, and later points widen it.
      x0 = x1 = x, y0 = y1 = y, hay = true;
      return;
    }
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  };
  for (int32_t i = 1; i <= n; ++i) {
    if (!lista.valid(sel[i])) continue;
    const Entidad& e = lista[sel[i]];
    const Punto_Entidad* P = e.Puntos;
    const Punto_Lista* T = e.Lista_Puntos;
    switch (e.Tipo) {
      case 1:
      case 5:
      case 6:
        suma(P[0].X, P[0].Y), suma(P[1].X, P[1].Y);
        break;
      case 3:
        suma(T[3].X, T[3].Y), suma(T[4].X, T[4].Y), suma(P[1].X, P[1].Y);
        break;
      case 9:
      case 10: {
        const double dx = P[1].X - P[0].X, dy = P[1].Y - P[0].Y;
        const int64_t radio = r32(std::sqrt(dx * dx + dy * dy));
        // A circle adds the square of its radius about the centre. The radius goes through r32
        // because the box may pass the 16-bit range.
        suma(P[0].X - radio, P[0].Y - radio), suma(P[0].X + radio, P[0].Y + radio);
        break;
      }
      case 4:
      case 11:
        break;
      default:
        // A table adds every valid point. A paired filled cylinder's first part stands for both
        // parts, so the selection position of its second part is skipped.
        for (int32_t k = 0; k <= ultimo_valido(e); ++k) suma(T[k].X, T[k].Y);
        if (e.Tipo == 15 && par_en_seleccion(m, i)) ++i;
        break;
    }
  }
  if (!hay) {
    cx = cy = 0;
    return;
  }
  // Rounded as Redondea rounds, without its saturation: a circle's box may
  // reach beyond the 16-bit range.
  cx = static_cast<float>(redondea_ancho(static_cast<float>(static_cast<double>(x0) + (x1 - x0) / 2.0)));
  cy = static_cast<float>(redondea_ancho(static_cast<float>(static_cast<double>(y0) + (y1 - y0) / 2.0)));
}

void Puntos_Relativos(const Modelo_Pagina& m, const Registro_Entidad& r, float cx, float cy,
                      std::vector<PuntoF>& lista, int32_t posicion) {
  auto rel = [&](int32_t x, int32_t y) { return PuntoF{static_cast<float>(x) - cx, static_cast<float>(y) - cy}; };
  const Punto_Entidad* P = r.Puntos;
  const Punto_Lista* T = r.Lista_Puntos;
  switch (r.Tipo) {
    case 4:
    case 11:
      // These types get no points, and the list keeps whatever it held.
      return;
    case 1:
    case 5:
    case 6:
    case 9:
    case 10:
      // Slot 0 stays zero; slots 1 and 2 hold P0 and P1, where Transforma_Entidad reads them back.
      lista.assign(3, PuntoF{});
      lista[1] = rel(P[0].X, P[0].Y), lista[2] = rel(P[1].X, P[1].Y);
      return;
    case 3:
      lista.assign(4, PuntoF{});
      lista[1] = rel(T[3].X, T[3].Y), lista[2] = rel(T[4].X, T[4].Y), lista[3] = rel(P[1].X, P[1].Y);
      return;
    default:
      break;
  }
  const int32_t l = ultimo_valido(r);
  lista.assign(static_cast<size_t>(l) + 1, PuntoF{});
  for (int32_t k = 0; k <= l; ++k) lista[static_cast<size_t>(k)] = rel(T[k].X, T[k].Y);
  if (r.Tipo != 15 || !par_en_seleccion(m, posicion)) return;
  const Entidad& b = m.Lista_Entidades[m.Seleccion_Entidades[posicion + 1]];
  const int32_t lb = ultimo_valido(b);
  // The second part's first lb points follow from slot l + 1. Its point 25 therefore lands at l +
  // 26 and its point 75 at l + 76, where Transforma_Entidad looks for them.
  lista.resize(static_cast<size_t>(l + lb) + 1);
  for (int32_t k = 0; k < lb; ++k)
    lista[static_cast<size_t>(l + 1 + k)] = rel(b.Lista_Puntos[k].X, b.Lista_Puntos[k].Y);
}

int16_t Transforma_Entidad(Contexto_Dibujo& ctx, const Matriz2& matriz, Registro_Entidad& r, float cx, float cy,
                           std::vector<PuntoF>& lista, Registro_Entidad* cuerpo) {
  Estado_Edicion& ed = ctx.edicion;
  // Types 4 and 11 count as done with nothing changed.
  if (r.Tipo == 4 || r.Tipo == 11) return kTransformada;
  // Every relative point is transformed in place before any of them is range-checked.
  Aplica_Matriz(matriz, lista.data(), static_cast<int>(lista.size()));
  bool ok = true;
  auto valor = [&](float v, float c) -> int32_t {
    const float s = v + c;
    // A value that does not fit 16 bits once rounded stores 0 and turns the result into
    // kFueraDeRango.
    if (!en16(redondea_ancho(s))) {
      ok = false;
      return 0;
    }
    return Redondea(s);
  };
  auto p16 = [&](Punto_Entidad& p, const PuntoF& q) {
    p.X = static_cast<int16_t>(valor(q.x, cx));
    p.Y = static_cast<int16_t>(valor(q.y, cy));
  };
  auto p32 = [&](Punto_Lista& p, const PuntoF& q) {
    p.X = valor(q.x, cx);
    p.Y = valor(q.y, cy);
  };
  switch (r.Tipo) {
    case 1:
    case 5:
    case 6:
    case 9:
    case 10:
      // A list built for another shape is too short, and it reports kDegenerada before anything is
      // written.
      if (lista.size() < 3) return kDegenerada;
      p16(r.Puntos[0], lista[1]), p16(r.Puntos[1], lista[2]);
      return ok ? kTransformada : kFueraDeRango;
    case 3:
      if (lista.size() < 4) return kDegenerada;
      p32(r.Lista_Puntos[3], lista[1]), p32(r.Lista_Puntos[4], lista[2]), p16(r.Puntos[1], lista[3]);
      return ok ? kTransformada : kFueraDeRango;
    default:
      break;
  }
  const int32_t l = ultimo_valido(r);
  if (static_cast<int32_t>(lista.size()) < l + 1) return kDegenerada;
  for (int32_t k = 0; k <= l; ++k) p32(r.Lista_Puntos[k], lista[static_cast<size_t>(k)]);
  // Every table point is written before the range is judged, so on kFueraDeRango r holds partly
  // written values.
  if (!ok) return kFueraDeRango;
  Punto_Lista* T = r.Lista_Puntos;
  switch (r.Tipo) {
    case 12:
    case 13:
      return reconstruye_elipse(r, ed);
    case 14: {
      // Marco_Desde_Cilindro reads point 151, so a shorter outline cannot be rebuilt.
      if (l < 151) return kDegenerada;
      Marco_Desde_Cilindro(r, ed);
      // The end-face depth is the transformed distance between outline points 25 and 75. A depth
      // under 2 gives no cylinder.
      int16_t p = perspectiva(T[25], T[75]);
      if (p < 2) return kDegenerada;
      bool desborde = false;
      if (!Contorno_Cilindro(r, T[150].X, T[150].Y, T[0].X, T[0].Y, p, 1, 1, &desborde)) return kDegenerada;
      if (desborde) return kFueraDeRango;
      // So that P0 to P3 follow the rebuilt outline.
      Marco_Desde_Cilindro(r, ed);
      return kTransformada;
    }
    case 15: {
      // The second part's points must have been appended after the first part's table, reaching
      // its point 75 at l + 76.
      if (!cuerpo || l < 51 || static_cast<int32_t>(lista.size()) < l + 77) return kDegenerada;
      Marco_Desde_Cilindro_Relleno(r, ed);
      // The depth comes from the second part's transformed points in the list, because cuerpo
      // itself is not transformed.
      const PuntoF& a = lista[static_cast<size_t>(l + 26)];
      const PuntoF& b = lista[static_cast<size_t>(l + 76)];
      const Punto_Lista pa{valor(a.x, cx), valor(a.y, cy)}, pb{valor(b.x, cx), valor(b.y, cy)};
      if (!ok) return kFueraDeRango;
      int16_t p = perspectiva(pa, pb);
      if (p <= 1) return kDegenerada;
      bool desborde = false;
      if (!Contorno_Cilindro(r, T[50].X, T[50].Y, T[0].X, T[0].Y, p, 1, 1, &desborde)) return kDegenerada;
      if (desborde) return kFueraDeRango;
      // Read from the whole rebuilt outline before Divide_Cilindro splits it between r and cuerpo.
      Marco_Desde_Cilindro(r, ed);
      Divide_Cilindro(r, r, *cuerpo);
      return kTransformada;
    }
    default:
      return kTransformada;
  }
}

int16_t Reconstruye_Arco(Contexto_Dibujo& ctx, Registro_Entidad& e, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                         int32_t cx, int32_t cy) {
  const double fx = ctx.vista.Factor_Zoom.X, fy = ctx.vista.Factor_Zoom.Y;
  // A zero, negative or NaN zoom factor cannot be divided by.
  if (!(fx > 0) || !(fy > 0)) return kDegenerada;
  // The three points are divided by the zoom factors and rounded before they reach the arc tool.
  const int32_t x0 = r32(ax / fx), y0 = r32(ay / fy);
  const int32_t x1 = r32(bx / fx), y1 = r32(by / fy);
  const int32_t x2 = r32(cx / fx), y2 = r32(cy / fy);
  // Two coinciding points leave no arc.
  if ((x0 == x1 && y0 == y1) || (x0 == x2 && y0 == y2) || (x1 == x2 && y1 == y2)) return kDegenerada;
  Estado_Arco_T& arco = ctx.vista.Arco;
  // The arc tool's state is saved so that a refused arc leaves it as it was.
  const Estado_Arco_T antes = arco;
  arco.Arco_Invalido = 0;
  // The final form of the call runs the arc tool's test for points on one
  // line; with Actualiza it computes only.
  Opciones_Arco op;
  op.Definitivo = true;
  op.Actualiza = true;
  Dibuja_arco(ctx, nullptr, x0, y0, x1, y1, x2, y2, op);
  const auto& E = arco.E;
  bool cabe = arco.Arco_Invalido == 0;
  // Values 0, 1, 5 and 7 are scaled by fx, and values 2, 6 and 8 by fy. Each must fit 16 bits once
  // rounded, or the arc is refused.
  for (int k : {0, 1, 5, 7}) cabe = cabe && en16(redondea_par(E[static_cast<size_t>(k)] * fx));
  for (int k : {2, 6, 8}) cabe = cabe && en16(redondea_par(E[static_cast<size_t>(k)] * fy));
  if (!cabe) {
    arco = antes;
    return kDegenerada;
  }
  Guarda_Arco_En_Entidad(arco, fx, fy, e);
  // P0 and P2 repeat the two ends the arc is rebuilt from when it is read again.
  e.Puntos[0] = {static_cast<int16_t>(e.Lista_Puntos[3].X), static_cast<int16_t>(e.Lista_Puntos[3].Y)};
  e.Puntos[2] = {static_cast<int16_t>(e.Lista_Puntos[4].X), static_cast<int16_t>(e.Lista_Puntos[4].Y)};
  return kTransformada;
}

bool Gira_Seleccion(Contexto_Dibujo& ctx, int16_t modo, float angulo, float Factor_Escala) {
  if (modo < 1 || modo > 6) return false;
  // Only mode 6 needs the angle, and a NaN or infinite one refuses the command.
  if (modo == 6 && !std::isfinite(angulo)) return false;
  const double pi = 4 * std::atan(1.0);
  // A bad Scale setting is used within 1 to 1000.
  float escala = Factor_Escala;
  // Written as !(escala >= 1) so that NaN also becomes 1.
  if (!(escala >= 1)) escala = 1;
  if (escala > 1000) escala = 1000;
  Matriz2 matriz{};
  if (modo == 1 || modo == 2) {
    // Mode 1 enlarges and mode 2 shrinks by the same factor: escala 2 gives 2 and 0.5.
    const float f = modo == 1 ? escala : 1 / escala;
    matriz = {{{f, 0}, {0, f}}};
  } else {
    // Modes 3 to 5 turn by a half turn, minus a quarter turn and plus a quarter turn. Mode 6
    // converts angulo from degrees, so 30 gives π/6.
    const double theta = modo == 3 ? pi : modo == 4 ? -pi / 2 : modo == 5 ? pi / 2 : angulo * pi / 180;
    const float c = static_cast<float>(std::cos(theta));
    const float s = static_cast<float>(std::sin(theta));
    matriz = {{{c, s}, {-s, c}}};
  }
  // Rectangles keep their sides level: only these angles turn them.
  bool gira_rectangulos = modo != 6;
  // Modes 1 to 5 always change rectangles. Mode 6 turns them only at these multiples of 90
  // degrees.
  for (float a : {90.0f, -90.0f, 180.0f, -180.0f, 270.0f, -270.0f}) gira_rectangulos = gira_rectangulos || angulo == a;

  Modelo_Pagina& m = ctx.modelo;
  const auto& lista = m.Lista_Entidades;
  const auto& sel = m.Seleccion_Entidades;
  float cx = 0, cy = 0;
  // One centre serves the whole selection and is computed before anything changes.
  Extension_Seleccion(m, cx, cy);
  // Reconstruye_Arco writes the arc tool's state, which is restored when the command is refused.
  const Estado_Arco_T arco_antes = ctx.vista.Arco;
  const int32_t n = sel.count();
  std::vector<Cambio> cambios;
  std::vector<PuntoF> rel;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t idx = sel[i];
    if (!lista.valid(idx)) continue;
    const Entidad& actual = lista[idx];
    const bool par = actual.Tipo == 15 && par_en_seleccion(m, i);
    // Left out are members of inserted symbols, types 4 and 11, rectangles that cannot turn here,
    // and a filled cylinder part without its partner.
    const bool pasa = actual.Grupo < 300 || actual.Tipo == 11 || actual.Tipo == 4 ||
                      ((actual.Tipo == 5 || actual.Tipo == 6) && !gira_rectangulos) || (actual.Tipo == 15 && !par);
    if (!pasa) {
      // The transform works on a copy, and the list is written only in aplica.
      Cambio c{idx, Entidad(actual), true};
      if (par) c.indice_b = idx + 1, c.nuevo_b = lista[idx + 1];
      rel.clear();
      Puntos_Relativos(m, c.nuevo, cx, cy, rel, i);
      int16_t r = Transforma_Entidad(ctx, matriz, c.nuevo, cx, cy, rel, par ? &c.nuevo_b : nullptr);
      // One value out of range refuses the whole command, and no record is stored.
      if (r == kFueraDeRango) {
        ctx.vista.Arco = arco_antes;
        return false;
      }
      // An arc's three points are transformed first, then the arc is rebuilt through them.
      if (r == kTransformada && c.nuevo.Tipo == 3) {
        const Entidad& e = c.nuevo;
        r = Reconstruye_Arco(ctx, c.nuevo, e.Lista_Puntos[3].X, e.Lista_Puntos[3].Y, e.Lista_Puntos[4].X,
                             e.Lista_Puntos[4].Y, e.Puntos[1].X, e.Puntos[1].Y);
      }
      // A degenerate result is dropped quietly: that record stays as it was while the others still
      // change.
      if (r == kTransformada) cambios.push_back(std::move(c));
    }
    // Skips the second part, which was handled with its first.
    if (par) ++i;
  }
  aplica(ctx, cambios);
  return true;
}

bool Voltea_Seleccion(Contexto_Dibujo& ctx, int16_t direccion) {
  const bool h = direccion != 0;
  // Refers to the mirrored coordinate: X when direccion is non-zero, otherwise Y.
  auto eje = [h](auto& p) -> auto& { return h ? p.X : p.Y; };
  Modelo_Pagina& m = ctx.modelo;
  Estado_Edicion& ed = ctx.edicion;
  const auto& lista = m.Lista_Entidades;
  const auto& sel = m.Seleccion_Entidades;

  // The axis: the greatest mirrored coordinate of the selection.
  bool hay = false;
  int64_t A = 0;
  auto cuenta = [&](int64_t v) {
    // A is the largest mirrored coordinate, and each value becomes 2A − v, so the selection flips
    // onto the far side of that edge. With X from 10 to 30, A is 30, so 10 goes to 50 while 30
    // stays.
    if (!hay || v > A) A = v;
    hay = true;
  };
  for (int32_t i = 1; i <= sel.count(); ++i) {
    if (!lista.valid(sel[i])) continue;
    const Entidad& e = lista[sel[i]];
    if (e.Grupo < 300) {
      // A symbol member counts only its insertion point.
      cuenta(h ? e.Insercion_X : e.Insercion_Y);
      continue;
    }
    switch (e.Tipo) {
      case 1:
      case 5:
      case 6:
      case 11:
        cuenta(eje(e.Puntos[0])), cuenta(eje(e.Puntos[1]));
        break;
      case 3:
        cuenta(eje(e.Lista_Puntos[3])), cuenta(eje(e.Lista_Puntos[4])), cuenta(eje(e.Puntos[1]));
        break;
      case 9:
      case 10:
        // A circle counts only its rim point P1.
        cuenta(eje(e.Puntos[1]));
        break;
      case 4:
        break;
      default:
        for (int32_t k = 0; k <= ultimo_valido(e); ++k) cuenta(eje(e.Lista_Puntos[k]));
        break;
    }
  }
  // When nothing can be measured, nothing changes and the command succeeds.
  if (!hay) return true;

  bool ok = true;
  auto espejo = [&](int64_t v) -> int64_t {
    const int64_t r = 2 * A - v;
    if (!en16(r)) ok = false;
    // After the first overflow every later value is 0, and those records are never stored.
    return ok ? r : 0;
  };
  auto espejo16 = [&](Punto_Entidad& p) { eje(p) = static_cast<int16_t>(espejo(eje(p))); };
  auto espejo32 = [&](Punto_Lista& p) { eje(p) = static_cast<int32_t>(espejo(eje(p))); };
  auto espejo_tabla = [&](Registro_Entidad& e) {
    for (int32_t k = 0; k <= ultimo_valido(e); ++k) espejo32(e.Lista_Puntos[k]);
  };

  // mueve_simbolo overwrites both symbol lists, and these copies restore them on failure.
  const px::List1<Entidad> simbolo_antes = m.Lista_Simbolo, copia_antes = m.Copia_Simbolo;
  const Estado_Arco_T arco_antes = ctx.vista.Arco;
  // Marks list indices already handled, so a symbol group or a cylinder partner is processed once.
  std::vector<char> hecho(static_cast<size_t>(lista.count()) + 1, 0);
  std::vector<Cambio> cambios;

  // An inserted symbol moves whole to the mirrored place of its insertion
  // point, its drawing unchanged.
  auto mueve_simbolo = [&](int32_t idx) {
    // Widens idx to its whole symbol group. It goes back while the previous record is a member
    // that does not end a group, and forward until a record ends the group or the next is not a
    // member.
    int32_t ini = idx, fin = idx;
    while (ini > 1 && lista[ini - 1].Grupo < 300 && lista[ini - 1].Fin_Grupo == 0) --ini;
    while (lista[fin].Fin_Grupo == 0 && fin < lista.count() && lista[fin + 1].Grupo < 300) ++fin;
    const Entidad& s = lista[idx];
    const int64_t nuevo = 2 * A - (h ? s.Insercion_X : s.Insercion_Y);
    if (!en16(nuevo)) {
      ok = false;
      return;
    }
    // The group is loaded as the symbol being inserted and placed at the mirrored insertion point.
    // It is therefore translated by the change of insertion point, not mirrored.
    m.Lista_Simbolo.clear();
    m.Copia_Simbolo.clear();
    for (int32_t k = ini; k <= fin; ++k) Agrega_Entidad_Simbolo(m, k);
    const int16_t x = h ? static_cast<int16_t>(nuevo) : s.Insercion_X;
    const int16_t y = h ? s.Insercion_Y : static_cast<int16_t>(nuevo);
    if (!Desplaza_Simbolo(m, x, y, true, ed)) {
      ok = false;
      return;
    }
    for (int32_t b = 1; b <= fin - ini + 1; ++b) {
      const int32_t k = ini + b - 1;
      Entidad e = m.Lista_Simbolo[b];
      e.Insercion_X = x, e.Insercion_Y = y;
      // Arcs are rebuilt through their placed points. Desplaza_Simbolo moves only an arc's P0 to
      // P2, so when the rebuild fails, table points 1, 3 and 4 are shifted by the member's own
      // insertion change.
      if (e.Tipo == 3 && Reconstruye_Arco(ctx, e, e.Puntos[0].X, e.Puntos[0].Y, e.Puntos[2].X, e.Puntos[2].Y,
                                          e.Puntos[1].X, e.Puntos[1].Y) != kTransformada) {
        // No arc through the moved points: its derived points move with them.
        const int64_t dx = int64_t{x} - lista[k].Insercion_X, dy = int64_t{y} - lista[k].Insercion_Y;
        for (int j : {1, 3, 4}) {
          Punto_Lista& p = e.Lista_Puntos[j];
          if (!en16(p.X + dx) || !en16(p.Y + dy)) ok = false;
          p.X = static_cast<int32_t>(p.X + dx), p.Y = static_cast<int32_t>(p.Y + dy);
        }
      }
      // Member changes are not page entities, so aplica leaves the aid points alone for them.
      cambios.push_back(Cambio{k, std::move(e), false});
      hecho[static_cast<size_t>(k)] = 1;
    }
  };

  const int32_t n = sel.count();
  // Stops at the first overflow, and the changes gathered so far are then discarded.
  for (int32_t i = 1; i <= n && ok; ++i) {
    const int32_t idx = sel[i];
    if (!lista.valid(idx) || hecho[static_cast<size_t>(idx)]) continue;
    const Entidad& actual = lista[idx];
    if (actual.Grupo < 300) {
      mueve_simbolo(idx);
      continue;
    }
    hecho[static_cast<size_t>(idx)] = 1;
    Cambio c{idx, Entidad(actual), true};
    Entidad& e = c.nuevo;
    Punto_Entidad* P = e.Puntos;
    Punto_Lista* T = e.Lista_Puntos;
    switch (e.Tipo) {
      case 1:
      case 5:
      case 6:
      case 9:
      case 10:
        // A circle mirrors both its centre and its rim point.
        espejo16(P[0]), espejo16(P[1]);
        break;
      case 11: {
        // The box keeps its first point on the top left: the two corners
        // exchange their mirrored coordinates.
        const int64_t a = espejo(eje(P[1])), b = espejo(eje(P[0]));
        // Mirroring X values 10 and 30 about A = 30 gives 50 and 30. After the exchange, P0 gets
        // 30 and P1 gets 50.
        eje(P[0]) = static_cast<int16_t>(a), eje(P[1]) = static_cast<int16_t>(b);
        break;
      }
      case 3:
        espejo32(T[3]), espejo32(T[4]), espejo16(P[1]);
        if (ok && Reconstruye_Arco(ctx, e, T[3].X, T[3].Y, T[4].X, T[4].Y, P[1].X, P[1].Y) != kTransformada)
          e = actual;  // no arc through the mirrored points: left as it was
        break;
      case 2:
      case 7:
      case 8:
        espejo_tabla(e);
        break;
      case 12:
      case 13:
        espejo_tabla(e);
        // A rebuilt outline that overflows refuses the command. A failed rebuild keeps the
        // mirrored outline.
        if (ok && reconstruye_elipse(e, ed) == kFueraDeRango) ok = false;
        break;
      case 14: {
        espejo_tabla(e);
        // The outline must reach point 151 before the defining points can be read.
        if (!ok || ultimo_valido(e) < 151) break;
        Marco_Desde_Cilindro(e, ed);
        int16_t p = perspectiva(T[25], T[75]);
        bool desborde = false;
        // Without an outline to rebuild, the mirrored one stands.
        if (Contorno_Cilindro(e, T[150].X, T[150].Y, T[0].X, T[0].Y, p, 1, 1, &desborde)) {
          if (desborde) ok = false;
          Marco_Desde_Cilindro(e, ed);
        }
        break;
      }
      case 15: {
        if (!par_en_seleccion(m, i)) break;  // a part without its partner stays
        c.indice_b = idx + 1;
        c.nuevo_b = lista[idx + 1];
        Entidad& b = c.nuevo_b;
        espejo_tabla(e), espejo_tabla(b);
        hecho[static_cast<size_t>(idx + 1)] = 1;
        ++i;
        if (!ok) break;
        Marco_Desde_Cilindro_Relleno(e, ed);
        // The depth comes from the partner's points 25 and 75 when it has them, otherwise it is 0.
        int16_t p = ultimo_valido(b) >= 75 ? perspectiva(b.Lista_Puntos[25], b.Lista_Puntos[75]) : 0;
        bool desborde = false;
        // The first part must reach point 51 for its ends to be read.
        if (ultimo_valido(e) >= 51 && Contorno_Cilindro(e, T[50].X, T[50].Y, T[0].X, T[0].Y, p, 1, 1, &desborde)) {
          if (desborde) ok = false;
          Marco_Desde_Cilindro(e, ed);
          Divide_Cilindro(e, e, b);
        } else {
          // Both tables are mirrored; the points not read back from them
          // are mirrored too, and both parts share them.
          espejo32(T[254]), espejo32(T[255]), espejo16(P[2]), espejo16(P[3]);
          for (int k = 0; k < 4; ++k) b.Puntos[k] = P[k];
        }
        break;
      }
      default:
        break;
    }
    cambios.push_back(std::move(c));
  }
  // On refusal the symbol lists and the arc state go back, and no change is stored.
  if (!ok) {
    m.Lista_Simbolo = simbolo_antes;
    m.Copia_Simbolo = copia_antes;
    ctx.vista.Arco = arco_antes;
    return false;
  }
  aplica(ctx, cambios);
  return true;
}

}  // namespace pic

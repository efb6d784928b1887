// The shape rows of the page grid: the ends of a line, the vertices of a
// point list and whether a polyline is closed, the three points of an arc,
// the corners of a rectangle or cylinder, the centre, radius and axes of a
// circle or ellipse and the depth of a cylinder. Every selected record is
// changed on a copy first; the records and their drawing-aid points are
// written only when every copy fits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "automation/Text.h"
#include "canvas/Controlador_Lienzo.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "properties/Eventos_PAN.h"
#include "render/Arco.h"
#include "render/Contexto.h"
#include "render/Numeros.h"
#include "render/Primitivas.h"

namespace pic {

namespace {

using zkprop::CPropertyRef;
using zkprop::Variant;

// The range is symmetric, so -32768 is rejected although it fits in 16 bits.
bool en_rango(int64_t v) { return v >= -32767 && v <= 32767; }
// Tests the value after redondea_par, so the check matches the whole number that will be stored.
bool en_rango(double v) {
  const double r = redondea_par(v);
  return r >= -32767 && r <= 32767;
}

// A row's value as a number: numbers as they are, numeric texts read the
// same in every locale; nothing for the empty text or anything else.
// Held within +-1e9, so that it converts to a whole number safely.
std::optional<double> numero_acotado(const Variant& v) {
  std::optional<double> n;
  try {
    if (v.isNumber()) n = v.toDouble();
    if (v.isString()) n = Lee_Numero_Propiedad(v.string());
  } catch (const std::exception&) {
  }
  // NaN is turned away before std::clamp, which would pass it through unchanged. Conversion errors
  // also end here as no value.
  if (!n || std::isnan(*n)) return std::nullopt;
  return std::clamp(*n, -1e9, 1e9);
}

bool vacio(const Variant& v) {
  // Text made only of spaces counts as empty too.
  if (v.isMissing() || v.isNull() || v.isEmpty()) return true;
  return v.isString() && px::automation::Trim(v.string()).empty();
}

std::optional<bool> logico_opcional(const Variant& v) {
  try {
    // An empty row gives no value, so "leave as is" stays distinct from false.
    if (vacio(v)) return std::nullopt;
    return v.toBool();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::u16string texto_de(int32_t n) { return px::automation::Widen(std::to_string(n)); }

bool cerrada(const Registro_Entidad& r) {
  // A list is closed when its first and last valid points coincide.
  const Punto_Lista& u = r.Lista_Puntos[ultimo_valido(r)];
  return r.Lista_Puntos[0].X == u.X && r.Lista_Puntos[0].Y == u.Y;
}

}  // namespace

// These are the same row numbers that Aplica_Formas has cases for.
bool Es_Fila_Forma(int16_t n) {
  switch (n) {
    case 7: case 8: case 9: case 10:
    case 13: case 14: case 15: case 16:
    case 20: case 21: case 22: case 23: case 24: case 25:
    case 27: case 28: case 29: case 30:
    case 35: case 36: case 37: case 55: case 56: case 59:
      return true;
    default:
      return false;
  }
}

// Redraws the arc through its two ends (Lista_Puntos[3] and [4]) and its middle point Puntos[1],
// all converted to canvas coordinates. Dibuja_arco leaves the result in ctx.vista.Arco.
bool Reconstruye_Arco(Contexto_Dibujo& ctx, Registro_Entidad& r) {
  const Factor f = ctx.vista.Factor_Zoom;
  Opciones_Arco op;
  op.Actualiza = true;
  const Punto_Lista a = r.Lista_Puntos[3], b = r.Lista_Puntos[4];
  // If drawing fails, the function returns false with the record untouched.
  if (!Dibuja_arco(ctx, nullptr, A_Lienzo_X(ctx, a.X), A_Lienzo_Y(ctx, a.Y), A_Lienzo_X(ctx, b.X),
                   A_Lienzo_Y(ctx, b.Y), A_Lienzo_X(ctx, r.Puntos[1].X), A_Lienzo_Y(ctx, r.Puntos[1].Y), op))
    return false;
  // The E values are scaled by the zoom factor before the range test, since that is how they are
  // stored.
  const auto& E = ctx.vista.Arco.E;
  // The stored radius, centre and end points must fit their 16-bit fields.
  const bool cabe = en_rango(static_cast<double>(E[0]) * f.X) && en_rango(static_cast<double>(E[1]) * f.X) &&
                    en_rango(static_cast<double>(E[2]) * f.Y) && en_rango(static_cast<double>(E[5]) * f.X) &&
                    en_rango(static_cast<double>(E[6]) * f.Y) && en_rango(static_cast<double>(E[7]) * f.X) &&
                    en_rango(static_cast<double>(E[8]) * f.Y);
  // A result that does not fit leaves the record as it was and makes the function return false.
  if (cabe) Guarda_Arco_En_Entidad(ctx.vista.Arco, f.X, f.Y, r);
  // The next preview on the canvas must erase nothing it did not draw.
  ctx.vista.Arco.Previo = {};
  return cabe;
}

bool Eventos_Rejilla_PAN::Aplica_Formas(const CPropertyRef& p, int16_t n) {
  Contexto_Dibujo& d = c_.dibujo;
  Modelo_Pagina& m = d.modelo;
  const auto& sel = m.Seleccion_Entidades;
  // The selection is read 1-based, from 1 to cuenta.
  const int32_t cuenta = sel.count();
  const Variant v = p->Value();
  zkprop::PropertyGridCore& rejilla = c_.rejilla.rejilla;
  auto fila = [&](const char16_t* clave) { return rejilla.Properties()->Item(Variant(clave)); };

  // The vertex chooser reads the chosen vertex of every entity that has it
  // and shows the coordinates they agree on; it changes no data.
  if (n == 13) {
    const auto k = numero_acotado(v);
    if (!k) return false;
    // The chooser's value is 1-based, so 1 reads vertex index 0.
    const int64_t j = static_cast<int64_t>(*k) - 1;
    std::optional<int32_t> x, y;
    bool igual_x = true, igual_y = true, visto = false;
    for (int32_t s = 1; s <= cuenta; ++s) {
      const int32_t i = sel[s];
      if (!m.Lista_Entidades.valid(i)) continue;
      const Entidad& r = m.Lista_Entidades[i];
      if (j < 0 || j > ultimo_valido(r)) continue;
      const Punto_Lista q = r.Lista_Puntos[j];
      // The first entity found sets x and y; each later one can only clear the agreement flags.
      if (visto) {
        if (q.X != *x) igual_x = false;
        if (q.Y != *y) igual_y = false;
      }
      x = q.X;
      y = q.Y;
      visto = true;
    }
    // The row is blank when no entity has that vertex or the entities disagree.
    Escribe_Sin_Aviso(fila(u"14a"), Variant(visto && igual_x ? texto_de(*x) : std::u16string()));
    Escribe_Sin_Aviso(fila(u"15a"), Variant(visto && igual_y ? texto_de(*y) : std::u16string()));
    return false;
  }
  // An empty vertex coordinate is ignored rather than read as 0.
  if ((n == 14 || n == 15) && vacio(v)) return false;

  const std::optional<double> valor = numero_acotado(v);
  const int64_t v64 = valor ? static_cast<int64_t>(redondea_par(*valor)) : 0;
  // Out-of-range values are clamped for 16-bit fields; for example, 40000 becomes 32767.
  const auto v16 = static_cast<int16_t>(std::clamp<int64_t>(v64, -32768, 32767));
  // Each step holds a changed copy and the original, which Actualiza_Puntos_Entidad needs for the
  // drawing-aid points. `cambio` is 1 when a polyline was closed, 2 when it was opened, and 0
  // otherwise.
  struct Paso {
    int32_t indice;
    Entidad nuevo;
    Entidad anterior;
    int16_t cambio = 0;
    int32_t indice_b = 0;  // the second part of a filled cylinder
    Entidad nuevo_b;
  };
  std::vector<Paso> pasos;
  pasos.reserve(static_cast<size_t>(cuenta));
  // The loop stops at the first record that does not fit.
  bool cabe = true, rellenar = false;
  Controlador_Lienzo* poli = c_.servicios.Controlador_PAN();

  for (int32_t s = 1; s <= cuenta && cabe; ++s) {
    const int32_t i = sel[s];
    if (!m.Lista_Entidades.valid(i)) continue;
    Paso paso{i, m.Lista_Entidades[i], m.Lista_Entidades[i], 0, 0, Entidad()};
    Entidad& r = paso.nuevo;
    const int16_t t = r.Tipo;
    bool cambia = true;
    // The second part of a filled cylinder selected right after its first part.
    auto pareja = [&]() -> bool {
      return t == 15 && r.Tamano == 1 && s < cuenta && sel[s + 1] == i + 1 && Par_Cilindro(m.Lista_Entidades, i);
    };
    switch (n) {
      case 7: case 8: case 9: case 10: {
        if (!valor) { cambia = false; break; }
        // Rows 7 and 8 set X and Y of the first point; rows 9 and 10 set X and Y of the second.
        Punto_Entidad& q = r.Puntos[n <= 8 ? 0 : 1];
        ((n == 7 || n == 9) ? q.X : q.Y) = v16;
        break;
      }
      // Rows 14 and 15 set X and Y of the vertex chosen in row "13a". A missing or out-of-range
      // choice skips the record.
      case 14: case 15: {
        const auto k = numero_acotado(fila(u"13a") ? fila(u"13a")->Value() : Variant());
        const int32_t l = ultimo_valido(r);
        if (!valor || !k || *k < 1 || *k - 1 > l) { cambia = false; break; }
        const auto j = static_cast<int32_t>(*k) - 1;
        auto pon = [&](int32_t e) { (n == 14 ? r.Lista_Puntos[e].X : r.Lista_Puntos[e].Y) = static_cast<int32_t>(v64); };
        // For types 7 and 8, moving either end moves both the first and the last point, so a
        // closed list stays closed.
        if ((t == 7 || t == 8) && (j == 0 || j == l)) {
          pon(0);
          pon(l);
        } else {
          pon(j);
        }
        break;
      }
      // Closing runs the canvas controller's polyline routine on the record swapped into the
      // drawing entity, with the vertex counter set, and then restores both. The result is kept
      // only if the routine succeeded. Opening drops the last valid point.
      case 16: {
        const auto cierra = logico_opcional(v);
        if (!cierra || cerrada(r) == *cierra) { cambia = false; break; }
        if (*cierra) {
          if (!poli) { cambia = false; break; }
          Entidad& dibujo = d.edicion.Entidad_Dibujo;
          const Entidad guardado = dibujo;
          auto& contador = poli->estado().Contador_Vertices;
          contador = r.Ultimo_Punto;
          dibujo = r;
          const bool hecho = poli->Puntos_polilinea(1, r16(r.Lista_Puntos[0].X), r16(r.Lista_Puntos[0].Y), 0, 0, true);
          if (hecho) r = dibujo;
          dibujo = guardado;
          contador = 0;
          if (!hecho) { cambia = false; break; }
          dibujo.Ultimo_Punto = 0;
          paso.cambio = 1;
        } else {
          if (r.Ultimo_Punto <= 0) { cambia = false; break; }
          r.Lista_Puntos[ultimo_valido(r)] = {0, 0};
          --r.Ultimo_Punto;
          paso.cambio = 2;
          if (poli) poli->estado().Contador_Vertices = 0;
          d.edicion.Entidad_Dibujo.Ultimo_Punto = 0;
        }
        // Opening or closing changes which rows apply, so the grid is filled again after writing.
        rellenar = true;
        break;
      }
      // Only arcs (type 3). Rows 20 and 21 move the start, rows 22 and 23 the end, and rows 24 and
      // 25 the middle point. Even rows set X. The arc is then rebuilt, and a rebuild that does not
      // fit rejects the whole edit.
      case 20: case 21: case 22: case 23: case 24: case 25: {
        if (!valor || t != 3) { cambia = false; break; }
        if (n <= 23)
          (n % 2 == 0 ? r.Lista_Puntos[n <= 21 ? 3 : 4].X : r.Lista_Puntos[n <= 21 ? 3 : 4].Y) =
              static_cast<int32_t>(v64);
        else
          (n == 24 ? r.Puntos[1].X : r.Puntos[1].Y) = v16;
        if (!Reconstruye_Arco(d, r)) cabe = false;
        break;
      }
      case 27: case 28: case 29: case 30: case 59: {
        if (!valor) { cambia = false; break; }
        // Types 5 and 6 move corners like rows 7 to 10; they have no depth, so row 59 skips them.
        if (t == 5 || t == 6) {
          if (n == 59) { cambia = false; break; }
          Punto_Entidad& q = r.Puntos[n <= 28 ? 0 : 1];
          ((n == 27 || n == 29) ? q.X : q.Y) = v16;
          break;
        }
        if (t != 14 && !pareja()) { cambia = false; break; }
        Entidad* cuerpo = nullptr;
        if (t == 15) {
          paso.indice_b = sel[s + 1];
          paso.nuevo_b = m.Lista_Entidades[paso.indice_b];
          cuerpo = &paso.nuevo_b;
          ++s;  // the body goes with its caps
        }
        // n - 27 picks the coordinate: 27 sets X and 28 sets Y of Puntos[0], 29 sets X and 30 sets
        // Y of Puntos[2]. The depth is kept from the current shape unless row 59 sets it.
        int64_t e[4] = {r.Puntos[0].X, r.Puntos[0].Y, r.Puntos[2].X, r.Puntos[2].Y};
        int16_t prof = 0;
        if (n == 59) {
          prof = v16;
        } else {
          bool ok = true;
          prof = Profundidad_Cilindro(cuerpo ? *cuerpo : r, ok);
          if (!ok) { cabe = false; break; }
          e[n - 27] = v64;
        }
        if (Regenera_Cilindro(r, cuerpo, e[0], e[1], e[2], e[3], prof, d.edicion) != Regenerado::Hecho) cabe = false;
        break;
      }
      case 35: case 36: case 37: {
        if (!valor) { cambia = false; break; }
        // Circles: the radius is the distance from the centre to Puntos[1]; for example, a centre
        // at (0,0) and a point at (3,4) give 5. Puntos[1] is stored again level with the centre,
        // and row 37 sets the radius.
        if (t == 9 || t == 10) {
          const int64_t dx = int64_t{r.Puntos[1].X} - r.Puntos[0].X, dy = int64_t{r.Puntos[1].Y} - r.Puntos[0].Y;
          const auto radio = static_cast<int64_t>(redondea_par(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
          int64_t cx = r.Puntos[0].X, cy = r.Puntos[0].Y, px = 0;
          if (n == 35) cx = v64;
          if (n == 36) cy = v64;
          px = n == 37 ? v64 + cx : cx + radio;
          if (!en_rango(px)) { cabe = false; break; }
          r.Puntos[0] = {static_cast<int16_t>(cx), static_cast<int16_t>(cy)};
          r.Puntos[1] = {static_cast<int16_t>(px), static_cast<int16_t>(cy)};
          break;
        }
        if ((t != 12 && t != 13) || n == 37) { cambia = false; break; }
        Marco marco{};
        Calcula_Marco(r, marco, 0, 0, d.edicion);
        // Ellipses move by the difference between the new value and frame point 5. Row 37 does not
        // apply to them.
        const int64_t corrimiento = v64 - (n == 35 ? marco[5].X : marco[5].Y);
        const int64_t sx = n == 35 ? corrimiento : 0, sy = n == 36 ? corrimiento : 0;
        const Regenerado h =
            Regenera_Elipse(r, marco[2].X + sx, marco[2].Y + sy, marco[4].X + sx, marco[4].Y + sy, d.edicion);
        if (h == Regenerado::Fuera_De_Rango) cabe = false;
        // A frame that gives no outline: every point moves by the shift.
        if (h == Regenerado::Sin_Contorno && !Mueve_Todo(r, static_cast<double>(sx), static_cast<double>(sy)))
          cabe = false;
        break;
      }
      case 55: case 56: {
        if (!valor || (t != 12 && t != 13)) { cambia = false; break; }
        // The length is taken as a positive value no greater than 32767; Calcula_Marco receives it
        // as the first axis for row 55 and the second for row 56.
        const auto largo = static_cast<int16_t>(std::min<int64_t>(std::llabs(v64), 32767));
        Marco marco{};
        Calcula_Marco(r, marco, n == 55 ? largo : int16_t{0}, n == 56 ? largo : int16_t{0}, d.edicion);
        if (Regenera_Elipse(r, marco[2].X, marco[2].Y, marco[4].X, marco[4].Y, d.edicion) != Regenerado::Hecho)
          cabe = false;
        break;
      }
      default:
        cambia = false;
        break;
    }
    if (cambia) pasos.push_back(std::move(paso));
  }
  // If any record does not fit, the edit is rejected and no record is written.
  if (!cabe) {
    Rechaza(p);
    return false;
  }
  // Both parts of a cylinder are written before their drawing-aid points are updated.
  for (Paso& paso : pasos) {
    m.Lista_Entidades[paso.indice] = paso.nuevo;
    if (paso.indice_b != 0) m.Lista_Entidades[paso.indice_b] = std::move(paso.nuevo_b);
    Actualiza_Puntos_Entidad(m, paso.nuevo, paso.anterior, paso.cambio, d.edicion);
  }
  if (rellenar) {
    int16_t tipo = 0;
    Gestiona_Propiedades_PAN(c_.rejilla, tipo);
  }
  return true;
}

}  // namespace pic

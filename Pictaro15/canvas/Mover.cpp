// Moving the selection: XOR outlines follow the pointer, the records move
// once at the end.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "Puntos_Dispositivo.h"
#include "canvas/Controlador_Lienzo.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "render/Arco.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"

namespace pic {

namespace {

// The drawing state an outline's pixels depend on besides its records and
// offset: the canvas's scale, size and drawing properties, the pen, brush and
// modes its context holds (the point tables are drawn with them directly), the
// zoom and the preview colour of arcs.
Contornos_Grabados::Estado Estado_Contorno(const Contexto_Dibujo& ctx, const px::gdi::Canvas& c) {
  const px::gdi::DC& dc = c.hDC();
  const px::gdi::Pen& pen = *dc.GetCurrentPen();
  const px::gdi::Brush& brush = *dc.GetCurrentBrush();
  Contornos_Grabados::Estado s;
  s.escala = {c.ScaleLeft(),  c.ScaleTop(), c.ScaleWidth(), c.ScaleHeight(), ctx.vista.Factor_Zoom.X,
              ctx.vista.Factor_Zoom.Y};
  s.valores = {c.ForeColor(),     c.BackColor(),    c.FillColor(),  c.FillStyle(),
               c.DrawStyle(),     c.DrawWidth(),    c.DrawMode(),   c.Width(),
               c.Height(),        pen.style,        pen.width,      pen.color,
               brush.style,       brush.color,      dc.GetROP2(),   dc.GetBkMode(),
               dc.GetBkColor(),   dc.GetPolyFillMode(), ctx.edicion.Entidad_Dibujo.Color, 0};
  return s;
}

// Calls f(bytes, size) for the parts of a record Contorno_Movido reads: all
// but the point table, and of the table the points it draws from.
template <typename F>
void Campos_Contorno(const Registro_Entidad& e, F&& f) {
  const auto* b = reinterpret_cast<const unsigned char*>(&e);
  constexpr size_t tabla = offsetof(Registro_Entidad, Lista_Puntos);
  constexpr size_t tras = tabla + sizeof(Registro_Entidad::Lista_Puntos);
  f(b, tabla);
  f(b + tras, sizeof(Registro_Entidad) - tras);
  size_t puntos = 0;
  switch (e.Tipo) {
    case 2:
    case 7:
    case 8:
    case 14:
    case 15: puntos = static_cast<size_t>(ultimo_valido(e)) + 1; break;
    case 3: puntos = 5; break;
    default: break;
  }
  f(b + tabla, puntos * sizeof(Punto_Lista));
}

// Whether the records hold the fields an outline was drawn from.
bool Mismos_Campos(const std::vector<unsigned char>& datos, const Contornos_Grabados::Contorno& k,
                   const Registro_Entidad& e, const Registro_Entidad* otra) {
  size_t at = k.dat_desde;
  bool iguales = true;
  auto compara = [&](const unsigned char* p, size_t n) {
    if (!iguales) return;
    iguales = at + n <= k.dat_hasta && std::memcmp(datos.data() + at, p, n) == 0;
    at += n;
  };
  Campos_Contorno(e, compara);
  if (otra) Campos_Contorno(*otra, compara);
  return iguales && at == k.dat_hasta;
}

// The outlines whose drawing changes nothing but pixels (no current point, no
// arc state): a step that takes them off from the record skips them.
bool Contorno_Sin_Estado(int16_t tipo) {
  return tipo == 2 || tipo == 7 || tipo == 8 || tipo == 12 || tipo == 13 || tipo == 14 || tipo == 15;
}

// The outlines drawn from the records' point tables.
bool Contorno_De_Tabla(int16_t tipo) { return tipo == 2 || tipo == 7 || tipo == 8 || tipo == 14 || tipo == 15; }

// Does the last step's operations of `anterior` again moved, when the outline's device
// points, from `desde` on in `paso.puntos`, are its last ones moved by the same whole
// pixels and all lie on the canvas both times, the pen thin and nothing filled: a line's
// pixels depend only on the differences of its end points and lie in their box, so the
// outline is the last one moved and no edge cut either.
bool Repite_Movido(px::gdi::Canvas& c, const Contornos_Grabados::Paso& previo,
                   const Contornos_Grabados::Contorno* anterior, const Contornos_Grabados::Paso& paso, size_t desde,
                   bool relleno, int32_t& movidos) {
  if (!anterior) return false;
  px::gdi::DC& dc = c.hDC();
  const size_t n = paso.puntos.size() - desde;
  if (!anterior || anterior->pts_hasta - anterior->pts_desde != n || n == 0 || dc.GetCurrentPen()->width > 1 ||
      (relleno && dc.GetCurrentBrush()->style == px::gdi::BS_SOLID))
    return false;
  const px::gdi::Point* viejo = previo.puntos.data() + anterior->pts_desde;
  const px::gdi::Point* nuevo = paso.puntos.data() + desde;
  const int64_t mx = int64_t{nuevo[0].x} - viejo[0].x, my = int64_t{nuevo[0].y} - viejo[0].y;
  const int32_t w = c.Width(), h = c.Height();
  for (size_t k = 0; k < n; ++k) {
    if (int64_t{nuevo[k].x} - viejo[k].x != mx || int64_t{nuevo[k].y} - viejo[k].y != my) return false;
    if (viejo[k].x < 0 || viejo[k].y < 0 || viejo[k].x >= w || viejo[k].y >= h) return false;
    if (nuevo[k].x < 0 || nuevo[k].y < 0 || nuevo[k].x >= w || nuevo[k].y >= h) return false;
  }
  if (!dc.Replay(previo.pixeles, anterior->pix_desde, anterior->pix_hasta, static_cast<int32_t>(mx),
                 static_cast<int32_t>(my)))
    return false;
  ++movidos;
  return true;
}

// A point table's outline (polylines, polygons, cylinders) at offset (dx, dy), drawn as
// Contorno_Movido draws it, its device points kept in `paso`.
void Contorno_Tabla(const Registro_Entidad& e, const Registro_Entidad* otra, int32_t dx, int32_t dy, double fx,
                    double fy, px::gdi::Canvas& c, const Contornos_Grabados::Paso& previo,
                    const Contornos_Grabados::Contorno* anterior, Contornos_Grabados::Paso& paso, int32_t& movidos) {
  px::gdi::DC& dc = c.hDC();
  const auto p = Puntos_Dispositivo(e, dx, dy, fx, fy, c);
  std::vector<px::gdi::Point> q;
  if (e.Tipo == 15 && otra) q = Puntos_Dispositivo(*otra, dx, dy, fx, fy, c);
  const size_t desde = paso.puntos.size();
  paso.puntos.insert(paso.puntos.end(), p.begin(), p.end());
  paso.puntos.insert(paso.puntos.end(), q.begin(), q.end());
  if (Repite_Movido(c, previo, anterior, paso, desde, e.Tipo == 8 || !q.empty(), movidos)) return;
  if (e.Tipo == 8) {
    dc.Polygon(p.data(), static_cast<int>(p.size()));
    return;
  }
  dc.Polyline(p.data(), static_cast<int>(p.size()));
  if (!q.empty()) dc.Polygon(q.data(), static_cast<int>(q.size()));
}

// An ellipse's outline at offset (dx, dy), drawn as Contorno_Movido draws it (the outline
// of a copy of the record, Dibuja_Elipse): the shape taken from the last step's while
// its extent and angle stay (the same values in, the same shape out), the device points
// kept in `paso`.
void Contorno_Elipse_Movido(const Registro_Entidad& e, int32_t dx, int32_t dy, const Estado_Vista& vista,
                            Estado_Edicion& edicion, px::gdi::Canvas& c, const Contornos_Grabados::Paso& previo,
                            const Contornos_Grabados::Contorno* anterior, const Contornos_Grabados::Paso& previo2,
                            const Contornos_Grabados::Contorno* anterior2, Contornos_Grabados::Paso& paso,
                            Contornos_Grabados::Contorno& k, int32_t& movidos) {
  const double fx = vista.Factor_Zoom.X, fy = vista.Factor_Zoom.Y;
  Marco marco{};
  Calcula_Marco(e, marco, 0, 0, edicion);
  const int16_t x1 = r16(static_cast<double>(r32(marco[2].X / fx)) + static_cast<double>(dx));
  const int16_t y1 = r16(static_cast<double>(r32(marco[2].Y / fy)) + static_cast<double>(dy));
  const int16_t x2 = r16(static_cast<double>(r32(marco[4].X / fx)) + static_cast<double>(dx));
  const int16_t y2 = r16(static_cast<double>(r32(marco[4].Y / fy)) + static_cast<double>(dy));
  const float kx = vista.Factor_Zoom.X, ky = vista.Factor_Zoom.Y;
  const std::array<float, 3> clave{static_cast<float>(static_cast<double>(x2) - x1) * kx,
                                   static_cast<float>(static_cast<double>(y2) - y1) * ky, e.Angulo};
  std::array<PuntoF, 101> forma;
  auto misma = [&](const Contornos_Grabados::Contorno* a) {
    return a && a->forma != SIZE_MAX && std::memcmp(&a->clave_forma, &clave, sizeof clave) == 0;
  };
  if (misma(anterior))
    forma = previo.formas[anterior->forma];
  else if (misma(anterior2))
    forma = previo2.formas[anterior2->forma];
  else if (!Forma_Elipse(clave[0], clave[1], clave[2], forma))
    return;
  k.clave_forma = clave;
  k.forma = paso.formas.size();
  paso.formas.push_back(forma);
  Punto_Lista t[101];
  Coloca_Elipse(forma, x1, y1, kx, ky, t);
  const size_t desde = paso.puntos.size();
  for (const Punto_Lista& q : t)
    paso.puntos.push_back({r32(r32(q.X / fx) - c.ScaleLeft()), r32(r32(q.Y / fy) - c.ScaleTop())});
  // Halves of a pixel round to even: an outline moved by an odd offset may not be the
  // last one moved, but the one of the step before.
  if (Repite_Movido(c, previo, anterior, paso, desde, false, movidos) ||
      Repite_Movido(c, previo2, anterior2, paso, desde, false, movidos))
    return;
  c.hDC().Polyline(paso.puntos.data() + desde, 101);
}

// Does the last step's operations of an arc's outline again moved, when the call of its
// new outline (made without pixels into `prueba`) is the last one's moved: one arc of the
// same box size and angles bit for bit, the box moved by whole pixels and on the canvas
// both times, the pen solid and thin (its pixels depend on the box's size and the angles
// alone and lie in the box, so the outline is the last one moved and no edge cut either).
bool Arco_Movido(px::gdi::Canvas& c, const px::gdi::PixelRecord& prueba, const Contornos_Grabados::Paso& previo,
                 const Contornos_Grabados::Contorno& anterior, int32_t& movidos) {
  if (prueba.CallCount() != 1 || anterior.cal_hasta - anterior.cal_desde != 1 || c.DrawWidth() > 1 ||
      c.DrawStyle() != px::gdi::vbSolid)
    return false;
  const px::gdi::PixelRecord::Call& a = prueba.CallAt(0);
  const px::gdi::PixelRecord::Call& b = previo.pixeles.CallAt(anterior.cal_desde);
  const int64_t w = int64_t{a.right} - a.left, h = int64_t{a.bottom} - a.top;
  auto dentro = [&](const px::gdi::PixelRecord::Call& k) {
    return k.left >= 0 && k.top >= 0 && k.right <= c.Width() && k.bottom <= c.Height();
  };
  if (!a.arc || !b.arc || w <= 0 || h <= 0 || w > 2048 || h > 2048 || int64_t{b.right} - b.left != w ||
      int64_t{b.bottom} - b.top != h || std::memcmp(&a.start, &b.start, sizeof a.start) != 0 ||
      std::memcmp(&a.end, &b.end, sizeof a.end) != 0 || !dentro(a) || !dentro(b))
    return false;
  if (!c.hDC().Replay(previo.pixeles, anterior.pix_desde, anterior.pix_hasta, a.left - b.left, a.top - b.top))
    return false;
  ++movidos;
  return true;
}

}  // namespace

void Controlador_Lienzo::Contorno_Movido(const Registro_Entidad& e, const Registro_Entidad* otra, int32_t dx,
                                         int32_t dy, Lienzo& Pantalla) {
  auto& c = Pantalla.c;
  const double fx = ctx_.vista.Factor_Zoom.X, fy = ctx_.vista.Factor_Zoom.Y;
  const auto& P = e.Puntos;
  auto cx = [&](double v) { return r32(v / fx); };
  auto cy = [&](double v) { return r32(v / fy); };
  switch (e.Tipo) {
    case 1:
      c.Line(P[0].X / fx + dx, P[0].Y / fy + dy, P[1].X / fx + dx, P[1].Y / fy + dy);
      break;
    case 5:
    case 6:
    case 11:
      c.Line(static_cast<double>(cx(P[0].X)) + dx, static_cast<double>(cy(P[0].Y)) + dy,
             static_cast<double>(cx(P[1].X)) + dx, static_cast<double>(cy(P[1].Y)) + dy, std::nullopt,
             e.Tipo == 6 ? px::gdi::LineForm::FilledBox : px::gdi::LineForm::Box);
      break;
    case 9:
    case 10: {
      const double a = redondea_par(P[0].X / fx - P[1].X / fx);
      const double b = redondea_par(P[0].Y / fy - P[1].Y / fy);
      c.Circle(static_cast<double>(cx(P[0].X)) + dx, static_cast<double>(cy(P[0].Y)) + dy,
               redondea_par(std::sqrt(a * a + b * b)));
      break;
    }
    case 3: {
      ctx_.vista.Arco.Previo = {};
      const auto& T = e.Lista_Puntos;
      Dibuja_arco(ctx_, &Pantalla, cx(T[3].X) + dx, cy(T[3].Y) + dy, cx(T[4].X) + dx, cy(T[4].Y) + dy,
                  cx(P[1].X) + dx, cy(P[1].Y) + dy);
      ctx_.vista.Arco.Previo = {};
      break;
    }
    case 12:
    case 13: {
      Entidad copia(e);
      Marco marco{};
      Calcula_Marco(copia, marco, 0, 0, ctx_.edicion);
      Dibuja_Elipse(copia, r16(cx(marco[2].X) + static_cast<double>(dx)), r16(cy(marco[2].Y) + static_cast<double>(dy)),
                    r16(cx(marco[4].X) + static_cast<double>(dx)), r16(cy(marco[4].Y) + static_cast<double>(dy)), false,
                    false, false, ctx_.PicPAN, ctx_.vista);
      break;
    }
    case 2:
    case 7:
    case 14:
    case 15: {
      const auto p = Puntos_Dispositivo(e, dx, dy, fx, fy, c);
      c.hDC().Polyline(p.data(), static_cast<int>(p.size()));
      if (e.Tipo == 15 && otra) {
        const auto q = Puntos_Dispositivo(*otra, dx, dy, fx, fy, c);
        c.hDC().Polygon(q.data(), static_cast<int>(q.size()));
      }
      break;
    }
    case 8: {
      const auto p = Puntos_Dispositivo(e, dx, dy, fx, fy, c);
      c.hDC().Polygon(p.data(), static_cast<int>(p.size()));
      break;
    }
    default:
      break;
  }
}

void Controlador_Lienzo::Mueve_Entidades_Seleccionadas(int16_t Dx, int16_t Dy, Lienzo& Pantalla) {
  Paso_Movimiento(Dx, Dy, Pantalla);
}

void Controlador_Lienzo::Paso_Movimiento(int16_t Dx, int16_t Dy, Lienzo& Pantalla) {
  Estado_Edicion& ed = ctx_.edicion;
  auto& lista = ctx_.modelo.Lista_Entidades;
  const auto& sel = ctx_.modelo.Seleccion_Entidades;
  ed.Desplazamiento_Actual = {r16(static_cast<double>(Dx) - ed.Inicio_Arrastre.X),
                              r16(static_cast<double>(Dy) - ed.Inicio_Arrastre.Y)};
  const Punto16 antes = e_.Desplazamiento_Dibujado, ahora = ed.Desplazamiento_Actual;
  auto& c = Pantalla.c;
  px::gdi::DC& dc = c.hDC();
  // The outlines this step takes off are the last step's, drawn again with the same
  // records, offset and drawing state: where all of that holds, their recorded pixel
  // operations are done again (the calls still run without pixels where they leave state).
  Contornos_Grabados& g = grabados_;
  std::swap(g.previo2, g.previo);
  std::swap(g.previo, g.actual);
  g.actual.Limpia();
  g.repetidos = 0;
  g.movidos = 0;
  const bool graba = g.activos && &Pantalla == ctx_.PicPAN;
  size_t siguiente = 0, siguiente2 = 0;  // the next outline of the last step and of the one before
  const int32_t n = sel.count();
  for (int32_t i = 1; i <= n; ++i) {
    if (!lista.valid(sel[i])) continue;
    const Registro_Entidad& e = lista[sel[i]];
    if (e.Tipo < 1 || e.Tipo > 15 || e.Tipo == 4) continue;
    // A filled cylinder's other record is the next entry, outlined with it;
    // a record whose partner does not follow it is outlined alone.
    const Registro_Entidad* otra = nullptr;
    if (e.Tipo == 15 && i < n && lista.valid(sel[i + 1]) && sel[i + 1] == sel[i] + 1 &&
        Par_Cilindro(lista, sel[i]))
      otra = &lista[sel[i + 1]];
    if (e.Tipo == 10) c.SetFillStyle(0);
    bool repetido = false, mismos = false;
    const Contornos_Grabados::Contorno* anterior = nullptr;
    const Contornos_Grabados::Contorno* anterior2 = nullptr;
    if (graba && siguiente2 < g.previo2.contornos.size() && g.previo2.contornos[siguiente2].registro == sel[i])
      anterior2 = &g.previo2.contornos[siguiente2++];
    if (graba && siguiente < g.previo.contornos.size() && g.previo.contornos[siguiente].registro == sel[i]) {
      anterior = &g.previo.contornos[siguiente++];
      mismos = anterior->pareja == (otra != nullptr) && Mismos_Campos(g.previo.datos, *anterior, e, otra);
      repetido = mismos && anterior->dx == antes.X && anterior->dy == antes.Y &&
                 anterior->estado == Estado_Contorno(ctx_, c) &&
                 dc.Replay(g.previo.pixeles, anterior->pix_desde, anterior->pix_hasta);
    }
    if (!repetido) {
      Contorno_Movido(e, otra, antes.X, antes.Y, Pantalla);
    } else {
      ++g.repetidos;
      if (!Contorno_Sin_Estado(e.Tipo)) {
        dc.SkipPixels(true);
        Contorno_Movido(e, otra, antes.X, antes.Y, Pantalla);
        dc.SkipPixels(false);
      }
    }
    if (graba) {
      Contornos_Grabados::Contorno k;
      k.registro = sel[i];
      k.pareja = otra != nullptr;
      k.dx = ahora.X;
      k.dy = ahora.Y;
      k.estado = Estado_Contorno(ctx_, c);
      k.pix_desde = g.actual.pixeles.Size();
      k.pts_desde = g.actual.puntos.size();
      k.cal_desde = g.actual.pixeles.CallCount();
      dc.Record(&g.actual.pixeles);
      const Contornos_Grabados::Contorno* igual = mismos && anterior->estado == k.estado ? anterior : nullptr;
      if (Contorno_De_Tabla(e.Tipo)) {
        Contorno_Tabla(e, otra, ahora.X, ahora.Y, ctx_.vista.Factor_Zoom.X, ctx_.vista.Factor_Zoom.Y, c, g.previo,
                       igual, g.actual, g.movidos);
      } else if (e.Tipo == 12 || e.Tipo == 13) {
        const Contornos_Grabados::Contorno* igual2 =
            anterior2 && !anterior2->pareja && anterior2->estado == k.estado &&
                    Mismos_Campos(g.previo2.datos, *anterior2, e, nullptr)
                ? anterior2
                : nullptr;
        Contorno_Elipse_Movido(e, ahora.X, ahora.Y, ctx_.vista, ctx_.edicion, c, g.previo, igual, g.previo2, igual2,
                               g.actual, k, g.movidos);
      } else if (e.Tipo == 3 && igual) {
        // The outline's call made first without pixels (its state is made again the same).
        g.prueba.Clear();
        dc.Record(&g.prueba);
        dc.SkipPixels(true);
        Contorno_Movido(e, otra, ahora.X, ahora.Y, Pantalla);
        dc.SkipPixels(false);
        dc.Record(&g.actual.pixeles);
        if (Arco_Movido(c, g.prueba, g.previo, *igual, g.movidos))
          g.actual.pixeles.AddCalls(g.prueba, 0, g.prueba.CallCount());
        else
          Contorno_Movido(e, otra, ahora.X, ahora.Y, Pantalla);
      } else {
        Contorno_Movido(e, otra, ahora.X, ahora.Y, Pantalla);
      }
      dc.Record(nullptr);
      k.cal_hasta = g.actual.pixeles.CallCount();
      k.pts_hasta = g.actual.puntos.size();
      k.pix_hasta = g.actual.pixeles.Size();
      k.dat_desde = g.actual.datos.size();
      auto guarda = [&](const unsigned char* p, size_t m) { g.actual.datos.insert(g.actual.datos.end(), p, p + m); };
      Campos_Contorno(e, guarda);
      if (otra) Campos_Contorno(*otra, guarda);
      k.dat_hasta = g.actual.datos.size();
      g.actual.contornos.push_back(k);
    } else {
      Contorno_Movido(e, otra, ahora.X, ahora.Y, Pantalla);
    }
    if (e.Tipo == 10) c.SetFillStyle(1);
    if (e.Tipo == 2 || e.Tipo == 7 || e.Tipo == 8 || e.Tipo == 14 || e.Tipo == 15) ventana_.Refresca(*ctx_.PicPAN);
    if (otra) ++i;
  }
  e_.Desplazamiento_Dibujado = ahora;
  if (Ventana_Principal* w = ctx_.servicios.ventana) {
    w->Documento_Guardado(false);
    w->Actualiza_Menus_Lienzo(*ctx_.PicPAN);
  }
}

void Controlador_Lienzo::Termina_Movimiento() {
  Estado_Edicion& ed = ctx_.edicion;
  ed.Omite_Flechas_Cursor = true;
  ed.Moviendo_Seleccion = false;
  ed.Arrastre_Clasificado = false;
  Aplica_Movimiento();
}

void Controlador_Lienzo::Aplica_Movimiento() {
  Estado_Edicion& ed = ctx_.edicion;
  // A move that would carry a point out of the 16-bit range is refused and
  // changes nothing; it then ends as a release at the start point.
  (void)Desplaza_Seleccion(ctx_.modelo, ed.Desplazamiento_Actual.X, ed.Desplazamiento_Actual.Y,
                           ctx_.vista.Factor_Zoom.X, ctx_.vista.Factor_Zoom.Y, ed);
  e_.Desplazamiento_Dibujado = {0, 0};
  Dibuja_Pantalla(ctx_, pan(), false);
  int16_t tipo = 0;
  ventana_.Gestiona_Propiedades_PAN(tipo);
  ventana_.Guarda_Deshacer(false, false);
  if (Ventana_Principal* w = ctx_.servicios.ventana) w->Actualiza_Menus_Lienzo(pan());
}

}  // namespace pic

/*
 * Draws the editor's primitives (line, polyline, circle, rectangle) on a Lienzo, using ctx.PicPAN
 * when none is given. Each primitive sets width 1 and either the XOR mode from Modo_XOR or mode
 * 13, applies the line type through aplica_tipo, and strokes with the lienzo's own calls. The
 * dotted type goes instead through Dibuja_Linea_Puntos, which picks a shape class and hands it to
 * Dibuja_Arco_Puntos. That function stamps runs of small filled circles at a fixed spacing.
 * termina then leaves the pen in a known state for the next caller, and page coordinates become
 * canvas ones by dividing by the zoom factors.
 */
#include "render/Primitivas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gdi/Canvas.h"
#include "render/Contexto.h"
#include "render/Numeros.h"

namespace pic {
namespace {

using px::gdi::LineForm;

// Used only by the arc runs, to wrap an end angle by a full turn.
constexpr double kDosPi = 6.283185307178;
constexpr int64_t kMaxPuntos = 1'000'000;  // a safety bound on the dots of one run

// The fallback lienzo may itself be null, so each caller still checks the result.
Lienzo* lienzo_o_pan(Contexto_Dibujo& ctx, Lienzo* l) { return l ? l : ctx.PicPAN; }

// Step 8 of every primitive.
void termina(Contexto_Dibujo& ctx, Lienzo& l) {
  // Every primitive ends here, so the next stroke starts in XOR mode with a solid pen one unit
  // wide, whatever type or width the last one set.
  l.c.SetDrawMode(Modo_XOR(ctx));
  l.c.SetDrawStyle(0);
  l.c.SetDrawWidth(1);
}

// Line type on the canvas pen; true when the type is the dotted one.
bool aplica_tipo(Lienzo& l, int16_t tipo_linea) {
  // Types 1 to 3 become the pen style, and type 5 a pen two wide. Type 4 asks the caller for a
  // dotted run. Type 0 and any other value leave the pen as it is.
  switch (tipo_linea) {
    case 1:
    case 2:
    case 3:
      l.c.SetDrawStyle(tipo_linea);
      return false;
    case 4:
      return true;
    case 5:
      l.c.SetDrawWidth(2);
      return false;
    default:
      return false;
  }
}

// A dot is a circle of radius 1. It comes out filled because Dibuja_Arco_Puntos sets a solid fill
// before stamping.
void punto(Lienzo& l, double x, double y) {
  l.c.Circle(static_cast<float>(x), static_cast<float>(y), 1);
}

// Source 0 reads the drawing's entities; any other value reads the symbol list.
const px::List1<Entidad>& lista_de(const Contexto_Dibujo& ctx, int16_t fuente) {
  return fuente == 0 ? ctx.modelo.Lista_Entidades : ctx.modelo.Lista_Simbolo;
}

}  // namespace

// Page unit to canvas unit: divided by the zoom factor and rounded through r32, so 300 at factor 2
// gives 150.
int32_t A_Lienzo_X(const Contexto_Dibujo& ctx, double x) { return r32(x / ctx.vista.Factor_Zoom.X); }
int32_t A_Lienzo_Y(const Contexto_Dibujo& ctx, double y) { return r32(y / ctx.vista.Factor_Zoom.Y); }

// A zero or negative radius draws nothing; the angles go to Circle as given.
void Arco_Lienzo(Lienzo& lienzo, double x, double y, double radio, uint32_t color, double inicio, double fin) {
  if (radio <= 0) return;
  lienzo.c.Circle(x, y, radio, color, inicio, fin);
}

// Shifts the first Ultimo_Punto+1 points in place by the scale origin, and Puntos_Desde_Lienzo
// undoes it. The count is clamped to the table, so a negative Ultimo_Punto still shifts point 0.
void Puntos_A_Lienzo(const Lienzo& lienzo, Registro_Entidad& r) {
  const int32_t l = std::clamp<int32_t>(r.Ultimo_Punto, 0, PX15_PUNTOS_LISTA - 1);
  for (int32_t k = 0; k <= l; ++k) {
    r.Lista_Puntos[k].X = r32(r.Lista_Puntos[k].X - lienzo.c.ScaleLeft());
    r.Lista_Puntos[k].Y = r32(r.Lista_Puntos[k].Y - lienzo.c.ScaleTop());
  }
}

void Puntos_Desde_Lienzo(const Lienzo& lienzo, Registro_Entidad& r) {
  const int32_t l = std::clamp<int32_t>(r.Ultimo_Punto, 0, PX15_PUNTOS_LISTA - 1);
  for (int32_t k = 0; k <= l; ++k) {
    r.Lista_Puntos[k].X = r32(r.Lista_Puntos[k].X + lienzo.c.ScaleLeft());
    r.Lista_Puntos[k].Y = r32(r.Lista_Puntos[k].Y + lienzo.c.ScaleTop());
  }
}

void Dibuja_Linea(Contexto_Dibujo& ctx, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int16_t tipo_linea,
                  uint32_t color, int16_t modo, Lienzo* lienzo) {
  // A zero-length line draws nothing, not even a dot.
  if (x0 == x1 && y0 == y1) return;
  Lienzo* l = lienzo_o_pan(ctx, lienzo);
  if (!l) return;
  l->c.SetDrawWidth(1);
  // modo 1 draws in XOR mode, any other value in mode 13.
  l->c.SetDrawMode(modo == 1 ? Modo_XOR(ctx) : 13);
  // While the entity being drawn has Tipo 8, every line is drawn solid.
  if (ctx.edicion.Entidad_Dibujo.Tipo == 8) tipo_linea = 0;
  if (aplica_tipo(*l, tipo_linea)) {
    Dibuja_Linea_Puntos(ctx, 1, x0, y0, x1, y1, l, 0, color, modo);
  } else {
    l->c.Line(x0, y0, x1, y1, color);
  }
  termina(ctx, *l);
}

void Dibuja_Polilinea(Contexto_Dibujo& ctx, int32_t indice, uint32_t color, int16_t tipo_linea, int16_t fuente,
                      Lienzo* lienzo) {
  const auto& lista = lista_de(ctx, fuente);
  Lienzo* l = lienzo_o_pan(ctx, lienzo);
  // An index outside the chosen list draws nothing.
  if (!l || !lista.valid(indice)) return;
  l->c.SetDrawWidth(1);
  // Here the XOR choice follows the source: symbols (1) are drawn in XOR, entities (0) in mode 13.
  l->c.SetDrawMode(fuente == 1 ? Modo_XOR(ctx) : 13);
  if (aplica_tipo(*l, tipo_linea)) {
    Dibuja_Linea_Puntos(ctx, 2, 0, 0, 0, 0, l, indice, color, fuente);
  } else {
    const Registro_Entidad& r = lista[indice];
    // The point count is Ultimo_Punto+1, clamped to 1..PX15_PUNTOS_LISTA.
    const int32_t n = std::clamp<int32_t>(r.Ultimo_Punto, 0, PX15_PUNTOS_LISTA - 1) + 1;
    std::array<px::gdi::Point, PX15_PUNTOS_LISTA> p;  // on the stack: no allocation per record
    for (int32_t k = 0; k < n; ++k) {
      // Page points go to canvas units, then the scale origin is taken off, because the
      // device-context Polyline below is given coordinates without it.
      p[static_cast<size_t>(k)] = {r32(A_Lienzo_X(ctx, r.Lista_Puntos[k].X) - l->c.ScaleLeft()),
                                   r32(A_Lienzo_Y(ctx, r.Lista_Puntos[k].Y) - l->c.ScaleTop())};
    }
    l->c.hDC().Polyline(p.data(), n);
  }
  termina(ctx, *l);
}

void Dibuja_Circulo(Contexto_Dibujo& ctx, int32_t x, int32_t y, int32_t radio, int16_t tipo_linea, bool relleno,
                    uint32_t color, uint32_t color_relleno, int16_t modo, Lienzo* lienzo) {
  // Radius 0 draws nothing; a negative radius is drawn with its absolute value.
  if (radio == 0) return;
  Lienzo* l = lienzo_o_pan(ctx, lienzo);
  if (!l) return;
  // The fill colour is saved so the lienzo keeps its own fill after a filled circle; the fill
  // style is left transparent afterwards.
  const uint32_t relleno_previo = l->c.FillColor();
  l->c.SetDrawWidth(1);
  l->c.SetDrawMode(modo == 1 ? Modo_XOR(ctx) : 13);
  bool puntos = false;
  // A filled circle always has a solid outline, so line type and the dotted run apply only to
  // unfilled ones.
  if (relleno) {
    l->c.SetDrawStyle(0);
    l->c.SetFillStyle(px::gdi::vbFSSolid);
    l->c.SetFillColor(color_relleno);
  } else {
    puntos = aplica_tipo(*l, tipo_linea);
  }
  if (puntos) {
    Dibuja_Linea_Puntos(ctx, 9, x, y, radio, radio, l, 0, color, modo);
  } else {
    l->c.Circle(x, y, std::fabs(static_cast<double>(radio)));
  }
  termina(ctx, *l);
  l->c.SetFillStyle(px::gdi::vbFSTransparent);
  l->c.SetFillColor(relleno_previo);
}

void Dibuja_Rectangulo(Contexto_Dibujo& ctx, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int16_t tipo_linea,
                       bool relleno, uint32_t color, uint32_t color_relleno, int16_t modo, Lienzo* lienzo) {
  // Equal corners draw nothing. A box of zero width or height is still drawn solid, but gives no
  // dotted run (see class 5).
  if (x0 == x1 && y0 == y1) return;
  Lienzo* l = lienzo_o_pan(ctx, lienzo);
  if (!l) return;
  const uint32_t relleno_previo = l->c.FillColor();
  l->c.SetDrawWidth(1);
  l->c.SetDrawMode(modo == 1 ? Modo_XOR(ctx) : 13);
  bool puntos = false;
  if (relleno) {
    l->c.SetDrawStyle(0);
    // Only the fill colour is set here; the fill style stays whatever the lienzo has.
    l->c.SetFillColor(color_relleno);
  } else {
    puntos = aplica_tipo(*l, tipo_linea);
  }
  if (puntos) {
    Dibuja_Linea_Puntos(ctx, 5, x0, y0, x1, y1, l, 0, color, modo);
  } else {
    // The solid box takes the lienzo's fore colour; color is used only by the dotted run.
    l->c.Line(x0, y0, x1, y1, l->c.ForeColor(), LineForm::Box);
  }
  termina(ctx, *l);
  l->c.SetFillColor(relleno_previo);
}

// The shape class says how the arguments are read: 1 a line, 2 polyline numero of list fuente, 3
// an arc about (x0, y0) from angle x1 to y1 with radius numero, 5 a box with corners (x0, y0) and
// (x1, y1), 9 a circle about (x0, y0) of radius x1. Any other class draws nothing.
void Dibuja_Linea_Puntos(Contexto_Dibujo& ctx, int16_t clase, int32_t x0, int32_t y0, double x1, double y1,
                         Lienzo* lienzo, int32_t numero, uint32_t color, int16_t fuente) {
  Lienzo* l = lienzo_o_pan(ctx, lienzo);
  if (!l) return;
  l->c.SetDrawWidth(1);
  // Dots are filled circles, so their colour is the fill colour.
  l->c.SetFillColor(color);
  switch (clase) {
    case 1:
      if (x1 != x0 || y1 != y0) Dibuja_Arco_Puntos(ctx, x0, y0, x1, y1, *l, 0, 0);
      break;
    case 2: {
      const auto& lista = lista_de(ctx, fuente);
      if (!lista.valid(numero)) break;
      const Registro_Entidad& r = lista[numero];
      const int32_t ultimo = std::clamp<int32_t>(r.Ultimo_Punto, 0, PX15_PUNTOS_LISTA - 1);
      // A single point has no segment and draws nothing.
      if (ultimo == 0) break;
      // Only the first point is rounded to whole canvas units. Later ends keep their fraction
      // until redondea_par turns them into the next start.
      double sx = A_Lienzo_X(ctx, r.Lista_Puntos[0].X), sy = A_Lienzo_Y(ctx, r.Lista_Puntos[0].Y);
      double ex = r.Lista_Puntos[1].X / static_cast<double>(ctx.vista.Factor_Zoom.X);
      double ey = r.Lista_Puntos[1].Y / static_cast<double>(ctx.vista.Factor_Zoom.Y);
      // Draws Ultimo_Punto segments. With Ultimo_Punto 2, k=2 draws point 0 to 1 and loads point
      // 2, then k=3 draws 1 to 2 and stops before reading further.
      for (int32_t k = 2; k <= ultimo + 1; ++k) {
        Dibuja_Arco_Puntos(ctx, sx, sy, ex, ey, *l, 0, 0);
        if (k == ultimo + 1) break;
        sx = redondea_par(ex);
        sy = redondea_par(ey);
        ex = r.Lista_Puntos[k].X / static_cast<double>(ctx.vista.Factor_Zoom.X);
        ey = r.Lista_Puntos[k].Y / static_cast<double>(ctx.vista.Factor_Zoom.Y);
      }
      break;
    }
    case 3:
      Dibuja_Arco_Puntos(ctx, x0, y0, x1, y1, *l, 3, numero);
      break;
    case 5:
      if (x1 == x0 || y1 == y0) break;
      // The edges go round the box in turn, each run starting with its own corner dot.
      Dibuja_Arco_Puntos(ctx, x0, y0, x1, y0, *l, 0, 0);
      Dibuja_Arco_Puntos(ctx, x1, y0, x1, y1, *l, 0, 0);
      Dibuja_Arco_Puntos(ctx, x1, y1, x0, y1, *l, 0, 0);
      Dibuja_Arco_Puntos(ctx, x0, y1, x0, y0, *l, 0, 0);
      break;
    case 9:
      // Radius 0 draws nothing.
      if (x1 != 0) Dibuja_Arco_Puntos(ctx, x0, y0, x1, y1, *l, 9, 0);
      break;
    default:
      break;
  }
  // The fill style goes back to transparent after the solid style Dibuja_Arco_Puntos set.
  l->c.SetDrawWidth(1);
  l->c.SetFillStyle(px::gdi::vbFSTransparent);
}

void Dibuja_Arco_Puntos(Contexto_Dibujo& ctx, double x0, double y0, double x1, double y1, Lienzo& l, int16_t clase,
                        int32_t radio) {
  // A solid fill makes each radius-1 dot a filled disc.
  l.c.SetFillStyle(px::gdi::vbFSSolid);
  if (clase == 0) {
    // Straight run: a dot at the start, then one every 15/fx by 15/fy along the direction while
    // still within the length. With factors 1 from (0, 0) to (40, 0), dots land at 0, 15 and 30,
    // and 45 passes 40 and stops. So the far end gets a dot only when it falls on a step.
    punto(l, x0, y0);
    const double dx = x1 - x0, dy = y1 - y0;
    const double largo = redondea_par(std::sqrt(dx * dx + dy * dy));
    // Ends that coincide (after rounding) have no direction: the start dot only.
    if (largo == 0) return;
    const double ux = dx / largo, uy = dy / largo;
    const double fx = ctx.vista.Factor_Zoom.X, fy = ctx.vista.Factor_Zoom.Y;
    // A zero, negative or NaN zoom factor leaves only the start dot.
    if (!(fx > 0) || !(fy > 0)) return;
    for (int64_t k = 1; k < kMaxPuntos; ++k) {
      // In 32 bits like every canvas coordinate: a run that leaves the 16-bit
      // range keeps its spacing and still ends at its far end.
      const double px_ = r32(15.0 / fx * static_cast<double>(k) * ux + x0);
      const double py_ = r32(15.0 / fy * static_cast<double>(k) * uy + y0);
      if (std::sqrt((py_ - y0) * (py_ - y0) + (px_ - x0) * (px_ - x0)) > largo) break;
      punto(l, px_, py_);
    }
  } else if (clase == 9) {
    // Circle: x1 is the radius. A zero or negative one gives a single dot at (x0 + r, y0).
    const double r = x1;
    if (!(r > 0)) {
      punto(l, x0 + r, y0);
      return;
    }
    // The sweep stops just short of a full turn, at 1.98 pi below radius 150 and 1.995 pi above.
    // The angle step 15/r keeps dots about 15 canvas units apart, so radius 100 gives steps of
    // 0.15 rad and 42 dots.
    const float f = r < 150 ? 1.98f : 1.995f;
    const float limite = static_cast<float>(static_cast<double>(f) * 3.141592653589);
    // A radius so large that the single-precision angle stops moving ends the run.
    int64_t n = 0;
    for (float a = 0; a < limite && n < kMaxPuntos; ++n) {
      punto(l, x0 + r * std::cos(static_cast<double>(a)), y0 + r * std::sin(static_cast<double>(a)));
      const float siguiente = static_cast<float>(a + 15.0 / r);
      if (siguiente == a) break;
      a = siguiente;
    }
  } else if (clase == 3) {
    // Arc: x1 and y1 are the two angles in radians, in either order, and radio is the radius. The
    // y0 - r sin form makes angles grow counter-clockwise on the screen.
    const float a1 = static_cast<float>(x1), a2 = static_cast<float>(y1);
    const float lo = std::min(a1, a2), hi = std::max(a1, a2);
    const double r = radio;
    auto dot = [&](float t) {
      punto(l, x0 + r * std::cos(static_cast<double>(t)), y0 - r * std::sin(static_cast<double>(t)));
    };
    // A radius of 0 or less gives one dot at the centre.
    if (radio <= 0) {
      dot(lo);
      return;
    }
    const float s = static_cast<float>(15.0 / r);
    const float pi = 3.1415927f;
    const int16_t sentido = ctx.vista.Arco.Sentido_Giro;
    // As for the circle, an angle that stops moving ends the run.
    auto sube = [&](float desde, float hasta) {
      int64_t n = 0;
      for (float t = desde; t < hasta && n < kMaxPuntos && t + s != t; t = t + s, ++n) dot(t);
    };
    auto baja = [&](float desde, float hasta) {
      int64_t n = 0;
      for (float t = desde; t > hasta && n < kMaxPuntos && t - s != t; t = t - s, ++n) dot(t);
    };
    // A run wraps through angle 0 by going up to the smaller angle plus a full turn, or down to
    // the larger minus one. The branch depends on which half each angle lies in and on
    // Sentido_Giro. For example, lo 0.5, hi 4.0 and sense 1 run up from 0.5 to 4.0; any other
    // sense runs down from 0.5 to 4.0 - 2pi.
    const float mas = static_cast<float>(lo + kDosPi);
    const float menos = static_cast<float>(hi - kDosPi);
    if (lo >= pi) {
      if (sentido == -1) sube(hi, mas); else sube(lo, hi);
    } else if (hi >= pi) {
      if (sentido == 1) sube(lo, hi); else baja(lo, menos);
    } else {
      if (sentido == 1) baja(hi, lo); else sube(hi, mas);
    }
  }
}

}  // namespace pic

// The widget box and its frames.
#include <algorithm>
#include <cmath>

#include "render/Numeros.h"
#include "widgets/Dibujo_Widgets.h"

namespace pic {
namespace {

using px::gdi::Canvas;
using px::gdi::COLORREF;
using px::gdi::LineForm;

void caja(Canvas& c, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t color, LineForm forma) {
  c.Line(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2),
         static_cast<COLORREF>(color), forma);
}

void contorno(Canvas& c, const Limites_Widget& l, uint32_t color) {
  caja(c, l.P1.X, l.P1.Y, l.P2.X, l.P2.Y, color, LineForm::Box);
}

// Moves the four corners inward by n page units (n·s pixels).
void mete(Limites_Widget& l, int64_t n, int64_t s) {
  l.P1 = {sat32(l.P1.X + n * s), sat32(l.P1.Y + n * s)};
  l.P2 = {sat32(l.P2.X - n * s), sat32(l.P2.Y - n * s)};
  l.U1 = {sat32(l.U1.X + n), sat32(l.U1.Y + n)};
  l.U2 = {sat32(l.U2.X - n), sat32(l.U2.Y - n)};
}

bool cruzado(int64_t x1, int64_t y1, int64_t x2, int64_t y2) { return x2 < x1 || y2 < y1; }

// Bands of width w along one edge of the box, corner to corner.
enum class Lado { Arriba, Abajo, Izquierda, Derecha };

void banda(Canvas& c, const Limites_Widget& l, Lado lado, int64_t w, uint32_t color) {
  const int64_t x1 = l.P1.X, y1 = l.P1.Y, x2 = l.P2.X, y2 = l.P2.Y;
  switch (lado) {
    case Lado::Arriba: caja(c, x1, y1, x2, y1 + w - 1, color, LineForm::FilledBox); break;
    case Lado::Abajo: caja(c, x1, y2 - w + 1, x2, y2, color, LineForm::FilledBox); break;
    case Lado::Izquierda: caja(c, x1, y1, x1 + w - 1, y2, color, LineForm::FilledBox); break;
    case Lado::Derecha: caja(c, x2 - w + 1, y1, x2, y2, color, LineForm::FilledBox); break;
  }
}

struct Paso_Banda {
  Lado lado;
  int ancho;   // 2 for 2s, 1 for s
  int color;   // palette entry
};

// The six bands of the raised, sunken and pressed double frames, in order.
constexpr Paso_Banda kBandas[3][6] = {
    // 4: raised
    {{Lado::Arriba, 2, 0}, {Lado::Izquierda, 2, 0}, {Lado::Abajo, 1, 15}, {Lado::Derecha, 1, 15},
     {Lado::Izquierda, 1, 7}, {Lado::Arriba, 1, 7}},
    // 5: sunken
    {{Lado::Abajo, 2, 7}, {Lado::Derecha, 2, 7}, {Lado::Izquierda, 1, 15}, {Lado::Arriba, 1, 15},
     {Lado::Abajo, 1, 0}, {Lado::Derecha, 1, 0}},
    // 6: pressed
    {{Lado::Arriba, 2, 7}, {Lado::Izquierda, 2, 7}, {Lado::Abajo, 1, 15}, {Lado::Derecha, 1, 15},
     {Lado::Izquierda, 1, 0}, {Lado::Arriba, 1, 0}},
};

// One edge of the dotted frame, walked forwards in its own coordinate q from
// q0 to q1 (inclusive): segments of length L, the overshoot v and the phase
// carried in and out. `dash(a, b)` fills the dash from a to b. Segments
// wholly outside [vis0, vis1] are skipped two at a time, which keeps the
// phase, so a far-away edge costs nothing.
struct Trazo {
  bool guion = true;
  int64_t v = 0;
};

template <typename F>
void recorre(int64_t q0, int64_t q1, int64_t L, Trazo& t, int64_t vis0, int64_t vis1, F&& dash) {
  int64_t q = q0;
  while (q <= q1) {
    if (t.v == 0) {
      int64_t k = 0;
      const int64_t caben = (q1 - q + 1) / (2 * L);  // whole pairs that end inside the edge
      if (q > vis1) k = caben;
      else if (q + 2 * L <= vis0) k = std::min(caben, (vis0 - q) / (2 * L));
      if (k > 0) {
        q += 2 * k * L;
        continue;
      }
    }
    const int64_t largo = t.v != 0 ? t.v : L;
    const int64_t e = q + largo - 1;
    t.v = e > q1 ? e - q1 : 0;
    if (t.guion) dash(q, e - t.v);
    if (t.v == 0) t.guion = !t.guion;
    q = e + 1;
  }
}

}  // namespace

Limites_Widget Limites_Registro(const Registro_Widget& r, const Factor& zoom) {
  Limites_Widget l;
  l.U1 = {r.X, r.Y};
  l.U2 = {sat32(int64_t{r.X} + r.SX - 1), sat32(int64_t{r.Y} + r.SY - 1)};
  l.P1 = {r32(l.U1.X / static_cast<double>(zoom.X)), r32(l.U1.Y / static_cast<double>(zoom.Y))};
  l.P2 = {r32(l.U2.X / static_cast<double>(zoom.X)), r32(l.U2.Y / static_cast<double>(zoom.Y))};
  return l;
}

int16_t Pixeles_Por_Unidad(const Factor& zoom) {
  return r16(2.0 / (static_cast<double>(zoom.X) + static_cast<double>(zoom.Y)));
}

void Dibuja_Marco_Puntos(const Contexto_Widgets& w, Punto32 P1, Punto32 P2, Canvas& c) {
  const Factor& f = w.ctx.vista.Factor_Zoom;
  const int64_t s = Pixeles_Por_Unidad(f);
  const int64_t Lx = std::max<int64_t>(1, r32(4.0 / f.X));
  const int64_t Ly = std::max<int64_t>(1, r32(4.0 / f.Y));
  const uint32_t blanco = w.ctx.paleta()[15];
  const int64_t x1 = P1.X, y1 = P1.Y, x2 = P2.X, y2 = P2.Y;
  // The canvas's visible range in canvas units, with a margin.
  const int64_t vx0 = static_cast<int64_t>(std::floor(c.ScaleLeft())) - 1;
  const int64_t vx1 = static_cast<int64_t>(std::ceil(c.ScaleLeft() + c.ScaleWidth())) + 1;
  const int64_t vy0 = static_cast<int64_t>(std::floor(c.ScaleTop())) - 1;
  const int64_t vy1 = static_cast<int64_t>(std::ceil(c.ScaleTop() + c.ScaleHeight())) + 1;
  Trazo t;
  // Top edge, left to right.
  recorre(x1, x2, Lx, t, vx0, vx1, [&](int64_t a, int64_t b) {
    caja(c, a, y1, b, y1 + s - 1, blanco, LineForm::FilledBox);
  });
  // Right edge, downwards.
  recorre(y1 + s, y2, Ly, t, vy0, vy1, [&](int64_t a, int64_t b) {
    caja(c, x2, a, x2 - s + 1, b, blanco, LineForm::FilledBox);
  });
  // Bottom edge, right to left (q = -x).
  recorre(-(x2 - s), -x1, Lx, t, -vx1, -vx0, [&](int64_t a, int64_t b) {
    caja(c, -a, y2, -b, y2 - s + 1, blanco, LineForm::FilledBox);
  });
  // Left edge, upwards (q = -y).
  recorre(-(y2 - s), -y1, Ly, t, -vy1, -vy0, [&](int64_t a, int64_t b) {
    caja(c, x1, -a, x1 + s - 1, -b, blanco, LineForm::FilledBox);
  });
}

void Dibuja_Marco_Widget(const Contexto_Widgets& w, uint32_t color_fondo, int32_t tipo, bool transparente,
                         Limites_Widget& l, Canvas& c) {
  const auto& pal = w.ctx.paleta();
  const int64_t s = Pixeles_Por_Unidad(w.ctx.vista.Factor_Zoom);
  color_fondo &= 0xFFFFFFu;
  c.SetFillStyle(transparente ? px::gdi::vbFSTransparent : px::gdi::vbFSSolid);
  c.SetFillColor(static_cast<COLORREF>(color_fondo));
  int inset = 0;  // page units the corners move after the drawing
  switch (tipo) {
    case 0:
    case 8:
    case 9: {
      if (transparente) c.SetDrawStyle(px::gdi::vbInvisible);
      if (tipo != 0) mete(l, tipo - 7, s);
      // Type 0 draws its box with the corners in any order (a widget read with
      // no width or height); only an inset that made them cross draws nothing.
      if (tipo == 0 || !cruzado(l.P1.X, l.P1.Y, l.P2.X, l.P2.Y)) contorno(c, l, color_fondo);
      break;
    }
    case 7:
    case 11:
    case 12:
    case 13: {
      uint32_t color = pal[15];
      if (tipo == 11) color = pal[0];
      else if (tipo == 13) color = pal[1];
      else if (tipo == 12 && w.ctx.servicios.ajustes && w.ctx.servicios.ajustes->Modo_Colores() == 1) color = pal[28];
      c.SetDrawWidth(static_cast<int>(s));
      contorno(c, l, color);
      inset = 1;
      break;
    }
    case 1:
    case 2: {
      c.SetDrawWidth(static_cast<int>(s));
      contorno(c, l, pal[15]);
      c.SetDrawWidth(1);
      if (tipo == 1) {
        banda(c, l, Lado::Arriba, s, pal[7]);
        banda(c, l, Lado::Izquierda, s, pal[7]);
      } else {
        banda(c, l, Lado::Abajo, s, pal[0]);
        banda(c, l, Lado::Derecha, s, pal[0]);
      }
      inset = 1;
      break;
    }
    case 10: {
      if (transparente) c.SetDrawStyle(px::gdi::vbInvisible);
      const int64_t x1 = int64_t{l.P1.X} + s, y1 = int64_t{l.P1.Y} + s;
      const int64_t x2 = int64_t{l.P2.X} - s, y2 = int64_t{l.P2.Y} - s;
      if (!cruzado(x1, y1, x2, y2)) caja(c, x1, y1, x2, y2, color_fondo, LineForm::Box);
      Dibuja_Marco_Puntos(w, l.P1, l.P2, c);
      inset = 1;
      break;
    }
    case 3: {
      c.SetDrawWidth(static_cast<int>(s));
      caja(c, int64_t{l.P1.X} + s, int64_t{l.P1.Y} + s, l.P2.X, l.P2.Y, pal[0], LineForm::Box);
      c.SetFillStyle(px::gdi::vbFSTransparent);
      caja(c, l.P1.X, l.P1.Y, int64_t{l.P2.X} - s, int64_t{l.P2.Y} - s, pal[15], LineForm::Box);
      inset = 2;
      break;
    }
    case 4:
    case 5:
    case 6: {
      c.SetDrawWidth(static_cast<int>(2 * s));
      contorno(c, l, pal[8]);
      c.SetDrawWidth(1);
      for (const Paso_Banda& b : kBandas[tipo - 4]) banda(c, l, b.lado, b.ancho * s, pal[static_cast<size_t>(b.color)]);
      inset = 2;
      break;
    }
    default:
      break;
  }
  if (inset) mete(l, inset, s);
  c.SetDrawWidth(1);
  c.SetFillColor(static_cast<COLORREF>(pal[1]));
  c.SetFillStyle(px::gdi::vbFSTransparent);
}

}  // namespace pic

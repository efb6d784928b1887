// The widget box and its frames: every frame type, opaque and transparent, at
// one and two canvas pixels per page unit, the dotted frame's dashes, and
// what the canvas is left with.
#include <gtest/gtest.h>

#include "Banco_Dibujo.h"

namespace test_marcos {

using namespace pic;
using namespace pic::prueba;

namespace {

// A rectangle of pixels, both corners included; the default one is empty.
struct Caja_Pixeles {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool vacia() const { return x2 < x1; }
};

constexpr int kDebajo = -1;  // what lay under the widget
constexpr int kFondo = -2;   // the widget's back colour

struct Marco {
  int tipo;
  // Colours at depth 0 and depth s of the top and left edges, and of the
  // bottom and right edges; the page units the corners move inward.
  int fuera_arriba, dentro_arriba, fuera_abajo, dentro_abajo, inset;
};

constexpr Marco kMarcos[] = {
    {0, kFondo, kFondo, kFondo, kFondo, 0},  {1, 7, kFondo, 15, kFondo, 1},    {2, 15, kFondo, 0, kFondo, 1},
    {3, 15, 0, 0, 15, 2},                    {4, 7, 0, 15, 8, 2},              {5, 15, 8, 0, 7, 2},
    {6, 0, 7, 15, 8, 2},                     {7, 15, kFondo, 15, kFondo, 1},   {8, kDebajo, kFondo, kDebajo, kFondo, 1},
    {9, kDebajo, kDebajo, kDebajo, kDebajo, 2}, {11, 0, kFondo, 0, kFondo, 1}, {12, 15, kFondo, 15, kFondo, 1},
    {13, 1, kFondo, 1, kFondo, 1},
};

// Draws a widget at page (20, 20)-(79, 59) over a green canvas.
Limites_Widget Dibuja(Banco_Widgets& b, int tipo, bool transparente, uint32_t fondo) {
  b.canvas.SetBackColor(b.pal(2));
  b.canvas.Cls();
  b.canvas.SetDrawStyle(px::gdi::vbInsideSolid);
  Registro_Widget r{};
  r.X = 20, r.Y = 20, r.SX = 60, r.SY = 40;
  Limites_Widget l = Limites_Registro(r, b.vista.Factor_Zoom);
  Dibuja_Marco_Widget(b.w, fondo, tipo, transparente, l, b.canvas);
  return l;
}

}  // namespace

TEST(MarcoWidget, EveryTypeAtBothZooms) {
  for (float f : {1.0f, 0.5f}) {
    for (bool transp : {false, true}) {
      for (const Marco& m : kMarcos) {
        Banco_Widgets b;
        b.Zoom(f);
        const int s = f == 1.0f ? 1 : 2;
        const uint32_t fondo = b.pal(14);
        const Limites_Widget l = Dibuja(b, m.tipo, transp, fondo);
        const int x1 = 20 * s, y1 = 20 * s, x2 = r32(79 / f), y2 = r32(59 / f);
        const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        const bool sin_marco = m.tipo == 0 || m.tipo == 8 || m.tipo == 9;
        auto color = [&](int c) -> uint32_t {
          if (c == kDebajo || (c == kFondo && transp)) return b.pal(2);
          if (c == kFondo) return fondo;
          return b.pal(c);
        };
        const int fa = transp && sin_marco ? kDebajo : m.fuera_arriba;
        const int da = transp && sin_marco ? kDebajo : m.dentro_arriba;
        const int fb = transp && sin_marco ? kDebajo : m.fuera_abajo;
        const int db = transp && sin_marco ? kDebajo : m.dentro_abajo;
        const std::string caso = "type " + std::to_string(m.tipo) + " s " + std::to_string(s) + (transp ? " transparent" : "");
        for (int d = 0; d < s; ++d) {
          EXPECT_EQ(b.pixel(mx, y1 + d), color(fa)) << caso << " top";
          EXPECT_EQ(b.pixel(x1 + d, my), color(fa)) << caso << " left";
          EXPECT_EQ(b.pixel(mx, y2 - d), color(fb)) << caso << " bottom";
          EXPECT_EQ(b.pixel(x2 - d, my), color(fb)) << caso << " right";
          EXPECT_EQ(b.pixel(mx, y1 + s + d), color(da)) << caso << " inner top";
          EXPECT_EQ(b.pixel(x1 + s + d, my), color(da)) << caso << " inner left";
          EXPECT_EQ(b.pixel(mx, y2 - s - d), color(db)) << caso << " inner bottom";
          EXPECT_EQ(b.pixel(x2 - s - d, my), color(db)) << caso << " inner right";
        }
        EXPECT_EQ(b.pixel(mx, my), color(kFondo)) << caso << " inside";
        EXPECT_EQ(b.pixel(x1 - 1, my), b.pal(2)) << caso << " outside";
        EXPECT_EQ(b.pixel(x2 + 1, my), b.pal(2)) << caso << " outside";
        EXPECT_EQ(l.P1, (Punto32{x1 + m.inset * s, y1 + m.inset * s})) << caso;
        EXPECT_EQ(l.P2, (Punto32{x2 - m.inset * s, y2 - m.inset * s})) << caso;
        EXPECT_EQ(l.U1, (Punto32{20 + m.inset, 20 + m.inset})) << caso;
        EXPECT_EQ(l.U2, (Punto32{79 - m.inset, 59 - m.inset})) << caso;
        EXPECT_EQ(b.canvas.DrawWidth(), 1) << caso;
        EXPECT_EQ(b.canvas.FillColor(), b.pal(1)) << caso;
        EXPECT_EQ(b.canvas.FillStyle(), px::gdi::vbFSTransparent) << caso;
        EXPECT_EQ(b.canvas.DrawStyle(), transp && sin_marco ? px::gdi::vbInvisible : px::gdi::vbInsideSolid) << caso;
        if (m.tipo == 4 && s == 2 && !transp) b.Guarda_Png("marco_4_s2");
      }
    }
  }
}

TEST(MarcoWidget, GreyFrameFollowsTheColourMode) {
  for (int16_t modo : {0, 1}) {
    Banco_Widgets b;
    b.ajustes.modo_colores = modo;
    Dibuja(b, 12, false, b.pal(14));
    EXPECT_EQ(b.pixel(50, 20), modo == 0 ? px::gdi::RGB(255, 255, 255) : px::gdi::RGB(181, 171, 161));
  }
}

TEST(MarcoWidget, InsetBoxOfTypeEightKeepsTheRingUnderneath) {
  Banco_Widgets b;
  b.canvas.SetBackColor(b.pal(2));
  b.canvas.Cls();
  b.canvas.SetDrawStyle(px::gdi::vbInsideSolid);
  Limites_Widget l{{10, 10}, {59, 29}, {10, 10}, {59, 29}};
  Dibuja_Marco_Widget(b.w, b.pal(14), 8, false, l, b.canvas);
  for (int y = 10; y <= 29; ++y)
    for (int x = 10; x <= 59; ++x) {
      const bool dentro = x >= 11 && x <= 58 && y >= 11 && y <= 28;
      ASSERT_EQ(b.pixel(x, y), dentro ? b.pal(14) : b.pal(2)) << x << "," << y;
    }
  EXPECT_EQ(l.P1, (Punto32{11, 11}));
  EXPECT_EQ(l.P2, (Punto32{58, 28}));
}

// A widget read with no width or height (SX or SY 0: the far corner lies one
// unit before the near one). Type 0 still draws its back-colour box over both
// columns or rows; types 8 and 9, whose inset makes the corners cross further,
// draw nothing; a transparent widget shows nothing.
TEST(MarcoWidget, ZeroSizeBoxOfTypeZeroIsDrawnWithItsCornersCrossed) {
  struct Caso {
    int sx, sy, tipo;
    bool transparente;
    Caja_Pixeles caja;  // the pixels in the back colour, empty: none
  };
  const Caso casos[] = {
      {0, 10, 0, false, {19, 20, 20, 29}},
      {10, 0, 0, false, {20, 19, 29, 20}},
      {0, 0, 0, false, {19, 19, 20, 20}},
      {0, 10, 0, true, {}},
      {0, 10, 8, false, {}},
      {0, 10, 9, false, {}},
  };
  for (const Caso& c : casos) {
    Banco_Widgets b;
    b.canvas.SetBackColor(b.pal(2));
    b.canvas.Cls();
    b.canvas.SetDrawStyle(px::gdi::vbInsideSolid);
    Registro_Widget r{};
    r.X = 20, r.Y = 20, r.SX = c.sx, r.SY = c.sy;
    Limites_Widget l = Limites_Registro(r, b.vista.Factor_Zoom);
    Dibuja_Marco_Widget(b.w, b.pal(14), c.tipo, c.transparente, l, b.canvas);
    const std::string caso = std::to_string(c.sx) + "x" + std::to_string(c.sy) + " type " + std::to_string(c.tipo) +
                             (c.transparente ? " transparent" : "");
    for (int y = 10; y < 40; ++y)
      for (int x = 10; x < 40; ++x) {
        const bool dentro = !c.caja.vacia() && x >= c.caja.x1 && x <= c.caja.x2 && y >= c.caja.y1 && y <= c.caja.y2;
        ASSERT_EQ(b.pixel(x, y), dentro ? b.pal(14) : b.pal(2)) << caso << " at " << x << "," << y;
      }
  }
}

TEST(MarcoWidget, TransparentFramesDrawOnlyTheirLines) {
  for (int tipo : {0, 7, 10}) {
    Banco_Widgets b;
    Dibuja(b, tipo, true, b.pal(14));
    int blancos = 0, otros = 0;
    for (int y = 19; y <= 60; ++y)
      for (int x = 19; x <= 80; ++x) {
        const uint32_t p = b.pixel(x, y);
        const bool borde = x == 20 || x == 79 || y == 20 || y == 59;
        if (p == b.pal(15)) {
          ++blancos;
          EXPECT_TRUE(borde) << tipo << " at " << x << "," << y;
        } else if (p != b.pal(2)) {
          ++otros;
        }
      }
    EXPECT_EQ(otros, 0) << tipo;
    if (tipo == 0) EXPECT_EQ(blancos, 0);
    if (tipo == 7) EXPECT_EQ(blancos, 2 * 60 + 2 * 38);
    if (tipo == 10) EXPECT_GT(blancos, 0);
    if (tipo == 10) EXPECT_LT(blancos, 2 * 60 + 2 * 38);
  }
}

TEST(MarcoWidget, UnknownTypesDrawNothingButResetTheCanvas) {
  for (int tipo : {14, -1}) {
    Banco_Widgets b;
    b.canvas.SetBackColor(b.pal(2));
    b.canvas.Cls();
    b.canvas.SetDrawWidth(3);
    b.canvas.SetFillColor(b.pal(12));
    b.canvas.SetFillStyle(px::gdi::vbFSSolid);
    b.canvas.SetDrawStyle(px::gdi::vbDot);
    Limites_Widget l{{10, 10}, {59, 29}, {10, 10}, {59, 29}};
    const Limites_Widget antes = l;
    Dibuja_Marco_Widget(b.w, b.pal(14), tipo, false, l, b.canvas);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 70; ++x) ASSERT_EQ(b.pixel(x, y), b.pal(2));
    EXPECT_EQ(l.P1, antes.P1);
    EXPECT_EQ(l.P2, antes.P2);
    EXPECT_EQ(l.U1, antes.U1);
    EXPECT_EQ(l.U2, antes.U2);
    EXPECT_EQ(b.canvas.DrawWidth(), 1);
    EXPECT_EQ(b.canvas.FillColor(), b.pal(1));
    EXPECT_EQ(b.canvas.FillStyle(), px::gdi::vbFSTransparent);
    EXPECT_EQ(b.canvas.DrawStyle(), px::gdi::vbDot);
  }
}

TEST(MarcoWidget, DashesCarryPhaseAndOvershootRoundTheCorners) {
  Banco_Widgets b;
  b.canvas.SetBackColor(b.pal(0));
  b.canvas.Cls();
  // Top edge x 100..109 (10 pixels), right edge y 100..120, Lx = Ly = 4.
  Dibuja_Marco_Puntos(b.w, {100, 100}, {109, 120}, b.canvas);
  std::string arriba, derecha;
  for (int x = 100; x <= 109; ++x) arriba += b.pixel(x, 100) == b.pal(15) ? '#' : '.';
  for (int y = 101; y <= 112; ++y) derecha += b.pixel(109, y) == b.pal(15) ? '#' : '.';
  EXPECT_EQ(arriba, "####....##");
  EXPECT_EQ(derecha, "##....####..");
  // Two pixels per unit: dashes and gaps 8 long, 2 thick.
  Banco_Widgets c;
  c.Zoom(0.5f);
  c.canvas.SetBackColor(c.pal(0));
  c.canvas.Cls();
  Dibuja_Marco_Puntos(c.w, {0, 0}, {19, 40}, c.canvas);
  std::string fila0, fila1, fila2;
  for (int x = 0; x <= 19; ++x) {
    fila0 += c.pixel(x, 0) == c.pal(15) ? '#' : '.';
    fila1 += c.pixel(x, 1) == c.pal(15) ? '#' : '.';
    fila2 += c.pixel(x, 2) == c.pal(15) && x >= 2 && x < 18 ? '#' : '.';
  }
  EXPECT_EQ(fila0, "########........####");
  EXPECT_EQ(fila1, fila0);
  EXPECT_EQ(fila2, std::string(20, '.'));
}

TEST(MarcoWidget, DottedFrameFarOutsideTheCanvasCostsNothing) {
  Banco_Widgets b;
  b.Zoom(108.0f / 433.0f);
  b.canvas.SetBackColor(b.pal(0));
  b.canvas.Cls();
  // A box of two thousand million pixels a side: only the visible dashes are walked.
  Dibuja_Marco_Puntos(b.w, {-2147483000, -2147483000}, {2147483000, 2147483000}, b.canvas);
  Dibuja_Marco_Puntos(b.w, {-2147483000, 10}, {2147483000, 2147483000}, b.canvas);
  int blancos = 0;
  for (int x = 0; x < 641; ++x) blancos += b.pixel(x, 10) == b.pal(15);
  EXPECT_GT(blancos, 200);
  EXPECT_LT(blancos, 441);
}

TEST(MarcoWidget, NarrowDoubleFrameShowsTheLastBandOverEachPixel) {
  // Two pixels wide, type 4, s = 1: outline in light grey, then the six bands.
  Banco_Widgets b;
  b.canvas.SetDrawStyle(px::gdi::vbInsideSolid);
  Limites_Widget l{{10, 10}, {11, 15}, {10, 10}, {11, 15}};
  Dibuja_Marco_Widget(b.w, b.pal(14), 4, false, l, b.canvas);
  // Expected: the bands in order over a 2 x 6 box.
  int esperado[6][2];
  for (auto& f : esperado) f[0] = f[1] = 8;
  auto pinta = [&](int x1, int y1, int x2, int y2, int c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (x >= 0 && x < 2 && y >= 0 && y < 6) esperado[y][x] = c;
  };
  pinta(0, 0, 1, 1, 0);  // top 2, black
  pinta(0, 0, 1, 5, 0);  // left 2, black
  pinta(0, 5, 1, 5, 15); // bottom 1, white
  pinta(1, 0, 1, 5, 15); // right 1, white
  pinta(0, 0, 0, 5, 7);  // left 1, dark grey
  pinta(0, 0, 1, 0, 7);  // top 1, dark grey
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(b.pixel(10 + x, 10 + y), b.pal(esperado[y][x])) << x << "," << y;
}

}  // namespace test_marcos

// LED bars: strips and separators, the solid bar, colour match, LEDs with
// gaps and relief, level markers, the vertical form, and records a page
// file may hold that the grid never gives.
#include <gtest/gtest.h>

#include "Banco_Dibujo.h"

namespace test_barra_leds {

using namespace pic;
using namespace pic::prueba;

namespace {

// Bench holding one LED bar record, 101 by 30, on a page cleared to palette 3 with back colour
// palette 8. Pos[1..4] set the levels 0, 500, 750 and 1000. Color[1..3] colour the strips between
// them, and Color[4] colours the bar. Over 101 pixels, 500 ends at x 50 and 750 at x 75.
struct Banco_Barra : Banco_Widgets {
  Registro_Widget r{};
  Banco_Barra() {
    canvas.SetBackColor(pal(3));
    canvas.Cls();
    r.Tipo = W_BARRA_LEDS;
    r.SX = 101, r.SY = 30;
    r.BColor = static_cast<int32_t>(pal(8));
    r.Pos[1] = 0, r.Pos[2] = 500, r.Pos[3] = 750, r.Pos[4] = 1000;
    r.Margen = 1, r.Tipo_Margen = 3;
    r.Color[1] = static_cast<int32_t>(pal(2));
    r.Color[2] = static_cast<int32_t>(pal(14));
    r.Color[3] = static_cast<int32_t>(pal(12));
    r.Color[4] = static_cast<int32_t>(pal(5));
  }
  void Dibuja() { Dibuja_Widget(w, r, canvas); }
  // Colour names by row: G green, Y yellow, R red, P Color(4), K black, W white, F back colour, . page.
  char letra(uint32_t p) const {
    if (p == pal(2)) return 'G';
    if (p == pal(14)) return 'Y';
    if (p == pal(12)) return 'R';
    if (p == pal(5)) return 'P';
    if (p == pal(0)) return 'K';
    if (p == pal(15)) return 'W';
    if (p == pal(8)) return 'F';
    if (p == pal(3)) return '.';
    return '?';
  }
  // Runs of one row (or column): "G0-50 Y51-75 R76-100".
  std::string fila(int32_t y, int32_t x0, int32_t x1, bool columna = false) const {
    std::string s;
    char actual = 0;
    int32_t inicio = x0;
    for (int32_t x = x0; x <= x1 + 1; ++x) {
      const char l = x <= x1 ? letra(columna ? pixel(y, x) : pixel(x, y)) : 0;
      if (l != actual) {
        if (actual) s += std::string(s.empty() ? "" : " ") + actual + std::to_string(inicio) + "-" + std::to_string(x - 1);
        actual = l;
        inicio = x;
      }
    }
    return s;
  }
};

}  // namespace

// Rows 0..3 and 26..29 are the two strips, rows 4 and 25 the black lines, and rows 5..24 the bar.
// The bar is filled to level 750 at x 75, with back colour beyond. Drawing must leave the canvas
// in XOR mode with a solid style.
TEST(BarraLeds, HorizontalSolidBarWithBothStrips) {
  Banco_Barra b;
  b.Dibuja();
  b.Guarda_Png("barra_solida");
  for (int y : {0, 3, 26, 29}) EXPECT_EQ(b.fila(y, 0, 100), "G0-50 Y51-75 R76-100") << y;
  for (int y : {4, 25}) EXPECT_EQ(b.fila(y, 0, 100), "K0-100") << y;
  for (int y : {5, 24}) EXPECT_EQ(b.fila(y, 0, 100), "P0-75 F76-100") << y;
  EXPECT_EQ(b.canvas.DrawMode(), px::gdi::R2_XORPEN);
  EXPECT_EQ(b.canvas.DrawStyle(), px::gdi::vbSolid);
  // Margen 5 is the same as 1.
  Banco_Barra c;
  c.r.Margen = 5;
  c.Dibuja();
  for (int y = 0; y < 30; ++y) ASSERT_EQ(c.fila(y, 0, 100), b.fila(y, 0, 100)) << y;
}

// At half zoom each unit takes two pixels: level 500 ends at x 100 and 750 at x 150.
TEST(BarraLeds, TwoPixelsPerUnit) {
  Banco_Barra b;
  b.Zoom(0.5f);
  b.Dibuja();
  for (int y : {0, 8, 50, 58}) EXPECT_EQ(b.fila(y, 0, 200), "G0-100 Y101-150 R151-200") << y;
  for (int y : {9, 10, 48, 49}) EXPECT_EQ(b.fila(y, 0, 200), "K0-200") << y;
  for (int y : {11, 47}) EXPECT_EQ(b.fila(y, 0, 200), "P0-150 F151-200") << y;
}

TEST(BarraLeds, MarginKinds) {
  {  // no margin: the bar one pixel beyond the inner rectangle
    // With no margin and Y 10, rows 10..39 hold the bar inside the back colour. Rows 9 and 40
    // still get the bar but show the page beyond it, and row 8 is untouched.
    Banco_Barra b;
    b.r.Margen = 0, b.r.Y = 10;
    b.Dibuja();
    for (int y = 9; y <= 40; ++y) EXPECT_EQ(b.fila(y, 0, 100), y >= 10 && y <= 39 ? "P0-75 F76-100" : "P0-75 .76-100") << y;
    EXPECT_EQ(b.fila(8, 0, 100), ".0-100");
  }
  {  // the top strip only
    Banco_Barra b;
    // Only the top strip is drawn, so row 29 is part of the bar.
    b.r.Tipo_Margen = 1;
    b.Dibuja();
    EXPECT_EQ(b.fila(0, 0, 100), "G0-50 Y51-75 R76-100");
    EXPECT_EQ(b.fila(4, 0, 100), "K0-100");
    EXPECT_EQ(b.fila(5, 0, 100), "P0-75 F76-100");
    EXPECT_EQ(b.fila(29, 0, 100), "P0-75 F76-100");
  }
  {  // a kind outside 1..3: room kept, nothing drawn in it
    Banco_Barra b;
    b.r.Tipo_Margen = 4;
    b.Dibuja();
    for (int y : {0, 4, 25, 29}) EXPECT_EQ(b.fila(y, 0, 100), "F0-100") << y;
    for (int y : {5, 24}) EXPECT_EQ(b.fila(y, 0, 100), "P0-75 F76-100") << y;
  }
}

// With colour match the bar takes the strip colours up to its end. With Pos[3] 900 the bar and its
// yellow both run to x 90.
TEST(BarraLeds, ColourMatchOfTheSolidBar) {
  Banco_Barra b;
  b.r.Color_Match = -1;
  b.Dibuja();
  EXPECT_EQ(b.fila(10, 0, 100), "G0-50 Y51-75 F76-100");
  Banco_Barra c;
  c.r.Color_Match = -1, c.r.Pos[3] = 900;
  c.Dibuja();
  EXPECT_EQ(c.fila(10, 0, 100), "G0-50 Y51-90 F91-100");
}

// Type 20 draws LEDs 3 pixels wide with 1-pixel gaps: LED k covers 4k..4k+2. Nineteen LEDs light
// up to x 74, and the last gap joins the unlit part as F75-100. With colour match, each LED takes
// a strip colour.
TEST(BarraLeds, LedsWithGapsAndColourMatch) {
  Banco_Barra b;
  b.r.Tipo_Barra = 20;
  b.Dibuja();
  std::string esperado;
  for (int k = 0; k < 19; ++k)
    esperado += (k ? " " : "") + std::string("P") + std::to_string(4 * k) + "-" + std::to_string(4 * k + 2) + " F" +
                std::to_string(4 * k + 3) + "-" + std::to_string(4 * k + 3);
  esperado.replace(esperado.rfind(" F75-75"), 7, " F75-100");
  EXPECT_EQ(b.fila(10, 0, 100), esperado);
  Banco_Barra c;
  c.r.Tipo_Barra = 20, c.r.Color_Match = -1;
  c.Dibuja();
  const std::string f = c.fila(10, 0, 100);
  EXPECT_EQ(f.substr(0, 11), "G0-2 F3-3 G");
  EXPECT_NE(f.find("G44-46 F47-47 Y48-50"), std::string::npos) << f;
  EXPECT_NE(f.find("Y72-74 F75-100"), std::string::npos) << f;
}

// Each LED gets a white top and left edge and a black right and bottom edge. Column 0 is white
// from rows 5 to 24 with black at 25, and column 3 is black.
TEST(BarraLeds, LedsInRelief) {
  Banco_Barra b;
  b.r.Tipo_Barra = 20, b.r.Efecto_3D = -1;
  b.Dibuja();
  b.Guarda_Png("barra_relieve");
  EXPECT_EQ(b.fila(0, 5, 24, true), "W5-24");   // column 0
  EXPECT_EQ(b.fila(0, 25, 25, true), "K25-25");
  EXPECT_EQ(b.fila(5, 0, 3), "W0-2 K3-3");
  EXPECT_EQ(b.fila(3, 5, 25, true), "K5-25");   // column 3
  EXPECT_EQ(b.fila(25, 0, 3), "K0-3");
  EXPECT_EQ(b.fila(10, 1, 2), "P1-2");
  EXPECT_EQ(b.fila(24, 1, 2), "F1-2");
  // The unlit LED at 76..79: the same edges around the back colour.
  EXPECT_EQ(b.fila(10, 76, 79), "W76-76 F77-78 K79-79");
  EXPECT_EQ(b.fila(5, 76, 79), "W76-78 K79-79");
  EXPECT_EQ(b.fila(25, 76, 79), "K76-79");
  EXPECT_EQ(b.fila(100, 5, 24, true), "F5-24");  // column 100 untouched
}

// Type 13 draws a marker at P67-76 instead of a bar, and the strips start at x 4 and end at 96.
TEST(BarraLeds, LevelMarker) {
  Banco_Barra b;
  b.r.Tipo_Barra = 13;
  b.Dibuja();
  EXPECT_EQ(b.fila(0, 0, 100), "F0-3 G4-50 Y51-73 R74-96 F97-100");
  EXPECT_EQ(b.fila(4, 0, 100), "K0-100");
  EXPECT_EQ(b.fila(10, 0, 100), "F0-66 P67-76 F77-100");
}

// Vertical bars read upward: red at the top, green from row 50 down, and the bar in P from row 25
// to the bottom. Type 22 gives 15-pixel LEDs with 1-pixel gaps, lit from row 22.
TEST(BarraLeds, Vertical) {
  Banco_Barra b;
  b.r.Vertical = -1, b.r.SX = 30, b.r.SY = 101;
  b.Dibuja();
  b.Guarda_Png("barra_vertical");
  for (int x : {0, 3, 26, 29}) EXPECT_EQ(b.fila(x, 0, 100, true), "R0-24 Y25-49 G50-100") << x;
  for (int x : {4, 25}) EXPECT_EQ(b.fila(x, 0, 100, true), "K0-100") << x;
  for (int x : {5, 24}) EXPECT_EQ(b.fila(x, 0, 100, true), "F0-24 P25-100") << x;
  Banco_Barra c;
  c.r.Vertical = -1, c.r.SX = 30, c.r.SY = 101, c.r.Tipo_Barra = 22;
  c.Dibuja();
  for (int x : {5, 24})
    EXPECT_EQ(c.fila(x, 0, 100, true), "F0-21 P22-36 F37-37 P38-52 F53-53 P54-68 F69-69 P70-84 F85-85 P86-100") << x;
}

TEST(BarraLeds, BoxOnlyAndNoBar) {
  {
    Banco_Barra b;
    // Vertical 1 instead of -1 leaves only the back colour: no strips, no bar.
    b.r.Vertical = 1;
    b.Dibuja();
    for (int y : {0, 10, 29}) EXPECT_EQ(b.fila(y, 0, 100), "F0-100");
  }
  // Reference page whose bar is drawn in the back colour, so only the strips show. Types 5 and 30,
  // with or without relief, must match it row for row.
  Banco_Barra ref;
  ref.r.Color[4] = static_cast<int32_t>(ref.pal(8));  // the solid bar in the back colour: strips alone
  ref.Dibuja();
  for (int32_t tipo : {5, 30}) {
    for (int16_t rel : {0, -1}) {
      Banco_Barra b;
      b.r.Tipo_Barra = tipo, b.r.Efecto_3D = rel;
      b.Dibuja();
      for (int y = 0; y < 30; ++y) ASSERT_EQ(b.fila(y, 0, 100), ref.fila(y, 0, 100)) << tipo << " " << y;
    }
  }
}

// For frames 0, 8 and 9 a transparent relief bar shows no white pixel; frame 10 is exempt from the
// white count. Each frame must still leave more than 100 black pixels.
TEST(BarraLeds, TransparentReliefShowsOnlyTheShadows) {
  for (int32_t marco : {0, 8, 9, 10}) {
    Banco_Barra b;
    b.r.Transp = -1, b.r.Marco = marco, b.r.Tipo_Barra = 20, b.r.Efecto_3D = -1;
    b.Dibuja();
    int blancos = 0, negros = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x <= 100; ++x) {
        const uint32_t p = b.pixel(x, y);
        blancos += p == b.pal(15) && marco != 10;
        negros += p == b.pal(0);
      }
    EXPECT_EQ(blancos, 0) << marco;
    EXPECT_GT(negros, 100) << marco;
  }
}

// Records with extreme levels, sizes, margins and types are drawn at two zooms in both
// orientations. The only check is the draw mode after each call, so each draw has to finish.
TEST(BarraLeds, RecordsAPageFileMayHold) {
  struct Caso {
    int32_t pos[4];
    int32_t sx, tipo, tm;
    int16_t margen, rel;
  } casos[] = {
      {{0, 0, 0, 0}, 101, 0, 3, 1, 0},
      {{-2147483647 - 1, 0, 0, 2147483647}, 101, 22, 3, 1, -1},
      {{0, 500, 750, 1000}, 1, 22, 3, 1, -1},
      {{0, 500, 750, 1000}, 101, 20, 2, 32767, -1},
      {{0, 500, 750, 1000}, 2147483647, 21, 3, 1, -1},
      {{0, 500, 750, 1000}, 101, 25, 3, 1, -1},
      {{0, 500, 750, 1000}, 101, 3, 3, 1, -1},
  };
  for (float f : {1.0f, 108.0f / 433.0f}) {
    for (const Caso& c : casos) {
      for (int16_t vertical : {0, -1}) {
        Banco_Barra b;
        b.Zoom(f);
        for (int i = 0; i < 4; ++i) b.r.Pos[i + 1] = c.pos[i];
        b.r.SX = c.sx, b.r.Tipo_Barra = c.tipo, b.r.Tipo_Margen = c.tm, b.r.Margen = c.margen, b.r.Efecto_3D = c.rel;
        b.r.Vertical = vertical;
        // A vertical bar swaps the sizes, so the long side still carries SX.
        if (vertical) std::swap(b.r.SX, b.r.SY);
        b.Dibuja();
        EXPECT_EQ(b.canvas.DrawMode(), px::gdi::R2_XORPEN);
      }
    }
  }
}

}  // namespace test_barra_leds

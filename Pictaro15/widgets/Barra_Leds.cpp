// The LED bar: margin strips in the three zone colours, separators, and the
// bar filled to three quarters of its scale as a solid bar, a level marker
// or a row of LEDs, the last two optionally in relief.
#include <algorithm>
#include <cmath>

#include "render/Numeros.h"
#include "widgets/Dibujo_Widgets.h"

namespace pic {
namespace {

using px::gdi::Canvas;

int64_t near(double v) { return r32(v); }

int64_t paso_tipo(int32_t tipo) {
  switch (tipo) {
    case 10: return 2;
    case 11: return 4;
    case 12: return 6;
    case 13: return 10;
    case 20: return 4;
    case 21: return 8;
    case 22: return 16;
    default: return 0;
  }
}

// The drawing along one axis. The "long" axis runs along the bar: for a
// horizontal bar x (from L to R), for a vertical bar y, mirrored so that the
// bar grows from the bottom (q = -y). The "cross" axis holds the strips.
// Fills are given in (long, cross) coordinates and mapped to canvas pixels.
struct Barra {
  const Contexto_Widgets& w;
  const Registro_Widget& r;
  Canvas& c;
  bool vertical;
  uint32_t negro, blanco;

  // Canvas rectangle of long range [l1, l2] and cross range [c1, c2].
  void rellena(int64_t l1, int64_t l2, int64_t c1, int64_t c2, uint32_t color) const {
    color &= 0xFFFFFFu;
    if (vertical)
      c.Line(static_cast<double>(c1), static_cast<double>(-l2), static_cast<double>(c2), static_cast<double>(-l1),
             static_cast<px::gdi::COLORREF>(color), px::gdi::LineForm::FilledBox);
    else
      c.Line(static_cast<double>(l1), static_cast<double>(c1), static_cast<double>(l2), static_cast<double>(c2),
             static_cast<px::gdi::COLORREF>(color), px::gdi::LineForm::FilledBox);
  }
  void contorno(int64_t l1, int64_t l2, int64_t c1, int64_t c2, uint32_t color) const {
    if (vertical)
      c.Line(static_cast<double>(c1), static_cast<double>(-l2), static_cast<double>(c2), static_cast<double>(-l1),
             static_cast<px::gdi::COLORREF>(color), px::gdi::LineForm::Box);
    else
      c.Line(static_cast<double>(l1), static_cast<double>(c1), static_cast<double>(l2), static_cast<double>(c2),
             static_cast<px::gdi::COLORREF>(color), px::gdi::LineForm::Box);
  }

  void dibuja(const Limites_Widget& lim) const {
    const Factor f = w.ctx.vista.Factor_Zoom;
    // Long axis: pixels L..R and page units Ul..Ur; cross axis: pixels T..B.
    int64_t L, R, Ul, Ur, T, B;
    double f_largo, f_cruz;
    if (vertical) {
      L = -int64_t{lim.P2.Y}, R = -int64_t{lim.P1.Y}, Ul = lim.U1.Y, Ur = lim.U2.Y;
      T = lim.P1.X, B = lim.P2.X;
      f_largo = f.Y, f_cruz = f.X;
    } else {
      L = lim.P1.X, R = lim.P2.X, Ul = lim.U1.X, Ur = lim.U2.X;
      T = lim.P1.Y, B = lim.P2.Y;
      f_largo = f.X, f_cruz = f.Y;
    }
    const int64_t pos1 = r.Pos[1], pos2 = r.Pos[2], pos3 = r.Pos[3], pos4 = r.Pos[4];
    int64_t top = pos2;
    if (pos3 > pos2) {
      top = pos3;
      if (pos4 > pos3) top = pos4;
    }
    // A scale without length: box and frame only.
    if (top <= pos1) return;
    const double escala = static_cast<double>(top - pos1);
    auto x = [&](int64_t v) { return L + near(static_cast<double>(R - L) / escala * static_cast<double>(v - pos1)); };
    auto x75 = [&] { return L + near(static_cast<double>(R - L) * 0.75); };
    const int64_t M = r.Margen == 1 ? 5 : r.Margen;
    const int64_t o = Pixeles_Por_Unidad(f);
    const int32_t tipo = r.Tipo_Barra;
    const int64_t P = paso_tipo(tipo);
    const int32_t tm = r.Tipo_Margen;
    const bool relieve = r.Efecto_3D != 0;
    const uint32_t col[5] = {0, static_cast<uint32_t>(r.Color[1]), static_cast<uint32_t>(r.Color[2]),
                             static_cast<uint32_t>(r.Color[3]), static_cast<uint32_t>(r.Color[4])};
    const uint32_t fondo = static_cast<uint32_t>(r.BColor);
    bool sin_barra = false;

    // 1-2: the strips' rows.
    const int64_t Lo = L, Ro = R;
    const int64_t m = near(static_cast<double>(M) / f_cruz);
    int64_t a = tm == 2 ? T : T + m - 1;
    if (a > B) a = B;
    int64_t b = tm == 1 ? B : B - m + 1;
    if (b < T) b = T;
    // 3: strips and separators.
    if (M > 0) {
      if (tipo >= 1 && tipo <= 19) {
        const int64_t n = std::max<int64_t>(0, tipo - 10 + (tipo == 13 ? 1 : 0));
        L += o * n;
        R -= o * n;
      }
      if ((tipo == 21 || tipo == 22) && relieve) {
        if (Ur == Ul) {
          sin_barra = true;
        } else {
          const int64_t cuenta = (Ur - Ul + 1) / P;
          R = L + near(static_cast<double>(P * cuenta - 1) / static_cast<double>(Ur - Ul) * static_cast<double>(R - L));
          Ur = Ul + P * cuenta - 1;
        }
      }
      auto franja = [&](int64_t c1, int64_t c2) {
        if (R < L) return;
        if (pos4 > pos3) rellena(L, R, c1, c2, col[3]);
        if (pos3 > pos2) rellena(L, x(pos3), c1, c2, col[2]);
        rellena(L, x(pos2), c1, c2, col[1]);
      };
      if (tm == 1 || tm == 3) {
        franja(T, a);
        if (T + m - 1 <= B && a <= b) rellena(Lo, Ro, a, a + o - 1, negro);
      }
      if (tm == 2 || tm == 3) {
        franja(b, B);
        if (T <= B - m + 1 && b >= a) rellena(Lo, Ro, b - o + 1, b, negro);
      }
      if (tm != 2) a += o;
      if (tm != 1) b -= o;
    }
    // 4-5.
    if (a > b || sin_barra) return;
    const int64_t Y3 = b >= B ? B : B - near(static_cast<double>(M) / f_cruz) + 1;
    auto relieve_de = [&](int64_t x1, int64_t x2) {
      c.SetDrawWidth(static_cast<int>(o));
      contorno(x1, x2, a, Y3, blanco);
      c.SetDrawWidth(1);
      rellena(x1, x2, Y3 - o + 1, Y3, negro);
      // The light comes from the top left: the long-axis shadow is on the right
      // of a horizontal bar, at the bottom of a vertical one.
      if (vertical) rellena(x1, x1 + o - 1, a, Y3, negro);
      else rellena(x2 - o + 1, x2, a, Y3, negro);
    };
    // 6: the bar.
    if (tipo == 0) {
      if (r.Color_Match == 0) {
        rellena(L, x75(), a, b, col[4]);
      } else {
        const double nivel = static_cast<double>(top - pos1) * 0.75;
        if (pos4 > pos3 && nivel > static_cast<double>(pos3 - pos1)) rellena(L, x75(), a, b, col[3]);
        if (pos3 > pos2 && nivel > static_cast<double>(pos2 - pos1)) rellena(L, x(pos3), a, b, col[2]);
        rellena(L, x(pos2), a, b, col[1]);
      }
    } else if (tipo >= 10 && tipo <= 13) {
      const int64_t xr = x75() + o * (tipo - 10);
      const int64_t xl = xr - near(static_cast<double>(P) / f_largo) + 1;
      if (xr > R || xl < L) return;
      rellena(xl, xr, a, b, col[4]);
      if (relieve) relieve_de(xl, xr);
    } else if (tipo >= 20 && tipo <= 22) {
      if (R - L + 1 < near(static_cast<double>(P) / f_largo) || Ur == Ul) return;
      const double k_px = static_cast<double>(R - L) / static_cast<double>(Ur - Ul);
      const int64_t nivel = x75();
      const int64_t x2 = x(pos2), x3 = x(pos3);
      int64_t l = L;
      int64_t k = 1;
      auto derecha = [&] { return std::max(l, L + near(static_cast<double>(k * P - 1) * k_px)); };
      // Only the LEDs over the canvas are walked: a bar millions of pixels long costs what its visible part does.
      const double v0 = vertical ? -(c.ScaleTop() + c.ScaleHeight()) - 1 : c.ScaleLeft() - 1;
      const double v1 = vertical ? -c.ScaleTop() + 1 : c.ScaleLeft() + c.ScaleWidth() + 1;
      if (v0 > static_cast<double>(L) && k_px > 0) {
        const int64_t k0 = static_cast<int64_t>(std::floor(((v0 - static_cast<double>(L)) / k_px + 1) / static_cast<double>(P))) - 1;
        if (k0 > 1) {
          k = k0 - 1;
          l = std::max(L, L + near(static_cast<double>(k * P - 1) * k_px)) + 1;
          k = k0;
        }
      }
      for (; l < nivel && l <= R && static_cast<double>(l) <= v1; ++k) {
        const int64_t d = derecha();
        uint32_t color = col[4];
        if (r.Color_Match != 0) {
          if (d <= x2) color = col[1];
          else if (d <= x3) color = d > nivel ? col[1] : col[2];
          else color = d > nivel ? col[2] : col[3];
        }
        rellena(l, d, a, b, color);
        if (!relieve) {
          rellena(d - o + 1, d, a, b, fondo);
        } else {
          rellena(l, d, b - o + 1, b, fondo);
          relieve_de(l, d);
        }
        l = d + 1;
      }
      if (relieve) {
        for (; l < R && static_cast<double>(l) <= v1; ++k) {
          const int64_t d = derecha();
          relieve_de(l, d);
          l = d + 1;
        }
      }
    }
  }
};

}  // namespace

void Dibuja_Barra_Leds(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  if (r.SX == 0 && r.SY == 0) return;
  c.SetDrawStyle(px::gdi::vbInsideSolid);
  c.SetDrawMode(px::gdi::R2_COPYPEN);
  Limites_Widget l = Limites_Registro(r, w.ctx.vista.Factor_Zoom);
  Dibuja_Marco_Widget(w, static_cast<uint32_t>(r.BColor), r.Marco, r.Transp != 0, l, c);
  if (l.P2.X >= l.P1.X && l.P2.Y >= l.P1.Y && (r.Vertical == 0 || r.Vertical == -1)) {
    const auto& pal = w.ctx.paleta();
    Barra{w, r, c, r.Vertical == -1, pal[0], pal[15]}.dibuja(l);
  }
  w.Error_Carga = false;
  c.SetDrawMode(px::gdi::R2_XORPEN);
  c.SetDrawStyle(px::gdi::vbSolid);
}

}  // namespace pic

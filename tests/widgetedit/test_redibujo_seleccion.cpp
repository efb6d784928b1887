// What a widget page redraw does for each selected widget, on its fast roads:
// the handles drawn straight into the device context come out as the canvas
// drew them with its own settings, and the status panel's selection text kept
// between calls follows every change of the count and of the language.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Banco_Widgetedit.h"
#include "NombresValores.h"
#include "TextosRecurso.h"
#include "render/Numeros.h"
#include "widgetedit/Seleccion_Widgets.h"

namespace pic::test_redibujo_seleccion {
namespace {

using prueba::Banco_Widgetedit;

// The handles as the canvas draws them with its own settings: copy mode,
// solid thin white pen, the highlight brush, the settings put back after.
void Asas_Con_El_Lienzo(const Banco_Widgetedit& b, const Registro_Widget& r, px::gdi::Canvas& c) {
  const Factor f = b.app.vista.Factor_Zoom;
  const double h = Medio_Asa(b.app.vista.Nivel_Zoom);
  const double x1 = redondea_par(r.X / static_cast<double>(f.X)), y1 = redondea_par(r.Y / static_cast<double>(f.Y));
  const double x2 = redondea_par((static_cast<double>(r.X) + r.SX - 1) / f.X);
  const double y2 = redondea_par((static_cast<double>(r.Y) + r.SY - 1) / f.Y);
  const int modo = c.DrawMode(), estilo = c.DrawStyle(), ancho = c.DrawWidth(), relleno = c.FillStyle();
  const px::gdi::COLORREF color = c.FillColor(), frente = c.ForeColor();
  c.SetDrawMode(px::gdi::R2_COPYPEN);
  c.SetDrawStyle(px::gdi::vbSolid);
  c.SetDrawWidth(1);
  c.SetFillStyle(px::gdi::vbFSSolid);
  c.SetFillColor(0x8000000D);
  c.SetForeColor(px::gdi::RGB(255, 255, 255));
  std::array<std::array<double, 4>, 4> cajas;
  const double esquinas[4][2] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
  for (size_t k = 0; k < 4; ++k)
    cajas[k] = {esquinas[k][0] - h, esquinas[k][1] - h, esquinas[k][0] + h, esquinas[k][1] + h};
  c.Boxes(cajas.data(), cajas.size());
  c.SetForeColor(frente);
  c.SetDrawMode(modo);
  c.SetDrawStyle(estilo);
  c.SetDrawWidth(ancho);
  c.SetFillStyle(relleno);
  c.SetFillColor(color);
}

// The states a canvas may be in when the handles are drawn.
struct Estado {
  const char* nombre;
  int modo, estilo, ancho, relleno;
  px::gdi::COLORREF frente, fondo;
};
constexpr Estado kEstados[] = {
    {"copy, hollow", px::gdi::R2_COPYPEN, px::gdi::vbSolid, 1, px::gdi::vbFSTransparent, 0x000000, 0x000000},
    {"xor, dashed, solid fill", px::gdi::R2_XORPEN, px::gdi::vbDash, 1, px::gdi::vbFSSolid, 0x123456, 0x00FF00},
    {"not, wide pen", px::gdi::R2_NOT, px::gdi::vbSolid, 5, px::gdi::vbFSTransparent, 0xFF00FF, 0x0000FF},
    {"mask, invisible, filled", px::gdi::R2_MASKPEN, px::gdi::vbInvisible, 2, px::gdi::vbFSSolid, 0x808080, 0x8000000D},
};

// The device contexts draw alike: the same binary operation, pen and brush.
bool Mismo_Contexto(const px::gdi::DC& a, const px::gdi::DC& b) {
  const auto& pa = *a.GetCurrentPen();
  const auto& pb = *b.GetCurrentPen();
  const auto& ba = *a.GetCurrentBrush();
  const auto& bb = *b.GetCurrentBrush();
  return a.GetROP2() == b.GetROP2() && pa.style == pb.style && pa.width == pb.width && pa.color == pb.color &&
         ba.style == bb.style && ba.color == bb.color;
}

// Handles of widgets across the page and past its edges, at zooms with
// handles (1, 2, 4) and without (3: one-pixel boxes), scrolled and not, from
// each drawing state: the same pixels as the canvas's own road, the same
// settings, current point and device context after each call (and a
// polygon and a box drawn with them land the same).
TEST(AsasWidget, DirectasAlContextoComoConLosAjustesDelLienzo) {
  for (const int16_t nivel : {1, 2, 3, 4})
    for (const bool desplazado : {false, true})
      for (const Estado& e : kEstados) {
        SCOPED_TRACE(testing::Message() << "zoom " << nivel << (desplazado ? " scrolled " : " ") << e.nombre);
        Banco_Widgetedit a, b;
        for (Banco_Widgetedit* x : {&a, &b}) {
          x->Zoom(nivel);
          for (int k = 0; k < 40; ++k)
            x->Agrega(W_CAJA_BOTONES, -20 + (k * 37) % 700, -15 + (k * 53) % 480, 4 + k % 40, 3 + k % 25,
                      static_cast<int16_t>(k + 1));
          x->Agrega(W_CAJA_BOTONES, 0, 0, 1, 1, 41);  // a one-unit widget at the corner
          x->Agrega(W_CAJA_BOTONES, 638, 430, 2, 2, 42);
          px::gdi::Canvas& c = x->app.Raster_DWG();
          if (desplazado) {
            c.SetScaleLeft(c.ScaleLeft() + 37);
            c.SetScaleTop(c.ScaleTop() + 21);
          }
          x->lado.Dibuja_WGD(0);
          c.SetDrawMode(e.modo);
          c.SetDrawStyle(e.estilo);
          c.SetDrawWidth(e.ancho);
          c.SetFillStyle(e.relleno);
          c.SetForeColor(e.frente);
          c.SetFillColor(e.fondo);
        }
        const Contexto_Widgets w = b.app.Contexto_WGD();
        px::gdi::Canvas& ca = a.app.Raster_DWG();
        px::gdi::Canvas& cb = b.app.Raster_DWG();
        for (int32_t i = 1; i <= a.app.widgets.Lista_Widgets.count(); ++i) {
          Asas_Con_El_Lienzo(a, a.W(i), ca);
          Dibuja_Asas_Widget(w, b.W(i), cb);
          EXPECT_EQ(ca.CurrentX(), cb.CurrentX());
          EXPECT_EQ(ca.CurrentY(), cb.CurrentY());
          EXPECT_TRUE(Mismo_Contexto(ca.hDC(), cb.hDC()));
          if (i % 7 == 0) {
            for (px::gdi::Canvas* c : {&ca, &cb}) {
              const double x = i * 13 % 600, y = i * 11 % 400;
              const px::gdi::Point p[] = {{c->PixelX(x), c->PixelY(y + 25)},
                                          {c->PixelX(x + 40), c->PixelY(y + 30)},
                                          {c->PixelX(x + 10), c->PixelY(y + 60)}};
              c->hDC().Polygon(p, 3);
              c->Line(x, y, x + 30, y + 20, std::nullopt, px::gdi::LineForm::Box);
            }
          }
        }
        EXPECT_EQ(a.Raster(), b.Raster());
        EXPECT_EQ(ca.DrawMode(), cb.DrawMode());
        EXPECT_EQ(ca.DrawStyle(), cb.DrawStyle());
        EXPECT_EQ(ca.DrawWidth(), cb.DrawWidth());
        EXPECT_EQ(ca.FillStyle(), cb.FillStyle());
        EXPECT_EQ(ca.FillColor(), cb.FillColor());
        EXPECT_EQ(ca.ForeColor(), cb.ForeColor());
      }
}

// "n selected" as the panel has always made it.
std::u16string Texto(int32_t n, int16_t base) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end()) + u" " + Texto_Seleccionados(n == 1 ? 101 : 102, base);
}

// The selection's panel text, kept from one announcement to the next, is the
// text of the count and language of each call: through clicks, Ctrl-clicks,
// redraws (one text per selected widget), a language change and an emptied
// selection, and in a table of counts and languages in turn; without the kept
// memory the same texts.
TEST(PanelSeleccion, ElTextoGuardadoSigueALaCuentaYAlIdioma) {
  Banco_Widgetedit b;
  b.Agrega(W_CAJA_BOTONES, 100, 100, 80, 60, 1);
  b.Agrega(W_CAJA_BOTONES, 300, 100, 80, 60, 2);
  b.Agrega(W_CAJA_BOTONES, 400, 300, 40, 40, 3);
  b.lado.Dibuja_WGD(0);
  b.clic(110, 110);
  EXPECT_EQ(b.lado.panel1.back(), u"1 objeto seleccionado");
  b.clic(310, 110, 1, 2);
  EXPECT_EQ(b.lado.panel1.back(), u"2 objetos seleccionados");
  b.Olvida();
  b.lado.Dibuja_WGD(0);
  EXPECT_EQ(b.lado.panel1, (std::vector<std::u16string>(2, u"2 objetos seleccionados")));
  EXPECT_EQ(b.lado.menus, 2);
  // Another language between two redraws.
  b.app.Base_Idioma = kBaseIngles;
  ASSERT_NE(Texto(2, kBaseIngles), Texto(2, kBaseEspanol));
  b.Olvida();
  b.lado.Dibuja_WGD(0);
  EXPECT_EQ(b.lado.panel1, (std::vector<std::u16string>(2, Texto(2, kBaseIngles))));
  b.clic(310, 110, 1, 2);  // widget 2 unselected
  EXPECT_EQ(b.lado.panel1.back(), Texto(1, kBaseIngles));
  b.clic(600, 20);  // nothing
  EXPECT_EQ(b.lado.panel1.back(), u"");
  b.clic(410, 310);
  EXPECT_EQ(b.lado.panel1.back(), Texto(1, kBaseIngles));
  b.app.Base_Idioma = kBaseEspanol;
  b.clic(110, 110, 1, 2);
  EXPECT_EQ(b.lado.panel1.back(), u"2 objetos seleccionados");

  // Counts and languages in turn, each announced twice, with and without the memory.
  const std::pair<int32_t, int16_t> casos[] = {{1, kBaseEspanol}, {1, kBaseIngles}, {2, kBaseIngles}, {501, kBaseIngles},
                                               {501, kBaseChino},  {2, kBaseChino},  {1, kBaseEspanol}, {3, kBaseEspanol}};
  for (const bool memoria : {true, false}) {
    for (const auto& [n, base] : casos) {
      SCOPED_TRACE(testing::Message() << n << " selected, base " << base << (memoria ? "" : ", no memory"));
      b.app.Base_Idioma = base;
      b.app.widgets.Seleccion_Widgets.clear();
      for (int32_t k = 1; k <= n; ++k) b.app.widgets.Seleccion_Widgets.add(1 + k % 3);
      Contexto_Widgets w = b.app.Contexto_WGD();
      if (!memoria) w.memoria = nullptr;
      b.Olvida();
      Anuncia_Seleccion_Widgets(w, b.lado, b.app.PicDWG);
      Anuncia_Seleccion_Widgets(w, b.lado, b.app.PicDWG);
      EXPECT_EQ(b.lado.panel1, (std::vector<std::u16string>(2, Texto(n, base))));
      EXPECT_EQ(b.lado.menus, 2);
    }
  }
}

}  // namespace
}  // namespace pic::test_redibujo_seleccion

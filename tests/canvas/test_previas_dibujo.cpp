// The canvas picture, pixel for pixel, after every event of the click scripts
// of the boxes, circles, arcs, ellipses, cylinders, symbols and texts: the
// page as a full redraw draws it, what the pending figure has drawn for good,
// and its current preview drawn on top with the drawing primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Banco_Lienzo.h"
#include "Previas.h"
#include "page/Operaciones.h"
#include "render/Arco.h"
#include "render/Contexto.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Primitivas.h"
#include "render/Vista.h"

namespace test_previas_dibujo {

using namespace pic;
using namespace pic::prueba;

namespace {

using P = std::pair<int32_t, int32_t>;

// A page with a line and, drawn last, a filled rectangle: a redraw leaves
// the canvas's fill style solid.
struct Hoja : Pagina_Con {
  Hoja() : Pagina_Con{registro(1, {{20, 300}, {300, 300}}), registro(6, {{260, 10}, {300, 40}})} {}

  // Scrolls the canvas by `paso` buttons' steps: the page is drawn again and
  // the previews are gone.
  void desplaza(int16_t barra, int32_t paso) { ctl.Desplaza_Lienzo(barra, edicion.Posicion_Barras[barra] + paso); }
  // Page units to canvas units at the current zoom.
  int32_t lienzo_x(int32_t v) const { return r32(v / vista.Factor_Zoom.X); }
  int32_t lienzo_y(int32_t v) const { return r32(v / vista.Factor_Zoom.Y); }
};

// The preview of a figure from the first click `a` to the pointer `b`, drawn
// with the canvas primitives and the outline routines.
Encima forma(int16_t tipo, P a, P b) {
  switch (tipo) {
    case 5:
      return caja(a.first, a.second, b.first, b.second);
    case 6:
      return en_xor([=](px::gdi::Canvas& c) {
        c.Line(a.first, a.second, b.first, b.second, std::nullopt, px::gdi::LineForm::FilledBox);
      });
    case 9:
    case 10:
      return en_xor([=](px::gdi::Canvas& c) {
        if (tipo == 10) c.SetFillStyle(px::gdi::vbFSSolid);
        c.Circle(a.first, a.second, std::hypot(b.first - a.first, b.second - a.second));
      });
    case 12:
    case 13:
    case 14:
    case 15:
      return [=](Contexto_Dibujo& ctx, Lienzo& l) {
        l.c.SetDrawMode(Modo_XOR(ctx));
        l.c.SetFillStyle(px::gdi::vbFSTransparent);
        Registro_Entidad r{};
        const auto x0 = static_cast<int16_t>(a.first), y0 = static_cast<int16_t>(a.second);
        const auto x1 = static_cast<int16_t>(b.first), y1 = static_cast<int16_t>(b.second);
        const bool relleno = tipo == 13 || tipo == 15;
        int16_t profundidad = -1;
        const bool hay = tipo <= 13 ? Dibuja_Elipse(r, x0, y0, x1, y1, relleno, true, false, &l, ctx.vista)
                                    : Dibuja_Cilindro(r, x0, y0, x1, y1, profundidad, relleno, false, &l, ctx.vista);
        EXPECT_TRUE(hay);
      };
    default:
      return segmento(a.first, a.second, b.first, b.second);
  }
}

// The arc preview through the chord a-b and the pointer p.
Encima arco(P a, P b, P p) {
  return [=](Contexto_Dibujo& ctx, Lienzo& l) {
    ctx.vista.Arco.Previo = {};
    l.c.SetDrawMode(Modo_XOR(ctx));
    l.c.SetFillStyle(px::gdi::vbFSTransparent);
    EXPECT_TRUE(Dibuja_arco(ctx, &l, a.first, a.second, b.first, b.second, p.first, p.second));
  };
}

using Evento = std::function<void(Hoja&)>;
using Esperado = std::function<Encima(Hoja&)>;  // empty: the page alone

struct Paso {
  std::string que;
  Evento evento;
  Esperado esperado;
};

struct Guion {
  std::string que;
  int16_t herramienta;
  std::vector<Paso> pasos;
  Evento prepara = {};  // before the tool is chosen (the page is drawn again after it)
  int niveles = 0;      // zoom steps in
};

Evento mueve(float x, float y, int16_t shift = 0) {
  return [=](Hoja& b) { b.mueve(x, y, 0, shift); };
}
Evento clic(float x, float y) {
  return [=](Hoja& b) { b.clic(x, y); };
}
Evento derecho(float x, float y) {
  return [=](Hoja& b) { b.derecho(x, y); };
}
Evento desplaza(int16_t barra, int32_t paso) {
  return [=](Hoja& b) { b.desplaza(barra, paso); };
}
// The segments a polyline's clicks have drawn for good.
Esperado tramos(std::vector<P> v) {
  return [v](Hoja& b) -> Encima {
    const int16_t tipo = b.edicion.Entidad_Dibujo.Tipo_Linea;
    const uint32_t color = b.edicion.Entidad_Dibujo.Color;
    return [=](Contexto_Dibujo& ctx, Lienzo& l) {
      for (size_t k = 1; k < v.size(); ++k)
        Dibuja_Linea(ctx, v[k - 1].first, v[k - 1].second, v[k].first, v[k].second, tipo, color, 0, &l);
    };
  };
}
Esperado solo(Encima e) {
  return [e](Hoja&) { return e; };
}
// Symbol 5 with its insertion point at canvas point p.
Esperado simbolo(P p) {
  return [p](Hoja& b) { return segmento(p.first, p.second, p.first + b.lienzo_x(20), p.second); };
}
// The text frame of "AB" in size 0 (16 by 16 page units) at canvas point p:
// invert, or XOR on a black background.
Esperado marco(P p) {
  return [p](Hoja& b) -> Encima {
    const int modo = b.modelo.Registro_Pagina_PAN.Color_Fondo == kPaleta[0] ? 7 : 6;
    const int32_t x1 = p.first + b.lienzo_x(16), y1 = p.second + b.lienzo_y(16);
    return [=](Contexto_Dibujo&, Lienzo& l) {
      l.c.SetDrawMode(modo);
      l.c.SetFillStyle(px::gdi::vbFSTransparent);
      l.c.Line(p.first, p.second, x1, y1, std::nullopt, px::gdi::LineForm::Box);
    };
  };
}

void recorre(const Guion& g) {
  SCOPED_TRACE(g.que);
  Hoja b;
  for (int z = 0; z < g.niveles; ++z) Cambia_Zoom(b.ctx, true);
  if (g.prepara) g.prepara(b);
  Dibuja_Pantalla(b.ctx, b.pan, false);
  b.ctl.OptDibujo_Click(g.herramienta);
  for (const Paso& p : g.pasos) {
    SCOPED_TRACE(p.que);
    p.evento(b);
    if (!compara_raster(b, p.esperado ? p.esperado(b) : Encima{})) return;
  }
}

// The boxes, circles, ellipses and cylinders: first click, a preview that
// follows the pointer (turning over, back to a point of the start's
// height), the second click commits.
Guion figura(const std::string& que, int16_t tipo, Evento prepara = {}) {
  const P a{100, 100};
  auto previa = [a, tipo](P b) { return solo(forma(tipo, a, b)); };
  return {que,
          tipo,
          {{"move before the first click", mueve(100, 100), {}},
           {"first click", clic(100, 100), {}},
           {"preview", mueve(160, 140), previa({160, 140})},
           {"preview turned over", mueve(40, 30), previa({40, 30})},
           {"preview", mueve(130, 175), previa({130, 175})},
           {"preview", mueve(200, 140), previa({200, 140})},
           {"second click commits", clic(200, 140), {}},
           {"move after the commit", mueve(250, 200), {}}},
          std::move(prepara)};
}

}  // namespace

TEST(PreviasDibujo, BoxesCirclesEllipsesAndCylindersShowTheirPreviewOnly) {
  const auto tinta_negra = [](Hoja& b) { b.modelo.Registro_Pagina_PAN.Color = kPaleta[0]; };
  for (const Guion& g : {figura("rectangle", 5), figura("filled rectangle", 6), figura("circle", 9),
                         figura("filled circle", 10), figura("filled circle in black ink", 10, tinta_negra),
                         figura("ellipse", 12), figura("filled ellipse", 13), figura("cylinder", 14),
                         figura("filled cylinder", 15)})
    recorre(g);
}

TEST(PreviasDibujo, FlatEllipseShowsNothingAndTheNextPreviewIsWhole) {
  const P a{100, 100};
  for (const int16_t tipo : {12, 13}) {
    recorre({tipo == 12 ? "ellipse" : "filled ellipse",
             tipo,
             {{"first click", clic(100, 100), {}},
              {"preview", mueve(160, 140), solo(forma(tipo, a, {160, 140}))},
              {"flat", mueve(160, 100), {}},
              {"preview again", mueve(130, 60), solo(forma(tipo, a, {130, 60}))},
              {"second click commits", clic(130, 60), {}}}});
  }
}

TEST(PreviasDibujo, ArcShowsItsChordThenTheArcThroughThePointer) {
  const P a{110, 100}, b{90, 100};
  float rx = 80, ry = 70;
  Restringe_Direccion({110, 100}, rx, ry);
  recorre({"arc",
           3,
           {{"first click", clic(110, 100), {}},
            {"chord", mueve(70, 120), solo(segmento(110, 100, 70, 120))},
            {"chord with Shift", mueve(80, 70, kMayusculas), solo(segmento(110, 100, r32(rx), r32(ry)))},
            {"chord without Shift", mueve(90, 100), solo(segmento(110, 100, 90, 100))},
            {"second click gives the chord", clic(90, 100), {}},
            {"arc", mueve(100, 110), solo(arco(a, b, {100, 110}))},
            {"arc on the other side", mueve(100, 90), solo(arco(a, b, {100, 90}))},
            // Three points on a line define no arc: the last one stays.
            {"pointer on the chord's line", mueve(130, 100), solo(arco(a, b, {100, 90}))},
            {"arc", mueve(104, 130), solo(arco(a, b, {104, 130}))},
            {"third click commits", clic(104, 130), {}},
            {"move after the commit", mueve(200, 40), {}}}});
}

TEST(PreviasDibujo, SymbolFollowsThePointerAndEachClickLeavesACopy) {
  recorre({"symbol",
           4,
           {{"first move", mueve(50, 60), simbolo({50, 60})},
            {"click places a copy", clic(50, 60), {}},
            {"move on the copy", mueve(50, 60), simbolo({50, 60})},
            {"second copy on the first", clic(50, 60), {}},
            {"preview", mueve(120, 90), simbolo({120, 90})},
            {"preview", mueve(200, 100), simbolo({200, 100})},
            {"third copy", clic(200, 100), {}},
            {"preview", mueve(300, 200), simbolo({300, 200})},
            {"right ends at the select tool", derecho(300, 200), {}},
            {"move", mueve(320, 220), {}}},
           [](Hoja& b) { elige_simbolo(b); }});
}

TEST(PreviasDibujo, TextFrameFollowsThePointerAndTheClickWritesTheText) {
  for (const bool negro : {false, true}) {
    recorre({negro ? "text on black" : "text",
             11,
             {{"first move", mueve(40, 40), marco({40, 40})},
              {"frame", mueve(60, 50), marco({60, 50})},
              {"frame", mueve(20, 30), marco({20, 30})},
              {"click writes the text", clic(20, 30), {}},
              {"move with the select tool", mueve(120, 100), {}}},
             [negro](Hoja& b) {
               b.lado.texto = u"AB";
               if (negro) b.modelo.Registro_Pagina_PAN.Color_Fondo = kPaleta[0];
             }});
  }
}

TEST(PreviasDibujo, ClosedPolygonsAndPolylinesLeaveThePage) {
  for (const int16_t tipo : {2, 7, 8}) {
    recorre({"polygon " + std::to_string(tipo),
             tipo,
             {{"first click", clic(40, 40), {}},
              {"vertex", clic(140, 60), tramos({{40, 40}, {140, 60}})},
              {"vertex", clic(200, 150), tramos({{40, 40}, {140, 60}, {200, 150}})},
              {"right closes and commits", derecho(60, 180), {}},
              {"move after the commit", mueve(230, 40), {}}},
             [](Hoja& b) { b.lado.respuesta_poli = Respuesta_Poli::Cerrar; }});
  }
}

// At zoom 2 a scroll redraws the page during the drawing; the next move shows
// the figure as before the scroll, and the one after erases it cleanly.
// (Zoom 2 keeps canvas points 2 and 3 modulo 4 where they are.)
TEST(PreviasDibujo, AScrollDuringADrawingAndTheNextMovesRestoreThePicture) {
  std::vector<Guion> guiones;
  for (const int16_t tipo : {1, 5, 6, 9, 10, 12, 13, 14, 15}) {
    const P a{102, 102};
    auto previa = [a, tipo](P b) { return solo(forma(tipo, a, b)); };
    guiones.push_back({"tool " + std::to_string(tipo),
                       tipo,
                       {{"first click", clic(102, 102), {}},
                        {"preview", mueve(162, 142), previa({162, 142})},
                        {"scroll", desplaza(0, 6), {}},
                        {"next move", mueve(182, 146), previa({182, 146})},
                        {"move after", mueve(66, 70), previa({66, 70})},
                        {"scroll down", desplaza(1, 10), {}},
                        {"next move", mueve(130, 150), previa({130, 150})}},
                       {},
                       1});
  }
  const auto vertices = tramos({{102, 102}, {162, 106}});
  auto con_banda = [vertices](P p) {
    return [vertices, p](Hoja& h) { return y_luego(vertices(h), segmento(162, 106, p.first, p.second)); };
  };
  guiones.push_back({"polyline",
                     2,
                     {{"first click", clic(102, 102), {}},
                      {"vertex", clic(162, 106), vertices},
                      {"band", mueve(182, 146), con_banda({182, 146})},
                      {"scroll", desplaza(0, 6), {}},
                      {"next move", mueve(130, 150), con_banda({130, 150})},
                      {"move after", mueve(66, 70), con_banda({66, 70})}},
                     {},
                     1});
  const P a{110, 102}, b{90, 102};
  guiones.push_back({"arc",
                     3,
                     {{"first click", clic(110, 102), {}},
                      {"chord end", clic(90, 102), {}},
                      {"arc", mueve(102, 130), solo(arco(a, b, {102, 130}))},
                      {"scroll", desplaza(0, 6), {}},
                      {"next move", mueve(102, 118), solo(arco(a, b, {102, 118}))},
                      {"move after", mueve(98, 70), solo(arco(a, b, {98, 70}))}},
                     {},
                     1});
  guiones.push_back({"symbol",
                     4,
                     {{"preview", mueve(102, 102), simbolo({102, 102})},
                      {"scroll", desplaza(0, 6), {}},
                      {"next move", mueve(130, 142), simbolo({130, 142})},
                      {"move after", mueve(66, 70), simbolo({66, 70})}},
                     [](Hoja& h) { elige_simbolo(h); },
                     1});
  guiones.push_back({"text",
                     11,
                     {{"frame", mueve(102, 102), marco({102, 102})},
                      {"scroll", desplaza(0, 6), {}},
                      {"next move", mueve(130, 142), marco({130, 142})},
                      {"move after", mueve(66, 70), marco({66, 70})}},
                     [](Hoja& h) { h.lado.texto = u"AB"; },
                     1});
  for (const Guion& g : guiones) recorre(g);
}

}  // namespace test_previas_dibujo

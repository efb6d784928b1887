// The canvas picture, pixel for pixel, at every step of a drawing script and
// of a stretch drag: the page as a full redraw draws it, the segments still
// pending, and the XOR previews drawn on top with the same primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Banco_Lienzo.h"
#include "Previas.h"
#include "../../Pictaro15/canvas/Puntos_Dispositivo.h"
#include "canvas/Pruebas_Entidad.h"
#include "page/Operaciones.h"
#include "render/Contexto.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Primitivas.h"
#include "render/Vista.h"

namespace test_previas {

using namespace pic;
using namespace pic::prueba;

namespace {

// Test page that, besides the usual events, can build the expected overlay of a polyline's
// segments committed so far.
struct Guion : Pagina_Con {
  using Pagina_Con::Pagina_Con;
  // The pending segments of a polyline, drawn as its clicks draw them.
  Encima tramos(std::vector<std::pair<int32_t, int32_t>> v) {
    // Line type and colour are read when the expectation is built, after the step's event, so the
    // expected segments use the tool's settings at that moment.
    const Entidad& e = edicion.Entidad_Dibujo;
    const int16_t tipo = e.Tipo_Linea;
    const uint32_t color = e.Color;
    return [v, tipo, color](Contexto_Dibujo& ctx, Lienzo& l) {
      // Starting at 1 joins each click to the one before; a list of zero or one point draws
      // nothing.
      for (size_t k = 1; k < v.size(); ++k)
        Dibuja_Linea(ctx, v[k - 1].first, v[k - 1].second, v[k].first, v[k].second, tipo, color, 0, &l);
    };
  }
};

// One event of a script and the picture that should follow it.
struct Paso {
  std::string que;
  std::function<void(Guion&)> evento;
  // Left empty, the expected picture is the page as a full redraw draws it, with nothing on top.
  std::function<Encima(Guion&)> esperado;  // empty: the page alone
};

// Runs one tool's script on a page holding a single line: the tool is chosen, then each event runs
// and the canvas is compared with the page plus that step's overlay.
void recorre(int16_t herramienta, const std::vector<Paso>& pasos) {
  Guion b{registro(1, {{20, 300}, {300, 300}})};
  b.ctl.OptDibujo_Click(herramienta);
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.que);
    p.evento(b);
    // Stops at the first mismatch, since every later step builds on the picture this one left.
    if (!compara_raster(b, p.esperado ? p.esperado(b) : Encima{})) return;
  }
}

}  // namespace

TEST(Previas, DrawingScriptsShowExactlyThePageThePendingSegmentsAndTheBand) {
  // Button 0: the pointer moves with no button held, as between the clicks of a drawing; `shift`
  // carries the Shift flag.
  auto mueve = [](float x, float y, int16_t shift = 0) { return [=](Guion& b) { b.mueve(x, y, 0, shift); }; };
  auto clic = [](float x, float y) { return [=](Guion& b) { b.clic(x, y); }; };
  auto solo = [](Encima e) { return [e](Guion&) { return e; }; };
  // Restringe_Direccion changes rx and ry in place for a start at (50, 60); the Shift step expects
  // the band to end at that constrained point, not at the pointer.
  float rx = 150, ry = 66;
  Restringe_Direccion({50, 60}, rx, ry);
  {
    SCOPED_TRACE("line");
    // Before the first click and after the commit a move draws no band, so only the page is
    // expected.
    recorre(1, {{"move before the first click", mueve(50, 60), {}},
                {"first click", clic(50, 60), {}},
                {"band", mueve(150, 90), solo(segmento(50, 60, 150, 90))},
                {"band moves", mueve(120, 200), solo(segmento(50, 60, 120, 200))},
                {"band with Shift", mueve(150, 66, kMayusculas), solo(segmento(50, 60, r32(rx), r32(ry)))},
                {"band without Shift", mueve(90, 170), solo(segmento(50, 60, 90, 170))},
                {"second click commits", clic(90, 170), {}},
                {"move after the commit", mueve(200, 40), {}}});
  }
  {
    SCOPED_TRACE("rectangle");
    // "Turns over" moves the pointer above and left of the start; the expected box takes its
    // corners in the order given.
    recorre(5, {{"first click", clic(40, 40), {}},
                {"box", mueve(140, 100), solo(caja(40, 40, 140, 100))},
                {"box turns over", mueve(10, 20), solo(caja(40, 40, 10, 20))},
                {"box", mueve(90, 160), solo(caja(40, 40, 90, 160))},
                {"second click commits", clic(90, 160), {}}});
  }
  {
    SCOPED_TRACE("polyline");
    // Each vertex click commits a segment in the line's type and colour; the band then runs from
    // the last vertex to the pointer.
    recorre(2, {{"first click", clic(40, 40), {}},
                {"band", mueve(140, 60), solo(segmento(40, 60 - 20, 140, 60))},
                {"vertex", clic(140, 60), [](Guion& b) { return b.tramos({{40, 40}, {140, 60}}); }},
                {"band from the vertex", mueve(200, 150),
                 [](Guion& b) { return y_luego(b.tramos({{40, 40}, {140, 60}}), segmento(140, 60, 200, 150)); }},
                {"vertex", clic(200, 150),
                 [](Guion& b) { return b.tramos({{40, 40}, {140, 60}, {200, 150}}); }},
                {"band", mueve(60, 180),
                 [](Guion& b) {
                   // y_luego draws the committed segments first, then the band from the third
                   // vertex.
                   return y_luego(b.tramos({{40, 40}, {140, 60}, {200, 150}}), segmento(200, 150, 60, 180));
                 }},
                {"band", mueve(230, 40), [](Guion& b) {
                   return y_luego(b.tramos({{40, 40}, {140, 60}, {200, 150}}), segmento(200, 150, 230, 40));
                 }}});
  }
}

namespace {

// One stretch case; `asa` is the handle index, with -1 meaning the vertex a closed polygon shares
// between its first and last point.
struct Estirado {
  std::string que;
  Entidad registro;
  int16_t asa;
  int niveles;             // zoom steps in
  int32_t barra_h, barra_v;  // scroll buttons' values
  std::vector<std::pair<float, float>> pasos;  // canvas points, or steps from the handle when zoomed
};

// The outline of a copy of the record as the stretch draws it.
void contorno_de(const Entidad& e, double fx, double fy, px::gdi::Canvas& c) {
  // Types 1, 2, 5, 6, 7 and 8 have an outline here; any other type fails the test, so circles are
  // checked separately.
  switch (e.Tipo) {
    case 1:
      c.Line(e.Puntos[0].X / fx, e.Puntos[0].Y / fy, e.Puntos[1].X / fx, e.Puntos[1].Y / fy);
      break;
    case 2:
    case 7:
    case 8: {
      // No scroll offset is passed: the canvas's scale origin already holds the scroll.
      const auto a = Puntos_Dispositivo(e, 0, 0, fx, fy, c);
      // Type 8 is drawn as a polygon; types 2 and 7 as polylines, where a closed outline closes
      // through its repeated first point.
      if (e.Tipo == 8)
        c.hDC().Polygon(a.data(), static_cast<int>(a.size()));
      else
        c.hDC().Polyline(a.data(), static_cast<int>(a.size()));
      break;
    }
    case 5:
    case 6:
      // Box corners are rounded to integers; the line case above passes fractional coordinates.
      c.Line(r32(e.Puntos[0].X / fx), r32(e.Puntos[0].Y / fy), r32(e.Puntos[1].X / fx), r32(e.Puntos[1].Y / fy),
             std::nullopt, px::gdi::LineForm::Box);
      break;
    default:
      ADD_FAILURE() << "no outline for type " << e.Tipo;
  }
}

struct Hoja_Estirar : Pagina_Con {
  using Pagina_Con::Pagina_Con;
  // Canvas position of the handle with this index among those Asas_Estirado gives record 1 in the
  // current view; an index not found fails the test and yields (0, 0).
  std::pair<float, float> asa(int16_t indice) {
    const auto& l = modelo.Lista_Entidades;
    for (const Asa& a : Asas_Estirado(l[1], &l[1], Vista_De(vista, pan)))
      if (a.indice == indice) return {static_cast<float>(a.x), static_cast<float>(a.y)};
    ADD_FAILURE() << "no handle " << indice;
    return {0, 0};
  }
};

}  // namespace

TEST(Previas, StretchShowsTheOriginalAndTheCopyOutlinesInXor) {
  using V = std::vector<std::pair<int32_t, int32_t>>;
  const V triangulo{{100, 50}, {130, 50}, {130, 70}, {100, 50}};
  const std::vector<Estirado> casos = {
      {"line", registro(1, {{100, 100}, {200, 100}}), 1, 0, 0, 0, {{250, 150}, {160, 40}}},
      {"rectangle", registro(5, {{100, 100}, {200, 150}}), 2, 0, 0, 0, {{240, 190}, {60, 70}}},
      {"filled rectangle", registro(6, {{100, 100}, {200, 150}}), 0, 0, 0, 0, {{80, 60}, {150, 120}}},
      {"open polyline", contorno(2, {{200, 200}, {260, 200}, {260, 240}}), 1, 0, 0, 0, {{280, 180}, {240, 260}}},
      {"filled polygon", contorno(8, triangulo), 2, 0, 0, 0, {{150, 90}, {90, 80}}},
      {"polygon, shared vertex", contorno(7, triangulo), -1, 0, 0, 0, {{90, 44}, {70, 60}}},
      {"polygon, shared vertex, zoom 2 scrolled", contorno(7, triangulo), -1, 1, 37, 21, {{-10, -6}, {15, -9}}},
      {"polygon, shared vertex, zoom 4 scrolled", contorno(7, triangulo), -1, 2, 25, 13, {{-10, -6}, {-21, 7}}},
      {"filled polygon, shared vertex, zoom 4 scrolled", contorno(8, triangulo), -1, 2, 25, 13, {{-10, -6}}},
      {"circle", registro(9, {{200, 200}, {230, 200}}), 0, 0, 0, 0, {{230, 240}, {260, 200}}},
  };
  for (const Estirado& k : casos) {
    SCOPED_TRACE(k.que);
    Hoja_Estirar b{k.registro};
    for (int z = 0; z < k.niveles; ++z) Cambia_Zoom(b.ctx, true);
    Dibuja_Pantalla(b.ctx, b.pan, false);
    // Zoomed cases scroll both bars and require a positive scale origin, so the conversion through
    // the scroll is exercised.
    if (k.niveles > 0) {
      b.ctl.Desplaza_Lienzo(0, k.barra_h);
      b.ctl.Desplaza_Lienzo(1, k.barra_v);
      ASSERT_GT(b.canvas.ScaleLeft(), 0);
      ASSERT_GT(b.canvas.ScaleTop(), 0);
    }
    // Before the drag, the canvas must match a full redraw.
    ASSERT_EQ(b.raster(), b.referencia());
    const double fx = b.vista.Factor_Zoom.X, fy = b.vista.Factor_Zoom.Y;
    // Kept as it was before the stretch: it gives both the original outline and the base of the
    // expected copy.
    const Entidad original = b.modelo.Lista_Entidades[1];
    b.ctl.Retira_Seleccion();
    b.ctl.Selecciona_Entidad(kBotonIzquierdo, 0, 0, 0, b.pan, 1);
    const auto h = b.asa(k.asa);
    // Pressing at the handle arms the stretch; the check right after covers this arming step.
    b.empieza(h.first, h.second);
    ASSERT_TRUE(b.edicion.Estirando_Entidad);
    // The picture with the pointer at (x, y), the arming step at the handle included.
    auto comprueba = [&](float x, float y) {
      const Entidad copia = b.ctl.estado().Entidad_Estirada;
      Encima esperado;
      if (k.registro.Tipo == 9) {
        // A circle keeps its centre; its radius is the pointer's distance from it.
        const double cx = original.Puntos[0].X / fx, cy = original.Puntos[0].Y / fy;
        // Radius rounded half to even: with the centre at (200, 200) and the pointer at (230,
        // 240), hypot gives 50, so r is 50.
        const double r = redondea_par(std::hypot(cx - x, cy - y));
        esperado = en_xor([=](px::gdi::Canvas& c) { c.Circle(cx, cy, r); });
      } else {
        // The copy's page points are the pointer's, whatever the handle.
        Entidad nueva = original;
        // Canvas pointer to page units by the zoom factor, rounded half to even; at zoom 1 the
        // pointer (250, 150) gives page point (250, 150).
        const int32_t px_ = r32(redondea_par(x * fx)), py_ = r32(redondea_par(y * fy));
        if (k.registro.Tipo == 1) nueva.Puntos[k.asa] = {static_cast<int16_t>(px_), static_cast<int16_t>(py_)};
        if (k.registro.Tipo == 5 || k.registro.Tipo == 6) {
          // Handles 0 and 2 move the first and second corner; any other index leaves the copy
          // equal to the original.
          if (k.asa == 0) nueva.Puntos[0] = {static_cast<int16_t>(px_), static_cast<int16_t>(py_)};
          if (k.asa == 2) nueva.Puntos[1] = {static_cast<int16_t>(px_), static_cast<int16_t>(py_)};
        }
        if (k.registro.Tipo == 2 || k.registro.Tipo == 7 || k.registro.Tipo == 8) {
          // Index -1 moves both the first and the last vertex, which stay equal in a closed
          // outline.
          if (k.asa >= 0) {
            nueva.Lista_Puntos[k.asa] = {px_, py_};
          } else {
            nueva.Lista_Puntos[0] = {px_, py_};
            nueva.Lista_Puntos[nueva.Ultimo_Punto] = {px_, py_};
          }
        }
        // All four fixed points and every listed point up to Ultimo_Punto must match the control's
        // copy.
        for (int q = 0; q < 4; ++q) {
          EXPECT_EQ(copia.Puntos[q].X, nueva.Puntos[q].X);
          EXPECT_EQ(copia.Puntos[q].Y, nueva.Puntos[q].Y);
        }
        for (int q = 0; q <= nueva.Ultimo_Punto; ++q) {
          EXPECT_EQ(copia.Lista_Puntos[q].X, nueva.Lista_Puntos[q].X);
          EXPECT_EQ(copia.Lista_Puntos[q].Y, nueva.Lista_Puntos[q].Y);
        }
        // Both outlines in XOR, original then copy; pixels both of them cover cancel out, as on
        // the screen.
        esperado = en_xor([=](px::gdi::Canvas& c) {
          contorno_de(original, fx, fy, c);
          contorno_de(nueva, fx, fy, c);
        });
      }
      EXPECT_EQ(b.raster(), b.referencia(esperado));
    };
    comprueba(h.first, h.second);
    float x = h.first, y = h.second;
    for (const auto& p : k.pasos) {
      // The zoomed cases step relative to the handle, the others go to canvas points.
      x = k.niveles > 0 ? h.first + p.first : p.first;
      y = k.niveles > 0 ? h.second + p.second : p.second;
      SCOPED_TRACE(testing::Message() << "to " << x << "," << y);
      b.mueve(x, y, kBotonIzquierdo);
      comprueba(x, y);
    }
    // Released at the last pointer position; the outlines must be gone and only the page remain.
    b.suelta(x, y);
    EXPECT_FALSE(b.edicion.Estirando_Entidad);
    EXPECT_EQ(b.raster(), b.referencia());
    // For the shared vertex, the first and last points both land on the pointer in page units, and
    // vertex 1 stays at x = 130.
    if (k.asa == -1) {
      const auto& T = b.modelo.Lista_Entidades[1].Lista_Puntos;
      const int32_t L = b.modelo.Lista_Entidades[1].Ultimo_Punto;
      EXPECT_EQ(T[0].X, r32(redondea_par(x * fx)));
      EXPECT_EQ(T[0].Y, r32(redondea_par(y * fy)));
      EXPECT_EQ(T[L].X, T[0].X);
      EXPECT_EQ(T[L].Y, T[0].Y);
      EXPECT_EQ(T[1].X, 130);
    }
  }
}

}  // namespace test_previas

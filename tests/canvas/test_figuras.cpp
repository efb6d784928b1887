// The drawing tools end to end: click scripts on the page canvas, then the
// page saved as the save command saves it, compared byte for byte with the
// same page saved empty.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Banco_Lienzo.h"
#include "documents/Guardado.h"
#include "page/Operaciones.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Vista.h"

namespace test_figuras {

using namespace pic;
using namespace pic::prueba;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<int>;

// Test fixture with a new page already drawn, so every script starts from the same canvas. Each
// test builds a fresh Hoja, so no state carries over between cases.
struct Hoja : Banco_Lienzo {
  Hoja() {
    Nueva_Pantalla(ctx, pan);
    Dibuja_Pantalla(ctx, pan, false);
  }
  // Selects the tool through the same handler as a tool button, then clicks each point in order. A
  // tool that ends on a right click still needs a separate derecho call after this.
  void clics(int16_t herramienta, std::initializer_list<std::pair<float, float>> p) {
    ctl.OptDibujo_Click(herramienta);
    for (const auto& q : p) clic(q.first, q.second);
  }
  // Passes the length on to the shared helper, 20 by default. The helpers here treat 32500 as a
  // length whose moves the records cannot hold.
  void elige_simbolo(int16_t largo = 20) { prueba::elige_simbolo(*this, largo); }
};

// The byte stream of a page file: after its first line, two characters
// ('0' plus a nibble each) per byte.
Bytes lee(const fs::path& p) {
  // Reads the whole file as raw bytes, so line ends reach the filter below unchanged.
  std::ifstream in(p, std::ios::binary);
  const std::string t(std::istreambuf_iterator<char>(in), {});
  Bytes r;
  size_t k = t.find('\n');
  // A file with no first line yields no bytes, and the comparisons below then fail instead of
  // reading past the end.
  if (k == std::string::npos) return r;
  std::vector<int> nibbles;
  // Characters '0' to '?' are the nibble values 0 to 15. Anything else, such as the line breaks
  // that wrap the data, is skipped.
  for (++k; k < t.size(); ++k)
    if (t[k] >= '0' && t[k] <= '?') nibbles.push_back(t[k] - '0');  // lines are wrapped
  // Pairs are high nibble first, so "1?" gives 1*16+15 = 31. A trailing odd nibble is dropped.
  for (size_t i = 0; i + 1 < nibbles.size(); i += 2) r.push_back(nibbles[i] * 16 + nibbles[i + 1]);
  return r;
}

// The page as the save command writes it (model 1, "001.PAN").
Bytes guarda(const Modelo_Pagina& m, const char* carpeta) {
  // The folder is emptied on every call, so lee can never read a page left by an earlier case.
  const fs::path d = fs::path(PX_TEST_OUTPUT_DIR) / carpeta;
  fs::remove_all(d);
  fs::create_directories(d);
  // The call must return 1. If it fails, the read that follows finds an empty or missing file.
  EXPECT_EQ(Codifica_Pagina_Documento(m, (d / "001.PAN").string(), "PAN", 1), 1);
  return lee(d / "001.PAN");
}

// The pen's way back from (x, y) to (0, 0).
Bytes retorno(int x, int y) {
  Bytes r;
  // The pen starts at (x, y) and has to travel -x and -y back to the origin.
  int dx = -x, dy = -y;
  // Takes at most 127 off the remaining distance in one move record, keeping the rest in resto.
  // When the axis is already within range it returns 0, so the whole remainder is left for the
  // final record.
  auto paso = [](int& resto) {
    if (resto > 127) return resto -= 127, 127;
    if (resto < -127) return resto += 127, -127;
    return 0;
  };
  // Example: from (200, 10), one record of (-127, 0) is written as {31, 129, 0}. The final record
  // of (-73, -10) is written as {31, 183, 246}, because each signed step is stored as its low
  // byte.
  while (std::abs(dx) > 127 || std::abs(dy) > 127) {
    const int px = paso(dx), py = paso(dy);
    r.insert(r.end(), {31, px & 0xFF, py & 0xFF});
  }
  r.insert(r.end(), {31, dx & 0xFF, dy & 0xFF});
  return r;
}

// The bytes the drawing added to the empty page's file: they stand before its
// final end byte, which both files share, and the rest is the same.
Bytes anadido(const Bytes& vacio, const Bytes& dibujado) {
  EXPECT_GE(dibujado.size(), vacio.size());
  EXPECT_FALSE(vacio.empty());
  // Failures are already recorded above; returning empty avoids building iterators past the end of
  // either vector.
  if (vacio.empty() || dibujado.size() < vacio.size()) return {};
  // Every byte of the empty page except its final 0 must begin the drawn page unchanged.
  const size_t n = vacio.size() - 1;
  EXPECT_EQ(Bytes(dibujado.begin(), dibujado.begin() + static_cast<long>(n)),
            Bytes(vacio.begin(), vacio.begin() + static_cast<long>(n)));
  EXPECT_EQ(dibujado.back(), 0);
  EXPECT_EQ(vacio.back(), 0);
  // Whatever lies between that shared prefix and the drawn page's own final 0 is what the drawing
  // added.
  return Bytes(dibujado.begin() + static_cast<long>(n), dibujado.end() - 1);
}

// True when every Lista_Puntos entry from desde up to PX15_PUNTOS_LISTA - 1 is (0, 0). A start at
// or past the end is trivially true.
bool tabla_vacia_desde(const Registro_Entidad& r, int desde) {
  for (int k = desde; k < PX15_PUNTOS_LISTA; ++k)
    if (r.Lista_Puntos[k].X != 0 || r.Lista_Puntos[k].Y != 0) return false;
  return true;
}

}  // namespace

// For each tool, runs a click script on a fresh page and checks the records, selection, undo count
// and canvas. It then checks the bytes the save appends compared with the empty page.
TEST(Figuras, SavedBytesOfEveryTool) {
  Hoja limpia;
  // The empty page is saved once; every case is diffed against it.
  const Bytes vacio = guarda(limpia.modelo, "figuras_vacia");
  struct Caso {
    const char* nombre;
    std::function<void(Hoja&)> guion;
    // Number of entity records the script must leave. The symbol script leaves three, one per
    // placed copy.
    int registros;
    // Figure bytes expected before the pen's way home. An empty list means the save appends
    // nothing at all, so no return path is added either.
    Bytes bytes;
    int pluma_x, pluma_y;  // where the pen stands after the entity
  };
  const std::vector<Caso> casos = {
      {"line", [](Hoja& b) { b.clics(1, {{10, 10}, {60, 40}}); }, 1, {31, 10, 10, 33, 50, 30}, 60, 40},
      {"rectangle", [](Hoja& b) { b.clics(5, {{10, 10}, {60, 40}}); }, 1, {31, 10, 10, 38, 50, 30}, 60, 40},
      {"filled rectangle", [](Hoja& b) { b.clics(6, {{10, 10}, {60, 40}}); }, 1, {31, 10, 10, 49, 50, 30}, 60, 40},
      {"circle", [](Hoja& b) { b.clics(9, {{100, 100}, {130, 140}}); }, 1, {31, 100, 100, 36, 0, 50}, 100, 100},
      {"filled circle", [](Hoja& b) { b.clics(10, {{100, 100}, {130, 140}}); }, 1, {31, 100, 100, 48, 0, 50}, 100,
       100},
      {"polyline",
       [](Hoja& b) {
         // Line: a move to (10,10), then opcode 33 with the delta (50,30) to the second click.
         // Rectangles differ only in the opcode: 38 plain, 49 filled. Circle: 36 with (0,50),
         // because the radius from (100,100) to (130,140) is 50; the pen stays at the centre.
         b.lado.respuesta_poli = Respuesta_Poli::Terminar;
         b.clics(2, {{10, 10}, {50, 10}, {50, 40}});
         b.derecho(50, 40);
       },
       1, {31, 10, 10, 46, 2, 40, 0, 0, 30}, 50, 40},
      {"polyline dismissed",
       [](Hoja& b) {
         // With no answer set for the polyline question, the saved polyline is the same open list
         // (46) as with Terminar: 2 steps, (40,0) then (0,30), ending at (50,40).
         b.clics(2, {{10, 10}, {50, 10}, {50, 40}});
         b.derecho(50, 40);
       },
       1, {31, 10, 10, 46, 2, 40, 0, 0, 30}, 50, 40},
      {"polyline closed",
       [](Hoja& b) {
         // Closing turns the list into opcode 45 and leaves the pen back on the first vertex,
         // (10,10).
         b.lado.respuesta_poli = Respuesta_Poli::Cerrar;
         b.clics(2, {{10, 10}, {50, 10}, {50, 40}});
         b.derecho(50, 40);
       },
       1, {31, 10, 10, 45, 2, 40, 0, 0, 30}, 10, 10},
      {"polygon",
       [](Hoja& b) {
         // Polygons save like a closed polyline: 45 for the outline, 47 when filled.
         b.clics(7, {{10, 10}, {50, 10}, {50, 40}});
         b.derecho(50, 40);
       },
       1, {31, 10, 10, 45, 2, 40, 0, 0, 30}, 10, 10},
      {"filled polygon",
       [](Hoja& b) {
         b.clics(8, {{10, 10}, {50, 10}, {50, 40}});
         b.derecho(50, 40);
       },
       1, {31, 10, 10, 47, 2, 40, 0, 0, 30}, 10, 10},
      {"two-vertex polygon",
       [](Hoja& b) {
         // With only two vertices, a record is still added, but the save writes no bytes for it.
         b.clics(7, {{10, 10}, {50, 10}});
         b.derecho(50, 10);
       },
       1, {}, 0, 0},
      {"arc below", [](Hoja& b) { b.clics(3, {{110, 100}, {90, 100}, {100, 110}}); }, 1,
       {31, 100, 100, 34, 255, 246, 255, 246, 0, 10, 0, 0, 0, 10}, 100, 100},
      {"arc above", [](Hoja& b) { b.clics(3, {{110, 100}, {90, 100}, {100, 90}}); }, 1,
       {31, 100, 100, 34, 255, 246, 0, 0, 0, 10, 0, 10, 0, 10}, 100, 100},
      {"text",
       [](Hoja& b) {
         // Text saves as opcode 71, then the character codes of "AB", then a 0.
         b.lado.texto = u"AB";
         b.ctl.OptDibujo_Click(11);
         b.clic(20, 30);
       },
       1, {31, 20, 30, 71, 65, 66, 0}, 20, 30},
      {"symbol",
       [](Hoja& b) {
         b.elige_simbolo();
         // The two copies at (50,60) give "103, 5" twice. The jump to (200,100) is (150,40), which
         // is split into (127,0) and (23,40) because one move holds at most 127.
         b.clics(4, {{50, 60}, {50, 60}, {200, 100}});
         b.derecho(200, 100);
       },
       3, {31, 50, 60, 103, 5, 103, 5, 31, 127, 0, 31, 23, 40, 103, 5}, 200, 100},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Hoja b;
    c.guion(b);
    // Every script must end with nothing pending. For a symbol, that is the right click.
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), c.registros);
    // The new entity (a symbol's last copy) is the only one selected, with
    // one undo snapshot per commit; no record keeps points past its last one
    // (an arc's table ends at entry 5).
    const int32_t n = b.modelo.Lista_Entidades.count();
    EXPECT_EQ(b.marcadas(), (std::vector<int32_t>{n}));
    EXPECT_EQ(b.seleccion(), (std::vector<int32_t>{n}));
    for (int32_t i = 1; i <= n; ++i) {
      const Registro_Entidad& r = b.modelo.Lista_Entidades[i];
      // Arc records (Tipo 3) keep a fixed six-entry table. Every other record is checked past its
      // Ultimo_Punto.
      EXPECT_TRUE(tabla_vacia_desde(r, r.Tipo == 3 ? 6 : r.Ultimo_Punto + 1)) << "record " << i;
    }
    // Each symbol copy is committed on its own click, hence three snapshots. Every other tool
    // commits once.
    EXPECT_EQ(b.lado.deshacer, c.registros == 3 ? 3 : 1);
    // No preview or rubber band may remain on the canvas after the commit.
    EXPECT_EQ(b.raster(), b.referencia());
    Bytes esperado = c.bytes;
    // The pen's return path is appended only when the figure writes bytes at all.
    if (!esperado.empty()) {
      const Bytes r = retorno(c.pluma_x, c.pluma_y);
      esperado.insert(esperado.end(), r.begin(), r.end());
    }
    EXPECT_EQ(anadido(vacio, guarda(b.modelo, "figuras")), esperado);
  }
}

// At zoom two the canvas pixels are halved into page units. For example, the clicks (202,202) and
// (302,262) become the page points (101,101) and (151,131).
TEST(Figuras, LineAtZoomTwo) {
  Hoja b;
  Cambia_Zoom(b.ctx, true);
  Dibuja_Pantalla(b.ctx, b.pan, false);
  ASSERT_EQ(b.canvas.ScaleLeft(), 0);
  b.clics(1, {{202, 202}, {302, 262}});
  ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
  const auto& P = b.modelo.Lista_Entidades[1].Puntos;
  EXPECT_EQ(P[0].X, 101);
  EXPECT_EQ(P[0].Y, 101);
  EXPECT_EQ(P[1].X, 151);
  EXPECT_EQ(P[1].Y, 131);
  // Puntos[2] and Puntos[3] keep the canvas coordinates of the clicks, unlike the page coordinates
  // in Puntos[0] and Puntos[1].
  EXPECT_EQ(P[2].X, 202);
  EXPECT_EQ(P[2].Y, 202);
  EXPECT_EQ(P[3].X, 302);
  EXPECT_EQ(P[3].Y, 262);
  EXPECT_EQ(b.raster(), b.referencia());
  Hoja limpia;
  // The save uses page units: a move to (101,101), then the delta (50,30).
  Bytes esperado{31, 101, 101, 33, 50, 30};
  // From (151,131), the way home is (-127,-127), then (-24,-4), i.e. {31,129,129, 31,232,252}.
  const Bytes r = retorno(151, 131);
  esperado.insert(esperado.end(), r.begin(), r.end());
  EXPECT_EQ(anadido(guarda(limpia.modelo, "figuras_vacia2"), guarda(b.modelo, "figuras2")), esperado);
}

// The same chord from (110,100) to (90,100), with the third click below (y 110) or above (y 90).
// The bulge side decides the start and end angles, 0 and pi, and the table entries t0, t2 and t5.
TEST(Figuras, ArcRecordAndItsChord) {
  struct Caso {
    float y;
    Punto_Lista t0, t2, t5;
    float a0, a1;
  } casos[] = {{110, {10, 2}, {3, 0}, {-1, 22}, 3.14159265f, 0}, {90, {10, 1}, {0, 3}, {1, 23}, 0, 3.14159265f}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.y);
    Hoja b;
    // After two clicks only the chord is known, and the arc stays pending until the third click.
    b.clics(3, {{110, 100}, {90, 100}});
    // The chord given, the pointer jumps to its middle.
    ASSERT_FALSE(b.puntero.puntos.empty());
    // A second page places its pointer at the chord's middle, (100,100), through Situa_Puntero.
    // That gives the exact pointer record the arc tool must have produced.
    Hoja ref;
    Situa_Puntero(ref.ctx, 100, 100, ref.pan);
    EXPECT_EQ(b.puntero.puntos.back(), ref.puntero.puntos.back());
    EXPECT_TRUE(b.edicion.Dibujo_Pendiente[0]);
    b.mueve(100, 100);
    b.mueve(100, 120);
    // Moves while the arc is pending draw a preview; the final click must erase it again.
    EXPECT_NE(b.raster(), b.referencia());  // the arc preview
    b.clic(100, c.y);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
    const auto& T = r.Lista_Puntos;
    EXPECT_EQ(r.Tipo, 3);
    EXPECT_EQ(T[0].X, c.t0.X);
    EXPECT_EQ(T[0].Y, c.t0.Y);
    // Entry 1 holds the chord's middle, and entries 3 and 4 hold its two ends as clicked.
    EXPECT_EQ(T[1].X, 100);
    EXPECT_EQ(T[1].Y, 100);
    EXPECT_EQ(T[2].X, c.t2.X);
    EXPECT_EQ(T[2].Y, c.t2.Y);
    EXPECT_EQ(T[3].X, 110);
    EXPECT_EQ(T[3].Y, 100);
    EXPECT_EQ(T[4].X, 90);
    EXPECT_EQ(T[4].Y, 100);
    EXPECT_EQ(T[5].X, c.t5.X);
    EXPECT_EQ(T[5].Y, c.t5.Y);
    EXPECT_TRUE(tabla_vacia_desde(r, 6));
    EXPECT_FLOAT_EQ(r.Angulo, c.a0);
    EXPECT_NEAR(r.Angulo_Final, c.a1, 1e-6);
    EXPECT_EQ(r.Puntos[0].X, 110);
    EXPECT_EQ(r.Puntos[1].X, 100);
    // Puntos[1] carries the third click, which sets which way the arc bends.
    EXPECT_EQ(r.Puntos[1].Y, static_cast<int16_t>(c.y));
    EXPECT_EQ(b.raster(), b.referencia());
  }
}

// Each script is abandoned before it commits, by a right click, a zero-size or collinear shape,
// another tool or a cancel command. Each must leave no record, no undo snapshot, no pending
// drawing, no chord flag and no pixels.
TEST(Figuras, DropsAppendNothingAndLeaveNoTrace) {
  struct Caso {
    const char* nombre;
    std::function<void(Hoja&)> guion;
  };
  const std::vector<Caso> casos = {
      {"line on its start", [](Hoja& b) { b.clics(1, {{40, 40}, {40, 40}}); }},
      {"polygon first point, right",
       [](Hoja& b) {
         b.clics(7, {{40, 40}});
         b.derecho(80, 60);
       }},
      {"collinear arc", [](Hoja& b) { b.clics(3, {{110, 100}, {90, 100}, {130, 100}}); }},
      {"arc with its chord, right",
       [](Hoja& b) {
         b.clics(3, {{110, 100}, {90, 100}});
         b.mueve(100, 130);
         b.derecho(100, 130);
       }},
      {"arc without its chord, command",
       [](Hoja& b) {
         b.clics(3, {{110, 100}});
         // A move with the Shift modifier while only the first chord end is set; the cancel
         // command must still clear it.
         b.mueve(150, 120, 0, kMayusculas);
         b.ctl.Cancela_Dibujo_Pendiente();
       }},
      {"ellipse, right",
       [](Hoja& b) {
         b.clics(12, {{100, 100}});
         b.mueve(160, 140);
         b.derecho(150, 130);
       }},
      {"flat ellipse",
       [](Hoja& b) {
         b.clics(13, {{100, 100}});
         b.mueve(160, 140);
         // Clicking at the start's y makes an ellipse of zero height, which is dropped.
         b.clic(160, 100);
       }},
      {"cylinder on its start", [](Hoja& b) { b.clics(14, {{100, 100}, {100, 100}}); }},
      {"filled cylinder, tool choice",
       [](Hoja& b) {
         b.clics(15, {{100, 100}});
         b.mueve(200, 140);
         // Choosing another tool mid-drag drops the cylinder instead of committing it.
         b.ctl.OptDibujo_Click(1);
       }},
      {"text, right",
       [](Hoja& b) {
         b.lado.texto = u"AB";
         b.ctl.OptDibujo_Click(11);
         b.mueve(40, 40);
         b.mueve(60, 50);
         b.derecho(60, 50);
       }},
      {"symbol, right",
       [](Hoja& b) {
         b.elige_simbolo();
         b.ctl.OptDibujo_Click(4);
         b.mueve(40, 40);
         b.mueve(60, 50);
         b.derecho(60, 50);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Hoja b;
    c.guion(b);
    EXPECT_EQ(b.modelo.Lista_Entidades.count(), 0);
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
    EXPECT_EQ(b.lado.deshacer, 0);
    EXPECT_FALSE(b.ctl.estado().Cuerda_Arco);
    EXPECT_EQ(b.raster(), b.referencia());
  }
}

// Committing text or a symbol returns the draw entity to the select tool (Tipo 0).
TEST(Figuras, TextAndSymbolEndAtTheSelectTool) {
  {
    Hoja b;
    b.lado.texto = u"AB";
    b.ctl.OptDibujo_Click(11);
    b.mueve(50, 50);
    EXPECT_NE(b.raster(), b.referencia());  // the text frame
    b.clic(20, 30);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    const auto& P = b.modelo.Lista_Entidades[1].Puntos;
    EXPECT_EQ(P[0].X, 20);
    EXPECT_EQ(P[0].Y, 30);
    // The second point is the insertion point plus the text's extent, here (16,16).
    EXPECT_EQ(P[1].X, 36);
    EXPECT_EQ(P[1].Y, 46);
    EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 0);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {
    Hoja b;
    b.elige_simbolo();
    b.clics(4, {{50, 60}, {50, 60}, {200, 100}});
    // A symbol stays pending after each placement, so further clicks place more copies.
    EXPECT_TRUE(b.edicion.Dibujo_Pendiente[0]);
    // Each copy is a run whose insertion point is its click.
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 3);
    const int16_t x[] = {50, 50, 200}, y[] = {60, 60, 100};
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(b.modelo.Lista_Entidades[i].Insercion_X, x[i - 1]);
      EXPECT_EQ(b.modelo.Lista_Entidades[i].Insercion_Y, y[i - 1]);
      EXPECT_EQ(b.modelo.Lista_Entidades[i].Puntos[0].X, x[i - 1]);
    }
    b.mueve(300, 200);
    b.derecho(300, 200);
    // The right click ends placement: select tool, and the symbol's point and copy lists are
    // emptied.
    EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 0);
    EXPECT_EQ(b.modelo.Lista_Simbolo.count(), 0);
    EXPECT_EQ(b.modelo.Copia_Simbolo.count(), 0);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {
    // A move the records cannot hold leaves the preview; the click places nothing.
    Hoja b;
    // A symbol built with length 32500 makes the move to the second click too large for the
    // records. The preview stays, but no second copy is placed.
    b.elige_simbolo(32500);
    b.ctl.OptDibujo_Click(4);
    b.clic(100, 100);
    b.clic(300, 100);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Insercion_X, 100);
  }
}

TEST(Figuras, EllipsesAndCylinders) {
  // Lists the four Puntos as (x, y) pairs so a whole record compares in one assertion.
  auto pares = [](const Registro_Entidad& r) {
    std::vector<std::pair<int, int>> p;
    for (const auto& q : r.Puntos) p.emplace_back(q.X, q.Y);
    return p;
  };
  for (const int16_t h : {12, 13}) {
    SCOPED_TRACE(h);
    Hoja b;
    // Both ellipse tools draw from the box spanned by the first click and the last click. The move
    // to (130,170) in between does not count.
    b.clics(h, {{100, 100}});
    b.mueve(130, 170);
    b.clic(160, 140);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
    EXPECT_EQ(r.Tipo, h);
    // For the box (100,100) to (160,140), the centre is (130,120). The points are the right,
    // bottom, left and top of the box.
    EXPECT_EQ(pares(r), (std::vector<std::pair<int, int>>{{160, 120}, {130, 140}, {100, 120}, {130, 100}}));
    EXPECT_EQ(r.Angulo, 0);
    EXPECT_EQ(r.Ultimo_Punto, 100);
    EXPECT_TRUE(tabla_vacia_desde(r, 101));
    EXPECT_EQ(b.marcadas(), (std::vector<int32_t>{1}));
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {
    Hoja b;
    b.clics(14, {{100, 100}, {200, 140}});
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    const Registro_Entidad& r = b.modelo.Lista_Entidades[1];
    // The cylinder adds a fourth point, (212,120): 12 right of the far edge, on the middle height.
    EXPECT_EQ(pares(r), (std::vector<std::pair<int, int>>{{100, 100}, {200, 100}, {200, 140}, {212, 120}}));
    EXPECT_EQ(r.Ultimo_Punto, 151);
    // Table entries 25 and 75 sit at 200 minus and plus 12 on y 120, the near and far sides of the
    // end cap.
    EXPECT_EQ(r.Lista_Puntos[25].X, 188);
    EXPECT_EQ(r.Lista_Puntos[25].Y, 120);
    EXPECT_EQ(r.Lista_Puntos[75].X, 212);
    EXPECT_EQ(r.Lista_Puntos[75].Y, 120);
    EXPECT_TRUE(tabla_vacia_desde(r, 152));
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {
    Hoja b;
    b.clics(15, {{100, 100}, {200, 140}});
    // A filled cylinder commits two records, Tamano 1 and 2, both selected. Together they count as
    // one undo step.
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 2);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Tamano, 1);
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Ultimo_Punto, 52);
    EXPECT_EQ(b.modelo.Lista_Entidades[2].Tamano, 2);
    EXPECT_EQ(b.modelo.Lista_Entidades[2].Ultimo_Punto, 100);
    EXPECT_EQ(b.marcadas(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_EQ(b.raster(), b.referencia());
  }
}

namespace {

// Walks the figure bytes the outline tools add: moves (31) and point lists
// (45 closed, 46 open, 47 filled), answering (opcode, steps) per list and
// the pen's first stop.
struct Lista_Bytes {
  // op is the list opcode and pasos the number of (dx, dy) pairs that follow it.
  int op, pasos;
  int x, y;  // where the list starts
};
std::vector<Lista_Bytes> listas(const Bytes& b) {
  std::vector<Lista_Bytes> r;
  int x = 0, y = 0;
  size_t k = 0;
  // Saved deltas are single bytes; values above 127 stand for negative steps, so 246 is -10.
  auto s8 = [](int v) { return v > 127 ? v - 256 : v; };
  while (k < b.size()) {
    // A move record is 31 plus two delta bytes, and it only shifts the pen.
    if (b[k] == 31 && k + 2 < b.size()) {
      x += s8(b[k + 1]);
      y += s8(b[k + 2]);
      k += 3;
    } else if ((b[k] == 45 || b[k] == 46 || b[k] == 47) && k + 1 < b.size()) {
      // A list's step count is one byte, so a list can hold at most 255 steps.
      const int n = b[k + 1];
      r.push_back({b[k], n, x, y});
      // The bound check stops at the end of a truncated list instead of reading past the vector.
      for (int i = 0; i < n && k + 3 + 2 * i < b.size(); ++i) {
        x += s8(b[k + 2 + 2 * i]);
        y += s8(b[k + 3 + 2 * i]);
      }
      k += 2 + 2 * static_cast<size_t>(n);
      // A closed list leaves the pen back at its start.
      if (b[k - 2 - 2 * static_cast<size_t>(n)] != 46) x = r.back().x, y = r.back().y;
    } else {
      // Any other byte means the save wrote something this walker cannot read, so the test fails
      // instead of guessing.
      ADD_FAILURE() << "byte " << b[k] << " at " << k;
      break;
    }
  }
  return r;
}

}  // namespace

// The outline tools save as point lists rather than fixed shapes. Only each list's opcode, step
// count and starting pen position are checked.
TEST(Figuras, SavedOutlines) {
  Hoja limpia;
  const Bytes vacio = guarda(limpia.modelo, "contornos_vacia");
  struct Caso {
    int16_t herramienta;
    std::pair<float, float> fin;
    std::vector<std::tuple<int, int, int, int>> esperado;  // op, steps, start
  } casos[] = {
      {12, {160, 140}, {{45, 99, 160, 120}}},
      {13, {160, 140}, {{47, 99, 160, 120}}},
      {14, {200, 140}, {{46, 151, 200, 140}}},
      {15, {200, 140}, {{47, 51, 200, 140}, {47, 99, 200, 140}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.herramienta);
    Hoja b;
    b.clics(c.herramienta, {{100, 100}, c.fin});
    std::vector<std::tuple<int, int, int, int>> visto;
    for (const Lista_Bytes& l : listas(anadido(vacio, guarda(b.modelo, "contornos"))))
      visto.emplace_back(l.op, l.pasos, l.x, l.y);
    EXPECT_EQ(visto, c.esperado);
  }
}

TEST(Figuras, RedrawDuringAPolylineAndAReleaseLeftOfTheCanvas) {
  {
    // A redraw (a scroll) takes the segments drawn so far away; the next move
    // draws them again with a fresh rubber band, as if nothing had happened.
    Hoja a, b;
    for (Hoja* h : {&a, &b}) {
      h->clics(2, {{10, 10}, {50, 10}, {50, 40}});
      h->mueve(90, 60);
    }
    // A full redraw of b stands in for a scroll. Setting Previa_Borrada marks that the previous
    // rubber band is already gone and must not be erased a second time.
    Dibuja_Pantalla(b.ctx, b.pan, true);
    b.edicion.Previa_Borrada = true;
    a.mueve(100, 70);
    b.mueve(100, 70);
    // The redrawn page must match the one that was never redrawn, segments and rubber band
    // included.
    EXPECT_EQ(b.raster(), a.raster());
  }
  {
    // A release left of the canvas counts as x 0 on the canvas and the page.
    Hoja b;
    b.ctl.OptDibujo_Click(1);
    // A pointer at x -7, left of the canvas, must be clamped to 0 both in the page points and in
    // the canvas points of the line.
    b.mueve(-7, 20);
    b.ctl.MouseDown(kBotonIzquierdo, 0, -7, 20);
    b.ctl.MouseUp(kBotonIzquierdo, 0, -7, 20);
    b.clic(60, 40);
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    const auto& P = b.modelo.Lista_Entidades[1].Puntos;
    EXPECT_EQ(P[0].X, 0);
    EXPECT_EQ(P[0].Y, 20);
    EXPECT_EQ(P[2].X, 0);
    EXPECT_EQ(P[2].Y, 20);
  }
  {
    // 256 polyline clicks a few pixels apart: one polyline of 255 steps.
    Hoja limpia;
    Hoja b;
    b.lado.respuesta_poli = Respuesta_Poli::Terminar;
    b.ctl.OptDibujo_Click(2);
    // x advances 2 per click, and y alternates between 40 and 70, so no two consecutive clicks
    // coincide.
    for (int k = 0; k < 256; ++k) b.clic(20.0f + 2 * k, 40.0f + 30 * (k % 2));
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 1);
    // 256 vertices give 255 steps, the most that the one-byte count in the saved list can hold.
    EXPECT_EQ(b.modelo.Lista_Entidades[1].Ultimo_Punto, 255);
    const auto l = listas(anadido(guarda(limpia.modelo, "poli_vacia"), guarda(b.modelo, "poli")));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].op, 46);
    EXPECT_EQ(l[0].pasos, 255);
  }
}

}  // namespace test_figuras

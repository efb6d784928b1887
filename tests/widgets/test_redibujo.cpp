// The widget page redraw (marks, labels, grid, final mode, cross), the
// selection click of a given widget, the layout commands and the stacking
// rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "Banco_Dibujo.h"
#include "MsgFile.h"
#include "widgetedit/Seleccion_Widgets.h"
#include "widgets/Redibujo_WGD.h"
#include "wgd15/Wgd15.h"

namespace test_redibujo {

using namespace pic;
using namespace pic::prueba;

namespace {

// Text and top-left place of an identifier label, as the redraw passed them.
struct Label {
  std::u16string leyenda;
  int16_t izquierda, arriba;
};

// The main window's side: marks through the real selection click, labels,
// menus and panel recorded.
struct Ventana_WGD : Servicios_Pagina_Widgets {
  // Page context that the real selection click runs against; Banco_Pagina sets it.
  const Contexto_Widgets* w = nullptr;
  std::map<int32_t, Label> labels;
  int menus = 0, marcas = 0;
  std::u16string panel = u"?";
  // Counts each mark request and forwards it to the real selection click with no modifier keys, so
  // the handles seen are drawn by that code.
  void Selecciona_Widget(Lienzo& l, int32_t i) override {
    ++marcas;
    pic::Selecciona_Widget(*w, *this, 0, l, i);
  }
  // Keeps one label per widget index; a later redraw replaces it.
  void Pon_Label_ID(int32_t i, std::u16string_view t, int16_t x, int16_t y) override {
    labels[i] = Label{std::u16string(t), x, y};
  }
  void Actualiza_Menus(Lienzo&) override { ++menus; }
  void Texto_Panel1(std::u16string_view t) override { panel = t; }
};

// Drawing bench with the window stub wired in, base 0, the page colour from palette 1 and zoom
// level 1.
struct Banco_Pagina : Banco_Widgets {
  Ventana_WGD v;
  Banco_Pagina() {
    v.w = &w;
    ajustes.base = 0;
    pagina.Registro_Pagina_WGD.BColor = static_cast<int32_t>(pal(1));
    vista.Nivel_Zoom = 1;
  }
  // Adds a widget with palette 14 as back colour and every other field zero, and answers its
  // 1-based index.
  int32_t Agrega(int32_t tipo, int32_t x, int32_t y, int32_t sx, int32_t sy, int16_t id = 0) {
    Registro_Widget r{};
    r.Tipo = tipo, r.X = x, r.Y = y, r.SX = sx, r.SY = sy, r.ID = id;
    r.BColor = static_cast<int32_t>(pal(14));
    return pagina.Lista_Widgets.add(r);
  }
  // Marks each index both in its record and in Seleccion_Widgets, the two places the selection is
  // kept.
  void Selecciona(std::initializer_list<int32_t> is) {
    for (int32_t i : is) {
      pagina.Lista_Widgets[i].Seleccionado = -1;
      pagina.Seleccion_Widgets.add(i);
    }
  }
  // Redraws the whole page on dwg; xor_ asks for XOR as the final mode.
  void Redibuja(bool xor_ = false) { Dibuja_WGD(w, v, dwg, xor_); }
};

}  // namespace

// Runs with and without the grid. The opaque 100 x 100 widget at (0, 0) shows its back colour at
// (48, 48) unless a grid dot is drawn over it. The cross at cursor (300, 200) must show at (300,
// 190) and leave (250, 100) in the page colour.
TEST(RedibujoWGD, EmptyPageGridAndCross) {
  for (bool rejilla : {false, true}) {
    Banco_Pagina b;
    b.estado.rejilla = rejilla;
    b.edicion.Posicion_Cursor[1] = {300, 200};
    b.Agrega(W_CAJA_BOTONES, 0, 0, 100, 100);  // an opaque widget under the dots
    b.Redibuja();
    EXPECT_FALSE(b.vista.Cruz_Borrada);
    EXPECT_NE(b.pixel(300, 190), b.pal(1));  // the cross's vertical arm
    EXPECT_EQ(b.pixel(250, 100), b.pal(1));
    EXPECT_EQ(b.pixel(48, 48), rejilla ? b.pal(15) : b.pal(14)) << "grid dot over the widget";
  }
}

TEST(RedibujoWGD, SelectedWidgetHandlesAndTheirCover) {
  Banco_Pagina b;
  b.Agrega(W_CAJA_BOTONES, 10, 10, 50, 20);
  b.Agrega(W_CAJA_BOTONES, 55, 0, 40, 40);  // covers the right-hand handles of the first
  b.Selecciona({1});
  b.Redibuja();
  b.Guarda_Png("redibujo_asas");
  // Handles are 7 x 7 squares centred on the corners: a one-pixel white rim around a 5 x 5 fill of
  // RGB(0, 120, 215). The 50 x 20 widget spans x 10 to 59 and y 10 to 29, so the top-left and
  // bottom-left corners are checked.
  const uint32_t resaltado = px::gdi::RGB(0, 120, 215), blanco = b.pal(15);
  for (auto [cx, cy] : {std::pair{10, 10}, std::pair{10, 29}}) {
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const bool borde = dx == -3 || dx == 3 || dy == -3 || dy == 3;
        EXPECT_EQ(b.pixel(cx + dx, cy + dy), borde ? blanco : resaltado) << cx << "," << cy << " " << dx << "," << dy;
      }
  }
  EXPECT_EQ(b.pixel(59, 10), b.pal(14));  // the second widget lies over that handle
  // The redraw asked for marks once, for the one selected widget, and left the pen in copy mode.
  EXPECT_EQ(b.v.marcas, 1);
  EXPECT_EQ(b.canvas.DrawMode(), px::gdi::R2_COPYPEN);
  // At zoom level 3 a handle is one white pixel.
  Banco_Pagina c;
  c.vista.Nivel_Zoom = 3;
  c.Agrega(W_CAJA_BOTONES, 10, 10, 50, 20);
  c.Selecciona({1});
  c.Redibuja();
  EXPECT_EQ(c.pixel(10, 10), blanco);
  // One pixel inside the corner shows the widget and one outside shows the page, so at this zoom
  // the handle covers only the corner pixel.
  EXPECT_EQ(c.pixel(11, 11), c.pal(14));
  EXPECT_EQ(c.pixel(9, 9), c.pal(1));
}

// The final draw mode is XOR when the caller asks for it or when the template tool is kind 3, and
// copy otherwise.
TEST(RedibujoWGD, FinalModeAndTexts) {
  struct Caso {
    int32_t herramienta;
    bool xor_;
    int modo;
  } casos[] = {{0, false, px::gdi::R2_COPYPEN}, {0, true, px::gdi::R2_XORPEN}, {3, false, px::gdi::R2_XORPEN}};
  for (const Caso& c : casos) {
    Banco_Pagina b;
    b.pagina.Plantilla_Widget.Tipo = c.herramienta;
    b.Redibuja(c.xor_);
    EXPECT_EQ(b.canvas.DrawMode(), c.modo);
  }
  // The texts file is read again when it changed.
  Banco_Pagina b;
  const auto archivo = b.carpeta / "MsgFile.txt";
  b.msgfile.Ruta_MsgFile = archivo;
  // Column 1 of record CO999995 gives text 12 the value "uno".
  b.Escribe("MsgFile.txt", ";[CO999995],1\r\n;12$uno\r\n");
  Registro_Widget r{};
  r.Tipo = W_TITULO, r.SX = 100, r.SY = 30;
  Asigna_Texto(r.NTexto, u"12");
  b.pagina.Lista_Widgets.add(r);
  b.Redibuja();
  // The title draws its text twice, shadow first, so the second font call holds the text.
  ASSERT_EQ(Llamadas_Fuente().size(), 2u);
  EXPECT_EQ(Llamadas_Fuente()[1].texto, u"uno");
  b.Escribe("MsgFile.txt", ";[CO999995],1\r\n;12$otro\r\n");
  // The file time is pushed on 5 seconds so the redraw sees a changed time even when both writes
  // fall within one clock tick.
  std::filesystem::last_write_time(archivo, std::filesystem::last_write_time(archivo) + std::chrono::seconds(5));
  b.Redibuja();
  EXPECT_EQ(Llamadas_Fuente().back().texto, u"otro");
}

// Labels read " W = id " and turn to " ID = id " on Modo_INT pages. At zoom 0.5, two pixels per
// unit, the title at (100, 20) gets its label at (200, 40).
TEST(RedibujoWGD, LabelsOfEveryWidget) {
  Banco_Pagina b;
  b.Agrega(W_TITULO, 100, 20, 50, 20, 0);
  b.Agrega(W_BOTON, 30, 40, 50, 20, 4);
  b.Agrega(0, 1, 2, 3, 4, -7);   // kinds 0 and 12 draw nothing but get their labels
  b.Agrega(12, 1, 2, 3, 4, 9);
  b.Zoom(0.5f);
  b.Redibuja();
  // Every record gets a label, keyed by its index, so all four are here.
  ASSERT_EQ(b.v.labels.size(), 4u);
  EXPECT_EQ(b.v.labels[1].leyenda, u" W = 0 ");
  EXPECT_EQ(b.v.labels[1].izquierda, 200);
  EXPECT_EQ(b.v.labels[1].arriba, 40);
  EXPECT_EQ(b.v.labels[2].leyenda, u" W = 4 ");
  EXPECT_EQ(b.v.labels[3].leyenda, u" W = -7 ");
  b.pagina.Modo_INT = true;
  b.Redibuja();
  EXPECT_EQ(b.v.labels[2].leyenda, u" ID = 4 ");
  // Far positions are held to 16 bits.
  b.pagina.Lista_Widgets[1].X = 2000000000;
  b.Redibuja();
  // Two billion units scaled to pixels don't fit 16 bits, so the label's left comes out as 32767.
  EXPECT_EQ(b.v.labels[1].izquierda, 32767);
}

// Three boxes. Clicking index 2 with no keys selects only it, makes it the reference, and updates
// the panel and the menus once.
TEST(SeleccionWidget, ClickOnAGivenWidget) {
  Banco_Pagina b;
  b.Agrega(W_CAJA_BOTONES, 10, 10, 50, 20);
  b.Agrega(W_CAJA_BOTONES, 100, 10, 50, 20);
  b.Agrega(W_CAJA_BOTONES, 200, 10, 50, 20);
  Selecciona_Widget(b.w, b.v, 0, b.dwg, 2);
  EXPECT_EQ(b.pagina.Seleccion_Widgets.count(), 1);
  EXPECT_EQ(b.pagina.Seleccion_Widgets[1], 2);
  EXPECT_EQ(b.pagina.Widget_Referencia, 2);
  EXPECT_EQ(b.v.panel, u"1 objeto seleccionado");
  EXPECT_EQ(b.v.menus, 1);
  // A second click with no keys adds widget 1 to the selection, and it becomes the reference.
  Selecciona_Widget(b.w, b.v, 0, b.dwg, 1);
  EXPECT_EQ(b.v.panel, u"2 objetos seleccionados");
  EXPECT_EQ(b.pagina.Widget_Referencia, 1);
  // Ctrl on a selected widget: unselected, selection in list order, page redrawn without its handles.
  Selecciona_Widget(b.w, b.v, kShiftCtrl, b.dwg, 2);
  ASSERT_EQ(b.pagina.Seleccion_Widgets.count(), 1);
  EXPECT_EQ(b.pagina.Seleccion_Widgets[1], 1);
  EXPECT_EQ(b.pagina.Lista_Widgets[2].Seleccionado, 0);
  // Widget 2's top-left corner now shows its back colour, with no handle.
  EXPECT_EQ(b.pixel(100, 10), b.pal(14));
  EXPECT_EQ(b.pixel(7, 7), b.pal(15));  // widget 1's handle drawn again by the redraw
  Selecciona_Widget(b.w, b.v, kShiftCtrl, b.dwg, 1);
  // With nothing selected, the panel text is empty.
  EXPECT_EQ(b.v.panel, u"");
  Selecciona_Widget(b.w, b.v, 0, b.dwg, 9);  // no such widget: nothing
  EXPECT_EQ(b.pagina.Seleccion_Widgets.count(), 0);
}

namespace {

// Runs a layout function over widgets (X, SX) and answers the new X values.
template <typename F>
std::vector<int32_t> Disposicion(std::vector<std::pair<int32_t, int32_t>> ws, F&& f, std::vector<int32_t> orden = {}) {
  // Y and SY copy X and SX, so each call runs the horizontal and vertical forms on the same
  // numbers, and the check below compares the two.
  Pagina_Widgets p;
  for (auto [x, sx] : ws) {
    Registro_Widget r{};
    r.X = x, r.SX = sx, r.Y = x, r.SY = sx;
    p.Lista_Widgets.add(r);
  }
  // Without an explicit order, the selection follows list order.
  if (orden.empty())
    for (int32_t i = 1; i <= p.Lista_Widgets.count(); ++i) orden.push_back(i);
  for (int32_t i : orden) p.Seleccion_Widgets.add(i);
  f(p);
  std::vector<int32_t> v;
  for (const auto& r : p.Lista_Widgets) {
    EXPECT_EQ(r.X, r.Y);  // the vertical forms give the same numbers
    v.push_back(r.X);
  }
  return v;
}

}  // namespace

// Alinea_Seleccion modes 1 to 3 are horizontal and 4 to 6 are their vertical forms;
// Espacia_Seleccion and Centra_Seleccion take 1 for horizontal and 2 for vertical.
TEST(DisposicionWidgets, AlignSpaceAndCentre) {
  using V = std::vector<int32_t>;
  auto ambos = [](auto h, auto v) { return [=](Pagina_Widgets& p) { h(p); v(p); }; };
  auto alinea = [&](int16_t m) { return ambos([m](Pagina_Widgets& p) { Alinea_Seleccion(p, m); }, [m](Pagina_Widgets& p) { Alinea_Seleccion(p, static_cast<int16_t>(m + 3)); }); };
  auto espacia = [&](int16_t m, int32_t g) { return ambos([=](Pagina_Widgets& p) { Espacia_Seleccion(p, 1, m, g); }, [=](Pagina_Widgets& p) { Espacia_Seleccion(p, 2, m, g); }); };
  auto centra = [&] { return ambos([](Pagina_Widgets& p) { Centra_Seleccion(p, 1); }, [](Pagina_Widgets& p) { Centra_Seleccion(p, 2); }); };
  // Left align: every widget goes to the smallest X, 10.
  EXPECT_EQ(Disposicion({{40, 5}, {10, 5}, {25, 5}}, alinea(1)), (V{10, 10, 10}));
  // Right align: the right edges meet at 80, the largest X + SX (50 + 30), so the 10-wide widget
  // goes to 70.
  EXPECT_EQ(Disposicion({{40, 10}, {50, 30}}, alinea(3)), (V{70, 50}));
  // Centre align gives X 11 to the two 10-wide widgets and 14 to the 5-wide one, with centres near
  // 16, midway between the outer edges 5 and 26.
  EXPECT_EQ(Disposicion({{5, 10}, {16, 10}, {12, 5}}, alinea(2)), (V{11, 11, 14}));
  EXPECT_EQ(Disposicion({{20000, 5}, {30000, 5}}, alinea(1)), (V{20000, 20000}));
  // Spacing with gap 16. Mode 1 evens the spaces between the outer widgets, so 0 and 50 leave 25
  // for the middle one. Mode 2 adds the gap to the step (16 becomes 32), and mode 3 takes it off
  // (32 becomes 16), never going below 0. Mode 4 leaves no space, so 10-wide widgets sit at 0, 10
  // and 20.
  EXPECT_EQ(Disposicion({{0, 10}, {15, 10}, {50, 10}}, espacia(1, 16)), (V{0, 25, 50}));
  EXPECT_EQ(Disposicion({{0, 10}, {16, 10}, {32, 10}}, espacia(2, 16)), (V{0, 32, 64}));
  EXPECT_EQ(Disposicion({{0, 10}, {32, 10}, {64, 10}}, espacia(3, 16)), (V{0, 16, 32}));
  EXPECT_EQ(Disposicion({{0, 10}, {5, 10}, {10, 10}}, espacia(3, 16)), (V{0, 0, 0}));
  EXPECT_EQ(Disposicion({{0, 10}, {15, 10}, {50, 10}}, espacia(4, 16)), (V{0, 10, 20}));
  // Spacing follows place, not selection order: the widgets at 0 and 1200 stay, and the one at 500
  // moves to 600.
  EXPECT_EQ(Disposicion({{1200, 10}, {0, 10}, {500, 10}}, espacia(1, 16)), (V{1200, 0, 600}));
  // A single widget doesn't move.
  EXPECT_EQ(Disposicion({{7, 10}}, espacia(1, 16)), (V{7}));
  // Centring twice gives the same X, 270, for a 100-wide widget; Y is copied from X so the
  // helper's check holds.
  EXPECT_EQ(Disposicion({{0, 100}}, [](Pagina_Widgets& p) { Centra_Seleccion(p, 1); Centra_Seleccion(p, 1); p.Lista_Widgets[1].Y = p.Lista_Widgets[1].X; }), (V{270}));
  // Right align at the ends of 32 bits: the widget at the most negative X also ends at 2147483600.
  EXPECT_EQ(Disposicion({{2147483600, 100}, {-2147483647 - 1, 100}}, alinea(3)), (V{2147483600, 2147483600}));
  (void)centra;
  // Vertically: one widget 32 high at Y 0 goes to 200.
  Pagina_Widgets p;
  Registro_Widget r{};
  r.SY = 32;
  p.Lista_Widgets.add(r);
  p.Seleccion_Widgets.add(1);
  Centra_Seleccion(p, 2);
  EXPECT_EQ(p.Lista_Widgets[1].Y, 200);
  // Same size: the reference's width, height or both; no reference, no change.
  for (int16_t ref : {0, -1, 3}) {
    Pagina_Widgets q;
    for (int k = 0; k < 2; ++k) {
      Registro_Widget x{};
      x.SX = 10 + k, x.SY = 20 + k;
      q.Lista_Widgets.add(x);
      q.Seleccion_Widgets.add(k + 1);
    }
    q.Widget_Referencia = ref;
    // Mode 3 with reference 0, -1 or 3 (past the two widgets) changes nothing and answers false.
    EXPECT_FALSE(Iguala_Tamano_Seleccion(q, 3));
    EXPECT_EQ(q.Lista_Widgets[2].SX, 11);
  }
  Pagina_Widgets q;
  for (int k = 0; k < 3; ++k) {
    Registro_Widget x{};
    x.SX = 10 + k, x.SY = 20 + k;
    q.Lista_Widgets.add(x);
    q.Seleccion_Widgets.add(k + 1);
  }
  q.Widget_Referencia = 1;
  // Mode 1 copies only the reference's width: widget 3 goes to SX 10 and keeps SY 22.
  EXPECT_TRUE(Iguala_Tamano_Seleccion(q, 1));
  EXPECT_EQ(q.Lista_Widgets[3].SX, 10);
  EXPECT_EQ(q.Lista_Widgets[3].SY, 22);
}

// The aligned page written as a DEF page gives the bytes of the page built
// with the aligned records.
TEST(DisposicionWidgets, AlignedPageWrittenAsDefIsThePageOfTheExpectedRecords) {
  // Three value records with IDs from 1, Y of 20 per ID and widths 31 to 33; only X comes from the
  // argument.
  auto registros = [](std::vector<int32_t> xs) {
    std::vector<Registro_Widget> v;
    int16_t id = 1;
    for (const int32_t x : xs) {
      Registro_Widget r{};
      r.Tipo = W_VALOR, r.ID = id, r.X = x, r.Y = 20 * id, r.SX = 30 + id, r.SY = 16, r.Font = 1, r.Formato = 2;
      r.FormatoEntero = 4, r.Marco = 4, r.BColor = static_cast<int32_t>(px::kPaletaEditor[8]);
      ++id;
      v.push_back(r);
    }
    return v;
  };
  // The folder is named by process, so concurrent runs don't share files.
  const auto carpeta = std::filesystem::temp_directory_path() / ("px15_alinea_def_" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  // Writes the records as a DEF page and answers the file's bytes.
  auto escribe = [&](const char* nombre, std::vector<Registro_Widget> v) {
    Registro_Widget pag{};
    pag.BColor = static_cast<int32_t>(px::kPaletaEditor[1]);
    int32_t n = static_cast<int32_t>(v.size());
    int16_t modelo = 0;
    EXPECT_EQ(Codifica_WGD((carpeta / nombre).c_str(), "DEF", v.data(), &n, &pag, &modelo), 1);
    std::ifstream in(carpeta / nombre, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  Pagina_Widgets p;
  p.Modo_INT = true;
  for (const Registro_Widget& r : registros({40, 10, 25})) p.Lista_Widgets.add(r);
  for (int32_t i = 1; i <= 3; ++i) {
    p.Lista_Widgets[i].Seleccionado = -1;
    p.Seleccion_Widgets.add(i);
  }
  Alinea_Seleccion(p, 1);
  std::vector<Registro_Widget> alineados(p.Lista_Widgets.begin(), p.Lista_Widgets.end());
  const std::string hecho = escribe("010.def", alineados);
  const std::string esperado = escribe("011.def", registros({10, 10, 10}));
  EXPECT_FALSE(hecho.empty());
  // Left-aligning X 40, 10 and 25 must write exactly the bytes of records built at X 10, and must
  // differ from the unaligned page.
  EXPECT_EQ(hecho, esperado);
  EXPECT_NE(hecho, escribe("012.def", registros({40, 10, 25})));
  std::filesystem::remove_all(carpeta);
}

// Stacking moves: direction 1 brings the selection to the front and 2 sends it to the back. Each
// case lists kind, ID, parent and selection for each widget, and whether the move is allowed; for
// example, a title may not go in front of ID 3, and a button may not move without its box.
TEST(OrdenWidgets, StackingRules) {
  struct W {
    int32_t tipo;
    int16_t id, padre;
    bool sel;
  };
  struct Caso {
    const char* nombre;
    std::vector<W> ws;
    int16_t direccion;
    bool permitido;
  } casos[] = {
      {"title to the front over ID 3", {{W_TITULO, 0, 0, true}, {W_VALOR, 3, 0, false}}, 1, false},
      {"value 5 to the back behind a title", {{W_TITULO, 0, 0, false}, {W_VALOR, 5, 0, true}}, 2, false},
      {"highest to the front", {{W_VALOR, 2, 0, false}, {W_VALOR, 4, 0, true}}, 1, true},
      {"2 to the front over 4", {{W_VALOR, 2, 0, true}, {W_VALOR, 4, 0, false}}, 1, false},
      {"titles and statics only", {{W_TITULO, 0, 0, false}, {W_ESTATICO, 0, 0, true}, {W_TITULO, 0, 0, false}}, 1, true},
      {"button with its box", {{W_CAJA_BOTONES, 5, 0, true}, {W_BOTON, 6, 5, true}, {W_VALOR, 1, 0, false}}, 1, true},
      {"button without its box", {{W_CAJA_BOTONES, 5, 0, false}, {W_BOTON, 6, 5, true}}, 1, false},
      {"second button's box behind",
       {{W_CAJA_BOTONES, 5, 0, true}, {W_CAJA_BOTONES, 6, 0, false}, {W_BOTON, 7, 5, true}, {W_BOTON, 8, 6, true}}, 1, false},
  };
  for (const Caso& c : casos) {
    Banco_Pagina b;
    for (const W& x : c.ws) {
      const int32_t i = b.Agrega(x.tipo, 0, 0, 10, 10, x.id);
      b.pagina.Lista_Widgets[i].Padre = x.padre;
      if (x.sel) b.Selecciona({i});
    }
    // The proposal as the command builds it.
    px::List1<Registro_Widget> propuesta;
    // The proposed order for the front is the unselected widgets first, then the selected ones;
    // for the back it is the selected ones first, then the rest.
    for (int pasada = 0; pasada < 2; ++pasada)
      for (const Registro_Widget& r : b.pagina.Lista_Widgets)
        if ((r.Seleccionado != 0) == ((pasada == 1) == (c.direccion == 1))) propuesta.add(r);
    EXPECT_EQ(Autoriza_Movimiento_WGD(b.w, c.direccion, propuesta), c.permitido) << c.nombre;
    // A refused move shows exactly one message box, with style 48 and a prompt that starts with
    // the impossibility line.
    EXPECT_EQ(b.caja.shown.size(), c.permitido ? 0u : 1u) << c.nombre;
    if (!c.permitido && !b.caja.shown.empty()) {
      EXPECT_EQ(b.caja.shown[0].style, 48);
      EXPECT_EQ(b.caja.shown[0].prompt.substr(0, 35), u"Imposible completar la operación:\r\n");
    }
  }
}

}  // namespace test_redibujo

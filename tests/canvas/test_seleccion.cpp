// Selecting by click, Ctrl+click, band and number; drag classification;
// clearing and deleting the selection.
#include <gtest/gtest.h>

#include "Banco_Lienzo.h"
#include "page/Operaciones.h"
#include "render/Dibujo.h"
#include "render/Vista.h"
#include "widgets/Pagina_Widgets.h"

namespace test_seleccion {

using namespace pic;
using namespace pic::prueba;

namespace {

using Lista = std::vector<int32_t>;

// A page of the select tool: the start-up's new page, then the records.
struct Hoja : Banco_Lienzo {
  explicit Hoja(std::initializer_list<Entidad> registros = {}) {
    Nueva_Pantalla(ctx, pan);
    for (const Entidad& e : registros) agrega(e);
    Dibuja_Pantalla(ctx, pan, false);
  }
  std::u16string panel() const { return lado.panel1.empty() ? u"(none)" : lado.panel1.back(); }
  void ctrl_clic(float x, float y) { clic(x, y, kBotonIzquierdo, kControl); }
  // Starts a left drag at (x, y): the move that classifies it.
  void empieza_arrastre(float x, float y, int16_t shift = 0) {
    mueve(x, y, 0, shift);
    ctl.MouseDown(kBotonIzquierdo, shift, x, y);
    mueve(x, y, kBotonIzquierdo, shift);
  }
};

Entidad linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t grupo = 300) {
  return registro(1, {{x0, y0}, {x1, y1}}, grupo);
}

// The two records of a filled cylinder: a square cap and body sharing P0 and P2.
void cilindro_relleno(Banco_Lienzo& b, int32_t x, int32_t y) {
  Entidad tapa = contorno(15, {{x, y}, {x + 40, y}, {x + 40, y + 20}, {x, y + 20}, {x, y}});
  tapa.Puntos[0] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  tapa.Puntos[2] = {static_cast<int16_t>(x + 40), static_cast<int16_t>(y + 40)};
  tapa.Tamano = 1;
  Entidad cuerpo = contorno(15, {{x, y + 20}, {x + 40, y + 20}, {x + 40, y + 40}, {x, y + 40}, {x, y + 20}});
  cuerpo.Puntos[0] = tapa.Puntos[0];
  cuerpo.Puntos[2] = tapa.Puntos[2];
  cuerpo.Tamano = 2;
  b.agrega(tapa);
  b.agrega(cuerpo);
}

// A line, a symbol of three lines (records 2 to 4) and a line.
Hoja con_simbolo() {
  Entidad ultimo = linea(100, 200, 200, 200, 7);
  ultimo.Fin_Grupo = 1;
  return Hoja{linea(10, 20, 200, 20), linea(100, 100, 200, 100, 7), linea(100, 150, 200, 150, 7), ultimo,
                linea(10, 300, 200, 300)};
}

}  // namespace

TEST(Seleccion, ClickPicksTheTopmostAndCtrlToggles) {
  Hoja b{linea(10, 50, 300, 50), linea(10, 100, 300, 100), linea(10, 100, 300, 100)};
  b.clic(150, 100);
  EXPECT_EQ(b.seleccion(), (Lista{3}));
  EXPECT_EQ(b.panel(), u"1 entity selected");
  EXPECT_EQ(b.lado.deshacer, 0);
  EXPECT_EQ(b.lado.propiedades, std::vector<int16_t>{0});
  b.ctrl_clic(150, 50);
  EXPECT_EQ(b.seleccion(), (Lista{1, 3}));
  EXPECT_EQ(b.panel(), u"2 entities selected");
  b.ctrl_clic(150, 100);
  EXPECT_EQ(b.seleccion(), (Lista{1}));
  EXPECT_EQ(b.marcadas(), (Lista{1}));
  EXPECT_EQ(b.raster(), b.referencia());  // the removed handles are gone
  b.ctrl_clic(150, 50);
  EXPECT_EQ(b.seleccion(), Lista{});
  EXPECT_EQ(b.panel(), u"");
  // A click on empty canvas selects nothing.
  b.clic(150, 50);
  b.clic(400, 250);
  EXPECT_EQ(b.seleccion(), Lista{});
}

TEST(Seleccion, HandlesComeBackAfterARedraw) {
  Hoja b{linea(50, 50, 300, 50)};
  b.clic(150, 50);
  const uint32_t azul = 0xD77800;
  EXPECT_EQ(b.pixel(50, 50), azul);
  Dibuja_Pantalla(b.ctx, b.pan, false);
  EXPECT_EQ(b.pixel(50, 50), azul);
  EXPECT_EQ(b.pixel(300, 50), azul);
  EXPECT_EQ(b.pixel(47, 47), 0xFFFFFFu);
  EXPECT_EQ(b.seleccion(), (Lista{1}));
}

TEST(Seleccion, SymbolsActAsOneRun) {
  Hoja b = con_simbolo();
  b.clic(150, 150);
  EXPECT_EQ(b.seleccion(), (Lista{2, 3, 4}));
  EXPECT_EQ(b.marcadas(), (Lista{2, 3, 4}));
  EXPECT_TRUE(b.lado.panel1.empty());  // the status text is left alone
  // A redraw re-marks the run once, from its last member, listing nothing again.
  Dibuja_Pantalla(b.ctx, b.pan, false);
  EXPECT_EQ(b.seleccion(), (Lista{2, 3, 4}));
  EXPECT_EQ(b.principal.marcas.back(), (std::pair<int32_t, bool>{4, true}));
  // Ctrl+click on a selected member removes the whole run.
  b.ctrl_clic(150, 100);
  EXPECT_EQ(b.seleccion(), Lista{});
  EXPECT_EQ(b.marcadas(), Lista{});
  // Ctrl+click on an unselected member adds the whole run.
  b.clic(150, 20);
  b.ctrl_clic(150, 200);
  EXPECT_EQ(b.seleccion(), (Lista{1, 2, 3, 4}));
}

TEST(Seleccion, FilledCylinderCountsOnce) {
  for (const int16_t base : {10000, 0}) {
    Hoja b{linea(300, 300, 400, 300)};
    b.ajustes.base = base;
    cilindro_relleno(b, 100, 100);
    b.clic(120, 130);  // the body
    EXPECT_EQ(b.seleccion(), (Lista{2, 3}));
    EXPECT_EQ(b.panel(), base ? u"1 entity selected" : u"1 entidad seleccionada");
    b.ctrl_clic(350, 300);
    EXPECT_EQ(b.panel(), base ? u"2 entities selected" : u"2 entidades seleccionadas");
    b.ctrl_clic(120, 110);  // the cap takes both records away
    EXPECT_EQ(b.seleccion(), (Lista{1}));
  }
}

// A redraw marks each selected record; the menus and panel 1 end as the
// selection left them, given once per redraw, a cylinder still counted once.
TEST(Seleccion, ARedrawGivesTheMenusAndPanelTheSelectionOnce) {
  Hoja b{linea(300, 300, 400, 300), linea(300, 200, 400, 200)};
  cilindro_relleno(b, 100, 100);
  b.clic(120, 130);
  b.ctrl_clic(350, 300);
  b.ctrl_clic(350, 200);
  ASSERT_EQ(b.seleccion(), (Lista{1, 2, 3, 4}));
  const std::u16string texto = u"3 entities selected";
  ASSERT_EQ(b.panel(), texto);
  for (int k = 0; k < 2; ++k) {
    b.lado.panel1.clear();
    const int menus = b.principal.menus;
    Dibuja_Pantalla(b.ctx, b.pan, false);
    EXPECT_EQ(b.lado.panel1, std::vector<std::u16string>{texto});
    EXPECT_EQ(b.principal.menus, menus + 1);
    EXPECT_EQ(b.seleccion(), (Lista{1, 2, 3, 4}));
  }
}

TEST(Seleccion, ByNumberAndOutOfRange) {
  Hoja b{linea(10, 50, 300, 50), linea(10, 100, 300, 100)};
  b.clic(150, 50);
  b.ctl.Retira_Seleccion();
  b.ctl.Selecciona_Entidad(1, 0, 0, 0, b.pan, 2);
  EXPECT_EQ(b.seleccion(), (Lista{2}));
  EXPECT_EQ(b.panel(), u"1 entity selected");
  for (int32_t n : {-1, 3, 1000}) b.ctl.Selecciona_Entidad(1, 0, 0, 0, b.pan, n);
  EXPECT_EQ(b.seleccion(), (Lista{2}));
}

TEST(Seleccion, DragClassification) {
  {  // Two selected: never a stretch; a press on either moves.
    Hoja b{linea(10, 50, 300, 50), linea(10, 100, 300, 100)};
    b.clic(150, 50);
    b.ctrl_clic(150, 100);
    b.empieza_arrastre(10, 50);
    EXPECT_TRUE(b.edicion.Moviendo_Seleccion);
    EXPECT_FALSE(b.edicion.Estirando_Entidad);
    EXPECT_TRUE(b.edicion.Arrastre_Clasificado);
    EXPECT_EQ(b.edicion.Inicio_Arrastre, (Punto16{10, 50}));
  }
  {  // A selected symbol member moves.
    Hoja b = con_simbolo();
    b.clic(150, 150);
    b.empieza_arrastre(100, 100);
    EXPECT_TRUE(b.edicion.Moviendo_Seleccion);
    EXPECT_FALSE(b.edicion.Estirando_Entidad);
  }
  {  // A handle of the one selected entity stretches, even over another entity.
    Hoja b{linea(10, 50, 300, 50), linea(300, 10, 300, 200)};
    b.clic(150, 50);
    EXPECT_EQ(b.seleccion(), (Lista{1}));
    b.empieza_arrastre(301, 51);
    EXPECT_TRUE(b.edicion.Estirando_Entidad);
    EXPECT_FALSE(b.edicion.Moviendo_Seleccion);
    EXPECT_EQ(b.ctl.estado().Punto_Estirado, 1);
    // The arming move is the first step: the copy's end is at the pointer.
    EXPECT_EQ(b.ctl.estado().Entidad_Estirada.Puntos[1].X, 301);
    // The release ends the drag: the next drag off the selection is a band.
    b.ctl.MouseUp(kBotonIzquierdo, 0, 301, 51);
    EXPECT_FALSE(b.edicion.Estirando_Entidad);
    EXPECT_FALSE(b.edicion.Arrastre_Clasificado);
    EXPECT_FALSE(b.edicion.Conserva_Angulo);
    b.empieza_arrastre(100, 200);
    b.mueve(150, 250, kBotonIzquierdo);
    EXPECT_TRUE(b.edicion.Banda_Activa);
  }
  {  // Off the selection: a dotted band, classified again at each move.
    Hoja b{linea(10, 50, 300, 50)};
    b.clic(150, 50);
    b.empieza_arrastre(100, 200);
    b.mueve(150, 250, kBotonIzquierdo);
    EXPECT_TRUE(b.edicion.Banda_Activa);
    EXPECT_FALSE(b.edicion.Arrastre_Clasificado);
    EXPECT_TRUE(b.edicion.Omite_Flechas_Cursor);
    EXPECT_EQ(b.ctl.estado().Inicio_Tramo_Lienzo, (Punto16{100, 200}));
    EXPECT_EQ(b.ctl.estado().Esquina_Banda, (Punto16{150, 250}));
  }
}

TEST(Seleccion, Band) {
  const auto pagina = [] { return Hoja{linea(20, 20, 100, 20), linea(20, 60, 100, 60), linea(20, 200, 300, 200)}; };
  for (const bool al_reves : {false, true}) {
    Hoja b = pagina();
    if (al_reves) b.arrastra(150, 100, 10, 10);
    else b.arrastra(10, 10, 150, 100);
    EXPECT_EQ(b.seleccion(), (Lista{1, 2}));
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_FALSE(b.edicion.Banda_Activa);
    EXPECT_EQ(b.raster(), b.referencia());  // the band is gone, the handles drawn
  }
  {  // A one-pixel diagonal selects nothing and clears without Ctrl.
    Hoja b = pagina();
    b.clic(50, 20);
    b.arrastra(400, 300, 401, 300);
    EXPECT_EQ(b.seleccion(), Lista{});
  }
  {  // Ctrl adds.
    Hoja b = pagina();
    b.clic(50, 200);
    b.arrastra(10, 10, 150, 30, 2, kControl);
    EXPECT_EQ(b.seleccion(), (Lista{1, 3}));
  }
}

TEST(Seleccion, BandActsOncePerUnit) {
  {  // Ctrl band over an unselected filled cylinder and a selected line.
    Hoja b{linea(20, 20, 60, 20)};
    cilindro_relleno(b, 20, 40);
    b.clic(40, 20);
    b.arrastra(10, 10, 100, 100, 1, kControl);
    EXPECT_EQ(b.seleccion(), (Lista{2, 3}));
    EXPECT_EQ(b.marcadas(), (Lista{2, 3}));
    EXPECT_EQ(b.panel(), u"1 entity selected");
    EXPECT_EQ(b.raster(), b.referencia());  // one redraw at the end: the line's handles gone
  }
  {  // Two members of a symbol: the whole run, once.
    Hoja b = con_simbolo();
    b.arrastra(90, 90, 250, 160);
    EXPECT_EQ(b.seleccion(), (Lista{2, 3, 4}));
  }
}

// A Ctrl band that asks for no redraw (it adds the members of a symbol) draws
// the handles of the units it marked at its end; a plain band on the same page
// draws them as it marks each unit, after clearing the (empty) selection with
// a redraw of the page as it stands: the pictures are the same.
TEST(Seleccion, CtrlBandWithoutRedrawDrawsTheHandlesOfEachUnit) {
  Hoja b = con_simbolo();
  const auto antes = b.raster();
  b.arrastra(90, 90, 250, 160, 1, kControl);
  EXPECT_EQ(b.seleccion(), (Lista{2, 3, 4}));
  EXPECT_NE(b.raster(), antes);

  Hoja r = con_simbolo();
  ASSERT_EQ(r.raster(), antes);
  r.arrastra(90, 90, 250, 160);
  EXPECT_EQ(r.seleccion(), (Lista{2, 3, 4}));
  EXPECT_EQ(b.raster(), r.raster());
}

// A Ctrl band keeps the selection's order as unit-by-unit marking leaves it:
// a symbol added after an own record comes after the entries already there.
TEST(Seleccion, CtrlBandKeepsTheOrderOfTheSelection) {
  Hoja b = con_simbolo();
  b.clic(50, 300);
  ASSERT_EQ(b.seleccion(), Lista{5});
  b.arrastra(5, 5, 250, 250, 1, kControl);
  EXPECT_EQ(b.seleccion(), (Lista{1, 5, 2, 3, 4}));
  EXPECT_EQ(b.raster(), b.referencia());
  b.arrastra(5, 5, 250, 250, 1, kControl);
  EXPECT_EQ(b.seleccion(), Lista{5});
  EXPECT_EQ(b.raster(), b.referencia());
}

TEST(Seleccion, BandOnAnEmptyPageIsOnlyErased) {
  Hoja b;
  b.arrastra(10, 10, 150, 100, 3);
  EXPECT_FALSE(b.edicion.Banda_Activa);
  EXPECT_EQ(b.raster(), b.referencia());
  EXPECT_EQ(b.lado.deshacer, 0);
}

TEST(Seleccion, ClearingAndDeleting) {
  {  // Clearing nothing redraws and leaves panel 1 alone.
    Hoja b{linea(10, 50, 300, 50)};
    const int menus = b.principal.menus;
    b.ctl.Retira_Seleccion();
    EXPECT_TRUE(b.lado.panel1.empty());
    EXPECT_EQ(b.principal.menus, menus + 1);
    EXPECT_EQ(b.raster(), b.referencia());
  }
  {  // Deleting a symbol member takes the run; a filled cylinder both records.
    Hoja b = con_simbolo();
    cilindro_relleno(b, 300, 100);
    b.clic(150, 200);
    b.ctrl_clic(320, 130);
    b.ctl.Borra_Seleccion();
    ASSERT_EQ(b.modelo.Lista_Entidades.count(), 2);
    EXPECT_EQ(b.modelo.Lista_Entidades[2].Puntos[0].Y, 300);
    EXPECT_EQ(b.seleccion(), Lista{});
    EXPECT_EQ(b.panel(), u"");
    EXPECT_EQ(b.principal.guardado, -1);
    EXPECT_EQ(b.lado.deshacer, 1);
    EXPECT_EQ(b.lado.propiedades.back(), 0);
    EXPECT_EQ(b.raster(), b.referencia());
  }
}

TEST(Seleccion, ClearingTheWidgetCanvas) {
  Hoja b;
  px::gdi::Canvas dwg{641, 433};
  Lienzo l{dwg, Clase_Lienzo::PicDWG};
  Pagina_Widgets widgets;
  b.ctl.Pon_Widgets(&widgets);
  b.ctx.Lienzo_Activo = &l;
  b.estado.rejilla = true;
  b.ctl.Retira_Seleccion();  // nothing selected: only the grid dots
  px::gdi::Canvas solo{641, 433};
  Lienzo ls{solo, Clase_Lienzo::PicDWG};
  Dibuja_Rejilla(b.ctx, ls);
  EXPECT_EQ(Banco_Lienzo::pixeles(dwg), Banco_Lienzo::pixeles(solo));

  widgets.Lista_Widgets.resize(2);
  widgets.Lista_Widgets[2].Seleccionado = -1;
  widgets.Seleccion_Widgets.add(2);
  b.ctl.Retira_Seleccion();
  EXPECT_EQ(widgets.Lista_Widgets[2].Seleccionado, 0);
  EXPECT_EQ(widgets.Seleccion_Widgets.count(), 0);
  EXPECT_EQ(b.panel(), u"");
}

}  // namespace test_seleccion

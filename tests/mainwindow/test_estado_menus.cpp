// The menu state of the active canvas, the toolbar and panel commands and the
// menu tree's own consistency.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "mainwindow/Estado_Menus.h"
#include "mainwindow/Leyendas_Principal.h"
#include "mainwindow/Tabla_Menus.h"
#include "gdi/Canvas.h"
#include "page/Modelo_Pagina.h"
#include "render/Estado_Vista.h"
#include "render/Lienzo.h"
#include "widgets/Pagina_Widgets.h"

namespace pic::test_estado_menus {
namespace {

// Members initialise in declaration order, so `datos` is built last and holds the view, model and
// widget state declared before it. Each test builds its own `Banco`, so cases start from empty
// lists.
struct Banco {
  px::gdi::Canvas pan{641, 336}, dwg{641, 433};
  Lienzo PicPAN{pan, Clase_Lienzo::PicPAN}, PicDWG{dwg, Clase_Lienzo::PicDWG};
  Estado_Vista vista;
  Modelo_Pagina modelo;
  Pagina_Widgets widgets;
  Datos_Menus datos{vista, modelo, widgets};

  // Entities given as (type, group); `sel` lists the selected ones (1-based).
  void entidades(std::initializer_list<std::pair<int16_t, int16_t>> es, std::initializer_list<int32_t> sel) {
    for (auto [tipo, grupo] : es) {
      Entidad e;
      e.Tipo = tipo;
      e.Grupo = grupo;
      modelo.Lista_Entidades.add(e);
    }
    for (int32_t i : sel) modelo.Seleccion_Entidades.add(i);
  }
  // Adds `n` blank widgets and selects the first `seleccionados` of them by 1-based index. For
  // example, (3, 2) selects widgets 1 and 2.
  void widgets_n(int32_t n, int32_t seleccionados) {
    for (int32_t i = 0; i < n; ++i) widgets.Lista_Widgets.add(Registro_Widget{});
    for (int32_t i = 1; i <= seleccionados; ++i) widgets.Seleccion_Widgets.add(i);
  }
  // The items come back in a map keyed by name. An item listed twice fails the test, since the
  // later entry would silently hide the earlier one in the map.
  std::map<std::string, bool> estados(const Lienzo* l) {
    std::map<std::string, bool> m;
    for (const Estado_Item& e : Calcula_Menus(l, datos).items) {
      EXPECT_FALSE(m.count(std::string(e.item))) << e.item << " set twice";
      m[std::string(e.item)] = e.habilitado;
    }
    return m;
  }
};

constexpr int16_t LINEA = px15::Tipo_Entidad::Linea, TEXTO = px15::Tipo_Entidad::Texto;

// Expected states: "item=1" enabled, "item=0" disabled, "item=-" left alone.
using Esperado = std::vector<std::pair<std::string, char>>;

// '-' requires that the item has no entry at all. Any other value requires an entry equal to `v ==
// '1'`. The `ASSERT_NE` returns only from this helper, so later items and cases still run.
void comprueba(const std::map<std::string, bool>& m, const Esperado& e, const std::string& caso) {
  for (const auto& [item, v] : e) {
    auto it = m.find(item);
    if (v == '-') {
      EXPECT_EQ(it, m.end()) << caso << ": " << item << " must be left alone";
    } else {
      ASSERT_NE(it, m.end()) << caso << ": " << item << " not set";
      EXPECT_EQ(it->second, v == '1') << caso << ": " << item;
    }
  }
}

// The case names call group 300 the page's own entities and groups 5 and 7 symbol members. Rotate
// and scale need at least one own non-text entity in the selection. Flip and cut need any
// selection. Front/back need a selection smaller than the list.
TEST(ActualizaMenus, PageCanvasSelectionDecidesRotateScaleAndFlip) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int16_t, int16_t>> entidades;
    std::vector<int32_t> sel;
    Esperado esperado;
  };
  const std::vector<Caso> casos = {
      {"only texts", {{TEXTO, 300}, {TEXTO, 300}}, {1, 2},
       {{"mnuExpandir", '0'}, {"mnuContraer", '0'}, {"mnu180", '0'}, {"mnuHorario", '0'}, {"mnuAntihorario", '0'},
        {"mnuPersonalizado", '0'}, {"mnuVoltearH", '1'}, {"mnuVoltearV", '1'}, {"mnuCortar", '1'},
        {"mnuFrente", '1'}}},
      {"only symbol members", {{LINEA, 7}, {LINEA, 7}}, {1, 2},
       {{"mnuExpandir", '0'}, {"mnu180", '0'}, {"mnuPersonalizado", '0'}, {"mnuVoltearH", '1'}, {"mnuVoltearV", '1'}}},
      {"a text and a line", {{TEXTO, 300}, {LINEA, 300}}, {1, 2},
       {{"mnuExpandir", '1'}, {"mnuContraer", '1'}, {"mnu180", '1'}, {"mnuHorario", '1'}, {"mnuAntihorario", '1'},
        {"mnuPersonalizado", '1'}, {"mnuVoltearH", '1'}}},
      {"a symbol text and an own text", {{TEXTO, 5}, {TEXTO, 300}}, {1, 2}, {{"mnu180", '0'}}},
      {"a symbol line and an own text", {{LINEA, 5}, {TEXTO, 300}}, {1, 2}, {{"mnu180", '1'}}},
      {"nothing selected", {{LINEA, 300}}, {},
       {{"mnuCortar", '0'}, {"mnuCopiar", '0'}, {"mnuBorrarSel", '0'}, {"mnuVoltearH", '0'}, {"mnu180", '0'},
        {"mnuFrente", '0'}, {"mnuSeleccionar", '1'}, {"mnuBorrarTodo", '1'}}},
      {"one entity selected", {{LINEA, 300}}, {1}, {{"mnuFrente", '0'}, {"mnuFondo", '0'}, {"mnuCortar", '1'}}},
      {"empty page", {}, {}, {{"mnuSeleccionar", '0'}, {"mnuBorrarTodo", '0'}}},
  };
  for (const Caso& c : casos) {
    Banco b;
    // Entities are added one at a time with empty selections, then the case's indices are added.
    // The result is the same as one `entidades` call.
    for (auto [t, g] : c.entidades) b.entidades({{t, g}}, {});
    for (int32_t i : c.sel) b.modelo.Seleccion_Entidades.add(i);
    comprueba(b.estados(&b.PicPAN), c.esperado, c.nombre);
  }
}

// All three lines are selected, so any layout item still on would come from the canvas class
// rather than the selection.
TEST(ActualizaMenus, PageCanvasTurnsOffEveryLayoutItemAndOwnsTheDrawingAids) {
  Banco b;
  b.entidades({{LINEA, 300}, {LINEA, 300}, {LINEA, 300}}, {1, 2, 3});
  const auto m = b.estados(&b.PicPAN);
  for (const char* i : {"mnuIzquierda", "mnuCentro", "mnuDerecha", "mnuSuperior", "mnuMedio", "mnuInferior",
                        "mnuAlRejilla", "mnuAncho", "mnuAlto", "mnuAmbos", "mnuAjRejilla", "mnuEHIgualar",
                        "mnuEHAumentar", "mnuEHDisminuir", "mnuEHQuitar", "mnuEVIgualar", "mnuEVAumentar",
                        "mnuEVDisminuir", "mnuEVQuitar", "mnuHorizontalmente", "mnuVerticalmente"})
    comprueba(m, {{i, '0'}}, "page canvas");
  // Undo, redo, grid and forced coordinates must be absent from the page canvas's state, because
  // other code sets them.
  comprueba(m, {{"mnuInteliSel", '1'}, {"mnuIDWidget", '0'}, {"mnuDeshacer", '-'}, {"mnuRehacer", '-'},
                {"mnuRejilla", '-'}, {"mnuForzCoor", '-'}},
            "page canvas");
}

// Each case gives `n` widgets with the first `s` selected, the grid-panel flag and the widget
// clipboard count. Equal spacing needs three selected (2 gives '0', 3 gives '1'). Grid alignment
// needs a selection and the grid panel on. Front/back need more than one widget.
TEST(ActualizaMenus, WidgetCanvasByCountsAndGridPanel) {
  struct Caso {
    const char* nombre;
    int32_t n, s;
    bool rejilla;
    int32_t portapapeles;
    Esperado esperado;
  };
  const std::vector<Caso> casos = {
      {"2 selected", 3, 2, false, 0,
       {{"mnuIzquierda", '1'}, {"mnuInferior", '1'}, {"mnuAmbos", '1'}, {"mnuEVQuitar", '1'},
        {"mnuEHIgualar", '0'}, {"mnuEVIgualar", '0'}, {"mnuHorizontalmente", '1'}}},
      {"3 selected", 3, 3, false, 0, {{"mnuEHIgualar", '1'}, {"mnuEVIgualar", '1'}}},
      {"1 selected, grid panel off", 2, 1, false, 0,
       {{"mnuAlRejilla", '0'}, {"mnuAjRejilla", '0'}, {"mnuIzquierda", '0'}, {"mnuVerticalmente", '1'}}},
      {"1 selected, grid panel on", 2, 1, true, 0, {{"mnuAlRejilla", '1'}, {"mnuAjRejilla", '1'}}},
      {"none selected, grid panel on", 2, 0, true, 0,
       {{"mnuAlRejilla", '0'}, {"mnuHorizontalmente", '0'}, {"mnuCortar", '0'}}},
      {"1 widget selected", 1, 1, false, 0,
       {{"mnuFrente", '0'}, {"mnuFondo", '0'}, {"mnuCortar", '1'}, {"mnuBorrarSel", '1'}}},
      {"2 widgets, 1 selected", 2, 1, false, 0, {{"mnuFrente", '1'}, {"mnuFondo", '1'}}},
      {"widget buffer holds one", 0, 0, false, 1,
       {{"mnuPegar", '1'}, {"mnuSeleccionar", '0'}, {"mnuBorrarTodo", '0'}}},
      {"drawing aids and untouched items", 1, 0, false, 0,
       {{"mnuIDWidget", '1'}, {"mnuInteliSel", '0'}, {"mnuPegar", '0'}, {"mnuSeleccionar", '1'},
        {"mnuExpandir", '-'}, {"mnu180", '-'}, {"mnuPersonalizado", '-'}, {"mnuVoltearH", '-'},
        {"mnuDeshacer", '-'}, {"mnuRehacer", '-'}}},
  };
  for (const Caso& c : casos) {
    Banco b;
    b.widgets_n(c.n, c.s);
    b.datos.Rejilla_Habilitada = c.rejilla;
    b.datos.Portapapeles_Widgets = c.portapapeles;
    comprueba(b.estados(&b.PicDWG), c.esperado, c.nombre);
  }
}

// Paste reads only the buffer of the canvas it is asked about. The page canvas ignores 5 widgets
// held, and the drawing canvas ignores 2 entities held.
TEST(ActualizaMenus, PasteFollowsTheBufferOfTheCanvas) {
  Banco b;
  b.datos.Portapapeles_Entidades = 0;
  b.datos.Portapapeles_Widgets = 5;
  comprueba(b.estados(&b.PicPAN), {{"mnuPegar", '0'}}, "entities buffer empty");
  b.datos.Portapapeles_Entidades = 2;
  b.datos.Portapapeles_Widgets = 0;
  comprueba(b.estados(&b.PicPAN), {{"mnuPegar", '1'}}, "entities buffer full");
  comprueba(b.estados(&b.PicDWG), {{"mnuPegar", '0'}}, "widget buffer empty");
}

TEST(ActualizaMenus, ZoomLevelsOnEitherCanvas) {
  struct Caso {
    int16_t nivel;
    Esperado esperado;
    std::u16string etiqueta;
  };
  const std::vector<Caso> casos = {
      {1, {{"mnuZoomMas", '1'}, {"MnuZoomMenos", '0'}}, u"x1"},
      {2, {{"mnuZoomMas", '1'}, {"MnuZoomMenos", '1'}}, u"x2"},
      {4, {{"mnuZoomMas", '0'}, {"MnuZoomMenos", '-'}}, u"x4"},
  };
  // Both canvases must give the same zoom items and a label of "x" plus the level. At level 4,
  // zoom-out is left alone.
  for (const Caso& c : casos) {
    Banco b;
    b.vista.Nivel_Zoom = c.nivel;
    for (const Lienzo* l : {&b.PicPAN, &b.PicDWG}) {
      comprueba(b.estados(l), c.esperado, "zoom " + std::to_string(c.nivel));
      EXPECT_EQ(Calcula_Menus(l, b.datos).lblZoom, c.etiqueta);
    }
  }
  // A canvas of any other class gets just the two zoom entries. A null canvas gets no items and an
  // empty label.
  Banco b;
  px::gdi::Canvas otro(10, 10);
  Lienzo ajeno{otro, Clase_Lienzo::Otro};
  const auto m = b.estados(&ajeno);
  EXPECT_EQ(m.size(), 2u) << "another canvas gets only the zoom items";
  EXPECT_TRUE(Calcula_Menus(nullptr, b.datos).items.empty());
  EXPECT_TRUE(Calcula_Menus(nullptr, b.datos).lblZoom.empty());
}

TEST(ActualizaMenus, ASelectionIndexOutsideTheListIsSkipped) {
  Banco b;
  // Index 7 points past the single text entity. It is skipped, so the result is that of selecting
  // the text alone: rotate off, cut on.
  b.entidades({{TEXTO, 300}}, {1, 7});
  comprueba(b.estados(&b.PicPAN), {{"mnu180", '0'}, {"mnuCortar", '1'}}, "stale index");
}

TEST(TablaMenus, TreeIsConsistent) {
  std::set<std::string_view> vistos;
  for (const Item_Menu& i : Tabla_Menus()) {
    // The set only holds items already seen, so a parent must come before its children in the
    // table, not merely exist.
    EXPECT_TRUE(vistos.insert(i.nombre).second) << i.nombre << " twice";
    if (!i.padre.empty()) {
      EXPECT_TRUE(vistos.count(i.padre)) << i.nombre << " hangs under an unknown item";
    }
    if (i.separador()) {
      EXPECT_EQ(i.texto, 0) << i.nombre;
    }
  }
  EXPECT_EQ(Claves_Iconos_Menu().size(), 49u);
  // Every state the menu state sets, every popup twin and every button
  // command names an item of the tree.
  Banco b;
  b.entidades({{LINEA, 300}}, {1});
  b.widgets_n(1, 1);
  for (const Lienzo* l : {&b.PicPAN, &b.PicDWG})
    for (const Estado_Item& e : Calcula_Menus(l, b.datos).items) EXPECT_TRUE(Busca_Item_Menu(e.item)) << e.item;
  for (const Gemelos_Item& g : Tabla_Gemelos()) {
    EXPECT_TRUE(Busca_Item_Menu(g.item)) << g.item;
    EXPECT_TRUE(Busca_Item_Menu(g.emergente)) << g.emergente;
  }
  for (const Boton_Barra& bb : Tabla_Botones_Barra()) EXPECT_TRUE(Busca_Item_Menu(bb.comando)) << bb.comando;
}

TEST(Leyendas, UntitledCaptionsAndCharacterSets) {
  // The document key is matched regardless of case ("pan", "PAN", "def"). Language base 0 gives
  // Spanish and 10000 English. An unknown key or an empty one leaves nothing after the separator.
  EXPECT_EQ(Texto_Titulo_Ventana(u"pan", u"PICTARO 15", 10000), u"PICTARO 15 -- Unnamed Page");
  EXPECT_EQ(Texto_Titulo_Ventana(u"PAN", u"PICTARO 15", 0), u"PICTARO 15 -- Página sin nombre");
  EXPECT_EQ(Texto_Titulo_Ventana(u"Sim", u"PICTARO 15", 10000), u"PICTARO 15 -- Unnamed Symbol");
  EXPECT_EQ(Texto_Titulo_Ventana(u"WGD", u"PICTARO 15", 10000), u"PICTARO 15 -- Unnamed WGD page");
  EXPECT_EQ(Texto_Titulo_Ventana(u"def", u"PICTARO 15", 10000), u"PICTARO 15 -- Unnamed DEF page");
  EXPECT_EQ(Texto_Titulo_Ventana(u"DXF", u"PICTARO 15", 10000), u"PICTARO 15 -- ");
  EXPECT_EQ(Texto_Titulo_Ventana(u"", u"PICTARO 15", 10000), u"PICTARO 15 -- ");
  // Only code pages 936 and 1251 map to a non-zero value. 1252 and 0 both give 0.
  EXPECT_EQ(Juego_Caracteres(936), 134);
  EXPECT_EQ(Juego_Caracteres(1251), 204);
  EXPECT_EQ(Juego_Caracteres(1252), 0);
  EXPECT_EQ(Juego_Caracteres(0), 0);
}

}  // namespace
}  // namespace pic::test_estado_menus

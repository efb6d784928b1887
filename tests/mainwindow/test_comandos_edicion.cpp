// The arrangement, selection, transform and view commands run through the
// command table on fresh applications.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "SysString.h"
#include "mainwindow/Comandos_Edicion.h"
#include "mainwindow/Estado_Menus.h"
#include "mainwindow/Modelo_Widgets.h"
#include "page/Operaciones.h"
#include "sysstr.h"

namespace pic::test_comandos_edicion {
namespace {

using prueba::Banco;

// A page of lines at heights 1..n (entity i at height i, with text "e<i>"),
// the undo base taken after them.
struct Banco_Pagina : Banco {
  // The application the base bench creates; every helper below reads and changes this one object,
  // so one bench is one fresh program state.
  Aplicacion& a;
  // Builds a page of `n` horizontal lines whose Y is their original position, so reading the Y
  // values back in list order gives the permutation a command applied.
  explicit Banco_Pagina(int n) : a(Crea()) {
    a.Ruta_Documento = u"PAN";
    a.Activa_Lienzo(Clase_Lienzo::PicPAN);
    Nueva_Pantalla(a.ctx(), a.PicPAN);
    for (int16_t y = 1; y <= n; ++y) {
      // The drawing slot is reset and reinitialised from the page record before each line, so one
      // line's values never carry over to the next.
      Entidad& e = a.edicion.Entidad_Dibujo;
      e = Entidad();
      Inicia_Entidad(e, a.modelo.Registro_Pagina_PAN);
      e.Tipo = 1;
      e.Puntos[0] = {10, y};
      e.Puntos[1] = {100, y};
      // The text names the line by its height, for example y = 3 gives "e3"; the stacking test
      // later checks that each text still matches its line after a reorder.
      e.pon_texto(u"e" + std::u16string(1, static_cast<char16_t>(u'0' + y)));
      // Each call appends one line; the tests then treat list index i as the line at height i,
      // starting from 1.
      Agrega_Entidad(a.modelo, a.edicion, &ventana);
    }
    // Taking the undo base after the lines means one undo after a command returns exactly to this
    // page, and the undo switch then goes off again.
    a.Guarda_Deshacer(true, true);  // the page as opened
    // Starting saved lets a test see whether a command counts as an edit by the flag turning
    // false.
    a.Documento_Guardado(true);
    // Setup itself records neighbour calls; clearing them leaves only the calls the command under
    // test makes.
    vecinos.llamadas.clear();
  }
  std::vector<int16_t> Orden() const {
    std::vector<int16_t> r;
    for (const auto& e : a.modelo.Lista_Entidades) r.push_back(e.Puntos[0].Y);
    return r;
  }
  std::vector<int32_t> Seleccion() const {
    return {a.modelo.Seleccion_Entidades.begin(), a.modelo.Seleccion_Entidades.end()};
  }
  // Selects the given list indices in the given order; the -1 mark and the selection list are both
  // set because commands may read either one.
  void Marca(std::vector<int32_t> orden_seleccion) {
    for (int32_t i : orden_seleccion) {
      a.modelo.Lista_Entidades[i].Seleccionada = -1;
      a.modelo.Seleccion_Entidades.add(i);
    }
  }
};

// A WGD page of widgets (kind, ID), the undo base taken after them.
struct Banco_Widgets : Banco {
  Aplicacion& a;
  // Builds a WGD page from (kind, ID) pairs through the shared widget template, then takes the
  // undo base and the saved flag as the page bench does.
  explicit Banco_Widgets(std::vector<std::pair<int32_t, int16_t>> lista) : a(Crea()) {
    a.Ruta_Documento = u"WGD";
    a.Activa_Lienzo(Clase_Lienzo::PicDWG);
    Prepara_Lienzo_WGD(a.widgets, a.Base_Idioma, "WGD");
    for (auto [tipo, id] : lista) {
      Registro_Widget& t = a.widgets.Plantilla_Widget;
      // The template's kind is saved and restored around each add, so a test that later reads the
      // template sees its kind unchanged.
      const int32_t previo = t.Tipo;
      t.Tipo = tipo;
      t.ID = id;
      Asigna_Texto(t.Texto, u"w");
      Anade_Widget(a.widgets);
      t.Tipo = previo;
    }
    a.Guarda_Deshacer(true, true);  // the page as opened
    a.Documento_Guardado(true);
    vecinos.llamadas.clear();
  }
  // The tests index widgets from 1, as in the list.
  Registro_Widget& W(int32_t i) { return a.widgets.Lista_Widgets[i]; }
  std::vector<int16_t> Ids() const {
    std::vector<int16_t> r;
    for (const auto& w : a.widgets.Lista_Widgets) r.push_back(w.ID);
    return r;
  }
  // Marks widgets selected both by flag and in the selection list, in the order given.
  void Marca(std::vector<int32_t> sel) {
    for (int32_t i : sel) {
      W(i).Seleccionado = -1;
      a.widgets.Seleccion_Widgets.add(i);
    }
  }
};

// Selecting {2, 5} or {5, 2} gives the same result: the selected lines keep their list order
// whichever was picked first, going to positions 1 and 2 for the back or 5 and 6 for the front of
// six.
TEST(Apilado, EntitiesToBackAndFrontWhicheverWasSelectedFirst) {
  struct Caso {
    const char* orden;
    bool frente;
    std::vector<int32_t> seleccion;
    std::vector<int16_t> esperado;
  };
  const Caso casos[] = {
      {"mnuFondo", false, {2, 5}, {2, 5, 1, 3, 4, 6}},
      {"mnuFondo", false, {5, 2}, {2, 5, 1, 3, 4, 6}},
      {"mnuFrente", true, {2, 5}, {1, 3, 4, 6, 2, 5}},
      {"mnuEPFrente", true, {5, 2}, {1, 3, 4, 6, 2, 5}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orden);
    // The live string count is taken outside the bench's scope, so the check after it shows that
    // the reorder and the undo freed every string they made.
    const uint32_t antes = sysstr_live_count();
    {
      Banco_Pagina p(6);
      const auto ayudas = p.a.modelo.Puntos_Ayuda;
      p.Marca(c.seleccion);
      EXPECT_TRUE(p.a.Comandos.Ejecuta(c.orden));
      EXPECT_EQ(p.Orden(), c.esperado);
      EXPECT_EQ(p.Seleccion(), c.frente ? (std::vector<int32_t>{5, 6}) : (std::vector<int32_t>{1, 2}));
      for (const auto& e : p.a.modelo.Lista_Entidades)
        EXPECT_EQ(px::sysstr_text(e.Texto), u"e" + std::u16string(1, static_cast<char16_t>(u'0' + e.Puntos[0].Y)));
      EXPECT_EQ(p.a.modelo.Puntos_Ayuda, ayudas);
      EXPECT_FALSE(p.a.Documento_Guardado());
      // The first neighbour call shows the command ends any pending drawing before it reorders.
      EXPECT_EQ(p.vecinos.llamadas.front(), "Cancela_Dibujo_Pendiente");
      // One snapshot: one undo gives the old order back and nothing more is left.
      p.a.Deshacer_cambio();
      EXPECT_EQ(p.Orden(), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
      EXPECT_FALSE(p.a.Deshacer_Habilitado());
    }
    EXPECT_EQ(sysstr_live_count(), antes);
  }
}

// Type 15 with size 1 and 2 marks the two records of one filled cylinder; after either move they
// must stay adjacent with the size-1 part first, at positions 1 and 2 for the back and 4 and 5 for
// the front of five.
TEST(Apilado, AFilledCylinderStaysOnePair) {
  for (const char* orden : {"mnuFondo", "mnuFrente"}) {
    SCOPED_TRACE(orden);
    Banco_Pagina p(5);
    // Records 3 and 4 are the two parts of one filled cylinder, selected together.
    for (int16_t k : {3, 4}) {
      p.a.modelo.Lista_Entidades[k].Tipo = 15;
      p.a.modelo.Lista_Entidades[k].Tamano = static_cast<int16_t>(k - 2);
    }
    p.Marca({3, 4});
    p.a.Comandos.Ejecuta(orden);
    const bool fondo = std::string(orden) == "mnuFondo";
    EXPECT_EQ(p.Orden(), fondo ? (std::vector<int16_t>{3, 4, 1, 2, 5}) : (std::vector<int16_t>{1, 2, 5, 3, 4}));
    const int32_t primera = fondo ? 1 : 4;
    EXPECT_EQ(p.a.modelo.Lista_Entidades[primera].Tamano, 1);
    EXPECT_EQ(p.a.modelo.Lista_Entidades[primera + 1].Tamano, 2);
  }
}

// Even with no selection, the command takes an undo snapshot and clears the saved flag.
TEST(Apilado, NothingSelectedKeepsTheOrderButIsAnEdit) {
  Banco_Pagina p(3);
  p.a.Comandos.Ejecuta("mnuFrente");
  EXPECT_EQ(p.Orden(), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_TRUE(p.a.Deshacer_Habilitado());
  EXPECT_FALSE(p.a.Documento_Guardado());
}

// The neighbour stub either accepts or refuses each proposed widget order; each proposal is
// recorded as a pair of a number and the ID list it would give.
TEST(Apilado, WidgetsGoThroughTheStackingCheck) {
  for (bool autoriza : {false, true}) {
    SCOPED_TRACE(autoriza);
    Banco_Widgets w({{W_VALOR, 1}, {W_VALOR, 2}, {W_VALOR, 3}, {W_VALOR, 4}});
    w.vecinos.autoriza = autoriza;
    w.Marca({3, 2});
    w.a.Comandos.Ejecuta("mnuFrente");
    w.a.Comandos.Ejecuta("mnuFondo");
    if (!autoriza) {
      ASSERT_EQ(w.vecinos.propuestas.size(), 2u);
      // Refused, both moves start from 1,2,3,4: the front sends 2 and 3 to the end (1,4,2,3) and
      // the back brings them first (2,3,1,4).
      EXPECT_EQ(w.vecinos.propuestas[0], (std::pair<int16_t, std::vector<int16_t>>{1, {1, 4, 2, 3}}));
      EXPECT_EQ(w.vecinos.propuestas[1], (std::pair<int16_t, std::vector<int16_t>>{2, {2, 3, 1, 4}}));
      // A refused order leaves the IDs, the undo switch, the saved flag and the canvas untouched,
      // with no WGD redraw.
      EXPECT_EQ(w.Ids(), (std::vector<int16_t>{1, 2, 3, 4}));
      EXPECT_FALSE(w.a.Deshacer_Habilitado());
      EXPECT_TRUE(w.a.Documento_Guardado());
      for (const auto& l : w.vecinos.llamadas) EXPECT_EQ(l.rfind("Dibuja_WGD", 0), std::string::npos);
    } else {
      // Front then back: the selection ends first.
      EXPECT_EQ(w.vecinos.propuestas.back(), (std::pair<int16_t, std::vector<int16_t>>{2, {2, 3, 1, 4}}));
      // Accepted, the back move starts from the front move's 1,4,2,3 and gives 2,3,1,4, with the
      // selection following the widgets to indices 1 and 2; one undo returns to the front move's
      // order.
      EXPECT_EQ(w.Ids(), (std::vector<int16_t>{2, 3, 1, 4}));
      EXPECT_EQ(std::vector<int32_t>(w.a.widgets.Seleccion_Widgets.begin(), w.a.widgets.Seleccion_Widgets.end()),
                (std::vector<int32_t>{1, 2}));
      EXPECT_FALSE(w.a.Documento_Guardado());
      w.a.Deshacer_cambio();
      EXPECT_EQ(w.Ids(), (std::vector<int16_t>{1, 4, 2, 3}));
      EXPECT_EQ(px::sysstr_text(w.W(1).Texto), u"w");
    }
  }
}

TEST(Rejilla, FitAndAlignOnTheWidgetCanvas) {
  struct Caso {
    const char* orden;
    int32_t x, sx, nx, nsx;
  };
  // With a grid of 16, align moves only the position and halves go to the even multiple: 24/16 =
  // 1.5 gives 32, 8/16 = 0.5 gives 0, 40/16 = 2.5 gives 32; fit changes the size as well.
  const Caso casos[] = {
      {"mnuAjRejilla", 23, 40, 16, 49},
      {"mnuAlRejilla", 24, 40, 32, 40},
      {"mnuAlRejilla", 8, 40, 0, 40},
      {"mnuAlRejilla", 40, 7, 32, 7},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.orden) + " " + std::to_string(c.x));
    Banco_Widgets w({{W_VALOR, 1}, {W_VALOR, 2}});
    w.a.Tamano_Rejilla = 16;
    // Both coordinates and both sizes are set alike so one expected value covers X and Y, and
    // width and height.
    w.W(2).X = w.W(2).Y = c.x;
    w.W(2).SX = w.W(2).SY = c.sx;
    w.W(1).X = 5;
    // A fresh undo base after the manual changes makes the single undo below return to these
    // values.
    w.a.Guarda_Deshacer(true, true);
    w.Marca({2});
    w.a.Comandos.Ejecuta(c.orden);
    EXPECT_EQ(w.W(2).X, c.nx);
    EXPECT_EQ(w.W(2).Y, c.nx);
    EXPECT_EQ(w.W(2).SX, c.nsx);
    EXPECT_EQ(w.W(2).SY, c.nsx);
    EXPECT_EQ(w.W(1).X, 5);  // not selected
    EXPECT_FALSE(w.a.Documento_Guardado());
    // Exactly a widget redraw and a property refresh: fitting to the grid does not end a pending
    // drawing.
    EXPECT_EQ(w.vecinos.llamadas, (std::vector<std::string>{"Dibuja_WGD(0)", "Gestiona_Propiedades_WGT"}));
    w.a.Deshacer_cambio();
    EXPECT_FALSE(w.a.Deshacer_Habilitado());
    EXPECT_EQ(w.W(2).X, c.x);
  }
}

TEST(Rejilla, GridClampedOverflowRefusedAndPageCanvasUntouched) {
  {
    Banco_Widgets w({{W_VALOR, 1}});
    // Grid 1 is treated as 2, so X = 7 gives 3.5 cells, rounded to 4, which is 8.
    w.a.Tamano_Rejilla = 1;  // used as 2
    w.W(1).X = 7;
    w.Marca({1});
    w.a.Comandos.Ejecuta("mnuAlRejilla");
    EXPECT_EQ(w.W(1).X, 8);  // 3.5 to 4
  }
  {
    Banco_Widgets w({{W_VALOR, 1}, {W_VALOR, 2}});
    w.a.Tamano_Rejilla = 16;
    w.W(1).X = 23;
    // A widget near the coordinate limit makes fitting overflow; the whole command is refused, so
    // the other selected widget at 23 does not move either, and no undo step or unsaved mark is
    // left.
    w.W(2).X = 32760;
    w.W(2).SX = 40;
    w.Marca({1, 2});
    w.a.Comandos.Ejecuta("mnuAjRejilla");
    EXPECT_EQ(w.W(1).X, 23);
    EXPECT_EQ(w.W(2).SX, 40);
    EXPECT_FALSE(w.a.Deshacer_Habilitado());
    EXPECT_TRUE(w.a.Documento_Guardado());
  }
  // On the page canvas both grid commands do nothing and count as no edit.
  for (const char* orden : {"mnuAjRejilla", "mnuAlRejilla"}) {
    Banco_Pagina p(2);
    p.Marca({1});
    p.a.Comandos.Ejecuta(orden);
    EXPECT_FALSE(p.a.Deshacer_Habilitado());
    EXPECT_TRUE(p.a.Documento_Guardado());
  }
}

TEST(Disposicion, LayoutItemsReachTheirOperationWithoutEndingADrawing) {
  const std::vector<std::pair<const char*, const char*>> casos = {
      {"mnuIzquierda", "Alinea_Widgets(1)"},       {"mnuCentro", "Alinea_Widgets(2)"},
      {"mnuDerecha", "Alinea_Widgets(3)"},         {"mnuSuperior", "Alinea_Widgets(4)"},
      {"mnuMedio", "Alinea_Widgets(5)"},           {"mnuInferior", "Alinea_Widgets(6)"},
      {"mnuAncho", "Iguala_Tamano_Widgets(1)"},    {"mnuAlto", "Iguala_Tamano_Widgets(2)"},
      {"mnuAmbos", "Iguala_Tamano_Widgets(3)"},    {"mnuEHIgualar", "Espacia_Widgets(1,1)"},
      {"mnuEHAumentar", "Espacia_Widgets(1,2)"},   {"mnuEHDisminuir", "Espacia_Widgets(1,3)"},
      {"mnuEHQuitar", "Espacia_Widgets(1,4)"},     {"mnuEVIgualar", "Espacia_Widgets(2,1)"},
      {"mnuEVAumentar", "Espacia_Widgets(2,2)"},   {"mnuEVDisminuir", "Espacia_Widgets(2,3)"},
      {"mnuEVQuitar", "Espacia_Widgets(2,4)"},     {"mnuHorizontalmente", "Centra_Widgets(1)"},
      {"mnuVerticalmente", "Centra_Widgets(2)"},
  };
  // One bench serves every item; the calls are cleared before each, and the only call expected is
  // the layout operation, so none of these ends a pending drawing.
  Banco_Widgets w({{W_VALOR, 1}});
  for (const auto& [orden, llamada] : casos) {
    w.vecinos.llamadas.clear();
    w.a.Comandos.Ejecuta(orden);
    EXPECT_EQ(w.vecinos.llamadas, std::vector<std::string>{llamada}) << orden;
  }
}

// Select all marks every entity, ends the pending drawing, refreshes the page properties and the
// menus once, yet is not an edit.
TEST(Seleccion, SelectAllOnBothCanvasesIsNoEdit) {
  Banco_Pagina p(5);
  p.Marca({4});
  p.a.Comandos.Ejecuta("mnuSeleccionar");
  EXPECT_EQ(p.Seleccion(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  for (const auto& e : p.a.modelo.Lista_Entidades) EXPECT_EQ(e.Seleccionada, -1);
  EXPECT_EQ(p.vecinos.llamadas,
            (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Gestiona_Propiedades_PAN(0)"}));
  EXPECT_FALSE(p.a.Deshacer_Habilitado());
  EXPECT_TRUE(p.a.Documento_Guardado());
  EXPECT_EQ(p.controles.menus_actualizados, 1);

  // On the widget canvas, the title widget with no identifier is selected too.
  Banco_Widgets w({{W_VALOR, 1}, {W_TITULO, 0}, {W_VALOR, 2}});
  w.a.Comandos.Ejecuta("mnuSeleccionar");
  EXPECT_EQ(std::vector<int32_t>(w.a.widgets.Seleccion_Widgets.begin(), w.a.widgets.Seleccion_Widgets.end()),
            (std::vector<int32_t>{1, 2, 3}));
  for (const auto& r : w.a.widgets.Lista_Widgets) EXPECT_EQ(r.Seleccionado, -1);
  EXPECT_FALSE(w.a.Deshacer_Habilitado());
  EXPECT_TRUE(w.a.Documento_Guardado());
}

TEST(Seleccion, DeleteEverythingAsksNothingAndUndoBringsItBack) {
  {
    Banco_Pagina p(20);
    p.Marca({3});
    // Delete all asks no question, and empties the entities, the selection and the help points in
    // one undoable step.
    p.a.Comandos.Ejecuta("mnuBorrarTodo");
    EXPECT_EQ(p.a.modelo.Lista_Entidades.count(), 0);
    EXPECT_EQ(p.a.modelo.Seleccion_Entidades.count(), 0);
    EXPECT_EQ(p.a.modelo.Puntos_Ayuda.count(), 0);
    EXPECT_EQ(p.vecinos.llamadas,
              (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Gestiona_Propiedades_PAN(-1)"}));
    EXPECT_FALSE(p.a.Documento_Guardado());
    p.a.Deshacer_cambio();
    EXPECT_EQ(p.a.modelo.Lista_Entidades.count(), 20);
    EXPECT_FALSE(p.a.Deshacer_Habilitado());
  }
  {
    // Deleting all widgets also drops the three loaded ID labels and resets the template's ID and
    // parent from the now empty list; undo restores widgets and labels.
    Banco_Widgets w({{W_CAJA_BOTONES, 3}, {W_CAJA_BOTONES, 7}, {W_VALOR, 9}});
    w.controles.etiquetas = 3;
    w.a.widgets.Plantilla_Widget.Tipo = W_BOTON;
    w.a.Comandos.Ejecuta("mnuBorrarTodo");
    EXPECT_EQ(w.a.widgets.Lista_Widgets.count(), 0);
    EXPECT_EQ(w.controles.etiquetas, 0);
    EXPECT_EQ(w.a.widgets.Plantilla_Widget.ID, Siguiente_ID_Libre(w.a.widgets));
    EXPECT_EQ(w.a.widgets.Plantilla_Widget.Padre, Mayor_ID_Caja_Botones(w.a.widgets));
    EXPECT_FALSE(w.a.Documento_Guardado());
    w.a.Deshacer_cambio();
    EXPECT_EQ(w.Ids(), (std::vector<int16_t>{3, 7, 9}));
    EXPECT_EQ(w.controles.etiquetas, 3);
  }
}

TEST(Transformacion, ScaleRotateMirrorAndDeleteReachTheCanvasEditing) {
  // Each item names the canvas-editing call with the arguments it is expected to pass.
  const std::vector<std::pair<const char*, const char*>> casos = {
      {"mnuExpandir", "Gira_Seleccion(1,0)"}, {"mnuContraer", "Gira_Seleccion(2,0)"},
      {"mnu180", "Gira_Seleccion(3,0)"},      {"mnuHorario", "Gira_Seleccion(4,0)"},
      {"mnuAntihorario", "Gira_Seleccion(5,0)"}, {"mnuVoltearH", "Voltea_Seleccion(1)"},
      {"mnuVoltearV", "Voltea_Seleccion(0)"},  {"mnuEPVoltearV", "Voltea_Seleccion(0)"},
      {"mnuEP180", "Gira_Seleccion(3,0)"},
  };
  for (const auto& [orden, llamada] : casos) {
    SCOPED_TRACE(orden);
    Banco_Pagina p(2);
    p.a.Comandos.Ejecuta(orden);
    EXPECT_EQ(p.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", llamada,
                                                            "Gestiona_Propiedades_PAN(0)"}));
    EXPECT_FALSE(p.a.Documento_Guardado());
    EXPECT_TRUE(p.a.Deshacer_Habilitado());
    p.a.Deshacer_cambio();
    EXPECT_FALSE(p.a.Deshacer_Habilitado());

    // Refused (the result would leave the page's coordinates): nothing
    // changed, so the page stays saved and no undo step is kept.
    Banco_Pagina r(2);
    // The stub refuses the transform here; the call still happens, but the property refresh, the
    // undo step and the unsaved mark do not.
    r.vecinos.transforma = false;
    const bool guardado = r.a.Documento_Guardado();
    r.a.Comandos.Ejecuta(orden);
    EXPECT_EQ(r.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", llamada}));
    EXPECT_EQ(r.a.Documento_Guardado(), guardado);
    EXPECT_FALSE(r.a.Deshacer_Habilitado());
  }
  Banco_Pagina p(2);
  // Deleting the selection is passed to the canvas editing with no property refresh of its own.
  p.a.Comandos.Ejecuta("mnuEPBorrar");
  EXPECT_EQ(p.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Borra_Seleccion"}));
}

TEST(Vista, ZoomStepsAndIdentifierLabels) {
  Banco_Pagina p(1);
  // Zoom steps double and halve: 1 to 2 to 4 and back to 2, with one menu refresh per step.
  EXPECT_EQ(p.a.vista.Nivel_Zoom, 1);
  p.a.Comandos.Ejecuta("mnuZoomMas");
  EXPECT_EQ(p.a.vista.Nivel_Zoom, 2);
  p.a.Comandos.Ejecuta("mnuEPZoomMas");
  EXPECT_EQ(p.a.vista.Nivel_Zoom, 4);
  p.a.Comandos.Ejecuta("MnuZoomMenos");
  EXPECT_EQ(p.a.vista.Nivel_Zoom, 2);
  EXPECT_EQ(p.controles.menus_actualizados, 3);

  Banco_Widgets w({{W_TITULO, 0}, {W_VALOR, 4}});
  // Label 1 belongs to the title and shows only in INT mode, label 3 has no widget behind it, and
  // the last argument false hides any label.
  EXPECT_FALSE(Etiqueta_ID_Visible(w.a.widgets, 1, true));
  EXPECT_TRUE(Etiqueta_ID_Visible(w.a.widgets, 2, true));
  EXPECT_FALSE(Etiqueta_ID_Visible(w.a.widgets, 2, false));
  EXPECT_FALSE(Etiqueta_ID_Visible(w.a.widgets, 3, true));  // more labels than widgets
  w.a.Modo_INT(true);
  EXPECT_TRUE(Etiqueta_ID_Visible(w.a.widgets, 1, true));
}

TEST(Vista, GridOnAndOffWithForcedCoordinates) {
  Banco_Pagina p(1);
  prueba::Controles& c = p.controles;
  p.a.servicios().estado = &c;
  auto& raster = p.a.Raster_PAN();
  // A pixel sampled before the grid is shown tells whether the grid dots are on the raster.
  const uint32_t fondo = raster.Point(32, 48);

  // On: the dots over the canvas and a refresh, nothing redrawn, no menus.
  p.a.Comandos.Ejecuta("mnuRejilla");
  EXPECT_TRUE(c.Menu_Marcado("mnuRejilla"));
  EXPECT_TRUE(c.Rejilla_Visible());
  // Forced coordinates are offered only while the grid is on, and turning the grid off clears both
  // marks.
  EXPECT_TRUE(c.menus.at("mnuForzCoor"));
  EXPECT_FALSE(c.Coordenadas_Forzadas());
  EXPECT_NE(raster.Point(32, 48), fondo);
  EXPECT_EQ(c.refrescos, 1);
  EXPECT_EQ(c.menus_actualizados, 0);
  EXPECT_EQ(p.vecinos.llamadas, std::vector<std::string>{"Cancela_Dibujo_Pendiente"});

  p.a.Comandos.Ejecuta("mnuForzCoor");
  EXPECT_TRUE(c.Menu_Marcado("mnuForzCoor"));
  EXPECT_TRUE(c.Coordenadas_Forzadas());

  // Off: both switches off, the page redrawn without dots, menus refreshed.
  p.vecinos.llamadas.clear();
  p.a.Comandos.Ejecuta("mnuRejilla");
  EXPECT_FALSE(c.Menu_Marcado("mnuRejilla"));
  EXPECT_FALSE(c.Menu_Marcado("mnuForzCoor"));
  EXPECT_FALSE(c.Rejilla_Visible());
  EXPECT_FALSE(c.Coordenadas_Forzadas());
  EXPECT_FALSE(c.menus.at("mnuForzCoor"));
  EXPECT_EQ(raster.Point(32, 48), fondo);
  EXPECT_EQ(c.menus_actualizados, 1);
  EXPECT_EQ(p.vecinos.llamadas,
            (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Gestiona_Propiedades_PAN(0)"}));

  // On again: forced coordinates off but offered.
  p.a.Comandos.Ejecuta("mnuRejilla");
  EXPECT_FALSE(c.Menu_Marcado("mnuForzCoor"));
  EXPECT_TRUE(c.menus.at("mnuForzCoor"));
  EXPECT_FALSE(c.Coordenadas_Forzadas());
  // None of this is an edit.
  EXPECT_TRUE(p.a.Documento_Guardado());
  EXPECT_FALSE(p.a.Deshacer_Habilitado());

  // Off on the widget canvas redraws the widget page and its grid.
  Banco_Widgets w({{W_VALOR, 1}});
  // Starts with the grid marked on, so this command turns it off and redraws the widget page.
  w.controles.marcas["mnuRejilla"] = true;
  w.a.Comandos.Ejecuta("mnuRejilla");
  EXPECT_EQ(w.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Dibuja_WGD(0)",
                                                          "Gestiona_Propiedades_WGT"}));
  EXPECT_EQ(w.controles.ultimo_lienzo, Clase_Lienzo::PicDWG);
}

TEST(Vista, IdentifierLabelsAndSmartSelectionEndNoDrawing) {
  // A title (no identifier) and a value widget, with a third label loaded.
  Banco_Widgets w({{W_TITULO, 0}, {W_VALOR, 4}});
  prueba::Controles& c = w.controles;
  // A third label beyond the two widgets stays hidden in every case.
  c.etiquetas = 3;
  w.a.Comandos.Ejecuta("mnuIDWidget");
  EXPECT_TRUE(c.Menu_Marcado("mnuIDWidget"));
  EXPECT_EQ(c.labels_visibles, (std::map<int32_t, bool>{{1, false}, {2, true}, {3, false}}));
  w.a.Comandos.Ejecuta("mnuIDWidget");
  EXPECT_EQ(c.labels_visibles, (std::map<int32_t, bool>{{1, false}, {2, false}, {3, false}}));
  // A DEF page in INT mode shows the title's label too.
  w.a.Modo_INT(true);
  w.a.Comandos.Ejecuta("mnuIDWidget");
  EXPECT_EQ(c.labels_visibles, (std::map<int32_t, bool>{{1, true}, {2, true}, {3, false}}));

  // Smart selection is switched through the settings and the application flag together; neither
  // switch ends a drawing.
  EXPECT_FALSE(w.a.servicios().ajustes->Seleccion_Inteligente());
  w.a.Comandos.Ejecuta("mnuInteliSel");
  EXPECT_TRUE(c.Menu_Marcado("mnuInteliSel"));
  EXPECT_TRUE(w.a.servicios().ajustes->Seleccion_Inteligente());
  w.a.Comandos.Ejecuta("mnuInteliSel");
  EXPECT_FALSE(w.a.Seleccion_Inteligente);
  EXPECT_TRUE(w.vecinos.llamadas.empty());  // no drawing ended
  EXPECT_TRUE(w.a.Documento_Guardado());
}

// What a command leaves behind, for comparing a popup item with its twin.
struct Huella {
  // Each field is something a popup item and its menu twin could leave differently: list order,
  // selection, neighbour calls, flags, zoom, menu refreshes and the order after one undo.
  std::vector<int16_t> orden;
  std::vector<int32_t> seleccion;
  std::vector<std::string> llamadas;
  bool guardado, deshacer, rehacer;
  int16_t zoom;
  int menus;
  std::vector<int16_t> tras_deshacer;
  // Defaulted equality compares all fields, so one assertion checks the whole result.
  bool operator==(const Huella&) const = default;
};

TEST(Emergente, EachItemLeavesWhatItsTwinLeaves) {
  // Each pair runs on its own fresh six-line page with 2 and 5 selected, so the two results share
  // no state.
  for (const auto& g : Tabla_Gemelos()) {
    SCOPED_TRACE(std::string(g.emergente));
    auto huella = [&](std::string_view orden) {
      Banco_Pagina p(6);
      p.Marca({2, 5});
      p.a.Comandos.Ejecuta(orden);
      Huella h{p.Orden(), p.Seleccion(), p.vecinos.llamadas, p.a.Documento_Guardado(), p.a.Deshacer_Habilitado(),
               p.a.Rehacer_Habilitado(), p.a.vista.Nivel_Zoom, p.controles.menus_actualizados, {}};
      // The order after one undo shows that both items took the same snapshot.
      p.a.Deshacer_cambio();
      h.tras_deshacer = p.Orden();
      return h;
    };
    const Huella gemelo = huella(g.item);
    EXPECT_EQ(huella(g.emergente), gemelo);
    // The twin ends a drawing in progress first (cut, copy and paste once registered).
    if (!gemelo.llamadas.empty()) {
      EXPECT_EQ(gemelo.llamadas.front(), "Cancela_Dibujo_Pendiente");
    }
  }
}

TEST(ModeloWidgets, LayoutEndsLikeEveryEditOnlyOnTheWidgetCanvas) {
  prueba::Banco b;
  Aplicacion& app = b.Crea();
  Modelo_Widgets_Principal m(app);
  app.Pon_Modelo_Widgets(&m);
  app.Activa_Lienzo(Clase_Lienzo::PicDWG);
  // Two 20 by 20 button boxes, the one at X 40 added and selected first, then the one at X 10.
  for (int32_t x : {40, 10}) {
    Registro_Widget r{};
    r.Tipo = W_CAJA_BOTONES, r.X = x, r.SX = 20, r.SY = 20, r.ID = static_cast<int16_t>(x);
    r.Seleccionado = -1;
    app.widgets.Seleccion_Widgets.add(app.widgets.Lista_Widgets.add(r));
  }
  app.Guarda_Deshacer(true, true);
  app.widgets.Documento_Guardado = true;
  b.controles.etiquetas = 2;
  b.controles.marcas["mnuIDWidget"] = true;
  const int menus = b.controles.menus_actualizados;
  // Alinea_Widgets(1), which mnuIzquierda runs, moves index 1 from X 40 to 10; the menus refresh
  // once per selection mark added above and once at the end, and the property refresh runs just
  // once.
  app.Modelo_Widgets().Alinea_Widgets(1);
  EXPECT_EQ(app.widgets.Lista_Widgets[1].X, 10);
  EXPECT_EQ(b.controles.menus_actualizados - menus, 1 + 2);  // the two selection marks, then the ending
  EXPECT_FALSE(app.widgets.Documento_Guardado);
  EXPECT_EQ(std::count(b.vecinos.llamadas.begin(), b.vecinos.llamadas.end(), "Gestiona_Propiedades_WGT"), 1);
  EXPECT_TRUE(b.controles.labels_visibles[1]);
  EXPECT_TRUE(app.Deshacer_Habilitado());
  app.Deshacer_cambio();
  EXPECT_EQ(app.widgets.Lista_Widgets[1].X, 40);
  // Undo being off after one undo shows the alignment took exactly one snapshot.
  EXPECT_FALSE(app.Deshacer_Habilitado());  // exactly one snapshot was taken
  // Same size without a reference: nothing at all.
  app.widgets.Widget_Referencia = 0;
  const int antes = b.controles.menus_actualizados;
  app.Modelo_Widgets().Iguala_Tamano_Widgets(3);
  EXPECT_EQ(b.controles.menus_actualizados, antes);
  // On the page canvas: no change, no snapshot, yet menus and the unsaved flag.
  app.Activa_Lienzo(Clase_Lienzo::PicPAN);
  app.Documento_Guardado(true);
  const int32_t x1 = app.widgets.Lista_Widgets[1].X;
  app.Modelo_Widgets().Centra_Widgets(1);
  EXPECT_EQ(app.widgets.Lista_Widgets[1].X, x1);
  EXPECT_EQ(b.controles.ultimo_lienzo, Clase_Lienzo::PicPAN);
  EXPECT_FALSE(app.Documento_Guardado());
  EXPECT_FALSE(app.Deshacer_Habilitado());
}

}  // namespace
}  // namespace pic::test_comandos_edicion

// The toolbar and status-panel dispatch over the application: each key runs
// its command; a drawing in progress on the page canvas ends first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "mainwindow/Despacho_Principal.h"
#include "mainwindow/Leyendas_Principal.h"
#include "mainwindow/Tabla_Menus.h"

namespace pic::test_despacho {
namespace {

// Canvas-editing service that reports a pending drawing per canvas from two flags and logs each
// MouseUp into the fixture's shared register, so an ended drawing and the command it precedes
// appear in one ordered list.
struct Edicion : Servicios_Edicion_Lienzo {
  std::vector<std::string>& registro;
  bool pendiente_pan = false, pendiente_dwg = false;
  explicit Edicion(std::vector<std::string>& r) : registro(r) {}
  bool Dibujo_Pendiente(Clase_Lienzo c) const override {
    // Only the PicPAN and PicDWG classes can report a pending drawing; any other canvas class
    // answers false.
    return c == Clase_Lienzo::PicPAN ? pendiente_pan : c == Clase_Lienzo::PicDWG && pendiente_dwg;
  }
  void MouseUp(Lienzo& l, int16_t boton, int16_t shift, float x, float y) override {
    // Coordinates are cut to integers, so an entry reads like "PicPAN.MouseUp 2 0 12,34".
    registro.push_back(std::string(l.clase == Clase_Lienzo::PicPAN ? "PicPAN" : "PicDWG") + ".MouseUp " +
                       std::to_string(boton) + " " + std::to_string(shift) + " " + std::to_string(int(x)) + "," +
                       std::to_string(int(y)));
  }
};

struct Despacho : ::testing::Test {
  prueba::Banco banco;
  std::vector<std::string> registro;
  Edicion edicion{registro};
  Aplicacion* app = nullptr;
  void SetUp() override {
    app = &banco.Crea();
    // The application gets the fake editing service here, and TearDown clears it so the
    // application holds no pointer to this fixture's member once the fixture goes.
    app->Pon_Edicion_Lienzo(&edicion);
    // A recording command under every item name.
    for (const Item_Menu& i : Tabla_Menus())
      app->Comandos.Registra(std::string(i.nombre), [this, n = std::string(i.nombre)] { registro.push_back(n); });
  }
  void TearDown() override { app->Pon_Edicion_Lienzo(nullptr); }
};

TEST_F(Despacho, EachToolbarKeyRunsItsCommand) {
  // Each pair is a toolbar key and the command it must run; the zoom-out command name begins with
  // a capital M and is matched as it stands.
  const std::vector<std::pair<const char*, const char*>> teclas = {
      {"NuevoPan", "mnuPagina"},   {"NuevoSim", "mnuSimbolo"}, {"NuevoWGD", "mnuWGD"},       {"Abrir", "mnuAbrir"},
      {"Guardar", "mnuGuardar"},   {"Borrar", "mnuBorrarSel"}, {"Copiar", "mnuCopiar"},     {"Pegar", "mnuPegar"},
      {"Cortar", "mnuCortar"},     {"Deshacer", "mnuDeshacer"}, {"Rehacer", "mnuRehacer"}, {"AyDibujo", "mnuInteliSel"},
      {"IDWidget", "mnuIDWidget"}, {"ZoomMas", "mnuZoomMas"},   {"ZoomMenos", "MnuZoomMenos"}};
  // Tying the count to the toolbar table makes a key added there without a case here fail.
  ASSERT_EQ(Tabla_Botones_Barra().size(), teclas.size());
  for (auto [clave, comando] : teclas) {
    // Clearing before each click lets the expectation demand exactly one logged command per key.
    registro.clear();
    Toolbar1_ButtonClick(*app, clave);
    EXPECT_EQ(registro, std::vector<std::string>{comando}) << clave;
  }
  registro.clear();
  // A key the dispatch does not know runs no command.
  Toolbar1_ButtonClick(*app, "Otro");
  EXPECT_TRUE(registro.empty());
}

TEST_F(Despacho, ADrawingOnThePageCanvasEndsBeforeTheCommandAndOneOnTheWidgetCanvasDoesNot) {
  // Only cursor slot 0 shows up in the expected MouseUp, sent with button 2 and shift 0; slot 1
  // holds other values so a use of it would show.
  app->edicion.Posicion_Cursor[0] = {12, 34};
  app->edicion.Posicion_Cursor[1] = {56, 78};
  edicion.pendiente_pan = true;
  Toolbar1_ButtonClick(*app, "ZoomMas");
  EXPECT_EQ(registro, (std::vector<std::string>{"PicPAN.MouseUp 2 0 12,34", "mnuZoomMas"}));
  registro.clear();
  edicion.pendiente_pan = false;
  edicion.pendiente_dwg = true;
  // A drawing pending on the widget canvas is not ended: only the command is logged.
  Toolbar1_ButtonClick(*app, "Guardar");
  EXPECT_EQ(registro, std::vector<std::string>{"mnuGuardar"});
  // An unknown key still ends the page canvas's drawing, and runs nothing.
  registro.clear();
  edicion.pendiente_pan = true;
  Toolbar1_ButtonClick(*app, "Otro");
  EXPECT_EQ(registro, std::vector<std::string>{"PicPAN.MouseUp 2 0 12,34"});
}

TEST_F(Despacho, StatusPanels) {
  struct Caso {
    const char* clave;
    bool rejilla;
    std::vector<std::string> esperado;
  };
  // Rejilla runs its command whatever the grid state, forzcor runs only while the grid is shown,
  // and coord and the empty key run nothing.
  const std::vector<Caso> casos = {
      {"Rejilla", false, {"mnuRejilla"}}, {"Rejilla", true, {"mnuRejilla"}}, {"forzcor", false, {}},
      {"forzcor", true, {"mnuForzCoor"}}, {"coord", true, {}},               {"", true, {}},
  };
  for (const Caso& c : casos) {
    registro.clear();
    Pulsa_Panel_Estado(*app, c.clave, c.rejilla);
    EXPECT_EQ(registro, c.esperado) << c.clave << " " << c.rejilla;
  }
}

}  // namespace
}  // namespace pic::test_despacho

// Tool choice, tool buttons' long press, the page canvas's press and the
// shared part of its pointer move.
#include <gtest/gtest.h>

#include "Banco_Lienzo.h"
#include "canvas/Herramientas.h"
#include "page/Operaciones.h"
#include "render/Vista.h"

namespace pic {
// Resets the page and draw state on the given canvas; the start-up test checks the state before
// and after it.
void Nueva_Pantalla(Contexto_Dibujo& ctx, Lienzo& activo);
}

namespace test_herramientas {

using namespace pic;
using namespace pic::prueba;

namespace {

// Resource texts become "T" followed by the resource number, so 12 gives u"T12". That lets a test
// see which resource a menu item asked for.
struct Textos_Numero : Textos_Recurso {
  std::u16string Texto_Recurso(int32_t n) const override {
    const std::string s = "T" + std::to_string(n);
    // Widens each ASCII character to one UTF-16 unit.
    return std::u16string(s.begin(), s.end());
  }
};

// A fresh page after the start-up's new page, the cross at (50, 40).
struct Pagina_Nueva : Banco_Lienzo {
  Textos_Numero numeros;
  Pagina_Nueva() {
    // The text stub must be in place before the new page asks for any texts.
    servicios.textos = &numeros;
    Nueva_Pantalla(ctx, pan);
    mueve(50, 40);
  }
};

// A missing string counts as empty, so tools without text compare equal to u"".
std::u16string texto_de(const Entidad& e) {
  const char16_t* p = sysstr_chars(e.Texto);
  return p ? std::u16string(p, sysstr_length(e.Texto)) : std::u16string();
}

}  // namespace

TEST(Herramientas, StartAndNewPage) {
  Banco_Lienzo b;
  // Before any page exists, the cross is marked erased and the cursor arrow keys are ignored.
  EXPECT_TRUE(b.vista.Cruz_Borrada);
  EXPECT_TRUE(b.edicion.Omite_Flechas_Cursor);
  Nueva_Pantalla(b.ctx, b.pan);
  EXPECT_EQ(b.principal.herramientas, std::vector<int16_t>{0});
  EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 0);
  EXPECT_FALSE(b.vista.Cruz_Borrada);
  EXPECT_EQ(b.edicion.Posicion_Cursor[0], (Punto16{0, 0}));
  EXPECT_EQ(b.raster(), b.referencia());  // the cross at (0, 0)
  // The pixel at (10,0) is on the cross's arm, so it differs from the page background.
  EXPECT_NE(b.pixel(10, 0), b.modelo.Registro_Pagina_PAN.Color_Fondo);
  EXPECT_EQ(b.ctl.estado().Boton_Pulsado, -1);
  EXPECT_FALSE(b.ctl.estado().Temporizador);
  EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
  EXPECT_FALSE(b.edicion.Previa_Borrada);
}

// Page colours, line type, size, fill style, text and symbol answer are set first. Each tool must
// copy them into the draw entity, or override them.
TEST(Herramientas, ChoosingEachTool) {
  for (int16_t i = 0; i < kHerramientas; ++i) {
    SCOPED_TRACE(i);
    Pagina_Nueva b;
    Pagina& p = b.modelo.Registro_Pagina_PAN;
    p.Color = kPaleta[12];
    p.Color_Relleno = kPaleta[3];
    p.Tipo_Linea = 5;
    p.Tamano = 2;
    b.canvas.SetFillStyle(4);
    b.lado.texto = u"Hola";
    b.lado.al_simbolo = [] { return true; };
    b.ctl.OptDibujo_Click(i);
    const Entidad& e = b.edicion.Entidad_Dibujo;
    EXPECT_EQ(e.Tipo, i);
    EXPECT_EQ(e.Grupo, 300);
    EXPECT_EQ(e.Color, kPaleta[12]);
    EXPECT_EQ(e.Color_Relleno, kPaleta[3]);
    // Polyline and both polygon tools (2, 7, 8) force line type 0; every other tool takes the
    // page's 5.
    EXPECT_EQ(e.Tipo_Linea, i == 2 || i == 7 || i == 8 ? 0 : 5);
    EXPECT_EQ(e.Tamano, 2);
    EXPECT_EQ(texto_de(e), i == 11 ? u"Hola" : u"");
    // Only the symbol (4) and text (11) tools start pending, because they follow the pointer
    // before any click.
    EXPECT_EQ(b.edicion.Dibujo_Pendiente[0], i == 4 || i == 11);
    EXPECT_EQ(b.vista.Cruz_Borrada, i != 0);
    EXPECT_EQ(b.edicion.Posicion_Cursor[0], (i == 0 ? Punto16{50, 40} : Punto16{0, 0}));
    // Filled tools set fill style 0. Select, polyline, symbol and polygon keep the canvas's 4, and
    // the rest set 1.
    const int relleno = i == 6 || i == 8 || i == 10 ? 0 : i == 0 || i == 2 || i == 4 || i == 7 ? 4 : 1;
    EXPECT_EQ(b.canvas.FillStyle(), relleno);
    if (i == 0) {
      EXPECT_EQ(b.canvas.DrawMode(), 13);
    }
    EXPECT_EQ(b.raster(), b.referencia());  // the cross only where the flags put it
  }
}

TEST(Herramientas, CancelledDialogsChooseTheSelectTool) {
  struct Caso {
    int16_t herramienta;
    std::optional<std::u16string> texto;
  };
  // Text is cancelled either by no answer or by an empty string; the symbol by no answer. All
  // three fall back to the select tool.
  for (const Caso& k : {Caso{11, std::nullopt}, Caso{11, u""}, Caso{4, std::nullopt}}) {
    SCOPED_TRACE(k.herramienta);
    Pagina_Nueva b;
    b.lado.texto = k.texto;
    b.ctl.OptDibujo_Click(k.herramienta);
    EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 0);
    EXPECT_EQ(b.lado.marcados, std::vector<int16_t>{0});
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
    EXPECT_TRUE(b.vista.Cruz_Borrada);
    // A cancelled symbol keeps the position; the text tool went on to put it at 0.
    EXPECT_EQ(b.edicion.Posicion_Cursor[0], (k.herramienta == 4 ? Punto16{50, 40} : Punto16{0, 0}));
    EXPECT_TRUE(b.puntero.puntos.empty());
    EXPECT_EQ(b.raster(), b.referencia());  // nothing drawn, the cross gone
  }
}

TEST(Herramientas, TextIsStoredAndMeasured) {
  Pagina_Nueva b;
  b.lado.texto = u"Hola";
  b.ctl.OptDibujo_Click(11);
  EXPECT_EQ(texto_de(b.edicion.Entidad_Dibujo), u"Hola");
  EXPECT_TRUE(b.edicion.Dibujo_Pendiente[0]);
  // "Hola" measures 32 by 16, the extent later used for the text's frame and its second point.
  EXPECT_EQ(b.vista.Extension_Texto.Ancho, 32);
  EXPECT_EQ(b.vista.Extension_Texto.Alto, 16);
}

TEST(Herramientas, SymbolPutsThePointerInsideTheVisibleCorner) {
  for (const bool zoom2 : {false, true}) {
    SCOPED_TRACE(zoom2);
    Pagina_Nueva b;
    // The visible corner of the page is at page (100,200); the pointer goes 8 inside it in both
    // directions.
    b.pan.Pantalla_Izquierda = 100;
    b.pan.Pantalla_Arriba = 200;
    if (zoom2) {
      Cambia_Zoom(b.ctx, true);
      b.canvas.SetScaleLeft(320);  // the canvas point is then (328, 8)
    }
    b.lado.al_simbolo = [] { return true; };
    b.ctl.OptDibujo_Click(4);
    // The pointer lands at (108,208) at either zoom, so the canvas offset is accounted for.
    EXPECT_EQ(b.puntero.puntos, (std::vector<std::pair<int32_t, int32_t>>{{108, 208}}));
    EXPECT_EQ(b.lado.vprop, 1);
    EXPECT_TRUE(b.edicion.Dibujo_Pendiente[0]);
    EXPECT_TRUE(b.ctl.estado().Omite_Borrado_Simbolo);
    EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 4);
    // The line tool next, with no move between: the cross is off the canvas,
    // so the symbol is dropped.
    b.ctl.OptDibujo_Click(1);
    EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
    EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 1);
    EXPECT_TRUE(b.lado.menus_pan.empty());
  }
}

// A half-built polyline's vertex count, last point and arc chord flag must all be reset when
// another tool is chosen.
TEST(Herramientas, ChoosingDropsWhatWasCollected) {
  Pagina_Nueva b;
  b.ctl.OptDibujo_Click(2);
  b.edicion.Dibujo_Pendiente[0] = true;  // a polyline with two vertices
  b.ctl.estado().Contador_Vertices = 2;
  b.edicion.Entidad_Dibujo.Ultimo_Punto = 2;
  b.ctl.estado().Cuerda_Arco = true;
  b.ctl.OptDibujo_Click(7);
  EXPECT_EQ(b.ctl.estado().Contador_Vertices, 0);
  EXPECT_EQ(b.edicion.Entidad_Dibujo.Ultimo_Punto, 0);
  EXPECT_FALSE(b.ctl.estado().Cuerda_Arco);
  EXPECT_FALSE(b.edicion.Dibujo_Pendiente[0]);
}

TEST(Puntero, CoordinateBoxes) {
  struct Caso {
    bool forzadas;
    float x, y;
    const char16_t* caja_x;
    const char16_t* caja_y;
  };
  // Values are zero-padded to three digits, with the sign before them. With forced positions,
  // nonzero values go up to the next multiple of 16: 1 gives 16 and 17 gives 32, while 0 stays 0.
  const Caso casos[] = {
      {false, 0, 0, u"X 000", u"Y 000"},   {false, 5, 7, u"X 005", u"Y 007"},
      {false, -5, 3, u"X -005", u"Y 003"}, {false, 640, 336, u"X 640", u"Y 336"},
      {true, 17, 0, u"X 032", u"Y 000"},   {true, 1, 17, u"X 016", u"Y 032"},
      {true, 0, 1, u"X 000", u"Y 016"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y << " forced " << k.forzadas);
    Pagina_Nueva b;
    b.estado.forzadas = k.forzadas;
    b.mueve(k.x, k.y);
    EXPECT_EQ(b.lado.lbpos[0], k.caja_x);
    EXPECT_EQ(b.lado.lbpos[1], k.caja_y);
  }
}

TEST(Puntero, MoveNormalisesToTheFirstPixelOfThePageUnit) {
  Pagina_Nueva b;
  Cambia_Zoom(b.ctx, true);
  // Zoom two scales x by 320/641 and y by exactly 0.5.
  ASSERT_FLOAT_EQ(b.vista.Factor_Zoom.X, 320.0f / 641.0f);
  ASSERT_FLOAT_EQ(b.vista.Factor_Zoom.Y, 0.5f);
  const int refrescos = b.lado.refrescos;
  b.edicion.Previa_Borrada = true;
  b.mueve(11, 200);
  // x 11 falls in page unit 5, whose first canvas pixel is 10; the cursor is moved there.
  EXPECT_EQ(b.edicion.Posicion_Cursor[0], (Punto16{10, 199}));
  EXPECT_EQ(b.lado.lbpos[0], u"X 005");
  EXPECT_EQ(b.ctl.estado().Pagina_Mostrada[0], 5);
  // The move clears Previa_Borrada and asks for exactly one refresh.
  EXPECT_FALSE(b.edicion.Previa_Borrada);
  EXPECT_EQ(b.lado.refrescos, refrescos + 1);
  b.mueve(11.4f, 202);
  EXPECT_EQ(b.edicion.Posicion_Cursor[0], (Punto16{10, 202}));
  EXPECT_EQ(b.lado.lbpos[1], u"Y 101");
  // The select tool's band anchor follows the pointer until a band is dragged.
  EXPECT_EQ(b.ctl.estado().Inicio_Tramo_Lienzo, (Punto16{10, 202}));
  // Once a band is being dragged, its anchor stays fixed while the pointer moves.
  b.edicion.Banda_Activa = true;
  b.mueve(30, 30);
  EXPECT_EQ(b.ctl.estado().Inicio_Tramo_Lienzo, (Punto16{10, 202}));
  // The cross stands where the move left it.
  EXPECT_EQ(b.raster(), b.referencia());
}

TEST(Puntero, FarOutsidePointerSaturates) {
  Pagina_Nueva b;
  b.mueve(1e9f, -1e9f);
  // Coordinates outside the 16-bit range saturate at 32767 and -32768 instead of wrapping.
  EXPECT_EQ(b.edicion.Posicion_Cursor[0], (Punto16{32767, -32768}));
}

TEST(Puntero, RightPressOpensTheCanvasMenuOnlyWithNothingPending) {
  Pagina_Nueva b;
  b.ctl.MouseDown(kBotonIzquierdo, 0, 10, 10);
  // The left press has no effect on the menu. The right press at (12,34) opens it because nothing
  // is pending.
  b.ctl.MouseDown(kBotonDerecho, 0, 12, 34);
  b.lado.texto = u"A";
  b.ctl.OptDibujo_Click(11);
  // A right press with text pending opens no menu, so only the first press is recorded.
  b.ctl.MouseDown(kBotonDerecho, 0, 50, 50);
  EXPECT_EQ(b.lado.menus_pan, (std::vector<std::pair<float, float>>{{12, 34}}));
  EXPECT_EQ(b.lado.paleta, (std::vector<bool>{false, false, false}));
}

TEST(Botones, LongPressOpensTheVariantPopupOfPairsOnly) {
  for (int16_t i = 0; i < kHerramientas; ++i) {
    SCOPED_TRACE(i);
    Pagina_Nueva b;
    // Pressing a tool button hands focus to the page canvas.
    b.ctl.OptDibujo_MouseDown(i);
    EXPECT_EQ(b.lado.foco_pan, 1);
    b.ctl.OptDibujo_MouseMove(i, kBotonDerecho);  // not the left button alone: nothing
    EXPECT_EQ(b.ctl.estado().Boton_Pulsado, -1);
    // Two left-button moves over the held button mark it as pressed and start the timer, once.
    b.ctl.OptDibujo_MouseMove(i, kBotonIzquierdo);
    b.ctl.OptDibujo_MouseMove(i, kBotonIzquierdo);
    EXPECT_EQ(b.ctl.estado().Boton_Pulsado, i);
    EXPECT_EQ(b.lado.temporizador, std::vector<bool>{true});
    b.ctl.Timer1_Timer();
    EXPECT_EQ(b.ctl.estado().Boton_Pulsado, -1);
    EXPECT_FALSE(b.ctl.estado().Temporizador);
    // Only tools 5 and up, text excepted, have an outline/filled pair with a variant popup.
    const bool par = i >= 5 && i != 11;
    ASSERT_EQ(b.lado.menus_htas.size(), par ? 1u : 0u);
    if (par) {
      const Menu_Variantes& m = b.lado.menus_htas[0];
      const Herramienta& h = Tabla_Herramientas()[i];
      // The first item always names the outline tool and the second the filled one, whichever
      // button was held. Defecto_H2 is set when the held button is the filled one.
      const int16_t contorno = h.Rellena ? h.Pareja : i;
      EXPECT_EQ(m.H1.Texto, u"T" + Formato_000(Tabla_Herramientas()[contorno].Texto));
      EXPECT_EQ(m.H2.Texto, u"T" + Formato_000(Tabla_Herramientas()[contorno == i ? h.Pareja : i].Texto));
      EXPECT_EQ(m.Defecto_H2, i == 6 || i == 8 || i == 10 || i == 13 || i == 15);
    }
  }
}

TEST(Botones, ShortClickAndReleaseStopTheTimer) {
  Pagina_Nueva b;
  b.ctl.OptDibujo_MouseMove(6, kBotonIzquierdo);
  // Releasing before the timer fires clears the press and stops the timer, so no popup opens.
  b.ctl.OptDibujo_MouseUp(6);
  EXPECT_EQ(b.ctl.estado().Boton_Pulsado, -1);
  EXPECT_EQ(b.lado.temporizador, (std::vector<bool>{true, false}));
  b.ctl.OptDibujo_MouseMove(6, kBotonIzquierdo);
  // A move with no button down also clears the press.
  b.ctl.OptDibujo_MouseMove(6, 0);  // no button: reset
  EXPECT_EQ(b.ctl.estado().Boton_Pulsado, -1);
  EXPECT_TRUE(b.lado.menus_htas.empty());
}

TEST(Botones, VariantItemsActOnThePairOfTheButtonHeld) {
  Pagina_Nueva b;
  b.ctl.OptDibujo_Click(1);  // the current tool belongs to no pair
  // Answer 2 picks the second item, the filled tool, of the held button's pair, even though the
  // current tool is in no pair.
  b.lado.respuesta_htas = 2;
  b.ctl.OptDibujo_MouseMove(7, kBotonIzquierdo);
  b.ctl.Timer1_Timer();
  EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 8);
  // The filled button is shown marked and the outline button unmarked. Choosing the filled polygon
  // sets fill style 0.
  EXPECT_EQ(b.lado.mostrados, (std::vector<std::pair<int16_t, bool>>{{8, true}, {7, false}}));
  EXPECT_EQ(b.lado.marcados, std::vector<int16_t>{8});
  EXPECT_EQ(b.canvas.FillStyle(), 0);
  // The outline item from the filled button; a dismissed popup changes nothing.
  b.lado.respuesta_htas = 1;
  b.ctl.OptDibujo_MouseMove(8, kBotonIzquierdo);
  b.ctl.Timer1_Timer();
  EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 7);
  b.lado.respuesta_htas = 0;
  b.ctl.OptDibujo_MouseMove(7, kBotonIzquierdo);
  b.ctl.Timer1_Timer();
  EXPECT_EQ(b.edicion.Entidad_Dibujo.Tipo, 7);
  // The dismissed popup added nothing, leaving only the two entries from each of the two choices.
  EXPECT_EQ(b.lado.mostrados.size(), 4u);
}

}  // namespace test_herramientas

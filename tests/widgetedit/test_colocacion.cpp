// The widget tools and placing a new widget on the widget canvas: the
// template each tool primes, the pointer handling shared by moves and
// releases, the two-click placement with its XOR outline, and every way a
// placement ends without leaving a trace.
#include <gtest/gtest.h>

#include <cstring>

#include "Banco_Widgetedit.h"
#include "wgd15/Wgd15.h"

namespace pic::test_colocacion {
namespace {

using prueba::Banco_Widgetedit;
using prueba::Texto;

// The record without its text handles, for a byte comparison of the rest.
Registro_Widget Sin_Textos(Registro_Widget r) {
  // Every text handle is zeroed so that memcmp compares only the rest of the record. The texts
  // themselves are compared as strings through Texto.
  r.NImagen = r.NImagenOn = r.NTexto = r.NTextoOn = r.Tag = r.Texto = r.TxtOn = 0;
  return r;
}

// Pads the text with NULs to 30 UTF-16 units, the fixed width at which the tools' texts are
// expected. For example, "Title" becomes 5 letters followed by 25 NULs.
std::u16string Relleno(std::u16string t) {
  t.resize(30, u'\0');
  return t;
}

// For each tool, and on benches built with and without the flag, the template after
// OptWidget_Click must equal what Valores_Defecto_Widget gives a fresh widget of that type, with
// only the listed fields changed.
TEST(HerramientasWidget, CadaHerramientaPreparaSuPlantilla) {
  // Palette entries (-1: the default's) and the texts set by each tool.
  struct Caso {
    int16_t tipo;
    // align, marco and marco_act are stored as given, while sombra, fcolor, bcolor_act and
    // fcolor_act are indexes into Colores_Paleta.
    int align, sombra, fcolor, bcolor_act, fcolor_act, marco, marco_act;
    std::u16string texto;  // empty: the default's
  };
  const Caso casos[] = {
      {0, -1, -1, -1, -1, -1, -1, -1, u""},
      {1, -1, 7, 15, -1, -1, 7, -1, Relleno(u"Title")},
      {2, 2, -1, -1, -1, -1, 3, -1, Relleno(u"Static")},
      {3, 1, -1, -1, 4, 15, 7, 1, u""},
      {4, -1, -1, -1, -1, -1, 5, -1, Relleno(u"Boton")},
      {5, -1, -1, -1, -1, 12, 3, 3, u""},
      {6, 2, -1, -1, 4, 15, 3, 4, Relleno(u"MStatic")},
      {7, -1, -1, -1, -1, -1, 7, -1, u""},
      {8, -1, -1, -1, -1, -1, -1, -1, u""},
      {9, -1, -1, -1, -1, -1, 7, -1, u""},
      {10, -1, -1, -1, -1, -1, 7, -1, u""},
      {11, -1, 4, 15, -1, -1, 4, -1, u""},
  };
  // Each case runs on a bench built with the flag and on one built without it, traced as DEF and
  // WGD.
  for (const bool def : {false, true}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(def ? "DEF " : "WGD ") + std::to_string(c.tipo));
      Banco_Widgetedit b(def);
      Pagina_Widgets& p = b.app.widgets;
      // What a fresh widget of this kind gets, with the tool's changes on top.
      Pagina_Widgets copia = p;
      // The type goes into both the record and the copy's template before Valores_Defecto_Widget
      // runs, so the defaults are those of this type. The real page stays untouched until the
      // click.
      Registro_Widget e = copia.Plantilla_Widget;
      e.Tipo = c.tipo;
      copia.Plantilla_Widget.Tipo = c.tipo;
      Valores_Defecto_Widget(copia, e);
      const auto& pal = p.Colores_Paleta;
      if (c.align >= 0) e.Align = c.align;
      if (c.sombra >= 0) e.ColorSombra = pal[static_cast<size_t>(c.sombra)];
      if (c.fcolor >= 0) e.FColor = pal[static_cast<size_t>(c.fcolor)];
      if (c.bcolor_act >= 0) e.BColorAct = pal[static_cast<size_t>(c.bcolor_act)];
      if (c.fcolor_act >= 0) e.FColorAct = pal[static_cast<size_t>(c.fcolor_act)];
      if (c.marco >= 0) e.Marco = c.marco;
      if (c.marco_act >= 0) e.MarcoAct = c.marco_act;
      // A fresh bench has no box of buttons added, so a button's parent is 1, as the next test
      // also shows.
      if (c.tipo == W_BOTON) e.Padre = 1;
      b.ctl.OptWidget_Click(c.tipo);
      const Registro_Widget& t = p.Plantilla_Widget;
      const Registro_Widget a = Sin_Textos(t), x = Sin_Textos(e);
      EXPECT_EQ(std::memcmp(&a, &x, sizeof a), 0);
      EXPECT_EQ(t.Tipo, c.tipo);
      // An empty expected text means the template keeps the default's text.
      EXPECT_EQ(Texto(t.Texto), c.texto.empty() ? Texto(e.Texto) : c.texto);
      // Only a button sets its second text, and it gets the same padded "Boton".
      EXPECT_EQ(Texto(t.TxtOn), c.tipo == W_BOTON ? Relleno(u"Boton") : Texto(e.TxtOn));
      // The multi-static tool fills NTexto and NImagen according to page mode. A DEF page gets
      // "999" and an empty string, while a WGD page gets ten semicolon-separated entries.
      if (c.tipo == W_MULTIESTATICO) {
        EXPECT_EQ(Texto(t.NTexto), def ? u"999" : u"1;0;0;0;0;0;0;0;0;0");
        EXPECT_EQ(Texto(t.NImagen), def ? u"" : u";;;;;;;;;");
      } else {
        EXPECT_EQ(Texto(t.NTexto), Texto(e.NTexto));
        EXPECT_EQ(Texto(t.NImagen), Texto(e.NImagen));
      }
      // Picking a tool leaves no placement pending and flags the cross as erased. It also resets
      // the cursor to (0, 0), counts one fill and leaves the raster in copy mode.
      EXPECT_FALSE(b.app.edicion.Dibujo_Pendiente[1]);
      EXPECT_TRUE(b.app.vista.Cruz_Borrada);
      EXPECT_EQ(b.app.edicion.Posicion_Cursor[1], (Punto16{0, 0}));
      EXPECT_EQ(b.lado.rellenos, 1);
      EXPECT_EQ(b.app.Raster_DWG().DrawMode(), px::gdi::R2_COPYPEN);
    }
  }
}

// A button takes as its parent the box of buttons with the highest ID. Boxes with IDs 2, 7 and 3
// give 7; with no box added, the parent is 1.
TEST(HerramientasWidget, ElBotonVaALaMayorCajaYLaSeleccionSeRetiraSalvoAlPegar) {
  {
    Banco_Widgetedit b;
    b.ctl.OptWidget_Click(W_BOTON);
    EXPECT_EQ(b.app.widgets.Plantilla_Widget.Padre, 1);
  }
  Banco_Widgetedit b;
  b.Agrega(W_CAJA_BOTONES, 10, 10, 50, 50, 2);
  b.Agrega(W_CAJA_BOTONES, 100, 10, 50, 50, 7);
  b.Agrega(W_CAJA_BOTONES, 200, 10, 50, 50, 3);
  b.ctl.OptWidget_Click(W_BOTON);
  EXPECT_EQ(b.app.widgets.Plantilla_Widget.Padre, 7);

  // The selection of widgets 1 and 3 survives a tool click only while lado.mantener is set.
  // Otherwise it is withdrawn once and each widget's Seleccionado flag is cleared.
  b.Selecciona({1, 3});
  b.Olvida();
  b.lado.mantener = true;
  b.ctl.OptWidget_Click(W_VALOR);
  EXPECT_EQ(b.Seleccion(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(b.lado.retiradas, 0);
  b.lado.mantener = false;
  b.ctl.OptWidget_Click(W_VALOR);
  EXPECT_EQ(b.lado.retiradas, 1);
  EXPECT_TRUE(b.Seleccion().empty());
  EXPECT_EQ(b.W(1).Seleccionado, 0);
}

// A value placed by two clicks gets the lowest free ID and becomes the only selection. It is
// labelled and takes one undo snapshot. The written file must match, byte for byte, a page built
// directly with the same record.
TEST(ColocacionWidget, DosClicsColocanElValorComoUnicaSeleccion) {
  Banco_Widgetedit b(true);
  // IDs 1, 2 and 4 leave 3 as the lowest unused ID, which the template takes.
  for (int16_t id : {1, 2, 4}) b.Agrega(W_VALOR, 10 * id, 300, 20, 10, id);
  // With the ID menu checked, each widget gets an ID label; the new widget's label is checked
  // below.
  b.controles.marcas["mnuIDWidget"] = true;
  b.lado.Dibuja_WGD(0);
  // A baseline snapshot, so that one undo after the placement restores the three widgets and
  // leaves nothing more to undo.
  b.app.Guarda_Deshacer(true, true);
  b.ctl.OptWidget_Click(W_VALOR);
  EXPECT_EQ(b.app.widgets.Plantilla_Widget.ID, 3);
  b.Olvida();
  // The first click only starts the placement; the widget is added at the second click.
  b.clic(100, 50);
  EXPECT_TRUE(b.app.edicion.Dibujo_Pendiente[1]);
  EXPECT_EQ(b.app.widgets.Lista_Widgets.count(), 3);
  b.clic(40, 80);
  Pagina_Widgets& p = b.app.widgets;
  ASSERT_EQ(p.Lista_Widgets.count(), 4);
  const Registro_Widget& n = b.W(4);
  // The corners (100, 50) and (40, 80) give X = min 40 and Y = min 50. The sizes are SX = 100 - 40
  // + 1 = 61 and SY = 80 - 50 + 1 = 31.
  EXPECT_EQ(n.X, 40);
  EXPECT_EQ(n.Y, 50);
  EXPECT_EQ(n.SX, 61);
  EXPECT_EQ(n.SY, 31);
  EXPECT_EQ(n.ID, 3);
  EXPECT_EQ(n.Tipo, W_VALOR);
  EXPECT_EQ(b.Seleccion(), (std::vector<int32_t>{4}));
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(b.W(i).Seleccionado, 0);
  EXPECT_NE(n.Seleccionado, 0);
  // With 3 now used and 4 already taken, the next ID the template offers is 5.
  EXPECT_EQ(p.Plantilla_Widget.ID, 5);
  EXPECT_EQ(b.lado.etiquetas[4].leyenda, u" ID = 3 ");
  EXPECT_EQ(b.lado.etiquetas[4].x, 40);
  EXPECT_EQ(b.lado.etiquetas[4].y, 50);
  EXPECT_TRUE(b.controles.labels_visibles[4]);
  EXPECT_EQ(b.lado.anadidos, 1);
  EXPECT_EQ(b.lado.deshacer, 1);
  EXPECT_GE(b.lado.rellenos, 1);
  EXPECT_FALSE(b.app.edicion.Dibujo_Pendiente[1]);
  EXPECT_EQ(b.lado.panel1.back(), u"1 objeto seleccionado");
  // What is on the canvas is the page with the new widget selected, and the cross.
  EXPECT_FALSE(b.app.vista.Cruz_Borrada);
  EXPECT_EQ(b.Raster(), b.Referencia());
  // One snapshot: undo gives the page of three widgets back.
  b.app.Deshacer_cambio();
  EXPECT_EQ(p.Lista_Widgets.count(), 3);
  EXPECT_FALSE(b.app.Deshacer_Habilitado());
  b.app.Rehacer_cambio();
  ASSERT_EQ(p.Lista_Widgets.count(), 4);

  // Written as a DEF page, the same bytes as the page built with the record.
  Pagina_Widgets esperada;
  esperada.Modo_INT = true;
  Prepara_Lienzo_WGD(esperada, b.app.Base_Idioma, "DEF");
  for (int32_t i = 1; i <= 3; ++i) esperada.Lista_Widgets.add(Copia_Widget(b.W(i)));
  {
    Registro_Widget r = Copia_Widget(b.W(4));
    r.Seleccionado = 0;
    esperada.Lista_Widgets.add(r);
  }
  // Clears Seleccionado on a copy of the records so that the selection flag plays no part in the
  // bytes. It then writes the page with Codifica_WGD in DEF mode and returns the file's contents.
  auto escribe = [&](Pagina_Widgets& q, const std::string& nombre) {
    const std::string ruta = (b.tmp.ruta / nombre).string();
    std::vector<Registro_Widget> rs(q.Lista_Widgets.begin(), q.Lista_Widgets.end());
    for (auto& r : rs) r.Seleccionado = 0;
    int32_t n = static_cast<int32_t>(rs.size());
    int16_t modelo = 0;
    EXPECT_EQ(Codifica_WGD(ruta.c_str(), "DEF", rs.data(), &n, &q.Registro_Pagina_WGD, &modelo), WGD15_ESCRITO);
    return prueba::Lee(ruta);
  };
  const std::string real = escribe(p, "pagina.def");
  EXPECT_FALSE(real.empty());
  // The file of the edited page must be non-empty and byte-equal to the file of the page built by
  // hand.
  EXPECT_EQ(real, escribe(esperada, "esperada.def"));
}

// A second click on the first click's point cancels the placement, whatever moves came between. It
// leaves no widget, ID change, undo snapshot, menu or outline behind.
TEST(ColocacionWidget, UnClicSobreElMismoPuntoNoAnadeNada) {
  Banco_Widgetedit b;
  b.Agrega(W_ESTATICO, 200, 200, 40, 20, 0);
  b.lado.Dibuja_WGD(0);
  b.ctl.OptWidget_Click(W_VALOR);
  const int16_t id = b.app.widgets.Plantilla_Widget.ID;
  b.clic(100, 50);
  // Moving away and back puts the pointer on the start point again, so the outline drawn in
  // between must be gone.
  b.mueve(130, 70);
  b.mueve(100, 50);
  b.Olvida();
  b.clic(100, 50);
  EXPECT_EQ(b.app.widgets.Lista_Widgets.count(), 1);
  EXPECT_EQ(b.app.widgets.Plantilla_Widget.ID, id);
  EXPECT_EQ(b.app.widgets.Plantilla_Widget.Tipo, W_VALOR);
  EXPECT_EQ(b.lado.deshacer, 0);
  EXPECT_EQ(b.lado.menus, 0);
  EXPECT_FALSE(b.app.edicion.Dibujo_Pendiente[1]);
  EXPECT_FALSE(b.app.Deshacer_Habilitado());
  // Apart from the cross, the canvas is the page as it was.
  EXPECT_EQ(b.Raster(), b.Referencia());

  // Same x, another y: one page unit wide.
  b.clic(100, 50);
  // Same x, with y going from 50 to 90: SX = 0 + 1 = 1 and SY = 40 + 1 = 41. Only an identical
  // point is refused.
  b.clic(100, 90);
  ASSERT_EQ(b.app.widgets.Lista_Widgets.count(), 2);
  EXPECT_EQ(b.W(2).SX, 1);
  EXPECT_EQ(b.W(2).SY, 41);
}

// Every way of ending a placement after its first click must leave no widget, no undo snapshot, no
// pending state and no outline on the canvas.
TEST(ColocacionWidget, CadaFinDeColocacionSeLlevaElContorno) {
  // How the placement ends after the first click at (100, 50).
  const std::vector<std::pair<const char*, std::function<void(Banco_Widgetedit&)>>> finales = {
      {"right release after moves",
       [](Banco_Widgetedit& b) {
         b.mueve(180, 120);
         b.mueve(150, 90);
         // The fourth argument, 2, makes this a right-button click.
         b.clic(150, 90, 2);
       }},
      {"right release with no move", [](Banco_Widgetedit& b) { b.ctl.MouseUp(2, 0, 100, 50); }},
      {"right release clamped to 0",
       [](Banco_Widgetedit& b) {
         // A pointer at x -10 gives a clamped outline, which the right release must still erase.
         b.mueve(-10, 30);
         b.ctl.MouseUp(2, 0, -10, 30);
       }},
      {"another tool",
       [](Banco_Widgetedit& b) {
         b.mueve(160, 100);
         b.ctl.OptWidget_Click(W_TITULO);
       }},
      {"another tool, cross off the canvas",
       [](Banco_Widgetedit& b) {
         b.mueve(160, 100);
         // The cross is drawn once more at the last cursor position and flagged as erased. The
         // tool change therefore meets a canvas where the cross is already off.
         const Punto16 p = b.app.edicion.Posicion_Cursor[1];
         Dibuja_Cursor(b.app.ctx(), p.X, p.Y, b.app.PicDWG);
         b.app.vista.Cruz_Borrada = true;
         b.ctl.OptWidget_Click(W_TITULO);
       }},
      {"a command", [](Banco_Widgetedit& b) {
         b.mueve(160, 100);
         // Cancelling the pending drawing from the page canvas stands for any command run in the
         // middle of a placement.
         b.lienzo.Cancela_Dibujo_Pendiente();
       }}};
  for (const auto& [nombre, fin] : finales) {
    SCOPED_TRACE(nombre);
    Banco_Widgetedit b;
    b.Agrega(W_CAJA_BOTONES, 120, 60, 80, 40, 1);
    b.lado.Dibuja_WGD(0);
    b.ctl.OptWidget_Click(W_VALOR);
    b.clic(100, 50);
    fin(b);
    EXPECT_FALSE(b.app.edicion.Dibujo_Pendiente[1]);
    EXPECT_EQ(b.app.widgets.Lista_Widgets.count(), 1);
    EXPECT_EQ(b.lado.deshacer, 0);
    EXPECT_EQ(b.Raster(), b.Referencia());
    // Only the right-release endings keep the value tool; the other endings pick the title tool.
    if (std::string(nombre).starts_with("right")) EXPECT_EQ(b.app.widgets.Plantilla_Widget.Tipo, W_VALOR);
  }
}

// Each move must replace the previous outline, so the canvas always holds exactly one box from the
// anchor to the pointer.
TEST(ColocacionWidget, CadaMovimientoDejaUnSoloContorno) {
  Banco_Widgetedit b;
  b.Agrega(W_CAJA_BOTONES, 120, 60, 80, 40, 1);
  b.lado.Dibuja_WGD(0);
  b.ctl.OptWidget_Click(W_VALOR);
  b.clic(100, 50);
  EXPECT_EQ(b.Raster(), b.Referencia());  // no outline before the first move
  // The points include a one-pixel-wide box at (101, 50) and the same point twice in a row. A
  // repeated move must not leave the XOR outline erased.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{101, 50}, {180, 120}, {150, 20}, {60, 90}, {60, 90}}) {
    b.mueve(static_cast<float>(x), static_cast<float>(y));
    const auto contorno = [&](px::gdi::Canvas& c) {
      c.SetDrawMode(px::gdi::R2_XORPEN);
      c.SetFillStyle(px::gdi::vbFSTransparent);
      c.SetDrawStyle(px::gdi::vbSolid);
      c.SetDrawWidth(1);
      // The expected outline is one XOR box from the first click at (100, 50) to the pointer,
      // drawn once over the reference page.
      c.Line(100, 50, x, y, std::nullopt, px::gdi::LineForm::Box);
    };
    EXPECT_EQ(b.Raster(), b.Referencia(contorno)) << x << "," << y;
  }
}

// Pointer positions snap to the first pixel of their page unit and show in the panel labels. A
// placement that ends left of the canvas clamps its corner to 0.
TEST(PunteroWidget, PrimerPixelDeLaUnidadCajasYEsquinaNegativa) {
  Banco_Widgetedit b;
  // At factor 0.5 a page unit spans two pixels, so pixels 12 and 11 both map to the unit whose
  // first pixel is 11.
  b.app.vista.Factor_Zoom = {0.5f, 0.5f};
  b.mueve(12, 11);
  EXPECT_EQ(b.app.edicion.Posicion_Cursor[1], (Punto16{11, 11}));
  b.mueve(11.4f, 12.5f);  // 12.5 rounds to 12, which steps back to 11
  EXPECT_EQ(b.app.edicion.Posicion_Cursor[1], (Punto16{11, 11}));
  // The X label for pixel 11 at this zoom reads 006.
  EXPECT_EQ(b.lado.lbpos[0], u"X 006");
  b.app.vista.Factor_Zoom = {1, 1};
  b.mueve(12, 11);
  EXPECT_EQ(b.app.edicion.Posicion_Cursor[1], (Punto16{12, 11}));
  b.mueve(40, 7);
  EXPECT_EQ(b.lado.lbpos[0], u"X 040");
  EXPECT_EQ(b.lado.lbpos[1], u"Y 007");
  // Labels keep at least three digits with zero padding. A negative value is shown signed (-005),
  // and 1234 needs no padding.
  b.mueve(-5, 1234);
  EXPECT_EQ(b.lado.lbpos[0], u"X -005");
  EXPECT_EQ(b.lado.lbpos[1], u"Y 1234");
  const int refrescos = b.lado.refrescos;
  // Every move asks for exactly one refresh.
  b.mueve(1, 1);
  EXPECT_EQ(b.lado.refrescos, refrescos + 1);

  // A second click released at x -3 takes the corner at 0.
  b.ctl.OptWidget_Click(W_ESTATICO);
  b.clic(50, 50);
  // The corner at x -3 clamps to 0, so X = 0 and SX = 50 - 0 + 1 = 51.
  b.clic(-3, 80);
  ASSERT_EQ(b.app.widgets.Lista_Widgets.count(), 1);
  EXPECT_EQ(b.W(1).X, 0);
  EXPECT_EQ(b.W(1).SX, 51);
  EXPECT_EQ(b.Raster(), b.Referencia());
}

// A right press opens the popup at the pointer only while no placement is pending. A press on the
// tool button sets focus once and shows the palette once.
TEST(PunteroWidget, PulsacionesDerechaYBotonesDeHerramienta) {
  Banco_Widgetedit b;
  b.ctl.MouseDown(2, 0, 30, 40);
  ASSERT_EQ(b.lado.emergentes.size(), 1u);
  EXPECT_EQ(b.lado.emergentes[0], (std::pair<float, float>{30, 40}));
  b.ctl.MouseDown(1, 0, 30, 40);
  b.ctl.OptWidget_Click(W_VALOR);
  b.clic(10, 10);
  b.ctl.MouseDown(2, 0, 30, 40);  // a placement is pending: no popup
  EXPECT_EQ(b.lado.emergentes.size(), 1u);
  b.ctl.OptWidget_MouseDown();
  EXPECT_EQ(b.lado.focos, 1);
  EXPECT_EQ(b.lado.paletas, 1);
}

}  // namespace
}  // namespace pic::test_colocacion

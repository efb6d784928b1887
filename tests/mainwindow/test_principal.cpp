// The main window under the offscreen platform: captions in both languages,
// icons, shortcuts and initial states, the state of twins, the hooks of menus,
// buttons and panels, the canvases and the identifier labels.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "CanvasWidget.h"
#include "mainwindow/Leyendas_Principal.h"
#include "Principal.h"
#include "mainwindow/Tabla_Menus.h"
#include "gdi/Canvas.h"
#include "zkprop/ZkPropertyList.h"
#include "../ZkProp/WidgetEditor.h"

namespace pic::test_principal {
namespace {

// The program's main (tests/platform/ui_test_main.cpp) makes the application.
QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// Language bases handed to En(). EN gives the English captions and ES the Spanish ones checked
// below; ZH is only applied, and no caption of it is checked.
constexpr int16_t ES = 0, EN = 10000, ZH = 20000;

// Made before the window so that the application exists first.
struct ConAplicacion {
  ConAplicacion() { App(); }
};

// Base classes are built before members, so ConAplicacion's App() runs before pan, dwg and w
// exist. Each test gets a new fixture, so every test starts from a freshly built window.
struct Ventana : ::testing::Test, ConAplicacion {
  // The sizes are those CanvasesShowTheirRastersOneToOne expects of PicPAN and PicDWG. Both
  // canvases are declared before w, so they already exist when the window is built over them.
  px::gdi::Canvas pan{641, 336}, dwg{641, 433};
  Principal w{pan, dwg};
  // Each vector records, in call order, what one hook received, so tests compare whole sequences,
  // not single calls.
  std::vector<std::string> comandos, botones, paneles;
  std::vector<int> herramientas;

  // The window's four hooks are replaced by recorders, so menus, buttons, panels and tools report
  // their names here instead of running program commands.
  void SetUp() override {
    w.Al_Comando = [this](std::string_view n) { comandos.emplace_back(n); };
    w.Al_Boton = [this](std::string_view n) { botones.emplace_back(n); };
    w.Al_Panel = [this](std::string_view n) { paneles.emplace_back(n); };
    w.Al_OptWidget = [this](int i) { herramientas.push_back(i); };
  }
  // The four caption procedures of a language application, in their order.
  void Aplica(const Datos_Leyendas& d) {
    // The order is the one a language application uses; every test applies all four, never one
    // alone.
    w.Traduce_Herramientas(d);
    w.Traduce_Menus(d);
    w.Traduce_Barra_Herramientas(d);
    w.Traduce_Cabeceras_Propiedades(d);
  }
  // Ruta_Documento defaults to "PAN". WindowCaptionOfUntitledDocuments shows it names the untitled
  // page kind ("DEF" gives "Unnamed DEF page"), and Modo_INT with "DEF" gives the "New DEF page"
  // tip.
  static Datos_Leyendas En(int16_t base, std::u16string ruta = u"PAN", bool modo_int = false) {
    Datos_Leyendas d;
    d.Base_Idioma = base;
    d.Ruta_Documento = std::move(ruta);
    d.Modo_INT = modo_int;
    return d;
  }
  // Menus are looked up first, so a submenu's name yields its title. Any other name must be an
  // existing item, since the action w.Item returns is used directly.
  QString texto(std::string_view item) {
    if (QMenu* m = w.Menu(item)) return m->title();
    return w.Item(item)->text();
  }
};

// Captions are compared exactly, so the trailing space on the mnuEH items and its absence on the
// mnuEV items are part of the expected text.
TEST_F(Ventana, MenuCaptionsInBothLanguages) {
  struct Caso {
    int16_t base;
    std::vector<std::pair<const char*, const char*>> leyendas;
  };
  const std::vector<Caso> casos = {
      {EN,
       {{"mnuEdicion", "Edition"}, {"mnuDeshacer", "Undo"}, {"mnuAbrir", "Open..."}, {"mnuGuardarComo", "Save as..."},
        {"mnuOpciones", "Options..."}, {"mnuAcercaDe", "About PICTARO 15"}, {"mnuSimbolo", "Symbol"},
        {"mnuEPZoomMenos", "Zoom -"}, {"mnuPoliTerminar", "Finish"}, {"mnuPoliCerrarPol", "Close polyline"},
        {"mnuEHIgualar", "Equal "}, {"mnuEHAumentar", "Increase "}, {"mnuEHDisminuir", "Reduce "},
        {"mnuEHQuitar", "Remove "}, {"mnuEVIgualar", "Equal"}, {"mnuEVAumentar", "Increase"},
        {"mnuEVDisminuir", "Reduce"}, {"mnuEVQuitar", "Remove"}}},
      {ES,
       {{"mnuEdicion", "Edición"}, {"mnuDeshacer", "Deshacer"}, {"mnuAcercaDe", "Acerca de PICTARO 15"},
        {"mnuAbrir", "Abrir..."}, {"mnuEHIgualar", "Igualar "}, {"mnuEVIgualar", "Igualar"}}},
  };
  // EN is applied first and ES after it on one window, so the Spanish checks also show that a
  // second application replaces the captions.
  for (const Caso& c : casos) {
    Aplica(En(c.base));
    for (auto [item, t] : c.leyendas) EXPECT_EQ(texto(item), QString::fromUtf8(t)) << item << " in " << c.base;
  }
}

TEST_F(Ventana, LanguageMenuKeepsItsCaptionsInEveryLanguage) {
  // ES comes back after ZH, so the language items keep their English names through every change
  // and on a return to a language already shown.
  for (int16_t base : {EN, ES, ZH, ES}) {
    Aplica(En(base));
    EXPECT_EQ(texto("MnuLang"), "Language");
    EXPECT_EQ(texto("MnuIng"), "English");
    EXPECT_EQ(texto("mnuEsp"), "Spanish");
    EXPECT_EQ(texto("MnuChSimple"), "Chinese (Simplified)");
    EXPECT_EQ(texto("mnuRus"), "Russian");
  }
  // Nothing of the previous language is left on the captioned items.
  Aplica(En(ES));
  Aplica(En(EN));
  // ES then EN: every captioned item that is not a separator must equal its EN legend, so nothing
  // Spanish is left behind on any of them.
  for (const Item_Menu& i : Tabla_Menus()) {
    if (!i.texto || i.separador()) continue;
    EXPECT_EQ(texto(i.nombre).toStdU16String(), *Leyenda_Menu(i, EN, u"PICTARO 15")) << i.nombre;
  }
}

// A QIcon can be non-null yet give no picture for its key, so each icon is also asked for a 16x16
// pixmap, in both languages.
TEST_F(Ventana, EveryKeyedIconIsAttachedAfterEachApplicationAndHiddenItemsStayHidden) {
  for (int16_t base : {ES, EN}) {
    Aplica(En(base));
    for (const Item_Menu& i : Tabla_Menus()) {
      if (i.icono.empty()) continue;
      QAction* a = w.Item(i.nombre);
      ASSERT_FALSE(a->icon().isNull()) << i.nombre;
      EXPECT_FALSE(a->icon().pixmap(16, 16).isNull()) << i.nombre << " has no picture behind key " << i.icono;
    }
  }
  // These items stay hidden after both applications, yet still get their captions and icons; EN
  // was applied last, so the captions are English.
  for (const char* n : {"mnuBuscar", "mnuBuscarSig", "mnuReemplazar", "sep6"}) {
    EXPECT_FALSE(w.Item(n)->isVisible()) << n;
  }
  EXPECT_EQ(texto("mnuBuscar"), "Search");
  EXPECT_EQ(texto("mnuBuscarSig"), "Search next");
  EXPECT_EQ(texto("mnuReemplazar"), "Replace");
  EXPECT_FALSE(w.Item("mnuBuscar")->icon().isNull());
  EXPECT_FALSE(w.Item("mnuBuscarSig")->icon().isNull());
  // Toolbar buttons and the widget tool buttons, indexes 0 to 11, are checked at the toolbar size
  // of 22x22.
  for (const Boton_Barra& b : Tabla_Botones_Barra())
    EXPECT_FALSE(w.Boton(b.clave)->icon().pixmap(22, 22).isNull()) << b.clave;
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(w.OptWidget(i)->icon().pixmap(22, 22).isNull()) << i;
}

TEST_F(Ventana, WindowCaptionOfUntitledDocuments) {
  Datos_Leyendas d = En(EN);
  // "pan" in lower case gives the same caption as "PAN", so the kind is matched regardless of
  // case. A kind with no untitled caption ("DXF") leaves only the "PICTARO 15 -- " prefix.
  w.Titulo_Ventana(u"pan", d);
  EXPECT_EQ(w.windowTitle(), "PICTARO 15 -- Unnamed Page");
  w.Titulo_Ventana(u"PAN", En(ES));
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("PICTARO 15 -- Página sin nombre"));
  w.Titulo_Ventana(u"DXF", d);
  EXPECT_EQ(w.windowTitle(), "PICTARO 15 -- ");
  // A language application re-titles an untitled document and keeps the caption of a file.
  w.Pone_Titulo(u"PICTARO 15");
  // After a title that is only the product name, the application retitles from Ruta_Documento. A
  // file path set with Pone_Titulo stays as it is, even when another language is applied.
  Aplica(En(EN, u"DEF"));
  EXPECT_EQ(w.windowTitle(), "PICTARO 15 -- Unnamed DEF page");
  w.Pone_Titulo(u"/p/001.pan");
  Aplica(En(ES, u"/p/001.pan"));
  EXPECT_EQ(w.windowTitle(), "/p/001.pan");
}

// Status panels by index: 1 messages, 2 grid (GRD in English, REJ in Spanish), 3 force (FORZ in
// both), 4 coordinates, 5 colours.
TEST_F(Ventana, ToolTipsPanelsHeadersAndLabel) {
  Aplica(En(EN));
  EXPECT_EQ(w.Panel(1)->toolTip(), "Messages area");
  EXPECT_EQ(w.Panel(2)->text(), "GRD");
  EXPECT_EQ(w.Panel(3)->text(), "FORZ");
  EXPECT_EQ(w.Panel(4)->toolTip(), "Coordinates Row/Column");
  EXPECT_EQ(w.Panel(5)->toolTip(), "Number of colors");
  EXPECT_EQ(w.Label1()->text(), "Help text:");
  EXPECT_EQ(w.OptWidget(3)->toolTip(), "Value");
  EXPECT_EQ(w.OptWidget(0)->toolTip(), "Select");
  EXPECT_EQ(w.Boton("NuevoWGD")->toolTip(), "New WGD page");
  EXPECT_EQ(w.Boton("AyDibujo")->toolTip(), "Intelligent selection");
  EXPECT_EQ(w.VProp().NameCaption(), u"Property");
  EXPECT_EQ(w.VPropWGD().ValueCaption(), u"Value");
  Aplica(En(EN, u"DEF", true));
  EXPECT_EQ(w.Boton("NuevoWGD")->toolTip(), "New DEF page");
  Aplica(En(ES));
  EXPECT_EQ(w.Panel(2)->text(), "REJ");
  EXPECT_EQ(w.Panel(3)->text(), "FORZ");
  EXPECT_EQ(w.Boton("NuevoWGD")->toolTip(), QString::fromUtf8("Nueva página WGD"));
  for (Rejilla_Propiedades* r : {&w.VProp(), &w.VPropWGD()}) {
    EXPECT_EQ(r->NameCaption(), u"Propiedad");
    EXPECT_EQ(r->ValueCaption(), u"Valor");
  }
  // Buttons the drawing-tool column holds get their tips by index.
  auto* b = new QToolButton(w.Frame1());
  // The button is made after the window, under Frame1, and owned by it. It still gets "Cilinder"
  // on the next application, so tips are found from the index in the object name each time
  // captions are applied.
  b->setObjectName("OptDibujo(14)");
  Aplica(En(EN));
  EXPECT_EQ(b->toolTip(), "Cilinder");
}

TEST_F(Ventana, LanguageApplicationLeavesTheGridAndForcePanelsAsTheyAre) {
  EXPECT_FALSE(w.Panel(2)->isEnabled());
  EXPECT_FALSE(w.Panel(3)->isEnabled());
  // Panels 2 and 3 start disabled. Whatever state Habilita_Panel gives them is kept through later
  // language applications.
  w.Habilita_Panel(2, true);
  Aplica(En(ES));
  EXPECT_TRUE(w.Panel(2)->isEnabled());
  EXPECT_FALSE(w.Panel(3)->isEnabled());
  w.Habilita_Panel(3, true);
  Aplica(En(EN));
  EXPECT_TRUE(w.Panel(3)->isEnabled());
}

TEST_F(Ventana, ShortcutsAndInitialStates) {
  const std::vector<std::pair<const char*, const char*>> atajos = {
      {"mnuPagina", "Ctrl+N"},    {"mnuSimbolo", "Ctrl+S"},    {"mnuWGD", "Ctrl+W"},     {"mnuAbrir", "Ctrl+O"},
      {"mnuGuardar", "Ctrl+G"},   {"mnuSalir", "Ctrl+Q"},      {"mnuDeshacer", "Ctrl+Z"}, {"mnuRehacer", "Ctrl+Y"},
      {"mnuCortar", "Ctrl+X"},    {"mnuCopiar", "Ctrl+C"},     {"mnuPegar", "Ctrl+V"},   {"mnuSeleccionar", "Ctrl+A"},
      {"mnuRejilla", "Ctrl+R"},   {"mnuExpandir", "Ctrl+F11"}, {"mnuContraer", "Ctrl+F12"}, {"mnuBuscar", "Ctrl+F"},
      {"mnuBuscarSig", "F3"},     {"mnuReemplazar", "Ctrl+H"}, {"mnuGuardarComo", ""},   {"mnuBorrarSel", ""}};
  // PortableText gives the same strings on every platform; an empty string means no shortcut. Save
  // is Ctrl+G because Ctrl+S belongs to mnuSimbolo.
  for (auto [item, atajo] : atajos)
    EXPECT_EQ(w.Item(item)->shortcut().toString(QKeySequence::PortableText), atajo) << item;

  // Items disabled in a new window; the list after it holds items enabled from the start.
  for (const char* n : {"mnuDeshacer", "mnuRehacer", "mnuCortar", "mnuCopiar", "mnuPegar", "mnuSeleccionar",
                        "mnuBorrarSel", "mnuBorrarTodo", "mnuBuscar", "mnuFrente", "mnuFondo", "mnuExpandir",
                        "mnuContraer", "mnu180", "mnuHorario", "mnuAntihorario", "mnuPersonalizado", "mnuVoltearH",
                        "mnuVoltearV", "mnuForzCoor", "mnuZoomMas", "MnuZoomMenos", "mnuInteliSel", "mnuEPCortar",
                        "mnuEPBorrar", "mnuEPExpandir", "mnuEP180", "mnuEPVoltearV"})
    EXPECT_FALSE(w.Item(n)->isEnabled()) << n;
  for (const char* n : {"mnuEPZoomMas", "mnuEPZoomMenos", "mnuRejilla", "mnuIDWidget", "mnuCopiarBmp", "mnuAbrir",
                        "mnuEPRotar", "mnuEPFactorEscala"})
    EXPECT_TRUE(w.Item(n)->isEnabled()) << n;
  // Each button starts as its menu twin.
  for (const Boton_Barra& b : Tabla_Botones_Barra())
    EXPECT_EQ(w.Boton(b.clave)->isEnabled(), w.Item(b.comando)->isEnabled()) << b.clave;
  // Every checkable item starts unchecked, the four language items included, so no language shows
  // as chosen before one is applied.
  for (const char* n : {"mnuRejilla", "mnuForzCoor", "mnuIDWidget", "mnuInteliSel", "MnuIng", "mnuEsp",
                        "MnuChSimple", "mnuRus"}) {
    EXPECT_TRUE(w.Item(n)->isCheckable()) << n;
    EXPECT_FALSE(w.Item(n)->isChecked()) << n;
  }
  EXPECT_TRUE(w.Boton("AyDibujo")->isCheckable());
  EXPECT_TRUE(w.Boton("IDWidget")->isCheckable());
  EXPECT_FALSE(w.Boton("Abrir")->isCheckable());
  // The bar holds the five menus; the popups are not on it.
  QStringList barra;
  // The bar's actions are listed by object name in bar order. The three popups below exist as
  // menus without being on the bar.
  for (QAction* a : w.menuBar()->actions()) barra << a->objectName();
  EXPECT_EQ(barra, QStringList({"mnuArchivo", "mnuEdicion", "mnuDibujo", "mnuHerramientas", "mnuAyuda"}));
  ASSERT_NE(w.Menu("mnuEmergentePAN"), nullptr);
  ASSERT_NE(w.Menu("mnuPoli"), nullptr);
  ASSERT_NE(w.Menu("mnuEmergenteHtas"), nullptr);
  EXPECT_EQ(w.Menu("mnuEmergenteHtas")->actions().size(), 2);
  // The coordinate boxes show the cross's first place.
  EXPECT_EQ(w.LbPos(0)->text(), QStringLiteral("X 000"));
  // The coordinate labels start at zero, padded to three digits.
  EXPECT_EQ(w.LbPos(1)->text(), QStringLiteral("Y 000"));
}

TEST_F(Ventana, StatesGoToItemPopupTwinAndButtonAlike) {
  // One Habilita call reaches the item, its popup twin mnuEPCortar and the toolbar button Cortar
  // together.
  w.Habilita("mnuCortar", true);
  EXPECT_TRUE(w.Item("mnuCortar")->isEnabled());
  EXPECT_TRUE(w.Item("mnuEPCortar")->isEnabled());
  EXPECT_TRUE(w.Boton("Cortar")->isEnabled());
  // Aplica_Menus takes (name, enabled) pairs plus the zoom caption shown in lblZoom. MnuZoomMenos
  // reaches mnuEPZoomMenos and ZoomMenos, and mnuInteliSel reaches the AyDibujo button.
  w.Aplica_Menus({{{"mnuCortar", false}, {"MnuZoomMenos", true}, {"mnuInteliSel", true}}, u"x2"});
  EXPECT_FALSE(w.Item("mnuEPCortar")->isEnabled());
  EXPECT_FALSE(w.Boton("Cortar")->isEnabled());
  EXPECT_TRUE(w.Item("mnuEPZoomMenos")->isEnabled());
  EXPECT_TRUE(w.Boton("ZoomMenos")->isEnabled());
  EXPECT_TRUE(w.Boton("AyDibujo")->isEnabled());
  EXPECT_EQ(w.lblZoom()->text(), "x2");
  w.Habilita("mnuDeshacer", true);
  EXPECT_TRUE(w.Boton("Deshacer")->isEnabled());
  // Marca checks the item and its checkable button, and Marcado reads the item's check back.
  w.Marca("mnuInteliSel", true);
  EXPECT_TRUE(w.Boton("AyDibujo")->isChecked());
  EXPECT_TRUE(w.Marcado("mnuInteliSel"));
}

TEST_F(Ventana, MenusButtonsAndPanelsRunTheirNames) {
  w.Item("mnuAbrir")->trigger();
  w.Item("mnuEPZoomMas")->trigger();
  w.Item("mnuRejilla")->trigger();
  // A checkable item's check is left to its command.
  EXPECT_FALSE(w.Item("mnuRejilla")->isChecked());
  // Opening a top menu or the language menu reports its name like a command; opening the submenu
  // mnuAlinear reports nothing, so it is missing from the expected list.
  emit w.Menu("mnuArchivo")->aboutToShow();
  emit w.Menu("MnuLang")->aboutToShow();
  emit w.Menu("mnuAlinear")->aboutToShow();  // a submenu's opening runs nothing
  EXPECT_EQ(comandos, (std::vector<std::string>{"mnuAbrir", "mnuEPZoomMas", "mnuRejilla", "mnuArchivo", "MnuLang"}));

  // The button is enabled first so that its trigger reaches the hook. Its check, like the menu
  // item's, is left to the command and stays off.
  w.Habilita("mnuIDWidget", true);
  w.Boton("IDWidget")->trigger();
  w.Boton("NuevoPan")->trigger();
  EXPECT_FALSE(w.Boton("IDWidget")->isChecked());
  EXPECT_EQ(botones, (std::vector<std::string>{"IDWidget", "NuevoPan"}));

  // Panels answer clicks also while greyed.
  w.show();
  // The window must be shown and exposed for clicks to land. Each click goes to the status bar at
  // the panel's centre, in status-bar coordinates, and the disabled panels 2 and 3 still report.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (int n : {2, 3, 4}) {
    QLabel* p = w.Panel(n);
    QTest::mouseClick(w.statusBar(), Qt::LeftButton, {}, p->geometry().center());
  }
  EXPECT_EQ(paneles, (std::vector<std::string>{"Rejilla", "forzcor", "coord"}));
}

// Tool 0 starts checked. The group is exclusive, so checking 3 unchecks 0, and both setChecked and
// click report the index: 3 then 11.
TEST_F(Ventana, WidgetToolsAreOneExclusiveGroupAndChoosingRunsTheTool) {
  EXPECT_TRUE(w.OptWidget(0)->isChecked());
  EXPECT_TRUE(w.Grupo_OptWidget()->exclusive());
  w.OptWidget(3)->setChecked(true);
  EXPECT_FALSE(w.OptWidget(0)->isChecked());
  w.OptWidget(11)->click();
  EXPECT_EQ(herramientas, (std::vector<int>{3, 11}));
}

TEST_F(Ventana, CanvasesShowTheirRastersOneToOne) {
  EXPECT_EQ(w.PicPAN()->size(), QSize(641, 336));
  EXPECT_EQ(w.PicDWG()->size(), QSize(641, 433));
  // Colour values are stored with red in the low byte: 0x0000FF shows as red and 0xFF0000 as blue.
  pan.PSet(10, 20, 0x0000FF);  // red (red in the low byte)
  w.PicPAN()->refresh();
  const QImage img = w.PicPAN()->grab().toImage();
  EXPECT_EQ(img.pixelColor(10, 20), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(11, 20), QColor(255, 255, 255));
  // The raster is wrapped, not copied: a later change shows after the next repaint.
  pan.PSet(10, 20, 0xFF0000);
  w.PicPAN()->refresh();
  EXPECT_EQ(w.PicPAN()->grab().toImage().pixelColor(10, 20), QColor(0, 0, 255));
}

TEST_F(Ventana, CanvasEventsReachTheListenerInCanvasScale) {
  struct Oyente : px::ui::CanvasListener {
    std::vector<std::string> eventos;
    void MouseDown(int b, int s, float x, float y) override {
      eventos.push_back("down " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(int(x)) +
                        "," + std::to_string(int(y)));
    }
    void MouseUp(int b, int s, float x, float y) override {
      eventos.push_back("up " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(int(x)) + "," +
                        std::to_string(int(y)));
    }
    void KeyDown(int k, int s) override { eventos.push_back("key " + std::to_string(k) + " " + std::to_string(s)); }
  } oyente;
  w.PicPAN()->setListener(&oyente);
  // With the scale left at 100, a press at x 5 reaches the listener as x 105; y has no offset.
  pan.SetScaleLeft(100);  // a scrolled canvas counts from its scroll origin
  QTest::mousePress(w.PicPAN(), Qt::RightButton, Qt::ShiftModifier, QPoint(5, 7));
  QTest::mouseRelease(w.PicPAN(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 7));
  QTest::keyClick(w.PicPAN(), Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(w.PicPAN(), Qt::Key_Delete);
  // Right with Shift gives button 2 and state 1, left with Control button 1 and state 2. QTest
  // presses the Ctrl modifier as a key of its own, so key 17 comes before the arrow's 37.
  EXPECT_EQ(oyente.eventos,
            (std::vector<std::string>{"down 2 1 105,7", "up 1 2 105,7", "key 17 2", "key 37 2", "key 46 0"}));
  // The canvas keeps the pointer, so it is cleared before oyente goes out of scope.
  w.PicPAN()->setListener(nullptr);
}

// Label 0 exists from the start, hidden, bold and a child of PicDWG, while Numero_Label_ID reports
// 0.
TEST_F(Ventana, IdentifierLabelsLoadAndUnload) {
  EXPECT_EQ(w.Numero_Label_ID(), 0);
  ASSERT_NE(w.Label_ID(0), nullptr);
  EXPECT_EQ(w.Label_ID(0)->parent(), w.PicDWG());
  EXPECT_FALSE(w.Label_ID(0)->isVisibleTo(&w));
  EXPECT_TRUE(w.Label_ID(0)->font().bold());
  // Etiquetas_ID(n) makes labels up to index n exist; a later smaller n removes those above it, as
  // label 2 shows after Etiquetas_ID(1).
  w.Etiquetas_ID(3);
  EXPECT_EQ(w.Numero_Label_ID(), 3);
  ASSERT_NE(w.Label_ID(3), nullptr);
  EXPECT_EQ(w.Label_ID(3)->parent(), w.PicDWG());
  // Auto-sized: a longer caption makes a wider label.
  w.Leyenda_Label_ID(3, u"7");
  const int estrecho = w.Label_ID(3)->width();
  w.Leyenda_Label_ID(3, u"12345");
  EXPECT_GT(w.Label_ID(3)->width(), estrecho);
  EXPECT_EQ(w.Label_ID(3)->text(), "12345");
  w.Etiquetas_ID(1);
  EXPECT_EQ(w.Numero_Label_ID(), 1);
  EXPECT_EQ(w.Label_ID(2), nullptr);
  w.Descarga_Label_ID(0);  // label 0 always stays
  w.Etiquetas_ID(0);
  EXPECT_EQ(w.Numero_Label_ID(), 0);
  EXPECT_NE(w.Label_ID(0), nullptr);
  // After unloading down to 0, only label 0 remains among PicDWG's child labels.
  EXPECT_EQ(w.PicDWG()->findChildren<QLabel*>().size(), 1);
}

TEST_F(Ventana, BothGridsStandInTheirPlacesWithTheirSavedSettings) {
  zkprop::ZkPropertyList* page = w.Control_VProp();
  zkprop::ZkPropertyList* widgets = w.Control_VPropWGD();
  ASSERT_TRUE(page && widgets);
  EXPECT_EQ(page->parentWidget(), w.Lugar_VProp());
  EXPECT_EQ(widgets->parentWidget(), w.Lugar_VPropWGD());
  // The window calls the grids themselves.
  w.VProp().NameCaption(u"Nombre");
  EXPECT_EQ(page->core().settings().NameCaption, u"Nombre");
  // The window hands back the grids themselves, not a Rejilla_Registro, so caption calls reach the
  // grid's settings directly.
  EXPECT_EQ(dynamic_cast<Rejilla_Registro*>(&w.VProp()), nullptr);
  EXPECT_EQ(dynamic_cast<Rejilla_Registro*>(&w.VPropWGD()), nullptr);

  const zkprop::GridSettings& p = page->core().settings();
  EXPECT_FALSE(p.ShowTabs);
  EXPECT_TRUE(p.Sorted);
  EXPECT_FALSE(p.SortOnHeaderClick);
  EXPECT_EQ(p.ReadOnlyPropertyColor, 16776960u);
  // The indentation is held in pixels; converted to scale units it is 20.
  EXPECT_FLOAT_EQ(static_cast<float>(page->core().PixelsToScaleX(page->core().m_fIndentation)), 20.0f);
  EXPECT_EQ(w.VProp().Font().Nombre, u"MS Sans Serif");
  const zkprop::GridSettings& g = widgets->core().settings();
  EXPECT_EQ(g.DefaultCategory, u"");
  EXPECT_TRUE(g.SortOnHeaderClick);
  EXPECT_EQ(g.AlphabeticTabCaption, u"Alfab\u00e9tica");

  // A property without a category: under "Misc" in the page grid, at the top in the widget grid.
  page->core().Properties()->Add(u"Ancho", zkprop::Variant(int32_t{3}));
  // In categorized view the page grid puts a property with no category under "Misc". The widget
  // grid, whose default category is empty, shows it first at level 1 with no category row above
  // it.
  page->core().SetActiveView(zkprop::zkCatagorized);
  zkprop::CNodeRef first = page->core().FirstDisplayRow();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsCategory());
  EXPECT_EQ(first->Name(), u"Misc");
  widgets->core().Properties()->Add(u"Alto", zkprop::Variant(int32_t{4}));
  widgets->core().SetActiveView(zkprop::zkCatagorized);
  first = widgets->core().FirstDisplayRow();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->IsCategory());
  EXPECT_EQ(first->Level(), 1);

  // The picture is saved only when PX_GRAB_DIR is set; w.grab() paints the window afresh to
  // produce it.
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty()) {
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromUtf8(dir) + QStringLiteral("/principal_grids.png"));
  }
}

// The lookups a state took before the actions were tabled, one by one on
// each call: the item, its popup twin, the toolbar buttons that run it.
std::vector<QAction*> Gemelos_Uno_A_Uno(const Principal& w, std::string_view item) {
  std::vector<QAction*> r;
  // The order is item, popup twin, then buttons in table order. The result is compared with whole
  // vectors, so the table's gemelos must hold the same order.
  if (QAction* a = w.Item(item)) r.push_back(a);
  if (const Gemelos_Item* g = Busca_Gemelos(item))
    if (QAction* a = w.Item(g->emergente)) r.push_back(a);
  for (const Boton_Barra& b : Tabla_Botones_Barra())
    if (b.comando == item) r.push_back(w.Boton(b.clave));
  return r;
}

// Only buttons flagged marcable whose command is the item; the item's own check is set apart from
// these.
std::vector<QAction*> Marcables_Uno_A_Uno(const Principal& w, std::string_view item) {
  std::vector<QAction*> r;
  for (const Boton_Barra& b : Tabla_Botones_Barra())
    if (b.comando == item && b.marcable) r.push_back(w.Boton(b.clave));
  return r;
}

// Names take every menu item and every button command, so a command shared by several buttons or
// items is tested more than once.
TEST_F(Ventana, TheActionsTableGivesEveryItemAndCommandWhatTheLookupsGave) {
  std::vector<std::string_view> nombres;
  for (const Item_Menu& i : Tabla_Menus()) nombres.push_back(i.nombre);
  for (const Boton_Barra& b : Tabla_Botones_Barra()) nombres.push_back(b.comando);
  // A second window takes every state by the lookups one by one: both must
  // end with every action alike (what Qt itself carries over included).
  Principal referencia{pan, dwg};
  const QList<QAction*> todas = w.findChildren<QAction*>();
  const QList<QAction*> todas_ref = referencia.findChildren<QAction*>();
  ASSERT_EQ(todas.size(), todas_ref.size());
  // A failed ASSERT inside this lambda returns from the lambda only, and the test goes on.
  auto iguales = [&](std::string_view n) {
    for (qsizetype k = 0; k < todas.size(); ++k) {
      ASSERT_EQ(todas[k]->objectName(), todas_ref[k]->objectName());
      EXPECT_EQ(todas[k]->isEnabled(), todas_ref[k]->isEnabled()) << n << " " << todas[k]->objectName().toStdString();
      EXPECT_EQ(todas[k]->isChecked(), todas_ref[k]->isChecked()) << n << " " << todas[k]->objectName().toStdString();
    }
  };
  // Captions change texts, never the actions: the table holds in any language.
  for (const int16_t base : {EN, ZH}) {
    // The table must hold in every language, so it is checked after each language is applied.
    Aplica(En(base));
    for (const std::string_view n : nombres) {
      const Principal::Acciones_Item* a = w.Acciones(n);
      ASSERT_NE(a, nullptr) << n;
      EXPECT_EQ(a->item, w.Item(n)) << n;
      EXPECT_EQ(a->gemelos, Gemelos_Uno_A_Uno(w, n)) << n;
      EXPECT_EQ(a->marcables, Marcables_Uno_A_Uno(w, n)) << n;
      // The window takes each state through its table, the reference through the lookups. Going
      // false, true, false flips every action twice and leaves the name disabled and checked for
      // the names after it.
      for (const bool on : {false, true, false}) {
        w.Habilita(n, on);
        for (QAction* g : Gemelos_Uno_A_Uno(referencia, n)) g->setEnabled(on);
        iguales(n);
        // Habilitado and Marcado read the item itself, and are false for a name without an item.
        EXPECT_EQ(w.Habilitado(n), w.Item(n) && w.Item(n)->isEnabled()) << n;
        w.Marca(n, !on);
        if (QAction* i = referencia.Item(n)) i->setChecked(!on);
        for (QAction* m : Marcables_Uno_A_Uno(referencia, n)) m->setChecked(!on);
        iguales(n);
        EXPECT_EQ(w.Marcado(n), w.Item(n) && w.Item(n)->isChecked()) << n;
      }
    }
  }
  // A name no item, twin or button has reaches nothing, as before.
  EXPECT_EQ(w.Acciones("mnuNoHay"), nullptr);
  // For an unknown name no lookup finds anything, the setters change nothing, and every action of
  // the two windows still matches.
  EXPECT_TRUE(Gemelos_Uno_A_Uno(w, "mnuNoHay").empty());
  w.Habilita("mnuNoHay", true);
  w.Marca("mnuNoHay", true);
  EXPECT_FALSE(w.Habilitado("mnuNoHay"));
  EXPECT_FALSE(w.Marcado("mnuNoHay"));
  iguales("mnuNoHay");
}

TEST_F(Ventana, MenuStatesInTurnEnableWhatItemByItemLookupsEnable) {
  // The window remembers the last state's items by place; states that share,
  // move, drop and add items must each land as the lookups one by one land them.
  std::vector<std::string_view> nombres;
  for (const Item_Menu& i : Tabla_Menus()) nombres.push_back(i.nombre);
  for (const Boton_Barra& b : Tabla_Botones_Barra()) nombres.push_back(b.comando);
  // A state takes cuantos names from desde, wrapping around the list, reversed when inverso. Entry
  // k is enabled when k % 2 equals paridad: estado(0, 60, false, 0) enables entries 0, 2, 4 and so
  // on.
  auto estado = [&](size_t desde, size_t cuantos, bool inverso, int paridad) {
    Estado_Menus e;
    for (size_t k = 0; k < cuantos; ++k) {
      const size_t j = inverso ? desde + cuantos - 1 - k : desde + k;
      e.items.push_back({nombres[j % nombres.size()], static_cast<int>(k % 2) == paridad});
    }
    return e;
  };
  std::vector<Estado_Menus> estados = {estado(0, 60, false, 0), estado(0, 60, false, 1), estado(0, 60, true, 0),
                                       estado(5, 30, false, 1), estado(0, nombres.size(), false, 0),
                                       estado(40, 80, true, 1)};
  // The fourth state also holds an unknown name at place 4 and an empty name at its end, and the
  // first state comes back last, after others have moved its items.
  estados[3].items.insert(estados[3].items.begin() + 4, {"mnuNoHay", false});
  estados[3].items.push_back({"", true});
  estados.push_back(estados[0]);
  Principal referencia{pan, dwg};
  const QList<QAction*> todas = w.findChildren<QAction*>();
  const QList<QAction*> todas_ref = referencia.findChildren<QAction*>();
  ASSERT_EQ(todas.size(), todas_ref.size());
  // Each state goes to w through Aplica_Menus and to the reference entry by entry; when a name
  // appears twice the later entry decides on both windows.
  for (size_t s = 0; s < estados.size(); ++s) {
    w.Aplica_Menus(estados[s]);
    for (const Estado_Item& e : estados[s].items)
      for (QAction* a : Gemelos_Uno_A_Uno(referencia, e.item)) a->setEnabled(e.habilitado);
    // Only the enabled state is compared here; checks are not part of a menu state.
    for (qsizetype k = 0; k < todas.size(); ++k) {
      ASSERT_EQ(todas[k]->objectName(), todas_ref[k]->objectName());
      EXPECT_EQ(todas[k]->isEnabled(), todas_ref[k]->isEnabled()) << s << " " << todas[k]->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace pic::test_principal

namespace pic::test_principal {
namespace {

TEST_F(Ventana, ARowOfThePageGridOpensItsRegisteredEditorOverTheValueCell) {
  zkprop::ZkPropertyList* page = w.Control_VProp();
  ASSERT_TRUE(page);
  auto editor = std::make_shared<zkprop::testing::WidgetEditor>();
  // The editor is registered under "W", and the property asks for the custom editor named "W".
  ASSERT_TRUE(page->core().RegisterEditor(u"W", editor));
  zkprop::CPropertyRef p = page->core().Properties()->Add2(u"Ancho", zkprop::Variant(u"3"), u"", u"", nullptr,
                                                           true, zkprop::zkCustomEditor, u"W");
  // The window is shown and the tree focused, since clicks and keys reach the grid only in an
  // active, exposed window.
  w.resize(1000, 700);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.activateWindow();
  page->TreeWindow()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->TreeWindow()->hasFocus(); }, 1000));

  const zkprop::CNodeRef row = page->core().Nodes().Item(p->InternalKey(), zkprop::kPropertyRow);
  ASSERT_TRUE(row);
  const px::gdi::Rect v = row->GetValueRect();
  // The click lands 5 pixels inside the left edge of the value cell, halfway down it.
  QTest::mouseClick(page->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(v.left + 5, (v.top + v.bottom) / 2));
  QWidget* box = editor->widget();
  EXPECT_EQ(page->core().ActiveEditor(), editor);
  EXPECT_EQ(box->parentWidget(), page->TreeWindow());
  EXPECT_TRUE(box->isVisible());
  // QRect's right() is left + width - 1, so the editor spans the value rect exactly, that rect's
  // right edge being exclusive.
  EXPECT_EQ(box->geometry().left(), v.left);
  EXPECT_EQ(box->geometry().right(), v.right - 1);
  EXPECT_TRUE(page->TreeWindow()->hasFocus());
  // The click leaves focus on the tree; F4 hands it to the editor.
  QTest::keyClick(page->TreeWindow(), Qt::Key_F4);
  EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 1000));
  // The row is deselected before the editor is unregistered, since the grid is owned by the window
  // and outlives this test's editor.
  page->core().SelectNode(nullptr);
  page->core().UnRegisterEditor(u"W");
}

}  // namespace
}  // namespace pic::test_principal

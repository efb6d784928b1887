// The main window's life in the real window (offscreen): start-up by command
// line and settings, what the start-up leaves, activation, closing and exit,
// the mode switch and the interface languages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <stdexcept>
#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Programa_Principal.h"
#include "Cp1252.h"
#include "TextosRecurso.h"
#include "widgets/Pagina_Widgets.h"

namespace pic::test_vida {
namespace {

namespace fs = std::filesystem;

// The code page reported to the program is whatever the test puts in `pagina` before `Arranca`; it
// is 1252 unless changed.
struct Regional_Prueba : Configuracion_Regional {
  int32_t pagina = 1252;
  int32_t Pagina_Codigos() const override { return pagina; }
};

// Each `Mueve` call is recorded rather than moving anything, so a test can check how many moves
// were made and to which screen point.
struct Puntero_Registro : Puntero_Sistema {
  std::vector<std::pair<int32_t, int32_t>> puntos;
  void Mueve(int32_t x, int32_t y) override { puntos.emplace_back(x, y); }
};

// The program over temporary folders, with a scripted message box and a
// chosen code page; the commands of issues not built yet are recorded.
struct Prueba_Vida {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  Regional_Prueba regional;
  // Names of the four commands registered in `Arranca`, appended in the order they run.
  std::vector<std::string> comandos;
  // Owned here, so the program is destroyed with the fixture; tests that must plug things in
  // before `Load` build it directly instead of calling `Arranca`.
  std::unique_ptr<Programa_Principal> p;

  fs::path programa() const { return tmp.ruta / "prog"; }
  // The `config` folder is not created by the constructor, so whether this file exists after
  // closing shows whether the settings were written.
  fs::path ajustes() const { return tmp.ruta / "config" / "Pictaro15.ini"; }
  fs::path ejecucion() const { return tmp.ruta / "run"; }

  // Only the program and runtime folders are made; `docs` and `config` appear only when something
  // is written into them.
  Prueba_Vida() {
    fs::create_directories(programa());
    fs::create_directories(ejecucion());
  }
  // The program folder doubles as the data folder; the installed folder under `share` is never
  // created.
  Entorno entorno() const {
    Entorno e;
    e.Carpeta_Programa = programa();
    e.Carpeta_Datos = programa();
    e.Carpeta_Instalada = tmp.ruta / "share";
    e.Archivo_Ajustes = ajustes();
    e.Carpeta_Ejecucion = ejecucion();
    return e;
  }
  // Makes the program and runs the start-up with these arguments.
  Programa_Principal& Arranca(const std::vector<std::string>& argumentos, const std::string& lang = "") {
    // A settings file exists before start-up only when a language is given; otherwise closing
    // tests can treat its presence as proof that closing wrote it.
    if (!lang.empty()) prueba::Escribe(ajustes(), "[Pictaro15]\nLang=" + lang + "\n");
    p = std::make_unique<Programa_Principal>(entorno(), Lee_Argumentos(argumentos), &caja);
    // The regional settings must be plugged in before `Load`, so that the start-up reads the
    // chosen code page.
    p->app().Pon_Regional(&regional);
    // Registered before `Load`, so an open triggered by the start-up is recorded here instead of
    // reading the file.
    for (const char* n : {"mnuAbrir", "mnuGuardar", "mnuIDWidget", "mnuInteliSel"})
      p->app().Comandos.Registra(n, [this, n] { comandos.emplace_back(n); });
    p->Load();
    return *p;
  }
  // Writes `bytes` (one "x" by default) to the documents folder and returns the full path, ready
  // to use as a command-line argument.
  std::string Archivo(const std::string& nombre, const std::string& bytes = "x") {
    prueba::Escribe(tmp.ruta / "docs" / nombre, bytes);
    return (tmp.ruta / "docs" / nombre).string();
  }
};

// Reads the title through the non-const `ventana()`, hence the cast.
QString Titulo(const Programa_Principal& p) { return const_cast<Programa_Principal&>(p).ventana().windowTitle(); }

// Each case builds its own fixture and program, so no settings, files or recorded commands carry
// over between cases.
TEST(Vida, StartUpByCommandLine) {
  struct Caso {
    std::vector<std::string> args;  // "@x" names a file x made in the documents folder
    bool widgets;
    std::u16string ruta;            // empty: the file's path
    QString titulo;
    int16_t foco;
    bool herramientas_int;
    int color;                      // palette index of PicDWG's pixel (320, 200), -1 not looked at
    bool abre;
  };
  // Rows read as: a WGD file given alone is opened, but a DEF file given alone is not ("@005.def"
  // stays on the unnamed WGD page); with INT in any letter case, a DEF file is opened and a WGD
  // file is not; a SIM file leaves widget mode with focus context 2; a missing path changes
  // nothing.
  const Caso casos[] = {
      {{}, true, u"WGD", "PICTARO 15 -- Unnamed WGD page", 4, false, 1, false},
      {{"INT"}, true, u"DEF", "PICTARO 15 -- Unnamed DEF page", 4, true, 8, false},
      {{"@005.def"}, true, u"WGD", "PICTARO 15 -- Unnamed WGD page", 4, false, 1, false},
      {{"int", "@005.wgd"}, true, u"DEF", "PICTARO 15 -- Unnamed DEF page", 4, true, 8, false},
      {{"@005.WGD"}, true, u"", "", 4, false, -1, true},
      {{"INT", "@005.Def"}, true, u"", "", 4, true, -1, true},
      {{"@007.sim"}, false, u"", "", 2, false, -1, true},
      {{"/no/such/file.pan"}, true, u"WGD", "PICTARO 15 -- Unnamed WGD page", 4, false, 1, false},
      // A folder named like a page is handed to the open command, which tells
      // the user it cannot be read (the document tests).
      {{"@carpeta.pan/"}, false, u"", "", 2, false, -1, true},
  };
  for (const Caso& c : casos) {
    Prueba_Vida t;
    std::vector<std::string> args;
    std::string ruta;
    for (const std::string& a : c.args) {
      // "@name/" makes a folder rather than a file; in either case `ruta` keeps the last path
      // made, so the trace and the expected document path use it.
      if (a.starts_with('@') && a.ends_with('/')) {
        ruta = (t.tmp.ruta / a.substr(1, a.size() - 2)).string();
        fs::create_directories(ruta);
        args.push_back(ruta);
      } else if (a.starts_with('@')) {
        ruta = t.Archivo(a.substr(1));
        args.push_back(ruta);
      } else {
        args.push_back(a);
      }
    }
    SCOPED_TRACE(ruta.empty() ? (c.args.empty() ? std::string("(none)") : c.args[0]) : ruta);
    Programa_Principal& p = t.Arranca(args);
    Aplicacion& app = p.app();
    EXPECT_EQ(app.Modo_Widgets(), c.widgets);
    // An empty expected path means the document path must equal the created file's path, converted
    // to UTF-16.
    EXPECT_EQ(app.Ruta_Documento, c.ruta.empty() ? px::utf8_to_utf16(ruta) : c.ruta);
    // Cases that open a file leave the title unchecked.
    if (!c.titulo.isEmpty()) {
      EXPECT_EQ(Titulo(p), c.titulo);
    }
    EXPECT_EQ(app.Contexto_Foco, c.foco);
    // Option widgets 8 to 11 are both enabled and visible in INT mode only, and neither in any
    // other case.
    for (int i = 8; i <= 11; ++i) {
      EXPECT_EQ(p.ventana().OptWidget(i)->isEnabled(), c.herramientas_int);
      EXPECT_EQ(p.ventana().OptWidget(i)->isVisibleTo(&p.ventana()), c.herramientas_int);
    }
    EXPECT_EQ(p.ventana().LbParam()->isVisibleTo(&p.ventana()), app.Modo_INT());
    // A colour of -1 skips the pixel check; elsewhere, for example, INT mode expects palette entry
    // 8 at (320, 200) and the WGD page expects entry 1.
    if (c.color >= 0) {
      EXPECT_EQ(app.Raster_DWG().Point(320, 200), app.Colores_Paleta[static_cast<size_t>(c.color)]);
    }
    // A case that opens expects exactly one `mnuAbrir` call, and any other case expects none.
    EXPECT_EQ(t.comandos, c.abre ? std::vector<std::string>{"mnuAbrir"} : std::vector<std::string>{});
    EXPECT_TRUE(t.caja.shown.empty());
    EXPECT_EQ(p.ventana().PicDWG()->isVisibleTo(&p.ventana()), c.widgets);
  }
}

TEST(Vida, LanguageFromSettingsAndCodePage) {
  struct Caso {
    std::string lang;
    int32_t pagina;
    int16_t base;
    const char* marcado;
  };
  // For example, "CHS" with code page 936 gives base 20000 and Simplified Chinese checked, but
  // with 1252 it falls back to base 10000 and English; "esp" in lower case still selects Spanish,
  // and an unknown "xx" gives English.
  const Caso casos[] = {
      {"ESP", 936, 10000, "MnuIng"}, {"esp", 1252, 0, "mnuEsp"},     {"RUS", 1251, 10000, "MnuIng"},
      {"CHS", 936, 20000, "MnuChSimple"}, {"CHS", 1252, 10000, "MnuIng"}, {"ESP", 932, 0, "mnuEsp"},
      {"xx", 1252, 10000, "MnuIng"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lang + " " + std::to_string(c.pagina));
    Prueba_Vida t;
    t.regional.pagina = c.pagina;
    Programa_Principal& p = t.Arranca({}, c.lang);
    EXPECT_EQ(p.app().Base_Idioma, c.base);
    // Exactly one of the four language items is checked: the expected one.
    for (const char* item : {"MnuIng", "mnuEsp", "MnuChSimple", "mnuRus"})
      EXPECT_EQ(p.ventana().Marcado(item), std::string(item) == c.marcado) << item;
  }
  // Which items each code page hides.
  const std::pair<int32_t, std::vector<std::string>> ocultos[] = {
      {936, {"mnuRus", "mnuEsp"}}, {1251, {"MnuChSimple", "mnuEsp"}}, {1252, {"MnuChSimple", "mnuRus"}}, {932, {}}};
  // Runs without a Lang setting, so only the code page decides which items are visible; code page
  // 932 hides none.
  for (const auto& [pagina, items] : ocultos) {
    Prueba_Vida t;
    t.regional.pagina = pagina;
    Programa_Principal& p = t.Arranca({});
    for (const char* item : {"MnuIng", "mnuEsp", "MnuChSimple", "mnuRus"}) {
      const bool oculto = std::find(items.begin(), items.end(), item) != items.end();
      EXPECT_EQ(p.ventana().Item(item)->isVisible(), !oculto) << pagina << " " << item;
    }
  }
}

TEST(Vida, CodePageOfTheLocale) {
  const std::pair<const char*, int32_t> casos[] = {
      {"zh_CN", 936}, {"zh_SG", 936}, {"zh_TW", 950}, {"zh_HK", 950}, {"ru_RU", 1251}, {"uk_UA", 1251},
      {"es_ES", 1252}, {"C", 1252},   {"en_US.UTF-8", 1252}, {"ja_JP", 932}, {"pl_PL", 1250}, {"el_GR", 1253},
      {"tr_TR", 1254}, {"he_IL", 1255}, {"ar_EG", 1256}, {"lt_LT", 1257}, {"vi_VN", 1258}, {"ko_KR", 949},
      {"th_TH", 874},  {"hi_IN", 0},    {"", 0},
  };
  // For example, "zh_TW" gives 950 and "en_US.UTF-8" gives 1252, while "hi_IN" and the empty name
  // give 0.
  for (const auto& [nombre, pagina] : casos) EXPECT_EQ(Pagina_Codigos_Idioma(nombre), pagina) << nombre;
}

// A canvas editing whose pointer registration throws.
struct Edicion_Que_Falla : Edicion_Lienzo_Provisional {
  // Throws during start-up, so that one start-up step fails.
  void Registra_Flash(Lienzo&) override { throw std::runtime_error("registration failed"); }
};

// The failing editing is plugged in between construction and `Load`, which is why this test does
// not use `Arranca`.
TEST(Vida, AFailingStepLeavesTheLaterOnesToRun) {
  Prueba_Vida t;
  Edicion_Que_Falla falla;
  t.p = std::make_unique<Programa_Principal>(t.entorno(), Linea_Comandos{}, &t.caja);
  t.p->app().Pon_Regional(&t.regional);
  t.p->app().Pon_Edicion_Lienzo(&falla);
  t.p->Load();
  // Only step 9 is listed as failed; the checks that follow show that later steps still ran.
  EXPECT_EQ(t.p->vida().Pasos_Fallidos(), (std::vector<int>{9}));
  EXPECT_TRUE(falla.quitar_seleccion);
  EXPECT_EQ(falla.boton_pulsado, -1);
  EXPECT_EQ(t.p->app().Ruta_Documento, u"WGD");
  EXPECT_EQ(t.p->ventana().VPropWGD().ColumnDividerPosition(), 1500.0f);
  // `falla` is declared after `t`, so it is destroyed first; unplugging it keeps the program from
  // holding a pointer to a dead object.
  t.p->app().Pon_Edicion_Lienzo(nullptr);
}

// A default start-up leaves zoom at x1 (zoom in possible, zoom out not), undo and redo off, both
// grid dividers at 1500, no tool button pressed and option 0 checked.
TEST(Vida, WhatTheStartUpLeaves) {
  Prueba_Vida t;
  Programa_Principal& p = t.Arranca({});
  Principal& w = p.ventana();
  EXPECT_TRUE(w.Habilitado("mnuZoomMas"));
  EXPECT_FALSE(w.Habilitado("mnuZoomMenos"));
  EXPECT_EQ(w.lblZoom()->text(), "x1");
  EXPECT_FALSE(w.Habilitado("mnuDeshacer"));
  EXPECT_FALSE(w.Habilitado("mnuRehacer"));
  EXPECT_EQ(w.VProp().ColumnDividerPosition(), 1500.0f);
  EXPECT_EQ(w.VPropWGD().ColumnDividerPosition(), 1500.0f);
  EXPECT_EQ(p.app().Edicion_Lienzo().Boton_Herramienta_Pulsado(), -1);
  EXPECT_TRUE(p.app().Edicion_Lienzo().Quitar_Seleccion_Al_Dibujar());
  EXPECT_EQ(w.Panel(5)->text(), "16 Colors");
  EXPECT_TRUE(w.OptWidget(0)->isChecked());
  // The colour editor is registered on both grids, the Unicode text editor on VProp.
  EXPECT_TRUE(p.vida().Pasos_Fallidos().empty());
  // The lock file is in the runtime folder.
  EXPECT_TRUE(fs::exists(t.ejecucion() / "Mutex_PICTARO15"));
}

// With no argument the program stays on the widget canvas; a SIM file moves it to the page canvas.
TEST(Vida, ActivationPutsThePointerAtTheCanvasCentre) {
  for (const char* modo : {"", "sim"}) {
    Prueba_Vida t;
    std::vector<std::string> args;
    if (*modo) args.push_back(t.Archivo("001.sim"));
    Programa_Principal& p = t.Arranca(args);
    Puntero_Registro puntero;
    // The pointer service is swapped in just before `Activate` and reset to null before `puntero`
    // goes out of scope.
    p.app().servicios().puntero = &puntero;
    p.vida().Activate();
    const bool pagina = *modo != 0;
    QWidget* lienzo = pagina ? static_cast<QWidget*>(p.ventana().PicPAN()) : p.ventana().PicDWG();
    const QPoint o = lienzo->mapToGlobal(QPoint(0, 0));
    ASSERT_EQ(puntero.puntos.size(), 1u);
    // The expected point is the canvas origin plus (320, 216) on the widget canvas or plus (320,
    // 168) on the page canvas; for example, an origin of (10, 50) on the page canvas gives (330,
    // 218).
    EXPECT_EQ(puntero.puntos[0], std::make_pair(o.x() + 320, o.y() + (pagina ? 168 : 216)));
    p.app().servicios().puntero = nullptr;
  }
}

// Real activation through the window system; where the platform never activates a window, the test
// is skipped rather than failed.
TEST(Vida, ActivatingTheWindowRunsActivate) {
  Prueba_Vida t;
  Programa_Principal& p = t.Arranca({});
  Puntero_Registro puntero;
  p.app().servicios().puntero = &puntero;
  p.ventana().show();
  p.ventana().activateWindow();
  if (!QTest::qWaitForWindowActive(&p.ventana())) GTEST_SKIP() << "the platform activates no window";
  EXPECT_FALSE(puntero.puntos.empty());
  p.ventana().hide();
  p.app().servicios().puntero = nullptr;
}

// Three closes with an unsaved document; the scripted box returns its queued answers in order.
TEST(Vida, ClosingUnsaved) {
  // Cancel keeps the window, the grid rows and the editors; nothing written.
  {
    Prueba_Vida t;
    Programa_Principal& p = t.Arranca({});
    p.app().Documento_Guardado(false);
    t.caja.answers = {px::kResultCancel};
    EXPECT_FALSE(p.ventana().close());
    ASSERT_EQ(t.caja.shown.size(), 1u);
    EXPECT_NE(t.caja.shown[0].prompt.find(u"The current page has changed"), std::u16string::npos);
    // The cast throws if the grid is not the recording kind, so the call checks below fail loudly
    // rather than pass vacuously.
    auto& r = dynamic_cast<Rejilla_Zk&>(p.ventana().VPropWGD());
    // A cancelled close must make no `Properties.Clear` call and no call starting with
    // `UnRegister` on the widget grid.
    for (const auto& l : r.llamadas) EXPECT_TRUE(l != u"Properties.Clear" && !l.starts_with(u"UnRegister"));
    EXPECT_TRUE(p.vida().Salida_Cancelada);
    EXPECT_FALSE(p.vida().Descargada());
    EXPECT_FALSE(fs::exists(t.ajustes()));
  }
  // A symbol's wording; No closes and writes the settings.
  {
    Prueba_Vida t;
    Programa_Principal& p = t.Arranca({t.Archivo("002.SIM")});
    p.app().Documento_Guardado(false);
    t.caja.answers = {px::kResultNo};
    EXPECT_TRUE(p.ventana().close());
    ASSERT_EQ(t.caja.shown.size(), 1u);
    EXPECT_NE(t.caja.shown[0].prompt.find(u"The current symbol has changed"), std::u16string::npos);
    EXPECT_TRUE(fs::exists(t.ajustes()));
    auto& r = dynamic_cast<Rejilla_Zk&>(p.ventana().VPropWGD());
    EXPECT_NE(std::find(r.llamadas.begin(), r.llamadas.end(), u"Properties.Clear"), r.llamadas.end());
  }
  // Yes whose save wrote nothing keeps the window.
  {
    Prueba_Vida t;
    Programa_Principal& p = t.Arranca({});
    p.app().Documento_Guardado(false);
    t.caja.answers = {px::kResultYes};
    EXPECT_FALSE(p.ventana().close());
    // The recorded `mnuGuardar` stub never marks the document saved, so Yes is followed by a
    // refused close and no settings file.
    EXPECT_EQ(t.comandos, std::vector<std::string>{"mnuGuardar"});
    EXPECT_TRUE(p.vida().Salida_Cancelada);
    EXPECT_FALSE(fs::exists(t.ajustes()));
    // Yes whose save wrote closes.
    p.app().Comandos.Registra("mnuGuardar", [&] { p.app().Documento_Guardado(true); });
    t.caja.answers = {px::kResultYes};
    EXPECT_TRUE(p.ventana().close());
    EXPECT_TRUE(fs::exists(t.ajustes()));
  }
}

// A canvas editing with a drawing pending whose release fails.
struct Dibujo_Que_Falla : Edicion_Lienzo_Provisional {
  // A drawing is always reported pending, so closing reaches `MouseUp`, which throws.
  bool Dibujo_Pendiente(Clase_Lienzo) const override { return true; }
  void MouseUp(Lienzo&, int16_t, int16_t, float, float) override { throw std::runtime_error("release failed"); }
};

TEST(Vida, ExitUnloadsOnceAndAnErrorStillWritesTheSettings) {
  {
    Prueba_Vida t;
    Programa_Principal& p = t.Arranca({});
    p.app().Documento_Guardado(false);
    t.caja.answers = {px::kResultNo};
    // Exit asks once, ends the program and hides the window; the `close` after it returns true
    // without a second question, as the unchanged count of shown boxes proves.
    p.app().Comandos.Ejecuta("mnuSalir");
    EXPECT_TRUE(p.Terminado());
    EXPECT_FALSE(p.ventana().isVisible());
    EXPECT_EQ(t.caja.shown.size(), 1u);
    EXPECT_TRUE(p.ventana().close());
    EXPECT_EQ(t.caja.shown.size(), 1u);
    EXPECT_TRUE(fs::exists(t.ajustes()));
  }
  {
    Prueba_Vida t;
    Programa_Principal& p = t.Arranca({});
    Dibujo_Que_Falla falla;
    p.app().Pon_Edicion_Lienzo(&falla);
    p.app().vista.Cruz_Borrada = false;
    p.app().Documento_Guardado(false);
    // The close succeeds, shows no message and still writes the settings, even though releasing
    // the drawing threw.
    EXPECT_TRUE(p.ventana().close());
    EXPECT_TRUE(t.caja.shown.empty());
    EXPECT_TRUE(fs::exists(t.ajustes()));
    p.app().Pon_Edicion_Lienzo(nullptr);
  }
}

TEST(Vida, ModeSwitch) {
  Prueba_Vida t;
  Programa_Principal& p = t.Arranca({});
  Aplicacion& app = p.app();
  Principal& w = p.ventana();
  // A widget on the widget page, recorded for undo; then an entity on the page.
  Anade_Widget(app.widgets);
  app.Guarda_Deshacer(false, false);
  p.vida().Cambia_interfaz(u"PAN");
  Entidad e;
  e.Tipo = 1;
  app.modelo.Lista_Entidades.add(e);
  app.Guarda_Deshacer(false, false);
  // Identifiers and smart selection are turned off by the switch that leaves their mode.
  w.Marca("mnuIDWidget", true);
  p.vida().Cambia_interfaz(u"SIM");
  w.Marca("mnuInteliSel", true);
  p.vida().Cambia_interfaz(u"WGD");
  EXPECT_EQ(t.comandos, (std::vector<std::string>{"mnuIDWidget", "mnuInteliSel"}));
  struct Caso {
    const char16_t* clase;
    bool widgets;
  };
  // Widget classes (WGD, DEF) give focus context 4, and page classes (PAN, SIM) give 2.
  for (const Caso c : {Caso{u"PAN", false}, Caso{u"WGD", true}, Caso{u"SIM", false}, Caso{u"DEF", true}}) {
    p.vida().Cambia_interfaz(c.clase);
    EXPECT_EQ(app.Modo_Widgets(), c.widgets);
    EXPECT_EQ(app.Contexto_Foco, c.widgets ? 4 : 2);
    for (QWidget* x : {static_cast<QWidget*>(w.PicPAN()), static_cast<QWidget*>(w.Frame1()), w.Lugar_VProp()})
      EXPECT_EQ(x->isVisibleTo(&w), !c.widgets) << x->objectName().toStdString();
    for (QWidget* x : {static_cast<QWidget*>(w.PicDWG()), static_cast<QWidget*>(w.Frame2()), w.Lugar_VPropWGD(),
                       static_cast<QWidget*>(w.Cmb_Hlptxt()), static_cast<QWidget*>(w.Label1())})
      EXPECT_EQ(x->isVisibleTo(&w), c.widgets) << x->objectName().toStdString();
    // The scroll bar height follows the mode: 433 for widgets and 336 for pages.
    EXPECT_EQ(w.BarraV()->height(), c.widgets ? 433 : 336);
  }
  // Coming from DEF, the unknown class leaves the program in widget mode.
  p.vida().Cambia_interfaz(u"XYZ");
  EXPECT_TRUE(app.Modo_Widgets());
  // Both documents and their undo states are kept.
  EXPECT_EQ(app.widgets.Lista_Widgets.count(), 1);
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 1);
  EXPECT_TRUE(app.Deshacer_Habilitado());
  p.vida().Cambia_interfaz(u"PAN");
  EXPECT_TRUE(app.Deshacer_Habilitado());
}

// Records which grid each language change rebuilds.
struct Rejillas_Registro : Servicios_Edicion_Widgets, Servicios_Propiedades_Entidad {
  std::vector<std::string> llamadas;
  void Gestiona_Propiedades_WGT() override { llamadas.push_back("WGT"); }
  // Records the argument's value, so the test can see which class the page grid was rebuilt for.
  void Gestiona_Propiedades_PAN(int16_t& t) override { llamadas.push_back("PAN(" + std::to_string(t) + ")"); }
};

TEST(Vida, Languages) {
  Prueba_Vida t;
  // Per the hidden-item table above, code page 932 hides no language item, so every language can
  // be chosen.
  t.regional.pagina = 932;  // every item shown
  Programa_Principal& p = t.Arranca({});
  Aplicacion& app = p.app();
  Principal& w = p.ventana();
  Rejillas_Registro rejillas;
  app.Pon_Edicion_Widgets(&rejillas);
  app.Pon_Propiedades_Entidad(&rejillas);

  app.Comandos.Ejecuta("mnuEsp");
  EXPECT_EQ(app.Base_Idioma, 0);
  EXPECT_NE(w.Item("mnuAbrir")->text(), "Open...");
  EXPECT_TRUE(app.Ruta_Ayuda.string().ends_with("Pictaro15_Help_SP.chm"));
  // A Spanish panel text and a cleared message-file date let the next switch show both that the
  // panel is translated and that the message file is read again.
  w.Panel(5)->setText("32 Colores");
  app.msgfile.Fecha_MsgFile.reset();
  auto& wgd = dynamic_cast<Rejilla_Zk&>(w.VPropWGD());
  auto& pan = dynamic_cast<Rejilla_Zk&>(w.VProp());
  wgd.llamadas.clear();
  pan.llamadas.clear();
  rejillas.llamadas.clear();

  app.Comandos.Ejecuta("mnuRus");
  EXPECT_EQ(app.Base_Idioma, 10000);
  for (const char* item : {"MnuIng", "mnuEsp", "MnuChSimple"}) EXPECT_FALSE(w.Marcado(item)) << item;
  EXPECT_TRUE(w.Marcado("mnuRus"));
  EXPECT_EQ(w.Item("mnuAbrir")->text(), "Open...");
  EXPECT_EQ(w.Panel(5)->text(), "32 Colors");
  // In widget mode only the widget grid is rebuilt and refreshed; the page grid gets no call.
  EXPECT_EQ(rejillas.llamadas, std::vector<std::string>{"WGT"});
  EXPECT_EQ(wgd.llamadas, std::vector<std::u16string>{u"Refresh"});
  EXPECT_TRUE(pan.llamadas.empty());
  EXPECT_TRUE(app.msgfile.Fecha_MsgFile.has_value());

  // After switching to page mode, a language change rebuilds the page properties with argument 0
  // and refreshes `VProp`.
  p.vida().Cambia_interfaz(u"PAN");
  rejillas.llamadas.clear();
  pan.llamadas.clear();
  app.Comandos.Ejecuta("MnuIng");
  EXPECT_EQ(rejillas.llamadas, std::vector<std::string>{"PAN(0)"});
  EXPECT_EQ(pan.llamadas, std::vector<std::u16string>{u"Refresh"});
  // Unplugged because `rejillas` is destroyed before the program.
  app.Pon_Edicion_Widgets(nullptr);
  app.Pon_Propiedades_Entidad(nullptr);
}

struct Cancela_Registro : Edicion_Lienzo_Provisional {
  int cancelados = 0;
  void Cancela_Dibujo_Pendiente() override { ++cancelados; }
};

// Each of the six menus cancels a pending drawing once as it opens, and opening the language menu
// does not change the language.
TEST(Vida, OpeningAMenuEndsADrawing) {
  Prueba_Vida t;
  Programa_Principal& p = t.Arranca({});
  Cancela_Registro c;
  p.app().Pon_Edicion_Lienzo(&c);
  const int16_t base = p.app().Base_Idioma;
  for (const char* m : {"mnuArchivo", "mnuEdicion", "mnuDibujo", "mnuHerramientas", "mnuAyuda", "MnuLang"})
    emit p.ventana().Menu(m)->aboutToShow();
  EXPECT_EQ(c.cancelados, 6);
  EXPECT_EQ(p.app().Base_Idioma, base);
  p.app().Pon_Edicion_Lienzo(nullptr);
}

}  // namespace
}  // namespace pic::test_vida

namespace pic::test_vida {
namespace {

// A real shown and grabbed window, with the image saved for inspection.
TEST(Vida, TheShownWindowOpensOnTheEmptyWidgetPage) {
  Prueba_Vida t;
  Programa_Principal& p = t.Arranca({});
  p.ventana().resize(1100, 720);
  p.ventana().show();
  QTest::qWait(20);
  const QImage imagen = p.ventana().grab().toImage();
  imagen.save(QStringLiteral(PX_TEST_OUTPUT_DIR "/principal_inicio.png"));
  // The widget canvas shows the page's background where it stands.
  const QPoint centro = p.ventana().PicDWG()->mapTo(&p.ventana(), QPoint(320, 200));
  const uint32_t c = p.app().Colores_Paleta[1];
  // The palette word keeps red in the low byte, then green, then blue, and it is split that way to
  // compare with the grabbed pixel.
  EXPECT_EQ(imagen.pixelColor(centro), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  EXPECT_FALSE(p.ventana().PicPAN()->isVisible());
  p.ventana().hide();
}

}  // namespace
}  // namespace pic::test_vida

// The widget grid in the real main window (offscreen): the page rows after the
// widget mode is chosen with its key, a selected widget's rows and caption,
// Escape on the widget canvas back to the page rows, and Undo refilling the
// grid with the page as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QAbstractItemView>
#include <QWheelEvent>
#include <QPushButton>

#include "Banco_Documentos.h"
#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Dialogo_Simbolos.h"
#include "Edicion_Widgets_Qt.h"
#include "Paleta_Zerbo.h"
#include "Programa_Principal.h"
#include "SysString.h"
#include "properties/Colores.h"
#include "properties/Paleta_PAN.h"
#include "wgd15/Wgd15.h"
#include "zkprop/ZkPropertyList.h"
#include "zklist/ZkListBox.h"

namespace pic::test_rejilla_wgt_qt {
namespace {

namespace fs = std::filesystem;

// Overrides only the code page, returning 1252; SetUp hands it to the program through Pon_Regional
// before Load, so loading runs with that code page.
struct Regional_Espanol : Configuracion_Regional {
  int32_t Pagina_Codigos() const override { return 1252; }
};

// Each test gets a fresh program over temporary folders, with a settings file asking for Spanish,
// both canvas editors attached, and the main window shown and active; nothing carries over between
// tests.
struct Rejilla_WGT_Qt : ::testing::Test {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  Regional_Espanol regional;
  std::unique_ptr<Programa_Principal> p;
  // Both editor objects are bound to the program's app and window, so they are built after the
  // program and destroyed before it in TearDown.
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;
  std::unique_ptr<Edicion_Widgets_Qt> edicion_widgets;

  void SetUp() override {
    const fs::path prog = tmp.ruta / "prog";
    fs::create_directories(prog);
    fs::create_directories(tmp.ruta / "run");
    // Written before Programa_Principal is built so that Load reads Lang=esp; the Spanish captions
    // checked later ("PANTALLA", "VALOR") depend on it.
    prueba::Escribe(tmp.ruta / "config" / "Pictaro15.ini", "[Pictaro15]\nLang=esp\n");
    Entorno e;
    e.Carpeta_Programa = prog;
    e.Carpeta_Datos = prog;
    e.Carpeta_Instalada = tmp.ruta / "share";
    e.Archivo_Ajustes = tmp.ruta / "config" / "Pictaro15.ini";
    e.Carpeta_Ejecucion = tmp.ruta / "run";
    p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
    edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
    edicion_widgets = std::make_unique<Edicion_Widgets_Qt>(p->app(), p->ventana());
    // Set before Load so the regional settings are already in place while the program loads.
    p->app().Pon_Regional(&regional);
    p->Load();
    // Stops the test here if the settings file did not give Base_Idioma 0; the later caption
    // checks would otherwise fail for an unrelated reason.
    ASSERT_EQ(p->app().Base_Idioma, 0);
    p->ventana().resize(1000, 700);
    p->ventana().show();
    p->ventana().activateWindow();
    // The shortcuts sent later (Ctrl+W, Ctrl+Z) go to the main window, so it must be the active
    // window before any test starts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p->ventana()));
  }
  // Reverse order of creation: the two editors refer to the program's app and window and must go
  // before the program does.
  void TearDown() override {
    edicion_widgets.reset();
    edicion.reset();
    p.reset();
  }

  Aplicacion& app() { return p->app(); }
  // Returns the widget grid of the main window by reference.
  zkprop::ZkPropertyList& rejilla() { return *p->ventana().Control_VPropWGD(); }
  // Keys are collected in the order the grid holds its properties, so comparing with a vector
  // checks both which rows exist and their order.
  std::vector<std::string> Claves() {
    std::vector<std::string> c;
    for (const auto& f : *rejilla().core().Properties()) c.push_back(px::utf16_to_utf8(f->Key()));
    return c;
  }
  std::string Leyenda() { return p->ventana().LbPropiedades()->text().toStdString(); }
  // Saves a picture of the window only when PX_GRAB_DIR is set and non-empty; otherwise it does
  // nothing.
  void Graba(const QString& nombre) {
    if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
      p->ventana().grab().save(QString::fromUtf8(dir) + QStringLiteral("/") + nombre);
  }
  // A value widget on the page, selected alone.
  void Selecciona_Valor() {
    // Value-initialized, so every field not set below starts at zero.
    Registro_Widget v{};
    v.Tipo = W_VALOR;
    v.X = 40;
    v.Y = 30;
    v.SX = 80;
    v.SY = 20;
    v.Font = 1;
    v.Formato = 2;
    v.ID = 1;
    v.Seleccionado = -1;
    Pagina_Widgets& w = app().widgets;
    // The selection is cleared first so the new widget is the only selected one; add returns the
    // new widget's index, which goes straight into the selection.
    w.Seleccion_Widgets.clear();
    w.Seleccion_Widgets.add(w.Lista_Widgets.add(v));
  }
};

TEST_F(Rejilla_WGT_Qt, FilasDeLaPaginaDelWidgetYEscape) {
  // Ctrl+W on the main window switches to widget mode; with nothing selected the grid shows the
  // four page rows.
  QTest::keyClick(&p->ventana(), Qt::Key_W, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_TRUE(app().Modo_Widgets());
  EXPECT_EQ(Claves(), (std::vector<std::string>{"BColor", "Idioma", "Marco", "Transp"}));
  EXPECT_EQ(Leyenda(), "PANTALLA");
  // The grid must not be left with refreshing locked after the mode switch, or later refills would
  // not show.
  EXPECT_FALSE(rejilla().core().LockRefresh());
  EXPECT_TRUE(rejilla().TreeWindow()->isVisible());
  Graba(QStringLiteral("rejilla_wgt_pagina.png"));

  Selecciona_Valor();
  // Selecciona_Valor changes the model directly, so the grid has to be refilled explicitly for the
  // new selection.
  app().Edicion_Widgets().Gestiona_Propiedades_WGT();
  QApplication::processEvents();
  EXPECT_EQ(Leyenda(), "VALOR");
  const std::vector<std::string> claves = Claves();
  // A value widget fills 19 rows, the first one Align.
  EXPECT_EQ(claves.size(), 19u);
  EXPECT_EQ(claves.front(), "Align");
  // The editor parameter is compared as text: the integer-format row's list is expected to stop at
  // 6.
  EXPECT_EQ(rejilla().core().Properties()->Item(zkprop::Variant(u"FormatoEntero"))->GetEditorParam(u"MaxValue"),
            u"6");
  Graba(QStringLiteral("rejilla_wgt_valor.png"));

  // Escape on the widget canvas clears the selection and shows the page rows again.
  p->ventana().PicDWG()->setFocus();
  // Escape goes to the widget canvas, which was given the focus just before.
  QTest::keyClick(p->ventana().PicDWG(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(app().widgets.Seleccion_Widgets.count(), 0);
  EXPECT_EQ(Claves(), (std::vector<std::string>{"BColor", "Idioma", "Marco", "Transp"}));
  EXPECT_EQ(Leyenda(), "PANTALLA");
}

TEST_F(Rejilla_WGT_Qt, DeshacerRellenaConLaPaginaComoEra) {
  // A new widget page, so the grid starts from a page with no widgets.
  ASSERT_TRUE(app().Comandos.Ejecuta("mnuWGD"));
  QApplication::processEvents();
  // The first Guarda_Deshacer records the page with Transp 0; the second records Transp -1 as a
  // separate step, so one undo goes back exactly to 0.
  app().widgets.Registro_Pagina_WGD.Transp = 0;
  app().Guarda_Deshacer(false, false);
  // An edit of the page recorded as its own step.
  app().widgets.Registro_Pagina_WGD.Transp = -1;
  app().Guarda_Deshacer(false, false);
  app().Edicion_Widgets().Gestiona_Propiedades_WGT();
  // Transp is shown as a boolean row: -1 appears as true, and 0 after the undo as false.
  EXPECT_EQ(rejilla().core().Properties()->Item(zkprop::Variant(u"Transp"))->Value(), zkprop::Variant(true));

  // Ctrl+Z restores the page from the previous snapshot, and the grid must be refilled from the
  // restored values, not keep the edited ones.
  QTest::keyClick(&p->ventana(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(app().widgets.Registro_Pagina_WGD.Transp, 0);
  EXPECT_EQ(Claves(), (std::vector<std::string>{"BColor", "Idioma", "Marco", "Transp"}));
  EXPECT_EQ(rejilla().core().Properties()->Item(zkprop::Variant(u"Transp"))->Value(), zkprop::Variant(false));
  EXPECT_EQ(Leyenda(), "PANTALLA");
}

// ---- Editing through the grid ----------------------------------------------------

// A value widget placed on a new widget page (WGD, or DEF with the INT mode
// word), the widget grid filled for it, real saving with a scripted dialog.
struct Edicion_WGT_Qt : ::testing::Test, prueba::Prueba_Doc {
  // Same ownership as in Rejilla_WGT_Qt: both editors are built in SetUp over the program from
  // Prueba_Doc and reset first in TearDown.
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;
  std::unique_ptr<Edicion_Widgets_Qt> edicion_widgets;
  zkprop::ZkPropertyList* rejilla = nullptr;

  // The argument vector is forwarded to Prueba_Doc; Edicion_DEF_Qt passes {"INT"} through it to
  // get the INT mode.
  explicit Edicion_WGT_Qt(std::vector<std::string> args = {}) : prueba::Prueba_Doc(std::move(args), false, false) {}
  // The window is shown and active before mnuWGD runs; caja.shown is cleared last so the empty
  // checks in the tests only see messages raised by the test itself.
  void SetUp() override {
    edicion = std::make_unique<Edicion_Lienzo_Qt>(app(), p->ventana());
    edicion_widgets = std::make_unique<Edicion_Widgets_Qt>(app(), p->ventana());
    p->ventana().resize(1000, 700);
    p->ventana().show();
    p->ventana().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p->ventana()));
    ASSERT_TRUE(app().Comandos.Ejecuta("mnuWGD"));
    rejilla = p->ventana().Control_VPropWGD();
    ASSERT_TRUE(rejilla);
    caja.shown.clear();
  }
  void TearDown() override {
    edicion_widgets.reset();
    edicion.reset();
  }
  // Places one selected value widget with Marco 5 and MarcoAct 9, records an undo snapshot holding
  // it, then fills the grid for it; the tests' undo counts start from that snapshot.
  void Con_Valor() {
    Registro_Widget v{};
    v.Tipo = W_VALOR;
    v.X = 40;
    v.Y = 30;
    v.SX = 60;
    v.SY = 20;
    v.Font = 1;
    v.Formato = 2;
    v.ID = 1;
    v.Marco = 5;
    v.MarcoAct = 9;
    // "abc" plus 27 nulls gives 30 units, the Tag size the DEF test compares against.
    Asigna_Texto(v.Tag, std::u16string(u"abc").append(27, u'\0'));
    v.Seleccionado = -1;
    Pagina_Widgets& w = app().widgets;
    w.Seleccion_Widgets.add(w.Lista_Widgets.add(v));
    app().Guarda_Deshacer(false, false);
    app().Edicion_Widgets().Gestiona_Propiedades_WGT();
    QApplication::processEvents();
  }
  // The widget list is indexed from 1 in these tests; the widget added by Con_Valor sits at index
  // 1.
  Registro_Widget& Valor() { return app().widgets.Lista_Widgets[1]; }
  // Looks a row up by key; the result is null when the grid has no row with that key, which the
  // tests assert before use.
  zkprop::CPropertyRef Fila(std::u16string_view clave) {
    return rejilla->core().Properties()->Item(zkprop::Variant(clave));
  }
  // The tree window must really have the focus (waited for up to 1000 ms) before selecting, and
  // processEvents lets the work the selection queues run before the test goes on.
  void Selecciona(const zkprop::CPropertyRef& f) {
    rejilla->TreeWindow()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rejilla->TreeWindow()->hasFocus(); }, 1000));
    rejilla->core().SetSelectedProperty(f);
    QApplication::processEvents();
  }
  // Types into the selected row's editor and commits with Enter.
  void Teclea(const QString& texto) {
    QTest::keyClicks(rejilla->TreeWindow(), texto);
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  // Undo slot k (0 the newest).
  const Instantanea_WGD& Foto(size_t k) { return app().Pilas_WGD().Deshacer[k]; }
  // Decodes into a 502-record buffer, expecting return 0 and at least one record; only the first
  // record is kept, and the caller frees its texts with Libera_Textos, as both saving tests do.
  Registro_Widget Lee_Archivo(const fs::path& ruta, const char* tipo) {
    std::vector<Registro_Widget> r(502);
    int32_t n = 0;
    Registro_Widget pag{};
    int16_t modelo = 0;
    EXPECT_EQ(Decodifica_WGD(ruta.c_str(), tipo, r.data(), &n, &pag, &modelo), 0);
    EXPECT_GE(n, 1);
    Registro_Widget w = r[0];
    // Index 0 is skipped because its texts travel in the returned copy.
    for (int32_t i = 0; i < n; ++i)
      if (i != 0) Libera_Textos(r[static_cast<size_t>(i)]);
    return w;
  }
};

TEST_F(Edicion_WGT_Qt, TeclearUnaDimensionAplicaGuardaYSeDeshace) {
  Con_Valor();
  const auto sx = Fila(u"SX");
  ASSERT_TRUE(sx);
  Selecciona(sx);
  // Before typing, the newest snapshot is the one Con_Valor took, holding the single widget.
  ASSERT_EQ(Foto(0).Widgets.count(), 1);
  Teclea(QStringLiteral("80"));
  EXPECT_EQ(Valor().SX, 80);
  // One snapshot: the newest holds the new width, the one before the old.
  ASSERT_EQ(Foto(1).Widgets.count(), 1);
  EXPECT_EQ(Foto(0).Widgets[1].SX, 80);
  EXPECT_EQ(Foto(1).Widgets[1].SX, 60);
  EXPECT_EQ(Fila(u"SX")->Value(), zkprop::Variant(int32_t{80}));
  EXPECT_TRUE(caja.shown.empty());

  // Saved and read back.
  apertura.respuestas.push_back(Respuesta_Dialogo{px::utf8_to_utf16((docs() / "1").string()), 1});
  app().Comandos.Ejecuta("mnuGuardar");
  const fs::path archivo = docs() / "001.WGD";
  ASSERT_TRUE(fs::exists(archivo)) << px::utf16_to_utf8(app().Ruta_Documento);
  Registro_Widget leido = Lee_Archivo(archivo, "WGD");
  EXPECT_EQ(leido.SX, 80);
  Libera_Textos(leido);

  // Undo: the old width in the page and the grid.
  QTest::keyClick(&p->ventana(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  // Checked first so that Valor(), which reads index 1, has a widget to read after the undo.
  ASSERT_GE(app().widgets.Lista_Widgets.count(), 1);
  EXPECT_EQ(Valor().SX, 60);
  ASSERT_TRUE(Fila(u"SX"));
  EXPECT_EQ(Fila(u"SX")->Value(), zkprop::Variant(int32_t{60}));
}

TEST_F(Edicion_WGT_Qt, ColorDeFondoDeLaPaginaDesdeLaPaleta) {
  const auto fondo = Fila(u"BColor");
  ASSERT_TRUE(fondo);
  const int32_t antes = app().widgets.Registro_Pagina_WGD.BColor;
  // Clicking the row opens the palette beside the grid.
  Selecciona(fondo);
  // The palette opens from work the selection queues, so a short wait and processEvents are needed
  // before it is visible.
  QTest::qWait(50);
  QApplication::processEvents();
  Paleta_Zerbo* paleta = p->ventana().PaletaZerbo();
  ASSERT_TRUE(paleta);
  ASSERT_TRUE(paleta->Visible());
  EXPECT_EQ(paleta->Origen(), u"BColor");
  // A marked cell means the page's current background colour was found in the palette; the next
  // check ties that cell's colour to the stored value.
  ASSERT_GE(paleta->Celda_Marcada(), 0);
  EXPECT_EQ(static_cast<int32_t>(Color_Celda(paleta->Celda_Marcada())), antes);
  // The palette sits against the grid's right edge at its top, in the coordinates of the palette's
  // parent.
  EXPECT_EQ(paleta->pos(), rejilla->mapTo(paleta->parentWidget(), QPoint(rejilla->width(), 0)));
  // Clicks inside cell 4, at 8 pixels from its corner.
  QTest::mouseClick(paleta->ColPal(4), Qt::LeftButton, {}, QPoint(8, 8));
  QApplication::processEvents();
  // The expected value goes through the cell colour's name and back with the application's palette
  // colours; the ASSERT_NE makes sure the click is a real change, so the two-snapshot check below
  // means something.
  const int32_t esperado = Valor_Color(Nombre_Color(static_cast<int32_t>(Color_Celda(4)), app().Colores_Paleta, 0),
                                       app().Colores_Paleta, 0);
  ASSERT_NE(esperado, antes);
  EXPECT_EQ(app().widgets.Registro_Pagina_WGD.BColor, esperado);
  EXPECT_EQ(Foto(0).Pagina.BColor, esperado);
  EXPECT_EQ(Foto(1).Pagina.BColor, antes);
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    p->ventana().grab().save(QString::fromUtf8(dir) + QStringLiteral("/rejilla_wgt_paleta.png"));
}

TEST_F(Edicion_WGT_Qt, DosCambiosDeFilaDeColorDejanLaPaletaAbiertaParaLaSegunda) {
  Con_Valor();
  Paleta_Zerbo* paleta = p->ventana().PaletaZerbo();
  ASSERT_TRUE(paleta);
  rejilla->TreeWindow()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rejilla->TreeWindow()->hasFocus(); }, 1000));
  // Two selection changes before the queued clicks run: only the second row's runs.
  rejilla->core().SetSelectedProperty(Fila(u"BColor"));
  // Both selections happen before any queued work runs; only the palette for the second row,
  // FColor, must end up open.
  rejilla->core().SetSelectedProperty(Fila(u"FColor"));
  QApplication::processEvents();
  // Run twice so work posted during the first round also runs before the palette is checked.
  QApplication::processEvents();
  EXPECT_TRUE(paleta->Visible());
  EXPECT_EQ(paleta->Origen(), u"FColor");
  // A mouse press on the selected colour row hides it again.
  zkprop::PropertyGridCore& core = rejilla->core();
  const zkprop::CNodeRef nodo = core.Nodes().Item(Fila(u"FColor")->InternalKey(), zkprop::kPropertyRow);
  ASSERT_TRUE(nodo);
  const px::gdi::Rect r = nodo->GetValueRect();
  // 40 pixels into the value cell of the already selected colour row; this press closes the
  // palette instead of reopening it.
  QTest::mouseClick(rejilla->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 40, (r.top + r.bottom) / 2));
  QApplication::processEvents();
  EXPECT_FALSE(paleta->Visible());
}

TEST_F(Edicion_WGT_Qt, ListaDeAyudaYSelectorDeTextos) {
  Con_Valor();
  // Help text 5 is set in the page language's table, so the help list has exactly that one entry
  // to show.
  app().msgfile.tablas.Textos_Ayuda.pon(app().widgets.Idioma_Pagina, 5, u"Marcha");
  const auto ayuda = Fila(u"Helptxt");
  ASSERT_TRUE(ayuda);
  // Set on the row directly, without an editor; the widget's Helptxt must follow, and the help
  // list shows the text with a yellow background.
  ayuda->SetValue(zkprop::Variant(int16_t{5}));
  QApplication::processEvents();
  EXPECT_EQ(Valor().Helptxt, 5);
  QComboBox* cmb = p->ventana().Cmb_Hlptxt();
  ASSERT_EQ(cmb->count(), 1);
  EXPECT_EQ(cmb->currentText(), QStringLiteral("Marcha"));
  EXPECT_EQ(cmb->palette().color(QPalette::Base), QColor(255, 255, 0));

  // The "..." button of the row opens the text picker, cancelled here; the focus comes back.
  zkprop::PropertyGridCore& core = rejilla->core();
  const zkprop::CNodeRef nodo = core.Nodes().Item(Fila(u"Helptxt")->InternalKey(), zkprop::kPropertyRow);
  ASSERT_TRUE(nodo);
  core.EnsureVisible(nodo);
  rejilla->TreeWindow()->setFocus();
  const px::gdi::Rect r = nodo->GetValueRect();
  QTest::mouseClick(rejilla->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 5, (r.top + r.bottom) / 2));
  QToolButton* boton = nullptr;
  for (QToolButton* b : rejilla->findChildren<QToolButton*>())
    if (b->text() == QStringLiteral("...") && b->isVisible()) boton = b;
  ASSERT_NE(boton, nullptr);
  boton->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return boton->hasFocus(); }, 1000));
  // The click blocks in the picker's modal loop; the zero-delay timer runs inside that loop,
  // records that a modal widget was open and closes it, acting as a cancel.
  bool abierto = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      abierto = true;
      m->close();
    }
  });
  boton->click();
  QApplication::processEvents();
  EXPECT_TRUE(abierto);
  EXPECT_EQ(Valor().Helptxt, 5);
  // After the picker closes the focus must be back on the row's button, which is still a child of
  // the grid.
  EXPECT_EQ(QApplication::focusWidget(), boton);
  EXPECT_TRUE(rejilla->isAncestorOf(boton));
}

// The help-text list only shows: the user's picks (keys, wheel, popup) are
// taken back; a help number outside the help table shows no row and the list
// stays grey.
TEST_F(Edicion_WGT_Qt, ListaDeAyudaBloqueadaYNumeroFueraDeLaTabla) {
  // Texts 10 and 11 with Helptxt 10 and Estado 1: the list is expected to hold two rows with the
  // second, "Cerrado", current.
  const int32_t idioma = app().widgets.Idioma_Pagina;
  app().msgfile.tablas.Textos_Ayuda.pon(idioma, 10, u"Abierto");
  app().msgfile.tablas.Textos_Ayuda.pon(idioma, 11, u"Cerrado");
  Registro_Widget v{};
  v.Tipo = W_MULTIESTATICO;
  v.X = 40;
  v.Y = 30;
  v.SX = 60;
  v.SY = 20;
  v.ID = 1;
  v.Helptxt = 10;
  v.Estado = 1;
  Asigna_Texto(v.NTexto, u"3;4;0;0;0;0;0;0;0;0");
  Asigna_Texto(v.NImagen, u";;;;;;;;;");
  Asigna_Texto(v.Tag, std::u16string(u"abc").append(27, u'\0'));
  v.Seleccionado = -1;
  Pagina_Widgets& w = app().widgets;
  w.Seleccion_Widgets.add(w.Lista_Widgets.add(v));
  app().Guarda_Deshacer(false, false);
  app().Edicion_Widgets().Gestiona_Propiedades_WGT();
  QApplication::processEvents();
  QComboBox* cmb = p->ventana().Cmb_Hlptxt();
  ASSERT_EQ(cmb->count(), 2);
  ASSERT_EQ(cmb->currentIndex(), 1);
  EXPECT_EQ(cmb->currentText(), QStringLiteral("Cerrado"));

  cmb->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return cmb->hasFocus(); }, 1000));
  // Each of these keys would move a normal combo box up; the current row must stay 1 after every
  // one.
  for (Qt::Key k : {Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp}) {
    QTest::keyClick(cmb, k);
    EXPECT_EQ(cmb->currentIndex(), 1) << k;
  }
  const QPointF centro(cmb->width() / 2.0, cmb->height() / 2.0);
  // One wheel step upward (angle delta 120) sent straight to the combo box; the row must not
  // change.
  QWheelEvent rueda(centro, cmb->mapToGlobal(centro), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(cmb, &rueda);
  EXPECT_EQ(cmb->currentIndex(), 1);
  // A row picked in the open list.
  cmb->showPopup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return cmb->view()->isVisible(); }, 1000));
  // Row 0 is picked in the open list and confirmed; the list goes back to row 1 and the widget's
  // Estado stays 1.
  cmb->view()->setCurrentIndex(cmb->model()->index(0, 0));
  QTest::keyClick(cmb->view(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(cmb->currentIndex(), 1);
  EXPECT_EQ(cmb->currentText(), QStringLiteral("Cerrado"));
  EXPECT_EQ(Valor().Estado, 1);

  // A help number the table does not hold (as read from a file).
  Valor().Helptxt = 300;
  app().Edicion_Widgets().Gestiona_Propiedades_WGT();
  QApplication::processEvents();
  EXPECT_EQ(cmb->count(), 0);
  EXPECT_EQ(cmb->currentIndex(), -1);
  EXPECT_EQ(cmb->palette().color(QPalette::Base), QColor(240, 240, 240));
  // Unlike the other captures, this one saves whenever PX_GRAB_DIR exists in the environment.
  if (const char* dir = std::getenv("PX_GRAB_DIR")) p->ventana().grab().save(QString(dir) + "/ayuda_vacia.png");
}

// The "..." of a multi-static's text-number row opens the value list editor on
// the row's list; Insertar (the symbol picker scripted here through the
// program's own pickers' object) and Aceptar write the new list into the row.
TEST_F(Edicion_WGT_Qt, ListaDeEstadosDeUnMultiestatico) {
  // Keeps the program's picker object but replaces frmDialogo: it records the folder it was given
  // and always answers "7".
  struct Selectores_Guion : Selectores_Qt {
    using Selectores_Qt::Selectores_Qt;
    std::vector<std::u16string> llamadas;
    std::u16string frmDialogo(bool, bool, const fs::path& ruta, std::u16string_view) override {
      llamadas.push_back(ruta.u16string());
      return u"7";
    }
  };
  prueba::Apertura_Guion dialogos;
  Selectores_Guion selectores(app(), dialogos);
  // Installed as the symbol picker for the first opening; the program's own pickers are put back
  // right after it, before the checks.
  app().Pon_Selector_Simbolo(&selectores);
  // The folder frmDialogo receives is expected to be this working folder.
  app().Ruta_Trabajo = docs();
  Registro_Widget v{};
  v.Tipo = W_MULTIESTATICO;
  v.X = 40;
  v.Y = 30;
  v.SX = 60;
  v.SY = 20;
  v.Grafico = 1;
  v.ID = 1;
  // Ten entries, the first 5; inserting the picked 7 is expected to give "5;7;0;0;0;0;0;0;0;0".
  Asigna_Texto(v.NTexto, u"5;0;0;0;0;0;0;0;0;0");
  Asigna_Texto(v.Tag, std::u16string(u"abc").append(27, u'\0'));
  v.Seleccionado = -1;
  Pagina_Widgets& w = app().widgets;
  w.Seleccion_Widgets.add(w.Lista_Widgets.add(v));
  app().Guarda_Deshacer(false, false);
  app().Edicion_Widgets().Gestiona_Propiedades_WGT();
  QApplication::processEvents();
  ASSERT_TRUE(Fila(u"NTexto"));

  zkprop::PropertyGridCore& core = rejilla->core();
  const zkprop::CNodeRef nodo = core.Nodes().Item(Fila(u"NTexto")->InternalKey(), zkprop::kPropertyRow);
  ASSERT_TRUE(nodo);
  core.EnsureVisible(nodo);
  rejilla->TreeWindow()->setFocus();
  const px::gdi::Rect r = nodo->GetValueRect();
  QTest::mouseClick(rejilla->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 5, (r.top + r.bottom) / 2));
  QToolButton* boton = nullptr;
  for (QToolButton* b : rejilla->findChildren<QToolButton*>())
    if (b->text() == QStringLiteral("...") && b->isVisible()) boton = b;
  ASSERT_NE(boton, nullptr);
  std::string visto;
  // Runs inside the list editor's modal loop: reads the value field and the dialog's Tag, then
  // clicks button 2 (Insertar, which calls frmDialogo) and button 0 (Aceptar).
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<Dialogo_Simbolos*>(QApplication::activeModalWidget());
    if (!d) return;
    visto = d->Valor().text().toStdString() + " " + px::utf16_to_utf8(d->Tag);
    d->Boton(2).click();
    d->Boton(0).click();
  });
  boton->click();
  QApplication::processEvents();
  app().Pon_Selector_Simbolo(&p->Selectores());
  // The dialog opened on the row's current list, with Tag "2".
  EXPECT_EQ(visto, "5;0;0;0;0;0;0;0;0;0 2");
  ASSERT_EQ(selectores.llamadas.size(), 1u);
  EXPECT_EQ(selectores.llamadas[0], docs().u16string());
  EXPECT_EQ(Fila(u"NTexto")->Value().toText(), u"5;7;0;0;0;0;0;0;0;0");
  EXPECT_EQ(px::sysstr_text(Valor().NTexto), u"5;7;0;0;0;0;0;0;0;0");

  // The program's own pickers, nothing scripted: opened afresh on the new list, Cancelar keeps the row.
  visto.clear();
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<Dialogo_Simbolos*>(QApplication::activeModalWidget());
    if (!d) return;
    // Reopened on the new list, the dialog's model is expected to count 2; button 1 cancels and
    // the row keeps "5;7;...".
    visto = d->Valor().text().toStdString() + " " + std::to_string(d->Modelo().Cuenta());
    d->Boton(1).click();
  });
  boton = nullptr;
  // The cell is clicked again and the "..." button searched afresh before the second opening.
  QTest::mouseClick(rejilla->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 5, (r.top + r.bottom) / 2));
  for (QToolButton* b : rejilla->findChildren<QToolButton*>())
    if (b->text() == QStringLiteral("...") && b->isVisible()) boton = b;
  ASSERT_NE(boton, nullptr);
  boton->click();
  QApplication::processEvents();
  EXPECT_EQ(visto, "5;7;0;0;0;0;0;0;0;0 2");
  EXPECT_EQ(px::sysstr_text(Valor().NTexto), u"5;7;0;0;0;0;0;0;0;0");
}

// The same fixture with the INT mode argument; Modo_INT is asserted first, and saving is expected
// to give a .DEF file.
struct Edicion_DEF_Qt : Edicion_WGT_Qt {
  Edicion_DEF_Qt() : Edicion_WGT_Qt({"INT"}) {}
};

TEST_F(Edicion_DEF_Qt, ValoresRechazadosEnSilencioYUnTagValido) {
  ASSERT_TRUE(app().Modo_INT());
  Con_Valor();
  // The second-newest snapshot's widget count is the reference: if an edit pushed a snapshot, slot
  // 1 would hold the snapshot taken by Con_Valor.
  const int32_t fotos_antes = Foto(1).Widgets.count();
  Selecciona(Fila(u"Tag"));
  // 31 characters, one more than the 30-unit Tag: refused without a message, the Tag keeps "abc"
  // and no snapshot is pushed.
  Teclea(QString(31, QLatin1Char('x')));
  EXPECT_EQ(px::sysstr_text(Valor().Tag).substr(0, 3), u"abc");
  EXPECT_TRUE(caja.shown.empty());
  EXPECT_EQ(Foto(1).Widgets.count(), fotos_antes);  // no snapshot

  // "Marco activo" 8 chosen in its list with "Marco" 5: refused.
  const auto act = Fila(u"MarcoAct");
  ASSERT_TRUE(act);
  Selecciona(act);
  zk::ZkListBox* lista = rejilla->findChild<zk::ZkListBox*>(QStringLiteral("m_ListEditor"));
  ASSERT_TRUE(lista);
  QComboBox* combo = lista->comboBox();
  combo->setFocus();
  // With Marco 5, MarcoAct 8 is refused silently: the value stays 9 and nothing is recorded.
  lista->SetListIndex(8);
  QTest::keyClick(combo, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Valor().MarcoAct, 9);
  EXPECT_EQ(Foto(1).Widgets.count(), fotos_antes);
  EXPECT_TRUE(caja.shown.empty());

  // Typed into the row's box (the grid opens it on the first key), committed
  // with Enter.
  Selecciona(Fila(u"Tag"));
  // The first key opens the text box with "a" in it; selectAll lets the typed "a_b" replace it.
  QTest::keyClicks(rejilla->TreeWindow(), QStringLiteral("a"));
  QApplication::processEvents();
  auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(campo);
  campo->selectAll();
  QTest::keyClicks(campo, QStringLiteral("a_b"));
  QTest::keyClick(campo, Qt::Key_Return);
  QApplication::processEvents();
  // The Tag is stored padded with nulls to 30 units.
  std::u16string esperado = u"a_b";
  esperado.resize(30, u'\0');
  EXPECT_EQ(px::sysstr_text(Valor().Tag), esperado);
  EXPECT_TRUE(caja.shown.empty());

  // Saved as 001.DEF in the documents folder and read back with the DEF type.
  apertura.respuestas.push_back(Respuesta_Dialogo{px::utf8_to_utf16((docs() / "1").string()), 1});
  app().Comandos.Ejecuta("mnuGuardar");
  const fs::path archivo = docs() / "001.DEF";
  ASSERT_TRUE(fs::exists(archivo)) << px::utf16_to_utf8(app().Ruta_Documento);
  Registro_Widget leido = Lee_Archivo(archivo, "DEF");
  EXPECT_EQ(px::sysstr_text(leido.Tag).substr(0, 3), u"a_b");
  Libera_Textos(leido);
}

}  // namespace
}  // namespace pic::test_rejilla_wgt_qt

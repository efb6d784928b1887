// The help and the packing command in the real main window (offscreen): the
// menu item and F1 from the grid, the canvas and the
// dialogs open the topic's page through the opener; the packing shows its
// notice with the animation and locks the window while it runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "HelpOpener.h"
#include "Programa_Principal.h"
#include "render/Dibujo.h"
#include "zkprop/ZkPropertyList.h"

namespace pic::test_ayuda_qt {
namespace {

namespace fs = std::filesystem;

// The program over temporary folders with help pages beside it, a recording
// opener and a scripted message box, shown and active.
struct Banco_Ventana {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  px::RecordingHelpOpener abridor;
  fs::path prog;
  std::unique_ptr<Programa_Principal> p;
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;

  // `programa`: the program folder whose help pages are opened (by default
  // a temporary one with a few stand-in pages).
  explicit Banco_Ventana(std::optional<fs::path> programa = std::nullopt) : prog(programa.value_or(tmp.ruta / "prog")) {
    if (!programa)
      for (int t : {100, 510, 608, 700, 701}) prueba::Escribe(Pagina(t, "Pictaro15_Help_ENG"), "<html/>");
    Entorno e;
    e.Carpeta_Programa = prog;
    e.Carpeta_Datos = tmp.ruta / "prog";
    e.Archivo_Ajustes = tmp.ruta / "config.ini";
    p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
    edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
    p->Pon_Abridor_Ayuda(&abridor);
    p->Load();
    // Page mode: the program starts on a widget page.
    EXPECT_TRUE(a().Comandos.Ejecuta("mnuPagina"));
    w().Control_VProp()->SetMessageBox(&caja);
    w().resize(1000, 700);
    w().show();
    w().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w()));
  }
  ~Banco_Ventana() {
    edicion.reset();
    p->Pon_Abridor_Ayuda(nullptr);
  }
  Aplicacion& a() { return p->app(); }
  Principal& w() { return p->ventana(); }
  std::string Pagina(int tema, const char* carpeta = "Pictaro15_Help_ENG") const {
    return (prog / "Help" / carpeta / (std::to_string(tema) + ".html")).string();
  }
  // Two circles on the page, both selected on the canvas.
  void Dos_Circulos() {
    for (int16_t x : {100, 200}) {
      Entidad c;
      c.Tipo = 9;
      c.Grupo = 300;
      c.Color = 0x00FFFF;
      c.Puntos[0] = {x, 100};
      c.Puntos[1] = {static_cast<int16_t>(x + 5), 100};
      c.pon_texto(u"");
      a().modelo.Lista_Entidades.add(c);
    }
    Dibuja_Pantalla(a().ctx(), a().PicPAN, false);
    QTest::mouseClick(w().PicPAN(), Qt::LeftButton, {}, QPoint(105, 100));
    QTest::qWait(300);  // past the tool buttons' long-press timer
    // The second one joins the selection as a band or a Ctrl click would.
    if (a().modelo.Seleccion_Entidades.count() == 1) a().modelo.Seleccion_Entidades.add(2);
  }
};

TEST(AyudaQt, TemasDeAyudaTerminaElDibujoYAbreElTemaGeneral) {
  Banco_Ventana b;
  // A polyline in progress.
  b.edicion->OptDibujo(2)->click();
  QTest::mouseClick(b.w().PicPAN(), Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseClick(b.w().PicPAN(), Qt::LeftButton, {}, QPoint(120, 80));
  ASSERT_TRUE(b.a().edicion.Dibujo_Pendiente[0]);
  // Ending it asks the polyline popup: Terminar.
  QTimer vigia;
  vigia.setInterval(10);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      m->setActiveAction(b.w().Item("mnuPoliTerminar"));
      QTest::keyClick(m, Qt::Key_Return);
    }
  });
  vigia.start();
  b.w().Item("mnuTemas")->trigger();
  vigia.stop();
  EXPECT_FALSE(b.a().edicion.Dibujo_Pendiente[0]);
  EXPECT_EQ(b.abridor.opened, std::vector<std::string>{b.Pagina(100)});
  EXPECT_TRUE(b.a().Ventana_Ayuda);
  // Again, with nothing pending.
  b.w().Item("mnuTemas")->trigger();
  EXPECT_EQ(b.abridor.opened.size(), 2u);
  EXPECT_EQ(b.abridor.opened.back(), b.Pagina(100));
  EXPECT_TRUE(b.caja.shown.empty());
}

TEST(AyudaQt, F1EnLaRejillaYEnElLienzo) {
  Banco_Ventana b;
  b.Dos_Circulos();
  ASSERT_EQ(b.a().modelo.Seleccion_Entidades.count(), 2);
  // The canvas has the focus: the selected entities' topic.
  b.w().PicPAN()->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(b.a().Contexto_Foco, 2);
  QTest::keyClick(b.w().PicPAN(), Qt::Key_F1);
  ASSERT_EQ(b.abridor.opened.size(), 1u);
  EXPECT_EQ(b.abridor.opened.back(), b.Pagina(608));

  // The page grid focused on the radius row.
  zkprop::ZkPropertyList* rejilla = b.w().Control_VProp();
  zkprop::PropertyGridCore& core = rejilla->core();
  const zkprop::CPropertyRef radio = core.Properties()->Item(zkprop::Variant(u"37a"));
  ASSERT_TRUE(radio);
  core.SetSelectedProperty(radio);
  rejilla->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(b.a().Contexto_Foco, 1);
  QTest::keyClick(rejilla, Qt::Key_F1);
  ASSERT_EQ(b.abridor.opened.size(), 2u);
  EXPECT_EQ(b.abridor.opened.back(), b.Pagina(510));
  EXPECT_TRUE(b.caja.shown.empty());
}

#ifdef PX_CARPETA_PROGRAMA
// The pages the build writes, opened from the build's program folder.
TEST(AyudaQt, PaginasDeLaCompilacion) {
  Banco_Ventana b(fs::path(PX_CARPETA_PROGRAMA));
  b.Dos_Circulos();
  ASSERT_EQ(b.a().modelo.Seleccion_Entidades.count(), 2);
  b.w().PicPAN()->setFocus();
  QApplication::processEvents();
  QTest::keyClick(b.w().PicPAN(), Qt::Key_F1);
  ASSERT_EQ(b.abridor.opened.size(), 1u);
  EXPECT_EQ(b.abridor.opened.back(), b.Pagina(608));
  ASSERT_TRUE(b.a().Comandos.Ejecuta("mnuEsp"));
  b.w().PicPAN()->setFocus();
  QApplication::processEvents();
  QTest::keyClick(b.w().PicPAN(), Qt::Key_F1);
  ASSERT_EQ(b.abridor.opened.size(), 2u);
  EXPECT_EQ(b.abridor.opened.back(), b.Pagina(608, "Pictaro15_Help_SP"));
  b.w().Item("mnuTemas")->trigger();
  ASSERT_EQ(b.abridor.opened.size(), 3u);
  EXPECT_EQ(b.abridor.opened.back(), b.Pagina(100, "Pictaro15_Help_SP"));
  for (const std::string& p : b.abridor.opened) EXPECT_TRUE(fs::is_regular_file(p)) << p;
  EXPECT_TRUE(b.caja.shown.empty());
}
#endif

// Runs `accion` on the modal dialog the item opens, then closes it.
void Con_Dialogo(Banco_Ventana& b, const char* item, const std::function<void(QDialog&)>& accion) {
  bool visto = false;
  QTimer::singleShot(0, &b.w(), [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    visto = true;
    accion(*d);
    d->reject();
  });
  b.w().Item(item)->trigger();
  EXPECT_TRUE(visto);
}

TEST(AyudaQt, F1EnLosDialogosAbreSuTema) {
  Banco_Ventana b;
  struct Caso {
    const char* item;
    int tema;
  };
  b.Dos_Circulos();  // the rotation needs something selected
  for (const Caso& c : {Caso{"mnuOpciones", 701}, Caso{"mnuPersonalizado", 700}}) {
    SCOPED_TRACE(c.item);
    b.abridor.opened.clear();
    b.caja.shown.clear();
    Con_Dialogo(b, c.item, [&](QDialog& d) {
      QTest::keyClick(&d, Qt::Key_F1);
      EXPECT_EQ(b.abridor.opened, std::vector<std::string>{b.Pagina(c.tema)});
      // The desktop refuses: message 33, and the dialog stays.
      b.abridor.result = false;
      QTest::keyClick(&d, Qt::Key_F1);
      b.abridor.result = true;
      ASSERT_EQ(b.caja.shown.size(), 1u);
      EXPECT_EQ(b.caja.shown[0].prompt, u"Help file not found");
      EXPECT_FALSE(b.a().Ventana_Ayuda);
      EXPECT_TRUE(d.isVisible());
    });
  }
}

// The packing as a test writes it.
struct Empaquetado_Prueba : Servicios_Empaquetado {
  std::function<void()> cuerpo;
  int veces = 0;
  void Empaqueta_Pantalla() override {
    ++veces;
    if (cuerpo) cuerpo();
  }
};

// Runs the event loop until `n` animation steps were seen, recording the frames shown.
std::vector<int16_t> Pasos_Animacion(Principal& w, int n) {
  std::vector<int16_t> vistos;
  QEventLoop bucle;
  auto c = QObject::connect(w.TimerEMP(), &QTimer::timeout, &bucle, [&] {
    vistos.push_back(w.Fotograma_Mostrado());
    if (static_cast<int>(vistos.size()) == n) bucle.quit();
  });
  QTimer::singleShot(10000, &bucle, &QEventLoop::quit);
  bucle.exec();
  QObject::disconnect(c);
  return vistos;
}

TEST(EmpaquetadoQt, AvisoYAnimacion) {
  Banco_Ventana b;
  Empaquetado_Prueba emp;
  b.a().Pon_Empaquetado(&emp);
  EXPECT_FALSE(b.w().FrmEMP()->isVisible());
  std::vector<int16_t> vistos;
  emp.cuerpo = [&] {
    EXPECT_TRUE(b.w().FrmEMP()->isVisible());
    EXPECT_TRUE(b.w().TimerEMP()->isActive());
    EXPECT_EQ(b.w().TimerEMP()->interval(), 50);
    EXPECT_EQ(b.w().lblMsg()->text(), "File packing operation");
    EXPECT_TRUE(b.w().lblMsg()->font().bold());
    EXPECT_TRUE(b.w().lblMsg()->isEnabled());
    vistos = Pasos_Animacion(b.w(), 20);
    const QByteArray dir = qgetenv("PX_GRAB_DIR");
    if (!dir.isEmpty()) b.w().grab().save(QString::fromUtf8(dir) + "/empaquetado.png");
  };
  b.w().Item("mnuEmpaquetar")->trigger();
  ASSERT_EQ(emp.veces, 1);
  std::vector<int16_t> esperado;
  for (int16_t i = 1; i <= 18; ++i) esperado.push_back(i);
  esperado.insert(esperado.end(), {1, 2});
  EXPECT_EQ(vistos, esperado);
  EXPECT_FALSE(b.w().Picture3()->pixmap().isNull());
  EXPECT_FALSE(b.w().FrmEMP()->isVisible());
  EXPECT_FALSE(b.w().TimerEMP()->isActive());

  // The animation goes on where it stopped.
  emp.cuerpo = [&] { vistos = Pasos_Animacion(b.w(), 1); };
  b.w().Item("mnuEmpaquetar")->trigger();
  ASSERT_EQ(emp.veces, 2);
  EXPECT_EQ(vistos, std::vector<int16_t>{3});

  // In Spanish.
  QString texto;
  emp.cuerpo = [&] { texto = b.w().lblMsg()->text(); };
  b.a().Comandos.Ejecuta("mnuEsp");
  b.w().Item("mnuEmpaquetar")->trigger();
  EXPECT_EQ(texto, QString::fromUtf8("Empaquetado de archivos"));
  b.a().Pon_Empaquetado(nullptr);
}

TEST(EmpaquetadoQt, VentanaBloqueadaMientrasEmpaqueta) {
  Banco_Ventana b;
  Empaquetado_Prueba emp;
  b.a().Pon_Empaquetado(&emp);
  Rejilla_Registro vprop, vpropwgd;
  b.w().Pon_Rejillas(&vprop, &vpropwgd);
  b.Dos_Circulos();
  QApplication::processEvents();
  const int32_t entidades = b.a().modelo.Lista_Entidades.count();
  b.a().modelo.Seleccion_Entidades.clear();
  // Spies on what a click or a shortcut would run.
  std::vector<std::string> ejecutados;
  for (const char* n : {"mnuPagina", "mnuGuardar", "mnuTemas", "mnuAbrir"})
    b.a().Comandos.Registra(n, [&ejecutados, n] { ejecutados.push_back(n); });
  // The shortcut works before the packing.
  QTest::keyClick(&b.w(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_EQ(ejecutados, std::vector<std::string>{"mnuGuardar"});
  ejecutados.clear();
  // A dialog made before the packing.
  QDialog previo(&b.w());
  auto* boton_previo = new QPushButton("OK", &previo);
  QObject::connect(boton_previo, &QPushButton::clicked, &previo, &QDialog::accept);

  int respuesta_caja = 0, respuesta_dialogo = 0;
  emp.cuerpo = [&] {
    QApplication::processEvents();
    b.w().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&b.w()));
    QTest::keyClick(&b.w(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(b.w().PicPAN(), Qt::Key_F1);
    QWidget* tb = b.w().Toolbar1()->widgetForAction(b.w().Boton("NuevoPan"));
    ASSERT_NE(tb, nullptr);
    QTest::mouseClick(tb, Qt::LeftButton);
    QTest::mouseClick(b.w().PicPAN(), Qt::LeftButton, {}, QPoint(105, 100));
    QTest::mouseClick(b.w().Control_VProp(), Qt::LeftButton, {}, QPoint(40, 30));
    QTest::mouseClick(b.w().menuBar(), Qt::LeftButton, {}, QPoint(10, 5));
    QApplication::processEvents();
    EXPECT_TRUE(ejecutados.empty());
    EXPECT_EQ(b.a().modelo.Seleccion_Entidades.count(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(b.abridor.opened.empty());
  };
  b.w().Item("mnuEmpaquetar")->trigger();
  EXPECT_EQ(b.a().modelo.Lista_Entidades.count(), entidades);

  auto Como_Antes = [&] {
    for (QWidget* x : {static_cast<QWidget*>(b.w().menuBar()), static_cast<QWidget*>(b.w().Toolbar1()),
                       b.w().centralWidget(), static_cast<QWidget*>(b.w().statusBar()),
                       static_cast<QWidget*>(b.w().PicPAN()), static_cast<QWidget*>(b.w().Control_VProp())})
      EXPECT_TRUE(x->isEnabled());
    EXPECT_FALSE(b.w().FrmEMP()->isVisible());
    EXPECT_FALSE(b.w().TimerEMP()->isActive());
    EXPECT_FALSE(b.p->ayuda_empaquetado().Bloqueada());
    // Both grids refreshed, the hidden one included.
    EXPECT_EQ(vprop.llamadas.back(), u"Refresh");
    EXPECT_EQ(vpropwgd.llamadas.back(), u"Refresh");
  };
  Como_Antes();
  // The window takes input again.
  b.w().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&b.w()));
  QTest::keyClick(&b.w(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(ejecutados, std::vector<std::string>{"mnuGuardar"});

  // While packing, a message box modal to the window, and a dialog made
  // before the packing began, take their clicks.
  emp.cuerpo = [&] {
    // A message box of the packing, modal to the window, takes its click.
    QMessageBox caja(QMessageBox::Question, "PICTARO 15", "?", QMessageBox::Yes | QMessageBox::No, &b.w());
    QTimer::singleShot(0, [&] { QTest::mouseClick(caja.button(QMessageBox::No), Qt::LeftButton); });
    respuesta_caja = caja.exec();
    // So does a dialog made before the packing began.
    QTimer::singleShot(0, [&] { QTest::mouseClick(boton_previo, Qt::LeftButton); });
    respuesta_dialogo = previo.exec();
  };
  b.w().Item("mnuEmpaquetar")->trigger();
  EXPECT_EQ(respuesta_caja, QMessageBox::No);
  EXPECT_EQ(respuesta_dialogo, QDialog::Accepted);
  Como_Antes();

  // A packing that throws leaves the window as it was too.
  vprop.llamadas.clear();
  vpropwgd.llamadas.clear();
  emp.cuerpo = [] { throw std::runtime_error("packing failed"); };
  EXPECT_THROW(b.a().Comandos.Ejecuta("mnuEmpaquetar"), std::runtime_error);
  Como_Antes();
  b.w().Pon_Rejillas(nullptr, nullptr);
  b.a().Pon_Empaquetado(nullptr);
}

}  // namespace
}  // namespace pic::test_ayuda_qt

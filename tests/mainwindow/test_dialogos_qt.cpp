// The options, rotation-angle and about windows under the offscreen
// platform: typing into their fields, the accept checks on screen, F1, the
// captions, the about box's link, the commands through the command table,
// and a real detached start of a calculator.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

#include "Banco_Principal.h"
#include "Dialogos_Principal.h"
#include "Enlace_Principal.h"
#include "Principal.h"
#include "QtProcessLauncher.h"

namespace pic::test_dialogos_qt {
namespace {

struct Ayuda : Servicios_Ayuda {
  std::vector<int32_t> temas;
  void Ayuda_Tema(int32_t t) override { temas.push_back(t); }
};

struct Banco_Qt : prueba::Banco {
  Aplicacion& a;
  px::ScriptedMessageBox caja;
  Ayuda ayuda;
  Banco_Qt() : a(Crea()) {
    a.Pon_Caja_Mensajes(&caja);
    a.Pon_Ayuda(&ayuda);
    a.Base_Idioma = 10000;
  }
};

// Shows a dialog and waits until it has the keyboard.
void Muestra(QWidget& d) {
  d.show();
  d.activateWindow();
  // The ASSERT only returns from this helper, not from the calling test, so a dialog that never
  // becomes active lets the test go on and fail at its later checks.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

// Gives a field the focus with its text selected, then types.
void Escribe(QLineEdit* campo, const QString& texto) {
  campo->setFocus();
  // Selecting everything first makes the typed text replace the field's content instead of adding
  // to it, so typing "150" after "300" leaves "150".
  campo->selectAll();
  QTest::keyClicks(campo, texto);
}

// Saves a picture of the window when PX_GRAB_DIR names a folder.
void Foto(QWidget& w, const char* nombre) {
  const QByteArray dir = qgetenv("PX_GRAB_DIR");
  // Nothing is written unless the variable names a folder; the name gets ".png" added, for example
  // "<dir>/opciones.png".
  if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + nombre + ".png");
}

TEST(DialogosQt, OpcionesFiltraYLimitaLoEscrito) {
  Banco_Qt b;
  Dialogo_Options d(b.a, nullptr);
  Muestra(d);
  Escribe(d.Text1, "35");
  EXPECT_EQ(d.Text1->text(), "35");
  QTest::keyClicks(d.Text1, "0");
  EXPECT_EQ(d.Text1->text(), "300");  // cut back at the third digit
  Escribe(d.Text1, "150");
  EXPECT_EQ(d.Text1->text(), "150");
  QTest::keyClicks(d.Text1, "a-9");  // a letter, a minus and a fourth digit
  EXPECT_EQ(d.Text1->text(), "150");
  QTest::keyClick(d.Text1, Qt::Key_Backspace);
  EXPECT_EQ(d.Text1->text(), "15");
  QTest::keyClick(d.Text1, Qt::Key_C, Qt::ControlModifier);  // control characters are dropped too
  EXPECT_EQ(d.Text1->text(), "15");
  QTest::keyClick(d.Text1, Qt::Key_Home);
  QTest::keyClick(d.Text1, Qt::Key_Delete);  // Home and Delete keep working
  EXPECT_EQ(d.Text1->text(), "5");
  // Tab only moves the focus away; the dialog stays open.
  QTest::keyClick(d.Text1, Qt::Key_Tab);
  EXPECT_FALSE(d.Text1->hasFocus());
  EXPECT_TRUE(d.isVisible());

  Escribe(d.Text2, "150");
  QTest::keyClicks(d.Text2, "0");
  // The scale field takes a fourth digit, and after "2.5" a comma is not taken.
  EXPECT_EQ(d.Text2->text(), "1000");  // at the fourth digit
  Escribe(d.Text2, "2.5");
  QTest::keyClicks(d.Text2, ",");
  EXPECT_EQ(d.Text2->text(), "2.5");
  EXPECT_TRUE(b.ayuda.temas.empty());
  QTest::keyClick(d.Text2, Qt::Key_F1);
  // Comparing the whole vector proves that F1 asked for help exactly once, with the options topic.
  EXPECT_EQ(b.ayuda.temas, std::vector<int32_t>{kTema_Opciones});

  // Enter accepts, and both settings are written back: the grid field holds "5" after the Home and
  // Delete edits, and the scale field holds "2.5".
  QTest::keyClick(d.Text2, Qt::Key_Return);  // Enter accepts
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(b.a.Tamano_Rejilla, 5);
  EXPECT_EQ(b.a.Factor_Escala, 2.5f);
}

TEST(DialogosQt, OpcionesMuestraLosAjustesConElSeparador) {
  // Each separator gets a fresh bench, so the regional setting from one pass never reaches the
  // next; the scale is always shown with three decimals and that separator, for example 2 becomes
  // "2.000" or "2,000".
  for (char16_t sep : {u'.', u','}) {
    Banco_Qt b;
    b.regional.separador = sep;
    b.a.Factor_Escala = 2;
    b.a.Sensibilidad_Ayudas = 0;
    Dialogo_Options d(b.a, nullptr);
    EXPECT_EQ(d.Text2->text(), sep == u'.' ? "2.000" : "2,000");
    EXPECT_EQ(d.Text1->text(), "16");
    EXPECT_EQ(d.Slider1->value(), 0);
    b.a.Factor_Escala = 1000;
    Dialogo_Options m(b.a, nullptr);
    EXPECT_EQ(m.Text2->text(), sep == u'.' ? "1000.000" : "1000,000");  // longer than typing allows
  }
}

TEST(DialogosQt, OpcionesAceptarEnfocaElCampoQueFalla) {
  const struct {
    const char* rejilla;
    const char* escala;
    bool en_rejilla;
  } casos[] = {{"1", "2", true}, {"", "2", true}, {"20", "0.5", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rejilla) + " " + c.escala);
    Banco_Qt b;
    Dialogo_Options d(b.a, nullptr);
    Muestra(d);
    d.Text1->setText(c.rejilla);
    d.Text2->setText(c.escala);
    QTest::mouseClick(d.Boton[0], Qt::LeftButton);
    // Pending events are run so that the focus change the check made can be seen before it is
    // tested.
    QApplication::processEvents();
    QLineEdit* campo = c.en_rejilla ? d.Text1 : d.Text2;
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_EQ(campo->selectedText(), campo->text());
    // A refused OK leaves the dialog open and writes neither value, so both keep their defaults.
    EXPECT_EQ(b.a.Tamano_Rejilla, kRejillaDefecto);
    EXPECT_EQ(b.a.Factor_Escala, kEscalaDefecto);
  }
}

TEST(DialogosQt, OpcionesColoresYCaptions) {
  Banco_Qt b;
  b.a.Modo_Colores = 1;
  b.a.modelo.Registro_Pagina_PAN.Color_Relleno = b.a.Colores_Paleta[20];
  {
    Dialogo_Options d(b.a, nullptr);
    EXPECT_FALSE(d.OptColores[0]->isEnabled());
    EXPECT_TRUE(d.OptColores[1]->isChecked());
    EXPECT_TRUE(d.OptColores[1]->font().bold());
    EXPECT_EQ(d.windowTitle(), "Options");
    EXPECT_EQ(d.Frame3->title(), "Scale");
    EXPECT_EQ(d.Label5->text(), "Scaling factor (>1)");
    EXPECT_EQ(d.Frame1->title(), "Intelligent selection sensibility");
    EXPECT_EQ(d.Label1->text() + d.Label2->text() + d.Label3->text(), "LowMediumHigh");
    EXPECT_EQ(d.Frame2->title(), "Grid size");
    EXPECT_EQ(d.Label4->text(), "Size (2-300)");
    EXPECT_EQ(d.Frame4->title(), "Number of Colors");
    EXPECT_EQ(d.OptColores[0]->text() + d.OptColores[1]->text(), "1632");
    EXPECT_EQ(d.Boton[0]->text() + d.Boton[1]->text(), "OKCancel");
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(d.isModal());
    Muestra(d);
    Foto(d, "opciones");
  }
  b.a.modelo.Registro_Pagina_PAN.Color_Relleno = b.a.Colores_Paleta[2];
  Dialogo_Options d(b.a, nullptr);
  EXPECT_TRUE(d.OptColores[0]->isEnabled());
  Muestra(d);
  QTest::mouseClick(d.OptColores[0], Qt::LeftButton);
  EXPECT_TRUE(d.OptColores[0]->font().bold());
  EXPECT_FALSE(d.OptColores[1]->font().bold());
  // The language is read when a dialog is built, so only a dialog made after this line shows the
  // Spanish captions.
  b.a.Base_Idioma = 0;
  Dialogo_Options es(b.a, nullptr);
  EXPECT_EQ(es.windowTitle(), "Opciones");
  EXPECT_EQ(es.Boton[0]->text() + es.Boton[1]->text(), "AceptarCancelar");
}

TEST(DialogosQt, RotarDevuelveElAnguloOMuestraElMensaje31) {
  Banco_Qt b;
  {
    Dialogo_Rotar d(b.a, nullptr);
    EXPECT_EQ(d.windowTitle(), "Rotate Entities");
    EXPECT_EQ(d.lbAngulo->text(), "Angle:");
    EXPECT_EQ(d.optSentido[0]->text() + d.optSentido[1]->text(), "CWCCW");
    EXPECT_EQ(d.txAngulo->text(), "0");
    EXPECT_TRUE(d.optSentido[0]->isChecked());
    Muestra(d);
    Foto(d, "rotar");
    // The 'x' is dropped, leaving "45"; with clockwise checked by default the returned angle is
    // negative, -45.
    Escribe(d.txAngulo, "4x5");
    QTest::keyClick(d.txAngulo, Qt::Key_F1);
    EXPECT_EQ(b.ayuda.temas, std::vector<int32_t>{kTema_Rotar});
    QTest::keyClick(d.txAngulo, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Angulo(), -45.0f);
  }
  {
    Dialogo_Rotar d(b.a, nullptr);
    Muestra(d);
    Escribe(d.txAngulo, "360");
    // 360 is out of range: one box with style 48 is shown, the field goes back to "0" and the
    // dialog stays open.
    QTest::mouseClick(d.Boton[0], Qt::LeftButton);
    ASSERT_EQ(b.caja.shown.size(), 1u);
    EXPECT_EQ(b.caja.shown[0].prompt,
              u"Invalid numeric entry.\r\nA number between -359.99º and 359.99º is required for the rotation angle.");
    EXPECT_EQ(b.caja.shown[0].style, 48);
    EXPECT_EQ(d.txAngulo->text(), "0");
    EXPECT_TRUE(d.isVisible());
    Escribe(d.txAngulo, "-");
    // A lone minus also brings the box up, but here the text stays as typed and, once events have
    // run, the field has the focus again.
    QTest::mouseClick(d.Boton[0], Qt::LeftButton);
    EXPECT_EQ(b.caja.shown.size(), 2u);
    EXPECT_EQ(d.txAngulo->text(), "-");
    QApplication::processEvents();
    EXPECT_TRUE(d.txAngulo->hasFocus());
    Escribe(d.txAngulo, "-10.5");
    // Counter-clockwise keeps the typed sign, so -10.5 stays -10.5.
    QTest::mouseClick(d.optSentido[1], Qt::LeftButton);
    QTest::mouseClick(d.Boton[0], Qt::LeftButton);
    EXPECT_EQ(d.Angulo(), -10.5f);
  }
  {
    Dialogo_Rotar d(b.a, nullptr);
    Muestra(d);
    Escribe(d.txAngulo, "30");
    QTest::keyClick(d.txAngulo, Qt::Key_Escape);  // Esc cancels
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Esc rejects the dialog, and the angle is then zero.
    EXPECT_FALSE(d.Angulo());
  }
  b.a.Base_Idioma = 0;
  Dialogo_Rotar es(b.a, nullptr);
  EXPECT_EQ(es.windowTitle(), "Rotar entidades");
  EXPECT_EQ(es.lbAngulo->text(), QString::fromUtf8("Ángulo:"));
  EXPECT_EQ(es.optSentido[0]->text() + es.optSentido[1]->text(), "HorarioAntihorario");
}

TEST(DialogosQt, AcercaDeConYSinDireccion) {
  Banco_Qt b;
  px::RecordingHelpOpener abridor;
  {
    // With no company or address given, the link label stays hidden.
    Dialogo_Acerca d(b.a, nullptr, abridor);
    EXPECT_EQ(d.windowTitle(), "About Pictaro15");
    EXPECT_EQ(d.Label1->text(), "Pictaro 15 v3.0 ");
    EXPECT_EQ(d.Label2->text(), "Edition of ZERBO Screens and Symbols for Windows");
    EXPECT_FALSE(d.Label4->text().isEmpty());
    EXPECT_EQ(d.Command1->text(), "OK");
    EXPECT_FALSE(d.Imagen->pixmap().isNull());
    Muestra(d);
    EXPECT_FALSE(d.Enlace->isVisible());
    Foto(d, "acerca");
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  // With both a name and an address, the link shows underlined, in blue and with a hand cursor,
  // and one click opens that address once.
  Dialogo_Acerca d(b.a, nullptr, abridor, u"Zerbo Systems", u"https://example.org/");
  Muestra(d);
  Foto(d, "acerca_enlace");
  ASSERT_TRUE(d.Enlace->isVisible());
  EXPECT_TRUE(d.Enlace->font().underline());
  EXPECT_EQ(d.Enlace->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(d.Enlace->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(abridor.opened.empty());
  QTest::mouseClick(d.Enlace, Qt::LeftButton);
  EXPECT_EQ(abridor.opened, std::vector<std::string>{"https://example.org/"});
}

// Answers the modal dialog that the command opens, once it shows.
template <typename F>
void Al_Mostrarse(F f) {
  // The zero-delay timer runs only when the command's modal dialog spins the event loop, so the
  // active modal widget is that dialog. `f` has to close it, or `Ejecuta` never returns. The
  // functor is copied into the lambda because the lambda runs after this function has returned,
  // and a failed ASSERT here leaves only the lambda.
  QTimer::singleShot(0, [f] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    f(w);
  });
}

TEST(DialogosQt, ComandosDesdeLaTabla) {
  Banco_Qt b;
  QWidget ventana;
  ventana.resize(800, 600);
  ventana.show();
  px::ScriptedProcessLauncher lanzador;
  px::RecordingHelpOpener abridor;
  b.a.Guarda_Deshacer(true, false);
  {
    Comandos_Dialogos comandos(b.a, &ventana, lanzador, abridor);
    Al_Mostrarse([](QWidget* w) {
      auto* d = dynamic_cast<Dialogo_Rotar*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->parentWidget(), w->parentWidget());
      Escribe(d->txAngulo, "45");
      QTest::keyClick(d->txAngulo, Qt::Key_Return);
    });
    // Typing 45 with the default clockwise sense reaches the rotation as -45, between the
    // cancellation of the pending drawing and the properties update.
    EXPECT_TRUE(b.a.Comandos.Ejecuta("mnuPersonalizado"));
    EXPECT_EQ(b.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Gira_Seleccion(6,-45)",
                                                             "Gestiona_Propiedades_PAN(0)"}));
    EXPECT_TRUE(b.a.Deshacer_Habilitado());

    b.vecinos.llamadas.clear();
    Al_Mostrarse([](QWidget* w) {
      auto* d = dynamic_cast<Dialogo_Options*>(w);
      ASSERT_NE(d, nullptr);
      d->Text1->setText("20");
      // Cancel drops the typed grid size, and only the pending drawing is cancelled.
      QTest::mouseClick(d->Boton[1], Qt::LeftButton);  // Cancel
    });
    EXPECT_TRUE(b.a.Comandos.Ejecuta("mnuOpciones"));
    EXPECT_EQ(b.a.Tamano_Rejilla, kRejillaDefecto);
    EXPECT_EQ(b.vecinos.llamadas, std::vector<std::string>{"Cancela_Dibujo_Pendiente"});

    Al_Mostrarse([](QWidget* w) {
      ASSERT_NE(dynamic_cast<Dialogo_Acerca*>(w), nullptr);
      static_cast<QDialog*>(w)->accept();
    });
    EXPECT_TRUE(b.a.Comandos.Ejecuta("mnuAcercaDe"));

    b.a.Ruta_Calculadora = "/usr/bin/calc";
    EXPECT_TRUE(b.a.Comandos.Ejecuta("mnuCalculadora"));
    // The second run records no new start: the launcher shows exactly one.
    EXPECT_TRUE(b.a.Comandos.Ejecuta("mnuCalculadora"));
    EXPECT_EQ(lanzador.started.size(), 1u);
  }
  EXPECT_FALSE(b.a.Comandos.Existe("mnuOpciones"));
  EXPECT_FALSE(b.a.Comandos.Existe("mnuCalculadora"));
}

// The main window's menu items reach the dialogs through the command table,
// with the main window as their parent.
TEST(DialogosQt, MenusDeLaVentanaPrincipal) {
  Banco_Qt b;
  Principal w(b.a.Raster_PAN(), b.a.Raster_DWG());
  // Each item is enabled before `trigger`, because Qt ignores `trigger` on a disabled action.
  Enlace_Principal enlace{b.a, w};
  w.show();
  px::ScriptedProcessLauncher lanzador;
  px::RecordingHelpOpener abridor;
  Comandos_Dialogos comandos(b.a, &w, lanzador, abridor);
  for (const char* item : {"mnuOpciones", "mnuPersonalizado", "mnuAcercaDe"}) {
    SCOPED_TRACE(item);
    QAction* accion = w.Item(item);
    ASSERT_NE(accion, nullptr);
    bool visto = false;
    QWidget* padre = nullptr;
    Al_Mostrarse([&visto, &padre](QWidget* d) {
      visto = true;
      padre = d->parentWidget();
      static_cast<QDialog*>(d)->reject();
    });
    accion->setEnabled(true);
    accion->trigger();
    EXPECT_TRUE(visto);
    // Each dialog is parented to the main window given to the command set.
    EXPECT_EQ(padre, &w);
  }
  b.a.Ruta_Calculadora = "/usr/bin/calc";
  ASSERT_NE(w.Item("mnuCalculadora"), nullptr);
  w.Item("mnuCalculadora")->setEnabled(true);
  w.Item("mnuCalculadora")->trigger();
  EXPECT_EQ(lanzador.started, std::vector<std::string>{"/usr/bin/calc"});
}

// A temporary script started as the calculator runs detached and is seen
// running until it ends.
TEST(DialogosQt, CalculadoraRealArrancaYSeVeCorrer) {
  prueba::Carpeta_Temporal tmp;
  const auto script = tmp.ruta / "calc.sh";
  const auto marca = tmp.ruta / "corre";
  prueba::Escribe(script, "#!/bin/sh\ntouch '" + marca.string() + "'\nexec sleep 30\n");
  // Giving the owner all permissions makes the script executable.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);

  Banco_Qt b;
  b.a.Ruta_Calculadora = script;
  px::QtProcessLauncher lanzador;
  Estado_Calculadora e;
  Comando_Calculadora(b.a, e, lanzador);
  ASSERT_NE(e.Proceso_Calculadora, 0);
  EXPECT_TRUE(lanzador.running(e.Proceso_Calculadora));
  // Polls for at most 200 times 10 ms, which is two seconds, for the marker.
  for (int i = 0; i < 200 && !std::filesystem::exists(marca); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(marca));
  const int64_t primero = e.Proceso_Calculadora;
  // While the first process still runs, a second command keeps the same process id instead of
  // starting another.
  Comando_Calculadora(b.a, e, lanzador);  // still runs: the same one
  EXPECT_EQ(e.Proceso_Calculadora, primero);

  ::kill(static_cast<pid_t>(primero), SIGTERM);
  bool termino = false;
  // Waits up to 300 times 10 ms, three seconds, for the launcher to report the process ended.
  for (int i = 0; i < 300 && !termino; ++i) {
    termino = !lanzador.running(primero);
    if (!termino) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(termino);
  EXPECT_TRUE(b.caja.shown.empty());

  // A path with no file behind it resets the id to 0 and shows one box with style 16; id 0 is
  // never reported as running.
  b.a.Ruta_Calculadora = tmp.ruta / "no-such-calculator";
  Comando_Calculadora(b.a, e, lanzador);
  EXPECT_EQ(e.Proceso_Calculadora, 0);
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].style, 16);
  EXPECT_FALSE(lanzador.running(0));
}

}  // namespace
}  // namespace pic::test_dialogos_qt

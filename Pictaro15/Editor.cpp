// The editor's entry, in the library the program loads for an editor run:
// the command line is split before Qt sees it, the main window loads, then it
// is shown and the event loop runs. A thumbnail run that writes no picture
// file (its picture goes to the clipboard) comes here too: it loads on the
// offscreen platform, never shows the window and unloads it.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "Edicion_Lienzo_Qt.h"
#include "Edicion_Widgets_Qt.h"
#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "Programa_Principal.h"
#include "mainwindow/Linea_Comandos.h"
#include "Modulo_Programa.h"

namespace {

// PX15_REPORT_FIRST_PAINT (benchmarks only, bench/startup/): at the main
// window's first paint the program prints "first-paint" and the monotonic
// clock in nanoseconds on standard output, then leaves the event loop.
class Informe_Primer_Pintado final : public QObject {
 public:
  explicit Informe_Primer_Pintado(QWidget& ventana) : ventana_(ventana) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == &ventana_) {
      qApp->removeEventFilter(this);
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::steady_clock::now().time_since_epoch());
      std::printf("first-paint %lld\n", static_cast<long long>(ns.count()));
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return false;
  }

 private:
  QWidget& ventana_;
};

// PX15_REPORT_MESSAGES (tests only, tests/mainwindow/): every message box is
// written as one line on standard error instead of being shown,
// "message STYLE: PROMPT" (its lines joined by " / "), and answered as
// closing the box answers it: Cancel, No in a Yes/No box, otherwise Ok.
class Informe_Mensajes final : public px::MessageBoxHost {
 public:
  int32_t show(const px::MessageBoxRequest& r) override {
    std::string texto = px::utf16_to_utf8(r.prompt);
    for (size_t i; (i = texto.find("\r\n")) != std::string::npos;) texto.replace(i, 2, " / ");
    std::fprintf(stderr, "message %d: %s\n", static_cast<int>(r.style), texto.c_str());
    std::fflush(stderr);
    switch (r.style & 0x0F) {
      case 1:
      case 3:
      case 5: return px::kResultCancel;
      case 4: return px::kResultNo;
      default: return px::kResultOk;
    }
  }
};

}  // namespace

extern "C" PX15_ENTRADA int px15_editor(int argc, char** argv) {
  const std::vector<std::string> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
  const pic::Linea_Comandos linea = pic::Lee_Argumentos(argumentos);
  const bool miniatura = linea.modo == pic::kModoMiniatura;
  if (miniatura) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt gets the program name only: a document path is never read as one of its options.
  int argc_qt = argc > 0 ? 1 : 0;
  QApplication qt(argc_qt, argv);
  std::unique_ptr<Informe_Mensajes> mensajes;
  if (!qEnvironmentVariableIsEmpty("PX15_REPORT_MESSAGES")) mensajes = std::make_unique<Informe_Mensajes>();
  pic::Programa_Principal programa(pic::Entorno_Sistema(), linea, mensajes.get());
  // The page canvas editing: the drawing tools, selection and moves.
  pic::Edicion_Lienzo_Qt edicion(programa.app(), programa.ventana());
  edicion.Dialogo_Texto = [&programa] { return programa.FrmTexto_Herramienta(); };
  // The widget canvas editing: the widget tools, placing, selecting and moving widgets.
  pic::Edicion_Widgets_Qt edicion_widgets(programa.app(), programa.ventana());
  programa.Sale_Del_Bucle = true;
  programa.Load();
  if (miniatura) {
    programa.vida().Cierra();
    return 0;
  }
  if (programa.Terminado()) return 0;
  std::unique_ptr<Informe_Primer_Pintado> informe;
  if (!qEnvironmentVariableIsEmpty("PX15_REPORT_FIRST_PAINT"))
    informe = std::make_unique<Informe_Primer_Pintado>(programa.ventana());
  programa.ventana().show();
  return qt.exec();
}

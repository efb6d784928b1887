/*
 * Filters every event of the application so that a key press aimed at a control of the main window
 * reaches the controller's KeyDown and the after-key callback at most once, however far Qt passes
 * it up the parents. A press is recognised as the same one by its event pointer, key, modifiers
 * and timestamp, and only when it arrives at the control that first got it or one of that
 * control's ancestors.
 */
#include "Teclas_Lienzo_Qt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "KeyCodes.h"
#include "canvas/Controlador_Lienzo.h"

namespace pic {

Teclas_Lienzo_Qt::Teclas_Lienzo_Qt(QWidget* ventana, Controlador_Lienzo& ctl, std::function<void()> tras_tecla)
    : ventana_(ventana), ctl_(ctl), tras_tecla_(std::move(tras_tecla)) {
  if (qApp) qApp->installEventFilter(this);
}

Teclas_Lienzo_Qt::~Teclas_Lienzo_Qt() {
  if (qApp) qApp->removeEventFilter(this);
}

bool Teclas_Lienzo_Qt::eventFilter(QObject* objeto, QEvent* evento) {
  // Any key release ends the press, so the next press is never taken for a passed-on copy of the
  // last one.
  if (evento->type() == QEvent::KeyRelease) {
    ultimo_ = nullptr;
    return false;
  }
  if (evento->type() != QEvent::KeyPress || !ventana_) return false;
  auto* control = qobject_cast<QWidget*>(objeto);
  if (!control || control->window() != ventana_) return false;
  const auto& tecla = static_cast<const QKeyEvent&>(*evento);
  // A key a control leaves unused goes on to its parents: it is the same
  // press, already handled.
  if (evento == ultimo_ && receptor_ && tecla.key() == tecla_ && tecla.modifiers() == modificadores_ &&
      tecla.timestamp() == momento_) {
    // The same press at an unrelated object is not skipped: only the first receiver and its parent
    // chain count as passing on.
    for (QObject* o = receptor_; o; o = o->parent())
      if (o == objeto) return false;
  }
  ultimo_ = evento;
  receptor_ = objeto;
  tecla_ = tecla.key();
  modificadores_ = tecla.modifiers();
  momento_ = tecla.timestamp();
  if (previo_) previo_(tecla);
  const px::ui::KeyCode k = px::ui::KeyCodeOf(tecla);
  // A key KeyCodeOf maps to code 0 skips the controller and the after-key callback but still
  // reaches the handler.
  if (k.code != 0) {
    ctl_.KeyDown(k.code, k.shift);
    if (tras_tecla_) tras_tecla_();
  }
  return manejador_ ? manejador_(tecla) : false;
}

}  // namespace pic

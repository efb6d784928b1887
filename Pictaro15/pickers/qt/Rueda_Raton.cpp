/*
 * Installs one application-wide filter while a window is served. Every wheel event for that window
 * or its descendants is consumed. Only a single vertical notch, with no Ctrl, Shift or held
 * button, reaches the active window's ScrollRueda.
 */
#include "Rueda_Raton.h"

#include <QApplication>
#include <QWheelEvent>

namespace pic {

void Rueda_Raton::Activa_Rueda_Raton(QWidget* ventana) {
  ventana_ = ventana;
  // A second activation only retargets the window, because the filter is installed once.
  if (!instalado_ && ventana) {
    qApp->installEventFilter(this);
    instalado_ = true;
  }
}

void Rueda_Raton::Desactiva_Rueda_Raton() {
  if (instalado_ && qApp) qApp->removeEventFilter(this);
  instalado_ = false;
  ventana_ = nullptr;
}

bool Rueda_Raton::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::Wheel || !ventana_) return false;
  auto* w = qobject_cast<QWidget*>(objeto);
  if (!w || (w != ventana_ && !ventana_->isAncestorOf(w))) return false;
  const auto* e = static_cast<QWheelEvent*>(evento);
  const QPoint d = e->angleDelta();
  const bool una_muesca = d.x() == 0 && (d.y() == 120 || d.y() == -120);
  const bool libre = !(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) && e->buttons() == Qt::NoButton;
  if (una_muesca && libre)
    if (auto* destino = dynamic_cast<Desplaza_Rueda*>(QApplication::activeWindow())) destino->ScrollRueda(d.y() > 0);
  // Returning true even for rejected events is what keeps inner scroll bars and lists from
  // scrolling.
  return true;
}

}  // namespace pic

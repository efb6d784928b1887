/*
 * Connects the help and packing logic to the Qt main window. Lee_Ayuda gathers the focus context,
 * the selected row of each property grid and the property pane's caption so the help can pick a
 * topic. Comandos_Ayuda_Empaquetado registers mnuTemas and mnuEmpaquetar for as long as it exists,
 * and acts as the packing's window. While packing, Bloquea disables the window's main parts,
 * remembers the focused control and installs an application-wide filter; unlocking undoes each of
 * these steps. The destructor unlocks first when still locked, then withdraws the commands and the
 * help.
 */
#include "Ayuda_Empaquetado_Qt.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "CanvasWidget.h"
#include "zkprop/ZkPropertyList.h"

namespace pic {

namespace {

// Without a grid or without a selected row the result is an empty optional, so the topic choice
// sees "no key" instead of a stale one.
std::optional<std::u16string> Clave_Seleccionada(const zkprop::ZkPropertyList* rejilla) {
  if (!rejilla) return std::nullopt;
  const zkprop::CPropertyRef fila = rejilla->core().SelectedProperty();
  if (!fila) return std::nullopt;
  return fila->Key();
}

// Only these input events are swallowed while locked; paint, resize and timer events still pass,
// so the window keeps redrawing during packing.
bool Es_Entrada(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

Lectura_Ayuda Lee_Ayuda(const Aplicacion& app, const Principal& ventana) {
  Lectura_Ayuda l;
  l.Contexto_Foco = app.Contexto_Foco;
  l.Clave_PAN = Clave_Seleccionada(ventana.Control_VProp());
  l.Clave_WGT = Clave_Seleccionada(ventana.Control_VPropWGD());
  l.Leyenda_Propiedades = ventana.LbPropiedades()->text().toStdU16String();
  return l;
}

void Muestra_Ayuda(Aplicacion& app, Principal& ventana, bool general) {
  Muestra_Ayuda(app, general, Lee_Ayuda(app, ventana));
}

// The notice is a child of the window, so the canvas origin is mapped into window coordinates.
// Example: a canvas at (100,50) sized 400x300 and a notice of 200x100 put the notice at
// (100+200-100, 50+150-50) = (200,150).
void Centra_Aviso_Empaquetado(Principal& ventana, QWidget* lienzo) {
  QFrame* aviso = ventana.FrmEMP();
  if (!lienzo || !aviso) return;
  const QPoint o = lienzo->mapTo(&ventana, QPoint(0, 0));
  aviso->move(o.x() + lienzo->width() / 2 - aviso->width() / 2, o.y() + lienzo->height() / 2 - aviso->height() / 2);
}

Comandos_Ayuda_Empaquetado::Comandos_Ayuda_Empaquetado(Aplicacion& app, Principal& ventana, px::HelpOpener& abridor)
    : app_(app), ventana_(ventana), ayuda_(app, abridor) {
  app_.Pon_Ayuda(&ayuda_);
  app_.Comandos.Registra("mnuTemas", [this] {
    // Any drawing still pending on the canvas is cancelled before the general help opens.
    app_.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
    Muestra_Ayuda(app_, ventana_, true);
  });
  app_.Comandos.Registra("mnuEmpaquetar", [this] { Comando_Empaquetar(app_, *this); });
}

Comandos_Ayuda_Empaquetado::~Comandos_Ayuda_Empaquetado() {
  // Unlocking here removes the event filter and re-enables the parts before this object, the
  // filter's owner, goes.
  if (bloqueada_) Bloquea(false);
  app_.Comandos.Retira("mnuTemas");
  app_.Comandos.Retira("mnuEmpaquetar");
  app_.Pon_Ayuda(nullptr);
}

void Comandos_Ayuda_Empaquetado::TimerEMP(bool activo) {
  if (activo)
    ventana_.TimerEMP()->start();
  else
    ventana_.TimerEMP()->stop();
}

void Comandos_Ayuda_Empaquetado::Bloquea(bool bloqueada) {
  // A repeated call with the same state does nothing, so desactivados_ is never filled twice.
  if (bloqueada == bloqueada_) return;
  bloqueada_ = bloqueada;
  if (bloqueada) {
    QWidget* f = QApplication::focusWidget();
    // Only a focus control inside the main window is kept; focus in another window is left alone.
    foco_ = f && f->window() == &ventana_ ? f : nullptr;
    // Greyed as a locked window looks; the notice is the window's own child
    // and keeps its look.
    for (QWidget* w : {static_cast<QWidget*>(ventana_.menuBar()), static_cast<QWidget*>(ventana_.Toolbar1()),
                       ventana_.centralWidget(), static_cast<QWidget*>(ventana_.statusBar())}) {
      if (!w) continue;
      // WA_Disabled tells whether the part was already disabled, so unlocking does not enable a
      // part that was off before.
      desactivados_.emplace_back(w, w->testAttribute(Qt::WA_Disabled));
      w->setEnabled(false);
    }
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
    // Parts destroyed during the lock are null through QPointer and are skipped.
    for (auto& [w, antes] : desactivados_)
      if (w) w->setEnabled(!antes);
    desactivados_.clear();
    if (foco_) foco_->setFocus(Qt::OtherFocusReason);
    foco_ = nullptr;
  }
}

void Comandos_Ayuda_Empaquetado::Muestra_Aviso(bool visible) {
  QFrame* aviso = ventana_.FrmEMP();
  if (visible) {
    // The notice goes over the widget canvas in widget mode and over the page canvas otherwise.
    Centra_Aviso_Empaquetado(ventana_, app_.Modo_Widgets() ? static_cast<QWidget*>(ventana_.PicDWG())
                                                           : static_cast<QWidget*>(ventana_.PicPAN()));
    aviso->show();
    aviso->raise();
    // The packing may not return to the event loop before its first question.
    aviso->repaint();
  } else {
    aviso->hide();
  }
}

void Comandos_Ayuda_Empaquetado::Refresca_Rejillas() {
  ventana_.VProp().Refresh();
  ventana_.VPropWGD().Refresh();
}

bool Comandos_Ayuda_Empaquetado::De_Ventana(QObject* objeto) const {
  // A widget counts when its top-level window is the main window, so dialogs opened during packing
  // keep their input.
  if (auto* w = qobject_cast<QWidget*>(objeto)) return w->window() == &ventana_;
  // An action's shortcut: the action belongs to the window or to one of its menus.
  if (qobject_cast<QAction*>(objeto)) {
    for (QObject* p = objeto->parent(); p; p = p->parent()) {
      if (p == &ventana_) return true;
      // An action found under a dialog belongs to that dialog, so the walk stops there.
      if (qobject_cast<QDialog*>(p)) return false;
    }
  }
  return false;
}

bool Comandos_Ayuda_Empaquetado::eventFilter(QObject* objeto, QEvent* evento) {
  if (bloqueada_ && Es_Entrada(evento->type()) && De_Ventana(objeto)) return true;
  return QObject::eventFilter(objeto, evento);
}

}  // namespace pic

// The main window's key preview: an application event filter that hands
// every key press aimed at a control of the main window to the canvas
// controller's KeyDown once, and lets the focused control have the key too.
// A handler registered on it may consume a key (return true); the preview
// itself consumes nothing. Keys of other windows (dialogs) are left alone.
#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace pic {

class Controlador_Lienzo;

class Teclas_Lienzo_Qt final : public QObject {
 public:
  // Installs itself on the application; the destructor removes it.
  Teclas_Lienzo_Qt(QWidget* ventana, Controlador_Lienzo& ctl, std::function<void()> tras_tecla);
  ~Teclas_Lienzo_Qt() override;

  // A handler that sees each previewed key after KeyDown and may consume it.
  void Pon_Manejador(std::function<bool(const QKeyEvent&)> manejador) { manejador_ = std::move(manejador); }
  // A handler that sees each previewed key before KeyDown (the state the key
  // found, which KeyDown may change).
  void Pon_Previo(std::function<void(const QKeyEvent&)> previo) { previo_ = std::move(previo); }

  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QPointer<QWidget> ventana_;
  Controlador_Lienzo& ctl_;
  std::function<void()> tras_tecla_;
  std::function<bool(const QKeyEvent&)> manejador_;
  std::function<void(const QKeyEvent&)> previo_;
  // The key press last handled and the control it reached first: the same
  // event passed on to a parent is not handled again.
  const QEvent* ultimo_ = nullptr;
  QPointer<QObject> receptor_;
  int tecla_ = 0;
  Qt::KeyboardModifiers modificadores_;
  quint64 momento_ = 0;
};

}  // namespace pic

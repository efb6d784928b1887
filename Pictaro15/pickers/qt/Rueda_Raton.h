// Wheel stepping of the scrolling pickers: while a picker's window has it
// active, every wheel event aimed at that window or any widget inside it is
// swallowed (no scroll bar or list inside scrolls on its own), and exactly
// one plain notch (vertical delta +120 or -120, nothing else, no Ctrl or
// Shift, no mouse button down) steps the active window's list one row.
#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace pic {

// What a picker offers the wheel: one row up (Arriba) or down.
class Desplaza_Rueda {
 public:
  virtual ~Desplaza_Rueda() = default;
  virtual void ScrollRueda(bool Arriba) = 0;
};

// One application event filter, owned by the picker that activates it.
class Rueda_Raton : public QObject {
 public:
  Rueda_Raton() = default;
  ~Rueda_Raton() override { Desactiva_Rueda_Raton(); }

  // Starts serving `ventana` (a second call moves to the new window).
  void Activa_Rueda_Raton(QWidget* ventana);
  // Stops; nothing when not active. No other window is touched.
  void Desactiva_Rueda_Raton();
  bool Activa() const { return instalado_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QPointer<QWidget> ventana_;
  bool instalado_ = false;
};

}  // namespace pic

// The help and packing commands in the main window: the context help read
// from the window's controls, Ayuda > "Temas de ayuda", the fixed topics of
// the dialogs plugged into the application, and the packing command with its
// notice and the window locked while it runs.
#pragma once
#include <QObject>
#include <QPointer>
#include <vector>

#include "HelpOpener.h"
#include "Principal.h"
#include "mainwindow/Aplicacion.h"
#include "mainwindow/Ayuda.h"
#include "mainwindow/Empaquetado.h"

class QWidget;

namespace pic {

// What the topic choice reads of the window now: the focus context, the
// rows selected in both grids and the property pane's title.
Lectura_Ayuda Lee_Ayuda(const Aplicacion& app, const Principal& ventana);

// The context help (`general`: the general topic) of the window.
void Muestra_Ayuda(Aplicacion& app, Principal& ventana, bool general);

class Comandos_Ayuda_Empaquetado final : public QObject, public Ventana_Empaquetado {
 public:
  // Plugs the help into the application and registers mnuTemas and
  // mnuEmpaquetar; the destructor withdraws them. The opener must outlive it.
  Comandos_Ayuda_Empaquetado(Aplicacion& app, Principal& ventana, px::HelpOpener& abridor);
  ~Comandos_Ayuda_Empaquetado() override;
  Comandos_Ayuda_Empaquetado(const Comandos_Ayuda_Empaquetado&) = delete;
  Comandos_Ayuda_Empaquetado& operator=(const Comandos_Ayuda_Empaquetado&) = delete;

  Ayuda_Principal& Ayuda() { return ayuda_; }
  bool Bloqueada() const { return bloqueada_; }

  // ---- Ventana_Empaquetado -------------------------------------------------
  void TimerEMP(bool activo) override;
  void Bloquea(bool bloqueada) override;
  void Muestra_Aviso(bool visible) override;
  void Refresca_Rejillas() override;

 protected:
  // While locked: drops the input aimed at the main window and its controls
  // (shortcuts of its actions included); other windows keep theirs.
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool De_Ventana(QObject* objeto) const;

  Aplicacion& app_;
  Principal& ventana_;
  Ayuda_Principal ayuda_;
  bool bloqueada_ = false;
  // The parts disabled while locked, with whether each was disabled before.
  std::vector<std::pair<QPointer<QWidget>, bool>> desactivados_;
  // The control that had the focus before the lock gets it back.
  QPointer<QWidget> foco_;
};

// The packing notice centred over a canvas of the window.
void Centra_Aviso_Empaquetado(Principal& ventana, QWidget* lienzo);

}  // namespace pic

// What the documents' small dialogs share: they stand over the active canvas
// when they show (Posicion_Sobre_Lienzo), a fixed dialog without system
// buttons.
#pragma once
#include <QDialog>
#include <QPoint>

#include "documents/Dialogos_Textos.h"
#include "Piezas_Qt.h"

namespace pic {

class Dialogo_Sobre_Lienzo : public QDialog {
 protected:
  // `lienzo` is the active canvas's widget, over which the dialog stands when
  // `clase` is PicPAN or PicDWG; nullptr: the dialog keeps its place.
  Dialogo_Sobre_Lienzo(QWidget* parent, Clase_Lienzo clase, QWidget* lienzo)
      : QDialog(parent, kVentana), clase_(clase), lienzo_(lienzo) {}

  void Coloca() {
    if (!lienzo_) return;
    const QPoint o = lienzo_->mapToGlobal(QPoint(0, 0));
    const Rectangulo_Pantalla r{o.x(), o.y(), lienzo_->width(), lienzo_->height()};
    if (const auto p = Posicion_Sobre_Lienzo(clase_, r, width(), height())) move(p->first, p->second);
  }

 private:
  Clase_Lienzo clase_;
  QWidget* lienzo_;
};

}  // namespace pic

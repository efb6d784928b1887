/*
 * Carries out the small pieces the picker windows share. The key area passes every key except
 * Enter and Escape to its callback as a key code. The frame paints four 4-pixel red bands along
 * its edges. A dialog is centred on its owner's top-level window.
 */
#include "Piezas_Selector.h"

#include <QKeyEvent>
#include <QPainter>

#include "KeyCodes.h"

namespace pic {

Area_Teclas::Area_Teclas(QWidget* padre, std::function<void(int)> tecla, std::function<void()> foco)
    : QWidget(padre), tecla_(std::move(tecla)), foco_(std::move(foco)) {
  setFocusPolicy(Qt::StrongFocus);
}

void Area_Teclas::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
    // An ignored key goes on to the parent dialog, whose default and cancel buttons handle it.
    e->ignore();
    return;
  }
  if (tecla_) tecla_(px::ui::KeyCodeOf(*e).code);
  e->accept();
}

void Area_Teclas::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (foco_) foco_();
}

void Marco_Rojo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor rojo(255, 0, 0);
  p.fillRect(0, 0, width(), 4, rojo);
  p.fillRect(0, height() - 4, width(), 4, rojo);
  p.fillRect(0, 0, 4, height(), rojo);
  p.fillRect(width() - 4, 0, 4, height(), rojo);
}

void Centra_Sobre_Dueno(QWidget& dialogo) {
  if (QWidget* dueno = dialogo.parentWidget())
    dialogo.move(dueno->window()->geometry().center() - dialogo.rect().center());
}

}  // namespace pic
